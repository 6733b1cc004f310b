// Item skills and the small use dialog: the cast of an item's use-skill
// (or of a plain skill) after its checks, the preparation of items of kind
// 8, a group of items used by id, ground-targeted and toggled skills, and
// the small dialog an NPC opens to take one bag item and submit it.
#include <lua.hpp>

#include <cstdio>
#include <vector>

#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/world/ActorParts.h"
#include "items/itemwise/ItemScriptArgs.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUse.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/records/RecordRows.h"
#include "protocol/Keys.h"
#include "protocol/items/Records.h"

namespace {

namespace gen = item_records::general;
namespace sk = item_records::skill;

// Behaviour states and actions of the casts.
constexpr int kStateSilenced = 34;
constexpr int kStateCombo = 33;
constexpr int kStateChannel = 24;
constexpr int kStateDropReset = 29;
constexpr int kStateGround = 14;
constexpr int kStatePrepare = 18;
constexpr int kActionUseItem = 6;
constexpr int kActionSkill = 14;
constexpr int kCoolDownClassShown = 9;
constexpr int kSubTypeQuietSkill = 243;
constexpr int kActorPlayer = 2;

constexpr int kBag = 1;
constexpr int kWorn = 3;
constexpr int kExtension = 123;
constexpr int kSmallDialogContainer = 101;

CItemwise& Self() { return *CItemwise::GetSingleton(); }

// The character's skill set, taken from the skill module once and kept.
ISkillSet* SkillSet(IActor* pPlayer) {
  // The result is null until both the skill module and a player exist, and a later call then tries
  // again. Once filled, the kept pointer is returned whatever pPlayer is. OnSkillsReady uses the
  // same field to tell whether its set-up is still to be done.
  stUseState& state = Self().UseState();
  ISkillModule* pSkills = ItemModules().pSkill;
  if (state.pSkillSet == nullptr && pSkills != nullptr && pPlayer != nullptr) {
    state.pSkillSet = pSkills->GetSkillSet(pPlayer->GetNetId());
  }
  return state.pSkillSet;
}

// Without a module or a record the reader is empty, so callers test Size() before relying on the
// fields. The length comes from sk::kSize because GetSkillRecord returns a bare pointer.
CByteReader SkillRecordOf(int nSkillId) {
  ISkillModule* pSkills = ItemModules().pSkill;
  const void* p = pSkills != nullptr ? pSkills->GetSkillRecord(nSkillId) : nullptr;
  return CByteReader(p, p != nullptr ? sk::kSize : 0);
}

using itemwise_use::InState;

// The general record of resource table 7 (the use-skill records by id).
CByteReader UseSkillRecord(int nId) {
  // UseItemSkill reads an empty result as "no level limits" and skips the level check.
  IResourceMgr* pResources = ItemModules().pResources;
  IRecordTable* pTable = pResources != nullptr ? pResources->GetTable(item_records::kTableUseSkill) : nullptr;
  return RowReader(pTable, pTable != nullptr ? pTable->Find(nId, 4) : nullptr);
}

}  // namespace

// Stops the toggle effect running and plays it for the skill again.
void itemwise_use::RestartToggleEffect(int nSkill) {
  stItemShared& shared = ItemShared();
  IEffectMgr* pEffects = shared.modules.pEffects;
  if (pEffects == nullptr) return;
  // The old effect has to be stopped before the next line overwrites its handle, the only one kept
  // in nToggleEffect. A negative handle means there is no effect to stop or play.
  if (shared.nToggleEffect >= 0) pEffects->Stop(shared.nToggleEffect);
  shared.nToggleEffect = pEffects->CreateEffect(MV_TEXT("effect\\skill\\toggle.eff"), 0, -1, 0.0f, 0, 100);
  if (shared.nToggleEffect >= 0) pEffects->Play(shared.nToggleEffect, 0, 0, 1);
  // The second half of the key is 0 here, so OnToggleSkillRemoved drops this entry when its event
  // carries the skill and 0.
  shared.toggleEffects[{nSkill, 0}] = shared.nToggleEffect;
}

namespace {

// The small use dialog's one row.
struct stSmallDialogRow {
  int nKind;
  int nNpcFunction;
  // Both must equal the item's class and sub-type before PutIntoSmallDialog takes it; otherwise
  // nCheckReminder is shown.
  int nCheckClass, nCheckSubType;
  int nCheckReminder;
  int nEmptyReminder;  // -1: none
  // One row for each control in the order frame, cell, close, submit, which must match apControls
  // in LayOutSmallDialog. The first two values are offsets from the parent's position; the last
  // two are passed on unchanged.
  int aRects[4][4];
};
constexpr stSmallDialogRow kSmallDialog = {
    0, 104, 70, 196, 55156, -1, {{50, 250, 188, 180}, {78, 99, 32, 32}, {169, -4, 28, 28}, {61, 141, 72, 26}}};

// Null for a kind without a row. The callers treat that as "no dialog" and do nothing.
const stSmallDialogRow* DialogRow(int nKind) { return nKind == kSmallDialog.nKind ? &kSmallDialog : nullptr; }

void LayOutSmallDialog(bool bShow) {
  IGameUI* pUI = ItemModules().pUI;
  const stSmallDialogRow* pRow = DialogRow(Self().UseState().nDialogKind);
  if (pUI == nullptr || pRow == nullptr) return;
  IUIControl* apControls[4] = {pUI->FindControl(MV_TEXT("SmallUse.Frame")), pUI->FindControl(MV_TEXT("SmallUse.Cell")),
                               pUI->FindControl(MV_TEXT("SmallUse.Close")), pUI->FindControl(MV_TEXT("SmallUse.Submit"))};
  // All four controls must exist before the first one is changed, so a partly loaded interface is
  // left as it was.
  for (IUIControl* p : apControls) {
    if (p == nullptr) return;
  }
  stUIVar text;
  text.nProp = UIVAR_TEXT3;
  apControls[0]->SetVar(text);
  apControls[3]->SetVar(text);
  for (int i = 0; i < 4; ++i) {
    // The parent's place, held to the drawing limits.
    IUIControl* pParent = apControls[i]->GetParent();
    // A control without a parent gets a zero rectangle, which makes its offsets absolute. With a
    // parent at 100, 200 the frame's offsets 50, 250 put it at 150, 450.
    const stRect parent = pParent != nullptr ? ReadControlRect(pParent) : stRect{};
    const int aValues[4] = {pRow->aRects[i][0] + parent.x, pRow->aRects[i][1] + parent.y, pRow->aRects[i][2],
                            pRow->aRects[i][3]};
    for (int n = 0; n < 4; ++n) {
      stUIVar rect;
      rect.nProp = UIVAR_POSITION;
      rect.nIndex = n;
      rect.dValue = aValues[n];
      apControls[i]->SetVar(rect);
    }
  }
  stUIVar shown;
  shown.nProp = UIVAR_SHOWN;
  shown.dValue = bShow ? 1.0 : 0.0;
  // Showing and hiding act on the frame alone. The positions are set in both cases, so the layout
  // is renewed even by a hide.
  apControls[0]->SetVar(shown);
}

void ReleaseDialogCell() {
  // Lifts the reserve from the bag cell the dialog holds. An index of -1 means no cell is held, so
  // repeated calls do nothing. The index is forgotten even if the bag cannot be found.
  stUseState& state = Self().UseState();
  IItemContainer* pBag = Self().GetContainer(kBag);
  if (pBag != nullptr && state.nDialogReservedCell >= 0) pBag->SetReserved(state.nDialogReservedCell, 0);
  state.nDialogReservedCell = -1;
}

// The one integer argument of a small-dialog script, when exactly one is given.
bool OneInt(lua_State* L, int* pValue) { return lua_gettop(L) == 1 && script_args::Int(L, 1, pValue); }

}  // namespace

// Runs one cast through its checks, then sends it on by cast kind. An nItemId of 0 means a plain
// skill, for which the container arguments play no part. The result is 1 when the cast was sent,
// remembered or left waiting for a ground target, and also for an unknown cast kind. It is 0 when
// a check refused it, and in the two special skills below that return early.
int CItemwise::UseItemSkill(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer, int nParam,
                            int nTarget) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  ISkillSet* pSet = SkillSet(pPlayer);
  CByteReader record = SkillRecordOf(nSkillId);
  if (pPlayer == nullptr || pSet == nullptr || record.Size() == 0) return 0;
  IBehaviorState* pStates = pPlayer->GetBehaviorState();
  // The kind is taken before any replacement, so the race mode judges the skill that was asked
  // for, not the one it turns into.
  const int nType = record.U8(sk::kKind);
  if (RaceMode(2) && (nType == 0 || nType == 1 || nType == 2 || nType == 7 || nType == 21 || nType == 26)) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(51511, 0);
    return 0;
  }
  // The module needs no null test here, because the non-empty record above can only have come from
  // it. If the replacement has no record of its own, the new id is used with the old record.
  if (const int nReplacement = m.pSkill->GetReplacementSkill(nSkillId)) {
    nSkillId = nReplacement;
    if (const CByteReader replaced = SkillRecordOf(nSkillId); replaced.Size() != 0) record = replaced;
  }
  if (m.pUseNotice != nullptr) m.pUseNotice->Notify(20377);

  int nReminder = 0;
  bool bPassed = CheckUseCondition(nSkillId, true, &nReminder, nItemId);
  const CByteReader levelRecord = UseSkillRecord(nSkillId);
  // The level range is checked only after the use condition passed. Setting the reminder to 0
  // makes sure this refusal ends in the return below and does not reach the fallback skill.
  if (bPassed && levelRecord.Size() != 0 && itemwise_use::IsOutOfLevelRange(levelRecord)) {
    bPassed = false;
    nReminder = 0;
  }
  if (!bPassed) {
    // Reminder 20311 is the one refusal that does not end the cast: the skill set's fallback skill
    // takes the place of the one asked for. Any other reminder returns 0.
    if (nReminder != 20311) return 0;
    nSkillId = pSet->GetFallbackSkill();
  }

  if (InState(pStates, kStateCombo)) {
    IStateObject* pChannel = pStates->GetStateObject(kStateChannel);
    int nChannelSkill = 0;
    if (pChannel != nullptr) pChannel->ReadValue(1, &nChannelSkill, 0, 0, 0);
    // A different skill breaks off the running channel only if states 29 and 24 are both active
    // along with the combo. In every other case the combo goes on: the skill is prepared, and a
    // changed target is passed to the combo's state object.
    if (InState(pStates, kStateDropReset) && InState(pStates, kStateChannel) && pChannel != nullptr &&
        nChannelSkill != nSkillId) {
      pStates->LeaveState(kStateChannel);
      pStates->LeaveState(kStateCombo);
    } else {
      pSet->Prepare(nSkillId, 0, 0, 0, 0);
      const std::int64_t nChosen = m.pActorMgr != nullptr ? m.pActorMgr->GetCurTargetId() : 0;
      // Prepare has run since the first test, so the combo state is read afresh. The remembered
      // target is compared so that the combo is notified only when the target really changed.
      if (InState(pStates, kStateCombo) && nChosen != pSet->GetRememberedTarget()) {
        pSet->SetRememberedTarget(nChosen);
        if (IStateObject* pCombo = pStates->GetStateObject(kStateCombo)) {
          pCombo->Notify(8, 3, 0, 0, 0);
          pCombo->Notify(6, static_cast<int>(nChosen), 0, 0, 0);
        }
      }
    }
  }

  const std::int64_t nGid = pPlayer->GetGid();
  ICoolDownMgr2* pCoolDowns = GetCoolDownMgr();
  // The 64-bit id goes over as two 32-bit halves, low first: 0x100000002 is passed as 2 and 1.
  if (pCoolDowns != nullptr && pCoolDowns->QueryCoolDown(nSkillId, static_cast<int>(nGid), static_cast<int>(nGid >> 32),
                                                          nullptr, nullptr)) {
    // A running cooldown refuses the cast for every skill, but only class 9 tells the player so.
    if (record.U8(sk::kCoolDownClass) == kCoolDownClassShown && m.pRemind != nullptr) m.pRemind->ShowRemind(51517, 0);
    return 0;
  }
  // State 14 is the one OnTargetClick enters for a ground cast. Another skill started during it
  // moves the player to state 18 and sends the notice first; skill 37100601 is the exception and
  // leaves the state alone.
  if (InState(pStates, kStateGround) && nSkillId != 37100601) {
    pStates->EnterStateWith(kStatePrepare, 0, 0, 0, 0);
    SendStateNotice();
  }

  const bool bItem = nItemId != 0;
  // A player without a behaviour state is allowed everything. That also means pStates is not null
  // inside the refusal branch below, which uses it without a test.
  const bool bAllowed = pStates == nullptr || (bItem ? pStates->AllowsAction(kActionUseItem, 0, 0, 0, 0)
                                                     : pStates->AllowsAction(kActionSkill, nSkillId, 0, 0, 0));
  if (!bAllowed) {
    const int nBlocking = pStates->GetBlockingState(bItem ? kActionUseItem : kActionSkill);
    // A quiet item is known by its sub-type 243, a quiet skill by the cast flags of its record.
    // Either one gets past the silenced state, but past no other blocking state.
    const bool bQuiet = bItem ? GetItemSubType(nItemId) == kSubTypeQuietSkill : record.I16(sk::kCastFlags) == sk::kCastQuiet;
    if (nBlocking == kStateSilenced && bQuiet) {
      // Straight to the server, as the cast and then its quiet form.
      if (bItem) {
        SendCastItem(nContainer, nIndex, nSubContainer, nParam, nSkillId);
        SendCastItemQuiet(nContainer, nIndex, nSubContainer, nParam, nSkillId);
      } else {
        SendSkillCast(nSkillId);
        SendSkillCastSilent(nSkillId);
      }
      return 1;
    }
    // With no blocking state to name, the general reminder stands in for the message about the
    // state.
    if (nBlocking == 0) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(51511, 0);
    } else {
      itemwise_use::ShowBlockingState(nBlocking, bItem ? MV_TEXT("无法使用物品") : MV_TEXT("无法使用技能"));
    }
    return 0;
  }

  const int nCastKind = pSet->GetCastKind(record.Data());
  // During a combo an item cast is not begun but stored in the skill set, and counts as accepted.
  // Plain skills go on to the code below.
  if (InState(pStates, kStateCombo) && bItem) {
    pSet->RememberItemCast(nSkillId, nItemId, nContainer, nIndex, nSubContainer);
    return 1;
  }
  // The first use only opens the toggle module and casts nothing. Once it is open, or if there is
  // no such module, the skill continues as a normal cast.
  if (nSkillId == 37100501 && m.pToggle != nullptr && !m.pToggle->IsOpen()) {
    m.pToggle->Open(1);
    return 0;
  }
  stUseState& state = UseState();
  // Cast kind 0 sends nothing yet. It leaves the skill in the use state, DrawGroundMarker draws
  // the marker while it waits, and OnTargetClick completes the cast with the point clicked.
  if (nCastKind == 0) {
    state.bGroundTarget = true;
    state.nGroundSkill = nSkillId;
    return 1;
  }
  if (nCastKind < 0 || nCastKind > 3) return 1;
  if (!InState(pStates, kStateCombo) && bItem) {
    IItemSkillCast* pCast = itemwise_use::ItemSkillCastModule();
    // The cast module learns the item and its place before the event below goes out, since that
    // event carries only the skill and the target.
    if (pCast != nullptr) pCast->BeginCast(nSkillId, nItemId, nContainer, nIndex, nSubContainer);
  }
  // This skill sends the link value in place of a target actor, and sends nothing when the link is
  // 0. It returns 0 either way.
  if (nSkillId == 37101201) {
    const int nLink = m.pActorMgr != nullptr ? m.pActorMgr->GetLinkValue() : 0;
    if (nLink != 0) SendEvent(2600, 1501, nSkillId, nLink, 0, 0);
    return 0;
  }
  std::int64_t nTargetId = nTarget;
  // A target given by the caller wins; 0 means the actor currently selected.
  if (nTargetId == 0 && m.pActorMgr != nullptr) nTargetId = m.pActorMgr->GetCurTargetId();
  // The target is an actor id of the scene.
  IActor* pTargetActor =
      nCastKind != 2 && m.pActorMgr != nullptr ? m.pActorMgr->GetActor(static_cast<int>(nTargetId)) : nullptr;
  // The event carries the actor's pointer, not its id. It is null for cast kind 2 and when the
  // scene has no such actor, so a handler has to accept null.
  SendEvent(2600, 1501, nSkillId, reinterpret_cast<EventParam>(pTargetActor), 0, 0);
  return 1;
}

// Uses the first item of the group that the bag holds. The order of the group's ids decides before
// the order of the cells: with ids 501 and 502, a 501 in cell 7 is used before a 502 in cell 0.
bool CItemwise::UseItemOfGroup(int nGroup) {
  std::vector<int> ids;
  GetGroupItemIds(nGroup, &ids);
  // A number from 10000000 up that names no group is taken as a skill id and cast without an item.
  if (ids.empty() && nGroup >= 10000000) return UseItemSkill(nGroup, 0, 0, 0, 0, 0, 0) != 0;
  IItemContainer* pBag = GetContainer(kBag);
  const int nSize = pBag != nullptr ? pBag->GetSize() : 0;
  for (int nId : ids) {
    for (int i = 0; i < nSize; ++i) {
      IItemInstance* pItem = pBag->GetItem(i);
      if (pItem == nullptr || pItem->GetId() != nId) continue;
      const int nUseSkill = m_records.ReaderOf(nId).I32(gen::kUseSkill);
      // The search ends at the first match, even if the cast is then refused; no other item of the
      // group is tried.
      return UseItemSkill(nUseSkill, nId, kBag, i, 0, 0, 0) != 0;
    }
  }
  if (IRemindSystem* pRemind = ItemModules().pRemind) pRemind->ShowText(0, 53000, "%s", "背包中缺少对应道具");
  return false;
}

void CItemwise::SetRaceMode2(bool bOn) { m_abRaceMode[1] = bOn; }

// The ground click of a skill waiting for its ground target.
int CItemwise::OnTargetClick(stEvent* pEvent) {
  stUseState& state = UseState();
  // Returns 0 when no skill is waiting, so the click counts as taken only when it completes a
  // cast.
  if (!state.bGroundTarget || state.nGroundSkill <= 0) return 0;
  // The click packs x in the low 16 bits and y in the high 16: 0x012C0190 is x 400, y 300. The
  // value is made unsigned so that the shift cannot drag a sign bit into y.
  const std::uint32_t nPoint = static_cast<std::uint32_t>(pEvent->nParam2);
  int x = static_cast<int>(nPoint & 0xFFFF), y = static_cast<int>(nPoint >> 16);
  if (IMapView* pMap = FindModuleQuiet<IMapView>(GetKernel(), MV_KEY(kMapView))) {
    int nOriginX = 0, nOriginY = 0;
    pMap->GetOrigin(&nOriginX, &nOriginY);
    // Adding the map's origin turns the position in the window into one on the map. Without a map
    // view the window position is used as it is.
    x += nOriginX, y += nOriginY;
  }
  IActor* pPlayer = MainActor();
  if (IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr) {
    pStates->EnterStateWith(kStateGround, state.nGroundSkill, 0, x, y);
  }
  // The wait ends with this click even if the player had no behaviour state to enter, so a second
  // click does not cast again.
  state.bGroundTarget = false;
  state.nGroundSkill = 0;
  return 1;
}

int CItemwise::OnCastRequest(stEvent* pEvent) {
  UseItemSkill(static_cast<int>(pEvent->nParam1), 0, 0, 0, 0, 0, 0);
  return 0;
}

int CItemwise::OnSkillsReady(stEvent*) {
  IActor* pPlayer = MainActor();
  stUseState& state = UseState();
  // The set-up below runs when the kept skill set is still null and can be fetched now. If the
  // fetch fails the field stays null, and a later event tries again. Success also proves pPlayer
  // is not null, because SkillSet fills an empty field only for a given player.
  if (state.pSkillSet == nullptr && SkillSet(pPlayer) != nullptr) {
    ISkillSet* pSet = state.pSkillSet;
    const int nActive = pSet->GetActiveToggle();
    // A toggle that is already active and is also the fallback skill gets its effect started and
    // is marked again.
    if (nActive != 0 && nActive == pSet->GetFallbackSkill()) {
      itemwise_use::RestartToggleEffect(nActive);
      pSet->MarkActive(nActive, 1);
    }
    if (nActive == 0) {
      char szKey[64] = {};
      SafeSprintf(szKey, sizeof szKey, MV_TEXT("ToggleSkill_%d"), pPlayer->GetKeyNumber());
      IChoiceStore* pChoices = FindModuleQuiet<IChoiceStore>(GetKernel(), MV_KEY(kChoiceStore));
      const char* szChoice = pChoices != nullptr ? pChoices->GetChoice(szKey) : nullptr;
      // Only a player with no stored choice gets a default toggle, picked by profession: 1 gives
      // 31100000 and 3 gives 33100000. A profession outside 1 to 3 gets none.
      if (szChoice == nullptr) {
        static const int kDefaults[3] = {31100000, 32100000, 33100000};
        const int nProfession = pPlayer->GetAttribute(108);
        if (nProfession >= 1 && nProfession <= 3) pSet->MarkActive(kDefaults[nProfession - 1], 1);
      }
    }
    for (int nContainer : {kWorn, kExtension}) {
      IItemContainer* pContainer = GetContainer(nContainer);
      const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
      for (int i = 0; i < nSize; ++i) {
        IItemInstance* pItem = pContainer->GetItem(i);
        if (pItem == nullptr) continue;
        // -1 stands for an item without a durability to consider, which keeps it apart from
        // worn-out equipment with a durability of 0.
        int nValue = -1;
        IItem* pView = pItem->GetView();
        // The kind has to be tested before the cast below, as static_cast does not check that the
        // view really is an IEquipItem.
        if (nContainer == kWorn && pView != nullptr && pItem->GetKind() == ITEM_TYPE_EQUIPMENT) {
          IEquipItem* pEquip = static_cast<IEquipItem*>(pView);
          if (pEquip->GetMaxDurability() >= 1) nValue = pEquip->GetDurability();
        }
        ApplyEquipSkills(pItem, 1, true, nValue);
      }
    }
  }
  return 0;
}

int CItemwise::OnSkillEvent(stEvent*) { return 0; }

int CItemwise::OnToggleSkillRemoved(stEvent* pEvent) {
  stItemShared& shared = ItemShared();
  // Both collections are keyed by the pair of the event's two parameters, so an entry goes only
  // when both halves match.
  const std::pair<int, int> key{static_cast<int>(pEvent->nParam1), static_cast<int>(pEvent->nParam2)};
  shared.toggleCleared.erase(key);
  shared.toggleEffects.erase(key);
  return 0;
}

// The NPC's function 104 opens the small use dialog.
int CItemwise::OnNpcFunction(stEvent* pEvent) {
  if (static_cast<int>(pEvent->nParam2) != kSmallDialog.nNpcFunction) return 0;
  stUseState& state = UseState();
  // The kind must be set before the layout, which looks up its row by it. The doing flag is what
  // lets PlaceInSmallDialog and SmallUI_Lua_Exec act.
  state.nDialogKind = kSmallDialog.nKind;
  state.bDialogDoing = true;
  LayOutSmallDialog(true);
  return 0;
}

// The marker under the mouse while a skill waits for its ground target:
// 300 pixels wide, centred on the mouse and raised by 0.45 of its height.
void DrawGroundMarker() {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr) return;
  const stUseState& state = pSelf->UseState();
  const stItemModules& m = ItemModules();
  IImage* pMarker = pSelf->StartImage(IMAGES_FURTHER, FURTHER_GROUND_MARKER);
  IMapView* pMap = FindModuleQuiet<IMapView>(pSelf->Kernel(), MV_KEY(kMapView));
  // The width is tested here because the scale below divides by it.
  if (!state.bGroundTarget || state.nGroundSkill <= 0 || pMarker == nullptr || m.pInput == nullptr ||
      m.pDrawDevice == nullptr || pMap == nullptr || pMarker->GetWidth() <= 0) {
    return;
  }
  int nOriginX = 0, nOriginY = 0;
  pMap->GetOrigin(&nOriginX, &nOriginY);
  // The host's positions, held to the drawing limits.
  const stPoint origin = ClampedPoint(nOriginX, nOriginY);
  const stPoint cursor = ReadCursorPos(m.pInput);
  int x = cursor.x, y = cursor.y;
  // A marker 600 wide and 400 high gets the scale 0.5 and is drawn 300 by 200. The offsets are
  // then 150 to the left and 400 * 0.9 * 0.5 * 0.5 = 90 up.
  const float fScale = 300.0f / static_cast<float>(pMarker->GetWidth());
  const int nHeight = pMarker->GetHeight();
  x -= 150;
  y -= static_cast<int>(nHeight * 0.9 * fScale * 0.5);
  pMarker->SetScale(fScale);
  pMarker->Draw(origin.x + x, origin.y + y, 0);
}

namespace itemwise_use {

IItemSkillCast* ItemSkillCastModule() { return ModuleAs<IItemSkillCast>(DirectoryModule(MV_KEY(kItemSkillCast))); }

void UseSkillItem(IItemInstance* pItem, int nIndex, int nContainer) {
  CItemwise& self = Self();
  const stItemModules& m = ItemModules();
  if (pItem == nullptr) return;
  const CByteReader r = self.Records().ReaderOf(pItem->GetId());
  // Posted before the target checks, so the event goes out even for an item that is then refused.
  self.PostEvent(4200, 15, r.I32(gen::kTeleportValue), 9, 0, 0, false);
  const int nSubType = r.I16(gen::kSubType);
  IActor* pTarget = m.pActorMgr != nullptr ? m.pActorMgr->FindActor(m.pActorMgr->GetCurTargetId()) : nullptr;
  const bool bTargetPlayer = pTarget != nullptr && pTarget->GetKind() == kActorPlayer;
  // Sub-type 146 needs a selected player whom the mentor module accepts. Without that module the
  // item is refused with the same reminder.
  if (nSubType == 146 && !(bTargetPlayer && m.pMentor != nullptr && m.pMentor->Accepts(pTarget->GetGid()))) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(52204, 0);
    return;
  }
  if (nSubType == 139 && !bTargetPlayer) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(24241, 0);
    return;
  }
  const int nGroup = r.I8(gen::kGroupKey);
  const int nUseSkill = r.I32(gen::kUseSkill);
  if (nGroup == gen::kGroupNeedsTarget) {
    // The item waits for its target; its bag cell is marked meanwhile.
    stPendingTeleport& pending = self.UseState().teleport;
    // There is room for one waiting item only. The mark of the previous one has to be cleared
    // before its index is overwritten below, or its cell would stay marked.
    if (IItemInstance* pMarked = pending.nItemId != 0 ? self.GetContainerItem(kBag, pending.nIndex) : nullptr) {
      pMarked->SetField(ITEM_FIELD_REFERENCES, 0);
    }
    pending = stPendingTeleport{pItem->GetId(), nUseSkill, nContainer, nIndex, r.I32(gen::kTeleportValue), 0, 0};
    pItem->SetField(ITEM_FIELD_REFERENCES, 1);
    if (m.pUI != nullptr) m.pUI->FireUIEvent(348, "%s", "");
    return;
  }
  if (nGroup == gen::kGroupRune) return;
  if (r.I8(gen::kClass) == 58 && nSubType == 24) {
    IActor* pPlayer = self.MainActor();
    // The sum is made in 64 bits so that it cannot overflow. A total of 9999 still passes: 9900
    // and 99 are accepted, 9900 and 100 are refused.
    const long long nTotal = static_cast<long long>(SkillRecordOf(nUseSkill).I32(sk::kLimitValue)) +
                             (pPlayer != nullptr ? pPlayer->GetAttribute(118) : 0);
    if (nTotal > 9999) {
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(20763, 0);
      return;
    }
  }
  self.UseItemSkill(nUseSkill, pItem->GetId(), nContainer, nIndex, 0, 0, 0);
}

void PutIntoSmallDialog(int nBagIndex) {
  CItemwise& self = Self();
  stUseState& state = self.UseState();
  const stSmallDialogRow* pRow = DialogRow(state.nDialogKind);
  IItemContainer* pBag = self.GetContainer(kBag);
  IItemInstance* pItem = pBag != nullptr ? pBag->GetItem(nBagIndex) : nullptr;
  // Everything is checked before the first change, so a refused item leaves the one already in the
  // dialog and its reserve untouched.
  if (pRow == nullptr || pItem == nullptr) return;
  int nClass = 0, nSubType = 0;
  self.GetItemClass(pItem->GetId(), &nClass, &nSubType);
  if (nClass != pRow->nCheckClass || nSubType != pRow->nCheckSubType) {
    if (IRemindSystem* pRemind = ItemModules().pRemind) pRemind->ShowRemind(pRow->nCheckReminder, 0);
    return;
  }
  self.PutRefItem(kBag, 0, nBagIndex, kSmallDialogContainer, 0, 0);
  // The old cell is released before the new one is reserved. When the same cell is dropped again,
  // the reverse order would lift the reserve just made.
  ReleaseDialogCell();
  // The item's whole stack count is reserved, not a single piece.
  pBag->SetReserved(nBagIndex, pItem->GetField(ITEM_FIELD_STACK_COUNT));
  state.nDialogReservedCell = nBagIndex;
}

}  // namespace itemwise_use

// A bag cell dragged onto the small use dialog: placed while the dialog's
// doing flag is set.
bool CItemwise::PlaceInSmallDialog(int nBagIndex) {
  // False means the dialog is not taking items. True means the drop was handled here, even if the
  // item was refused for its class.
  if (!UseState().bDialogDoing) return false;
  itemwise_use::PutIntoSmallDialog(nBagIndex);
  return true;
}

namespace itemwise_scripts {

int SmallUI_Lua_SetDoing(lua_State* L) {
  int n = 0;
  // Anything other than exactly one integer equal to 1 turns the flag off, a call without
  // arguments included.
  if (CItemwise* pSelf = CItemwise::GetSingleton()) pSelf->UseState().bDialogDoing = OneInt(L, &n) && n == 1;
  return 0;
}

int SmallUI_Lua_Show(lua_State* L) {
  int n = 0;
  // As with the doing flag, a missing or wrong argument counts as a hide.
  if (CItemwise::GetSingleton() != nullptr) LayOutSmallDialog(OneInt(L, &n) && n == 1);
  return 0;
}

int SmallUI_Lua_ClearUI(lua_State*) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr) return 0;
  // The reserve on the bag cell and the item shown in the dialog's container are separate things,
  // so both are cleared. SmallUI_Lua_UnLockItem lifts the reserve alone and leaves the item shown.
  ReleaseDialogCell();
  if (IItemContainer* pDialog = pSelf->GetContainer(kSmallDialogContainer)) pDialog->RemoveItem(0);
  return 0;
}

int SmallUI_Lua_UnLockItem(lua_State*) {
  if (CItemwise::GetSingleton() != nullptr) ReleaseDialogCell();
  return 0;
}

int SmallUI_Lua_Exec(lua_State*) {
  CItemwise* pSelf = CItemwise::GetSingleton();
  if (pSelf == nullptr) return 0;
  const stUseState& state = pSelf->UseState();
  const stSmallDialogRow* pRow = DialogRow(state.nDialogKind);
  // Submitting needs a reserved cell, a known dialog kind and the doing flag; if one is lacking,
  // the call ends silently.
  if (state.nDialogReservedCell < 0 || pRow == nullptr || !state.bDialogDoing) return 0;
  // The row collects nothing; a row naming a reminder for that shows it.
  if (pRow->nEmptyReminder >= 0) {
    if (IRemindSystem* pRemind = ItemModules().pRemind) pRemind->ShowRemind(pRow->nEmptyReminder, 0);
  }
  // What is sent is the index of the bag cell, not the item. The cell stays reserved here, and a
  // later clear, unlock or new drop releases it.
  pSelf->SendNpcSubmit(state.nDialogReservedCell);
  return 0;
}

}  // namespace itemwise_scripts

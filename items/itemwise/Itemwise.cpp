/*
 * Carries the item logic through its life: start, per-frame tick and release, with the event map
 * that leads the host's events to the handlers. The start fills the shared module table first, and
 * the steps after it run only as far as the modules they need were found. The release gives back
 * images, effects and container contents, and the destructor does the same for what is still held.
 * Between them, Update drives the timed views and the item system, while the change checks compare
 * old and new item records against watches armed elsewhere.
 */
#include "items/itemwise/Itemwise.h"

#include <algorithm>
#include <cstring>

#include "host/libs/ImageLib.h"
#include "items/itemwise/ItemwiseCallbacks.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "items/itemwise/ItemwiseScripts.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "protocol/items/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Tables.h"

namespace {
constexpr int kBagContainer = 1;
constexpr int kBagStartCells = 24;
constexpr int kWarehouseA = 74;
constexpr int kWarehouseB = 75;
constexpr int kWarehouseCells = 30;
// The drop cursor is reset while the player is in this behaviour state.
constexpr int kDropResetState = 29;
// Update tests only once the summed time exceeds this value. With frames of 50 ms the sum of 200
// is not enough, so the test comes on the fifth frame, at 250.
constexpr unsigned kDropResetMs = 200;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// UI script event of CItemwise::SetPairNotify.
constexpr int kUiEventUseItem = 519;

// Item records are packed bytes, so fields are read by offset. Neither helper tests for null;
// callers do so first.
std::int64_t DataUid(const stItemData* pData) { return CByteReader(pData->bytes, item_data::kSize).I64(item_data::kUid); }
int DataCount(const stItemData* pData) { return CByteReader(pData->bytes, item_data::kSize).I8(item_data::kCount); }
}  // namespace

// The three states are only forward-declared in the header. Constructor and destructor must stay
// in a source file that includes their full types, since unique_ptr needs them to delete the
// objects.
CItemwise::CItemwise()
    : m_pContainerState(std::make_unique<stContainerState>()),
      m_pUseState(std::make_unique<stUseState>()),
      m_pCellState(std::make_unique<stCellState>()) {
  // Five qualities share four texts: qualities 0 and 1 both take text 1, and quality 4 takes text
  // 4.
  static const int kTagTexts[5] = {1, 1, 2, 3, 4};
  // Each tag has 5 bytes, of which at most 4 are copied. The last byte keeps the zero of the
  // member's initialiser, which ends the text even when strncpy cuts it.
  for (int i = 0; i < 5; ++i) std::strncpy(m_aszQualityTags[i], HeaderText(kTagTexts[i]), sizeof m_aszQualityTags[i] - 1);
  SetItemViewHost(this);
}

// A module unloaded without its release event still gives back what it
// made at its start.
CItemwise::~CItemwise() {
  // The shared table outlives this object, so its pointer is set to null after the release. After
  // a regular OnRelease the tests here find null and nothing is released twice.
  stItemShared& shared = ItemShared();
  if (shared.pPlaceholderItem != nullptr) {
    shared.pPlaceholderItem->Release();
    shared.pPlaceholderItem = nullptr;
  }
  ReleaseStartImages();
  ReleaseImageCache();
  if (m_pOverlayEffect != nullptr) m_pOverlayEffect->Release();
  m_timedViews.clear();
  // Withdraws only its own registration; a host that was set in the meantime stays.
  if (ItemViewHost() == this) SetItemViewHost(nullptr);
}

// Each entry ties an event's class and id to a member function. OnInit and OnRelease hang on (2,
// 1) and (2, 4), and (3900, 2) is listed for two handlers.
MV_BEGIN_EVENT_MAP(CItemwise)
  MV_EVENT(2700, 8, &CItemwise::OnItemOpAck)
  MV_EVENT(2700, 3, &CItemwise::OnItemSync)
  MV_EVENT(2700, 110, &CItemwise::OnDataReady)
  MV_EVENT(2, 1, &CItemwise::OnInit)
  MV_EVENT(2, 4, &CItemwise::OnRelease)
  MV_EVENT(2700, 25, &CItemwise::OnMoneyUpdate)
  MV_EVENT(2600, 1301, &CItemwise::OnBoxAnswer)
  MV_EVENT(2600, 1504, &CItemwise::OnSkillReset)
  MV_EVENT(3000, 2, &CItemwise::OnEquipConfirm)
  MV_EVENT(501, 509, &CItemwise::OnTargetClick)
  MV_EVENT(501, 501, &CItemwise::OnShortcutKey)
  MV_EVENT(3300, 3, &CItemwise::OnItemExpired)
  MV_EVENT(3300, 6, &CItemwise::OnCastRequest)
  MV_EVENT(4100, 2, &CItemwise::OnSkillsReady)
  MV_EVENT(3300, 9, &CItemwise::OnViewGone)
  MV_EVENT(4100, 3, &CItemwise::OnSkillEvent)
  MV_EVENT(4100, 4, &CItemwise::OnToggleSkillRemoved)
  MV_EVENT(3900, 2, &CItemwise::OnRemindAnswer)
  MV_EVENT(3300, 13, &CItemwise::OnRefreshValues)
  MV_EVENT(4700, 2, &CItemwise::OnEvent4700)
  MV_EVENT(2700, 38, &CItemwise::OnNameCheckAck)
  MV_EVENT(2700, 15, &CItemwise::OnMiscAck)
  MV_EVENT(2700, 123, &CItemwise::OnItemReply123)
  MV_EVENT(3300, 15, &CItemwise::OnTeleportCheck)
  MV_EVENT(2700, 31, &CItemwise::OnRClickReply)
  MV_EVENT(5400, 3, &CItemwise::OnShowTimeLock)
  MV_EVENT(3900, 2, &CItemwise::OnRemindAnswer2)
  MV_EVENT(3100, 9, &CItemwise::OnNpcFunction)
  MV_EVENT(2600, 1816, &CItemwise::OnAction1816)
  MV_EVENT(2700, 47, &CItemwise::OnItemAttrUpdate)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CItemwise, CreateItemwise)

// ---- start

int CItemwise::OnInit(stEvent*) {
  stItemShared& shared = ItemShared();
  m_nRClickId = 0;
  m_rclickCell = stCellRef{};
  m_nPairA = -1, m_nPairB = -1;
  m_nMoney2 = 0, m_nMoney3 = 0, m_nMoney1 = 0;
  m_nBagExtra = 0;

  // Has to precede the guarded steps below. The reference m is bound to the table itself, so it
  // shows what this call has stored.
  FindItemModules(GetKernel(), shared);
  const stItemModules& m = shared.modules;
  m_pResourcePresence = FindModuleQuiet<IResourcePresence>(GetKernel(), MV_KEY(kResourceCheck));
  FindCellModules();

  // A missing module skips just the step that depends on it; the start continues and still returns
  // 0.
  if (m.pDrawDevice != nullptr) CreateStartImages();
  if (m.pItemSystem != nullptr) SetUpContainers();
  if (m.pEffects != nullptr) CreateStartEffects();
  if (m.pUI != nullptr) {
    RegisterCallbacks();
    RegisterScriptFunctions();
  }
  if (m.pRecordLoader != nullptr) m_records.Load(m.pRecordLoader, m.pResources);

  // These steps run whether or not a record loader was found, so they have to cope with tables
  // that hold nothing.
  m_records.FillEquipmentFromBases();
  m_records.ReadFifteenValues();
  BuildEquipSetMembers();
  SetUpUseFlow();
  SetContainerCapacities();
  ClearUseFlowMaps();
  m_records.BuildUseSkillMaps();
  m_timedViews.clear();

  shared.bOverlayOn = false;
  shared.nOverlayCount = 0;
  // A placeholder left from an earlier start is released before its pointer is overwritten, or its
  // reference would be lost.
  if (shared.pPlaceholderItem != nullptr) shared.pPlaceholderItem->Release();
  // The type for the new instance is looked up in m_records, so this must come after the records
  // are loaded.
  shared.pPlaceholderItem = CreateItemById(kPlaceholderItemId);

  SendEvent(item_events::kLoadingClass, item_events::kLoadingStep, 1, 1, 0, 0);
  if (m.pTipB != nullptr) m.pTipB->OnItemLogicReady();
  m_effectTable.Clear();
  m_effectTable.Load(m.pRecordLoader, UnscrambleText(item_tables::kFileItemEffect));
  return 0;
}

void CItemwise::SetUpContainers() {
  // Not tested for null, because OnInit calls this only when the item system was found.
  IItemSystem* pItems = GetItemSystem();
  if (IItemContainer* pBag = pItems->GetContainer(kBagContainer, 0)) pBag->SetSize(kBagStartCells);
  if (IItemContainer* p = pItems->GetContainer(kWarehouseA, 0)) p->SetSize(kWarehouseCells);
  if (IItemContainer* p = pItems->GetContainer(kWarehouseB, 0)) p->SetSize(kWarehouseCells);
  // No data changes are watched until a use arms the watch.
  pItems->SetChangeHook(nullptr);
}

void CItemwise::CreateStartEffects() {
  stItemShared& shared = ItemShared();
  IEffectMgr* pEffects = shared.modules.pEffects;
  // A repeated start replaces both effects instead of adding to them, so the earlier object is
  // released and the earlier handle stopped first.
  if (m_pOverlayEffect != nullptr) m_pOverlayEffect->Release();
  m_pOverlayEffect = pEffects->CreateEffectObject(MV_TEXT("effect\\item\\overlay.eff"), kWhite, 100);
  // Handle 0 is a real effect; only negative values mean none.
  if (shared.nGlobalEffect >= 0) pEffects->Stop(shared.nGlobalEffect);
  shared.nGlobalEffect = pEffects->CreateEffect(MV_TEXT("effect\\item\\cell_glow.eff"), 0, 1, 0.0f, 0, 100);
}

void CItemwise::RegisterCallbacks() {
  using namespace itemwise_callbacks;
  IGameUI* pUI = ItemModules().pUI;
  // Callbacks and script functions are registered under this id, which lets OnRelease remove them
  // with one UnregisterAll.
  const int nId = GetId();
  // The first eight take part before the UI's own handling (flag 1).
  const struct {
    int nKind;
    UICallback pfn;
    int nFlag;
  } kCallbacks[] = {
      {UICB_CURSOR_QUERY, &OnCursorQuery, 1}, {UICB_DRAW_CELL, &OnDrawCell, 1},
      {UICB_HOVER, &OnCellHover, 1},          {UICB_TOOLTIP, &OnCellTip, 1},
      {UICB_CELL_CLICK, &OnCellClick, 1},     {UICB_CELL_USE, &OnCellUse, 1},
      {UICB_CANCEL, &OnCellCancel, 1},        {UICB_DROP, &OnCellDrop, 1},
      {UICB_PICK_UP, &OnCellPickUp, 0},       {UICB_DRAG_END, &OnCellDragEnd, 0},
      {UICB_DROP_AMOUNT, &OnCellDropAmount, 0}, {UICB_BOX_ANSWER, &OnBoxAnswerCell, 0},
      {UICB_DRAW_DIALOG, &OnDrawWithControl, 0},
  };
  for (const auto& c : kCallbacks) pUI->RegisterCallback(c.nKind, c.pfn, nId, 0, 0, 0, c.nFlag);
}

void CItemwise::RegisterScriptFunctions() {
  IGameUI* pUI = ItemModules().pUI;
  const stItemScript* pScripts = ItemScripts();
  // kItemScriptCount must match the length of the table from ItemScripts, as the loop has no other
  // end mark.
  for (int i = 0; i < kItemScriptCount; ++i) {
    const char* szName = pScripts[i].bScrambled ? UnscrambleText(pScripts[i].szName) : pScripts[i].szName;
    pUI->RegisterScriptFunc(szName, pScripts[i].pfn, GetId());
  }
}

// ---- release

int CItemwise::OnRelease(stEvent*) {
  stItemShared& shared = ItemShared();
  const stItemModules& m = shared.modules;
  // The UI lets go of the callbacks first, so that no drawing callback is called for images that
  // are released below.
  if (m.pUI != nullptr) m.pUI->UnregisterAll(GetId());
  ReleaseStartImages();
  // The placeholder goes with its instance, so that neither is left over.
  if (shared.pPlaceholderItem != nullptr) {
    shared.pPlaceholderItem->Release();
    shared.pPlaceholderItem = nullptr;
  }
  // Besides the skill views this empties the item containers, through the ClearAll at its end.
  ReleaseSkillShortcutViews();
  ReleaseImageCache();
  shared.toggleCleared.clear();
  shared.toggleEffects.clear();
  m_effectTable.StopAll(m.pEffects);
  if (m.pEffects != nullptr && shared.nGlobalEffect >= 0) m.pEffects->Stop(shared.nGlobalEffect);
  // Reset even when there is no effect manager, so that a later start does not try to stop an old
  // handle.
  shared.nGlobalEffect = -1;
  if (m_pOverlayEffect != nullptr) {
    m_pOverlayEffect->Release();
    m_pOverlayEffect = nullptr;
  }
  return 0;
}

void CItemwise::ReleaseSkillShortcutViews() {
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr) return;
  // An exclusive bound: types 0 to 124 are walked.
  constexpr int kContainerTypes = 125;
  for (int nType = 0; nType < kContainerTypes; ++nType) {
    const int nContainers = pItems->GetContainerCount(nType);
    for (int n = 0; n < nContainers; ++n) {
      IItemContainer* pContainer = pItems->GetContainerAt(nType, n);
      // A missing container counts as size 0, which skips the inner loop without a separate test.
      const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
      for (int i = 0; i < nSize; ++i) {
        IItemInstance* pItem = pContainer->GetItem(i);
        if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_SKILL) continue;
        // Skill shortcut views are the skill module's: released here and
        // unhooked, so that emptying the containers does not free them again.
        if (IItem* pView = pItem->GetView()) {
          pView->Release();
          pItem->SetView(nullptr);
        }
      }
    }
  }
  // Must follow the loops, since the views have to be unhooked before the containers drop their
  // items.
  pItems->ClearAll();
}

// ---- per frame

int CItemwise::Update(unsigned nElapsedMs) {
  const stItemShared& shared = ItemShared();
  const stItemModules& m = shared.modules;
  m_nDropResetMs += nElapsedMs;
  if (m_nDropResetMs > kDropResetMs) {
    // Set to zero rather than lowered by the limit, so time beyond it is not carried into the next
    // interval.
    m_nDropResetMs = 0;
    IActor* pActor = MainActor();
    IBehaviorState* pStates = pActor != nullptr ? pActor->GetBehaviorState() : nullptr;
    if (pStates != nullptr && pStates->IsInState(kDropResetState)) m_nDropCursor = -1;
  }
  if (m.pSync != nullptr) {
    std::int64_t nSeconds = 0, nMicro = 0;
    m.pSync->GetServerTime(&nSeconds, &nMicro, 0);
    // Computed unsigned because the product soon exceeds 32 bits and signed overflow is undefined.
    // The value wraps about every 4295 seconds: 5000 seconds and 0 microseconds give 5000000000 -
    // 4294967296 = 705032704.
    const std::int32_t nNow =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(nMicro) + static_cast<std::uint32_t>(nSeconds) * 1000000u);
    const bool bFirst = !m_bServerTimeRead;
    m_bServerTimeRead = true;
    m_nLastServerTime = nNow;
    // The frame that reads the server time for the first time ends here, so effects, views and
    // item system are first ticked one frame later. Without a sync module nothing is held back.
    if (bFirst) return 0;
  }
  if (shared.bOverlayOn && shared.nOverlayCount > 0 && m_pOverlayEffect != nullptr) m_pOverlayEffect->Advance(nElapsedMs);

  // Tells RemoveTimedItem to keep the vector's length, so the index below stays valid while a view
  // removes itself or another one.
  m_bTicking = true;
  // Walks by index because a view's Update may add views, and growth of the vector would
  // invalidate iterators. The size is read anew each turn, so a view added during the walk is
  // ticked in the same frame.
  for (std::size_t i = 0; i < m_timedViews.size();) {
    IItem* pView = m_timedViews[i];
    if (pView == nullptr) {
      // The next view moves into this position, so the index is not advanced.
      m_timedViews.erase(m_timedViews.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    pView->Update(static_cast<int>(nElapsedMs));
    // A view that left during its tick is null now; the next turn erases it.
    if (i < m_timedViews.size() && m_timedViews[i] == nullptr) continue;
    ++i;
  }
  m_bTicking = false;
  // Catches the nulls behind the walk, left when a view removed one that had already had its turn.
  m_timedViews.erase(std::remove(m_timedViews.begin(), m_timedViews.end(), nullptr), m_timedViews.end());

  if (m.pItemSystem != nullptr) m.pItemSystem->Update(nElapsedMs);
  return 0;
}

void CItemwise::AddTimedItem(IItem* pView) {
  if (pView == nullptr) return;
  // A view entered twice would be ticked twice per frame.
  if (std::find(m_timedViews.begin(), m_timedViews.end(), pView) != m_timedViews.end()) return;
  // Only the plain pointer is kept, without taking a reference, so a view must be removed before
  // it is destroyed.
  m_timedViews.push_back(pView);
}

void CItemwise::RemoveTimedItem(IItem* pView) {
  if (pView == nullptr) return;
  if (m_bTicking) {
    // The cast gives both values the same type; std::replace deduces a single type for them and
    // would not accept a bare nullptr.
    std::replace(m_timedViews.begin(), m_timedViews.end(), pView, static_cast<IItem*>(nullptr));
  } else {
    m_timedViews.erase(std::remove(m_timedViews.begin(), m_timedViews.end(), pView), m_timedViews.end());
  }
}

int CItemwise::OnViewGone(stEvent* pEvent) {
  // The pointer travels as an integer and is only compared with the entries, not followed, so the
  // view need not be alive any more.
  RemoveTimedItem(reinterpret_cast<IItem*>(pEvent->nParam1));
  return 0;
}

int CItemwise::OnEvent4700(stEvent*) { return 0; }

// ---- watched changes

void CItemwise::PlayGainEffect(const stItemData* pOld, const stItemData* pNew) {
  const stItemModules& m = ItemModules();
  // Changes of other items leave the watch armed, and so does a missing effect manager.
  if (pNew == nullptr || DataUid(pNew) != m_watchedGain.nUid || m.pEffects == nullptr) return;
  // An item without an old record counts as gained. A count going from 3 to 5 plays the effect;
  // from 5 to 3 it does not, yet the watch ends below in both cases.
  if (pOld == nullptr || DataCount(pOld) < DataCount(pNew)) {
    const int nHandle = m.pEffects->CreateEffect(ItemEffectFile(m_watchedGain.nValue).c_str(), 0, -1, 0.0f, 0, 80);
    if (nHandle >= 0 && m.pDrawDevice != nullptr) {
      // Placed 120 to the right of the screen's middle: at a width of 1024 that is 512 + 120 =
      // 632.
      m.pEffects->Play(nHandle, m.pDrawDevice->GetScreenWidth() / 2 + 120, m.pDrawDevice->GetScreenHeight() / 2, 1);
    }
  }
  m_watchedGain = stWatchedGain{};
}

// Serves two separate watches, one on fields and one on a gain. The result is pOld, except for
// null once the gain watch has been used up. PlayGainEffect shares that gain watch, so whichever
// of the two ends it first leaves nothing for the other.
const stItemData* CItemwise::CheckItemDataChange(const stItemData* pOld, const stItemData* pNew) {
  if (pNew == nullptr) return pOld;
  const stItemModules& m = ItemModules();
  if (pOld != nullptr && DataUid(pNew) == m_nWatchedFieldsUid) {
    const CByteReader rOld(pOld->bytes, item_data::kSize);
    const CByteReader rNew(pNew->bytes, item_data::kSize);
    for (const stWatchedField& field : m_watchedFields) {
      std::size_t nAt = 0;
      if (field.nKind == 1) nAt = item_data::kWatchedInt1;
      else if (field.nKind == 2) nAt = item_data::kWatchedInt2;
      else continue;
      // Only a drop is announced: 10 to 7 goes on to the text, while 7 to 7 or 7 to 10 is passed
      // over.
      if (rNew.I32(nAt) >= rOld.I32(nAt)) continue;
      // One byte longer than the field, so a text that fills all 128 bytes still ends in a zero.
      char szText[sizeof field.szText + 1] = {};
      std::memcpy(szText, field.szText, sizeof field.szText);
      // The text goes in as an argument to a fixed format, so a percent sign in it is not read as
      // a format code.
      if (m.pRemind != nullptr) m.pRemind->ShowText(0, 53000, "%s", szText);
      // At most one text per change, that of the first watched field that fell.
      break;
    }
    // The watch lasts for one change of the item, whether or not a field fell. The unique id
    // stays, but fields of kind 0 are skipped from then on.
    for (stWatchedField& field : m_watchedFields) field = stWatchedField{};
  }
  // Without the remind system the gain watch stays armed and pOld is returned.
  if (DataUid(pNew) == m_watchedGain.nUid && m.pRemind != nullptr) {
    if (pOld == nullptr || DataCount(pOld) < DataCount(pNew)) m.pRemind->ShowText(0, m_watchedGain.nValue, "%d", m_watchedGain.nValue2);
    m_watchedGain = stWatchedGain{};
    return nullptr;
  }
  return pOld;
}

// ---- small operations

void CItemwise::SetPairNotify(int a, int b) {
  SetPair(a, b);
  // The pair is stored before the event fires, so a script that asks for it while handling the
  // event gets the new values. The middle value is fixed: a call with 3 and 7 sends "3, 0, 7".
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventUseItem, "%d, %d, %d", a, 0, b);
}

void CItemwise::GetPair(int* pA, int* pB) {
  // Either pointer may be null when the caller wants only one half.
  if (pA != nullptr) *pA = m_nPairA;
  if (pB != nullptr) *pB = m_nPairB;
}

int CItemwise::GetSilverTotal() {
  // Added as unsigned so that an overflow wraps instead of being undefined; 2147483647 + 1 comes
  // out as -2147483648.
  return static_cast<int>(static_cast<std::uint32_t>(m_nMoney4) + static_cast<std::uint32_t>(m_nMoney3));
}

// Indices 0 and 1 give entries 6 and 7, the two highlights. As the index is unsigned, a negative
// argument turns into a large number and gives null.
IImage* CItemwise::GetImage(unsigned nIndex) { return nIndex > 1 ? nullptr : m_apFurther[6 + nIndex]; }

IActor* CItemwise::MainActor() {
  IActorMgr* pActors = ItemModules().pActorMgr;
  return pActors != nullptr ? pActors->GetMainActor() : nullptr;
}

// ---- the custom drawing with the control (kind 22)

int itemwise_callbacks::OnDrawWithControl(void* pRecord, EventParam nControl, EventParam, EventParam) {
  const stDrawDialogRecord* pDialog = static_cast<const stDrawDialogRecord*>(pRecord);
  // Only dialog 8 gets the extra drawing.
  if (pDialog == nullptr || pDialog->nDialogId != 8) return 0;
  const stItemShared& shared = ItemShared();
  if (shared.bOverlayOn && shared.nOverlayCount > 0) DrawCellOverlayEffect(reinterpret_cast<IUIControl*>(nControl));
  // Drawn independently of the overlay's switch and count.
  DrawGroundMarker();
  return 0;
}

// The name change (a name checked with message 38, then committed with
// message 15 operation 25 behind the safe lock), the other item replies of
// message 15, the teleport rune that waits for the target map's resources
// and the free drop position near the character.
#include <cstring>
#include <string>

#include "contracts/Gearwright.h"
#include "contracts/Playcore.h"
#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseUse.h"
#include "items/itemwise/ItemwiseUseState.h"
#include "items/records/RecordRows.h"
#include "items/texts/TextCopy.h"
#include "protocol/Keys.h"
#include "protocol/items/Records.h"
#include "protocol/items/UseReplies.h"

namespace {

namespace mr = misc_reply;

// Applies server replies to actors, window controls and the pet container, casts a waiting
// teleport and finds a place for a dropped item. OnNameCheckAck notes in UseState() whether the
// entered name passed, and OnMiscAck later gives the committed name to its actor. OnMiscAck
// branches on the operation byte and passes an expansion offer to OfferExpansion, which only asks
// the player. OnTeleportCheck works on the pending teleport in UseState() and clears it when it
// casts. FindDropPosition remembers its place in the offset list in m_nDropCursor between calls.
constexpr const char* kSourceFile = ".\\Itemwise";
constexpr int kNoActorLine = 4462;
constexpr int kUiEventValues = 47;
constexpr int kUiEventPets = 76;
constexpr int kPets = 8;
constexpr int kOfferTable = 73;
constexpr int kOfferLimits = 3110;  // per level the upper limit of cells
constexpr int kOfferPrices = 3109;  // per cell count the price
// Limits are read at byte 4 + 4 * level, so the last level looked up, 149, is at byte 600.
constexpr int kOfferLevelMax = 149;
constexpr int kDropRadius = 160;
// Behaviour states a teleport needs to be allowed.
constexpr int kStateTeleport = 22;
constexpr int kActionUseItem = 6;

// The offsets tried around the character for a dropped item, in order.
constexpr int kDropOffsets[32][2] = {
    {-55, -73}, {0, -73},   {55, -73},  {-55, 0},    {0, 0},     {55, 0},     {-55, 73},  {0, 73},
    {55, 73},   {110, -73}, {110, 0},   {110, 73},   {-55, 146}, {0, 146},    {55, 146},  {110, 146},
    {-110, -73}, {-110, 0}, {-110, 73}, {-110, 146}, {-165, 0},  {165, 0},    {-165, 73}, {165, 73},
    {0, 219},   {0, -146},  {-55, 219}, {55, 219},   {-55, -146}, {55, -146}, {0, 292},   {0, -219},
};

// Both halves are read unsigned, so a low half with its top bit set does not spill into the high
// half. Low 5 and high 1 give 4294967301.
std::int64_t ActorId(const CByteReader& r, std::size_t nLow, std::size_t nHigh) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(r.U32(nHigh)) << 32) | r.U32(nLow));
}

// The result is null without the game UI; SetShown and SetText accept null, so callers pass it on
// untested.
IUIControl* Control(const char* szPath) {
  IGameUI* pUI = ItemModules().pUI;
  return pUI != nullptr ? pUI->FindControl(szPath) : nullptr;
}

void SetShown(IUIControl* pControl, bool bShown) {
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_SHOWN;
  var.dValue = bShown ? 1.0 : 0.0;
  pControl->SetVar(var);
}

void SetText(IUIControl* pControl, const char* szText) {
  if (pControl == nullptr) return;
  stUIVar var;
  var.nProp = UIVAR_TEXT;
  var.strValue = szText;
  pControl->SetVar(var);
}

// The name-change effect of the player's own actor.
void PlayNameEffect(IActor* pActor) {
  IEffectMgr* pEffects = ItemModules().pEffects;
  // OnMiscAck calls this for whichever actor a reply names, so the test for the player's own actor
  // is made here.
  if (pActor == nullptr || !pActor->IsSelf() || pEffects == nullptr) return;
  const int nHandle = pEffects->CreateEffect(MV_TEXT("effect\\role\\rename.eff"), 0, -1, 0.0f, 0, 100);
  if (nHandle >= 0) pActor->AttachEffect(nHandle);
}

void FireValuesChanged() {
  if (IGameUI* pUI = ItemModules().pUI) pUI->FireUIEvent(kUiEventValues, MV_TEXT("%d"), 0);
}

}  // namespace

int CItemwise::OnNameCheckAck(stEvent* pEvent) {
  namespace nc = name_check_reply;
  // The event carries the address of the reply in nParam2, so the sender must pass a buffer of at
  // least kSize bytes.
  const CByteReader r(reinterpret_cast<const void*>(pEvent->nParam2), nc::kSize);
  if (r.Size() == 0) return 0;
  const int nResult = r.I16(nc::kResult);
  stUseState& state = UseState();
  IUIControl* pWarning = Control(MV_TEXT("ChangeName.Warning"));
  if (nResult == nc::kAccepted) {
    SetShown(Control(MV_TEXT("ChangeName.Busy")), false);
    SetText(pWarning, "");
    // An acceptance counts only while a name is kept in szNameCheck; with none, the flag is false
    // and the commit control is not shown.
    state.bNameChecked = ItemShared().szNameCheck[0] != 0;
    if (state.bNameChecked) SetShown(Control(MV_TEXT("ChangeName.Commit")), true);
    return 0;
  }
  // Every other result cancels an earlier acceptance, including those that set no warning below.
  state.bNameChecked = false;
  if (nResult == nc::kTakenA || nResult == nc::kTakenB) {
    SetText(pWarning, MV_TEXT("该名字已被使用"));
  } else if (nResult == nc::kRefused) {
    SetText(pWarning, MV_TEXT("该名字含有不允许的字符"));
  }
  return 0;
}

int CItemwise::OnMiscAck(stEvent* pEvent) {
  const CByteReader r(reinterpret_cast<const void*>(pEvent->nParam2), mr::kSize);
  if (r.Size() == 0) return 0;
  const stItemModules& m = ItemModules();
  IActorMgr* pActors = m.pActorMgr;
  // The look, pet cell and actor value branches go by this error; the name commit has a result
  // field of its own.
  const int nError = r.I16(mr::kError);
  switch (r.U8(mr::kOp)) {
    case mr::kOpNameCommitted: {
      const std::string strName = r.TextString(mr::name::kText, mr::name::kTextWidth - 1);
      // An empty name is handled like a failed commit, so the actor keeps the name it has.
      if (r.I32(mr::name::kResult) != 0 || strName.empty() || pActors == nullptr) return 0;
      IActor* pActor = pActors->FindActor(ActorId(r, mr::name::kActorLow, mr::name::kActorHigh));
      if (pActor == nullptr) return 0;
      pActor->SetName(strName.c_str());
      FireValuesChanged();
      PlayNameEffect(pActor);
      return 0;
    }
    case mr::kOpLook: {
      if (nError != 0 || pActors == nullptr) return 0;
      IActor* pActor = pActors->FindActor(ActorId(r, mr::look::kActorLow, mr::look::kActorHigh));
      if (pActor == nullptr) return 0;
      // The new look is stored before the event and the suit refresh go out, so whatever they
      // trigger can already read it from the actor.
      pActor->SetLookByte(r.U8(mr::look::kByte));
      pActor->SetLookValue(r.I32(mr::look::kValue));
      SendEvent(3300, 26, pActor->GetLookObject(0, 0), 0, 0, 0);
      FireValuesChanged();
      PlayNameEffect(pActor);
      if (IEquipSuitSystem* pSuits = FindModuleQuiet<IEquipSuitSystem>(GetKernel(), keys::kEquipSuitSystem)) {
        pSuits->RefreshSuitDisplay(r.I8(mr::look::kByte));
      }
      return 0;
    }
    case mr::kOpExpansionOffer:
      return OfferExpansion(r.U8(mr::offer::kCells));
    case mr::kOpPetCells: {
      const int nCells = r.U8(mr::pet_cells::kCount);
      // Only 4 or 5 cells are accepted; another count leaves both the container and the role data
      // as they are, and these two must be given the same size.
      if (nError != 0 || (nCells != 4 && nCells != 5)) return 0;
      if (IItemContainer* pPets = GetContainer(kPets)) pPets->SetSize(nCells);
      if (IRoleData* pRoleData = FindModuleQuiet<IRoleData>(GetKernel(), MV_KEY(kRoleData))) pRoleData->SetPetCapacity(nCells);
      if (m.pUI != nullptr) m.pUI->FireUIEvent(kUiEventPets, "%s", "");
      return 0;
    }
    case mr::kOpActorValue: {
      if (nError != 0 || pActors == nullptr) return 0;
      IActor* pActor = pActors->FindActor(ActorId(r, mr::actor_value::kActorLow, mr::actor_value::kActorHigh));
      if (pActor == nullptr) return 0;
      pActor->SetLookValue(r.I32(mr::actor_value::kValue));
      if (m.pRemind != nullptr) m.pRemind->ShowRemind(55402, 0);
      return 0;
    }
    default:
      return 0;
  }
}

// The paid expansion offer of n cells: 1 when the level limit stops it.
int CItemwise::OfferExpansion(int nCells) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  IRecordTable* pTable = m.pResources != nullptr ? m.pResources->GetTable(kOfferTable) : nullptr;
  if (pPlayer == nullptr || pTable == nullptr) return 0;
  const int nLevel = pPlayer->GetAttribute(103);
  const CByteReader limits = RowReader(pTable, pTable->Find(kOfferLimits, 4));
  const bool bKnownLevel = nLevel >= 0 && nLevel <= kOfferLevelMax;
  // The limit itself is refused: if level 10 has the limit 6 at byte 44, an offer of 5 goes on and
  // one of 6 does not. The level is tested before the read, which keeps the offset between 4 and
  // 600.
  if (limits.Size() == 0 || !bKnownLevel || nCells >= limits.I32(4 + 4 * static_cast<std::size_t>(nLevel))) {
    if (m.pRemind != nullptr) m.pRemind->ShowRemind(24692, 0);
    return 1;
  }
  // Prices start at byte 8, so the price for 3 cells is at byte 20.
  const int nPrice = RowReader(pTable, pTable->Find(kOfferPrices, 4)).I32(8 + 4 * static_cast<std::size_t>(nCells));
  // Too little money does not stop the question; the outcome travels with the message box as a
  // flag, next to the remembered cell.
  const bool bCanPay = static_cast<unsigned>(GetMoney4()) >= static_cast<unsigned>(nPrice);
  char szPrice[kMoneyTextSize] = {};
  FormatMoneyText(static_cast<unsigned>(nPrice), szPrice);
  char szQuestion[256] = {};
  SafeSprintf(szQuestion, sizeof szQuestion, MV_TEXT("开启%d个格子需要花费%s，是否开启？"), nCells, szPrice);
  const stRememberedCell& cell = UseState().rememberedCell;
  if (m.pUI != nullptr) {
    m.pUI->MessageBox(szQuestion, "Message", 1, 30, 30, cell.nContainer, cell.nIndex, bCanPay ? 1 : 0,
                      "Check Message");
  }
  return 0;
}

// A rune of the bag (p2 != 0) or the item that waits for its target is cast
// once the target map's resources are there; until then it stays pending.
int CItemwise::OnTeleportCheck(stEvent* pEvent) {
  const stItemModules& m = ItemModules();
  IActor* pPlayer = MainActor();
  IBehaviorState* pStates = pPlayer != nullptr ? pPlayer->GetBehaviorState() : nullptr;
  if (pStates == nullptr || GetOwner() == nullptr) return 0;
  const bool bTeleportRefused = !pStates->AllowsAction(kStateTeleport, 0, 0, 0, 0);
  // A refused teleport is reported ahead of a refused item use when both apply.
  if (bTeleportRefused || !pStates->AllowsAction(kActionUseItem, 0, 0, 0, 0)) {
    itemwise_use::ShowBlockingState(pStates->GetBlockingState(bTeleportRefused ? kStateTeleport : kActionUseItem),
                                    MV_TEXT("无法传送"));
    return 0;
  }
  stPendingTeleport& pending = UseState().teleport;
  if (pending.nItemId == 0) return 0;
  // These are copies because pending refers into UseState() and is reset before the cast uses
  // them.
  int nSkill = pending.nSkill, nValue = pending.nValue, nMode = pending.nContainer, nCell = pending.nIndex;
  int nExtra = pending.nExtra;
  if (pEvent->nParam2 != 0) {
    // The rune replaces the pending skill, value and cell in the local copies only. If the map is
    // not ready, the pending entry keeps its own values and the next check with nParam2 set
    // searches for a rune again.
    const int nRune = FindFirstMatching(1, 1, item_records::general::kGroupRune, true);
    IItemInstance* pRune = nRune >= 0 ? GetContainerItem(1, nRune) : nullptr;
    const CByteReader r = pRune != nullptr ? m_records.ReaderOf(pRune->GetId()) : CByteReader();
    if (r.Size() == 0) {
      if (m.pRemind != nullptr) m.pRemind->ShowText(0, 53000, "%s", "没有有效符文，无法传送");
      return 0;
    }
    nSkill = r.I32(item_records::general::kUseSkill);
    nValue = r.I32(item_records::general::kTeleportValue);
    nMode = 1, nCell = nRune, nExtra = 0;
  }
  const int nMap = static_cast<int>(pEvent->nParam1);
  pending.nTargetMap = nMap;
  IClientDownload* pDownload = FindModuleQuiet<IClientDownload>(GetKernel(), keys::kClientDownload);
  // Without the download module the map counts as ready, so the cast does not wait.
  if (pDownload == nullptr || pDownload->IsMapReady(nMap)) {
    // The reset comes before the cast, so a teleport that becomes pending during UseItemSkill is
    // not wiped afterwards.
    pending = stPendingTeleport{};
    UseItemSkill(nSkill, nValue, nMode, nCell, nExtra, nMap, 0);
  }
  return 0;
}

// Without the player's actor nothing may be dropped at a made-up place.
bool CItemwise::FindDropPosition(int* pX, int* pY) {
  int x = 0, y = 0;
  IActor* pPlayer = MainActor();
  if (pPlayer == nullptr) {
    MV_REPORT_FAILED_AT(GetKernel(), kSourceFile, kNoActorLine);
    if (pX != nullptr) *pX = 0;
    if (pY != nullptr) *pY = 0;
    return false;
  }
  IMapPosition* pPositions = ItemModules().pPosition;
  int nActorX = 0, nActorY = 0;
  for (int i = 0; i < 32; ++i) {
    // The cursor moves on before it is used and wraps from 31 to 0. Starting at 30, the loop tries
    // 31, 0, 1 and so on up to 30, which covers each offset once. It stays on the offset that was
    // free, so the next drop begins with the one after it.
    m_nDropCursor = m_nDropCursor < 0 || m_nDropCursor >= 31 ? 0 : m_nDropCursor + 1;
    pPlayer->GetPosition(&nActorX, &nActorY);
    x = nActorX + kDropOffsets[m_nDropCursor][0];
    // The vertical offset is subtracted: an actor at (1000, 1000) with the entry {110, -73} gives
    // (1110, 1073).
    y = nActorY - kDropOffsets[m_nDropCursor][1];
    if (pPositions != nullptr && pPositions->IsFree(x, y, kDropRadius)) {
      if (pX != nullptr) *pX = x;
      if (pY != nullptr) *pY = y;
      return true;
    }
  }
  // When no offset is free, or there is no position module to ask, the character's own position is
  // used and the result is still true. False means only that the actor is missing, and MoveItem
  // then sends no request.
  pPlayer->GetPosition(&x, &y);
  if (pX != nullptr) *pX = x;
  if (pY != nullptr) *pY = y;
  return true;
}

/*
 * Covers three equipment jobs that share the bag, the reminders and the cursor: the NPC menu that
 * opens equipment tools, the ware mode that splits equipment, and the scissors and rubbing items
 * used on equipment. Ware mode remembers a clicked cell and hands it to the item-use service once
 * the split is confirmed. The scissors and rubbing path starts a mode at pick-up, checks the
 * target at the drop, stores a request and sends it only after the player answers the reminder.
 * Every step looks its item up again by container and index.
 */
#include "equipment/other/EquipOther.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "equipment/common/ItemReaders.h"
#include "equipment/other/WareCost.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/net/SafeLock.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/EquipHostModules.h"
#include "host/world/Social.h"
#include "protocol/Keys.h"
#include "protocol/States.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
using namespace equip_tables;

constexpr int kKindExpend = 1, kKindEquip = 2;
constexpr int kContainerBag = 1, kContainerWorn = 3;
constexpr int kSubScissorsA = 47, kSubRubbing = 48, kSubScissorsB = 49;
// The equipment's god skill: the int32 at 179 of its equipment block.
constexpr std::size_t kBlockGodSkill = 179;

constexpr int kUIOpenWareDlg = 78;
constexpr int kUIOpenEquipSplitDlg = 70;

constexpr int kRemindWarePrice = 20013;
constexpr int kRemindWareNotEquip = 20023;
constexpr int kRemindWareNotSplittable = 20024;
constexpr int kRemindWareNoCell = 20025;
constexpr int kRemindWareUsed = 20110;
constexpr int kRemindUnbound = 20150;
constexpr int kRemindScissorsNoCell = 20829;
constexpr int kRemindNoGodSkill = 51003;
constexpr int kRemindScissorsNotEquip = 51004;
constexpr int kRemindRubbingHasSkill = 51005;
constexpr int kRemindRubbingNoSkill = 51006;
constexpr int kRemindRubbingNotEquip = 51007;
constexpr int kRemindWornTarget = 51008;
constexpr int kRemindScissorsConfirm = 51009;
constexpr int kRemindActionBlocked = 51025;

constexpr const char* kReportSource = "EquipOther";
constexpr int kReportNpcLine = 540, kReportResourcesLine = 543, kReportSafeLockLine = 553;

// The NPC menu: command ids from 4000, the entries tried as (NPC
// function, caption index).
constexpr int kFirstCommand = 4000;
struct stMenuEntry {
  int nFunction;
  int nCaption;
};
// The order here is the order in the menu. The caption index also picks the tool later, as the
// position in the table inside OnMenuChosen, so the two tables must change together.
constexpr stMenuEntry kMenuEntries[] = {{5, 0}, {50, 7}, {51, 8}, {14, 3}, {11, 4}};
constexpr int kCaptionCount = 10;

// Ten captions, indexes 0 to 9 (1, 2, 5, 6 and 9 unused here).
const char* Caption(int nIndex) {
  static const char* const s_captions[kCaptionCount] = {
      MV_TEXT("装备精炼"), MV_TEXT("装备分解"), MV_TEXT("神技升级"), MV_TEXT("宝石合成"), MV_TEXT("宝石镶嵌"),
      MV_TEXT("装备拆分"), MV_TEXT("装备洗炼"), MV_TEXT("家族精炼"), MV_TEXT("家族合成"), MV_TEXT("仙力"),
  };
  return nIndex >= 0 && nIndex < kCaptionCount ? s_captions[nIndex] : "";
}

// The equipment's name, read within its field and ending on a whole
// character, so nothing formatted after it can pair with a lone lead byte.
std::string NameOf(IItemInstance* pItem) {
  const CByteReader record = ItemRecord(pItem);
  return std::string(GbkWholePrefix(record.Text(item_records::equipment::kName, item_records::equipment::kNameWidth)));
}

// A missing container counts as full, so callers that test for fewer than one free cell also stop
// when there is no bag.
int FreeCells(IItemContainer* pContainer) {
  return pContainer != nullptr ? pContainer->GetSize() - pContainer->GetUsedCount() : 0;
}
}  // namespace

MV_BEGIN_EVENT_MAP(CEquipOther)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CEquipOther::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CEquipOther::OnRelease)
  MV_EVENT(equip::EVC_MOUSE, equip::EV_MOUSE_MOVED, &CEquipOther::OnMouseMoved)
  MV_EVENT(equip::EVC_NPC, equip::EV_NPC_MENU_CHOSEN, &CEquipOther::OnMenuChosen)
  MV_EVENT(equip::EVC_CONFIRM, equip::EV_ITEM_USE_NOTICE, &CEquipOther::OnItemUseNotice)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_PICKED, &CEquipOther::OnItemPicked)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USED_ON, &CEquipOther::OnItemUsedOn)
  MV_EVENT(equip::EVC_ITEM, equip::EV_ITEM_USE_ENDED, &CEquipOther::OnItemUseEnded)
  MV_EVENT(equip::EVC_REMIND, equip::EV_REMIND_ANSWER, &CEquipOther::OnRemindAnswer)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CEquipOther, CreateEquipOther)

CEquipOther::CEquipOther() = default;
CEquipOther::~CEquipOther() = default;

// Nothing found missing here stops the start. Without the ware row the cursor name falls back to a
// fixed one, and without the menu table BuildNpcMenu adds no entries.
int CEquipOther::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, keys::kGameUI);
  ILoginMgr* pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  m_pItemUse = FindModuleQuiet<IItemUseService>(pKernel, MV_KEY(kItemUseService));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, keys::kRemindSystem);
  m_pNpcSystem = FindModuleAs<INPCSystem>(pKernel, MV_KEY(kNPCSystem), kReportSource, kReportNpcLine);
  m_pResourceMgr = FindModuleAs<IResourceMgr>(pKernel, keys::kResourceMgr, kReportSource, kReportResourcesLine);
  ISafeLock* pSafeLock = FindModuleAs<ISafeLock>(pKernel, keys::kSafeLock, kReportSource, kReportSafeLockLine);
  m_routes.Bind(pLoginMgr, pSafeLock);
  IRecordTable* pTable = m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(ware_record::kTable) : nullptr;
  m_pWareRecord = pTable != nullptr ? pTable->Find(kWareItemId, ware_record::kKeyWidth) : nullptr;
  m_nWareRecordSize = pTable != nullptr ? pTable->GetRowSize() : 0;
  if (m_pGameUI != nullptr) RegisterUI();
  IRecordLoader* pLoader = FindModuleQuiet<IRecordLoader>(pKernel, MV_KEY(kRecordLoader));
  m_pNpcMenuTable = pLoader != nullptr ? pLoader->LoadTable(UnscrambleText(npc_menu::kFile)) : nullptr;
  m_pEquipSkill = std::make_unique<CEquipSkill>();
  return 0;
}

int CEquipOther::OnRelease(stEvent*) {
  m_pEquipSkill.reset();
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

// ---- queries

bool CEquipOther::CheckItemUnbound(int, int nContainer, int nIndex) {
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItem* pView = pSystem != nullptr ? pSystem->GetContainerView(nContainer, 0, nIndex) : nullptr;
  if (pView == nullptr) return false;
  IItemInstance* pItem = pView->GetItem();
  if (pItem == nullptr) return false;
  // Equipment has two signs of being bound, the state of its view and the kBound byte in the item
  // data. Either one is enough to return false, which is also the answer for an empty cell.
  if (IEquipItem* pEquip = EquipViewOf(pItem)) {
    if (pEquip->QueryBindState()) return false;
  }
  if (ItemData(pItem).U8(item_data::kBound) != 0) return false;
  if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowText(1, kRemindUnbound, MV_TEXT("%d"), pItem->GetId());
  return true;
}

// Gives the level that all six worn cells reach. Levels 7, 5, 9, 6, 8, 5 give 5; if one of those
// cells is empty it counts as 0 and the result is 0.
int CEquipOther::LowestWornRefine() const {
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItemContainer* pWorn = pSystem != nullptr ? pSystem->GetContainer(kContainerWorn, 0) : nullptr;
  constexpr int kWornCells = 6;
  int nLowest = 0;
  for (int i = 0; i < kWornCells; ++i) {
    IItemInstance* pItem = pWorn != nullptr ? pWorn->GetItem(i) : nullptr;
    // The refine byte is read as signed, so a stored 0xFF counts as -1 and not as 255.
    const int nLevel = pItem != nullptr && pItem->GetView() != nullptr
                           ? static_cast<std::int8_t>(EquipBlock(pItem).U8(::equip_data::kRefine))
                           : 0;
    // The first cell replaces the starting 0; otherwise the minimum could never rise above 0.
    nLowest = i == 0 ? nLevel : std::min(nLowest, nLevel);
  }
  return nLowest;
}

// ---- the NPC menu and the tools

void CEquipOther::BuildNpcMenu(stNpcMenuRecord* pMenu, int nNpcId, bool bAsk, int nFunction) {
  // Entries are appended after those already in the record. An NPC without a row in the menu table
  // gets none.
  if (pMenu == nullptr || pMenu->pEntries == nullptr || m_pNpcMenuTable == nullptr) return;
  if (m_pNpcMenuTable->Find(nNpcId, static_cast<int>(npc_menu::kKeyWidth)) == nullptr) return;
  namespace e = npc_menu_entry;
  int nCommand = kFirstCommand;
  for (const stMenuEntry& entry : kMenuEntries) {
    // With bAsk false, the entry for nFunction is offered without asking the NPC system; the other
    // entries still depend on HasFunction. With bAsk true, nFunction plays no part.
    const bool bOffered = (!bAsk && nFunction == entry.nFunction) ||
                          (m_pNpcSystem != nullptr && m_pNpcSystem->HasFunction(nNpcId, entry.nFunction));
    if (!bOffered) continue;
    // The caller's record says how many entries it has room for.
    if (pMenu->nCount < 0 || pMenu->nCount >= pMenu->nCapacity) return;
    unsigned char* pEntry = pMenu->pEntries + static_cast<std::size_t>(pMenu->nCount) * kNpcMenuEntrySize;
    CByteWriter writer(pEntry, kNpcMenuEntrySize);
    // The command number advances only for entries that are offered. An NPC with just functions 5
    // and 14 gets commands 4000 and 4001, with caption indexes 0 and 3.
    writer.I32(e::kAtZero, 0).I32(e::kAtCommand, nCommand++);
    // The caption is cut to its field and always terminated within it.
    writer.Text(e::kAtCaption, Caption(entry.nCaption), e::kCaptionWidth).U8(e::kAtCaption + e::kCaptionWidth, 0);
    writer.I32(e::kAtCaptionIndex, entry.nCaption).I32(e::kAtGroup, equip::kNpcMenuGroup);
    writer.I32(e::kAtZero2, 0).I32(e::kAtZero3, 0).I32(e::kAtThree, 3);
    ++pMenu->nCount;
  }
}

// Returns 1 for any choice from this menu group, even if the choice opens nothing.
int CEquipOther::OnMenuChosen(stEvent* pEvent) {
  if (pEvent->nParam1 != equip::kNpcMenuGroup) return 0;
  // Indexed by caption index, not by command number. Function 50 has caption 7, which leads here
  // to the refine tool in mode 1; function 5 has caption 0 and opens the same tool in mode 0. The
  // None entries keep the later positions lined up.
  static const stToolChoice kByEntry[] = {
      {Tool::Refine, 0},  {Tool::Decompose, 0}, {Tool::GodSkill, 0}, {Tool::Compose, 0}, {Tool::Beset, 0},
      {Tool::None, 0},    {Tool::None, 0},      {Tool::Refine, 1},   {Tool::Compose, 1},
  };
  const EventParam nEntry = pEvent->nParam2;
  // The bounds test is needed because the captions run to 9 while this table ends at 8.
  if (nEntry >= 0 && nEntry < static_cast<EventParam>(std::size(kByEntry))) OpenTool(kByEntry[nEntry]);
  return 1;
}

// Each tool module is looked up at the moment it is needed, so a tool that is not present simply
// does not open. Only refine and compose make use of nMode.
void CEquipOther::OpenTool(stToolChoice choice) {
  IModuleMgr* pOwner = GetOwner();
  if (pOwner == nullptr) return;
  switch (choice.tool) {
    case Tool::Refine:
      if (auto* p = FindModuleQuiet<IEquipRefine>(pOwner, MV_KEY(kEquipRefine))) p->OpenRefineDlg(choice.nMode);
      break;
    case Tool::Compose:
      if (auto* p = FindModuleQuiet<IEquipCardCompose>(pOwner, MV_KEY(kEquipCardCompose))) {
        p->OpenComposeDlg(choice.nMode);
      }
      break;
    case Tool::Beset:
      if (auto* p = FindModuleQuiet<IEquipBeset>(pOwner, MV_KEY(kEquipBeset))) p->StartBeset();
      break;
    case Tool::Decompose:
      if (auto* p = FindModuleQuiet<IEquipCardDecompose>(pOwner, MV_KEY(kEquipCardDecompose))) {
        p->OpenDecomposeDlg();
      }
      break;
    case Tool::GodSkill:
      if (auto* p = FindModuleQuiet<IEquipUpdateSkill>(pOwner, MV_KEY(kEquipUpdateSkill))) p->OpenUpdateSkillDlg();
      break;
    case Tool::XianliWash:
      if (auto* p = FindModuleQuiet<IEquipXianli>(pOwner, MV_KEY(kEquipXianli))) p->OpenXianliWashDlg();
      break;
    case Tool::XianliStack:
      if (auto* p = FindModuleQuiet<IEquipXianli>(pOwner, MV_KEY(kEquipXianli))) p->OpenXianliStackDlg();
      break;
    case Tool::None: break;
  }
}

// ---- ware mode

const char* CEquipOther::WareCursorName() const {
  // Static, so the returned pointer stays valid after the method ends. It holds until the next
  // call, which writes the string again.
  static std::string s_strName;
  // The row must reach past the name's offset; otherwise the length computed below, row size minus
  // offset, would wrap around as an unsigned value.
  if (m_pWareRecord != nullptr && m_nWareRecordSize > static_cast<int>(ware_record::kCursorName)) {
    const CByteReader record(m_pWareRecord, static_cast<std::size_t>(m_nWareRecordSize));
    s_strName = record.TextString(ware_record::kCursorName, record.Size() - ware_record::kCursorName);
    if (!s_strName.empty()) return s_strName.c_str();
  }
  return MV_TEXT("EquipSplit");
}

IItemContainer* CEquipOther::Bag() const {
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  return pSystem != nullptr ? pSystem->GetContainer(kContainerBag, 0) : nullptr;
}

// Returns true only when the mode really changed. Asking for the current state, or switching on
// with a full bag, returns false.
bool CEquipOther::SetWareMode(bool bOn) {
  if (bOn == m_bWareMode) return false;
  if (bOn) {
    IItemContainer* pBag = Bag();
    if (pBag != nullptr && FreeCells(pBag) < 1) {
      if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindWareNoCell, 0);
      return false;
    }
    m_bWareMode = true;
    if (m_pGameUI != nullptr) {
      m_pGameUI->SetCursor(WareCursorName());
      m_pGameUI->ResetCursor();
      m_pGameUI->FireUIEvent(kUIOpenWareDlg, MV_TEXT("%d"), 1);
    }
    return true;
  }
  m_bWareMode = false;
  // The split the mode was for is over.
  m_nWareContainer = m_nWareIndex = -1;
  if (m_pGameUI != nullptr) m_pGameUI->SetCursor(MV_TEXT("Normal"));
  return true;
}

// Remembers the clicked cell only for equipment that can be split, then asks for confirmation.
// Other items get a reminder that depends on whether they are equipment at all.
void CEquipOther::WareClick(int nContainer, int nIndex) {
  if (m_pGameUI != nullptr) m_pGameUI->ResetCursor();
  IItemContainer* pBag = Bag();
  // This test also covers a null m_pItemwise: Bag() then gives null and FreeCells gives 0, so the
  // unguarded use of m_pItemwise below is never reached.
  if (FreeCells(pBag) < 1) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindWareNoCell, 0);
    return;
  }
  IItemSystem* pSystem = m_pItemwise->GetItemSystem();
  IItemInstance* pItem = pSystem != nullptr ? pSystem->GetItem(nContainer, 0, nIndex) : nullptr;
  if (pItem == nullptr || pItem->GetView() == nullptr) return;
  IEquipItem* pEquip = EquipViewOf(pItem);
  if (pEquip != nullptr && pEquip->IsDismantlable()) {
    m_nWareContainer = nContainer;
    m_nWareIndex = nIndex;
    OpenEquipSplitConfirm(nContainer, nIndex);
    return;
  }
  if (m_pRemindSystem != nullptr) {
    m_pRemindSystem->ShowRemind(pItem->GetKind() == kKindEquip ? kRemindWareNotSplittable : kRemindWareNotEquip, 0);
  }
}

void CEquipOther::OpenEquipSplitConfirm(int nContainer, int nIndex) {
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItemInstance* pItem = pSystem != nullptr ? pSystem->GetItem(nContainer, 0, nIndex) : nullptr;
  IEquipItem* pEquip = EquipViewOf(pItem);
  if (pEquip == nullptr || m_pGameUI == nullptr) return;
  static const char* const kPrefixes[] = {MV_TEXT("/C00"), MV_TEXT("/C00"), MV_TEXT("/C02"), MV_TEXT("/C05"),
                                          MV_TEXT("/C08")};
  int nQuality = pEquip->GetQuality();
  // The prefix table has indexes 0 to 4. A quality of 5 or -1 falls back to 0, and so to the /C00
  // prefix.
  if (nQuality < 0 || nQuality > 4) nQuality = 0;
  char szText[512];
  SafeSprintf(szText, sizeof szText, MV_TEXT("是否拆分%s%s/C00？"), kPrefixes[nQuality],
              NameOf(pItem).c_str());
  // The text is placed between single quotes in the event arguments, so it is escaped first; a
  // quote inside an item name could otherwise end the string early.
  m_pGameUI->FireUIEvent(kUIOpenEquipSplitDlg, MV_TEXT("%d, '%s'"), 1, EscapeScriptText(szText).c_str());
}

void CEquipOther::ConfirmSplit() {
  // Only a splittable equipment clicked in this ware mode is handed on.
  if (m_pItemUse != nullptr && m_pItemwise != nullptr && m_nWareContainer >= 0 && m_nWareIndex >= 0) {
    // The start event carries only the item id, so the cell has to be in the service before the
    // event goes out.
    m_pItemUse->SetItemId(kWareItemId);
    m_pItemUse->SetContainer(m_nWareContainer);
    m_pItemUse->SetIndex(m_nWareIndex);
    m_pItemUse->SetExtra(-1);
    SendGlobalEvent(equip::EVC_CONFIRM, equip::EV_ITEM_USE_START, kWareItemId, 0, 0, 0);
  }
  // Leaving the mode also sets the remembered cell back to -1, so a second confirmation hands
  // nothing on.
  SetWareMode(false);
}

// A value of -1 ends ware mode without looking at the price.
void CEquipOther::CheckWarePrice(int n) {
  if (n == -1) {
    SetWareMode(false);
    return;
  }
  IItemSystem* pSystem = m_pItemwise != nullptr ? m_pItemwise->GetItemSystem() : nullptr;
  IItem* pView = pSystem != nullptr ? pSystem->GetContainerView(-1, 0, -1) : nullptr;
  if (pView == nullptr) return;
  IItemInstance* pItem = pView->GetItem();
  IEquipItem* pEquip = EquipViewOf(pItem);
  if (pEquip != nullptr && pEquip->IsBound() && m_pItemwise->GetMoney3() < CalcWareCost(pView)) {
    if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindWarePrice, 0);
  }
  SetWareMode(false);
}

int CEquipOther::CalcWareCost(IItem* pView) const {
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  if (pItem == nullptr || m_pItemwise == nullptr) return 0;
  IItemwise* pItemwise = m_pItemwise;
  // The lambda is how the free function gets gem levels without knowing the item module. It
  // returns false for a gem id without a record, and a negative record size becomes 0 so that it
  // cannot turn into a huge unsigned length. The leading :: is needed because the member of the
  // same name hides the free function.
  return ::CalcWareCost(EquipBlock(pItem), ItemRecord(pItem), [pItemwise](int nGemId, int* pLevel) {
    const void* pRecord = pItemwise->GetItemRecord(nGemId);
    if (pRecord == nullptr) return false;
    const int nSize = pItemwise->GetRecordSize(pItemwise->GetItemType(nGemId));
    *pLevel = CByteReader(pRecord, nSize > 0 ? static_cast<std::size_t>(nSize) : 0).I16(ware_cost::kGemLevel);
    return true;
  });
}

// Sets the cursor again on each move while a mode is on, but only in the game state. Ware mode
// comes first, so its cursor wins over the skill cursor unless m_bWareHold is set.
int CEquipOther::OnMouseMoved(stEvent*) {
  IModuleMgr* pOwner = GetOwner();
  const char* szState = pOwner != nullptr ? pOwner->GetStateName() : nullptr;
  if (szState == nullptr || std::strcmp(szState, UnscrambleText(client_states::kGame)) != 0 || m_pGameUI == nullptr) return 0;
  if (m_bWareMode && !m_bWareHold) {
    m_pGameUI->SetCursor(WareCursorName());
    return 1;
  }
  if (IsEquipSkillMode()) {
    if (const char* szCursor = CEquipSkill::CursorName(m_pEquipSkill->GetMode())) m_pGameUI->SetCursor(szCursor);
    return 1;
  }
  return 0;
}

// Reminds only when the notice names both the main actor and the ware item. It returns 0 in every
// case.
int CEquipOther::OnItemUseNotice(stEvent* pEvent) {
  const auto* pNotice = reinterpret_cast<const stItemUseNotice*>(pEvent->nParam1);
  if (pNotice == nullptr || m_pActorMgr == nullptr || m_pRemindSystem == nullptr) return 0;
  IActor* pPlayer = m_pActorMgr->GetMainActor();
  if (pPlayer != nullptr && pNotice->nActorId == pPlayer->GetId() && pNotice->nItemId == kWareItemId) {
    m_pRemindSystem->ShowRemind(kRemindWareUsed, 0);
  }
  return 0;
}

// ---- the equipment-skill modes

int CEquipOther::OnItemPicked(stEvent* pEvent) {
  auto* pItem = reinterpret_cast<IItemInstance*>(pEvent->nParam1);
  const auto* pCell = reinterpret_cast<const std::int32_t*>(pEvent->nParam2);
  if (m_pEquipSkill == nullptr || pItem == nullptr || pCell == nullptr || pItem->GetKind() != kKindExpend) return 0;
  const CByteReader record = ItemRecord(pItem);
  if (record.Size() == 0) return 0;
  const int nSubType = record.I16(item_records::general::kSubType);
  int nMode = CEquipSkill::kNormal;
  if (nSubType == kSubScissorsA || nSubType == kSubScissorsB) {
    IItemContainer* pBag = m_pItemwise != nullptr ? m_pItemwise->GetContainer(kContainerBag) : nullptr;
    // Only scissors need a free bag cell. With a full bag, sub-type 49 shows reminder 20829 and
    // starts nothing, while sub-type 48 still starts rubbing.
    if (FreeCells(pBag) < 1) {
      if (m_pRemindSystem != nullptr) m_pRemindSystem->ShowRemind(kRemindScissorsNoCell, 0);
      return 0;
    }
    nMode = CEquipSkill::kScissors;
  } else if (nSubType == kSubRubbing) {
    nMode = CEquipSkill::kRubbing;
  } else {
    return 0;
  }
  // The source cell is kept with the mode because the drop event is read only for its target cell.
  m_pEquipSkill->Start(nMode, pItem->GetId(), pCell[0], pCell[1]);
  if (m_pGameUI != nullptr) m_pGameUI->SetCursor(CEquipSkill::CursorName(nMode));
  return 1;
}

// An accepted target sends nothing yet: the check has stored a request and shown a reminder, and
// the answer to it decides. The drag is dropped only on acceptance.
int CEquipOther::OnItemUsedOn(stEvent* pEvent) {
  const auto* pCell = reinterpret_cast<const std::int32_t*>(pEvent->nParam4);
  if (!IsEquipSkillMode() || pCell == nullptr) return 0;
  const bool bAccepted = m_pEquipSkill->GetMode() == CEquipSkill::kScissors ? CheckScissorsTarget(pCell[0], pCell[1])
                         : m_pEquipSkill->GetMode() == CEquipSkill::kRubbing ? CheckRubbingTarget(pCell[0], pCell[1])
                                                                             : false;
  if (!bAccepted) return 0;
  if (m_pItemwise != nullptr) m_pItemwise->PostRClickDrop();
  return 1;
}

int CEquipOther::OnItemUseEnded(stEvent*) {
  if (m_pEquipSkill != nullptr) m_pEquipSkill->Reset();
  return 0;
}

// Uses both pointers without a test, so callers must have made sure that m_pActorMgr and
// m_pRemindSystem are set.
bool CEquipOther::CheckSkillBlocked() {
  if (!m_pActorMgr->IsActionBlocked()) return false;
  m_pRemindSystem->ShowRemind(kRemindActionBlocked, 0);
  return true;
}

// Has three outcomes: pEquip set for usable equipment, bOtherKind set for an item that is not
// equipment, or neither when there is nothing to act on. The caller words the bOtherKind reminder,
// since it differs between scissors and rubbing.
CEquipOther::stSkillTarget CEquipOther::FindSkillTarget(int nContainer, int nIndex) {
  stSkillTarget target;
  // The order matters: CheckSkillBlocked comes last so that the null tests run before it uses the
  // pointers.
  if (m_pActorMgr == nullptr || m_pGameUI == nullptr || m_pRemindSystem == nullptr || m_pItemwise == nullptr ||
      CheckSkillBlocked()) {
    return target;
  }
  m_pGameUI->ResetCursor();
  IItemInstance* pItem = m_pItemwise->GetContainerItem(nContainer, nIndex);
  if (pItem == nullptr || pItem->GetView() == nullptr) {
    // Nothing to act on; worn equipment is never a target.
    if (nContainer == kContainerWorn) m_pRemindSystem->ShowRemind(kRemindWornTarget, 0);
  } else if (pItem->GetKind() != kKindEquip) {
    target.bOtherKind = true;
  } else if (nContainer == kContainerWorn) {
    m_pRemindSystem->ShowRemind(kRemindWornTarget, 0);
  } else {
    target.pEquip = pItem;
  }
  return target;
}

bool CEquipOther::CheckScissorsTarget(int nContainer, int nIndex) {
  const stSkillTarget target = FindSkillTarget(nContainer, nIndex);
  // Either field being set means FindSkillTarget got past its null tests, so m_pRemindSystem can
  // be used here and below without another one.
  if (target.bOtherKind) m_pRemindSystem->ShowRemind(kRemindScissorsNotEquip, 0);
  if (target.pEquip == nullptr) return false;
  IEquipItem* pEquip = EquipViewOf(target.pEquip);
  // Equipment without readable data is treated like equipment whose skill value is 0: there is
  // nothing for the scissors to work on.
  if (pEquip == nullptr || pEquip->GetEquipData() == nullptr || EquipBlock(target.pEquip).I32(kBlockGodSkill) == 0) {
    m_pRemindSystem->ShowRemind(kRemindNoGodSkill, 0);
    return false;
  }
  m_pRemindSystem->ShowRemind(kRemindScissorsConfirm, 0);
  // Kept as a separate copy because OnItemUseEnded resets m_pEquipSkill, and the player's answer
  // may come after that.
  m_scissorsRequest = m_pEquipSkill->RequestOn(nContainer, nIndex);
  return true;
}

bool CEquipOther::CheckRubbingTarget(int nContainer, int nIndex) {
  const stSkillTarget target = FindSkillTarget(nContainer, nIndex);
  if (target.bOtherKind) m_pRemindSystem->ShowRemind(kRemindRubbingNotEquip, 0);
  if (target.pEquip == nullptr) return false;
  IItemInstance* pSource = m_pItemwise->GetContainerItem(m_pEquipSkill->GetSrcContainer(), m_pEquipSkill->GetSrcIndex());
  // The source cell may have changed since the pick-up, so it is read again. The kind test is also
  // what the cast to IExpendItem below relies on.
  if (pSource == nullptr || pSource->GetKind() != kKindExpend || pSource->GetView() == nullptr) return false;
  char szName[32] = {};
  char szQuality[32] = {};
  static_cast<IExpendItem*>(pSource->GetView())->GetNameAndQuality(szName, sizeof szName, szQuality, sizeof szQuality);
  szName[sizeof szName - 1] = szQuality[sizeof szQuality - 1] = 0;
  IEquipItem* pEquip = EquipViewOf(target.pEquip);
  // Equipment without readable data counts as having a skill here, so the player sees the
  // has-skill wording. Both wordings lead to the same request.
  const bool bHasSkill =
      pEquip == nullptr || pEquip->GetEquipData() == nullptr || EquipBlock(target.pEquip).I32(kBlockGodSkill) != 0;
  // The name buffer leaves 31 bytes for text. Sixteen two-byte characters need 32, so a cut name
  // would end in a lone lead byte that could swallow the slash of /C00; the whole-prefix step
  // removes it.
  m_pRemindSystem->ShowText(6, bHasSkill ? kRemindRubbingHasSkill : kRemindRubbingNoSkill, "%s%s/C00", szQuality,
                            std::string(GbkWholePrefix(szName)).c_str());
  m_rubbingRequest = m_pEquipSkill->RequestOn(nContainer, nIndex);
  return true;
}

// Handles only the three confirmation reminders and returns 1 for them whatever the answer. Only
// nParam2 equal to 1 sends; otherwise the stored request stays until the next accepted target
// replaces it.
int CEquipOther::OnRemindAnswer(stEvent* pEvent) {
  const EventParam nId = pEvent->nParam1;
  const bool bScissors = nId == kRemindScissorsConfirm;
  const bool bRubbing = nId == kRemindRubbingHasSkill || nId == kRemindRubbingNoSkill;
  if (!bScissors && !bRubbing) return 0;
  if (pEvent->nParam2 == 1 && m_pEquipSkill != nullptr && m_pActorMgr != nullptr) {
    SendSkillRequest(bScissors ? m_scissorsRequest : m_rubbingRequest);
  }
  return 1;
}

// The request is taken by reference so that clearing it empties the stored member and not a copy.
void CEquipOther::SendSkillRequest(stUseOnItemRequest& request) {
  if (m_pRemindSystem == nullptr) return;
  // Tested again because actions may have become blocked between the drop and the answer.
  // Returning here keeps the request, so a later yes can still send it.
  if (CheckSkillBlocked()) return;
  // One request per confirmation: a repeated "yes" finds nothing to send.
  if (!request.IsComplete()) return;
  m_routes.SendGuarded(BuildUseOnItem(request), equip::kGuardEquipSkill, equip::MSG_ITEM, -1, -1);
  request.Clear();
}

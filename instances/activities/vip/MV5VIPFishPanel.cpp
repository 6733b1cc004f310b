// The fish hand-in panel: 30 cells of references to bag fish, the
// experience they are worth, and the hand-in on message 15.
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/vip/MV5VIP.h"

namespace {
using namespace vip_tables;
constexpr int kUiSubmitDlg = 491, kUiSubmitText = 492;
constexpr int kBag = 1, kPanel = 1703;
constexpr int kItemKindGeneral = 1;
constexpr int kItemTypeReference = 0;
constexpr int kNpcFishSubmit = 123;
constexpr int kRemindLocked = 20158;
constexpr int kMaxHandIn = 255;  // the request's count is one byte
constexpr char kNotBought[] = "我不收购这个物品";

// A record size of zero or less becomes an empty reader, because a negative int cast to size_t
// would claim an enormous length. The callers here check GetRecord() for null before they read
// through it.
CByteReader RecordOf(IItemInstance* pItem) {
  const int nSize = pItem->GetRecordSize();
  return CByteReader(pItem->GetRecord(), nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
}
}  // namespace

// Opens the dialog for one NPC function id and returns 1 for that id even without a UI. The cells
// are not cleared on opening; closing does that.
int CMV5VIP::OnNpcFunction(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam2 != kNpcFishSubmit) return 0;
  if (m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kUiSubmitDlg, "%d", 1);
    SetSubmitOpen(true);
  }
  return 1;
}

// Closing gives back the references and then shows the total of the emptied panel. In both
// directions the committed mark is dropped, so a reopened panel can be handed in.
void CMV5VIP::SetSubmitOpen(bool bOpen) {
  m_bFishSubmitOpen = bOpen;
  m_bCommitted = 0;
  if (!bOpen) {
    ClearPanel();
    ShowSubmitTotal();
  }
}

void CMV5VIP::ClearPanel() {
  for (int i = 0; i < kCells; ++i) ClearCell(i);
}

// Undoes PutFish for one cell: takes the reference mark off the bag stack, then resets the arrays
// and releases the reference item. The mark goes first, since it needs the bag cell and uid that
// are wiped below. Empty or out-of-range cells are ignored.
void CMV5VIP::ClearCell(int nCell) {
  if (nCell < 0 || nCell >= kCells || m_apSubmitItem[nCell] == nullptr) return;
  if (m_pItemwise != nullptr) {
    // Only the stack the cell took: another item may lie there by now.
    IItemInstance* pBag = m_pItemwise->GetContainerItem(kBag, m_anSubmitCell[nCell]);
    if (pBag != nullptr && pBag->GetUid() == m_anSubmitUid[nCell]) pBag->SetField(ITEM_FIELD_REFERENCES, 0);
  }
  m_anSubmitCell[nCell] = -1;
  m_anSubmitCount[nCell] = 0;
  m_anSubmitUid[nCell] = 0;
  m_apSubmitItem[nCell]->Release();
  m_apSubmitItem[nCell] = nullptr;
  // The contents changed, so Commit may send again.
  m_bCommitted = 0;
}

// Decides whether a bag stack may enter the panel and tells the player why not. It changes nothing
// itself; PutFish does not repeat these checks, so callers run this first.
bool CMV5VIP::AcceptFish(int nBagCell) {
  if (m_pItemwise == nullptr) return false;
  IItemInstance* pItem = m_pItemwise->GetContainerItem(kBag, nBagCell);
  if (pItem == nullptr) return false;
  if (pItem->GetKind() != kItemKindGeneral) {
    ShowText(kNotBought);
    return false;
  }
  if (m_pItemwise->GetTimeLockState(pItem) == 1) {
    ShowRemind(kRemindLocked);
    return false;
  }
  if (pItem->GetRecord() != nullptr && RecordOf(pItem).I16(kItemAtSubType) != kSubFish) {
    ShowText(kNotBought);
    return false;
  }
  // PutFish writes the stack count into this field, so a non-zero value means the stack is already
  // referenced and must not fill a second cell.
  if (pItem->GetField(ITEM_FIELD_REFERENCES) != 0) {
    ShowText("这里的经验鱼已经提交了");
    return false;
  }
  // The request counts a stack in one byte: a larger stack cannot be
  // handed in whole, so it is refused rather than cut.
  if (pItem->GetField(ITEM_FIELD_STACK_COUNT) > kMaxHandIn) {
    ShowText(kNotBought);
    return false;
  }
  return true;
}

// A target of -1 means the first empty cell; with cells 0 and 1 taken, the loop stops with 2. An
// explicit target that is occupied is emptied first, which also unmarks the stack it referred to.
void CMV5VIP::PutFish(int nBagCell, int nTarget) {
  if (nTarget == -1) {
    for (int i = 0; i < kCells && nTarget < 0; ++i) {
      if (m_apSubmitItem[i] == nullptr) nTarget = i;
    }
    if (nTarget < 0) {
      ShowText("无法继续收购");
      return;
    }
  }
  if (nTarget < 0 || nTarget >= kCells || m_pItemwise == nullptr || m_pItemSystem == nullptr) return;
  IItemInstance* pBag = m_pItemwise->GetContainerItem(kBag, nBagCell);
  if (pBag == nullptr) return;
  ClearCell(nTarget);
  IItemInstance* pRef = m_pItemwise->CreateItem(kItemTypeReference, pBag->GetId());
  if (pRef == nullptr) return;
  // The kind is tested before the cast, because the view is a reference view just for reference
  // items.
  IRefItem* pView = pRef->GetKind() == kItemTypeReference ? static_cast<IRefItem*>(pRef->GetView()) : nullptr;
  if (pView == nullptr) {
    pRef->Release();
    return;
  }
  // From here the cell owns the reference, and ClearCell is what releases it.
  m_apSubmitItem[nTarget] = pRef;
  m_anSubmitCell[nTarget] = nBagCell;
  m_anSubmitUid[nTarget] = pBag->GetUid();
  pView->SetRef(kBag, nBagCell);
  // The count is a snapshot: it marks the bag stack as taken, shows on the reference, and later
  // feeds both the total and the request.
  const int nCount = pBag->GetField(ITEM_FIELD_STACK_COUNT);
  m_anSubmitCount[nTarget] = nCount;
  pBag->SetField(ITEM_FIELD_REFERENCES, nCount);
  pRef->SetField(ITEM_FIELD_STACK_COUNT, nCount);
  m_bCommitted = 0;
  ShowSubmitTotal();
}

void CMV5VIP::RemoveFish(int nCell) {
  ClearCell(nCell);
  ShowSubmitTotal();
}

// A click on a panel cell takes the fish out; a click on a bag cell puts it into the first free
// one. While the panel is closed the click is left alone with 0.
int CMV5VIP::OnCellClick(void* pRecord) {
  if (!m_bFishSubmitOpen) return 0;
  if (pRecord == nullptr) return 1;
  const stCellRef* pCell = static_cast<const stCellRef*>(pRecord);
  if (pCell->nContainer == kPanel) {
    RemoveFish(pCell->nIndex);
  } else if (pCell->nContainer == kBag && AcceptFish(pCell->nIndex)) {
    PutFish(pCell->nIndex, -1);
  }
  return 1;
}

int CMV5VIP::OnItemMoved(stEvent* pEvent) {
  if (pEvent == nullptr || !m_bFishSubmitOpen) return 0;
  const EventParam nFrom = pEvent->nParam1, nTo = pEvent->nParam3;
  // Event values outside the int range become -1 instead of being cut to some other valid cell
  // number.
  const auto Cell = [](EventParam n) { return n >= INT32_MIN && n <= INT32_MAX ? static_cast<int>(n) : -1; };
  if (nFrom == kBag && nTo == kPanel) {
    const int nTarget = Cell(pEvent->nParam4);
    // The target range is tested here because PutFish would read -1 as a wish for the first free
    // cell.
    if (nTarget >= 0 && nTarget < kCells && AcceptFish(Cell(pEvent->nParam2))) PutFish(Cell(pEvent->nParam2), nTarget);
    return 1;
  }
  // A move within the panel is not handled and returns 0.
  if (nFrom == kPanel && nTo != kPanel) {
    RemoveFish(Cell(pEvent->nParam2));
    return 1;
  }
  return 0;
}

// Scans for the row whose level matches exactly and reads one of its 32-bit values; column 2, for
// example, lies 8 bytes after the first. A missing table, row or column is worth 0.
int CMV5VIP::FishValue(int nLevel, int nColumn) const {
  if (nColumn < 0 || nColumn >= kFishColumns || m_pResourceMgr == nullptr) return 0;
  IRecordTable* pTable = m_pResourceMgr->GetTable(kFish);
  if (pTable == nullptr) return 0;
  const int nRows = pTable->GetCount();
  for (int i = 0; i < nRows; ++i) {
    const CByteReader row = activity::RowReader(pTable, pTable->GetAt(i));
    if (row.I16(kFishAtLevel) == nLevel) return row.I32(kFishAtValues + 4 * static_cast<std::size_t>(nColumn));
  }
  return 0;
}

// The value of a fish depends on the player's level, so the total is worked out again.
int CMV5VIP::OnStatsChanged(stEvent*) {
  ShowSubmitTotal();
  return 0;
}

// Sums value times count in 64 bits and clamps at the end, since the UI takes an int. With 30
// cells of 255 fish worth 300000, the sum is 2295000000 and 2147483647 is shown.
void CMV5VIP::ShowSubmitTotal() {
  IActor* pMain = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  const int nLevel = pMain != nullptr ? pMain->GetAttribute(103) : 0;
  std::int64_t nTotal = 0;
  for (int i = 0; i < kCells; ++i) {
    IItemInstance* pRef = m_apSubmitItem[i];
    if (pRef == nullptr || pRef->GetRecord() == nullptr) continue;
    const int nColumn = RecordOf(pRef).I32(kItemAtFishColumn);
    nTotal += static_cast<std::int64_t>(FishValue(nLevel, nColumn)) * m_anSubmitCount[i];
  }
  if (nTotal > INT32_MAX) nTotal = INT32_MAX;
  if (nTotal < INT32_MIN) nTotal = INT32_MIN;
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUiSubmitText, "%d, %d", 0, static_cast<int>(nTotal));
}

void CMV5VIP::Commit() {
  if (m_pLoginMgr == nullptr || m_pGameUI == nullptr) return;
  int nEntries = 0;
  for (int i = 0; i < kCells; ++i) nEntries += m_apSubmitItem[i] != nullptr;
  if (nEntries == 0) {
    ShowText("请放入经验鱼后提交");
    return;
  }
  // The same panel once: its bag cells may hold other items after the
  // first hand-in.
  if (m_bCommitted) return;
  // Byte 0 is the group and byte 1 the number of entries, then four bytes follow per filled cell.
  // Empty cells are skipped without a gap, so fish in cells 0 and 5 land at bytes 2 and 6.
  SendRequest(m_pLoginMgr, vip_msg::kMsgMisc, [this, nEntries](CByteWriter& w) {
    w.U8(0, vip_msg::kFishSubmitGroup).U8(1, static_cast<std::uint32_t>(nEntries));
    std::size_t nAt = 2;
    for (int i = 0; i < kCells; ++i) {
      if (m_apSubmitItem[i] == nullptr) continue;
      // The count fits its byte because AcceptFish turns away stacks above 255.
      w.U8(nAt, kBag).U8(nAt + 1, 255).U8(nAt + 2, static_cast<std::uint32_t>(m_anSubmitCell[i]) & 0xFF);
      w.U8(nAt + 3, static_cast<std::uint32_t>(m_anSubmitCount[i]) & 0xFF);
      nAt += 4;
    }
  });
  // The cells stay filled after sending; this mark blocks a repeat until a cell changes or the
  // panel is opened or closed.
  m_bCommitted = 1;
  m_pGameUI->FireUIEvent(kUiSubmitDlg, "%d", 0);
}

// The bag arrangement: partial stacks of one item are merged, then the
// movable items are sorted by category, class, sub-type and id and packed
// from the start of the range. Every step is a move request; the bag
// itself changes when the server's replies come.
#include <algorithm>
#include <map>
#include <vector>

#include "host/world/World.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseContainerState.h"
#include "protocol/Keys.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {
namespace rec = item_records;

constexpr int kCells = 120;
constexpr int kPinned = -1;

struct stSortEntry {
  int nId = 0;
  int nCell = 0;
  int nTarget = -1;
  int nCount = 0;
  int nClass = 0;
  int nSubType = 0;
};

// Category, class and sub-type in one key; the shift of 15 lets the
// lowest class bit and the highest sub-type bit share bit 15, as the
// server's own arrangement does.
std::uint32_t SortKey(const stSortEntry& e, bool bEquipment) {
  int nCategory = 14;
  switch (e.nClass) {
    case 51: nCategory = 1; break;
    case 52: nCategory = 15; break;
    case 54: nCategory = 2; break;
    case 57: nCategory = 3; break;
    default: break;
  }
  if (bEquipment) nCategory = 4;
  const std::uint32_t nHigh = (static_cast<std::uint32_t>(nCategory & 0xF) << 12) | static_cast<std::uint32_t>(e.nClass & 0xFFF);
  return (nHigh << 15) | static_cast<std::uint32_t>(e.nSubType & 0xFFFF);
}

// A time-limited item whose time has run out keeps its cell.
bool HasRunOut(IItemInstance* pItem) {
  const CByteReader data(pItem->GetData(), kItemDataBytes);
  switch (data.U8(item_data::kDataKind)) {
    case 0: return data.U8(item_data::kTimeLimited) != 0 && data.I32(item_data::kRemainSeconds) < 1;
    case 1: return data.U8(182) != 0 && data.I32(183) < 1;
    default: return false;
  }
}
}  // namespace

// The stack an item may grow to; 0 for kinds that are not merged.
static int MergeStack(CItemwise& self, IItemInstance* pItem) {
  // The kind is the server's word; the record is read only as far as its row.
  const CByteReader r = self.Records().ReaderOf(pItem->GetId());
  if (r.Size() == 0) return 0;
  switch (pItem->GetKind()) {
    case 1: case 5: case 6: case 8: case 14: case 17:
      return r.U8(rec::general::kMaxStack);
    case 7: return r.U8(rec::card::kMaxStack);
    default: return 0;
  }
}

static bool ArrangeBlocked(CItemwise& self) {
  IModuleMgr* pMgr = self.Kernel() != nullptr ? self.Kernel()->GetModuleMgr() : nullptr;
  IModuleDirectory* pDirectory =
      pMgr != nullptr ? HostObjectAs<IModuleDirectory>(pMgr->FindObject(MV_KEY(kModuleDirectory))) : nullptr;
  if (pDirectory == nullptr) return false;
  for (const char* szKey : {MV_KEY(kArrangeBlocker1), MV_KEY(kArrangeBlocker2), MV_KEY(kArrangeBlocker3)}) {
    IOpenQuery* pDialog = ModuleAs<IOpenQuery>(pDirectory->FindModule(szKey));
    if (pDialog != nullptr && pDialog->IsOpen()) return true;
  }
  return false;
}

void CItemwise::ArrangeItems(int nContainer, int nStart, int nEnd) {
  if (ArrangeBlocked(*this)) {
    if (ITextModule* pText = ItemModules().pText) pText->ShowText(MV_TEXT("请先关闭当前界面"));
    return;
  }
  IItemContainer* pContainer = GetContainer(nContainer);
  if (pContainer == nullptr) return;
  const int n = pContainer->GetSize();
  if (nStart >= n) return;
  if (nStart == -1) nStart = 0;
  if (nEnd == -1 || nEnd >= n) nEnd = n - 1;
  if (nEnd > kCells - 1) nEnd = kCells - 1;
  if (!(nStart < nEnd && nStart >= 0 && nEnd > 0)) return;

  int anCells[kCells] = {};
  const std::int64_t nRidden = GetRiddenMountUid();
  for (int i = nStart; i <= nEnd; ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (pItem == nullptr) continue;
    const bool bPinned = pItem->GetField(ITEM_FIELD_RESERVED) != 0 || pItem->GetField(ITEM_FIELD_REFERENCES) != 0 ||
                         (nRidden != 0 && pItem->GetUid() == nRidden) || HasRunOut(pItem);
    anCells[i] = bPinned ? kPinned : pItem->GetField(ITEM_FIELD_STACK_COUNT);
  }

  // Merge the partial stacks of each item, the smallest into the others.
  auto sameFree = [&](int i, int nId) {
    IItemInstance* pItem = pContainer->GetItem(i);
    return anCells[i] >= 1 && pItem != nullptr && pItem->GetId() == nId && GetTimeLockState(pItem) == 0;
  };
  for (int r = nStart; r <= nEnd; ++r) {
    IItemInstance* pReference = pContainer->GetItem(r);
    if (anCells[r] < 1 || pReference == nullptr) continue;
    const int nMax = MergeStack(*this, pReference);
    if (nMax < 2 || GetTimeLockState(pReference) != 0) continue;
    const int nId = pReference->GetId();
    for (int nPass = 0; nPass < nEnd - nStart + 2; ++nPass) {
      int nPartial = 0, nSource = -1;
      for (int i = nStart; i <= nEnd; ++i) {
        if (!sameFree(i, nId) || anCells[i] >= nMax) continue;
        ++nPartial;
        if (nSource == -1 || anCells[i] < anCells[nSource]) nSource = i;
      }
      if (nPartial < 2) break;
      for (int i = nStart; i <= nEnd && anCells[nSource] > 0; ++i) {
        if (i == nSource || !sameFree(i, nId) || anCells[i] >= nMax) continue;
        const int nAmount = std::min(nMax - anCells[i], anCells[nSource]);
        SendMoveItem(nContainer, nContainer, i, nSource, nAmount);
        anCells[i] += nAmount;
        anCells[nSource] -= nAmount;
      }
    }
  }

  // Buckets of sort entries by key, each ordered by sub-type and id.
  std::map<std::uint32_t, std::vector<stSortEntry>> buckets;
  for (int i = nStart; i <= nEnd; ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (anCells[i] == kPinned || anCells[i] <= 0 || pItem == nullptr) continue;
    stSortEntry entry;
    entry.nId = pItem->GetId();
    entry.nCell = i;
    entry.nCount = anCells[i];
    GetItemClass(entry.nId, &entry.nClass, &entry.nSubType);
    std::vector<stSortEntry>& bucket = buckets[SortKey(entry, pItem->GetKind() == ITEM_TYPE_EQUIPMENT)];
    auto at = std::find_if(bucket.begin(), bucket.end(), [&entry](const stSortEntry& e) {
      return e.nSubType > entry.nSubType || (e.nSubType == entry.nSubType && e.nId > entry.nId);
    });
    bucket.insert(at, entry);
  }

  // Each entry goes to the next cell that is not pinned; the item found
  // there is swapped into the cell it leaves.
  int nNext = nStart;
  for (auto& [nKey, bucket] : buckets) {
    (void)nKey;
    for (stSortEntry& entry : bucket) {
      while (nNext < kCells && anCells[nNext] == kPinned) ++nNext;
      if (nNext >= kCells) return;
      const int nTarget = nNext++;
      entry.nTarget = nTarget;
      if (entry.nCell == nTarget) continue;
      SendMoveItem(nContainer, nContainer, nTarget, entry.nCell, entry.nCount);
      for (auto& [nOtherKey, others] : buckets) {
        (void)nOtherKey;
        for (stSortEntry& other : others) {
          if (&other != &entry && other.nCell == nTarget) other.nCell = entry.nCell;
        }
      }
      entry.nCell = nTarget;
    }
  }
}

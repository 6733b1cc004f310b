// Finding items and counting them: the item system's search with the
// module's predicates, the cell searches and counts over one container,
// and the picking of bag cells for an operation.
#include <algorithm>
#include <cstring>

#include "framework/Helpers.h"
#include "items/itemwise/Itemwise.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace {
// Searches go two ways. The FindItems family hands a match function and one or two keys to the
// item system, which does the walking. The cell searches and counts walk one container themselves
// through ForEachCell, which wraps every occupied cell in an stCell and lets a lambda decide
// whether to stop. The bag pickers build on that walk to choose cells and amounts without changing
// any item, so their results describe the bag as it was at the call and are best used at once.
constexpr int kBag = 1;
constexpr int kWorn = 3;
constexpr int kContainerTypes = 125;
// The containers IItemwise::HasItemAnywhere looks in, in order.
constexpr int kOwnedContainers[] = {1, 3, 4, 5, 6, 8, 9, 11, 43, 123, 124};

// One cell with an item, its record and data read within their sizes.
struct stCell {
  int nIndex = 0;
  IItemInstance* pItem = nullptr;
  int nKind = 0;
  CByteReader record;
  CByteReader data;
  int Count() const { return data.I8(item_data::kCount); }
  bool Bound() const { return data.U8(item_data::kBound) != 0; }
  // This flag sits in the record shared by the item type, while Usable reads a separate time-limit
  // flag from the instance's own data. The two are tested independently, so an item can carry one
  // without the other.
  bool Timed() const { return record.U8(gen::kTimed) != 0; }
  int TimeLeft() const { return data.I32(item_data::kRemainSeconds); }
  // Usable unless time-limited with no seconds left.
  bool Usable() const { return !(data.U8(item_data::kTimeLimited) != 0 && TimeLeft() <= 0); }
  // The filters read class, sub-type and bound state from these two blocks, so the searches that
  // filter check this first and pass over a cell lacking either.
  bool HasRecordAndData() const { return record.Size() != 0 && data.Size() != 0; }
};

// Calls fn(cell) for every cell of the container that holds an item, in
// index order, until fn answers true; returns that cell's index or -1.
template <class Fn>
int ForEachCell(CItemRecords& records, IItemContainer* pContainer, Fn&& fn) {
  // A missing container counts as size 0, so callers can pass the result of GetContainer unchecked
  // and get -1 back.
  const int nSize = pContainer != nullptr ? pContainer->GetSize() : 0;
  for (int i = 0; i < nSize; ++i) {
    IItemInstance* pItem = pContainer->GetItem(i);
    if (pItem == nullptr) continue;
    stCell cell;
    cell.nIndex = i;
    cell.pItem = pItem;
    cell.nKind = pItem->GetKind();
    cell.record = records.Reader(cell.nKind, pItem->GetRecord());
    // An item without data leaves the reader default-constructed, which is what HasRecordAndData
    // detects.
    if (const unsigned char* pData = pItem->GetData()) cell.data = CByteReader(pData, item_data::kSize);
    if (fn(cell)) return i;
  }
  return -1;
}

// Searches that read class or sub-type at the general record's offsets test the kind first,
// because equipment, pet and card records keep their fields elsewhere.
bool IsGeneralKind(int nKind) { return nKind == 1 || nKind == 17; }

// The filters of the cell searches: nBound 0 bound only, 1 unbound only, 2
// both; a class, sub-type or extra key of 0 matches anything.
bool PassesFilters(const stCell& cell, int nClass, int nSubType, int nBound, int nExtra) {
  // Any nBound other than 0 or 1 skips both tests, which is how 2 comes to mean both.
  if (nBound == 0 && !cell.Bound()) return false;
  if (nBound == 1 && cell.Bound()) return false;
  if (nClass != 0 && cell.record.I8(gen::kClass) != nClass) return false;
  if (nSubType != 0 && cell.record.I16(gen::kSubType) != nSubType) return false;
  if (nExtra != 0 && cell.record.I16(gen::kExtraKey) != nExtra) return false;
  return true;
}

// The sub-type of an instance by its kind, read from its record.
int InstanceSubType(IItemInstance* pItem) {
  CItemwise* pModule = CItemwise::GetSingleton();
  if (pItem == nullptr || pModule == nullptr) return 0;
  const int nKind = pItem->GetKind();
  const CByteReader r = pModule->Records().Reader(nKind, pItem->GetRecord());
  // The sub-type lies at a different offset for each of these kinds, and a card's is 32 bits wide
  // where the others are 16, so the kind must be known before the record is read.
  switch (nKind) {
    case ITEM_TYPE_EQUIPMENT: return r.I16(item_records::equipment::kSubType);
    case ITEM_TYPE_PET: return r.I16(item_records::pet::kSubType);
    case ITEM_TYPE_CARD: return r.I32(item_records::card::kSubType);
    default: return r.I16(gen::kSubType);
  }
}

bool MatchId(IItemInstance* pItem, int nKey, int) { return pItem != nullptr && pItem->GetId() == nKey; }
bool MatchSubType(IItemInstance* pItem, int nKey, int) { return pItem != nullptr && InstanceSubType(pItem) == nKey; }
bool MatchGuid(IItemInstance* pItem, int nKey, int nKey2) {
  // Both halves go through uint32_t before widening, or a negative int would sign-extend over the
  // other half. With nKey -1 and nKey2 2 the result is 0x00000002FFFFFFFF.
  const std::uint64_t nUid = static_cast<std::uint32_t>(nKey) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nKey2)) << 32);
  return pItem != nullptr && static_cast<std::uint64_t>(pItem->GetUid()) == nUid;
}
}  // namespace

// ---- the item system's search

bool CItemwise::FindItems(ItemPredicate pfnMatch, int nKey, int nKey2, int nContainer, int nFlag,
                          std::vector<int>* pIndices, std::vector<int>* pCounts, int* pTotal) {
  IItemSystem* pItems = GetItemSystem();
  if (pItems == nullptr || pfnMatch == nullptr) return false;
  return pItems->Search(pfnMatch, nKey, nKey2, nContainer, nFlag, pIndices, pCounts, pTotal);
}

bool CItemwise::FindItemsById(int nId, int nContainer, int nFlag, std::vector<int>* pIndices,
                              std::vector<int>* pCounts, int* pTotal) {
  return FindItems(&MatchId, nId, 0, nContainer, nFlag, pIndices, pCounts, pTotal);
}

bool CItemwise::FindItemsBySubType(int nSubType, int nContainer, int nFlag, std::vector<int>* pIndices,
                                   std::vector<int>* pCounts, int* pTotal) {
  return FindItems(&MatchSubType, nSubType, 0, nContainer, nFlag, pIndices, pCounts, pTotal);
}

bool CItemwise::FindItemsByGuid(int nUidLow, int nUidHigh, int nContainer, int nFlag, std::vector<int>* pIndices,
                                std::vector<int>* pCounts, int* pTotal) {
  return FindItems(&MatchGuid, nUidLow, nUidHigh, nContainer, nFlag, pIndices, pCounts, pTotal);
}

bool CItemwise::FindContainerItem(int nId, int nContainer, int* pIndex, int* pCount) {
  std::vector<int> indices, counts;
  // Both lists must have an entry before front() is taken. On failure the outputs keep whatever
  // the caller had in them.
  if (!FindItemsById(nId, nContainer, 1, &indices, &counts, nullptr) || indices.empty() || counts.empty()) return false;
  if (pIndex != nullptr) *pIndex = indices.front();
  if (pCount != nullptr) *pCount = counts.front();
  return true;
}

int CItemwise::GetBagItemCount(int nId) {
  int nTotal = 0;
  return FindBagItems(nId, 0, nullptr, nullptr, &nTotal) ? nTotal : 0;
}

bool CItemwise::HasItemAnywhere(int nId) {
  for (int nContainer : kOwnedContainers) {
    // No lists or total are requested, since the yes or no of the search is enough, and the first
    // container with a match ends the loop.
    if (FindItemsById(nId, nContainer, 1, nullptr, nullptr, nullptr)) return true;
  }
  return false;
}

bool CItemwise::HasWornItem(int nId) { return FindItemsById(nId, kWorn, 1, nullptr, nullptr, nullptr); }

// ---- cell searches and counts over one container

int CItemwise::FindItemIndex(int nContainer, int nClass, int nSubType, int nBound, int nExtra) {
  return ForEachCell(m_records, GetContainer(nContainer), [&](const stCell& c) {
    // The kind test comes first so that the general offsets used by PassesFilters fit the record
    // at hand.
    return IsGeneralKind(c.nKind) && c.HasRecordAndData() && PassesFilters(c, nClass, nSubType, nBound, nExtra);
  });
}

int CItemwise::FindItemIndexPreferred(int nContainer, int nClass, int nSubType, int nBound, int nExtra) {
  IItemContainer* pContainer = GetContainer(nContainer);
  // The whole container is walked for time-limited items with seconds left before untimed ones are
  // considered, so those that would run out are used first. With an untimed match in cell 2 and a
  // timed one with 60 seconds in cell 9, the answer is 9. A timed item with no seconds left fits
  // neither pass.
  for (const bool bTimedPass : {true, false}) {
    const int nFound = ForEachCell(m_records, pContainer, [&](const stCell& c) {
      if (!IsGeneralKind(c.nKind) || !c.HasRecordAndData() || !PassesFilters(c, nClass, nSubType, nBound, nExtra)) return false;
      return bTimedPass ? c.Timed() && c.TimeLeft() > 0 : !c.Timed();
    });
    if (nFound >= 0) return nFound;
  }
  return -1;
}

int CItemwise::CountItems(int nContainer, int nClass, int nSubType, int nBound, int nExtra) {
  int nTotal = 0;
  ForEachCell(m_records, GetContainer(nContainer), [&](const stCell& c) {
    if (IsGeneralKind(c.nKind) && c.HasRecordAndData() && PassesFilters(c, nClass, nSubType, nBound, nExtra)) nTotal += c.Count();
    // Answering false keeps the walk going to the last cell; the walk's own result is unused and
    // the sum is carried in nTotal.
    return false;
  });
  return nTotal;
}

int CItemwise::FindItemIndexById(int nContainer, int nId, int nBound, int nExtra) {
  return ForEachCell(m_records, GetContainer(nContainer), [&](const stCell& c) {
    // There is no kind test here, unlike in FindItemIndex. Class and sub-type are passed as 0, so
    // just the bound state and the extra key narrow the id match.
    return c.HasRecordAndData() && c.record.I32(gen::kId) == nId && PassesFilters(c, 0, 0, nBound, nExtra);
  });
}

int CItemwise::CountItemsOfGroup(int nContainer, int nGroup) {
  int nTotal = 0;
  ForEachCell(m_records, GetContainer(nContainer), [&](const stCell& c) {
    // Item skills are counted along with the general kinds, which CountItems leaves out.
    if ((IsGeneralKind(c.nKind) || c.nKind == ITEM_TYPE_ITEM_SKILL) && c.record.I8(gen::kGroupKey) == nGroup) nTotal += c.Count();
    return false;
  });
  return nTotal;
}

int CItemwise::FindItemIndexByName(int nContainer, int nId, const char* szName, int nSubType) {
  char szBound[128] = {};
  if (szName != nullptr) SafeSprintf(szBound, sizeof szBound, "%s(绑定)", szName);
  return ForEachCell(m_records, GetContainer(nContainer), [&](const stCell& c) {
    const int nItemId = c.pItem->GetId();
    // The id, name and sub-type are alternatives tested cell by cell, so the first cell that meets
    // any of them wins, even if a later cell matches the id. An id or sub-type of -1 and a null
    // name switch off their test.
    if (nId != -1 && nItemId == nId) return true;
    if (szName != nullptr) {
      const char* szItemName = GetItemName(nItemId);
      // A bound item may carry the plain name or the name with the suffix built above, so both
      // spellings are compared.
      if (std::strcmp(szItemName, szName) == 0 || std::strcmp(szItemName, szBound) == 0) return true;
    }
    return nSubType != -1 && GetItemSubType(nItemId) == nSubType;
  });
}

void CItemwise::FindItemByUid(int nUid, int* pContainer, int* pIndex, int* pExtra) {
  // The outputs are set to -1 before any early return, so a caller can test them without a result
  // code. pExtra stays -1 even when the cell is found.
  if (pContainer != nullptr) *pContainer = -1;
  if (pIndex != nullptr) *pIndex = -1;
  if (pExtra != nullptr) *pExtra = -1;
  IItemSystem* pItems = GetItemSystem();
  // A key of 0 is refused up front, otherwise it would match the first cell whose value is 0.
  if (nUid == 0 || pItems == nullptr) return;
  for (int nType = 0; nType < kContainerTypes; ++nType) {
    IItemContainer* pCells = pItems->GetContainer(nType, 0);
    const int nSize = pCells != nullptr ? pCells->GetSize() : 0;
    for (int i = 0; i < nSize; ++i) {
      if (pCells->GetCellValue(i) != nUid) continue;
      if (pContainer != nullptr) *pContainer = nType;
      if (pIndex != nullptr) *pIndex = i;
      return;
    }
  }
}

// ---- picking bag cells for an operation

void CItemwise::CountCollectItems(int nClass, int nSubType, std::vector<int>* pBound, std::vector<int>* pUnbound,
                                  int* pBoundCount, int* pUnboundCount) {
  // Either list or counter may be null. They are reset first because the walk below appends and
  // adds to them.
  if (pBound != nullptr) pBound->clear();
  if (pUnbound != nullptr) pUnbound->clear();
  if (pBoundCount != nullptr) *pBoundCount = 0;
  if (pUnboundCount != nullptr) *pUnboundCount = 0;
  ForEachCell(m_records, GetContainer(kBag), [&](const stCell& c) {
    if (!IsGeneralKind(c.nKind) || !c.HasRecordAndData() || !c.Usable()) return false;
    // Here 0 is an ordinary value to match, not the wildcard it is in PassesFilters.
    if (c.record.I8(gen::kClass) != nClass || c.record.I16(gen::kSubType) != nSubType) return false;
    std::vector<int>* pList = c.Bound() ? pBound : pUnbound;
    int* pCount = c.Bound() ? pBoundCount : pUnboundCount;
    if (pList != nullptr) pList->push_back(c.nIndex);
    if (pCount != nullptr) *pCount += c.Count();
    return false;
  });
}

int CItemwise::CollectItems(int nClass, int nSubType, std::vector<int>* pIndices, std::vector<int>* pAmounts,
                            int nNeeded, int nMode, bool bAllOrNothing) {
  if (pIndices != nullptr) pIndices->clear();
  if (pAmounts != nullptr) pAmounts->clear();
  std::vector<int> bound, unbound;
  int nBoundCount = 0, nUnboundCount = 0;
  CountCollectItems(nClass, nSubType, &bound, &unbound, &nBoundCount, &nUnboundCount);
  std::vector<int> kept;
  int nTotal = 0;
  // Mode 0 keeps bound cells, 1 unbound cells, and any other value both. Bound cells go in first
  // and so are spent first.
  if (nMode != 1) kept.insert(kept.end(), bound.begin(), bound.end()), nTotal += nBoundCount;
  if (nMode != 0) kept.insert(kept.end(), unbound.begin(), unbound.end()), nTotal += nUnboundCount;
  // This test comes before the lists are filled, so a refusal leaves them empty. Without
  // bAllOrNothing a shortfall still returns 0, and the caller has to add up the amounts to learn
  // how much was found.
  if (nTotal == 0 || (bAllOrNothing && nTotal < nNeeded)) return -1;
  IItemContainer* pBag = GetContainer(kBag);
  for (int nIndex : kept) {
    if (nNeeded <= 0) break;
    IItemInstance* pItem = pBag != nullptr ? pBag->GetItem(nIndex) : nullptr;
    const int nCount = pItem != nullptr ? CByteReader(pItem->GetData(), item_data::kSize).I8(item_data::kCount) : 0;
    // The last cell is taken in part. Needing 6 with 3 in bound cell 4 and 5 in unbound cell 1,
    // mode 2 gives indices 4, 1 and amounts 3, 3.
    const int nTake = std::min(nCount, nNeeded);
    if (nTake <= 0) continue;
    if (pIndices != nullptr) pIndices->push_back(nIndex);
    if (pAmounts != nullptr) pAmounts->push_back(nTake);
    nNeeded -= nTake;
  }
  return 0;
}

bool CItemwise::PickBagItems(stBagPick* pOut, int* pPos, int nNeeded, int nSubType, bool bIncludeBound) {
  if (pPos == nullptr) return false;
  // *pPos is the capacity of pOut on entry and the number of entries on success. When the call
  // returns false it is left unchanged, though entries may already have been written to pOut.
  const int nRoom = pOut != nullptr && *pPos > 0 ? *pPos : 0;
  int nEntries = 0;
  IItemContainer* pBag = GetContainer(kBag);
  // The passes run timed bound, timed unbound, untimed bound, untimed unbound, with the bound
  // turns dropped when bIncludeBound is false. A cell fits at most one of them, so it is not
  // picked twice.
  for (const bool bTimedPass : {true, false}) {
    for (const bool bBoundTurn : {true, false}) {
      if (bBoundTurn && !bIncludeBound) continue;
      bool bFull = false;
      ForEachCell(m_records, pBag, [&](const stCell& c) {
        if (nNeeded <= 0) return true;
        if (!IsGeneralKind(c.nKind) || !c.HasRecordAndData() || !c.Usable() || c.Bound() != bBoundTurn) return false;
        if (bTimedPass ? !(c.Timed() && c.TimeLeft() > 0) : c.Timed()) return false;
        if (c.record.I16(gen::kSubType) != nSubType) return false;
        // The room is checked after the filters, so a full array fails the call just when one more
        // matching cell is needed.
        if (nEntries >= nRoom) {
          bFull = true;
          return true;
        }
        // The amount is stored in one byte, hence the cap of 255. Needing 300 from a stack of 400
        // takes 255 here, and the remaining 45 must come from another cell.
        const int nTake = std::min({c.pItem->GetField(ITEM_FIELD_STACK_COUNT), nNeeded, 255});
        if (nTake <= 0) return false;
        pOut[nEntries++] = stBagPick{1, 255, static_cast<std::uint8_t>(c.nIndex), static_cast<std::uint8_t>(nTake)};
        nNeeded -= nTake;
        return nNeeded <= 0;
      });
      if (nNeeded <= 0) {
        *pPos = nEntries;
        return true;
      }
      // Later passes could not add entries either, so the request fails at once.
      if (bFull) return false;
    }
  }
  if (nNeeded <= 0) {
    *pPos = nEntries;
    return true;
  }
  return false;
}

int CItemwise::FindFirstMatching(int nContainer, int bByGroup, int nKey, bool bIncludeBound) {
  IItemContainer* pContainer = GetContainer(nContainer);
  // Bound items are searched through the whole container before unbound ones, so a bound match in
  // a late cell beats an unbound one in an early cell. Without bIncludeBound just the unbound turn
  // runs.
  for (const bool bBoundTurn : {true, false}) {
    if (bBoundTurn && !bIncludeBound) continue;
    const int nFound = ForEachCell(m_records, pContainer, [&](const stCell& c) {
      if (!(IsGeneralKind(c.nKind) || c.nKind == ITEM_TYPE_ITEM_SKILL) || !c.HasRecordAndData() || !c.Usable()) return false;
      if (c.Bound() != bBoundTurn) return false;
      // Exactly 1 compares the key with the group; any other value compares it with the sub-type.
      return bByGroup == 1 ? c.record.I8(gen::kGroupKey) == nKey : c.record.I16(gen::kSubType) == nKey;
    });
    if (nFound >= 0) return nFound;
  }
  return -1;
}

/*
 * Answers the questions item tooltips put to other host modules with values a test has set. A
 * method usually records the call and its arguments through Call, then reads its result by answer
 * name with Int or Text, often with an id or index appended to that name. Texts meant for a
 * caller's buffer pass through WriteAnswerText. Output pointers may be null; the call is recorded
 * all the same.
 */
#include "harness/packs/items/ItemTipStandIns.h"

#include <cstring>

#include "host/data/ItemSystem.h"

namespace harness {

// Copies at most nSize - 1 bytes so that the closing zero fits: "abcdef" with nSize 4 leaves "abc"
// and returns 3. A missing answer leaves an empty text and returns 0.
int WriteAnswerText(const std::string* pText, char* pBuf, int nSize) {
  if (pBuf == nullptr || nSize <= 0) return 0;
  const std::size_t n = pText == nullptr ? 0 : std::min(pText->size(), static_cast<std::size_t>(nSize - 1));
  if (n != 0) std::memcpy(pBuf, pText->data(), n);
  pBuf[n] = 0;
  return static_cast<int>(n);
}

int CTradeNpcStandIn::GetItemPrice(IItemInstance* pItem) {
  Call("GetItemPrice").Int("id", pItem != nullptr ? pItem->GetId() : 0);
  return Int("GetItemPrice");
}

int CTradeNpcStandIn::GetItemValue(int nItemId) {
  Call("GetItemValue").Int("id", nItemId);
  return Int("GetItemValue", -1);
}

bool CAchieveStandIn::IsAchieved(int nKey) {
  Call("IsAchieved").Int("key", nKey);
  // The key belongs to the answer name but not to the recorded call name: key 12 reads
  // "IsAchieved12".
  return Int("IsAchieved" + std::to_string(nKey)) != 0;
}

void CAchieveStandIn::NoteRoomOwner(std::int64_t nOwnerId, bool bLast) {
  Call("NoteRoomOwner").Int("owner", nOwnerId).Int("last", bLast ? 1 : 0);
}

void CAchieveStandIn::SetTargetGid(std::int64_t nGid, int nFlag) { Call("SetTargetGid").Int("gid", nGid).Int("flag", nFlag); }

bool CMentorStandIn::Accepts(std::int64_t nGid) {
  Call("Accepts").Int("gid", nGid);
  return Int("Accepts") != 0;
}

void CMentorStandIn::GetItemCounts(int nItemId, int* pFirst, int* pSecond) {
  Call("GetItemCounts").Int("id", nItemId);
  if (pFirst != nullptr) *pFirst = Int("GetItemCounts.first");
  if (pSecond != nullptr) *pSecond = Int("GetItemCounts.second");
}

int CTerritoryAnimalStandIn::WriteHeadLines(const void*, char* pBuf, int nSize) {
  Call("WriteHeadLines");
  return WriteAnswerText(m_answers.Text("WriteHeadLines"), pBuf, nSize);
}

int CTerritoryAnimalStandIn::WriteTailLines(const void*, char* pBuf, int nSize) {
  Call("WriteTailLines");
  return WriteAnswerText(m_answers.Text("WriteTailLines"), pBuf, nSize);
}

void CTerritoryAnimalStandIn::FillPictureGrid(const void*, unsigned char* pGrid, int nMaxRows, int* pRows,
                                              int* pColumns) {
  Call("FillPictureGrid").Int("max_rows", nMaxRows);
  const std::string* pBytes = m_answers.Text("FillPictureGrid");
  if (pGrid != nullptr && pBytes != nullptr && nMaxRows > 0) {
    // A row is 8 bytes, so nMaxRows 3 copies at most 24. A shorter answer leaves the rest of the
    // grid as the caller had it.
    std::memcpy(pGrid, pBytes->data(), std::min(pBytes->size(), static_cast<std::size_t>(nMaxRows) * 8));
  }
  // Both sizes have answers of their own and are not worked out from the bytes, so a test sets all
  // three.
  if (pRows != nullptr) *pRows = Int("FillPictureGrid.rows");
  if (pColumns != nullptr) *pColumns = Int("FillPictureGrid.columns");
}

const char* CPetRebirthStandIn::GetTrainingText(int nLevel) {
  Call("GetTrainingText").Int("level", nLevel);
  return Text("GetTrainingText");
}

void CPetruneLogicStandIn::ComputeGrowth(const void*, int nGrade, std::int32_t* pOut) {
  Call("ComputeGrowth").Int("grade", nGrade);
  for (int i = 0; i < 4 && pOut != nullptr; ++i) pOut[i] = Int("ComputeGrowth." + std::to_string(i));
}

void CPetruneLogicStandIn::ComputeStats(IItemInstance* pItem, std::int32_t* pOut) {
  Call("ComputeStats").Int("id", pItem != nullptr ? pItem->GetId() : 0);
  for (int i = 0; i < 4 && pOut != nullptr; ++i) pOut[i] = Int("ComputeStats." + std::to_string(i));
}

int CPetruneLogicStandIn::GetCurrentPetAttribute(int nAttr) { return Int("CurrentPet" + std::to_string(nAttr)); }

const void* CPetruneLogicStandIn::GetTalentRecord(int nTalentId, int* pSize) {
  Call("GetTalentRecord").Int("id", nTalentId);
  // The result points into the stored answer and is good only while that answer stays. The size is
  // passed separately, so the record may contain zero bytes.
  const std::string* pRecord = m_answers.Text("GetTalentRecord" + std::to_string(nTalentId));
  if (pSize != nullptr) *pSize = pRecord != nullptr ? static_cast<int>(pRecord->size()) : 0;
  return pRecord != nullptr ? pRecord->data() : nullptr;
}

IPet* CPetruneLogicStandIn::GetActivePet() {
  // One pet object serves every call, so a pointer handed out earlier shows the new id as well.
  m_activePet.m_nId = Int("GetActivePet");
  return m_activePet.m_nId != 0 ? &m_activePet : nullptr;
}

const char* CPetSkillStandIn::GetSkillName(int nSkillId) {
  const std::string* pName = m_answers.Text("GetSkillName" + std::to_string(nSkillId));
  return pName != nullptr ? pName->c_str() : nullptr;
}

int CItemCounterStandIn::GetRequirementValue() {
  Call("GetRequirementValue");
  return Int("GetRequirementValue");
}

int CItemCounterStandIn::CountItem(IItemInstance* pItem, int nReserved, int nFlag) {
  Call("CountItem").Int("id", pItem != nullptr ? pItem->GetId() : 0).Int("reserved", nReserved).Int("flag", nFlag);
  return Int("CountItem");
}

int CItemListStandIn::ListItems(const void*, int* pIds, int* pCounts, int nMax) {
  Call("ListItems").Int("max", nMax);
  int n = Int("ListItems");
  // With an answer of 5 and nMax 3, entries 0 to 2 are written and 3 is returned. A negative
  // answer skips the loop and returns 0.
  if (n > nMax) n = nMax;
  for (int i = 0; i < n; ++i) {
    if (pIds != nullptr) pIds[i] = Int("ListItems.id" + std::to_string(i));
    if (pCounts != nullptr) pCounts[i] = Int("ListItems.count" + std::to_string(i));
  }
  return n < 0 ? 0 : n;
}

void CTipCountersStandIn::GetCounters(std::int32_t* pFour) {
  Call("GetCounters");
  for (int i = 0; i < 4 && pFour != nullptr; ++i) pFour[i] = Int("GetCounters." + std::to_string(i));
}

bool CDecorationStandIn::GetGrowth(IItemInstance*, stDecorationGrowth* pOut) {
  Call("GetGrowth");
  // Without growth the method leaves pOut untouched, so callers must look at the result first.
  if (Int("GetGrowth") == 0) return false;
  if (pOut != nullptr) {
    // Only 16 bits are kept: an answer of 70000 arrives as 4464.
    pOut->nGrowth = static_cast<std::int16_t>(Int("GetGrowth.growth"));
    pOut->nSpiritPower = static_cast<std::int16_t>(Int("GetGrowth.power"));
  }
  return true;
}

}  // namespace harness

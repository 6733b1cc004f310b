#include "harness/packs/items/UseHostStandIns.h"

#include <cstring>

namespace harness {

bool CMapPositionStandIn::IsFree(int x, int y, int nRadius) {
  Call("IsFree").Int("x", x).Int("y", y).Int("radius", nRadius);
  return Int("IsFree" + std::to_string(x) + "_" + std::to_string(y), Int("IsFree", 1)) != 0;
}

int CEquipValueStandIn::Compute(IActor*, const unsigned char* pBlock, int nValue) {
  std::int32_t nHead = 0;
  if (pBlock != nullptr) std::memcpy(&nHead, pBlock, sizeof nHead);
  Call("Compute").Int("value", nValue).Int("block", nHead);
  return Int("Compute");
}

const char* CBehaviorStateMgrStandIn::GetStateName(int nState, int) {
  const std::string* p = m_answers.Text("StateName" + std::to_string(nState));
  return p != nullptr ? p->c_str() : nullptr;
}

const void* CItemSkillCastStandIn::GetCastRecord(int nSkillId) {
  auto it = m_records.find(nSkillId);
  return it == m_records.end() ? nullptr : it->second.data();
}

void CItemSkillCastStandIn::BeginCast(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer) {
  Call("BeginCast").Int("skill", nSkillId).Int("item", nItemId).Int("container", nContainer).Int("index", nIndex)
      .Int("sub", nSubContainer);
}

void CItemSkillCastStandIn::SetCastRecord(int nSkillId, std::string record) {
  // Cast records are skill records (951 bytes).
  record.resize(951, '\0');
  m_records[nSkillId] = std::move(record);
}

const char* CChoiceStoreStandIn::GetChoice(const char* szKey) {
  const std::string strKey = szKey ? szKey : "";
  Call("GetChoice").Text("key", strKey);
  const std::string* p = m_answers.Text("Choice:" + strKey);
  return p != nullptr ? p->c_str() : nullptr;
}

}  // namespace harness

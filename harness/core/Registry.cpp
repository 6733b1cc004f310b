#include "harness/core/Registry.h"

#include <lua.hpp>

#include <algorithm>

namespace harness {

bool CRegistry::Claim(const std::string& strWhat) {
  if (!m_taken.emplace(strWhat, true).second) {
    m_refusals.push_back(strWhat);
    return false;
  }
  return true;
}

bool CRegistry::AddModule(const std::string& strKey, IModule* pModule) {
  if (pModule == nullptr || !Claim("module key " + strKey)) return false;
  m_modules.emplace_back(strKey, pModule);
  return true;
}

bool CRegistry::AddObject(const std::string& strKey, IHostObject* pObject) {
  if (pObject == nullptr || !Claim("object key " + strKey)) return false;
  m_objects.emplace_back(strKey, pObject);
  return true;
}

bool CRegistry::AddFunction(const std::string& strName, HostFunction fn) {
  if (fn == nullptr || !Claim("host." + strName)) return false;
  m_functions.emplace_back(strName, fn);
  return true;
}

bool CRegistry::AddFunctions(const luaL_Reg* pFunctions) {
  bool bAll = true;
  for (const luaL_Reg* p = pFunctions; p != nullptr && p->name != nullptr; ++p) bAll = AddFunction(p->name, p->func) && bAll;
  return bAll;
}

bool CRegistry::AddRequestSize(const protocol::stRequestSize& row) {
  if (!Claim("request size " + std::to_string(row.nMsgNo))) return false;
  m_requestBytes[row.nMsgNo] = row.nBytes;
  return true;
}

bool CRegistry::AddStandIn(const std::string& strKey, StandInFactory factory) {
  if (factory == nullptr || !Claim("stand-in " + strKey)) return false;
  m_standIns[strKey] = factory;
  return true;
}

bool CRegistry::AddAnswers(const std::string& strKey, CAnswers* pAnswers) {
  if (pAnswers == nullptr || !Claim("answers " + strKey)) return false;
  m_answers[strKey] = pAnswers;
  return true;
}

bool CRegistry::AddContract(const std::string& strKey, const stContractTable* pTable) {
  if (pTable == nullptr || !Claim("contract " + strKey)) return false;
  m_contracts[strKey] = pTable;
  AddContractTable(pTable);
  return true;
}

bool CRegistry::AddContractTable(const stContractTable* pTable) {
  if (pTable == nullptr) return false;
  if (std::find(m_contractTables.begin(), m_contractTables.end(), pTable) == m_contractTables.end()) {
    m_contractTables.push_back(pTable);
  }
  return true;
}

bool CRegistry::SetCellContract(CellContractCall call) {
  if (call == nullptr || !Claim("cell contract")) return false;
  m_cellContract = call;
  return true;
}

const stContractTable* CRegistry::ContractOf(const std::string& strKey) const {
  auto it = m_contracts.find(strKey);
  return it == m_contracts.end() ? nullptr : it->second;
}

std::vector<std::string> CRegistry::KeysOf(const stContractTable* pTable) const {
  std::vector<std::string> keys;
  for (const auto& entry : m_contracts) {
    if (entry.second == pTable) keys.push_back(entry.first);
  }
  return keys;
}

bool CRegistry::AddModuleClass(const std::string& strName, IModuleClass* pClass) {
  if (pClass == nullptr || !Claim("module class " + strName)) return false;
  m_moduleClasses[strName] = pClass;
  return true;
}

int CRegistry::RequestBytes(int nMsgNo) const {
  auto it = m_requestBytes.find(nMsgNo);
  return it == m_requestBytes.end() ? protocol::kDefaultRequestBytes : it->second;
}

StandInFactory CRegistry::StandInOf(const std::string& strKey) const {
  auto it = m_standIns.find(strKey);
  return it == m_standIns.end() ? nullptr : it->second;
}

CAnswers* CRegistry::AnswersOf(const std::string& strKey) const {
  auto it = m_answers.find(strKey);
  return it == m_answers.end() ? nullptr : it->second;
}

}  // namespace harness

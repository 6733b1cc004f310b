#pragma once
// What the packs and neighbours of the stand-in host offer, each under one
// name: host modules and host objects by key, host.* functions by name,
// request record sizes by message number, on-demand stand-ins by key and
// answer tables by key. A second registration of a taken name is refused:
// Add* answers false and the refusal is kept (Refusals), so no pack can
// silently replace what another registered.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/RequestSizes.h"

class IModule;
class IHostObject;
struct lua_State;
struct luaL_Reg;

namespace harness {

class CAnswers;
class CRecorder;
class CStandInHost;
class INeighbourStandIn;
class IModuleClass;

using HostFunction = int (*)(lua_State*);
struct stContractTable;
// host.call(cell, op, ...): calls operation szOp of the object the cell
// table at index nCell names (an item view), its arguments from nCell + 2.
using CellContractCall = int (*)(lua_State* L, int nCell, const char* szOp);
using StandInFactory = std::unique_ptr<INeighbourStandIn> (*)(CStandInHost& host, const std::string& strKey);

class CRegistry {
 public:
  // A host module found by key (IModuleMgr::FindModule).
  bool AddModule(const std::string& strKey, IModule* pModule);
  // A host object found by key (IModuleMgr::FindObject).
  bool AddObject(const std::string& strKey, IHostObject* pObject);
  // A function of the scenario's `host` table.
  bool AddFunction(const std::string& strName, HostFunction fn);
  // A null-ended list of functions.
  bool AddFunctions(const luaL_Reg* pFunctions);
  // The record sizes of a subsystem's requests (protocol/<subsystem>/Messages.h).
  template <std::size_t N>
  bool AddRequestSizes(const protocol::stRequestSize (&rows)[N]) {
    bool bAll = true;
    for (const protocol::stRequestSize& row : rows) bAll = AddRequestSize(row) && bAll;
    return bAll;
  }
  bool AddRequestSize(const protocol::stRequestSize& row);
  // A stand-in made when a scenario asks for it (host.add_standin(key)).
  bool AddStandIn(const std::string& strKey, StandInFactory factory);
  // The answers host.set_answer(key, op, value) sets.
  bool AddAnswers(const std::string& strKey, CAnswers* pAnswers);
  // The operations of the contract a module under that key offers
  // (host.call(key, op, ...)); a table may serve several keys.
  bool AddContract(const std::string& strKey, const stContractTable* pTable);
  // A contract table reached otherwise (the item views by their cell).
  bool AddContractTable(const stContractTable* pTable);
  // The one way host.call reaches objects named by a cell.
  bool SetCellContract(CellContractCall call);
  // A host module class made by IModuleMgr::CreateModule (name).
  bool AddModuleClass(const std::string& strName, IModuleClass* pClass);

  // Lookups.
  int RequestBytes(int nMsgNo) const;
  StandInFactory StandInOf(const std::string& strKey) const;
  CAnswers* AnswersOf(const std::string& strKey) const;
  const stContractTable* ContractOf(const std::string& strKey) const;
  CellContractCall CellContract() const { return m_cellContract; }
  // Every contract table registered, once each, in registration order.
  const std::vector<const stContractTable*>& ContractTables() const { return m_contractTables; }
  // The keys a table serves.
  std::vector<std::string> KeysOf(const stContractTable* pTable) const;
  const std::vector<std::pair<std::string, IModule*>>& Modules() const { return m_modules; }
  const std::vector<std::pair<std::string, IHostObject*>>& Objects() const { return m_objects; }
  const std::map<std::string, IModuleClass*>& ModuleClasses() const { return m_moduleClasses; }
  const std::vector<std::pair<std::string, HostFunction>>& Functions() const { return m_functions; }
  // "module key X", "host.X", ... for each refused registration, in order.
  const std::vector<std::string>& Refusals() const { return m_refusals; }

 private:
  bool Claim(const std::string& strWhat);

  std::map<std::string, bool> m_taken;  // "module:X", "function:X", ...
  std::vector<std::pair<std::string, IModule*>> m_modules;  // in registration order: ids follow it
  std::vector<std::pair<std::string, IHostObject*>> m_objects;
  std::vector<std::pair<std::string, HostFunction>> m_functions;
  std::map<int, int> m_requestBytes;
  std::map<std::string, StandInFactory> m_standIns;
  std::map<std::string, CAnswers*> m_answers;
  std::map<std::string, const stContractTable*> m_contracts;
  std::vector<const stContractTable*> m_contractTables;
  CellContractCall m_cellContract = nullptr;
  std::map<std::string, IModuleClass*> m_moduleClasses;
  std::vector<std::string> m_refusals;
};

}  // namespace harness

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
// Calls operation strOp of a contract on the module, its arguments on the
// Lua stack from nFirstArg on; pushes the results and returns their count
// (host.call(key, op, ...)).
using ContractCall = int (*)(lua_State* L, IModule* pModule, const char* szOp, int nFirstArg);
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
  // The operations of the contract a module under that key offers.
  bool AddContract(const std::string& strKey, ContractCall call);
  // A host module class made by IModuleMgr::CreateModule (name).
  bool AddModuleClass(const std::string& strName, IModuleClass* pClass);

  // Lookups.
  int RequestBytes(int nMsgNo) const;
  StandInFactory StandInOf(const std::string& strKey) const;
  CAnswers* AnswersOf(const std::string& strKey) const;
  ContractCall ContractOf(const std::string& strKey) const;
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
  std::map<std::string, ContractCall> m_contracts;
  std::map<std::string, IModuleClass*> m_moduleClasses;
  std::vector<std::string> m_refusals;
};

}  // namespace harness

#pragma once
// The scheduled events.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

class IGameUI;
class IRemindSystem;
class ILoginMgr;
class IActorMgr;
class IRecordLoader;
class IScript;
struct lua_State;

class CPreffle : public CHubMember, public CSingleton<CPreffle> {
 public:
  static constexpr int kSlots = 50;
  static constexpr int kLastEvent = 20;

  CPreffle();
  ~CPreffle();
  CPreffle(const CPreffle&) = delete;
  CPreffle& operator=(const CPreffle&) = delete;

  // Looks its own modules up.
  void Init(IKernel* pKernel);
  void Update(int nElapsedMs);
  // Group 51, the whole event.
  void OnMiscMsg(stEvent* pEvent);
  // (2700, 3).
  void RefreshAllStates();
  // The result goes back to the dispatcher.
  int OnEvent1816(stEvent* pEvent);
  // The result goes back to the dispatcher.
  int OnEvent1818(stEvent* pEvent);
  // Fires UI event 593 with (2, type, state, 0, 0).
  void Enable(int nType, int nState);

  // Seconds until the event's next start as the UI shows it; 0 when it
  // cannot be told.
  int GetNextStart(int nId, int nState);

  static int lua_GetSpecificPreffleData(lua_State* L);
  static int lua_GetSpecificPreffleUIData(lua_State* L);
  static int lua_AllPreffleEnter(lua_State* L);
  static int lua_SendGetAllPreffleStateReq(lua_State* L);

 private:
  struct stRow {
    int nId = 0, nNotice = 0, nPeriodType = 0;
    std::string strBegin, strEnd;
  };
  void LoadSchedule();
  // The event's row, read within the table's row size; false without one.
  bool ReadRow(int nId, stRow& row) const;
  struct stEventTable {
    CPreffle* pSelf = nullptr;
    int nId = 0;
    stRow row;
    IScript* pScript = nullptr;
  };
  // A function giving an event's table: the event of its one argument, its
  // row and the script helper, and a new table pushed. False with the
  // function's result count otherwise (nil pushed for an event without a
  // row or without the script helper).
  static bool BeginEventTable(lua_State* L, stEventTable& table, int& nResults);
  void SendListQuery();
  void SendSingleQuery(int nId);
  void Enter(int nId);
  bool HasFamily() const;

  IGameUI* m_pGameUI = nullptr;
  IKernel* m_pKernel = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRecordLoader* m_pRecordLoader = nullptr;
  std::uint8_t m_abState[kSlots] = {};
  const void* m_apRows[kSlots] = {};
  std::size_t m_nRowSize = 0;
};

#pragma once
// Team instances: up to four team-mates with a value each, the leader's
// seven locks, whether the player may start, and the five-position spin
// before the start whose result is confirmed to the server.
#include <cstdint>

#include "framework/ModuleBase.h"
#include "host/core/Kernel.h"
#include "instances/hub/core/HubMember.h"

struct lua_State;
class IActorMgr;
class IGameUI;
class ITeamModule;
class IRemindSystem;
class ILoginMgr;

class CTeamPWorld : public CHubMember, public CSingleton<CTeamPWorld> {
 public:
  static constexpr int kLockCount = 7;
  static constexpr int kSlotCount = 4;
  static constexpr int kNameSize = 32;

  // A team-mate's slot: id 0 is empty.
  struct stSlot {
    std::int64_t nId = 0;
    char szName[kNameSize] = {};
    std::int32_t nValue = -1;
  };
  enum RunState : int { kIdle = 0, kScripted = 1, kSpinning = 2, kStopped = 3 };

  CTeamPWorld();
  ~CTeamPWorld();
  CTeamPWorld(const CTeamPWorld&) = delete;
  CTeamPWorld& operator=(const CTeamPWorld&) = delete;

  void Init();
  void Update(int nElapsedMs);
  void Release();
  // (2700, 27).
  void OnTeamMsg(const char* pPayload);
  // Instance types 28 to 31.
  void OnPWorldMsg(const char* pPayload);
  static int lua_UpdateTeamMateInfo(lua_State* L);
  static int lua_LockSelect(lua_State* L);
  static int lua_StartPWorld(lua_State* L);
  static int lua_StartRun(lua_State* L);

 private:
  bool MayStart();
  void ShowTeamMates();
  void FireLocks(int nKind);
  void StartSpin(int nTotalMs, int nTarget);
  void SendConfirm();
  void SendSimple(int nOp, int nValue, bool bWithValue);

  IActorMgr* m_pActorMgr = nullptr;
  IGameUI* m_pUI = nullptr;
  ITeamModule* m_pTeamLogic = nullptr;
  IRemindSystem* m_pTips = nullptr;
  ILoginMgr* m_pNet = nullptr;
  std::int32_t m_anLocks[kLockCount] = {};
  stSlot m_aSlots[kSlotCount];
  int m_nRunState = kIdle;
  int m_nTotalMs = 0;
  int m_nSpinUpMs = 0;
  int m_nPeriodMs = 0;
  int m_nAccumMs = 0;
  int m_nCounter = 0;
  int m_nTarget = 0;
};

#pragma once
// The trackers of map types 39 and 43 and the couple quiz in map 43
// (TianYuanQuiz.cpp).
#include <cstdint>

#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"

struct lua_State;

// "Realmworks.TianYuan"
class ITianYuan : public IModule {
 protected:
  ~ITianYuan() = default;
};

// The quiz record as the server sends it (17 bytes).
struct stMizongData {
  std::uint8_t nKind = 0;  // 1 question, 2 guess the partner's answer, 3 result, 4 scores
  std::int64_t nPartner = 0;
  std::int32_t nFirst = 0;   // question id; result code; first score
  std::int32_t nSecond = 0;  // the value sent back with the answer; second score
};

class CTianYuan : public TModuleHelper<ITianYuan>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CTianYuan> {
  MV_DECLARE_EVENT_MAP()

 public:
  int Update(unsigned) override { return 0; }

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEnterMap(stEvent* pEvent);
  int OnLeaveMap(stEvent* pEvent);
  int OnPWorldMsg(stEvent*) { return 0; }
  int OnAddGain(stEvent* pEvent);
  int OnActivityState(stEvent* pEvent);
  int OnAddEventCount(stEvent* pEvent);

  // The quiz (TianYuanQuiz.cpp).
  int OnQuizMsg(stEvent* pEvent);
  void OnMizongData(const stMizongData& data);
  int PushQuizInfo(lua_State* L);
  void SendAnswer(int nPosition);
  void RegisterQuizFunctions();
  bool LoadQuestions();

  static int LuaReport(lua_State* L);
  static int LuaLeave(lua_State* L);

 private:
  void FireGain();
  void SetRelationShown(bool bShown);

 public:
  IGameUI* m_pGameUI = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IScript* m_pScript = nullptr;
  std::uint8_t m_bInXianZong = 0;
  std::uint8_t m_bInMiZong = 0;
  std::int64_t m_llGainTotal = 0;
  std::int32_t m_nEventTotal = 0;
  IRecordLoader* m_pRecordLoader = nullptr;
  IRecordTable* m_pQuestionTable = nullptr;
  std::int32_t m_anShownAnswer[6] = {};
  std::int8_t m_chAnswerCount = 0;
  stMizongData m_stMizongData;
};

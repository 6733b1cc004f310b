#pragma once
// Room and stage activities of the instance maps: the instance messages
// held back while the UI is out of the game, the stage battles, the sofa
// rooms, the airship battlefield, the rankings and the greetings. One
// object, its features one file each beside this one.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "framework/ModuleBase.h"
#include "contracts/Logonry.h"
#include "host/core/DebugLog.h"
#include "host/core/Kernel.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/net/Sync.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "host/world/ItemHostModules.h"
#include "instances/hub/core/HubMember.h"
#include "protocol/hub/Messages.h"

struct lua_State;

// A cell of the five-in-a-row board.
struct stStageCell {
  std::int32_t nActorId = 0;
  std::uint32_t nFlags = 0;
  std::uint32_t nTick = 0;  // tick of the last hit
  std::int32_t nX = 0, nY = 0;  // the cell's world point
};

// A greeting waiting to be shown.
struct stGreeting {
  std::int32_t nKind = 0;
  std::int32_t nValue = 0;
  std::string strSender;  // at most 39 bytes
};

class CPWorldActivity : public CHubMember, public CSingleton<CPWorldActivity> {
 public:
  CPWorldActivity(IGameUI* pUI, IActorMgr* pActorMgr, ISync* pServerClock, IResourceMgr* pTables, IDrawDevice* pDraw,
                  IRemindSystem* pTips, IDebugLog* pDebugLog, IAchieveSystem* pAchieve);
  virtual ~CPWorldActivity();
  CPWorldActivity(const CPWorldActivity&) = delete;
  CPWorldActivity& operator=(const CPWorldActivity&) = delete;

  void Update(int nElapsedMs);
  // Instance types 14, 16, 21, 24, 25, 26, any result.
  void OnPWorldMsg(stEvent* pEvent);
  // Result code 31309.
  void OnStageEndCode();
  // Result code 31553.
  void OnFlameReportCode();
  // Instance type 17.
  void SetTowerReport(std::int64_t nXp, int nValue);
  // Activity groups no other member takes.
  void OnActivityMsg(const char* pPayload);
  // Customised reply type 2.
  void OnGreeting(int nKind, int nValue, const char* szSender);
  // (2700, 16).
  void OnActorChanged(int nActorId);
  // (2700, 19): nothing to do.
  void OnFloorEvent(stEvent* pEvent);
  void OnEnterMap(stEvent* pEvent);
  void OnLeaveMap(stEvent* pEvent);
  // After the hub's own actor-effect work.
  void OnActorEffect(int nActorId);
  // (2600, 1144).
  void OnXpGain(int nAmount);
  // (3900, 3) with p1 31593.
  int OnProgressEvent(stEvent* pEvent);
  // (4300, 5).
  void RequestInstanceByKey(int nKey, int nValue);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // Script results pushed.
  int GetMapTimeStamp(lua_State* L);
  int GetCamp(lua_State* L);
  int GetAirshipRankEntry(lua_State* L);
  // Rows of the greeting texts' table (-1 without the tables).
  int GetMessageTextCount();
  void ShowNextGreeting();
  // Report getters of the hub's script functions.
  void GetFlameReport(std::int64_t* pXp, int* pMelts, int* pKills);
  void GetStageXpReport(std::int64_t* pXp, int* pScore, int* pPoints);
  void GetTowerReport(std::int64_t* pXp, int* pValue, int* pHours, int* pMinutes, int* pSeconds);
  static int lua_GetSofaRoomInfo(lua_State* L);
  static int lua_ReqSofaRoomInfo(lua_State* L);
  static int lua_EnterRoom(lua_State* L);
  static int lua_UpdateStageInfo(lua_State* L);
  static int lua_SelectRoomOwner(lua_State* L);
  static int lua_GetMultiDargonInfo(lua_State* L);

  // Messages held back at most; the oldest goes first.
  static constexpr std::size_t kMaxDeferred = 256;
  // Greetings waiting at most; the oldest goes first.
  static constexpr std::size_t kMaxGreetings = 64;
  static constexpr int kIdleTimer = -999999;

 private:
  using Message = std::array<char, pworld_msg::kDeferredSize>;

  // Instance messages and the activity channel (PWorldActivity.cpp).
  bool IsUiInGame();
  void ProcessPWorldMsg(Message& msg);
  void ShowNamedCode(int nCode, const Message& msg, bool bOwnNameFallback);
  std::int64_t ServerSeconds();
  ILoginMgr* Net();

  // Stage battles (stage/StageBattle.cpp, stage/StageDrawing.cpp).
  void OnStageBegin();
  void OnStageInfo(const char* pMsg);
  void OnStageUpdate(const char* pMsg);
  void TakeSerial(int nSerial, std::int32_t& nShown, std::int32_t& nTimer, int nUiEvent);
  void OnFlameUpdate(const char* pMsg);
  void OnFlameBaseData(const char* pMsg);
  void OnFlameGain(const char* pMsg);
  void BuildBoard(const char* pMsg);
  void ComputeBoardGeometry();
  bool ReadPanelRect(int* pX, int* pY, int* pWidth, int* pHeight);
  std::uint32_t ClassifyActor(int nActorId, bool bDetailed);
  bool StateAtLevel(IActor* pActor, int nState, int nLevel);
  stStageCell* CellOfActor(IActor* pActor);
  void LoadSerialImages();
  void LoadBoardImages();
  void StopSerialDisplays();
  void EndStage();
  void TickSerialTimer(std::int32_t& nTimer, int nUiEvent, int nElapsedMs);
  void UpdateStageFirst(int nElapsedMs);
  void UpdateStageSecond(int nElapsedMs);
  void UpdateCountdown(int nElapsedMs);
  void ScanHitFlashes();
  void UpdateTower();
  void DrawBoard(IUIControl* pControl);
  void DrawSerial(IImage* pImage, IUIControl* pControl, int n, int nTimer);
  void DrawBar(IUIControl* pControl, int nTimer, int nShown, IImage* pBar);
  void ReleaseStageImages();

  // Sofa rooms (sofa/SofaRooms.cpp).
  void OnSofaMsg(const char* pPayload);
  void OnSofaRoomList(const char* pData);
  void OnSofaStage(const char* pData);
  int GetSofaRoomInfo(lua_State* L);
  int ReqSofaRoomInfo(lua_State* L);
  int EnterRoom(lua_State* L);
  int UpdateStageInfo(lua_State* L);
  int SelectRoomOwner(lua_State* L);
  void SendSofa(int nOp, int nRoom);

  // The airship battlefield (airship/Airship.cpp).
  void OnAirshipMsg(const char* pPayload);
  void FireBattleText(const char* pPayload, int nFinal);

  // Rankings, greetings, the multi-dragon timer and the relation reply
  // (rankings/Rankings.cpp, rankings/Greetings.cpp).
  void OnRankingMsg(int nGroup, const char* pPayload);
  void OnMultiDragon(const char* pPayload);
  int GetMultiDargonInfo(lua_State* L);
  void OnRelation(const char* pPayload, bool bFailed);
  bool ShowGreeting(const stGreeting& greeting);
  std::string GreetingLine(const stGreeting& greeting, bool* pFound);
  bool RoseText(int nRow, std::string& strText);
  void DrawRankingRow(const stDrawCellRecord& record);
  void DrawCell(const stDrawCellRecord& record, int x, int nWidth, const char* szText, int nAlign);

  // Collaborators, in the hub's order.
  IGameUI* m_pUI = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  ISync* m_pServerClock = nullptr;
  IResourceMgr* m_pTables = nullptr;
  IDrawDevice* m_pDraw = nullptr;
  IRemindSystem* m_pTips = nullptr;
  IDebugLog* m_pDebugLog = nullptr;
  IAchieveSystem* m_pAchieve = nullptr;

  std::deque<Message> m_vecDeferredMsg;
  std::int32_t m_nReplayMs = 0;
  std::int32_t m_nLastMapType = 0;
  std::int64_t m_llMapXp = 0;
  std::int32_t m_nTotalMeltNum = 0;
  std::int32_t m_nTotalKillNum = 0;
  std::int64_t m_llStageXp = 0;
  std::uint8_t m_bSecondConfirm = 0;

  // Five-in-a-row.
  std::uint8_t m_bStageRunning = 0;
  std::int32_t m_nCountdownMs = 0;
  std::int32_t m_nCampA = 0, m_nCampB = 0, m_nCampC = 0, m_nCampD = 0;
  std::map<std::int64_t, stStageCell> m_mapBoard;  // x * 10000 + y
  std::int32_t m_ptOriginX = 0, m_ptOriginY = 0;
  float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
  std::int32_t m_rcPanel[4] = {};
  std::int32_t m_nFrameA = 0, m_nFrameB = 0;
  std::int32_t m_nStageScore = 0;
  std::int32_t m_nValueA = 0, m_nValueB = 0, m_nSecondScore = 0;
  std::int32_t m_nStrikeSerial = 0, m_nStrikeTimer = kIdleTimer;
  std::int32_t m_nBombSerial = 0, m_nBombTimer = kIdleTimer;
  std::int32_t m_nShownStrike = 0, m_nShownBomb = 0;
  std::int32_t m_nBarKind = 0, m_nBarValue1 = 0, m_nBarValue2 = 0;
  std::int32_t m_nBarTimer1 = 0, m_nBarTimer2 = 0, m_nBarShown1 = 0, m_nBarShown2 = 0, m_nBarStepAcc = 0;
  std::int32_t m_nHitScanMs = 0;
  // Tower.
  std::int32_t m_nStartSec = 0;
  std::int64_t m_llReportXp = 0;
  std::int32_t m_nReportValue = 0;
  std::uint8_t m_bReportPending = 0;
  // Flame illusion.
  std::uint8_t m_bFlameActive = 0;
  // Images made on first need, released with the object.
  IImage* m_pMarker = nullptr;
  IImage* m_pHitFlash = nullptr;
  IImage* m_pBigBlack = nullptr;
  IImage* m_pBigWhite = nullptr;
  IImage* m_pLeader = nullptr;
  IImage* m_pCrown = nullptr;
  IImage* m_pBarGlow = nullptr;
  IImage* m_pBar1 = nullptr;
  IImage* m_pBar2 = nullptr;
  IImage* m_pStrikeDigits = nullptr;
  IImage* m_pBombDigits = nullptr;

  // Sofa rooms.
  std::array<unsigned char, pworld_msg::kSofaDataSize> m_stSofaData = {};
  std::array<unsigned char, pworld_msg::kSofaStageSize> m_stSofaStage = {};

  // Airship battlefield.
  std::uint8_t m_nCamp = 0;
  std::int64_t m_llMapTimeStamp = 0;
  std::array<unsigned char, pworld_msg::kShipRankSize> m_stAirshipRank = {};

  // Rankings and the multi-dragon timer.
  std::array<unsigned char, pworld_msg::kOldFriendSize> m_oldFriend = {};
  std::array<unsigned char, pworld_msg::kDragonSize> m_dragonPalace = {};
  std::array<unsigned char, pworld_msg::kGardenSize> m_garden = {};
  std::array<unsigned char, pworld_msg::kHeroSize> m_hero = {};
  std::int32_t m_nDragonA = 0, m_nDragonB = 0, m_nDragonC = 0;

  // Greetings.
  std::uint8_t m_bGreetingShown = 0;
  std::vector<stGreeting> m_vecGreeting;
};

#pragma once
// The activity bundle module: an alarm clock kept in "Alarm.dat", daily
// and 16-day sign-in, a vote and a lottery with its history, a progress
// event with an exam and a ranking, and dated activity buttons. One class;
// its concerns live in files of their own (Mon4Act*.cpp).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/data/VFile.h"
#include "host/net/SafeLock.h"
#include "host/net/Sync.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/ActivityHostModules.h"
#include "instances/activities/mon4act/AlarmUnit.h"
#include "protocol/activities/Messages.h"

// "Realmworks.Mon4Act"
class IMon4Act : public IModule {
 public:
  // Shows the tip of the award the nNth set bit of nMask (from bit 1)
  // stands for in the activity row nRowId; -1 when there is no such bit.
  virtual int ShowAwardTip(int nRowId, int nNth, int nMask) = 0;

 protected:
  ~IMon4Act() = default;
};

// One activity's vote, lottery or history record; rows point into the
// host's tables 97 and 1.
struct stLotteryRecord {
  const void* pRow = nullptr;
  stDateTime astDates[activity_tables::kActDates];
  const void* apEntries[activity_tables::kActEntries] = {};
  int nVoteValue = 0;
  int nDrawnCount = 0;  // 0..5
  const void* apDrawn[5] = {};
  int anClassPrize[4] = {};
  int anSecondValue[4] = {};
  int nSetCount = 0;  // 0..5
  const void* apSets[5][5] = {};
  int anMatches[5][5] = {};
  int anSetPrize[5] = {};
  int anSetClass[5] = {};
  int anSetFlag[5] = {};
  int anOrder[5] = {};
};

// The host modules, found at start and kept for the life of the process.
struct stMon4ActHost {
  IGameUI* pUI = nullptr;
  ILoginMgr* pLogin = nullptr;
  IItemwise* pItemwise = nullptr;
  IRemindSystem* pRemind = nullptr;
  IActorMgr* pActors = nullptr;
  IMsgChannel* pChannel = nullptr;
  ISafeLock* pSafeLock = nullptr;
  ISync* pSync = nullptr;
  IResourceMgr* pTables = nullptr;
  ISceneArea* pArea = nullptr;
  IVFile* pFiles = nullptr;
  IActivityNotice* pNotice = nullptr;
  IActivityHelper* pHelperA = nullptr;
  IActivityHelper* pHelperB = nullptr;
  ITextStore* pTexts = nullptr;
};

class CMon4Act : public TModuleHelper<IMon4Act>,
                 public IEventListener,
                 public IUpdateAble,
                 public CSingleton<CMon4Act> {
  MV_DECLARE_EVENT_MAP()

 public:
  CMon4Act();
  ~CMon4Act() override;

  int Update(unsigned nElapsedMs) override;
  int ShowAwardTip(int nRowId, int nNth, int nMask) override;

  static stMon4ActHost& Host() { return s_host; }

  // The module (Mon4Act.cpp).
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnRoleEntered(stEvent* pEvent);
  int OnActivityMsg(stEvent* pEvent);
  int OnExamMsg(stEvent* pEvent);
  int OnMsg19(stEvent* pEvent);
  void SetWidgetShown(const char* szPath, bool bShown);
  void SetWidgetText(const char* szPath, const std::string& strText);
  // The UI's script helper, or null.
  static IScript* Script();
  // The small script functions (Mon4ActStates.cpp).
  int LeaveState53();
  int CanEnterState53();
  int Stop();
  int GetLevel();
  int GetAreaFlag();
  int GetPlayerMode();
  static double ExpCoeff(const stDateTime& now);
  void RunTest(int n);
  void ClearVoteChecks();

  // The alarm clock (Mon4ActAlarm.cpp, Mon4ActAlarmCommands.cpp, Mon4ActAlarmFile.cpp).
  int AddAlarm(const stAlarmUnit& src);
  int RemoveAlarm(int nSlot);
  int CountAlarms() const;
  bool IsAlarmActive(const stAlarmUnit& alarm) const;
  void ComputeRemindTimes(stAlarmUnit& alarm);
  void QueueAlarm(stAlarmUnit* pAlarm);
  void NextAlarm();
  void ShowAlarm(const stAlarmUnit& alarm);
  int SaveAlarms();
  int LoadAlarms();
  void MergeDefaultAlarms(int nFrom);
  void ResetAlarms();
  void FirstAlarmLoad();
  void AlarmTick();
  int AlarmCommand(lua_State* L);
  int PushNow(lua_State* L);
  int ListAlarms(lua_State* L, int nDay);
  void DeleteAlarm(int nSlot);
  void LaterByFive(int nSlot);
  void EarlierByFive(int nSlot);
  void AddAlarmsFromScript(lua_State* L);
  void ConfirmAlarm(int nSlot, int nSeq);
  void SetAlarmSwitch(int nSwitch);
  // The alarm in a slot, or null (slots outside 0..999 hold none).
  stAlarmUnit* AlarmAt(int nSlot) const;
  // The alarm in a slot when it is active.
  stAlarmUnit* ActiveAlarmAt(int nSlot) const;
  // The day of a weekday (0 = Sunday) in the Monday-based week of today,
  // at 00:00; null outside 0..6.
  static const stDateTime* WeekDayOf(const stDateTime& today, int nWDay);

  // Sign-in (Mon4ActSignIn.cpp).
  void LoadSignDates();
  void SendSign(bool bRepeated);
  void SendSignQuery(bool bRepeated);
  int PushSignSummary(lua_State* L);
  int PushSignCalendar(lua_State* L);
  int PushRepSignTable(lua_State* L);
  void OnSignReply(const CByteReader& body);
  void OnCountersReply(const CByteReader& body);

  // Vote and lottery (Mon4ActLottery.cpp, Mon4ActLotteryTables.cpp).
  void OnLotteryReply(const CByteReader& body);
  int GetActPhase(int nActId);
  void SendLotteryRequest(int nKind);
  void SubmitVote(const int (&anNumbers)[5]);
  void ChooseLottery(int nActId, int nValue);
  void DrawLottery(int nDraws);
  int VoteActId() const;
  int SecondsFromLotteryDate(int nDate) const;
  int PushVoteTable(lua_State* L);
  int PushLotteryTable(lua_State* L);
  int PushHistoryTable(lua_State* L);
  void ParseLotteryBody(stLotteryRecord& rec, const CByteReader& sets, int nSetCount, std::uint32_t nDrawnMask);
  bool FillFromRow(stLotteryRecord& rec);
  void ParseSetMasks(stLotteryRecord& rec, const CByteReader& masks, int nCount);
  void TakeDrawn(stLotteryRecord& rec, std::uint32_t nDrawnMask);
  void MatchSets(stLotteryRecord& rec);
  void OrderSets(stLotteryRecord& rec);

  // The progress event (Mon4ActProgress.cpp).
  void SendProgressQuery(int nWhich);
  void SendProgressRequest(int nKind);
  void SendExamQuery();
  void SendExamSubmit(int nNumber);
  void SubmitProgressItem();
  int ProgressValue(int nKind);
  int PushRanking(lua_State* L);
  int PushEventTexts(lua_State* L);
  void OnProgressReply(const CByteReader& body);
  void FireExamEvent(int nKind, int a = 0);
  void SetExamFlag(int nFlag) { m_nExamFlag = nFlag; }

  // Dated phases and buttons (Mon4ActButtons.cpp).
  int GetSlotPhase();
  void RefreshButtons();

  // Tables.
  IRecordTable* ItemTable() const { return m_pItemTable; }
  IRecordTable* ActTable() const { return m_pActTable; }

  // Failed checks on the host log, with this module's source name.
  void ReportLine(int nLine);

 private:
  struct stAlarmShow {
    int nSlot;
    int nSeq;
  };
  void ShowFront();
  void SetWidgetVar(const char* szPath, const stUIVar& var);
  void MoveByFive(int nSlot, bool bLater);
  void RegisterScriptFunctions();

  static inline stMon4ActHost s_host;

 public:
  std::int32_t m_nSignMaskLo = 0, m_nSignMaskHi = 0;
  std::uint8_t m_bSignedToday = 0;
  std::int32_t m_nRepSignMask = 0;
  stLotteryRecord m_stVote;
  stLotteryRecord m_stLottery;
  std::int32_t m_nHistoryCount = 0;
  stLotteryRecord m_astHistory[4];
  std::uint8_t m_bVoteOpen = 1;
  std::int32_t m_nActId = 1632;
  std::int32_t m_nProgressStart = 0, m_nProgress = 0, m_nSubmitCount = 0, m_nProgressValue = 0;
  stDateTime m_stFinishTime;
  unsigned char m_stRankList[activity_msg::kRankingSize] = {};
  std::int32_t m_nExamFlag = 0;
  std::uint8_t m_bSlotQueried = 0;
  std::vector<std::unique_ptr<stAlarmUnit>> m_vecAlarms;     // kAlarmSlots slots
  std::vector<std::unique_ptr<stAlarmUnit>> m_vecAlarmPool;  // the records not in the table
  std::deque<stAlarmShow> m_dqAlarmShow;                     // (slot, sequence); the front is shown
  std::int32_t m_nAlarmSwitch = 1;
  std::int32_t m_nMaxIndex = 0;
  IRecordTable* m_pItemTable = nullptr;
  IRecordTable* m_pActTable = nullptr;
  IRecordTable* m_pTextTable = nullptr;
  IRecordTable* m_pAlarmTable = nullptr;
  IRecordTable* m_pConfigTable = nullptr;
};

// Process-wide values of the bundle (one module instance per process).
struct stMon4ActProcess {
  bool bPlaceItem = true;
  bool bFirstEntry = true;
  bool bSignEffect = true;
  int nLastProgress = -1;
  int nLastPhase = -1;
  int nLastWeekday = -1;
  int nAlarmSeq = 1;
  bool bTicked = false;
  std::uint32_t nLastTick = 0;
};
stMon4ActProcess& Mon4ActProcess();

// The fixed dates of the sign-in and summer windows.
struct stMon4ActDates {
  stDateTime stSignStart, stSignEnd;  // set from table 92
  stDateTime stRepStart{2016, 8, 9, 0, 0, 0}, stRepEnd{2016, 8, 23, 0, 0, 0};
  stDateTime stSummerStart{2012, 7, 19, 0, 0, 0}, stSummerEnd{2012, 8, 31, 0, 0, 0};
  stDateTime astSlotStart[6], astSlotEnd[6];
  stDateTime stGiftStart{2012, 8, 6, 0, 0, 0}, stGiftEnd{2012, 8, 13, 0, 0, 0};
  stDateTime stAutumnStart{2012, 8, 23, 0, 0, 0}, stAutumnEnd{2012, 9, 21, 0, 0, 0};
  stDateTime stVendleStart{2012, 11, 15, 0, 0, 0}, stVendleEnd{2012, 12, 1, 0, 0, 0};
  stMon4ActDates();
};
stMon4ActDates& Mon4ActDates();

/*
 * Holds the state behind the hub's completion evaluation and turns it into texts, condition flags
 * and drawing when the UI asks. Two copies of the server's record are kept: the criterion texts
 * draw on both, while the condition checks read the pending one alone. Record fields are read by
 * byte offset and set against a level table row picked by map type and level. The widget and panel
 * callbacks read the same members, so these must be filled before a panel is drawn. A missing
 * table or actor manager ends the work early instead of failing.
 */
#pragma once
// Completion evaluation: level choice, the evaluation screen, reward draws and the star chest.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/ModuleBase.h"
#include "framework/SharedRecords.h"
#include "host/core/DebugLog.h"
#include "host/core/Kernel.h"
#include "host/data/RecordTable.h"
#include "host/libs/ImageLib.h"
#include "host/net/SafeLock.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/world/Actors.h"
#include "host/world/Social.h"
#include "instances/hub/core/HubMember.h"
#include "instances/hub/estimation/EstimationImages.h"
#include "instances/hub/estimation/draws/RewardDraw.h"
#include "protocol/hub/Messages.h"

class CEstimationDialog;
class CRewardWheel;
class ITeamModule;
struct lua_State;

// The evaluation record as the server sent it (364 bytes).
struct stPWorldEstimation {
  // Kept as raw bytes and read through CByteReader with the kEstAt offsets. The zero fill means a
  // record that was not yet received reads as 0 in every field.
  unsigned char bytes[estimation_msg::kEstimationSize] = {};
};

// The level progress of one map type.
struct stPWorldLevelInfo {
  // Sixteen bits wide, like the key of m_mapLevelInfo, although FindLevelInfo takes the map type
  // as an int.
  std::uint16_t nMapType = 0;
  std::uint8_t nFlags = 0;
  std::uint8_t nLevelMark = 0;
  std::int32_t nClaimedUpTo = 0;
  std::int32_t nProgress = 0;
};

// Copying is deleted because the object is a singleton that holds raw pointers and image caches; a
// second copy would share the same images and chest item.
class CEstimation : public CHubMember, public CSingleton<CEstimation> {
 public:
  // The criteria and picture code tests the actor manager, the tables and the draw device before
  // use, so a null there leads to an empty result rather than a crash.
  CEstimation(IGameUI* pUI, ILoginMgr* pNet, INPCSystem* pNpc, IActorMgr* pActorMgr, IResourceMgr* pTables, IDrawDevice* pDraw, IItemwise* pItemwise, IDebugLog* pDebugLog, ISafeLock* pGuarded);
  virtual ~CEstimation();
  CEstimation(const CEstimation&) = delete;
  CEstimation& operator=(const CEstimation&) = delete;

  // The dialog, at the hub's start.
  void CreateDialog(stEvent* pEvent);
  void RegisterScriptFunctions(int nHubModuleId);
  // At the hub's release.
  int ReleaseDialog(stEvent* pEvent);
  void Update(int nElapsedMs);
  // Every instance reply the hub keeps.
  void OnPWorldMsg(const char* pPayload);
  // Instance types 10, 11 and 13.
  void OnRewardMsg(stEvent* pEvent);
  // The post board's level and flags.
  void SetChosenLevel(int nLevel, int nFlags);
  // Its result is the hub's.
  int OnLeaveMap(stEvent* pEvent);
  // (4300, 2).
  void OnQueryLevelChoice(int nValue);
  // (5400, 4) with p1 6, p2 1.
  void OnGuardPassed();
  // (5400, 2) with p1 6, p2 1.
  void OnGuardCancelled();
  // These four callbacks take an untyped record and cast it to the type that belongs to the
  // callback, so the routing must pass the matching kind. The two drawing callbacks also expect
  // nArg1 to carry an IUIControl pointer.
  int OnHitWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnWidgetTip(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawWidget(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  int OnDrawPanel(void* pRecord, EventParam nArg1, EventParam nArg2, EventParam nArg3);
  // No evaluation is being revealed.
  bool IsRevealIdle();
  // The chosen level's time limit.
  int GetLevelTimeLimit();
  int GetLevelExtra();

  // What the dialog and the draws read.
  int CurrentMapType();
  // The result can be null, so test it before reading. FormatCriterion treats the row as
  // kLevelRowSize bytes long.
  const unsigned char* FindLevelRow(int nMapType, int nLevelIndex);
  int LevelRowSize();
  bool HasOptionBonus(int nMapType, int nLevelIndex, int nOption);
  bool IsOptionAllowed(int nMapType, int nLevelIndex, int nOption);
  static bool TestOptionBit(int nFlags, int nOption);
  // Kinds 3 to 9 have a text; another kind gives an empty string and 0. The pointer stays valid,
  // but the next call overwrites the text, so copy it if two are needed at once.
  const char* FormatCriterion(int nKind, int* pOut);
  // Returns the member array of four 0 or 1 flags, not a copy; a later call can change what an
  // earlier caller still points to.
  const std::uint8_t* EvaluateConditions();
  // With w and h both non-zero, x and y are the corner of a box and the text is centred in it;
  // otherwise the text starts exactly at x and y.
  void DrawNumberText(int x, int y, const char* szText, int nLen, bool bLarge, int w, int h, bool bTint,
                      stColor colour);
  // Both picture getters look up nId / 100, so ids 1201 and 1299 share picture 12.
  IImage* GetBossPicture(int nId);
  IImage* GetBossPictureGrey(int nId);
  IImage* GetImage(EstimationImage eImage) const;
  IImage* GetLevelIcon(int nIndex) const;
  IImage* GetOptionIcon(int nOption) const;
  const stPWorldLevelInfo* FindLevelInfo(int nMapType) const;
  stPoint GetPanelOrigin() const { return m_ptPanel; }
  int GetBossId() const { return m_nBossId; }
  int GetNewLevelMark() const { return m_nNewLevelMark; }
  const std::vector<int>& GetNewOptions() const { return m_vecNewOptions; }
  std::uint8_t GetDrawsAllowed() const { return m_byDrawsAllowed; }
  std::uint8_t GetDrawsUsed() const { return m_byDrawsUsed; }
  bool IsSingle() const { return m_bSingle != 0; }
  int GetLevelIndex() const { return m_nLevelIndex; }
  IActorMgr* GetActorMgr() const { return m_pActorMgr; }
  IDrawDevice* GetDrawDevice() const { return m_pDraw; }
  IGameUI* GetUI() const { return m_pUI; }
  CEstimationDialog* GetDialog() const { return m_pDialog; }

  // The reward draws.
  CRewardWheel* GetRewardWheel(int nKey) const;
  void SetRewardWheel(int nKey, CRewardWheel* pWheel);
  int QueryDrawState(int nGroup, int nWheel);
  void ChangeDrawState(int nGroup, int nWheel, int nState);
  void ClearDrawTimer(int nGroup, int nWheel, std::uint32_t nTick);
  void AddDrawElapsed(int nGroup, int nWheel, std::uint32_t nTick);
  int ReadDrawElapsed(int nGroup, int nWheel) const;
  static int GetAnimDuration(int nKind);
  void ComputeSpin(int nGroup, int nWheel, bool& bDraw, float& fRotate, int& nRemanet);
  int StartDraw(int nGroup, int nWheel);
  void StopDraw(int nGroup, int nWheel);
  void ResetDraws();

  // The star chest.
  void AnnounceTeamChest();
  void ConfirmOpenChest();
  void OnOpenChestConfirmed(int nAnswer, int nBoxId);
  void SendOpenChest(int nAnswer);

  // Script function bodies (the registered functions fetch the singleton).
  friend class CEstimationScript;

 private:
  void LoadImages();
  void ApplyEstimation(const stPWorldEstimation& est);
  void StartReveal();
  void RebuildRewardIds();
  void RecomputeReward();
  void SetOptionsFromFlags(int nFlags);
  int OptionFlags() const;
  void ClearLevelChoice();
  bool IsLeaderOrAlone();
  ITeamModule* FindTeamModule();
  const char* PartyLeaderOrSelfName();
  void AnnounceLevelChoice(int nLevelIndex);
  void OnLevelChosen(const char* pPayload);
  void OnRewardNotice(const char* pPayload);
  void OnLevelInfoList(const char* pPayload);
  void OnLevelInfoUpdate(const char* pPayload);
  void OnDrawStateMsg(const char* pPayload);
  void OnWheelItems(const char* pPayload);
  void OnWheelResult(const char* pPayload);
  void OnDiceReport(const char* pPayload);
  void OnChestWinner(int nIdLo, int nIdHi);
  void OnChestOpened(const char* pPayload);
  void FireHeroText(int nKind, const char* szText);
  void SendDailyIfMidnight();
  void SendOp(int nOp, std::size_t nClear, int nValueA, int nValueB, int nValues);
  void SendLevelChoice();
  void SendClaims();
  void SendShareText(const char* szText, std::size_t nLength);
  stRewardDraw* FindDraw(int nGroup, int nWheel);
  const stRewardDraw* FindDraw(int nGroup, int nWheel) const;
  int DrawChestPanel(int nDialogId, IUIControl* pControl);
  void DrawWheels(IUIControl* pControl);
  int WheelTip(void* pRecord);
  void ReleaseChestItem();
  std::int64_t ServerNow() const;
  int LevelRowField(std::size_t nOffset);

  // The map holds plain pointers, so erasing an entry or destroying the map does not delete the
  // wheel.
  std::map<int, CRewardWheel*> m_mapWheels;
  // The draws are stored by value; a pointer to an element stops being valid once the vector
  // grows.
  std::vector<stRewardDraw> m_vecDraws;
  int m_nCurGroup = -1;
  int m_nCurWheel = -1;
  std::uint8_t m_byDrawsAllowed = 2;
  std::uint8_t m_byDrawsUsed = 0;
  int m_nPaidDrawCost = 15000;
  std::uint8_t m_bDailySent = 0;
  std::int64_t m_llServerTimeBase = 0;
  // A signed 32-bit count of milliseconds would overflow after about 24.8 days; 64 bits avoid
  // that.
  std::int64_t m_llSinceBaseMs = 0;
  int m_nBossId = 0;

  // The pointers from here to m_pGuarded have no default value, so the constructor must set each
  // one. One left out would hold garbage, which the null tests cannot detect.
  IGameUI* m_pUI;
  ILoginMgr* m_pNet;
  INPCSystem* m_pNpc;
  IActorMgr* m_pActorMgr;
  IResourceMgr* m_pTables;
  IDrawDevice* m_pDraw;
  IItemwise* m_pItemwise;
  IDebugLog* m_pDebugLog;
  ISafeLock* m_pGuarded;

  // Indexed by EstimationImage. A slot is null until its image is loaded, and DrawNumberText draws
  // nothing while its digit strip is null.
  IImage* m_apImages[EST_IMG_COUNT] = {};
  int m_nRewardAmount = 0;
  int m_nRevealMs = -1;
  // Corner of the 154 by 20 box in which dialog 37 centres the reward amount.
  stPoint m_ptPanel;
  stPoint m_ptSecond;
  std::map<std::uint16_t, stPWorldLevelInfo> m_mapLevelInfo;
  // Source of the counts and the weight shown for criteria 6, 7 and 8; the time and the result
  // come from m_stPending.
  stPWorldEstimation m_stEstimation;
  std::uint8_t m_bLevelUnset = 1;
  int m_nNewLevelMark = 0;
  std::vector<int> m_vecNewOptions;
  std::vector<int> m_vecRewardIds;
  // Maps a character to its frame in the digit strips. A character that is not in the map is
  // skipped when a number text is drawn.
  std::unordered_map<char, int> m_mapGlyphs;
  // Keyed by id / 100, not by the full id. Only pictures that loaded are stored, so an entry is
  // never null.
  std::unordered_map<int, IImage*> m_mapBossPics;
  std::unordered_map<int, IImage*> m_mapBossPicsGrey;
  int m_nCountdownMs = 0;
  // EvaluateConditions reads its time, counts and weights from here, and FormatCriterion its time
  // and result.
  stPWorldEstimation m_stPending;
  CEstimationDialog* m_pDialog = nullptr;
  // Keeps the previous answers when EvaluateConditions finds no table or no matching row.
  std::uint8_t m_abConditions[4] = {};
  // Compared with the level column of the table in EvaluateConditions. FormatCriterion picks its
  // row by m_nLevelIndex instead, so the two must not be mixed up.
  int m_nCurLevel = 0;
  int m_anChestWinner[2] = {0, 0};
  // While this is null, the chest widget shows no tip and draws nothing.
  IItemInstance* m_pChestItem = nullptr;
  int m_nChestGoldCost = 0;
  std::uint8_t m_bSingle = 0;

  // The level choice (0-based level, options 1..4).
  int m_nLevelIndex = 0;
  // Option n sits at index n - 1, and non-zero means chosen. With {1, 0, 1, 0}, criterion 4 adds
  // the bonuses of options 1 and 3.
  std::uint8_t m_abOptions[4] = {};
  // The free or paid group of the draw started last (-1: none yet), and a
  // safe-lock check of a paid stop this member is waiting for.
  int m_nLastPaid = -1;
  bool m_bGuardPending = false;
  // The spin of the wheel that turns (one at a time).
  stSpinState m_spin;
  // The one buffer of the criterion texts.
  char m_szCriterion[1280] = {};
};

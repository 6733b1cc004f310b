#pragma once
// The VIP module: the VIP status and its renewal, fishing and the fish
// hand-in panel, the automatic activity runs with their per-character
// file, the privilege shop and wish gift, welfare and automatic fighting.
// One class; its concerns live in files of their own (MV5VIP*.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "contracts/Realmworks.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/data/VFile.h"
#include "host/libs/ImageLib.h"
#include "host/net/Sync.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/AutoFight.h"
#include "protocol/activities/Messages.h"

// One automatic activity run slot.
struct stActStunt {
  char szActName[32] = {};
  std::int32_t nLeftMs = 7200000;
  std::uint8_t bDoubleXP = 0;
  std::uint8_t bRepeatExe = 0;
  std::uint8_t bDoing = 0;
  std::int32_t nActID = 0;
  std::uint8_t bCanAcce = 1;
  std::int32_t nEndTime = 0;
  std::int32_t nPollMs = 0;
  // Back to a fresh slot; the name and end time stay.
  void Reset();
  void SetName(std::string_view name);
};

// One welfare reward: its cool-down and whether it can be claimed.
struct stWelfare {
  std::int32_t nLeftMs = 0;
  std::uint8_t bCanGet = 1;
  const void* pRow = nullptr;
};

struct stShopItem {
  IItemInstance* pItem = nullptr;
  int nBuy = 0;
};

class CMV5VIP : public TModuleHelper<IMV5VIP>,
                public IEventListener,
                public IUpdateAble,
                public CSingleton<CMV5VIP> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kSlots = 3;
  static constexpr int kCells = vip_msg::kFishCells;

  CMV5VIP();
  ~CMV5VIP() override;

  bool IsFishSubmitOpen() override { return m_bFishSubmitOpen != 0; }
  int Update(unsigned nElapsedMs) override;

  // The module and the status (MV5VIP.cpp).
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  // Returns the instances and the image the module holds.
  void ReleaseHeld();
  int OnVipMsg(stEvent* pEvent);
  int OnVitality(stEvent* pEvent);
  int OnEndTime(stEvent* pEvent);
  std::int64_t Now() const;
  int VipLevel(int nVitality) const;
  int VitalityLevel(int nVitality) const;
  int PayDays(int nVitality) const;
  int TableInt(int nRow, std::size_t nAt, int nIndex) const;
  void RefreshStatus();
  void ExpiryAndDecay();
  void OpenVip(int nDays);
  void OnRenewReply(int nError, const CByteReader& data);
  int PushLevelData(lua_State* L);
  int PushViewData(lua_State* L, int nIndex);
  void FireText(const char* szFormat, ...) MV_PRINTF_METHOD(2, 3);
  bool DayChanged();
  // Shows a text of ours in the style the module uses.
  void ShowText(const char* szText);
  void ShowRemind(int nId);
  int SendVip(const std::uint8_t* pBytes, std::size_t nBytes);

  // Fishing and the fish panel (MV5VIPFishing.cpp, MV5VIPFishPanel.cpp).
  int OnItemUse(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnActionStarted(stEvent* pEvent);
  int OnActionEnded(stEvent* pEvent);
  int OnMapLoaded(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);
  int OnStatsChanged(stEvent* pEvent);
  int BaitCount();
  void StartFish(bool bUseBait);
  void EndFishing();
  void ContinueFishing();
  void MakeRodItem(int nCell);
  void ReleaseRod();
  bool CastWithRod();
  void CastWithBait();
  IActor* OwnActor(EventParam nActorId);
  void SetSubmitOpen(bool bOpen);
  void ClearCell(int nCell);
  bool AcceptFish(int nBagCell);
  void PutFish(int nBagCell, int nTarget);
  void RemoveFish(int nCell);
  void ShowSubmitTotal();
  void Commit();
  void ClearPanel();
  int OnCellClick(void* pRecord);
  int FishValue(int nLevel, int nColumn) const;

  // The activity runs and their file (MV5VIPRuns.cpp, MV5VIPRunFile.cpp).
  void OnRunsReply(int nError, const CByteReader& data);
  void StartRun(int nSlot, std::string_view name, bool bDoubleXP, bool bSilent);
  void StopRun(int nSlot);
  void SpeedUp(int nSlot);
  std::int64_t SpeedUpCost(int nSlot) const;
  void RunCountdowns(unsigned nElapsedMs);
  void Compact();
  void RestoreRuns();
  const void* RunRow(int nId) const;
  std::string NameById(int nId) const;
  int IdByName(std::string_view name, int nWhich) const;
  int AllowedSlots() const;
  int PushRunData(lua_State* L);
  void SetRunName(int nSlot, std::string_view name);
  void AskStopRun(int nSlot);
  void AskSpeedUp(int nSlot);
  void OnConfirm(int nAnswer, int nRemindId, int nSlot);
  std::string SubstitutePath() const;
  bool LoadSubstitute();
  void SaveSubstitute();

  // The shop, wish gift, welfare, automatic fighting and item widgets
  // (MV5VIPShop.cpp, MV5VIPWelfare.cpp, MV5VIPAutoFight.cpp, MV5VIPWidgets.cpp).
  void OnShopReply(int nError, const CByteReader& data);
  void TakeShopList(const CByteReader& list);
  void ReleaseShop();
  void ShowBuyCounts();
  void SetBless(int nValue);
  void RefreshShop();
  void RecomputeWish();
  void WishTick(unsigned nElapsedMs);
  void BuyShopItem(int nIndex);
  void CreateRareItems();
  int PushShopData(lua_State* L);
  int OnCoin(stEvent* pEvent);
  int OnNewDay(stEvent* pEvent);
  void OnWelfareReply(int nError, const CByteReader& data);
  void BuildWelfare();
  int WelfareIndex(int nId) const;
  int WelfareValue(const stWelfare& w, int nLevel) const;
  void ClaimWelfare(int nIndex);
  void WelfareTick(unsigned nElapsedMs);
  void WelfareActionRule(int nAction, bool bStarted);
  std::int64_t MsToMidnight() const;
  int PushWelfareData(lua_State* L);
  int OnStopFightEvent(stEvent* pEvent);
  int OnStartFightEvent(stEvent* pEvent);
  int OnLeaveFightEvent(stEvent* pEvent);
  void StopFightIfRunning();
  void TryStartAutoFight();
  void StartAutoFightRequest();
  void StopAutoFight();
  void OnFightReply(int nOp, const CByteReader& data);
  void AutoFightTick();
  bool AutoFightRunning();
  IItemInstance* WidgetItem(int nElement, int nIndex) const;
  int OnWidgetTip(void* pRecord);
  int OnWidgetDraw(void* pRecord);
  int OnWidgetHover(void* pRecord);

  // The countdown text of a value in ms: the step taken off (a negative
  // step counts up), held at 0; a text only when the whole second changed.
  static const char* CountDown(std::int32_t& nValueMs, std::int64_t nStepMs);

  void RegisterCallbacks();
  void RegisterScriptFunctions();

  // Host interfaces found at start (null when missing).
  IGameUI* m_pGameUI = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  IItemwise* m_pItemwise = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IResourceMgr* m_pResourceMgr = nullptr;
  IModule* m_pEffectMgr = nullptr;
  IModule* m_pInfoSystem = nullptr;
  IDisplay* m_pDisplay = nullptr;
  IScript* m_pScript = nullptr;
  ISync* m_pSync = nullptr;
  IAutoFight* m_pAutoFight = nullptr;
  IModule* m_pInputMgr = nullptr;
  IVFile* m_pFile = nullptr;
  IDrawDevice* m_pDrawDevice = nullptr;  // the images' device

  // Fishing.
  std::uint8_t m_bFishing = 0, m_bFishDlgShown = 0, m_bKeepFishing = 0;
  IItemInstance* m_pRodItem = nullptr;
  int m_nRodCell = -1;
  std::uint8_t m_bUseBait = 0;
  std::int32_t m_nFishingMs = 0;
  // Automatic fighting.
  std::int32_t m_nAutoFightLeft = 0, m_nAutoFightTotal = 0, m_nAutoFightStart = 0, m_nAutoFightShown = 0;
  std::uint8_t m_bStartAfterClaim = 0;
  // Shop and widgets.
  std::vector<stShopItem> m_vecShopItems;
  std::vector<IItemInstance*> m_vecRareItems;
  IImage* m_pCellFrame = nullptr;
  stActStunt m_aRuns[kSlots];
  std::vector<stWelfare> m_vecWelfare;
  const void* m_pViewRow = nullptr;
  IRecordTable* m_pViewTable = nullptr;
  std::int32_t m_nVitality = 0;
  std::int32_t m_nVipEndTime = 0;
  std::int32_t m_nDaysOverdue = 0;
  std::int32_t m_nVipLevel = 0;
  std::int32_t m_nCoin = 0, m_nBlessValue = 0;
  std::int32_t m_nPayDays = 0;
  std::int32_t m_nWishStartTime = 0, m_nWishPeriodMs = 0, m_nWishLeftMs = 0, m_nWishPollMs = 0;
  std::uint8_t m_bPaidRefresh = 0;
  std::uint8_t m_bWishAsked = 0;  // a state poll is out; stops the poll when answered
  std::uint8_t m_bRunsReceived = 0;
  std::uint8_t m_bFishSubmitOpen = 0;
  std::uint8_t m_bCommitted = 0;  // the panel as it stands was handed in
  IItemInstance* m_apSubmitItem[kCells] = {};
  int m_anSubmitCell[kCells];
  int m_anSubmitCount[kCells] = {};
  std::int64_t m_anSubmitUid[kCells] = {};  // the bag item each cell took
};

// Process-wide values of the module (one instance per process).
struct stMV5VIPProcess {
  std::int64_t nNextMidnight = 0;
  int nCharLow = 0, nCharHigh = 0;
  bool bCharKnown = false;  // a run list named the character
  std::uint8_t bRunsRestored = 0;
  std::uint8_t bRunFileLoaded = 0;
  char szCountDown[100] = {};
};
stMV5VIPProcess& MV5VIPProcess();

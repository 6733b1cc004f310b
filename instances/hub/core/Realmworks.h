#pragma once
// The instance-world hub: the one host module of the instanced worlds and
// their events. It caches the host modules once, lends them to its members
// through the accessors below, owns the event map, the script functions
// and the UI callbacks of the whole plug-in side and hands every event,
// reply and callback to the member that handles it.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "contracts/Chartwise.h"
#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "contracts/Playcore.h"
#include "contracts/Realmworks.h"
#include "framework/ByteReader.h"
#include "framework/EventMap.h"
#include "framework/ModuleBase.h"
#include "framework/Request.h"
#include "framework/SharedRecords.h"
#include "host/core/DebugLog.h"
#include "host/data/ItemSystem.h"
#include "host/data/RecordTable.h"
#include "host/data/VFile.h"
#include "host/libs/ImageLib.h"
#include "host/net/SafeLock.h"
#include "host/net/Sync.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/AutoNavi.h"
#include "host/world/Effects.h"
#include "host/world/HubHostModules.h"
#include "host/world/ItemHostModules.h"
#include "host/world/Social.h"
#include "host/world/StatHostModules.h"
#include "host/world/Team.h"
#include "instances/events/members/Aniversary.h"
#include "instances/events/members/BrickDig.h"
#include "instances/events/members/ChristmasGift.h"
#include "instances/events/members/Donate.h"
#include "instances/events/members/FairySmelt.h"
#include "instances/events/members/FinancePlan.h"
#include "instances/events/members/Happy7.h"
#include "instances/events/members/KoiNationDay.h"
#include "instances/events/members/LuckyDraw.h"
#include "instances/events/members/MidAutumn.h"
#include "instances/events/members/MilkyDating.h"
#include "instances/events/members/MutualHelp.h"
#include "instances/events/members/NewYearPray.h"
#include "instances/events/members/NewYearQuiz.h"
#include "instances/events/members/Preffle.h"
#include "instances/events/members/PulseTrain.h"
#include "instances/events/members/RechargeLuckyDraw.h"
#include "instances/events/members/RechargePK.h"
#include "instances/events/members/SchoolActivity.h"
#include "instances/events/members/SpringAct.h"
#include "instances/events/members/VigourShop.h"
#include "instances/hub/core/HubMember.h"
#include "instances/hub/estimation/Estimation.h"
#include "instances/hub/family/FamilyBattle.h"
#include "instances/hub/marriage/Marriage.h"
#include "instances/hub/pvp/PVPBattle.h"
#include "instances/hub/pworld/PWorldActivity.h"
#include "instances/hub/team/TeamPWorld.h"
#include "instances/hub/xos/XosBattle.h"

// A cached item view for the common item icon: the instance the item logic
// made (null: the creation failed) and what is left of its lifetime.
struct stCommonIcon {
  IItemInstance* pItem = nullptr;
  std::int32_t nLifeMs = 60000;
};

// A widget effect of dialog 116, by widget path.
struct stWidgetEffect {
  int nOffsetX = 0;
  int nOffsetY = 0;
  int nRepeat = -1;
  int nPlay = 0;
  int nHandle = -1;
  std::int32_t nLifeMs = 600000;
  int nEffect = -1;  // the created effect (the effect manager's handle), -1: none
  std::string strFile;
};

class CRealmworks : public TModuleHelper<IRealmworks>,
                    public IEventListener,
                    public IUpdateAble,
                    public CSingleton<CRealmworks> {
  MV_DECLARE_EVENT_MAP()

 public:
  CRealmworks();
  ~CRealmworks() override;

  // What the other deliverables call.
  int GetCurMapType() override;
  bool IsMarried() override;
  void EnablePreffle(int nType, int nState) override;
  int GetXosMapPoints(stMapPoint* pPoints, int nMax) override;
  int GetPulseTrainBattlePower() override;
  int Update(unsigned nElapsedMs) override;

  // The host services the members use: null before the start or when the
  // host has no such module.
  using TModuleHelper<IRealmworks>::GetKernel;
  IGameUI* GetUIModule() const { return m_pUI; }
  IDebugLog* GetDebugLog() const { return m_pDebugLog; }
  ILoginMgr* GetNetModule() const { return m_pNet; }
  IActorMgr* GetActorMgr() const { return m_pActorMgr; }
  IResourceMgr* GetTableMgr() const { return m_pTables; }
  IRemindSystem* GetTipsModule() const { return m_pTips; }
  IEffectMgr* GetEffectMgr() const { return m_pEffectMgr; }
  IEntityMgr* GetActorAttachModule() const { return m_pActorAttach; }
  IDevice* GetTickSource() const { return m_pTickSource; }
  IDrawDevice* GetRenderer() const { return m_pRenderer; }
  IDisplay* GetScreenModule() const { return m_pScreen; }
  IItemSystem* GetItemSystem() const { return m_pItemSystem; }
  IItemwise* GetItemwise() const { return m_pItemwise; }
  ISync* GetServerClock() const { return m_pServerClock; }
  ISafeLock* GetNetRelay() const { return m_pNetRelay; }
  IMapData* GetMapData() const { return m_pMapData; }
  IRideSystem* GetRideSystem() const { return m_pRideSystem; }
  IGameMap* GetGameMap() const { return m_pGameMap; }
  IFamily* GetFamilyService() const { return m_pFamily; }
  INPCSystem* GetNpcModule() const { return m_pNpc; }
  IPlaycore* GetPlaycore() const { return m_pPlaycore; }
  ITeamModule* GetTeamLogic() const { return m_pTeamLogic; }
  IBosomBuddyUILogic* GetBosomBuddyUILogic() const { return m_pBosomBuddy; }
  IInputMgr* GetInputMgr() const { return m_pInputMgr; }
  IVFile* GetFileSystem() const { return m_pFileSystem; }
  IScript* GetScript() const { return m_pScript; }
  ITalkSystem* GetTalkSystem() const { return m_pTalkSystem; }
  IMallSystem* GetMallSystem() const { return m_pMallSystem; }

  // The heap members (null outside start and release) and the members
  // whose script callbacks need their address.
  CEstimation* GetEstimation() const { return m_pEstimation; }
  CPWorldActivity* GetPWorldActivity() const { return m_pPWorldActivity; }
  CFairySmelt* GetFairySmelt() { return &m_fairySmelt; }
  CLuckyDraw* GetLuckyDraw() { return &m_luckyDraw; }
  CTeamPWorld* GetTeamPWorld() { return &m_teamPWorld; }
  CMarriage* GetMarriage() { return &m_marriage; }
  CNewYearPray* GetNewYearPray() { return &m_newYearPray; }
  CRechargeLuckyDraw* GetRechargeLuckyDraw() { return &m_rechargeLuckyDraw; }
  CNewYearQuiz* GetNewYearQuiz() { return &m_newYearQuiz; }

  // The post board's last K value.
  int GetPostBoardValue() const { return m_nPostBoardValue; }
  // Clears the instance countdown and shows it empty (UI event 433).
  void ResetPWorldTimer();
  // The cached view of an item id for drawing its icon (null: none).
  IItemInstance* GetCommonIcon(int nItemId);

 private:
  friend class CHubScript;
  friend class CHubCallbacks;

  // Start and release.
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  IDrawDevice* FindHostModules();
  void CreateNumberImages();
  void ReleaseCaches();
  void ReportAssert(int nLine);
  void StopWidgetEffect(stWidgetEffect& effect);

  // The event map's handlers, in the map's order.
  int OnPWorldMsg(stEvent* pEvent);
  int OnMiscMsg(stEvent* pEvent);
  int OnNpcMenu(stEvent* pEvent);
  int OnPWorldAsk(stEvent* pEvent);
  int OnLevelChoiceQuery(stEvent* pEvent);
  int OnPWorldItem(stEvent* pEvent);
  int OnPWorldItemB(stEvent* pEvent);
  int OnEnterMap(stEvent* pEvent);
  int OnLeaveMap(stEvent* pEvent);
  int OnActorEffectMsg(stEvent* pEvent);
  int OnInstanceKey(stEvent* pEvent);
  int OnActorChanged(stEvent* pEvent);
  int OnGuardRefused(stEvent* pEvent);
  int OnGuardPassed(stEvent* pEvent);
  int OnXpGain(stEvent* pEvent);
  int OnMapRefresh(stEvent* pEvent);
  int OnPWorldTimerMsg(stEvent* pEvent);
  int OnActivityMsg(stEvent* pEvent);
  int OnCustomizeMsg(stEvent* pEvent);
  int OnXosMsg(stEvent* pEvent);
  int OnFamilyBattleMsg(stEvent* pEvent);
  int OnAwardMsg(stEvent* pEvent);
  int OnFamilyReset(stEvent* pEvent);
  int OnNpcFunction(stEvent* pEvent);
  int OnMarriageMsg(stEvent* pEvent);
  int OnItemTaken(stEvent* pEvent);
  int OnMarriageNpc(stEvent* pEvent);
  int OnBagListRequest(stEvent* pEvent);
  int OnQuietNotice(stEvent* pEvent);
  int OnProgressEvent(stEvent* pEvent);
  int OnDrawResult(stEvent* pEvent);
  int OnLuckyNotice(stEvent* pEvent);
  int OnBagSlot(stEvent* pEvent);
  int OnTeamPWorldMsg(stEvent* pEvent);
  int OnQuizReply(stEvent* pEvent);
  int OnFloorMsg(stEvent* pEvent);
  int OnClimbingFloor(stEvent* pEvent);
  int OnPvpMsg(stEvent* pEvent);
  int OnWorldEntered(stEvent* pEvent);
  int OnPreffleA(stEvent* pEvent);
  int OnPreffleB(stEvent* pEvent);
  int OnChatBroadcast(stEvent* pEvent);
  int OnItemUse(stEvent* pEvent);
  int OnBagChanged(stEvent* pEvent);
  int OnItemListMsg(stEvent* pEvent);
  int OnDayChange(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);
  int OnItemMoved(stEvent* pEvent);

  // The hub's own UI: the common item icon's count, the customised
  // messages.
  void DrawItemCount(int x, int y, int nWidth, int nHeight, unsigned nCount, std::uint32_t nColor);
  void SendCustomizeMessage(int nMsgType, const char* szName, int nIdA, int nIdB);

  // The instance channel's post board and countdown.
  void OnPostBoard(const char* pPayload);
  void FirePostBoard(const std::int32_t* pValues);
  bool IsUiInGame();
  void RefreshPWorldTimer();

  // Per-frame steps.
  void ScanActorEffects();
  void EndActorEffectWait();
  void ExpireIcons(unsigned nElapsedMs);
  void ExpireWidgetEffects(unsigned nElapsedMs);

  // The cached host modules, in lookup order of the fields.
  IGameUI* m_pUI = nullptr;
  IDebugLog* m_pDebugLog = nullptr;
  IModule* m_pPresence = nullptr;  // only required to be there
  ILoginMgr* m_pNet = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IResourceMgr* m_pTables = nullptr;
  IRemindSystem* m_pTips = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IEntityMgr* m_pActorAttach = nullptr;
  IDevice* m_pTickSource = nullptr;
  IDrawDevice* m_pRenderer = nullptr;
  IDisplay* m_pScreen = nullptr;
  IItemSystem* m_pItemSystem = nullptr;
  IItemwise* m_pItemwise = nullptr;
  ISync* m_pServerClock = nullptr;
  ISafeLock* m_pNetRelay = nullptr;
  IAchieveSystem* m_pAchieve = nullptr;
  IMapData* m_pMapData = nullptr;
  IRideSystem* m_pRideSystem = nullptr;
  IGameMap* m_pGameMap = nullptr;
  IFamily* m_pFamily = nullptr;
  INPCSystem* m_pNpc = nullptr;
  IPlaycore* m_pPlaycore = nullptr;
  ITeamModule* m_pTeamLogic = nullptr;
  IBosomBuddyUILogic* m_pBosomBuddy = nullptr;
  IAutoNavi* m_pAutoNavi = nullptr;
  IInputMgr* m_pInputMgr = nullptr;
  IVFile* m_pFileSystem = nullptr;
  IScript* m_pScript = nullptr;
  ITalkSystem* m_pTalkSystem = nullptr;
  IMallSystem* m_pMallSystem = nullptr;
  IHuShenTai* m_pActivityReport = nullptr;

  CEstimation* m_pEstimation = nullptr;
  CPWorldActivity* m_pPWorldActivity = nullptr;

  // The embedded members, built in this order and destroyed in reverse.
  CPulseTrain m_pulseTrain;
  CFamilyBattle m_familyBattle;
  CMarriage m_marriage;
  CLuckyDraw m_luckyDraw;
  CTeamPWorld m_teamPWorld;
  CNewYearPray m_newYearPray;
  CRechargeLuckyDraw m_rechargeLuckyDraw;
  CNewYearQuiz m_newYearQuiz;
  CRechargePK m_rechargePK;
  CMilkyDating m_milkyDating;
  CXosBattle m_xosBattle;
  CMidAutumn m_midAutumn;
  CFairySmelt m_fairySmelt;
  CFinancePlan m_financePlan;
  CSpringAct m_springAct;
  CHappy7 m_happy7;
  CMutualHelp m_mutualHelp;
  CAniversary m_aniversary;
  CSchoolActivity m_schoolActivity;
  CBrickDig m_brickDig;
  CKoiNationDay m_koiNationDay;
  CChristmasGift m_christmasGift;
  CVigourShop m_vigourShop;
  CDonate m_donate;

  // The tick source's time the last actor effect started; the wait runs
  // while m_bActorEffectWait is set (a tick of 0 is a valid time).
  std::uint32_t m_dwActorEffectTick = 0;
  bool m_bStarted = false;  // between (2, 1) and (2, 4)
  bool m_bActorEffectWait = false;
  std::unordered_map<std::int32_t, std::int32_t> m_mapActorEffect;
  std::map<std::int32_t, stCommonIcon> m_mapCommonIcon;
  IImage* m_apNumberImage[3] = {};
  std::map<std::string, stWidgetEffect> m_mapWidgetEffect;

  bool m_bPostBoardPending = false;
  std::int32_t m_anPendingPostBoard[9] = {};
  std::int32_t m_nPostBoardCount = 0;
  bool m_bPostBoardCapped = false;
  std::int32_t m_nPostBoardValue = 0;

  std::int32_t m_nCurMapType = 0;

  // The countdown record as the server sent it, the value after it, the
  // tick of its start and of its last refresh.
  unsigned char m_stPWorldTimer[80] = {};
  std::int32_t m_nPWorldTimerExtra = 0;
  std::uint32_t m_dwPWorldTimerTick = 0;
  std::uint32_t m_dwTimerRefreshTick = 0;
  bool m_bTimerRefreshSeen = false;

  CPVPBattle m_pvpBattle;
  CPreffle m_preffle;
};

inline CRealmworks* CHubMember::Hub() { return CSingleton<CRealmworks>::GetSingleton(); }

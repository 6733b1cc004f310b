#pragma once
// The general game-logic module: world entry and map loading, keep-alive
// and delay measurement, clock synchronisation, the quality report, the
// award list, connection loss, and its companions (settings, character
// configuration, credits, anti-bot question). Script functions and
// developer keys live in PlaycoreScript.cpp, custom drawing in
// PlaycoreDraw.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel.h"
#include "game/core/RoleConfig.h"
#include "protocol/game/Messages.h"
#include "host/world/Actors.h"
#include "contracts/Chartwise.h"
#include "host/ui/Device.h"
#include "host/ui/DrawDevice.h"
#include "host/world/Effects.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "host/data/ItemService.h"
#include "contracts/Logonry.h"
#include "host/net/NetEngine.h"
#include "contracts/Playcore.h"
#include "host/data/RecordTable.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Social.h"
#include "host/net/Sync.h"
#include "host/world/World.h"

class CSystemSettings;
class CCredits;
class CCheatingAuth;
struct stScriptState;
class IImage;


// The host modules the module keeps for its lifetime.
struct stPlaycoreHost {
  ILoginMgr* pLoginMgr = nullptr;
  IMapLoader* pMapLoader = nullptr;
  ICamera* pCamera = nullptr;
  IDevice* pDevice = nullptr;
  IModuleDirectory* pDirectory = nullptr;
  IGameUI* pUI = nullptr;
  IInfoSystem* pInfo = nullptr;
  IResourceMgr* pRecords = nullptr;
  IRemindSystem* pRemind = nullptr;
  IMapEvent* pMapEvent = nullptr;
  IEffectDisplay* pEffectDisplay = nullptr;
  IAvatarDisplay* pAvatarDisplay = nullptr;
  IItemService* pItemService = nullptr;
  IStatModule* pStatModule = nullptr;
  IValueSource* pCounters = nullptr;
  IActorMgr* pActorMgr = nullptr;
  ISync* pSync = nullptr;
  IDrawDevice* pDrawDevice = nullptr;
  IMapData* pMapData = nullptr;
  INPCSystem* pNpc = nullptr;
  INetEngine* pNet = nullptr;
  IFamily* pFamily = nullptr;
  IRegionBlock* pRegionBlock = nullptr;
  IPortraitModule* pPortrait = nullptr;
  ITerritory* pTerritory = nullptr;
  IInputMgr* pInput = nullptr;
};

// One pending award: the 299-byte record as the server sent it.
struct stAward {
  unsigned char bytes[game_msg::kAwardRecordSize] = {};
  std::int64_t Id() const;
  int Kind() const { return bytes[8]; }
  int Value(int nKind) const;  // kind 0: byte 81, kind 1: byte 85
};

class CPlaycore : public TModuleHelper<IPlaycore>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CPlaycore> {
  MV_DECLARE_EVENT_MAP()

 public:
  CPlaycore();
  ~CPlaycore() override;

  // IPlaycore
  int GetRoleConfig(const char* szKey) override { return m_roleConfig.Get(szKey); }
  void SetRoleConfig(const char* szKey, int nValue) override { m_roleConfig.Set(szKey, nValue); }
  int GetCurMapId() override { return m_nCurMapId; }
  int GetNetDelay() override { return m_host.pNet != nullptr ? m_host.pNet->GetMs() : 0; }
  int* GetScreenSize(int* pOut) override;
  int* GetUISize(int* pOut) override;
  std::int64_t GetSyncTime() override;

  int Update(unsigned nElapsedMs) override;

  // For the companions and the script functions.
  const stPlaycoreHost& Host() const { return m_host; }
  IKernel* Kernel() const { return GetKernel(); }
  // The actor manager, found through the module directory on first use.
  IActorMgr* ActorMgr();
  IActor* MainActor();
  CSystemSettings* Settings() const { return m_pSettings.get(); }
  CCheatingAuth* CheatingAuth() const { return m_pCheatingAuth.get(); }
  CCredits* Credits() const { return m_pCredits.get(); }
  CRoleConfig& RoleConfig() { return m_roleConfig; }
  // What the script functions keep between calls (PlaycoreInternal.h).
  stScriptState& ScriptState() { return *m_pScriptState; }
  IImage* StartupImage() const { return m_pStartupImage; }
  const std::vector<stAward>& Awards() const { return m_awards; }
  // The name of the current map (cached by id).
  const std::string& CurMapName();
  // A kernel command to a host module: (target's id, class, id, p1..p4).
  void CommandTo(IModule* pTarget, int nClass, int nId, EventParam p1, EventParam p2, EventParam p3, EventParam p4);
  // Logger line at level 4 with this file as the source.
  void LogLine(const char* szText);
  bool IsState(const char* szState) const;

 private:
  int OnStart(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnEnterWorld(stEvent* pEvent);
  int OnReEnter(stEvent* pEvent);
  int OnAnswerOne(stEvent* pEvent);
  int OnMapChange(stEvent* pEvent);
  int OnTimeSyncAnswer(stEvent* pEvent);
  int OnKey(stEvent* pEvent);
  int OnConnectionLost(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);
  int OnSoundSettings(stEvent* pEvent);
  int OnKeepAliveAnswer(stEvent* pEvent);
  int OnAwardList(stEvent* pEvent);
  int OnAttributeStart(stEvent* pEvent);
  int OnCheatingQuestion(stEvent* pEvent);
  int OnQualitySetup(stEvent* pEvent);
  int OnLinkButton(stEvent* pEvent);
  int OnServerFlag(stEvent* pEvent);
  int OnOptionReply(stEvent* pEvent);
  int OnDisplayChange(stEvent* pEvent);

  void FindHostModules();
  void RegisterUi();
  // The map file path of a map id into strPath; false when it does not fit.
  bool MapPath(int nMapId, std::string& strPath) const;
  // Loads the map (falling back to map 1) and its blocking data; the id of
  // the loaded map, or -1 when neither loads. szFailText starts the log
  // line of a failed load.
  int LoadMapWithFallback(int nLoadId, const char* szFailText, const char* szBlockFailText, std::string& strPath);
  void OpenLoadingPage(int nLow, int nHigh);
  void AnnounceFirstAward();
  void ResetQuality();
  void SampleQuality(unsigned nMs);
  void WriteDisconnectLogs();

  stPlaycoreHost m_host;
  int m_nCurMapId = 0;
  int m_nMapNameId = -1;
  std::string m_strMapName;
  std::unique_ptr<CSystemSettings> m_pSettings;
  CRoleConfig m_roleConfig;
  std::unique_ptr<CCredits> m_pCredits;
  std::unique_ptr<CCheatingAuth> m_pCheatingAuth;
  std::unique_ptr<stScriptState> m_pScriptState;
  IImage* m_pStartupImage = nullptr;

  unsigned m_nKeepAliveMs = 0;
  std::uint32_t m_nKeepAliveSentAt = 0;
  bool m_bKeepAlivePending = false;
  unsigned m_nTimeSyncMs = 0;
  std::uint32_t m_nEntryTick = 0;
  bool m_bNetSwitchPending = false;

  std::vector<stAward> m_awards;

  struct stQuality {
    int nPeriodSec = 0;
    int nThresholdMs = 0;
    int nMinFps = 0, nMaxFps = 0, nMinDelay = 0, nMaxDelay = 0, nOverThreshold = 0;
    float fMeanFps = 0, fMeanDelay = 0;
    int nSamples = 0;
    unsigned nSinceReportMs = 0;
    unsigned nSecondMs = 0;
  } m_quality;

  bool m_bLinkButton = false;
};

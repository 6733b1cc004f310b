#pragma once
// The loading page shown while the client enters the world: picture, tip,
// progress in five weighted phases, an optional colour fade, and the watch
// on the wait for a zone server.
#include <cstdint>
#include <string>

#include "framework/kernel.h"

class IDisplay;
class IDrawDevice;
class IGameUI;
class IImage;
class IResourceMgr;

class ILoadingMgr : public IModule {
 public:
  // Fade mode 0 in, 1 out; colour RGB in the low 24 bits; restarts the fade.
  virtual void SetLoadingParams(int nMode, std::uint32_t nColour, unsigned nDurationMs) = 0;
};

class CLoadingMgr : public TModuleHelper<ILoadingMgr>,
                    public IEventListener,
                    public IUpdateAble,
                    public CSingleton<CLoadingMgr> {
  MV_DECLARE_EVENT_MAP()

 public:
  ~CLoadingMgr() override { ReleaseImages(); }
  void SetLoadingParams(int nMode, std::uint32_t nColour, unsigned nDurationMs) override;
  int Update(unsigned nElapsedMs) override;

  // Arms or disarms the zone-wait watch.
  void SetZoneWait(bool bWait);
  bool IsThirdPhaseDone() const { return s_bThirdPhaseDone; }
  bool IsActive() const { return m_bActive; }
  static const std::string& CurrentTip() { return s_strTip; }

  static constexpr int kPhases = 5;
  static constexpr int kTimedMs = 3000;
  static constexpr unsigned kZoneWaitMs = 60000;
  static constexpr unsigned kStalledMs = 60000;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnStart(stEvent* pEvent);
  int OnPhase(stEvent* pEvent);
  int OnStep(stEvent* pEvent);
  int OnFinish(stEvent* pEvent);

  void Finish();
  void ChoosePictures(int nMapId);
  void ReleaseImages();
  void Progress();
  void Draw(int nShown, int nTotal);
  bool InGameState();
  EventParam ClientSize();
  void NotifyFirstDraw();

  static int OnDrawPage(void* pRecord, EventParam nControl, EventParam, EventParam);
  static int OnDrawFade(void* pRecord, EventParam nControl, EventParam, EventParam);
  static int lua_GetTip(lua_State* L);

  IGameUI* m_pUI = nullptr;
  IDisplay* m_pDisplay = nullptr;
  IDrawDevice* m_pDraw = nullptr;
  IResourceMgr* m_pResources = nullptr;
  IImage* m_pBarFill = nullptr;
  IImage* m_pBarFrame = nullptr;
  IImage* m_pTipPanel = nullptr;
  IImage* m_pBackground = nullptr;
  bool m_bCounted = false;
  bool m_bActive = false;
  bool m_bFinished = false;
  int m_nElapsedMs = 0;
  int m_nMapId = 0;
  int m_nPhaseTotal[kPhases] = {};
  int m_nPhaseDone[kPhases] = {};
  int m_nPhase = 0;
  int m_nShown = 0;
  std::uint32_t m_nFadeColour = 0;
  int m_nFadeMode = 0;
  unsigned m_nFadeElapsed = 0;
  unsigned m_nFadeDuration = 0;
  int m_nLastZoneId = 0;
  bool m_bZoneChanged = false;
  bool m_bZoneWait = false;
  unsigned m_nZoneWaitTick = 0;
  bool m_bZoneWaitShown = false;
  bool m_bFirstPaint = false;

  static inline bool s_bThirdPhaseDone = false;
  static inline std::string s_strTip;
  static inline unsigned s_nStalledMs = 0;
};

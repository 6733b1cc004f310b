#pragma once
// The radar: the map picture around the player with the points of the
// map data within 75 pixels, rim arrows for distant teammates, the walk's
// destination and the player's facing, the highlighted area, and labels
// set by clicks and shared with the team. Drawing and the tooltip live in
// RadarDraw.cpp.
#include <string>
#include <vector>

#include "framework/kernel.h"
#include "host/world/Actors.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "contracts/Logonry.h"
#include "contracts/Playcore.h"
#include "host/data/RecordTable.h"
#include "host/net/Sync.h"
#include "host/ui/UICallbacks.h"
#include "host/core/DebugLog.h"
#include "host/world/ActorParts.h"
#include "host/world/AreaMarker.h"
#include "host/world/MiniMap.h"
#include "host/world/PathModule.h"
#include "contracts/Chartwise.h"

class IImage;

class IRadarMap : public IModule {
 public:
  // Replaces the label of the same type, sub-type and id, then shares it.
  virtual void AddLabel(const stMapPoint* pLabel) = 0;
  virtual int GetLabelCount() = 0;
  virtual stMapPoint* GetLabel(int i) = 0;
};

// A point to draw, where, and how (the nVariant of IMapData::DrawPoint).
struct stRadarMarker {
  stMapPoint point;
  int nScreenX = 0;
  int nScreenY = 0;
  int nVariant = 0;
};

// A direction arrow. The arrows are drawn at 0.8 of their icon's size.
struct stRadarArrow {
  int nDir = 0;
  int nX = 0;
  int nY = 0;
  float fScale = 0.8f;
  int nIcon = 0;
};

struct stRadarHost {
  IGameUI* pUI = nullptr;
  ILoginMgr* pLoginMgr = nullptr;
  IMapData* pMapData = nullptr;
  IDrawDevice* pDrawDevice = nullptr;
  IMiniMap* pMiniMap = nullptr;
  IActorMgr* pActorMgr = nullptr;
  IInputMgr* pInput = nullptr;
  ISync* pSync = nullptr;
  IAreaMarker* pArea = nullptr;
  IPathModule* pPath = nullptr;
  IPlaycore* pPlaycore = nullptr;
  IResourceMgr* pResources = nullptr;
  IModule* pTips = nullptr;
  IDebugLog* pDebugLog = nullptr;
};

class CRadarMap : public TModuleHelper<IRadarMap>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CRadarMap> {
  MV_DECLARE_EVENT_MAP()

 public:
  CRadarMap();
  ~CRadarMap() override;

  void AddLabel(const stMapPoint* pLabel) override;
  int GetLabelCount() override { return static_cast<int>(m_labels.size()); }
  stMapPoint* GetLabel(int i) override;
  int Update(unsigned nElapsedMs) override;

  // Script functions.
  void InitRect(int x, int y, int w, int h) { m_rect = {x, y, w, h}; }
  void SetLabelAtCursor();
  void GmMoveToCursor(int ox, int oy);
  void MoveTo(int x, int y);
  // The clock text and the seconds to the next full minute.
  std::string Clock(int* pSecondsLeft);

  // UI callbacks.
  int Draw(const stDrawDialogRecord* pRecord, IUIControl* pControl);
  int Tooltip(stTooltipRecord* pRecord);

  const std::vector<stRadarMarker>& Markers() const { return m_markers; }
  const std::vector<stRadarArrow>& Arrows() const { return m_arrows; }

 private:
  struct stRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // World units per radar pixel at the current zoom.
  struct stScale {
    double sx = 0, sy = 0;
    const stMiniMapInfo* pInfo = nullptr;
  };

  int OnStart(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnTeammateLabel(stEvent* pEvent);

  void PutLabel(const stMapPoint& label);
  bool CurrentScale(stScale& scale) const;
  // The world position under a radar position (from the rectangle's top
  // left); false without what it needs.
  bool WorldAt(int mx, int my, int* pX, int* pY) const;

  // Drawing (RadarDraw.cpp).
  void DrawRadar(int x, int y, int w, int h);
  void Refresh(const stScale& scale, int nSrcX, int nSrcY, int x, int y, int cx, int cy, IActorMotion* pMotion);
  void AddRimArrow(long long dx, long long dy, int cx, int cy, int nRadius, int nIcon);
  void DrawMarkers();
  void DrawArrows(int cx, int cy, int nHalfWidth);
  void DrawArea(const stScale& scale, int nSrcX, int nSrcY, int x, int y, int cx, int cy);
  float Zoom() const { return m_nZoom > 0 ? 1.0f : 0.5f; }

  stRadarHost m_host;
  IRecordTable* m_pPortraits = nullptr;
  IImage* m_pFrame = nullptr;
  std::vector<stMapPoint> m_labels;
  stRect m_rect;
  int m_nZoom = 1;
  std::vector<stRadarMarker> m_markers;
  std::vector<stRadarArrow> m_arrows;
  // One radar per plug-in: these are the plug-in's counters.
  int m_nRefreshCounter = 0;
  int m_nLabelBlink = 0;
  int m_nMarkBlink = 0;
};

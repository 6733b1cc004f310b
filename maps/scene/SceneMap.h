#pragma once
// The scene map: the picture of the current or a chosen map scrolled in
// its view, with the map points, exits, the route of the automatic walk
// and patrol NPC names; clicks into walks, the tooltip and the developer
// overlay. The lists beside the picture and the letter jump live in
// SceneMapLists.cpp, the reply, periodic requests and guild war in
// GuildWar.cpp, the drawing in SceneMapDraw.cpp, the script functions in
// SceneMapScript.cpp.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "framework/kernel.h"
#include "host/world/Actors.h"
#include "host/net/DownloadLogic.h"
#include "host/ui/DrawDevice.h"
#include "host/ui/GameUI.h"
#include "host/ui/Input.h"
#include "contracts/Logonry.h"
#include "host/data/RecordTable.h"
#include "host/world/Social.h"
#include "host/net/Sync.h"
#include "host/ui/UICallbacks.h"
#include "host/data/VFile.h"
#include "host/core/DebugLog.h"
#include "host/world/ActorParts.h"
#include "host/world/NpcMarks.h"
#include "host/world/PathModule.h"
#include "contracts/Chartwise.h"
#include "protocol/maps/Messages.h"

class IImage;

struct stMapRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
};

class ISceneMap : public IModule {
 public:
  virtual stMapRect* GetViewRect() = 0;
  virtual stMapRect* GetMapRect() = 0;
  virtual stMapRect* GetScrollRect() = 0;
};

// Scene classes (GetSceneClass).
enum SceneClass : int {
  kSceneNone = 0,
  kSceneGuildWar = 1,
  kSceneBattle = 2,
  kSceneChaosBattlefield = 3,
  kSceneArena = 4,
};

// One own-side member of the guild war, as the map data shows it.
struct stGuildWarMember {
  char szName[33] = {};
  int nX = 0;
  int nY = 0;
};

// The three lists beside the picture.
enum SceneListKind : int { kListNpcsLow = 0, kListNpcsHigh = 1, kListExits = 2 };

struct stSceneMapHost {
  INpcMarkModule* pNpcMarks = nullptr;
  IGameUI* pUI = nullptr;
  ILoginMgr* pLoginMgr = nullptr;
  IDebugLog* pDebugLog = nullptr;
  IDownloadLogic* pDownload = nullptr;
  IInputMgr* pInput = nullptr;
  IMapData* pMapData = nullptr;
  IDrawDevice* pDrawDevice = nullptr;
  IVFile* pFiles = nullptr;
  IActorMgr* pActorMgr = nullptr;
  IScript* pScript = nullptr;
  IResourceMgr* pResources = nullptr;
  IPathModule* pPath = nullptr;
  ISync* pSync = nullptr;
  IFamily* pFamily = nullptr;
};

class CSceneMap : public TModuleHelper<ISceneMap>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CSceneMap> {
  MV_DECLARE_EVENT_MAP()

 public:
  CSceneMap();
  ~CSceneMap() override;

  stMapRect* GetViewRect() override { return &m_view; }
  stMapRect* GetMapRect() override { return &m_mapRect; }
  stMapRect* GetScrollRect() override { return &m_scroll; }
  int Update(unsigned nElapsedMs) override;

  // What the map data reads.
  int GetSceneClass();
  const std::vector<stGuildWarMember>& GuildWarMembers();

  // Script functions (SceneMapScript.cpp calls these).
  void SetView(int x, int y, int w, int h, bool bReset);
  bool ShowMap(int nMapId);
  bool IsCurrentMap();
  bool IsOpenWorld();
  void ClearMarks();
  void ResumeWalk();
  void SwitchOverlay();
  void WalkToCursor();
  void Press(bool bDown);
  void GrabOverlay(bool bDown);
  int ListCount(int nKind);
  void SelectRow(int nKind, int nRow);
  void WalkToRow(int nKind, int nRow);
  // Pushes the guild-war table (or nil, or nothing); the number pushed.
  int PushGuildWarInfo(lua_State* L);

  // UI callbacks.
  int DrawPicture(const stDrawDialogRecord* pRecord, IUIControl* pControl);
  int DrawOverlay(const stDrawDialogRecord* pRecord, IUIControl* pControl);
  int DrawRow(const stDrawCellRecord* pRecord);
  int Tooltip(stTooltipRecord* pRecord);
  int LetterJump(stKeyRecord* pRecord);
  int PanelQuery(stPanelQueryRecord* pRecord);

  // Mapping between world, picture and screen (for tests and the views).
  bool WorldToPicture(int wx, int wy, int* pX, int* pY) const;
  void CursorToWorld(int cx, int cy, int* pX, int* pY) const;
  void ScrollBy(int dx, int dy);
  const stSceneMapHost& Host() const { return m_host; }
  int ShownMap() const { return m_nShownMap; }

 private:
  int OnStart(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMouseMove(stEvent* pEvent);
  int OnMouseDown(stEvent* pEvent);
  int OnMouseUp(stEvent* pEvent);
  int OnRouteStart(stEvent* pEvent);
  int OnRouteStop(stEvent* pEvent);
  int OnSceneReset(stEvent* pEvent);
  int OnReply(stEvent* pEvent);

  void FindHostModules();
  void MakeImages();
  void ReleaseImages();
  void RegisterUi();
  void LoadWorldBoxes();
  IImage* GetPicture(int nMapId);
  void ReadWorldSize(int nMapId);
  bool SceneFlag();
  float Scale() const { return static_cast<float>(m_nZoomLevel) / m_fZoomBase; }
  void ResetZoom();
  bool CursorOnMap(int cx, int cy) const;
  bool PictureVisible(int px, int py) const;
  // Screen position of a picture position.
  void PictureToScreen(int px, int py, int* pX, int* pY) const;
  bool CursorPos(int* pX, int* pY) const;
  // The overlay grab; true when a drag started.
  bool StartOverlayDrag(bool bDown);
  void OverlayCorners(int* pAx, int* pAy, int* pBx, int* pBy) const;
  void WalkTo(const stMapPoint& point, int nMapId);

  // Drawing (SceneMapDraw.cpp).
  void DrawPoints(IActor* pMain);
  void DrawPatrolPlates();
  void DrawRoute(IActor* pMain);
  void DrawDots(int sx, int sy, int ex, int ey);
  void DrawDot(int x, int y);
  bool ScreenOf(int wx, int wy, int* pX, int* pY) const;

  // Lists (SceneMapLists.cpp).
  bool IsHiddenOnMap98(int nNpcId) const;
  stMapPoint* RowPoint(int nKind, int nRow);
  stMapPoint* VisibleNpc(int nRow);
  int VisibleNpcCount();
  const char* RowText(const stMapPoint& point);
  bool NearestPoint(stMapPoint& out);

  // Guild war and requests (GuildWar.cpp).
  void RunPeriodicRequests(unsigned nElapsedMs);
  void SendPeriodicRequest(int nSceneClass);
  void OnPatrolReply(const CByteReader& body, int nOp);
  void OnGuildWarReply(const CByteReader& body, int nOp);

  stSceneMapHost m_host;
  IRecordTable* m_pPortraits = nullptr;
  IRecordTable* m_pMaps = nullptr;
  IRecordTable* m_pScores = nullptr;
  IImage* m_rowIcons[4] = {};
  IImage* m_pDot = nullptr;
  IImage* m_pPlate = nullptr;

  stMapRect m_view, m_mapRect, m_scroll, m_ctrl;
  float m_fZoomBase = 1.0f;
  int m_nZoomLevel = 1;
  int m_nShownMap = 0;
  int m_nWorldW = -1, m_nWorldH = -1;

  int m_nLastKind = kListNpcsLow;
  int m_selected[3] = {};

  bool m_bFollowing = false;
  IActorRoute* m_pRoute = nullptr;
  stWorldPos m_start{-1, -1};
  stWorldPos m_follow{-1, -1};
  int m_nFollowMap = 0;

  std::map<int, IImage*> m_pictures;
  std::map<int, stMapRect> m_boxes;

  bool m_bOverlay = false;
  bool m_bDragging = false;
  int m_nDragMode = 0;  // 1 move, 0 resize
  stMapRect m_box;
  stMapRect m_dragBox;
  int m_nDragX = 0, m_nDragY = 0;

  int m_nCountdownMs = 0;
  std::array<std::uint8_t, maps_msg::kGuildWarStateSize> m_guildWar{};
  std::array<std::uint8_t, maps_msg::kGuildWarRivalSize> m_rival{};
  bool m_bLeftSide = false;
  std::vector<stGuildWarMember> m_members;  // rebuilt from m_guildWar on each read
  char m_szRowText[32] = {};

  // One module per plug-in: these are the plug-in's drag state, flag cache
  // and dot size.
  bool m_bDragScroll = false;
  int m_nLastMouseX = -1, m_nLastMouseY = -1;
  bool m_bFlagCached = false;
  int m_nFlagMapId = 0;
  bool m_bSceneFlag = false;
  int m_nDotW = -1, m_nDotH = -1;
};

/*
 * Keeps the state of a scrolled map picture and converts between world, picture and screen
 * positions. OnStart looks up the host modules first, because the images, the UI registration and
 * the world boxes depend on them. ShowMap then chooses the box and world size that the conversions
 * work with, while mouse events and Update turn cursor movement into scrolling or into dragging
 * the overlay box. Route events store the target of a walk so that ResumeWalk can take it up
 * again, and a scene reset drops the cached pictures.
 */
#include "maps/scene/SceneMap.h"

#include <lua.hpp>

#include <algorithm>

#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "maps/common/MapMath.h"
#include "maps/scene/SceneMapTexts.h"
#include "platform/Files.h"
#include "protocol/maps/Files.h"

MV_BEGIN_EVENT_MAP(CSceneMap)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CSceneMap::OnStart)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CSceneMap::OnRelease)
  MV_EVENT(maps_events::kMouseClass, maps_events::kMouseMove, &CSceneMap::OnMouseMove)
  MV_EVENT(maps_events::kMouseClass, maps_events::kMouseDown, &CSceneMap::OnMouseDown)
  MV_EVENT(maps_events::kMouseClass, maps_events::kMouseUp, &CSceneMap::OnMouseUp)
  MV_EVENT(maps_events::kRouteClass, maps_events::kRouteStartA, &CSceneMap::OnRouteStart)
  MV_EVENT(maps_events::kRouteClass, maps_events::kRouteStartB, &CSceneMap::OnRouteStart)
  MV_EVENT(maps_events::kRouteClass, maps_events::kRouteStopA, &CSceneMap::OnRouteStop)
  MV_EVENT(maps_events::kRouteClass, maps_events::kRouteStopB, &CSceneMap::OnRouteStop)
  MV_EVENT(maps_events::kSceneResetClass, maps_events::kSceneResetId, &CSceneMap::OnSceneReset)
  MV_EVENT(2700, maps_msg::kMsgScene, &CSceneMap::OnReply)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CSceneMap, CreateSceneMap)

void RegisterSceneMapUi(IGameUI* pUI, int nModuleId);  // SceneMapScript.cpp

namespace {
constexpr stMapRect kDefaultBox{0, 0, 745, 550};
constexpr int kSharedMapId = 1;  // maps 901 to 904 use its files
constexpr const char* kReportSource = "SceneMap";
constexpr int kReportIconsLine = 342, kReportModulesLine = 346;
// The world boxes are script values: their checks report as the script
// values' own (a value that is no array, an element that is no number).
constexpr const char* kValueSource = ".\\variant";
constexpr int kValueNoArrayLine = 124, kValueNoNumberLine = 27;

// Only the files are shared: map 902 opens those of map 1, but its box and its cached picture are
// still looked up under 902.
int FileMapId(int nMapId) { return nMapId >= 901 && nMapId <= 904 ? kSharedMapId : nMapId; }

// The numbers of the sequence on top of the Lua stack, at most nMax of
// them, truncated to int; a value that is no sequence, or an element that
// is no number, is reported and left out. The count of elements read.
int ReadIntArray(IKernel* pKernel, lua_State* L, int* pValues, int nMax) {
  if (!lua_istable(L, -1)) {
    MV_REPORT_FAILED_AT(pKernel, kValueSource, kValueNoArrayLine);
    return 0;
  }
  int nCount = 0;
  for (int i = 1; i <= nMax; ++i) {
    lua_rawgeti(L, -1, i);
    const int nType = lua_type(L, -1);
    if (nType == LUA_TNIL) {
      lua_pop(L, 1);
      break;
    }
    // An element of another type leaves the caller's value in its slot and still counts, so later
    // numbers keep their places: {5, "a", 7} read over {0, 0, 800, 600} gives {5, 0, 7, 600} and
    // returns 3.
    if (nType == LUA_TNUMBER) {
      pValues[i - 1] = TruncToInt(lua_tonumber(L, -1));
    } else {
      MV_REPORT_FAILED_AT(pKernel, kValueSource, kValueNoNumberLine);
    }
    lua_pop(L, 1);
    nCount = i;
  }
  return nCount;
}
}  // namespace

CSceneMap::CSceneMap() = default;

// The images outlive the release event (a later start draws with them)
// and go with the module.
CSceneMap::~CSceneMap() {
  ReleaseImages();
  for (auto& entry : m_pictures) {
    if (entry.second != nullptr) entry.second->Release();
  }
}

void CSceneMap::FindHostModules() {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_host.pNpcMarks = FindModuleQuiet<INpcMarkModule>(pMgr, MV_KEY(kNpcMark));
  m_host.pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_host.pLoginMgr = FindModuleQuiet<ILoginMgr>(pMgr, MV_KEY(kLoginMgr));
  m_host.pDebugLog = FindModuleQuiet<IDebugLog>(pMgr, MV_KEY(kDebugLog));
  m_host.pDownload = FindModuleQuiet<IDownloadLogic>(pMgr, keys::kDownloadLogic);
  m_host.pInput = FindModuleQuiet<IInputMgr>(pMgr, MV_KEY(kInputMgr));
  m_host.pMapData = FindModuleQuiet<IMapData>(pMgr, MV_KEY(kMapData));
  m_host.pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_host.pFiles = FindModuleQuiet<IVFile>(pMgr, MV_KEY(kVFile));
  m_host.pActorMgr = FindModuleQuiet<IActorMgr>(pMgr, MV_KEY(kActorMgr));
  m_host.pScript = FindModuleQuiet<IScript>(pMgr, MV_KEY(kScript));
  m_host.pResources = FindModuleQuiet<IResourceMgr>(pMgr, MV_KEY(kResourceMgr));
  m_host.pPath = FindModuleQuiet<IPathModule>(pMgr, MV_KEY(kPathModule));
  m_host.pSync = FindModuleQuiet<ISync>(pMgr, MV_KEY(kSync));
  m_host.pFamily = FindModuleQuiet<IFamily>(pMgr, keys::kFamily);
  IRecordLoader* pLoader = FindModuleQuiet<IRecordLoader>(pMgr, MV_KEY(kRecordLoader));
  // Without a loader the table pointers stay as they were, null on a first start, which is why
  // SceneFlag tests m_pMaps.
  if (pLoader != nullptr) {
    m_pPortraits = pLoader->LoadTable(UnscrambleText(maps_files::kPortraitTable));
    m_pMaps = pLoader->LoadTable(UnscrambleText(maps_files::kMapTable));
    m_pScores = pLoader->LoadTable(UnscrambleText(maps_files::kGuildWarScoreTable));
  }
}

void CSceneMap::ReleaseImages() {
  // Goes through the addresses of the members so that each one is nulled after its release; a
  // second call, as from the destructor, then releases nothing twice.
  for (IImage** ppImage : {&m_rowIcons[0], &m_rowIcons[1], &m_rowIcons[2], &m_rowIcons[3], &m_pDot, &m_pPlate}) {
    if (*ppImage != nullptr) (*ppImage)->Release();
    *ppImage = nullptr;
  }
}

void CSceneMap::MakeImages() {
  // A second start makes them afresh.
  ReleaseImages();
  IDrawDevice* pDevice = m_host.pDrawDevice;
  // All six images stay null here, and OnStart reports that.
  if (pDevice == nullptr) return;
  using namespace scenemap_texts;
  const char* const rows[4] = {kRowIcon1, kRowIcon2, kRowIcon3, kRowIcon4};
  for (int i = 0; i < 4; ++i) m_rowIcons[i] = CreateIImageByPath(pDevice, UnscrambleText(rows[i]), 0, 0, 0);
  m_pDot = CreateIImageByPath(pDevice, UnscrambleText(kRouteDot), 0, 0, 0);
  m_pPlate = CreateIImageByPath(pDevice, kNamePlate, 0, 0, 0);
}

int CSceneMap::OnStart(stEvent*) {
  FindHostModules();
  MakeImages();
  IKernel* pKernel = GetKernel();
  // Missing icons or modules are reported but do not stop the start, which goes on and returns 0.
  // Code that runs later can therefore meet null pointers.
  if (std::any_of(std::begin(m_rowIcons), std::end(m_rowIcons), [](IImage* p) { return p == nullptr; })) {
    MV_REPORT_FAILED_AT(pKernel, kReportSource, kReportIconsLine);
  }
  // Covers only part of what was looked up: map data, download, sync, family, the map and score
  // tables and the name plate are not tested here.
  const bool bAllThere = m_host.pDebugLog && m_host.pUI && m_host.pLoginMgr && m_host.pActorMgr && m_pPortraits &&
                         m_host.pInput && m_host.pDrawDevice && m_host.pFiles && m_pDot && m_host.pNpcMarks &&
                         m_host.pScript && m_host.pResources && m_host.pPath;
  if (!bAllThere) MV_REPORT_FAILED_AT(pKernel, kReportSource, kReportModulesLine);
  if (m_host.pUI != nullptr) RegisterSceneMapUi(m_host.pUI, GetId());
  if (m_host.pScript != nullptr) LoadWorldBoxes();
  return 0;
}

int CSceneMap::OnRelease(stEvent*) {
  // Uses the same module id that OnStart registered with, so the two must stay paired.
  if (m_host.pUI != nullptr) m_host.pUI->UnregisterAll(GetId());
  return 0;
}

void CSceneMap::LoadWorldBoxes() {
  lua_State* L = m_host.pScript->GetLuaState();
  // Four slots are the deepest nesting below: the global, one entry, its rect and one number that
  // ReadIntArray pushes.
  if (L == nullptr || !lua_checkstack(L, 4)) return;
  const char* szKeyId = UnscrambleText(scenemap_texts::kBoxKeyId);
  const char* szKeyRect = UnscrambleText(scenemap_texts::kBoxKeyRect);
  // The loop tests the top of the stack on each pass, so every pass has to pop what it pushed and
  // leave this global on top. If it is no table, the loop does not run at all.
  lua_getglobal(L, UnscrambleText(scenemap_texts::kBoxGlobal));
  // An array of {id = map id, rect = {x, y, w, h}}, up to its first hole.
  for (int i = 1; lua_istable(L, -1); ++i) {
    lua_rawgeti(L, -1, i);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      break;
    }
    // An entry whose id is missing or no number is stored under 0.
    int nId = 0;
    // An entry without a rect, or with a short one, keeps these values for what it lacks. A map
    // with no entry at all gets kDefaultBox in ShowMap instead.
    int values[4] = {0, 0, 800, 600};
    if (lua_istable(L, -1)) {
      lua_getfield(L, -1, szKeyId);
      if (lua_type(L, -1) == LUA_TNUMBER) {
        nId = TruncToInt(lua_tonumber(L, -1));
      } else {
        MV_REPORT_FAILED_AT(GetKernel(), kValueSource, kValueNoNumberLine);
      }
      lua_pop(L, 1);
      lua_getfield(L, -1, szKeyRect);
      // A missing rect is passed over without a report; any other value that is no table is
      // reported by ReadIntArray.
      if (!lua_isnil(L, -1)) ReadIntArray(GetKernel(), L, values, 4);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // The first box of a map id stays.
    m_boxes.emplace(nId, stMapRect{values[0], values[1], values[2], values[3]});
  }
  lua_pop(L, 1);
}

// Brings Scale() back to 1, so that one picture pixel covers one screen pixel.
void CSceneMap::ResetZoom() {
  m_fZoomBase = 1.0f;
  m_nZoomLevel = 1;
}

void CSceneMap::SetView(int x, int y, int w, int h, bool bReset) {
  m_view = {x, y, w, h};
  // In m_scroll, x and y are the offset into the picture and w and h the visible size. Without
  // bReset all four stay as they are, even if the view has a new size.
  if (bReset) m_scroll = {0, 0, w, h};
  if (m_host.pMapData != nullptr) m_host.pMapData->SortByName(m_nShownMap, 'a');
}

// Zero stands for the map the player is on. False means that no picture could be had, but by then
// the shown map, box, zoom and scroll have already changed to the new map.
bool CSceneMap::ShowMap(int nMapId) {
  if (nMapId == 0 && m_host.pActorMgr != nullptr) nMapId = m_host.pActorMgr->GetCurMapId();
  m_mapRect = {0, 0, m_view.w, m_view.h};
  ResetZoom();
  m_nShownMap = nMapId;
  // Boxes go by the last four digits of the id: 20015 uses the box of 15, while its picture files
  // are named with the full id.
  auto it = m_boxes.find(nMapId % 10000);
  m_box = it != m_boxes.end() ? it->second : kDefaultBox;
  m_scroll.x = 0;
  m_scroll.y = 0;
  ReadWorldSize(nMapId);
  return GetPicture(m_nShownMap) != nullptr;
}

bool CSceneMap::IsCurrentMap() {
  return m_host.pActorMgr != nullptr && m_nShownMap == m_host.pActorMgr->GetCurMapId();
}

// Asks about the player's map, not the shown one: 9999 / 10000 is 0 and counts as open world,
// 10001 / 10000 is 1 and does not.
bool CSceneMap::IsOpenWorld() { return m_host.pActorMgr != nullptr && m_host.pActorMgr->GetCurMapId() / 10000 == 0; }

void CSceneMap::ReadWorldSize(int nMapId) {
  // These values remain when the file cannot be opened or is too short. WalkToCursor then refuses
  // every position, as no positive coordinate is within -1.
  m_nWorldW = m_nWorldH = -1;
  if (m_host.pFiles == nullptr) return;
  char szPath[260];
  if (SafeSprintf(szPath, sizeof szPath, UnscrambleText(maps_files::kPictureInfoFormat), FileMapId(nMapId)) < 0) return;
  IVFileStream* pStream = m_host.pFiles->Open(szPath, VFILE_READ);
  if (pStream == nullptr) return;
  unsigned char head[maps_files::kInfoSize] = {};
  // Read in the file's parts: two headers, four values, then the size.
  const int parts[] = {32, 20, 16, 4, 4};
  int nAt = 0;
  bool bWhole = true;
  for (int nPart : parts) {
    if (pStream->Read(head + nAt, nPart) != nPart) {
      // Leaves the loop and not the method, so that the stream is still closed before the
      // incomplete data is dropped.
      bWhole = false;
      break;
    }
    nAt += nPart;
  }
  pStream->Close();
  if (!bWhole) return;
  const CByteReader info(head, sizeof head);
  m_nWorldW = info.I32(maps_files::kInfoAtWidth);
  m_nWorldH = info.I32(maps_files::kInfoAtHeight);
}

// The cache owns the reference it returns, so callers must not release it. Failures are not
// cached, and the next call tries again.
IImage* CSceneMap::GetPicture(int nMapId) {
  auto it = m_pictures.find(nMapId);
  if (it != m_pictures.end()) return it->second;
  char szPath[260];
  if (SafeSprintf(szPath, sizeof szPath, UnscrambleText(maps_files::kPictureFormat), FileMapId(nMapId)) < 0) {
    return nullptr;
  }
  bool bPresent = m_host.pFiles != nullptr && m_host.pFiles->Exists(szPath, 3);
  // The download module is asked only when the file was not found.
  if (!bPresent && m_host.pDownload != nullptr) bPresent = m_host.pDownload->IsFileReady(szPath);
  IImage* pPicture = CreateIImageByPath(m_host.pDrawDevice, szPath, 0, 1, 0);
  if (pPicture == nullptr) return nullptr;
  // With the file absent, the picture is kept only if it reports itself ready. Otherwise it is
  // released and left out of the cache, so that a later call can succeed once the file has
  // arrived.
  if (!bPresent && !pPicture->IsReady()) {
    pPicture->Release();
    return nullptr;
  }
  m_pictures[nMapId] = pPicture;
  return pPicture;
}

bool CSceneMap::SceneFlag() {
  // One lookup serves until the shown map changes. The separate m_bFlagCached is needed because
  // m_nFlagMapId starts at 0, which would match a shown map of 0 before anything was looked up.
  if (!m_bFlagCached || m_nFlagMapId != m_nShownMap) {
    m_bFlagCached = true;
    m_nFlagMapId = m_nShownMap;
    const int nKey = m_nShownMap % 10000;
    const void* pRow = m_pMaps != nullptr && nKey >= 0 ? m_pMaps->Find(nKey, 2) : nullptr;
    // A map without a record keeps the answer of the map before.
    if (pRow != nullptr) {
      // A negative row size would turn into a huge one in the cast, so it is raised to 0 first.
      const CByteReader row(pRow, static_cast<std::size_t>(std::max(0, m_pMaps->GetRowSize())));
      m_bSceneFlag = row.U8(maps_files::kMapAtSceneFlag) != 0;
    }
  }
  return m_bSceneFlag;
}

// The world is stretched over the box, not over the whole picture. With a box of x 20 and w 800
// and a world 8000 wide, wx 1000 gives 1000 * 800 / 8000 + 20 = 120, and 240 at scale 2. False
// leaves the outputs unset.
bool CSceneMap::WorldToPicture(int wx, int wy, int* pX, int* pY) const {
  if (m_nWorldW == 0 || m_nWorldH == 0) return false;
  const double s = Scale();
  // The product is formed in 64 bits, since two ints can overflow 32.
  const double fx = static_cast<double>(static_cast<long long>(wx) * m_box.w) / m_nWorldW + m_box.x;
  const double fy = static_cast<double>(static_cast<long long>(wy) * m_box.h) / m_nWorldH + m_box.y;
  *pX = TruncToInt(s * fx);
  *pY = TruncToInt(s * fy);
  return true;
}

// Undoes WorldToPicture after first turning the cursor into a picture position. With that box and
// world, scale 1, no scroll and the control at 0, cursor x 120 gives (120 - 20) * 8000 / 800 =
// 1000.
void CSceneMap::CursorToWorld(int cx, int cy, int* pX, int* pY) const {
  const double s = Scale();
  const double px = (static_cast<double>(m_scroll.x) - m_ctrl.x + cx) / s - m_box.x;
  const double py = (static_cast<double>(m_scroll.y) - m_ctrl.y + cy) / s - m_box.y;
  *pX = TruncToInt(px * m_nWorldW / m_box.w);
  *pY = TruncToInt(py * m_nWorldH / m_box.h);
}

// Expects a position that is already scaled, as WorldToPicture returns it. The sums run in long
// long so that they cannot overflow before they are narrowed.
void CSceneMap::PictureToScreen(int px, int py, int* pX, int* pY) const {
  *pX = ClampToInt(static_cast<long long>(px) - m_scroll.x + m_mapRect.x + m_ctrl.x);
  *pY = ClampToInt(static_cast<long long>(py) - m_scroll.y + m_mapRect.y + m_ctrl.y);
}

// All four edges count as inside, unlike in PictureVisible, which leaves out the right and lower
// ones.
bool CSceneMap::CursorOnMap(int cx, int cy) const {
  const long long x0 = static_cast<long long>(m_view.x) + m_mapRect.x;
  const long long y0 = static_cast<long long>(m_view.y) + m_mapRect.y;
  return x0 <= cx && cx <= x0 + m_mapRect.w && y0 <= cy && cy <= y0 + m_mapRect.h;
}

// With scroll x 0 and w 745, a position of 744 is visible and 745 is not.
bool CSceneMap::PictureVisible(int px, int py) const {
  return m_scroll.x <= px && px < static_cast<long long>(m_scroll.x) + m_scroll.w && m_scroll.y <= py &&
         py < static_cast<long long>(m_scroll.y) + m_scroll.h;
}

bool CSceneMap::CursorPos(int* pX, int* pY) const {
  if (m_host.pInput == nullptr) return false;
  // Held to the drawing limits: the drag's differences stay inside an int.
  const stPoint cursor = ReadCursorPos(m_host.pInput);
  *pX = cursor.x;
  *pY = cursor.y;
  return true;
}

void CSceneMap::ScrollBy(int dx, int dy) {
  IImage* pPicture = GetPicture(m_nShownMap);
  const stTileInfo* pTiles = pPicture != nullptr ? pPicture->GetTileInfo() : nullptr;
  // Without tile sizes there is no limit to scroll against, so the offset stays put.
  if (pTiles == nullptr) return;
  const double z = Scale();
  // Adds up the scaled size tile by tile, because each tile is truncated separately. A total of
  // 1000 in 4 tiles of 250 at scale 0.75 gives 187 + 187 * 3 = 748, not 750. The last tile takes
  // whatever the full ones leave of the total.
  auto span = [z](int nTotal, int nTile, int nCount) {
    const long long nRest = static_cast<long long>(nCount) - 1;
    return static_cast<long long>(TruncToInt((nTotal - static_cast<double>(nTile) * nRest) * z)) +
           static_cast<long long>(TruncToInt(nTile * z)) * nRest;
  };
  auto clampScroll = [](long long nNew, long long nUpper) {
    // The lower bound first: a picture narrower than the view scrolls to
    // a negative offset.
    if (nNew < 0) return 0LL;
    return nNew > nUpper ? nUpper : nNew;
  };
  const long long nWidth = span(pTiles->nTotalWidth, pTiles->nTileWidth, pTiles->nCols);
  const long long nHeight = span(pTiles->nTotalHeight, pTiles->nTileHeight, pTiles->nRows);
  // The offset moves against the drag: pulling the picture 10 pixels to the right lowers x by 10.
  m_scroll.x = ClampToInt(clampScroll(static_cast<long long>(m_scroll.x) - dx, nWidth - m_mapRect.w));
  m_scroll.y = ClampToInt(clampScroll(static_cast<long long>(m_scroll.y) - dy, nHeight - m_mapRect.h));
}

int CSceneMap::OnMouseMove(stEvent* pEvent) {
  const std::uintptr_t nPos = static_cast<std::uintptr_t>(pEvent->nParam2);
  // The position is packed with x in the low 16 bits and y in the next 16: 0x00640032 is x 50, y
  // 100.
  const int x = static_cast<int>(nPos & 0xFFFF), y = static_cast<int>((nPos >> 16) & 0xFFFF);
  if (m_host.pInput != nullptr && m_bDragScroll && m_host.pInput->IsButtonDown() && CursorOnMap(x, y)) {
    ScrollBy(x - m_nLastMouseX, y - m_nLastMouseY);
    m_nLastMouseX = x;
    m_nLastMouseY = y;
  } else {
    // Releasing the button or leaving the map ends the scroll drag for good; it takes another
    // Press to start one.
    m_nLastMouseX = m_nLastMouseY = -1;
    m_bDragScroll = false;
  }
  return 0;
}

// A is the upper left corner of the box on screen and B the lower right one, reached from A by the
// scaled size. The offset of m_mapRect, which PictureToScreen adds, is not part of this;
// SwitchOverlay sets it to 0 when the overlay goes on.
void CSceneMap::OverlayCorners(int* pAx, int* pAy, int* pBx, int* pBy) const {
  const double s = Scale();
  *pAx = ClampToInt(static_cast<long long>(TruncToInt(m_box.x * s)) - m_scroll.x + m_ctrl.x);
  *pAy = ClampToInt(static_cast<long long>(TruncToInt(m_box.y * s)) - m_scroll.y + m_ctrl.y);
  *pBx = ClampToInt(static_cast<long long>(*pAx) + TruncToInt(m_box.w * s));
  *pBy = ClampToInt(static_cast<long long>(*pAy) + TruncToInt(m_box.h * s));
}

void CSceneMap::GrabOverlay(bool bDown) { StartOverlayDrag(bDown); }

bool CSceneMap::StartOverlayDrag(bool bDown) {
  if (!bDown) {
    m_bDragging = false;
    // False also on release, so that Press goes on to end a scroll drag.
    return false;
  }
  int cx = 0, cy = 0;
  if (!m_bOverlay || !CursorPos(&cx, &cy)) return false;
  int ax, ay, bx, by;
  OverlayCorners(&ax, &ay, &bx, &by);
  // Both distances must be below 50: 49 pixels off still catches the corner, 50 does not.
  auto near = [cx, cy](int x, int y) {
    return std::llabs(static_cast<long long>(cx) - x) < 50 && std::llabs(static_cast<long long>(cy) - y) < 50;
  };
  // The upper left corner is tested first, so on a box so small that both corners are near, the
  // drag moves it instead of resizing it.
  if (near(ax, ay)) {
    m_nDragMode = 1;
  } else if (near(bx, by)) {
    m_nDragMode = 0;
  } else {
    return false;
  }
  // Update adds the whole distance from the grab point to this copy, so truncation does not build
  // up from one call to the next.
  m_dragBox = m_box;
  m_nDragX = cx;
  m_nDragY = cy;
  m_bDragging = true;
  return true;
}

void CSceneMap::Press(bool bDown) {
  // The overlay has the first claim on a press; only one that it does not take starts a scroll
  // drag.
  if (StartOverlayDrag(bDown)) return;
  if (!bDown) {
    m_bDragScroll = false;
    return;
  }
  int cx = 0, cy = 0;
  if (!CursorPos(&cx, &cy)) return;
  m_bDragScroll = true;
  // The drag has to start at the cursor, or the first ScrollBy would jump by the distance from an
  // old position.
  m_nLastMouseX = cx;
  m_nLastMouseY = cy;
}

int CSceneMap::OnMouseDown(stEvent*) {
  StartOverlayDrag(true);
  return 0;
}

int CSceneMap::OnMouseUp(stEvent*) {
  // Ends only the overlay drag. A scroll drag ends through Press(false) or at the next mouse move
  // with the button up.
  m_bDragging = false;
  return 0;
}

void CSceneMap::SwitchOverlay() {
  // The marker file is needed for both directions: once it is gone, an overlay that is on stays
  // on.
  if (!platform::FileExists(maps_files::kOverlayMarkerFile)) return;
  m_bOverlay = !m_bOverlay;
  if (!m_bOverlay) return;
  // Zoom, scroll and map rectangle go back to their plain state only when the overlay is switched
  // on; switching it off leaves the view alone.
  ResetZoom();
  m_scroll.x = m_scroll.y = 0;
  m_mapRect = {0, 0, m_view.w, m_view.h};
}

int CSceneMap::Update(unsigned nElapsedMs) {
  int cx = 0, cy = 0;
  if (m_host.pInput != nullptr && m_host.pInput->IsButtonDown() && CursorPos(&cx, &cy)) {
    if (m_bOverlay && m_bDragging) {
      // Dividing by the scale turns screen pixels into box units: at base 1 and level 2, a cursor
      // move of 30 changes the box by 15.
      const int dx = TruncToInt((static_cast<double>(cx) - m_nDragX) * m_fZoomBase / m_nZoomLevel);
      const int dy = TruncToInt((static_cast<double>(cy) - m_nDragY) * m_fZoomBase / m_nZoomLevel);
      if (m_nDragMode == 1) {
        m_box.x = ClampToInt(static_cast<long long>(m_dragBox.x) + dx);
        m_box.y = ClampToInt(static_cast<long long>(m_dragBox.y) + dy);
      } else {
        m_box.w = ClampToInt(static_cast<long long>(m_dragBox.w) + dx);
        m_box.h = ClampToInt(static_cast<long long>(m_dragBox.h) + dy);
      }
    }
    // OnMouseMove scrolls by the same stored position, and both move it on afterwards, so a
    // movement is applied once whichever runs first. Leaving the map only pauses the scroll here.
    if (m_bDragScroll && CursorOnMap(cx, cy)) {
      ScrollBy(cx - m_nLastMouseX, cy - m_nLastMouseY);
      m_nLastMouseX = cx;
      m_nLastMouseY = cy;
    }
  }
  // Runs on every update, whether or not a button is down.
  RunPeriodicRequests(nElapsedMs);
  return 0;
}

int CSceneMap::OnRouteStart(stEvent* pEvent) {
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  if (pMain == nullptr) return 1;
  m_bFollowing = true;
  m_pRoute = pMain->GetRoute();
  const stWorldPos* pTarget = m_pRoute != nullptr ? m_pRoute->GetTargetPos() : nullptr;
  // A route without a target is stored as {-1, -1}, which ResumeWalk refuses.
  m_start = m_follow = pTarget != nullptr ? *pTarget : stWorldPos{-1, -1};
  m_nFollowMap = static_cast<int>(pEvent->nParam1);
  return 0;
}

// m_follow and m_nFollowMap are kept on purpose of ResumeWalk, which needs them after the walk has
// stopped.
int CSceneMap::OnRouteStop(stEvent*) {
  m_bFollowing = false;
  m_start = {-1, -1};
  m_pRoute = nullptr;
  return 0;
}

int CSceneMap::OnSceneReset(stEvent*) {
  for (auto& entry : m_pictures) {
    if (entry.second != nullptr) entry.second->Release();
  }
  // The entries must go along with their references, or GetPicture would hand out released images.
  // It loads them again when next asked.
  m_pictures.clear();
  m_guildWar.fill(0);
  m_rival.fill(0);
  return 0;
}

void CSceneMap::WalkTo(const stMapPoint& point, int nMapId) {
  if (m_host.pPath == nullptr) return;
  m_host.pPath->NavigateTo(nMapId, PackWalkTarget(point.nX, point.nY), m_host.pPath->GetTargetKind(point.nType),
                           point.nId, 1);
}

void CSceneMap::ResumeWalk() {
  // Nothing is resumed while a walk is under way, and a target with even one coordinate of -1
  // counts as none.
  if (m_bFollowing || m_follow.x == -1 || m_follow.y == -1 || m_host.pActorMgr == nullptr) return;
  const stMapPoint point = MakeMapPoint(MAPPOINT_SCRIPT, 0, m_follow.x, m_follow.y, nullptr, 0);
  WalkTo(point, m_nFollowMap);
}

void CSceneMap::WalkToCursor() {
  int cx = 0, cy = 0;
  if (!CursorPos(&cx, &cy) || !SceneFlag()) return;
  stMapPoint point;
  // A map point near the cursor wins over the bare position, so the walk leads to that point with
  // its own type and id.
  if (NearestPoint(point)) {
    WalkTo(point, m_nShownMap % 10000);
    return;
  }
  int wx = 0, wy = 0;
  CursorToWorld(cx, cy, &wx, &wy);
  // The conversion above used the size held so far; this reads it again for the bounds test.
  // Positions from 1 up to and including the world size pass.
  ReadWorldSize(m_nShownMap);
  if (wx <= 0 || wx > m_nWorldW || wy <= 0 || wy > m_nWorldH || m_host.pPath == nullptr) return;
  m_host.pPath->NavigateTo(m_nShownMap % 10000, PackWalkTarget(wx, wy), m_host.pPath->GetTargetKind(0), 0, 1);
}

// The record is written only when 1 is returned; with 0 it is left as the caller filled it.
int CSceneMap::PanelQuery(stPanelQueryRecord* pRecord) {
  if (pRecord == nullptr || m_host.pMapData == nullptr || m_host.pUI == nullptr || !m_host.pUI->IsPanelOpen(5)) {
    return 0;
  }
  pRecord->nOpen = 1;
  return 1;
}

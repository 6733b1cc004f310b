/*
 * Keeps the labelled places of the world map in category lists and serves them to the UI as rows,
 * a highlight frame, tooltips and script queries. OnStart finds the host modules, loads the map
 * table and frame images and registers the callbacks. BuildLists fills the lists once, and the
 * methods that read them call it first. DrawHighlight stores the picture control's position, which
 * LabelUnderCursor adds to the label positions, so hit tests depend on the latest draw.
 */
#include "maps/world/WorldMap.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "framework/SharedRecords.h"
#include "host/libs/ImageLib.h"
#include "protocol/Keys.h"
#include "maps/common/MapMath.h"
#include "maps/common/UiCallbacks.h"
#include "protocol/maps/Files.h"

MV_BEGIN_EVENT_MAP(CWorldMap)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CWorldMap::OnStart)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CWorldMap::OnRelease)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CWorldMap, CreateWorldMap)

namespace worldmap_texts {
inline constexpr auto kFnListSize = Scramble("lua_WorldMap_GetListSize");
inline constexpr auto kFnSelectRow = Scramble("lua_WorldMap_SelectRow");
inline constexpr auto kFnRowMap = Scramble("lua_WorldMap_GetRowMap");
inline constexpr auto kFnCursorMap = Scramble("lua_WorldMap_GetCursorMap");
inline constexpr auto kFrameShort = Scramble("res\\uires\\worldmap\\frame_short.gsa");
inline constexpr auto kFrameLong = Scramble("res\\uires\\worldmap\\frame_long.gsa");
inline constexpr auto kDefaultRowText = Scramble("未命名");
}  // namespace worldmap_texts

namespace {
// The row lists take 1043 and the ids after it, one per category, so more than five lists would
// run into kTipElement at 1048.
constexpr int kPictureControl = 70, kFirstRowElement = 1043, kTipElement = 1048;
constexpr std::uint32_t kBlack = 0xFF000000u;
// Lengths in bytes, as strlen counts them, not in characters.
constexpr std::size_t kShortName = 6, kLongName = 8;
constexpr int kBoxHeight = 16, kShortBoxWidth = 52, kLongBoxWidth = 68;

CWorldMap* Self() { return CSingleton<CWorldMap>::GetSingleton(); }

int lua_ListSize(lua_State* L) {
  CWorldMap* p = Self();
  lua_pushinteger(L, p != nullptr ? p->ListSize(IntArg(L, 1)) : 0);
  return 1;
}
int lua_SelectRow(lua_State* L) {
  if (CWorldMap* p = Self()) p->SelectRow(IntArg(L, 1), IntArg(L, 2));
  return 0;
}
// Gives -1 without a module, the same answer RowMapId has for a row that does not exist.
int lua_RowMap(lua_State* L) {
  CWorldMap* p = Self();
  lua_pushinteger(L, p != nullptr ? p->RowMapId(IntArg(L, 1), IntArg(L, 2)) : -1);
  return 1;
}
int lua_CursorMap(lua_State* L) {
  CWorldMap* p = Self();
  lua_pushinteger(L, p != nullptr ? p->MapUnderCursor() : -1);
  return 1;
}

// The label box's width by the name's length; 0 for a 7-byte name, which
// has no box.
int BoxWidth(const stMapPoint& point) {
  const std::size_t nLength = std::strlen(point.szTip);
  if (nLength <= kShortName) return kShortBoxWidth;
  if (nLength >= kLongName) return kLongBoxWidth;
  return 0;
}
}  // namespace

CWorldMap::CWorldMap() = default;

// The frames may already be gone through OnRelease; ReleaseFrames then finds null pointers and
// does nothing.
CWorldMap::~CWorldMap() { ReleaseFrames(); }

void CWorldMap::ReleaseFrames() {
  // Goes over the addresses of the members, so that setting null reaches the members themselves
  // and a second call cannot release an image twice.
  for (IImage** ppFrame : {&m_pFrameShort, &m_pFrameLong}) {
    if (*ppFrame != nullptr) (*ppFrame)->Release();
    *ppFrame = nullptr;
  }
}

// A host module that is not found leaves a null pointer, and the methods test for that before use.
int CWorldMap::OnStart(stEvent*) {
  IModuleMgr* pMgr = GetKernel() != nullptr ? GetKernel()->GetModuleMgr() : nullptr;
  m_pUI = FindModuleQuiet<IGameUI>(pMgr, MV_KEY(kGameUI));
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pMgr, MV_KEY(kDrawDevice));
  m_pInput = FindModuleQuiet<IInputMgr>(pMgr, MV_KEY(kInputMgr));
  IRecordLoader* pLoader = FindModuleQuiet<IRecordLoader>(pMgr, MV_KEY(kRecordLoader));
  if (pLoader != nullptr) m_pMaps = pLoader->LoadTable(UnscrambleText(maps_files::kMapTable));
  // Frames from an earlier start are released first, or their pointers would be overwritten and
  // the images lost.
  ReleaseFrames();
  m_pFrameShort = CreateIImageByPath(m_pDrawDevice, UnscrambleText(worldmap_texts::kFrameShort), 0, 0, 0);
  m_pFrameLong = CreateIImageByPath(m_pDrawDevice, UnscrambleText(worldmap_texts::kFrameLong), 0, 0, 0);
  // The table and frames are loaded by now; without the UI there is just nothing to register with.
  if (m_pUI == nullptr) return 0;
  const int nId = GetId();
  m_pUI->RegisterCallback(UICB_DRAW_DIALOG, &DrawCallback<CWorldMap, &CWorldMap::DrawHighlight>, nId, kPictureControl, 0,
                          0, 0);
  // List i draws through element 1043 + i, and DrawRow subtracts the same base to get i back.
  for (int i = 0; i < kWorldMapLists; ++i) {
    m_pUI->RegisterCallback(UICB_DRAW_CELL, &RecordCallback<CWorldMap, const stDrawCellRecord, &CWorldMap::DrawRow>, nId,
                            kFirstRowElement + i, 0, 0, 0);
  }
  // The hover callback is tied to kTipElement, and Tooltip answers only for that container.
  m_pUI->RegisterCallback(UICB_HOVER, &TipRequestCallback<CWorldMap, kTipElement>, nId, 0, 0, 0, 0);
  m_pUI->RegisterCallback(UICB_TOOLTIP, &RecordCallback<CWorldMap, stTooltipRecord, &CWorldMap::Tooltip>, nId, 0, 0, 0,
                          0);
  using namespace worldmap_texts;
  m_pUI->RegisterScriptFunc(UnscrambleText(kFnListSize), &lua_ListSize, nId);
  m_pUI->RegisterScriptFunc(UnscrambleText(kFnSelectRow), &lua_SelectRow, nId);
  m_pUI->RegisterScriptFunc(UnscrambleText(kFnRowMap), &lua_RowMap, nId);
  m_pUI->RegisterScriptFunc(UnscrambleText(kFnCursorMap), &lua_CursorMap, nId);
  return 0;
}

int CWorldMap::OnRelease(stEvent*) {
  // Callbacks go before the frames, so the UI no longer asks for drawing when the images are
  // released.
  if (m_pUI != nullptr) m_pUI->UnregisterAll(GetId());
  ReleaseFrames();
  return 0;
}

void CWorldMap::BuildLists() {
  // The flag is set only once a table is there, so a call before OnStart leaves the lists open to
  // be built later.
  if (m_bBuilt || m_pMaps == nullptr) return;
  m_bBuilt = true;
  const std::size_t nRowSize = static_cast<std::size_t>(std::max(0, m_pMaps->GetRowSize()));
  const int nCount = m_pMaps->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CByteReader row(m_pMaps->GetAt(i), nRowSize);
    const int nCategory = row.U8(maps_files::kMapAtCategory);
    const int x = row.I32(maps_files::kMapAtLabelX), y = row.I32(maps_files::kMapAtLabelY);
    // Rows without a positive label position or with a category outside the lists are left out.
    // Categories count from 1, so category 1 goes to m_lists[0].
    if (x <= 0 || y <= 0 || nCategory < 1 || nCategory > kWorldMapLists) continue;
    const std::string strName = row.TextString(maps_files::kMapAtName, maps_files::kMapNameWidth);
    stMapPoint point = MakeMapPoint(MAPPOINT_SCRIPT, -1, x, y, strName.c_str(), 0);
    // szTip is filled as well because BoxWidth, DrawHighlight and DrawRow read the name from
    // there, while Tooltip reads szName.
    SetPointText(point.szTip, strName.c_str(), strName.size());
    point.nId = row.U16(maps_files::kMapAtId);
    // LabelUnderCursor hands out pointers into these vectors. They stay valid because the lists
    // are filled once; adding entries later could move them.
    m_lists[nCategory - 1].push_back(point);
  }
}

int CWorldMap::ListSize(int nKind) {
  BuildLists();
  return nKind >= 0 && nKind < kWorldMapLists ? static_cast<int>(m_lists[nKind].size()) : 0;
}

void CWorldMap::SelectRow(int nKind, int nRow) {
  BuildLists();
  // The row is stored as given, without a check against the list's size.
  if (nKind >= 0 && nKind < kWorldMapLists) m_selected[nKind] = nRow;
}

int CWorldMap::RowMapId(int nKind, int nRow) {
  BuildLists();
  if (nKind < 0 || nKind >= kWorldMapLists || nRow < 0 || nRow >= static_cast<int>(m_lists[nKind].size())) return -1;
  return m_lists[nKind][static_cast<std::size_t>(nRow)].nId;
}

// Returns the first label whose box holds the cursor, in list order, so an earlier one wins where
// boxes overlap. Null means no label or no input module.
const stMapPoint* CWorldMap::LabelUnderCursor() {
  if (m_pInput == nullptr) return nullptr;
  BuildLists();
  const stPoint cursor = ReadCursorPos(m_pInput);
  const int cx = cursor.x, cy = cursor.y;
  for (const std::vector<stMapPoint>& list : m_lists) {
    for (const stMapPoint& point : list) {
      const int nWidth = BoxWidth(point);
      if (nWidth == 0) continue;
      // Both edges belong to the box. With the control at (100, 200), a label at (50, 30) and a
      // 6-byte name, it covers x 150 to 202 and y 230 to 246. The sums are 64-bit so that large
      // positions cannot overflow.
      const long long x0 = static_cast<long long>(m_ctrlX) + point.nX, y0 = static_cast<long long>(m_ctrlY) + point.nY;
      if (cx >= x0 && cx <= x0 + nWidth && cy >= y0 && cy <= y0 + kBoxHeight) return &point;
    }
  }
  return nullptr;
}

int CWorldMap::MapUnderCursor() {
  const stMapPoint* pPoint = LabelUnderCursor();
  return pPoint != nullptr ? pPoint->nId : -1;
}

int CWorldMap::DrawHighlight(const stDrawDialogRecord* pRecord, IUIControl* pControl) {
  if (pRecord == nullptr || pRecord->nDialogId != kPictureControl || pControl == nullptr) return 0;
  // The host's rectangle, held to the drawing limits once.
  const stRect rc = ReadControlRect(pControl);
  // Has to come before LabelUnderCursor, which reads this origin. It is stored even when the
  // frames are missing, since tooltips and lua_CursorMap use it too.
  m_ctrlX = rc.x, m_ctrlY = rc.y, m_ctrlW = rc.w, m_ctrlH = rc.h;
  BuildLists();
  if (m_pFrameShort == nullptr || m_pFrameLong == nullptr) return 0;
  const stMapPoint* pPoint = LabelUnderCursor();
  if (pPoint == nullptr) return 0;
  // A 7-byte name cannot get here because it has no box, so the long frame is for 8 bytes and
  // more.
  IImage* pFrame = std::strlen(pPoint->szTip) <= kShortName ? m_pFrameShort : m_pFrameLong;
  // The frame starts 9 pixels left of and above the label: with the control at (100, 200) and a
  // label at (50, 30) it is drawn at (141, 221).
  pFrame->Draw(ClampToInt(static_cast<long long>(m_ctrlX) + pPoint->nX - 9),
               ClampToInt(static_cast<long long>(m_ctrlY) + pPoint->nY - 9), 0);
  return 0;
}

int CWorldMap::DrawRow(const stDrawCellRecord* pRecord) {
  if (pRecord == nullptr || m_pDrawDevice == nullptr) return 0;
  const long long nKind = static_cast<long long>(pRecord->nElement) - kFirstRowElement;  // any int the host gives
  if (nKind < 0 || nKind >= kWorldMapLists) return 0;
  BuildLists();
  const std::vector<stMapPoint>& list = m_lists[nKind];
  // The host may ask for a row the list does not have; that gives 0 and draws nothing.
  if (pRecord->nIndex < 0 || pRecord->nIndex >= static_cast<int>(list.size())) return 0;
  const stMapPoint& point = list[static_cast<std::size_t>(pRecord->nIndex)];
  char szText[32];
  // An empty name is replaced by the default text, so the row does not look blank.
  const char* szSource = point.szTip[0] != 0 ? point.szTip : UnscrambleText(worldmap_texts::kDefaultRowText);
  SetPointText(szText, szSource, std::strlen(szSource));
  // The mode is set for this text alone and returned to 0, as the device is shared with other
  // drawing.
  m_pDrawDevice->SetTextMode(1);
  m_pDrawDevice->DrawText(ClampToInt(static_cast<long long>(pRecord->x) + 18), pRecord->y, 120, 15, szText, 12, 0,
                          kBlack, 0);
  m_pDrawDevice->SetTextMode(0);
  return 1;
}

int CWorldMap::Tooltip(stTooltipRecord* pRecord) {
  if (pRecord == nullptr || pRecord->nContainer != kTipElement || m_pInput == nullptr) return 0;
  const stMapPoint* pPoint = LabelUnderCursor();
  if (pPoint != nullptr) {
    SetPointText(pRecord->szText, pPoint->szName, sizeof pPoint->szName);
  } else {
    // Without a label the whole text is zeroed, so that an earlier tooltip does not remain. The
    // result is 1 in both cases.
    std::memset(pRecord->szText, 0, sizeof pRecord->szText);
  }
  return 1;
}

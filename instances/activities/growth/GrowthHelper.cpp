/*
 * Connects the growth panel to the host, the server and the script side. Initialisation looks up
 * the host modules, registers the drawing, tooltip and script functions and reads the tables;
 * release undoes this in turn. A script action sends group requests, and the replies return
 * through the activity message handler, which fills the fight values for the chart and the
 * per-activity counts. The static UI callbacks reach this state through the singleton, so they do
 * nothing once the module is gone.
 */
#include "instances/activities/growth/GrowthHelper.h"

#include <algorithm>
#include <cstring>

#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "instances/activities/common/ActivityText.h"
#include "protocol/Keys.h"

namespace {
using namespace growth_tables;
using namespace growth_msg;
}  // namespace

MV_BEGIN_EVENT_MAP(CGrowthHelper)
  MV_EVENT(2, 4, &CGrowthHelper::OnRelease)
  MV_EVENT(2, 1, &CGrowthHelper::OnInit)
  MV_EVENT(2700, 112, &CGrowthHelper::OnActivityMsg)
MV_END_EVENT_MAP()

// The script functions (GrowthScript.cpp).
int GrowthScriptCommAction(lua_State* L);
int GrowthScriptFightRecordCount(lua_State* L);
int GrowthScriptFightEnhanceDesc(lua_State* L);
int GrowthScriptObtainMethodDesc(lua_State* L);
int GrowthScriptObtainMethodCount(lua_State* L);
int GrowthScriptActivityCount(lua_State* L);
int GrowthScriptActivityDesc(lua_State* L);
int GrowthScriptShowActivityDesc(lua_State* L);
int GrowthScriptActivityPos(lua_State* L);
int GrowthScriptAssistCount(lua_State* L);
int GrowthScriptAssistDesc(lua_State* L);
int GrowthScriptSortActivityTab(lua_State* L);
int GrowthScriptSortFightEnhance(lua_State* L);

CGrowthHelper::~CGrowthHelper() {
  // Normally released at (2, 4); a module destroyed without it still
  // returns the items and the image it holds.
  ReleaseAwards();
  if (m_pMarkerImage != nullptr) m_pMarkerImage->Release();
}

// A host module may be absent: its pointer then stays null, and the registration or image loading
// that needs it is skipped. The tables are read in either case.
int CGrowthHelper::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, MV_KEY(kGameUI));
  m_pDrawDevice = FindModuleQuiet<IDrawDevice>(pKernel, MV_KEY(kDrawDevice));
  m_pLoginMgr = FindModuleQuiet<ILoginMgr>(pKernel, keys::kLoginMgr);
  m_pScript = FindModuleQuiet<IScript>(pKernel, keys::kScript);
  m_pItemwise = FindModuleQuiet<IItemwise>(pKernel, keys::kItemwise);
  m_pAchieve = FindModuleQuiet<IAchieveSystem>(pKernel, keys::kAchieveSystem);
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, keys::kActorMgr);
  if (m_pGameUI != nullptr) {
    const int nId = GetId();
    m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawWidget, nId, kChartElement, 0, 0, 0);
    m_pGameUI->RegisterCallback(UICB_DRAW_CELL, &OnDrawWidget, nId, kAwardElement, 0, 0, 0);
    m_pGameUI->RegisterCallback(UICB_TOOLTIP, &OnWidgetTip, nId, 0, 0, 0, 0);
    m_pGameUI->RegisterCallback(UICB_HOVER, &OnHitWidget, nId, 0, 0, 0, 0);
    // The names are what the panel's scripts call. Each function is registered under this module's
    // id, the same id that OnRelease hands to UnregisterAll.
    const struct {
      const char* szName;
      ScriptFunc pFunc;
    } functions[] = {
        {"lua_HelperCommAction", &GrowthScriptCommAction},
        {"lua_GetFightRecordCount", &GrowthScriptFightRecordCount},
        {"lua_GetFightEnhanceDesc", &GrowthScriptFightEnhanceDesc},
        {"lua_GetObtainMethodDesc", &GrowthScriptObtainMethodDesc},
        {"lua_GetObtainMethodCount", &GrowthScriptObtainMethodCount},
        {"lua_GetActivityCount", &GrowthScriptActivityCount},
        {"lua_GetActivityDesc", &GrowthScriptActivityDesc},
        {"lua_OnShowActivityDesc", &GrowthScriptShowActivityDesc},
        {"lua_GetActivityPos", &GrowthScriptActivityPos},
        {"lua_GetAssistCount", &GrowthScriptAssistCount},
        {"lua_GetAssistDesc", &GrowthScriptAssistDesc},
        {"lua_SortActivityTab", &GrowthScriptSortActivityTab},
        {"lua_SortFightEnhance", &GrowthScriptSortFightEnhance},
    };
    for (const auto& f : functions) m_pGameUI->RegisterScriptFunc(f.szName, f.pFunc, nId);
  }
  // An image already held is kept, so one reference matches the one Release in OnRelease or the
  // destructor.
  if (m_pDrawDevice != nullptr && m_pMarkerImage == nullptr) {
    m_pMarkerImage = CreateIImageByPath(m_pDrawDevice, kMarkerImage, 0, 0, 0);
  }
  LoadTables();
  return 0;
}

// The callbacks and script functions are taken out first, because they read the items, tables and
// image released after them. The pointers are cleared as well, so the destructor that runs later
// finds nothing left to release.
int CGrowthHelper::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  ReleaseAwards();
  FreeTables(FindModuleQuiet<IRecordLoader>(GetKernel(), keys::kRecordLoader));
  if (m_pMarkerImage != nullptr) m_pMarkerImage->Release();
  m_pMarkerImage = nullptr;
  return 0;
}

// Clearing each slot makes a second call harmless; OnRelease and the destructor both come through
// here.
void CGrowthHelper::ReleaseAwards() {
  for (IItemInstance*& pItem : m_apAwardItem) {
    if (pItem != nullptr) pItem->Release();
    pItem = nullptr;
  }
}

// The loader frees by file name, so kFiles and m_apTable must keep the same order. Without a
// loader the pointers are only cleared.
void CGrowthHelper::FreeTables(IRecordLoader* pLoader) {
  for (int i = 0; i < kTableCount; ++i) {
    if (m_apTable[i] == nullptr) continue;
    if (pLoader != nullptr) pLoader->FreeTable(kFiles[i]);
    m_apTable[i] = nullptr;  // freed once: the pointer is not used again
  }
}

void CGrowthHelper::LoadTables() {
  IRecordLoader* pLoader = FindModuleQuiet<IRecordLoader>(GetKernel(), keys::kRecordLoader);
  if (pLoader == nullptr) return;
  for (int i = 0; i < kTableCount; ++i) {
    // A slot that is already filled is not loaded again, which keeps one load to one free per
    // table.
    if (m_apTable[i] == nullptr) m_apTable[i] = pLoader->LoadTable(kFiles[i]);
  }
  ReadObtainWays(m_apTable[kObtainWays]);
  ReadGrowthRows(m_apTable[kGrowth]);
  // The growth rows are kept as copies: their table goes at once.
  if (m_apTable[kGrowth] != nullptr) {
    // The slot must be cleared along with the free, or FreeTables would free the same table a
    // second time at release.
    pLoader->FreeTable(kFiles[kGrowth]);
    m_apTable[kGrowth] = nullptr;
  }
}

// Turns each table row into the list of ways for one item. A missing table counts as zero rows.
void CGrowthHelper::ReadObtainWays(IRecordTable* pTable) {
  const int nRows = pTable != nullptr ? pTable->GetCount() : 0;
  for (int i = 0; i < nRows; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) continue;
    const CByteReader row = activity::RowReader(pTable, pRow);
    std::vector<stObtainMethod> ways;
    for (int k = 0; k < kWays; ++k) {
      std::string strWay = activity::CutText(row.Text(kWayAtTexts + kWayTextSize * k, kWayTextSize), kWayTextSize);
      // The ways fill their columns from the front, so the first empty text ends the row: texts
      // "A", "", "C" give one way, "A".
      if (strWay.empty()) break;
      stObtainMethod way;
      // The name belongs to the whole row and is stored in its first way only; later ways keep an
      // empty name.
      if (k == 0) way.strName = activity::CutText(row.Text(kWayAtName, kWayTextSize), kWayTextSize);
      way.nActId = row.I16(kWayAtActs + 2 * static_cast<std::size_t>(k));
      way.strActName = std::move(strWay);
      ways.push_back(std::move(way));
    }
    // The first row of an item keeps it.
    if (!ways.empty()) m_mapObtainMethod.emplace(row.I16(kWayAtItem), std::move(ways));
  }
}

// The rows are copied so that SortFightEnhance can reorder them in place and the table can be
// freed. A row longer than the layout is cut to the size of the copy.
void CGrowthHelper::ReadGrowthRows(IRecordTable* pTable) {
  const int nRows = pTable != nullptr ? pTable->GetCount() : 0;
  for (int i = 0; i < nRows; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) continue;
    // A row shorter than the layout leaves the rest of the copy zero.
    GrowRow copy{};
    const CByteReader row = activity::RowReader(pTable, pRow);
    std::memcpy(copy.data(), row.Data(), std::min(row.Size(), copy.size()));
    m_vecGrowDesc.push_back(copy);
  }
}

// The request body is a single byte, the group; OnActivityMsg tells the replies apart by the same
// group values.
void CGrowthHelper::SendGroup(int nGroup) {
  SendRequest(m_pLoginMgr, kMsgActivity, [nGroup](CByteWriter& w) { w.U8(0, static_cast<std::uint32_t>(nGroup)); },
              login_msg::kMsgBufferSize);
}

// Code 0 asks the server for both groups, whose answers arrive later as events; code 1 works at
// once on local data. Other codes do nothing.
void CGrowthHelper::CommAction(int nCode) {
  if (nCode == 0) {
    SendGroup(kGroupFightIndex);
    SendGroup(kGroupActivityCounts);
  } else if (nCode == 1) {
    BuildActivityLists();
  }
}

int CGrowthHelper::OnActivityMsg(stEvent* pEvent) {
  // The event carries the address of the body as an integer parameter.
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, kReplySize);
  const int nGroup = body.I8(kAtGroup);
  if (nGroup != kGroupFightIndex && nGroup != kGroupActivityCounts) return 0;
  // Other result codes are dropped without a message.
  if (body.I16(kAtResult) != 0) return 0;
  if (nGroup == kGroupFightIndex) {
    // The fight record is read with offsets counted from its own start, while the counts below use
    // offsets from the start of the whole body.
    OnFightRecord(body.Sub(kAtData, kFightRecordSize));
  } else {
    OnActivityCounts(body);
  }
  return 0;
}

void CGrowthHelper::OnFightRecord(const CByteReader& record) {
  int nMax = 0, nSum = 0;
  for (int i = 0; i < kFightDays; ++i) {
    const int v = record.U16(kFightAtValues + 2 * static_cast<std::size_t>(i));
    m_anFightIndex[i] = v;
    nMax = std::max(nMax, v);
    nSum += v;  // ten uint16 values: no overflow
  }
  // The top of the chart is the highest value plus a tenth of the average, which leaves room above
  // the line. Ten values of 1000 give a sum of 10000 and a top of 1000 + 100 = 1100. Ten zeros
  // give 0, which DrawChart tests before dividing.
  m_nChartMax = nMax + (nSum / 10) / 10;
  const std::string strFirst = activity::CutText(record.Text(kFightAtFirst, kFightTextSize), kFightTextSize);
  const std::string strSecond = activity::CutText(record.Text(kFightAtSecond, kFightTextSize), kFightTextSize);
  const std::int64_t nCharId = record.I64(kFightAtCharId);
  // The chart values are already stored here, so a record without a first text or a character id
  // still updates the chart; only the panel event and the achievement target are left out.
  if (strFirst.empty() || nCharId == 0) return;
  if (m_pGameUI != nullptr) {
    // The server's texts stand inside quoted script arguments.
    const std::string strId = std::to_string(nCharId);
    // The escaped copies are temporaries that live until the end of this call, so their c_str
    // pointers hold while the event is formatted. The id travels as text, with all its digits.
    m_pGameUI->FireUIEvent(kUiFightIndex, "'%s','%s','%s',%d", EscapeScriptText(strFirst).c_str(),
                           EscapeScriptText(strSecond).c_str(), strId.c_str(),
                           static_cast<int>(record.U16(kFightAtNumber)));
  }
  if (m_pAchieve != nullptr) m_pAchieve->SetTargetGid(nCharId, 1);
}

void CGrowthHelper::OnActivityCounts(const CByteReader& body) {
  // Each accepted reply replaces the whole set: an activity that is not in it loses its earlier
  // count.
  m_mapActivityCount.clear();
  const int n = CByteReader::ClampCount(body.U8(kCountsAtN), kCountsMax);
  for (int i = 0; i < n; ++i) {
    const std::size_t at = kCountsAtEntries + kCountEntrySize * static_cast<std::size_t>(i);
    // The count byte alone does not decide how far to read: an entry that does not fit in the body
    // ends the loop, and those before it stay.
    if (!body.Has(at, kCountEntrySize)) break;
    // If an activity id appears twice, the later entry overwrites the earlier one.
    stActivityCount& c = m_mapActivityCount[body.I16(at)];
    c.nGet = body.U8(at + kCountAtGet);
    c.nValue = body.I16(at + kCountAtValue);
  }
}

// ---- UI callbacks

int CGrowthHelper::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  // One callback serves both the chart and the award cells, so the element in the record picks the
  // drawing method.
  CGrowthHelper* p = GetSingleton();
  if (p == nullptr || pRecord == nullptr) return 0;
  const stDrawCellRecord& r = *static_cast<const stDrawCellRecord*>(pRecord);
  if (r.nElement == kChartElement) return p->DrawChart(r);
  if (r.nElement == kAwardElement) return p->DrawAward(r);
  return 0;
}

int CGrowthHelper::OnWidgetTip(void* pRecord, EventParam, EventParam, EventParam) {
  CGrowthHelper* p = GetSingleton();
  return p != nullptr && pRecord != nullptr ? p->AwardTip(*static_cast<stTooltipRecord*>(pRecord)) : 0;
}

int CGrowthHelper::OnHitWidget(void* pRecord, EventParam, EventParam, EventParam) {
  CGrowthHelper* p = GetSingleton();
  return p != nullptr && pRecord != nullptr ? p->AwardHover(*static_cast<stHoverRecord*>(pRecord)) : 0;
}

MV_MODULE_FACTORY(CGrowthHelper, CreateGrowthHelper)

#include "instances/events/members/KoiNationDay.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "host/ui/UICallbacks.h"
#include "host/world/Actors.h"
#include "host/world/HubHostModules.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/EveningOverlay.h"
#include "protocol/events/Messages.h"

namespace {
constexpr const char* kEveningImage = "res\\uires\\Activities\\NationalDayActivity\\evening.gsa";
constexpr int kOnNationalNewDay = 637;
constexpr int kOnKoiRece = 639;
constexpr int kNpcKind = 2;
constexpr int kBag = 1, kShortcutBar = 2, kShortcutBar2 = 68;
constexpr int kEveningMaps[] = {441079, 661148};
constexpr int kMapCheckMs = 5000;
constexpr int kEveningState = 3320;
constexpr float kEveningFactor = 2.0f;
constexpr std::size_t kRecordAtItemId = 0, kRecordAtSkill = 616;
constexpr std::size_t kValuesRoom = 260, kNameMax = 62;
constexpr const char* kValuesFormat = "%d/%d";
constexpr const char* kShareText = "我刚把一条锦鲤传给了好友，好运一起来！www.mistvale.example.com";
// The elements whose drops the hub hands to this member itself: the own
// callback leaves them alone, so a drop is cast once.
constexpr int kHubDropElements[] = {36, 35, 1, 2, 68};

// The remembered koi: the cell and the item found there.
struct stKoiItem {
  int nContainer = 0;
  int nIndex = 0;
  int nUnused = 0;
  int nItemId = 0;
  int nSkillId = 0;
};
stKoiItem g_koi;
bool g_bKoiKnown = false;
int g_nLastDropContainer = 0;
int g_nMapCheckMs = kMapCheckMs;
CEveningOverlay g_evening(kEveningFactor);

// The bag item's record fields, read from the view of the cell.
bool ReadCellItem(int nContainer, int nIndex, int& nItemId, int& nSkillId) {
  IItemwise* pItemwise = hub_services::Itemwise();
  IItemSystem* pItems = pItemwise != nullptr ? pItemwise->GetItemSystem() : nullptr;
  IItem* pView = pItems != nullptr ? pItems->GetContainerView(nContainer, 0, nIndex) : nullptr;
  IItemInstance* pItem = pView != nullptr ? pView->GetItem() : nullptr;
  const void* pRecord = pItem != nullptr ? pItem->GetRecord() : nullptr;
  if (pRecord == nullptr || pItem->GetRecordSize() <= 0) return false;
  const CByteReader record(pRecord, static_cast<std::size_t>(pItem->GetRecordSize()));
  nItemId = record.I32(kRecordAtItemId);
  nSkillId = record.I32(kRecordAtSkill);
  return true;
}

// Casts the remembered koi; the bag may have changed since the drop, so
// the cell must still hold that item.
void CastKoi() {
  IItemwise* pItemwise = hub_services::Itemwise();
  if (!g_bKoiKnown || pItemwise == nullptr) return;
  int nItemId = 0, nSkillId = 0;
  if (!ReadCellItem(g_koi.nContainer, g_koi.nIndex, nItemId, nSkillId) || nItemId != g_koi.nItemId) return;
  pItemwise->UseItemSkill(g_koi.nSkillId, g_koi.nItemId, g_koi.nContainer, g_koi.nIndex, 0, 0, 0);
}
}  // namespace

CKoiNationDay::CKoiNationDay() {}

CKoiNationDay::~CKoiNationDay() {
  // The overlay holds the evening picture: it goes before the picture.
  g_evening.Release(m_pEffects);
  // A hub made again in this process checks the map at once.
  g_nMapCheckMs = kMapCheckMs;
}

void CKoiNationDay::Init() {
  m_pGameUI = hub_services::UI();
  m_pEffects = hub_services::Effects();
  if (m_pGameUI != nullptr) {
    hub_services::RegisterScript(m_pGameUI, "lua_KoiTrans", &CKoiNationDay::lua_KoiTrans);
    hub_services::RegisterScript(m_pGameUI, "lua_ResizeNationDayScreen", &CKoiNationDay::lua_ResizeNationDayScreen);
    m_pGameUI->RegisterCallback(UICB_CELL_USE, &CKoiNationDay::OnSceneItemDrop, hub_services::HubModuleId(), 0, 0, 0,
                                0);
  }
  if (m_evening.Size() == 0) m_evening.Add(hub_services::Renderer(), kEveningImage);
}

void CKoiNationDay::Update(int nElapsedMs) {
  IActorMgr* pActors = hub_services::Actors();
  // Held to int: a host frame may be as long as INT_MAX ms.
  const std::int64_t nSum = static_cast<std::int64_t>(g_nMapCheckMs) + nElapsedMs;
  g_nMapCheckMs = static_cast<int>(std::clamp<std::int64_t>(nSum, INT_MIN, INT_MAX));
  if (g_nMapCheckMs >= kMapCheckMs) {
    g_nMapCheckMs = 0;
    const int nMap = pActors != nullptr ? pActors->GetCurMapId() : 0;
    m_bEvening = 0;
    for (int nEveningMap : kEveningMaps) m_bEvening = m_bEvening || nMap == nEveningMap;
  }
  IActor* pMain = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  IBehaviorState* pStates = pMain != nullptr ? pMain->GetBehaviorState() : nullptr;
  if (m_bEvening != 0 && pStates != nullptr && pStates->HasState(kEveningState)) {
    if (!g_evening.IsPlaying()) g_evening.Start(m_pEffects, m_evening.At(0));
    g_evening.Follow(pMain);
  } else {
    g_evening.Stop(m_pEffects);
  }
}

void CKoiNationDay::OnActivityMsg(const char* pPayload) {
  const CByteReader body = ActivityReplyBody(pPayload);
  if (body.Size() == 0 || m_pGameUI == nullptr) return;
  char szValues[kValuesRoom];
  std::snprintf(szValues, sizeof szValues, kValuesFormat, body.I32(events_msg::kKoiAtFirst),
                body.I32(events_msg::kKoiAtSecond));
  // The name is the server's: cut on a character boundary, then escaped
  // for the quoted script text.
  const std::string strName =
      EscapeScriptText(GbkWholePrefix(body.Text(events_msg::kKoiAtName, kNameMax + 1), kNameMax));
  m_pGameUI->FireUIEvent(kOnKoiRece, "'%s', '%s'", szValues, strName.c_str());
}

void CKoiNationDay::OnDayChange() {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kOnNationalNewDay, "%s", "");
}

void CKoiNationDay::RememberAndCast(int nContainer, int nIndex) {
  int nItemId = 0, nSkillId = 0;
  if (!ReadCellItem(nContainer, nIndex, nItemId, nSkillId)) return;
  g_koi = stKoiItem{nContainer, nIndex, 0, nItemId, nSkillId};
  g_bKoiKnown = true;
  CastKoi();
}

int CKoiNationDay::OnItemDrop(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 1;
  const CByteReader record(pRecord, 8);
  const int nContainer = record.I32(0), nIndex = record.I32(4);
  IActorMgr* pActors = hub_services::Actors();
  IActor* pActor = pActors != nullptr ? pActors->GetActor(pActors->GetPickedActorId()) : nullptr;
  g_nLastDropContainer = nContainer;
  IItemwise* pItemwise = hub_services::Itemwise();
  if (pActor == nullptr || pActor->GetKind() != kNpcKind || pItemwise == nullptr) return 0;
  if (nContainer == kShortcutBar || nContainer == kShortcutBar2) {
    IItemInstance* pRef = pItemwise->GetContainerItem(nContainer, nIndex);
    if (pRef == nullptr) return 0;
    const int nSource = pRef->GetField(ITEM_FIELD_SOURCE);
    int nBagContainer = nSource == 0 ? kBag : nSource;
    // The call's result tells whether the item was found, its index output
    // is the cell (the count output is not a position).
    int nCell = -1, nCount = 0;
    if (!pItemwise->FindContainerItem(pRef->GetId(), nBagContainer, &nCell, &nCount)) nBagContainer = -1;
    if (nBagContainer == kBag && nCell >= 0) RememberAndCast(kBag, nCell);
  } else if (nContainer == kBag) {
    if (pItemwise->GetContainerItem(kBag, nIndex) != nullptr) RememberAndCast(kBag, nIndex);
  }
  return 0;
}

int CKoiNationDay::OnSceneItemDrop(void* pRecord, EventParam a1, EventParam a2, EventParam a3) {
  CKoiNationDay* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  if (pRecord != nullptr) {
    const int nContainer = CByteReader(pRecord, 4).I32(0);
    for (int nElement : kHubDropElements) {
      if (nContainer == nElement) return 0;
    }
  }
  return pSelf->OnItemDrop(pRecord, a1, a2, a3);
}

int CKoiNationDay::lua_KoiTrans(lua_State* L) {
  CKoiNationDay* pSelf = GetSingleton();
  if (pSelf == nullptr || L == nullptr) return 0;
  CastKoi();
  if (lua_gettop(L) >= 2 && lua_toboolean(L, 2)) {
    ITalkSystem* pTalk = hub_services::HubService(&CRealmworks::GetTalkSystem, MV_KEY(kTalkSystem));
    if (pTalk != nullptr) pTalk->PostShare(0, kShareText, 200, "logo.png", 10);
  }
  return 0;
}

int CKoiNationDay::lua_ResizeNationDayScreen(lua_State* L) {
  CKoiNationDay* pSelf = GetSingleton();
  if (pSelf == nullptr || !HasArgCount(L, 2) || !lua_isnumber(L, 1) || !lua_isnumber(L, 2)) return 0;
  // The overlay is placed for the screen it started on.
  g_evening.Restart(pSelf->m_pEffects, pSelf->m_evening.At(0));
  return 0;
}

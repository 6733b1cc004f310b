/*
 * Keeps the player's marriage record and turns NPC menu choices, script calls and item drops into
 * requests to the server. Replies come back through the message handlers, which update m_aInfo and
 * a few flags and then raise UI events; script functions later read that same state. Init has to
 * run first, because it fills the head lists and registers the script functions and cell
 * callbacks. A ring exchange also needs an order: the exchanging state is switched on, a ring is
 * taken from the bag, and only then can the exchange be sent.
 */
#include "instances/hub/marriage/Marriage.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/marriage/MarriageTexts.h"
#include "platform/Clock.h"
#include "protocol/hub/Messages.h"

namespace {

// Message 31: {100, NPC id, 124, operation record}.
constexpr int kNpcOpMarker = 100, kNpcOpChannel = 124;
// The fields are packed without padding: the marker in byte 0, the NPC id in bytes 1 to 4, the
// channel in byte 5 and the operation record from byte 6. The id is therefore not aligned, which
// is why it is written through the byte writer.
constexpr std::size_t kNpcOpAtNpc = 1, kNpcOpAtChannel = 5, kNpcOpAtRecord = 6;
enum : int { kOpQuery = 1, kOpBid = 2, kOpDivorce = 3, kOpParade = 4, kOpRegister = 6, kOpOpenVenue = 7, kOpNpc9 = 9 };
// Message 124 and the bless ticket on 160.
constexpr int kOpDelay = 10, kOpPromise = 11, kOpExchange = 12, kOpBless = 3;
constexpr std::size_t kBlessAtText = 5, kBlessMax = 99, kBlessRefused = 101;
// The guarded changes: (route, message 15).
constexpr int kRelayMsg = 15, kGenderRoute = 36, kHeadRoute = 48, kOpGender = 41, kOpHead = 54;
// stMarriageInfo.
constexpr std::size_t kInfoAtKey = 1, kInfoAtPartner = 9, kNameSize = 32, kInfoAtDivorce = 41, kInfoAtWedding = 45,
                      kInfoAtLove = 50, kInfoAtLoveMsg = 54, kLoveMsgSize = 101, kInfoAtMap = 155, kInfoAtFashion = 157;
// Replies (2700, 124): int16 result, type, data from 3.
constexpr std::size_t kAtType = 2, kAtData = 3;
constexpr int kPropLove = 138;
constexpr int kUiMarriage = 304, kUiParade = 518, kUiVote = 510, kUiChangeHead = 358;
// The bag search: items of type 1 whose record's int16 at 573 is the kind.
constexpr std::size_t kRecAtKind = 573, kRecAtRingMark = 37;
constexpr int kParadeItem = 198, kGenderItem = 201, kHeadItem = 258, kRingMark = 96;
constexpr int kBag = 1, kWorn = 3, kWornCells = 19, kRings = 33;
// The head-image table (5): int32 head id at 0, gender byte at 4, kind byte
// at 5 (0 ordinary, 1 special). The worn-item table (9): byte 40.
constexpr std::size_t kHeadAtGender = 4, kHeadAtKind = 5, kWornAtFlag = 40;
constexpr int kHeadPrice = 5000;
constexpr int kAuctionRefreshMs = 5000;

// The hub is looked up again on each call instead of being cached, and a missing hub gives null.
// Callers of this and the next two helpers have to test the result.
IGameUI* UI() {
  CRealmworks* p = CSingleton<CRealmworks>::GetSingleton();
  return p != nullptr ? p->GetUIModule() : nullptr;
}
IRemindSystem* Tips() {
  CRealmworks* p = CSingleton<CRealmworks>::GetSingleton();
  return p != nullptr ? p->GetTipsModule() : nullptr;
}
IActor* MainActor() {
  CRealmworks* p = CSingleton<CRealmworks>::GetSingleton();
  IActorMgr* pActors = p != nullptr ? p->GetActorMgr() : nullptr;
  return pActors != nullptr ? pActors->GetMainActor() : nullptr;
}
void Remind(int nId) {
  if (IRemindSystem* p = Tips()) p->ShowRemind(nId, 0);
}

}  // namespace

// A dialog is shown while its property 209 is above 0.
bool CMarriage::IsShown(const char* szPath) {
  IGameUI* pUI = UI();
  IUIControl* pControl = pUI != nullptr ? pUI->FindControl(szPath) : nullptr;
  if (pControl == nullptr) return false;
  stUIVar var;
  var.nProp = 209;
  pControl->GetVar(var);
  return var.dValue > 0;
}

// The order of the rows matters. lua_OpenMarryPlace takes a number from 1 to 3 and uses row n - 1,
// so 1 means id 4007 at 2700. The id also serves as the map type that CurrentVenue looks for.
const CMarriage::stWeddingVenue CMarriage::kVenues[3] = {
    {"Res/UIRes/123", "缘来酒店", 4007, 2700, 0x94601867u, 0},
    {"Res/UIRes/123", "普罗浪漫花海", 4006, 52000, 0x91CD804Au, 0},
    {"Res/UIRes/123", "爱琴仙境", 4005, 18800, 0x91CD804Au, 0},
};

CMarriage::CMarriage() {}
CMarriage::~CMarriage() {}

// The head lists are emptied before they are filled, so a second call does not double them. They
// are filled before the UI is looked up, so they exist even when there is no UI to register with.
void CMarriage::Init() {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return;
  for (auto& gender : m_heads) {
    for (auto& list : gender) list.clear();
  }
  IResourceMgr* pTables = pHub->GetTableMgr();
  if (IRecordTable* pHeads = pTables != nullptr ? pTables->GetTable(5) : nullptr) {
    const int nRowSize = pHeads->GetRowSize();
    for (int i = 0; i < pHeads->GetCount(); ++i) {
      // A negative row size cast to size_t would become a huge length, so anything not above 0
      // gives the reader a length of 0.
      const CByteReader row(pHeads->GetAt(i), nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0);
      const int nGender = row.U8(kHeadAtGender);
      const int nKind = row.U8(kHeadAtKind);
      // Rows with another gender or kind are dropped, since both values index the array: gender 2,
      // kind 1 goes to m_heads[1][1]. Scripts choose a head by its place in these lists, so the
      // table's row order decides which head an index means.
      if ((nGender == 1 || nGender == 2) && (nKind == 0 || nKind == 1)) m_heads[nGender - 1][nKind].push_back({row.I32(0)});
    }
  }
  IGameUI* pUI = pHub->GetUIModule();
  if (pUI == nullptr) return;
  const int nId = pHub->GetId();
  const struct {
    const char* szName;
    ScriptFunc pFunc;
  } functions[] = {
      {"lua_GetEngageData", &lua_GetEngageData},
      {"lua_GetDate", &lua_GetDate},
      {"lua_EngageBid", &lua_EngageBid},
      {"lua_GetOpenMarryPlaceInfo", &lua_GetOpenMarryPlaceInfo},
      {"lua_OpenMarryPlace", &lua_OpenMarryPlace},
      {"lua_GetMarriagePlaceInfo", &lua_GetMarriagePlaceInfo},
      {"lua_EnterPlace", &lua_EnterPlace},
      {"lua_CheckCanBid", &lua_CheckCanBid},
      {"lua_MarriageInfo", &lua_MarriageInfo},
      {"lua_Marriage_SendBlessTicket", &lua_Marriage_SendBlessTicket},
      {"lua_Marriage_SendRegister", &lua_Marriage_SendRegister},
      {"lua_Marriage_Divorce", &lua_Marriage_Divorce},
      {"lua_Wedding_Parade", &lua_Wedding_Parade},
      {"lua_Marriage_PromiseOK", &lua_Marriage_PromiseOK},
      {"lua_Marriage_SetExchangingState", &lua_Marriage_SetExchangingState},
      {"lua_Marriage_ClearPack", &lua_Marriage_ClearPack},
      {"lua_Marriage_Exchange", &lua_Marriage_Exchange},
      {"lua_Marriage_SendDelay", &lua_Marriage_SendDelay},
      {"lua_Marriage_GetCurGold", &lua_Marriage_GetCurGold},
      {"lua_Marriage_ChangeGender", &lua_Marriage_ChangeGender},
      {"lua_Marriage_ChangeHead", &lua_Marriage_ChangeHead},
      {"lua_GetSpecialHeadNum", &lua_GetSpecialHeadNum},
  };
  // These are plain function pointers without an object, so each function finds the instance again
  // through GetSingleton.
  for (const auto& f : functions) pUI->RegisterScriptFunc(f.szName, f.pFunc, nId);
  pUI->RegisterCallback(UICB_CELL_USE, &OnCellUse, nId, 0, 0, 0, 0);
  pUI->RegisterCallback(UICB_DROP, &OnCellDrop, nId, 0, 0, 0, 0);
}

void CMarriage::Release() { StopWeddingEffect(); }

// The pointer leads into the member array. The caller does not own it, and the bytes behind it
// change in place when a later reply arrives.
const std::uint8_t* CMarriage::GetMarriageInfo() { return m_aInfo; }

// The state query of the auction dialog, every five seconds while it shows.
void CMarriage::Update(int nElapsedMs) {
  if (nElapsedMs < 0) return;
  // Comparing with the time that is left, instead of adding first, keeps a huge step from
  // overflowing. With 4000 ms gathered and a step of 1500, 1500 exceeds the remaining 1000 and the
  // sum is capped at 5000.
  m_nAuctionMs = nElapsedMs > kAuctionRefreshMs - m_nAuctionMs ? kAuctionRefreshMs : m_nAuctionMs + nElapsedMs;
  if (m_nAuctionMs < kAuctionRefreshMs) return;
  // The timer restarts whether or not the dialog shows. A newly opened dialog therefore gets its
  // first query from here after whatever is left of the current five seconds.
  m_nAuctionMs = 0;
  if (IsShown(kAuctionDialog)) {
    SendNpcOp([](CByteWriter& w) {
      w.U8(0, kOpQuery);
      w.U8(1, 0);
    });
  }
}

// ---- helpers

int CMarriage::Gender() {
  IActor* pMain = MainActor();
  // 0 means that there is no main actor. Code that derives an index from the gender has to allow
  // for it, as 0 - 1 would be outside the arrays.
  return pMain != nullptr ? pMain->GetGender() : 0;
}

// The key is 0 while the record is empty or has been cleared, which lua_CheckCanBid takes as a
// reason to refuse.
std::int64_t CMarriage::MarriageKey() const { return CByteReader(m_aInfo, kInfoSize).I64(kInfoAtKey); }

// The full kOpRecordSize bytes are copied however few the operation uses, so pRecord must point to
// at least that many. Without an NPC module the id goes out as 0.
void CMarriage::SendNpcRecord(const unsigned char* pRecord) {
  CRealmworks* pHub = Hub();
  if (pHub == nullptr) return;
  INPCSystem* pNpc = pHub->GetNpcModule();
  const std::int32_t nNpcId = pNpc != nullptr ? pNpc->GetOpenNpcId() : 0;
  SendRequest(pHub->GetNetModule(), hub_msg::kMsgNpcOp,
              [&](CByteWriter& w) {
                w.U8(0, kNpcOpMarker);
                w.I32(kNpcOpAtNpc, nNpcId);
                w.U8(kNpcOpAtChannel, kNpcOpChannel);
                w.Bytes(kNpcOpAtRecord, pRecord, kOpRecordSize);
              },
              login_msg::kMsgBufferSize);
}

// For operations that need no NPC: the operation number goes straight into byte 0 of message 124,
// without the wrapper that SendNpcRecord puts around a record.
void CMarriage::SendPlain124(int nOp) {
  CRealmworks* pHub = Hub();
  SendRequest(pHub != nullptr ? pHub->GetNetModule() : nullptr, hub_msg::kMsgMarriage,
              [&](CByteWriter& w) { w.U8(0, static_cast<std::uint8_t>(nOp)); }, login_msg::kMsgBufferSize);
}

// The first bag item of type 1 of that kind: its position {1, 0, cell, 1}.
bool CMarriage::FindBagItem(int nKind, std::int32_t* pPosition) {
  CRealmworks* pHub = Hub();
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  IItemContainer* pBag = pItems != nullptr ? pItems->GetContainer(kBag, 0) : nullptr;
  const int nCells = pBag != nullptr ? pBag->GetSize() : 0;
  for (int i = 0; i < nCells; ++i) {
    IItemInstance* pItem = pBag->GetItem(i);
    if (pItem == nullptr || pItem->GetKind() != 1 || pItem->GetRecord() == nullptr) continue;
    const CByteReader record(pItem->GetRecord(), static_cast<std::size_t>(std::max(0, pItem->GetRecordSize())));
    if (record.I16(kRecAtKind) != nKind) continue;
    // The position is four separate bytes, not a number, and is copied bytewise into the integer.
    // Cell 7 becomes 1, 0, 7, 1 in memory. The cell has one byte, so it must stay below 256.
    const unsigned char position[4] = {1, 0, static_cast<unsigned char>(i), 1};
    std::memcpy(pPosition, position, sizeof position);
    return true;
  }
  // Only the missing parade item is reported here. For other kinds the caller just gets false,
  // with pPosition left untouched.
  if (nKind == kParadeItem) Remind(55128);
  return false;
}

void CMarriage::StopWeddingEffect() {
  CRealmworks* pHub = Hub();
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (pEffects == nullptr) return;
  // The running effect is stopped before the effect it was made from is released. Setting both ids
  // to -1 afterwards makes a repeated call do nothing. Without an effect manager the ids are kept.
  if (m_hEffect != -1) pEffects->Stop(m_hEffect);
  if (m_nEffectId != -1) pEffects->ReleaseEffect(m_nEffectId);
  m_hEffect = m_nEffectId = -1;
}

// The previous effect is stopped and released first, because there is only one id to remember and
// overwriting it would lose the old effect.
void CMarriage::CreateWeddingEffect(const char* szFile) {
  StopWeddingEffect();
  CRealmworks* pHub = Hub();
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (pEffects != nullptr) m_nEffectId = pEffects->CreateEffect(szFile, 0, -1, 0.0f, 0, 100);
}

// Covers only events made of two numbers. Events that carry text or a single number call
// FireUIEvent themselves with their own format.
void CMarriage::Fire304(int a, int b) {
  if (IGameUI* pUI = UI()) pUI->FireUIEvent(kUiMarriage, "%d, %d", a, b);
}

// Compares the map type stored by OnEnterMap with the venue ids: 4005 finds the third row, and a
// map that is not a venue gives null. The result points into the static table, so it stays valid
// and needs no release.
const CMarriage::stWeddingVenue* CMarriage::CurrentVenue() const {
  for (const stWeddingVenue& venue : kVenues) {
    if (venue.nVenueId == m_nVenueMapType) return &venue;
  }
  return nullptr;
}

// ---- replies

void CMarriage::OnMarriageMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kMarriageReplySize);
  const int nResult = reply.I16(0);
  // A nonzero result doubles as the id of the reminder to show. Returning here leaves the stored
  // record and flags as they were.
  if (nResult != 0) {
    Remind(nResult);
    return;
  }
  IActor* pMain = MainActor();
  switch (reply.U8(kAtType)) {
    case 1: OnDayLists(pPayload); break;
    case 2:
      // Nothing from this reply is stored. The state is asked for again with the same query that
      // Update sends for the auction dialog.
      SendNpcOp([](CByteWriter& w) {
        w.U8(0, kOpQuery);
        w.U8(1, 0);
      });
      break;
    case 3:
      // Clearing the record also sets the marriage key to 0. The love attribute has to be zeroed
      // with it, because lua_MarriageInfo writes an attribute of 1 or more back into the record
      // and would revive the old value.
      std::memset(m_aInfo, 0, sizeof m_aInfo);
      Remind(55127);
      if (pMain != nullptr) pMain->SetAttribute(kPropLove, 0);
      break;
    case 5:
      reply.Copy(kAtData, m_aInfo, kInfoSize);
      // The love value lives in two places, the record and the actor's attribute, so a new record
      // has to be mirrored into the actor.
      if (pMain != nullptr) pMain->SetAttribute(kPropLove, CByteReader(m_aInfo, kInfoSize).I32(kInfoAtLove));
      break;
    case 6: {
      const int nSub = reply.U8(3);
      reply.Copy(4, m_aInfo, kInfoSize);
      if (nSub == 2 || nSub == 3) Fire304(1, 1);
      // Kept for lua_Marriage_SendRegister, which puts this key in front of the player's own id.
      if (nSub == 3) m_llRegisterKey = reply.I64(4);
      if (nSub == 4) {
        CreateWeddingEffect("TX62_31108.eff");
        Fire304(2, 1);
      }
      break;
    }
    case 7:
    case 8:
      // Here a byte of 0 means true. The flag later decides which of two paths OnExchange takes:
      // event 13 when it is set, event 6 when it is not.
      m_bPromised = reply.U8(3) == 0;
      break;
    case 10:
      if (reply.U8(3) == 1) {
        if (IGameUI* pUI = UI()) pUI->FireUIEvent(kUiMarriage, "%d", 14);
      }
      break;
    case 11: OnWitness(pPayload); break;
    case 12: OnExchange(pPayload); break;
    default: break;
  }
}

void CMarriage::OnWitness(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kMarriageReplySize);
  IGameUI* pUI = UI();
  if (reply.U8(3) != 1) {
    Fire304(9, 0);
    return;
  }
  const std::string first(reply.Text(4, kNameSize));
  const std::string second(reply.Text(36, kNameSize));
  IActor* pMain = MainActor();
  // An empty own name is excluded below, otherwise a player whose name is not available would
  // match an empty name field and be treated as one of the couple.
  const std::string own = pMain != nullptr && pMain->GetName() != nullptr ? pMain->GetName() : "";
  std::string shown = first;
  std::string other;
  // 3 marks an onlooker, who is shown both names. One of the couple is shown only the other's
  // name, with their own gender: if the own name is the second, shown stays the first name and
  // other stays empty.
  int nGender = 3;
  if (!own.empty() && own == first) {
    shown = second;
    nGender = Gender();
  } else if (!own.empty() && own == second) {
    nGender = Gender();
  } else {
    other = second;
  }
  if (pUI != nullptr) {
    // The names are placed between single quotes in the event's argument text, so they are escaped
    // to keep a quote inside a name from ending the argument.
    pUI->FireUIEvent(kUiMarriage, "%d, %d, '%s', %d, '%s'", 9, 1, EscapeScriptText(shown).c_str(), nGender,
                     EscapeScriptText(other).c_str());
  }
  CRealmworks* pHub = Hub();
  // The colour event is posted only while the player is on a venue map; elsewhere there is no
  // venue row to take a colour from.
  if (const stWeddingVenue* pVenue = CurrentVenue(); pVenue != nullptr && pHub != nullptr) {
    pHub->PostGlobalEvent(4200, 25, static_cast<EventParam>(pVenue->nColour), 0, 0, 0, false);
  }
}

// Rings go only into the two cells of container 33.
void CMarriage::PlaceRing(int nCell, IItemInstance* pItem) {
  CRealmworks* pHub = Hub();
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  IItemContainer* pRings = pItems != nullptr ? pItems->GetContainer(kRings, 0) : nullptr;
  // From here on the method owns the item: either the container accepts it or it is released, so
  // the caller must not touch the pointer afterwards. A null item returns early and leaves the
  // ring already in the cell alone.
  if (pItem == nullptr) return;
  if (pRings == nullptr || nCell < 0 || nCell > 1 || nCell >= pRings->GetSize()) {
    pItem->Release();
    return;
  }
  // The old ring is taken out before the new one is set, so that the cell is empty when SetItem is
  // called.
  pRings->RemoveItem(nCell);
  if (!pRings->SetItem(nCell, pItem, 1)) pItem->Release();
}

void CMarriage::OnExchange(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kMarriageReplySize);
  IGameUI* pUI = UI();
  switch (reply.U8(3)) {
    case 1:
      Fire304(m_bPromised ? 13 : 6, 1);
      break;
    case 2: {
      const int nByte = reply.U8(4);
      // Outside the promised path, a notice carrying the player's own gender is skipped, since
      // TakeExchangeItem has already put that ring in its cell.
      if (!m_bPromised && nByte == Gender()) break;
      // The cell used below is 2 - g. Unpromised, a player of gender 1 gets 2 - 1 = 1, the cell
      // opposite their own cell 0. Promised, the byte itself picks the cell: 1 gives g = 2 and
      // cell 0, while 2 gives g = 1 and cell 1.
      const int g = m_bPromised ? 3 - nByte : Gender();
      CRealmworks* pHub = Hub();
      IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
      // The cell is checked before the item is created, so a gender of 0, which would give cell 2,
      // creates nothing.
      if (pItemwise != nullptr && 2 - g >= 0 && 2 - g <= 1) PlaceRing(2 - g, pItemwise->CreateItemById(reply.I32(5)));
      break;
    }
    case 0:
      if (!m_bPromised) {
        CreateWeddingEffect("TX61_31102.eff");
        Fire304(6, 0);
      } else {
        CreateWeddingEffect("TX63_31108.eff");
        if (pUI != nullptr) {
          pUI->FireUIEvent(kUiMarriage, "%d, %d, '%s', '%s'", 13, 0, EscapeScriptText(reply.Text(9, kNameSize)).c_str(),
                           EscapeScriptText(reply.Text(41, kNameSize)).c_str());
        }
      }
      break;
    default:
      break;
  }
}

void CMarriage::OnCustomizeMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kCustomizeReplySize);
  const int nResult = reply.U16(hub_msg::kCustAtResult);
  const int nType = reply.U8(hub_msg::kCustAtType);
  // Other types on this message are ignored. A failure of either accepted type shows its reminder,
  // while a success is answered only for type 4, with the text that starts at byte 3.
  if (nType != 3 && nType != 4) return;
  if (nResult != 0) {
    Remind(nResult);
  } else if (nType == 4) {
    if (IGameUI* pUI = UI()) {
      pUI->FireUIEvent(kUiMarriage, "%d, %d, '%s'", 3, 1,
                       EscapeScriptText(reply.Text(3, hub_msg::kCustomizeReplySize - 3)).c_str());
    }
  }
}

int CMarriage::OnItemTaken(EventParam nParam1, EventParam nParam2, EventParam nParam3, EventParam) {
  if (nParam2 != 58 || nParam3 != 199 || nParam1 == 0) return 0;
  // The first parameter carries an address, which must point to two readable 32-bit values during
  // this call. The pair is stored in the item module, where lua_Marriage_SendBlessTicket fetches
  // it again.
  const CByteReader pair(reinterpret_cast<const void*>(nParam1), 8);
  CRealmworks* pHub = Hub();
  if (IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr) pItemwise->SetPair(pair.I32(0), pair.I32(4));
  if (IGameUI* pUI = UI()) pUI->FireUIEvent(kUiMarriage, "%d, %d, '%s'", 3, 1, "");
  return 1;
}

void CMarriage::OnActivityMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  reply.Copy(3, m_aVote, kVoteSize);
  const CByteReader vote(m_aVote, kVoteSize);
  // The arguments do not follow the record's layout: byte 0 comes first, then the 32-bit value at
  // 3, then the 16-bit value at 1. Their order and types have to fit the format string.
  if (IGameUI* pUI = UI()) pUI->FireUIEvent(kUiVote, marriage_texts::VoteRankFormat(), 1, vote.U8(0), vote.I32(3), vote.I16(1));
}

void CMarriage::OnEnterMap(int nMapType) { m_nVenueMapType = nMapType; }


// Every member of a team of two or more but the player carries the
// marriage key.
bool CMarriage::CoupleCheck() {
  CRealmworks* pHub = Hub();
  ITeamModule* pTeamLogic = pHub != nullptr ? pHub->GetTeamLogic() : nullptr;
  ITeam* pTeam = pTeamLogic != nullptr ? pTeamLogic->GetTeam() : nullptr;
  IActor* pMain = MainActor();
  // A lone player must fail here, because the loop skips the player's own entry and would find
  // nothing to object to.
  bool bOk = pTeam != nullptr && pMain != nullptr && pTeam->GetMemberCount() > 1;
  for (int i = 0; bOk && i < pTeam->GetMemberCount(); ++i) {
    ITeamMember* pMember = pTeam->GetMemberAt(i);
    if (pMember == nullptr) {
      // An empty member slot counts as a failure, and the loop condition stops at the first one. A
      // couple passes, but a third member with another key makes the check fail.
      bOk = false;
    } else if (pMember->GetUniqueKey() != pMain->GetGid()) {
      bOk = pMember->GetUniqueKey() == MarriageKey();
    }
  }
  if (!bOk && pTeamLogic != nullptr) Remind(20855);
  return bOk;
}

void CMarriage::OnNpcFunction(stEvent* pEvent) {
  if (pEvent == nullptr) return;
  IGameUI* pUI = UI();
  auto query = [this] {
    SendNpcOp([](CByteWriter& w) {
      w.U8(0, kOpQuery);
      w.U8(1, 0);
    });
  };
  if (pEvent->nParam1 == 30) {
    Fire304(12, static_cast<int>(pEvent->nParam2));
    return;
  }
  if (pEvent->nParam1 != 9) return;
  switch (pEvent->nParam2) {
    case 95:
      if (pUI != nullptr) pUI->FireUIEvent(kUiMarriage, "%d,%d", 4, 1);
      // Functions 95 and 97 send the same query, so the mode records which of them asked.
      m_nNpcMode = 95;
      query();
      break;
    case 96:
      if (pUI != nullptr) pUI->FireUIEvent(kUiMarriage, "%d,%d", 8, 1);
      break;
    case 97:
      m_nNpcMode = 97;
      query();
      break;
    case 98: {
      std::int32_t nPosition = 0;
      // The item is checked first, so a player without it sees that reminder and not the one about
      // the team as well. The position found is not kept; lua_Wedding_Parade searches again when
      // it sends.
      if (FindBagItem(kParadeItem, &nPosition) && CoupleCheck() && pUI != nullptr) pUI->FireUIEvent(kUiParade, "%d", 1);
      break;
    }
    case 99: Fire304(11, 1); break;
    case 100:
      SendNpcOp([](CByteWriter& w) { w.U8(0, kOpNpc9); });
      break;
    default: break;
  }
}

// ---- the exchange cells

bool CMarriage::TakeExchangeItem(int nContainer, int nIndex) {
  CRealmworks* pHub = Hub();
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
  IItemContainer* pBag = pItems != nullptr ? pItems->GetContainer(kBag, 0) : nullptr;
  // Items are accepted only from the bag and only while lua_Marriage_SetExchangingState has
  // switched the state on. Otherwise a normal use of a bag cell passes through untouched.
  if (!m_bExchanging || nContainer != kBag || pBag == nullptr || pItemwise == nullptr) return false;
  IItemInstance* pItem = pBag->GetItem(nIndex);
  if (pItem == nullptr || pItem->GetRecord() == nullptr) return false;
  const CByteReader record(pItem->GetRecord(), static_cast<std::size_t>(std::max(0, pItem->GetRecordSize())));
  if (record.I16(kRecAtRingMark) != kRingMark) return false;
  // The ring cell shows a view of its own: the bag keeps its instance.
  PlaceRing(Gender() - 1, pItemwise->CreateItemById(pItem->GetId()));
  // The bag cell is remembered, not the item, because lua_Marriage_Exchange sends the cell number.
  m_nExchangeSlot = nIndex;
  return true;
}

int CMarriage::OnCellUse(void* pRecord, EventParam, EventParam, EventParam) {
  CMarriage* p = GetSingleton();
  const stCellRef* pCell = static_cast<const stCellRef*>(pRecord);
  return p != nullptr && pCell != nullptr && p->TakeExchangeItem(pCell->nContainer, pCell->nIndex) ? 1 : 0;
}

int CMarriage::OnCellDrop(void* pRecord, EventParam, EventParam, EventParam) {
  CMarriage* p = GetSingleton();
  const stDropRecord* pDrop = static_cast<const stDropRecord*>(pRecord);
  // Only drops onto the ring container are handled. The target cell is not looked at: the ring
  // goes to the cell of the player's gender, wherever in the container it was dropped.
  if (p == nullptr || pDrop == nullptr || pDrop->nDstContainer != kRings) return 0;
  return p->TakeExchangeItem(pDrop->nSrcContainer, pDrop->nSrcIndex) ? 1 : 0;
}

// ---- script functions

int CMarriage::lua_MarriageInfo(lua_State* L) {
  CMarriage* p = GetSingleton();
  if (p == nullptr) return 0;
  IActor* pMain = MainActor();
  CByteWriter w(p->m_aInfo, kInfoSize);
  // The actor's attribute may be newer than the record, so it is written into it first. A value
  // below 1 is not copied and leaves the recorded love value standing.
  if (pMain != nullptr && pMain->GetAttribute(kPropLove) >= 1) w.I32(kInfoAtLove, pMain->GetAttribute(kPropLove));
  const CByteReader info(p->m_aInfo, kInfoSize);
  std::tm local{};
  // This comes before the table is created, so a time that cannot be converted returns no value to
  // the script instead of a half-filled table.
  if (!platform::LocalTime(info.I32(kInfoAtWedding), local)) return 0;
  lua_newtable(L);
  auto setInt = [L](const char* szKey, lua_Integer n) {
    // Pushing the value moves the table to index -2, and lua_setfield pops the value again, so the
    // table is back on top after each call and is what the function returns.
    lua_pushinteger(L, n);
    lua_setfield(L, -2, szKey);
  };
  auto setText = [L](const char* szKey, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
    lua_setfield(L, -2, szKey);
  };
  // The C library counts years from 1900 and months from 0, so a tm_year of 100 with a tm_mon of 0
  // reaches the script as year 2000, month 1.
  setInt("year", local.tm_year + 1900);
  setInt("month", local.tm_mon + 1);
  setInt("day", local.tm_mday);
  setInt("iMarried", info.U8(0));
  setInt("LoveValue", info.I32(kInfoAtLove));
  setText("LoveMsg", info.Text(kInfoAtLoveMsg, kLoveMsgSize));
  setInt("MarryMap", info.I16(kInfoAtMap));
  setInt("DivorceTime", info.I32(kInfoAtDivorce));
  setInt("MarryFashion", info.I32(kInfoAtFashion));
  if (pMain != nullptr) {
    const std::string_view partner = info.Text(kInfoAtPartner, kNameSize);
    const char* szOwn = pMain->GetName();
    // Gender 1 puts the player's own name under husbandname and the partner's under wifename;
    // otherwise they swap. With no partner name, that key is left out and the script reads nil.
    const bool bOwnFirst = pMain->GetGender() == 1;
    auto name = [&](const char* szKey, bool bOwn) {
      if (bOwn && szOwn != nullptr) setText(szKey, szOwn);
      if (!bOwn && !partner.empty()) setText(szKey, partner);
    };
    name("husbandname", bOwnFirst);
    name("wifename", !bOwnFirst);
  }
  return 1;
}

int CMarriage::lua_Marriage_SendBlessTicket(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  if (p == nullptr || pHub == nullptr || lua_gettop(L) != 1) return 0;
  std::size_t nLength = 0;
  const char* szText = lua_tolstring(L, 1, &nLength);
  if (szText == nullptr || nLength == 0) {
    Remind(55129);
    return 0;
  }
  // Lengths are in bytes. 101 and more are refused, while exactly 100 passes and is shortened to
  // at most 99 below.
  if (nLength >= kBlessRefused) {
    Remind(55130);
    return 0;
  }
  IItemwise* pItemwise = pHub->GetItemwise();
  if (pItemwise == nullptr) return 0;
  int a = 0;
  int b = 0;
  pItemwise->GetPair(&a, &b);
  // The cut respects double-byte characters: if byte 99 would be the first half of one, the text
  // ends at 98 bytes.
  const std::string_view text = GbkWholePrefix(std::string_view(szText, nLength), kBlessMax);
  SendRequest(pHub->GetNetModule(), hub_msg::kMsgCustomize,
              [&](CByteWriter& w) {
                w.U8(0, kOpBless);
                w.U8(1, static_cast<std::uint8_t>(a));
                w.U8(3, static_cast<std::uint8_t>(b));
                w.U8(4, 1);
                w.Bytes(kBlessAtText, text.data(), text.size());
              },
              login_msg::kMsgBufferSize);
  return 0;
}

int CMarriage::lua_Marriage_SendRegister(lua_State*) {
  CMarriage* p = GetSingleton();
  IActor* pMain = MainActor();
  if (p == nullptr || pMain == nullptr) return 0;
  const std::int64_t nKey = p->m_llRegisterKey;
  const std::int64_t nOwn = pMain->GetGid();
  p->SendNpcOp([&](CByteWriter& w) {
    w.U8(0, kOpRegister);
    w.U8(1, 3);
    // The own id moves with the key. With a stored key, the key occupies bytes 2 to 9 and the own
    // id starts at 10; without one, the own id starts at 2.
    std::size_t nAt = 2;
    if (nKey != 0) {
      w.I64(nAt, nKey);
      nAt += 8;
    }
    w.I64(nAt, nOwn);
  });
  return 0;
}

int CMarriage::lua_Marriage_Divorce(lua_State*) {
  CMarriage* p = GetSingleton();
  if (p == nullptr) return 0;
  // Nothing is changed locally here. The record is cleared only when a reply of type 3 arrives.
  const std::int64_t nKey = p->MarriageKey();
  p->SendNpcOp([&](CByteWriter& w) {
    w.U8(0, kOpDivorce);
    w.I64(1, nKey);
  });
  return 0;
}

int CMarriage::lua_Wedding_Parade(lua_State* L) {
  CMarriage* p = GetSingleton();
  if (p == nullptr || lua_gettop(L) != 1) return 0;
  const int nKind = static_cast<int>(lua_tointeger(L, 1) % 2);
  std::int32_t nPosition = 0;
  // Without the parade item nothing is sent.
  if (!p->FindBagItem(kParadeItem, &nPosition)) return 0;
  const std::int64_t nKey = p->MarriageKey();
  p->SendNpcOp([&](CByteWriter& w) {
    w.U8(0, kOpParade);
    w.I32(1, nPosition);
    w.I64(5, nKey);
    w.U8(13, static_cast<std::uint8_t>(nKind));
  });
  return 0;
}

int CMarriage::lua_Marriage_PromiseOK(lua_State*) {
  if (CMarriage* p = GetSingleton()) p->SendPlain124(kOpPromise);
  return 0;
}

int CMarriage::lua_Marriage_SendDelay(lua_State*) {
  if (CMarriage* p = GetSingleton()) p->SendPlain124(kOpDelay);
  return 0;
}

int CMarriage::lua_Marriage_SetExchangingState(lua_State* L) {
  // Lua truth applies: a missing argument, nil or false switches the state off, but the number 0
  // switches it on.
  if (CMarriage* p = GetSingleton()) p->m_bExchanging = lua_toboolean(L, 1) != 0;
  return 0;
}

int CMarriage::lua_Marriage_ClearPack(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  IItemContainer* pRings = pItems != nullptr ? pItems->GetContainer(kRings, 0) : nullptr;
  if (p == nullptr || pRings == nullptr) return 0;
  const lua_Integer n = lua_tointeger(L, 1);
  // -1 empties both cells. Any other number must name the player's own cell, so a player of gender
  // 2 can clear only cell 1 and the partner's ring stays.
  if (n == -1) {
    pRings->Clear();
  } else if (n == p->Gender() - 1 && n >= 0 && n < pRings->GetSize()) {
    pRings->RemoveItem(static_cast<int>(n));
  }
  return 0;
}

int CMarriage::lua_Marriage_Exchange(lua_State*) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  // A negative slot means that no ring has been taken from the bag, so there is no cell to send.
  if (p == nullptr || pHub == nullptr || p->m_nExchangeSlot < 0) return 0;
  const int nCell = p->m_nExchangeSlot;
  SendRequest(pHub->GetNetModule(), hub_msg::kMsgMarriage,
              [&](CByteWriter& w) {
                w.U8(0, kOpExchange);
                w.U8(1, 1);
                w.U8(3, static_cast<std::uint8_t>(nCell));
                w.U8(4, 1);
              },
              login_msg::kMsgBufferSize);
  return 0;
}

int CMarriage::lua_Marriage_GetCurGold(lua_State* L) {
  CMarriage* p = GetSingleton();
  const stWeddingVenue* pVenue = p != nullptr ? p->CurrentVenue() : nullptr;
  lua_pushinteger(L, pVenue != nullptr ? pVenue->nPrice : 0);
  return 1;
}

// The first refusal that applies, 0 when the change may go out.
int CMarriage::ChangeGenderRefusal() {
  CRealmworks* pHub = Hub();
  // -1 refuses without a message, as lua_Marriage_ChangeGender shows only codes above 0.
  if (pHub == nullptr) return -1;
  ITeamModule* pTeam = pHub->GetTeamLogic();
  if (pTeam != nullptr && pTeam->GetMemberCount() != 0) return 55133;
  IActor* pMain = MainActor();
  IActorMgr* pActors = pHub->GetActorMgr();
  if (pMain == nullptr || pActors == nullptr) return -1;
  int nCode = 0;
  IItemSystem* pItems = pHub->GetItemSystem();
  IItemContainer* pWorn = pItems != nullptr ? pItems->GetContainer(kWorn, 0) : nullptr;
  IResourceMgr* pTables = pHub->GetTableMgr();
  IRecordTable* pWornTable = pTables != nullptr ? pTables->GetTable(9) : nullptr;
  // The loop stops at the fixed cell count or at the container's real size, whichever is smaller.
  // One worn item whose table row has a nonzero byte 40 is enough to refuse.
  for (int i = 0; pWorn != nullptr && pWornTable != nullptr && i < kWornCells && i < pWorn->GetSize(); ++i) {
    IItemInstance* pItem = pWorn->GetItem(i);
    const void* pRow = pItem != nullptr ? pWornTable->Find(pItem->GetId(), 4) : nullptr;
    if (pRow != nullptr && CByteReader(pRow, static_cast<std::size_t>(std::max(0, pWornTable->GetRowSize()))).U8(kWornAtFlag) != 0) {
      nCode = 55140;
    }
  }
  IBehaviorState* pStates = pMain->GetBehaviorState();
  auto in = [pStates](int nState) { return pStates != nullptr && pStates->IsInState(nState); };
  if (nCode == 0) {
    // The integer division lets map ids below 10000 through: 4005 gives 0 and passes, 12345 gives
    // 1 and is refused.
    if (!(pActors->IsPlaceAllowed() && pActors->GetCurMapId() / 10000 == 0)) {
      nCode = 55137;
    } else if (in(10)) {
      nCode = 55141;
    } else if (in(7) || in(1) || in(2)) {
      nCode = 55135;
    }
  }
  const char* szStall = pMain->GetStallText();
  // This overwrites a code found above, and the relation checks below can overwrite it in turn. A
  // flagged worn item together with an open stall reports 55134, and a relation on top of that
  // reports 55138 or 55139.
  if (szStall != nullptr && szStall[0] != '\0') nCode = 55134;
  if (IBosomBuddyUILogic* pBuddies = pHub->GetBosomBuddyUILogic()) {
    if (pBuddies->GetPendingRelationCount() >= 1) {
      nCode = 55139;
    } else if (pBuddies->GetRelationCount() >= 1) {
      nCode = 55138;
    }
  }
  return nCode;
}

// A paid change: every refusal is shown and stops it before anything is sent.
int CMarriage::lua_Marriage_ChangeGender(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  if (p == nullptr || pHub == nullptr || lua_gettop(L) != 1) return 0;
  const int nRefusal = p->ChangeGenderRefusal();
  if (nRefusal != 0) {
    if (nRefusal > 0) Remind(nRefusal);
    return 0;
  }
  // The list belongs to the gender the player will have afterwards: gender 1 chooses from
  // m_heads[1][0], the ordinary heads of gender 2. The script's index must refer to that list.
  const std::vector<stHead>& heads = p->m_heads[p->Gender() == 1 ? 1 : 0][0];
  const lua_Integer n = lua_tointeger(L, 1);
  std::int32_t nPosition = 0;
  if (n < 0 || n >= static_cast<lua_Integer>(heads.size()) || !p->FindBagItem(kGenderItem, &nPosition)) return 0;
  const std::int32_t nHead = heads[static_cast<std::size_t>(n)].nId;
  ISafeLock* pRelay = pHub->GetNetRelay();
  char* pBody = FillRequest(pHub->GetNetModule(),
                            [&](CByteWriter& w) {
                              w.U8(0, kOpGender);
                              // The item position comes first and the head second. The head change
                              // in OnHeadConfirm writes them the other way round, so the two
                              // layouts cannot be shared.
                              w.I32(1, nPosition);
                              w.I32(5, nHead);
                            },
                            login_msg::kMsgBufferSize);
  if (pRelay != nullptr && pBody != nullptr) pRelay->SendGuarded(kGenderRoute, kRelayMsg, pBody, 1, -1, -1);
  return 0;
}

int CMarriage::lua_Marriage_ChangeHead(lua_State* L) {
  CMarriage* p = GetSingleton();
  IActor* pMain = MainActor();
  if (p == nullptr || pMain == nullptr || lua_gettop(L) != 2) return 0;
  const lua_Integer nKind = lua_tointeger(L, 1);
  const lua_Integer nIndex = lua_tointeger(L, 2);
  const int nGender = p->Gender();
  // An unknown kind or index leaves 0. That alone does not stop the dialog, but OnHeadConfirm
  // checks both values again before it sends anything.
  std::int32_t nHead = 0;
  if ((nGender == 1 || nGender == 2) && (nKind == 0 || nKind == 1)) {
    const std::vector<stHead>& heads = p->m_heads[nGender - 1][nKind];
    if (nIndex >= 0 && nIndex < static_cast<lua_Integer>(heads.size())) nHead = heads[static_cast<std::size_t>(nIndex)].nId;
  }
  IRemindSystem* pTips = Tips();
  if (pTips == nullptr) return 0;
  if (nHead == pMain->GetHeadId()) {
    pTips->ShowText(0, 53000, "%s", "请选择新的头像");
    return 0;
  }
  pMain->ResetAction(0, 0);
  // The dialog carries the kind and index, not the head id, so the head is looked up again once
  // the player answers.
  pTips->Confirm(0, 12, 0, &OnHeadConfirm, static_cast<int>(nKind), static_cast<int>(nIndex), 0, 0, "%d", 55401);
  return 0;
}

// The head change's answer: 5000 gold, the head-change item, then the
// guarded request.
void CMarriage::OnHeadConfirm(int nAnswer, int a, int b, int c, int) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  if (p == nullptr || pHub == nullptr || nAnswer != 1) return;
  const int nGender = p->Gender();
  // Time passes between the question and the answer, so the gender is read afresh and the kind and
  // index are checked against the list as it is now.
  if ((nGender != 1 && nGender != 2) || (a != 0 && a != 1) || b < 0) return;
  const std::vector<stHead>& heads = p->m_heads[nGender - 1][a];
  if (b >= static_cast<int>(heads.size())) return;
  IItemwise* pItemwise = pHub->GetItemwise();
  // The price drops to 0 only for an ordinary head with a nonzero c. lua_Marriage_ChangeHead
  // passes 0 there, so its changes need 5000 for both kinds.
  const int nPrice = a != 0 || c == 0 ? kHeadPrice : 0;
  if (pItemwise == nullptr || pItemwise->GetMoney2() < nPrice) {
    if (IRemindSystem* pTips = Tips()) pTips->ShowText(0, 53000, "%s", "金子不足");
    return;
  }
  std::int32_t nPosition = 0;
  if (p->FindBagItem(kHeadItem, &nPosition)) {
    const std::int32_t nHead = heads[static_cast<std::size_t>(b)].nId;
    char* pBody = FillRequest(pHub->GetNetModule(),
                              [&](CByteWriter& w) {
                                w.U8(0, kOpHead);
                                w.I32(1, nHead);
                                w.I32(5, nPosition);
                              },
                              login_msg::kMsgBufferSize);
    ISafeLock* pRelay = pHub->GetNetRelay();
    if (pRelay != nullptr && pBody != nullptr) pRelay->SendGuarded(kHeadRoute, kRelayMsg, pBody, 1, -1, -1);
  }
  // Reached whether or not the item was found, but not after a failed check or a lack of money,
  // which return earlier.
  if (IGameUI* pUI = UI()) pUI->FireUIEvent(kUiChangeHead, marriage_texts::ChangeHeadFormat(), 0);
}

int CMarriage::lua_GetSpecialHeadNum(lua_State* L) {
  CMarriage* p = GetSingleton();
  lua_pushinteger(L, p != nullptr ? static_cast<lua_Integer>(p->m_heads[1][1].size()) : 0);
  return 1;
}

int CMarriage::lua_CheckCanBid(lua_State* L) {
  CMarriage* p = GetSingleton();
  const bool bCan = p != nullptr && p->MarriageKey() != 0;
  if (!bCan) Remind(20851);
  lua_pushboolean(L, bCan ? 1 : 0);
  return 1;
}

// A bid of 0 or less is refused before the money is even looked at.
int CMarriage::lua_EngageBid(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
  bool bSent = false;
  if (p != nullptr && pItemwise != nullptr && lua_gettop(L) == 4) {
    const lua_Integer nBid = lua_tointeger(L, 4);
    // A date the script gives is taken only within the int range of its fields.
    const lua_Integer nYear = lua_tointeger(L, 1), nMonth = lua_tointeger(L, 2), nDay = lua_tointeger(L, 3);
    std::int64_t nMidnight = -1;
    // The limits keep the conversions to int and the subtractions below in range. They are wider
    // than a calendar, so a month of 13 gets past this point and is left to LocalSeconds. A
    // failing date keeps nMidnight at -1 and is refused below.
    if (nYear > 1900 && nYear < 100000 && nMonth > -100000 && nMonth < 100000 && nDay > -100000 && nDay < 100000) {
      // Zero initialisation sets hour, minute and second to 0, so the result is the start of the
      // chosen day in local time.
      std::tm local{};
      local.tm_year = static_cast<int>(nYear - 1900);
      local.tm_mon = static_cast<int>(nMonth - 1);
      local.tm_mday = static_cast<int>(nDay);
      nMidnight = platform::LocalSeconds(local);
    }
    // Both numbers are sent as 32-bit values, so anything larger is refused here instead of being
    // cut off by the casts.
    if (nBid <= 0 || nBid > INT32_MAX || nMidnight < 0 || nMidnight > INT32_MAX) {
      // nothing is sent
    } else if (pItemwise->GetMoney4() < nBid) {
      Remind(20854);
    } else {
      p->SendNpcOp([&](CByteWriter& w) {
        w.U8(0, kOpBid);
        w.I32(1, static_cast<std::int32_t>(nMidnight));
        w.I32(5, static_cast<std::int32_t>(nBid));
      });
      bSent = true;
    }
  }
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

int CMarriage::lua_OpenMarryPlace(lua_State* L) {
  CMarriage* p = GetSingleton();
  CRealmworks* pHub = Hub();
  IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
  bool bSent = false;
  const lua_Integer n = lua_tointeger(L, 1);
  if (p != nullptr && pItemwise != nullptr && lua_gettop(L) == 1 && n >= 1 && n <= 3) {
    const stWeddingVenue& venue = kVenues[n - 1];
    // Having exactly the price is enough: 2700 opens the first venue. The money is only compared,
    // not deducted, on this side.
    if (pItemwise->GetMoney2() < venue.nPrice) {
      Remind(20822);
    } else {
      p->SendNpcOp([&](CByteWriter& w) {
        w.U8(0, kOpOpenVenue);
        w.I32(1, venue.nVenueId);
      });
      bSent = true;
    }
  }
  // True means that the request was sent, not that the server agreed to it.
  lua_pushboolean(L, bSent ? 1 : 0);
  return 1;
}

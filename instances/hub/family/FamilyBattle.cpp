/*
 * Drives the family battle on the client: it sends group 28 requests, takes the replies apart in
 * OnFamilyBattleMsg and turns them into numbered UI events and drawn list rows. Replies are copied
 * into raw byte entries (roles, ranks, sides, history, awards) that later sorting, drawing and
 * follow-up requests read by fixed offsets. Init must run before UI events can go out, since it
 * fetches the UI module; other host services are looked up through Hub() when needed, and a null
 * one skips its part of the work. Invitation picks are collected between InitFilter and
 * ClearInvite.
 */
#include "instances/hub/family/FamilyBattle.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Request.h"
#include "host/ui/UICallbacks.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/family/FamilyTexts.h"
#include "protocol/hub/Messages.h"

namespace {

// Message 50: int16 group 28, operation, data.
constexpr int kGroup = 28;
// The headers differ by direction: a request has the group as int16 at 0, the operation at 2 and
// data from 3; a reply has an int16 that must be 0, the group at 2, the operation at 3 and data
// from 4.
constexpr std::size_t kAtOp = 2, kReqAtData = 3, kReplyAtOp = 3, kReplyAtData = 4;
enum : int { kOpDifficulty = 1, kOpEnter = 2, kOpRoles = 3, kOpInvite = 4, kOpAccept = 5, kOpRanks = 8, kOpDetail = 11,
             kOpHistory = 12, kOpOtherHistory = 14 };
// Role entry.
constexpr std::size_t kRoleAtId = 0, kRoleAtFlag = 9, kRoleAtMap = 13, kRoleAtName = 35, kRoleNameSize = 36,
                      kRoleAtLevel = 71, kRoleAtProfession = 73, kRoleAtValue = 75;
// Rank entry.
constexpr std::size_t kRankAtId = 0, kRankAtName = 8, kRankNameSize = 32, kRankAtScore = 40;
// History block and entry.
constexpr std::size_t kHistAtCount = 1, kHistAtEntries = 2, kEntAtA = 4, kEntAtB = 8, kEntAtKey1 = 12, kEntAtKey2 = 14,
                      kEntAtText1 = 16, kEntText1Size = 40, kEntAtText2 = 56, kEntText2Size = 32, kEntAtWon = 88;
constexpr int kHistoryMax = 50;
// Side record and member entry.
constexpr std::size_t kSideAtId = 0, kSideAtName = 8, kNameSize = 32, kSideAtWon = 42, kSideAtValue = 43,
                      kSideAtBest = 47, kSideAtCount = 79, kSideAtMembers = 80, kMemAtScore = 36;
constexpr int kMembersMax = 30;
// Award record.
constexpr std::size_t kAwardAtCount = 38280, kAwardAtEntries = 38281, kAwardEntrySize = 146, kAwardAtName = 4,
                      kAwardAtItem = 36, kAwardAtNumber = 56;
constexpr int kAwardContainer = 23;
// The invitation buffer is an int16 count followed by 8-byte role ids, so 30 ids end at byte 2 + 8
// * 30 = 242.
constexpr int kInviteMax = 30;
// The first is compared with a map id divided by 10000, so ids 40030000 to 40039999 match; the
// second is compared with a map type as it is.
constexpr int kBattleMapType = 4003, kBattleMapValue = 28;
constexpr int kResultEffectMs = 10000;
constexpr const char* kResultEffect = "TX60_31097.eff";
constexpr const char* kKingIcon = "Res\\UIRes\\FamilyUI\\FamilyBattle\\Jiesuan_KingIcon.gsa";
// Drawn texts.
constexpr int kRowHeight = 22, kFontSize = 12, kAlign = 5;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A column's x: the host's rectangles may lie anywhere.
int At(int x, int nDx) {
  // Adds in 64 bits and clamps, because signed int overflow is undefined: INT_MAX - 10 plus 75
  // gives INT_MAX.
  const long long n = static_cast<long long>(x) + nDx;
  return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

std::string Quoted(const CByteReader& r, std::size_t nAt, std::size_t nWidth) {
  return EscapeScriptText(r.Text(nAt, nWidth));
}

}  // namespace

CFamilyBattle::CFamilyBattle() {}
CFamilyBattle::~CFamilyBattle() {
  // Release() sets the pointer to null after freeing the icon, so running it before destruction
  // doesn't free the icon twice.
  if (m_pKingIcon != nullptr) m_pKingIcon->Release();
}

void CFamilyBattle::Init() {
  CRealmworks* pHub = Hub();
  m_pUI = pHub != nullptr ? pHub->GetUIModule() : nullptr;
  std::memset(m_aHistory, 0, sizeof m_aHistory);
  std::memset(m_aAward, 0, sizeof m_aAward);
  // Only forgets the pointers, releasing no item; the empty list lets OnAwardRecord fill the cells
  // again.
  m_awardItems.clear();
  IResourceMgr* pTables = pHub != nullptr ? pHub->GetTableMgr() : nullptr;
  m_pDays = pTables != nullptr ? pTables->GetTable(69) : nullptr;
}

// Everything made since the start goes: the awards' cells, the effect, the
// king icon, the invitation and the lists.
void CFamilyBattle::Release() {
  CRealmworks* pHub = Hub();
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  // The container holds the award items, so they are dropped through it; m_awardItems only lists
  // them and must be emptied too, or OnAwardRecord would refuse to fill the cells again.
  if (IItemContainer* pAwards = pItems != nullptr ? pItems->GetContainer(kAwardContainer, 0) : nullptr) pAwards->Clear();
  m_awardItems.clear();
  StopEffect();
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (m_nEffect != -1 && pEffects != nullptr) pEffects->ReleaseEffect(m_nEffect);
  m_nEffect = -1;
  if (m_pKingIcon != nullptr) m_pKingIcon->Release();
  m_pKingIcon = nullptr;
  ClearInvite();
  m_ranks.clear();
  m_members[0].clear();
  m_members[1].clear();
}

void CFamilyBattle::StopEffect() {
  CRealmworks* pHub = Hub();
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (m_nEffectHandle != -1 && pEffects != nullptr) pEffects->Stop(m_nEffectHandle);
  m_nEffectHandle = -1;
  m_nEffectMs = 0;
}

void CFamilyBattle::Update(int nElapsedMs) {
  if (m_nEffectHandle == -1 || nElapsedMs < 0) return;
  // Compares with the time left instead of adding first, which could overflow. At 9990 ms a step
  // of 20 exceeds the 10 left and gives 10001, which stops the effect; a step of 10 gives exactly
  // 10000 and lets it play on.
  m_nEffectMs = nElapsedMs > kResultEffectMs - m_nEffectMs ? kResultEffectMs + 1 : m_nEffectMs + nElapsedMs;
  if (m_nEffectMs > kResultEffectMs) StopEffect();
}

// ---- helpers

IFamily* CFamilyBattle::Family() {
  if (m_pFamily == nullptr) {
    CRealmworks* pHub = Hub();
    m_pFamily = pHub != nullptr ? pHub->GetFamilyService() : nullptr;
  }
  return m_pFamily;
}

std::int64_t CFamilyBattle::OwnFamilyId() {
  IFamily* pFamily = Family();
  return pFamily != nullptr ? pFamily->GetFamilyId() : 0;
}

bool CFamilyBattle::IsBattleMap(int nValue, bool bByMapId) {
  // nValue is read three ways: as a map id with bByMapId, otherwise as a map type, and 0 asks for
  // the type of the current map. 40031234 with bByMapId gives 4003 and matches.
  if (bByMapId) return nValue / 10000 == kBattleMapType;
  if (nValue != 0) return nValue == kBattleMapValue;
  CRealmworks* pHub = Hub();
  return pHub != nullptr && pHub->GetCurMapType() == kBattleMapValue;
}

template <class Fill>
void CFamilyBattle::Send(int nOp, Fill&& fill) {
  CRealmworks* pHub = Hub();
  // Writes the group and operation, then lets fill add the data. fill works with offsets from the
  // start of the message, so its first data byte is 3.
  SendRequest(pHub != nullptr ? pHub->GetNetModule() : nullptr, hub_msg::kMsgFamilyBattle,
              [&](CByteWriter& w) {
                w.I16(0, kGroup);
                w.U8(kAtOp, static_cast<std::uint8_t>(nOp));
                fill(w);
              },
              login_msg::kMsgBufferSize);
}

// The two numbers of data table 69's row for the two keys, "-" for 0.
void CFamilyBattle::TableNumbers(int nKey1, int nKey2, char (&szFirst)[12], char (&szSecond)[12]) {
  // The casts keep 16 bits of each key, so a negative nKey1 can't spread into the upper half. Keys
  // 2 and 5 give 5 * 65536 + 2 = 327682.
  const std::uint32_t nKey = static_cast<std::uint16_t>(nKey1) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(nKey2)) << 16;
  const unsigned char* pRow =
      m_pDays != nullptr ? static_cast<const unsigned char*>(m_pDays->Find(static_cast<int>(nKey), 4)) : nullptr;
  // Bytes 4 and 5 are read only from rows of at least 6 bytes; a missing table or row or a short
  // row leaves 0, which prints as "-".
  const int nMonth = pRow != nullptr && m_pDays->GetRowSize() >= 6 ? pRow[4] : 0;
  const int nDay = pRow != nullptr && m_pDays->GetRowSize() >= 6 ? pRow[5] : 0;
  for (auto* p : {&szFirst, &szSecond}) {
    const int n = p == &szFirst ? nMonth : nDay;
    if (n != 0) {
      std::snprintf(*p, sizeof *p, "%d", n);
    } else {
      std::snprintf(*p, sizeof *p, "-");
    }
  }
}

// ---- requests

void CFamilyBattle::ShowDifficult(int nValue) {
  Send(kOpDifficulty, [&](CByteWriter& w) {
    w.U8(3, static_cast<std::uint8_t>(nValue));
    w.U8(4, 1);
  });
}

void CFamilyBattle::EnterBattle() {
  // A stored inviter makes this an acceptance, otherwise a plain entry. The two messages lay the
  // pending values out differently: A at 12 and B at 16 after the inviter's id, against B at 3 and
  // A at 4. Only B's low byte is sent.
  if (m_nInviter != 0) {
    Send(kOpAccept, [&](CByteWriter& w) {
      w.I64(3, m_nInviter);
      w.U8(11, 1);
      w.I32(12, m_nPendingA);
      w.U8(16, static_cast<std::uint8_t>(m_nPendingB));
    });
  } else {
    Send(kOpEnter, [&](CByteWriter& w) {
      w.U8(3, static_cast<std::uint8_t>(m_nPendingB));
      w.I32(4, m_nPendingA);
    });
  }
  // Cleared after the sends, which read these fields, so an invitation is answered once.
  m_nPendingA = m_nPendingB = 0;
  m_nInviter = 0;
}

void CFamilyBattle::RefreshRoleList() { Send(kOpRoles, [](CByteWriter&) {}); }

void CFamilyBattle::SendInvite() {
  if (!m_bInvite) return;
  // Sends the whole fixed-size buffer, unused id slots as zeros; the picks stay in it until
  // InitFilter or ClearInvite.
  Send(kOpInvite, [&](CByteWriter& w) { w.Bytes(kReqAtData, m_aInvite, kInviteSize); });
  CRealmworks* pHub = Hub();
  if (IRemindSystem* pTips = pHub != nullptr ? pHub->GetTipsModule() : nullptr) pTips->ShowRemind(54146, 0);
}

void CFamilyBattle::AskForRankList() { Send(kOpRanks, [](CByteWriter&) {}); }

void CFamilyBattle::AskForHistoryList() {
  // The first byte of the stored history goes back to the server; it is 0 after Init, ResetHistory
  // or ResetVer, until reply 12 fills it.
  Send(kOpHistory, [&](CByteWriter& w) { w.U8(3, m_aHistory[0]); });
}

void CFamilyBattle::AskForHistoryInfo() {
  if (m_pUI != nullptr) {
    // Blanks the three displays before asking, so values of an earlier reply don't stay visible
    // while reply 11 is on its way.
    m_pUI->FireUIEvent(281, "%d, %d, %d, %d, %d", 0, 0, 0, 0, 0);
    m_pUI->FireUIEvent(282, "%d, '%s', '%s', '%s'", 0, "", "", "");
    m_pUI->FireUIEvent(283, "%d, '%s', '%s', '%s', %d, %d, %d, %d, %d, %d, '%s'", 0, "", "", "", 0, 0, 0, 0, 0, 0, "");
  }
  Send(kOpDetail, [](CByteWriter&) {});
}

void CFamilyBattle::AskForOtherHistory(int nValue) {
  // The index counts in the sorted m_ranks, the same order DrawRank paints, so a painted row's
  // index finds its own family id here.
  if (nValue < 0 || nValue >= static_cast<int>(m_ranks.size())) return;
  const std::int64_t nId = CByteReader(m_ranks[static_cast<std::size_t>(nValue)].data(), kRankSize).I64(kRankAtId);
  Send(kOpOtherHistory, [&](CByteWriter& w) { w.I64(3, nId); });
}

void CFamilyBattle::ShowPointAward() {
  m_bAwardRequested = true;
  CRealmworks* pHub = Hub();
  SendRequest(pHub != nullptr ? pHub->GetNetModule() : nullptr, hub_msg::kMsgNpcOp,
              [](CByteWriter& w) {
                w.U8(0, 100);
                w.U8(5, 41);
                w.U8(6, 30);
                w.I32(7, hub_msg::kAwardKindFamily);
              },
              login_msg::kMsgBufferSize);
}

// ---- the invitation

void CFamilyBattle::InitFilter() {
  // Opens the buffer for SetListChose and SendInvite, which do nothing while m_bInvite is false.
  // The role lists are left alone, unlike in ClearInvite.
  m_bInvite = true;
  std::memset(m_aInvite, 0, sizeof m_aInvite);
}

void CFamilyBattle::ClearInvite() {
  m_bInvite = false;
  std::memset(m_aInvite, 0, sizeof m_aInvite);
  m_roles.clear();
  m_filtered.clear();
}

void CFamilyBattle::SetListChose(int nIndex) {
  const std::vector<Entry>& list = ShownList();
  if (!m_bInvite || nIndex < 0 || nIndex >= static_cast<int>(list.size())) return;
  CByteReader buffer(m_aInvite, kInviteSize);
  const int nCount = buffer.I16(0);
  // A full buffer ignores further picks. With 2 ids stored, the next goes to byte 2 + 8 * 2 = 18
  // and the count becomes 3.
  if (nCount < 0 || nCount >= kInviteMax) return;
  CByteWriter w(m_aInvite, kInviteSize);
  w.I64(2 + 8 * static_cast<std::size_t>(nCount),
        CByteReader(list[static_cast<std::size_t>(nIndex)].data(), kRoleSize).I64(kRoleAtId));
  w.I16(0, static_cast<std::int16_t>(nCount + 1));
}

void CFamilyBattle::SetFilter(int nFlag) {
  m_bFilter = nFlag != 0;
  ShowList();
}

// ---- replies

void CFamilyBattle::OnFamilyBattleMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kFamilyReplySize);
  if (reply.I16(0) != 0 || reply.U8(kAtOp) != kGroup) return;
  const char* pData = pPayload + kReplyAtData;
  const std::size_t nSize = hub_msg::kFamilyReplySize - kReplyAtData;
  const CByteReader data(pData, nSize);
  CRealmworks* pHub = Hub();
  IRemindSystem* pTips = pHub != nullptr ? pHub->GetTipsModule() : nullptr;
  switch (reply.U8(kReplyAtOp)) {
    case 1:
      if (pTips != nullptr) pTips->ShowRemind(54147, 0);
      break;
    case 3: OnRoleList(pData, nSize); break;
    case 4:
      m_nPendingA = data.I32(40);
      m_nInviter = data.I64(0);
      m_nPendingB = data.I32(44);
      if (m_pUI != nullptr) m_pUI->FireUIEvent(280, "'%s'", Quoted(data, 8, 32).c_str());
      break;
    case 8: OnRankList(pData, nSize); break;
    case 9: OnResult(pData, nSize); break;
    case 11: {
      IFamily* pFamily = Family();
      int nStats = 0;
      int nDetail = 0;
      if (pFamily != nullptr) {
        const unsigned char* pStats = pFamily->GetStatsRecord();
        nStats = pStats != nullptr ? CByteReader(pStats, IFamily::kStatsRecordSize).I32(IFamily::kStatsRecordSize - 4) : 0;
        IFamilyDetail* pDetail = pFamily->GetDetail();
        const unsigned char* pRecord = pDetail != nullptr ? pDetail->GetRecord() : nullptr;
        nDetail = pRecord != nullptr ? CByteReader(pRecord, IFamilyDetail::kFamilyDetailSize).I32(79) : 0;
      }
      char szFirst[12], szSecond[12];
      TableNumbers(data.I16(0), data.I16(2), szFirst, szSecond);
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(281, "%d, %d, %d, %d, %d", nStats < 0 ? 0 : nStats, data.I16(4), nDetail, data.I16(6),
                           data.I16(8));
        m_pUI->FireUIEvent(282, "%d, '%s', '%s', '%s'", data.U8(11), szFirst, szSecond, Quoted(data, 12, 32).c_str());
      }
      ShowEntry(283, reinterpret_cast<const unsigned char*>(pData) + 44, -1);
      break;
    }
    case 12:
      data.Copy(0, m_aHistory, kHistorySize);
      ShowHistoryList();
      break;
    case 13: {
      const int nCode = data.U8(0);
      // Codes 1 to 3 select texts 54148 to 54150, so code 2 shows 54149; other codes are silent.
      if (nCode >= 1 && nCode <= 3 && pTips != nullptr) pTips->ShowRemind(54147 + nCode, 0);
      break;
    }
    case 14: ShowEntry(288, reinterpret_cast<const unsigned char*>(pData) + 8, -1); break;
    case 15: OnKillTips(pData, nSize); break;
    default: break;
  }
}

void CFamilyBattle::OnRoleList(const char* pData, std::size_t nSize) {
  const CByteReader data(pData, nSize);
  m_roles.clear();
  m_filtered.clear();
  m_nInMapCount = 0;
  // nSize must be at least 2, or the unsigned subtraction wraps. The count from the message is
  // then limited to the entries that fit, and a negative one runs no loop.
  const int nRoom = static_cast<int>((nSize - 2) / kRoleSize);
  const int nCount = std::min<int>(data.I16(0), nRoom);
  for (int i = 0; i < nCount; ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pData) + 2 + kRoleSize * static_cast<std::size_t>(i);
    const CByteReader entry(p, kRoleSize);
    // Roles with another flag aren't listed but still count towards m_nInMapCount when they stand
    // on a battle map.
    if (entry.U8(kRoleAtFlag) == 1) m_roles.emplace_back(p, p + kRoleSize);
    if (IsBattleMap(entry.I32(kRoleAtMap), true)) ++m_nInMapCount;
  }
  for (const Entry& role : m_roles) {
    // m_filtered holds copies of the listed roles outside the battle map, so a change of order
    // must be made in both lists.
    if (!IsBattleMap(CByteReader(role.data(), kRoleSize).I32(kRoleAtMap), true)) m_filtered.push_back(role);
  }
  ShowList();
}

void CFamilyBattle::ShowList() {
  CRealmworks* pHub = Hub();
  IMapData* pMaps = pHub != nullptr ? pHub->GetMapData() : nullptr;
  ILoginMgr* pLogin = pHub != nullptr ? pHub->GetNetModule() : nullptr;
  if (m_pUI == nullptr || pMaps == nullptr || pLogin == nullptr) return;
  const std::vector<Entry>& list = ShownList();
  // The totals go first, then one event 275 per row with its index in the shown list, the same
  // index SetListChose works with.
  m_pUI->FireUIEvent(274, "%d, %d, %d", static_cast<int>(list.size()), static_cast<int>(m_roles.size()), m_nInMapCount);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CByteReader entry(list[i].data(), kRoleSize);
    const std::string name(entry.Text(kRoleAtName, kRoleNameSize));
    char szLink[261];
    // The raw name goes in twice, inside the link and as the visible text, and the finished link
    // is escaped once below; escaping the name here would do it twice.
    std::snprintf(szLink, sizeof szLink, "/<talkto=%lld|%s>/C38%s/<>", static_cast<long long>(entry.I64(kRoleAtId)),
                  name.c_str(), name.c_str());
    const char* szProfession = pLogin->GetProfessionName(entry.U8(kRoleAtProfession));
    const char* szMap = pMaps->GetMapName(entry.I32(kRoleAtMap));
    m_pUI->FireUIEvent(275, "%d, %d, '%s', %d, '%s', %d, '%s'", static_cast<int>(i),
                       IsBattleMap(entry.I32(kRoleAtMap), true) ? 1 : 0,
                       EscapeScriptText(GbkWholePrefix(szLink, 260)).c_str(), entry.I16(kRoleAtLevel),
                       EscapeScriptText(szProfession != nullptr ? szProfession : "").c_str(), entry.I32(kRoleAtValue),
                       EscapeScriptText(szMap != nullptr ? szMap : "").c_str());
  }
}

void CFamilyBattle::SortInviteList(int nMode) {
  if (nMode < 0 || nMode >= kSortModes) nMode = 0;
  // Each mode remembers its own direction, flipped at the end, so sorting twice by level reverses
  // the order. A mode out of range acts as 0.
  const bool bAscending = m_abSortAscending[nMode];
  auto key = [nMode](const Entry& e) -> std::int64_t {
    const CByteReader r(e.data(), kRoleSize);
    switch (nMode) {
      case 1: return r.I16(kRoleAtLevel);
      case 3: return r.I32(kRoleAtValue);
      // Also used by mode 4 for the roles outside the battle map; mode 0 never gets here because
      // before() compares the names itself.
      default: return r.U8(kRoleAtProfession);
    }
  };
  auto before = [&](const Entry& a, const Entry& b) {
    if (nMode == 0) {
      const int n = CByteReader(a.data(), kRoleSize).Text(kRoleAtName, kRoleNameSize)
                        .compare(CByteReader(b.data(), kRoleSize).Text(kRoleAtName, kRoleNameSize));
      return bAscending ? n < 0 : n > 0;
    }
    // Both directions use a strict comparison. Negating the ascending one would put equal entries
    // before each other, which std::stable_sort doesn't allow.
    return bAscending ? key(a) < key(b) : key(a) > key(b);
  };
  // Groups by battle map instead of comparing: ascending puts the roles on it first, descending
  // last. That group keeps its earlier order; the others are sorted by profession. Entries are
  // moved out, so m_roles is emptied before being refilled.
  if (nMode == 4) {
    std::vector<Entry> inMap;
    std::vector<Entry> others;
    for (Entry& e : m_roles) {
      (IsBattleMap(CByteReader(e.data(), kRoleSize).I32(kRoleAtMap), true) ? inMap : others).push_back(std::move(e));
    }
    std::stable_sort(others.begin(), others.end(), before);
    m_roles.clear();
    std::vector<Entry>& first = bAscending ? inMap : others;
    std::vector<Entry>& second = bAscending ? others : inMap;
    m_roles.insert(m_roles.end(), first.begin(), first.end());
    m_roles.insert(m_roles.end(), second.begin(), second.end());
  } else {
    std::stable_sort(m_roles.begin(), m_roles.end(), before);
  }
  std::stable_sort(m_filtered.begin(), m_filtered.end(), before);
  m_abSortAscending[nMode] = !bAscending;
  ShowList();
}

void CFamilyBattle::OnRankList(const char* pData, std::size_t nSize) {
  const CByteReader data(pData, nSize);
  const int nCount = std::min<int>(data.I16(0), static_cast<int>((nSize - 2) / kRankSize));
  m_ranks.clear();
  for (int i = 0; i < nCount; ++i) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pData) + 2 + kRankSize * static_cast<std::size_t>(i);
    m_ranks.emplace_back(p, p + kRankSize);
  }
  std::stable_sort(m_ranks.begin(), m_ranks.end(), [](const Entry& a, const Entry& b) {
    return CByteReader(a.data(), kRankSize).I32(kRankAtScore) > CByteReader(b.data(), kRankSize).I32(kRankAtScore);
  });
  const std::int64_t nOwn = OwnFamilyId();
  int nPosition = 0;
  int nState = 1;
  // State 1 is no family, 2 a family not in the list, 0 a family found. In a list of 10, index 2
  // gives position 3 and state 0, an absent family position 10 and state 2, no family position 0
  // and state 1.
  if (nOwn != 0) {
    nState = 2;
    nPosition = static_cast<int>(m_ranks.size());
    for (std::size_t k = 0; k < m_ranks.size(); ++k) {
      if (CByteReader(m_ranks[k].data(), kRankSize).I64(kRankAtId) == nOwn) {
        nPosition = static_cast<int>(k) + 1;
        nState = 0;
        break;
      }
    }
  }
  if (m_pUI != nullptr) m_pUI->FireUIEvent(278, "%d, %d, %d", static_cast<int>(m_ranks.size()), nPosition, nState);
}

// ---- history

// An entry in the order of UI events 283, 285 and 288; 285 leads with the
// index and the second key.
void CFamilyBattle::ShowEntry(int nEvent, const unsigned char* pEntry, int nIndex) {
  if (m_pUI == nullptr) return;
  const CByteReader e(pEntry, kHistoryEntrySize);
  char szFirst[12], szSecond[12];
  TableNumbers(e.I16(kEntAtKey1), e.I16(kEntAtKey2), szFirst, szSecond);
  const std::string text2 = Quoted(e, kEntAtText2, kEntText2Size);
  const std::string text1 = Quoted(e, kEntAtText1, kEntText1Size);
  // The indexed form sends the won byte as 0 or 1, the other passes it as it is. Both send bytes
  // 89, 91, 90, 92 in that order and text2 ahead of text1, so the arguments don't follow the
  // record's order.
  if (nIndex >= 0) {
    m_pUI->FireUIEvent(nEvent, "%d, %d, %d, '%s', '%s', '%s', %d, %d, %d, %d, %d, %d, '%s'", nIndex, e.I16(kEntAtKey2),
                       e.U8(kEntAtWon) == 1 ? 1 : 0, szFirst, szSecond, text2.c_str(), e.I32(kEntAtA), e.I32(kEntAtB),
                       e.U8(89), e.U8(91), e.U8(90), e.U8(92), text1.c_str());
  } else {
    m_pUI->FireUIEvent(nEvent, "%d, '%s', '%s', '%s', %d, %d, %d, %d, %d, %d, '%s'", e.U8(kEntAtWon), szFirst, szSecond,
                       text2.c_str(), e.I32(kEntAtA), e.I32(kEntAtB), e.U8(89), e.U8(91), e.U8(90), e.U8(92),
                       text1.c_str());
  }
}

void CFamilyBattle::ShowHistoryList() {
  if (m_aHistory[0] == 0 || m_pUI == nullptr) return;
  const int nCount = std::min<int>(m_aHistory[kHistAtCount], kHistoryMax);
  m_pUI->FireUIEvent(284, "%d", nCount);
  for (int i = 0; i < nCount; ++i) ShowEntry(285, m_aHistory + kHistAtEntries + kHistoryEntrySize * i, i);
}

void CFamilyBattle::ResetHistory() { std::memset(m_aHistory, 0, sizeof m_aHistory); }

// Clears the first byte, which AskForHistoryList sends and ShowHistoryList tests, along with the
// count and the first two bytes of entry 0. The other entries stay in memory but aren't shown.
void CFamilyBattle::ResetVer() { std::memset(m_aHistory, 0, 4); }

void CFamilyBattle::OnBattleMapRefresh() {
  CRealmworks* pHub = Hub();
  IActorMgr* pActors = pHub != nullptr ? pHub->GetActorMgr() : nullptr;
  IActor* pMain = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  if (pMain != nullptr && pMain->GetMapId() / 10000 == kBattleMapType && m_pUI != nullptr) {
    m_pUI->FireUIEvent(289, "%d", 52005);
  }
}

// ---- the result screen

void CFamilyBattle::OnResult(const char* pData, std::size_t nSize) {
  const CByteReader data(pData, nSize);
  data.Copy(4, m_aSides[0], kSideSize);
  data.Copy(4 + kSideSize, m_aSides[1], kSideSize);
  CRealmworks* pHub = Hub();
  IActorMgr* pActors = pHub != nullptr ? pHub->GetActorMgr() : nullptr;
  IActor* pMain = pActors != nullptr ? pActors->GetMainActor() : nullptr;
  // Cut to the width of the name field, because a longer name could never equal the text of a
  // member entry.
  const std::string own = pMain != nullptr && pMain->GetName() != nullptr
                              ? std::string(GbkWholePrefix(pMain->GetName(), kNameSize))
                              : std::string();
  Entry ownEntry;
  int nOwnSide = -1;
  for (int s = 0; s < 2; ++s) {
    m_members[s].clear();
    m_anBest[s] = -1;
    const CByteReader side(m_aSides[s], kSideSize);
    const int nCount = std::min<int>(side.U8(kSideAtCount), kMembersMax);
    for (int i = 0; i < nCount; ++i) {
      const unsigned char* p = m_aSides[s] + kSideAtMembers + kMemberSize * static_cast<std::size_t>(i);
      Entry member(p, p + kMemberSize);
      // The first entry with the player's name is held back from the lists, so the score sort
      // can't move it. An empty own name matches nothing.
      if (nOwnSide == -1 && !own.empty() && CByteReader(p, kMemberSize).Text(0, kNameSize) == own) {
        ownEntry = std::move(member);
        nOwnSide = s;
      } else {
        m_members[s].push_back(std::move(member));
      }
    }
  }
  const CByteReader s1(m_aSides[0], kSideSize);
  const CByteReader s2(m_aSides[1], kSideSize);
  if (m_pUI != nullptr) {
    // Side 2 comes first for bytes 40 and 41, side 1 first for the names, values and won flags.
    m_pUI->FireUIEvent(277, "'%s', '%s', %d, %d, %d, %d, %d, %d, %d, %d, %d", Quoted(s1, kSideAtName, kNameSize).c_str(),
                       Quoted(s2, kSideAtName, kNameSize).c_str(), data.I32(0), s2.U8(40), s2.U8(41), s1.U8(40),
                       s1.U8(41), s1.I32(kSideAtValue), s2.I32(kSideAtValue), s1.U8(kSideAtWon) == 1 ? 1 : 0,
                       s2.U8(kSideAtWon) == 1 ? 1 : 0);
  }
  const std::int64_t nOwnFamily = OwnFamilyId();
  const CByteReader* pWinner = s1.U8(kSideAtWon) == 1 ? &s1 : s2.U8(kSideAtWon) == 1 ? &s2 : nullptr;
  IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
  if (pWinner != nullptr && nOwnFamily != 0 && pWinner->I64(kSideAtId) == nOwnFamily && pEffects != nullptr) {
    if (m_nEffect != -1) pEffects->ReleaseEffect(m_nEffect);
    m_nEffect = pEffects->CreateEffect(kResultEffect, 0, -1, 0.0f, 0, 80);
    StopEffect();
    IDrawDevice* pDraw = pHub->GetRenderer();
    if (m_nEffect != -1) {
      m_nEffectHandle = pEffects->Play(m_nEffect, pDraw != nullptr ? pDraw->GetScreenWidth() / 2 : 0,
                                       pDraw != nullptr ? pDraw->GetScreenHeight() / 2 : 0, 0);
      m_nEffectMs = 0;
    }
  }
  // Without a family the work ends after event 277: the lists stay unsorted and event 276 isn't
  // sent.
  if (nOwnFamily == 0) return;
  auto byScore = [](const Entry& a, const Entry& b) {
    return CByteReader(a.data(), kMemberSize).I32(kMemAtScore) > CByteReader(b.data(), kMemberSize).I32(kMemAtScore);
  };
  for (int s = 0; s < 2; ++s) std::stable_sort(m_members[s].begin(), m_members[s].end(), byScore);
  // The player heads the side it was found in; found in neither, it is
  // nowhere.
  if (nOwnSide != -1) m_members[nOwnSide].insert(m_members[nOwnSide].begin(), std::move(ownEntry));
  for (int s = 0; s < 2; ++s) {
    // Looked up after sorting and inserting the player, since m_anBest is an index into the final
    // order DrawMember paints. Without a match it stays -1.
    const std::string_view best = CByteReader(m_aSides[s], kSideSize).Text(kSideAtBest, kNameSize);
    for (std::size_t i = 0; i < m_members[s].size(); ++i) {
      if (CByteReader(m_members[s][i].data(), kMemberSize).Text(0, kNameSize) == best) {
        m_anBest[s] = static_cast<int>(i);
        break;
      }
    }
  }
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(276, "%d, %d", static_cast<int>(m_members[0].size()), static_cast<int>(m_members[1].size()));
  }
}

void CFamilyBattle::OnKillTips(const char* pData, std::size_t nSize) {
  const CByteReader data(pData, nSize);
  CRealmworks* pHub = Hub();
  IRemindSystem* pTips = pHub != nullptr ? pHub->GetTipsModule() : nullptr;
  if (pTips == nullptr) return;
  stHeadTipsNode link;
  link.nType = 6;
  link.nId = data.I32(32);
  const std::string_view name = data.Text(0, kNameSize);
  std::memcpy(link.szName, name.data(), std::min(name.size(), sizeof link.szName));
  const int nA = data.I16(36);
  const int nB = data.I16(38);
  // nB announces at multiples of 5, nA at multiples of 10, zero included in both. nA = 20 with nB
  // = 7 shows only the second tip.
  if (nB % 5 == 0) pTips->ShowRemindFmt(0, 54151, &link, family_texts::KillTipFormat(), nB);
  if (nA % 10 == 0) pTips->ShowRemindFmt(0, 54152, &link, family_texts::KillTipFormat(), nA);
}

// ---- point awards

int CFamilyBattle::OnAwardRecord(const char* pRecord) {
  // 0 tells the caller the record was not taken, 1 that it was. Clearing the flag makes one
  // ShowPointAward accept one record.
  if (!m_bAwardRequested) return 0;
  m_bAwardRequested = false;
  std::memcpy(m_aAward, pRecord, kAwardSize);
  const CByteReader award(m_aAward, kAwardSize);
  // 129 entries fit in the record whatever the count says.
  const int nCount = std::min<int>(award.U8(kAwardAtCount), static_cast<int>((kAwardSize - kAwardAtEntries) / kAwardEntrySize));
  IFamily* pFamily = Family();
  IFamilyDetail* pDetail = pFamily != nullptr ? pFamily->GetDetail() : nullptr;
  const unsigned char* pDetailRecord = pDetail != nullptr ? pDetail->GetRecord() : nullptr;
  const int nDetail = pDetailRecord != nullptr ? CByteReader(pDetailRecord, IFamilyDetail::kFamilyDetailSize).I32(79) : 0;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(286, "%d, %d", award.U8(kAwardAtCount), nDetail);
  CRealmworks* pHub = Hub();
  IItemwise* pItemwise = pHub != nullptr ? pHub->GetItemwise() : nullptr;
  IItemSystem* pItems = pHub != nullptr ? pHub->GetItemSystem() : nullptr;
  IItemContainer* pAwards = pItems != nullptr ? pItems->GetContainer(kAwardContainer, 0) : nullptr;
  // Cells filled earlier aren't filled again until Release or Init empties m_awardItems; the rows
  // of event 287 are skipped along with them.
  if (!m_awardItems.empty() || pItemwise == nullptr || pAwards == nullptr) return 1;
  for (int i = 0; i < nCount; ++i) {
    const CByteReader entry(m_aAward + kAwardAtEntries + kAwardEntrySize * static_cast<std::size_t>(i), kAwardEntrySize);
    IItemInstance* pItem = pItemwise->CreateItemById(entry.I32(kAwardAtItem));
    // Only into cells the container has; a view no cell takes is freed.
    if (pItem != nullptr && i < pAwards->GetSize() && pAwards->SetItem(i, pItem, 1)) {
      // The container keeps the item now; the list only marks the cells as filled.
      m_awardItems.push_back(pItem);
    } else if (pItem != nullptr) {
      pItem->Release();
    }
    // Sent even when no item was made, so row i of the texts stays beside cell i.
    if (m_pUI != nullptr) {
      m_pUI->FireUIEvent(287, "%d, '%s', %d", i, Quoted(entry, kAwardAtName, kNameSize).c_str(), entry.I32(kAwardAtNumber));
    }
  }
  return 1;
}

// ---- painters

int CFamilyBattle::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  if (pRecord == nullptr) return 0;
  switch (static_cast<const stDrawCellRecord*>(pRecord)->nElement) {
    case 1053: DrawRank(pRecord); break;
    case 1551: DrawMember(pRecord, 0); break;
    case 1552: DrawMember(pRecord, 1); break;
    case 1651: {
      CRealmworks* pHub = Hub();
      IEffectMgr* pEffects = pHub != nullptr ? pHub->GetEffectMgr() : nullptr;
      IDrawDevice* pDraw = pHub != nullptr ? pHub->GetRenderer() : nullptr;
      // The position is set at each draw, so the effect stays in the middle when the screen size
      // changes.
      if (m_nEffectHandle != -1 && pEffects != nullptr && pDraw != nullptr) {
        pEffects->SetPos(m_nEffectHandle, pDraw->GetScreenWidth() / 2, pDraw->GetScreenHeight() / 2);
      }
      break;
    }
    default: break;
  }
  return 1;
}

void CFamilyBattle::DrawRank(const void* pRecord) {
  const stDrawCellRecord& cell = *static_cast<const stDrawCellRecord*>(pRecord);
  CRealmworks* pHub = Hub();
  IDrawDevice* pDraw = pHub != nullptr ? pHub->GetRenderer() : nullptr;
  // The index comes from the widget's record and may lie past the end of the list, so it is
  // checked before the entry is touched.
  if (pDraw == nullptr || cell.nIndex < 0 || cell.nIndex >= static_cast<int>(m_ranks.size())) return;
  const CByteReader rank(m_ranks[static_cast<std::size_t>(cell.nIndex)].data(), kRankSize);
  char szText[16];
  std::snprintf(szText, sizeof szText, "%d", cell.nIndex + 1);
  pDraw->DrawText(cell.x, cell.y, 80, kRowHeight, szText, kFontSize, 0, kWhite, kAlign);
  pDraw->DrawText(At(cell.x, 85), cell.y, 135, kRowHeight, rank.TextString(kRankAtName, kRankNameSize).c_str(), kFontSize, 0,
                  kWhite, kAlign);
  std::snprintf(szText, sizeof szText, "%d", rank.I32(kRankAtScore));
  pDraw->DrawText(At(cell.x, 220), cell.y, 120, kRowHeight, szText, kFontSize, 0, kWhite, kAlign);
}

void CFamilyBattle::DrawMember(const void* pRecord, int nSide) {
  const stDrawCellRecord& cell = *static_cast<const stDrawCellRecord*>(pRecord);
  CRealmworks* pHub = Hub();
  IDrawDevice* pDraw = pHub != nullptr ? pHub->GetRenderer() : nullptr;
  const std::vector<Entry>& members = m_members[nSide];
  if (pDraw == nullptr || cell.nIndex < 0 || cell.nIndex >= static_cast<int>(members.size())) return;
  // cell.nIndex isn't negative here, so the -1 for no best member never matches.
  if (cell.nIndex == m_anBest[nSide]) {
    // Loaded at the first need and kept until Release or destruction; if loading fails, the next
    // draw tries again and the row's text is drawn without it.
    if (m_pKingIcon == nullptr) m_pKingIcon = CreateIImageByPath(pDraw, kKingIcon, 0, 0, 0);
    if (m_pKingIcon != nullptr) m_pKingIcon->Draw(At(cell.x, -23), At(cell.y, 5), 0);
  }
  const CByteReader m(members[static_cast<std::size_t>(cell.nIndex)].data(), kMemberSize);
  pDraw->DrawText(cell.x, cell.y, 75, kRowHeight, m.TextString(0, kNameSize).c_str(), kFontSize, 0, kWhite, kAlign);
  // Offset, width and value of each column. Each starts where the last one ends: 75 + 35 = 110,
  // 110 + 50 = 160, 160 + 70 = 230.
  const struct {
    int nDx, nWidth, nValue;
  } columns[] = {{75, 35, m.I16(32)}, {110, 50, m.I16(34)}, {160, 70, m.I32(36)}, {230, 60, m.I32(40)}};
  for (const auto& c : columns) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "%d", c.nValue);
    pDraw->DrawText(At(cell.x, c.nDx), cell.y, c.nWidth, kRowHeight, szText, kFontSize, 0, kWhite, kAlign);
  }
}

// The scene map's server side: the scene class, the periodic requests on
// special maps, the reply (2700, 50) with the patrol NPCs and the guild-war
// state, and the guild-war table handed to the scripts.
#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "framework/Request.h"
#include "protocol/Keys.h"
#include "host/world/Guild.h"
#include "maps/scene/SceneMap.h"
#include "maps/scene/SceneMapTexts.h"
#include "protocol/maps/Files.h"

namespace {
using namespace maps_msg;
constexpr int kGuildWarMap = 28, kBattleKind = 4008, kChaosKind = 4010, kArenaMap = 414;
constexpr int kRequestPeriodMs = 5000;
constexpr int kScenePanel = 5;
constexpr int kAttrLevel = 103, kAttrSide = 109, kSideLeft = 4, kSideRight = 5;
constexpr int kTowerSum = 10, kBeforeStartHp = 100;

// nAt is where the entry starts in the body. The list reply steps it by the entry size, the single
// reply passes the start of its data.
stPatrolNpc ReadPatrolNpc(const CByteReader& body, std::size_t nAt) {
  stPatrolNpc npc;
  npc.nId = body.I32(nAt);
  npc.nValue1 = body.I32(nAt + kPatrolEntryAtValue1);
  npc.nValue2 = body.I32(nAt + kPatrolEntryAtValue2);
  // Copied as it came: the name need not be terminated.
  body.Copy(nAt + kPatrolEntryAtName, npc.szName, kPatrolNameSize);
  return npc;
}

struct stTower {
  // A tower the server state does not list keeps these values, so the score treats it as fallen.
  int nHp = 0;
  int nState = 1;
};

// score(row) of the guild-war score table; 0 without the table or row.
struct stScoreRow {
  // Tells a missing row from a row of zeros: without a row the score is 0 and the personal bonus
  // is skipped.
  bool bFound = false;
  long long c[8] = {};  // c1, c3, ... c15
};
// Each column is a 16-bit value at a 2-byte step, so c[5], which is c11, is read 10 bytes after
// the first. A negative row size is raised to 0 before the cast, which would otherwise turn it
// into a huge length.
stScoreRow ReadScoreRow(IRecordTable* pTable, int nId) {
  stScoreRow row;
  const void* pRow = pTable != nullptr ? pTable->Find(nId, 1) : nullptr;
  if (pRow == nullptr) return row;
  const CByteReader r(pRow, static_cast<std::size_t>(std::max(0, pTable->GetRowSize())));
  row.bFound = true;
  for (int i = 0; i < 8; ++i) row.c[i] = r.I16(maps_files::kScoreAtValues + 2 * static_cast<std::size_t>(i));
  return row;
}
}  // namespace

// The guild war is recognised by the last four digits of the map id, the battle kinds by what
// stands before them: 50028 is a guild war, 40080001 a battle. The guild-war test comes first, so
// 40080028 counts as guild war.
int CSceneMap::GetSceneClass() {
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  if (pMain == nullptr) return kSceneNone;
  const int nMap = pMain->GetMapId();
  if (nMap % 10000 == kGuildWarMap) return kSceneGuildWar;
  if (nMap / 10000 == kBattleKind) return kSceneBattle;
  if (nMap / 10000 == kChaosKind) return kSceneChaosBattlefield;
  if (nMap == kArenaMap) return kSceneArena;
  return kSceneNone;
}

// Rebuilds the list from the raw server state on each call, so the returned reference shows these
// members only until the next call. The count comes from the server and is clamped before it
// drives the loop.
const std::vector<stGuildWarMember>& CSceneMap::GuildWarMembers() {
  m_members.clear();
  const CByteReader state(m_guildWar.data(), m_guildWar.size());
  const int nCount = CByteReader::ClampCount(state.I8(kGwAtOwnCount), kGwMaxMembers);
  for (int i = 0; i < nCount; ++i) {
    const std::size_t nAt = kGwAtOwnMembers + static_cast<std::size_t>(i) * kGwMemberSize;
    stGuildWarMember member;
    SetPointText(member.szName, reinterpret_cast<const char*>(m_guildWar.data() + nAt), kGwMemberNameSize);
    member.nX = state.I32(nAt + kGwMemberAtX);
    member.nY = state.I32(nAt + kGwMemberAtY);
    m_members.push_back(member);
  }
  return m_members;
}

// The countdown moves only while the scene class fits and the panel is open; otherwise it stands
// still and goes on from the same value later.
void CSceneMap::RunPeriodicRequests(unsigned nElapsedMs) {
  if (m_host.pUI == nullptr) return;
  const int nClass = GetSceneClass();
  if (nClass != kSceneGuildWar && nClass != kSceneBattle && nClass != kSceneArena) return;
  if (!m_host.pUI->IsPanelOpen(kScenePanel)) return;
  // Widened first, because int minus unsigned would be unsigned: 10 - 16 would give 4294967290
  // instead of -6, and the request would not go out.
  const long long nLeft = static_cast<long long>(m_nCountdownMs) - nElapsedMs;
  // The lower bound keeps the value within int after a very long step.
  m_nCountdownMs = nLeft < -kRequestPeriodMs ? -kRequestPeriodMs : static_cast<int>(nLeft);
  if (m_nCountdownMs > 0) return;
  SendPeriodicRequest(nClass);
  // Set to a full period and not increased by one, so a long pause leads to one request and not to
  // a burst.
  m_nCountdownMs = kRequestPeriodMs;
}

// The last branch takes any other class as the arena, so the caller must have filtered the class
// first, as RunPeriodicRequests does.
void CSceneMap::SendPeriodicRequest(int nSceneClass) {
  // These requests count on a cleared buffer.
  const std::size_t nClear = login_msg::kMsgBufferSize;
  if (nSceneClass == kSceneGuildWar) {
    // The group is 16 bits wide and fills bytes 0 and 1, which is why the query goes to offset 2.
    SendRequest(m_host.pLoginMgr, kMsgScene, [](CByteWriter& w) { w.I16(0, kGuildWarGroup).U8(2, kGuildWarQuery); },
                nClear);
  } else if (nSceneClass == kSceneBattle) {
    SendRequest(m_host.pLoginMgr, kMsgActivity,
                [](CByteWriter& w) { w.U8(0, kActivityBattle).U8(1, kActivityBattleQuery); }, nClear);
  } else {
    SendRequest(m_host.pLoginMgr, kMsgActivity, [](CByteWriter& w) { w.U8(0, kActivityArena); }, nClear);
  }
}

// Replies with a non-zero result are dropped before anything is stored. The return value is 0 in
// all cases, handled or not.
int CSceneMap::OnReply(stEvent* pEvent) {
  if (pEvent->nParam2 == 0) return 0;
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), kSceneReplySize);
  if (body.I16(kSceneAtResult) != 0) return 0;
  const int nGroup = body.I8(kSceneAtGroup);
  const int nOp = body.U8(kSceneAtOp);
  // Patrol entries are passed on to the map data and need it; the guild-war reply is kept in this
  // class's own buffers and is taken without it.
  if (nGroup == kPatrolGroup && m_host.pMapData != nullptr) OnPatrolReply(body, nOp);
  if (nGroup == kGuildWarGroup) OnGuildWarReply(body, nOp);
  return 0;
}

void CSceneMap::OnPatrolReply(const CByteReader& body, int nOp) {
  IMapData* pData = m_host.pMapData;
  if (nOp == kPatrolOpList) {
    // Only the full list makes this clearing call first; the single-entry reply leaves it out.
    const stPatrolNpc clear;
    pData->UpdatePatrolNpc(&clear, true);
    // Counts the whole entries that fit behind the header. The server's count is cut to this as
    // well as to kMaxPatrolEntries, so a count of 20 with room for 8 reads no more than 8 and
    // stays inside the body.
    const std::size_t nRoom = (body.Size() - kPatrolAtEntries) / kPatrolEntrySize;
    const int nCount = std::min(CByteReader::ClampCount(body.U8(kPatrolAtCount), kMaxPatrolEntries),
                                static_cast<int>(nRoom));
    for (int i = 0; i < nCount; ++i) {
      const stPatrolNpc npc = ReadPatrolNpc(body, kPatrolAtEntries + static_cast<std::size_t>(i) * kPatrolEntrySize);
      if (m_host.pActorMgr != nullptr) m_host.pActorMgr->NotifyPatrolNpc(npc.nId);
      pData->UpdatePatrolNpc(&npc, false);
    }
  } else if (nOp == kPatrolOpOne) {
    const stPatrolNpc npc = ReadPatrolNpc(body, kSceneAtData);
    pData->UpdatePatrolNpc(&npc, false);
    if (m_host.pActorMgr != nullptr) m_host.pActorMgr->NotifyPatrolNpc(npc.nId);
  }
}

// The state reply replaces all of m_guildWar, the rival reply all of m_rival, and the tower reply
// just the tower part of m_guildWar. The bytes are kept raw and decoded when GuildWarMembers or
// PushGuildWarInfo asks for them.
void CSceneMap::OnGuildWarReply(const CByteReader& body, int nOp) {
  if (nOp == kGuildWarOpState) {
    body.Copy(kSceneAtData, m_guildWar.data(), m_guildWar.size());
    // Must follow the copy, so that a rebuild which asks this class for members gets the new ones.
    if (m_host.pMapData != nullptr) m_host.pMapData->RebuildPoints();
  } else if (nOp == kGuildWarOpRival) {
    body.Copy(kSceneAtData, m_rival.data(), m_rival.size());
  } else if (nOp == kGuildWarOpTowers) {
    const int nCount = body.I8(kTowersAtCount);
    // The count is stored as received; the copy below is clamped, and PushGuildWarInfo clamps
    // again when it reads. Entries beyond a smaller new count keep old bytes, but the count hides
    // them.
    m_guildWar[kGwAtTowerCount] = static_cast<std::uint8_t>(nCount);
    const std::size_t nTowers = static_cast<std::size_t>(CByteReader::ClampCount(nCount, kGwMaxTowers));
    body.Copy(kTowersAtEntries, m_guildWar.data() + kGwAtTowers, nTowers * kGwTowerSize);
  } else {
    // An unknown operation changed nothing, so the UI event is skipped.
    return;
  }
  // The event carries just an empty string; the data itself is handed over by PushGuildWarInfo.
  if (m_host.pUI != nullptr) m_host.pUI->FireUIEvent(maps_events::kUiUpdateSceneMapData, "%s", "");
}

// Returns one table, nil when a needed module, the guild or the main actor is missing, or no value
// at all without the level row. The server state is kept as own and enemy; most of the work here
// is turning that into left and right.
int CSceneMap::PushGuildWarInfo(lua_State* L) {
  IScript* pScript = m_host.pScript;
  IGuildModule* pGuilds = FindModuleQuiet<IGuildModule>(GetKernel(), MV_KEY(kGuild));
  IGuild* pGuild = pGuilds != nullptr ? pGuilds->GetMyGuild() : nullptr;
  IActor* pMain = m_host.pActorMgr != nullptr ? m_host.pActorMgr->GetMainActor() : nullptr;
  if (pScript == nullptr || pGuild == nullptr || m_host.pSync == nullptr || pMain == nullptr) {
    lua_pushnil(L);
    return 1;
  }
  const CByteReader state(m_guildWar.data(), m_guildWar.size());
  const CByteReader rival(m_rival.data(), m_rival.size());
  lua_newtable(L);
  const int nOwnCount = state.I8(kGwAtOwnCount);
  // An own member count of 0 is taken to mean that the war has not begun.
  const bool bBeforeStart = nOwnCount == 0;
  // The key strings are the field names Lua sees, so correcting a spelling here renames the field
  // for the scripts.
  pScript->SetInt(L, "bBeforStart", bBeforeStart ? 1 : 0, -1);
  std::int64_t nSeconds = 0, nMicros = 0;
  m_host.pSync->GetServerTime(&nSeconds, &nMicros, 0);
  const std::int64_t nBegin = rival.I32(kRivalAtBegin);
  // Gives the seconds since the start, not a time of day: server time 1000500 with a start of
  // 1000000 gives 500. Without a start time it is 0.
  pScript->SetNumber(L, "nBeginTime", nBegin != 0 ? static_cast<double>(nSeconds - nBegin) : 0.0, -1);
  pScript->SetInt(L, "nTowerSum", kTowerSum, -1);
  const int nSide = pMain->GetAttribute(kAttrSide);
  // Any other attribute value leaves m_bLeftSide alone, so the last known side stays in use.
  if (nSide == kSideLeft) m_bLeftSide = true;
  if (nSide == kSideRight) m_bLeftSide = false;
  const bool bLeft = m_bLeftSide;
  pScript->SetInt(L, "bLeft", bLeft ? 1 : 0, -1);

  stTower towers[kGwMaxTowers];
  const int nTowerEntries = CByteReader::ClampCount(state.I8(kGwAtTowerCount), kGwMaxTowers);
  for (int i = 0; i < nTowerEntries; ++i) {
    const std::size_t nAt = kGwAtTowers + static_cast<std::size_t>(i) * kGwTowerSize;
    const int nKind = state.I8(nAt);
    // The kind, not the position in the list, picks the slot: kind 4 goes to towers[3]. The test
    // must come before the indexing because the kind comes from the server.
    if (nKind < 1 || nKind > kGwMaxTowers) continue;
    towers[nKind - 1].nHp = state.I8(nAt + 1);
    towers[nKind - 1].nState = state.I8(nAt + 2);
  }
  // Towers 1-3 stand on the left side, 4-6 on the right; the first of each
  // three is the main tower.
  const int nOwnMain = bLeft ? 0 : 3, nEnemyMain = bLeft ? 3 : 0;
  // For a player on the right nOwnMain is 3, so the main tower is towers[3] and the side towers
  // are towers[4] and towers[5]. The side sums add comparisons and give 0 to 2.
  const long long nOwnMainAlive = towers[nOwnMain].nHp > 0 ? 1 : 0;
  const long long nOwnSideAlive = (towers[nOwnMain + 1].nHp > 0) + (towers[nOwnMain + 2].nHp > 0);
  const long long nEnemyMainDown = towers[nEnemyMain].nHp <= 0 ? 1 : 0;
  const long long nEnemySideDown = (towers[nEnemyMain + 1].nHp <= 0) + (towers[nEnemyMain + 2].nHp <= 0);
  pScript->BeginField(L, "stTowers");
  for (int i = 0; i < kGwMaxTowers; ++i) {
    pScript->BeginArrayItem(L, i);
    // The full HP before the start is only for display; the score works with the HP that was
    // received.
    pScript->SetInt(L, "HP", bBeforeStart ? kBeforeStartHp : towers[i].nHp, -1);
    pScript->SetInt(L, "State", towers[i].nState, -1);
    pScript->EndTable(L, -1);
  }
  // Closes stTowers, after each item was closed in the loop. Both must balance, or the later
  // fields would not land in the outer table.
  pScript->EndTable(L, -1);

  const std::string strOwnGuild = pGuild->GetName() != nullptr ? pGuild->GetName() : "";
  const std::string strRival = rival.TextString(kRivalAtName, kRivalNameSize);
  const std::string strOwnKing = state.TextString(kGwAtOwnKing, kGwKingNameSize);
  const std::string strEnemyKing = state.TextString(kGwAtEnemyKing, kGwKingNameSize);
  const int nEnemyCount = state.I8(kGwAtEnemyCount);
  const int nKills = state.I16(kGwAtKillTotal), nDeaths = state.I16(kGwAtDeathTotal);
  const int nOwnKingKills = state.I16(kGwAtOwnKingKills), nEnemyKingKills = state.I16(kGwAtEnemyKingKills);
  // Guild A is the left side. For a player on the right, A is the rival and B the own guild, and
  // the counts, kings and kills below swap the same way.
  pScript->SetString(L, "szGuildAName", (bLeft ? strOwnGuild : strRival).c_str(), -1);
  pScript->SetString(L, "szGuildBName", (bLeft ? strRival : strOwnGuild).c_str(), -1);
  pScript->SetInt(L, "nGuildACnt", bLeft ? nOwnCount : nEnemyCount, -1);
  pScript->SetInt(L, "nGuildBCnt", bLeft ? nEnemyCount : nOwnCount, -1);
  // The own side's deaths serve as the other side's kills, so a player on the right sees nDeaths
  // as the left total.
  pScript->SetInt(L, "nLeftKillTotal", bLeft ? nKills : nDeaths, -1);
  pScript->SetInt(L, "nLeftBeKillTotal", bLeft ? nDeaths : nKills, -1);
  pScript->SetString(L, "szRightKing", (bLeft ? strEnemyKing : strOwnKing).c_str(), -1);
  pScript->SetString(L, "szLeftKing", (bLeft ? strOwnKing : strEnemyKing).c_str(), -1);
  pScript->SetInt(L, "nRightKingKill", bLeft ? nEnemyKingKills : nOwnKingKills, -1);
  pScript->SetInt(L, "nLeftKingKill", bLeft ? nOwnKingKills : nEnemyKingKills, -1);

  // With c1 10, c3 20, c7 5, c9 3 and c11 2, both own side towers and the main tower standing and
  // one enemy side tower down: 15 + 2 * 2 + 5 + 3 = 27. The halving is integer division.
  auto score = [&](const stScoreRow& row) -> long long {
    if (!row.bFound) return 0;
    const long long* c = row.c;  // c1 c3 c5 c7 c9 c11 c13 c15
    return (c[0] + c[1]) / 2 + c[5] * nOwnSideAlive + c[3] * nOwnMainAlive + c[4] * nEnemySideDown +
           c[2] * nEnemyMainDown;
  };
  const stScoreRow guildRow = ReadScoreRow(m_pScores, maps_files::kScoreGuild);
  const stScoreRow personalRow = ReadScoreRow(m_pScores, maps_files::kScorePersonal);
  const long long nOwnKills = state.I16(kGwAtOwnKills);
  const long long nInputA = state.I16(kGwAtScoreA), nInputB = state.I16(kGwAtScoreB);
  const long long nGuildScore = score(guildRow);
  long long nPersonal = score(personalRow);
  // Both inputs are capped before weighting: 80 + 30 kills counts as 100, and 40 as 30, so c13 2
  // and c15 1 add 230. A negative term is raised to 0 and cannot lower the score.
  if (personalRow.bFound) {
    const long long nTerm =
        personalRow.c[6] * std::min(nInputA + nOwnKills, 100LL) + personalRow.c[7] * std::min(nInputB, 30LL);
    nPersonal += std::max(0LL, nTerm);
  }

  IRecordTable* pLevels = m_host.pResources != nullptr ? m_host.pResources->GetTable(maps_files::kLevelTableType) : nullptr;
  const void* pLevelRow = pLevels != nullptr ? pLevels->Find(pMain->GetAttribute(kAttrLevel), 2) : nullptr;
  // The table is already on the stack here, so it has to be popped before returning no results.
  if (pLevelRow == nullptr) {
    // Without the level row the script gets nothing at all.
    lua_pop(L, 1);
    return 0;
  }
  const CByteReader level(pLevelRow, static_cast<std::size_t>(std::max(0, pLevels->GetRowSize())));
  pScript->SetNumber(L, "PersionalKillCnt", static_cast<double>(nOwnKills), -1);
  pScript->SetNumber(L, "nFamilyPoint", static_cast<double>(nGuildScore), -1);
  pScript->SetNumber(L, "nSelfPoint", static_cast<double>(nPersonal), -1);
  // The double comes first, so the whole product is computed in floating point and cannot overflow
  // an integer: 100 * 27 * 13 = 35100.
  pScript->SetNumber(L, "SelfExp", static_cast<double>(level.I32(maps_files::kLevelAtExp)) * nGuildScore * 13, -1);
  const int nResources = CByteReader::ClampCount(state.I8(kGwAtResourceCount), kGwMaxResources);
  pScript->SetInt(L, "ResPointNum", nResources, -1);
  for (int i = 0; i < nResources; ++i) {
    const std::size_t nAt = kGwAtResources + static_cast<std::size_t>(i) * kGwResourceSize;
    char szKey[260];
    // The first byte of an entry names the field and the second is its value: bytes 3 and 1 set
    // ResPoint3 to 1. If a number comes twice, the later entry wins.
    SafeSprintf(szKey, sizeof szKey, "ResPoint%d", state.I8(nAt));
    pScript->SetInt(L, szKey, state.I8(nAt + 1), -1);
  }
  return 1;
}

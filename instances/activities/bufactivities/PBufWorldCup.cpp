// World Cup predictions: the record of picks, groups and matches, the
// throttled data requests, the replies, the derived ranks, podium and pick
// history, and the World Cup pages' script functions.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/Helpers.h"
#include "framework/Request.h"
#include "host/world/Social.h"
#include "instances/activities/bufactivities/PBufActivities.h"
#include "instances/activities/common/ActivityText.h"
#include "instances/activities/common/ScriptArgs.h"
#include "instances/activities/common/ScriptTable.h"
#include "platform/Clock.h"
#include "protocol/Keys.h"
#include "protocol/activities/PanelNames.h"

namespace {
namespace names = panel_names;
using namespace panel_msg;
// Age in milliseconds that the last good reply of kind 4 or 6 must exceed before RequestData asks
// for that kind again.
constexpr std::uint32_t kRefreshMs = 15000;
constexpr int kLineBytes = 256;
constexpr int kStages = 5;

// Indexed by team id minus 1, in blocks of four per group, so the order must match the ids that
// the stWorldCupRecord constructor hands out.
const char* const kTeamNames[kWorldCupTeams] = {
    "南非", "墨西哥", "乌拉圭", "法国", "阿根廷", "尼日利亚", "韩国", "希腊", "英格兰", "美国", "阿尔及利亚",
    "斯洛文尼亚", "德国", "澳大利亚", "塞尔维亚", "加纳", "荷兰", "丹麦", "日本", "喀麦隆", "意大利", "巴拉圭",
    "新西兰", "斯洛伐克", "巴西", "朝鲜", "科特迪瓦", "葡萄牙", "西班牙", "瑞士", "洪都拉斯", "智利"};
const char* const kGroupNames[kWorldCupGroups] = {"A组", "B组", "C组", "D组", "E组", "F组", "G组", "H组"};
const char* const kStageNames[kStages] = {"小组赛", "1/8决赛", "1/4决赛", "半决赛", "决赛"};

// Ids are 1-based. Anything else, such as the -1 that LatestPick returns for no pick, gets the
// placeholder name, so callers may pass an id they have not checked.
const char* TeamName(int nId) { return nId >= 1 && nId <= kWorldCupTeams ? kTeamNames[nId - 1] : "未知的国度"; }
const char* GroupName(int nId) { return nId >= 0 && nId < kWorldCupGroups ? kGroupNames[nId] : "死亡之组"; }
const char* ResultText(int nDiff) { return nDiff == 0 ? "平" : nDiff > 0 ? "胜" : "败"; }
// Rounds 0 to 2 are the group matches; from round 3 on each round is a stage of its own, so round
// 5 gives stage 3. RoundsOfStage is the inverse and has to change together with this.
int StageOfRound(int r) { return r <= 2 ? 0 : r == 3 ? 1 : r == 4 ? 2 : r == 5 ? 3 : 4; }
// The round indexes of a stage as [first, last]; none for other stages.
bool RoundsOfStage(int s, int& nFirst, int& nLast) {
  if (s < 0 || s >= kStages) return false;
  // Knockout stage s is the single round s + 2: stage 1 is round 3 and stage 4 is round 6.
  nFirst = s == 0 ? 0 : s + 2;
  nLast = s == 0 ? 2 : s + 2;
  return true;
}

// Today's local day of the year (0-based), when the local date is known.
bool DayOfYear(int& nDay) {
  std::tm tm{};
  if (!platform::LocalTime(platform::WallClockSeconds(), tm)) return false;
  nDay = tm.tm_yday;
  return true;
}

// Adds 3 for a win and 1 for a draw, so 2:1, 0:0 and 0:3 give 4 points. The sum is made afresh
// from the stored matches, so a match received twice is not counted twice.
int Points(const stWorldCupTeam& team) {
  int n = 0;
  for (const stWorldCupMatch& m : team.astMatch) {
    if (!m.IsValid()) continue;
    n += m.nGoals > m.nOpponentGoals ? 3 : m.nGoals == m.nOpponentGoals ? 1 : 0;
  }
  return n;
}

std::string MatchLine(const stWorldCupMatch& m) {
  char sz[kLineBytes];
  // The goals are those of the row's own team first, so the result word is from that team's side.
  // The name's padding to 12 counts bytes, not characters.
  SafeSprintf(sz, sizeof sz, "%02d月%02d日 %s%-12s  %d:%d", m.nMonth, m.nDay, ResultText(m.nGoals - m.nOpponentGoals),
              TeamName(m.nOpponentId), m.nGoals, m.nOpponentGoals);
  return activity::CutText(sz, sizeof sz - 1);
}
}  // namespace

// Numbers the teams in group order and gives each match slot its owner's id. Group 2, slot 1
// becomes 4 * 2 + 1 + 1 = 10, which is the tenth entry of kTeamNames. Team() depends on these ids
// being unique and starting at 1.
stWorldCupRecord::stWorldCupRecord() {
  for (int g = 0; g < kWorldCupGroups; ++g) {
    astGroup[g].nGroupId = g;
    for (int t = 0; t < kWorldCupGroupTeams; ++t) {
      stWorldCupTeam& team = astGroup[g].astTeam[t];
      team.nTeamId = 4 * g + t + 1;
      for (stWorldCupMatch& m : team.astMatch) m.nTeamId = team.nTeamId;
    }
  }
}

// Also serves as the check on ids from replies and scripts: one that no team has, such as 0 or -1,
// gives nullptr. The pointer leads into the record itself, so writes through it change the stored
// data.
stWorldCupTeam* stWorldCupRecord::Team(int nTeamId) {
  for (stWorldCupGroup& g : astGroup) {
    for (stWorldCupTeam& t : g.astTeam) {
      if (t.nTeamId == nTeamId) return &t;
    }
  }
  return nullptr;
}

namespace {
struct stPodium {
  int anPlace[4] = {};  // champion, runner-up, third, fourth
};

// Derives the places from the matches of rounds 5 and 6. Semi-final winners fill the first two
// places in the order found and losers the last two; round 6 then swaps a pair when its winner
// sits in the lower place. If 2 beats 9 and 5 beats 30, the places start as 2, 5, 9, 30, and a
// final won by 5 makes them 5, 2, 9, 30. Places not yet known stay 0.
stPodium Podium(stWorldCupRecord& rec) {
  stPodium p;
  int& c = p.anPlace[0];
  int& r = p.anPlace[1];
  int& t = p.anPlace[2];
  int& f = p.anPlace[3];
  for (int id = 1; id <= kWorldCupTeams; ++id) {
    const stWorldCupTeam* pTeam = rec.Team(id);
    if (pTeam == nullptr) continue;
    const stWorldCupMatch& semi = pTeam->astMatch[5];
    if (semi.IsValid()) {
      const int nWinner = semi.nGoals > semi.nOpponentGoals ? id : semi.nOpponentId;
      const int nLoser = nWinner == id ? semi.nOpponentId : id;
      // Each semi-final is stored with both of its teams and so is met twice in the loop; this
      // test keeps the second meeting from filling another place.
      if (nWinner != c && nWinner != r) {
        if (c == 0) c = nWinner;
        else if (r == 0) r = nWinner;
      }
      if (nLoser != t && nLoser != f) {
        if (t == 0) t = nLoser;
        else if (f == 0) f = nLoser;
      }
    }
    const stWorldCupMatch& final = pTeam->astMatch[6];
    if (final.IsValid()) {
      const int nWinner = final.nGoals > final.nOpponentGoals ? id : final.nOpponentId;
      // The final is also met twice. When the loop reaches the winner's own row, its semi-final
      // has just been placed above, so the swap is made there at the latest; after it the winner
      // is no longer in the lower place and a second meeting changes nothing.
      if (nWinner == r) std::swap(c, r);
      if (nWinner == f) std::swap(t, f);
    }
  }
  return p;
}

// The pick of the highest round that has one, or -1. A value of 0 in anPick means no pick for that
// round.
int LatestPick(const stWorldCupRecord& rec) {
  for (int r = kWorldCupRounds - 1; r >= 0; --r) {
    if (rec.anPick[r] > 0) return rec.anPick[r];
  }
  return -1;
}
// The pick in force at stage s: the newest one made for that stage or an earlier one. With team 8
// picked in round 0 and team 13 in round 4, stages 0 and 1 give 8 and stage 2 onwards gives 13.
int PickForStage(const stWorldCupRecord& rec, int s) {
  for (int r = kWorldCupRounds - 1; r >= 0; --r) {
    if (rec.anPick[r] > 0 && StageOfRound(r) <= s) return rec.anPick[r];
  }
  return -1;
}
// Match lines of one team within one stage, in round order. The list is empty for an unknown team,
// a missing pick (-1), a bad stage or a stage without valid matches, and callers take that as the
// sign to skip the stage.
std::vector<std::string> Lines(stWorldCupRecord& rec, int nTeamId, int s) {
  std::vector<std::string> lines;
  int nFirst = 0, nLast = -1;
  const stWorldCupTeam* pTeam = rec.Team(nTeamId);
  if (pTeam == nullptr || !RoundsOfStage(s, nFirst, nLast)) return lines;
  for (int r = nFirst; r <= nLast; ++r) {
    if (pTeam->astMatch[r].IsValid()) lines.push_back(MatchLine(pTeam->astMatch[r]));
  }
  return lines;
}
}  // namespace

// Returns true only when a request was sent. Callers rely on false to mean that no reply will
// follow, and then open the panel with the data already held.
bool CPBufActivities::RequestData(int nKind, int nValue) {
  // Kinds 1 to 3 go to the NPC the player talks to; kind 1 carries the
  // selected team.
  if (nKind >= 1 && nKind <= 3) {
    INPCSystem* pNpc = FindModuleQuiet<INPCSystem>(GetKernel(), keys::kNPCSystem);
    if (m_pLoginMgr == nullptr || pNpc == nullptr) return false;
    const int nNpc = pNpc->GetOpenNpcId();
    // Only kind 1 carries a team; kinds 2 and 3 send 0.
    const int nArg = nKind == 1 ? m_stWorldCup.nSelectedTeam : 0;
    SendRequest(m_pLoginMgr, kMsgNpcRequest, [&](CByteWriter& w) {
      w.U8(0, 1);
      w.I32(1, nNpc);
      w.U8(5, static_cast<std::uint32_t>(nKind));
      w.I32(6, nArg);
    });
    return true;
  }
  // Stamps are written by OnWorldCupReply, not here, so a kind without a stamp is sent on each
  // call until a good reply arrives. Kinds other than 4, 5 and 6 are not sent again once they have
  // a stamp.
  auto it = m_mapLastRequest.find(nKind);
  bool bSend = it == m_mapLastRequest.end();
  if (!bSend) {
    int nToday = 0;
    if (nKind == 5) {
      // For kind 5 the stamp is a day of the year, not a tick count, which limits it to one
      // answered request a day. If the local date cannot be read, nothing is sent.
      bSend = DayOfYear(nToday) && it->second != static_cast<std::uint32_t>(nToday);
    } else if (nKind == 4 || nKind == 6) {
      // The unsigned difference stays right when the tick counter wraps: a stamp of 0xFFFFF000 and
      // a present tick of 0x3000 give 0x4000, or 16384 ms, which is past the limit.
      bSend = static_cast<std::uint32_t>(platform::GetTickCount() - it->second) > kRefreshMs;
    }
  }
  if (!bSend || m_pLoginMgr == nullptr) return false;
  SendRequest(m_pLoginMgr, activity_msg::kMsgActivity, [&](CByteWriter& w) {
    w.U8(0, activity_msg::kGroupActivityOp);
    w.I16(1, kSubWorldCup);
    w.U8(3, static_cast<std::uint32_t>(nKind));
    w.U8(4, static_cast<std::uint32_t>(nValue));
  });
  return true;
}

// Turns the number of a chosen dialogue answer into its request; other numbers are ignored.
void CPBufActivities::OnWorldCupAnswer(int nAnswer) {
  switch (nAnswer) {
    case 66103:
      RequestData(1, m_stWorldCup.nSelectedTeam);
      // The selection changes the values: ask again at once.
      m_mapLastRequest.erase(6);
      // With its stamp erased, kind 6 counts as never answered. Otherwise a reply less than 15
      // seconds old would hold this request back and the old values would stay on show.
      RequestData(6, 0);
      break;
    case 66106:
      RequestData(2, 0);
      Panel(10, 0, 0, 0, 0, 0);
      break;
    case 66107:
      RequestData(3, 0);
      Panel(11, 0, 0, 0, 0, 0);
      break;
    default:
      break;
  }
}

// Opens a World Cup page from an NPC function. Returns 1 when the function is one of these, or
// when the event or UI is missing, and 0 to leave other functions to someone else.
int CPBufActivities::OnNpcFunction(stEvent* pEvent) {
  if (pEvent == nullptr || m_pGameUI == nullptr) return 1;
  switch (pEvent->nParam2) {
    case 176:
      Panel(7, 1, 0, 0, 0, 0);
      return 1;
    case 177:
      RequestData(5, 0);
      // When the request goes out, the panel is left to OnWorldCupReply, which fires it with the
      // page stored on the next line. When it is held back or cannot be sent, no reply will come,
      // so the panel is opened here.
      if (!RequestData(6, 0)) Panel(8, 1, 0, 0, 0, 0);
      m_nWorldCupPage = 8;
      return 1;
    case 178:
    case 179: {
      const int nPage = pEvent->nParam2 == 178 ? 10 : 11;
      // Same pattern with kind 5: the first visit of a day waits for the schedule, while later
      // ones open the page at once from the stored record.
      if (!RequestData(5, 0)) Panel(nPage, 1, 0, 0, 0, 0);
      m_nWorldCupPage = nPage;
      return 1;
    }
    default:
      return 0;
  }
}

// Stores one reply in the record, stamps its kind for RequestData and refreshes the page in use.
// Returns 0 for messages that are not World Cup replies.
int CPBufActivities::OnWorldCupReply(stEvent* pEvent) {
  // The event's integer parameter holds the address of the message body.
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (m_pGameUI == nullptr || pBody == nullptr) return 1;
  const CByteReader body(pBody, activity_msg::kActivityReplySize);
  if (body.I8(0) != activity_msg::kGroupActivityReply || body.U16(activity_msg::kOpReplyAtSub) != kSubWorldCup) return 0;
  const int nResult = body.I16(activity_msg::kReplyAtError);
  if (nResult != 0) {
    if (m_pRemindSystem == nullptr) return 1;
    m_pRemindSystem->ShowRemind(nResult, 0);
    return 0;
  }
  const int nKind = body.U8(kWorldCupAtKind);
  // Reached only by replies without an error, so a refused request leaves no new stamp and may be
  // repeated at once.
  m_mapLastRequest[nKind] = platform::GetTickCount();
  int nToday = 0;
  // Replaces the tick count just stored, because RequestData compares kind 5 with the day of the
  // year.
  if (nKind == 5 && DayOfYear(nToday)) m_mapLastRequest[nKind] = static_cast<std::uint32_t>(nToday);
  stWorldCupRecord& rec = m_stWorldCup;
  const std::size_t at = kWorldCupAtData;
  switch (nKind) {
    case 2: {
      // The four bytes belong to these round indexes: one pick for the whole group stage, then one
      // each for rounds 3, 4 and 5.
      const int rounds[4] = {0, 3, 4, 5};
      for (int i = 0; i < 4; ++i) rec.anPick[rounds[i]] = body.U8(at + static_cast<std::size_t>(i));
      break;
    }
    case 4:
      for (int i = 0; i < 4; ++i) rec.anCounter[i] = body.I32(at + 4 * static_cast<std::size_t>(i));
      if (rec.anCounter[0] < 0) rec.anCounter[0] = 0;
      break;
    case 5: {
      IRecordTable* pSchedule =
          m_pResourceMgr != nullptr ? m_pResourceMgr->GetTable(panel_tables::kSchedule) : nullptr;
      // Clamping keeps a large count byte from running the loop past the greatest number of
      // matches.
      const int n = CByteReader::ClampCount(body.U8(at), kWorldCupMaxMatches);
      for (int i = 0; i < n && pSchedule != nullptr; ++i) {
        // Entries follow the count byte, hence the + 1. Each holds the match number, the two team
        // ids and the two scores; round and date come from the schedule table.
        const std::size_t e = at + 1 + static_cast<std::size_t>(i) * kWorldCupMatchSize;
        const int nMatch = body.U8(e);
        const void* pRow = nMatch >= 1 && nMatch <= kWorldCupMaxMatches ? pSchedule->Find(nMatch, 1) : nullptr;
        if (pRow == nullptr) continue;
        const CByteReader row = activity::RowReader(pSchedule, pRow);
        // The table counts rounds from 1 and the record from 0. A value outside the record's
        // rounds is dropped before it can be used as an index.
        const int r = row.I8(panel_tables::kScheduleAtRound) - 1;
        const int nCode = row.I16(panel_tables::kScheduleAtDate);
        if (r < 0 || r >= kWorldCupRounds) continue;
        stWorldCupTeam* pA = rec.Team(body.U8(e + 1));
        stWorldCupTeam* pB = rec.Team(body.U8(e + 2));
        if (pA == nullptr || pB == nullptr) continue;
        const int gA = body.U8(e + 3), gB = body.U8(e + 4);
        // The date is month times 100 plus day: 611 gives month 6 and day 11.
        const auto month = static_cast<std::int8_t>(nCode / 100 % 10), day = static_cast<std::int8_t>(nCode % 100);
        // The match is stored once for each team with ids and goals mirrored, so that Points,
        // Podium and MatchLine can read a row from its owner's side. The slot is fixed by the
        // round, so a match sent again overwrites itself.
        pA->astMatch[r] = {pA->nTeamId, pB->nTeamId, gA, gB, month, day};
        pB->astMatch[r] = {pB->nTeamId, pA->nTeamId, gB, gA, month, day};
        pA->nPoints = Points(*pA);
        pB->nPoints = Points(*pB);
      }
      break;
    }
    case 6: {
      struct stSeq {
        int nTeam, nValue, nRank;
      } seq[kWorldCupTeams];
      for (int i = 0; i < kWorldCupTeams; ++i) seq[i] = {i + 1, body.I32(at + 4 * static_cast<std::size_t>(i)), 0};
      // Greatest value first. The sort is stable, so teams with equal values stay in id order.
      std::stable_sort(std::begin(seq), std::end(seq), [](const stSeq& a, const stSeq& b) { return a.nValue > b.nValue; });
      for (int i = 0; i < kWorldCupTeams; ++i) {
        // Equal values share a rank and the next lower value takes the following number without a
        // gap: 90, 70, 70, 50 rank 1, 2, 2, 3. This needs the sorted order from above.
        seq[i].nRank = i == 0 ? 1 : seq[i].nValue == seq[i - 1].nValue ? seq[i - 1].nRank : seq[i - 1].nRank + 1;
        if (stWorldCupTeam* pTeam = rec.Team(seq[i].nTeam)) {
          pTeam->nValue = seq[i].nValue;
          pTeam->nRank = seq[i].nRank;
        }
      }
      break;
    }
    default:
      break;
  }
  // A page of -1 means that none is to be refreshed. The page is not reset here, so each later
  // good reply, of whatever kind, fires the event again until the page is changed.
  if (m_nWorldCupPage != -1) {
    m_pGameUI->FireUIEvent(panel_events::kUiPanel, "%d,%d,%d,%d,%d,%d", m_nWorldCupPage, 1, 0, 0, 0, 0);
  }
  return 1;
}

// Builds the table for one page, chosen by the mode in argument 1. The return value is the number
// of Lua results: 1 with the table on the stack top, or 0 with nothing pushed when the mode or an
// argument does not fit.
int CPBufActivities::PushWorldCupData(lua_State* L) {
  IScript* pScript = Script();
  int nMode = 0;
  if (m_pResourceMgr == nullptr || pScript == nullptr || lua_gettop(L) < 1 || !activity::ScriptArgInt(L, 1, nMode)) {
    return 0;
  }
  stWorldCupRecord& rec = m_stWorldCup;
  int nArg = 0;
  // The second argument is optional; a missing one and one that is not an integer are treated
  // alike.
  const bool bArg = lua_gettop(L) >= 2 && activity::ScriptArgInt(L, 2, nArg);
  auto text = [](const auto& scrambled) { return std::string(UnscrambleText(scrambled)); };
  switch (nMode) {
    case 0: {
      if (!bArg) return 0;
      const stWorldCupGroup* pGroup = nullptr;
      for (const stWorldCupGroup& g : rec.astGroup) {
        if (g.nGroupId == nArg) pGroup = &g;
      }
      if (pGroup == nullptr) return 0;
      // Made only after the checks, so that the early returns leave no table on the stack.
      activity::CScriptTable t(L, pScript);
      t.Text(UnscrambleText(names::kKeyGroupName), GroupName(pGroup->nGroupId));
      for (int i = 0; i < 4; ++i) t.Int(UnscrambleText(names::kKeyTeamId), i + 1, pGroup->astTeam[i].nTeamId);
      for (int i = 0; i < 4; ++i) t.Text(UnscrambleText(names::kKeyTeamName), i + 1, TeamName(pGroup->astTeam[i].nTeamId));
      for (int i = 0; i < 4; ++i) t.Int(UnscrambleText(names::kKeyTeamPoints), i + 1, pGroup->astTeam[i].nPoints);
      return 1;
    }
    case 3: {
      const stPodium podium = Podium(rec);
      const int nPick = LatestPick(rec);
      // 5 stands for a pick outside the first four. Unknown places are 0 while a missing pick is
      // -1, so having no pick cannot match an empty place.
      int nPlace = 5;
      for (int i = 0; i < 4 && nPlace == 5; ++i) {
        if (nPick == podium.anPlace[i]) nPlace = i + 1;
      }
      const std::string places[3] = {text(names::kPlace1), text(names::kPlace2), text(names::kPlace3)};
      activity::CScriptTable t(L, pScript);
      t.Int(UnscrambleText(names::kKeyPlace), nPlace);
      // Only the first three places have a text; the test also keeps places 4 and 5 from indexing
      // past the array.
      t.Text(UnscrambleText(names::kKeyPlaceText), nPlace <= 3 ? places[nPlace - 1] : std::string());
      t.Int(UnscrambleText(names::kKeyCounter), 2, rec.anCounter[2]);
      t.Int(UnscrambleText(names::kKeyCounter), 3, rec.anCounter[3]);
      return 1;
    }
    case 4: {
      const int nPick = LatestPick(rec);
      const std::string strPick = nPick < 0 ? text(names::kNoPick) : text(names::kPickPrefix) + TeamName(nPick);
      const std::string strSep = text(names::kSeparator), strPrefix = text(names::kLinePrefix);
      std::string strHistory;
      for (int s = 0; s < kStages; ++s) {
        // Stages before the first pick give -1 here and so no lines, which skips them before the
        // placeholder team name could reach the history.
        const int nStagePick = PickForStage(rec, s);
        const std::vector<std::string> lines = Lines(rec, nStagePick, s);
        if (lines.empty()) continue;
        char szStage[32];
        SafeSprintf(szStage, sizeof szStage, "%-10s", kStageNames[s]);
        strHistory += text(names::kStagePrefix) + szStage + text(names::kStageSuffix) + strPrefix +
                      TeamName(nStagePick) + strSep;
        for (const std::string& line : lines) strHistory += strPrefix + line + strSep;
        strHistory += strSep;
      }
      strHistory += text(names::kHistoryEnd);
      activity::CScriptTable t(L, pScript);
      t.Text(UnscrambleText(names::kKeyPickText), strPick);
      t.Text(UnscrambleText(names::kKeyHistory), strHistory);
      t.Int(UnscrambleText(names::kKeyCounter), 0, rec.anCounter[0]);
      t.Int(UnscrambleText(names::kKeyCounter), 1, rec.anCounter[1]);
      return 1;
    }
    case 6: {
      // The team shown is the argument, or the stored selection without one; if that is below 1 it
      // is the latest pick, and failing that team 1. An argument of -1 asks for the pick and
      // leaves the selection alone, while other numbers become the new selection.
      int nTeam = rec.nSelectedTeam;
      if (bArg) {
        nTeam = nArg;
        if (nArg != -1) rec.nSelectedTeam = nArg;
      }
      const int nPick = LatestPick(rec);
      if (nTeam < 1) nTeam = nPick;
      if (nTeam < 1) {
        nTeam = 1;
        rec.nSelectedTeam = 1;
      }
      const std::string strPick = nPick < 0 ? text(names::kNoPick)
                                            : text(names::kPickPrefix) + TeamName(nPick) + text(names::kPickSuffix);
      activity::CScriptTable t(L, pScript);
      t.Text(UnscrambleText(names::kKeyPickText), strPick);
      t.Int(UnscrambleText(names::kKeyPick), nPick);
      const stWorldCupTeam* pTeam = rec.Team(nTeam);
      // An id that no team has still gets the same keys as a real one, filled with -1 and empty
      // texts, so the script finds a complete table.
      if (pTeam == nullptr) {
        t.Int(UnscrambleText(names::kKeyTeam), -1);
        t.Text(UnscrambleText(names::kKeyName), std::string());
        t.Int(UnscrambleText(names::kKeyValueInt), -1);
        t.Int(UnscrambleText(names::kKeyRank), -1);
        t.Text(UnscrambleText(names::kKeyStages), std::string());
        t.Text(UnscrambleText(names::kKeyNote), std::string());
        return 1;
      }
      std::string strStages;
      const std::string strSep = text(names::kSeparator), strPrefix = text(names::kLinePrefix);
      for (int s = 0; s < 4; ++s) {
        const std::vector<std::string> lines = Lines(rec, nTeam, s);
        if (lines.empty()) continue;
        strStages += std::string(kStageNames[s]) + strSep;
        for (const std::string& line : lines) strStages += strPrefix + line + strSep;
      }
      std::string strNote = TeamName(nTeam);
      IRecordTable* pNotes = m_pResourceMgr->GetTable(panel_tables::kTeamNotes);
      // Without the table or a row for this team, the note is just the team's name.
      if (const void* pRow = pNotes != nullptr ? pNotes->Find(nTeam, 1) : nullptr) {
        const CByteReader row = activity::RowReader(pNotes, pRow);
        strNote += text(names::kNoteSeparator) + row.TextString(panel_tables::kTeamNoteAtText, row.Size());
      }
      t.Int(UnscrambleText(names::kKeyTeam), nTeam);
      t.Text(UnscrambleText(names::kKeyName), TeamName(nTeam));
      t.Int(UnscrambleText(names::kKeyValueInt), pTeam->nValue);
      t.Int(UnscrambleText(names::kKeyRank), pTeam->nRank);
      t.Text(UnscrambleText(names::kKeyStages), strStages);
      t.Text(UnscrambleText(names::kKeyNote), strNote);
      return 1;
    }
    case 8: {
      const int nPick = LatestPick(rec);
      int nPicks = 0;
      // Counts the rounds that have a pick, not the different teams picked.
      for (int v : rec.anPick) nPicks += v > 0 ? 1 : 0;
      activity::CScriptTable t(L, pScript);
      t.Int(UnscrambleText(names::kKeyPick), nPick);
      t.Text(UnscrambleText(names::kKeyName), TeamName(nPick));
      t.Int(UnscrambleText(names::kKeyPickCount), nPicks);
      t.Int(UnscrambleText(names::kKeySelected), rec.nSelectedTeam);
      t.Text(UnscrambleText(names::kKeySelectedName), TeamName(rec.nSelectedTeam));
      return 1;
    }
    default:
      return 0;
  }
}

// Mode 6 selects a team by group and slot, both counted from 0; mode 7 sets the page that replies
// refresh. Bad arguments in mode 6 leave the selection as it was.
void CPBufActivities::SetWorldCupData(lua_State* L) {
  int nMode = 0;
  if (m_pResourceMgr == nullptr || Script() == nullptr || lua_gettop(L) < 1 || !activity::ScriptArgInt(L, 1, nMode)) {
    return;
  }
  if (nMode == 6 && lua_gettop(L) >= 3) {
    int g = 0, s = 0;
    // The range checks must come before the indexing below, since both numbers come straight from
    // the script.
    if (activity::ScriptArgInt(L, 2, g) && activity::ScriptArgInt(L, 3, s) && g >= 0 && g < kWorldCupGroups && s >= 0 &&
        s < kWorldCupGroupTeams) {
      m_stWorldCup.nSelectedTeam = m_stWorldCup.astGroup[g].astTeam[s].nTeamId;
    }
  } else if (nMode == 7) {
    int nPage = -1;
    // A missing or non-integer page becomes -1, which stops replies from firing the panel event.
    if (lua_gettop(L) < 2 || !activity::ScriptArgInt(L, 2, nPage)) nPage = -1;
    m_nWorldCupPage = nPage;
  }
}

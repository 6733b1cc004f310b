// The awards and NPC answers of the scripts: answering or claiming an
// award of the list, and the three answers to the open NPC.
#include <lua.hpp>

#include <cerrno>
#include <cstdlib>

#include "game/core/Playcore.h"
#include "game/core/PlaycoreInternal.h"
#include "game/helpers/GameHelpers.h"
#include "protocol/game/Messages.h"

namespace {

// Turns script calls into award and NPC requests to the login manager. The award functions check
// their input, then end in SendAward, while the NPC answers fill a message of their own. Every
// script function here returns 0 results, so a script can't tell a dropped call from a sent one.
constexpr std::size_t kAwardMsgBytes = 300;

// Kind sits at byte 9, value at 82 and flag at 86; the bytes between stay zero because the first
// 300 are cleared beforehand.
void SendAward(std::int64_t nId, int nKind, int nValue, int nFlag) {
  SendCoreRequest(game_msg::kAward, kAwardMsgBytes, [&](CByteWriter& w) {
    w.U8(0, 2).I64(1, nId).U8(9, static_cast<std::uint32_t>(nKind)).I32(82, nValue).I32(86, nFlag);
  });
}

}  // namespace

template <int N>
int lua_NpcAnswer(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || pCore->Host().pNpc == nullptr) return 0;
  const int nNpc = pCore->Host().pNpc->GetOpenNpcId();
  SendCoreRequest(game_msg::kNpcAnswer, 8, [&](CByteWriter& w) { w.U8(0, 100).I32(1, nNpc).U8(5, 106).U8(6, 1).U8(7, N); });
  return 0;
}

int lua_AwardAnswer(lua_State* L) {
  // A Lua number is refused too, which lua_isstring would have let through.
  if (Core() == nullptr || lua_type(L, 1) != LUA_TSTRING) return 0;
  const char* szId = lua_tostring(L, 1);
  char* pEnd = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE would reject a good id.
  errno = 0;
  const long long nId = std::strtoll(szId, &pEnd, 10);
  // Only a whole decimal number is an award id.
  if (pEnd == szId || *pEnd != 0 || errno == ERANGE) return 0;
  const int nValue = static_cast<int>(lua_tointeger(L, 2));
  const int nFlag = static_cast<int>(lua_tointeger(L, 3));
  // A nonzero value gives kind 0, else a nonzero flag gives 1, else 2. Missing arguments read as
  // 0, so an id alone sends kind 2.
  SendAward(nId, nValue != 0 ? 0 : (nFlag != 0 ? 1 : 2), nValue, nFlag);
  return 0;
}

int lua_AwardClaim(lua_State* L) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr || !lua_isnumber(L, 1)) return 0;
  const lua_Integer nIndex = lua_tointeger(L, 1);
  const std::vector<stAward>& awards = pCore->Awards();
  if (nIndex < 0 || nIndex >= static_cast<lua_Integer>(awards.size())) return 0;
  SendAward(awards[static_cast<std::size_t>(nIndex)].Id(), 2, 0, 0);
  return 0;
}

int lua_AwardClaimAll(lua_State*) {
  CPlaycore* pCore = Core();
  if (pCore == nullptr) return 0;
  // Copied: a send may deliver a new list.
  const std::vector<stAward> awards = pCore->Awards();
  for (const stAward& award : awards) {
    // Sends the award's own kind, where lua_AwardClaim sends 2.
    if (award.Kind() >= 2 && award.Kind() <= 5) SendAward(award.Id(), award.Kind(), 0, 0);
  }
  return 0;
}

// The header only declares the template, so another answer number needs its own instantiation here
// to link.
template int lua_NpcAnswer<0>(lua_State*);
template int lua_NpcAnswer<1>(lua_State*);
template int lua_NpcAnswer<2>(lua_State*);

std::string ShortenLabel(const std::string& strName) {
  if (strName.size() <= 20) return strName;
  return CutGbkText(strName, 16) + "...";
}

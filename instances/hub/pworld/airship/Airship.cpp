// The airship battlefield of the instance activity: what the server
// reports on the activity channel, and the three script operations.
#include <lua.hpp>

#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "framework/Helpers.h"
#include "instances/hub/pworld/PWorldActivity.h"

using namespace pworld_msg;

namespace {

// One piece of the battle text, formatted into 64 bytes as the UI reads it;
// the whole text goes inside quotes, so each piece is escaped whole (an
// escape is never cut by the piece's room).
template <class... Args>
void AppendPiece(std::string& strText, const char* szFormat, Args... args) {
  // Escaping comes after formatting, so the escaped piece may be longer than 64 bytes; it
  // therefore goes straight into the growing string and not back into the buffer.
  char szPiece[64];
  SafeSprintf(szPiece, sizeof szPiece, szFormat, args...);
  strText += EscapeScriptText(szPiece);
}

}  // namespace

// The sub-type byte of the reply selects the report. Event 528 is shared by sub-types 3, 6 and 7
// and takes two pairs of numbers: 3 fills the first pair, 6 the second, with -1 in the places the
// report has no value for, and 7 puts -2 in the first place.
void CPWorldActivity::OnAirshipMsg(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  switch (reply.U8(kActAtSubType)) {
    case 1:
      // The stamp and camp are stored before event 536 goes out and even without a UI, so a script
      // that reacts to the event can already read them through GetMapTimeStamp and GetCamp.
      m_llMapTimeStamp = reply.I64(kShipAtStamp);
      m_nCamp = reply.U8(kShipAtCamp);
      if (m_pUI != nullptr) m_pUI->FireUIEvent(536, "%s", "");
      break;
    case 2: FireBattleText(pPayload, 0); break;
    case 3:
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(528, "%d, %d, %d, %d", reply.I16(kShipAtFigureA), reply.I16(kShipAtFigureB), -1, -1);
      }
      break;
    case 4: FireBattleText(pPayload, 1); break;
    case 5:
      // The ranking is kept whole and the event carries just its count; the script then fetches
      // the rows one by one with GetAirshipRankEntry.
      reply.Copy(kShipAtRank, m_stAirshipRank.data(), m_stAirshipRank.size());
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(531, "%d", CByteReader(m_stAirshipRank.data(), m_stAirshipRank.size()).I16(kShipRankAtCount));
      }
      break;
    case 6:
      if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(528, "%d, %d, %d, %d", -1, -1, reply.I16(kShipAtRoundA), reply.I16(kShipAtRoundB));
      }
      break;
    case 7:
      if (m_pDebugLog != nullptr) m_pDebugLog->Print("%s", "/C16记二次确认状态");
      m_bSecondConfirm = 1;
      if (m_pUI != nullptr) m_pUI->FireUIEvent(528, "%d, %d, %d, %d", -2, -1, -1, -1);
      break;
    default: break;
  }
}

// Builds one text of " key = value " pieces: the scores and win marks of both sides, then the
// members of each. A red score of 12 gives " rr = 12 ". nFinal is 0 for sub-type 2 and 1 for
// sub-type 4.
void CPWorldActivity::FireBattleText(const char* pPayload, int nFinal) {
  if (m_pUI == nullptr) return;
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  std::string strText;
  AppendPiece(strText, " rr = %d ", reply.U16(kSideAtRedScore));
  AppendPiece(strText, " rrwin = %d ", reply.U8(kSideAtRedWin));
  AppendPiece(strText, " br = %d ", reply.U16(kSideAtBlueScore));
  AppendPiece(strText, " brwin = %d ", reply.U8(kSideAtBlueWin));
  const struct {
    std::size_t nAtCount, nAtMembers;
    const char *szName, *szKill;
  } sides[] = {{kSideAtRedCount, kSideAtRed, " rmname%d = %s ", " rmkill%d = %d "},
               {kSideAtBlueCount, kSideAtBlue, " bmname%d = %s ", " bmkill%d = %d "}};
  for (const auto& side : sides) {
    // The count byte comes from the message, so it is clamped to the kSideMembers records that a
    // side has room for.
    const int nCount = CByteReader::ClampCount(reply.U8(side.nAtCount), kSideMembers);
    for (int i = 0; i < nCount; ++i) {
      const std::size_t nAt = side.nAtMembers + static_cast<std::size_t>(i) * kMemberSize;
      const std::string strName = reply.TextString(nAt + kMemberAtName, kMemberNameSize);
      // Records are counted from 0 but the keys from 1: the first red member becomes rmname1 and
      // rmkill1.
      AppendPiece(strText, side.szName, i + 1, strName.c_str());
      AppendPiece(strText, side.szKill, i + 1, reply.U16(nAt + kMemberAtKills));
    }
  }
  // The pieces were escaped when they were appended, so the text goes between the quotes as it is;
  // escaping it again would double the escapes.
  m_pUI->FireUIEvent(530, " '%s', %d ", strText.c_str(), nFinal);
}

int CPWorldActivity::GetMapTimeStamp(lua_State* L) {
  // Only the low 32 bits reach the script, as a signed number: a stamp of 4294967295 gives -1 and
  // 4294967297 gives 1.
  lua_pushinteger(L, static_cast<std::int32_t>(static_cast<std::uint32_t>(m_llMapTimeStamp & 0xFFFFFFFF)));
  return 1;
}

int CPWorldActivity::GetCamp(lua_State* L) {
  lua_pushinteger(L, m_nCamp);
  return 1;
}

int CPWorldActivity::GetAirshipRankEntry(lua_State* L) {
  const CByteReader rank(m_stAirshipRank.data(), m_stAirshipRank.size());
  const int nCount = CByteReader::ClampCount(rank.I16(kShipRankAtCount), kShipRankEntries);
  const lua_Number dIndex = lua_gettop(L) >= 1 ? lua_tonumber(L, 1) : -1;
  // A missing argument became -1 and so gives nil. Written as a negated range test, the condition
  // also turns away a NaN, for which both comparisons are false. A fraction is cut below, so 1.5
  // reads entry 1.
  if (!(dIndex >= 0 && dIndex < nCount)) {
    lua_pushnil(L);
    return 1;
  }
  const std::size_t nAt = kShipRankAtEntries + static_cast<std::size_t>(dIndex) * kShipEntrySize;
  const std::string strNick(rank.Text(nAt + kShipEntryAtNick, kShipNameSize));
  const std::string strFamily(rank.Text(nAt + kShipEntryAtFamily, kShipNameSize));
  char szText[512];
  SafeSprintf(szText, sizeof szText,
              " gid = %llu nickname = %s level = %d family = %s occupation = %d kingtimes = %d totalkill = %d ",
              static_cast<unsigned long long>(rank.U64(nAt + kShipEntryAtGid)), strNick.c_str(),
              rank.U16(nAt + kShipEntryAtLevel), strFamily.c_str(), rank.I8(nAt + kShipEntryAtJob),
              rank.U16(nAt + kShipEntryAtKing), rank.U16(nAt + kShipEntryAtKills));
  lua_pushstring(L, szText);
  return 1;
}

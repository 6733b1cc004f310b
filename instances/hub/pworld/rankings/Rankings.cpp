// The ranking blocks of the instance activity and their rows, the
// multi-dragon timer and the relation reply.
#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/DateTime.h"
#include "framework/Helpers.h"
#include "framework/SharedRecords.h"
#include "instances/hub/core/Realmworks.h"
#include "instances/hub/pworld/PWorldActivity.h"

using namespace pworld_msg;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The block copied whole from byte 3 of the reply.
template <std::size_t N>
CByteReader CopyBlock(const char* pPayload, std::array<unsigned char, N>& block) {
  // The returned reader is built over the member block and not over the payload, so the caller
  // reads the same bytes that the row drawing will use later.
  CByteReader(pPayload, hub_msg::kActivityReplySize).Copy(kActAtData, block.data(), block.size());
  return CByteReader(block.data(), block.size());
}

// Gives 0 when the local time cannot be read.
std::int64_t LocalNow() {
  stDateTime now;
  return now.SetNow() ? static_cast<std::int64_t>(now.ToTime()) : 0;
}

// Saturates instead of wrapping: 3000000000 becomes INT_MAX, 2147483647.
int ClampToInt(std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX)); }

}  // namespace

// Each group stores its block first and then tells the UI how many rows there are, or just that
// data has come. The rows themselves are drawn later, from the stored block, by DrawRankingRow.
// The block is stored even when there is no UI.
void CPWorldActivity::OnRankingMsg(int nGroup, const char* pPayload) {
  switch (nGroup) {
    case kGroupOldFriend: {
      const CByteReader block = CopyBlock(pPayload, m_oldFriend);
      if (m_pUI != nullptr) {
        // The three lists lie one behind the other, kOldFriendListSize bytes apart, and each
        // begins with its count byte.
        m_pUI->FireUIEvent(273, "%d, %d, %d", block.U8(kOldFriendAtList0), block.U8(kOldFriendAtList0 + kOldFriendListSize),
                           block.U8(kOldFriendAtList0 + 2 * kOldFriendListSize));
      }
      break;
    }
    case kGroupDragon:
      CopyBlock(pPayload, m_dragonPalace);
      if (m_pUI != nullptr) m_pUI->FireUIEvent(508, "%d", 1);
      break;
    case kGroupGarden: {
      const CByteReader block = CopyBlock(pPayload, m_garden);
      const int nCount = block.U8(kGardenAtCount);
      std::int64_t nNow = 0, nMicro = 0;
      // Without a server clock nNow stays 0; a block with a positive time then has a negative age
      // and passes as recent.
      if (m_pServerClock != nullptr) m_pServerClock->GetServerTime(&nNow, &nMicro, 0);
      // An empty list, or one older than kGardenMaxAge, brings a reminder in place of the panel.
      // An age of exactly kGardenMaxAge still counts as recent. The subtraction is done in 64
      // bits, so it cannot overflow.
      if (nCount == 0 || nNow - block.I32(kGardenAtTime) > kGardenMaxAge) {
        if (m_pTips != nullptr) m_pTips->ShowRemind(kGardenOldRemind, 0);
      } else if (m_pUI != nullptr) {
        m_pUI->FireUIEvent(509, "%d, %d", 1, nCount);
      }
      break;
    }
    case kGroupHero: {
      const CByteReader block = CopyBlock(pPayload, m_hero);
      if (m_pUI != nullptr) m_pUI->FireUIEvent(511, "%d, %d", 1, block.I16(kHeroAtCount));
      break;
    }
    default: break;
  }
}

void CPWorldActivity::OnMultiDragon(const char* pPayload) {
  const CByteReader reply(pPayload, hub_msg::kActivityReplySize);
  // Other sub-types leave the stored timer values untouched.
  if (reply.U8(kActAtSubType) != 2) return;
  m_nDragonA = reply.I32(kDragonTimerAtA);
  m_nDragonB = reply.I32(kDragonTimerAtB);
  m_nDragonC = reply.I32(kDragonTimerAtC);
  if (m_pUI != nullptr) {
    m_pUI->FireUIEvent(343, "%d, %d, %d", m_nDragonA, m_nDragonB,
                       ClampToInt(std::int64_t{m_nDragonC} - LocalNow() + kDragonWindow));
  }
}

// Gives the script the values of the last OnMultiDragon message, but with the time left worked out
// anew at each call. It may be negative once the window has passed.
int CPWorldActivity::GetMultiDargonInfo(lua_State* L) {
  lua_pushnumber(L, m_nDragonA);
  lua_pushnumber(L, m_nDragonB);
  lua_pushnumber(L, static_cast<lua_Number>(std::int64_t{m_nDragonC} - LocalNow() + kDragonWindow));
  return 3;
}

// Script entry point; without the activity object it returns no values to the script.
int CPWorldActivity::lua_GetMultiDargonInfo(lua_State* L) {
  CPWorldActivity* pSelf = CSingleton<CPWorldActivity>::GetSingleton();
  return pSelf != nullptr ? pSelf->GetMultiDargonInfo(L) : 0;
}

void CPWorldActivity::OnRelation(const char* pPayload, bool bFailed) {
  // Both the player's name and the answer go through this interface, so without it neither a tip
  // nor an answer is possible.
  if (m_pDebugLog == nullptr) return;
  const std::int64_t nPlayer = CByteReader(pPayload, hub_msg::kActivityReplySize).I64(kRelationAtPlayer);
  if (bFailed) {
    // A failed relation is answered with 0 in the second place and shows no tip; a successful one
    // is answered with 1 after the tip.
    m_pDebugLog->AnswerRelation(nPlayer, 0, 1);
    return;
  }
  const char* szName = m_pDebugLog->GetPlayerName(nPlayer);
  if (m_pTips != nullptr) m_pTips->ShowText(0, kRelationTip, "%s", szName != nullptr ? szName : "");
  m_pDebugLog->AnswerRelation(nPlayer, 1, 1);
}

// ---- rows

void CPWorldActivity::DrawCell(const stDrawCellRecord& record, int x, int nWidth, const char* szText, int nAlign) {
  // x is counted from the left edge of the row, so the offsets given in DrawRankingRow are column
  // positions and stay the same wherever the row is drawn.
  m_pDraw->DrawText(record.x + x, record.y, nWidth, 22, szText, 12, 0, kWhite, nAlign);
}

int CPWorldActivity::OnDrawWidget(void* pRecord, EventParam, EventParam, EventParam) {
  // These checks also cover DrawRankingRow and DrawCell, which use m_pDraw without testing it
  // again.
  if (pRecord == nullptr || m_pDraw == nullptr || m_pTables == nullptr) return 0;
  // The position is adjusted in a copy, so the caller's record is not changed.
  stDrawCellRecord record = *static_cast<const stDrawCellRecord*>(pRecord);
  const stRect rc = ClampedRect(record.x, record.y, record.nWidth, record.nHeight);
  record.x = rc.x, record.y = rc.y;
  DrawRankingRow(record);
  return 1;
}

// nElement selects the list and nIndex the row, counted from 0. Each case limits the index itself
// before it touches a block, because the index comes from the widget and may lie beyond the
// received rows; such a row is left blank.
void CPWorldActivity::DrawRankingRow(const stDrawCellRecord& record) {
  const int r = record.nIndex;
  // Widened before adding 1, so that an index of INT_MAX does not overflow.
  const std::string strRank = std::to_string(static_cast<long long>(r) + 1);
  auto number = [](long long n) { return std::to_string(n); };
  switch (record.nElement) {
    case 1665:
    case 1666: {
      stGreeting line;
      line.nKind = record.nElement == 1665 ? kGreetQiXi : kGreetMoonA;
      // Forces the row into 1 to 3, the values LineOf expects: row -1 gives 1, row 1 gives 2 and
      // row 9 gives 3. With these kinds GreetingLine then has a line for every value, so bFound
      // needs no test.
      line.nValue = std::min(std::max(r, 0), 2) + 1;
      bool bFound = false;
      DrawCell(record, 10, 230, GreetingLine(line, &bFound).c_str(), 4);
      break;
    }
    case 1536: {
      std::string strText;
      // Table rows are asked for from 1, so row 0 reads key 1. INT_MAX is caught before the
      // addition can overflow, and a row without text is drawn empty.
      if (r == INT_MAX || !RoseText(r + 1, strText)) strText.clear();
      DrawCell(record, 10, 230, strText.c_str(), 4);
      break;
    }
    case 1537:
    case 1538:
    case 1539: {
      // Eleven rows whatever the list's count.
      if (r < 0 || r >= kOldFriendEntries) break;
      const CByteReader block(m_oldFriend.data(), m_oldFriend.size());
      // The elements 1537 to 1539 stand for the three lists, and the 1 steps over the count byte.
      // Element 1538 with row 2 reads at kOldFriendAtList0 + kOldFriendListSize + 1 + 2 *
      // kFriendEntrySize.
      const std::size_t nAt = kOldFriendAtList0 + static_cast<std::size_t>(record.nElement - 1537) * kOldFriendListSize +
                              1 + static_cast<std::size_t>(r) * kFriendEntrySize;
      DrawCell(record, 0, 50, strRank.c_str(), 5);
      DrawCell(record, 52, 90, block.TextString(nAt + kFriendAtName, kRankNameSize).c_str(), 5);
      DrawCell(record, 154, 61, number(block.U16(nAt + kFriendAtValue16)).c_str(), 5);
      DrawCell(record, 215, 75, number(block.I32(nAt + kFriendAtValue32)).c_str(), 5);
      break;
    }
    case 1672: {
      const CByteReader block(m_garden.data(), m_garden.size());
      // The received count is clamped to the room of the block, so a count that is too large
      // cannot lead the reads past the entries.
      if (r < 0 || r >= CByteReader::ClampCount(block.U8(kGardenAtCount), kGardenEntries)) break;
      const std::size_t nAt = kGardenAtEntries + static_cast<std::size_t>(r) * kGardenEntrySize;
      CRealmworks* pHub = Hub();
      ILoginMgr* pNet = pHub != nullptr ? pHub->GetNetModule() : nullptr;
      // The profession's name comes from the net module; without the module or a name the cell is
      // drawn empty and the rest of the row stays.
      const char* szJob = pNet != nullptr ? pNet->GetProfessionName(block.I8(nAt + kGardenAtJob)) : nullptr;
      DrawCell(record, 0, 50, strRank.c_str(), 5);
      DrawCell(record, 47, 90, block.TextString(nAt + kGardenAtName, kRankNameSize).c_str(), 5);
      DrawCell(record, 134, 90, number(block.U16(nAt + kGardenAtValue)).c_str(), 5);
      DrawCell(record, 210, 60, number(block.I16(nAt + kGardenAtI16)).c_str(), 5);
      DrawCell(record, 272, 60, szJob != nullptr ? szJob : "", 5);
      break;
    }
    case 1677: {
      const CByteReader block(m_hero.data(), m_hero.size());
      if (r < 0 || r >= CByteReader::ClampCount(block.I16(kHeroAtCount), kHeroEntries)) break;
      const std::size_t nAt = kHeroAtEntries + static_cast<std::size_t>(r) * kHeroEntrySize;
      DrawCell(record, 0, 50, strRank.c_str(), 5);
      DrawCell(record, 47, 90, block.TextString(nAt + kHeroAtName, kRankNameSize).c_str(), 5);
      // Two code bytes of the entry select the title record. With no record this one cell is left
      // out.
      const void* pTitle =
          m_pTips != nullptr ? m_pTips->GetTitleRecord(block.U8(nAt + kHeroAtCode1), block.U8(nAt + kHeroAtCode2)) : nullptr;
      if (pTitle != nullptr) {
        // The reader is given only the bytes up to the end of the title text, which is all that
        // this cell needs.
        DrawCell(record, 140, 100, CByteReader(pTitle, kTitleAtText + kRankNameSize).TextString(kTitleAtText, kRankNameSize).c_str(), 5);
      }
      DrawCell(record, 240, 100, number(block.I32(nAt + kHeroAtValue)).c_str(), 5);
      break;
    }
    case 1653:
    case 1654:
    case 1655: {
      const CByteReader block(m_dragonPalace.data(), m_dragonPalace.size());
      // Each palace list has its own count within its part of the block, so the list is found
      // first and its count checked after: element 1655 is the third list, at kDragonAtList0 + 2 *
      // kDragonListSize.
      const std::size_t nList = kDragonAtList0 + static_cast<std::size_t>(record.nElement - 1653) * kDragonListSize;
      if (r < 0 || r >= CByteReader::ClampCount(block.I16(nList + kDragonListAtCount), kDragonEntries)) break;
      const std::size_t nAt = nList + kDragonListAtEntries + static_cast<std::size_t>(r) * kDragonEntrySize;
      const std::int32_t nSeconds = block.I32(nAt + kDragonAtSeconds);
      char szTime[48];
      // Hours, minutes and seconds are written without leading zeros: 3725 seconds gives 1:2:5.
      SafeSprintf(szTime, sizeof szTime, "%d:%d:%d", nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60);
      DrawCell(record, 0, 50, strRank.c_str(), 5);
      DrawCell(record, 52, 90, block.TextString(nAt + kDragonAtName, kRankNameSize).c_str(), 5);
      DrawCell(record, 120, 61, number(block.U16(nAt + kDragonAtU16)).c_str(), 5);
      DrawCell(record, 175, 75, number(block.I16(nAt + kDragonAtI16)).c_str(), 5);
      DrawCell(record, 245, 75, szTime, 5);
      break;
    }
    default: break;
  }
}

// The finance plan's news: other players' purchases as the server announces
// them, three lines at a time in rotation, kept from one run to the next.
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "framework/ByteReader.h"
#include "framework/GbkText.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/RecordFile.h"
#include "instances/events/members/FinancePlan.h"
#include "protocol/events/Messages.h"
#include "protocol/hub/Messages.h"

namespace {

constexpr int kUpdateFinanceUI = 562;  // UpdateFinanceUI
// This is the buffer for one composed line with its terminator and also the record size of the
// file, so a line that fits szLine fits its record.
constexpr std::size_t kLineSize = 260;
// A new line drops the oldest beyond this many; the file keeps one more.
constexpr std::size_t kKeptLines = 50;
// OnBroadcast trims before it adds, so a list of 51 lines drops to 50 and grows back to 51, and
// the file still takes the whole list.
constexpr std::size_t kSavedLines = 51;

stRecordFileLayout NewsFile() {
  stRecordFileLayout layout;
  layout.szPath = "./Config/Original/FinancePlan.db";
  layout.szMagic = "Mv5Finan";
  layout.nVersion = 2;
  layout.nRecordSize = kLineSize;
  layout.nMaxRecords = kSavedLines;
  return layout;
}

}  // namespace

void CFinancePlan::OnBroadcast(const char* pPayload) {
  if (pPayload == nullptr || m_pItemwise == nullptr) return;
  const CByteReader notice(pPayload, events_msg::kNoticeAtText + hub_msg::kChatTextSize);
  if (notice.I32(0) != hub_msg::kChatFinanceB) return;
  // "name count itemid": a text without its two spaces is no purchase.
  const std::string text(notice.Text(events_msg::kNoticeAtText, hub_msg::kChatTextSize));
  const std::size_t nFirst = text.find(' ');
  const std::size_t nSecond = nFirst == std::string::npos ? std::string::npos : text.find(' ', nFirst + 1);
  if (nSecond == std::string::npos) return;
  const std::string strName = text.substr(0, nFirst);
  // For "abc 2 1001" the spaces are at 3 and 5: the name is "abc", the count is the single
  // character at 4, and the id is parsed from 6 on. The count stays text because it is only
  // printed.
  const std::string strCount = text.substr(nFirst + 1, nSecond - nFirst - 1);
  const int nItemId = static_cast<int>(std::strtol(text.c_str() + nSecond + 1, nullptr, 10));

  if (m_vecNews.size() > kKeptLines) m_vecNews.erase(m_vecNews.begin());
  const char* szItem = m_pItemwise->GetItemLinkName(nItemId);
  char szLine[kLineSize];
  std::snprintf(szLine, sizeof(szLine), "/C34%s/C00购买了/C34%s/C00个%s", strName.c_str(), strCount.c_str(),
                szItem != nullptr ? szItem : "");
  // snprintf may cut a long line in the middle of a two-byte character, and the whole prefix drops
  // the torn half.
  const std::string line(GbkWholePrefix(szLine, kLineSize - 1));
  const std::size_t nCursor = m_nNewsCursor > 0 ? static_cast<std::size_t>(m_nNewsCursor) : 0;
  if (nCursor < m_vecNews.size()) {
    m_vecNews.insert(m_vecNews.begin() + static_cast<std::ptrdiff_t>(nCursor), line);
  } else {
    m_vecNews.push_back(line);
  }
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kUpdateFinanceUI, "%s", "");
}

bool CFinancePlan::GetNewsLine(int nPosition, std::string& strOut) {
  const int n = static_cast<int>(m_vecNews.size());
  if (nPosition < 0 || nPosition >= n) return false;
  if (m_nNewsCursor >= n || m_nNewsCursor < 0) m_nNewsCursor = 0;
  strOut = m_vecNews[static_cast<std::size_t>((nPosition + m_nNewsCursor) % n)];
  if (nPosition == 2) ++m_nNewsCursor;
  return true;
}

int CFinancePlan::lua_GetNewInfo(lua_State* L) {
  CFinancePlan* pSelf = GetSingleton();
  if (pSelf == nullptr) return 0;
  // The positions must be asked in rising order, since reading position 2 moves the cursor. The
  // script gets three strings, empty where there is no line.
  for (int i = 0; i < 3; ++i) {
    std::string line;
    lua_pushstring(L, pSelf->GetNewsLine(i, line) ? line.c_str() : "");
  }
  return 3;
}

void CFinancePlan::LoadNews() {
  // A line is its bytes up to the first terminator within its field.
  RecordList lines;
  CRecordFile(NewsFile()).Read(hub_services::Files(), lines);
  m_vecNews.clear();
  m_bNewsLoaded = true;
  for (const std::string& line : lines) m_vecNews.emplace_back(CByteReader(line.data(), line.size()).Text(0, kLineSize));
}

void CFinancePlan::SaveNews() {
  IVFile* pFiles = hub_services::Files();
  if (pFiles != nullptr && m_bNewsLoaded) {
    RecordList lines;
    for (std::size_t i = 0; i < m_vecNews.size() && i < kSavedLines; ++i) lines.push_back(m_vecNews[i]);
    CRecordFile(NewsFile()).Write(pFiles, lines);
  }
  // The list is emptied whether or not the file was written; LoadNews fills it again.
  m_vecNews.clear();
}

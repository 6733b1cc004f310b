// The vigour shop's buy records: this week's purchases by players of the
// player's server, announced by the server, shown six at a time in
// rotation and kept in a file per server that every client on the
// computer merges into under the file's named mutex.
#include <lua.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/DateTime.h"
#include "framework/GbkText.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/ScriptArgs.h"
#include "instances/events/members/VigourShop.h"
#include "protocol/events/Messages.h"
#include "protocol/hub/Messages.h"

namespace {

constexpr const char* kRecordMagic = "Mv5VIGOURITEMBUYINFO";
constexpr std::size_t kRecordSize = 48, kNameSize = 32, kNameMaxBytes = 30;
constexpr std::size_t kAtItem = 32, kAtCount = 36, kAtTime = 40;
constexpr std::size_t kKeptRecords = 100, kShownRecords = 6;
// A file is read to its end; this only bounds what a damaged count could
// make the list hold before it is pruned to the week's last hundred.
constexpr std::size_t kMostRead = 10000;
constexpr int kWeekSeconds = 7 * 86400;
constexpr const char* kNoName = "好东东";

// Process-wide, as the record file is the computer's: the number of the
// file (0 until known), the path it gives, and whether the list still has
// to be read from the file.
int s_nFileNumber = 0;
bool s_bNumberKnown = false;
bool s_bPendingLoad = true;
char s_szPath[96] = "./Config/Original/VigourRecord0.dat";

std::string ToBytes(const stVigourBuyRecord& record) {
  std::string bytes(kRecordSize, '\0');
  CByteWriter(bytes.data(), bytes.size())
      .Bytes(0, record.szName, kNameSize)
      .I32(kAtItem, record.nItemId)
      .I32(kAtCount, record.nCount)
      .I64(kAtTime, record.nTime);
  return bytes;
}

stVigourBuyRecord FromBytes(const std::string& bytes) {
  const CByteReader reader(bytes.data(), bytes.size());
  stVigourBuyRecord record;
  const std::string_view name = GbkWholePrefix(reader.Text(0, kNameSize), kNameMaxBytes);
  std::memcpy(record.szName, name.data(), name.size());
  record.nItemId = reader.I32(kAtItem);
  record.nCount = reader.I32(kAtCount);
  record.nTime = reader.I64(kAtTime);
  return record;
}

// The merge key: the time as "%lld", then the name.
std::string KeyOf(const std::string& bytes) {
  const stVigourBuyRecord record = FromBytes(bytes);
  char szTime[32];
  std::snprintf(szTime, sizeof(szTime), "%" PRId64, record.nTime);
  return std::string(szTime) + record.szName;
}

// The first stamp of this week: the last Monday 00:00:00, packed and
// followed by two digits of seconds. 0 without the server time.
std::int64_t WeekStartStamp() {
  stDateTime now;
  if (!now.SetNow()) return 0;
  stDateTime start;
  if (!start.FromTime(now.ToTime() + CVigourShop::GetSecondsToWeekEnd() - kWeekSeconds)) return 0;
  return static_cast<std::int64_t>(start.Pack()) * 100;
}

// This week's records only, and the last hundred of them.
void DropOld(std::vector<stVigourBuyRecord>& list) {
  const std::int64_t nThreshold = WeekStartStamp();
  list.erase(std::remove_if(list.begin(), list.end(),
                            [nThreshold](const stVigourBuyRecord& r) { return r.nTime < nThreshold; }),
             list.end());
  if (list.size() > kKeptRecords) list.erase(list.begin(), list.end() - kKeptRecords);
}

}  // namespace

// The hub starts once in a process: its start begins the process's
// record state afresh (a test's next hub is a fresh client).
void CVigourShop::ResetRecordState() {
  s_nFileNumber = 0;
  s_bNumberKnown = false;
  s_bPendingLoad = true;
  std::snprintf(s_szPath, sizeof(s_szPath), "%s%d.dat", "./Config/Original/VigourRecord", 0);
}

stRecordFileLayout CVigourShop::RecordSpec() {
  stRecordFileLayout layout;
  layout.szPath = s_szPath;
  layout.szMagic = kRecordMagic;
  layout.nVersion = 3;
  layout.nRecordSize = kRecordSize;
  layout.nMaxRecords = kMostRead;
  layout.bShared = true;
  return layout;
}

int CVigourShop::GetSecondsToWeekEnd() {
  stDateTime now;
  if (!now.SetNow()) return 0;
  const std::tm tm = now.ToTm();
  const int nDays = 6 - (tm.tm_wday + 6) % 7;
  return nDays * 86400 + (23 - tm.tm_hour) * 3600 + (59 - tm.tm_min) * 60 + (60 - tm.tm_sec);
}

std::string CVigourShop::GetRecordFileName() {
  const int nWorld = m_pLoginMgr != nullptr ? m_pLoginMgr->GetCurZoneWorldId() : -1;
  const int nZone = m_pLoginMgr != nullptr ? m_pLoginMgr->GetCurZoneId() : -1;
  IActor* pActor = hub_services::MainActor();
  const int nServer = pActor != nullptr ? (pActor->GetZoneByte() & 0xFF) : nZone;
  const std::int64_t nGid = pActor != nullptr ? pActor->GetGid() : 0;
  const int nArea = static_cast<int>((static_cast<std::uint64_t>(nGid) >> 56) & 15);
  // The number follows the player's server: known from the player's actor
  // (the zone stands in until there is one), and a change moves the list
  // to the old server's file before the new one is used.
  if (m_pLoginMgr != nullptr && (pActor != nullptr || !s_bNumberKnown)) {
    const std::uint32_t nBase = static_cast<std::uint32_t>(nArea * 10 + nServer) * 121u;
    const int nNumber = static_cast<int>(nBase ^ 0x1E25Eu);
    if (!s_bNumberKnown || nNumber != s_nFileNumber) SwitchRecordFile(nNumber);
  }
  if (m_pDebugLog != nullptr) {
    m_pDebugLog->Print("【活跃度商城】[区：%d(dorn:%d)，服：%d]购买记录存储文件名%s", nArea, nWorld, nServer, s_szPath);
  }
  return s_szPath;
}

void CVigourShop::SwitchRecordFile(int nNumber) {
  if (s_bNumberKnown && !m_vecRecord.empty()) SaveRecords();
  if (s_bNumberKnown) {
    m_vecRecord.clear();
    m_nRecordCursor = 0;
    s_bPendingLoad = true;
  }
  s_nFileNumber = nNumber;
  s_bNumberKnown = true;
  std::snprintf(s_szPath, sizeof(s_szPath), "%s%d.dat", "./Config/Original/VigourRecord", s_nFileNumber);
}

void CVigourShop::LoadRecords(std::vector<stVigourBuyRecord>& list) {
  RecordList records;
  m_recordFile.Read(m_pFileSystem, records);
  list.clear();
  for (const std::string& bytes : records) list.push_back(FromBytes(bytes));
}

void CVigourShop::Prune() {
  if (s_bPendingLoad && m_vecRecord.empty()) {
    s_bPendingLoad = false;
    LoadRecords(m_vecRecord);
  }
  DropOld(m_vecRecord);
}

void CVigourShop::SaveRecords() {
  if (m_vecRecord.empty() || m_pFileSystem == nullptr) return;
  RecordList records;
  for (const stVigourBuyRecord& record : m_vecRecord) records.push_back(ToBytes(record));
  // The file's records join the list under the mutex, which stays held to
  // the end of the write: another client's record is never lost.
  m_recordFile.MergeAndWrite(m_pFileSystem, records, &KeyOf, [](RecordList& merged) {
    std::vector<stVigourBuyRecord> list;
    for (const std::string& bytes : merged) list.push_back(FromBytes(bytes));
    DropOld(list);
    merged.clear();
    for (const stVigourBuyRecord& record : list) merged.push_back(ToBytes(record));
    return !merged.empty();
  });
  m_vecRecord.clear();
  for (const std::string& bytes : records) m_vecRecord.push_back(FromBytes(bytes));
}

void CVigourShop::Release() {
  GetRecordFileName();
  SaveRecords();
  m_vecRecord.clear();
}

void CVigourShop::OnBroadcast(const char* pPayload) {
  if (pPayload == nullptr) return;
  const CByteReader notice(pPayload, events_msg::kNoticeAtText + hub_msg::kChatTextSize);
  if (notice.I32(0) != hub_msg::kChatVigour) return;
  GetRecordFileName();
  Prune();
  if (m_pLoginMgr != nullptr) {
    IActor* pActor = hub_services::MainActor();
    const int nZone = m_pLoginMgr->GetCurZoneId();
    const int nServer = pActor != nullptr ? (pActor->GetZoneByte() & 0xFF) : nZone;
    if (nServer != nZone) return;  // a purchase on another server
  }
  // "name itemid": a text without the space is no purchase.
  const std::string text(notice.Text(events_msg::kNoticeAtText, hub_msg::kChatTextSize));
  const std::size_t nSpace = text.find(' ');
  if (nSpace == std::string::npos) return;
  stDateTime now;
  if (!now.SetNow()) return;
  stVigourBuyRecord record;
  const std::string_view name = GbkWholePrefix(std::string_view(text).substr(0, nSpace), kNameMaxBytes);
  std::memcpy(record.szName, name.data(), name.size());
  record.nItemId = static_cast<std::int32_t>(std::strtol(text.c_str() + nSpace + 1, nullptr, 10));
  record.nCount = 1;
  record.nTime = static_cast<std::int64_t>(now.Pack()) * 100 + now.nSecond;
  m_vecRecord.push_back(record);
}

int CVigourShop::PushRecords(lua_State* L) {
  GetRecordFileName();
  Prune();
  const std::size_t nCount = m_vecRecord.size();
  if (nCount > kShownRecords) m_nRecordCursor = static_cast<int>((static_cast<std::size_t>(m_nRecordCursor) + 1) % nCount);
  IScript* pScript = hub_services::Script();
  if (!PushTableOrNil(L, pScript != nullptr)) return 1;
  const std::size_t nTotal = std::min(nCount, kShownRecords);
  pScript->SetInt(L, "nTotal", static_cast<int>(nTotal), -1);
  for (std::size_t i = 0; i < nTotal; ++i) {
    const stVigourBuyRecord& record = m_vecRecord[(static_cast<std::size_t>(m_nRecordCursor) + i) % nCount];
    char szKey[32];
    std::snprintf(szKey, sizeof(szKey), "PlayerName_%zu", i);
    pScript->SetString(L, szKey, record.szName, -1);
    const char* szItem = m_pItemwise != nullptr ? m_pItemwise->GetItemLinkName(record.nItemId) : kNoName;
    std::snprintf(szKey, sizeof(szKey), "ItemName_%zu", i);
    pScript->SetString(L, szKey, szItem != nullptr ? szItem : "", -1);
    std::snprintf(szKey, sizeof(szKey), "ItemNum_%zu", i);
    pScript->SetInt(L, szKey, record.nCount, -1);
  }
  return 1;
}

/*
 * Tracks the experience gained inside the activity's maps and carries it over to a later session
 * through a small record file. Entering a map stamps the time, reads the file and shows the total;
 * gains are added while the player is inside; the destructor writes the file. The value shown
 * beside the total is worked out from two table rows and the level in a server reply, and is not
 * shown before that level is known. The player id has to be cached before the entry, because the
 * file's records are matched against it.
 */
#include "instances/events/members/SpringAct.h"

#include <climits>

#include "framework/ByteReader.h"
#include "framework/ByteWriter.h"
#include "framework/DateTime.h"
#include "instances/events/common/EventReply.h"
#include "instances/events/common/HubServices.h"
#include "instances/events/common/RecordFile.h"
#include "protocol/events/Messages.h"

namespace {

constexpr int kSpringActEvent = 625;  // OnSpringAct2013
constexpr int kActivityMapType = 4013;
constexpr int kLevelTable = 73, kLevelXpRow = 3248, kLevelFactorRow = 3242;
// Level n has its four bytes at 8 + 4 * (n - 1): level 1 at 8, level 150 at 604.
constexpr std::size_t kLevelRowAtValues = 8;
constexpr int kLevels = 150;
constexpr int kPlayerLevelAttr = 103;
constexpr std::int64_t kKeptSeconds = 1800;

stRecordFileLayout XpFile() {
  stRecordFileLayout layout;
  layout.szPath = "./Config/Original/SpringAct.dat";
  layout.szMagic = "Mv5Spring";
  layout.nVersion = 2;
  layout.nRecordSize = 16;
  layout.nMaxRecords = 10000;
  return layout;
}

// The type is the id without its last four digits, so 40130001 gives 4013, the activity's type.
int MapType(int nMapId) { return nMapId < 10001 ? 0 : nMapId / 10000; }

int ClampToInt(std::int64_t n) { return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n); }

// The layout must stay in step with FromBytes and the record size of 16. The id is stored low half
// first: 0x100000002 puts 2 at byte 0 and 1 at byte 4.
std::string ToBytes(const stRecordXp& record) {
  std::string bytes(16, '\0');
  CByteWriter(bytes.data(), bytes.size())
      .I32(0, static_cast<std::int32_t>(static_cast<std::uint64_t>(record.nPlayerId) & 0xFFFFFFFFu))
      .I32(4, static_cast<std::int32_t>(static_cast<std::uint64_t>(record.nPlayerId) >> 32))
      .I32(8, record.nTotal)
      .I32(12, record.nTime);
  return bytes;
}

stRecordXp FromBytes(const std::string& bytes) {
  const CByteReader reader(bytes.data(), bytes.size());
  stRecordXp record;
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
  record.nPlayerId = static_cast<std::int64_t>((static_cast<std::uint64_t>(reader.U32(4)) << 32) | reader.U32(0));
  record.nTotal = reader.I32(8);
  record.nTime = reader.I32(12);
  return record;
}

// A record of another session younger than half an hour.
bool IsRecent(const stRecordXp& record, std::int64_t nNow) {
  // An age of 1799 seconds is kept and 1800 is not; a stamp equal to the current second is left
  // out too.
  return record.nTime != nNow && nNow - record.nTime < kKeptSeconds;
}

std::int64_t ServerSeconds() {
  stDateTime now;
  return now.SetNow() ? static_cast<std::int64_t>(now.ToTime()) : 0;
}

// The size is 0 exactly when the result is null, so callers need to test only the pointer.
const void* LevelRow(int nRow, std::size_t& nSize) {
  IResourceMgr* pTables = hub_services::Tables();
  IRecordTable* pTable = pTables != nullptr ? pTables->GetTable(kLevelTable) : nullptr;
  const void* pRow = pTable != nullptr ? pTable->Find(nRow, 4) : nullptr;
  nSize = pRow != nullptr && pTable->GetRowSize() > 0 ? static_cast<std::size_t>(pTable->GetRowSize()) : 0;
  return nSize > 0 ? pRow : nullptr;
}

}  // namespace

CSpringAct::CSpringAct() {}

// Release leaves the record and the in-map flag alone, so this save still has its data after the
// stop.
CSpringAct::~CSpringAct() { SaveRecords(); }

void CSpringAct::Init() {
  m_pGameUI = hub_services::UI();
  m_pDebugLog = hub_services::DebugLog();
  m_pNpcModule = hub_services::Npc();
  std::size_t nSize = 0;
  if (const void* pRow = LevelRow(kLevelXpRow, nSize)) {
    const CByteReader row(pRow, nSize);
    for (int i = 0; i < kLevels; ++i) m_arrLevelXp[i] = row.I32(kLevelRowAtValues + 4 * static_cast<std::size_t>(i));
  }
  LoadImages();
  hub_services::RegisterScript(m_pGameUI, "lua_LuckyRollOprate", &lua_LuckyRollOprate);
}

// The board's items are the item logic's and the pictures the image
// library's: they go back at the stop, before either is gone.
void CSpringAct::Release() {
  ClearBoard();
  // With a count of 0 the draw and tip handlers turn every index away.
  m_nCellCount = 0;
  m_images.Release();
}

void CSpringAct::CachePlayerId(stEvent*) {
  IActor* pActor = hub_services::MainActor();
  m_stCurRecord.nPlayerId = pActor != nullptr ? pActor->GetGid() : 0;
}

// ---- the activity's maps

void CSpringAct::OnEnterMap(int nMapId) {
  if (MapType(nMapId) != kActivityMapType) {
    if (m_bInMap) LeaveActivity();
    return;
  }
  m_bInMap = true;
  const std::int64_t nNow = ServerSeconds();
  // Stamped before the file is read, because a matching record then replaces it with its older
  // stamp. The half hour thus runs on from the earlier entry instead of starting again.
  m_stCurRecord.nTime = static_cast<std::int32_t>(nNow);
  ReadRecords(nNow);
  CalcXpValue();
  if (m_nLevel > 0) ShowXp();
}

void CSpringAct::OnLeaveMap(int nMapId) {
  if (MapType(nMapId) == kActivityMapType) LeaveActivity();
}

void CSpringAct::LeaveActivity() {
  // A single 0 announces the end; ShowXp sends 1 followed by the values.
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(kSpringActEvent, "%d", 0);
  if (CRealmworks* pHub = Hub()) pHub->ResetPWorldTimer();
  m_bInMap = false;
}

void CSpringAct::ReadRecords(std::int64_t nNow) {
  // Each entry reads the file afresh: the records of an earlier entry are
  // not kept twice.
  m_lstRecord.clear();
  RecordList records;
  CRecordFile(XpFile()).Read(hub_services::Files(), records);
  for (const std::string& bytes : records) {
    const stRecordXp record = FromBytes(bytes);
    if (!IsRecent(record, nNow)) continue;
    m_lstRecord.push_back(record);
    if (record.nPlayerId == m_stCurRecord.nPlayerId) {
      m_stCurRecord.nTotal = record.nTotal;
      m_stCurRecord.nTime = record.nTime;
    }
  }
}

void CSpringAct::SaveRecords() {
  if (!m_bInMap || m_stCurRecord.nTotal <= 0) return;
  IVFile* pFiles = hub_services::Files();
  if (pFiles == nullptr) return;
  // Added last, since the list may already hold an older record of the same player and ReadRecords
  // lets the last match win.
  m_lstRecord.push_back(m_stCurRecord);
  const std::int64_t nNow = ServerSeconds();
  RecordList records;
  for (const stRecordXp& record : m_lstRecord) {
    if (IsRecent(record, nNow)) records.push_back(ToBytes(record));
  }
  CRecordFile(XpFile()).Write(pFiles, records);
}

// ---- experience

void CSpringAct::OnXpGain(int nAmount) {
  if (!m_bInMap) return;
  // Summed in 64 bits and clamped, so 2147483000 plus 1000 stops at 2147483647 instead of
  // overflowing.
  m_stCurRecord.nTotal = ClampToInt(static_cast<std::int64_t>(m_stCurRecord.nTotal) + nAmount);
  if (m_nLevel > 0) ShowXp();
}

void CSpringAct::OnLevelReply(const char* pPayload) {
  if (pPayload == nullptr) return;
  const CByteReader data(pPayload, events_msg::kActivityReplySize - events_msg::kOpReplyAtOp);
  m_nLevel = data.U8(0);
  if (m_nLevel == 0) return;
  CalcXpValue();
  ShowXp();
}

void CSpringAct::CalcXpValue() {
  // Stays 1 when the row is absent or the player's level is outside 1..150, leaving the base value
  // as it is.
  std::int64_t nFactor = 1;
  std::size_t nSize = 0;
  if (const void* pRow = LevelRow(kLevelFactorRow, nSize)) {
    IActor* pActor = hub_services::MainActor();
    const int nPlayerLevel = pActor != nullptr ? pActor->GetAttribute(kPlayerLevelAttr) : 0;
    if (nPlayerLevel >= 1 && nPlayerLevel <= kLevels) {
      nFactor = CByteReader(pRow, nSize).I32(kLevelRowAtValues + 4 * static_cast<std::size_t>(nPlayerLevel - 1));
    }
  }
  // A level the table does not hold is worth nothing (never the last
  // level's value).
  m_nXpValue = m_nLevel >= 1 && m_nLevel <= kLevels ? ClampToInt(m_arrLevelXp[m_nLevel - 1] * nFactor) : 0;
}

void CSpringAct::ShowXp() {
  if (m_pGameUI != nullptr) {
    m_pGameUI->FireUIEvent(kSpringActEvent, "%d,%d,%d,%d", 1, m_nLevel, m_nXpValue, m_stCurRecord.nTotal);
  }
}

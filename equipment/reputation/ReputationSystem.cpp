/*
 * Keeps one value per reputation type and turns each accepted server update into events, texts and
 * an effect. OnUpdate stores the value and posts the change first, then reads the type's table row
 * through Entry for its name and level limits, and calls ShowLevelReached when a limit was passed.
 * Without the table the values and the change event still work, while the texts, the levels and
 * the table queries drop out. The queries read the same value array and the table loaded in
 * OnInit.
 */
#include "equipment/reputation/ReputationSystem.h"

#include <cstring>
#include <string>

#include "equipment/common/BoundedText.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/Effects.h"
#include "host/world/StatHostModules.h"
#include "protocol/Keys.h"
#include "protocol/equipment/CharacterStats.h"

namespace {
namespace rep = reputation;
namespace row = reputation_entry;

// The failed-check reports of the start name this module's source as the host knows it.
constexpr const char* kReportFile = ".\\ReputationSystem";
constexpr int kReportNoLoader = 133, kReportNoTable = 158;
constexpr int kLevels = static_cast<int>(row::kLevelCount);
// The level-up effect and where it sits on the actor.
constexpr int kEffectRepeat = -1, kEffectLayer = 100;
constexpr int kAttachPoint[4] = {3, 0, 1, 0};

// Byte offset of a level's record within a row. The record starts with the fixed-width name and
// its upper limit follows, which is why Upper adds the name width.
std::size_t LevelAt(int nLevel) { return row::kAtLevels + row::kLevelSize * static_cast<std::size_t>(nLevel); }
std::int32_t Upper(const CByteReader& entry, int nLevel) { return entry.I32(LevelAt(nLevel) + row::kLevelNameWidth); }
std::string LevelName(const CByteReader& entry, int nLevel) {
  return std::string(GbkWholePrefix(entry.Text(LevelAt(nLevel), row::kLevelNameWidth)));
}
std::string Name(const CByteReader& entry) { return std::string(GbkWholePrefix(entry.Text(row::kAtName, row::kNameWidth))); }
}  // namespace

MV_BEGIN_EVENT_MAP(CReputationSystem)
  MV_EVENT(EVENT_MODULE_INIT_CLASS, EVENT_MODULE_INIT_ID, &CReputationSystem::OnInit)
  MV_EVENT(EVENT_MODULE_RELEASE_CLASS, EVENT_MODULE_RELEASE_ID, &CReputationSystem::OnRelease)
  MV_EVENT(2700, stat_msg::MSG_OPTION, &CReputationSystem::OnUpdate)
MV_END_EVENT_MAP()

MV_MODULE_FACTORY(CReputationSystem, CreateReputationSystem)

int CReputationSystem::OnInit(stEvent*) {
  // A start drops earlier values, so anything given to SetReputationInfo before it is lost.
  m_info = stReputationInfo();
  IKernel* pKernel = GetKernel();
  m_pActorMgr = FindModuleQuiet<IActorMgr>(pKernel, MV_KEY(kActorMgr));
  m_pEntityMgr = FindModuleQuiet<IEntityMgr>(pKernel, MV_KEY(kEntityMgr));
  m_pEffectMgr = FindModuleQuiet<IEffectMgr>(pKernel, MV_KEY(kEffectMgr));
  m_pGameUI = FindModuleQuiet<IGameUI>(pKernel, MV_KEY(kGameUI));
  m_pRemindSystem = FindModuleQuiet<IRemindSystem>(pKernel, MV_KEY(kRemindSystem));
  auto* pLoader = FindModuleQuiet<IRecordLoader>(pKernel, MV_KEY(kRecordLoader));
  // Cleared before the loader is tested, so that a start without a loader cannot go on using a
  // table from an earlier one.
  m_pTable = nullptr;
  if (pLoader == nullptr) {
    MV_REPORT_FAILED_AT(pKernel, kReportFile, kReportNoLoader);
    return 0;
  }
  m_pTable = pLoader->LoadTable(UnscrambleText(rep::kTableFile));
  if (m_pTable == nullptr) MV_REPORT_FAILED_AT(pKernel, kReportFile, kReportNoTable);
  return 0;
}

int CReputationSystem::OnRelease(stEvent*) {
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  StopLevelEffect();
  return 0;
}

int CReputationSystem::OnUpdate(stEvent* pEvent) {
  if (pEvent == nullptr || pEvent->nParam2 == 0) return 0;
  // nParam2 carries the address of the message record. The reader is bounded by the record size,
  // and updates of another group or with an error code are dropped before any value is stored.
  const CByteReader body(reinterpret_cast<const void*>(pEvent->nParam2), stat_msg::kOptionRecordSize);
  if (body.U8(rep::kAtGroup) != rep::kGroupUpdate || body.I16(rep::kAtError) != 0) return 0;
  const int nType = body.I16(rep::kAtType);
  // The type comes signed from the message and indexes anValue below, so both ends of the range
  // must be tested first.
  if (nType < 0 || nType >= rep::kTypeRoom) return 0;
  const std::int32_t nValue = body.I32(rep::kAtValue);
  const std::int32_t nOld = m_info.anValue[nType];
  m_info.anValue[nType] = nValue;
  // Posted before the row is looked up, so listeners hear of types without a row too, and also of
  // updates that leave the value unchanged.
  PostGlobalEvent(rep::EVC_REPUTATION, rep::EV_REPUTATION_CHANGED, nType, nValue, nOld, 0, false);

  const CByteReader entry = Entry(nType);
  if (entry.Size() == 0) return 0;
  if (nValue != nOld && m_pRemindSystem != nullptr) {
    // Widened first because the difference of two 32-bit values may not fit: from -2000000000 to
    // 2000000000 is 4000000000.
    const long long nGain = static_cast<long long>(nValue) - nOld;
    m_pRemindSystem->ShowText(0, rep::kStyleGain, MV_TEXT("声望变化%lld：%s"), nGain, Name(entry).c_str());
  }
  // The highest threshold passed on the way up gives the level reached.
  for (int k = kLevels - 2; k >= 0; --k) {
    // Say levels 0 and 1 end at 100 and 300: going from 50 to 350 passes both, but only level 2 is
    // announced, since the search runs downwards and stops. A falling value can never meet the
    // condition. The search starts at kLevels - 2 so that k + 1 is still a level.
    const std::int32_t nUpper = Upper(entry, k);
    if (nOld < nUpper && nUpper <= nValue) {
      ShowLevelReached(entry, k + 1);
      PostGlobalEvent(rep::EVC_REPUTATION, rep::EV_REPUTATION_LEVEL, nType, nValue, 0, 0, false);
      break;
    }
  }
  return 0;
}

// The text needs only the remind system and the effect its own modules, so either can appear
// without the other.
void CReputationSystem::ShowLevelReached(const CByteReader& entry, int nLevel) {
  if (m_pRemindSystem != nullptr) {
    m_pRemindSystem->ShowText(0, rep::kStyleLevel, MV_TEXT("%s声望达到了%s"), Name(entry).c_str(),
                              LevelName(entry, nLevel).c_str());
  }
  if (m_pEffectMgr == nullptr) return;
  // The effect is created to repeat and only one handle is kept, so the old effect must be stopped
  // before the handle is overwritten.
  StopLevelEffect();
  IActor* pActor = m_pActorMgr != nullptr ? m_pActorMgr->GetMainActor() : nullptr;
  if (pActor == nullptr || m_pEntityMgr == nullptr) return;
  m_nLevelEffect = m_pEffectMgr->CreateEffect(MV_TEXT("TX40_30012.eff"), 0, kEffectRepeat, 0.0f, 0, kEffectLayer);
  if (m_nLevelEffect < 0) return;
  m_pEntityMgr->AttachEffect(pActor, m_nLevelEffect, kAttachPoint[0], kAttachPoint[1], kAttachPoint[2],
                             kAttachPoint[3]);
}

// Forgets the handle even when there is no effect manager, so a second call has nothing to stop.
void CReputationSystem::StopLevelEffect() {
  if (m_nLevelEffect >= 0 && m_pEffectMgr != nullptr) m_pEffectMgr->Stop(m_nLevelEffect);
  m_nLevelEffect = -1;
}

// An empty reader stands for a missing table or row alike; callers test Size() before reading a
// field.
CByteReader CReputationSystem::Entry(int nType) const {
  if (m_pTable == nullptr) return {};
  const void* pRow = m_pTable->Find(nType, 4);
  if (pRow == nullptr) return {};
  return CByteReader(pRow, static_cast<std::size_t>(m_pTable->GetRowSize()));
}

// The text lives in a member buffer, so the next call overwrites what an earlier one returned. An
// unknown type gives an empty text.
const char* CReputationSystem::GetReputationLevelText(int nType, int nValue) {
  m_szLevelText[0] = 0;
  if (nType < 1 || nType >= rep::kTypeRoom) return m_szLevelText;
  const CByteReader entry = Entry(nType);
  if (entry.Size() == 0) return m_szLevelText;
  int nLevel = kLevels - 1;
  // Used when the value has reached the last limit: the last level is then shown with its full
  // width as the number.
  long long nNumber = static_cast<long long>(Upper(entry, kLevels - 1)) - Upper(entry, kLevels - 2);
  for (int k = 0; k < kLevels; ++k) {
    if (nValue < Upper(entry, k)) {
      nLevel = k;
      // The number is the progress within the level. With limits 100 and 300, a value of 150 gives
      // level 1 and 50, while exactly 100 gives level 1 and 0, which prints the name alone. Level
      // 0 has no lower limit, so the value itself is shown.
      nNumber = k == 0 ? nValue : static_cast<long long>(nValue) - Upper(entry, k - 1);
      break;
    }
  }
  CBoundedText text(sizeof m_szLevelText);
  if (nNumber == 0) {
    text.AppendFormat(MV_TEXT("%s"), LevelName(entry, nLevel).c_str());
  } else {
    text.AppendFormat(MV_TEXT("%s（%lld）"), LevelName(entry, nLevel).c_str(), nNumber);
  }
  // The copied size includes the terminator; the text was built with the room of this buffer as
  // its bound.
  std::memcpy(m_szLevelText, text.CStr(), text.Text().size() + 1);
  return m_szLevelText;
}

// An index out of range gives 0, which a caller cannot tell from a real value of 0.
int CReputationSystem::GetReputation(int nIndex) {
  return nIndex >= 0 && nIndex < rep::kTypeRoom ? m_info.anValue[nIndex] : 0;
}

// Reads a field of the table row, not the player's current value, which GetReputation returns.
int CReputationSystem::GetReputationValueByKey(int nKey) {
  const CByteReader entry = Entry(nKey);
  return entry.Size() == 0 ? -1 : entry.I32(row::kAtValue);
}

// Rows go out only when they hold the whole description a caller reads.
bool CReputationSystem::RowsWhole() const {
  return m_pTable != nullptr && m_pTable->GetRowSize() >= static_cast<int>(row::kSize);
}

// Appends to what the vector already holds and returns the number of added rows minus one: three
// rows give 2. No rows give -1, the same as a refused call. The pointers lead into the table's own
// rows.
int CReputationSystem::CollectReputationEntries(std::vector<const unsigned char*>* pEntries) {
  if (pEntries == nullptr || !RowsWhole()) return -1;
  int nAppended = 0;
  const int nCount = m_pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    if (const void* pRow = m_pTable->GetAt(i)) {
      pEntries->push_back(static_cast<const unsigned char*>(pRow));
      ++nAppended;
    }
  }
  return nAppended - 1;
}

const unsigned char* CReputationSystem::FindReputationEntry(int nKey) {
  return RowsWhole() ? static_cast<const unsigned char*>(m_pTable->Find(nKey, 4)) : nullptr;
}

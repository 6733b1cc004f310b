// The roles of the survival arena: table 36 read at the start, the role
// of an actor from the level of its role buff, the player's role update
// and the level-up effect.
#include <cstring>

#include "host/world/ActorParts.h"
#include "instances/activities/survivor/Survivor.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/SurvivorNames.h"

namespace {
using namespace survivor_msg;
// Role levels index the thresholds: the int16 field's non-negative range.
constexpr int kMaxRoleLevel = 32767;
}  // namespace

CByteReader CSurvivor::RecordOf(int nKey) {
  int nSize = 0;
  const void* pRow = m_pResourceMgr != nullptr ? m_pResourceMgr->GetRecord(kRoleTable, nKey, kRoleKeyWidth, &nSize)
                                                : nullptr;
  return CByteReader(pRow, pRow != nullptr && nSize > 0 ? static_cast<std::size_t>(nSize) : 0);
}

void CSurvivor::LoadRoles() {
  // What the table gives is read afresh at every start.
  m_mapLevelToRole.clear();
  m_mapRoleSwitch.clear();
  m_vecThreshold.clear();
  const CByteReader buffRow = RecordOf(kBuffRowKey);
  if (buffRow.Size() == 0) return;
  m_nRoleBuffId = buffRow.I16(kRoleAtBuffId);
  IRecordTable* pTable = m_pResourceMgr->GetTable(kRoleTable);
  if (pTable == nullptr) return;
  m_vecThreshold.assign(1, 0);  // level 0 needs no points
  const int nRowSize = pTable->GetRowSize();
  const int nCount = pTable->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const void* pRow = pTable->GetAt(i);
    if (pRow == nullptr) break;
    const CByteReader row(pRow, nRowSize > 0 ? static_cast<std::size_t>(nRowSize) : 0);
    m_mapLevelToRole[row.I16(kRoleAtBuffLevel)] = row.U8(kRoleAtKey);
    const int nSwitchKey = row.I16(kRoleAtSwitchKey);
    if (m_mapRoleSwitch.count(nSwitchKey) != 0) continue;
    const int nIndex = m_pRoleSwitch->FindRole(nSwitchKey);
    if (nIndex != -1) m_mapRoleSwitch[nSwitchKey] = nIndex;
    // A negative level from the table has no threshold slot.
    const int nLevel = row.I16(kRoleAtLevel);
    if (nLevel < 0 || nLevel > kMaxRoleLevel) continue;
    if (static_cast<int>(m_vecThreshold.size()) < nLevel + 1) {
      m_vecThreshold.resize(static_cast<std::size_t>(nLevel) + 1, 0);
      m_vecThreshold[static_cast<std::size_t>(nLevel)] = row.I16(kRoleAtPoints);
    }
  }
}

int CSurvivor::RoleKey(IActor* pActor) {
  if (pActor == nullptr || (pActor->GetKind() != 1 && pActor->GetKind() != 2)) return -1;
  IBehaviorState* pStates = pActor->GetBehaviorState();
  IStateObject* pBuff = pStates != nullptr ? pStates->FindState(m_nRoleBuffId) : nullptr;
  if (pBuff == nullptr) return -1;
  auto it = m_mapLevelToRole.find(pBuff->GetLevel());
  return it != m_mapLevelToRole.end() ? it->second : -1;
}

CByteReader CSurvivor::RoleRow(IActor* pActor) {
  const int nKey = RoleKey(pActor);
  return nKey == -1 ? CByteReader(nullptr, 0) : RecordOf(nKey);
}

int CSurvivor::GetActorRoleValue(IActor* pActor) {
  const CByteReader row = RoleRow(pActor);
  return row.Size() != 0 ? row.I32(kRoleAtValue) : -1;
}

int CSurvivor::GetActorRoleLevel(IActor* pActor) { return RoleRow(pActor).I16(kRoleAtLevel); }

const char* CSurvivor::GetActorRoleText(IActor* pActor) {
  const CByteReader row = RoleRow(pActor);
  if (row.Size() <= kRoleAtText) return nullptr;
  // The text runs to the row's end: without a terminator inside the row
  // there is no text a caller could read safely.
  const char* pText = reinterpret_cast<const char*>(row.Data()) + kRoleAtText;
  return std::memchr(pText, '\0', row.Size() - kRoleAtText) != nullptr ? pText : nullptr;
}

void CSurvivor::UpdateRole() {
  if (m_pActorMgr == nullptr) return;
  IActor* pMain = m_pActorMgr->GetMainActor();
  const int nKey = RoleKey(pMain);
  if (nKey == -1 || nKey == m_stStats.nRoleKey) return;
  m_stStats.nRoleKey = nKey;
  const CByteReader row = RecordOf(nKey);
  if (row.Size() == 0) return;
  const int nOld = m_stStats.nRoleLevel;
  m_stStats.nRoleLevel = row.I16(kRoleAtLevel);
  if (m_pRoleSwitch == nullptr) return;
  auto it = m_mapRoleSwitch.find(row.I16(kRoleAtSwitchKey));
  m_pRoleSwitch->ApplyRole(it != m_mapRoleSwitch.end() ? it->second : 0);
  if (nOld < m_stStats.nRoleLevel) PlayLevelUp(pMain);
}

// The effect is made only when it can be attached: an effect made and
// left unattached would never be released.
void CSurvivor::PlayLevelUp(IActor* pActor) {
  IActorAvatar* pAvatar = pActor != nullptr ? pActor->GetAvatar() : nullptr;
  if (m_pEffectMgr == nullptr || pAvatar == nullptr || m_pSceneAttach == nullptr) return;
  const int nEffect =
      m_pEffectMgr->CreateEffect(UnscrambleText(survivor_names::kLevelUpEffect), 0, kLevelUpLoop, 0, 0, kLevelUpLayer);
  if (nEffect < 0) return;
  m_pSceneAttach->AttachEffect(nEffect, pAvatar->GetAttachPoint(kLevelUpPoint, 0, 0, 0));
}

#include "instances/activities/waves/PChallengeDemons.h"

#include <cstring>
#include <string>

#include "instances/activities/common/ActivityText.h"
#include "protocol/Keys.h"

namespace {
// The teammate record as the host delivers it with (2600, 1807).
constexpr std::size_t kMateAtId = 0, kMateAtKind = 13, kMateAtLow = 14, kMateAtHigh = 18, kMateAtName = 22;
constexpr int kMateKindPlayer = 1;
constexpr int kActorPlayer = 1, kActorDemonCopy = 2;
constexpr int kWaveFinal = 100;
}  // namespace

MV_BEGIN_EVENT_MAP(CPChallengeDemons)
  MV_EVENT(2, 1, &CPChallengeDemons::OnInit)
  MV_EVENT(2, 4, &CPChallengeDemons::OnRelease)
  MV_EVENT(2200, 14, &CPChallengeDemons::OnMapEntered)
  MV_EVENT(2200, 12, &CPChallengeDemons::OnMapLeft)
  MV_EVENT(2700, 43, &CPChallengeDemons::OnWaveReply)
  MV_EVENT(2600, 1807, &CPChallengeDemons::OnActorAppeared)
MV_END_EVENT_MAP()

int DemonScriptGetData(lua_State* L);
int DemonScriptAskData(lua_State* L);

int CPChallengeDemons::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  if (!FindHost(pKernel)) return 0;
  m_pResTemplateMgr = FindModuleQuiet<IResTemplateMgr>(pKernel, keys::kResTemplateMgr);
  m_pTeamLogic = FindModuleQuiet<ITeamModule>(pKernel, keys::kTeamLogic);
  if (!HostComplete() || m_pResTemplateMgr == nullptr || m_pTeamLogic == nullptr) {
    return 1;
  }
  m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnGetDemonData), &DemonScriptGetData, GetId());
  m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnAskDemonData), &DemonScriptAskData, GetId());
  return 0;
}

bool CPChallengeDemons::IsInDemonMap() {
  return m_pActorMgr != nullptr && activity::MapTypeOf(m_pActorMgr->GetCurMapId()) == wave_msg::kMapTypeDemons;
}

int CPChallengeDemons::OnMapEntered(stEvent* pEvent) {
  if (pEvent == nullptr || activity::MapTypeOf(static_cast<int>(pEvent->nParam1)) != wave_msg::kMapTypeDemons) return 0;
  ResetWave();
  FireUi(wave_msg::kUiDemonMap, wave_msg::kMapEntered);
  return 1;
}

int CPChallengeDemons::OnMapLeft(stEvent* pEvent) {
  if (pEvent == nullptr || activity::MapTypeOf(static_cast<int>(pEvent->nParam1)) != wave_msg::kMapTypeDemons) {
    return m_pGameUI == nullptr ? 1 : 0;
  }
  ResetWave();
  std::memset(m_astMates, 0, sizeof m_astMates);
  FireUi(wave_msg::kUiDemonMap, wave_msg::kMapLeft);
  return 1;
}

int CPChallengeDemons::OnWaveReply(stEvent* pEvent) {
  CByteReader body;
  int nWave = 0;
  if (!ReadWaveReply(pEvent, body, nWave)) return 0;
  using W = stWaveInfo;
  const int nValue = body.I32(wave_msg::kDemonAtValue);
  m_stWave.SetField(W::KIND_XP, nWave + 1, body.I32(wave_msg::kDemonAtXP));
  // Compared wide: the server's number of waves may be INT_MAX.
  const long long nEnd = static_cast<long long>(m_stWave.GetField(W::KIND_EXTRA, W::kExtraWaveCount)) + 1;
  if (nWave == 0) {
    m_stWave.SetField(W::KIND_EXTRA, W::kExtraWaveCount, nValue);
    FireUi(wave_msg::kUiDemonUpdate, 1);
  } else if (nWave == kWaveFinal) {
    m_stWave.SetField(W::KIND_EXTRA, W::kExtraFinal, nValue);
    FireUi(wave_msg::kUiDemonUpdate, 3);
  } else if (nWave == nEnd) {
    FireUi(wave_msg::kUiDemonUpdate, 4);
  } else {
    const long long nPoints = static_cast<long long>(m_stWave.GetField(W::KIND_EXTRA, W::kExtraPoints)) + nValue;
    m_stWave.SetField(W::KIND_EXTRA, W::kExtraPoints,
                      static_cast<int>(nPoints > INT32_MAX ? INT32_MAX : nPoints < INT32_MIN ? INT32_MIN : nPoints));
    m_stWave.SetField(W::KIND_WAVE, 0, nWave);
    FireUi(wave_msg::kUiDemonUpdate, 1);
    FireUi(wave_msg::kUiDemonUpdate, 2);
  }
  return 0;
}

int CPChallengeDemons::OnActorAppeared(stEvent* pEvent) {
  if (!IsInDemonMap() || pEvent == nullptr) return 0;
  IActor* pActor = m_pActorMgr->GetActor(static_cast<int>(pEvent->nParam1));
  const unsigned char* pRecord = reinterpret_cast<const unsigned char*>(pEvent->nParam2);
  IKernel* pKernel = GetKernel();
  if (pActor == nullptr || m_pActorMgr->GetMainActor() == nullptr || pRecord == nullptr ||
      FindModuleQuiet<IResTemplateMgr>(pKernel, keys::kResTemplateMgr) == nullptr) {
    return 1;
  }
  const CByteReader record(pRecord, kMateSize);
  const int nType = pActor->GetActorType();
  if (nType == kActorDemonCopy) {
    NameDemonCopy(pActor, record.I32(kMateAtName));
  } else if (nType == kActorPlayer) {
    KeepMate(pRecord);
  }
  return 1;
}

void CPChallengeDemons::KeepMate(const unsigned char* pRecord) {
  ITeam* pTeam = m_pTeamLogic != nullptr ? m_pTeamLogic->GetTeam() : nullptr;
  const CByteReader record(pRecord, kMateSize);
  if (pTeam == nullptr || record.I8(kMateAtKind) != kMateKindPlayer) return;
  const std::int32_t nLow = record.I32(kMateAtLow), nHigh = record.I32(kMateAtHigh);
  for (auto& mate : m_astMates) {
    const CByteReader kept(mate, kMateSize);
    if (kept.I32(kMateAtLow) == nLow && kept.I32(kMateAtHigh) == nHigh && (nLow != 0 || nHigh != 0)) {
      std::memcpy(mate, pRecord, kMateSize);
      return;
    }
  }
  for (auto& mate : m_astMates) {
    const CByteReader kept(mate, kMateSize);
    if (kept.I32(kMateAtLow) == 0 && kept.I32(kMateAtHigh) == 0) {
      if (pTeam->IsMember(nLow, nHigh)) std::memcpy(mate, pRecord, kMateSize);
      return;
    }
  }
}

void CPChallengeDemons::NameDemonCopy(IActor* pActor, std::int32_t nSourceId) {
  if (nSourceId != 0) {
    for (const auto& mate : m_astMates) {
      const CByteReader kept(mate, kMateSize);
      if (kept.I32(kMateAtId) == nSourceId) {
        // The name ends within its record, terminated or not.
        SetDemonName(pActor, std::string(kept.Text(kMateAtName, kMateSize - kMateAtName)));
        return;
      }
    }
  }
  IActor* pMain = m_pActorMgr->GetMainActor();
  if (pMain != nullptr && nSourceId == pMain->GetId()) {
    const char* szName = pMain->GetName();
    SetDemonName(pActor, szName != nullptr ? szName : "");
  }
}

void CPChallengeDemons::SetDemonName(IActor* pActor, const std::string& strName) {
  pActor->SetNameMode(1);
  pActor->SetName((strName + "的影魔").c_str());
  m_pActorMgr->RefreshActor(pActor);
}

MV_MODULE_FACTORY(CPChallengeDemons, CreatePChallengeDemons)

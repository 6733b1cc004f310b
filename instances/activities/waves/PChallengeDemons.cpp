#include "instances/activities/waves/PChallengeDemons.h"

#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "framework/Helpers.h"
#include "framework/Request.h"
#include "instances/activities/waves/WaveHost.h"
#include "instances/activities/common/ActivityText.h"
#include "protocol/Keys.h"
#include "protocol/activities/Messages.h"
#include "protocol/activities/WaveNames.h"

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

void CPChallengeDemons::ResetWave() {
  m_stWave.ResetField(stWaveInfo::KIND_EXTRA);
  m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraWaveCount, kPresetWaves);
}

int CPChallengeDemons::OnInit(stEvent*) {
  IKernel* pKernel = GetKernel();
  if (pKernel == nullptr || pKernel->GetModuleMgr() == nullptr) return 0;
  stWaveHost host;
  host.Find(pKernel);
  m_pGameUI = host.pGameUI, m_pLoginMgr = host.pLoginMgr, m_pActorMgr = host.pActorMgr, m_pRemind = host.pRemind;
  m_pItemwise = host.pItemwise, m_pPetLogic = host.pPetLogic, m_pScript = host.pScript;
  m_pRecordLoader = host.pRecordLoader, m_pShortcutMgr = host.pShortcutMgr;
  m_pResTemplateMgr = FindModuleQuiet<IResTemplateMgr>(pKernel, keys::kResTemplateMgr);
  m_pTeamLogic = FindModuleQuiet<ITeamModule>(pKernel, keys::kTeamLogic);
  if (!host.All() || m_pResTemplateMgr == nullptr || m_pTeamLogic == nullptr) {
    return 1;
  }
  m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnGetDemonData), &DemonScriptGetData, GetId());
  m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnAskDemonData), &DemonScriptAskData, GetId());
  return 0;
}

int CPChallengeDemons::OnRelease(stEvent*) {
  // The script functions go with the module: a call after its unload
  // would run code that is gone.
  if (m_pGameUI != nullptr) m_pGameUI->UnregisterAll(GetId());
  return 0;
}

bool CPChallengeDemons::IsInDemonMap() {
  return m_pActorMgr != nullptr && activity::MapTypeOf(m_pActorMgr->GetCurMapId()) == wave_msg::kMapTypeDemons;
}

void CPChallengeDemons::FireUi(int nEvent, int nValue) {
  if (m_pGameUI != nullptr) m_pGameUI->FireUIEvent(nEvent, UnscrambleText(wave_names::kFmtOneInt), nValue);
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
  m_stWave.ResetField(stWaveInfo::KIND_EXTRA);
  std::memset(m_astMates, 0, sizeof m_astMates);
  m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraWaveCount, kPresetWaves);
  FireUi(wave_msg::kUiDemonMap, wave_msg::kMapLeft);
  return 1;
}

int CPChallengeDemons::OnWaveReply(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, wave_msg::kInstanceReplySize);
  if (body.I8(wave_msg::kAtKind) != wave_msg::kKindDemons) return 0;
  const int nError = body.I16(wave_msg::kAtError);
  if (nError != 0) {
    if (m_pRemind != nullptr) m_pRemind->ShowRemind(nError, 0);
    return 0;
  }
  using W = stWaveInfo;
  const int nWave = body.U8(wave_msg::kAtWave);
  if (nWave < m_stWave.GetField(W::KIND_WAVE)) return 0;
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

void CPChallengeDemons::AskDemonData() {
  SendRequest(m_pLoginMgr, wave_msg::kMsgInstance, [](CByteWriter& w) {
    w.U8(0, wave_msg::kInstanceOp).I16(1, wave_msg::kArgDemons);
  });
}

MV_MODULE_FACTORY(CPChallengeDemons, CreatePChallengeDemons)

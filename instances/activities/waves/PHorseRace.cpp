#include "instances/activities/waves/PHorseRace.h"

#include <cstring>

#include "instances/activities/common/ActivityText.h"

namespace {
// The source name and line of the map message's failed check.
constexpr char kSource[] = "CPHorseRace";
constexpr int kMapCheckLine = 118;
constexpr unsigned kMapCheckLimit = 10000;
}  // namespace

MV_BEGIN_EVENT_MAP(CPHorseRace)
  MV_EVENT(2, 1, &CPHorseRace::OnInit)
  MV_EVENT(2, 4, &CPHorseRace::OnRelease)
  MV_EVENT(2700, 19, &CPHorseRace::OnMapCheck)
  MV_EVENT(2200, 14, &CPHorseRace::OnMapEntered)
  MV_EVENT(2200, 12, &CPHorseRace::OnMapLeft)
  MV_EVENT(2700, 43, &CPHorseRace::OnWaveReply)
  MV_EVENT(2700, 2708, &CPHorseRace::OnReconnected)
MV_END_EVENT_MAP()

int RaceScriptGetData(lua_State* L);
int RaceScriptAskData(lua_State* L);

int CPHorseRace::OnInit(stEvent*) {
  if (!FindHost(GetKernel())) return 0;
  if (m_pGameUI != nullptr) {
    m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnGetRaceData), &RaceScriptGetData, GetId());
    m_pGameUI->RegisterScriptFunc(UnscrambleText(wave_names::kFnAskRaceData), &RaceScriptAskData, GetId());
  }
  m_nSavedLayout = -1;
  ResetWave();
  return 0;
}

bool CPHorseRace::IsRaceMap(EventParam nMapId) {
  if (activity::MapTypeOf(static_cast<int>(nMapId)) != wave_msg::kMapTypeRace || m_pGameUI == nullptr) return false;
  const char* szState = m_pGameUI->GetCurrentName();
  return szState != nullptr && std::strcmp(szState, UnscrambleText(wave_names::kRaceState)) == 0;
}

int CPHorseRace::OnMapEntered(stEvent* pEvent) {
  if (pEvent == nullptr || !IsRaceMap(pEvent->nParam1) || m_bInRace) return 0;
  ResetWave();
  if (m_pShortcutMgr == nullptr) return 1;
  if (m_nSavedLayout == -1) m_nSavedLayout = m_pShortcutMgr->SaveLayout(wave_msg::kRaceLayoutRow);
  if (m_nSavedLayout != -1) m_pShortcutMgr->SwitchLayout(m_nSavedLayout);
  FireUi(wave_msg::kUiRaceMap, wave_msg::kMapEntered);
  if (m_pItemwise != nullptr) {
    m_pItemwise->SetRaceMode(true);
    m_pItemwise->SetRaceMode2(true);
  }
  if (m_pPetLogic != nullptr) {
    if (IPet* pPet = m_pPetLogic->GetActivePet()) {
      const int nPetId = pPet->GetId();
      m_stWave.SetField(stWaveInfo::KIND_ID, 0, nPetId);
      SendGlobalEvent(wave_msg::kPetEventClass, wave_msg::kPetEventId, nPetId, wave_msg::kPetEntered, 0, 0);
    }
  }
  m_bInRace = 1;
  return 1;
}

int CPHorseRace::OnMapLeft(stEvent* pEvent) {
  // Leaving does not ask for the UI state: by the time the race map is
  // left the UI may be in another state, and the race must still end.
  if (pEvent == nullptr || !m_bInRace ||
      activity::MapTypeOf(static_cast<int>(pEvent->nParam1)) != wave_msg::kMapTypeRace) {
    return 0;
  }
  if (m_pShortcutMgr != nullptr) m_pShortcutMgr->RestoreLayout();
  FireUi(wave_msg::kUiRaceMap, wave_msg::kMapLeft);
  if (m_pItemwise != nullptr) {
    m_pItemwise->SetRaceMode(false);
    m_pItemwise->SetRaceMode2(false);
  }
  const int nPetId = m_stWave.GetField(stWaveInfo::KIND_ID);
  if (nPetId != -1) {
    SendGlobalEvent(wave_msg::kPetEventClass, wave_msg::kPetEventId, nPetId, wave_msg::kPetLeft, 0, 0);
  }
  ResetWave();
  m_bInRace = 0;
  return 1;
}

int CPHorseRace::OnReconnected(stEvent*) {
  if (m_pActorMgr == nullptr) return 0;
  stEvent stHorstRace{};
  stHorstRace.nParam1 = m_pActorMgr->GetCurMapId();
  OnMapEntered(&stHorstRace);
  return 0;
}

int CPHorseRace::OnWaveReply(stEvent* pEvent) {
  CByteReader body;
  int nWave = 0;
  if (!ReadWaveReply(pEvent, body, nWave)) return 0;
  const int nByte = body.U8(wave_msg::kRaceAtByte);
  const int nXP = body.I32(wave_msg::kRaceAtXP);
  m_stWave.SetField(stWaveInfo::KIND_WAVE, 0, nWave);
  if (nXP > 0) {
    m_stWave.SetField(stWaveInfo::KIND_XP, nWave + 1, nXP);
    m_stWave.SetField(stWaveInfo::KIND_XP, nWave + 2, 0);
  }
  if (nWave != 0) {
    m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraNextTime, nByte);
  } else {
    m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraWaveCount, nByte);
    m_stWave.SetField(stWaveInfo::KIND_EXTRA, stWaveInfo::kExtraNextTime, 0);
  }
  FireUi(wave_msg::kUiRaceUpdate, 1);
  FireUi(wave_msg::kUiRaceUpdate, 2);
  return 0;
}

int CPHorseRace::OnMapCheck(stEvent* pEvent) {
  const void* pBody = pEvent != nullptr ? reinterpret_cast<const void*>(pEvent->nParam2) : nullptr;
  if (pBody == nullptr) return 0;
  const CByteReader body(pBody, wave_msg::kMapCheckSize);
  if (body.U16(0) >= kMapCheckLimit || body.U16(2) >= kMapCheckLimit) {
    MV_REPORT_FAILED_AT(GetKernel(), kSource, kMapCheckLine);
  }
  return 0;
}

MV_MODULE_FACTORY(CPHorseRace, CreatePHorseRace)

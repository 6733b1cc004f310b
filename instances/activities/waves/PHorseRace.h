#pragma once
// The horse race of map type 18: the race shortcut layout, the item
// logic's two race modes and the racing pet while the player is in the
// race, and the race's wave progress for the race dialog's script.
#include <cstdint>

#include "host/world/StatHostModules.h"
#include "instances/activities/waves/WaveActivity.h"

struct lua_State;

// "Realmworks.PHorseRace"
class IPHorseRace : public IModule {
 protected:
  ~IPHorseRace() = default;
};

class CPHorseRace : public TWaveActivity<CPHorseRace, IPHorseRace> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kPresetWaves = 20;
  static constexpr int kReplyKind = wave_msg::kKindHorseRace, kAskArg = wave_msg::kArgHorseRace;

  CPHorseRace() { m_stWave.ResetField(stWaveInfo::KIND_EXTRA); }

  int OnInit(stEvent* pEvent);
  int OnMapCheck(stEvent* pEvent);
  int OnMapEntered(stEvent* pEvent);
  int OnMapLeft(stEvent* pEvent);
  int OnWaveReply(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);

  // The script functions' work.
  void AskRaceData() { AskWaveData(); }
  int PushRaceData(lua_State* L, int nMode);

  const stWaveInfo& Wave() const { return m_stWave; }

 private:
  bool IsRaceMap(EventParam nMapId);

  std::uint8_t m_bInRace = 0;
  int m_nSavedLayout = -1;
};

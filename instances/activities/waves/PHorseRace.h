#pragma once
// The horse race of map type 18: the race shortcut layout, the item
// logic's two race modes and the racing pet while the player is in the
// race, and the race's wave progress for the race dialog's script.
#include <cstdint>

#include "contracts/Itemwise.h"
#include "contracts/Logonry.h"
#include "framework/kernel.h"
#include "host/data/RecordTable.h"
#include "host/ui/GameUI.h"
#include "host/ui/RemindSystem.h"
#include "host/world/Actors.h"
#include "host/world/ItemTipModules.h"
#include "host/world/StatHostModules.h"
#include "instances/activities/waves/WaveInfo.h"

struct lua_State;

// "Realmworks.PHorseRace"
class IPHorseRace : public IModule {
 protected:
  ~IPHorseRace() = default;
};

class CPHorseRace : public TModuleHelper<IPHorseRace>,
                    public IEventListener,
                    public IUpdateAble,
                    public CSingleton<CPHorseRace> {
  MV_DECLARE_EVENT_MAP()

 public:
  static constexpr int kPresetWaves = 20;

  CPHorseRace() { m_stWave.ResetField(stWaveInfo::KIND_EXTRA); }

  int Update(unsigned) override { return 0; }

  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnMapCheck(stEvent* pEvent);
  int OnMapEntered(stEvent* pEvent);
  int OnMapLeft(stEvent* pEvent);
  int OnWaveReply(stEvent* pEvent);
  int OnReconnected(stEvent* pEvent);

  // The script functions' work.
  void AskRaceData();
  int PushRaceData(lua_State* L, int nMode);

  const stWaveInfo& Wave() const { return m_stWave; }

 private:
  void ResetWave();
  bool IsRaceMap(EventParam nMapId);
  void FireUi(int nEvent, int nValue);

  IItemwise* m_pItemwise = nullptr;
  IRemindSystem* m_pRemind = nullptr;
  ILoginMgr* m_pLoginMgr = nullptr;
  IActorMgr* m_pActorMgr = nullptr;
  IRecordLoader* m_pRecordLoader = nullptr;
  IShortCutMgr* m_pShortcutMgr = nullptr;
  IGameUI* m_pGameUI = nullptr;
  IScript* m_pScript = nullptr;
  IPetruneLogic* m_pPetLogic = nullptr;
  stWaveInfo m_stWave;
  std::uint8_t m_bInRace = 0;
  int m_nSavedLayout = -1;
};

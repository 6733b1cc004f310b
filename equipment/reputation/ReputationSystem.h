#pragma once
// Reputation: the player's values per reputation type as the server
// reports them, the gain and level-up texts with their effect on the
// player's actor, the change events for other modules, and the queries on
// values, level names and the description table.
#include "contracts/Gearwright.h"
#include "framework/ByteReader.h"
#include "framework/kernel.h"

class IActorMgr;
class IEffectMgr;
class IEntityMgr;
class IGameUI;
class IRecordTable;
class IRemindSystem;

class CReputationSystem : public TModuleHelper<IReputationSystem>,
                          public IEventListener,
                          public CSingleton<CReputationSystem> {
  MV_DECLARE_EVENT_MAP()

 public:
  // Room of the level text (the last byte ends it).
  static constexpr int kLevelTextRoom = 260;

  CReputationSystem() = default;
  ~CReputationSystem() override = default;

  void SetReputationInfo(stReputationInfo info) override { m_info = info; }
  const int* GetReputationInfo() override { return m_info.anValue; }
  const char* GetReputationLevelText(int nType, int nValue) override;
  int GetReputation(int nIndex) override;
  int GetReputationValueByKey(int nKey) override;
  int CollectReputationEntries(std::vector<const unsigned char*>* pEntries) override;
  const unsigned char* FindReputationEntry(int nKey) override;

 private:
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnUpdate(stEvent* pEvent);

  // The description row of a type, bounded by the table's row size.
  CByteReader Entry(int nType) const;
  void ShowLevelReached(const CByteReader& entry, int nLevel);
  void StopLevelEffect();
  bool RowsWhole() const;

  stReputationInfo m_info;
  IActorMgr* m_pActorMgr = nullptr;
  IEntityMgr* m_pEntityMgr = nullptr;
  IEffectMgr* m_pEffectMgr = nullptr;
  IGameUI* m_pGameUI = nullptr;
  IRemindSystem* m_pRemindSystem = nullptr;
  IRecordTable* m_pTable = nullptr;
  // The level-up effect on the actor: one at a time, stopped at release.
  int m_nLevelEffect = -1;
  char m_szLevelText[kLevelTextRoom] = {};
};

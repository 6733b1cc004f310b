// The module of reputation, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CReputationSystem : public TEquipModuleShell<IReputationSystem> {
 public:
  void SetReputationInfo(stReputationInfo) override {}
  const int* GetReputationInfo() override { return m_info.anValue; }
  const char* GetReputationLevelText(int, int) override { return ""; }
  int GetReputation(int) override { return 0; }
  int GetReputationValueByKey(int) override { return -1; }
  int CollectReputationEntries(std::vector<const unsigned char*>*) override { return -1; }
  const unsigned char* FindReputationEntry(int) override { return nullptr; }

 private:
  stReputationInfo m_info;
};

MV_MODULE_FACTORY(CReputationSystem, CreateReputationSystem)

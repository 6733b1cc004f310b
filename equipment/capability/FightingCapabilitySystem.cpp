// The module of the fighting capability, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CFightingCapabilitySystem : public TEquipModuleShell<IFightingCapabilitySystem> {
 public:
  int RecalcFightingCapability(int) override { return 0; }
  int GetBaseCapability() override { return 0; }
  int GetEquipCapability() override { return 0; }
  int GetCapabilityByKind(int, bool) override { return 0; }
  int GetExtraCapability() override { return 0; }
  int GetPetCapability() override { return 0; }
  int CalcEquipItemCapability(IItemInstance*, int, int, int) override { return 0; }
  int CalcPetItemCapability(IItemInstance*, int*, int*, int*, int) override { return 0; }
  int GetPetCapabilityAt(int, int*, int*, int*) override { return 0; }
  int GetItemCapability(IItemInstance*, int, int) override { return 0; }
  int RecalcAll() override { return 0; }
};

MV_MODULE_FACTORY(CFightingCapabilitySystem, CreateFightingCapabilitySystem)

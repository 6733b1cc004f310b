// The module of the equipment lock, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipLock : public TEquipModuleShell<IEquipLock> {
 public:
  void DoNothing() override {}
  bool IsLockMode() override { return false; }
};

MV_MODULE_FACTORY(CEquipLock, CreateEquipLock)

// The module of washing and raising, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipRaise : public TEquipModuleShell<IEquipRaise> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipRaise, CreateEquipRaise)

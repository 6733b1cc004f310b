// The module of equipment splitting, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipSplit : public TEquipModuleShell<IEquipSplit> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipSplit, CreateEquipSplit)

// The module of gem splitting, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CStoneSplit : public TEquipModuleShell<IStoneSplit> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CStoneSplit, CreateStoneSplit)

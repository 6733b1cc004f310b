// The module of gem inlay, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipBeset : public TEquipModuleShell<IEquipBeset> {
 public:
  int StartBeset() override { return 0; }
  bool IsBesetMode() override { return false; }
};

MV_MODULE_FACTORY(CEquipBeset, CreateEquipBeset)

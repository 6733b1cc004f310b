// The module of equipment repair, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipAttrRepair : public TEquipModuleShell<IEquipAttrRepair> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipAttrRepair, CreateEquipAttrRepair)

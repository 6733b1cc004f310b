// The module of attribute transfer, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipAttrMerge : public TEquipModuleShell<IEquipAttrMerge> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipAttrMerge, CreateEquipAttrMerge)

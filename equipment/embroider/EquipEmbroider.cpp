// The module of costume embroidery and the costume tools, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipEmbroider : public TEquipModuleShell<IEquipEmbroider> {
 public:
  bool IsDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipEmbroider, CreateEquipEmbroider)

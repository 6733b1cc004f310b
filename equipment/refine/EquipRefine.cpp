// The module of refining and auto-refine, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipRefine : public TEquipModuleShell<IEquipRefine> {
 public:
  void OpenRefineDlg(int) override {}
  bool IsRefineDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipRefine, CreateEquipRefine)

// The module of gem decomposing, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipCardDecompose : public TEquipModuleShell<IEquipCardDecompose> {
 public:
  void OpenDecomposeDlg() override {}
  bool IsDecomposeDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipCardDecompose, CreateEquipCardDecompose)

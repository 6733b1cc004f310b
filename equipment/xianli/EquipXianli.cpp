// The module of Xianli washing and stacking, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipXianli : public TEquipModuleShell<IEquipXianli> {
 public:
  void OpenXianliWashDlg() override {}
  void OpenXianliStackDlg() override {}
  bool IsXianliDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipXianli, CreateEquipXianli)

// The module of card and gem composing, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipCardCompose : public TEquipModuleShell<IEquipCardCompose> {
 public:
  void OpenComposeDlg(int) override {}
  bool IsComposeDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipCardCompose, CreateEquipCardCompose)

// The module of the other equipment tools, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipOther : public TEquipModuleShell<IEquipOther> {
 public:
  bool CheckItemUnbound(int, int, int) override { return false; }
  bool IsWareMode() override { return false; }
  bool SetWareMode(bool) override { return false; }
  bool IsEquipSkillMode() override { return false; }
  void BuildNpcMenu(stNpcMenuRecord*, int, bool, int) override {}
};

MV_MODULE_FACTORY(CEquipOther, CreateEquipOther)

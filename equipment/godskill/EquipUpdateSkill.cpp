// The module of the god-skill upgrade, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipUpdateSkill : public TEquipModuleShell<IEquipUpdateSkill> {
 public:
  void OpenUpdateSkillDlg() override {}
  bool IsUpdateSkillDlgOpen() override { return false; }
};

MV_MODULE_FACTORY(CEquipUpdateSkill, CreateEquipUpdateSkill)

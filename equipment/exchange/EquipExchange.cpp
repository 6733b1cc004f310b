// The module of equipment exchange, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipExchange : public TEquipModuleShell<IEquipExchange> {
 public:
  const unsigned char* FindRuleById(int) override { return nullptr; }
  const unsigned char* FindRuleByMaterial(int) override { return nullptr; }
  int GetChosenItemId() override { return 0; }
};

MV_MODULE_FACTORY(CEquipExchange, CreateEquipExchange)

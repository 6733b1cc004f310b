// The module of equipment suits, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CEquipSuitSystem : public TEquipModuleShell<IEquipSuitSystem> {
 public:
  int HasItem(int, int) override { return 0; }
  int FindItem(int, int, int*, int*, int*, bool) override { return 0; }
  int GetSuitOfKey(unsigned) override { return -1; }
  void SetSuitKey(unsigned, int) override {}
  int GetScriptOption() override { return 0; }
  int GetWearCheckResult() override { return 0; }
  int SelectSuitByKey(unsigned) override { return 1; }
  void SendWearRequest() override {}
  void RefreshSuitDisplay(signed char) override {}
};

MV_MODULE_FACTORY(CEquipSuitSystem, CreateEquipSuit)

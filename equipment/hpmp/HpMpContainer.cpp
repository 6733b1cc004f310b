// The module of the HP/MP reserve, until its issue builds it: a shell that starts
// and stops and answers its interface with neutral values.
#include "contracts/Gearwright.h"
#include "equipment/common/ModuleShell.h"

class CHpMpContainer : public TEquipModuleShell<IHpMpContainer> {
 public:
  bool SetContainerItem(int, bool) override { return false; }
  bool HasContainerItem() override { return false; }
  void SendContainerRequest(int) override {}
  void SendTakeOffRequest() override {}
  int GetRefillCost(std::uint8_t) override { return 0; }
  int GetReserve(int) override { return 0; }
  int GetContainerBagIndex() override { return -1; }
};

MV_MODULE_FACTORY(CHpMpContainer, CreateHpMpContainer)

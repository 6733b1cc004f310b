// The item tooltip builder's field query and the player's pet the
// tooltips read.
#include "items/itemwise/Itemwise.h"

int CItemwise::GetItemField(IItemInstance*, int) { return 0; }

IActor* CItemwise::MainPet() {
  IActorMgr* pActors = ItemModules().pActorMgr;
  return pActors != nullptr ? pActors->GetMainPet() : nullptr;
}

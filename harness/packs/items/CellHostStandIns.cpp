#include "harness/packs/items/CellHostStandIns.h"

#include "protocol/Keys.h"

namespace harness {

bool CSubBagStateStandIn::IsSubBagOpen(int nSubBag) {
  Call("IsSubBagOpen").Int("sub", nSubBag);
  // The call is recorded under the plain name, but the answer is per sub-bag: number 2 reads
  // "IsSubBagOpen2".
  return Int("IsSubBagOpen" + std::to_string(nSubBag)) != 0;
}

bool CItemMarkerStandIn::Accepts(int nItemId, const char* szSubTypeName) {
  Call("Accepts").Int("id", nItemId).Text("name", szSubTypeName != nullptr ? szSubTypeName : "");
  // The name is only recorded; the id alone decides.
  return Int("Accepts" + std::to_string(nItemId)) != 0;
}

stCellHostStandIns::stCellHostStandIns(CRecorder& recorder)
    : subBags(recorder, keys::kSubBagState),
      shownItem(recorder, keys::kShownItem),
      marker(recorder, keys::kItemMarker) {}

void stCellHostStandIns::Register(CRegistry& registry) {
  RegisterAnswerServices(registry, subBags, shownItem, marker);
}

}  // namespace harness

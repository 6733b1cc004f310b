/*
 * Turns the two cells of a request into the message body, with the container numbers mapped on the
 * way. IsComplete has to be asked first, as BuildUseOnItem tests nothing itself.
 */
#include "equipment/common/UseOnItemRequest.h"

namespace {
namespace uoi = equip::use_on_item;

bool InByte(int n) { return n >= 0 && n <= 0xFF; }
}  // namespace

int MapUseOnItemContainer(int nContainer) {
  for (const uoi::stMappedContainer& row : uoi::kMappedContainers) {
    if (row.nClient == nContainer) return row.nServer;
  }
  // A number without a row passes unchanged: an unset -1 stays -1, and InByte then refuses it.
  return nContainer;
}

bool stUseOnItemRequest::IsComplete() const {
  // The extras are not tested, because -1 is a valid value for them.
  return InByte(MapUseOnItemContainer(nSrcContainer)) && InByte(nSrcIndex) &&
         InByte(MapUseOnItemContainer(nDstContainer)) && InByte(nDstIndex);
}

CEquipOpReq BuildUseOnItem(const stUseOnItemRequest& request) {
  CEquipOpReq req(uoi::kOp);
  req.U8(uoi::kAtSrcContainer, MapUseOnItemContainer(request.nSrcContainer))
      .U8(uoi::kAtSrcIndex, request.nSrcIndex)
      .U8(uoi::kAtSrcExtra, request.nSrcExtra)
      .U8(uoi::kAtZero, 0)
      .U8(uoi::kAtMode, uoi::kMode)
      .U8(uoi::kAtDstContainer, MapUseOnItemContainer(request.nDstContainer))
      .U8(uoi::kAtDstExtra, request.nDstExtra)
      .U8(uoi::kAtDstIndex, request.nDstIndex)
      .U8(uoi::kAtOne, uoi::kOne);
  return req;
}

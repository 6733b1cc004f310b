/*
 * Copies an activity state out of a message body, limiting each count before the loop that uses
 * it, so that a large count byte cannot write past the fixed arrays.
 */
#include "instances/activities/common/ActivityState.h"

#include "protocol/activities/Messages.h"

namespace activity {

stActivityState ReadActivityState(const CByteReader& body) {
  using namespace activity_msg;
  stActivityState state;
  state.nKind = body.U8(kStateAtKind);
  state.nFirstCount = CByteReader::ClampCount(body.U8(kStateAtFirstCount), kStateFirstRoom);
  // Values are four bytes apart: the third sits at kStateAtFirst + 8.
  for (int i = 0; i < state.nFirstCount; ++i) state.anFirst[i] = body.I32(kStateAtFirst + 4 * static_cast<std::size_t>(i));
  state.nSecondCount = CByteReader::ClampCount(body.U8(kStateAtSecondCount), kStateSecondRoom);
  for (int i = 0; i < state.nSecondCount; ++i) {
    state.anSecond[i] = body.I32(kStateAtSecond + 4 * static_cast<std::size_t>(i));
  }
  return state;
}

}  // namespace activity

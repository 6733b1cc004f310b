#pragma once
// Texts of the marriage kept scrambled in the binary.
#include "framework/Unscrambler.h"

namespace marriage_texts {

// UI event 510: 1, the vote block's byte 0, its int32 at 3 and int16 at 1.
inline const char* VoteRankFormat() { return MV_TEXT("%d,%d,%d,%d"); }
// UI event 358: 0.
inline const char* ChangeHeadFormat() { return MV_TEXT("%d"); }

}  // namespace marriage_texts

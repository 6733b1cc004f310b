#pragma once
// Texts of the family battle kept scrambled in the binary.
#include "framework/Unscrambler.h"

namespace family_texts {

// The kill tips 54151 and 54152: the count.
inline const char* KillTipFormat() { return MV_TEXT("%d"); }

}  // namespace family_texts

#pragma once
// Texts of the PVP matching kept scrambled in the binary.
#include "framework/Unscrambler.h"

namespace pvp_texts {

// The picture of widget 1685, one frame per cell.
inline const char* PvpImage() { return MV_TEXT("Res\\UIRes\\PVP\\PvpState.gsa"); }
// UI event 582: the signed value of reply 16.
inline const char* NoticeFormat() { return MV_TEXT("%d"); }

}  // namespace pvp_texts

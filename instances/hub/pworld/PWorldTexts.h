#pragma once
// Texts of the instance-map activities kept scrambled in the binary (each
// function gives the text): formats, image paths and the stage panel.
#include "framework/Unscrambler.h"

namespace pworld_texts {

// The tips of the named result codes (the name or text given).
inline const char* NamedCodeFormat() { return MV_TEXT("%s"); }
inline const char* NamedTextFormat() { return MV_TEXT("%s"); }
// The one-value formats of the report dialogs and the serial counters.
inline const char* OpenCloseFormat() { return MV_TEXT("%d"); }
// The stage's remaining time: minutes, seconds.
inline const char* StageTimeFormat() { return MV_TEXT("%02d:%02d"); }
// The stage panel control.
inline const char* StagePanel() { return MV_TEXT("UI.gameui.wuzi.board"); }
// The stage images (the two sketch-map stones are named in the clear).
inline const char* MarkerImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\marker.gsa"); }
inline const char* HitFlashImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\hit.gsa"); }
inline const char* LeaderImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\leader.gsa"); }
inline const char* CrownImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\crown.gsa"); }
inline const char* BarGlowImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\barglow.gsa"); }
inline const char* Bar1Image() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\bar1.gsa"); }
inline const char* Bar2Image() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\bar2.gsa"); }
inline const char* StrikeDigitsImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\strike.gsa"); }
inline const char* BombDigitsImage() { return MV_TEXT("Res\\UIRes\\Activities\\WuZi\\bomb.gsa"); }

}  // namespace pworld_texts

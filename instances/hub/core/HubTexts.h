#pragma once
// The hub's texts kept scrambled in the binary (each function gives the text): paths, the in-game UI page, formats and the names
// of six script functions.
#include "framework/Unscrambler.h"

namespace hub_texts {

// The count backgrounds of the common item icon: one, two, three digits.
inline const char* NumberImage1() { return MV_TEXT("Res\\UIRes\\Common\\ItemNum1.gsa"); }
inline const char* NumberImage2() { return MV_TEXT("Res\\UIRes\\Common\\ItemNum2.gsa"); }
inline const char* NumberImage3() { return MV_TEXT("Res\\UIRes\\Common\\ItemNum3.gsa"); }
// The UI page of the game itself: held post-board events wait for it.
inline const char* GamePage() { return MV_TEXT("gameui"); }
// UI event 244: A, G, H, B, I, J, C, D, K.
inline const char* PostBoardFormat() { return MV_TEXT("%d,%d,%d,%d,%d,%d,%d,%d,%d"); }
// The post-board tip (widget 1207): capped, counting, none yet.
inline const char* BoardTipCapped() { return MV_TEXT("已达上限：%d"); }
inline const char* BoardTipCount() { return MV_TEXT("当前累计：%d"); }
inline const char* BoardTipNone() { return MV_TEXT("当前累计：%d"); }
// Tips of the instance channel.
inline const char* TipFullParty() { return MV_TEXT("队伍人数不足%d人"); }
inline const char* TipNamed() { return MV_TEXT("%s"); }
inline const char* TipValue() { return MV_TEXT("%d"); }
// The debug line of an instance reply of type 0.
inline const char* StateLine() { return MV_TEXT("PWorld state reply"); }
// The effect an NPC actor carries, and the one a sent rose plays on the player.
inline const char* ActorEffect() { return MV_TEXT("TX60_31200.eff"); }
inline const char* RoseEffect() { return MV_TEXT("TX60_31201.eff"); }
// The 64-bit experience of the report script functions.
inline const char* XpFormat() { return MV_TEXT("%lld"); }

// The six script functions whose names are kept scrambled, in their
// registration order.
inline const char* FnMapState() { return MV_TEXT("lua_PWorld_GetMapState"); }
inline const char* FnTimeLimit() { return MV_TEXT("lua_PWorld_GetLevelTimeLimit"); }
inline const char* FnAskState() { return MV_TEXT("lua_PWorld_AskState"); }
inline const char* FnAskQuery() { return MV_TEXT("lua_PWorld_AskQuery"); }
inline const char* FnDefenceReport() { return MV_TEXT("lua_PWorld_GetDefenceReport"); }
inline const char* FnXpReport() { return MV_TEXT("lua_PWorld_GetXpReport"); }

}  // namespace hub_texts

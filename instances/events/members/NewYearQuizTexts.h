#pragma once
// The new-year quiz's texts stored scrambled: its UI event formats, the
// roll window's name, the pictures and the keys of the quiz table.
#include "framework/Unscrambler.h"

namespace newyear_texts {

inline const char* RollStrip() { return MV_TEXT("Res/UIRes/Realmworks/NewYearFor2012/roll_change.gsa"); }
inline const char* FaceStrip() { return MV_TEXT("Res/UIRes/Realmworks/NewYearFor2012/rollresult.gsa"); }
inline const char* RightPicture() { return MV_TEXT("Res/UIRes/Realmworks/NewYearFor2012/answer_right.gsa"); }
inline const char* WrongPicture() { return MV_TEXT("Res/UIRes/Realmworks/NewYearFor2012/answer_wrong.gsa"); }

// UI events 226, 227 and 228 (a flag), 229 (floor, time, second) and 86
// (window, shown).
inline const char* FlagFormat() { return MV_TEXT("%d"); }
inline const char* ClimbingInfoFormat() { return MV_TEXT("%d,%d,%d"); }
inline const char* ShowWindowFormat() { return MV_TEXT("'%s',%d"); }
inline const char* RollWindow() { return MV_TEXT("NewYearRollDlg"); }

// The keys of the table lua_GetNewYearQuizForMeInfo gives, one per text of
// the question's row.
inline const char* QuizKey(int nIndex) {
  switch (nIndex) {
    case 0: return MV_TEXT("szText1");
    case 1: return MV_TEXT("szText2");
    case 2: return MV_TEXT("szText3");
    default: return MV_TEXT("szText4");
  }
}

// The NPC gift notice: reminder 55209 with (face, title, action).
inline const char* GiftNoticeFormat() { return "%d %s %s"; }
inline const char* UnknownNpc() { return "未知NPC"; }

}  // namespace newyear_texts

#pragma once
// The evaluation's texts kept scrambled in the binary: image names and their
// path format, UI event formats, the script function names and the control
// paths of the evaluation screen.
#include "framework/Unscrambler.h"
#include "instances/hub/estimation/EstimationImages.h"

namespace estimation_texts {

// Pictures: every name goes through the path format.
inline const char* ImagePathFormat() { return MV_TEXT("Res\\UIRes\\PWorldEstimation\\%s.gsa"); }
// The names of the pictures made at construction, by EstimationImage.
inline const char* ImageName(int i) {
  switch (i) {
    case EST_IMG_CHEST_FREE: return MV_TEXT("ChestFree");
    case EST_IMG_CHEST_PAID: return MV_TEXT("ChestPaid");
    case EST_IMG_COUNT_BACK: return MV_TEXT("ItemCountBack");
    case EST_IMG_STAMP: return MV_TEXT("Stamp");
    case EST_IMG_DIGITS_SMALL: return MV_TEXT("DigitsSmall");
    case EST_IMG_DIGITS_LARGE: return MV_TEXT("DigitsLarge");
    case EST_IMG_PLACEHOLDER: return MV_TEXT("Placeholder");
    case EST_IMG_LEVEL_1: return MV_TEXT("Level1");
    case EST_IMG_LEVEL_2: return MV_TEXT("Level2");
    case EST_IMG_LEVEL_3: return MV_TEXT("Level3");
    case EST_IMG_OPTION_1: return MV_TEXT("Option1");
    case EST_IMG_OPTION_2: return MV_TEXT("Option2");
    case EST_IMG_OPTION_3: return MV_TEXT("Option3");
    case EST_IMG_OPTION_4: return MV_TEXT("Option4");
    case EST_IMG_LOCK: return MV_TEXT("Lock");
    case EST_IMG_FRAME_FREE: return MV_TEXT("SlotFrameFree");
    case EST_IMG_FRAME_PAID: return MV_TEXT("SlotFramePaid");
    case EST_IMG_FLASH: return MV_TEXT("Flash");
    case EST_IMG_STREAK: return MV_TEXT("RowStreak");
    case EST_IMG_ROW_FLASH: return MV_TEXT("RowFlash");
    case EST_IMG_ROW_SPARKLE: return MV_TEXT("RowSparkle");
    case EST_IMG_RESULT_SPARKLE: return MV_TEXT("ResultSparkle");
    default: return nullptr;
  }
}

inline const char* BossPicturePath() { return MV_TEXT("Res\\UIRes\\BossPic\\%d.gsa"); }

// The debug lines of instance replies.
inline const char* LogReplyType() { return MV_TEXT("收到副本消息，/C16 stPWorldS.chCmdType ： %d"); }
inline const char* LogEstimation() { return MV_TEXT("/C16 收到副本完成总评价，完成状态为%d"); }
inline const char* LogCountdown() { return MV_TEXT("/C16 收到副本完成总评价，完成状态为 1 , 开始 5s 倒计时"); }

// UI event formats.
inline const char* SettingAlone() { return MV_TEXT("%d"); }
inline const char* SettingMember() { return MV_TEXT("%d,-1"); }
inline const char* SettingChosen() { return MV_TEXT("%d,%d,%d,%d,%d,%d"); }
inline const char* SettingAnnounced() { return MV_TEXT("%d,%d,%d,%d,%d"); }
inline const char* OpenEstimation() { return MV_TEXT("%d,%d"); }
inline const char* UpdateEstimation() { return MV_TEXT("%d,%d"); }
inline const char* RewardRandingOver() { return MV_TEXT("%d,%d"); }

// The type-6 notice and the level announcement.
inline const char* RewardNoticePrefix() { return MV_TEXT("/C34获得副本奖励：/C00"); }
inline const char* AnnounceFormat() { return MV_TEXT("/C30%s /C00选择了 %s 的 /C34%s /C00难度"); }
inline const char* LevelText(int nIndex) {
  switch (nIndex) {
    case 0: return MV_TEXT("1★");
    case 1: return MV_TEXT("2★");
    case 2: return MV_TEXT("3★");
    default: return MV_TEXT("4★");
  }
}

// Criterion texts (drawn with the digit strips: digits and '*', '=', '-', ':', 'c').
inline const char* TimeHms() { return MV_TEXT("%d:%02d:%02d"); }
inline const char* TimeMs() { return MV_TEXT("%02d:%02d"); }
inline const char* CriterionThree() { return MV_TEXT("%d*%d=%d"); }
inline const char* CriterionTwo() { return MV_TEXT("%d*%d"); }

// The evaluation screen.
inline const char* DialogControl() { return MV_TEXT("PWorldEstimation"); }
inline const char* ShakenControl() { return MV_TEXT("PWorldEstimation.Back"); }
inline const char* LevelExtraFormat() { return MV_TEXT("%d"); }
inline const char* TimeFailedText() { return MV_TEXT("超时"); }
inline const char* LeftDefault() { return MV_TEXT("0"); }
inline const char* RightDefault() { return MV_TEXT("0"); }
inline const char* LeftFinalFormat() { return MV_TEXT("%s"); }
inline const char* RewardAmountFormat() { return MV_TEXT("%d"); }
inline const char* CountdownShort() { return MV_TEXT("%s"); }
inline const char* CountdownDraws() { return MV_TEXT("剩余免费抽奖次数：%d  %s"); }

// The reward wheels.
inline const char* WheelControl() { return MV_TEXT("PWorldReward"); }
inline const char* CountFormat() { return MV_TEXT("%d"); }
inline const char* NoTipText() { return MV_TEXT("奖励物品"); }


}  // namespace estimation_texts

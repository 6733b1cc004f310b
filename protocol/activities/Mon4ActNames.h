#pragma once
// The names the activity bundle keeps stored scrambled: its script
// functions, the keys and key formats of the tables it hands the scripts,
// widget paths and texts. Code names them by these constants (only the
// scrambled bytes reach the plug-in); tests and scenarios use the texts.
#include "framework/Unscrambler.h"

namespace mon4act_names {

// Script functions, in the order they are registered (the lottery's
// opening seconds are registered twice under one name).
inline constexpr auto kFnSignIn = ::Scramble("lua_Mon4Act_SignIn");
inline constexpr auto kFnGetSignInfo = ::Scramble("lua_Mon4Act_GetSignInfo");
inline constexpr auto kFnQuerySign = ::Scramble("lua_Mon4Act_QuerySign");
inline constexpr auto kFnGetSignCalendar = ::Scramble("lua_Mon4Act_GetSignCalendar");
inline constexpr auto kFnQueryVote = ::Scramble("lua_Mon4Act_QueryVote");
inline constexpr auto kFnSubmitVote = ::Scramble("lua_Mon4Act_SubmitVote");
inline constexpr auto kFnGetVoteInfo = ::Scramble("lua_Mon4Act_GetVoteInfo");
inline constexpr auto kFnGetLotteryInfo = ::Scramble("lua_Mon4Act_GetLotteryInfo");
inline constexpr auto kFnTest = ::Scramble("lua_Mon4Act_Test");
inline constexpr auto kFnGetActPhase = ::Scramble("lua_Mon4Act_GetActPhase");
inline constexpr auto kFnGetVoteActId = ::Scramble("lua_Mon4Act_GetVoteActId");
inline constexpr auto kFnGetLotteryOpenSec = ::Scramble("lua_Mon4Act_GetLotteryOpenSec");
inline constexpr auto kFnGetLotteryEndSec = ::Scramble("lua_Mon4Act_GetLotteryEndSec");
inline constexpr auto kFnQueryLottery = ::Scramble("lua_Mon4Act_QueryLottery");
inline constexpr auto kFnChooseLottery = ::Scramble("lua_Mon4Act_ChooseLottery");
inline constexpr auto kFnGetHistoryInfo = ::Scramble("lua_Mon4Act_GetHistoryInfo");
inline constexpr auto kFnQueryHistory = ::Scramble("lua_Mon4Act_QueryHistory");
inline constexpr auto kFnDrawLottery = ::Scramble("lua_Mon4Act_DrawLottery");
inline constexpr auto kFnGetSummerPhase = ::Scramble("lua_Mon4Act_GetSummerPhase");
inline constexpr auto kFnStop = ::Scramble("lua_Mon4Act_Stop");
inline constexpr auto kFnLeaveState = ::Scramble("lua_Mon4Act_LeaveState");
inline constexpr auto kFnShowText = ::Scramble("lua_Mon4Act_ShowText");
inline constexpr auto kFnQueryOp4 = ::Scramble("lua_Mon4Act_QueryOp4");
inline constexpr auto kFnNothing = ::Scramble("lua_Mon4Act_Nothing");
inline constexpr auto kFnQueryExam = ::Scramble("lua_Mon4Act_QueryExam");
inline constexpr auto kFnQueryStart = ::Scramble("lua_Mon4Act_QueryStart");
inline constexpr auto kFnQueryProgress = ::Scramble("lua_Mon4Act_QueryProgress");
inline constexpr auto kFnQuerySubmitCount = ::Scramble("lua_Mon4Act_QuerySubmitCount");
inline constexpr auto kFnSubmitExam = ::Scramble("lua_Mon4Act_SubmitExam");
inline constexpr auto kFnGetPlayerMode = ::Scramble("lua_Mon4Act_GetPlayerMode");
inline constexpr auto kFnCanEnterState = ::Scramble("lua_Mon4Act_CanEnterState");
inline constexpr auto kFnGetProgressValue = ::Scramble("lua_Mon4Act_GetProgressValue");
inline constexpr auto kFnGetEventTexts = ::Scramble("lua_Mon4Act_GetEventTexts");
inline constexpr auto kFnQueryRanking = ::Scramble("lua_Mon4Act_QueryRanking");
inline constexpr auto kFnGetRanking = ::Scramble("lua_Mon4Act_GetRanking");
inline constexpr auto kFnSubmitItem = ::Scramble("lua_Mon4Act_SubmitItem");
inline constexpr auto kFnGetLevel = ::Scramble("lua_Mon4Act_GetLevel");
inline constexpr auto kFnSetExamFlag = ::Scramble("lua_Mon4Act_SetExamFlag");
inline constexpr auto kFnGetAreaFlag = ::Scramble("lua_Mon4Act_GetAreaFlag");
inline constexpr auto kFnAlarm = ::Scramble("lua_Mon4Act_Alarm");

// Widgets whose paths are kept scrambled.
inline constexpr auto kWgtExamEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnExamEnter");
inline constexpr auto kWgtExamDlg = ::Scramble("UI.gameui.ExamDlg");
inline constexpr auto kWgtRankEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnRankEnter");
inline constexpr auto kWgtRankDlg = ::Scramble("UI.gameui.RankDlg");
inline constexpr auto kWgtSubmitEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnSubmitEnter");
inline constexpr auto kWgtSubmitDlg = ::Scramble("UI.gameui.SubmitDlg");
inline constexpr auto kWgtTextEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnTextEnter");
inline constexpr auto kWgtVoteEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnVoteEnter");
inline constexpr auto kWgtSummerEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnSummerEnter");
inline constexpr auto kWgtGiftEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnGiftEnter");
inline constexpr auto kWgtAutumnEnter = ::Scramble("UI.gameui.AllGetSomethingDlg.btnAutumnEnter");
inline constexpr auto kWgtAlarmNew = ::Scramble("UI.gameui.AllGetSomethingDlg.btnAlarmEnter.eff");
inline constexpr auto kWgtAwardTip = ::Scramble("UI.gameui.AwardTipDlg");
inline constexpr auto kWgtAwardTipText = ::Scramble("UI.gameui.AwardTipDlg.labelTip");

// The award tip: the award's number and name.
inline constexpr auto kFmtAwardTip = ::Scramble("第%d个奖励：%s");

// Keys of the sign-in tables.
inline constexpr auto kKeyDays = ::Scramble("nDays");
inline constexpr auto kFmtCalYear = ::Scramble("nYear%d");
inline constexpr auto kFmtCalMonth = ::Scramble("nMonth%d");
inline constexpr auto kFmtCalDay = ::Scramble("nDay%d");
inline constexpr auto kFmtCalStatus = ::Scramble("nStatus%d");
inline constexpr auto kKeyRepNum = ::Scramble("nNum");
inline constexpr auto kFmtRepYear = ::Scramble("nYear%d");
inline constexpr auto kFmtRepMonth = ::Scramble("nMonth%d");
inline constexpr auto kFmtRepDay = ::Scramble("nDay%d");
inline constexpr auto kFmtRepValue = ::Scramble("nValue%d");
inline constexpr auto kFmtRepBit = ::Scramble("nBit%d");

// Keys of the vote, lottery and history tables; %d counts from 0 unless
// a key names entries 1..20 or classes 1..4.
inline constexpr auto kFmtDateMonth = ::Scramble("nMon%d");
inline constexpr auto kFmtDateDay = ::Scramble("nDay%d");
inline constexpr auto kFmtDateHour = ::Scramble("nHour%d");
inline constexpr auto kFmtDateMinute = ::Scramble("nMin%d");
inline constexpr auto kFmtEntryName = ::Scramble("szName%d");
inline constexpr auto kFmtEntryText = ::Scramble("szText%d");
inline constexpr auto kKeyVoteValue = ::Scramble("nVoteValue");
inline constexpr auto kKeySetNum = ::Scramble("nSetNum");
inline constexpr auto kFmtVoteSet = ::Scramble("szSet%d_%d");
inline constexpr auto kKeyActId = ::Scramble("nActId");
inline constexpr auto kKeyDrawNum = ::Scramble("nDrawNum");
inline constexpr auto kFmtDrawName = ::Scramble("szDrawName%d");
inline constexpr auto kFmtDrawValue = ::Scramble("szDrawValue%d");
inline constexpr auto kFmtSetNo = ::Scramble("nSetNo%d");
inline constexpr auto kFmtSetClass = ::Scramble("nSetClass%d");
inline constexpr auto kFmtSetName = ::Scramble("szSetName%d_%d");
inline constexpr auto kFmtSetMatch = ::Scramble("nSetMatch%d_%d");
inline constexpr auto kFmtSetPrize = ::Scramble("nSetPrize%d");
inline constexpr auto kFmtSetFlag = ::Scramble("nSetFlag%d");
inline constexpr auto kFmtClassSecond = ::Scramble("nSecond%d");
inline constexpr auto kFmtClassPrize = ::Scramble("nPrize%d");
inline constexpr auto kKeyHistNum = ::Scramble("nNum");
inline constexpr auto kFmtHistYear = ::Scramble("h%d_nYear%d");
inline constexpr auto kFmtHistMonth = ::Scramble("h%d_nMon%d");
inline constexpr auto kFmtHistDay = ::Scramble("h%d_nDay%d");
inline constexpr auto kFmtHistDraw = ::Scramble("h%d_szDraw%d");
inline constexpr auto kFmtHistSetNum = ::Scramble("h%d_nSetNum");
inline constexpr auto kFmtHistSetNo = ::Scramble("h%d_nSetNo%d");
inline constexpr auto kFmtHistSetClass = ::Scramble("h%d_nSetClass%d");
inline constexpr auto kFmtHistSetName = ::Scramble("h%d_szSet%d_%d");
inline constexpr auto kFmtHistSetMatch = ::Scramble("h%d_nMatch%d_%d");
inline constexpr auto kFmtHistSetPrize = ::Scramble("h%d_nPrize%d");
inline constexpr auto kFmtHistSetFlag = ::Scramble("h%d_nFlag%d");
// An entry without an item row, and an entry's value.
inline constexpr auto kTxtNoEntry = ::Scramble("暂无");
inline constexpr auto kFmtEntryValue = ::Scramble("%d");

// Keys of the progress event's texts.
inline constexpr auto kFmtEventText = ::Scramble("szText%d");

}  // namespace mon4act_names

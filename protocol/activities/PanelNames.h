#pragma once
// The names the activity side panel and the map trackers keep stored
// scrambled: formats of their UI events, script-function names, table
// keys, texts and a widget path. Code names them by these constants (only
// the scrambled bytes reach the plug-in); tests and scenarios use the texts.
#include "framework/Unscrambler.h"

namespace panel_names {

// Panel event 408 with four, five and six integers.
inline constexpr auto kFmt4 = ::Scramble("%d,%d,%d,%d");
inline constexpr auto kFmt5 = ::Scramble("%d,%d,%d,%d,%d");
inline constexpr auto kFmt6 = ::Scramble("%d,%d,%d,%d,%d,%d");
// The UI state the panel's gains are shown in.
inline constexpr auto kGameState = ::Scramble("GameUI");
// The level-3 log line of a kind-3 record with a zero value.
inline constexpr auto kFmtZeroValues = ::Scramble("activity values %d %d %d %d %d");
// The notice naming a character (style 55152).
inline constexpr auto kFmtNameNotice = ::Scramble("%s");

// Harvest report table: line keys, value formats, sign words, placeholder.
inline constexpr auto kFmtLineKey = ::Scramble("%s%d");
inline constexpr auto kKeyItem = ::Scramble("szItem");
inline constexpr auto kKeyValue = ::Scramble("szValue");
inline constexpr auto kFmtItem = ::Scramble("%s x%d");
inline constexpr auto kFmtValue = ::Scramble("%s%lld");
inline constexpr auto kSignPlus = ::Scramble("+");
inline constexpr auto kSignMinus = ::Scramble("-");
inline constexpr auto kPlaceholder = ::Scramble("-");
inline constexpr auto kKeyTotal = ::Scramble("iTotal");
inline constexpr auto kKeyValue1 = ::Scramble("iValue1");
inline constexpr auto kKeyValue2 = ::Scramble("iValue2");
// Script report table.
inline constexpr auto kKeyKind = ::Scramble("iKind");
inline constexpr auto kKeyFirstCount = ::Scramble("iFirstCount");
inline constexpr auto kKeyFirst = ::Scramble("iFirst%d");
inline constexpr auto kKeySecondCount = ::Scramble("iSecondCount");
inline constexpr auto kKeySecond = ::Scramble("iSecond%d");

// World Cup tables and texts.
inline constexpr auto kKeyGroupName = ::Scramble("szGroup");
inline constexpr auto kKeyTeamId = ::Scramble("iTeam%d");
inline constexpr auto kKeyTeamName = ::Scramble("szTeam%d");
inline constexpr auto kKeyTeamPoints = ::Scramble("iPoints%d");
inline constexpr auto kKeyPlace = ::Scramble("iPlace");
inline constexpr auto kKeyPlaceText = ::Scramble("szPlace");
inline constexpr auto kKeyCounter = ::Scramble("iCounter%d");
inline constexpr auto kKeyPickText = ::Scramble("szPick");
inline constexpr auto kKeyHistory = ::Scramble("szHistory");
inline constexpr auto kKeyPick = ::Scramble("iPick");
inline constexpr auto kKeyTeam = ::Scramble("iTeam");
inline constexpr auto kKeyName = ::Scramble("szName");
inline constexpr auto kKeyValueInt = ::Scramble("iValue");
inline constexpr auto kKeyRank = ::Scramble("iRank");
inline constexpr auto kKeyStages = ::Scramble("szStages");
inline constexpr auto kKeyNote = ::Scramble("szNote");
inline constexpr auto kKeyPickCount = ::Scramble("iPickCount");
inline constexpr auto kKeySelected = ::Scramble("iSelected");
inline constexpr auto kKeySelectedName = ::Scramble("szSelected");
inline constexpr auto kPlace1 = ::Scramble("冠军");
inline constexpr auto kPlace2 = ::Scramble("亚军");
inline constexpr auto kPlace3 = ::Scramble("季军");
inline constexpr auto kNoPick = ::Scramble("尚未竞猜");
inline constexpr auto kPickPrefix = ::Scramble("竞猜：");
inline constexpr auto kPickSuffix = ::Scramble("");
inline constexpr auto kLinePrefix = ::Scramble("  ");
inline constexpr auto kSeparator = ::Scramble("\n");
inline constexpr auto kStagePrefix = ::Scramble("[");
inline constexpr auto kStageSuffix = ::Scramble("]");
inline constexpr auto kHistoryEnd = ::Scramble("");
inline constexpr auto kNoteSeparator = ::Scramble("：");

// The trackers' script functions whose names are stored scrambled.
inline constexpr auto kFnHuShenTaiReport = ::Scramble("lua_GetHuShenTaiReport");
inline constexpr auto kFnHuShenTaiLeave = ::Scramble("lua_LeaveHuShenTai");
inline constexpr auto kFnTianYuanReport = ::Scramble("lua_GetTianYuanReport");
inline constexpr auto kFnTianYuanLeave = ::Scramble("lua_LeaveTianYuan");
// Formats of the trackers' UI events and report totals.
inline constexpr auto kFmtOne = ::Scramble("%d");
inline constexpr auto kFmtTwo = ::Scramble("%d,%d");
inline constexpr auto kFmtGainPair = ::Scramble("%lld,%d");
inline constexpr auto kFmtTotal = ::Scramble("%lld");
// The control that activity 18 shows and hides.
inline constexpr auto kWgtRelation = ::Scramble("UI.gameui.TianYuanXianZongDlg");

}  // namespace panel_names

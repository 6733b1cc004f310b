#pragma once
// One property of a host UI control, passed to IUIControl::SetVar / GetVar.
#include <string>

struct stUIVar {
  int nProp = 10;
  int nIndex = 0;
  double dValue = -1.0;
  std::string strValue;
};

// Property ids the modules pass (the value field each one uses).
enum : int {
  UIVAR_TEXT = 400,        // strValue, set and read
  UIVAR_TEXT2 = 406,       // strValue, set (a list row's text)
  UIVAR_TEXT3 = 409,       // strValue, set; empty clears it
  UIVAR_SHOWN = 209,       // dValue 1.0 / 0.0, set and read
  UIVAR_MARK = 205,        // dValue 1.0 / 0.0, set (a state mark, e.g. a name accepted)
  UIVAR_TIP = 413,         // strValue, set (the control's tip text)
  UIVAR_CHECK = 206,       // dValue, set to 0.0
  UIVAR_RESET = 301,       // dValue, set to 0.0
  UIVAR_ENABLE = 45,       // dValue 1.0 on a button
  UIVAR_COUNT = 32,        // dValue, an integer count
  UIVAR_READ_A = 303,      // dValue, read
  UIVAR_READ_B = 304,      // dValue, read
  UIVAR_POSITION = 34,     // dValue; nIndex 0 x, 1 y, 2 extent
};

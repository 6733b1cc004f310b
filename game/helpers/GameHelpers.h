#pragma once
// Small helpers the game-logic files share: text lines of a file, GBK-safe
// cutting, and registering a table of script functions.
#include <cstddef>
#include <string>
#include <vector>

#include "host/ui/GameUI.h"

// The lines of a text, without their line ends ("\n" or "\r\n"); a line is
// never split however long it is.
std::vector<std::string> SplitTextLines(const std::string& strData);

// At most nMaxBytes of the text, never ending inside a double-byte character.
std::string CutGbkText(const std::string& strText, std::size_t nMaxBytes);

struct stScriptFuncEntry {
  const char* szName;
  ScriptFunc pFunc;
};

template <std::size_t N>
void RegisterScriptFuncs(IGameUI* pUI, const stScriptFuncEntry (&entries)[N], int nModuleId) {
  if (pUI == nullptr) return;
  for (const stScriptFuncEntry& entry : entries) pUI->RegisterScriptFunc(entry.szName, entry.pFunc, nModuleId);
}

#include "framework/HeaderTexts.h"

#include "framework/Unscrambler.h"

namespace {
const char* g_szHeaderTexts[kHeaderTextCount] = {};

struct HeaderTextLoader {
  HeaderTextLoader() { InitHeaderTexts(); }
};
HeaderTextLoader g_headerTextLoader;
}  // namespace

void InitHeaderTexts() {
  g_szHeaderTexts[0] = MV_TEXT("/C00");  // normal text; quality 0 and 1
  g_szHeaderTexts[1] = MV_TEXT("/C02");  // quality 2
  g_szHeaderTexts[2] = MV_TEXT("/C05");  // quality 3
  g_szHeaderTexts[3] = MV_TEXT("/C07");  // quality 4
  g_szHeaderTexts[4] = "/C42";
  g_szHeaderTexts[5] = MV_TEXT("/C03");  // the line after "/C42"
  g_szHeaderTexts[6] = MV_TEXT("/C04");  // labels of unlimited values
  g_szHeaderTexts[7] = MV_TEXT("/C06");  // skill labels
}

const char* HeaderText(int nNumber) {
  if (nNumber < 1 || nNumber > kHeaderTextCount) return "";
  const char* szText = g_szHeaderTexts[nNumber - 1];
  return szText ? szText : "";
}

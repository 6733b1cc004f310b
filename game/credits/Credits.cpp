/*
 * Loads the credits file once, at construction, sorting each line into a numeric setting or a line
 * of text, and keeps both for callers to read. Restart rewinds the roll and marks the lines as
 * shown. Tick is separate from the text: it counts updates and sends the announcement to the UI
 * and the other modules.
 */
#include "game/credits/Credits.h"

#include <cstdlib>

#include "framework/kernel.h"
#include "game/helpers/GameHelpers.h"
#include "host/ui/GameUI.h"
#include "host/libs/ImageLib.h"
#include "platform/Files.h"

namespace {
// Announced once for the life of the process.
bool g_bAnnounced = false;
constexpr int kAnnounceTick = 10;
constexpr std::size_t kMaxLine = 255;

// Gives the key a setting has in the file. The default branch stands for CREDIT_LOOP, so a new
// enum value needs its own case here, or it would answer to the same key.
const char* SettingName(int n) {
  switch (n) {
    case CCredits::CREDIT_X: return MV_TEXT("PosX");
    case CCredits::CREDIT_Y: return MV_TEXT("PosY");
    case CCredits::CREDIT_WIDTH: return MV_TEXT("Width");
    case CCredits::CREDIT_HEIGHT: return MV_TEXT("Height");
    case CCredits::CREDIT_LINE_HEIGHT: return MV_TEXT("LineHeight");
    case CCredits::CREDIT_SPEED: return MV_TEXT("Speed");
    case CCredits::CREDIT_FONT_SIZE: return MV_TEXT("FontSize");
    case CCredits::CREDIT_COLOR: return MV_TEXT("Color");
    case CCredits::CREDIT_START_Y: return MV_TEXT("StartY");
    case CCredits::CREDIT_ROLL_Y: return MV_TEXT("RollY");
    case CCredits::CREDIT_INTERVAL: return MV_TEXT("Interval");
    case CCredits::CREDIT_FADE_IN: return MV_TEXT("FadeIn");
    case CCredits::CREDIT_FADE_OUT: return MV_TEXT("FadeOut");
    default: return MV_TEXT("Loop");
  }
}
}  // namespace

CCredits::CCredits(IModule* pOwner, IGameUI* pUI, IDrawDevice* pDrawDevice) : m_pOwner(pOwner), m_pUI(pUI) {
  Read();
  if (pDrawDevice != nullptr) {
    m_pImages[0] = CreateIImageByPath(pDrawDevice, MV_TEXT("res\\uires\\uifile\\credit_bg.tga"), 0, 0, 0);
    m_pImages[1] = CreateIImageByPath(pDrawDevice, MV_TEXT("res\\uires\\uifile\\credit_logo.tga"), 0, 0, 0);
  }
}

CCredits::~CCredits() {
  for (IImage*& pImage : m_pImages) {
    if (pImage != nullptr) pImage->Release();
    pImage = nullptr;
  }
}

void CCredits::Read() {
  std::string strData;
  if (!platform::ReadWholeFile(MV_TEXT("res\\uires\\uifile\\credit.txt"), strData)) return;
  for (std::string strLine : SplitTextLines(strData)) {
    // Cut before the split, so a setting line is bound by the same 255 bytes.
    if (strLine.size() > kMaxLine) strLine = CutGbkText(strLine, kMaxLine);
    const std::size_t nSplit = strLine.find('=');
    bool bSetting = false;
    if (nSplit != std::string::npos) {
      const std::string strKey = strLine.substr(0, nSplit);
      for (int i = 0; i < CREDIT_SETTING_COUNT && !bSetting; ++i) {
        if (strKey == SettingName(i)) {
          // strtol yields 0 for text that is no number; a later line with the same key overwrites
          // the earlier one.
          m_nSettings[i] = static_cast<int>(std::strtol(strLine.c_str() + nSplit + 1, nullptr, 10));
          bSetting = true;
        }
      }
    }
    // A line with an unknown key is kept whole as text, '=' included.
    if (!bSetting) m_lines.push_back({strLine, false});
  }
}

void CCredits::Restart() {
  for (stLine& line : m_lines) line.bShown = true;
  m_nSettings[CREDIT_ROLL_Y] = m_nSettings[CREDIT_START_Y];
}

void CCredits::Tick() {
  if (g_bAnnounced) return;
  // With the count at 9 this still returns; at 10 it goes on.
  if (++m_nTicks < kAnnounceTick) return;
  g_bAnnounced = true;
  if (m_pUI != nullptr) m_pUI->FireUIEvent(178, MV_TEXT("%d"), 0);
  if (m_pOwner != nullptr) m_pOwner->PostGlobalEvent(2200, 11, 0, 0, 0, 0, false);
}

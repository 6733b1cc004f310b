#pragma once
// The credits roll: its text lines and settings from
// "res\uires\uifile\credit.txt", two images, and the one-time announcement
// of the credits to the UI after start.
#include <string>
#include <vector>

class IModule;
class IGameUI;
class IDrawDevice;
class IImage;

class CCredits {
 public:
  // The settings a "key=value" line of the file may set.
  enum Setting : int {
    CREDIT_X, CREDIT_Y, CREDIT_WIDTH, CREDIT_HEIGHT, CREDIT_LINE_HEIGHT, CREDIT_SPEED, CREDIT_FONT_SIZE,
    CREDIT_COLOR, CREDIT_START_Y, CREDIT_ROLL_Y, CREDIT_INTERVAL, CREDIT_FADE_IN, CREDIT_FADE_OUT, CREDIT_LOOP,
    CREDIT_SETTING_COUNT
  };
  struct stLine {
    std::string strText;
    bool bShown = false;
  };

  CCredits(IModule* pOwner, IGameUI* pUI, IDrawDevice* pDrawDevice);
  ~CCredits();
  CCredits(const CCredits&) = delete;
  CCredits& operator=(const CCredits&) = delete;

  // Every line to be shown again, the roll back at its start.
  void Restart();
  // Once per process, on the tenth update: UI event 178 and (2200, 11).
  void Tick();

  int Get(Setting e) const { return m_nSettings[e]; }
  const std::vector<stLine>& Lines() const { return m_lines; }

 private:
  void Read();

  IModule* m_pOwner;
  IGameUI* m_pUI;
  IImage* m_pImages[2] = {nullptr, nullptr};
  int m_nSettings[CREDIT_SETTING_COUNT] = {};
  std::vector<stLine> m_lines;
  int m_nTicks = 0;
};

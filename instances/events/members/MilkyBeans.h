#pragma once
// The Milky-Way's twinkling beans: ten bands over the top third of the
// screen, each bean drawn in its colour's picture strip and stepped one
// frame per draw.
#include <vector>

#include "instances/events/common/ImageSet.h"

struct stMilkyBean {
  int x = 0;
  int y = 0;
  int nColour = 0;  // 0..3: the picture strip
  int nFrame = 0;   // 0..19
};

class CMilkyBeans {
 public:
  static constexpr int kColours = 4;
  static constexpr int kFrames = 20;
  static constexpr int kBands = 10;
  static constexpr int kColumns = 15;

  // Lays the beans out afresh for a screen of w x h (rand() places them);
  // a width below 15 or a height below 30 leaves none.
  void Layout(int nWidth, int nHeight);
  // Draws every bean whose strip loaded, white at alpha 150, then steps
  // its frame.
  void Draw(const CImageSet& strips);
  const std::vector<stMilkyBean>& Beans() const { return m_beans; }
  void Clear() { m_beans.clear(); }

 private:
  std::vector<stMilkyBean> m_beans;
};

#pragma once
// The draw-driven animations of refining and composing: no timer, the
// dialog's draw calls move them. The running phase's counter grows on
// every second draw call of the dialog's controls; its image shows frame
// counter / 2 (less a delay), centred on the control. A phase has ended
// once its image is past its last frame, and at once when the image could
// not be made, so a missing picture never holds the operation up.
#include <vector>

class IDrawDevice;
class IImage;
class IUIControl;

class CDrawnAnimation {
 public:
  // Makes the images of the paths (a path that gives no image leaves its
  // slot empty); images made before are released first.
  void Load(IDrawDevice* pDevice, const char* const* ppPaths, int nCount);
  void Release();
  IImage* Image(int nImage) const;
  int ImageCount() const { return static_cast<int>(m_images.size()); }

  // Every draw call of a dialog control, before it draws.
  void OnDrawCall();
  // A new phase starts from its first frame.
  void StartPhase() { m_nCounter = 0; }
  int Counter() const { return m_nCounter; }
  // The frame of the phase's image, nDelay frames late (negative before
  // it starts).
  int Frame(int nDelay = 0) const { return m_nCounter / 2 - nDelay; }
  // True once the image has shown its last frame nDelay frames late (or
  // has no picture).
  bool Ended(int nImage, int nDelay = 0) const;

  // Draws the phase's frame of the image on the control (nothing before
  // its start; its last frame once it has ended), moved by dx, dy.
  void Draw(int nImage, IUIControl* pControl, int nDelay = 0, int dx = 0, int dy = 0) const;
  // Draws the image's last frame.
  void DrawLast(int nImage, IUIControl* pControl, int dx = 0, int dy = 0) const;

 private:
  void DrawFrame(int nImage, int nFrame, IUIControl* pControl, int dx, int dy) const;

  std::vector<IImage*> m_images;
  int m_nCalls = 0;
  int m_nCounter = 0;
};

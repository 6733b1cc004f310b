#pragma once
// Small value records every module uses: colour, point, the scoped
// cross-process lock, the 64-bit id text and the element id of UI callback
// records. (The UI property record stUIVar lives with the UI interface.)
#include <cstdint>
#include <cstring>
#include <string>

#include "host/ui/UIVar.h"
#include "platform/NamedMutex.h"

// A colour as the host's drawing takes it: the little-endian 32-bit value
// 0xAARRGGBB, i.e. the bytes blue, green, red, alpha in memory.
struct stColor {
  std::uint8_t b = 0;
  std::uint8_t g = 0;
  std::uint8_t r = 0;
  std::uint8_t a = 0;

  constexpr stColor() = default;
  constexpr stColor(int red, int green, int blue, int alpha)
      : b(static_cast<std::uint8_t>(blue)), g(static_cast<std::uint8_t>(green)),
        r(static_cast<std::uint8_t>(red)), a(static_cast<std::uint8_t>(alpha)) {}
  constexpr std::uint32_t ToArgb() const {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | b;
  }
};
static_assert(sizeof(stColor) == 4, "stColor is one 32-bit value");

struct stPoint {
  int x = 0;
  int y = 0;
  constexpr stPoint() = default;
  constexpr stPoint(int nx, int ny) : x(nx), y(ny) {}
};

// A rectangle as drawing code uses it. What the host gives is held to
// +-kDrawCoordinateLimit (far beyond any screen) when it is read, so that
// centring, offsets and proportions computed from it stay inside an int.
constexpr int kDrawCoordinateLimit = 1 << 24;
struct stRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
stRect ClampedRect(int x, int y, int w, int h);
class IUIControl;
stRect ReadControlRect(IUIControl* pControl);
// A position the host gives (the cursor, a screen offset), held the same way.
stPoint ClampedPoint(int x, int y);
class IInputMgr;
stPoint ReadCursorPos(IInputMgr* pInput);  // (0, 0) without an input manager
// The host's item cell with its rectangle held.
struct stItemCell;
stItemCell HeldCell(const stItemCell& cell);

// Holds a named mutex for its lifetime; waits without a time limit. The
// mutex itself belongs to whoever created it.
class CMutexLock {
 public:
  explicit CMutexLock(platform::NamedMutex* pMutex) : m_pMutex(pMutex) {
    if (m_pMutex != nullptr && !platform::WaitNamedMutex(m_pMutex)) m_pMutex = nullptr;
  }
  ~CMutexLock() {
    if (m_pMutex != nullptr) platform::ReleaseNamedMutex(m_pMutex);
  }
  CMutexLock(const CMutexLock&) = delete;
  CMutexLock& operator=(const CMutexLock&) = delete;

 private:
  platform::NamedMutex* m_pMutex;
};

// Signed decimal text of a 64-bit value.
std::string Int64ToString(std::int64_t nValue);

// The first 32-bit field of a UI callback record: the element id (dialog,
// control or container type) the callback was called for. 0 for null.
inline int GetDialogId(const void* pRecord) {
  if (pRecord == nullptr) return 0;
  std::int32_t nId;
  std::memcpy(&nId, pRecord, sizeof nId);
  return nId;
}

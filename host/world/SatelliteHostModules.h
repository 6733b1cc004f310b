#pragma once
// The host modules the item logic's shortcut layouts, new-item bar and cell
// overlays find by key (protocol/Keys.h): the name lookup and the player's
// number behind the skill re-selection, the animation, screen position,
// timer and item-data modules of the new-item bar, and the module whose
// count switches the digit hot keys off.
#include <cstdint>

#include "host/core/Module.h"

// Maps a name to a number (a skill id for the shortcut layouts).
class INameLookup : public IModule {
 public:
  // 0 when the name is unknown.
  virtual int Lookup(const char* szName) = 0;

 protected:
  ~INameLookup() = default;
};

// A number of the player's character that names its own settings.
class IPlayerNumber : public IModule {
 public:
  virtual int GetNumber() = 0;

 protected:
  ~IPlayerNumber() = default;
};

// An animation made by the animation module, placed and drawn by its owner.
class IAnimation {
 public:
  virtual void SetPosition(int x, int y) = 0;
  virtual void Draw() = 0;
  virtual void Release() = 0;

 protected:
  ~IAnimation() = default;
};

class IAnimationMgr : public IModule {
 public:
  // An animation from a file, with its origin, scale (100 = none) and
  // colour; null when the file cannot be loaded.
  virtual IAnimation* CreateAnimation(const char* szPath, int nOriginX, int nOriginY, int nScale, int nReserved,
                                      std::uint32_t nColor) = 0;

 protected:
  ~IAnimationMgr() = default;
};

// Where the UI's drawing origin lies on screen.
class IScreenPosition : public IModule {
 public:
  virtual void GetScreenPosition(int* pX, int* pY) = 0;

 protected:
  ~IScreenPosition() = default;
};

// The host's millisecond timer.
class ITimer : public IModule {
 public:
  virtual std::uint32_t GetNowMs() = 0;

 protected:
  ~ITimer() = default;
};

// The instance data (299 bytes) of an item by its unique id, as the host
// keeps it; null when it has none.
class IItemDataSource : public IModule {
 public:
  virtual const unsigned char* GetItemData(std::int64_t nUid) = 0;

 protected:
  ~IItemDataSource() = default;
};

// A module whose count above 0 takes the digit keys for itself.
class IDigitKeys : public IModule {
 public:
  virtual int GetCount() = 0;

 protected:
  ~IDigitKeys() = default;
};

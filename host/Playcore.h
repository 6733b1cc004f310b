#pragma once
// What the other deliverables call of the game-logic deliverable: the
// game-logic module, registered under "Playcore".
#include <cstdint>

#include "Module.h"

namespace playcore_keys {
constexpr const char* kPlaycore = "Playcore";
}  // namespace playcore_keys

class IPlaycore : public IModule {
 public:
  // Value of a key in the character configuration file; 0 when absent.
  virtual int GetRoleConfig(const char* szKey) = 0;
  // Stores the key and rewrites the file.
  virtual void SetRoleConfig(const char* szKey, int nValue) = 0;
  // The map of the last world entry or map change as the server sent it;
  // 1 after a fall-back to map 1; 0 before the first entry.
  virtual int GetCurMapId() = 0;
  // Round trip to the game server in milliseconds; 0 when unknown. Cheap.
  virtual int GetNetDelay() = 0;
  // Writes {width, height} of the display mode into pOut[0..1]; returns pOut.
  virtual int* GetScreenSize(int* pOut) = 0;
  // Writes {width, height} of the UI into pOut[0..1]; returns pOut.
  virtual int* GetUISize(int* pOut) = 0;
  // The server time in whole seconds, corrected by half the delay.
  virtual std::int64_t GetSyncTime() = 0;
};

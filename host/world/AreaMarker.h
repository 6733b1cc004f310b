#pragma once
// The host's area module (key stored scrambled): a highlighted circle of
// the world that the radar shows.
#include <cstddef>
#include <cstdint>

#include "host/core/Module.h"

#pragma pack(push, 1)
// The module's record; only the circle is read by the plug-ins.
struct stAreaMark {
  std::uint8_t nHostData[16] = {};
  std::int16_t nRadius = 0;  // world units
  std::uint8_t nHostData2[20] = {};
  std::int32_t nX = 0;
  std::int32_t nY = 0;
};
#pragma pack(pop)
static_assert(offsetof(stAreaMark, nRadius) == 16 && offsetof(stAreaMark, nX) == 38 &&
                  offsetof(stAreaMark, nY) == 42,
              "area circle at bytes 16, 38 and 42");

class IAreaMarker : public IModule {
 public:
  virtual bool IsActive() = 0;
  // The record; null when there is none.
  virtual const stAreaMark* GetRecord() = 0;
};

#pragma once
// What the other deliverables call of the map deliverable: the map-data
// module, with the map point that every map view and the instance-world
// hub share and the patrol NPC entry of the scene map's reply. The
// map-data module's key is stored scrambled (protocol/Keys.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string.h>
#include <type_traits>

#include "host/core/Module.h"

class IIconObject;

// Point types (stMapPoint::nType).
enum MapPointType : int {
  MAPPOINT_SCRIPT = 0,
  MAPPOINT_EXIT = 1,
  MAPPOINT_NPC = 2,
  MAPPOINT_TRACKED = 3,
  MAPPOINT_CHARACTER = 4,
  MAPPOINT_LABEL = 5,
  MAPPOINT_PORTRAIT = 6,
};

// Marker flags (stMapPoint::nFlags): the four NPC mark states, the mark a
// view set on a chosen point, and characters in a special form.
enum MapPointFlag : int {
  MAPFLAG_MARK_A = 0x01,
  MAPFLAG_MARK_B = 0x02,
  MAPFLAG_MARK_C = 0x04,
  MAPFLAG_MARK_D = 0x08,
  MAPFLAG_CHOSEN = 0x10,
  MAPFLAG_SPECIAL = 0x20,
};

constexpr std::size_t kMapPointTextSize = 128;

// A point of a map. Fixed and pointer-free: the hub fills arrays of it.
struct stMapPoint {
  std::int32_t nType = 0;
  std::int32_t nSubType = -1;
  std::int32_t nX = 0;  // world units
  std::int32_t nY = 0;
  std::int32_t nFlags = 0;
  std::int32_t nAge = 0;      // ms since a radar label was made
  std::int32_t nId = 0;       // meaning by type
  std::int32_t nOwnerId = 0;  // meaning by type
  char szName[kMapPointTextSize] = {};  // label text, terminated
  char szTip[kMapPointTextSize] = {};   // tooltip text, terminated
  std::uint8_t nExtra = 0;              // the scene map's display flag
};
static_assert(sizeof(stMapPoint) == 292, "the map point is 292 bytes");
static_assert(offsetof(stMapPoint, szName) == 32 && offsetof(stMapPoint, szTip) == 160 &&
                  offsetof(stMapPoint, nExtra) == 288,
              "map point fields at their offsets");
static_assert(std::is_trivially_copyable<stMapPoint>::value, "the map point is copied as bytes");

// Copies at most nWidth - 1 bytes of a text that may lack a terminator
// within nSourceWidth bytes; the field is always terminated.
inline void CopyPointText(char* pField, std::size_t nWidth, const char* szSource, std::size_t nSourceWidth) {
  if (nWidth == 0) return;
  // strnlen stops at the terminator: nothing past it or past the width
  // is read.
  std::size_t n = szSource != nullptr ? ::strnlen(szSource, nSourceWidth) : 0;
  if (n > nWidth - 1) n = nWidth - 1;
  if (n) std::memcpy(pField, szSource, n);
  std::memset(pField + n, 0, nWidth - n);
}
template <std::size_t N>
inline void SetPointText(char (&field)[N], const char* szSource, std::size_t nSourceWidth = N) {
  CopyPointText(field, N, szSource, nSourceWidth);
}

// A cleared point with a type, sub-type, position, name and flags.
inline stMapPoint MakeMapPoint(int nType, int nSubType, int x, int y, const char* szName, int nFlags) {
  stMapPoint point;
  point.nType = nType;
  point.nSubType = nSubType;
  point.nX = x;
  point.nY = y;
  point.nFlags = nFlags;
  if (szName != nullptr) SetPointText(point.szName, szName, std::strlen(szName));
  return point;
}

// One NPC of the scene map's patrol reply: 44 bytes on the wire.
struct stPatrolNpc {
  std::int32_t nId = 0;
  std::int32_t nValue1 = 0;
  std::int32_t nValue2 = 0;
  char szName[32] = {};  // not always terminated
};
static_assert(sizeof(stPatrolNpc) == 44, "the patrol NPC entry is 44 bytes");

class IMapData : public IModule {
 public:
  // The current-map list: the characters, NPCs and tracked actors around
  // the player, rebuilt on a timer.
  virtual int GetPointCount() = 0;
  virtual const stMapPoint* GetPoint(int i) = 0;
  virtual void RebuildPoints() = 0;
  // Draws the point's icon centred on (x, y).
  virtual void DrawPoint(const stMapPoint* pPoint, int x, int y, int nVariant) = 0;
  // The display name of a map (searched by nMapId modulo 10000); a fixed
  // default name for an unknown map; never null. Valid until the next call
  // with another id.
  virtual const char* GetMapName(int nMapId) = 0;
  // The NPC's record of the NPC table, or null.
  virtual const void* GetNpcRecord(int nNpcId) = 0;
  // Clears MAPFLAG_CHOSEN on the map's NPC and exit points.
  virtual void ClearPointMarks(int nMapId) = 0;
  virtual int GetExitCount(int nMapId) = 0;
  virtual stMapPoint* GetExit(int nMapId, int i) = 0;
  // nFilter 0 all NPCs, 1 those with nId % 1000 < 500, 2 the others.
  virtual int GetNpcCount(int nMapId, int nFilter) = 0;
  virtual stMapPoint* FindNpcPoint(int nMapId, const stMapPoint* pKey) = 0;
  virtual stMapPoint* GetNpc(int nMapId, int i, int nFilter) = 0;
  virtual int GetServiceCount(int nMapId) = 0;
  virtual stMapPoint* GetService(int nMapId, int i) = 0;
  virtual IIconObject* GetIcon(int nIconId) = 0;
  // Draws marker icon nIcon turned to the direction, scaled by fScale.
  virtual void DrawDirectionIcon(int nDir, int x, int y, float fScale, int nIcon) = 0;
  virtual void SortByName(int nMapId, char ch) = 0;
  // Adds, replaces or removes a patrol NPC of map 91.
  virtual void UpdatePatrolNpc(const stPatrolNpc* pNpc, bool bClear) = 0;
};

#pragma once
// Records the login manager keeps: the account record, the zone list and
// the role list.
#include <cstdint>
#include <string>
#include <vector>

// Opaque to the login manager: copied in and handed out whole.
struct stAccountInfo {
  unsigned char bytes[382];
};
static_assert(sizeof(stAccountInfo) == 382, "the account record is 382 bytes");

struct stZoneInfo {
  char szAddr[128] = {};  // "host[:port]" or the three-part "name[:port]|addr1[|addr2]"
  char szName[32] = {};
  char szGroup[32] = {};  // may start with a prefix ended by ';' or ':'
  int nZoneId = 0;        // id within its group
  std::string strKey;     // group, separator, id in decimal
  int nWorldZone = 0;     // byte 0 world id, byte 1 zone id; 0 for zones from the script table
};

struct stZoneList {
  std::vector<stZoneInfo> zones;
  int nCurIndex = 0;  // the current zone
};

constexpr int kRoleParts = 19;
constexpr int kNoZone = 80;  // a role's current zone id when it has none

struct stRoleInfo {
  char szName[32] = {};
  std::uint32_t nRoleIdLow = 0;
  std::uint32_t nRoleIdHigh = 0;
  std::int32_t nValue40 = 0;   // kept, not used here
  std::int32_t nZoneNumber = 0;  // the zone chosen at creation
  std::int16_t nLevel = 0;
  std::int8_t nProfession = 0;  // 1 to 3
  std::int8_t nBodyType = 0;    // 1 or 2
  std::int32_t nParts[kRoleParts] = {};    // look-part ids
  std::int32_t nColours[kRoleParts] = {};
  std::uint8_t nUnused = 0;
  char szText[67] = {};       // only in the creation record
  std::int32_t nLookIndex = 0;  // position + 1 in the role-look table, 0 when absent
  std::int32_t nLastLogin = 0;
  std::int32_t nFightCap = 0;
  std::int32_t nCurZoneId = 0;  // kNoZone = none
  std::uint16_t nMapId = 0;
  std::uint8_t nThirdChoice = 0;
  std::int32_t nModelValue = 0;
  std::uint8_t nPrivilege = 0;
};

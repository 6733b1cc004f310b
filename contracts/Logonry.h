#pragma once
// What the other deliverables call of the login deliverable: the login
// manager, found under "LoginMgr" or its second key (stored scrambled,
// protocol/Keys.h), and every record it hands out: the account record, the
// zone list and the role list.
#include <cstdint>
#include <string>
#include <vector>

#include "host/core/Module.h"
#include "protocol/login/Messages.h"

class IRoleModel;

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

// The profession entry FindProfRecord hands out.
constexpr std::size_t kProfEntrySize = 52;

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

class ILoginMgr : public IModule {
 public:
  virtual void SetAccountInfo(const stAccountInfo* pInfo) = 0;
  virtual const stAccountInfo* GetAccountInfo() = 0;
  virtual stZoneList* GetZoneList() = 0;
  virtual void SetRoleListTop(int n) = 0;
  virtual int GetRoleListTop() = 0;
  virtual int GetRoleCount() = 0;
  virtual int GetCurRoleIndex() = 0;
  virtual bool IsVersionChanged() = 0;
  virtual std::string GetExtraText() = 0;
  virtual const stRoleInfo* GetCurRole() = 0;
  virtual stRoleInfo* GetRole(int nIndex) = 0;
  virtual bool DeleteRole(const char* szName) = 0;
  virtual const stRoleInfo* FindRole(const char* szName) = 0;
  virtual void SetLoginText(const char* szText) = 0;
  virtual void SetLoginString(const char* szText) = 0;
  virtual void SetLoginValue(int n) = 0;
  virtual int GetLoginValue() = 0;
  // Sends the message buffer's body as message nMsgNo: 0, or -1 when it
  // cannot be sent. Requests on the normal path go through
  // framework/Request.h.
  virtual int SendMsg(int nMsgNo, int nParam, bool bAlt, bool bNoConn) = 0;
  virtual int SetNetOption(int a, int b) = 0;
  virtual int SendOptionSet(int nOption, int nValue, int nLockKind) = 0;
  virtual int SendOptionQuery(int nOption) = 0;
  // login_msg::kMsgBufferSize bytes, never cleared between messages.
  virtual char* GetMsgBuffer() = 0;
  virtual int GetConnId() = 0;
  virtual const void* FindProfRecord(int nProf, int nKey) = 0;
  virtual const void* FindTableRecord(int nKey) = 0;
  virtual int MapRoleCode(int nType, int n) = 0;
  virtual const char* GetProfessionName(int nType) = 0;
  virtual const char* GetZoneNameById(int nZoneId) = 0;
  virtual const char* GetRoleZoneName() = 0;
  virtual unsigned GetAccountNumber() = 0;
  virtual const char* GetCurZoneFullName() = 0;
  virtual const char* GetCurZoneGroupName() = 0;
  virtual const char* GetZoneName(int nZoneId) = 0;
  // The character model of a look (a = profession, b = body type, 19 part
  // ids), built once and kept; null when it cannot be made.
  virtual IRoleModel* GetRoleLookValue(int a, int b, int nKey, int nKey2, const int* pParts, bool bAll,
                                       const int* pColours) = 0;
  virtual int GetRoleTableInt(int nKey, int nKey2, int n) = 0;
  virtual int GetRoleTableInt2(int nKey, int nKey2, int n) = 0;
  virtual int CheckRoleResources(int nRoleIndex) = 0;
  virtual void SetCurRoleShort(int n) = 0;
  virtual void SetRoleCheckOff(bool b) = 0;
  virtual void SetCurRoleInt(int n) = 0;
  virtual void SetGmMode(bool b) = 0;
  virtual bool IsGmMode() = 0;
  // 0, 1 or 2 from the developer marker files.
  virtual int GetDebugMode(bool bRefresh) = 0;
  virtual void SetOfflineNotice() = 0;
  virtual int GetNetBarLevel() = 0;
  virtual bool SwitchZoneLine(int nZoneId) = 0;
  virtual int GetCurZoneId() = 0;
  virtual int GetCurZoneWorldId() = 0;
  virtual unsigned char GetGmLevel() = 0;
  virtual void SetGmLevel(unsigned char n) = 0;
  virtual void SetZoneConnected(bool b) = 0;
  virtual bool IsZoneConnected() = 0;
  virtual int GetCodeBucket(int nType, int nCode) = 0;
  virtual void Quit() = 0;
  virtual void SetEnterCount(int n) = 0;
  virtual int GetEnterCount() = 0;
  virtual const char* GetLoginServerAddr() = 0;
};

#pragma once
// What the other deliverables call of the login deliverable: the login
// manager, found under "LoginMgr" or its second key (stored scrambled,
// framework/ScrambledTexts.h). The record types belong to the login code.
#include <string>

#include "Module.h"

struct stAccountInfo;
struct stZoneList;
struct stRoleInfo;
class IRoleModel;

// The message buffer every request is written into.
constexpr int kMsgBufferSize = 15210;

namespace logonry_keys {
constexpr const char* kLoginMgr = "LoginMgr";
}  // namespace logonry_keys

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
  // cannot be sent. Callers outside the login code pass (n, 10000, false, false).
  virtual int SendMsg(int nMsgNo, int nParam, bool bAlt, bool bNoConn) = 0;
  virtual int SetNetOption(int a, int b) = 0;
  virtual int SendOptionSet(int nOption, int nValue, int nLockKind) = 0;
  virtual int SendOptionQuery(int nOption) = 0;
  // kMsgBufferSize bytes, never cleared between messages.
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

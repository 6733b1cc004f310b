#pragma once
// The login manager: login state, the account record, the login steps,
// logout and quit, and the message buffer every module sends its server
// requests through. It owns the zone list, the role list, the quality
// report and the IP location table.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "contracts/Logonry.h"
#include "framework/Request.h"
#include "framework/kernel.h"
#include "login/manager/IpLocations.h"
#include "login/manager/QualityReport.h"
#include "login/manager/RoleList.h"
#include "login/manager/ZoneList.h"

class IGameUI;
class IScript;
class IImage;
class IRecordTable;
class IRoleModel;
class ISafeLock;
class ISync;
class IConnModule;
class INetEngine;


class CLoginMgr : public TModuleHelper<ILoginMgr>,
                  public IEventListener,
                  public IUpdateAble,
                  public CSingleton<CLoginMgr> {
  MV_DECLARE_EVENT_MAP()

 public:
  CLoginMgr();
  ~CLoginMgr() override;

  // The crash log comes from this kernel's log centre from now on.
  int Init(IKernel* pKernel, IModuleMgr* pOwner) override;

  // ILoginMgr
  void SetAccountInfo(const stAccountInfo* pInfo) override;
  const stAccountInfo* GetAccountInfo() override { return &m_account; }
  stZoneList* GetZoneList() override { return m_zones.List(); }
  void SetRoleListTop(int n) override { m_roleList.SetTop(n); }
  int GetRoleListTop() override { return m_roleList.Top(); }
  int GetRoleCount() override { return m_roleList.Count(); }
  int GetCurRoleIndex() override { return m_roleList.CurIndex(); }
  bool IsVersionChanged() override { return m_bLoginPlaceChanged; }
  std::string GetExtraText() override { return m_strExtraText; }
  const stRoleInfo* GetCurRole() override { return m_roleList.Current(); }
  stRoleInfo* GetRole(int nIndex) override { return m_roleList.Get(nIndex); }
  bool DeleteRole(const char* szName) override { return m_roleList.Delete(szName); }
  const stRoleInfo* FindRole(const char* szName) override { return m_roleList.Find(szName); }
  void SetLoginText(const char* szText) override;
  void SetLoginString(const char* szText) override;
  void SetLoginValue(int n) override { m_nLoginValue = n; }
  int GetLoginValue() override { return m_nLoginValue; }
  int SendMsg(int nMsgNo, int nParam, bool bAlt, bool bNoConn) override;
  int SetNetOption(int a, int b) override;
  int SendOptionSet(int nOption, int nValue, int nLockKind) override;
  int SendOptionQuery(int nOption) override;
  char* GetMsgBuffer() override { return m_msgBuffer; }
  int GetConnId() override { return m_nConnId; }
  const void* FindProfRecord(int nProf, int nKey) override;
  const void* FindTableRecord(int nKey) override;
  int MapRoleCode(int nType, int n) override;
  const char* GetProfessionName(int nType) override;
  const char* GetZoneNameById(int nZoneId) override { return GetZoneName(nZoneId); }
  const char* GetRoleZoneName() override;
  unsigned GetAccountNumber() override;
  const char* GetCurZoneFullName() override { return m_zones.FullName(); }
  const char* GetCurZoneGroupName() override { return m_zones.GroupName(); }
  const char* GetZoneName(int nZoneId) override { return m_zones.Name(nZoneId); }
  IRoleModel* GetRoleLookValue(int a, int b, int nKey, int nKey2, const int* pParts, bool bAll,
                               const int* pColours) override;
  int GetRoleTableInt(int nKey, int nKey2, int n) override { return RoleTableNumber(nKey, nKey2, n, true); }
  int GetRoleTableInt2(int nKey, int nKey2, int n) override { return RoleTableNumber(nKey, nKey2, n, false); }
  int CheckRoleResources(int nRoleIndex) override;
  void SetCurRoleShort(int n) override;
  void SetRoleCheckOff(bool b) override { m_bRoleCheckOff = b; }
  void SetCurRoleInt(int n) override;
  void SetGmMode(bool b) override { m_bGmMode = b; }
  bool IsGmMode() override { return m_bGmMode; }
  int GetDebugMode(bool bRefresh) override;
  void SetOfflineNotice() override { m_bOfflineNotice = true; }
  int GetNetBarLevel() override { return m_nNetBarLevel == -1 ? 0 : m_nNetBarLevel; }
  bool SwitchZoneLine(int nZoneId) override;
  int GetCurZoneId() override { return m_zones.CurId(); }
  int GetCurZoneWorldId() override { return m_zones.CurWorldId(); }
  unsigned char GetGmLevel() override { return m_nGmLevel; }
  void SetGmLevel(unsigned char n) override;
  void SetZoneConnected(bool b) override { m_bZoneConnected = b; }
  bool IsZoneConnected() override { return m_bZoneConnected; }
  int GetCodeBucket(int nType, int nCode) override;
  void Quit() override;
  void SetEnterCount(int n) override;
  int GetEnterCount() override { return m_nEnterCount; }
  const char* GetLoginServerAddr() override { return m_szLoginServerAddr; }

  // The slot after the destructor: the quality report.
  virtual int SendReport(int nKind);

  int Update(unsigned nElapsedMs) override;

  // Reached through the singleton by the other login modules.
  int Logout(int nKind);
  // The zone list and the role list the manager owns.
  CZoneList& Zones() { return m_zones; }
  CRoleList& Roles() { return m_roleList; }
  // Makes a zone current; a message box when the list has no such zone.
  void SelectZone(const std::string& strGroup, int nZoneId);
  void SetLoginServerAddr(const char* szAddr);
  IGameUI* UI() const { return m_pUI; }
  IKernel* Kernel() const { return m_pKernel; }
  // Where a location is: region and city texts, empty when unknown.
  std::string IpLocationText(const char* szDottedAddr) const { return m_ipLocations.Text(szDottedAddr); }
  int IpRecordCount() const { return m_ipLocations.Count(); }
  // The role-look table as the character selection asks it: records of
  // that body type whose profession is nProf or 0.
  int CountRoleLooks(int nBodyType, int nProf);
  // The n-th (from 0) such record, hidden ones skipped only when asked: its
  // valid flag, the look number text after it; null when there is none.
  const char* GetRoleLookEntry(bool bSkipHidden, int nBodyType, int nProf, int n);
  // Position among the valid such records of the one whose look number is
  // nNumber; -1 when none.
  int FindRoleLookIndex(int nBodyType, int nProf, int nNumber);
  // The portrait of look number nNumber, cached under nKey until the stop.
  IImage* GetRolePortrait(int nKey, int nNumber);
  // The relative day word, the time and a line break; empty before 1971.
  static std::string RelativeLoginText(std::int64_t nNow, std::int64_t nThen);
  // The quit question asked by (3500, 124), shown by the login screen.
  bool QuitQuestionPending() const { return m_bQuitQuestion; }
  void ClearQuitQuestion() { m_bQuitQuestion = false; }
  // Waits for every quality-report thread started so far.
  void JoinReports() { m_quality.Join(); }
  // Switches the current role to the pending zone: false when nothing is
  // pending or the connection module or the current role is missing.
  bool CommitZoneSwitch();

 private:
  struct stModelEntry {
    int a, b, nKey, nKey2;
    int nParts[kRoleParts];
    IRoleModel* pModel;
  };

  // Events.
  int OnInit(stEvent* pEvent);
  int OnRelease(stEvent* pEvent);
  int OnClearModels(stEvent* pEvent);
  int OnBuildZoneList(stEvent* pEvent);
  int OnRoleList(stEvent* pEvent);
  int OnNewRole(stEvent* pEvent);
  int OnInitZoneList(stEvent* pEvent);
  int OnConnId(stEvent* pEvent);
  int OnZoneLineReply(stEvent* pEvent);
  int OnLoginStep(stEvent* pEvent);
  int OnLogoutEvent(stEvent* pEvent);
  int OnQuitRequestEvent(stEvent* pEvent);
  int OnDisconnect(stEvent* pEvent);
  int OnLeaveReply(stEvent* pEvent);
  int OnExitEvent(stEvent* pEvent);
  int OnZoneAddrReply(stEvent* pEvent);
  int OnKey(stEvent* pEvent);
  int OnQuitQuestion(stEvent* pEvent);
  int OnQueryReply(stEvent* pEvent);

  // Work shared by events and script functions.
  void RegisterScriptFuncs();
  void QuitRequest(int nVariant);
  int OnBoxAnswer(int nType, int nAnswer, int nParam);
  void SendJumpZone(int nOp, int nValue);
  bool InState(const char* szScrambledState);
  IConnModule* FindConnModule();
  // A module by key without a failed-check report (optional modules).
  template <class I>
  I* FindQuiet(const char* szKey) {
    return FindModuleQuiet<I>(m_pKernel, szKey);
  }
  int RoleTableNumber(int nBodyType, int nProf, int n, bool bSkipHidden);
  void ComposeLastLogin(const CByteReader& block);
  // Visits the role-look records of that body type whose profession is
  // nProf or 0, until the visitor answers false.
  template <class F>
  void ForEachRoleLook(int nBodyType, int nProf, F fnVisit);
  const unsigned char* NthRoleLook(bool bSkipHidden, int nBodyType, int nProf, int n);
  int RoleLookNumber(const unsigned char* pRow) const;
  void ReleasePortraits();

  static int OnHoverCallback(void* pRecord, EventParam, EventParam, EventParam);
  static int OnBoxCallback(void* pRecord, EventParam, EventParam, EventParam);
  friend struct CLoginMgrScript;

  char m_szLoginServerAddr[260];
  stAccountInfo m_account;
  int m_nConnId = 0;
  char m_msgBuffer[login_msg::kMsgBufferSize];
  ISync* m_pSync = nullptr;
  IGameUI* m_pUI = nullptr;
  ISafeLock* m_pSafeLock = nullptr;
  CZoneList m_zones;
  char m_szLoginText[256];
  std::string m_strLoginString;
  int m_nLoginValue = 0;
  IRecordTable* m_pProfTable = nullptr;
  IRecordTable* m_pLookPartTable = nullptr;
  IRecordTable* m_pRoleLookTable = nullptr;
  bool m_bOfflineNotice = false;
  bool m_bQuitting = false;
  bool m_bLoginPlaceChanged = false;
  std::string m_strExtraText;
  int m_nNetBarLevel = -1;
  std::vector<stModelEntry> m_models;
  CRoleList m_roleList;
  std::map<int, IImage*> m_portraits;
  int m_nUpdateCount = 0;
  bool m_bRoleCheckOff = false;
  bool m_bGmMode = false;
  int m_nEnterCount = 0;
  unsigned char m_nGmLevel = 0;
  bool m_bZoneConnected = false;
  bool m_bQuitQuestion = false;
  CQualityReport m_quality;
  CIpLocations m_ipLocations;
  int m_nDebugMode = 0;

  static inline unsigned s_nAccountNumber = 0;
  static inline int s_nDebugCalls = 0;
};

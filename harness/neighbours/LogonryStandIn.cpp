// A recording login manager (contracts/Logonry.h) for tests of deliverables
// that do not load Logonry: host.add_standin("LoginMgr") registers it under
// "LoginMgr" and the second key. It owns a zeroed message buffer of
// login_msg::kMsgBufferSize bytes, never cleared, records every SendMsg
// with a copy of the body (the request size of its message number), and
// answers every other operation from values set by operation name (0, or
// the empty text, when unset).
#include <vector>

#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "contracts/Logonry.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

// Operations that change something or act are recorded; plain getters only answer and leave no
// record. A getter that returns a struct or record pointer gives null whatever the test sets, so a
// caller under test has to get by without account, zone list or roles.
class CLoginMgrStandIn : public TStandInModule<ILoginMgr>, public INeighbourStandIn {
 public:
  // Keeps references to the host's recorder and registry, so the host has to outlive it. The
  // buffer gets its full size here and is not resized later, which keeps the pointer from
  // GetMsgBuffer valid for the object's whole life.
  CLoginMgrStandIn(CStandInHost& host, std::string strKey)
      : m_recorder(host.Recorder()), m_registry(host.Registry()), m_strKey(std::move(strKey)),
        m_buffer(login_msg::kMsgBufferSize, 0) {}
  IModule* AsModule() override { return this; }
  CAnswers& Answers() override { return m_answers; }
  // Calls that come in through the second key are still recorded under m_strKey, so a test looks
  // for them in one place.
  std::vector<std::string> ExtraKeys() const override { return {keys::kLoginMgrSecond}; }

  // The pointer is not read or kept: the record holds the operation's name only, and
  // GetAccountInfo stays null afterwards.
  void SetAccountInfo(const stAccountInfo*) override { Record("SetAccountInfo"); }
  const stAccountInfo* GetAccountInfo() override { return nullptr; }
  stZoneList* GetZoneList() override { return nullptr; }
  // Recorded only. GetRoleListTop goes on answering what the test set, not n; SetLoginValue and
  // GetLoginValue are apart in the same way.
  void SetRoleListTop(int n) override { Record("SetRoleListTop", n); }
  int GetRoleListTop() override { return Int("GetRoleListTop"); }
  int GetRoleCount() override { return Int("GetRoleCount"); }
  // Unset gives -1 rather than 0, since 0 could be taken for a real index.
  int GetCurRoleIndex() override { return Int("GetCurRoleIndex", -1); }
  bool IsVersionChanged() override { return Int("IsVersionChanged") != 0; }
  std::string GetExtraText() override { return Text("GetExtraText"); }
  const stRoleInfo* GetCurRole() override { return nullptr; }
  stRoleInfo* GetRole(int) override { return nullptr; }
  bool DeleteRole(const char* szName) override {
    Record("DeleteRole", szName);
    return Int("DeleteRole") != 0;
  }
  const stRoleInfo* FindRole(const char*) override { return nullptr; }
  void SetLoginText(const char* sz) override { Record("SetLoginText", sz); }
  void SetLoginString(const char* sz) override { Record("SetLoginString", sz); }
  void SetLoginValue(int n) override { Record("SetLoginValue", n); }
  int GetLoginValue() override { return Int("GetLoginValue"); }
  // The caller fills GetMsgBuffer() first; the body is read from there at the moment of the call.
  // The registry gives its length by message number, so a 12-byte request records bytes 0 to 11
  // even if a longer message was written before it. One "SendMsg" answer serves all message
  // numbers.
  int SendMsg(int nMsgNo, int nParam, bool bAlt, bool bNoConn) override {
    m_recorder.Call(m_strKey.c_str(), "SendMsg").Int("msg", nMsgNo).Int("param", nParam).Int("alt", bAlt)
        .Int("noconn", bNoConn).Bytes("body", m_buffer.data(), static_cast<std::size_t>(m_registry.RequestBytes(nMsgNo)));
    return Int("SendMsg");
  }
  int SetNetOption(int a, int b) override {
    Record("SetNetOption", a, b);
    return Int("SetNetOption");
  }
  int SendOptionSet(int nOption, int nValue, int nLockKind) override {
    Record("SendOptionSet", nOption, nValue, nLockKind);
    return Int("SendOptionSet");
  }
  int SendOptionQuery(int nOption) override {
    Record("SendOptionQuery", nOption);
    return Int("SendOptionQuery");
  }
  char* GetMsgBuffer() override { return m_buffer.data(); }
  int GetConnId() override { return Int("GetConnId"); }
  const void* FindProfRecord(int, int) override { return nullptr; }
  const void* FindTableRecord(int) override { return nullptr; }
  // The numbers are part of the answer's name: type 2 and n 5 read "MapRoleCode2_5". The
  // underscore keeps (1, 23) and (12, 3) apart, which would both end in "123" without it.
  int MapRoleCode(int nType, int n) override { return Int("MapRoleCode" + std::to_string(nType) + "_" + std::to_string(n), -1); }
  const char* GetProfessionName(int nType) override { return TextPtr("GetProfessionName" + std::to_string(nType)); }
  const char* GetZoneNameById(int nZoneId) override { return TextPtr("GetZoneNameById" + std::to_string(nZoneId)); }
  const char* GetRoleZoneName() override { return TextPtr("GetRoleZoneName"); }
  // Answers are signed, so a set value of -1 comes out as 4294967295 where unsigned has 32 bits.
  unsigned GetAccountNumber() override { return static_cast<unsigned>(Int("GetAccountNumber")); }
  const char* GetCurZoneFullName() override { return TextPtr("GetCurZoneFullName"); }
  const char* GetCurZoneGroupName() override { return TextPtr("GetCurZoneGroupName"); }
  const char* GetZoneName(int nZoneId) override { return TextPtr("GetZoneName" + std::to_string(nZoneId)); }
  IRoleModel* GetRoleLookValue(int, int, int, int, const int*, bool, const int*) override { return nullptr; }
  int GetRoleTableInt(int, int, int) override { return 0; }
  int GetRoleTableInt2(int, int, int) override { return 0; }
  int CheckRoleResources(int nRoleIndex) override {
    Record("CheckRoleResources", nRoleIndex);
    return Int("CheckRoleResources");
  }
  void SetCurRoleShort(int n) override { Record("SetCurRoleShort", n); }
  void SetRoleCheckOff(bool b) override { Record("SetRoleCheckOff", b); }
  void SetCurRoleInt(int n) override { Record("SetCurRoleInt", n); }
  void SetGmMode(bool b) override {
    Record("SetGmMode", b);
    // Stored under the getter's name, so IsGmMode reads back the module's last value, in place of
    // one the test set earlier. SetGmLevel, SetZoneConnected and SetEnterCount do the same; the
    // other setters only record.
    m_answers.Set("IsGmMode", b);
  }
  bool IsGmMode() override { return Int("IsGmMode") != 0; }
  int GetDebugMode(bool) override { return Int("GetDebugMode"); }
  void SetOfflineNotice() override { Record("SetOfflineNotice"); }
  int GetNetBarLevel() override { return Int("GetNetBarLevel"); }
  // Succeeds without looking up an answer, and leaves GetCurZoneId and GetCurZoneWorldId as the
  // test set them.
  bool SwitchZoneLine(int nZoneId) override {
    Record("SwitchZoneLine", nZoneId);
    return true;
  }
  int GetCurZoneId() override { return Int("GetCurZoneId", -1); }
  int GetCurZoneWorldId() override { return Int("GetCurZoneWorldId", -1); }
  // Only the low eight bits survive the cast: a set answer of 256 reads as 0.
  unsigned char GetGmLevel() override { return static_cast<unsigned char>(Int("GetGmLevel")); }
  void SetGmLevel(unsigned char n) override {
    Record("SetGmLevel", n);
    m_answers.Set("GetGmLevel", n);
  }
  void SetZoneConnected(bool b) override {
    Record("SetZoneConnected", b);
    m_answers.Set("IsZoneConnected", b);
  }
  bool IsZoneConnected() override { return Int("IsZoneConnected") != 0; }
  int GetCodeBucket(int nType, int nCode) override {
    return Int("GetCodeBucket" + std::to_string(nType) + "_" + std::to_string(nCode));
  }
  void Quit() override { Record("Quit"); }
  void SetEnterCount(int n) override {
    Record("SetEnterCount", n);
    m_answers.Set("GetEnterCount", n);
  }
  int GetEnterCount() override { return Int("GetEnterCount"); }
  const char* GetLoginServerAddr() override { return TextPtr("GetLoginServerAddr"); }

 private:
  CCallBuilder Call(const char* szOp) { return m_recorder.Call(m_strKey.c_str(), szOp); }
  // Records szOp with its row's argument names.
  template <class... A>
  void Record(const char* szOp, A... args) {
    // The argument names come from the contract's row for szOp, so szOp has to be spelled as in
    // the row and the arguments passed in the row's order.
    RecordOp(m_recorder, m_strKey.c_str(), kLoginMgrContract, szOp, args...);
  }
  int Int(const std::string& strOp, int nDefault = 0) const {
    return static_cast<int>(m_answers.Get(strOp, nDefault));
  }
  std::string Text(const std::string& strOp) const {
    const std::string* p = m_answers.Text(strOp);
    return p ? *p : std::string();
  }
  // Valid until the same operation is set again.
  const char* TextPtr(const std::string& strOp) const {
    // Points into the text held by m_answers; c_str() of a local copy would dangle on return.
    // Unset gives "" and not null, so a caller can read the result as a string without a check.
    const std::string* p = m_answers.Text(strOp);
    return p ? p->c_str() : "";
  }

  CRecorder& m_recorder;
  const CRegistry& m_registry;
  std::string m_strKey;
  CAnswers m_answers;
  std::vector<char> m_buffer;
};

void RegisterLoginMgrStandIn(CRegistry& registry) {
  RegisterLogonryContract(registry);
  registry.AddStandIn(keys::kLoginMgr, [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
    return std::make_unique<CLoginMgrStandIn>(host, strKey);
  });
}

}  // namespace
}  // namespace harness

// The register function is in an unnamed namespace and can't be named from another file, so it is
// handed over here.
MV_HARNESS_NEIGHBOUR(logonry_neighbour, &harness::RegisterLoginMgrStandIn)

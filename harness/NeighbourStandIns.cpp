/*
 * Makes, by registration key, the modules that take the place of neighbour deliverables in a test.
 * MakeNeighbourStandIn picks the class for a key, and TNeighbour gives that class its key,
 * recorder and CAnswers. A call from a plug-in is as a rule recorded first and then answered from
 * CAnswers, which the test fills through Answers(). The operation name links the two: the text
 * handed to Call is usually also the name looked up, with a number appended where one operation
 * has several answers.
 */
#include "harness/NeighbourStandIns.h"

#include "protocol/Keys.h"
#include "harness/LoginMgrStandIn.h"
#include "harness/Recorder.h"
#include "protocol/Keys.h"
#include "contracts/Logonry.h"

namespace harness {
namespace {

template <class I>
class TNeighbour : public TStandInModule<I>, public INeighbourStandIn {
 public:
  TNeighbour(CRecorder& recorder, std::string strKey) : m_recorder(recorder), m_strKey(std::move(strKey)) {}
  IModule* AsModule() override { return this; }
  CAnswers& Answers() override { return m_answers; }

 protected:
  CCallBuilder Call(const char* szOp) { return m_recorder.Call(m_strKey.c_str(), szOp); }

  CRecorder& m_recorder;
  std::string m_strKey;
  CAnswers m_answers;
};

class CFightingCapabilityStandIn : public TNeighbour<IFightingCapabilitySystem> {
 public:
  using TNeighbour::TNeighbour;
  int RecalcFightingCapability(int bSelf) override {
    Call("RecalcFightingCapability").Int("self", bSelf);
    return static_cast<int>(m_answers.Get("RecalcFightingCapability"));
  }
};

// The four tools with a dialog-open query share one shape.
template <class I>
class TDialogToolStandIn : public TNeighbour<I> {
 public:
  using TNeighbour<I>::TNeighbour;
  bool IsDlgOpen() override {
    // The base class depends on I, so its members must be named through this-> to be found.
    this->Call("IsDlgOpen");
    return this->m_answers.Get("IsDlgOpen") != 0;
  }
};

class CHpMpContainerStandIn : public TNeighbour<IHpMpContainer> {
 public:
  using TNeighbour::TNeighbour;
  void SetContainerItem(int nBagIndex, bool bKeepTimers) override {
    Call("SetContainerItem").Int("index", nBagIndex).Int("keep", bKeepTimers);
    // Stored under the getter's name, so HasContainerItem and GetContainerBagIndex see it: after
    // index 5 they give true and 5, after -1 they give false and -1.
    m_answers.Set("GetContainerBagIndex", nBagIndex);
  }
  bool HasContainerItem() override {
    Call("HasContainerItem");
    return m_answers.Get("GetContainerBagIndex", -1) != -1;
  }
  void SendContainerRequest(int nBagIndex) override { Call("SendContainerRequest").Int("index", nBagIndex); }
  int GetReserve(int nKind) override {
    Call("GetReserve").Int("kind", nKind);
    // Kind 2 reads the answer "GetReserve2", so a test sets the kinds separately.
    return static_cast<int>(m_answers.Get("GetReserve" + std::to_string(nKind)));
  }
  int GetContainerBagIndex() override {
    Call("GetContainerBagIndex");
    return static_cast<int>(m_answers.Get("GetContainerBagIndex", -1));
  }
};

class CEquipSuitStandIn : public TNeighbour<IEquipSuitSystem> {
 public:
  using TNeighbour::TNeighbour;
  void RefreshSuitDisplay(signed char nValue) override { Call("RefreshSuitDisplay").Int("value", nValue); }
};

// Events sent to it are recorded as "Event"; a login step (2200, 4) whose
// first parameter points to a flag gets the answer "LoginStepFlag" there.
class CDownloadLogicStandIn : public TNeighbour<IDownloadLogic>, public IEventListener {
 public:
  using TNeighbour::TNeighbour;
  IEventListener* AsListener() override { return this; }
  int SubscribeEvents(IEventMgr*) override { return 0; }
  int UnsubscribeEvents(IEventMgr*) override { return 0; }
  int DispatchEvent(stEvent* pEvent) override {
    Call("Event").Int("class", pEvent->nClass).Int("id", pEvent->nId).Int("p1", pEvent->nParam1);
    // The parameter may be a plain number or an address. Values up to 255 are taken as numbers and
    // not written through.
    if (pEvent->nClass == 2200 && pEvent->nId == 4 && pEvent->nParam1 > 255) {
      *reinterpret_cast<int*>(pEvent->nParam1) = static_cast<int>(m_answers.Get("LoginStepFlag"));
    }
    return 1;
  }
  bool IsEnabled() override {
    Call("IsEnabled");
    return m_answers.Get("IsEnabled") != 0;
  }
  void RequestResources(const int* pIds, int nCount) override {
    std::string ids;
    // Turns {7, 8, 9} into "7,8,9". A null pIds leaves the text empty, while the count is still
    // recorded as passed.
    for (int i = 0; pIds != nullptr && i < nCount; ++i) ids += (i ? "," : "") + std::to_string(pIds[i]);
    Call("RequestResources").Int("count", nCount).Text("ids", ids);
  }
  void OnRoleEnter() override { Call("OnRoleEnter"); }
};

class CMapDataStandIn : public TNeighbour<IMapData> {
 public:
  using TNeighbour::TNeighbour;
  const char* GetMapName(int nMapId) override {
    Call("GetMapName").Int("map", nMapId);
    // Looked up by the last four digits of the map id: 120005 and 5 both read "GetMapName5".
    const std::string* pName = m_answers.Text("GetMapName" + std::to_string(nMapId % 10000));
    m_strLast = pName ? *pName : "Unknown map";
    return m_strLast.c_str();
  }

 private:
  std::string m_strLast;
};

class CVipStandIn : public TNeighbour<IMV5VIP> {
 public:
  using TNeighbour::TNeighbour;
  bool IsFishSubmitOpen() override {
    Call("IsFishSubmitOpen");
    return m_answers.Get("IsFishSubmitOpen") != 0;
  }
};

}  // namespace

std::unique_ptr<INeighbourStandIn> MakeNeighbourStandIn(CRecorder& recorder, const std::string& strKey) {
  using namespace keys;
  if (strKey == kFightingCapabilitySystem) return std::make_unique<CFightingCapabilityStandIn>(recorder, strKey);
  if (strKey == kEquipSplit) return std::make_unique<TDialogToolStandIn<IEquipSplit>>(recorder, strKey);
  if (strKey == kEquipGodBlessCast) return std::make_unique<TDialogToolStandIn<IEquipGodBlessCast>>(recorder, strKey);
  if (strKey == kEquipAttrMerge) return std::make_unique<TDialogToolStandIn<IEquipAttrMerge>>(recorder, strKey);
  if (strKey == kEquipRaise) return std::make_unique<TDialogToolStandIn<IEquipRaise>>(recorder, strKey);
  if (strKey == kHpMpContainer) return std::make_unique<CHpMpContainerStandIn>(recorder, strKey);
  if (strKey == kEquipSuitSystem) return std::make_unique<CEquipSuitStandIn>(recorder, strKey);
  if (strKey == keys::kMapData) return std::make_unique<CMapDataStandIn>(recorder, strKey);
  if (strKey == keys::kDownloadLogic) return std::make_unique<CDownloadLogicStandIn>(recorder, strKey);
  if (strKey == keys::kLoginMgr) return MakeLoginMgrStandIn(recorder, strKey);
  if (strKey == keys::kMV5VIP) return std::make_unique<CVipStandIn>(recorder, strKey);
  return nullptr;
}

}  // namespace harness

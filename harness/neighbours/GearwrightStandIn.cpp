// Recording stand-ins of the equipment deliverable's modules
// (contracts/Gearwright.h), for tests that do not load it:
// host.add_standin(key). Each operation is recorded under the key with its
// arguments and answers host.set_answer(key, op, value) (0, false or null
// when unset).
#include "contracts/Gearwright.h"
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "protocol/Keys.h"

namespace harness {
namespace {

template <class I>
class TGearStandIn : public TNeighbour<I> {
 public:
  using TNeighbour<I>::TNeighbour;

 protected:
  // Records the operation and gives its answer.
  int Answer(const char* szOp, int nDefault = 0) {
    // The explicit this is required, because the base class depends on the template parameter and
    // its members are not found by plain name lookup.
    this->Call(szOp);
    return this->Int(szOp, nDefault);
  }
  // Any nonzero answer counts as true, and an unset one gives false.
  bool Flag(const char* szOp) { return Answer(szOp) != 0; }
};

// The tools whose only operation is the dialog-open query.
template <class I>
class TDialogToolStandIn : public TGearStandIn<I> {
 public:
  using TGearStandIn<I>::TGearStandIn;
  bool IsDlgOpen() override { return this->Flag("IsDlgOpen"); }
};

class CRefineStandIn : public TGearStandIn<IEquipRefine> {
 public:
  using TGearStandIn::TGearStandIn;
  // Recording the mode does not open anything: IsRefineDlgOpen keeps giving its own stored answer
  // until the test changes it.
  void OpenRefineDlg(int nMode) override { Call("OpenRefineDlg").Int("mode", nMode); }
  bool IsRefineDlgOpen() override { return Flag("IsRefineDlgOpen"); }
};

class CBesetStandIn : public TGearStandIn<IEquipBeset> {
 public:
  using TGearStandIn::TGearStandIn;
  int StartBeset() override { return Answer("StartBeset"); }
  bool IsBesetMode() override { return Flag("IsBesetMode"); }
};

class CComposeStandIn : public TGearStandIn<IEquipCardCompose> {
 public:
  using TGearStandIn::TGearStandIn;
  void OpenComposeDlg(int nMode) override { Call("OpenComposeDlg").Int("mode", nMode); }
  bool IsComposeDlgOpen() override { return Flag("IsComposeDlgOpen"); }
};

class CDecomposeStandIn : public TGearStandIn<IEquipCardDecompose> {
 public:
  using TGearStandIn::TGearStandIn;
  void OpenDecomposeDlg() override { Call("OpenDecomposeDlg"); }
  bool IsDecomposeDlgOpen() override { return Flag("IsDecomposeDlgOpen"); }
};

class CExchangeStandIn : public TGearStandIn<IEquipExchange> {
 public:
  using TGearStandIn::TGearStandIn;
  const unsigned char* FindRuleById(int nId) override {
    Call("FindRuleById").Int("id", nId);
    // Always null, so code under test sees a rule that does not exist; no stored answer is
    // consulted.
    return nullptr;
  }
  const unsigned char* FindRuleByMaterial(int nId) override {
    Record("FindRuleByMaterial", nId);
    return nullptr;
  }
  int GetChosenItemId() override { return Answer("GetChosenItemId"); }
};

class CFightingCapabilityStandIn : public TGearStandIn<IFightingCapabilitySystem> {
 public:
  using TGearStandIn::TGearStandIn;
  int RecalcFightingCapability(int bSelf) override {
    Call("RecalcFightingCapability").Int("self", bSelf);
    // Int only reads the answer. Calling Answer here would record the operation a second time,
    // without its argument.
    return Int("RecalcFightingCapability");
  }
  int GetBaseCapability() override { return Answer("GetBaseCapability"); }
  int GetEquipCapability() override { return Answer("GetEquipCapability"); }
  int GetCapabilityByKind(int nKind, bool bOwn) override {
    Call("GetCapabilityByKind").Int("kind", nKind).Int("own", bOwn);
    // Each kind has its own answer: kind 2 reads GetCapabilityByKind2. The own flag is recorded
    // but does not affect the choice.
    return Int("GetCapabilityByKind" + std::to_string(nKind));
  }
  int GetExtraCapability() override { return Answer("GetExtraCapability"); }
  int GetPetCapability() override { return Answer("GetPetCapability"); }
  // The item has no name here because it is neither recorded nor used; every item gets the same
  // answer.
  int CalcEquipItemCapability(IItemInstance*, int bStore, int nSet, int bSelf) override {
    Call("CalcEquipItemCapability").Int("store", bStore).Int("set", nSet).Int("self", bSelf);
    return Int("CalcEquipItemCapability");
  }
  // The three output pointers are not written, so a caller that reads them afterwards finds
  // whatever it put there before the call.
  int CalcPetItemCapability(IItemInstance*, int*, int*, int*, int nFlag) override {
    Record("CalcPetItemCapability", nFlag);
    return Int("CalcPetItemCapability");
  }
  int GetPetCapabilityAt(int nCell, int*, int*, int*) override {
    Record("GetPetCapabilityAt", nCell);
    return Int("GetPetCapabilityAt");
  }
  int GetItemCapability(IItemInstance*, int nA, int nB) override {
    Record("GetItemCapability", nA, nB);
    return Int("GetItemCapability");
  }
  int RecalcAll() override { return Answer("RecalcAll"); }
};

class CHpMpContainerStandIn : public TGearStandIn<IHpMpContainer> {
 public:
  using TGearStandIn::TGearStandIn;
  bool SetContainerItem(int nBagIndex, bool bQuiet) override {
    Call("SetContainerItem").Int("index", nBagIndex).Int("quiet", bQuiet);
    // Stores the index as the answer of GetContainerBagIndex, which HasContainerItem reads too.
    // After SetContainerItem(5) the container counts as present at 5; after SetContainerItem(-1)
    // it counts as absent. This replaces an answer the test had set for that name.
    m_answers.Set("GetContainerBagIndex", nBagIndex);
    return nBagIndex >= 0;
  }
  bool HasContainerItem() override {
    Record("HasContainerItem");
    return Int("GetContainerBagIndex", -1) != -1;
  }
  void SendContainerRequest(int nBagIndex) override { Record("SendContainerRequest", nBagIndex); }
  // Only records the request. The stored bag index stays, so HasContainerItem does not change by
  // this call.
  void SendTakeOffRequest() override { Record("SendTakeOffRequest"); }
  int GetRefillCost(std::uint8_t nPriceSet) override {
    Record("GetRefillCost", nPriceSet);
    // One answer serves all price sets, unlike GetReserve below, which reads a separate answer for
    // each kind.
    return Int("GetRefillCost");
  }
  int GetReserve(int nKind) override {
    Record("GetReserve", nKind);
    return Int("GetReserve" + std::to_string(nKind));
  }
  int GetContainerBagIndex() override {
    Record("GetContainerBagIndex");
    return Int("GetContainerBagIndex", -1);
  }
};

class CReputationStandIn : public TGearStandIn<IReputationSystem> {
 public:
  using TGearStandIn::TGearStandIn;
  void SetReputationInfo(stReputationInfo info) override {
    Call("SetReputationInfo");
    // The whole structure is copied, so later reads do not depend on the caller's object.
    m_info = info;
  }
  const int* GetReputationInfo() override {
    Call("GetReputationInfo");
    return m_info.anValue;
  }
  const char* GetReputationLevelText(int nType, int nValue) override {
    Record("GetReputationLevelText", nType, nValue);
    return Text("GetReputationLevelText");
  }
  int GetReputation(int nIndex) override {
    Record("GetReputation", nIndex);
    // Valid indexes run from 0 to 99; -1 and 100 both give 0 without touching the array.
    return nIndex >= 0 && nIndex < 100 ? m_info.anValue[nIndex] : 0;
  }
  int GetReputationValueByKey(int nKey) override {
    Record("GetReputationValueByKey", nKey);
    // Taken from the stored answers and not from m_info, so SetReputationInfo has no influence on
    // it.
    return Int("GetReputationValueByKey", -1);
  }
  int CollectReputationEntries(std::vector<const unsigned char*>*) override {
    Call("CollectReputationEntries");
    // The vector is left as it came, so through host.call a script gets -1 and an empty table.
    return -1;
  }
  const unsigned char* FindReputationEntry(int nKey) override {
    Record("FindReputationEntry", nKey);
    return nullptr;
  }

 private:
  stReputationInfo m_info;
};

class CEquipSuitStandIn : public TGearStandIn<IEquipSuitSystem> {
 public:
  using TGearStandIn::TGearStandIn;
  int HasItem(int nIdLo, int nIdHi) override {
    Record("HasItem", nIdLo, nIdHi);
    return Int("HasItem");
  }
  int FindItem(int nIdLo, int nIdHi, int* pContainer, int* pSub, int* pIndex, bool bWornToo) override {
    Record("FindItem", nIdLo, nIdHi, bWornToo);
    // Each output may be null and is then skipped. The others are written whatever the operation
    // itself answers, so a test sets FindItem, FindItemContainer and FindItemIndex separately; the
    // sub position is fixed at 0.
    if (pContainer) *pContainer = Int("FindItemContainer");
    if (pSub) *pSub = 0;
    if (pIndex) *pIndex = Int("FindItemIndex");
    return Int("FindItem");
  }
  int GetSuitOfKey(unsigned nKey) override {
    Record("GetSuitOfKey", nKey);
    return Int("GetSuitOfKey", -1);
  }
  void SetSuitKey(unsigned nKey, int nIndex) override {
    // The pair is recorded but not kept. GetSuitOfKey goes on giving its stored answer, or -1 when
    // there is none.
    Record("SetSuitKey", nKey, nIndex);
  }
  int GetScriptOption() override { return Answer("GetScriptOption"); }
  int GetWearCheckResult() override { return Answer("GetWearCheckResult"); }
  int SelectSuitByKey(unsigned nKey) override {
    // The cast fits the key to the int the record takes, so a key above 0x7FFFFFFF shows up there
    // as a negative number.
    Call("SelectSuitByKey").Int("key", static_cast<int>(nKey));
    return 1;
  }
  void SendWearRequest() override { Record("SendWearRequest"); }
  void RefreshSuitDisplay(signed char nValue) override { Record("RefreshSuitDisplay", nValue); }
};

class CUpdateSkillStandIn : public TGearStandIn<IEquipUpdateSkill> {
 public:
  using TGearStandIn::TGearStandIn;
  void OpenUpdateSkillDlg() override { Record("OpenUpdateSkillDlg"); }
  bool IsUpdateSkillDlgOpen() override { return Flag("IsUpdateSkillDlgOpen"); }
};

class CXianliStandIn : public TGearStandIn<IEquipXianli> {
 public:
  using TGearStandIn::TGearStandIn;
  void OpenXianliWashDlg() override { Call("OpenXianliWashDlg"); }
  void OpenXianliStackDlg() override { Call("OpenXianliStackDlg"); }
  bool IsXianliDlgOpen() override { return Flag("IsXianliDlgOpen"); }
};

class COtherStandIn : public TGearStandIn<IEquipOther> {
 public:
  using TGearStandIn::TGearStandIn;
  bool CheckItemUnbound(int, int nContainer, int nIndex) override {
    Call("CheckItemUnbound").Int("container", nContainer).Int("index", nIndex);
    return Int("CheckItemUnbound") != 0;
  }
  bool IsWareMode() override { return Flag("IsWareMode"); }
  bool SetWareMode(bool bOn) override {
    Call("SetWareMode").Int("on", bOn);
    // The answer is the one stored for SetWareMode. IsWareMode has a separate answer and does not
    // follow the bOn given here.
    return Int("SetWareMode") != 0;
  }
  bool IsEquipSkillMode() override { return Flag("IsEquipSkillMode"); }
  // The menu record is neither read nor changed, so its count and entries remain as the caller
  // prepared them.
  void BuildNpcMenu(stNpcMenuRecord*, int nNpcId, bool bAsk, int nFunction) override {
    Call("BuildNpcMenu").Int("npc", nNpcId).Int("ask", bAsk).Int("function", nFunction);
  }
};

class CLockStandIn : public TGearStandIn<IEquipLock> {
 public:
  using TGearStandIn::TGearStandIn;
  void DoNothing() override { Record("DoNothing"); }
  bool IsLockMode() override { return Flag("IsLockMode"); }
};

// A stand-in that records with the rows of its module's table.
template <class T, const stContractTable* pContract>
std::unique_ptr<INeighbourStandIn> Make(CStandInHost& host, const std::string& strKey) {
  // The table is a template argument, not a function argument, so every instance has the same
  // signature and can be registered as a plain function pointer.
  return std::make_unique<T>(host.Recorder(), strKey, pContract);
}

// Registers the operation tables and then a maker for each key. The class and the table in one
// line must belong to the same interface, since the table describes the calls that class records.
// The seven tools that only tell whether their dialog is open share TDialogToolStandIn and differ
// just in interface and table.
void RegisterGearwrightStandIns(CRegistry& registry) {
  RegisterGearwrightContracts(registry);
  registry.AddStandIn(keys::kEquipRefine, &Make<CRefineStandIn, &kEquipRefineContract>);
  registry.AddStandIn(keys::kEquipBeset, &Make<CBesetStandIn, &kEquipBesetContract>);
  registry.AddStandIn(keys::kEquipCardCompose, &Make<CComposeStandIn, &kEquipCardComposeContract>);
  registry.AddStandIn(keys::kEquipCardDecompose, &Make<CDecomposeStandIn, &kEquipCardDecomposeContract>);
  registry.AddStandIn(keys::kEquipEmbroider, &Make<TDialogToolStandIn<IEquipEmbroider>, &kEquipEmbroiderContract>);
  registry.AddStandIn(keys::kEquipGodBlessCast, &Make<TDialogToolStandIn<IEquipGodBlessCast>, &kEquipGodBlessCastContract>);
  registry.AddStandIn(keys::kEquipExchange, &Make<CExchangeStandIn, &kEquipExchangeContract>);
  registry.AddStandIn(keys::kEquipAttrMerge, &Make<TDialogToolStandIn<IEquipAttrMerge>, &kEquipAttrMergeContract>);
  registry.AddStandIn(keys::kEquipRaise, &Make<TDialogToolStandIn<IEquipRaise>, &kEquipRaiseContract>);
  registry.AddStandIn(keys::kFightingCapabilitySystem, &Make<CFightingCapabilityStandIn, &kFightingCapabilityContract>);
  registry.AddStandIn(keys::kHpMpContainer, &Make<CHpMpContainerStandIn, &kHpMpContainerContract>);
  registry.AddStandIn(keys::kReputationSystem, &Make<CReputationStandIn, &kReputationContract>);
  registry.AddStandIn(keys::kEquipSuitSystem, &Make<CEquipSuitStandIn, &kEquipSuitContract>);
  registry.AddStandIn(keys::kEquipSplit, &Make<TDialogToolStandIn<IEquipSplit>, &kEquipSplitContract>);
  registry.AddStandIn(keys::kStoneSplit, &Make<TDialogToolStandIn<IStoneSplit>, &kStoneSplitContract>);
  registry.AddStandIn(keys::kEquipUpdateSkill, &Make<CUpdateSkillStandIn, &kEquipUpdateSkillContract>);
  registry.AddStandIn(keys::kEquipXianli, &Make<CXianliStandIn, &kEquipXianliContract>);
  registry.AddStandIn(keys::kEquipOther, &Make<COtherStandIn, &kEquipOtherContract>);
  registry.AddStandIn(keys::kEquipAttrRepair, &Make<TDialogToolStandIn<IEquipAttrRepair>, &kEquipAttrRepairContract>);
  registry.AddStandIn(keys::kEquipLock, &Make<CLockStandIn, &kEquipLockContract>);
}

}  // namespace
}  // namespace harness

// The register function lies in an unnamed namespace and cannot be named from another source, so
// this line has to stay in the same one.
MV_HARNESS_NEIGHBOUR(gearwright_neighbour, &harness::RegisterGearwrightStandIns)

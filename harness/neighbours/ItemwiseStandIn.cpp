// A recording stand-in of the item logic (contracts/Itemwise.h), for tests
// of the deliverables that call it without loading it: host.add_standin
// ("Itemwise"). Every operation is recorded under "Itemwise" with its
// arguments and answers what the test set by operation name; an int output
// gets the answer "<operation>.<argument>" when one is set. The item
// system, its containers and their items are the host's own. Reference
// items (CreateItem with type 0) are made with a working reference view, so
// that a tool can show a bag item in its dialog.
#include <cstdlib>
#include <string>

#include "contracts/Itemwise.h"
#include "harness/core/Pack.h"
#include "harness/core/Registry.h"
#include "harness/core/StandIn.h"
#include "harness/core/StandInHost.h"
#include "harness/neighbours/Contracts.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/items/Keys.h"

namespace harness {
namespace {

// The view of a reference item: points at a cell of the host's item
// storage, counts itself in that item's reference count (field 4) while it
// exists and carries a copy of its data and record. Recorded under
// "Itemwise" as RefView.SetRef, RefView.Draw and RefView.Release.
class CRefViewStandIn final : public IRefItem {
 public:
  CRefViewStandIn(CRecorder& recorder, IItemSystem* pItems, IItemInstance* pOwn)
      : m_recorder(recorder), m_pItems(pItems), m_pOwn(pOwn) {}
  void Release() override {
    m_recorder.Call("Itemwise", "RefView.Release").Int("container", m_nContainer).Int("index", m_nIndex);
    if (IItemInstance* pTarget = m_bCounted ? Target() : nullptr) {
      const int nRefs = pTarget->GetField(ITEM_FIELD_REFERENCES);
      if (nRefs > 0) pTarget->SetField(ITEM_FIELD_REFERENCES, nRefs - 1);
    }
    delete this;
  }
  void Draw(const stItemCell* pCell, unsigned, int, int, int, int, int, int) override {
    m_recorder.Call("Itemwise", "RefView.Draw").Int("x", pCell ? pCell->x : 0).Int("y", pCell ? pCell->y : 0);
  }
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord*, bool, int) override {
    IItem* pView = GetRefView();
    return pView != nullptr ? pView->BuildTip(nullptr, false, 0) : "";
  }
  IItemInstance* GetItem() override { return m_pOwn; }
  void Attach(IItemInstance* pItem, const void*, int) override { m_pOwn = pItem; }
  IItemIcon* GetIcon(int) override { return nullptr; }
  bool WillBindOnUse() override { return false; }
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override {
    if (pName != nullptr && nNameLen > 0) pName[0] = 0;
    if (pTag != nullptr && nTagLen > 0) pTag[0] = 0;
  }
  void SetRef(int nContainer, int nIndex) override {
    m_recorder.Call("Itemwise", "RefView.SetRef").Int("container", nContainer).Int("index", nIndex);
    // Pointed anew, the reference gives its previous count back first.
    if (IItemInstance* pOld = m_bCounted ? Target() : nullptr) {
      const int nRefs = pOld->GetField(ITEM_FIELD_REFERENCES);
      if (nRefs > 0) pOld->SetField(ITEM_FIELD_REFERENCES, nRefs - 1);
    }
    m_bCounted = false;
    m_nContainer = nContainer;
    m_nIndex = nIndex;
    IItemInstance* pTarget = Target();
    if (pTarget == nullptr) return;
    pTarget->SetField(ITEM_FIELD_REFERENCES, pTarget->GetField(ITEM_FIELD_REFERENCES) + 1);
    m_bCounted = true;
    m_pOwn->SetData(pTarget->GetData(), kItemDataBytes);
    m_pOwn->SetUid(pTarget->GetUid());
    m_pOwn->SetRecord(pTarget->GetRecord(), pTarget->GetRecordSize());
  }
  void SetTypeAndRef(int, IItemInstance*) override {}
  IItem* GetRefView() override {
    IItemInstance* pTarget = Target();
    return pTarget != nullptr && pTarget->GetView() != this ? pTarget->GetView() : nullptr;
  }
  int GetRefKind() override {
    IItemInstance* pTarget = Target();
    return pTarget != nullptr ? pTarget->GetKind() : 0;
  }
  bool IsRefTo(int nContainer, int nIndex) override { return nContainer == m_nContainer && nIndex == m_nIndex; }
  int GetRefContainer() override { return m_nContainer; }
  int GetRefIndex() override { return m_nIndex; }

 private:
  ~CRefViewStandIn() = default;
  IItemInstance* Target() { return m_pItems != nullptr ? m_pItems->GetItem(m_nContainer, 0, m_nIndex) : nullptr; }

  CRecorder& m_recorder;
  IItemSystem* m_pItems;
  IItemInstance* m_pOwn;
  int m_nContainer = 0;
  int m_nIndex = 0;
  bool m_bCounted = false;  // the target's count holds this reference
};

// The view of a display item (CreateItemById, or CreateItem with a type
// other than 0): recorded as DisplayView.Draw; its tooltip is the answer
// DisplayView.BuildTip.
class CDisplayViewStandIn final : public IItem {
 public:
  CDisplayViewStandIn(CRecorder& recorder, const CAnswers& answers, IItemInstance* pOwn)
      : m_recorder(recorder), m_answers(answers), m_pOwn(pOwn) {}
  void Release() override { delete this; }
  void Draw(const stItemCell* pCell, unsigned, int, int, int, int, int, int) override {
    m_recorder.Call("Itemwise", "DisplayView.Draw").Int("id", m_pOwn->GetId()).Int("x", pCell ? pCell->x : 0)
        .Int("y", pCell ? pCell->y : 0);
  }
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord*, bool, int) override {
    const std::string* pText = m_answers.Text("DisplayView.BuildTip");
    return pText != nullptr ? pText->c_str() : "";
  }
  IItemInstance* GetItem() override { return m_pOwn; }
  void Attach(IItemInstance* pItem, const void*, int) override { m_pOwn = pItem; }
  IItemIcon* GetIcon(int) override { return nullptr; }

 private:
  ~CDisplayViewStandIn() = default;
  CRecorder& m_recorder;
  const CAnswers& m_answers;
  IItemInstance* m_pOwn;
};

class CItemwiseStandIn : public TNeighbour<IItemwise> {
 public:
  CItemwiseStandIn(CStandInHost& host, const std::string& strKey) : TNeighbour(host.Recorder(), strKey), m_host(host) {}
  std::vector<std::string> ExtraKeys() const override { return {keys::kItemwiseSecond}; }

  IItemSystem* GetItemSystem() override {
    Call("GetItemSystem");
    return Items();
  }
  ICoolDownMgr2* GetCoolDownMgr() override {
    CCallBuilder call = Call("GetCoolDownMgr");
    return nullptr;
  }
  IShortCutMgr* GetShortcutMgr() override {
    CCallBuilder call = Call("GetShortcutMgr");
    return nullptr;
  }
  IItemInstance* CreateItem(int nType, int nId) override {
    CCallBuilder call = Call("CreateItem");
    call.Int("type", nType);
    call.Int("id", nId);
    if (Items() == nullptr || Int("CreateItem", 0) < 0) return nullptr;
    if (nType != kReferenceType) return NewDisplayItem(nType, nId);
    IItemInstance* pRef = Items()->NewInstance(kReferenceType, nId);
    if (pRef == nullptr) return nullptr;
    // Attached with a count of 1, as the item logic's reference view is.
    pRef->SetField(ITEM_FIELD_STACK_COUNT, 1);
    pRef->SetView(new CRefViewStandIn(m_recorder, Items(), pRef));
    return pRef;
  }
  IItemInstance* CreateItemById(int nId) override {
    CCallBuilder call = Call("CreateItemById");
    call.Int("id", nId);
    if (Items() == nullptr || Int("CreateItemById", 0) < 0) return nullptr;
    return NewDisplayItem(ItemTypeOf(nId), nId);
  }
  bool PutNewItem(int nId, int nCount, int nContainer, int nIndex) override {
    CCallBuilder call = Call("PutNewItem");
    call.Int("id", nId);
    call.Int("count", nCount);
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    return Int("PutNewItem") != 0;
  }
  bool PutRefItem(int nSrcType, int nSrcOwner, int nSrcIndex, int nDstType, int nDstOwner, int nDstIndex) override {
    CCallBuilder call = Call("PutRefItem");
    call.Int("srcType", nSrcType);
    call.Int("srcOwner", nSrcOwner);
    call.Int("srcIndex", nSrcIndex);
    call.Int("dstType", nDstType);
    call.Int("dstOwner", nDstOwner);
    call.Int("dstIndex", nDstIndex);
    return Int("PutRefItem") != 0;
  }
  int GetItemType(int nId) override {
    CCallBuilder call = Call("GetItemType");
    call.Int("id", nId);
    return ItemTypeOf(nId);
  }
  void GetItemIcon(int nId, int* pIcon, int* pValue) override {
    CCallBuilder call = Call("GetItemIcon");
    call.Int("id", nId);
    Out("GetItemIcon.pIcon", pIcon);
    Out("GetItemIcon.pValue", pValue);
  }
  void GetItemExtra(int nId, int* pA, int* pB) override {
    CCallBuilder call = Call("GetItemExtra");
    call.Int("id", nId);
    Out("GetItemExtra.pA", pA);
    Out("GetItemExtra.pB", pB);
  }
  IItemInstance* GetContainerItem(int nContainer, int nIndex) override {
    CCallBuilder call = Call("GetContainerItem");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    IItemContainer* pContainer = Items() != nullptr ? Items()->GetContainer(nContainer, 0) : nullptr;
    return pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
  }
  const void* GetItemRecord(int nId) override {
    CCallBuilder call = Call("GetItemRecord");
    call.Int("id", nId);
    return nullptr;
  }
  const void* GetItemAuxRecord(int nId) override {
    CCallBuilder call = Call("GetItemAuxRecord");
    call.Int("id", nId);
    return nullptr;
  }
  const char* GetKeyName(int nKey) override {
    CCallBuilder call = Call("GetKeyName");
    call.Int("key", nKey);
    return Text("GetKeyName");
  }
  const char* GetIdName(int nId) override {
    CCallBuilder call = Call("GetIdName");
    call.Int("id", nId);
    return Text("GetIdName");
  }
  const char* GetTableText(int nId) override {
    CCallBuilder call = Call("GetTableText");
    call.Int("id", nId);
    return Text("GetTableText");
  }
  IItemContainer* GetContainer(int nContainer) override {
    CCallBuilder call = Call("GetContainer");
    call.Int("container", nContainer);
    return Items() != nullptr ? Items()->GetContainer(nContainer, 0) : nullptr;
  }
  int GetItemSubType(int nId) override {
    CCallBuilder call = Call("GetItemSubType");
    call.Int("id", nId);
    return Int("GetItemSubType");
  }
  const char* ReplaceText(const char* szText, const char* szFind, const char* szWith) override {
    CCallBuilder call = Call("ReplaceText");
    call.Text("text", szText != nullptr ? szText : "");
    call.Text("find", szFind != nullptr ? szFind : "");
    call.Text("with", szWith != nullptr ? szWith : "");
    return Text("ReplaceText");
  }
  int MapContainerType(int nContainer) override {
    CCallBuilder call = Call("MapContainerType");
    call.Int("container", nContainer);
    return Int("MapContainerType");
  }
  bool LockPendingItem(int nContainer, int nIndex, int nCount) override {
    CCallBuilder call = Call("LockPendingItem");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    call.Int("count", nCount);
    return Int("LockPendingItem") != 0;
  }
  int UnlockPendingItem() override {
    CCallBuilder call = Call("UnlockPendingItem");
    return Int("UnlockPendingItem");
  }
  bool ClearRefCells(int nContainer, int nIndex) override {
    CCallBuilder call = Call("ClearRefCells");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    return Int("ClearRefCells") != 0;
  }
  int GetScriptValue() override {
    CCallBuilder call = Call("GetScriptValue");
    return Int("GetScriptValue");
  }
  bool GetScriptFlag() override {
    CCallBuilder call = Call("GetScriptFlag");
    return Int("GetScriptFlag") != 0;
  }
  int GetItemField(IItemInstance*, int nWhich) override {
    CCallBuilder call = Call("GetItemField");
    call.Int("which", nWhich);
    return Int("GetItemField");
  }
  const char* GetQualityTag(int nQuality) override {
    CCallBuilder call = Call("GetQualityTag");
    call.Int("quality", nQuality);
    return Text("GetQualityTag");
  }
  const char* GetQualityTagById(int nId) override {
    CCallBuilder call = Call("GetQualityTagById");
    call.Int("id", nId);
    return Text("GetQualityTagById");
  }
  const char* GetItemName(int nId) override {
    CCallBuilder call = Call("GetItemName");
    call.Int("id", nId);
    return Text("GetItemName");
  }
  const char* GetColoredItemName(int nId) override {
    CCallBuilder call = Call("GetColoredItemName");
    call.Int("id", nId);
    return Text("GetColoredItemName");
  }
  int GetItemQuality(int nId) override {
    CCallBuilder call = Call("GetItemQuality");
    call.Int("id", nId);
    return Int("GetItemQuality");
  }
  int GetQualityColorById(int nId) override {
    CCallBuilder call = Call("GetQualityColorById");
    call.Int("id", nId);
    return Int("GetQualityColorById");
  }
  int GetQualityColor(int nQuality) override {
    CCallBuilder call = Call("GetQualityColor");
    call.Int("quality", nQuality);
    return Int("GetQualityColor");
  }
  int GetInstanceQuality(IItemInstance*) override {
    CCallBuilder call = Call("GetInstanceQuality");
    return Int("GetInstanceQuality");
  }
  char* FormatItemName(int nId, char* pBuf, unsigned*) override {
    CCallBuilder call = Call("FormatItemName");
    call.Int("id", nId);
    return pBuf;
  }
  const char* GetItemLinkName(int nId) override {
    CCallBuilder call = Call("GetItemLinkName");
    call.Int("id", nId);
    return Text("GetItemLinkName");
  }
  void MapContainerRef(int* pContainer, int nUnused, int* pFlag) override {
    CCallBuilder call = Call("MapContainerRef");
    call.Int("unused", nUnused);
    Out("MapContainerRef.pContainer", pContainer);
    Out("MapContainerRef.pFlag", pFlag);
  }
  stItemData* NetToItemData(stItemData* pDst, const stItemNetData*) override {
    CCallBuilder call = Call("NetToItemData");
    return pDst;
  }
  stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData*) override {
    CCallBuilder call = Call("ItemDataToNet");
    return pDst;
  }
  int MapItemKind(int nKind) override {
    CCallBuilder call = Call("MapItemKind");
    call.Int("kind", nKind);
    return Int("MapItemKind." + std::to_string(nKind), Int("MapItemKind"));
  }
  int UseItemSkill(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer, int nParam, int nTarget) override {
    CCallBuilder call = Call("UseItemSkill");
    call.Int("skillId", nSkillId);
    call.Int("itemId", nItemId);
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    call.Int("subContainer", nSubContainer);
    call.Int("param", nParam);
    call.Int("target", nTarget);
    return Int("UseItemSkill");
  }
  void UseContainerItem(int nContainer, int nIndex, int nTarget) override {
    CCallBuilder call = Call("UseContainerItem");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    call.Int("target", nTarget);
  }
  int SendItemQuery(int nValue) override {
    CCallBuilder call = Call("SendItemQuery");
    call.Int("value", nValue);
    return Int("SendItemQuery");
  }
  bool UseItemOfGroup(int nGroup) override {
    CCallBuilder call = Call("UseItemOfGroup");
    call.Int("group", nGroup);
    return Int("UseItemOfGroup") != 0;
  }
  const stItemData* CheckItemDataChange(const stItemData*, const stItemData*) override {
    CCallBuilder call = Call("CheckItemDataChange");
    return nullptr;
  }
  bool GetPendingCell(int* pContainer, int* pIndex) override {
    CCallBuilder call = Call("GetPendingCell");
    Out("GetPendingCell.pContainer", pContainer);
    Out("GetPendingCell.pIndex", pIndex);
    return Int("GetPendingCell") != 0;
  }
  void GetItemClass(int nId, int* pClass, int* pSubType) override {
    CCallBuilder call = Call("GetItemClass");
    call.Int("id", nId);
    Out("GetItemClass.pClass", pClass);
    Out("GetItemClass.pSubType", pSubType);
  }
  bool CheckUseCondition(int nSkillId, bool bShow, int* pReminder, int nItemId) override {
    CCallBuilder call = Call("CheckUseCondition");
    call.Int("skillId", nSkillId);
    call.Int("show", bShow);
    call.Int("itemId", nItemId);
    Out("CheckUseCondition.pReminder", pReminder);
    return Int("CheckUseCondition") != 0;
  }
  bool CheckItemUsable(IItem*, bool bShow) override {
    CCallBuilder call = Call("CheckItemUsable");
    call.Int("show", bShow);
    return Int("CheckItemUsable") != 0;
  }
  bool CheckUseState(IItem*) override {
    CCallBuilder call = Call("CheckUseState");
    return Int("CheckUseState") != 0;
  }
  void SetRaceMode(bool bOn) override {
    CCallBuilder call = Call("SetRaceMode");
    call.Int("on", bOn);
  }
  void SetRaceMode2(bool bOn) override {
    CCallBuilder call = Call("SetRaceMode2");
    call.Int("on", bOn);
  }
  bool FindBagItem(int nId, int* pIndex, int* pCount) override {
    CCallBuilder call = Call("FindBagItem");
    call.Int("id", nId);
    Out("FindBagItem.pIndex", pIndex);
    Out("FindBagItem.pCount", pCount);
    return Int("FindBagItem") != 0;
  }
  bool FindBagItems(int nId, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    CCallBuilder call = Call("FindBagItems");
    call.Int("id", nId);
    call.Int("flag", nFlag);
    Out("FindBagItems.pTotal", pTotal);
    return Int("FindBagItems") != 0;
  }
  bool FindContainerItem(int nId, int nContainer, int* pIndex, int* pCount) override {
    CCallBuilder call = Call("FindContainerItem");
    call.Int("id", nId);
    call.Int("container", nContainer);
    Out("FindContainerItem.pIndex", pIndex);
    Out("FindContainerItem.pCount", pCount);
    return Int("FindContainerItem") != 0;
  }
  bool FindItems(ItemPredicate, int nKey, int nKey2, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    CCallBuilder call = Call("FindItems");
    call.Int("key", nKey);
    call.Int("key2", nKey2);
    call.Int("container", nContainer);
    call.Int("flag", nFlag);
    Out("FindItems.pTotal", pTotal);
    return Int("FindItems") != 0;
  }
  bool FindItemsBySubType(int nSubType, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    CCallBuilder call = Call("FindItemsBySubType");
    call.Int("subType", nSubType);
    call.Int("container", nContainer);
    call.Int("flag", nFlag);
    Out("FindItemsBySubType.pTotal", pTotal);
    return Int("FindItemsBySubType") != 0;
  }
  bool FindItemsById(int nId, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    CCallBuilder call = Call("FindItemsById");
    call.Int("id", nId);
    call.Int("container", nContainer);
    call.Int("flag", nFlag);
    Out("FindItemsById.pTotal", pTotal);
    return Int("FindItemsById") != 0;
  }
  bool FindItemsByGuid(int nUidLow, int nUidHigh, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    CCallBuilder call = Call("FindItemsByGuid");
    call.Int("uidLow", nUidLow);
    call.Int("uidHigh", nUidHigh);
    call.Int("container", nContainer);
    call.Int("flag", nFlag);
    Out("FindItemsByGuid.pTotal", pTotal);
    return Int("FindItemsByGuid") != 0;
  }
  int CollectItems(int nClass, int nSubType, std::vector<int>* pIndices, std::vector<int>* pAmounts, int nNeeded,
                   int nMode, bool bAllOrNothing) override {
    CCallBuilder call = Call("CollectItems");
    call.Int("class", nClass);
    call.Int("subType", nSubType);
    call.Int("needed", nNeeded);
    call.Int("mode", nMode);
    call.Int("allOrNothing", bAllOrNothing);
    if (pIndices != nullptr) pIndices->clear();
    if (pAmounts != nullptr) pAmounts->clear();
    // "CollectItems.<sub-type>.<mode>" = "cell:amount,cell:amount": the cells picked.
    const std::string* pPicked = m_answers.Text("CollectItems." + std::to_string(nSubType) + "." + std::to_string(nMode));
    if (pPicked == nullptr) return Int("CollectItems");
    for (std::size_t nAt = 0; nAt < pPicked->size();) {
      std::size_t nEnd = pPicked->find(',', nAt);
      if (nEnd == std::string::npos) nEnd = pPicked->size();
      const std::string entry = pPicked->substr(nAt, nEnd - nAt);
      const std::size_t nColon = entry.find(':');
      if (nColon != std::string::npos) {
        if (pIndices != nullptr) pIndices->push_back(std::atoi(entry.substr(0, nColon).c_str()));
        if (pAmounts != nullptr) pAmounts->push_back(std::atoi(entry.substr(nColon + 1).c_str()));
      }
      nAt = nEnd + 1;
    }
    return 0;
  }
  void CountCollectItems(int nClass, int nSubType, std::vector<int>*, std::vector<int>*, int* pBoundCount, int* pUnboundCount) override {
    CCallBuilder call = Call("CountCollectItems");
    call.Int("class", nClass);
    call.Int("subType", nSubType);
    Out("CountCollectItems.pBoundCount", pBoundCount);
    Out("CountCollectItems.pUnboundCount", pUnboundCount);
  }
  bool PickBagItems(stBagPick*, int* pPos, int nNeeded, int nSubType, bool bIncludeBound) override {
    CCallBuilder call = Call("PickBagItems");
    call.Int("needed", nNeeded);
    call.Int("subType", nSubType);
    call.Int("includeBound", bIncludeBound);
    Out("PickBagItems.pPos", pPos);
    return Int("PickBagItems") != 0;
  }
  int FindFirstMatching(int nContainer, int bByGroup, int nKey, bool bIncludeBound) override {
    CCallBuilder call = Call("FindFirstMatching");
    call.Int("container", nContainer);
    call.Int("byGroup", bByGroup);
    call.Int("key", nKey);
    call.Int("includeBound", bIncludeBound);
    return Int("FindFirstMatching");
  }
  void UseItem(int nContainer, int nIndex, int nTarget, int nParam) override {
    CCallBuilder call = Call("UseItem");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    call.Int("target", nTarget);
    call.Int("param", nParam);
  }
  void OpenPutPanel(int nCells, int nContainer) override {
    CCallBuilder call = Call("OpenPutPanel");
    call.Int("cells", nCells);
    call.Int("container", nContainer);
  }
  void ClearPutPanel() override {
    CCallBuilder call = Call("ClearPutPanel");
  }
  int PutToPanel(int nBagIndex, int nCell) override {
    CCallBuilder call = Call("PutToPanel");
    call.Int("bagIndex", nBagIndex);
    call.Int("cell", nCell);
    return Int("PutToPanel");
  }
  int GetPanelBagIndex(int nCell) override {
    CCallBuilder call = Call("GetPanelBagIndex");
    call.Int("cell", nCell);
    return Int("GetPanelBagIndex." + std::to_string(nCell), Int("GetPanelBagIndex", -1));
  }
  // The owner item is kept, and released when replaced or cleared.
  void SetPanelOwner(IItemInstance* pItem) override {
    CCallBuilder call = Call("SetPanelOwner");
    call.Int("id", pItem != nullptr ? pItem->GetId() : 0);
    if (m_pPanelOwner != nullptr && m_pPanelOwner != pItem) m_pPanelOwner->Release();
    m_pPanelOwner = pItem;
  }
  IItemInstance* GetPanelOwner() override {
    CCallBuilder call = Call("GetPanelOwner");
    return m_pPanelOwner;
  }
  int FindItemIndex(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    CCallBuilder call = Call("FindItemIndex");
    call.Int("container", nContainer);
    call.Int("class", nClass);
    call.Int("subType", nSubType);
    call.Int("bound", nBound);
    call.Int("extra", nExtra);
    // "FindItemIndex.<sub-type>.<bound>" answers the search for that sub-type and binding.
    const std::string strByKind = "FindItemIndex." + std::to_string(nSubType) + "." + std::to_string(nBound);
    return Int(strByKind, Int("FindItemIndex"));
  }
  int FindItemIndexPreferred(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    CCallBuilder call = Call("FindItemIndexPreferred");
    call.Int("container", nContainer);
    call.Int("class", nClass);
    call.Int("subType", nSubType);
    call.Int("bound", nBound);
    call.Int("extra", nExtra);
    return Int("FindItemIndexPreferred");
  }
  int CountItems(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    CCallBuilder call = Call("CountItems");
    call.Int("container", nContainer);
    call.Int("class", nClass);
    call.Int("subType", nSubType);
    call.Int("bound", nBound);
    call.Int("extra", nExtra);
    return Int("CountItems");
  }
  int FindItemIndexById(int nContainer, int nId, int nBound, int nExtra) override {
    CCallBuilder call = Call("FindItemIndexById");
    call.Int("container", nContainer);
    call.Int("id", nId);
    call.Int("bound", nBound);
    call.Int("extra", nExtra);
    return Int("FindItemIndexById");
  }
  int CountItemsOfGroup(int nContainer, int nGroup) override {
    CCallBuilder call = Call("CountItemsOfGroup");
    call.Int("container", nContainer);
    call.Int("group", nGroup);
    return Int("CountItemsOfGroup");
  }
  bool HasItemAnywhere(int nId) override {
    CCallBuilder call = Call("HasItemAnywhere");
    call.Int("id", nId);
    return Int("HasItemAnywhere") != 0;
  }
  void FindItemByUid(int nUid, int* pContainer, int* pIndex, int* pExtra) override {
    CCallBuilder call = Call("FindItemByUid");
    call.Int("uid", nUid);
    Out("FindItemByUid.pContainer", pContainer);
    Out("FindItemByUid.pIndex", pIndex);
    Out("FindItemByUid.pExtra", pExtra);
  }
  int GetBagItemCount(int nId) override {
    CCallBuilder call = Call("GetBagItemCount");
    call.Int("id", nId);
    return Int("GetBagItemCount." + std::to_string(nId), Int("GetBagItemCount"));
  }
  int FindItemIndexByName(int nContainer, int nId, const char* szName, int nSubType) override {
    CCallBuilder call = Call("FindItemIndexByName");
    call.Int("container", nContainer);
    call.Int("id", nId);
    call.Text("name", szName != nullptr ? szName : "");
    call.Int("subType", nSubType);
    return Int("FindItemIndexByName");
  }
  int DrawStackCount(const stItemCell*, unsigned nCount, int nColor, bool bAbbreviate) override {
    CCallBuilder call = Call("DrawStackCount");
    call.Int("count", nCount);
    call.Int("color", nColor);
    call.Int("abbreviate", bAbbreviate);
    return Int("DrawStackCount");
  }
  void DrawCellOverlay1(const int*) override {
    CCallBuilder call = Call("DrawCellOverlay1");
  }
  void DrawCellOverlay2(const int*, int nUnused) override {
    CCallBuilder call = Call("DrawCellOverlay2");
    call.Int("unused", nUnused);
  }
  void DrawCellMark(const stItemCell*) override {
    CCallBuilder call = Call("DrawCellMark");
  }
  void DrawCellMark2(const stItemCell*) override {
    CCallBuilder call = Call("DrawCellMark2");
  }
  int GetRecordSize(int nType) override {
    CCallBuilder call = Call("GetRecordSize");
    call.Int("type", nType);
    return Int("GetRecordSize");
  }
  bool IsNotTrading() override {
    CCallBuilder call = Call("IsNotTrading");
    return Int("IsNotTrading") != 0;
  }
  bool IsBagContainer(int nContainer) override {
    CCallBuilder call = Call("IsBagContainer");
    call.Int("container", nContainer);
    return Int("IsBagContainer") != 0;
  }
  int GetItemUseSkill(int nId) override {
    CCallBuilder call = Call("GetItemUseSkill");
    call.Int("id", nId);
    return Int("GetItemUseSkill");
  }
  int GetGroupItemIds(int nGroup, std::vector<int>*) override {
    CCallBuilder call = Call("GetGroupItemIds");
    call.Int("group", nGroup);
    return Int("GetGroupItemIds");
  }
  bool CheckEquipRequest(stEquipSetRequest) override {
    CCallBuilder call = Call("CheckEquipRequest");
    return Int("CheckEquipRequest") != 0;
  }
  bool CheckEquipRequestSimple(int nSetId, std::vector<int>*, std::vector<int>*, std::vector<int>*, std::vector<int>*, int nFlags) override {
    CCallBuilder call = Call("CheckEquipRequestSimple");
    call.Int("setId", nSetId);
    call.Int("flags", nFlags);
    return Int("CheckEquipRequestSimple") != 0;
  }
  IImage* GetItemImage(int nKind, int nKey, int nGray) override {
    CCallBuilder call = Call("GetItemImage");
    call.Int("kind", nKind);
    call.Int("key", nKey);
    call.Int("gray", nGray);
    return nullptr;
  }
  IImage* GetItemImage2(int nKind, int nKey, int nGray) override {
    CCallBuilder call = Call("GetItemImage2");
    call.Int("kind", nKind);
    call.Int("key", nKey);
    call.Int("gray", nGray);
    return nullptr;
  }
  bool CheckProfession(int nProf) override {
    CCallBuilder call = Call("CheckProfession");
    call.Int("prof", nProf);
    return Int("CheckProfession") != 0;
  }
  int GetMoney1() override {
    CCallBuilder call = Call("GetMoney1");
    return Int("GetMoney1");
  }
  int GetMoney2() override {
    CCallBuilder call = Call("GetMoney2");
    return Int("GetMoney2");
  }
  int GetMoney3() override {
    CCallBuilder call = Call("GetMoney3");
    return Int("GetMoney3");
  }
  int GetMoney4() override {
    CCallBuilder call = Call("GetMoney4");
    return Int("GetMoney4");
  }
  int GetSilverTotal() override {
    CCallBuilder call = Call("GetSilverTotal");
    return Int("GetSilverTotal");
  }
  void SetMoney2(int nValue) override {
    CCallBuilder call = Call("SetMoney2");
    call.Int("value", nValue);
  }
  void SetMoney3(int nValue) override {
    CCallBuilder call = Call("SetMoney3");
    call.Int("value", nValue);
  }
  void SetMoney4(int nValue) override {
    CCallBuilder call = Call("SetMoney4");
    call.Int("value", nValue);
  }
  void SetMoney1(int nValue) override {
    CCallBuilder call = Call("SetMoney1");
    call.Int("value", nValue);
  }
  bool IsItemExpired(IItemInstance*, bool bNotify) override {
    CCallBuilder call = Call("IsItemExpired");
    call.Int("notify", bNotify);
    return Int("IsItemExpired") != 0;
  }
  bool MarkExpiredCell(int nContainer, int nIndex, bool bNotify) override {
    CCallBuilder call = Call("MarkExpiredCell");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    call.Int("notify", bNotify);
    return Int("MarkExpiredCell") != 0;
  }
  void PostRClickDrop() override {
    CCallBuilder call = Call("PostRClickDrop");
  }
  int GetRClickId() override {
    CCallBuilder call = Call("GetRClickId");
    return Int("GetRClickId");
  }
  stCellRef* GetRClickCell() override {
    CCallBuilder call = Call("GetRClickCell");
    return &m_rclickCell;
  }
  void ArrangeItems(int nContainer, int nStart, int nEnd) override {
    CCallBuilder call = Call("ArrangeItems");
    call.Int("container", nContainer);
    call.Int("start", nStart);
    call.Int("end", nEnd);
  }
  const char* BuildItemText(int nId, int nKind, int nTable, bool bMark) override {
    CCallBuilder call = Call("BuildItemText");
    call.Int("id", nId);
    call.Int("kind", nKind);
    call.Int("table", nTable);
    call.Int("mark", bMark);
    return Text("BuildItemText");
  }
  const char* BuildItemTextFromData(const stItemData*) override {
    CCallBuilder call = Call("BuildItemTextFromData");
    return Text("BuildItemTextFromData");
  }
  char* GetTable3Text(char* pBuf, int nSize, int nId) override {
    CCallBuilder call = Call("GetTable3Text");
    call.Int("size", nSize);
    call.Int("id", nId);
    return pBuf;
  }
  void SetPair(int a, int b) override {
    CCallBuilder call = Call("SetPair");
    call.Int("a", a);
    call.Int("b", b);
  }
  void GetPair(int* pA, int* pB) override {
    CCallBuilder call = Call("GetPair");
    Out("GetPair.pA", pA);
    Out("GetPair.pB", pB);
  }
  int GetTimeLockState(IItemInstance*) override {
    CCallBuilder call = Call("GetTimeLockState");
    return Int("GetTimeLockState");
  }
  int GetRefCellView(int nContainer, int nIndex, IItem**) override {
    CCallBuilder call = Call("GetRefCellView");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    return Int("GetRefCellView");
  }
  int GetRefCellItem(int nContainer, int nIndex, IItemInstance**) override {
    CCallBuilder call = Call("GetRefCellItem");
    call.Int("container", nContainer);
    call.Int("index", nIndex);
    return Int("GetRefCellItem");
  }
  bool IsSocketedSpecialEquip(IItemInstance*) override {
    CCallBuilder call = Call("IsSocketedSpecialEquip");
    return Int("IsSocketedSpecialEquip") != 0;
  }
  int GetFashionAttrMaxValue(int nAttr) override {
    CCallBuilder call = Call("GetFashionAttrMaxValue");
    call.Int("attr", nAttr);
    return Int("GetFashionAttrMaxValue");
  }
  IImage* GetImage(unsigned nIndex) override {
    CCallBuilder call = Call("GetImage");
    call.Int("index", nIndex);
    return nullptr;
  }
  void RequestResource(int nResId) override {
    CCallBuilder call = Call("RequestResource");
    call.Int("resId", nResId);
  }

 private:
  IItemSystem* Items() { return ModuleAs<IItemSystem>(m_host.Module(keys::kItemSystem)); }
  // "GetItemType.<id>" answers for one id, "GetItemType" for the others.
  int ItemTypeOf(int nId) const { return Int("GetItemType." + std::to_string(nId), Int("GetItemType")); }
  IItemInstance* NewDisplayItem(int nType, int nId) {
    IItemInstance* pItem = Items()->NewInstance(nType, nId);
    if (pItem == nullptr) return nullptr;
    pItem->SetField(ITEM_FIELD_STACK_COUNT, 1);
    pItem->SetView(new CDisplayViewStandIn(m_recorder, m_answers, pItem));
    return pItem;
  }
  void Out(const std::string& strAnswer, int* pOut) {
    if (pOut != nullptr && m_answers.Text(strAnswer) == nullptr && m_answers.Get(strAnswer, INT32_MIN) != INT32_MIN) {
      *pOut = static_cast<int>(m_answers.Get(strAnswer));
    }
  }

  static constexpr int kReferenceType = 0;
  CStandInHost& m_host;
  stCellRef m_rclickCell;
  // Freed by the host's storage with everything else when the host resets.
  IItemInstance* m_pPanelOwner = nullptr;
};

void RegisterItemwiseStandIn(CRegistry& registry) {
  RegisterItemwiseContracts(registry);
  registry.AddStandIn(keys::kItemwise,
                      [](CStandInHost& host, const std::string& strKey) -> std::unique_ptr<INeighbourStandIn> {
                        return std::make_unique<CItemwiseStandIn>(host, strKey);
                      });
}

}  // namespace
}  // namespace harness

MV_HARNESS_NEIGHBOUR(itemwise_neighbour, &harness::RegisterItemwiseStandIn)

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
  // The view starts out pointing at container 0, index 0 and not counted; it takes hold of an item
  // only with SetRef. The recorder and the item system are borrowed and must outlive the view.
  CRefViewStandIn(CRecorder& recorder, IItemSystem* pItems, IItemInstance* pOwn)
      : m_recorder(recorder), m_pItems(pItems), m_pOwn(pOwn) {}
  // Gives the count back, if this view holds one, and then destroys the view. The call is recorded
  // first, while the cell numbers can still be read.
  void Release() override {
    m_recorder.Call("Itemwise", "RefView.Release").Int("container", m_nContainer).Int("index", m_nIndex);
    // m_bCounted guards the lookup: a view that was never pointed at an item, or was pointed at an
    // empty cell, must not take a count away from whatever is in its cell.
    if (IItemInstance* pTarget = m_bCounted ? Target() : nullptr) {
      const int nRefs = pTarget->GetField(ITEM_FIELD_REFERENCES);
      // Keeps the field from going below zero: 1 becomes 0, and a 0 that something else has
      // already written stays 0.
      if (nRefs > 0) pTarget->SetField(ITEM_FIELD_REFERENCES, nRefs - 1);
    }
    // Must stay the last statement, since no member may be touched after it. It requires the view
    // to come from new, as in CreateItem; the private destructor stops other code from deleting it
    // or putting it on the stack.
    delete this;
  }
  // Nothing is painted; a test checks the recorded position. A null cell is recorded as 0, 0, the
  // same as a cell at the origin.
  void Draw(const stItemCell* pCell, unsigned, int, int, int, int, int, int) override {
    m_recorder.Call("Itemwise", "RefView.Draw").Int("x", pCell ? pCell->x : 0).Int("y", pCell ? pCell->y : 0);
  }
  void Update(int) override {}
  // Borrows the tooltip of the item referred to. The caller's record, flag and mode are not passed
  // on: the other view gets null, false and 0. Without a target view the text is empty and never
  // null on this path.
  const char* BuildTip(stItemTipRecord*, bool, int) override {
    IItem* pView = GetRefView();
    return pView != nullptr ? pView->BuildTip(nullptr, false, 0) : "";
  }
  IItemInstance* GetItem() override { return m_pOwn; }
  // Changes only the item this view belongs to. The record and count arguments are ignored, and
  // the reference count of the target is left as it is.
  void Attach(IItemInstance* pItem, const void*, int) override { m_pOwn = pItem; }
  IItemIcon* GetIcon(int) override { return nullptr; }
  bool WillBindOnUse() override { return false; }
  // Writes just a terminator into each buffer that has room for one. A null buffer or a length of
  // 0 is left alone, because even the terminator would not fit.
  void GetNameAndQuality(char* pName, int nNameLen, char* pTag, int nTagLen) override {
    if (pName != nullptr && nNameLen > 0) pName[0] = 0;
    if (pTag != nullptr && nTagLen > 0) pTag[0] = 0;
  }
  // Moves the reference to another cell and copies what that cell's item holds into the view's own
  // item. For example, from index 3 to index 5 of one container the first item's count goes from 1
  // to 0 and the second's from 0 to 1. Pointing at the same cell again takes one off and adds one,
  // so the count ends where it was.
  void SetRef(int nContainer, int nIndex) override {
    m_recorder.Call("Itemwise", "RefView.SetRef").Int("container", nContainer).Int("index", nIndex);
    // Pointed anew, the reference gives its previous count back first.
    if (IItemInstance* pOld = m_bCounted ? Target() : nullptr) {
      const int nRefs = pOld->GetField(ITEM_FIELD_REFERENCES);
      if (nRefs > 0) pOld->SetField(ITEM_FIELD_REFERENCES, nRefs - 1);
    }
    // Cleared before the new lookup, so that a return on an empty cell leaves the view uncounted
    // and Release takes nothing away. The cell numbers are replaced only now because Target above
    // still had to find the old cell through them.
    m_bCounted = false;
    m_nContainer = nContainer;
    m_nIndex = nIndex;
    IItemInstance* pTarget = Target();
    // An empty cell is not an error: the view remembers the position but holds no count, and its
    // own item keeps the data, uid and record it had before.
    if (pTarget == nullptr) return;
    pTarget->SetField(ITEM_FIELD_REFERENCES, pTarget->GetField(ITEM_FIELD_REFERENCES) + 1);
    m_bCounted = true;
    // Data, uid and record come from the target at this moment; the view does not follow later
    // changes to it unless SetRef is called again.
    m_pOwn->SetData(pTarget->GetData(), kItemDataBytes);
    m_pOwn->SetUid(pTarget->GetUid());
    m_pOwn->SetRecord(pTarget->GetRecord(), pTarget->GetRecordSize());
  }
  void SetTypeAndRef(int, IItemInstance*) override {}
  IItem* GetRefView() override {
    IItemInstance* pTarget = Target();
    // A view that refers to the cell of its own item would get itself back, and BuildTip would
    // then call itself without end. Such a reference is reported as having no view.
    return pTarget != nullptr && pTarget->GetView() != this ? pTarget->GetView() : nullptr;
  }
  // An unfilled cell answers 0, which is also the kind of a reference item, so a caller cannot
  // tell the two apart by this value.
  int GetRefKind() override {
    IItemInstance* pTarget = Target();
    return pTarget != nullptr ? pTarget->GetKind() : 0;
  }
  // Compares the stored numbers only; it does not ask whether an item is in the cell or whether
  // the view is counted.
  bool IsRefTo(int nContainer, int nIndex) override { return nContainer == m_nContainer && nIndex == m_nIndex; }
  int GetRefContainer() override { return m_nContainer; }
  int GetRefIndex() override { return m_nIndex; }

 private:
  ~CRefViewStandIn() = default;
  // Looks the cell up again at each call instead of keeping the item pointer, so an item that has
  // left its cell is not reached through a stale address. Null when there is no item system or
  // nothing in the cell.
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
  // Keeps references to the recorder and the answers, so both must outlive the view.
  // NewDisplayItem passes the item that will hold the view.
  CDisplayViewStandIn(CRecorder& recorder, const CAnswers& answers, IItemInstance* pOwn)
      : m_recorder(recorder), m_answers(answers), m_pOwn(pOwn) {}
  void Release() override { delete this; }
  void Draw(const stItemCell* pCell, unsigned, int, int, int, int, int, int) override {
    // The item's id is recorded along with the position, which lets a test tell several display
    // items apart. The id is read without a null check, so the view needs an item whenever it is
    // drawn.
    m_recorder.Call("Itemwise", "DisplayView.Draw").Int("id", m_pOwn->GetId()).Int("x", pCell ? pCell->x : 0)
        .Int("y", pCell ? pCell->y : 0);
  }
  void Update(int) override {}
  const char* BuildTip(stItemTipRecord*, bool, int) override {
    // The text is looked up at each call, so an answer set after the item was made still takes
    // effect. The returned pointer refers to the stored answer and lasts only as long as that
    // answer is unchanged; without one the text is empty, not null.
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

// Nearly all methods follow one pattern: record the name and the plain arguments, then return the
// answer set under that name. A bool is true for any answer other than 0. Pointers to structures,
// views and lists are mostly neither recorded nor filled. Only item creation, container access,
// CollectItems and the panel owner do more than that, so those are the places where a change can
// affect a test beyond its recorded calls.
class CItemwiseStandIn : public TNeighbour<IItemwise> {
 public:
  CItemwiseStandIn(CStandInHost& host, const std::string& strKey)
      : TNeighbour(host.Recorder(), strKey, &kItemwiseContract), m_host(host) {}
  // Lets the one object be found under the second key too, matching the two keys under which the
  // contract is registered.
  std::vector<std::string> ExtraKeys() const override { return {keys::kItemwiseSecond}; }

  // Hands out the host's real item system, so what a caller changes through it is a real change in
  // the host and not merely a recorded call.
  IItemSystem* GetItemSystem() override {
    Call("GetItemSystem");
    return Items();
  }
  ICoolDownMgr2* GetCoolDownMgr() override {
    Record("GetCoolDownMgr");
    return nullptr;
  }
  IShortCutMgr* GetShortcutMgr() override {
    Record("GetShortcutMgr");
    return nullptr;
  }
  // Makes a real instance in the host's item system and gives it one of the two views above, by
  // type. The call is recorded before any test can fail, so a refused creation also shows up in
  // the record.
  IItemInstance* CreateItem(int nType, int nId) override {
    Record("CreateItem", nType, nId);
    // A negative answer makes the creation fail, which lets a test try the caller's error path.
    // With no answer the default of 0 lets it go ahead.
    if (Items() == nullptr || Int("CreateItem", 0) < 0) return nullptr;
    if (nType != kReferenceType) return NewDisplayItem(nType, nId);
    IItemInstance* pRef = Items()->NewInstance(kReferenceType, nId);
    if (pRef == nullptr) return nullptr;
    // Attached with a count of 1, as the item logic's reference view is.
    pRef->SetField(ITEM_FIELD_STACK_COUNT, 1);
    pRef->SetView(new CRefViewStandIn(m_recorder, Items(), pRef));
    return pRef;
  }
  // Takes the type from the answer for this id, without recording a GetItemType call the caller
  // did not make. The item gets a display view.
  IItemInstance* CreateItemById(int nId) override {
    Record("CreateItemById", nId);
    if (Items() == nullptr || Int("CreateItemById", 0) < 0) return nullptr;
    return NewDisplayItem(ItemTypeOf(nId), nId);
  }
  bool PutNewItem(int nId, int nCount, int nContainer, int nIndex) override {
    Record("PutNewItem", nId, nCount, nContainer, nIndex);
    return Int("PutNewItem") != 0;
  }
  bool PutRefItem(int nSrcType, int nSrcOwner, int nSrcIndex, int nDstType, int nDstOwner, int nDstIndex) override {
    Record("PutRefItem", nSrcType, nSrcOwner, nSrcIndex, nDstType, nDstOwner, nDstIndex);
    return Int("PutRefItem") != 0;
  }
  int GetItemType(int nId) override {
    Record("GetItemType", nId);
    return ItemTypeOf(nId);
  }
  // The icon and the value are two separate answers, GetItemIcon.pIcon and GetItemIcon.pValue. One
  // that is not set leaves the caller's variable as it was, so the caller has to initialise it.
  void GetItemIcon(int nId, int* pIcon, int* pValue) override {
    Record("GetItemIcon", nId);
    Out("GetItemIcon.pIcon", pIcon);
    Out("GetItemIcon.pValue", pValue);
  }
  void GetItemExtra(int nId, int* pA, int* pB) override {
    Record("GetItemExtra", nId);
    Out("GetItemExtra.pA", pA);
    Out("GetItemExtra.pB", pB);
  }
  // Reads the host's real container, so a test prepares the cell there and not through an answer.
  // Null if there is no item system or no such container.
  IItemInstance* GetContainerItem(int nContainer, int nIndex) override {
    Record("GetContainerItem", nContainer, nIndex);
    IItemContainer* pContainer = Items() != nullptr ? Items()->GetContainer(nContainer, 0) : nullptr;
    return pContainer != nullptr ? pContainer->GetItem(nIndex) : nullptr;
  }
  // Null for each id, and no answer can change that. The contract's own GetItemRecord therefore
  // does not reach its branch for a record of unknown size here.
  const void* GetItemRecord(int nId) override {
    Record("GetItemRecord", nId);
    return nullptr;
  }
  const void* GetItemAuxRecord(int nId) override {
    Record("GetItemAuxRecord", nId);
    return nullptr;
  }
  const char* GetKeyName(int nKey) override {
    Record("GetKeyName", nKey);
    return Text("GetKeyName");
  }
  const char* GetIdName(int nId) override {
    Record("GetIdName", nId);
    return Text("GetIdName");
  }
  const char* GetTableText(int nId) override {
    Record("GetTableText", nId);
    return Text("GetTableText");
  }
  IItemContainer* GetContainer(int nContainer) override {
    Record("GetContainer", nContainer);
    return Items() != nullptr ? Items()->GetContainer(nContainer, 0) : nullptr;
  }
  int GetItemSubType(int nId) override {
    Record("GetItemSubType", nId);
    return Int("GetItemSubType");
  }
  // Does no replacing: the three texts are recorded and the set answer comes back, so the test
  // itself has to set the text it expects.
  const char* ReplaceText(const char* szText, const char* szFind, const char* szWith) override {
    Record("ReplaceText", szText, szFind, szWith);
    return Text("ReplaceText");
  }
  int MapContainerType(int nContainer) override {
    Record("MapContainerType", nContainer);
    return Int("MapContainerType");
  }
  bool LockPendingItem(int nContainer, int nIndex, int nCount) override {
    Record("LockPendingItem", nContainer, nIndex, nCount);
    return Int("LockPendingItem") != 0;
  }
  int UnlockPendingItem() override {
    Record("UnlockPendingItem");
    return Int("UnlockPendingItem");
  }
  bool ClearRefCells(int nContainer, int nIndex) override {
    Record("ClearRefCells", nContainer, nIndex);
    return Int("ClearRefCells") != 0;
  }
  int GetScriptValue() override {
    Record("GetScriptValue");
    return Int("GetScriptValue");
  }
  bool GetScriptFlag() override {
    Record("GetScriptFlag");
    return Int("GetScriptFlag") != 0;
  }
  int GetItemField(IItemInstance*, int nWhich) override {
    Record("GetItemField", nWhich);
    return Int("GetItemField");
  }
  const char* GetQualityTag(int nQuality) override {
    Record("GetQualityTag", nQuality);
    return Text("GetQualityTag");
  }
  const char* GetQualityTagById(int nId) override {
    Record("GetQualityTagById", nId);
    return Text("GetQualityTagById");
  }
  const char* GetItemName(int nId) override {
    Record("GetItemName", nId);
    return Text("GetItemName");
  }
  const char* GetColoredItemName(int nId) override {
    Record("GetColoredItemName", nId);
    return Text("GetColoredItemName");
  }
  int GetItemQuality(int nId) override {
    Record("GetItemQuality", nId);
    return Int("GetItemQuality");
  }
  int GetQualityColorById(int nId) override {
    Record("GetQualityColorById", nId);
    return Int("GetQualityColorById");
  }
  int GetQualityColor(int nQuality) override {
    Record("GetQualityColor", nQuality);
    return Int("GetQualityColor");
  }
  int GetInstanceQuality(IItemInstance*) override {
    Record("GetInstanceQuality");
    return Int("GetInstanceQuality");
  }
  // Neither the buffer nor the length is written, and the buffer comes straight back. The caller
  // must have put a terminator in it; the contract's function passes a zeroed buffer and so gets
  // an empty text and its own length.
  char* FormatItemName(int nId, char* pBuf, unsigned*) override {
    CCallBuilder call = Call("FormatItemName");
    call.Int("id", nId);
    return pBuf;
  }
  const char* GetItemLinkName(int nId) override {
    Record("GetItemLinkName", nId);
    return Text("GetItemLinkName");
  }
  // The number the caller has in *pContainer on entry is not recorded. Without an answer it stays
  // there unchanged, so the mapping then acts as if the container mapped to itself.
  void MapContainerRef(int* pContainer, int nUnused, int* pFlag) override {
    Record("MapContainerRef", nUnused);
    Out("MapContainerRef.pContainer", pContainer);
    Out("MapContainerRef.pFlag", pFlag);
  }
  // No conversion takes place: the destination is returned with whatever it held before. The same
  // goes for ItemDataToNet below.
  stItemData* NetToItemData(stItemData* pDst, const stItemNetData*) override {
    Record("NetToItemData");
    return pDst;
  }
  stItemNetData* ItemDataToNet(stItemNetData* pDst, const stItemData*) override {
    Record("ItemDataToNet");
    return pDst;
  }
  int MapItemKind(int nKind) override {
    Record("MapItemKind", nKind);
    // Tries the answer for this kind first and falls back to the general one. With MapItemKind set
    // to 5 and MapItemKind.3 set to 9, kind 3 gives 9 and kind 4 gives 5.
    return Int("MapItemKind." + std::to_string(nKind), Int("MapItemKind"));
  }
  int UseItemSkill(int nSkillId, int nItemId, int nContainer, int nIndex, int nSubContainer, int nParam, int nTarget) override {
    Record("UseItemSkill", nSkillId, nItemId, nContainer, nIndex, nSubContainer, nParam, nTarget);
    return Int("UseItemSkill");
  }
  // Leaves its mark in the record only; the item stays in the host's container with its count
  // unchanged, as it does after UseItem.
  void UseContainerItem(int nContainer, int nIndex, int nTarget) override {
    Record("UseContainerItem", nContainer, nIndex, nTarget);
  }
  int SendItemQuery(int nValue) override {
    Record("SendItemQuery", nValue);
    return Int("SendItemQuery");
  }
  bool UseItemOfGroup(int nGroup) override {
    Record("UseItemOfGroup", nGroup);
    return Int("UseItemOfGroup") != 0;
  }
  const stItemData* CheckItemDataChange(const stItemData*, const stItemData*) override {
    Record("CheckItemDataChange");
    return nullptr;
  }
  // The two positions and the returned bool are three separate answers. Setting the positions does
  // not make the call report success; the plain name GetPendingCell decides that.
  bool GetPendingCell(int* pContainer, int* pIndex) override {
    Record("GetPendingCell");
    Out("GetPendingCell.pContainer", pContainer);
    Out("GetPendingCell.pIndex", pIndex);
    return Int("GetPendingCell") != 0;
  }
  void GetItemClass(int nId, int* pClass, int* pSubType) override {
    Record("GetItemClass", nId);
    Out("GetItemClass.pClass", pClass);
    Out("GetItemClass.pSubType", pSubType);
  }
  bool CheckUseCondition(int nSkillId, bool bShow, int* pReminder, int nItemId) override {
    // The reminder pointer is left out, so the third recorded value is the item id, although that
    // is the fourth parameter.
    Record("CheckUseCondition", nSkillId, bShow, nItemId);
    Out("CheckUseCondition.pReminder", pReminder);
    return Int("CheckUseCondition") != 0;
  }
  bool CheckItemUsable(IItem*, bool bShow) override {
    Record("CheckItemUsable", bShow);
    return Int("CheckItemUsable") != 0;
  }
  bool CheckUseState(IItem*) override {
    Record("CheckUseState");
    return Int("CheckUseState") != 0;
  }
  void SetRaceMode(bool bOn) override {
    Record("SetRaceMode", bOn);
  }
  void SetRaceMode2(bool bOn) override {
    Record("SetRaceMode2", bOn);
  }
  bool FindBagItem(int nId, int* pIndex, int* pCount) override {
    Record("FindBagItem", nId);
    Out("FindBagItem.pIndex", pIndex);
    Out("FindBagItem.pCount", pCount);
    return Int("FindBagItem") != 0;
  }
  // Fills just the total. The two lists stay as the caller passed them, even if the answer says
  // that items were found, so a total of 3 can come with empty lists. The other searches that take
  // lists behave alike, except CollectItems.
  bool FindBagItems(int nId, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    Record("FindBagItems", nId, nFlag);
    Out("FindBagItems.pTotal", pTotal);
    return Int("FindBagItems") != 0;
  }
  bool FindContainerItem(int nId, int nContainer, int* pIndex, int* pCount) override {
    Record("FindContainerItem", nId, nContainer);
    Out("FindContainerItem.pIndex", pIndex);
    Out("FindContainerItem.pCount", pCount);
    return Int("FindContainerItem") != 0;
  }
  bool FindItems(ItemPredicate, int nKey, int nKey2, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    Record("FindItems", nKey, nKey2, nContainer, nFlag);
    Out("FindItems.pTotal", pTotal);
    return Int("FindItems") != 0;
  }
  bool FindItemsBySubType(int nSubType, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    Record("FindItemsBySubType", nSubType, nContainer, nFlag);
    Out("FindItemsBySubType.pTotal", pTotal);
    return Int("FindItemsBySubType") != 0;
  }
  bool FindItemsById(int nId, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    Record("FindItemsById", nId, nContainer, nFlag);
    Out("FindItemsById.pTotal", pTotal);
    return Int("FindItemsById") != 0;
  }
  bool FindItemsByGuid(int nUidLow, int nUidHigh, int nContainer, int nFlag, std::vector<int>*, std::vector<int>*, int* pTotal) override {
    Record("FindItemsByGuid", nUidLow, nUidHigh, nContainer, nFlag);
    Out("FindItemsByGuid.pTotal", pTotal);
    return Int("FindItemsByGuid") != 0;
  }
  int CollectItems(int nClass, int nSubType, std::vector<int>* pIndices, std::vector<int>* pAmounts, int nNeeded,
                   int nMode, bool bAllOrNothing) override {
    Record("CollectItems", nClass, nSubType, nNeeded, nMode, bAllOrNothing);
    // Both lists are emptied first, so entries from an earlier call cannot mix with the new ones.
    // Either pointer may be null.
    if (pIndices != nullptr) pIndices->clear();
    if (pAmounts != nullptr) pAmounts->clear();
    // "CollectItems.<sub-type>.<mode>" = "cell:amount,cell:amount": the cells picked.
    const std::string* pPicked = m_answers.Text("CollectItems." + std::to_string(nSubType) + "." + std::to_string(nMode));
    // Without a text for this sub-type and mode the lists stay empty and the plain CollectItems
    // number is returned. With one, even an empty one, the result is 0. The class plays no part in
    // the choice.
    if (pPicked == nullptr) return Int("CollectItems");
    // Takes "3:2,7:1" apart like this: the first entry runs from 0 to the comma at 3, the next
    // starts at 4 and, with no further comma, runs to the end at 7. The lists become 3, 7 and 2,
    // 1.
    for (std::size_t nAt = 0; nAt < pPicked->size();) {
      std::size_t nEnd = pPicked->find(',', nAt);
      if (nEnd == std::string::npos) nEnd = pPicked->size();
      const std::string entry = pPicked->substr(nAt, nEnd - nAt);
      const std::size_t nColon = entry.find(':');
      // An entry without a colon is skipped whole, so index and amount lists of one call keep the
      // same length. A part that is not a number counts as 0, as atoi gives it.
      if (nColon != std::string::npos) {
        if (pIndices != nullptr) pIndices->push_back(std::atoi(entry.substr(0, nColon).c_str()));
        if (pAmounts != nullptr) pAmounts->push_back(std::atoi(entry.substr(nColon + 1).c_str()));
      }
      // Steps over the comma. After the last entry nAt lies one past the size, 8 in the example,
      // which ends the loop; a trailing comma ends it too and adds no empty entry.
      nAt = nEnd + 1;
    }
    return 0;
  }
  void CountCollectItems(int nClass, int nSubType, std::vector<int>*, std::vector<int>*, int* pBoundCount, int* pUnboundCount) override {
    Record("CountCollectItems", nClass, nSubType);
    Out("CountCollectItems.pBoundCount", pBoundCount);
    Out("CountCollectItems.pUnboundCount", pUnboundCount);
  }
  // The pick buffer is not written, and the room that *pPos brings in is not recorded. If no
  // answer is set for pPos, the caller reads its own room back as the number of picks.
  bool PickBagItems(stBagPick*, int* pPos, int nNeeded, int nSubType, bool bIncludeBound) override {
    CCallBuilder call = Call("PickBagItems");
    call.Int("needed", nNeeded);
    call.Int("subType", nSubType);
    call.Int("includeBound", bIncludeBound);
    Out("PickBagItems.pPos", pPos);
    return Int("PickBagItems") != 0;
  }
  int FindFirstMatching(int nContainer, int bByGroup, int nKey, bool bIncludeBound) override {
    Record("FindFirstMatching", nContainer, bByGroup, nKey, bIncludeBound);
    return Int("FindFirstMatching");
  }
  void UseItem(int nContainer, int nIndex, int nTarget, int nParam) override {
    Record("UseItem", nContainer, nIndex, nTarget, nParam);
  }
  void OpenPutPanel(int nCells, int nContainer) override {
    Record("OpenPutPanel", nCells, nContainer);
  }
  // Records the call and nothing else: the owner item is kept. It is let go with SetPanelOwner and
  // a null item.
  void ClearPutPanel() override {
    Record("ClearPutPanel");
  }
  int PutToPanel(int nBagIndex, int nCell) override {
    Record("PutToPanel", nBagIndex, nCell);
    return Int("PutToPanel");
  }
  int GetPanelBagIndex(int nCell) override {
    Record("GetPanelBagIndex", nCell);
    // Looks for the answer of this cell, then the general one, then -1. The last default is
    // explicit so that an unset cell is not taken for bag index 0.
    return Int("GetPanelBagIndex." + std::to_string(nCell), Int("GetPanelBagIndex", -1));
  }
  // The owner item is kept, and released when replaced or cleared.
  void SetPanelOwner(IItemInstance* pItem) override {
    // Takes ownership of the item, so the caller must not release it afterwards. Setting A, A
    // again, B and then null releases A at the third call and B at the fourth. A null owner is
    // recorded as id 0.
    CCallBuilder call = Call("SetPanelOwner");
    call.Int("id", pItem != nullptr ? pItem->GetId() : 0);
    // Setting the present owner again must not release it, because the pointer is kept and
    // GetPanelOwner would then hand out a freed item.
    if (m_pPanelOwner != nullptr && m_pPanelOwner != pItem) m_pPanelOwner->Release();
    m_pPanelOwner = pItem;
  }
  // Lends the item; it stays owned here, and the pointer is good only until the next SetPanelOwner
  // with another item.
  IItemInstance* GetPanelOwner() override {
    Record("GetPanelOwner");
    return m_pPanelOwner;
  }
  int FindItemIndex(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    Record("FindItemIndex", nContainer, nClass, nSubType, nBound, nExtra);
    // "FindItemIndex.<sub-type>.<bound>" answers the search for that sub-type and binding.
    const std::string strByKind = "FindItemIndex." + std::to_string(nSubType) + "." + std::to_string(nBound);
    // With FindItemIndex.4.1 set to 12, a search for sub-type 4 and binding 1 gives 12, and any
    // other search gives the plain FindItemIndex answer. Container, class and the extra value are
    // recorded but do not affect the choice.
    return Int(strByKind, Int("FindItemIndex"));
  }
  int FindItemIndexPreferred(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    Record("FindItemIndexPreferred", nContainer, nClass, nSubType, nBound, nExtra);
    return Int("FindItemIndexPreferred");
  }
  int CountItems(int nContainer, int nClass, int nSubType, int nBound, int nExtra) override {
    Record("CountItems", nContainer, nClass, nSubType, nBound, nExtra);
    return Int("CountItems");
  }
  int FindItemIndexById(int nContainer, int nId, int nBound, int nExtra) override {
    Record("FindItemIndexById", nContainer, nId, nBound, nExtra);
    return Int("FindItemIndexById");
  }
  int CountItemsOfGroup(int nContainer, int nGroup) override {
    Record("CountItemsOfGroup", nContainer, nGroup);
    return Int("CountItemsOfGroup");
  }
  bool HasItemAnywhere(int nId) override {
    Record("HasItemAnywhere", nId);
    return Int("HasItemAnywhere") != 0;
  }
  void FindItemByUid(int nUid, int* pContainer, int* pIndex, int* pExtra) override {
    Record("FindItemByUid", nUid);
    Out("FindItemByUid.pContainer", pContainer);
    Out("FindItemByUid.pIndex", pIndex);
    Out("FindItemByUid.pExtra", pExtra);
  }
  int GetBagItemCount(int nId) override {
    Record("GetBagItemCount", nId);
    // Lets a test give items different counts: the answer for this id comes first, the one for the
    // rest after it. Nothing is counted in the host's bag.
    return Int("GetBagItemCount." + std::to_string(nId), Int("GetBagItemCount"));
  }
  int FindItemIndexByName(int nContainer, int nId, const char* szName, int nSubType) override {
    Record("FindItemIndexByName", nContainer, nId, szName, nSubType);
    return Int("FindItemIndexByName");
  }
  int DrawStackCount(const stItemCell*, unsigned nCount, int nColor, bool bAbbreviate) override {
    Record("DrawStackCount", nCount, nColor, bAbbreviate);
    return Int("DrawStackCount");
  }
  void DrawCellOverlay1(const int*) override {
    Record("DrawCellOverlay1");
  }
  void DrawCellOverlay2(const int*, int nUnused) override {
    Record("DrawCellOverlay2", nUnused);
  }
  void DrawCellMark(const stItemCell*) override {
    Record("DrawCellMark");
  }
  void DrawCellMark2(const stItemCell*) override {
    Record("DrawCellMark2");
  }
  int GetRecordSize(int nType) override {
    Record("GetRecordSize", nType);
    return Int("GetRecordSize");
  }
  bool IsNotTrading() override {
    Record("IsNotTrading");
    return Int("IsNotTrading") != 0;
  }
  bool IsBagContainer(int nContainer) override {
    Record("IsBagContainer", nContainer);
    return Int("IsBagContainer") != 0;
  }
  int GetItemUseSkill(int nId) override {
    Record("GetItemUseSkill", nId);
    return Int("GetItemUseSkill");
  }
  // Returns the set number but adds no ids, so the number and the length of the caller's list need
  // not agree.
  int GetGroupItemIds(int nGroup, std::vector<int>*) override {
    Record("GetGroupItemIds", nGroup);
    return Int("GetGroupItemIds");
  }
  // Records that the call took place but nothing of the request. The lists behind its pointers are
  // not filled, so a script that calls this through the contract gets the answer and six empty
  // tables.
  bool CheckEquipRequest(stEquipSetRequest) override {
    CCallBuilder call = Call("CheckEquipRequest");
    return Int("CheckEquipRequest") != 0;
  }
  bool CheckEquipRequestSimple(int nSetId, std::vector<int>*, std::vector<int>*, std::vector<int>*, std::vector<int>*, int nFlags) override {
    Record("CheckEquipRequestSimple", nSetId, nFlags);
    return Int("CheckEquipRequestSimple") != 0;
  }
  IImage* GetItemImage(int nKind, int nKey, int nGray) override {
    Record("GetItemImage", nKind, nKey, nGray);
    return nullptr;
  }
  IImage* GetItemImage2(int nKind, int nKey, int nGray) override {
    Record("GetItemImage2", nKind, nKey, nGray);
    return nullptr;
  }
  bool CheckProfession(int nProf) override {
    Record("CheckProfession", nProf);
    return Int("CheckProfession") != 0;
  }
  // Each amount is an answer of its own. GetSilverTotal is not worked out from the others, and the
  // SetMoney operations only record their value: after SetMoney1 with 50, GetMoney1 still gives
  // what the test set.
  int GetMoney1() override {
    Record("GetMoney1");
    return Int("GetMoney1");
  }
  int GetMoney2() override {
    Record("GetMoney2");
    return Int("GetMoney2");
  }
  int GetMoney3() override {
    Record("GetMoney3");
    return Int("GetMoney3");
  }
  int GetMoney4() override {
    Record("GetMoney4");
    return Int("GetMoney4");
  }
  int GetSilverTotal() override {
    Record("GetSilverTotal");
    return Int("GetSilverTotal");
  }
  void SetMoney2(int nValue) override {
    Record("SetMoney2", nValue);
  }
  void SetMoney3(int nValue) override {
    Record("SetMoney3", nValue);
  }
  void SetMoney4(int nValue) override {
    Record("SetMoney4", nValue);
  }
  void SetMoney1(int nValue) override {
    Record("SetMoney1", nValue);
  }
  bool IsItemExpired(IItemInstance*, bool bNotify) override {
    Record("IsItemExpired", bNotify);
    return Int("IsItemExpired") != 0;
  }
  bool MarkExpiredCell(int nContainer, int nIndex, bool bNotify) override {
    Record("MarkExpiredCell", nContainer, nIndex, bNotify);
    return Int("MarkExpiredCell") != 0;
  }
  void PostRClickDrop() override {
    Record("PostRClickDrop");
  }
  int GetRClickId() override {
    Record("GetRClickId");
    return Int("GetRClickId");
  }
  stCellRef* GetRClickCell() override {
    Record("GetRClickCell");
    return &m_rclickCell;
  }
  void ArrangeItems(int nContainer, int nStart, int nEnd) override {
    Record("ArrangeItems", nContainer, nStart, nEnd);
  }
  const char* BuildItemText(int nId, int nKind, int nTable, bool bMark) override {
    Record("BuildItemText", nId, nKind, nTable, bMark);
    return Text("BuildItemText");
  }
  const char* BuildItemTextFromData(const stItemData*) override {
    Record("BuildItemTextFromData");
    return Text("BuildItemTextFromData");
  }
  // The buffer comes back untouched, as in FormatItemName. The recorded size is the one that
  // arrives: a script's 5000, passed through the contract, is recorded as 4096.
  char* GetTable3Text(char* pBuf, int nSize, int nId) override {
    CCallBuilder call = Call("GetTable3Text");
    call.Int("size", nSize);
    call.Int("id", nId);
    return pBuf;
  }
  void SetPair(int a, int b) override {
    Record("SetPair", a, b);
  }
  // Does not give back what SetPair received: the two values come from the answers GetPair.pA and
  // GetPair.pB.
  void GetPair(int* pA, int* pB) override {
    Record("GetPair");
    Out("GetPair.pA", pA);
    Out("GetPair.pB", pB);
  }
  int GetTimeLockState(IItemInstance*) override {
    Record("GetTimeLockState");
    return Int("GetTimeLockState");
  }
  // The view pointer is not written whatever the result is, so a caller has to set it to null
  // beforehand; GetRefCellItem leaves its item pointer alone in the same way.
  int GetRefCellView(int nContainer, int nIndex, IItem**) override {
    Record("GetRefCellView", nContainer, nIndex);
    return Int("GetRefCellView");
  }
  int GetRefCellItem(int nContainer, int nIndex, IItemInstance**) override {
    Record("GetRefCellItem", nContainer, nIndex);
    return Int("GetRefCellItem");
  }
  bool IsSocketedSpecialEquip(IItemInstance*) override {
    Record("IsSocketedSpecialEquip");
    return Int("IsSocketedSpecialEquip") != 0;
  }
  int GetFashionAttrMaxValue(int nAttr) override {
    Record("GetFashionAttrMaxValue", nAttr);
    return Int("GetFashionAttrMaxValue");
  }
  IImage* GetImage(unsigned nIndex) override {
    Record("GetImage", nIndex);
    return nullptr;
  }
  void RequestResource(int nResId) override {
    Record("RequestResource", nResId);
  }

 private:
  IItemSystem* Items() { return ModuleAs<IItemSystem>(m_host.Module(keys::kItemSystem)); }
  // "GetItemType.<id>" answers for one id, "GetItemType" for the others.
  int ItemTypeOf(int nId) const { return Int("GetItemType." + std::to_string(nId), Int("GetItemType")); }
  // Shared by CreateItem and CreateItemById. It uses Items() without a test, so the caller must
  // have made sure that there is an item system, as both do.
  IItemInstance* NewDisplayItem(int nType, int nId) {
    IItemInstance* pItem = Items()->NewInstance(nType, nId);
    if (pItem == nullptr) return nullptr;
    pItem->SetField(ITEM_FIELD_STACK_COUNT, 1);
    pItem->SetView(new CDisplayViewStandIn(m_recorder, m_answers, pItem));
    return pItem;
  }
  void Out(const std::string& strAnswer, int* pOut) {
    // Writes only if the caller wants the value and a number is set. INT32_MIN marks a missing
    // answer: unset gives that mark and leaves the variable alone, while a set 0 is written as 0.
    // It follows that INT32_MIN itself cannot be given as an output. An answer that is a text is
    // left out as well.
    if (pOut != nullptr && m_answers.Text(strAnswer) == nullptr && m_answers.Get(strAnswer, INT32_MIN) != INT32_MIN) {
      *pOut = static_cast<int>(m_answers.Get(strAnswer));
    }
  }

  // Has to agree with kind 0 in ViewContract, which offers the reference operations for it.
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

// Must stay in this file: the function is in an unnamed namespace and cannot be named from another
// one. The qualified name works because members of an unnamed namespace are found through the
// namespace around it.
MV_HARNESS_NEIGHBOUR(itemwise_neighbour, &harness::RegisterItemwiseStandIn)

// Item records, types and views of the item-logic module: making the view
// of an item type, the names and texts of records, the use-skill groups,
// the wire conversions and the partial client's resource requests.
#include <new>

#include "host/core/Kernel.h"
#include "items/itemwise/Itemwise.h"
#include "items/records/ItemDataConvert.h"
#include "items/texts/TextCopy.h"
#include "items/views/BaseItem.h"
#include "items/views/ViewClasses.h"
#include "protocol/items/Records.h"

namespace gen = item_records::general;

namespace {
constexpr int kResourcePriority = 25;

// Each getter fills its own buffer, so a name and a table text can be held together, but a second
// call of the same getter overwrites the text its first call returned.
char g_szItemName[256];
char g_szTableText[256];
}  // namespace

// Callers get the view from MakeView; with downloads enabled, the item's icon is also requested
// here, so code that calls MakeView directly requests no icon.
IItemInstance* CItemwise::CreateItem(int nType, int nId) {
  IItemInstance* pItem = MakeView(nType, nId);
  IDownloadLogic* pDownload = ItemModules().pDownload;
  if (pItem != nullptr && pDownload != nullptr && pDownload->IsEnabled()) {
    const void* pRecord = pItem->GetRecord();
    RequestResource(pRecord != nullptr ? m_records.IconNumber(nType, pRecord) : -1);
  }
  return pItem;
}

// Returns the item instance that belongs to the view, not the view itself. Skills go through the
// skill module, types with a class of their own through MakeClassView, and the rest get a
// CBaseItem. Null means nothing was made.
IItemInstance* CItemwise::MakeView(int nType, int nId) {
  if (nType == ITEM_TYPE_SKILL) return MakeSkillShortcut(nId);
  IItem* pView = nullptr;
  IItemInstance* pItem = nullptr;
  if (item_view::HasOwnClass(nType)) {
    pView = item_view::MakeClassView(nType, nId, &pItem);
    if (pView == nullptr) {
      if (ILogger* pLogger = GetKernel() != nullptr ? GetKernel()->GetLogger() : nullptr) {
        pLogger->Write(3, ".\\Itemwise", __LINE__, "no view is made for item %d of type %d", nId, nType);
      }
      return nullptr;
    }
  } else {
    pView = new (std::nothrow) CBaseItem(nType, nId);
    if (pView == nullptr) return nullptr;
    pItem = pView->GetItem();
  }
  // Without an instance the caller would have no handle to the view, so it is released here.
  if (pItem == nullptr) {
    pView->Release();
    return nullptr;
  }
  if (nType == ITEM_TYPE_QUEST) {
    pItem->SetRecord(GetItemRecord(nId), static_cast<int>(gen::kSize));
  } else if (nType == ITEM_TYPE_MOUNT || nType == ITEM_TYPE_BATTLE_MOUNT) {
    pItem->SetRecord(GetItemRecord(nId), 0);
  }
  return pItem;
}

// A learnt skill supplies its own level, third value and record. For one not learnt, the level
// comes from the id and the record from the skill table.
IItemInstance* CItemwise::MakeSkillShortcut(int nId) {
  ISkillModule* pSkills = ItemModules().pSkill;
  if (pSkills == nullptr) return nullptr;
  const int nGroup = item_ids::SkillGroup(nId);
  int nLevel = 1, nThird = 2;
  const void* pRecord = nullptr;
  if (ISkillObject* pLearnt = pSkills->GetSkill(nGroup, 1, 0)) {
    nLevel = pLearnt->GetLevel();
    nThird = pLearnt->GetThirdValue();
    pRecord = pLearnt->GetRecord();
    // A learnt skill without a record ends the attempt; the table is not tried in its place.
    if (pRecord == nullptr) return nullptr;
  } else {
    // The last two digits of the id are the level: 37100303 gives 3, while endings 00 and 01 keep
    // the default 1.
    if (nId % 100 > 1) nLevel = nId % 100;
    pRecord = m_records.RecordIn(ITEM_TYPE_SKILL, nId);
  }
  ISkillView* pView = pSkills->MakeSkillView(nGroup);
  if (pView == nullptr) return nullptr;
  // The view already exists at this point, so a missing record has to release it before returning.
  if (pRecord == nullptr) {
    pView->Release();
    return nullptr;
  }
  pView->Setup(nLevel, pRecord);
  pView->SetLevel(nLevel);
  pView->SetThirdValue(nThird);
  IItemInstance* pInstance = pView->GetItem();
  if (pInstance == nullptr) {
    pView->Release();
    return nullptr;
  }
  pInstance->SetRecord(pRecord, 0);
  return pInstance;
}

void CItemwise::RequestResource(int nResId) {
  IDownloadLogic* pDownload = ItemModules().pDownload;
  if (pDownload == nullptr || !pDownload->IsEnabled()) return;
  // Only the low 16 bits of the number are kept before the small-icon base is merged in: 0x12345
  // becomes 0x2345.
  pDownload->RequestResource((nResId & 0xFFFF) | item_records::kSmallIconBase, kResourcePriority);
}

const char* CItemwise::GetItemName(int nId) {
  const std::string_view name = m_records.Name(nId);
  if (name.empty()) return MV_TEXT("未知物品");
  CopyGbkText(g_szItemName, sizeof g_szItemName, name);
  return g_szItemName;
}

// The default text depends on the lookup failing, not on the text being empty as in GetItemName.
const char* CItemwise::GetTableText(int nId) {
  std::string_view text;
  if (!m_records.TableText(nId, &text)) return MV_TEXT("无说明");
  CopyGbkText(g_szTableText, sizeof g_szTableText, text);
  return g_szTableText;
}

stItemData* CItemwise::NetToItemData(stItemData* pDst, const stItemNetData* pSrc) {
  // The leading :: selects the free function; without it the member would call itself without end.
  return ::NetToItemData(pDst, pSrc);
}

stItemNetData* CItemwise::ItemDataToNet(stItemNetData* pDst, const stItemData* pSrc) {
  return ::ItemDataToNet(pDst, pSrc);
}

// Appends to the list without clearing it, and the returned count includes entries the caller
// already had there.
int CItemwise::GetGroupItemIds(int nGroup, std::vector<int>* pIds) {
  if (pIds == nullptr) return 0;
  const auto direct = m_records.UseSkillItems().equal_range(nGroup);
  // Direct entries for the group win outright: they are added without the profession check, and
  // the grouped table is not read.
  if (direct.first != direct.second) {
    for (auto it = direct.first; it != direct.second; ++it) pIds->push_back(it->second);
    return static_cast<int>(pIds->size());
  }
  // Only six-digit groups are looked up in the grouped table.
  if (nGroup < 100000 || nGroup > 999999) return static_cast<int>(pIds->size());
  const auto grouped = m_records.UseSkillGroupItems().equal_range(nGroup);
  ISkillModule* pSkills = ItemModules().pSkill;
  IActor* pPlayer = MainActor();
  const int nProfession = pPlayer != nullptr ? pPlayer->GetProfession() : 0;
  // Matches with a non-zero bind type are listed before the others, and both lists keep the
  // table's order.
  std::vector<int> first, rest;
  for (auto it = grouped.first; it != grouped.second; ++it) {
    const int nItem = it->second;
    const CByteReader r = m_records.Reader(ITEM_TYPE_CONSUMABLE, m_records.RecordIn(ITEM_TYPE_CONSUMABLE, nItem));
    if (r.Size() == 0 || pSkills == nullptr) continue;
    const void* pSkill = pSkills->GetSkillRecord(r.I32(gen::kUseSkill));
    if (pSkill == nullptr) continue;
    const int nWanted = CByteReader(pSkill, item_records::skill::kSize).I16(item_records::skill::kProfession);
    // The skill's profession may equal the player's or the player's divided by 100: a player of
    // 1203 accepts 1203 and 12. Without a player the value is 0, so only skills with profession 0
    // pass.
    if (nWanted != nProfession && nWanted != nProfession / 100) continue;
    (r.U8(gen::kBindType) != 0 ? first : rest).push_back(nItem);
  }
  pIds->insert(pIds->end(), first.begin(), first.end());
  pIds->insert(pIds->end(), rest.begin(), rest.end());
  return static_cast<int>(pIds->size());
}

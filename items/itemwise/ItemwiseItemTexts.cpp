// Fashion attributes, socket gems, item texts and the level-range checks.
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/records/RecordRows.h"
#include "items/texts/FashionTexts.h"
#include "items/texts/TextCopy.h"
#include "protocol/items/EquipSets.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {

namespace etd = equip_text_data;

// Builds display texts for equipment and tells whether the level of the player or the main pet
// lies in a range. Item texts and the fashion colour are written into buffers of CellState() and
// handed out as pointers, so a later call of the same builder overwrites the earlier result. The
// gem functions read the instance data through SpecialEquipData, which gives an empty reader for
// an item they do not apply to. The level checks share LevelInRange and keep no state.
constexpr int kSpecialEquipClass = 6;
constexpr int kGemBoxGroup = 19;
constexpr std::size_t kItemTextKept = 99;

const char* GemNoticeHead() { return MV_TEXT("装备已过期，镶嵌的宝石："); }
const char* GemNoticeTail() { return MV_TEXT("将随装备一同消失。"); }
const char* GemNoticeCaption() { return MV_TEXT("提示"); }
// Kind 1 gets the first word and any other value the second, so BuildItemText calls this only for
// 1 and 2.
const char* ItemTextPrefix(int nKind) { return nKind == 1 ? MV_TEXT("精制的") : MV_TEXT("完美的"); }
const char* ItemTextMark() { return MV_TEXT("(套)"); }

}  // namespace

// ---- fashion attributes

int CItemwise::GetFashionAttrMaxValue(int nAttr) { return fashion_texts::MaxValue(nAttr); }

// An attribute that is not in the table gets the reset colour.
const char* CItemwise::GetFashionAttrColor(int nAttr, int nValue) {
  char* szColor = CellState().szFashionColor;
  // The size is taken from the member because sizeof szColor would be the size of a pointer.
  CopyGbkText(szColor, sizeof CellState().szFashionColor, fashion_texts::ColorTag(nAttr, nValue));
  return szColor;
}

// ---- socketed equipment and its gems

namespace {
// The instance data of equipment of the special class, or an empty reader.
CByteReader SpecialEquipData(CItemRecords& records, IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_EQUIPMENT) return CByteReader();
  const CByteReader record = records.Reader(ITEM_TYPE_EQUIPMENT, pItem->GetRecord());
  // The class is read from the record, not from the instance, so equipment without a record counts
  // as not special.
  if (record.Size() == 0 || record.I8(item_records::equipment::kClass) != kSpecialEquipClass) return CByteReader();
  return CByteReader(pItem->GetData(), item_data::kSize);
}
}  // namespace

bool CItemwise::IsSocketedSpecialEquip(IItemInstance* pItem) {
  const CByteReader data = SpecialEquipData(m_records, pItem);
  return data.Size() != 0 && data.U8(item_data::kDataKind) != 0 && fashion_texts::HasGemSocket(data);
}

void CItemwise::ShowGemNotice(IItemInstance* pItem) {
  std::string& notice = CellState().strGemNotice;
  notice = GemNoticeHead();
  const CByteReader data = SpecialEquipData(m_records, pItem);
  if (data.Size() == 0) return;
  notice += fashion_texts::GemList(data, [this](int nGemId) { return std::string(GetColoredItemName(nGemId)); });
  notice += GemNoticeTail();
  if (IGameUI* pUI = ItemModules().pUI) {
    pUI->MessageBox(notice.c_str(), GemNoticeCaption(), kGemBoxGroup, 0, 0, 0, 0, 0, "Check Message");
  }
}

// ---- item texts

const char* CItemwise::BuildItemText(int nId, int nKind, int nTable, bool bMark) {
  std::string text;
  IResourceMgr* pResources = ItemModules().pResources;
  IRecordTable* pTexts = nTable != 0 && pResources != nullptr ? pResources->GetTable(item_records::tip_tables::kSoulPrefixes) : nullptr;
  if (const void* pRow = pTexts != nullptr ? pTexts->Find(nTable, 4) : nullptr) {
    const CByteReader row = RowReader(pTexts, pRow);
    // The size is tested first: for a row shorter than kNameAt the unsigned subtraction would wrap
    // to a huge length.
    if (row.Size() > item_records::tip_tables::kNameAt) text += row.Text(item_records::tip_tables::kNameAt, row.Size() - item_records::tip_tables::kNameAt);
  }
  if (nKind == 1 || nKind == 2) text += ItemTextPrefix(nKind);
  text += GetItemName(nId);
  // The mark stands last, so it is the first part lost when the text is too long.
  if (bMark) text += ItemTextMark();
  // At most 99 bytes, cut between characters.
  char* szOut = CellState().szItemText;
  CopyGbkText(szOut, kItemTextKept + 1, text);
  return szOut;
}

const char* CItemwise::BuildItemTextFromData(const stItemData* pData) {
  if (pData == nullptr) return nullptr;
  const CByteReader data(pData->bytes, item_data::kSize);
  // The prefix kind, text key and mark value are read from equipment data only; other kinds give
  // null, not an empty text.
  if (data.U8(item_data::kDataKind) != etd::kEquipmentKind) return nullptr;
  return BuildItemText(data.I32(item_data::kItemId), data.U8(etd::kPrefixKind), data.I32(etd::kTextKey),
                       data.I32(etd::kMarkValue) > 0);
}

// ---- level ranges

namespace {
constexpr int kLevelAttr = 103;
// Bounds are inclusive, and one of 0 or less is open: with 20 and 0, level 19 fails while 20 and
// 200 pass. Without an actor the answer is false even when both bounds are open.
bool LevelInRange(IActor* pActor, int nMin, int nMax) {
  if (pActor == nullptr) return false;
  const int nLevel = pActor->GetAttribute(kLevelAttr);
  if (nMin > 0 && nLevel < nMin) return false;
  return !(nMax > 0 && nLevel > nMax);
}
}  // namespace

bool CItemwise::IsPlayerLevelInRange(int nMin, int nMax) { return LevelInRange(MainActor(), nMin, nMax); }

bool CItemwise::IsPetLevelInRange(int nMin, int nMax) {
  IActorMgr* pActors = ItemModules().pActorMgr;
  return LevelInRange(pActors != nullptr ? pActors->GetMainPet() : nullptr, nMin, nMax);
}

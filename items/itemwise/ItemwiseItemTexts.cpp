// Fashion attributes, socket gems, item texts and the level-range checks.
#include <cstring>
#include <string>

#include "framework/ByteReader.h"
#include "host/data/RecordTable.h"
#include "items/itemwise/Itemwise.h"
#include "items/itemwise/ItemwiseCellState.h"
#include "items/records/RecordRows.h"
#include "items/texts/TextCopy.h"
#include "protocol/items/EquipSets.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace {

namespace etd = equip_text_data;

// A fashion attribute: its maximum, the lower bounds of its second and
// third colours, and the gem item that carries it.
struct stFashionAttr {
  int nAttr;
  int nMax;
  int nSecond;
  int nThird;
  int nGem;
};
constexpr stFashionAttr kFashionAttrs[] = {
    {21, 120, 68, 100, 20721010},    {18, 120, 68, 100, 20721011},    {26, 60, 34, 50, 20721012},
    {25, 60, 34, 50, 20721013},      {5, 2000, 1140, 1670, 20721014}, {6, 3000, 1710, 2505, 20721015},
    {14, 100, 57, 83, 20721016},     {62, 160, 91, 134, 20721017},    {63, 240, 137, 200, 20721018},
};

const stFashionAttr* FindFashionAttr(int nAttr) {
  for (const stFashionAttr& row : kFashionAttrs) {
    if (row.nAttr == nAttr) return &row;
  }
  return nullptr;
}

constexpr int kSpecialEquipClass = 6;
constexpr int kGemBoxGroup = 19;
constexpr std::size_t kItemTextKept = 99;

// The socket entries read: the first three of those the data counts.
int SocketsRead(const CByteReader& data) { return CByteReader::ClampCount(data.I8(etd::kSocketCount), etd::kSocketsRead); }

int SocketKind(const CByteReader& data, int i) { return data.U8(etd::kSockets + etd::kSocketSize * i); }
int SocketAttr(const CByteReader& data, int i) { return data.I8(etd::kSockets + etd::kSocketSize * i + 1); }

const char* GemNoticeHead() { return MV_TEXT("装备已过期，镶嵌的宝石："); }
const char* GemNoticeTail() { return MV_TEXT("将随装备一同消失。"); }
const char* GemNoticeCaption() { return MV_TEXT("提示"); }
const char* ItemTextPrefix(int nKind) { return nKind == 1 ? MV_TEXT("精制的") : MV_TEXT("完美的"); }
const char* ItemTextMark() { return MV_TEXT("(套)"); }

}  // namespace

// ---- fashion attributes

int CItemwise::GetFashionAttrMaxValue(int nAttr) {
  const stFashionAttr* pRow = FindFashionAttr(nAttr);
  return pRow != nullptr ? pRow->nMax : kFashionAttrs[0].nMax;
}

// An attribute that is not in the table gets the reset colour.
const char* CItemwise::GetFashionAttrColor(int nAttr, int nValue) {
  char* szColor = CellState().szFashionColor;
  const stFashionAttr* pRow = FindFashionAttr(nAttr);
  const char* szTag = "/C00";
  if (pRow != nullptr) {
    if (nValue < pRow->nSecond || nValue > pRow->nMax) szTag = "/C34";
    else if (nValue < pRow->nThird) szTag = "/C37";
    else if (nValue < pRow->nMax) szTag = "/C40";
    else szTag = "/C17";
  }
  CopyGbkText(szColor, sizeof CellState().szFashionColor, szTag);
  return szColor;
}

// ---- socketed equipment and its gems

namespace {
// The instance data of equipment of the special class, or an empty reader.
CByteReader SpecialEquipData(CItemRecords& records, IItemInstance* pItem) {
  if (pItem == nullptr || pItem->GetKind() != ITEM_TYPE_EQUIPMENT) return CByteReader();
  const CByteReader record = records.Reader(ITEM_TYPE_EQUIPMENT, pItem->GetRecord());
  if (record.Size() == 0 || record.I8(item_records::equipment::kClass) != kSpecialEquipClass) return CByteReader();
  return CByteReader(pItem->GetData(), item_data::kSize);
}
}  // namespace

bool CItemwise::IsSocketedSpecialEquip(IItemInstance* pItem) {
  const CByteReader data = SpecialEquipData(m_records, pItem);
  if (data.Size() == 0 || data.U8(item_data::kDataKind) == 0) return false;
  for (int i = 0; i < SocketsRead(data); ++i) {
    if (SocketKind(data, i) == etd::kGemSocket) return true;
  }
  return false;
}

void CItemwise::ShowGemNotice(IItemInstance* pItem) {
  std::string& notice = CellState().strGemNotice;
  notice = GemNoticeHead();
  const CByteReader data = SpecialEquipData(m_records, pItem);
  if (data.Size() == 0) return;
  for (int i = 0; i < SocketsRead(data); ++i) {
    if (SocketKind(data, i) != etd::kGemSocket) continue;
    const stFashionAttr* pRow = FindFashionAttr(SocketAttr(data, i));
    if (pRow == nullptr) continue;
    std::string name = GetColoredItemName(pRow->nGem);
    // The brackets go inside the colour tag and its closing reset tag.
    constexpr std::size_t kTag = 4;
    if (name.size() <= 2 * kTag) continue;
    name.insert(kTag, "【");
    name.insert(name.size() - kTag, "】");
    notice += name;
  }
  notice += GemNoticeTail();
  if (IGameUI* pUI = ItemModules().pUI) {
    pUI->MessageBox(notice.c_str(), GemNoticeCaption(), kGemBoxGroup, 0, 0, 0, 0, 0, "Check Message");
  }
}

// ---- item texts

const char* CItemwise::BuildItemText(int nId, int nKind, int nTable, bool bMark) {
  std::string text;
  IResourceMgr* pResources = ItemModules().pResources;
  IRecordTable* pTexts = nTable != 0 && pResources != nullptr ? pResources->GetTable(equip_set_tables::kTexts) : nullptr;
  if (const void* pRow = pTexts != nullptr ? pTexts->Find(nTable, 4) : nullptr) {
    const CByteReader row = RowReader(pTexts, pRow);
    if (row.Size() > equip_set_tables::kText) text += row.Text(equip_set_tables::kText, row.Size() - equip_set_tables::kText);
  }
  if (nKind == 1 || nKind == 2) text += ItemTextPrefix(nKind);
  text += GetItemName(nId);
  if (bMark) text += ItemTextMark();
  // At most 99 bytes, cut between characters.
  char* szOut = CellState().szItemText;
  CopyGbkText(szOut, kItemTextKept + 1, text);
  return szOut;
}

const char* CItemwise::BuildItemTextFromData(const stItemData* pData) {
  if (pData == nullptr) return nullptr;
  const CByteReader data(pData->bytes, item_data::kSize);
  if (data.U8(item_data::kDataKind) != etd::kEquipmentKind) return nullptr;
  return BuildItemText(data.I32(item_data::kItemId), data.U8(etd::kPrefixKind), data.I32(etd::kTextKey),
                       data.I32(etd::kMarkValue) > 0);
}

// ---- level ranges

namespace {
constexpr int kLevelAttr = 103;
bool LevelInRange(IActor* pActor, int nMin, int nMax) {
  if (pActor == nullptr) return false;
  const int nLevel = pActor->GetAttribute(kLevelAttr);
  if (nMin > 0 && nLevel < nMin) return false;
  return !(nMax > 0 && nLevel > nMax);
}
}  // namespace

bool CItemwise::IsPlayerLevelInRange(int nMin, int nMax) { return LevelInRange(MainActor(), nMin, nMax); }

/*
 * Turns the raw record and data of costumes, embroidery materials and rubbing tools into plain
 * answers. Fixed properties such as the class, the number of holes and the time-limit flag come
 * from the item's record, while binding, hole contents, seconds left and the tool's attribute come
 * from its data. Nothing is cached, so an answer holds only for the moment of the call. Two small
 * tables map attributes to embroidery items and holes to material counts.
 */
#include "equipment/embroider/FashionItem.h"

#include <cstdint>
#include <cstdio>

#include "equipment/common/ItemReaders.h"
#include "framework/Unscrambler.h"
#include "host/data/ItemSystem.h"
#include "protocol/equipment/Tables.h"
#include "protocol/items/Messages.h"
#include "protocol/items/Records.h"

namespace embroider_item {
namespace {
namespace f = equip_tables::fashion;

struct stAttrItem {
  int nAttr;
  int nItemId;
};
constexpr stAttrItem kEmbroidAttrItems[] = {
    {21, 20721010}, {18, 20721011}, {26, 20721012}, {25, 20721013}, {5, 20721014},
    {6, 20721015},  {14, 20721016}, {62, 20721017}, {63, 20721018},
};
constexpr int kHoleMaterialCounts[f::kHoleRoom] = {1, 2, 6};

constexpr std::int64_t kDay = 86400, kHour = 3600, kMinute = 60;

inline constexpr auto kFormatDays = Scramble("%d天");
inline constexpr auto kFormatHours = Scramble("%d小时");
inline constexpr auto kFormatMinutes = Scramble("%d分钟");
inline constexpr auto kFormatSeconds = Scramble("%d秒");
}  // namespace

bool IsFashion(IItemInstance* pItem) {
  return pItem != nullptr && pItem->GetKind() == kKindEquip &&
         ItemRecord(pItem).I8(item_records::equipment::kClass) == f::kClass;
}

bool IsBound(IItemInstance* pItem) { return pItem != nullptr && ItemData(pItem).U8(item_data::kBound) != 0; }

int HoleCount(IItemInstance* pItem) { return ItemRecord(pItem).U8(f::kRecordHoles); }

void ReadHoles(const CByteReader& data, stHole holes[3]) {
  for (int i = 0; i < f::kHoleRoom; ++i) holes[i] = stHole{};
  const int nEntries = data.I8(f::kDataHoleCount);
  // Each entry carries its own hole number, so entries may come in any order, and a later one for
  // the same hole overwrites the earlier. A negative count skips the loop and leaves the holes
  // zeroed.
  for (int i = 0; i < nEntries && i < f::kHoleRoom; ++i) {
    const std::size_t nAt = f::kDataHoles + f::kHoleSize * static_cast<std::size_t>(i);
    const int nHole = data.U8(nAt + f::kHoleAtIndex);
    if (nHole >= f::kHoleRoom) break;
    holes[nHole].nState = data.U8(nAt + f::kHoleAtState);
    holes[nHole].nAttr = data.U8(nAt + f::kHoleAtAttr);
    holes[nHole].nValue = data.U16(nAt + f::kHoleAtValue);
  }
}

int SecondsLeft(IItemInstance* pItem) { return ItemData(pItem).I32(f::kDataSecondsLeft); }

TimeState FashionTimeState(IItemInstance* pItem) {
  if (pItem == nullptr) return TIME_NONE;
  const CByteReader record = ItemRecord(pItem);
  if (record.Size() == 0) return TIME_NONE;
  // Seconds count only for a time-limited costume, so a permanent one with 0 seconds is not taken
  // for expired.
  if (record.U8(f::kRecordTimeLimited) == 0) return TIME_PERMANENT;
  return SecondsLeft(pItem) > 0 ? TIME_LEFT : TIME_EXPIRED;
}

std::string RemainingTimeText(int nSecondsLeft) {
  if (nSecondsLeft <= 0) return {};
  // The rounding up adds as much as 86399, which could overflow an int. With it 90000 seconds give
  // 2 days and 3599 give 60 minutes, while exactly 60 stay in seconds.
  const std::int64_t n = nSecondsLeft;
  const char* szFormat = UnscrambleText(kFormatSeconds);
  std::int64_t nValue = n;
  if (n >= kDay) {
    szFormat = UnscrambleText(kFormatDays);
    nValue = (n + kDay - 1) / kDay;
  } else if (n >= kHour) {
    szFormat = UnscrambleText(kFormatHours);
    nValue = (n + kHour - 1) / kHour;
  } else if (n > kMinute) {
    szFormat = UnscrambleText(kFormatMinutes);
    nValue = (n + kMinute - 1) / kMinute;
  }
  char szText[128];
  std::snprintf(szText, sizeof szText, szFormat, static_cast<int>(nValue));
  return szText;
}

int MaterialSubType(IItemInstance* pItem) {
  if (pItem == nullptr || (pItem->GetKind() != kKindConsumable && pItem->GetKind() != kKindMaterial)) return 0;
  const CByteReader record = ItemRecord(pItem);
  if (record.I8(item_records::general::kClass) != equip_tables::fashion_material::kClass) return 0;
  return record.I16(item_records::general::kSubType);
}

// 0 is what MaterialSubType returns for an item that is no material, so a request for sub-type 0
// has to fail or it would match such items.
bool IsMaterial(IItemInstance* pItem, int nSubType) { return nSubType != 0 && MaterialSubType(pItem) == nSubType; }

stToolAttr ReadToolAttr(IItemInstance* pItem) {
  const CByteReader data = ItemData(pItem);
  const int nAttr = data.I8(f::kDataToolAttr);
  if (pItem == nullptr || EmbroidItemOfAttr(nAttr) == 0) return {};
  return stToolAttr{nAttr, data.I32(f::kDataToolValue)};
}

int EmbroidItemOfAttr(int nAttr) {
  for (const stAttrItem& row : kEmbroidAttrItems) {
    if (row.nAttr == nAttr) return row.nItemId;
  }
  return 0;
}

int HoleMaterialCount(int nHole) { return nHole >= 0 && nHole < f::kHoleRoom ? kHoleMaterialCounts[nHole] : 0; }

}  // namespace embroider_item

#pragma once
// What the embroidery module reads of a costume and of the materials and
// tools used on it: the costume test, its binding, its holes, its time
// limit and the attribute a rubbing tool carries. Every field is read
// through a reader bounded by the record's or the data's size.
#include <string>

#include "framework/ByteReader.h"

class IItemInstance;

namespace embroider_item {

// An item kind of the item logic: equipment, and the two kinds of general
// items that materials are.
constexpr int kKindEquip = 2;
constexpr int kKindConsumable = 1, kKindMaterial = 17;

// The time state of a costume.
enum TimeState : int {
  TIME_NONE = 0,       // no record or no data: nothing can be done with it
  TIME_EXPIRED = 1,
  TIME_LEFT = 2,       // time-limited with seconds left
  TIME_PERMANENT = 3,
};

struct stHole {
  int nState = 0;  // 2 = embroidered
  int nAttr = 0;
  int nValue = 0;
};

// An attribute a rubbing tool carries; nAttr -1 when none.
struct stToolAttr {
  int nAttr = -1;
  int nValue = -1;
};

bool IsFashion(IItemInstance* pItem);
bool IsBound(IItemInstance* pItem);
// The number of holes the costume's record gives (0 to 255).
int HoleCount(IItemInstance* pItem);
// The three holes of the item data: at most three entries, ending at the
// first entry that names a hole above 2; absent holes are zero.
void ReadHoles(const CByteReader& data, stHole holes[3]);
TimeState FashionTimeState(IItemInstance* pItem);
// The seconds left as the dialog shows them: whole days, hours or minutes
// rounded up, or the seconds. Empty unless seconds are left.
std::string RemainingTimeText(int nSecondsLeft);
int SecondsLeft(IItemInstance* pItem);

// A material of the costume tools: a general item of class ':' with that
// sub-type.
bool IsMaterial(IItemInstance* pItem, int nSubType);
int MaterialSubType(IItemInstance* pItem);
// The attribute a rubbing tool carries; one outside the table of
// embroidery attributes counts as none.
stToolAttr ReadToolAttr(IItemInstance* pItem);

// The embroidery item shown in a hole cell for an attribute, 0 when the
// attribute has none.
int EmbroidItemOfAttr(int nAttr);
// Hole-opening materials a hole needs (1, 2, 6); 0 outside 0 to 2.
int HoleMaterialCount(int nHole);

}  // namespace embroider_item

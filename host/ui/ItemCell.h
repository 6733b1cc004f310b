#pragma once
// The cell record of an item cell's custom drawing (callback kind 17),
// handed on unchanged to IItem::Draw. It begins like stDrawCellRecord
// (host/ui/UICallbacks.h).
#include <cstddef>
#include <cstdint>

struct stItemCell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  // The UI's number of the cell's owner: the container type for item
  // cells (1 the bag, 2 the shortcut bar, ...), or a number of the UI's
  // own (1033 the shortcut-drag cell, 1218 and 1219, 1970 the cells of
  // container 123). The view base reads it as an element id, the cell
  // drawing as a container type: it is the same number.
  std::int32_t nContainer = 0;
  std::int32_t nIndex = 0;      // cell index
  std::int32_t nState = 0;
  std::int32_t nReserved[2] = {};
  // Bit 0: the cell is drawn while dragged, no grey overlay; negative:
  // the icon is drawn plainly.
  std::int32_t nFlags = 0;
};
static_assert(offsetof(stItemCell, nContainer) == 16, "owner at the fifth int");
static_assert(offsetof(stItemCell, nFlags) == 36, "flags at the tenth int");

// The item cell of a drawing record's rectangle, element, cell and state
// (any record with those fields: stDrawCellRecord).
template <class Record>
stItemCell ItemCellOf(const Record& r) {
  stItemCell cell;
  cell.x = r.x;
  cell.y = r.y;
  cell.nWidth = r.nWidth;
  cell.nHeight = r.nHeight;
  cell.nContainer = r.nElement;
  cell.nIndex = r.nIndex;
  cell.nState = r.nState;
  return cell;
}

// Cell flag bits.
constexpr std::int32_t ITEM_CELL_NO_GREY = 1;

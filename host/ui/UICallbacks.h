#pragma once
// UI callback kinds (IGameUI::RegisterCallback) and the records the host
// hands to each. One table for every deliverable; where the modules read a
// field at a fixed byte offset, a static_assert keeps it there.
#include <cstddef>
#include <cstdint>
#include <vector>

struct lua_State;
struct stUIStateBuffer;

enum UICallbackKind : int {
  UICB_CURSOR_QUERY = 1,    // which cursor to show over an element
  UICB_LINK_TEXT = 5,       // a link in a text was hovered
  UICB_LINK_CLICK = 8,      // a link in a text was clicked
  UICB_HOVER = 10,          // stHoverRecord: may an element show a tip
  UICB_CELL_CLICK = 13,     // stCellRef: left click; returning 1 consumes (vetoes) it
  UICB_CELL_CHOSEN = 14,    // stCellRef: a cell chosen while an item is held
  UICB_CELL_USE = 15,       // stCellRef: right click / use; some elements drop onto it
  UICB_DROP = 16,           // stDropRecord: an item dropped on a cell
  UICB_DRAW_CELL = 17,      // stDrawCellRecord: custom drawing of a cell rectangle
  UICB_PICK_UP = 18,        // stCellRef: a cell's item taken up (cell select)
  UICB_DRAG_END = 19,       // stCellRef: a drag released
  UICB_DRAW_DIALOG = 22,    // stDrawDialogRecord, nArg1 = IUIControl*: custom drawing with the control
  UICB_STATE_READ = 23,     // element values read back from the top Lua table
  UICB_STATE_WRITE = 24,    // element values pushed into the top Lua table
  UICB_STATE_LOAD = 25,     // element values read from the host's value object
  UICB_TOOLTIP = 31,        // stTooltipRecord: the tip text of a cell
  UICB_BOX_ANSWER = 33,     // stBoxAnswerRecord: a message box was answered
  UICB_DROP_AMOUNT = 34,    // stAmountRecord: a drop or number input with an amount
  UICB_VALUE_PAIR = 35,     // stValuePairRecord: the host's callback 35, a value handed to the tools
  UICB_CANCEL = 36,         // a held item or mode cancelled
  UICB_KEY_DOWN = 38,       // stKeyRecord: also the characters typed
  UICB_KEY_UP = 39,
  UICB_NOTIFY = 41,         // registered only to take part; answered 0
  UICB_PANEL_QUERY = 43,    // stPanelQueryRecord: does an open panel take the keys
};

// Click, use, pick-up and drag-end record.
struct stCellRef {
  std::int32_t nContainer = 0;  // element id or container type
  std::int32_t nIndex = 0;      // cell index
  std::int32_t nParam1 = 0;
  std::int32_t nParam2 = 0;
};

// Kind 10. The element answers through the count, kind and flag bytes.
struct stHoverRecord {
  std::int32_t nContainer = 0;  // element id or container type
  std::int32_t nIndex = 0;
  std::int32_t nMouseX = 0;
  std::int32_t nMouseY = 0;
  std::int32_t nMovableCount = 1;  // answer
  std::int32_t nItemKind = -1;     // answer
  std::uint8_t bHasItem = 0;       // B0
  union {
    std::uint8_t bCanPickUp = 0;   // B1: items
    std::uint8_t bTipRequest;      // B1: a custom-drawn element asks for its tip (kind 31)
  };
  std::uint8_t bShowTip = 0;       // B2: show the item's tip
  std::uint8_t bReserved = 0;      // B3
  std::uint8_t bElementTip = 0;    // B4: element-specific tip
  std::uint8_t nPad[3] = {};
};
static_assert(offsetof(stHoverRecord, bHasItem) == 24, "hover flags start at byte 24");
static_assert(offsetof(stHoverRecord, bElementTip) == 28, "element tip flag at byte 28");
static_assert(offsetof(stHoverRecord, bTipRequest) == 25, "tip request at byte 25");

// Kind 31. The answer text is always terminated at its last byte.
constexpr int kTooltipTextSize = 4096;
struct stTooltipRecord {
  std::int32_t nContainer = 0;  // element id or container type
  std::int32_t nIndex = 0;
  std::int32_t nMouseX = 0;  // the cursor on screen
  std::int32_t nMouseY = 0;
  std::int32_t nLocalX = 0;  // the cursor from the element's top-left corner
  std::int32_t nLocalY = 0;
  std::int32_t nReserved = 0;
  char szText[kTooltipTextSize] = {};
};
static_assert(offsetof(stTooltipRecord, nLocalX) == 16 && offsetof(stTooltipRecord, nLocalY) == 20,
              "element cursor at bytes 16 and 20");
static_assert(offsetof(stTooltipRecord, szText) == 28, "tooltip text at byte 28");

// Kind 16.
struct stDropRecord {
  std::int32_t nSrcContainer = 0;
  std::int32_t nSrcIndex = 0;
  std::int32_t nReserved1 = 0;
  std::int32_t nReserved2 = 0;
  std::int32_t nDstContainer = 0;  // target element
  std::int32_t nDstIndex = 0;      // target cell
  std::int32_t nReserved3 = 0;
  std::int32_t nReserved4 = 0;
  std::int32_t nAmount = -1;       // -1 = none given
  std::int32_t nExtra[4] = {};     // passed on to the move handling
};
static_assert(offsetof(stDropRecord, nDstContainer) == 16, "drop target at byte 16");
static_assert(offsetof(stDropRecord, nAmount) == 32, "drop amount at byte 32");

// Kind 17. Items extend it with their own fields after nState.
struct stDrawCellRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  std::int32_t nElement = 0;  // widget id
  std::int32_t nIndex = 0;    // row or cell
  std::int32_t nState = 0;
};
static_assert(offsetof(stDrawCellRecord, nElement) == 16, "draw widget at byte 16");
static_assert(offsetof(stDrawCellRecord, nIndex) == 20, "draw cell at byte 20");

// Kind 22: the dialog id (the element's type) first; the control comes as
// the callback's nArg1. Elements of the character screen also give their
// index among the elements of their kind and their own value block (the
// block of kinds 23 to 25; null for elements without one). The radar's
// element keeps its settings in that block (its size is the block's own).
struct stDrawDialogRecord {
  std::int32_t nDialogId = 0;
  std::int32_t nIndex = 0;
  stUIStateBuffer* pState = nullptr;
};

// Kinds 5 and 8: a text shown in a text control, not necessarily
// terminated. Kind 5 answers in nLinkLength how many bytes from its start
// form a link (0: none).
struct stLinkRecord {
  const char* pText = nullptr;
  std::int32_t nTextLength = 0;
  std::int32_t nLinkLength = 0;
};

// Kind 33. MessageBox (text, caption, type, v1, v2, v3, v4, v5, name):
// the answer carries the type, the answer, v2 as the box id (callers pass
// the box id as v2, most of them as v1 too) and v3..v5 as context values.
struct stBoxAnswerRecord {
  std::int32_t nType = 0;    // the box type (MessageBox's third argument)
  std::int32_t nAnswer = 0;  // 0 = refused or cancelled, 1 = OK
  std::int32_t nBoxId = 0;   // MessageBox's fifth argument
  std::int32_t nData1 = 0;   // sixth
  std::int32_t nData2 = 0;   // seventh
  std::int32_t nData3 = 0;   // eighth
};
static_assert(offsetof(stBoxAnswerRecord, nBoxId) == 8, "box id at byte 8");

// Kind 35: a kind and a value (kind 0 with a value: the host asks whether
// a tool takes it; kind 1: the value is passed on).
struct stValuePairRecord {
  std::int32_t nKind = 0;
  std::int32_t nValue = 0;
};

// Kind 34: a drop with an amount, or a number input on a widget.
struct stAmountRecord {
  std::int32_t nAmount = 0;
  std::int32_t nSrcContainer = 0;  // number input: the widget id
  std::int32_t nSrcIndex = 0;      // number input: the input kind
  std::int32_t nDstContainer = 0;  // number input: the widget id again
  std::int32_t nDstIndex = 0;
  std::int32_t nParam1 = 0;        // number input: the cell index
  std::int32_t nParam2 = 0;
};
static_assert(offsetof(stAmountRecord, nParam1) == 20, "amount cell index at byte 20");

// Kinds 23, 24 and 25: an element's state block. Its type says whose it
// is: 1 the game logic's panels; 0 (eight values) and 4 (four values) the
// character screen's elements, which keep their drawing timers after the
// values.
struct stUIStateBuffer {
  std::int32_t nType = 0;
  std::vector<unsigned char> data;
};
// Named integer values of a host object (kind 25).
class INamedValues {
 public:
  virtual int GetInt(const char* szName) = 0;

 protected:
  ~INamedValues() = default;
};
struct stUIStateRecord {
  stUIStateBuffer* pState = nullptr;
  lua_State* L = nullptr;             // kinds 23, 24: the table is at the top
  INamedValues* pValues = nullptr;    // kind 25
};

// Kinds 38 and 39: the key or character typed; an element that used it
// sets nHandled to 1.
struct stKeyRecord {
  std::int32_t nHandled = 0;
  std::int32_t nKey = 0;
};
static_assert(offsetof(stKeyRecord, nKey) == 4, "key at byte 4");

// Kind 43: a module whose panel is open answers 1.
struct stPanelQueryRecord {
  std::int32_t nOpen = 0;
};

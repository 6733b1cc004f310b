// The records of the UI callback kinds (host/ui/UICallbacks.h), filled with
// boundary and random values. One row per kind; a kind a deliverable
// registers without a row here is reported as a gap by the callbacks
// surface.
#include <lua.hpp>

#include <cstring>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/core/Surfaces.h"
#include "fuzz/core/Values.h"
#include "host/ui/TreeCallbacks.h"
#include "host/ui/UICallbacks.h"

namespace fuzz {
namespace {

std::int32_t Field(CRandom& rng) {
  return static_cast<std::int32_t>(rng.Chance(60) ? rng.Int(-2, 130) : rng.BoundaryInt(4));
}

std::string Fields(const std::int32_t* p, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(p[i]);
  return out;
}

// An element's value block of a random type and size.
stUIStateBuffer RandomBlock(CRandom& rng) {
  stUIStateBuffer block;
  block.nType = rng.Pick(std::vector<int>{0, 1, 4, 2, -1, 0x7FFFFFFF});
  block.data = std::vector<unsigned char>(static_cast<std::size_t>(rng.Pick(std::vector<int>{0, 4, 16, 32, 36, 64, 200})));
  std::string bytes = rng.Bytes(block.data.size());
  if (rng.Chance(50)) MutateRecord(rng, bytes, {});
  if (!bytes.empty()) std::memcpy(block.data.data(), bytes.data(), bytes.size());
  return block;
}

class CRandomValues : public INamedValues {
 public:
  explicit CRandomValues(std::uint64_t nSeed) : m_nSeed(nSeed) {}
  int GetInt(const char* szName) override {
    CRandom rng(CRandom::Mix(m_nSeed, szName ? szName : ""));
    return static_cast<int>(rng.BoundaryInt(4));
  }

 private:
  std::uint64_t m_nSeed;
};

std::string Link(CRandom& rng) {
  static const char* kLinks[] = {"`<url=http://127.0.0.1/a>", "/<url=https://a.b/c?d=1>x", "`<url=file:///etc/passwd>",
                                 "/<url=http://a b>", "`<", "/<x", "`<=>", "/<url=>", "`<url=javascript:x>"};
  std::string text = rng.Chance(60) ? kLinks[rng.Below(sizeof kLinks / sizeof kLinks[0])] : rng.Text();
  if (rng.Chance(30)) MutateRecord(rng, text, {});
  return text;
}

void Call(CSession& s, int nKind, int nElement, void* pRecord, EventParam a1, const std::string& strWhat) {
  s.Describe("callback kind " + std::to_string(nKind) + " element " + std::to_string(nElement) + ": " + strWhat);
  s.Host().Callback(nKind, nElement, pRecord, a1);
}

}  // namespace

bool CanBuildCallback(int nKind) {
  switch (nKind) {
    case UICB_LINK_TEXT: case UICB_LINK_CLICK: case UICB_HOVER: case UICB_CELL_CLICK: case UICB_CELL_USE:
    case UICB_DROP: case UICB_DRAW_CELL: case UICB_PICK_UP: case UICB_DRAG_END: case UICB_DRAW_DIALOG:
    case UICB_STATE_READ: case UICB_STATE_WRITE: case UICB_STATE_LOAD: case UICB_TOOLTIP: case UICB_BOX_ANSWER:
    case UICB_DROP_AMOUNT: case UICB_CURSOR_QUERY: case UICB_CELL_CHOSEN: case UICB_KEY_DOWN: case UICB_KEY_UP:
    case UICB_PANEL_QUERY: case UICB_CANCEL: case UICB_NOTIFY: case UICB_VALUE_PAIR:
    case UICB_TREE_LAYOUT: case UICB_TREE_PATH:
      return true;
    default: return false;
  }
}

void RunCallbackCase(CSession& s, int nKind, int nElement) {
  CRandom& rng = s.Rng();
  lua_State* L = s.Host().Lua();
  switch (nKind) {
    case UICB_LINK_TEXT:
    case UICB_LINK_CLICK: {
      const std::string strText = Link(rng);
      std::vector<char> text(strText.begin(), strText.end());  // no terminator: the length bounds it
      stLinkRecord record;
      record.pText = text.empty() ? nullptr : text.data();
      record.nTextLength = static_cast<std::int32_t>(rng.Chance(80) ? text.size() : rng.Below(text.size() + 1));
      Call(s, nKind, nElement, &record, 0, "text " + LuaString(strText) + " length " + std::to_string(record.nTextLength));
      return;
    }
    case UICB_HOVER: {
      stHoverRecord record;
      std::int32_t* pInts = &record.nContainer;
      for (int i = 0; i < 6; ++i) pInts[i] = Field(rng);
      Call(s, nKind, nElement, &record, 0, "hover {" + Fields(pInts, 6) + "}");
      return;
    }
    case UICB_CURSOR_QUERY: {
      // The host's flag block: a module sets its first byte to keep what is held.
      std::string bytes = rng.Bytes(16);
      unsigned char record[16];
      std::memcpy(record, bytes.data(), sizeof record);
      Call(s, nKind, nElement, record, 0, "cursor query " + DescribeBytes(bytes));
      return;
    }
    case UICB_CELL_CLICK: case UICB_CELL_USE: case UICB_PICK_UP: case UICB_DRAG_END: case UICB_CELL_CHOSEN: {
      stCellRef record;
      std::int32_t* pInts = &record.nContainer;
      for (int i = 0; i < 4; ++i) pInts[i] = Field(rng);
      Call(s, nKind, nElement, &record, 0, "cell {" + Fields(pInts, 4) + "}");
      return;
    }
    case UICB_DROP: {
      stDropRecord record;
      std::int32_t* pInts = &record.nSrcContainer;
      for (int i = 0; i < 13; ++i) pInts[i] = Field(rng);
      Call(s, nKind, nElement, &record, 0, "drop {" + Fields(pInts, 13) + "}");
      return;
    }
    case UICB_DROP_AMOUNT: {
      stAmountRecord record;
      std::int32_t* pInts = &record.nAmount;
      for (int i = 0; i < 7; ++i) pInts[i] = Field(rng);
      Call(s, nKind, nElement, &record, 0, "amount {" + Fields(pInts, 7) + "}");
      return;
    }
    case UICB_DRAW_CELL: {
      // Longer draw records start with this one; the rest stays zero.
      alignas(8) unsigned char buffer[512] = {};
      stDrawCellRecord record;
      std::int32_t* pInts = &record.x;
      for (int i = 0; i < 7; ++i) pInts[i] = i < 4 ? DrawCoordinate(rng) : Field(rng);
      if (rng.Chance(70)) record.nElement = nElement;
      std::memcpy(buffer, &record, sizeof record);
      Call(s, nKind, nElement, buffer, 0, "draw cell {x,y,w,h,element,index,state = " + Fields(pInts, 7) + "}");
      return;
    }
    case UICB_DRAW_DIALOG: {
      harness::CUIControl* pControl = s.Host().UI().AddControl("UI.fuzz.draw");
      std::int32_t rect[4];
      for (std::int32_t& n : rect) n = DrawCoordinate(rng);
      pControl->SetRect(rect[0], rect[1], rect[2], rect[3]);
      pControl->SetStyle(static_cast<int>(rng.BoundaryInt(4)));
      stUIStateBuffer block = RandomBlock(rng);
      stDrawDialogRecord record;
      record.nDialogId = rng.Chance(80) ? nElement : Field(rng);
      record.nIndex = Field(rng);
      record.pState = rng.Chance(70) ? &block : nullptr;
      Call(s, nKind, nElement, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)),
           "draw dialog " + std::to_string(record.nDialogId) + " index " + std::to_string(record.nIndex) +
               " control rect {" + Fields(rect, 4) + "} block " +
               (record.pState ? "type " + std::to_string(block.nType) + " " + std::to_string(block.data.size()) + " bytes"
                              : std::string("none")));
      return;
    }
    case UICB_STATE_READ:
    case UICB_STATE_WRITE:
    case UICB_STATE_LOAD: {
      stUIStateBuffer block = RandomBlock(rng);
      CRandomValues values(rng.Next());
      stUIStateRecord record;
      record.pState = rng.Chance(90) ? &block : nullptr;
      record.L = L;
      record.pValues = &values;
      const int nTop = lua_gettop(L);
      if (nKind == UICB_STATE_READ) {
        PushRandomTable(L, rng);
      } else {
        lua_newtable(L);
      }
      Call(s, nKind, nElement, &record, 0,
           "element values, block " + (record.pState ? "type " + std::to_string(block.nType) + " " +
                                                          std::to_string(block.data.size()) + " bytes"
                                                    : std::string("none")));
      lua_settop(L, nTop);
      return;
    }
    case UICB_TOOLTIP: {
      std::vector<unsigned char> storage(sizeof(stTooltipRecord));
      stTooltipRecord* pRecord = new (storage.data()) stTooltipRecord();
      std::int32_t* pInts = &pRecord->nContainer;
      for (int i = 0; i < 4; ++i) pInts[i] = Field(rng);
      if (rng.Chance(30)) std::memset(pRecord->szText, 'x', sizeof pRecord->szText);  // the host's old text, unterminated
      Call(s, nKind, nElement, pRecord, 0, "tooltip {" + Fields(pInts, 4) + "}");
      return;
    }
    case UICB_VALUE_PAIR: {
      stValuePairRecord record;
      record.nKind = rng.Chance(70) ? rng.Int(0, 1) : Field(rng);
      record.nValue = Field(rng);
      Call(s, nKind, nElement, &record, 0, "value pair {" + Fields(&record.nKind, 2) + "}");
      return;
    }
    case UICB_TREE_PATH:
    case UICB_TREE_LAYOUT: {
      // Both records start with the element and a row id (rows of a panel, or any number).
      stTreePathRecord path;
      stTreeLayoutRecord layout;
      std::int32_t* pHead = nKind == UICB_TREE_PATH ? &path.nElement : &layout.nElement;
      pHead[0] = rng.Chance(70) ? nElement : Field(rng);
      pHead[1] = rng.Chance(60) ? rng.Pick(std::vector<int>{1, 10, 100, 300, 310, 311, 360, 410, 411, 451}) : Field(rng);
      Call(s, nKind, nElement, nKind == UICB_TREE_PATH ? static_cast<void*>(&path) : static_cast<void*>(&layout), 0,
           std::string(nKind == UICB_TREE_PATH ? "tree path {" : "tree layout {") + Fields(pHead, 2) + "}");
      return;
    }
    case UICB_BOX_ANSWER: {
      stBoxAnswerRecord record;
      const auto& boxes = s.Host().UI().MessageBoxes();
      if (!boxes.empty() && rng.Chance(70)) {
        const harness::MessageBoxRecord& box = boxes[static_cast<std::size_t>(rng.Below(boxes.size()))];
        record.nType = box.nType;
        record.nBoxId = box.nValues[1];
        record.nData1 = box.nValues[2];
        record.nData2 = box.nValues[3];
        record.nData3 = box.nValues[4];
      } else {
        record.nType = Field(rng);
        record.nBoxId = Field(rng);
        record.nData1 = Field(rng);
      }
      record.nAnswer = rng.Chance(80) ? rng.Int(0, 1) : Field(rng);
      Call(s, nKind, nElement, &record, 0,
           "box answer {" + Fields(&record.nType, 6) + "}");
      return;
    }
    case UICB_KEY_DOWN:
    case UICB_KEY_UP: {
      stKeyRecord record;
      record.nHandled = rng.Chance(80) ? 0 : Field(rng);
      record.nKey = rng.Chance(60) ? rng.Int(0, 255) : Field(rng);
      Call(s, nKind, nElement, &record, 0, "key {" + Fields(&record.nHandled, 2) + "}");
      return;
    }
    case UICB_PANEL_QUERY: {
      stPanelQueryRecord record;
      record.nOpen = rng.Chance(80) ? 0 : Field(rng);
      Call(s, nKind, nElement, &record, 0, "panel query {" + std::to_string(record.nOpen) + "}");
      return;
    }
    case UICB_CANCEL: {
      // With or without the host's answer block: a module sets its first int to say it cancelled.
      std::int32_t record[4] = {Field(rng), Field(rng), Field(rng), Field(rng)};
      if (rng.Chance(30)) {
        Call(s, nKind, nElement, nullptr, 0, "cancel");
      } else {
        Call(s, nKind, nElement, record, 0, "cancel {" + Fields(record, 4) + "}");
      }
      return;
    }
    case UICB_NOTIFY:
      Call(s, nKind, nElement, nullptr, 0, "notify");
      return;
    default: return;
  }
}

}  // namespace fuzz

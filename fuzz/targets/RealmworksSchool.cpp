// The school activity's part of the instance-world deliverable's target:
// its replies with totals, counts and box states at their limits, its
// script functions, and the box cells of widget 1943 drawn, hovered,
// tipped and clicked with the dialog open or closed.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/targets/RealmworksParts.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/events/Messages.h"
#include "tests/support/Records.h"

namespace {

using testsupport::Put16;
using testsupport::Put32;

constexpr int kSchoolWidget = 1943;

// {4, result, 132, kind, vibrancy, online minutes, 17 counts, six states}.
std::string SchoolReply(fuzz::CRandom& rng) {
  std::string body(events_msg::kActivityReplySize, '\0');
  body[0] = events_msg::kGroupActivityReply;
  Put16(body, events_msg::kReplyAtResult, rng.Chance(80) ? 0 : static_cast<int>(rng.BoundaryInt(2)));
  Put16(body, events_msg::kOpReplyAtSubOp, events_msg::kSubOpSchool);
  body[events_msg::kSchoolAtKind] = static_cast<char>(rng.Pick(std::vector<int>{0, 1, 2, 3, 255}));
  Put32(body, events_msg::kSchoolAtVibrancy, rng.BoundaryInt(4));
  Put32(body, events_msg::kSchoolAtOnline, rng.BoundaryInt(4));
  for (int j = 0; j < events_msg::kSchoolRows; ++j) {
    body[events_msg::kSchoolAtCounts + j] = static_cast<char>(rng.Int(-128, 127));
  }
  for (int i = 0; i < events_msg::kSchoolBoxes; ++i) {
    body[events_msg::kSchoolAtBoxes + i] = static_cast<char>(rng.Chance(70) ? rng.Int(-1, 2) : rng.Int(-128, 127));
  }
  return body;
}

int CellIndex(fuzz::CRandom& rng) {
  return rng.Chance(70) ? rng.Int(-1, events_msg::kSchoolBoxes) : static_cast<int>(rng.BoundaryInt(4));
}

// A callback whose record begins with the widget and the cell.
template <class Record>
void CellCallback(fuzz::CSession& s, int nKind, int nWidget, int nIndex) {
  Record record;
  record.nContainer = nWidget;
  record.nIndex = nIndex;
  s.Host().Callback(nKind, nWidget, &record);
}

void SchoolBoxCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  if (rng.Chance(50)) s.Lua("lua_OnShowSchoolDlg(" + std::to_string(rng.Int(0, 1)) + ")");
  const int nWidget = rng.Chance(80) ? kSchoolWidget : rng.Pick(std::vector<int>{0, 1942, -1});
  switch (rng.Int(0, 3)) {
    case 0: {
      stItemCell cell;
      cell.x = static_cast<int>(rng.BoundaryInt(4));
      cell.y = static_cast<int>(rng.BoundaryInt(4));
      cell.nWidth = static_cast<int>(rng.BoundaryInt(4));
      cell.nHeight = static_cast<int>(rng.BoundaryInt(4));
      cell.nContainer = nWidget;
      cell.nIndex = CellIndex(rng);
      s.Host().Callback(UICB_DRAW_CELL, nWidget, &cell);
      break;
    }
    case 1: CellCallback<stHoverRecord>(s, UICB_HOVER, nWidget, CellIndex(rng)); break;
    case 2: CellCallback<stTooltipRecord>(s, UICB_TOOLTIP, nWidget, CellIndex(rng)); break;
    default: CellCallback<stCellRef>(s, UICB_CELL_CLICK, nWidget, CellIndex(rng)); break;
  }
}

}  // namespace

void AddSchoolSurfaces(fuzz::stTarget& t) {
  t.AddSample(events_msg::kMsgActivity, &SchoolReply);
  t.AddScriptShape("lua_OnShowSchoolDlg", "n");
  t.AddScriptShape("lua_QuerySchoolActivity", "");
  t.AddScriptShape("lua_GetCountAndOnlineTime", "");
  t.AddScriptShape("lua_GetVibrancyDesc", "n");
  t.AddCustom("school-boxes", &SchoolBoxCase);
}

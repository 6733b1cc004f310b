/*
 * Builds random replies and drawing callbacks for a fuzz target and registers them through
 * AddSurfaces, the one function a target has to call. The three reply builders fill a body with
 * random bytes first and then overwrite a few leading fields, so a reply gets a plausible head and
 * an arbitrary rest. They touch nothing but the random generator, while DrawCase works on the
 * session's host and leaves its control and map answers behind there. The builders and DrawCase
 * are passed on as function pointers. The functions are inline because they are defined in a
 * header that several sources may include.
 */
#pragma once
// The instance-map activities' and the chaos battlefield's surfaces of the
// instance-world deliverable: their replies with the largest lists and
// counts beyond their room, their script functions, widgets and dialogs.
#include <string>
#include <vector>

#include "fuzz/core/Session.h"
#include "fuzz/core/Target.h"
#include "harness/core/GameUI.h"
#include "harness/core/Registry.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/hub/Messages.h"
#include "tests/support/Records.h"

namespace fuzz_pworld {

// Instance messages of the stage and flame types with their bytes at
// random, a sane board now and then.
inline std::string StageReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(pworld_msg::kDeferredSize);
  // The result takes bytes 0 and 1 and the type byte 2, so the data starts at byte 3.
  testsupport::Put16(body, 0, rng.Chance(70) ? 0 : rng.Pick(std::vector<int>{21380, 21414, 21242, 7}));
  body[2] = static_cast<char>(rng.Pick(std::vector<int>{14, 16, 21, 24, 25, 26}));
  // The board is laid down whatever type was picked, so it can also land in a message of another
  // type.
  if (rng.Chance(50)) {
    for (int i = 0; i < pworld_msg::kStagePoints; ++i) {
      // Each point takes eight bytes, two 32-bit values side by side: point 2 has them at 19 and
      // 23. The values are multiples of 100 from 0 to 500.
      testsupport::Put32(body, 3 + 8 * static_cast<std::size_t>(i), rng.Int(0, 5) * 100);
      testsupport::Put32(body, 7 + 8 * static_cast<std::size_t>(i), rng.Int(0, 5) * 100);
    }
  }
  return body;
}

// The activity groups of the instance activity, whole blocks of bytes.
inline std::string ActivityReply(fuzz::CRandom& rng) {
  // The group is byte 0, the result bytes 1 and 2, and byte 3 a small number from 0 to 8;
  // everything after that stays random.
  std::string body = rng.Bytes(hub_msg::kActivityReplySize);
  body[0] = static_cast<char>(rng.Pick(std::vector<int>{6, 7, 8, 10, 11, 20, 25, 27, 32}));
  testsupport::Put16(body, 1, rng.Chance(80) ? 0 : rng.Pick(std::vector<int>{24556, 24569, 9}));
  body[3] = static_cast<char>(rng.Int(0, 8));
  return body;
}

// Chaos replies: the largest lists, and counts beyond their room.
inline std::string XosReply(fuzz::CRandom& rng) {
  std::string body = rng.Bytes(rng.Chance(80) ? hub_msg::kXosReplySize : rng.Below(hub_msg::kXosReplySize));
  // A short draw can even be empty, so the body is padded to 16 bytes to keep the writes to bytes
  // 0 to 2 inside it. A length of 5 gains eleven zeros.
  if (body.size() < 16) body.resize(16, '\0');
  testsupport::Put16(body, 0, rng.Chance(90) ? 0 : 3);
  // 7 is listed twice and so comes up twice as often as any other type.
  body[2] = static_cast<char>(rng.Pick(std::vector<int>{1, 3, 4, 5, 6, 7, 7, 9, 10, 2}));
  return body;
}

// Makes one random callback per run: a cell, a dialog, a tooltip or a hover, all on the same
// control.
inline void DrawCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CUIControl* pControl = s.Host().UI().AddControl("UI.pworld.fuzz");
  pControl->SetRect(static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)),
                    static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)));
  // The cast to the interface must come first: reinterpret_cast keeps the address as it is, and a
  // base class may sit at another address than the whole object.
  const EventParam nControl = reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl));
  // Without answers registered for the map, its size is left alone and the drawing still goes
  // ahead.
  if (harness::CAnswers* pMap = s.Host().Registry().AnswersOf(keys::kGameMap)) {
    pMap->Set("GetMapInfo.width", rng.Chance(20) ? 0 : rng.BoundaryInt(4));
    pMap->Set("GetMapInfo.height", rng.Chance(20) ? 0 : rng.BoundaryInt(4));
  }
  static const std::vector<int> widgets = {1536, 1537, 1538, 1539, 1653, 1654, 1655, 1665, 1666, 1672, 1677,
                                           1920, 1921, 1922, 1923};
  switch (rng.Int(0, 3)) {
    case 0: {
      const int nWidget = rng.Pick(widgets);
      // The values are matched to the record's fields by position, so a change to the field order
      // there has to be followed here.
      stDrawCellRecord cell{static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)),
                            static_cast<int>(rng.BoundaryInt(4)), static_cast<int>(rng.BoundaryInt(4)), nWidget,
                            rng.Chance(50) ? rng.Int(-2, 260) : static_cast<int>(rng.BoundaryInt(4)), 0};
      s.Host().Callback(UICB_DRAW_CELL, nWidget, &cell, nControl);
      break;
    }
    case 1: {
      stDrawDialogRecord dialog;
      dialog.nDialogId = rng.Pick(std::vector<int>{71, 78, 91, 92, 93});
      s.Host().Callback(UICB_DRAW_DIALOG, dialog.nDialogId, &dialog, nControl);
      break;
    }
    case 2: {
      stTooltipRecord tip;
      tip.nContainer = 1922;
      s.Host().Callback(UICB_TOOLTIP, 1922, &tip, nControl);
      break;
    }
    default: {
      stHoverRecord hover;
      // The record and the callback carry the same widget id, so the two agree.
      hover.nContainer = rng.Chance(70) ? 1922 : 1921;
      s.Host().Callback(UICB_HOVER, hover.nContainer, &hover, nControl);
      break;
    }
  }
}

inline void AddSurfaces(fuzz::stTarget& t) {
  t.AddState("stage", [](fuzz::CSession& s) {
    s.Host().SendEvent(2200, 14, 9990001);
    s.Host().SendEvent(2600, 1144, 100);
  });
  t.AddState("battlefield", [](fuzz::CSession& s) { s.Host().SendEvent(2200, 14, 40100001); });
  t.AddSample(hub_msg::kMsgPWorld, &StageReply);
  t.AddSample(hub_msg::kMsgActivity, &ActivityReply);
  t.AddSample(hub_msg::kMsgXos, &XosReply);
  // Counts beyond their room: chaos lists, airship sides and ranking, blocks.
  t.AddCount(hub_msg::kMsgXos, xos_msg::kAtPlayerCount, 1, 255);
  // One byte wide, with 255 as the most an unsigned byte can hold.
  t.AddCount(hub_msg::kMsgXos, xos_msg::kAtOwnCount, 1, 255);
  t.AddCount(hub_msg::kMsgXos, xos_msg::kAtSpiritCount, 1, 255);
  t.AddCount(hub_msg::kMsgXos, xos_msg::kAtRedCount, 1, 255);
  t.AddCount(hub_msg::kMsgXos, xos_msg::kAtLeaderCount, 1, 255);
  t.AddCount(hub_msg::kMsgActivity, pworld_msg::kSideAtRedCount, 1, 255);
  // Two bytes wide, with 32767 as the largest signed 16-bit value.
  t.AddCount(hub_msg::kMsgActivity, pworld_msg::kShipAtRank, 2, 32767);
  // The hero count's offset is relative to the data block, hence the sum.
  t.AddCount(hub_msg::kMsgActivity, pworld_msg::kActAtData + pworld_msg::kHeroAtCount, 2, 32767);
  for (const char* szFunction : {"lua_GetSofaRoomInfo", "lua_EnterRoom", "lua_UpdateStageInfo",
                                 "lua_AskForFeiKongZhanChang_RankList", "lua_ReqSofaRoomInfo"}) {
    t.AddScriptShape(szFunction, "n");
  }
  t.AddScriptShape("lua_SelectRoomOwner", "t");
  t.AddScriptShape("lua_EnterXosBattle", "t");
  t.AddCustom("activity drawing", &DrawCase);
}

}  // namespace fuzz_pworld

// The map deliverable's surfaces: the open world, a guild war and a
// battle; the radar's label replies and the scene replies (patrol lists,
// guild-war state, rival and towers) with well-formed samples; the per-map
// NPC, picture, information and route files; the map data's contract,
// which the other deliverables call with their own records; and drags of
// the scene map pressed anywhere.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "contracts/Chartwise.h"
#include "framework/Unscrambler.h"
#include "fuzz/core/Session.h"
#include "fuzz/core/Values.h"
#include "harness/packs/game/GamePack.h"
#include "harness/packs/maps/MapsPack.h"
#include "harness/packs/net/NetPack.h"
#include "harness/packs/world/WorldPack.h"
#include "harness/image/ImageControl.h"
#include "host/data/RecordTable.h"
#include "host/ui/UICallbacks.h"
#include "maps/scene/SceneMapTexts.h"
#include "protocol/Keys.h"
#include "protocol/States.h"
#include "protocol/maps/Files.h"
#include "protocol/maps/Messages.h"
#include "tests/support/Records.h"

namespace {

using namespace scenemap_texts;
using testsupport::Put16;
using testsupport::Put32;

// Maps of the fixture world: the open world, the patrol map, a family
// land, the guild war, a battle, the arena, a map that shares map 1's files.
const std::vector<int> kMaps = {3, 5, 91, 98, 28, 40080001, 414, 902, 1};

// Four in five draws take a map from kMaps; the others are boundary values, to reach lookups with
// ids the fixture does not have.
int AnyMap(fuzz::CRandom& rng) {
  return rng.Chance(80) ? rng.Pick(kMaps) : static_cast<int>(rng.BoundaryInt(4));
}

// Builds a raw row of the map table. It starts as zeros, so fields not set here read as zero. The
// label's x follows from the category: category 3 puts it at 300, category 0 at 0.
std::string MapRow(int nId, const std::string& strName, int nCategory) {
  std::string row(maps_files::kMapRecordSize, '\0');
  Put16(row, maps_files::kMapAtId, nId);
  // As many bytes are replaced as are written, so the row keeps its size and the later offsets
  // stay right. The name has to fit its field; nothing here cuts it.
  row.replace(maps_files::kMapAtName, strName.size(), strName);
  row[maps_files::kMapAtSceneFlag] = 1;
  row[maps_files::kMapAtCategory] = static_cast<char>(nCategory);
  Put32(row, maps_files::kMapAtLabelX, 100 * nCategory);
  Put32(row, maps_files::kMapAtLabelY, 50);
  return row;
}

// Builds a raw row of the NPC table, with level 30 for every NPC. A name of the full kNpcNameWidth
// leaves no terminator inside the field, which prepare uses for NPC 1101.
std::string NpcRow(int nId, const std::string& strName, int nKind, int nService) {
  std::string row(maps_files::kNpcRecordSize, '\0');
  Put32(row, 0, nId);
  row[maps_files::kNpcAtKind] = static_cast<char>(nKind);
  Put16(row, maps_files::kNpcAtLevel, 30);
  row[maps_files::kNpcAtService] = static_cast<char>(nService);
  row.replace(maps_files::kNpcAtName, strName.size(), strName);
  return row;
}

// The radar field's place is taken from the struct, so it follows a change of the layout; the id
// is written at offset 0 and relies on being the first member.
std::string HostMapRow(int nId, int nRadar) {
  std::string row(sizeof(stHostMapRecord), '\0');
  Put16(row, 0, nId);
  row[offsetof(stHostMapRecord, nRadar)] = static_cast<char>(nRadar);
  return row;
}

// Writes three lines for each NPC: npc_id, pos with two numbers, and show. The ids 1100 to 1102
// have rows in the NPC table that prepare fills, so most entries can be matched to a record. With
// no entries the file is empty.
std::string NpcFile(fuzz::CRandom& rng) {
  std::string text;
  const int n = rng.Int(0, 6);
  for (int i = 0; i < n; ++i) {
    const int nId = rng.Chance(80) ? rng.Pick(std::vector<int>{1100, 1101, 1102}) : static_cast<int>(rng.BoundaryInt(4));
    text += "npc_id=" + std::to_string(nId) + "\npos=" + std::to_string(rng.BoundaryInt(4)) + " " +
            std::to_string(rng.Int(-100, 7000)) + "\nshow=" + std::to_string(rng.Int(0, 300)) + "\n";
  }
  return text;
}

// Each side is drawn on its own, so a usual width can meet an extreme height. Both are usual, 6400
// by 4800, in about 36 of 100 files.
std::string InfoFile(fuzz::CRandom& rng) {
  std::string info(maps_files::kInfoSize, '\0');
  Put32(info, maps_files::kInfoAtWidth, rng.Chance(60) ? 6400 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(info, maps_files::kInfoAtHeight, rng.Chance(60) ? 4800 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  return info;
}

// Writes one line for each patrol NPC. The usual ids count up from 120, so the third line carries
// 122; 120 is the one with a row in the NPC table.
std::string RouteFile(fuzz::CRandom& rng) {
  std::string text;
  const int n = rng.Int(0, 5);
  for (int i = 0; i < n; ++i) {
    text += "id " + std::to_string(rng.Chance(70) ? 120 + i : static_cast<int>(rng.BoundaryInt(4))) + " index " +
            std::to_string(rng.Int(-1, 4)) + " init_pos " + std::to_string(rng.BoundaryInt(4)) + " " +
            std::to_string(rng.Int(0, 5000)) + " init_dir " + std::to_string(rng.Int(-1, 8)) + " patrol_mode 1\n";
  }
  return text;
}

// ---- replies

// (2700, 15) operation 10: a teammate's label at a point.
std::string Label(fuzz::CRandom& rng) {
  std::string body(maps_msg::kOptionReplySize, '\0');
  // One body in five takes its operation from a wider range while the label fields are still
  // filled in, so other operations meet them too.
  body[0] = static_cast<char>(rng.Chance(80) ? maps_msg::kOpLabel : rng.Int(0, 20));
  // 1, 21 and 22 are the team members that prepare sets up; 0 is a sender outside the team.
  Put32(body, maps_msg::kLabelAtSender, rng.Pick(std::vector<int>{1, 21, 22, 0}));
  Put32(body, maps_msg::kLabelAtX, rng.Chance(60) ? rng.Int(0, 6400) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(body, maps_msg::kLabelAtY, rng.Chance(60) ? rng.Int(0, 4800) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  // The error is added to an otherwise complete label, so the target meets an error code together
  // with usable coordinates.
  if (rng.Chance(10)) Put16(body, maps_msg::kLabelAtError, 1);
  return body;
}

// Fills one entry in place at offset o. The body must already have its full size, since the fields
// are written over existing bytes.
void PatrolEntry(fuzz::CRandom& rng, std::string& body, std::size_t o) {
  Put32(body, o, rng.Chance(70) ? rng.Int(120, 124) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
  Put32(body, o + maps_msg::kPatrolEntryAtValue1, rng.Int(-1, 3));
  Put32(body, o + maps_msg::kPatrolEntryAtValue2, static_cast<std::int32_t>(rng.BoundaryInt(4)));
  // Half of the names fill the field to its last byte and leave no terminator in it; the others
  // are random text, cut to the field.
  const std::string strName = rng.Chance(50) ? std::string(maps_msg::kPatrolNameSize, 'P') : rng.Text();
  // Both lengths are the same minimum, so the body neither grows nor shrinks and the entries
  // behind this one stay where they belong.
  body.replace(o + maps_msg::kPatrolEntryAtName, std::min(strName.size(), maps_msg::kPatrolNameSize),
               strName.substr(0, maps_msg::kPatrolNameSize));
}

std::string SceneReply(fuzz::CRandom& rng) {
  using namespace maps_msg;
  // The body has the full reply size from the start and is zero wherever the chosen case writes
  // nothing.
  std::string body(kSceneReplySize, '\0');
  // One reply in ten reports result 1 and still carries a filled body, as the shape is drawn
  // independently of the result.
  Put16(body, kSceneAtResult, rng.Chance(90) ? 0 : 1);
  switch (rng.Below(5)) {
    case 0: {
      body[kSceneAtGroup] = kPatrolGroup, body[kSceneAtOp] = kPatrolOpList;
      // The count is the number of entries really written, so the sample is well formed. Wrong
      // counts are left to the mutation, which knows this field through AddCount.
      const int n = rng.Int(0, kMaxPatrolEntries);
      body[kPatrolAtCount] = static_cast<char>(n);
      for (int i = 0; i < n; ++i) PatrolEntry(rng, body, kPatrolAtEntries + static_cast<std::size_t>(i) * kPatrolEntrySize);
      break;
    }
    case 1:
      body[kSceneAtGroup] = kPatrolGroup, body[kSceneAtOp] = kPatrolOpOne;
      PatrolEntry(rng, body, kSceneAtData);
      break;
    case 2: {
      body[kSceneAtGroup] = kGuildWarGroup, body[kSceneAtOp] = kGuildWarOpState;
      const std::size_t o = kSceneAtData;
      const int nOwn = rng.Int(0, kGwMaxMembers);
      // Own members are counted truthfully: exactly nOwn records follow, each found at its index
      // times kGwMemberSize from the start of the list.
      body[o + kGwAtOwnCount] = static_cast<char>(nOwn);
      for (int i = 0; i < nOwn; ++i) {
        const std::size_t m = o + kGwAtOwnMembers + static_cast<std::size_t>(i) * kGwMemberSize;
        body.replace(m, 6, "member");
        Put32(body, m + kGwMemberAtX, rng.Chance(70) ? rng.Int(0, 6400) : static_cast<std::int32_t>(rng.BoundaryInt(4)));
        Put32(body, m + kGwMemberAtY, rng.Int(0, 4800));
      }
      // The tower count is drawn apart from the tower states. All kGwMaxTowers states are filled,
      // so a lower count leaves set bytes behind the last counted tower.
      body[o + kGwAtTowerCount] = static_cast<char>(rng.Int(0, kGwMaxTowers));
      for (int i = 0; i < kGwMaxTowers; ++i) body[o + kGwAtTowers + static_cast<std::size_t>(i) * kGwTowerSize] = static_cast<char>(rng.Int(0, 3));
      Put16(body, o + kGwAtScoreA, rng.Int(0, 3000));
      Put16(body, o + kGwAtScoreB, rng.Int(0, 3000));
      body.replace(o + kGwAtOwnKing, kGwKingNameSize, std::string(kGwKingNameSize, 'K'));  // unterminated
      // Enemies and resources get a count but no records from this case, so the counted ones are
      // left as zeros.
      body[o + kGwAtEnemyCount] = static_cast<char>(rng.Int(0, 40));
      body[o + kGwAtResourceCount] = static_cast<char>(rng.Int(0, kGwMaxResources));
      break;
    }
    case 3:
      body[kSceneAtGroup] = kGuildWarGroup, body[kSceneAtOp] = kGuildWarOpRival;
      // The name takes up the whole field, with no terminator inside it.
      body.replace(kSceneAtData + kRivalAtName, kRivalNameSize, std::string(kRivalNameSize, 'R'));
      // The usual value lies 1000 before the 1500000000 that prepare sets as the server time, so
      // the begin is shortly in the past. The boundary values give differences far outside that
      // range.
      Put32(body, kSceneAtData + kRivalAtBegin, rng.Chance(50) ? 1499999000 : static_cast<std::int32_t>(rng.BoundaryInt(4)));
      break;
    default: {
      body[kSceneAtGroup] = kGuildWarGroup, body[kSceneAtOp] = kGuildWarOpTowers;
      const int n = rng.Int(0, kGwMaxTowers);
      body[kTowersAtCount] = static_cast<char>(n);
      for (int i = 0; i < n; ++i) body[kTowersAtEntries + static_cast<std::size_t>(i) * kGwTowerSize] = static_cast<char>(rng.Int(0, 3));
    }
  }
  return body;
}

// ---- states

harness::CActorMgrStandIn& Actors(fuzz::CSession& s) { return s.Host().Pack<harness::CWorldPack>().ActorMgr(); }

// Puts the client on a map. The actor manager and the main actor both get the id before the
// scripts run, so that whichever of them is asked gives the same map. The view is set before the
// map is shown in it, and the radar takes the rectangle of the UI.radar control.
void EnterMap(fuzz::CSession& s, int nMap) {
  Actors(s).SetMapIds(nMap, 3);
  Actors(s).Main().m_nMapId = nMap;
  s.Lua(std::string(UnscrambleText(kFnSetView)) + "(0, 0, 400, 300, 1)");
  s.Lua(std::string(UnscrambleText(kFnShowMap)) + "(" + std::to_string(nMap) + ")");
  s.Lua("lua_InitRadarMap(100, 50, 150, 150)");
}

// Looks the module up anew on each call. The result can be null, so callers test it before use.
IMapData* Data(fuzz::CSession& s) { return ModuleAs<IMapData>(s.Host().Module(keys::kMapData)); }

// Makes the map data read a map's files again: the NPC groups are dropped
// and asked for, the scene map shows the map (picture and information).
void ReadMapFiles(fuzz::CSession& s, int nMap) {
  // Both events go out before the queries. Asked in the other order, the map data could answer
  // from what it read for an earlier case, and the changed file would go unread.
  s.Host().SendEvent(maps_events::kNpcMarksClass, maps_events::kNpcMarksId);
  s.Host().SendEvent(maps_events::kSceneResetClass, maps_events::kSceneResetId);
  if (IMapData* pData = Data(s)) {
    const int n = pData->GetNpcCount(nMap, 0);
    // The count comes from a file the driver may have mutated, so no more than 8 entries are asked
    // for, whatever it says.
    for (int i = 0; i < n && i < 8; ++i) pData->GetNpc(nMap, i, 0);
    pData->GetServiceCount(nMap);
    pData->SortByName(nMap, 'a');
  }
  s.Lua(std::string(UnscrambleText(kFnShowMap)) + "(" + std::to_string(nMap) + ")");
  // Showing the map does not draw it, so a draw callback for dialog 19 follows. The id goes both
  // into the record and into the callback's argument.
  stDrawDialogRecord record;
  record.nDialogId = 19;
  harness::CUIControl* pControl = s.Host().UI().AddControl("UI.fuzz.scene");
  pControl->SetRect(10, 20, 400, 300);
  // The cast to the interface has to come before the one to a number: a base's address can differ
  // from the object's, and the number carries no type to correct it by.
  s.Host().Callback(UICB_DRAW_DIALOG, 19, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
}

// ---- the map data's contract, called as the other deliverables call it

stMapPoint AnyPoint(fuzz::CRandom& rng) {
  stMapPoint point;
  // Drawn ahead of the branch, so the generator moves on by these bytes even when the well-formed
  // point is built instead.
  std::string bytes = rng.Bytes(sizeof point);
  if (rng.Chance(60)) {
    point = MakeMapPoint(rng.Int(-1, 7), rng.Int(-1, 3), static_cast<int>(rng.BoundaryInt(4)), rng.Int(0, 5000), "x",
                         rng.Int(0, 63));
    // Replaces the id with one that can be looked up: 1100, 1101 and 120 have rows in the NPC
    // table, 0 and -1 have none.
    point.nId = rng.Pick(std::vector<int>{1100, 1101, 120, 0, -1});
  } else {
    std::memcpy(&point, bytes.data(), sizeof point);  // texts without terminators
  }
  return point;
}

// Makes one call, or a few that belong together, on the map data with the arguments drawn up
// front. Each branch describes itself before it calls, so the description is already there if the
// call does not return. Without the map data the case ends at once and describes nothing.
void ContractCase(fuzz::CSession& s) {
  IMapData* pData = Data(s);
  if (pData == nullptr) return;
  fuzz::CRandom& rng = s.Rng();
  const int nMap = AnyMap(rng);
  // The usual indexes include -1 and values past the end of the short fixture lists, so both ends
  // of a range check are reached without the boundary values.
  const int i = rng.Chance(70) ? rng.Int(-1, 8) : static_cast<int>(rng.BoundaryInt(4));
  const int nFilter = rng.Chance(70) ? rng.Int(0, 3) : static_cast<int>(rng.BoundaryInt(4));
  const std::string strArgs = "(map " + std::to_string(nMap) + ", i " + std::to_string(i) + ", filter " +
                              std::to_string(nFilter) + ")";
  switch (rng.Below(12)) {
    case 0:
      s.Describe("contract GetPoint " + strArgs);
      pData->GetPointCount();
      pData->GetPoint(i);
      break;
    case 1: {
      stMapPoint point = AnyPoint(rng);
      const int x = static_cast<int>(rng.BoundaryInt(4)), y = rng.Int(-50, 800);
      s.Describe("contract DrawPoint type " + std::to_string(point.nType) + " at " + std::to_string(x) + "," +
                 std::to_string(y) + " " + strArgs);
      pData->DrawPoint(&point, x, y, nFilter);
      break;
    }
    case 2:
      s.Describe("contract GetMapName / GetNpcRecord " + strArgs);
      pData->GetMapName(nMap);
      // Half of the calls ask for 1100, which has a row; the others use i, which usually has none.
      pData->GetNpcRecord(rng.Chance(50) ? 1100 : i);
      break;
    case 3:
      s.Describe("contract ClearPointMarks, RebuildPoints " + strArgs);
      pData->ClearPointMarks(nMap);
      pData->RebuildPoints();
      break;
    case 4:
      s.Describe("contract GetExit " + strArgs);
      pData->GetExitCount(nMap);
      pData->GetExit(nMap, i);
      break;
    case 5:
      s.Describe("contract GetNpc " + strArgs);
      // The count is asked first, as a caller walking the list would do, but its result does not
      // limit i: GetNpc also gets indexes outside the list.
      pData->GetNpcCount(nMap, nFilter);
      pData->GetNpc(nMap, i, nFilter);
      break;
    case 6: {
      stMapPoint key = AnyPoint(rng);
      s.Describe("contract FindNpcPoint id " + std::to_string(key.nId) + " " + strArgs);
      pData->FindNpcPoint(nMap, &key);
      break;
    }
    case 7:
      s.Describe("contract GetService " + strArgs);
      pData->GetServiceCount(nMap);
      pData->GetService(nMap, i);
      break;
    case 8:
      s.Describe("contract GetIcon " + std::to_string(i));
      pData->GetIcon(i);
      break;
    case 9: {
      // Beside the plain 1.0 these are scales for which a size is zero, negative, too large for an
      // int, or not a number at all.
      const float fScale = rng.Pick(std::vector<float>{1.0f, 0.0f, -1.0f, 1e30f, std::numeric_limits<float>::infinity(),
                                                        std::numeric_limits<float>::quiet_NaN()});
      s.Describe("contract DrawDirectionIcon dir " + std::to_string(i) + " scale " + std::to_string(fScale));
      pData->DrawDirectionIcon(i, static_cast<int>(rng.BoundaryInt(4)), rng.Int(0, 600), fScale, nFilter);
      break;
    }
    case 10: {
      // Covers all 256 byte values. Where char is signed, those from 128 up reach SortByName as
      // negative numbers, while the description prints them as 128 to 255.
      const char ch = static_cast<char>(rng.Below(256));
      s.Describe("contract SortByName char " + std::to_string(static_cast<unsigned char>(ch)) + " " + strArgs);
      pData->SortByName(nMap, ch);
      break;
    }
    default: {
      stPatrolNpc npc;
      std::string bytes = rng.Bytes(sizeof npc);
      std::memcpy(&npc, bytes.data(), sizeof npc);
      // The other fields keep their random bytes; the id is brought into the patrol range in most
      // cases so that the update concerns an NPC the route files can name.
      if (rng.Chance(60)) npc.nId = rng.Int(120, 124);
      const bool bClear = rng.Chance(20);
      s.Describe("contract UpdatePatrolNpc id " + std::to_string(npc.nId) + (bClear ? " clear" : ""));
      pData->UpdatePatrolNpc(&npc, bClear);
      // The update takes no map, so the count is asked of the patrol map and not of nMap. It makes
      // the map data go over its list right after the change.
      pData->GetNpcCount(maps_files::kPatrolMap, nFilter);
    }
  }
}

// ---- drags of the scene map

// One drag: a press with the cursor anywhere (the int limits too), on the
// map or on the overlay's corners; moves of the mouse and frames with the
// button held, the cursor moving too; the release; the picture drawn where
// the drag left it.
void SceneDragCase(fuzz::CSession& s) {
  fuzz::CRandom& rng = s.Rng();
  harness::CInputMgrStandIn& input = s.Host().Pack<harness::CGamePack>().InputMgr();
  const std::int32_t px = fuzz::DrawCoordinate(rng), py = fuzz::DrawCoordinate(rng);
  const bool bOverlay = rng.Chance(20);
  // The text grows with each step and is described again before the step runs, so it ends with the
  // action in progress.
  std::string strWhat = "scene drag: " + std::string(bOverlay ? "overlay grabbed" : "press") + " at " +
                        std::to_string(px) + "," + std::to_string(py) + ";";
  // Switching comes before the grab in half of the overlay cases, so the grab is tried with and
  // without a switch ahead of it.
  if (bOverlay && rng.Chance(50)) s.Lua(std::string(UnscrambleText(kFnSwitchOverlay)) + "()");
  // The cursor and the button are set before the press script, which takes no position and has to
  // find it in the input manager.
  input.SetCursor(px, py, true);
  s.Describe(strWhat);
  s.Lua(std::string(UnscrambleText(bOverlay ? kFnGrabOverlay : kFnPress)) + "(1)");
  for (int i = 0, n = rng.Int(1, 6); i < n; ++i) {
    const bool bOnMap = rng.Chance(70);
    // The drawn control spans 10,20 to 410,320, so these ranges cover it with a margin of about
    // ten pixels to the right and below.
    const std::int32_t x = bOnMap ? rng.Int(0, 420) : fuzz::DrawCoordinate(rng);
    const std::int32_t y = bOnMap ? rng.Int(0, 330) : fuzz::DrawCoordinate(rng);
    // In some steps the button is already up although the release script has not run, as when the
    // release happens outside the window.
    const bool bDown = rng.Chance(85);
    input.SetCursor(x, y, bDown);
    if (rng.Chance(50)) {
      strWhat += " move " + std::to_string(x & 0xFFFF) + "," + std::to_string(y & 0xFFFF);
      s.Describe(strWhat);
      // The event packs x into the low 16 bits and y into the high ones: 100,50 becomes 3276900,
      // and -1 arrives as 65535. The description shows these cut values, while the cursor keeps
      // the full ones.
      s.Host().SendEvent(maps_events::kMouseClass, maps_events::kMouseMove, 0,
                         static_cast<EventParam>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
    } else {
      strWhat += " cursor " + std::to_string(x) + "," + std::to_string(y) + (bDown ? " held" : "") + ", a frame";
      s.Describe(strWhat);
      s.Frames(16);
    }
  }
  // Reads the last position back so that the release changes the button and leaves the cursor
  // where the drag ended.
  int cx = 0, cy = 0;
  input.GetCursorPos(&cx, &cy);
  input.SetCursor(cx, cy, false);
  s.Describe(strWhat + " release");
  // The release goes through the same function as the press, with 0 in place of 1, so an overlay
  // drag is not ended as a map drag.
  s.Lua(std::string(UnscrambleText(bOverlay ? kFnGrabOverlay : kFnPress)) + "(0)");
  stDrawDialogRecord record;
  record.nDialogId = 19;
  harness::CUIControl* pControl = s.Host().UI().AddControl("UI.fuzz.scene");
  pControl->SetRect(10, 20, 400, 300);
  s.Host().Callback(UICB_DRAW_DIALOG, 19, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
}

}  // namespace

// Builds the description and returns it; the lambdas stored in it run later, when they are given a
// session. The macro defines a function of namespace fuzz, so it stands outside the unnamed
// namespace above.
MV_FUZZ_TARGET() {
  fuzz::stTarget t("Chartwise");
  t.prepare = [](fuzz::CSession& s) {
    s.Host().AddStandIn(keys::kLoginMgr);
    s.Host().ModuleMgr().SetState(UnscrambleText(client_states::kGame));
    auto& maps = s.Host().RecordLoader().AddTable(UnscrambleText(maps_files::kMapTable), maps_files::kMapRecordSize);
    // 40080001, 414 and 902 from kMaps get no row in this table, so the cases also cover maps
    // without a record.
    maps.AddRow(MapRow(3, "清风镇", 1));
    maps.AddRow(MapRow(5, std::string(200, 'M'), 2));  // a name that fills its field
    maps.AddRow(MapRow(91, "巡城", 1));
    maps.AddRow(MapRow(98, "家族领地", 3));
    maps.AddRow(MapRow(28, "帮战", 0));
    maps.AddRow(MapRow(1, "共用", 2));
    auto& npcs = s.Host().RecordLoader().AddTable(UnscrambleText(maps_files::kNpcTable), maps_files::kNpcRecordSize);
    npcs.AddRow(NpcRow(1100, "王掌柜", 1, 3));
    // The full-width name has no terminator in its field, and the next row's name holds a quote
    // and a backslash, which matter where a name is put into script text.
    npcs.AddRow(NpcRow(1101, std::string(maps_files::kNpcNameWidth, 'N'), 2, 0));
    npcs.AddRow(NpcRow(1102, "it's \\'x", 5, 7));
    npcs.AddRow(NpcRow(120, "巡逻", 2, 0));
    auto& portraits =
        s.Host().RecordLoader().AddTable(UnscrambleText(maps_files::kPortraitTable), maps_files::kPortraitRecordSize);
    portraits.AddRow(testsupport::Pack("iBi", {1100, 0, 77}));
    auto& scores =
        s.Host().RecordLoader().AddTable(UnscrambleText(maps_files::kGuildWarScoreTable), maps_files::kScoreRecordSize);
    scores.AddRow(testsupport::Pack("Bhhhhhhhh", {1, 10, 20, 5, 7, 9, 11, 0, 0}));
    scores.AddRow(testsupport::Pack("Bhhhhhhhh", {2, 1, 3, 5, 7, 9, 11, 2, 3}));
    s.Host().ResourceMgr().AddTable(maps_files::kLevelTableType, maps_files::kLevelRecordSize).AddRow(testsupport::Pack("hi", {40, 500}));
    std::string exit(maps_files::kExitRecordSize, '\0');
    Put16(exit, maps_files::kExitAtFrom, 3);
    // The exit leads to 10005, a map without a row in the map table, and its y is negative.
    Put16(exit, maps_files::kExitAtTo, 10005);
    Put32(exit, maps_files::kExitAtX, 1250);
    Put32(exit, maps_files::kExitAtY, -340);
    s.Host().ResourceMgr().AddTable(maps_files::kExitTableType, maps_files::kExitRecordSize).AddRow(exit);
    auto& hostMaps = s.Host().ResourceMgr().AddTable(harness::CResourceMgr::kMapRecordTable, sizeof(stHostMapRecord));
    // Map 98 is left out here although the map table has it, so one map is known to one table and
    // missing from the other.
    for (int nMap : {3, 5, 28, 91, 1}) hostMaps.AddRow(HostMapRow(nMap, 1));
    s.Host().Images()->SetFixture("map\\3_mini.gsa", 745, 550, 1);
    // With tiles of 256, a width of 745 takes 3 columns and a height of 550 takes 3 rows. The
    // picture exceeds the 400 by 300 view by 345 and 250.
    s.Host().Images()->SetTiles("map\\3_mini.gsa", {256, 256, 745, 550, 3, 3});  // the scene map scrolls over it
    s.Host().Images()->SetFixture(UnscrambleText(kRouteDot), 8, 8, 1);
    auto& actors = Actors(s);
    actors.SetMapIds(3, 0);
    actors.Main().m_nMapId = 3;
    // 3200,2400 is the middle of the 6400 by 4800 map that InfoFile usually describes.
    actors.Main().m_nX = 3200;
    actors.Main().m_nY = 2400;
    actors.Main().m_strName = "自己";
    actors.Main().SetAttribute(103, 40);
    actors.Main().SetAttribute(109, 4);
    // Has the id of the first NPC row and stands 100 away from the main actor in both directions,
    // so it is a near neighbour with a record.
    harness::CActorStandIn& npc = actors.Other(1100);
    npc.m_nKind = 2, npc.m_nX = 3300, npc.m_nY = 2500, npc.m_nMapId = 3, npc.m_strName = "王掌柜";
    harness::CActorStandIn& other = actors.Other(21);
    // Placed at the ends of the int range: the distance in x from the main actor, 3200 +
    // 2147483647, does not fit 32 bits.
    other.m_nKind = 5, other.m_nX = -2147483647, other.m_nY = 2147483647, other.m_nMapId = 3, other.m_strName = "队友";
    auto& maps_pack = s.Host().Pack<harness::CMapsPack>();
    // The members are the senders Label draws from. 21 also has an actor above, while none is set
    // up here for 22.
    maps_pack.Team().SetTeam(true, true, 2, {{1, {9, 1, true}}, {21, {9, 1, true}}, {22, {9, 1, false}}});
    maps_pack.Guild().Answers().Set("HasGuild", 1);
    maps_pack.Guild().Answers().SetText("GetName", "青龙帮");
    s.Host().Pack<harness::CNetPack>().ServerTime().Set(1500000000, 0);
    s.Host().UI().SetPanelOpen(5, true);
    s.Host().UI().AddControl("UI.radar")->SetRect(100, 50, 150, 150);
    s.Host().UI().AddControl("UI.scene")->SetRect(10, 20, 400, 300);
    // One usual box, a second box for the same map made of four ones, and an entry for map 7
    // without a rect.
    s.Lua("SceneMapWorldBoxes = {{id=3, rect={10, 20, 700, 500}}, {id=3, rect={1, 1, 1, 1}}, {id=7}}");
    // The folder must exist first, as an ofstream does not create it and would write nothing.
    std::filesystem::create_directories("map");
    for (int nMap : {3, 28, 91}) {
      // Seeded with the map number, so each map starts with the same NPC file in every run and a
      // case can be repeated.
      fuzz::CRandom rng(static_cast<std::uint64_t>(nMap));
      std::ofstream("map/" + std::to_string(nMap) + ".npc", std::ios::binary) << NpcFile(rng);
    }
  };
  t.AddState("world", [](fuzz::CSession& s) { EnterMap(s, 3); });
  t.AddState("guildwar", [](fuzz::CSession& s) { EnterMap(s, 28); });
  // This id has no row in the map table, so the whole state runs on a map without a record.
  t.AddState("battle", [](fuzz::CSession& s) { EnterMap(s, 40080001); });
  t.AddState("patrol", [](fuzz::CSession& s) { EnterMap(s, maps_files::kPatrolMap); });

  t.AddReplies(maps_msg::kReplySizes);
  t.AddSample(maps_msg::kMsgOption, &Label);
  t.AddSample(maps_msg::kMsgScene, &SceneReply);
  t.AddCount(maps_msg::kMsgScene, maps_msg::kPatrolAtCount, 1, maps_msg::kMaxPatrolEntries);
  // The guild-war offsets count from the data part, so kSceneAtData is added; kPatrolAtCount above
  // is used as an offset from the start of the body.
  t.AddCount(maps_msg::kMsgScene, maps_msg::kSceneAtData + maps_msg::kGwAtOwnCount, 1, maps_msg::kGwMaxMembers);
  t.AddCount(maps_msg::kMsgScene, maps_msg::kSceneAtData + maps_msg::kGwAtTowerCount, 1, maps_msg::kGwMaxTowers);
  t.AddCount(maps_msg::kMsgScene, maps_msg::kSceneAtData + maps_msg::kGwAtResourceCount, 1, maps_msg::kGwMaxResources);
  t.AddCount(maps_msg::kMsgScene, maps_msg::kSceneAtData + maps_msg::kGwAtEnemyCount, 1, maps_msg::kGwMaxMembers);

  using namespace maps_events;
  for (auto [nClass, nId] : std::vector<std::pair<int, int>>{{kNpcMarksClass, kNpcMarksId}, {kRouteClass, kRouteStartA},
                                                              {kRouteClass, kRouteStartB}, {kRouteClass, kRouteStopA},
                                                              {kRouteClass, kRouteStopB}, {kSceneResetClass, kSceneResetId},
                                                              {kMouseClass, kMouseMove}, {kMouseClass, kMouseDown},
                                                              {kMouseClass, kMouseUp}}) {
    // The record fields keep their zeros, which marks all four parameters as plain values.
    t.AddEvent({nClass, nId});
  }

  t.AddScriptShape(UnscrambleText(kFnSetView), "nnnnn");
  t.AddScriptShape(UnscrambleText(kFnShowMap), "n");
  t.AddScriptShape(UnscrambleText(kFnListCount), "n");
  t.AddScriptShape(UnscrambleText(kFnSelectRow), "nn");
  t.AddScriptShape(UnscrambleText(kFnWalkToRow), "nn");
  t.AddScriptShape("lua_InitRadarMap", "nnnn");
  t.AddScriptShape("lua_GMMoveToPos", "nn");
  t.AddScriptShape("lua_MoveToPos", "nn");

  for (int nMap : {3, 1}) {
    const std::string strMap = std::to_string(nMap);
    // Map 1's files are read through 902, the map that shares them. nMap is captured by value
    // because the step runs long after the loop has ended.
    auto read = [nMap](fuzz::CSession& s) { ReadMapFiles(s, nMap == 1 ? 902 : nMap); };
    t.AddFile("map\\" + strMap + ".npc", &NpcFile, read);
    t.AddFile("map\\" + strMap + ".inf", &InfoFile, read);
    // The picture has no well-formed seed: it is fewer than 64 random bytes, possibly none.
    t.AddFile("map\\" + strMap + "_mini.gsa", [](fuzz::CRandom& rng) { return rng.Bytes(rng.Below(64)); }, read);
  }
  t.AddFile(std::string("map\\fw") + "00000091.lst", &RouteFile, [](fuzz::CSession& s) {
    s.Host().SendEvent(maps_events::kNpcMarksClass, maps_events::kNpcMarksId);
    if (IMapData* pData = Data(s)) {
      // 120 is the first id RouteFile usually writes. The call with the clear flag comes first, so
      // that the second call finds the NPC dropped and the list ends with it present.
      stPatrolNpc npc;
      npc.nId = 120;
      pData->UpdatePatrolNpc(&npc, true);
      pData->UpdatePatrolNpc(&npc, false);
      pData->GetNpcCount(maps_files::kPatrolMap, 0);
    }
    ReadMapFiles(s, maps_files::kPatrolMap);
  });
  // The seed is empty because the file's presence is what counts. Switching and grabbing the
  // overlay and then running frames takes the client through the code that depends on it.
  t.AddFile(maps_files::kOverlayMarkerFile, [](fuzz::CRandom&) { return std::string(); }, [](fuzz::CSession& s) {
    s.Lua(std::string(UnscrambleText(kFnSwitchOverlay)) + "()");
    s.Lua(std::string(UnscrambleText(kFnGrabOverlay)) + "(1)");
    s.Frames(16, 3);
  });

  // Needs no set-up, as ContractCase looks up the map data itself on every case.
  t.AddCustom("contract", &ContractCase);
  t.AddCustom("scene-drag", &SceneDragCase, [](fuzz::CSession&) {
    // Opening the stream creates the file, or empties an old one; it is closed again at the end of
    // this statement, before the first case runs.
    std::ofstream(maps_files::kOverlayMarkerFile) << "";  // the overlay can be switched on
  });
  return t;
}

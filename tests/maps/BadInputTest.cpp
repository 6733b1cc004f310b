// Damaged files, short records and replies whose counts exceed their room:
// everything read stays inside its field, and the views still draw.
#include <random>

#include "harness/image/ImageControl.h"
#include "host/ui/UICallbacks.h"
#include "maps/data/MapDataTexts.h"
#include "maps/scene/SceneMapTexts.h"
#include "tests/maps/MapsTest.h"

namespace mapstest {
namespace {

std::string RandomBytes(std::size_t n, unsigned nSeed) {
  std::mt19937 random(nSeed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

class BadFilesTest : public MapsTest {
 protected:
  void BeforeStart() override {
    AddNpc({1100, "王掌柜", ""});
    // A name that fills its whole field, and a record too short for names.
    stNpcRecord full{1101, std::string(maps_files::kNpcNameWidth, 'N'), ""};
    AddNpc(full);
    m_pShort = &Host().RecordLoader().AddTable("ResBin\\Wrp\\unused.bin", 4);
  }
  harness::CRecordTable* m_pShort = nullptr;
};

TEST_F(BadFilesTest, NpcFiles) {
  const std::string block = NpcFile({{1100, 10, 20, 1}});
  const struct {
    const char* szName;
    std::string text;
    int nCount;
  } cases[] = {
      {"empty", "", 0},
      {"binary", RandomBytes(4096, 7), 0},
      {"truncated", block + "npc_id=1100\npos=3", 1},
      {"no line ends, no terminator", "npc_id=1100 pos=1 2 show=3", 1},
      {"a value out of range", "npc_id=1100 pos=99999999999 2 show=300", 1},
  };
  int nMap = 300;
  for (const auto& c : cases) {
    m_folder.Write("map/" + std::to_string(++nMap) + ".npc", c.text);
    EXPECT_EQ(Data()->GetNpcCount(nMap, 0), c.nCount) << c.szName;
  }
  EXPECT_EQ(Data()->GetNpc(305, 0, 0)->nX, 2147483647);
  EXPECT_EQ(Data()->GetNpc(305, 0, 0)->nExtra, 300 & 0xFF);

  // A huge file is read up to its bound and sorted once.
  std::string huge;
  while (huge.size() < 2 * maps_files::kMaxTextFileBytes) huge += block;
  m_folder.Write("map/400.npc", huge);
  const int nCount = Data()->GetNpcCount(400, 0);
  EXPECT_GT(nCount, 1000);
  EXPECT_LE(static_cast<std::size_t>(nCount), maps_files::kMaxTextFileBytes / block.size() + 1);
}

TEST_F(BadFilesTest, NamesThatFillTheirField) {
  m_folder.Write("map/3.npc", NpcFile({{1101, 10, 20, 0}}));
  const stMapPoint* pNpc = Data()->GetNpc(3, 0, 0);
  ASSERT_NE(pNpc, nullptr);
  EXPECT_EQ(std::string(pNpc->szTip), std::string(31, 'N'));
  // A map name of 200 bytes without a terminator: the record's name field
  // is 128 bytes, the texts made from it end at their 127th byte.
  m_pMaps->AddRow(MapRow(9, std::string(200, 'M')));
  EXPECT_EQ(std::string(Data()->GetMapName(9)), std::string(maps_files::kMapNameWidth, 'M'));
  m_folder.Write("map/9.npc", NpcFile({{1100, 10, 20, 0}}));
  EXPECT_EQ(std::strlen(Data()->GetNpc(9, 0, 0)->szName), 127u);
}

TEST_F(BadFilesTest, RouteFiles) {
  stPatrolNpc npc;
  npc.nId = 120;
  npc.nValue1 = 1;
  npc.szName[0] = 'x';
  for (const std::string& text : {RandomBytes(2048, 3), std::string("id 120 index 1 init_pos 5"), std::string()}) {
    m_folder.Write("map/fw00000091.lst", text);
    Data()->UpdatePatrolNpc(&npc, true);
    EXPECT_EQ(Data()->GetNpcCount(91, 0), 0);
  }
}

class ShortRecordsTest : public MapsTest {
 protected:
  void BeforeStart() override {
    // Tables whose rows end before the fields the views read.
    Host().RecordLoader().AddTable(UnscrambleText(maps_files::kNpcTable), 20).AddRow(testsupport::Pack("ix8bbbb",
                                                                                                       {1100, 0, 4, 0, 0}));
    harness::CRecordTable& maps = Host().RecordLoader().AddTable(UnscrambleText(maps_files::kMapTable), 12);
    maps.AddRow(testsupport::Pack("Hs10", {3, std::string(10, 'Q')}));
    Lua("SceneMapWorldBoxes = {{id=3, rect='no rect'}, 5, {id='x', rect={1, 'y', 3}}}");
    m_folder.Write("map/3.npc", NpcFile({{1100, 10, 20, 0}}));
    m_folder.Write("map/3.inf", std::string(40, '\0'));  // too short for the world's size
    m_folder.Write("map/3_mini.gsa", "picture");
    Host().UI().AddControl("UI.scene")->SetRect(0, 0, 400, 300);
  }
};

TEST_F(ShortRecordsTest, ViewsStillDrawAndWalkNowhere) {
  EXPECT_EQ(std::string(Data()->GetMapName(3)), std::string(10, 'Q'));
  ASSERT_EQ(Data()->GetNpcCount(3, 0), 1);
  EXPECT_STREQ(Data()->GetNpc(3, 0, 0)->szTip, UnscrambleText(mapdata_texts::kDefaultNpcName));
  EXPECT_FALSE(LogTexts("MistvaleLog").empty());  // the bad world boxes were reported

  using namespace scenemap_texts;
  Lua(std::string(UnscrambleText(kFnSetView)) + "(0, 0, 400, 300, 1)");
  Lua(std::string(UnscrambleText(kFnShowMap)) + "(3)");
  Data()->RebuildPoints();
  stDrawDialogRecord record;
  record.nDialogId = 19;
  EXPECT_EQ(Host().Callback(UICB_DRAW_DIALOG, 19, &record,
                            reinterpret_cast<EventParam>(static_cast<IUIControl*>(Host().UI().Control("UI.scene")))),
            1);
  Host().Pack<harness::CGamePack>().InputMgr().SetCursor(100, 100, false);
  Lua(std::string(UnscrambleText(kFnWalkToCursor)) + "()");
  EXPECT_TRUE(Calls(keys::kPathModule, "NavigateTo").empty());
  stTooltipRecord tip;
  tip.nContainer = 1016;
  Host().Callback(UICB_TOOLTIP, 0, &tip);
  EXPECT_EQ(LuaNumber("lua_WorldMap_GetListSize(0)"), 0);
}

// The control rectangles the host hands the radar, the scene map and the
// world map, at the int limits: every drawing stays in a sane range.
class ControlRectsTest : public MapsTest {
 protected:
  void BeforeStart() override {
    std::string record(sizeof(stHostMapRecord), '\0');
    Put16(record, 0, 3);
    record[offsetof(stHostMapRecord, nRadar)] = 1;
    Host().ResourceMgr().AddTable(harness::CResourceMgr::kMapRecordTable, sizeof(stHostMapRecord)).AddRow(record);
    std::string info(maps_files::kInfoSize, '\0');
    Put32(info, maps_files::kInfoAtWidth, 6400);
    Put32(info, maps_files::kInfoAtHeight, 4800);
    m_folder.Write("map/3.inf", info);
    m_folder.Write("map/3_mini.gsa", "picture");
    m_folder.Write("map/3.npc", NpcFile({{1100, 3300, 2500, 1}}));
    AddNpc({1100, "王掌柜", ""});
    Host().Images()->SetFixture("map\\3_mini.gsa", 745, 550, 1);
    Host().UI().SetPanelOpen(5, true);
    Actors().Main().m_nX = 3200;
    Actors().Main().m_nY = 2400;
  }
};

TEST_F(ControlRectsTest, RectanglesAtTheIntLimitsDrawInRange) {
  using namespace scenemap_texts;
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    harness::CUIControl* pControl = Host().UI().AddControl("UI.fuzzed");
    pControl->SetRect(r.x, r.y, r.w, r.h);
    Lua(std::string(UnscrambleText(kFnSetView)) + "(0, 0, 400, 300, 1)");
    Lua(std::string(UnscrambleText(kFnShowMap)) + "(3)");
    Lua("lua_InitRadarMap(100, 50, 150, 150)");
    for (int nElement : {1, 19, 70}) {  // the radar, the scene map's picture, the world map's
      Host().Recorder().Clear();
      stDrawDialogRecord record;
      record.nDialogId = nElement;
      Host().Callback(UICB_DRAW_DIALOG, nElement, &record, reinterpret_cast<EventParam>(static_cast<IUIControl*>(pControl)));
      EXPECT_EQ(DrawsOutside(1 << 26), std::vector<std::string>{}) << nElement << " at " << r.x << "," << r.y;
    }
  }
}

TEST_F(MapsTest, GuildWarMembersBeyondTheirRoomAndUnterminatedNames) {
  Actors().Main().m_nMapId = 28;
  std::string state(maps_msg::kGuildWarStateSize, 'A');
  state[maps_msg::kGwAtOwnCount] = 127;
  Host().DeliverMessage(50, testsupport::Pack("hbB", {0, 28, 6}) + state);
  int nMembers = 0;
  for (int i = 0; i < Data()->GetPointCount(); ++i) {
    const stMapPoint* p = Data()->GetPoint(i);
    if (p->nSubType != 1) continue;
    ++nMembers;
    EXPECT_EQ(std::string(p->szName), std::string(32, 'A'));
  }
  EXPECT_EQ(nMembers, 30);  // the room of the record, not the 127 claimed
  EXPECT_EQ(LuaNumber("lua_SceneMap_GetCurSceneClass()"), 1);
}

}  // namespace
}  // namespace mapstest

namespace {

// The map views' failed-check reports carry the source names and lines the
// log's readers know: the radar's and the scene map's start, and the world
// boxes read as script values. Each case starts a fresh host.
struct stReportCase {
  const char* szCase;
  const char* szRemovedKey;  // a host module missing at start
  const char* szBoxes;       // the world boxes' script global
  std::vector<std::string> reports;
};

class MapReportsTest : public mapstest::MapsTest, public ::testing::WithParamInterface<stReportCase> {
 protected:
  void BeforeStart() override {
    if (GetParam().szRemovedKey != nullptr) Host().RemoveKey(GetParam().szRemovedKey);
    Lua(std::string("SceneMapWorldBoxes = ") + GetParam().szBoxes);
  }
};

TEST_P(MapReportsTest, StartReportsUnderTheKnownSourcesAndLines) {
  EXPECT_EQ(LogTexts("MistvaleLog"), GetParam().reports);
}

const stReportCase kReportCases[] = {
    {"all there", nullptr, "{{id=3, rect={1, 2, 3, 4}}}", {}},
    {"no draw device: no images either", MV_KEY(kDrawDevice), "{}",
     {"Assert File:RadarMap Line:150", "Assert File:SceneMap Line:342", "Assert File:SceneMap Line:346"}},
    {"no tip module: the radar's alone", MV_KEY(kTipModule), "{}", {"Assert File:RadarMap Line:150"}},
    {"no input manager: the scene map's alone", MV_KEY(kInputMgr), "{}", {"Assert File:SceneMap Line:346"}},
    {"a box that is no array", nullptr, "{{id=3, rect='no rect'}}", {"Assert File:.\\variant Line:124"}},
    {"a box value that is no number", nullptr, "{{id=3, rect={1, 'y', 3, 4}}}", {"Assert File:.\\variant Line:27"}},
    {"a map id that is no number", nullptr, "{{id='x', rect={1, 2, 3, 4}}}", {"Assert File:.\\variant Line:27"}},
};
INSTANTIATE_TEST_SUITE_P(Cases, MapReportsTest, ::testing::ValuesIn(kReportCases));

}  // namespace

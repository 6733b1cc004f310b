// The map data: names, exits, NPC and service groups, patrol NPCs, the
// current-map list and the single points it draws.
#include <algorithm>
#include <cstring>

#include "harness/image/ImageControl.h"
#include "maps/data/MapData.h"
#include "maps/data/MapDataTexts.h"
#include "tests/maps/MapsTest.h"

namespace mapstest {
namespace {

// Joins the tips of one group in stored order, so one comparison checks members and order
// together. The loop ends at the null that GetNpc gives past the last entry, and an empty group
// yields an empty string.
std::string Tips(IMapData* pData, int nMap, int nFilter) {
  std::string tips;
  for (int i = 0; stMapPoint* p = pData->GetNpc(nMap, i, nFilter); ++i) tips += std::string(p->szTip) + ";";
  return tips;
}

// Map 3 gets six points in its file, but two of them must not show: 1200 is hidden by its record
// and 1300 has no record. The other four cover a shop, an NPC of kind 9, one without a name and
// one with just a second name.
class MapDataTest : public MapsTest {
 protected:
  void BeforeStart() override {
    m_pMaps->AddRow(MapRow(0, "零号"));
    m_pMaps->AddRow(MapRow(81, "战场甲"));
    m_pMaps->AddRow(MapRow(82, "战场乙"));
    Login().SetText("GetZoneName1", "一区");
    // After the id and the two names come the kind, the level, the service flag and the hidden
    // flag. Kind 4 returns as the point's nSubType, and the service flag is what lists this NPC as
    // a shop.
    AddNpc({1100, "王掌柜", "", 4, 0, 1});
    AddNpc({1200, "藏起的人", "", 0, 0, 0, true});
    AddNpc({1400, "阿福", "", 9});
    AddNpc({1500, "", ""});
    AddNpc({1600, "", "李铁匠", 8, 30});
    // The file's order differs from the order expected later, so a group that was left unsorted
    // would be noticed. The last number of each point ends up in nExtra.
    m_folder.Write("map/3.npc", NpcFile({{1100, 1000, 2000, 1}, {1600, 3000, 4000, 0}, {1200, 5, 5, 0},
                                         {1300, 6, 6, 0}, {1400, 700, 800, 0}, {1500, 900, 100, 0}}));
    // Mark 2 becomes MAPFLAG_MARK_A and mark 1 MAPFLAG_MARK_C; the services case later changes the
    // first to 4, which becomes MAPFLAG_MARK_B.
    Maps().NpcMarks().Answers().Set("GetMark1100", 2);
    Maps().NpcMarks().Answers().Set("GetMark1600", 1);
  }
};

// The cases share one map data object and depend on their order, because the name of the last map
// asked for is cached. Map 0 appears twice for that reason: it matches the cache's starting state
// at first and is looked up in the table after other maps have replaced it.
TEST_F(MapDataTest, MapNames) {
  const std::string strDefault = UnscrambleText(mapdata_texts::kDefaultMapName);
  const struct {
    int nMap;
    std::string strName;
  } cases[] = {
      {0, strDefault},        // the cache starts at map 0 with the default name
      {5, "落霞谷"},
      {10005, "落霞谷"},      // by id modulo 10000
      {0, "零号"},            // once the cache moved on, map 0's record
      {81, "一区·领地"},      // a zone map with the zone's name
      {82, "战场乙"},         // the login manager has no zone 2
      {77, strDefault},
      {-3, strDefault},
  };
  // 10005 % 10000 is 5, so both ids share a name. Map 81 is 80 plus zone 1, whose name the login
  // manager knows, so its own record is passed over; map 82 falls back to its record. An id
  // without a record and a negative id both give the default name.
  for (const auto& c : cases) EXPECT_EQ(Data()->GetMapName(c.nMap), c.strName) << c.nMap;
}

TEST_F(MapDataTest, ExitsWithTheZoneExitOfMap14) {
  EXPECT_EQ(Data()->GetExitCount(3), 0);  // no exit table yet: tried again later
  // Zone 2 makes 80 + 2 = 82 the target of map 14's extra exit, hence that map's name in the last
  // check.
  Login().Set("GetCurZoneId", 2);
  harness::CRecordTable& exits = Host().ResourceMgr().AddTable(maps_files::kExitTableType, maps_files::kExitRecordSize);
  std::string row(maps_files::kExitRecordSize, '\0');
  Put16(row, maps_files::kExitAtFrom, 3);
  // The target uses the long form of map 5's id, so the exit's text also depends on the id being
  // reduced before the name is looked up.
  Put16(row, maps_files::kExitAtTo, 10005);
  Put32(row, maps_files::kExitAtX, 1250);
  // The negative value shows how coordinates are shortened for texts: -340 / 100 is cut towards
  // zero to -3, not rounded down to -4, and 1250 becomes 12.
  Put32(row, maps_files::kExitAtY, -340);
  exits.AddRow(row);
  // The count of 0 from before the table existed must not have been kept, or this would still be
  // 0.
  ASSERT_EQ(Data()->GetExitCount(3), 1);
  const stMapPoint* pExit = Data()->GetExit(3, 0);
  EXPECT_EQ(pExit->nType, MAPPOINT_EXIT);
  EXPECT_EQ(pExit->nX, 1250);
  // The text names the target first, then the map the exit stands on and its place there.
  EXPECT_STREQ(pExit->szName, "通往落霞谷 清风镇(12,-3)");
  EXPECT_EQ(Data()->GetExit(3, 1), nullptr);
  // Map 14 has no row, yet its exit to map 80 + zone id is there.
  ASSERT_EQ(Data()->GetExitCount(14), 1);
  // The exit's place is fixed at 7800, 4600, which the text shows as (78,46). Map 14 has no name
  // record in this test, so the default name stands in the text.
  EXPECT_EQ(Data()->GetExit(14, 0)->nX, 7800);
  EXPECT_EQ(Data()->GetExit(14, 0)->nY, 4600);
  EXPECT_STREQ(Data()->GetExit(14, 0)->szName, "通往战场乙 未知地图(78,46)");
}

TEST_F(MapDataTest, NpcGroupFromTheFileWithFiltersMarksAndOrder) {
  // Hidden and unknown NPCs are left out; kind 9 comes first, then the
  // larger names.
  EXPECT_EQ(Tips(Data(), 3, 0), "阿福;无名NPC;王掌柜;李铁匠;");
  // Filter 0 takes all four NPCs, filters 1 and 2 take two each, and a filter outside that range
  // gives an empty group instead of an error.
  const struct {
    int nFilter, nCount;
  } counts[] = {{0, 4}, {1, 2}, {2, 2}, {3, 0}, {-1, 0}};
  for (const auto& c : counts) EXPECT_EQ(Data()->GetNpcCount(3, c.nFilter), c.nCount) << c.nFilter;
  // The index counts within the filtered group: this NPC is at 2 among all of them but at 1 under
  // filter 1.
  EXPECT_STREQ(Data()->GetNpc(3, 1, 1)->szTip, "王掌柜");
  EXPECT_EQ(Data()->GetNpc(3, 2, 1), nullptr);
  EXPECT_STREQ(Data()->GetNpc(3, 1, 2)->szTip, "李铁匠");
  EXPECT_EQ(Data()->GetNpc(3, 0, 3), nullptr);

  const stMapPoint* pShop = Data()->GetNpc(3, 2, 0);
  EXPECT_STREQ(pShop->szName, "王掌柜 清风镇(10,20)");
  EXPECT_EQ(pShop->nFlags, MAPFLAG_MARK_A);
  EXPECT_EQ(pShop->nSubType, 4);
  EXPECT_EQ(pShop->nExtra, 1);
  const stMapPoint* pSmith = Data()->GetNpc(3, 3, 0);
  // The first name of 1600 is empty, so the second is used. The level appears because it is 30;
  // the shop above has level 0 and shows none.
  EXPECT_STREQ(pSmith->szName, "李铁匠(30级) 清风镇(30,40)");
  EXPECT_EQ(pSmith->nFlags, MAPFLAG_MARK_C);
  EXPECT_EQ(Data()->FindNpcPoint(3, pSmith), pSmith);
  // A copy moved by a single unit is no longer found, and a null point is answered with null, so
  // callers may pass on a failed lookup.
  stMapPoint moved = *pSmith;
  moved.nX += 1;
  EXPECT_EQ(Data()->FindNpcPoint(3, &moved), nullptr);
  EXPECT_EQ(Data()->FindNpcPoint(3, nullptr), nullptr);
}

// Map 902 reads map/1.npc, as map 1 does, but each map keeps points of its own. Sharing the points
// would make a mark set on one map appear on the other.
TEST_F(MapDataTest, Maps902And1ShareTheFileButNotTheGroup) {
  m_folder.Write("map/1.npc", NpcFile({{1100, 10, 10, 0}}));
  ASSERT_EQ(Data()->GetNpcCount(902, 0), 1);
  ASSERT_EQ(Data()->GetNpcCount(1, 0), 1);
  // GetNpc hands out the stored point itself, so this write changes the group, and the check after
  // ClearPointMarks sees that flag removed.
  Data()->GetNpc(902, 0, 0)->nFlags |= MAPFLAG_CHOSEN;
  EXPECT_EQ(Data()->GetNpc(1, 0, 0)->nFlags & MAPFLAG_CHOSEN, 0);
  Data()->ClearPointMarks(902);
  EXPECT_EQ(Data()->GetNpc(902, 0, 0)->nFlags & MAPFLAG_CHOSEN, 0);
}

TEST_F(MapDataTest, ServicesFollowTheirNpcs) {
  // The answer's key joins the NPC id and the function number. Function 14 is the only reason 1400
  // has a service, while 1100 has one through its record; the other two NPCs have neither, so two
  // services remain.
  Host().Pack<harness::CGamePack>().GameServices().npc.Answers().Set("HasFunction1400_14", 1);
  // In the order of the NPC group.
  ASSERT_EQ(Data()->GetServiceCount(3), 2);
  EXPECT_STREQ(Data()->GetService(3, 0)->szTip, "阿福");
  EXPECT_STREQ(Data()->GetService(3, 0)->szName, "传送");  // function 14
  EXPECT_STREQ(Data()->GetService(3, 1)->szTip, "王掌柜");
  EXPECT_STREQ(Data()->GetService(3, 1)->szName, "商店");  // the service flag of its record
  EXPECT_EQ(Data()->GetService(3, 2), nullptr);
  // Both calls are needed: the first shows that a character other than a letter keeps the order,
  // the second that a letter really sorts and takes from 阿福 the first place it had through its
  // kind.
  Data()->SortByName(3, '1');  // no letter: nothing moves
  EXPECT_STREQ(Data()->GetService(3, 0)->szTip, "阿福");
  Data()->SortByName(3, 'q');  // the larger name first
  EXPECT_STREQ(Data()->GetService(3, 0)->szTip, "王掌柜");

  // New marks: the NPC groups go, and the services with them.
  Maps().NpcMarks().Answers().Set("GetMark1100", 4);
  Host().SendEvent(maps_events::kNpcMarksClass, maps_events::kNpcMarksId);
  // The rebuild also undoes the sort: 王掌柜 stood at 0 after 'q' and is back at 1, in the order of
  // the NPC group.
  EXPECT_EQ(Data()->GetService(3, 1)->nFlags, MAPFLAG_MARK_B);
  EXPECT_EQ(Data()->GetNpc(3, 2, 0)->nFlags, MAPFLAG_MARK_B);

  // A map whose NPC file comes later gets its services then.
  EXPECT_EQ(Data()->GetServiceCount(5), 0);
  // The 0 above must not be remembered as the final answer, since the file appears after the first
  // question.
  m_folder.Write("map/5.npc", NpcFile({{1100, 10, 10, 0}}));
  EXPECT_EQ(Data()->GetServiceCount(5), 1);
}

// Map 91 takes its NPCs from updates, and the route file supplies the place for each id. Every
// step builds on the list left by the one before, so the steps cannot be reordered.
TEST_F(MapDataTest, PatrolNpcsOfMap91) {
  // One route is spread over several lines and the other stands on a single line; both must be
  // read. The patrol_mode values 1 and 0 come back as nExtra of the two NPCs.
  m_folder.Write("map/fw00000091.lst",
                 "id 120\nindex 1\ninit_pos 500 600\ninit_dir 0\npatrol_mode 1\n"
                 "id 50 index 2 init_pos 700 800 init_dir 90 patrol_mode 0\n");
  m_folder.Write("map/91.npc", NpcFile({{1100, 1, 1, 0}}));
  // A value of 1 adds the NPC and 0 removes it. The whole group is returned after each update, so
  // an unwanted extra entry shows at once.
  auto patrol = [&](int nId, int nValue, const char* szName, bool bClear = false) {
    stPatrolNpc npc;
    npc.nId = nId;
    npc.nValue1 = nValue;
    // Copies no terminator and stops at the field's size, as a name may fill the field completely.
    std::memcpy(npc.szName, szName, std::min(std::strlen(szName), sizeof npc.szName));
    Data()->UpdatePatrolNpc(&npc, bClear);
    return Tips(Data(), 91, 0);
  };
  EXPECT_EQ(patrol(120, 1, "巡逻兵甲"), "巡逻兵甲;");  // the file NPC is never read now
  EXPECT_EQ(Data()->GetNpc(91, 0, 0)->nExtra, 1);
  EXPECT_EQ(Data()->GetNpc(91, 0, 0)->nType, MAPPOINT_TRACKED);
  EXPECT_EQ(patrol(120, 1, "巡逻兵乙"), "巡逻兵乙;");  // the same place: replaced
  EXPECT_EQ(patrol(50, 0, "巡逻兵丙"), "巡逻兵乙;");  // removing one that is not there adds nothing
  EXPECT_EQ(patrol(50, 1, "巡逻兵丙"), "巡逻兵乙;巡逻兵丙;");
  EXPECT_EQ(Data()->GetNpc(91, 1, 0)->nExtra, 0);
  EXPECT_EQ(patrol(999, 1, "无路线"), "巡逻兵乙;巡逻兵丙;");  // no route: nothing changes
  EXPECT_EQ(patrol(120, 0, "巡逻兵乙"), "巡逻兵丙;");
  // Id 999 has no route, so the update itself adds nothing and the empty result comes from the
  // clearing alone.
  EXPECT_EQ(patrol(999, 1, "无路线", true), "");  // cleared, nothing added
}

// A full name fills all 32 bytes of the entry without a terminator.
TEST_F(MapDataTest, PatrolNameWithoutTerminator) {
  m_folder.Write("map/fw00000091.lst", "id 120 index 1 init_pos 5 6 init_dir 0 patrol_mode 1");
  stPatrolNpc npc;
  npc.nId = 120;
  npc.nValue1 = 1;
  std::memset(npc.szName, 'A', sizeof npc.szName);
  Data()->UpdatePatrolNpc(&npc, false);
  // Exactly 32 letters must arrive: fewer would mean that the last byte was given up for a
  // terminator, more that the read ran on behind the field.
  EXPECT_EQ(std::string(Data()->GetNpc(91, 0, 0)->szName), std::string(32, 'A'));
}

// Fills the current map with one actor for each way into the list, and with two that must stay
// out: a player without a relation and a teammate whose record is unreadable. The tips are unique,
// so Find can tell the points apart.
class CurrentMapListTest : public MapsTest {
 protected:
  void BeforeStart() override {
    Login().SetText("GetProfessionName1", "剑客");
    Actors().Main().m_nActorId = 1;
    Actors().Main().m_nX = 3200;
    Actors().Main().m_nY = 2400;
    // Relations 1, 3 and 4 come back as nSubType 2, 3 and 4, while relation 0 keeps the player off
    // the list. Subtype 1 is left to teammates.
    const struct {
      std::int64_t nGid;
      const char* szName;
      int nRelation;
    } players[] = {{11, "友人", 1}, {12, "仇人", 3}, {13, "族人", 4}, {14, "路人", 0}};
    for (const auto& p : players) AddActor(p.nGid, 2, 100 * static_cast<int>(p.nGid), 200, p.szName).m_nRelation = p.nRelation;
    // Attribute 103 is the level in the teammate's text, "40级"; 队友丙 has none set and shows 0.
    AddActor(21, 2, 500, 500, "队友甲").SetAttribute(103, 40);
    AddActor(22, 2, 600, 600, "队友乙");
    harness::CActorStandIn& far = AddActor(23, 2, 700, 700, "队友丙");
    // This teammate is on another map and still belongs in the list, with the name of map 5 in the
    // text.
    far.m_nMapId = 5;
    AddActor(31, 5, 900, 900, "卖花女");
    harness::CActorStandIn& guard = AddActor(32, 5, 950, 950, "守卫");
    // This kind makes the guard a tracked point that carries its template id 77, whereas 卖花女 stays
    // a plain NPC with subtype -1.
    guard.m_nNpcKind = 3;
    guard.m_nTemplateId = 77;
    // The last value tells whether the member's record can be read. It is false for 22, so 队友乙
    // drops out although the actor itself is present.
    Maps().Team().SetTeam(true, true, 3, {{1, {9, 1, true}}, {21, {9, 1, true}}, {22, {9, 1, false}}, {23, {9, 2, true}}});
  }
  std::vector<std::string> Tips() {
    std::vector<std::string> tips;
    for (int i = 0; i < Data()->GetPointCount(); ++i) tips.push_back(Data()->GetPoint(i)->szTip);
    return tips;
  }
  // Gives null when no point has exactly this tip, which the cases use to prove absence; a case
  // that goes on to read the point checks for null first.
  const stMapPoint* Find(const char* szTip) {
    for (int i = 0; i < Data()->GetPointCount(); ++i) {
      if (std::strcmp(Data()->GetPoint(i)->szTip, szTip) == 0) return Data()->GetPoint(i);
    }
    return nullptr;
  }
};

TEST_F(CurrentMapListTest, PlayersTeammatesAndNpcsInDrawingOrder) {
  // Builds the list at once, without waiting for the timer that the next case measures.
  Data()->RebuildPoints();
  const std::vector<std::string> tips = Tips();
  // Tracked actors, then characters, then NPCs; the stranger and the
  // teammate whose record cannot be read are left out.
  ASSERT_EQ(tips.size(), 8u);
  // The first and last entries are enough to fix the three layers, because the six entries between
  // them are all characters.
  EXPECT_EQ(tips.front(), "守卫");
  EXPECT_EQ(tips.back(), "卖花女");
  EXPECT_EQ(Find("路人"), nullptr);
  EXPECT_EQ(Find("队友乙"), nullptr);

  // The meaning of nOwnerId depends on the point: for a teammate it is the map, 3 or 5, and for
  // the tracked guard it is the actor id 32.
  const struct {
    const char* szTip;
    int nType, nSubType, nId, nOwnerId;
  } cases[] = {
      {"自己", 4, 0, 0, 0},   {"友人", 4, 2, 0, 0},   {"仇人", 4, 3, 0, 0},  {"族人", 4, 4, 0, 0},
      {"队友甲", 4, 1, 1, 3}, {"队友丙", 4, 1, 0, 5}, {"守卫", 3, 3, 77, 32}, {"卖花女", 2, -1, 0, 0},
  };
  for (const auto& c : cases) {
    const stMapPoint* p = Find(c.szTip);
    ASSERT_NE(p, nullptr) << c.szTip;
    EXPECT_EQ(p->nType, c.nType) << c.szTip;
    EXPECT_EQ(p->nSubType, c.nSubType) << c.szTip;
    EXPECT_EQ(p->nId, c.nId) << c.szTip;
    EXPECT_EQ(p->nOwnerId, c.nOwnerId) << c.szTip;
  }
  EXPECT_STREQ(Find("自己")->szName, "自己 清风镇(32,24)");
  EXPECT_STREQ(Find("队友甲")->szName, "队友甲 40级剑客 清风镇(5,5)");
  EXPECT_STREQ(Find("队友丙")->szName, "队友丙 0级剑客 落霞谷(7,7)");  // the teammate's own map
}

TEST_F(CurrentMapListTest, FormsAndTheTimer) {
  // With the form switch on, a player in one of these forms is listed under the form's name. That
  // is why 友人 cannot be found at the end: form 41 has replaced that name with 远古之魂.
  Maps().FormSwitch().Answers().Set("IsEnabled", 1);
  Actors().Other(11).m_states.m_nForm = 41;
  Actors().Other(12).m_states.m_nForm = 21;
  Maps().DebugLog().Answers().Set("GetRefreshDelay", 50);
  Host().Frame(150);
  EXPECT_EQ(Data()->GetPointCount(), 0);  // 100 + 2 x 50 ms not reached
  // 150 + 50 ms reaches the delay of 200 exactly, and that is already enough to build the list.
  Host().Frame(50);
  ASSERT_GT(Data()->GetPointCount(), 0);
  const stMapPoint* pSoul = Find("远古之魂");
  ASSERT_NE(pSoul, nullptr);
  EXPECT_EQ(pSoul->nFlags, MAPFLAG_SPECIAL);
  EXPECT_NE(Find("狼"), nullptr);
  EXPECT_EQ(Find("友人"), nullptr);
}

TEST_F(CurrentMapListTest, ChaosBattlefieldPointsFromTheHub) {
  Host().AddStandIn(keys::kRealmworks);
  Host().Stop();
  Host().Start();  // the map data finds the hub at start
  // Set after the restart and before the rebuild, which is when the map id decides whether the hub
  // is asked for its points.
  Actors().Main().m_nMapId = 40100001;
  // Two of the four points repeat names: the player's own and that of a listed friend.
  Lua("host.set_hub_points{{name='自己', x=1, y=1}, {name='友人', x=2, y=2}, {name='红方', x=3, y=4},"
      " {name='蓝方', x=5, y=6, flag=0}}");
  Data()->RebuildPoints();
  // The own name and a name already shown are left out.
  const stMapPoint* pRed = Find("");
  ASSERT_NE(pRed, nullptr);
  // A hub point has its name in szName and an empty tip, which is why it was looked up with an
  // empty string.
  EXPECT_STREQ(pRed->szName, "红方");
  EXPECT_EQ(pRed->nSubType, 2);
  EXPECT_EQ(pRed->nY, 4);
  EXPECT_EQ(Tips().size(), 9u);

  // A list size beyond every bound asks for the stated number only.
  Host().StandIn(keys::kRealmworks)->Answers().Set("XosCount", 1000000);
  // Without this the calls of the first rebuild would be counted as well.
  Host().Recorder().Clear();
  Data()->RebuildPoints();
  const std::vector<harness::RecordedCall> asks = Calls(keys::kRealmworks, "GetXosMapPoints");
  ASSERT_EQ(asks.size(), 2u);
  // The hub reports 1000000 points, but the second call asks for no more than kMaxHubPoints.
  EXPECT_EQ(asks[1].Int("max"), kMaxHubPoints);
}

// Prepares what the icons depend on: a picture of odd size, so that centring has a remainder to
// drop, a friendly actor for tracked points to refer to, and a portrait record that leads from id
// 55 to icon 700.
class PointDrawTest : public MapsTest {
 protected:
  void BeforeStart() override {
    Host().Images()->SetFixture(Icon(mapdata_texts::kIcon08).c_str(), 21, 15, 1);
    AddActor(40, 2, 0, 0, "友军").m_nRelation = 1;
    // The actor id differs from the key 40 used to add it. The tracked points below refer to 400
    // and get the friend's icon, while 401 belongs to nobody here and gets the other one.
    Actors().Other(40).m_nActorId = 400;
    std::string row(maps_files::kPortraitRecordSize, '\0');
    Put32(row, 0, 55);
    Put32(row, maps_files::kPortraitAtIcon, 700);
    m_pPortraits->AddRow(row);
  }
};

TEST_F(PointDrawTest, IconsByTypeFlagsAndVariant) {
  using namespace mapdata_texts;
  // Marks take precedence over the subtype: the same NPC point gives kIcon18 with MARK_A and
  // kIcon05 with MARK_D. For characters the map matters as well: type 4 with subtype 2 draws
  // nothing on map 3 but kIcon03 on map 40030001.
  const struct {
    int nType, nSubType, nFlags, nOwner, nVariant, nMap;
    const char* szIcon;  // null: nothing drawn
  } cases[] = {
      {1, 0, 0, 0, 0, 3, kIcon08},        {2, 1, MAPFLAG_MARK_A, 0, 0, 3, kIcon18},
      {2, 1, MAPFLAG_MARK_D, 0, 0, 3, kIcon05}, {2, 4, 0, 0, 1, 3, kIcon10},
      {2, 13, 0, 0, 0, 3, kIcon16},       {2, 2, 0, 0, 0, 3, kIcon00},
      {3, 5, 0, 400, 0, 3, kIcon03},      {3, 5, 0, 401, 0, 3, kIcon01},
      {4, 0, 0, 0, 0, 3, kIcon03},        {4, 2, 0, 0, 0, 3, nullptr},
      {4, 2, 0, 0, 0, 40030001, kIcon03}, {4, 3, 0, 0, 0, 40100001, kIcon01},
      {4, 1, MAPFLAG_SPECIAL, 0, 0, 40010001, kIcon20}, {4, 9, 0, 0, 0, 40040001, kIcon01},
      {5, 0, 0, 0, 0, 3, kIcon03},        {7, 0, 0, 0, 0, 3, nullptr},
  };
  for (const auto& c : cases) {
    // The map is set again for each case because the character icons depend on it, and the
    // recorder is emptied so that the count of one draw belongs to this case.
    Actors().SetMapIds(c.nMap, 0);
    Host().Recorder().Clear();
    stMapPoint point = MakeMapPoint(c.nType, c.nSubType, 0, 0, nullptr, c.nFlags);
    point.nOwnerId = c.nOwner;
    Data()->DrawPoint(&point, 100, 50, c.nVariant);
    const std::vector<harness::RecordedCall> draws = Calls("Image", "Draw");
    if (c.szIcon == nullptr) {
      EXPECT_TRUE(draws.empty()) << c.nType << "/" << c.nSubType;
      continue;
    }
    ASSERT_EQ(draws.size(), 1u) << c.nType << "/" << c.nSubType;
    EXPECT_EQ(draws[0].Text("source"), Icon(c.szIcon)) << c.nType << "/" << c.nSubType;
  }
  // Centred with truncated halves.
  Host().Recorder().Clear();
  stMapPoint exit = MakeMapPoint(MAPPOINT_EXIT, 0, 0, 0, nullptr, 0);
  Data()->DrawPoint(&exit, 100, 50, 0);
  // The picture is 21 by 15, and its halves are cut to 10 and 7: 100 - 10 = 90 and 50 - 7 = 43.
  EXPECT_EQ(DrawsOf(Icon(kIcon08)), (std::vector<std::pair<int, int>>{{90, 43}}));
  // At either end of the int range the icon stays at that end.
  Host().Recorder().Clear();
  Data()->DrawPoint(&exit, INT_MIN, INT_MAX, 0);
  Data()->DrawPoint(&exit, INT_MAX, INT_MIN, 0);
  // Subtracting a half from INT_MIN would leave the int range, so that coordinate stays where it
  // is. At INT_MAX the subtraction fits and gives INT_MAX - 10 across and INT_MAX - 7 down.
  EXPECT_EQ(DrawsOf(Icon(kIcon08)), (std::vector<std::pair<int, int>>{{INT_MIN, INT_MAX - 7}, {INT_MAX - 10, INT_MIN}}));
}

// The icon of 44 by 20 must fit a box of 22 by 40. The width decides, so it is drawn as 22 by 10
// and centred on the point: 100 - 11 = 89 and 50 - 5 = 45.
TEST_F(PointDrawTest, PortraitScaledIntoItsBox) {
  Lua("host.set_map_icon(700, 44, 20)");
  stMapPoint portrait = MakeMapPoint(MAPPOINT_PORTRAIT, 0, 0, 0, nullptr, 0);
  portrait.nId = 55;
  Data()->DrawPoint(&portrait, 100, 50, 0);
  const std::vector<harness::RecordedCall> images = Calls("Draw", "DrawImage");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].Int("icon"), 700);
  EXPECT_EQ(images[0].Int("x"), 89);  // scale min(22 / 44, 40 / 20) = 0.5
  EXPECT_EQ(images[0].Int("y"), 45);
  const std::vector<harness::RecordedCall> scales = Calls("Draw", "SetScale");
  // The scale belongs to the draw device and not to the single image, so the second call has to
  // put 1.0 back or later drawings would shrink too.
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_DOUBLE_EQ(scales[0].Real("scale"), 0.5);
  EXPECT_DOUBLE_EQ(scales[1].Real("scale"), 1.0);
  // Not ready, or no portrait record: nothing.
  Host().Recorder().Clear();
  Lua("host.set_map_icon(700, 44, 20, false)");
  Data()->DrawPoint(&portrait, 100, 50, 0);
  // The icon is still not ready at this point, so this draw has two reasons to show nothing: no
  // portrait row has id 56 either.
  portrait.nId = 56;
  Data()->DrawPoint(&portrait, 100, 50, 0);
  EXPECT_TRUE(Calls("Draw", "DrawImage").empty());
}

TEST_F(PointDrawTest, DirectionIconTurnsAndPutsItselfBack) {
  Host().Recorder().Clear();
  Data()->DrawDirectionIcon(-100, 30, 40, 0.8f, ICON_TEAM_ARROW);
  std::vector<std::string> ops;
  // Calls for other pictures are skipped, so the sequence below describes the arrow alone.
  for (const harness::RecordedCall& call : Calls("Image")) {
    if (call.Text("source") == Icon(mapdata_texts::kIcon12)) ops.push_back(call.strOp);
  }
  // The three settings come before the draw and are all set again after it, because the picture is
  // shared and would otherwise keep the turn and the scale for its next use.
  EXPECT_EQ(ops, (std::vector<std::string>{"SetPivot", "SetRotation", "SetScale", "Draw", "SetPivot", "SetRotation",
                                           "SetScale"}));
  const std::vector<harness::RecordedCall> turns = Calls("Image", "SetRotation");
  // The remainder keeps its sign in C++, so the angle is -10 and not 350. front() picks the turn
  // itself; the later call is the one that resets it.
  EXPECT_DOUBLE_EQ(turns.front().Real("f1"), -10.0);  // (-100 + 90) % 360
  // The position arrives unchanged, with no half size taken off as DrawPoint does.
  EXPECT_EQ(DrawsOf(Icon(mapdata_texts::kIcon12)), (std::vector<std::pair<int, int>>{{30, 40}}));
  Host().Recorder().Clear();
  // 22 lies outside the known icons and must end without a draw.
  Data()->DrawDirectionIcon(0, 0, 0, 1.0f, 22);  // no such icon
  EXPECT_TRUE(Calls("Image", "Draw").empty());
}

}  // namespace
}  // namespace mapstest

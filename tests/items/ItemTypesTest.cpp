// Item records and types: which table holds an id and the type that
// follows, record sizes, names, sub-types, classes and qualities from
// fixture records, the views CreateItem makes, the filled equipment
// records, the use-skill groups, table texts and resource requests.
#include "tests/items/ItemwiseTest.h"

namespace {

using itemtest::Record;

// Rows are told apart by the leading digits of their ids: 2010 for general items, 2110 for
// equipment, 2310 for cards, 2410 for pets and 311 for skills, with one mount and one value row
// besides. Fields a row leaves out read as zero or as empty text, and several tests rely on that.
class ItemTypes : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", 2010001}, {"class", 51}, {"sub_type", 12}, {"quality", 2}, {"name", "回春丹"}, {"icon", 501}}),
           Record("general", {{"id", 2010052}, {"class", 52}, {"quality", 1}, {"name", "密信"}}),
           Record("general", {{"id", 2010054}, {"class", 54}, {"name", "白马"}}),
           Record("general", {{"id", 2010055}, {"class", 55}, {"name", "礼包"}}),
           Record("general", {{"id", 2010070}, {"class", 70}, {"name", "法宝"}}),
           Record("general", {{"id", 2010071}, {"class", 71}, {"sub_type", 221}, {"name", "器灵"}}),
           Record("general", {{"id", 2010072}, {"class", 71}, {"sub_type", 5}, {"name", "灵石"}}),
           Record("general", {{"id", 2010074}, {"class", 74}, {"name", "契约"}}),
           Record("general", {{"id", 2010080}, {"class", 51}, {"use_skill", 31100001}, {"name", "符"}}),
           Record("general", {{"id", 2010081}, {"class", 61}, {"use_skill", 31100001}, {"name", "卷轴"}}),
           Record("general", {{"id", 2010082}, {"class", 62}, {"use_skill", 31100001}, {"name", "符咒"}}),
           Record("general", {{"id", 2010083}, {"class", 52}, {"sub_type", 223}, {"use_skill", 31100001}})});
    // 123456789 and 123456780 are 12345678 with one more digit, and that shorter id is the base
    // they borrow from. The first leaves its fields empty so that the base shows through; the
    // second brings its own text1 to prove that a filled field wins. Renumbering one of the three
    // breaks the link.
    Table(item_tables::kFileEquipment, 1938,
          {Record("equipment", {{"id", 2110001}, {"class", 1}, {"sub_type", 81}, {"quality", 3}, {"name", "铁剑"}}),
           Record("equipment", {{"id", 12345678}, {"class", 2}, {"sub_type", 90}, {"icon", 4321}, {"quality", 2},
                                {"text1", "基础"}, {"name", "基础甲"}}),
           Record("equipment", {{"id", 123456789}, {"name", "强化甲"}}),
           Record("equipment", {{"id", 123456780}, {"text1", "自有"}})});
    Table(item_tables::kFileCard, 625, {Record("card", {{"id", 2310001}, {"sub_type", 9}, {"quality", 4}, {"name", "卡片"}})});
    Table(item_tables::kFilePet, 637, {Record("pet", {{"id", 2410001}, {"sub_type", 7}, {"quality", 5}, {"name", "小狐"}})});
    Table(item_tables::kFileSkill, 951,
          {Record("skill", {{"id", 31100101}, {"kind", 3}, {"name", "斩"}}),
           Record("skill", {{"id", 31100201}, {"kind", 27}, {"name", "秘籍"}})});
    // Types 22 and 19 get their rows from numbered resource tables and not from a named item
    // table. RecordSizesByType accordingly expects size 0 for both, though the rows here are 651
    // and 32 bytes long.
    ResourceTable(129, 651, {Record("battle_mount", {{"id", 2610001}})});
    ResourceTable(80, 32, {Record("value", {{"id", 2710001}})});
  }
};

// The cases pin how the rules rank against each other. A use-skill makes a class 51 item type 8,
// but classes 61 and 62 stay type 1, and sub-type 223 hands the choice back to the class: 2010083
// has a use-skill and class 52 and comes out as 5, not 8. An id that matches nothing also gives 1,
// so type 1 does not prove that a record exists.
TEST_F(ItemTypes, EachRowOfTheTypeRulesFromFixtureRecords) {
  const struct {
    const char* szCase;
    int nId;
    int nType;
  } cases[] = {
      {"general, any other class", 2010001, 1},
      {"class 52", 2010052, 5},
      {"class 54", 2010054, 14},
      {"class 55", 2010055, 6},
      {"class 70", 2010070, 17},
      {"class 71, sub-type 221", 2010071, 20},
      {"class 71, another sub-type", 2010072, 1},
      {"class 74", 2010074, 21},
      {"a use-skill", 2010080, 8},
      {"a use-skill, class 61", 2010081, 1},
      {"a use-skill, class 62", 2010082, 1},
      {"a use-skill, sub-type 223, class 52", 2010083, 5},
      {"equipment", 2110001, 2},
      {"card", 2310001, 7},
      {"pet", 2410001, 3},
      {"skill", 31100101, 16},
      {"skill book (kind 27)", 31100201, 18},
      {"battle mount", 2610001, 22},
      {"unknown id", 2999999, 1},
      {"id 0", 0, 1},
      {"negative id", -5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    EXPECT_EQ(Logic().GetItemType(c.nId), c.nType);
  }
  // GetItemType answers 1 for both of these ids, so a caller has to test the record pointer before
  // reading from it.
  EXPECT_EQ(Logic().GetItemRecord(0), nullptr);
  EXPECT_EQ(Logic().GetItemRecord(-5), nullptr);
}

// Types that share a table share its size: 9, 13, 16 and 18 all give 951. Size 0 does not mean
// that the id has no row, since type 21 gives 0 while its item 2010074 sits in the general table.
TEST_F(ItemTypes, RecordSizesByType) {
  const std::pair<int, int> cases[] = {{0, 0},   {1, 706},  {2, 1938}, {3, 637},  {4, 0},   {5, 706}, {6, 706},
                                       {7, 625}, {8, 706},  {9, 951},  {12, 0},   {13, 951}, {14, 706}, {16, 951},
                                       {17, 706}, {18, 951}, {19, 0},  {20, 706}, {21, 0},  {22, 0},  {23, 0}};
  for (const auto& [nType, nSize] : cases) EXPECT_EQ(Logic().GetRecordSize(nType), nSize) << "type " << nType;
}

// A quality of 0 and one of -1 differ: 2010071 is answered with 0 because its row sets no quality,
// while types 21 and 16 and the unknown id give -1. Cards and pets carry no class in their rows,
// yet report the fixed classes 60 and 57. The pet's sub-type 7 comes from GetItemSubType alone, as
// GetItemClass gives 0 for it.
TEST_F(ItemTypes, NamesSubTypesClassesAndQualities) {
  const struct {
    int nId;
    const char* szName;  // null: the default name
    int nSubType, nClass, nClassSubType, nQuality;
  } cases[] = {
      {2010001, "回春丹", 12, 51, 12, 2},
      {2010071, "器灵", 0, 0, 0, 0},  // type 20: no class, no sub-type, the name at +28 all the same
      {2010074, nullptr, 0, 0, 0, -1},  // type 21: no name, no quality
      {2110001, "铁剑", 81, 1, 81, 3},
      {2310001, "卡片", 9, 60, 9, 4},
      {2410001, "小狐", 7, 57, 0, 5},
      {31100101, nullptr, 0, 0, 0, -1},
      {2999999, nullptr, 0, 0, 0, -1},
  };
  // The default name is taken from an id without a record, so the cases hold whatever its wording
  // is.
  const std::string strDefault = Logic().GetItemName(2999999);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nId);
    EXPECT_EQ(Logic().GetItemName(c.nId), c.szName != nullptr ? std::string(c.szName) : strDefault);
    EXPECT_EQ(Logic().GetItemSubType(c.nId), c.nSubType);
    // Both start at -1, a value no case expects, so a GetItemClass that returned without writing
    // its outputs would fail here.
    int nClass = -1, nSubType = -1;
    Logic().GetItemClass(c.nId, &nClass, &nSubType);
    EXPECT_EQ(nClass, c.nClass);
    EXPECT_EQ(nSubType, c.nClassSubType);
    EXPECT_EQ(Logic().GetItemQuality(c.nId), c.nQuality);
  }
}

TEST_F(ItemTypes, EquipmentRecordsTakeTheirEmptyFieldsFromTheirBase) {
  // The offsets address the raw 1938-byte record. The values 2, 90, 4321 and 2 are the ones given
  // to 12345678, since the row of 123456789 sets nothing but its id and name.
  CByteReader filled(Logic().GetItemRecord(123456789), 1938);
  EXPECT_EQ(filled.I8(36), 2);
  EXPECT_EQ(filled.I16(37), 90);
  EXPECT_EQ(filled.I32(247), 4321);
  EXPECT_EQ(filled.I8(796), 2);
  EXPECT_EQ(filled.Text(55, 32), "基础");
  EXPECT_EQ(filled.Text(4, 32), "强化甲") << "the name is not a field the base fills";
  CByteReader own(Logic().GetItemRecord(123456780), 1938);
  EXPECT_EQ(own.Text(55, 32), "自有");
  // The host's row itself is left as it was.
  CByteReader row(Host().RecordLoader().LoadTable(UnscrambleText(item_tables::kFileEquipment))->Find(123456789, 4), 1938);
  // The same icon field reads 4321 through GetItemRecord and 0 here, so the filling must work on a
  // copy and never on the loaded table.
  EXPECT_EQ(row.I32(247), 0);
}

// The type argument picks the view, not the type the id would give: 2010001 is made as type 1 and
// as type 0, and refused as type 30.
TEST_F(ItemTypes, CreateItemMakesTheViewOfEveryType) {
  const struct {
    int nType, nId;
    bool bView;
  } cases[] = {
      {5, 2010052, true}, {6, 2010055, true},  {17, 2010070, true}, {18, 31100201, true},
      {19, 2710001, true}, {20, 2010071, true}, {21, 2010074, true}, {30, 2010001, false},
      {1, 2010001, true}, {2, 2110001, true}, {3, 2410001, true}, {7, 2310001, true},
      {8, 2010080, true}, {14, 2010054, true}, {22, 2610001, true}, {0, 2010001, true},
      {8, 2019999, false}, {7, 2319999, false},
  };
  // Calls logged before this point must not count, because the end of the test expects exactly one
  // matching log line.
  Host().Recorder().Clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nType);
    // The live count is taken before each creation, so both a refused item and a released one have
    // to bring it back to the same number. A leak shows up in the very case that caused it.
    const int nLive = Items().LiveInstances();
    IItemInstance* pItem = Logic().CreateItem(c.nType, c.nId);
    EXPECT_EQ(pItem != nullptr, c.bView);
    if (pItem == nullptr) {
      EXPECT_EQ(Items().LiveInstances(), nLive) << "an instance nobody binds is freed";
      continue;
    }
    EXPECT_EQ(pItem->GetKind(), c.nType);
    EXPECT_EQ(pItem->GetId(), c.nId);
    ASSERT_NE(pItem->GetView(), nullptr);
    // A reference refers to nothing yet: its view answers no instance.
    EXPECT_EQ(pItem->GetView()->GetItem(), c.nType == 0 ? nullptr : pItem);
    EXPECT_EQ(pItem->GetField(ITEM_FIELD_STACK_COUNT), 1);
    pItem->Release();
    EXPECT_EQ(Items().LiveInstances(), nLive);
  }
  // An item skill without its general record gets no view, and the log
  // says so; a card without its record gets no instance.
  int nLogged = 0;
  // Three cases return null, but the one line counted comes from type 8 with 2019999. Neither the
  // unknown type 30 nor the missing card writes this text.
  for (const harness::RecordedCall& call : Calls("Logger", "Write")) {
    if (call.Text("text").find("no view is made") != std::string::npos) ++nLogged;
  }
  EXPECT_EQ(nLogged, 1);
}

// The view of a type 16 item is created and counted by the skill module, so the test watches
// LiveViews there. The level of 31100101 comes from its last two digits, 01.
TEST_F(ItemTypes, ASkillShortcutIsTheSkillModulesView) {
  IItemInstance* pItem = Logic().CreateItem(16, 31100101);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->GetKind(), 16);
  const auto setups = Calls(keys::kSkillModule, "SkillView.Setup");
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].Int("level"), 1) << "an unlearnt skill takes its level from the id (01 is not above 1)";
  EXPECT_EQ(setups[0].Int("record"), 1);
  // Without a record the view is released and nothing is made.
  EXPECT_EQ(Logic().CreateItem(16, 39999999), nullptr);
  // The one view left belongs to the first item; a count of 2 would mean that the failed creation
  // had kept its own.
  EXPECT_EQ(Pack().Skills().LiveViews(), 1);
  // The view is released and unhooked by hand before the item goes, so that the item is not left
  // holding a pointer to a view that is gone.
  pItem->GetView()->Release();
  pItem->SetView(nullptr);
  pItem->Release();
  EXPECT_EQ(Pack().Skills().LiveViews(), 0);
}

TEST_F(ItemTypes, APartialClientAsksForTheIconOfWhatItMakes) {
  // The download module has to report itself enabled before the item is made, as the request is
  // sent during CreateItem.
  Host().StandIn(keys::kDownloadLogic)->Answers().Set("IsEnabled", 1);
  IItemInstance* pItem = Logic().CreateItem(6, 2010055);
  ASSERT_NE(pItem, nullptr);
  const auto requests = Calls(keys::kDownloadLogic, "RequestResource");
  ASSERT_EQ(requests.size(), 1u);
  // The row of 2010055 sets no icon, so the request is the bare prefix 0xCA0000. The direct call
  // below shows that just the low 16 bits are joined to it: 0x12345 becomes 0xCA2345.
  EXPECT_EQ(requests[0].Int("res"), 0xCA0000);
  EXPECT_EQ(requests[0].Int("priority"), 25);
  Logic().RequestResource(0x12345);
  EXPECT_EQ(Calls(keys::kDownloadLogic, "RequestResource").back().Int("res"), 0xCA0000 | 0x2345);
  pItem->Release();
}

class ItemGroups : public itemtest::ItemwiseTest {
 protected:
  void BeforeStart() override {
    // Dividing each use-skill by 100 gives 321001, the group the test asks for. 2020004 stands
    // fourth here but has bind_type 1, which moves it to the front of the group's list.
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", 2020001}, {"use_skill", 32100101}}),
           Record("general", {{"id", 2020002}, {"use_skill", 32100101}}),
           Record("general", {{"id", 2020003}, {"use_skill", 32100102}}),
           Record("general", {{"id", 2020004}, {"use_skill", 32100103}, {"bind_type", 1}}),
           Record("general", {{"id", 2020005}, {"use_skill", 32100104}})});
    ResourceTable(7, 706, {Record("general", {{"id", 2020001}, {"use_skill", 32100101}})});
    // The leading byte 5 is the key of the row and the text follows it directly.
    ResourceTable(106, 40, {std::string("\x05") + "说明五"});
  }
};

// One function takes two kinds of key. A full skill id such as 32100101 matches items by equality,
// with no skill record needed, while the shorter 321001 matches by group and then asks the skill's
// profession. Skill 32100101 gets no record here, which keeps its two items out of the group
// result.
TEST_F(ItemGroups, UseSkillItemsByIdAndByGroupForTheProfession) {
  Lua("host.set_actor{prof=3}");
  Pack().Skills().SetSkillRecord(32100102, Record("skill", {{"id", 32100102}, {"profession", 3}}));
  Pack().Skills().SetSkillRecord(32100103, Record("skill", {{"id", 32100103}, {"profession", 0}}));
  Pack().Skills().SetSkillRecord(32100104, Record("skill", {{"id", 32100104}, {"profession", 3}}));
  std::vector<int> ids;
  EXPECT_EQ(Logic().GetGroupItemIds(32100101, &ids), 2);
  EXPECT_EQ(ids, (std::vector<int>{2020001, 2020002}));
  ids.clear();
  // Group 321001: the items whose use-skill is of profession 3 (or 3 / 100
  // = 0); 2020001 and 2020002 cast a skill the skill module does not know.
  // A "list first" item leads.
  EXPECT_EQ(Logic().GetGroupItemIds(321001, &ids), 3);
  EXPECT_EQ(ids, (std::vector<int>{2020004, 2020003, 2020005}));
  ids.clear();
  EXPECT_EQ(Logic().GetGroupItemIds(99, &ids), 0);
}

TEST_F(ItemGroups, UseSkillOfResourceTableSevenAndTableTexts) {
  EXPECT_EQ(Logic().GetItemUseSkill(2020001), 32100101);
  EXPECT_EQ(Logic().GetItemUseSkill(2029999), 0);
  EXPECT_EQ(std::string(Logic().GetTableText(5)), "说明五");
  // Keys 6 and 7 have no row, and comparing their answers avoids fixing the wording of the
  // default.
  EXPECT_EQ(std::string(Logic().GetTableText(6)), std::string(Logic().GetTableText(7))) << "the default text";
}

}  // namespace

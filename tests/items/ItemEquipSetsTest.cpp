// Equipment skills and set bonuses: the (4100, 8) events of worn
// equipment changes as the server reports them (the family rule with its
// fallback, the set tiers of wearing, wearing out, repairing and taking
// off), gained skills offered on the new-item bar, and the set evaluation
// other modules ask for.
#include "protocol/items/EquipSets.h"
#include "protocol/items/NewArrivals.h"
#include "protocol/items/Records.h"
#include "tests/items/ItemFlowTest.h"

namespace {

using itemtest::ItemData;
using itemtest::Record;

constexpr int kSet = 7;
constexpr int kHelm = 10101001, kMail = 10101002, kBoots = 10101003;  // members of set 7
constexpr int kRing = 10101004, kAmulet = 10101005;                   // in no set
constexpr int kOtherSet = 8;                                          // members, but no set record
constexpr int kSkillShortcut = 16;                                    // the view kind of a skill

// The skill switch events (4100, 8): {skill, on}.
using Switches = std::vector<std::pair<int, int>>;

class ItemEquipSets : public itemtest::ItemFlowTest {
 protected:
  void MoreTables() override {
    std::vector<std::string> equipment;
    for (int nId : {kHelm, kMail, kBoots, kRing, kAmulet}) {
      equipment.push_back(Record("equipment", {{"id", nId}, {"class", 1}, {"max_durability", 10000}}));
    }
    Table(item_tables::kFileEquipment, 1938, equipment);
    // Resource table 9: the set of each member.
    std::vector<std::string> members;
    for (int nId : {kHelm, kMail, kBoots}) members.push_back(Record("equipment", {{"id", nId}, {"suit", kSet}}));
    members.push_back(Record("equipment", {{"id", kRing}, {"suit", kOtherSet}}));
    members.push_back(Record("equipment", {{"id", kAmulet}}));
    ResourceTable(item_records::tip_tables::kSuitPieces, 1938, members);
    // Resource table 24: set 7, tiers 0 to 5 (A, B and C).
    std::string set(120, '\0');
    CByteWriter w(reinterpret_cast<unsigned char*>(set.data()), set.size());
    w.I32(0, kSet);
    const int a[6] = {11, 12, 13, 14, 15, 16}, b[6] = {0, 9001, 9002, 0, 0, 0}, c[6] = {0, 0, 9003, 0, 0, 0};
    for (int k = 0; k < 6; ++k) {
      w.I32(equip_set_record::kA + 4 * k, a[k]);
      w.I32(equip_set_record::kB + 4 * k, b[k]);
      w.I32(equip_set_record::kC + 4 * k, c[k]);
    }
    ResourceTable(item_records::tip_tables::kSuits, 120, {set});
  }

  // A worn record: cell, id, unique id, durability (hundredths), skill and set.
  static std::string Worn(int nCell, int nId, std::int64_t nUid, int nDurability, int nSkill, int nSet) {
    std::string data = ItemData({{"cell", nCell}, {"id", nId}, {"uid", nUid}, {"count", 1}, {"data_kind", 1},
                                 {"durability", nDurability}});
    CByteWriter w(reinterpret_cast<unsigned char*>(data.data()), data.size());
    w.I32(item_data::kBlock + equip_data::kMaxDurability, 10000);
    w.I32(item_data::kBlock + equip_data::kSoulId, nSkill);
    w.I32(item_data::kBlock + equip_data::kSetId, nSet);
    return data;
  }
  static std::string Empty(int nCell) { return ItemData({{"cell", nCell}}); }

  // Delivers a reply with the worn records and gives the switches it sent.
  Switches Wear(const std::vector<std::string>& records) {
    Host().Recorder().Clear();
    Reply(harness::ContainerReply(0, {{item_reply::BLOCK_WORN, harness::PlainSection(records)}}));
    Switches out;
    for (const harness::RecordedCall& call : Events("SendEvent", 4100, 8)) {
      EXPECT_EQ(call.Int("p1"), 1);
      out.emplace_back(static_cast<int>(call.Int("p2")), static_cast<int>(call.Int("p3")));
    }
    return out;
  }
};

TEST_F(ItemEquipSets, TheStrongestSkillOfAFamilyStaysOnWithItsFallback) {
  EXPECT_EQ(Wear({Worn(0, kRing, 1, 5000, 5105, 0)}), (Switches{{5105, 1}})) << "putting on turns on";
  EXPECT_EQ(Wear({Worn(1, kAmulet, 2, 5000, 5102, 0)}), (Switches{})) << "5105 of family 51 is worn";
  EXPECT_EQ(Wear({Empty(0)}), (Switches{{5105, 0}, {5102, 1}})) << "taking 5105 off falls back to 5102";
  EXPECT_EQ(Wear({Empty(1)}), (Switches{{5102, 0}}));
  // Another family does not block, and a weaker skill put on beside a
  // stronger one of its family stays off.
  Wear({Worn(0, kRing, 3, 5000, 5102, 0), Worn(1, kAmulet, 4, 5000, 6101, 0)});
  EXPECT_EQ(Wear({Worn(2, kHelm, 5, 5000, 5101, 0)}), (Switches{}));
}

TEST_F(ItemEquipSets, SetTiersFollowWearingWearingOutRepairingAndTakingOff) {
  EXPECT_EQ(Wear({Worn(0, kHelm, 1, 5000, 0, kSet)}), (Switches{})) << "tier 0 has no skills";
  EXPECT_EQ(Wear({Worn(1, kMail, 2, 5000, 0, kSet)}), (Switches{{9001, 1}}));
  EXPECT_EQ(Wear({Worn(2, kBoots, 3, 5000, 0, kSet)}), (Switches{{9002, 1}, {9003, 1}})) << "B and C of tier 2";
  // Worn out: it still counts while the change is told.
  EXPECT_EQ(Wear({Worn(2, kBoots, 3, 0, 0, kSet)}), (Switches{{9002, 0}, {9003, 0}}));
  // Repaired: it does not count yet; B of tier 2 only.
  EXPECT_EQ(Wear({Worn(2, kBoots, 3, 5000, 0, kSet)}), (Switches{{9002, 1}}));
  EXPECT_EQ(Wear({Empty(0)}), (Switches{{9002, 0}, {9003, 0}})) << "taking off a member of three";
}

TEST_F(ItemEquipSets, RepairingSwitchesOnlyASkillThereIs) {
  Wear({Worn(0, kHelm, 1, 5000, 0, kSet)});
  EXPECT_EQ(Wear({Worn(0, kHelm, 1, 0, 0, kSet)}), (Switches{})) << "tier 0 has no skills";
  // Repaired with no other member worn: tier 0, whose B is 0.
  EXPECT_EQ(Wear({Worn(0, kHelm, 1, 5000, 0, kSet)}), (Switches{}));
}

TEST_F(ItemEquipSets, AGainedSkillIsOfferedOnTheNewItemBarOnceAndNotWhenTheShortcutBarHoldsIt) {
  constexpr int kShown = 30005105, kShownGroup = 300051, kNotShown = 30006101, kNotShownGroup = 300061;
  // The first asks to be shown when gained, the second does not.
  std::string record(equip_skill_record::kShowGained + 1, '\0');
  record[equip_skill_record::kShowGained] = 1;
  Pack().Skills().SetSkillRecord(kShown, record);
  Pack().Skills().SetSkillRecord(kNotShown, std::string(equip_skill_record::kShowGained + 1, '\0'));
  Pack().Skills().SetSkill(kShownGroup, 1, 0, record);
  Pack().Skills().SetSkill(kNotShownGroup, 1, 0, record);
  IItemContainer* pNewItems = Items().Container(new_arrival::kContainer, 0);
  ASSERT_NE(pNewItems, nullptr);
  const auto skillCells = [&] {
    std::vector<int> ids;
    for (int i = 0; i < pNewItems->GetSize(); ++i) {
      IItemInstance* pItem = pNewItems->GetItem(i);
      if (pItem != nullptr) ids.push_back(pItem->GetKind() == kSkillShortcut ? pItem->GetId() : -1);
    }
    return ids;
  };

  Wear({Worn(0, kRing, 1, 5000, kShown, 0), Worn(1, kAmulet, 2, 5000, kNotShown, 0)});
  EXPECT_EQ(skillCells(), (std::vector<int>{kShownGroup})) << "the other does not ask to be shown";
  Wear({Empty(0)});
  Wear({Worn(0, kRing, 1, 5000, kShown, 0)});
  EXPECT_EQ(skillCells(), (std::vector<int>{kShownGroup})) << "already in the new-item bar";

  // Once the shortcut bar holds the group, it is not offered again.
  pNewItems->Clear();
  IItemInstance* pShortcut = Logic().CreateItem(kSkillShortcut, kShownGroup);
  ASSERT_NE(pShortcut, nullptr);
  ASSERT_TRUE(Items().Container(2, 0)->SetItem(0, pShortcut, 1));
  Wear({Empty(0)});
  Wear({Worn(0, kRing, 1, 5000, kShown, 0)});
  EXPECT_TRUE(skillCells().empty());
}

TEST_F(ItemEquipSets, TheSetEvaluation) {
  Wear({Worn(0, kHelm, 1, 5000, 0, kSet), Worn(1, kMail, 2, 0, 0, kSet)});
  std::vector<int> members{-5}, worn{kBoots, kBoots, kBoots}, allA, reachedA, allB, reachedBC;
  stEquipSetRequest request{kSet, &members, &worn, &allA, &reachedA, &allB, &reachedBC, 1};
  ASSERT_TRUE(Logic().CheckEquipRequest(request));
  EXPECT_EQ(members, (std::vector<int>{kHelm, kMail, kBoots, -5})) << "the members go in front";
  EXPECT_EQ(worn, (std::vector<int>{kBoots, kBoots, kBoots, kHelm})) << "the mail has no durability left";
  EXPECT_EQ(allA, (std::vector<int>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(allB, (std::vector<int>{0, 9001, 9002, 0, 0, 0}));
  // What the caller's list held before does not reach tiers.
  EXPECT_EQ(reachedA, (std::vector<int>{11}));
  EXPECT_EQ(reachedBC, (std::vector<int>{0, 0}));

  // Without the durability bit the mail counts; a hovered member counts
  // too (the preview).
  Put(1, 5, kBoots, 1);
  Host().UI().SetCurrentCell(1, 5);
  std::vector<int> worn2, allA2, allB2;
  ASSERT_TRUE(Logic().CheckEquipRequestSimple(kSet, nullptr, &worn2, &allA2, &allB2, 0));
  EXPECT_EQ(worn2, (std::vector<int>{kHelm, kMail, kBoots}));
  Host().UI().SetCurrentCell(-1, 0);

  // A set with members but no record, and a set without members, change
  // nothing.
  for (int nSet : {kOtherSet, 99}) {
    std::vector<int> untouched{1, 2};
    EXPECT_FALSE(Logic().CheckEquipRequestSimple(nSet, &untouched, &untouched, &untouched, &untouched, 1)) << nSet;
    EXPECT_EQ(untouched, (std::vector<int>{1, 2}));
  }
}

TEST_F(ItemEquipSets, TheAppearanceListCountsTheLooksWorn) {
  std::string appearance(appearance_list::kFirst + appearance_list::kEntrySize * appearance_list::kEntries, '\0');
  CByteWriter w(reinterpret_cast<unsigned char*>(appearance.data()), appearance.size());
  w.I32(appearance_list::kFirst + appearance_list::kEntrySize * 18, kBoots);  // the last entry
  w.I32(appearance_list::kFirst + 4, kHelm);                                  // inside an entry: not an id
  Pack().Text().SetAppearance(appearance);
  std::vector<int> worn, allA, allB;
  ASSERT_TRUE(Logic().CheckEquipRequestSimple(kSet, nullptr, &worn, &allA, &allB, 2));
  EXPECT_EQ(worn, (std::vector<int>{kBoots}));
  // A record cut short reads only the entries it holds.
  Pack().Text().SetAppearance(appearance.substr(0, appearance_list::kFirst + 10));
  worn.clear();
  ASSERT_TRUE(Logic().CheckEquipRequestSimple(kSet, nullptr, &worn, &allA, &allB, 2));
  EXPECT_TRUE(worn.empty());
}

}  // namespace

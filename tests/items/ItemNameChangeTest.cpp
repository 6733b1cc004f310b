// The name change (the check's result codes, then the commit behind the
// safe lock), the other item
// replies of message 15, and the teleport rune that waits for the target
// map's resources.
#include <cstring>

#include "protocol/items/UseReplies.h"
#include "tests/items/ItemUseTest.h"

namespace {

using itemtest::Byte;
using itemtest::Record;
namespace mr = misc_reply;

constexpr int kRune = 2090001;      // group 31: a rune of the bag
constexpr int kFlyer = 2090002;     // group 8: waits for its target map
constexpr int kRuneSkill = 31001001;
constexpr int kFlyerSkill = 31001101;
// The two halves differ and neither is zero (high 3, low 9), so a reply handler that drops or
// swaps them finds another actor than this one.
constexpr std::int64_t kOther = 0x0000000300000009LL;

// Name checks go out as plain item texts and are read with TextBodies. Commits and the other
// replies share message 15, whose bodies Misc builds. The teleport tests use the two table items,
// which differ in group and skill, so the skill of a recorded cast tells which item served.
class NameChange : public itemtest::ItemUseTest {
 protected:
  void MoreTables() override {
    Table(item_tables::kFileGeneral, 706,
          {Record("general", {{"id", kRune}, {"class", 51}, {"group", 31}, {"use_skill", kRuneSkill}, {"teleport", 7001}}),
           Record("general", {{"id", kFlyer}, {"class", 51}, {"group", 8}, {"use_skill", kFlyerSkill}, {"teleport", 7002}})});
    SkillRecords({Record("skill", {{"id", kRuneSkill}}), Record("skill", {{"id", kFlyerSkill}})});
    // The controls have to exist before a test runs: Var uses what Control returns without a null
    // check.
    for (const char* szPath : {kBusy, kWarning, kCommit}) Host().UI().AddControl(Path(szPath));
  }
  // The controls of the name check, by their paths' scrambled texts.
  const char* kBusy = MV_SCRAMBLED("ChangeName.Busy");
  const char* kWarning = MV_SCRAMBLED("ChangeName.Warning");
  const char* kCommit = MV_SCRAMBLED("ChangeName.Commit");
  static std::string Path(const char* szScrambled) { return UnscrambleText(szScrambled); }
  // The value and text of a control's property (-1 and "" when never set).
  std::pair<double, std::string> Var(const char* szPath, int nProp) {
    // A property that was never written gives -1, which keeps "left alone" apart from "set to 0",
    // that is, hidden.
    stUIVar var;
    if (!Host().UI().Control(Path(szPath))->Lookup(nProp, 0, var)) return {-1.0, ""};
    return {var.dValue, var.strValue};
  }
  // Mode 0 sends the text for checking and keeps it; mode 1 commits the kept name, so its text is
  // left empty. The text goes between single quotes as it is, so a quote or a backslash in it
  // would change the Lua line.
  void SendName(int nMode, const std::string& strText) {
    Lua(SendNameText() + "(" + std::to_string(nMode) + ", '" + strText + "')");
  }
  static std::string SendNameText() { return UnscrambleText(MV_SCRAMBLED("ItemLua_SendNameText")); }
  void CheckReply(int nResult) { Host().DeliverMessage(name_check_reply::kMsg, testsupport::Pack("h", {nResult})); }
  // The body starts as kSize zero bytes, so every field not named stays 0. The 32-bit values are
  // passed as 64-bit ones because the masked low half of an actor id is a 64-bit expression, which
  // a braced list would not narrow to int.
  std::string Misc(int nOp, std::vector<std::pair<std::size_t, std::int64_t>> ints32,
                   std::vector<std::pair<std::size_t, int>> bytes = {}, int nError = 0) {
    std::string body(mr::kSize, '\0');
    body[mr::kOp] = static_cast<char>(nOp);
    for (const auto& [nAt, nValue] : ints32) testsupport::Put32(body, nAt, nValue);
    for (const auto& [nAt, nValue] : bytes) body[nAt] = static_cast<char>(nValue);
    testsupport::Put16(body, mr::kError, nError);
    return body;
  }
  std::vector<std::string> TextBodies() const { return RequestBodies(keys::kLoginMgr, "SendMsg", item_msg::kItemText); }
  // The last argument that varies, nFromBag, is 1 when the check asks for a rune from the bag and
  // 0 when the waiting item itself is to be cast.
  void TeleportCheck(int nMap, int nFromBag) { Host().SendEvent(3300, 15, nMap, nFromBag, 0, 0); }
};

TEST_F(NameChange, TheCheckResultCodes) {
  CheckReply(5);
  EXPECT_EQ(Var(kWarning, UIVAR_TEXT).first, -1) << "any other result changes nothing";
  // 1033 and 21223 share one text, that the name is already in use; 21228 says that it contains
  // characters that are not allowed.
  const struct {
    int nResult;
    std::string strWarning;
  } kWarnings[] = {{1033, "该名字已被使用"}, {21223, "该名字已被使用"}, {21228, "该名字含有不允许的字符"}};
  for (const auto& w : kWarnings) {
    CheckReply(w.nResult);
    EXPECT_EQ(Var(kWarning, UIVAR_TEXT).second, w.strWarning) << w.nResult;
  }
  // This follows a refusal on purpose: success has to clear the warning left by 21228 as well as
  // hide the busy sign.
  CheckReply(0);
  EXPECT_EQ(Var(kBusy, UIVAR_SHOWN).first, 0.0);
  EXPECT_EQ(Var(kWarning, UIVAR_TEXT).second, "");
  EXPECT_EQ(Var(kCommit, UIVAR_SHOWN).first, -1) << "no name was sent";
  // The commit control needs both a sent name and a result of 0, so the same reply that left it
  // alone above now shows it.
  SendName(0, "Ann");
  CheckReply(0);
  EXPECT_EQ(Var(kCommit, UIVAR_SHOWN).first, 1.0);
}

TEST_F(NameChange, TheKeptNameIsCommittedWithoutWaitingForItsCheckCutBetweenCharacters) {
  SendName(0, std::string(40, 'a'));
  ASSERT_EQ(TextBodies().size(), 1u);
  EXPECT_EQ(std::string(TextBodies()[0].c_str()), std::string(31, 'a')) << "the first 31 characters";
  // The server checks the name again: the commit goes out before any reply
  // and after a refusal alike.
  SendName(1, "");
  // The refusal arrives between the two commits. If it dropped the kept name, the second commit
  // would be missing or empty.
  CheckReply(1033);
  SendName(1, "");
  ASSERT_EQ(Guarded().size(), 2u);
  for (const harness::RecordedCall& call : Guarded()) {
    EXPECT_EQ(std::string(call.Bytes("body").c_str() + item_misc::kText), std::string(11, 'a')) << "the first 11 kept";
  }

  // A double-byte character across the 11-byte mark is not cut in half.
  SendName(0, "abc%sdefgh" + std::string("王"));
  // The %s in the name must come back unchanged, which it would not if the name were used as a
  // format string.
  EXPECT_EQ(std::string(TextBodies().back().c_str()), "abc%sdefgh王") << "sent as it is";
  SendName(1, "");
  ASSERT_EQ(Guarded().size(), 3u);
  EXPECT_EQ(Guarded()[2].Int("kind"), item_msg::kGuardMisc.nKind);
  EXPECT_EQ(Guarded()[2].Int("msg"), item_msg::kMisc);
  const std::string body = Guarded()[2].Bytes("body");
  const unsigned char kHead[] = {item_misc::kNameCommit, 1, 0};
  EXPECT_EQ(body.substr(0, 3), std::string(reinterpret_cast<const char*>(kHead), 3));
  EXPECT_EQ(Byte(body, 4), 0);
  // "abc%sdefgh" fills bytes 1 to 10 and the double-byte character bytes 11 and 12. With room for
  // 11, only its first half would fit, so the whole character is left out.
  EXPECT_EQ(std::string(body.c_str() + item_misc::kText), "abc%sdefgh") << "ten bytes: the character would be cut";

  // 30 bytes and a double-byte character: 30 go out.
  SendName(0, std::string(30, 'b') + "王");
  // 30 bytes and 2 more make 32, one over the limit of 31, so the character goes as a whole.
  EXPECT_EQ(std::string(TextBodies().back().c_str()), std::string(30, 'b'));
  SendName(0, std::string(30, 'b') + "\x81");
  // Here the length of 31 would fit, but a lead byte without its second byte is still dropped.
  EXPECT_EQ(std::string(TextBodies().back().c_str()), std::string(30, 'b')) << "an odd lead byte at the end";
  Lua(SendNameText() + "(0, 7)");
  Lua(SendNameText() + "(0)");
  // The four are the mode 0 calls with a string above; the commits add none, as they go through
  // the safe lock.
  EXPECT_EQ(TextBodies().size(), 4u) << "a number or nothing is no name";
}

TEST_F(NameChange, TheCommittedNameReachesItsActor) {
  harness::CActorStandIn& other = Actors().Other(kOther);
  // The name is copied without its end mark and relies on the zeros Misc fills in. For kOther the
  // id is split into low 9 and high 3.
  const auto committed = [this](int nResult, const char* szName, std::int64_t nActor) {
    std::string body = Misc(mr::kOpNameCommitted, {{mr::name::kResult, nResult}, {mr::name::kActorLow, nActor & 0xFFFFFFFF},
                                                    {mr::name::kActorHigh, nActor >> 32}});
    std::memcpy(&body[mr::name::kText], szName, std::strlen(szName));
    Host().DeliverMessage(mr::kMsg, body);
  };
  // Each of these two fails for one reason alone: a non-zero result with a name, then result 0
  // with an empty name.
  committed(1, "Bad", kOther);
  committed(0, "", kOther);
  EXPECT_EQ(other.m_strName, "Tester");
  EXPECT_TRUE(UiEventTexts(47).empty());
  committed(0, "Bob", kOther);
  EXPECT_EQ(other.m_strName, "Bob");
  EXPECT_EQ(UiEventTexts(47).size(), 1u);
  EXPECT_TRUE(Calls("Actor", "AttachEffect").empty()) << "another player's actor";
  // The player's own actor gets the attached effect in addition to the new name.
  committed(0, "Me", Player().m_nGid);
  EXPECT_EQ(Player().m_strName, "Me");
  EXPECT_EQ(Calls("Actor", "AttachEffect").size(), 1u);
}

TEST_F(NameChange, TheOtherRepliesOfMessage15) {
  Host().AddStandIn(keys::kEquipSuitSystem);
  // Operation 41: the look of an actor, then the suit display.
  Host().DeliverMessage(mr::kMsg, Misc(mr::kOpLook, {{mr::look::kValue, 900}, {mr::look::kActorLow, 1}, {mr::look::kActorHigh, 2}},
                                       {{mr::look::kByte, 3}}));
  EXPECT_EQ(Calls("Actor", "SetLookValue").at(0).Int("value"), 900);
  ASSERT_EQ(Calls(keys::kEquipSuitSystem, "RefreshSuitDisplay").size(), 1u);
  EXPECT_EQ(Calls(keys::kEquipSuitSystem, "RefreshSuitDisplay")[0].Int("value"), 3);
  EXPECT_EQ(Sent(3300, 26).size(), 1u);
  // Operation 46: 4 or 5 pet cells, only without an error.
  Pack().Items().Container(8, 0)->SetSize(3);
  // One condition is broken at a time: 6 cells without an error is out of range, and 5 cells is a
  // good count but comes with an error. The size of 3 set before shows that neither was applied.
  for (const auto& [nCells, nError] : std::vector<std::pair<int, int>>{{6, 0}, {5, 1}}) {
    Host().DeliverMessage(mr::kMsg, Misc(mr::kOpPetCells, {}, {{mr::pet_cells::kCount, nCells}}, nError));
  }
  EXPECT_EQ(Pack().Items().Container(8, 0)->GetSize(), 3);
  EXPECT_TRUE(Calls(keys::kRoleData, "SetPetCapacity").empty());
  Host().DeliverMessage(mr::kMsg, Misc(mr::kOpPetCells, {}, {{mr::pet_cells::kCount, 5}}));
  EXPECT_EQ(Pack().Items().Container(8, 0)->GetSize(), 5);
  ASSERT_EQ(Calls(keys::kRoleData, "SetPetCapacity").size(), 1u) << "the role data keeps the new capacity";
  EXPECT_EQ(Calls(keys::kRoleData, "SetPetCapacity")[0].Int("cells"), 5);
  EXPECT_EQ(UiEventTexts(76), std::vector<std::string>{""});
  // Operation 54: a value of an actor and its reminder.
  Host().DeliverMessage(mr::kMsg, Misc(mr::kOpActorValue, {{mr::actor_value::kValue, 12}, {mr::actor_value::kActorLow, 1},
                                                           {mr::actor_value::kActorHigh, 2}}));
  EXPECT_EQ(AllReminders(), std::vector<int>{55402});
}

TEST_F(NameChange, ThePaidExpansionOfferByLevel) {
  std::string limits = testsupport::Pack("i", {3110});
  // After the 4-byte id comes one 32-bit limit for each level from 0 to 149; level 30 lies at byte
  // 4 + 4 * 30 = 124.
  limits.resize(4 + 4 * 150, '\0');
  testsupport::Put32(limits, 4 + 4 * 30, 10);  // at level 30, below 10 cells
  std::string prices = testsupport::Pack("i", {3109});
  prices.resize(8 + 4 * 20, '\0');
  // The prices start at byte 8 and are indexed by the cell count of the offer: 6 cells read byte 8
  // + 4 * 6 = 32, which gives 20000.
  testsupport::Put32(prices, 8 + 4 * 6, 20000);
  ResourceTable(73, 608, {limits, prices});
  Player().SetAttribute(103, 30);
  // 30000 covers the price of 20000, hence the 1 in v5 below. The box writes the price as 2
  // ten-thousands and 0.
  Logic().SetMoney4(30000);
  EXPECT_EQ(Host().DeliverMessage(mr::kMsg, Misc(mr::kOpExpansionOffer, {}, {{mr::offer::kCells, 6}})), 0);
  ASSERT_EQ(Calls("UI", "MessageBox").size(), 1u);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("v2"), 30);
  EXPECT_EQ(Calls("UI", "MessageBox")[0].Int("v5"), 1) << "can pay";
  EXPECT_NE(Calls("UI", "MessageBox")[0].Text("text").find("2万0两"), std::string::npos);
  // Level 150 is one past the last entry, level 30 with 10 cells has reached its limit, and level
  // -1 lies before the table. Each ends in the reminder and a return of 1 instead of 0.
  for (const auto& [nLevel, nCells] : std::vector<std::pair<int, int>>{{150, 1}, {30, 10}, {-1, 1}}) {
    Player().SetAttribute(103, nLevel);
    Clear();
    EXPECT_EQ(Host().DeliverMessage(mr::kMsg, Misc(mr::kOpExpansionOffer, {}, {{mr::offer::kCells, nCells}})), 1);
    EXPECT_EQ(AllReminders(), std::vector<int>{24692}) << "level " << nLevel;
  }
}

// An item of group 8 waits for its target; the teleport check casts it
// once the target map's resources are there, and a rune of the bag serves
// when the check asks for one.
TEST_F(NameChange, TheTeleportWaitsForTheTargetMapsResources) {
  Put(1, 3, kFlyer, 1);
  // Using the item casts nothing yet; it only marks the cell and starts the wait that the teleport
  // checks below act on.
  UseCell(1, 3);
  EXPECT_EQ(UiEventTexts(348), std::vector<std::string>{""});
  EXPECT_EQ(Logic().GetContainerItem(1, 3)->GetField(ITEM_FIELD_REFERENCES), 1) << "marked while it waits";
  EXPECT_TRUE(Casts().empty());

  harness::CAnswers& download = Host().AddStandIn(keys::kClientDownload)->Answers();
  download.Set("IsMapReady", 0);
  TeleportCheck(20001, 0);
  EXPECT_TRUE(Casts().empty()) << "the map's package is not there yet";
  EXPECT_EQ(Calls(keys::kClientDownload, "IsMapReady").at(0).Int("map"), 20001);
  // The bag holds no rune, and that is what gets reported although the map is not ready either.
  // The wait survives this, or the cast further down would not happen.
  TeleportCheck(20001, 1);
  EXPECT_EQ(RemindTexts(), std::vector<std::string>{"没有有效符文，无法传送"});
  EXPECT_TRUE(Casts().empty()) << "still waiting";
  download.Set("IsMapReady", 1);
  TeleportCheck(20001, 0);
  ASSERT_EQ(Casts().size(), 1u);
  EXPECT_EQ(Casts()[0].Int("p1"), kFlyerSkill);
  // The cast has used up the wait, so the same check again does nothing.
  TeleportCheck(20001, 0);
  EXPECT_EQ(Casts().size(), 1u) << "nothing waits any more";

  // The wait has to be started anew, since the cast above ended it. This time the check asks for a
  // rune, and the one in cell 5 is cast in place of the waiting item.
  UseCell(1, 3);
  Put(1, 5, kRune, 1);
  Clear();
  TeleportCheck(20002, 1);
  ASSERT_EQ(Casts().size(), 1u);
  EXPECT_EQ(Casts()[0].Int("p1"), kRuneSkill) << "the rune's use-skill";
}

TEST_F(NameChange, AStateThatForbidsTheTeleportNamesItself) {
  Put(1, 3, kFlyer, 1);
  UseCell(1, 3);
  // Action 22 is refused because of state 9, and that number picks the name "StateName9" whose
  // text the reminder must contain.
  States().m_refusedActions[22] = 9;
  AnswerText(keys::kBehaviorStateMgr, "StateName9", "Stunned");
  TeleportCheck(20001, 0);
  EXPECT_EQ(AllReminders(), std::vector<int>{53001});
  EXPECT_NE(RemindTexts().at(0).find("Stunned"), std::string::npos);
  EXPECT_TRUE(Casts().empty());
}

}  // namespace

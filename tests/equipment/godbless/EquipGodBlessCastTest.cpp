// Bless casting through the stand-in host, with the item logic's recording
// stand-in (its reference items) and the equipment pack's request route.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "contracts/Gearwright.h"
#include "framework/HeaderTexts.h"
#include "harness/packs/equipment/EquipmentPack.h"
#include "harness/packs/items/ItemsPack.h"
#include "host/ui/ItemCell.h"
#include "host/ui/UICallbacks.h"
#include "protocol/Keys.h"
#include "protocol/equipment/Messages.h"
#include "protocol/equipment/Tables.h"
#include "tests/support/HostTest.h"
#include "tests/support/Records.h"

namespace {
using namespace equip_tables;
using testsupport::Put16;
using testsupport::Put32;

// kOtherEquipId differs from kEquipId so that a reply can be tied to the equipment it was cast
// for.
constexpr int kEquipId = 15001001, kOtherEquipId = 15001002;
// Records carry both keys but a row is added only for the first, so each bless entry gives one
// line and not two.
constexpr int kRangeKey1 = 7701, kRangeKey2 = 7702;
constexpr int kEquipCell = 5, kOtherCell = 6, kCharmCell = 9;
constexpr int kDialogCell = 1652;

// One bless entry. Kind 2 is shown as a percentage, kind 1 as a plain value.
struct stEntry {
  int nAttr, nKind, nValue;
};

// The range row of a key with {attribute, base} entries.
std::string RangeRow(int nKey, std::vector<std::pair<int, int>> bases) {
  // Entries that are not given stay zero, as does the rest of the row.
  std::string row(bless_range::kRowSize, '\0');
  Put32(row, 0, nKey);
  for (std::size_t j = 0; j < bases.size(); ++j) {
    const std::size_t nAt = bless_range::kEntries + bless_range::kEntrySize * j;
    row[nAt + bless_range::kEntryAttr] = static_cast<char>(bases[j].first);
    Put16(row, nAt + bless_range::kEntryBase, bases[j].second);
  }
  return row;
}

// The line of an entry in a range of base B.
std::string Line(const char* szName, const std::string& strValue, int nBase) {
  // A base of 50 gives the range 30-80. The line ends with a backslash and an n as two characters,
  // the form the script text is compared in.
  char szLine[160];
  std::snprintf(szLine, sizeof szLine, "%s%-12s＋%-5s(%d-%d)\\n", HeaderText(6), szName, strValue.c_str(),
                nBase * 60 / 100, nBase * 160 / 100);
  return szLine;
}

// Runs the real module against scripted answers. A test usually opens the dialog, puts an
// equipment into the bag, places it, picks charms and confirms; requests, reminders and script
// calls are then read from the recorder and the Lua table shown.
class EquipGodBlessCastTest : public testsupport::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Kept so that a test can change single answers after the start.
    m_pItemLogic = &Host().AddStandIn(keys::kItemwise)->Answers();
    m_pItemLogic->Set("GetItemType", 2);
    // These two amounts are just enough for a cast with the default record; with 399 in place of
    // 400 the cast is refused with reminder 20175.
    m_pItemLogic->Set("GetMoney3", 600);
    m_pItemLogic->Set("GetMoney4", 400);
    // The last part of the key tells bound charms (0) from unbound ones (1), and -1 means none was
    // found. By default the bag thus holds unbound charms only.
    m_pItemLogic->Set("FindItemIndex.197.0", -1);
    m_pItemLogic->Set("FindItemIndex.197.1", kCharmCell);
    m_pItemLogic->SetText("GetIdName", "攻击");
    m_pItemLogic->SetText("GetColoredItemName", "/C05天赐铸造符/C00");
    Lua("host.add_container(1, 0, 120)");
    Host().ResourceMgr().AddTable(bless_range::kTable, static_cast<int>(bless_range::kRowSize))
        .AddRow(RangeRow(kRangeKey1, {{9, 10}, {21, 50}}));
    // Has to be set before a test calls PutEquip, which hands this record to the item unless it is
    // given another.
    m_record = EquipRecord(197);
    // Runs before the module starts and looks up its neighbours, so a derived fixture can still
    // take one of them away.
    BeforeStart();
    LoadAndStart("Gearwright");
    // The script side of the dialog, reduced to keeping its arguments. The open function has to
    // call back lua_EquipGodBlessCast_OpenUI, since that call is what opens the dialog in the
    // module.
    Lua(R"(
      shown = {}
      function OnOpenGodBlessCastDlg(n) shown.open = n; lua_EquipGodBlessCast_OpenUI() end
      function OnShowCurrentGodBless(text, tag) shown.current = text; shown.tag = tag end
      function OnShowLatestGodBless(text) shown.latest = text end
      function OnShowChooseCharm(text) shown.charm = text end
      function OnShowGodBlessBtn(n) shown.btn = n end
      function EnableGodBlessButton(n) shown.enable = n end
    )");
  }

  virtual void BeforeStart() {}
  // The sub type chooses the charm the equipment needs. 0 means it takes none, which makes placing
  // it fail.
  static std::string EquipRecord(int nCharmSubType) {
    std::string record(1938, '\0');
    Put16(record, equip_record::kBlessCharmSubType, nCharmSubType);
    Put32(record, equip_record::kBlessRangeKey1, kRangeKey1);
    Put32(record, equip_record::kBlessRangeKey2, kRangeKey2);
    return record;
  }
  // An equipment in a bag cell with its current bless.
  IItemInstance* PutEquip(int nIndex, std::vector<stEntry> bless, bool bBound = false, int nId = kEquipId,
                          const std::string* pRecord = nullptr, int nCount = -1) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().PutItem(1, 0, nIndex, nId, 1, 2);
    EXPECT_NE(pItem, nullptr);
    // The id is at byte 10, the bound flag at 15, and the equipment block starts at 16, so the
    // block's offsets are added to 16.
    std::string data(299, '\0');
    Put32(data, 10, nId);
    data[14] = 1;
    data[15] = bBound ? 1 : 0;
    // A given nCount replaces the real number of entries, which lets a test store a count larger
    // than the data behind it.
    data[16 + equip_block::kBlessCount] = static_cast<char>(nCount >= 0 ? nCount : static_cast<int>(bless.size()));
    for (std::size_t i = 0; i < bless.size(); ++i) {
      const std::size_t nAt = 16 + equip_block::kBlessEntries + 4 * i;
      data[nAt] = static_cast<char>(bless[i].nAttr);
      data[nAt + 1] = static_cast<char>(bless[i].nKind);
      Put16(data, nAt + 2, bless[i].nValue);
    }
    pItem->SetData(data.data(), static_cast<int>(data.size()));
    Host().Pack<harness::CItemsPack>().GiveRecord(pItem, pRecord != nullptr ? *pRecord : m_record);
    return pItem;
  }
  IEquipGodBlessCast* Module() { return ModuleAs<IEquipGodBlessCast>(Host().Module(keys::kEquipGodBlessCast)); }
  void Open() { Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, equip::kNpcGodBlessCast); }
  // Sends the drop of a bag cell onto the dialog cell. The result is 1 when the module took the
  // event, which does not mean the item was placed.
  int Place(int nIndex) { return Host().SendEvent(3300, 20, 1, nIndex, kDialogCell); }
  int Confirm(int nAnswer) { return Host().SendEvent(equip::EVC_CONFIRM, equip::EV_BOX_ANSWER, nAnswer); }
  // Picks the unbound charms at the prompt (the host confirms at the next frame).
  void ChooseUnbound() {
    // The prompt is known by the id -2. Without the frame behind it the choice would not have
    // reached the module yet.
    Lua("host.answer_choice(-2, 0)");
    Host().Frame(10);
  }
  std::vector<std::string> Requests() {
    std::vector<std::string> bodies;
    // Returns the bodies in sending order since the recorder was last emptied, and checks on the
    // way that each used the route of this NPC function.
    for (const harness::RecordedCall& call : Calls("EquipRoute", "Send")) {
      EXPECT_EQ(call.Int("route"), equip::kNpcGodBlessCast);
      bodies.push_back(call.Bytes("body"));
    }
    return bodies;
  }
  // Fills the rest of the request with zeros, so a comparison covers the full length and not just
  // the head.
  static std::string Record(std::vector<int> head) {
    std::string body(equip::kEquipOpReqSize, '\0');
    for (std::size_t i = 0; i < head.size(); ++i) body[i] = static_cast<char>(head[i]);
    return body;
  }
  int Reply(int nOp, int nErr, const std::string& data = "") {
    // A reply starts with the 16-bit error, then the operation; data such as the latest bless
    // follows from byte 3.
    std::string body(3, '\0');
    Put16(body, 0, nErr);
    body[2] = static_cast<char>(nOp);
    return Host().DeliverMessage(equip::MSG_EQUIP_OP, body + data);
  }
  // The latest bless of a cast reply: count, two entries.
  static std::string Latest(int nCount, std::vector<stEntry> entries) {
    // The size is fixed whatever the count says, and entries past the second are left out. Entries
    // take four bytes from byte 1, so the second begins at 5.
    std::string data(equip::godbless::kLatestSize, '\0');
    data[0] = static_cast<char>(nCount);
    for (std::size_t i = 0; i < entries.size() && i < 2; ++i) {
      data[1 + 4 * i] = static_cast<char>(entries[i].nAttr);
      data[2 + 4 * i] = static_cast<char>(entries[i].nKind);
      Put16(data, 3 + 4 * i, entries[i].nValue);
    }
    return data;
  }
  int DrawCell() {
    stItemCell cell;
    // The cell's middle is 100 + 36 / 2 = 118 and 40 + 30 / 2 = 55, the point where the effect is
    // expected.
    cell.x = 100;
    cell.y = 40;
    cell.nWidth = 36;
    cell.nHeight = 30;
    cell.nContainer = kDialogCell;
    return Host().Callback(UICB_DRAW_CELL, kDialogCell, &cell);
  }
  std::vector<int> Reminders() {
    std::vector<int> ids;
    for (const harness::RecordedCall& call : Calls("RemindSystem", "ShowRemind")) ids.push_back(call.Int("id"));
    return ids;
  }
  // Returns -1 for an empty cell, so a lost item is not mistaken for one whose references were
  // given back.
  int RefCount(int nIndex) {
    IItemInstance* pItem = Host().Pack<harness::CItemsPack>().Items().GetItem(1, 0, nIndex);
    return pItem != nullptr ? pItem->GetField(4) : -1;
  }
  // Opens the dialog and places an unbound equipment with one bless
  // entry; the player then picks the unbound charms.
  void OpenAndPlace() {
    // The dialog must be open before the drop, as a closed one does not take it. The recorder is
    // emptied at the end, so tests see only what they cause themselves.
    Open();
    PutEquip(kEquipCell, {{21, 2, 7}});
    Place(kEquipCell);
    ChooseUnbound();
    Host().Recorder().Clear();
  }

  // Not owned: it points at the answers of the module added to the host.
  harness::CAnswers* m_pItemLogic = nullptr;
  std::string m_record;
};

TEST_F(EquipGodBlessCastTest, StartFindsItsModulesInOrderAndRegistersTheDialog) {
  // The other tools start too: the bless casting's lookups are one run of them.
  std::string strFound;
  // Joins the keys in call order. Searching for one long piece checks both the order and that no
  // other lookup comes between.
  for (const harness::RecordedCall& call : Calls("ModuleMgr", "FindModule")) strFound += call.Text("key") + ",";
  EXPECT_NE(strFound.find("GameUI,Castmoor.ActorMgr,Itemwise,ItemSystem,RemindSystem,ResourceMgr,EffectMgr,InfoSystem,"),
            std::string::npos);
  const int nId = Host().Module(keys::kEquipGodBlessCast)->GetId();
  std::vector<std::pair<int, int>> callbacks;
  for (const harness::RecordedCall& call : Calls("UI", "RegisterCallback")) {
    if (call.Int("module") != nId) continue;
    callbacks.push_back({static_cast<int>(call.Int("kind")), static_cast<int>(call.Int("element"))});
  }
  // The last entry registers for element 1, the bag, which lets a click on a bag cell place its
  // item.
  EXPECT_EQ(callbacks, (std::vector<std::pair<int, int>>{{31, kDialogCell}, {17, kDialogCell}, {10, kDialogCell},
                                                          {15, kDialogCell}, {15, 1}}));
  std::vector<std::string> functions;
  for (const harness::RecordedCall& call : Calls("UI", "RegisterScriptFunc")) {
    if (call.Int("module") == nId) functions.push_back(call.Text("name"));
  }
  EXPECT_EQ(functions, (std::vector<std::string>{"lua_EquipGodBlessCast_OpenUI", "lua_EquipGodBlessCast_CloseUI"}));
}

TEST_F(EquipGodBlessCastTest, TheNpcFunctionOpensTheDialogThroughItsScript) {
  // 91 is a different NPC function, so neither the event nor the dialog may follow.
  Host().SendEvent(equip::EVC_NPC, equip::EV_NPC_FUNCTION, 0, 91);
  EXPECT_TRUE(UiEventTexts(477).empty());
  EXPECT_FALSE(Module()->IsDlgOpen());
  Open();
  EXPECT_EQ(UiEventTexts(477), std::vector<std::string>{"1"});
  // The module counts as open through the script: event 477 runs OnOpenGodBlessCastDlg, which
  // calls back into the module.
  EXPECT_TRUE(Module()->IsDlgOpen());
  Lua("lua_EquipGodBlessCast_CloseUI()");
  EXPECT_FALSE(Module()->IsDlgOpen());
}

TEST_F(EquipGodBlessCastTest, PlacingShowsTheCurrentBlessAndAsksForTheCharm) {
  Open();
  PutEquip(kEquipCell, {{21, 2, 7}});
  EXPECT_EQ(Place(kEquipCell), 1);
  EXPECT_EQ(LuaString("shown.current"), Line("攻击", "7%", 50));
  EXPECT_EQ(LuaString("shown.tag"), "/C011000");
  EXPECT_EQ(LuaString("shown.latest"), "");
  EXPECT_EQ(LuaNumber("shown.btn"), 1);
  EXPECT_EQ(LuaNumber("shown.enable"), 1);
  // Placing leaves the item in the bag and marks it with one reference.
  EXPECT_EQ(RefCount(kEquipCell), 1);
  const auto prompts = Calls("InfoSystem", "ShowChoice");
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].Int("id"), -2);
  EXPECT_EQ(prompts[0].Text("text"), "\\n\\n使用已绑定的天赐铸造符进行天赐铸造，铸造后的装备将变成绑定。");
  EXPECT_EQ(prompts[0].Text("choice1"), "优先使用/C20已绑定/C00的天赐铸造符");
  EXPECT_EQ(prompts[0].Text("choice2"), "使用/C20未绑定/C00的天赐铸造符");
  ChooseUnbound();
  EXPECT_EQ(LuaString("shown.charm"), "当前使用材料：/C05天赐铸造符/C00×1");
  // The charm's name is asked for by an item id that follows from the sub type and the choice:
  // 20497010 here for 197 and unbound, 20301011 for 246 and bound in the next test.
  EXPECT_EQ(Calls("Itemwise", "GetColoredItemName").back().Int("id"), 20497010);
  // Closing the prompt leaves no charm chosen.
  Lua("host.close_choice(-2)");
  EXPECT_EQ(LuaString("shown.charm"), "当前使用材料：未选择铸造材料");
}

TEST_F(EquipGodBlessCastTest, ABoundEquipmentPrefersBoundCharmsWithoutAPrompt) {
  Open();
  const std::string record246 = EquipRecord(246);
  // Only the bound charm of sub type 246 is given a cell, and that cell, 12, must turn up in the
  // request.
  m_pItemLogic->Set("FindItemIndex.246.0", 12);
  PutEquip(kEquipCell, {{21, 1, 4}}, true, kEquipId, &record246);
  Place(kEquipCell);
  EXPECT_TRUE(Calls("InfoSystem", "ShowChoice").empty());
  EXPECT_EQ(LuaString("shown.tag"), "/C012000");
  EXPECT_EQ(LuaString("shown.charm"), "优先使用材料：/C05天赐铸造符/C00×1");
  EXPECT_EQ(Calls("Itemwise", "GetColoredItemName").back().Int("id"), 20301011);
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
  // The fourth byte is the charm's bag cell and the eighth the equipment's.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({15, 1, 0xFF, 12, 1, 1, 0xFF, kEquipCell, 1})});
}

TEST_F(EquipGodBlessCastTest, CastingSendsTheExactRecordOnceUntilItsReply) {
  OpenAndPlace();
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
  // The second confirmation is taken as well but sends nothing, because the first request still
  // waits for its reply.
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
  const std::string cast = Record({15, 1, 0xFF, kCharmCell, 1, 1, 0xFF, kEquipCell, 1});
  EXPECT_EQ(Requests(), std::vector<std::string>{cast});
  // The host sends the record as message 22; an error answers it.
  EXPECT_EQ(Calls("EquipRoute", "Send").at(0).Int("msg"), 22);
  // An error ends the wait just as a success would, otherwise one failed cast would block the
  // dialog.
  EXPECT_EQ(Reply(15, 4711), 1);
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
  EXPECT_EQ(Requests(), (std::vector<std::string>{cast, cast}));
}

TEST_F(EquipGodBlessCastTest, RefusalsSendNothingAndShowTheirReminder) {
  struct Case {
    const char* szWhat;
    int nMoney4;
    int nBoundCell, nUnboundCell;
    bool bBoundEquip;
    int nRemind;  // 0: the cast goes out with the charm cell below
    int nSentCharm;
  };
  // An unbound equipment uses the kind picked at the prompt and nothing else, so bound charms
  // alone do not help it. A bound equipment prefers bound charms and falls back on unbound ones,
  // so with both present cell 3 is sent.
  const Case cases[] = {
      {"no charm", 400, -1, -1, false, 20176, 0},
      {"too little silver", 399, -1, kCharmCell, false, 20175, 0},
      {"just enough silver", 400, -1, kCharmCell, false, 0, kCharmCell},
      {"unbound only, bound charms only", 400, 3, -1, false, 20176, 0},
      {"bound first, unbound charms only", 400, -1, kCharmCell, true, 0, kCharmCell},
      {"bound first, both", 400, 3, kCharmCell, true, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    m_pItemLogic->Set("GetMoney4", c.nMoney4);
    m_pItemLogic->Set("FindItemIndex.197.0", c.nBoundCell);
    m_pItemLogic->Set("FindItemIndex.197.1", c.nUnboundCell);
    Open();
    PutEquip(kEquipCell, {{21, 2, 7}}, c.bBoundEquip);
    Place(kEquipCell);
    // A bound equipment shows no prompt, so there is nothing to answer.
    if (!c.bBoundEquip) ChooseUnbound();
    Host().Recorder().Clear();
    EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
    if (c.nRemind != 0) {
      EXPECT_EQ(Reminders(), std::vector<int>{c.nRemind});
      EXPECT_TRUE(Requests().empty());
    } else {
      EXPECT_TRUE(Reminders().empty());
      EXPECT_EQ(Requests(), std::vector<std::string>{Record({15, 1, 0xFF, c.nSentCharm, 1, 1, 0xFF, kEquipCell, 1})});
      // Answers the cast with an error so that the next case is not held back by a request still
      // waiting.
      Reply(15, 1);
    }
    // Closing gives the equipment back; otherwise the next case would start with a filled dialog.
    Lua("lua_EquipGodBlessCast_CloseUI()");
  }
}

TEST_F(EquipGodBlessCastTest, WithoutAChosenCharmTheConfirmationAsksAgain) {
  Open();
  // Even with an empty cell.
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessCast), 1);
  // The prompt comes before the check for a placed equipment, so it appears with an empty cell
  // too.
  EXPECT_EQ(Calls("InfoSystem", "ShowChoice").size(), 1u);
  PutEquip(kEquipCell, {{21, 2, 7}});
  Place(kEquipCell);
  // Placing has already shown a prompt of its own. Emptying the recorder leaves the one raised by
  // the confirmation to be counted.
  Host().Recorder().Clear();
  Confirm(equip::kAnswerGodBlessCast);
  EXPECT_EQ(Calls("InfoSystem", "ShowChoice").size(), 1u);
  EXPECT_TRUE(Requests().empty());
  // An answer that belongs to another box is not taken and goes on to other modules.
  EXPECT_EQ(Confirm(66299), 0);
}

TEST_F(EquipGodBlessCastTest, ASuccessPlaysTheEffectAndShowsTheResultAtTheFirstDrawAfterASecond) {
  OpenAndPlace();
  Confirm(equip::kAnswerGodBlessCast);
  // The reply starts the effect but does not show the result yet; the draw does that once the time
  // is over.
  EXPECT_EQ(Reply(15, 0, Latest(1, {{21, 2, 9}})), 1);
  const auto created = Calls("EffectMgr", "CreateEffect");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].Text("file"), "TX60_31103.eff");
  EXPECT_EQ(created[0].Int("mode"), 0);
  EXPECT_EQ(created[0].Int("loop"), -1);
  EXPECT_EQ(created[0].Int("layer"), 80);
  EXPECT_EQ(Calls("EffectMgr", "EffectFunc.Prepare").size(), 1u);
  ASSERT_EQ(Calls("EffectMgr", "Play").size(), 1u);
  EXPECT_TRUE(UiEventTexts(481).empty());

  // Not drawn for a while: nothing is shown; drawn at 500 ms: the effect follows the cell.
  Host().Frame(500);
  EXPECT_EQ(DrawCell(), 1);
  const auto moved = Calls("EffectMgr", "SetPos");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].Int("x"), 118);
  EXPECT_EQ(moved[0].Int("y"), 55);
  EXPECT_TRUE(UiEventTexts(481).empty());
  Host().Frame(3000);
  // Drops the events of placing, so the single 480 below comes from the result alone.
  Host().Recorder().Clear();
  DrawCell();
  EXPECT_EQ(LuaString("shown.latest"), Line("攻击", "9%", 50));
  EXPECT_EQ(LuaNumber("shown.btn"), 2);
  EXPECT_EQ(LuaNumber("shown.enable"), 1);
  EXPECT_EQ(UiEventTexts(480).size(), 1u);
  // A further draw must not show the result again, so event 481 stays at one.
  DrawCell();
  EXPECT_EQ(UiEventTexts(481).size(), 1u);
}

TEST_F(EquipGodBlessCastTest, AnErrorShowsOnlyItsReminderAndForeignRepliesAreNotTaken) {
  OpenAndPlace();
  Confirm(equip::kAnswerGodBlessCast);
  Host().Recorder().Clear();
  EXPECT_EQ(Reply(15, 12345), 1);
  EXPECT_EQ(Reminders(), std::vector<int>{12345});
  EXPECT_TRUE(Calls("EffectMgr").empty());
  // Long enough for a result to appear if the error had wrongly started one.
  Host().Frame(2000);
  DrawCell();
  EXPECT_TRUE(UiEventTexts(481).empty());
  // Operations of other tools return 0, and their error 500 is not shown by this module: the
  // reminder list stays as it was.
  EXPECT_EQ(Reply(3, 500), 0);
  EXPECT_EQ(Reply(26, 0), 0);
  EXPECT_EQ(Reminders(), std::vector<int>{12345});
  // An error of its own reaches the player after the dialog closed too.
  Lua("lua_EquipGodBlessCast_CloseUI()");
  EXPECT_EQ(Reply(27, 777), 1);
  EXPECT_EQ(Reminders(), (std::vector<int>{12345, 777}));
  // The message event without any data behind it is refused and not read.
  EXPECT_EQ(Host().SendEvent(2700, equip::MSG_EQUIP_OP, 0, 0), 0);
}

TEST_F(EquipGodBlessCastTest, TheLatestBlessIsAppliedOnceForThePlacedEquipment) {
  OpenAndPlace();
  // Nothing to apply before a cast result.
  EXPECT_EQ(Confirm(equip::kAnswerGodBlessApply), 1);
  EXPECT_TRUE(Requests().empty());
  Confirm(equip::kAnswerGodBlessCast);
  Reply(15, 0, Latest(1, {{21, 2, 9}}));
  Host().Recorder().Clear();
  // Two confirmations give one request, since applying also waits for its reply.
  Confirm(equip::kAnswerGodBlessApply);
  Confirm(equip::kAnswerGodBlessApply);
  // The apply request names the equipment's cell in the fourth byte and carries no charm.
  EXPECT_EQ(Requests(), std::vector<std::string>{Record({27, 1, 0xFF, kEquipCell, 1, 2})});
  // Cleared so that the empty text below has to come from a new script call and not from an older
  // one.
  Lua("shown.latest = nil");
  EXPECT_EQ(Reply(27, 0), 1);
  EXPECT_EQ(LuaString("shown.latest"), "");
  EXPECT_EQ(LuaNumber("shown.btn"), 1);
  EXPECT_EQ(UiEventTexts(480).size(), 1u);
  // After a successful apply the latest bless is used up, so the number of requests stays at one.
  Confirm(equip::kAnswerGodBlessApply);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(EquipGodBlessCastTest, ASwappedEquipmentDropsTheStaleResult) {
  OpenAndPlace();
  PutEquip(kOtherCell, {{21, 2, 3}}, false, kOtherEquipId);
  Confirm(equip::kAnswerGodBlessCast);
  // Another equipment takes the cell before the reply.
  Place(kOtherCell);
  EXPECT_EQ(RefCount(kEquipCell), 0);
  EXPECT_EQ(RefCount(kOtherCell), 1);
  // The reply belongs to the equipment the cast was sent for. As that one has left the cell, no
  // effect starts and there is nothing to apply; the one request counted below is the cast.
  Reply(15, 0, Latest(1, {{21, 2, 9}}));
  EXPECT_TRUE(Calls("EffectMgr", "CreateEffect").empty());
  Confirm(equip::kAnswerGodBlessApply);
  EXPECT_EQ(Requests().size(), 1u);
  // A result that was shown belongs to its equipment alone as well.
  ChooseUnbound();
  Confirm(equip::kAnswerGodBlessCast);
  Reply(15, 0, Latest(1, {{21, 2, 9}}));
  // This time the swap happens after the success, while the effect is still running, so the
  // waiting result has to be dropped with it.
  Place(kEquipCell);
  Host().Recorder().Clear();
  Host().Frame(2000);
  DrawCell();
  EXPECT_TRUE(UiEventTexts(481).empty());
  Confirm(equip::kAnswerGodBlessApply);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EquipGodBlessCastTest, PlacingRefusesWhatCannotBeCast) {
  struct Case {
    const char* szWhat;
    int nKind;
    int nLock;
    int nCharmSubType;
    int nRemind;  // 0: placed
  };
  // Lock state 1 refuses the item, while state 2, where the lock is running out, still lets it be
  // placed.
  const Case cases[] = {
      {"not equipment", 1, 0, 197, 54136},
      {"time-locked", 2, 1, 197, 20158},
      {"no charm kind", 2, 0, 0, 55104},
      {"unlocking", 2, 2, 197, 0},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szWhat);
    Host().Recorder().Clear();
    m_pItemLogic->Set("GetTimeLockState", c.nLock);
    m_pItemLogic->Set("GetItemType", c.nKind);
    const std::string record = EquipRecord(c.nCharmSubType);
    PutEquip(kEquipCell, {{21, 2, 7}}, false, kEquipId, &record);
    m_pItemLogic->Set("GetItemType", 2);
    EXPECT_EQ(Place(kEquipCell), 1);
    EXPECT_EQ(Reminders(), c.nRemind != 0 ? std::vector<int>{c.nRemind} : std::vector<int>{});
    // Event 480 marks a placement, so a refused item must not raise it.
    EXPECT_EQ(UiEventTexts(480).size(), c.nRemind != 0 ? 0u : 1u);
  }
  // An empty cell and a cell outside the bag place nothing, silently.
  Host().Recorder().Clear();
  // 77 is an empty cell of the bag. -3 and 100000 lie outside its 120 cells and must be turned
  // away before they are used as an index.
  EXPECT_EQ(Place(77), 1);
  EXPECT_EQ(Place(-3), 1);
  EXPECT_EQ(Place(100000), 1);
  EXPECT_TRUE(Reminders().empty());
  EXPECT_TRUE(UiEventTexts(480).empty());
  // A stack placed elsewhere already stays where it is.
  Lua("lua_EquipGodBlessCast_CloseUI()");
  // Sets the reference by hand, as if another window held the item. It then may not be placed a
  // second time.
  Host().Pack<harness::CItemsPack>().Items().GetItem(1, 0, kEquipCell)->SetField(4, 1);
  Host().Recorder().Clear();
  Open();
  Place(kEquipCell);
  EXPECT_TRUE(UiEventTexts(480).empty());
}

TEST_F(EquipGodBlessCastTest, TheDialogCellTakesDropsClicksAndHoversOnlyWhileOpen) {
  PutEquip(kEquipCell, {{21, 2, 7}});
  stCellRef click;
  click.nContainer = 1;
  click.nIndex = kEquipCell;
  // While the dialog is closed the click is not taken, so the bag keeps its usual behaviour.
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, 1, &click), 0);
  EXPECT_EQ(Place(kEquipCell), 0);
  EXPECT_TRUE(UiEventTexts(480).empty());
  Open();
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, 1, &click), 1);
  EXPECT_EQ(UiEventTexts(480).size(), 1u);
  stHoverRecord hover;
  hover.nContainer = kDialogCell;
  EXPECT_EQ(Host().Callback(UICB_HOVER, kDialogCell, &hover), 1);
  // The sum of 3 stands for the three flags being set to 1 each.
  EXPECT_EQ(hover.bCanPickUp + hover.bShowTip + hover.bElementTip, 3);
  stTooltipRecord tip;
  tip.nContainer = kDialogCell;
  // A text left in the record must be emptied, so the dialog cell does not show the tip of
  // something else.
  tip.szText[0] = 'x';
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kDialogCell, &tip), 1);
  EXPECT_EQ(tip.szText[0], 0);
  EXPECT_EQ(Host().Callback(UICB_TOOLTIP, kDialogCell, nullptr), 1);
  // A click on the cell clears it and lets the click go on.
  stCellRef cellClick;
  cellClick.nContainer = kDialogCell;
  Host().Recorder().Clear();
  // Returns 0 although it clears the cell, so the click still reaches the handlers behind it.
  EXPECT_EQ(Host().Callback(UICB_CELL_USE, kDialogCell, &cellClick), 0);
  EXPECT_EQ(UiEventTexts(479), std::vector<std::string>{"0"});
  // Fills the cell again so that the drag below has something to clear.
  Host().Callback(UICB_CELL_USE, 1, &click);
  // Dragging the cell out clears the dialog.
  Host().Recorder().Clear();
  EXPECT_EQ(Host().SendEvent(3300, 20, kDialogCell, 0, 1), 1);
  EXPECT_EQ(UiEventTexts(479), std::vector<std::string>{"0"});
  EXPECT_EQ(LuaString("shown.current"), "");
  EXPECT_EQ(LuaString("shown.charm"), "");
  EXPECT_EQ(RefCount(kEquipCell), 0);
  // With no equipment in the cell the draw is not taken.
  EXPECT_EQ(DrawCell(), 0);
}

TEST_F(EquipGodBlessCastTest, NamesWithQuotesAndBrokenCharactersReachTheScriptIntact) {
  m_pItemLogic->SetText("GetIdName", "a'b\\c");
  // The last byte, 0xB0, leads a pair whose second byte never comes. It has to be cut off, or it
  // would swallow the next byte of the text; quotes and backslashes must pass unchanged.
  m_pItemLogic->SetText("GetColoredItemName", "x\"y'\xB0");
  OpenAndPlace();
  EXPECT_TRUE(Calls("UI", "ScriptError").empty());
  EXPECT_EQ(LuaString("shown.charm"), "当前使用材料：x\"y'×1");
  Host().Recorder().Clear();
  // Placed once more because OpenAndPlace emptied the recorder, and script errors of the placing
  // are to be seen here.
  Place(kEquipCell);
  EXPECT_TRUE(Calls("UI", "ScriptError").empty());
  EXPECT_EQ(LuaString("shown.current"), Line("a'b\\c", "7%", 50));
}

TEST_F(EquipGodBlessCastTest, CountsBeyondTheirRoomAreCut) {
  Open();
  // A current count of 127 reads the three entries that fit.
  PutEquip(kEquipCell, {{21, 2, 1}, {21, 2, 2}, {21, 2, 3}}, false, kEquipId, nullptr, 127);
  Place(kEquipCell);
  EXPECT_EQ(LuaString("shown.current"), Line("攻击", "1%", 50) + Line("攻击", "2%", 50) + Line("攻击", "3%", 50));
  ChooseUnbound();
  Confirm(equip::kAnswerGodBlessCast);
  // 200 is beyond a signed byte. Two lines are expected, so the count must not be taken as
  // negative and has to be held to the two entries of a reply.
  Reply(15, 0, Latest(200, {{21, 2, 8}, {21, 1, 9}}));
  Host().Frame(1500);
  DrawCell();
  EXPECT_EQ(LuaString("shown.latest"), Line("攻击", "8%", 50) + Line("攻击", "9 ", 50));
}

TEST_F(EquipGodBlessCastTest, ClosingAndTheReleaseLeaveNothingBehind) {
  OpenAndPlace();
  const int nLive = static_cast<int>(LuaNumber("host.item_counts().live"));
  Lua("lua_EquipGodBlessCast_CloseUI()");
  EXPECT_EQ(RefCount(kEquipCell), 0);
  // Placing created one item of its own for the dialog cell, and closing has to release exactly
  // that one.
  EXPECT_EQ(LuaNumber("host.item_counts().live"), nLive - 1);
  Open();
  Place(kEquipCell);
  ChooseUnbound();
  Confirm(equip::kAnswerGodBlessCast);
  Reply(15, 0, Latest(1, {{21, 2, 9}}));
  // The handle is read before the recorder is emptied, as it is needed to find the matching stop
  // below.
  const int nHandle = static_cast<int>(Calls("EffectMgr", "Play").at(0).Int("handle"));
  Host().Recorder().Clear();
  // Stops the host with the dialog open and the effect running, the state in which the most has to
  // be given back.
  Host().Stop();
  const int nId = Host().Module(keys::kEquipGodBlessCast)->GetId();
  bool bUnregistered = false;
  for (const harness::RecordedCall& call : Calls("UI", "UnregisterAll")) bUnregistered |= call.Int("module") == nId;
  EXPECT_TRUE(bUnregistered);
  // The other tools stop their own effects; the cast effect is stopped once.
  int nStops = 0;
  // Adds 1 for each stop of this handle, so a second stop would show as 2.
  for (const harness::RecordedCall& call : Calls("EffectMgr", "Stop")) nStops += call.Int("handle") == nHandle;
  EXPECT_EQ(nStops, 1);
  EXPECT_EQ(RefCount(kEquipCell), 0);
  EXPECT_EQ(LuaNumber("host.item_counts().effects"), 0);
  EXPECT_EQ(LuaString("table.concat(host.entered_states(), ',')"), "");
}

// The same fixture with the effect module taken away before the start. It shows which parts of the
// dialog go on without it.
class EquipGodBlessCastWithoutEffectsTest : public EquipGodBlessCastTest {
 protected:
  void BeforeStart() override { Host().RemoveKey(keys::kEffectMgr); }
};

TEST_F(EquipGodBlessCastWithoutEffectsTest, TheCastGoesOutButNoResultIsShown) {
  // The start must report the absent module once, not once for each use.
  std::vector<std::string> reports;
  for (const std::string& strText : LogTexts("MistvaleLog")) {
    if (strText.find("godbless") != std::string::npos) reports.push_back(strText);
  }
  EXPECT_EQ(reports.size(), 1u);
  OpenAndPlace();
  Confirm(equip::kAnswerGodBlessCast);
  // The reply is still taken. The result depends on the effect's course, so neither a draw nor the
  // passing of time brings it up.
  EXPECT_EQ(Reply(15, 0, Latest(1, {{21, 2, 9}})), 1);
  Host().Frame(2000);
  DrawCell();
  EXPECT_TRUE(UiEventTexts(481).empty());
  // The apply still goes out: the server holds the latest bless.
  Confirm(equip::kAnswerGodBlessApply);
  // The cast and the apply together make two: the apply depends on the successful reply, not on
  // the result having been shown.
  EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace

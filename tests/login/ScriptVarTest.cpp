// Script values read from and written back to the UI's Lua globals.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "login/text/ScriptVar.h"
#include "tests/support/HostTest.h"

namespace {

// Moves values between Lua globals and C++ variable objects and checks both directions. A test
// sets a global with a Lua snippet, loads it through an object of the same name, and inspects the
// kind, value and error flag. Storing works the other way and depends on what the global holds at
// that moment. The last tests cover cyclic tables, long keys and values that come from a script
// file.
class ScriptVarTest : public testsupport::HostTest {
 protected:
  IScript* Script() { return &Host().Script(); }
};

// The fifth element is nil, so reading ends there and the 6 behind it is not counted: four
// elements, not six. A table with list elements becomes an array, one with named keys a table.
TEST_F(ScriptVarTest, ArrayReadsElementsByKindAndStopsAtAHole) {
  Lua("list = { 2.5, 'two', { 7, 8 }, { k = 'v' }, nil, 6 }");
  CVarArray list("list");
  list.LoadGlobal(Script());
  EXPECT_FALSE(list.HasError());
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(0)->GetType(), VAR_FLOAT);
  // Names keep Lua's numbering from 1, while GetAt counts from 0.
  EXPECT_EQ(list.GetAt(0)->GetName(), "1");
  EXPECT_EQ(list.GetAt(1)->GetType(), VAR_STRING);
  EXPECT_EQ(list.GetAt(2)->GetType(), VAR_ARRAY);
  EXPECT_EQ(list.GetAt(3)->GetType(), VAR_TABLE);
  EXPECT_EQ(list.GetAt(3)->GetName(), "4");
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(4), nullptr);
}

TEST_F(ScriptVarTest, TableKeysAndBadMembers) {
  // A boolean member is skipped silently; numbers become decimal keys.
  Lua("t = { name = 'x', flag = true, [3] = 'three', [2.7] = 'two', f = print }");
  CVarTable t("t");
  t.LoadGlobal(Script());
  EXPECT_FALSE(t.HasError());
  EXPECT_EQ(t.GetMember("flag"), nullptr);
  ASSERT_NE(t.GetMember("3"), nullptr);
  EXPECT_EQ(static_cast<CVarString*>(t.GetMember("3"))->GetValue(), "three");
  // The key 2.7 loses its fraction and becomes "2", so it does not collide with "3".
  ASSERT_NE(t.GetMember("2"), nullptr);
  ASSERT_NE(t.GetMember("f"), nullptr);
  EXPECT_EQ(t.GetMember("f")->GetType(), VAR_FUNC);
  // A boolean key ends the reading with the error set; nothing crashes.
  Lua("b = { [true] = 1 }");
  CVarTable b("b");
  b.LoadGlobal(Script());
  EXPECT_TRUE(b.HasError());
}

// GetFloat yields a whole number. Rounding down would make -2.9 into -3; the expected -2 shows
// truncation. NaN (0/0) becomes 0, and a string holding a number is converted.
TEST_F(ScriptVarTest, FloatTruncatesTowardsZeroAndClamps) {
  struct Case {
    const char* szLua;
    int nExpected;
  } cases[] = {{"2.9", 2}, {"-2.9", -2}, {"1e300", INT_MAX}, {"-1e300", INT_MIN}, {"0/0", 0}, {"'12'", 12}};
  for (const Case& c : cases) {
    Lua(std::string("v = ") + c.szLua);
    CVarFloat v("v");
    v.LoadGlobal(Script());
    EXPECT_FALSE(v.HasError()) << c.szLua;
    EXPECT_EQ(v.GetFloat(), c.nExpected) << c.szLua;
  }
  // A table has no numeric reading, so this is an error and not a 0.
  Lua("v = {}");
  CVarFloat v("v");
  v.LoadGlobal(Script());
  EXPECT_TRUE(v.HasError());
}

// A store needs a global of the matching kind. A refusal sets the error and leaves the old value,
// even for a text stored over a number, which Lua itself would convert.
TEST_F(ScriptVarTest, StoreGlobalNeverOverwritesAnotherKind) {
  Lua("n = 'a text'; s = 5");
  CVarFloat n("n");
  n.SetValue(3);
  n.StoreGlobal(Script());
  EXPECT_TRUE(n.HasError());
  EXPECT_EQ(LuaString("n"), "a text");
  CVarString s("s");
  s.SetValue("x");
  s.StoreGlobal(Script());
  EXPECT_TRUE(s.HasError());
  EXPECT_EQ(LuaNumber("s"), 5);
  // With a number in place the same object can store, and success clears its earlier error.
  Lua("n = 1");
  n.StoreGlobal(Script());
  EXPECT_FALSE(n.HasError());
  EXPECT_EQ(LuaNumber("n"), 3);
}

TEST_F(ScriptVarTest, NestedTablesRoundTrip) {
  Lua("cfg = { zones = { { id = 1, addr = { 'a', 'b' } }, { id = 2, addr = { 'c' } } }, title = 'T' }");
  CVarTable cfg("cfg");
  cfg.LoadGlobal(Script());
  ASSERT_FALSE(cfg.HasError());
  // Emptied but still a table, so the store has to recreate the nested levels itself.
  Lua("cfg = {}");
  cfg.StoreGlobal(Script());
  EXPECT_FALSE(cfg.HasError());
  EXPECT_EQ(LuaString("cfg.title"), "T");
  EXPECT_EQ(LuaNumber("cfg.zones[2].id"), 2);
  EXPECT_EQ(LuaString("cfg.zones[1].addr[2]"), "b");
  // Length 2 shows that the elements went back under the number keys 1 and 2, not under text keys.
  EXPECT_EQ(LuaNumber("#cfg.zones[1].addr"), 2);
  // Containers write only into a table.
  Lua("cfg = 4");
  cfg.StoreGlobal(Script());
  EXPECT_TRUE(cfg.HasError());
  EXPECT_EQ(LuaNumber("cfg"), 4);
}

// Following loop[1] or keyed.me leads back to the same table without end, so the load has to stop
// by itself and report an error.
TEST_F(ScriptVarTest, SelfContainingTablesAndLongTextsAreBounded) {
  Lua("loop = {}; loop[1] = loop; keyed = {}; keyed.me = keyed");
  CVarArray loop("loop");
  loop.LoadGlobal(Script());
  EXPECT_TRUE(loop.HasError());
  CVarTable keyed("keyed");
  keyed.LoadGlobal(Script());
  EXPECT_TRUE(keyed.HasError());
  EXPECT_EQ(LuaNumber("select('#', 1)"), 1);  // the Lua state is still usable

  Lua("long = { [string.rep('k', 300)] = string.rep('v', 300) }");
  CVarTable longTable("long");
  longTable.LoadGlobal(Script());
  ASSERT_EQ(longTable.GetCount(), 1);
  const auto& member = *longTable.Members().begin();
  // Keys are cut to 255 characters, while the 300-character value stays whole.
  EXPECT_EQ(member.first.size(), 255u);
  EXPECT_EQ(static_cast<CVarString*>(member.second)->GetValue().size(), 300u);
}

TEST_F(ScriptVarTest, LoadScriptVarRunsTheFileFirst) {
  ASSERT_TRUE(Host().Script().GetLuaState() != nullptr);
  Lua("host.write_file('vars.lua', 'answer = 42')");
  CVarFloat answer("answer");
  EXPECT_TRUE(LoadScriptVar(&answer, "vars.lua", Script()));
  EXPECT_EQ(answer.GetFloat(), 42);
  // The global still holds 42 from the first run, so the false result comes from the file, not
  // from the value.
  EXPECT_FALSE(LoadScriptVar(&answer, "missing.lua", Script()));
  Lua("host.write_file('broken.lua', 'answer = = 1')");
  // A file that does not compile fails like a missing one.
  EXPECT_FALSE(LoadScriptVar(&answer, "broken.lua", Script()));
}

}  // namespace

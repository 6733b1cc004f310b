// UI script events: recorded, then run as the Lua handler of their id.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "tests/support/HostTest.h"

namespace {

// Fires UI events by id and text, then compares what the Lua handler received with what the
// recorder kept. The fixture installs a handler that stores its arguments in the Lua global got,
// so a test can tell a handler that ran from one that did not. One test fires through a loaded
// plugin's script function, the other calls FireUIEvent directly. The recorder is cleared before a
// case because the checks count calls.
class UiEvent : public testsupport::HostTest {
 protected:
  // select('#', ...) also counts nil arguments, so got.n is the exact number passed; the length
  // operator could miss trailing nils.
  void DefineHandler() {
    Lua("got = nil\n"
        "function OnOpenGodBlessCastDlg(...) got = {n = select('#', ...), ...} end");
  }
};

TEST_F(UiEvent, TheLuaHandlerGetsTheFormattedTextWhateverTheName) {
  LoadAndStart("TestPlugin");
  DefineHandler();
  const std::string names[] = {
      "Azure",
      "it's",
      "back\\slash",
      "two\nlines",
      "') os.exit(1) --",
      "\"double\"",
      "\x81\x5C end",  // a double-byte character whose second byte is a backslash
  };
  for (const std::string& strName : names) {
    SCOPED_TRACE(strName);
    Host().Recorder().Clear();
    // Passing the name as a global with its explicit length keeps quotes and line breaks out of
    // this test's own Lua source, so the escaping that is exercised is not the test's.
    lua_pushlstring(Host().Lua(), strName.data(), strName.size());
    lua_setglobal(Host().Lua(), "name");
    Lua("lua_Test_FireGodBless(12, name)");
    EXPECT_EQ(LuaNumber("got.n"), 2);
    EXPECT_EQ(LuaNumber("got[1]"), 12);
    EXPECT_EQ(LuaString("got[2]"), strName);
    const auto fired = Calls("UI", "FireUIEvent");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Int("id"), 477);
    EXPECT_EQ(fired[0].Text("name"), "OnOpenGodBlessCastDlg");
    EXPECT_TRUE(Calls("UI", "ScriptError").empty());
  }
  // A GBK name, as the UI scripts see it (this source is compiled to GBK).
  Lua("lua_Test_FireGodBless(3, '青云剑\\'s 祝福')");
  EXPECT_EQ(LuaString("got[2]"), "青云剑's 祝福");
  EXPECT_EQ(UiEventTexts(477).back(), "3,'青云剑\\'s 祝福'");
}

TEST_F(UiEvent, TextsThatAreNoArgumentListAreRecordedAsScriptErrors) {
  harness::CGameUI& ui = Host().UI();
  DefineHandler();
  // "1) x = (2" would be valid Lua if pasted between a call's parentheses, f(1) x = (2), yet it
  // must be refused. The text is checked even where no handler exists: id 478 gives 0 for a good
  // list and -1 for a broken one.
  const struct {
    const char* szCase;
    int nId;
    const char* szText;
    int nResult;
    bool bError;
    bool bRan;
  } cases[] = {
      {"parses", 477, "1,'a'", 0, false, true},
      {"an unterminated quote", 477, "1,'a", -1, true, false},
      {"a closing parenthesis", 477, "1) x = (2", -1, true, false},
      {"no handler defined", 478, "1,'a'", 0, false, false},
      {"no handler defined, no argument list", 478, "1,'a", -1, true, false},
      {"an id without a name", 525, "1", -1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szCase);
    Host().Recorder().Clear();
    Lua("got = nil");
    EXPECT_EQ(ui.FireUIEvent(c.nId, "%s", c.szText), c.nResult);
    const auto fired = Calls("UI", "FireUIEvent");
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].Int("id"), c.nId);
    EXPECT_EQ(fired[0].Text("text"), c.szText);
    EXPECT_EQ(Calls("UI", "ScriptError").size(), c.bError ? 1u : 0u);
    EXPECT_EQ(LuaString("type(got)"), c.bRan ? "table" : "nil");
  }

  // A handler that fails is an error too; a null format is an empty text.
  Lua("function OnOpenEquipMergeDlg() error('broken handler') end");
  Host().Recorder().Clear();
  EXPECT_EQ(ui.FireUIEvent(478, "%d", 1), -1);
  ASSERT_EQ(Calls("UI", "ScriptError").size(), 1u);
  EXPECT_NE(Calls("UI", "ScriptError")[0].Text("error").find("broken handler"), std::string::npos);
  // got was last set to nil by the loop, so a count of 0 here shows that the handler did run,
  // without arguments.
  EXPECT_EQ(ui.FireUIEvent(477, nullptr), 0);
  EXPECT_EQ(LuaNumber("got.n"), 0);
}

}  // namespace

// The character screen's drawing and element callbacks: role previews
// through the host's model factory, role-choice icons, markers and effects,
// the element values and the link texts.
#include <gtest/gtest.h>

#include "tests/login/ActorLoginSupport.h"

namespace {
using actortest::ActorLoginTest;
using actortest::LookPart;
using actortest::RoleWithLooks;
using logintest::RoleSpec;
using namespace actor_texts;

class ActorLoginDrawTest : public ActorLoginTest {
 protected:
  // Sets an element's values through the UI (kind 23): "mode=0, prof=1".
  int SetValues(const std::string& strPath, int nType, const std::string& strFields) {
    return static_cast<int>(LuaNumber("host.element_set('" + strPath + "', " + std::to_string(nType) + ", {" +
                                      strFields + "})"));
  }
  int Draw(const std::string& strPath, int nType, int nIndex = 0) {
    return static_cast<int>(LuaNumber("host.draw_element('" + strPath + "', " + std::to_string(nType) + ", " +
                                      std::to_string(nIndex) + ")"));
  }
  std::string Key(const char* szScrambled) { return UnscrambleText(szScrambled); }
  // The (action, frame) pairs the models drew, in order.
  std::vector<std::pair<long long, long long>> ModelDraws() const {
    std::vector<std::pair<long long, long long>> out;
    for (const auto& c : Calls("RoleModel", "Draw")) out.emplace_back(c.Int("action"), c.Int("frame"));
    return out;
  }
  std::vector<long long> AttachedParts() const {
    std::vector<long long> out;
    for (const auto& c : Calls("RoleModel", "AttachPart")) out.push_back(c.Int("part"));
    return out;
  }
  // Draws of the images made from a path: {x, y, frame}.
  std::vector<std::vector<long long>> ImageDraws(const std::string& strSource) const {
    std::vector<std::vector<long long>> out;
    for (const auto& c : Calls("Image", "Draw")) {
      if (c.Text("source") == strSource) out.push_back({c.Int("a1"), c.Int("a2"), c.Int("a3")});
    }
    return out;
  }
};

TEST_F(ActorLoginDrawTest, RoleListPreviewShowsTheRoleAndAnimates) {
  EnterRoleScreen({RoleWithLooks(RoleSpec{"Hero"}, {{5001, 3}, {5002, 4}}),
                   RoleWithLooks(RoleSpec{"Mage", 2}, {{5002, 2}}, 600)});
  Lua("host.set_control_rect('Roles.Preview', 100, 50, 80, 200)");
  const std::string strValues = Key(kKeyMode) + "=0, " + Key(kKeyProf) + "=1, " + Key(kKeyBody) + "=1, " +
                                Key(kKeyAnim) + "=1";
  EXPECT_EQ(SetValues("Roles.Preview", 0, strValues), 1);
  EXPECT_EQ(Draw("Roles.Preview", 0), 1);
  // The model of the role's look, without the parts of kind 18.
  EXPECT_EQ(Calls("ModelFactory", "Create").size(), 1u);
  const auto kinds = Calls("RoleModel", "SetKind");
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0].Int("prof"), 1);
  EXPECT_EQ(kinds[0].Int("body"), 1);
  EXPECT_EQ(AttachedParts(), std::vector<long long>{5001});
  EXPECT_EQ(Calls("RoleModel", "AttachPart")[0].Int("colour"), 3);
  const auto place = Calls("RoleModel", "SetPosition");
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(place[0].Int("x"), 140);
  EXPECT_EQ(place[0].Int("y"), 250);
  EXPECT_EQ(Calls("RoleModel", "SetDirection")[0].Int("degrees"), 90);

  // Action 0 loops (4 x 100 ms); every 5 s the profession's second action
  // (13, 6 x 150 ms) plays once.
  for (unsigned nMs : {250u, 200u, 4550u, 160u, 800u}) {
    Host().Frame(nMs);
    Draw("Roles.Preview", 0);
  }
  EXPECT_EQ(ModelDraws(), (std::vector<std::pair<long long, long long>>{{0, 0}, {0, 2}, {0, 0}, {13, 0}, {13, 1}, {0, 0}}));
  EXPECT_EQ(Calls("ModelFactory", "Create").size(), 1u);  // the model is kept

  // The second row's role: its model value brings in every part.
  Host().Recorder().Clear();
  Draw("Roles.Preview", 0, 1);
  EXPECT_EQ(AttachedParts(), std::vector<long long>{5002});
  // Value 7 = 4 hides the preview.
  Host().Recorder().Clear();
  SetValues("Roles.Preview", 0, strValues + ", " + Key(kKeyAnim) + "=4");
  Draw("Roles.Preview", 0);
  EXPECT_TRUE(ModelDraws().empty());
}

TEST_F(ActorLoginDrawTest, CreatePreviewFacesItsAngleWithTheChosenWeapon) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Lua(Key(kFnAngle2) + "(135)");
  SetValues("Create.Preview", 0, Key(kKeyMode) + "=2, " + Key(kKeyProf) + "=2, " + Key(kKeyBody) + "=1, " +
                                     Key(kKeyWeapon) + "=2");
  Draw("Create.Preview", 0, 1);
  EXPECT_EQ(AttachedParts(), std::vector<long long>{14120500});
  EXPECT_EQ(Calls("RoleModel", "SetDirection").back().Int("degrees"), 135);
  Host().Frame(700);
  Draw("Create.Preview", 0, 7);  // no angle of its own
  EXPECT_EQ(Calls("RoleModel", "SetDirection").back().Int("degrees"), 90);
  EXPECT_EQ(ModelDraws(), (std::vector<std::pair<long long, long long>>{{0, 0}, {0, 0}}));
  // After the stop nothing is drawn.
  Host().Stop();
  Host().Recorder().Clear();
  Draw("Create.Preview", 0, 1);
  EXPECT_TRUE(ModelDraws().empty());
}

TEST_F(ActorLoginDrawTest, ElementValuesBelongToTheScreen) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  const std::string strGet = "select(2, host.element_get('Choice'))";
  EXPECT_EQ(SetValues("Choice", 4, Key(kKeyBody) + "=2, " + Key(kKeyProf) + "=3, " + Key(kKeyChoice) + "=5"), 1);
  EXPECT_EQ(LuaNumber(strGet + "." + Key(kKeyProf)), 3);
  EXPECT_EQ(LuaNumber(strGet + "." + Key(kKeyChoice)), 5);
  EXPECT_EQ(LuaNumber("host.element_load('Choice', 4, {" + Key(kKeyChoice) + "=7})"), 1);
  EXPECT_EQ(LuaNumber(strGet + "." + Key(kKeyChoice)), 7);
  EXPECT_EQ(LuaNumber(strGet + "." + Key(kKeyBody)), 0);
  // Other blocks are not this module's; off the screen neither are these.
  EXPECT_EQ(SetValues("Panel", 1, Key(kKeyBody) + "=2"), 0);
  SetState(login_texts::kStateLogin);
  EXPECT_EQ(SetValues("Choice", 4, Key(kKeyChoice) + "=1"), 0);
  EXPECT_EQ(LuaNumber("host.element_get('Choice')"), 0);
  SetState(login_texts::kStateSelectRole);
  EXPECT_EQ(LuaNumber(strGet + "." + Key(kKeyChoice)), 7);
}

TEST_F(ActorLoginDrawTest, ChoiceIconsComeFromTheLookTable) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Lua("host.set_control_rect('Choice', 10, 20, 64, 64); host.set_image('res\\\\uires\\\\login\\\\portrait_102.tga', 32, 40)");
  SetValues("Choice", 4, Key(kKeyBody) + "=1, " + Key(kKeyProf) + "=1, " + Key(kKeyChoice) + "=2");
  EXPECT_EQ(Draw("Choice", 4), 1);
  Draw("Choice", 4);
  EXPECT_EQ(ImageDraws("res\\uires\\login\\portrait_102.tga"), (std::vector<std::vector<long long>>{{26, 32, 0}, {26, 32, 0}}));
  // Without a look number: the fixed picture of the body type.
  SetValues("Choice", 4, Key(kKeyBody) + "=2, " + Key(kKeyProf) + "=1, " + Key(kKeyChoice) + "=9");
  Draw("Choice", 4);
  EXPECT_EQ(ImageDraws("res\\role\\choice_female.tga").size(), 1u);

  // The creation choices (kind 17): the look of the chosen body and
  // profession, the frame, and the highlight of a marked cell.
  Lua("host.draw_cell(1027, 0, 5, 6)");
  stDrawCellRecord cell;
  cell.nElement = 1027;
  cell.nIndex = 0;
  cell.nState = 0x10;
  EXPECT_EQ(Host().Callback(UICB_DRAW_CELL, 1027, &cell), 1);
  EXPECT_EQ(ImageDraws("res\\uires\\login\\portrait_102.tga").size(), 4u);
  EXPECT_EQ(ImageDraws("res\\role\\create_frame.tga").size(), 2u);
  EXPECT_EQ(ImageDraws("res\\role\\create_highlight.tga").size(), 1u);
  int nCreated = 0;
  for (const auto& c : Calls("Image", "Create")) nCreated += c.Text("source") == "res\\uires\\login\\portrait_102.tga";
  EXPECT_EQ(nCreated, 1);  // kept by the login manager
  // Images go at the stop.
  Host().Stop();
  EXPECT_EQ(LuaNumber("host.images().live"), 0);
}

TEST_F(ActorLoginDrawTest, MarkersAndEffectsAnimateWithTheModuleClock) {
  EnterRoleScreen({RoleSpec{"Hero"}});
  Lua("host.set_image('res\\\\role\\\\mark_anim_a.tga', 20, 20, 4); host.set_image('res\\\\role\\\\effect_a.tga', 8, 8, 5)");
  Lua("host.set_control_rect('Mark', 100, 200, 131, 300); host.set_control_var('Mark', 304, 0, 1)");
  Host().Frame(320);  // two frames of 155 ms
  EXPECT_EQ(Draw("Mark", 32), 1);
  EXPECT_EQ(ImageDraws("res\\role\\mark_anim_a.tga"), (std::vector<std::vector<long long>>{{88, 189, 2}}));
  EXPECT_EQ(ImageDraws("res\\role\\mark_glow.tga"), (std::vector<std::vector<long long>>{{108, 189, 0}}));
  EXPECT_EQ(ImageDraws("res\\role\\mark_base.tga"), (std::vector<std::vector<long long>>{{120, 382, 0}}));
  // Not selected: the still picture, here of the second kind.
  Lua("host.set_control_var('Mark', 304, 0, 0)");
  Draw("Mark", 33);
  EXPECT_EQ(ImageDraws("res\\role\\mark_b.tga"), (std::vector<std::vector<long long>>{{70, 190, 0}}));

  // Effects count from their own first drawing.
  Lua("host.set_control_rect('Glow', 5, 6, 10, 10)");
  Draw("Glow", 52);
  Host().Frame(250);
  Draw("Glow", 52);
  Host().Frame(300);
  Draw("Glow", 52);
  EXPECT_EQ(ImageDraws("res\\role\\effect_a.tga"),
            (std::vector<std::vector<long long>>{{5, 6, 0}, {5, 6, 2}, {5, 6, 0}}));
  EXPECT_EQ(Draw("Other", 99), 0);  // not an element of this screen
  // A picture that does not load is asked for once, not every frame.
  Lua("host.set_image_missing('res\\\\role\\\\effect_b.tga')");
  Draw("Glow", 53);
  Draw("Glow", 53);
  EXPECT_EQ(Calls("Image", "CreateFailed").size(), 1u);
}

TEST_F(ActorLoginDrawTest, LinkTextsOpenOnlyWebAddresses) {
  auto hover = [this](const std::string& strText) {
    Lua("result_r, result_n = host.link(5, '" + strText + "')");
    return std::make_pair(LuaNumber("result_r"), LuaNumber("result_n"));
  };
  EXPECT_EQ(hover("/<url=http://a.b>xyz"), std::make_pair(1.0, 18.0));  // up to '>' plus two
  EXPECT_EQ(hover("`<k=v>"), std::make_pair(1.0, 6.0));                 // not past the text
  for (const char* szText : {"<url=x>", "/url=x>", "/<url=x", "/<", ""}) {
    EXPECT_EQ(hover(szText).first, 0.0) << szText;
  }

  struct Case {
    const char* szValue;
    bool bOpened;
  } cases[] = {
      {"http://example.com/a?b=1&c=%20#top", true},
      {"https://shop.example.com:8443/buy", true},
      {"HTTP://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://", false},
      {"http://exa mple.com", false},
      {"http://a.b:99999", false},
      {"http://a.b:", false},
      {"http://-a.b", false},
      {"http://user@a.b/", false},
      {"http://a.b/\\\"x", false},
      {"http://a.b/剑", false},
      {"C:\\\\Windows\\\\calc.exe", false},
  };
  for (const Case& c : cases) {
    Host().Recorder().Clear();
    EXPECT_EQ(LuaNumber("host.link(8, '/<url=" + std::string(c.szValue) + ">')"), 1) << c.szValue;
    const auto opened = Calls("Shell", "Open");
    EXPECT_EQ(opened.size(), c.bOpened ? 1u : 0u) << c.szValue;
    if (c.bOpened && !opened.empty()) {
      EXPECT_EQ(opened[0].Text("target"), LuaString("'" + std::string(c.szValue) + "'"));
    }
  }
  // Another key, or no tag: not this module's link.
  Host().Recorder().Clear();
  EXPECT_EQ(LuaNumber("host.link(8, '/<img=http://a.b>')"), 0);
  EXPECT_EQ(LuaNumber("host.link(8, '/<url=http://a.b')"), 0);
  EXPECT_TRUE(Calls("Shell", "Open").empty());
}

// Control rectangles at the int limits: every element of the screen draws
// inside a sane range (the rectangle is held to +-2^24 when read).
TEST_F(ActorLoginDrawTest, RectanglesAtTheIntLimitsDrawInRange) {
  EnterRoleScreen({RoleWithLooks(RoleSpec{"Hero"}, {{5001, 3}})});
  const std::string strValues = Key(kKeyMode) + "=0, " + Key(kKeyProf) + "=1, " + Key(kKeyBody) + "=1, " +
                                Key(kKeyAnim) + "=1";
  for (const auto& r : testsupport::kRectsAtTheIntLimits) {
    for (int nType : {0, 4, 32, 33, 34, 52, 53}) {
      const std::string strPath = "Roles.E" + std::to_string(nType);
      Lua("host.set_control_rect('" + strPath + "', " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
          std::to_string(r.w) + ", " + std::to_string(r.h) + ")");
      if (nType == 0) SetValues(strPath, 0, strValues);
      Host().Recorder().Clear();
      Draw(strPath, nType);
      EXPECT_EQ(DrawsOutside(1 << 26), std::vector<std::string>{}) << nType << " at " << r.x << "," << r.y;
    }
  }
  // A creation choice at the largest index shows its frame (and no look).
  Host().Recorder().Clear();
  Lua("host.draw_cell(1027, 2147483647, 1, 2)");
  EXPECT_EQ(Calls("Image", "Draw").size(), 1u);
}

}  // namespace

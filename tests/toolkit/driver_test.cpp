#include <set>
#include <sstream>
#include <string>

#include "base/log.h"
#include "base/text.h"
#include "core/locale.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "tests/support/test_main.h"
#include "tests/toolkit/stage_test.h"
#include "tools/drive/script.h"
#include "ui/view_stack.h"

namespace torvane::toolkit {
namespace {

class Driving : public StageTest {
 protected:
  bool Run(const std::string& text) {
    std::istringstream script(text);
    return drive::RunScript(game, script, out);
  }

  std::ostringstream out;
};

TEST_F(Driving, ATapThatNoFingerCouldMakeFailsWithTheReason) {
  const std::string it = "<button name='it' size='50' ";
  const std::pair<std::string, std::string> cases[] = {
      {"", "there is no 'it'"},
      {"<row name='row' visible='false'>" + it + "/></row>", "Screen/row is not visible"},
      {"<controller name='c' pages='a b'/>" + it + "show='c:b'/>", "not on the selected page"},
      {it + "touchable='false'/>", "is untouchable"},
      {it + "at='-60 0'/>", "is off the screen"},
      {it + "/><button name='lid' size='90'/>", "is covered by Screen/lid"},
      {"<button name='it'/>", "has no size"},
  };
  for (const auto& [layout, reason] : cases) {
    Show(layout);
    EXPECT_THAT([&] { game.Tap("it"); }, ThrowsMessage<drive::Failure>(HasSubstr(reason)));
  }
}

TEST_F(Driving, TapsANodeUnlessTheUiCoversIt) {
  engine::Node &eye = engine::CreateNode("eye"), &farm = engine::CreateNode("farm");
  eye.tag = "MainCamera";
  auto& camera = eye.AddComponent<engine::Camera>();
  farm.SetPosition({2, 1, 10});
  farm.SetCollider(engine::Box{.size = Vector3(1)});
  game.Tap("farm");
  EXPECT_TRUE(engine::Raycast(camera.ScreenPointToRay(engine::Input::MousePosition())));
  GetRoot().AddChild(GetRoot().ModalLayer());
  EXPECT_THAT([&] { game.Tap("farm"); },
              ThrowsMessage<drive::Failure>(HasSubstr("covered by modalLayer")));
}

TEST_F(Driving, AScriptStopsAtAFailedCommandOrALoggedError) {
  Show("<column><input name='field'/><button name='ok' text='Send'/><text name='echo'/></column>");
  Get("ok").onClick.Set(owner, [&] { Get("echo").SetText("Hello " + Get("field").GetText()); });
  EXPECT_TRUE(Run("# greet\ntap field\ntype Lord Aldric\ntap \"Send\"\nsee Hello Lord\ntree"));
  EXPECT_THAT(out.str(), HasSubstr("echo \"Hello Lord Aldric\""));

  EXPECT_FALSE(Run("wait 1\nsee Goodbye"));
  EXPECT_THAT(out.str(), HasSubstr("line 2: see Goodbye"));
  EXPECT_FALSE(Run("wait soon"));

  const test::ExpectError error("broken");
  Get("ok").onClick.Set(owner, [] { LogError("broken"); });
  EXPECT_FALSE(Run("tap ok"));
}

TEST_F(Driving, AMonkeyPlaysTheSampler) {
  for (const char* name : {"Controls", "SidePanel", "Screen"}) {
    Component& sample = Create(owner, {"sampler", name});
    GetRoot().AddChild(sample);
    for (Widget* child : sample.Children()) {
      if (auto* list = dynamic_cast<List*>(child)) list->SetNumItems(20);
    }
    Record(sample.onClick, name);
    EXPECT_TRUE(Run("monkey 7 150")) << out.str();
    EXPECT_GT(TakeLog().size(), 50u);
    sample.Dispose();
  }
}

// Where nothing on top promises anything new, the monkey mostly takes the one control known to lead
// toward a view that still has a control not tried, however many ways lead elsewhere.
TEST_F(Driving, AMonkeyWalksFromAWornOutPlaceTowardWhatIsNew) {
  const std::string top(engine::Scenes::ActiveName());
  const std::string near = top + ":Screen/near";
  std::string buttons = "<button name='near' size='60' at='0 0'/>";
  std::set<std::string> here{near};
  for (int other = 1; other < 40; ++other) {
    buttons += Format("<button name='o{0}' size='60' at='{1} {2}'/>", other, other % 8 * 75,
                      other / 8 * 66);
    here.insert(Format("{0}:Screen/o{1}", top, other));
  }
  Show(buttons);
  game.monkeyControls = {{top, here}, {"Far", {"Far:Screen/new"}}, {"Worn", {"Worn:Screen/old"}}};
  game.monkeyTries["Worn:Screen/old"] = 1;
  int walked = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    for (const std::string& key : here) {
      game.monkeyTries[key] = key == near ? 5 : 1;
      game.monkeyLeadsTo[key] = key == near ? "Far" : "Worn";
    }
    // Its tap leaves the screen as it was, which would tell it to take that way no more.
    game.monkeyStays.clear();
    ASSERT_TRUE(Run(Format("monkey {0} 1", seed))) << out.str();
    walked += game.monkeyTries[near] - 5;
  }
  EXPECT_GE(walked, 12);
}

// A long list whose rows have led to many views is dragged on until each row has been in sight,
// the ones in the middle too, which a flick glides past, and each is tapped.
TEST_F(Driving, AMonkeyBringsInTheRowsOfALongListThatPromise) {
  constexpr int kRows = 40;
  Show("size='600 400'", "<list name='list' item='Row' gap='0' size='200' virtual='true'/>",
       "<component name='Row' kind='button' min='50'/>");
  auto& list = Get<List>("list");
  list.SetRenderer(owner, [](int index, Component& row) { row.SetText(std::to_string(index)); });
  list.SetNumItems(kRows);
  const std::string rows = std::string(engine::Scenes::ActiveName()) + ":Screen/list/";
  game.monkeyPatternTries[rows + "#"] = 1;
  for (int view = 0; view < kRows; ++view) {
    game.monkeyPatternLeads[rows + "#"].insert(Format("V{0}", view));
  }
  ASSERT_TRUE(Run("monkey 3 400")) << out.str();
  std::vector<int> untapped;
  for (int row = 0; row < kRows; ++row) {
    if (game.monkeyTries[Format("{0}{1}", rows, row)] == 0) untapped.push_back(row);
  }
  EXPECT_THAT(untapped, IsEmpty());
}

// A tap on a node of the scene shows the menu over the map; a tap anywhere else takes it away.
class MenuOnTap : public engine::Behaviour {
 public:
  explicit MenuOnTap(Widget& menu) : menu_(&menu) {}

 private:
  void Update() override {
    if (!engine::Input::MouseButtonDown()) return;
    const auto hit =
        engine::Raycast(engine::Camera::Main()->ScreenPointToRay(engine::Input::MousePosition()));
    menu_->SetVisible(hit && !engine::Input::IsOverUi());
  }
  Ref<Widget> menu_;
};

// A menu that a tap on the city or the map has just brought up goes away at the next tap
// elsewhere: the monkey mostly takes it at once, however much else there is to try.
TEST_F(Driving, AMonkeyTakesTheMenuThatATapOnTheMapHasJustBroughtUp) {
  engine::Node& eye = engine::CreateNode("eye");
  eye.tag = "MainCamera";
  eye.AddComponent<engine::Camera>();
  std::string buttons;
  for (int other = 0; other < 30; ++other) {
    buttons += Format("<button name='o{0}' size='40' at='{1} {2}'/>", other, other % 10 * 45,
                      other / 10 * 45);
  }
  Show("size='450 140'", buttons);
  Define("<component name='Menu' size='100 50'><button name='harvest' size='100 50'/></component>");
  Component& menu = Create(owner, {"test", "Menu"});
  Inst<ViewStack>().WorldParent().AddChild(menu);
  menu.SetPosition({900, 600});
  // Farms enough that one is mostly tapped before the buttons are.
  for (int farm = 0; farm < 30; ++farm) {
    engine::Node& node = engine::CreateNode(Format("farm{0}", farm));
    node.SetPosition({static_cast<float>(farm % 6) - 2.5f, static_cast<float>(farm / 6) - 3.f, 10});
    node.SetCollider(engine::Box{.size = Vector3(0.5f)});
  }
  eye.AddComponent<MenuOnTap>(menu);
  std::ostringstream trace;
  game.monkeyTrace = &trace;
  int shown = 0, taken = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    // Each run finds the farms and their menu new, among buttons that are all new too.
    game.monkeyTries.clear();
    game.monkeyBringsUp.clear();
    game.monkeyPatternTries.clear();
    menu.SetVisible(false);
    trace.str("");
    ASSERT_TRUE(Run(Format("monkey {0} 40", seed))) << out.str();
    // The first tap on a farm, and the action after it. At the first action it knows nothing of
    // what was in sight before.
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("0:") || line.find(":@farm") == std::string::npos) continue;
      if (std::getline(lines, line)) {
        ++shown;
        taken += line.find("/harvest") != std::string::npos;
      }
      break;
    }
  }
  game.monkeyTrace = nullptr;
  menu.Dispose();
  ASSERT_GE(shown, 10);
  EXPECT_GE(taken * 10, shown * 6);
}

// What the monkey learns of a control holds after a change of language; a place that shows
// different labels in one language, as a menu's entry for one building or another, holds
// different controls.
TEST_F(Driving, AMonkeyKnowsAControlByItsPathInEveryLanguageAndByItsLabelWhereThatDiffers) {
  const std::string language = Language();
  Show("<button name='go' size='80' text='Go'/>");
  const auto keys = [&] {
    std::set<std::string> found;
    for (const auto& [key, tries] : game.monkeyTries) {
      if (key.find("Screen/go") != std::string::npos)
        found.insert(key.substr(key.find(':'), key.find("~hold") - key.find(':')));
    }
    return found;
  };
  ASSERT_TRUE(Run("monkey 1 20")) << out.str();
  EXPECT_THAT(keys(), ElementsAre(":Screen/go"));

  Inst<LocaleManager>().SetLanguage("ar");
  Get("go").SetText("اذهب");
  ASSERT_TRUE(Run("monkey 2 20")) << out.str();
  EXPECT_THAT(keys(), ElementsAre(":Screen/go"));

  Get("go").SetText("Stop");
  ASSERT_TRUE(Run("monkey 3 20")) << out.str();
  EXPECT_THAT(keys(), ElementsAre(":Screen/go", ":Screen/go[Stop]"));
  Inst<LocaleManager>().SetLanguage(language);
}

}  // namespace
}  // namespace torvane::toolkit

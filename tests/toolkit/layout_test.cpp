/*
 * Feeds small XML layouts held in memory to the toolkit and checks what comes out: bound classes,
 * translated texts, controller pages, transitions, timers and error messages. A typical test
 * passes markup to Show or Define, finds widgets by name, then drives a controller or the clock
 * and reads the properties back. The mirrored flag is set on Packages and not on the fixture, so
 * the tests that turn it on turn it off again before they end.
 */
#include "tests/support/test_main.h"
#include "tests/toolkit/stage_test.h"
#include "toolkit/layout/attribute_set.h"

namespace torvane::toolkit {
namespace {

// Keeps the text as OnConstruct sees it, which proves that the text written on the <use> element
// is in place by then and not set afterwards.
struct UIBadge : Label {
  static constexpr Item kItem{"test", "Badge"};
  using Label::Label;

  void OnConstruct() override { textAtConstruction = GetText(); }

  std::string textAtConstruction;
};

struct UICard : Component {
  static constexpr Item kItem{"test", "Card"};
  using Component::Component;

  // Both lookups run while the card is being constructed, in the order of declaration. A layout
  // that lacks both is therefore reported for its missing badge first.
  UIBadge& badge = Child("badge");
  Controller& state = Child("state");
};

const std::string kBadge = "<component name='Badge' kind='label'/>";

using Layouts = StageTest;

TEST_F(Layouts, ClassesBindByNameAndOutliveTheirPackage) {
  Packages::SetStrings({{"New", "Neu"}});
  Define(kBadge + R"(<component name='Card'><controller name='state' pages='a b'/>
      <use name='badge' of='Badge' text='New'><when page='state:b' text='Old'/></use></component>)");
  UICard& card = Create<UICard>(owner);
  EXPECT_EQ(card.badge.textAtConstruction, "Neu");

  // The live card must not lean on the loaded package: choosing page b after the unload still
  // applies the <when> rule.
  Packages::UnloadAll();
  card.state.Select("b");
  EXPECT_EQ(card.badge.GetText(), "Old");

  // A member stays usable even when its child is disposed on its own.
  card.badge.Dispose();
  loop.Step();
  card.badge.SetText("late");
  // The controller still holds a rule for the disposed badge. Changing the page must neither fail
  // on it nor bring the child back.
  card.state.Select("a");
  EXPECT_EQ(card.NumChildren(), 0);
}

// Two features translate one English word apart: each package's layouts take their own file's.
TEST_F(Layouts, APackageTakesItsOwnTranslationOfASharedText) {
  engine::Resources::AddText("ui/letters/letters.xml",
                             "<ui><component name='Box' kind='label' text='Mail'/>"
                             "<component name='Tag' kind='label' text='Inbox'/></ui>");
  engine::Resources::AddText("ui/guild/guild.xml",
                             "<ui><component name='Row'><text name='a' text='Mail'/>"
                             "<text name='b' text='Members'/><use name='tag' of='letters/Tag'/>"
                             "</component></ui>");
  // The lists carry no package names. Mail stands in both, so only the other word tells them
  // apart: Inbox is a text of letters, Members one of guild.
  Packages::SetStringFiles(
      {{{"Mail", "Post"}, {"Inbox", "Eingang"}}, {{"Mail", "Brief"}, {"Members", "Mitglieder"}}});
  // Unloading comes after the strings are set, so that the Create calls below load both layouts
  // with the new translations.
  for (const std::string_view package : {"letters", "guild"}) Packages::Unload(package);

  Component& box = Create(owner, {"letters", "Box"});
  EXPECT_EQ(box.As<Label>().GetText(), "Post");
  Component& row = Create(owner, {"guild", "Row"});
  EXPECT_EQ(row.GetChild("a").As<Text>().GetText(), "Brief");
  EXPECT_EQ(row.GetChild("b").As<Text>().GetText(), "Mitglieder");
  // A text follows the package that wrote it, not the one that uses it: guild's list has no Inbox,
  // yet the tag inside its row is translated.
  EXPECT_EQ(row.GetChild("tag").As<Label>().GetText(), "Eingang");
  Packages::SetStrings({});
}

TEST_F(Layouts, AClassThatDoesNotFitNamesTheFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "there is no child 'badge'"},
      {"<row><text name='badge'/></row>", "'badge' is a toolkit::Text"},
      {"<use name='badge' of='Badge'/>", "there is no controller 'state'"},
  };
  for (const auto& [content, problem] : cases) {
    Define(kBadge + "\n<component name='Card'>" + content + "</component>");
    EXPECT_THAT([&] { Create<UICard>(owner); },
                ThrowsMessage<std::exception>(HasSubstr("test.xml:2: " + problem)));
    loop.Step();
  }
}

TEST(AttributeSet, FindsEachNameAmongManyAndTheLastWrittenWins) {
  // Enough names that several share the bit that looks them up first.
  std::vector<std::string> names;
  for (char first = 'a'; first <= 'z'; ++first) {
    for (const char* rest : {"", "x", "-width", "-height"})
      names.push_back(first + std::string(rest));
  }
  AttributeSet set;
  for (const std::string& name : names) set.Add({name, "1", nullptr, false});
  // The 26 letters with four endings make 104 names. This second pass replaces every value \"1\"
  // with the name itself, so the set must still hold 104 entries, each with its later value.
  for (const std::string& name : names) set.Add({name, name, nullptr, false});
  for (const std::string& name : names) EXPECT_EQ(set.Text(name), name);
  EXPECT_EQ(set.Entries().size(), names.size());
  // Near misses: a doubled letter, one letter too many at the end, and a capital where only the
  // small letter was added.
  for (const char* absent : {"", "aa", "b-widths", "zz-height", "A"}) {
    EXPECT_EQ(set.Text(absent), std::nullopt) << absent;
  }
  set.Add({"size", "3 4", nullptr, false});
  EXPECT_EQ(set.Text("width"), "3");
  EXPECT_EQ(set.Text("height"), "4");
}

TEST(AttributeSet, ReadsNumbersBetweenBlanks) {
  AttributeSet set;
  for (const auto& [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"one", " 3 "}, {"two", "1  -2.5"}, {"none", ""}, {"bad", "1 x"}}) {
    set.Add({name, value, nullptr, false});
  }
  EXPECT_EQ(set.Number("one"), 3);
  EXPECT_EQ(set.Numbers("two"), (std::vector<float>{1, -2.5f}));
  // An attribute written empty is a list of no numbers, which Numbers accepts and Number refuses.
  // One that is not written at all gives nullopt and no error.
  EXPECT_EQ(set.Numbers("none"), std::vector<float>{});
  EXPECT_EQ(set.Number("absent"), std::nullopt);
  EXPECT_THAT([&] { set.Number("two"); },
              ThrowsMessage<std::exception>(HasSubstr("'two' takes one number")));
  EXPECT_THAT([&] { set.Number("none"); },
              ThrowsMessage<std::exception>(HasSubstr("'none' takes one number")));
  EXPECT_THAT([&] { set.Numbers("bad"); },
              ThrowsMessage<std::exception>(HasSubstr("'x' in 'bad' is not a number")));
}

TEST_F(Layouts, MistakesAreErrorsWithFileAndLine) {
  // The part after a prefix is what gets checked and reported, so icon-szie is named as 'szie'.
  const std::pair<std::string, std::string> cases[] = {
      {"<txet/>", "unknown element <txet>"},
      {"<text colour='red'/>", "no attribute 'colour'"},
      {"<button icon-szie='3'/>", "no attribute 'szie'"},
      {"<text width='wide'/>", "'wide' is not a width"},
      {"<row pad='1 x'/>", "'x' in 'pad' is not a number"},
      {"<row align='middle'/>", "one of: auto, start"},
      {"<text style='nope'/>", "no style 'nope'"},
      {"<row skin='nope'/>", "no skin 'nope'"},
      {"<use of='Nope'/>", "no component 'Nope'"},
      {"<use of='Screen'/>", "uses itself"},
      {"<list item='Screen' rows='1'/>", "uses itself"},
      {"<list item='Nope'/>", "no component 'Nope'"},
      {"<text name='a'/><text name='a'/>", "a second child 'a'"},
      {"<text show='tabs:a'/>", "no controller 'tabs'"},
      {"<text show='state:c'/>", "has no page 'c'"},
      {"<text><when page='state:b' colour='red'/></text>", "colour"},
      {"<text><when page='state:b' alpha='much'/></text>", "not a number"},
      {"<text><when page='state:b' dir='up' alpha='1'/></text>", "'dir' is"},
      {"<text tie='nobody:width'/>", "is not a tie"},
      {"<transition name='t'><step target='nobody'/></transition>", "no child 'nobody'"},
  };
  for (const auto& [content, problem] : cases) {
    const auto where = problem == "uses itself" ? "test.xml:" : "test.xml:2:";
    EXPECT_THAT([&] { Show("<controller name='state' pages='a b'/>\n" + content); },
                ThrowsMessage<std::exception>(AllOf(HasSubstr(where), HasSubstr(problem))))
        << content;
    loop.Step();
  }
}

TEST_F(Layouts, AWindowBringsItsTitleAndCloseButtonUnlessItWritesThem) {
  for (const bool mirrored : {false, true}) {
    Packages::SetMirrored(mirrored);
    Show("kind='window' style='window' title='Use Item'", "<text name='body' text='Some words'/>");
    EXPECT_EQ(Get("windowTitle").GetText(), "Use Item");
    EXPECT_EQ(screen->GetText(), "Use Item");
    Widget& close = Get("closeButton");
    EXPECT_EQ(screen->GetChildIndex(close), screen->NumChildren() - 1) << "in front";
    // The close button stands in the right half, or in the left half when the layout is mirrored.
    EXPECT_EQ(close.X() < screen->Width() / 2, mirrored);
    EXPECT_LT(Bounds("windowTitle").Bottom(), Bounds("body").y);
  }
  Packages::SetMirrored(false);

  Show("kind='window' title='Rename' title-name='dialogTitleLabel' close='false'", "");
  EXPECT_EQ(Get("dialogTitleLabel").GetText(), "Rename");
  EXPECT_FALSE(screen->FindChild("closeButton"));
  Show("kind='window' style='window-small'",
       "<label name='windowTitle' style='title' icon='star' text='Own'/>"
       "<button name='closeButton' style='close' visible='false'/>");
  // Two children are just the two written here, so the window added no title or button of its own,
  // even though the written button is hidden.
  EXPECT_EQ(screen->NumChildren(), 2);
  EXPECT_EQ(screen->GetText(), "Own");
  EXPECT_EQ(screen->Width(), 500);
}

TEST_F(Layouts, AControllerRaisesItsEventOnlyOnARealChange) {
  Controller& tabs = Show("<controller name='tabs' pages='a b c'/>").GetController("tabs");
  Record(tabs.onChanged, "changed");
  // The first page is selected from the start, so this changes nothing and raises nothing.
  tabs.Select("a");
  {
    // A page that the layout lacks is a mistake of the screen's, which a journey must see.
    const test::ExpectError missing("'tabs' (ui/test/test.xml:1) has no page 'nope'");
    // The pages have the indexes 0 to 2, so 3 is the first one beyond. Both errors are expected
    // only inside this block.
    const test::ExpectError beyond("'tabs' (ui/test/test.xml:1) has no page '3'");
    tabs.Select("nope");
    tabs.SelectIndex(3);
  }
  tabs.Select("b", Notify::No);
  EXPECT_THAT(log, IsEmpty());
  tabs.SelectIndex(2);
  EXPECT_THAT(log, ElementsAre("changed"));
  // Page b was entered silently, yet it counts as the previous page: Notify::No holds back the
  // event, not the change.
  EXPECT_EQ(tabs.PreviousPage(), "b");
  EXPECT_TRUE(tabs.Is("c"));
  // Unlike 3, an index of -1 is allowed and means that no page is selected.
  tabs.SelectIndex(-1);
  EXPECT_EQ(tabs.SelectedPage(), "");
}

TEST_F(Layouts, ATabsTitleGrowsWhileItIsSelected) {
  Show(R"(<controller name='tabs' pages='a b'/>
      <button name='a' mode='radio' page='tabs:a' title-font-size='22' selected-font-size='24'
              text='A'/>
      <button name='b' mode='radio' page='tabs:b' selected-font-size='24'>
        <text name='title' font-size='18'/>
      </button>)");
  const auto size = [&](const char* name) { return Get<Button>(name).TitleField()->FontSize(); };
  EXPECT_EQ(size("a"), 24);
  EXPECT_EQ(size("b"), 18);
  // Button a falls back to its title-font-size of 22. Button b has none, so its size while
  // unselected was the 18 written on its own title child.
  screen->GetController("tabs").Select("b");
  EXPECT_EQ(size("a"), 22);
  EXPECT_EQ(size("b"), 24);
}

TEST_F(Layouts, PagesChangeWidgetsAndChangeThemBack) {
  Show("size='600 400'", R"(<controller name='state' pages='a b c'/>
      <text name='it' at='1 2' text='A' hide='state:c'>
        <when page='state:b' text='B' color='red' grayed='true' at='30 40' size='50 60'/>
      </text>
      <panel name='inner'><graph name='deep' show='state:b,c'/></panel>
      <use name='nested' of='Nested'><when page='state:b' pages='lit:true'/></use>)",
       "<component name='Nested'><controller name='lit' pages='false true'/></component>");
  Controller &state = screen->GetController("state"),
             &lit = Get<Component>("nested").GetController("lit");
  Text& it = Get<Text>("it");
  // Taken before any page change, as the values that leaving page b has to restore.
  const Color color = it.GetColor();
  const Rect bounds = BoundsOf(it);

  state.Select("b");
  EXPECT_EQ(it.GetText(), "B");
  EXPECT_NE(it.GetColor(), color);
  EXPECT_EQ(BoundsOf(it), (Rect{30, 40, 50, 60}));
  EXPECT_TRUE(it.IsGrayed() && lit.Is("true") && game.Has("deep"));

  state.Select("a");
  EXPECT_EQ(it.GetColor(), color);
  EXPECT_EQ(BoundsOf(it), bounds);
  EXPECT_FALSE(it.IsGrayed() || lit.Is("true") || game.Has("deep"));

  // Neither page a nor page c has a rule for the text, so moving between them must leave alone
  // what code has set.
  it.SetText("by code");
  state.Select("c");
  EXPECT_EQ(it.GetText(), "by code");
  // Hiding by page is kept apart from the widget's own visible flag: the flag stays true while the
  // widget is not shown.
  EXPECT_TRUE(it.IsVisible());
  EXPECT_FALSE(it.IsShown());
}

// A count written need first in Arabic colours its owned half, whichever field holds it.
TEST_F(Layouts, ARuleForOneDirectionOfWritingHoldsOnlyInIt) {
  for (const bool mirrored : {false, true}) {
    Packages::SetMirrored(mirrored);
    Show(R"(<controller name='state' pages='a b'/>
        <text name='first' color='#ffffff'><when page='state:b' color='#ff0000'/>
          <when page='state:b' dir='rtl' color='#0000ff'/></text>
        <text name='last' color='#ffffff'><when page='state:b' dir='ltr' color='#ff0000'/></text>)");
    Text &first = Get<Text>("first"), &last = Get<Text>("last");
    const Color white = first.GetColor();
    screen->GetController("state").Select("b");
    const Color red = Color::Rgb(0xff0000), blue = Color::Rgb(0x0000ff);
    // When mirrored, both rules of the first text apply and the later one wins, giving blue. The
    // last text has only a rule for ltr, so it stays white.
    EXPECT_EQ(first.GetColor(), mirrored ? blue : red) << mirrored;
    EXPECT_EQ(last.GetColor(), mirrored ? white : red) << mirrored;
    screen->GetController("state").Select("a");
    EXPECT_EQ(first.GetColor(), white);
  }
  Packages::SetMirrored(false);
}

TEST_F(Layouts, TransitionsRunOnUnscaledTimeAndAlwaysComplete) {
  Show(R"(<graph name='it'/><transition name='empty'/><transition name='fade'>
      <step target='it' property='alpha' from='0' to='1' duration='1' ease='linear' label='in' end-label='full'/>
      <step target='it' property='visible' to='false' at='1'/></transition>)");
  // With scaled time standing still, whatever moves below runs on unscaled time.
  engine::Time::SetTimeScale(0);
  const Action done{owner, [this] { log.push_back("done"); }};
  Transition& fade = screen->GetTransition("fade");
  Widget& it = Get("it");

  // Even with no steps, the callback waits for the next frame and is not called from inside Play.
  screen->GetTransition("empty").Play(done);
  EXPECT_THAT(log, IsEmpty());
  loop.Step();
  EXPECT_THAT(TakeLog(), ElementsAre("done"));

  fade.Play({.times = 2, .delay = 0.5f}, done);
  game.Wait(2);
  // After 2 seconds, 0.5 went to the delay and 1 to the first run, so the second run is halfway at
  // alpha 0.5. It ends at 2.5, within the next wait.
  EXPECT_NEAR(it.Alpha(), 0.5f, 0.04f);
  EXPECT_TRUE(fade.IsPlaying());
  game.Wait(0.6f);
  EXPECT_THAT(TakeLog(), ElementsAre("done"));
  EXPECT_FALSE(it.IsVisible());

  fade.Play({.reversed = true});
  game.Wait(0.2f);
  // Run backwards, alpha falls from 1 and has reached 0.8 after 0.2 seconds. The step that hid the
  // widget is undone as well.
  EXPECT_NEAR(it.Alpha(), 0.8f, 0.04f);
  EXPECT_TRUE(it.IsVisible());

  // The end-label gives access to the end value of the alpha step, here 0.7 in place of 1. A plain
  // Stop jumps to that end but leaves the callback uncalled.
  fade.SetValue("full", {0.7f});
  fade.Play(done);
  fade.Stop();
  game.Wait(2);
  EXPECT_EQ(it.Alpha(), 0.7f);
  EXPECT_THAT(log, IsEmpty());

  fade.Play({.times = engine::kEndless}, done);
  game.Wait(30);
  EXPECT_TRUE(fade.IsPlaying());
  // An endless run never gets to its callback by itself; the second argument makes Stop call it.
  fade.Stop(true, true);
  EXPECT_FALSE(fade.IsPlaying());
  EXPECT_THAT(log, ElementsAre("done"));
}

TEST_F(Layouts, TimersAreKnownByTheirCallback) {
  struct Clock : Object {
    void Tick() { ++ticks; }
    int ticks = 0;
  } clock;
  const Action tick{&clock, &Clock::Tick};
  engine::Time::SetTimeScale(0);
  Timers::Add(1, 2, tick);
  game.Wait(0.9f);
  // An action built anew from the same object and method counts as the same timer, so this starts
  // it over. The first one would have ticked at 1 second; at 1.8 there is still no tick, and the
  // later wait brings two, not four.
  Timers::Add(1, 2, {&clock, &Clock::Tick});
  game.Wait(0.9f);
  EXPECT_EQ(clock.ticks, 0);
  game.Wait(5);
  EXPECT_EQ(clock.ticks, 2);
  EXPECT_FALSE(Timers::Exists(tick));

  // A call put off to the next frame is found by its callback too, and can be taken back before it
  // runs.
  Timers::CallLater(tick);
  Timers::Remove(tick);
  loop.Step();
  EXPECT_EQ(clock.ticks, 2);
}

}  // namespace
}  // namespace torvane::toolkit

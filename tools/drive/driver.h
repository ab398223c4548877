// Plays the client as a player would, on the stepped clock: for tests and for torvane-drive.
//
//   drive::Driver game;
//   game.Tap("buildingList/2");  // the third row, scrolled into view first
//   game.TapText("Upgrade");
//   game.Wait(1.5f);
//   game.See("Level 2");
//
// A path names a widget and, before it, any of the components or groups around it; a number picks a
// list's row or a component's child. Of several matches, the frontmost that a finger could reach
// counts. Taps go through hit testing, and whatever cannot be done throws a Failure that says why.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "engine/node.h"
#include "toolkit/component.h"

namespace torvane::drive {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  Driver();
  virtual ~Driver() = default;

  // A visible widget. Find() throws where there is none.
  toolkit::Widget& Find(std::string_view path);
  template <class T>
  T& Find(std::string_view path) {
    return Find(path).As<T>();
  }
  bool Has(std::string_view path);
  // Whether a visible text contains this one.
  bool Sees(std::string_view text);
  void See(std::string_view text);
  // What is visible, a widget a line.
  std::string Tree();
  void Shot(const std::string& pngFile);

  // A widget or, if none has the name, a node of the scene.
  void Tap(std::string_view path);
  void Tap(toolkit::Widget& widget);
  // The widget that shows exactly this text, or else one whose text contains it.
  void TapText(std::string_view text);
  // Taps the rows of a list one after another, from the first, until `wanted` is visible, and
  // returns the row that showed it: what a row is, not where it stands, as the first report that
  // has a replay. Each row is given `seconds` to show it; throws, with what each row showed, if
  // none does. Rows that come as the list scrolls on are tried too.
  int Seek(std::string_view list, std::string_view wanted, float seconds = 2);
  void TapNode(std::string_view name);
  void TapNode(engine::Node& node);
  // Points are screen pixels, with y down.
  void TapAt(Vector2 point);
  void Hold(std::string_view path, float seconds);
  // The finger rests before it lifts, so nothing glides on.
  void Drag(std::string_view path, Vector2 by);
  void Drag(Vector2 from, Vector2 to, float seconds = 0.3f);
  void Wheel(std::string_view path, float notches);
  // At a point in pixels from the top left, such as over the city to zoom it.
  void WheelAt(Vector2 point, float notches);

  // Into the field that has the focus.
  void Type(std::string_view text);
  // Taps a field and replaces its text.
  void Fill(std::string_view path, std::string_view text);
  void Press(engine::Key key);
  void Back() { Press(engine::Key::Escape); }

  void Wait(float seconds);
  // Steps until the condition holds; `what` goes into the failure if it has not in time.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds = 10);
  // Random taps, long presses, drags, scrolls, typing, backs and waits; the same ones for the same
  // seed. Returns how many it made, fewer if the game quit. Unless `monkeyMayQuit`, it keeps off
  // controls that end the program, and so goes on to the end. It remembers what it learns across
  // calls (below), and walks toward what it has not tried (docs/driver.md).
  int Monkey(uint64_t seed, int count);

  // How long each tap, drag and key is followed by waiting, so that a window which it opens has
  // come to rest. At least one frame always runs.
  float settleSeconds = 0.3f;
  bool monkeyMayQuit = false;
  // The views that the monkey has seen open, by id or, for one without, by its layout's name.
  std::set<std::string> monkeyViews;
  // What the monkey has learnt. A control is "view:path" for a widget, "view:@node" for a node of
  // the scene and "view:<back>" for the back key; its taps, the controls seen with each view on
  // top, the view that each control led to, and the turns spent with each view on top.
  std::map<std::string, int> monkeyTries;
  std::map<std::string, std::set<std::string>> monkeyControls;
  std::map<std::string, std::string> monkeyLeadsTo;
  // The controls that led to a view once but left the view on top as it was at their last tap:
  // no step to take on a way.
  std::set<std::string, std::less<>> monkeyStays;
  std::map<std::string, int> monkeyVisits;
  // For a node of the scene whose tap brought up controls without leaving the view (a building's
  // menu), those controls.
  std::map<std::string, std::set<std::string>> monkeyBringsUp;
  // The controls that were out of reach when last drawn, and not tapped since, with the action
  // (counted over all its runs) at which they were: what a pop-up covered is in reach again soon.
  std::map<std::string, int64_t> monkeyOutOfReach;
  int64_t monkeyActions = 0;
  // The same for each pattern of widget keys, the key with its numbers and label left out: the
  // taps, and the views they led to.
  std::map<std::string, int, std::less<>> monkeyPatternTries;
  std::map<std::string, std::set<std::string>, std::less<>> monkeyPatternLeads;
  // A widget is known by its path, so that what was learnt holds in every language; where one path
  // has shown different labels in one language, as the places of a building's menu do, by its
  // label too. The labels seen at each path, by language, and the paths told apart so.
  std::map<std::string, std::map<std::string, std::set<std::string>>, std::less<>> monkeyLabels;
  std::set<std::string, std::less<>> monkeyLabelled;
  // The lists whose rows take taps, by "view:path": how many rows each held when last in sight,
  // which of them it has seen in sight, and the key of a row's control, whose pattern tells how
  // much a row not seen yet promises.
  struct MonkeyList {
    int rows = 0;
    std::set<int> seen;
    std::string rowKey;
  };
  std::map<std::string, MonkeyList, std::less<>> monkeyLists;
  // Where the monkey tells each action, if anywhere: the turn, the view on top, the control it
  // chose ("-" for none) and the view on top after it.
  std::ostream* monkeyTrace = nullptr;
  // Whether a logged error is taken in stride, as against a server that misbehaves on purpose.
  bool mayLogErrors = false;
  // More commands for scripts, by name; each gets the rest of its line.
  std::map<std::string, std::function<void(std::string_view)>, std::less<>> commands;

 private:
  void Step();
  void Send(engine::InputEvent::Kind kind, Vector2 point);
  void Slide(Vector2 from, Vector2 to, float seconds, float restSeconds);
  void Settle();
  // Where a finger reaches the widget, once that has been scrolled into view.
  Vector2 Reach(std::string_view path);
  Vector2 Reach(const std::vector<toolkit::Widget*>& candidates, std::string_view what);
  // The widgets that the monkey may tap, by their keys (monkey.cpp).
  std::vector<std::pair<std::string, const toolkit::Widget*>> WidgetControls(
      const std::string& view, const std::string& tile);
};

}  // namespace torvane::drive

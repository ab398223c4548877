/*
 * Turns a widget path, a visible text or a scene node into a screen point and plays input events
 * there while stepping the engine's loop. A tap by path takes the way from Reach through TapAt to
 * Slide, which holds, drags and node taps share, and ends in Settle, so that frames run before the
 * next call. Points are kept with y down, as the toolkit has them, and are flipped only where an
 * event is sent or the camera is asked. What cannot be done throws a Failure naming the obstacle,
 * and waits run on the unscaled clock.
 */
#include "tools/drive/driver.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "toolkit/tree/state.h"
#include "tools/drive/survey.h"
#include "ui/view.h"
#include "ui/view_stack.h"

namespace torvane::drive {
namespace {

using toolkit::GetRoot;
using toolkit::Widget;
using Kind = engine::InputEvent::Kind;

// Long enough for a dragged list to lose its speed.
constexpr float kRestSeconds = 0.3f;

engine::Loop& TheLoop() { return Inst<engine::Loop>(); }

// Between the toolkit's y, from the top, and the engine's, from the bottom.
Vector2 Flipped(Vector2 point) { return {point.x, TheLoop().ScreenSize().y - point.y}; }

// Depth first, the node itself before its children. An inactive node ends the search of its whole
// branch, so an active child under it is not found either.
engine::Node* FindActive(engine::Node& node, std::string_view name) {
  if (!node.IsActiveSelf()) return nullptr;
  if (node.name == name) return &node;
  for (engine::Node* child : node.Children()) {
    if (engine::Node* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

// The walk through the roots runs only when the engine's own lookup gives nothing.
engine::Node* FindNode(std::string_view name) {
  if (const auto node = engine::Scenes::Find(name)) return node.get();
  for (engine::Node* root : engine::Scenes::Roots()) {
    if (engine::Node* found = FindActive(*root, name)) return found;
  }
  return nullptr;
}

// Points inside the colliders at and below the node, each one's middle first.
void CollectAims(const engine::Node& node, std::vector<Vector3>& aims) {
  // An inactive node gives no aims, and neither does anything below it.
  if (!node.IsActiveSelf()) return;
  if (const auto& box = node.Collider()) {
    // Gives 2 x 3 x 3 = 18 aims per collider. The offsets are shares of the box's size from its
    // centre: for a box 10 wide, x is tried at 0, -3.5 and 3.5. All stay under half the size, so
    // each aim lies inside the box. Zero comes first in every loop, which puts the middle first.
    for (const float y : {0.f, 0.4f}) {
      for (const float x : {0.f, -0.35f, 0.35f}) {
        for (const float z : {0.f, -0.35f, 0.35f}) {
          aims.push_back(node.TransformPoint(box->center + box->size * Vector3(x, y, z)));
        }
      }
    }
  }
  for (const engine::Node* child : node.Children()) CollectAims(*child, aims);
}

// Climbs the parents until it meets the top or runs out of them; a null node gives false.
bool IsAtOrBelow(Ref<engine::Node> node, const engine::Node& top) {
  while (node && node.get() != &top) node = node->Parent();
  return static_cast<bool>(node);
}

// The isolates that keep a name's direction to itself show nothing, and a script leaves them out.
std::string WithoutIsolates(std::string_view text) {
  std::string out(text);
  for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"}) out = ReplaceAll(out, mark, "");
  return out;
}

// Keeps the order of AllWidgets, which TapText and Seek build on. Isolates are stripped from both
// sides before comparing. With an empty text and no exact match asked, it gives every visible
// widget that shows some text, which is how the failure messages list the screen.
Widgets Showing(std::string_view wanted, bool exactly) {
  Widgets found = AllWidgets();
  const std::string text = WithoutIsolates(wanted);
  std::erase_if(found, [&](const Widget* widget) {
    const std::string shown = WithoutIsolates(ShownText(*widget));
    return shown.empty() || (exactly ? shown != text : !Contains(shown, text)) ||
           !IsVisible(*widget);
  });
  return found;
}

}  // namespace

Driver::Driver() { GetRoot(); }

// Takes the first match without asking whether a finger could reach it; the taps go through Reach,
// which may settle on a later match.
Widget& Driver::Find(std::string_view path) {
  const Widgets found = Matching(path);
  if (found.empty()) throw Failure(ExplainMissing(path));
  return *found.front();
}

bool Driver::Has(std::string_view path) { return !Matching(path).empty(); }

bool Driver::Sees(std::string_view text) { return !Showing(text, false).empty(); }

void Driver::See(std::string_view text) {
  if (Sees(text)) return;
  std::vector<std::string> texts;
  for (const Widget* widget : Showing("", false)) texts.push_back('"' + ShownText(*widget) + '"');
  throw Failure(Format("\"{0}\" is not on the screen, which shows: {1}", text, Join(texts, ", ")));
}

std::string Driver::Tree() { return DescribeStage(); }

void Driver::Shot(const std::string& pngFile) {
  if (!TheLoop().SavePng(pngFile)) throw Failure("cannot save " + pngFile);
}

Vector2 Driver::Reach(std::string_view path) {
  const Widgets found = Matching(path);
  if (found.empty()) throw Failure(ExplainMissing(path));
  return Reach(found, path);
}

// The first round leaves every list where it stands, so a match already within reach wins over an
// earlier one that needs scrolling: if the first of three is scrolled away and the third is in
// sight, the third is taken and nothing moves. Only the second round scrolls, and the failure
// names what stopped the first candidate there.
Vector2 Driver::Reach(const Widgets& candidates, std::string_view what) {
  std::string obstacle;
  for (const bool mayScroll : {false, true}) {
    for (Widget* widget : candidates) {
      if (mayScroll) ScrollIntoView(*widget);
      const Reachability reach = TryReach(*widget);
      if (reach.point) return *reach.point;
      if (mayScroll && obstacle.empty()) obstacle = reach.obstacle;
    }
  }
  throw Failure(Format("'{0}' {1}", what, obstacle));
}

void Driver::Tap(std::string_view path) {
  // A visible widget takes precedence over a node of the same name, even if it then proves out of
  // reach. With neither, Reach throws and explains the missing path.
  if (engine::Node* node = Has(path) ? nullptr : FindNode(path)) return TapNode(*node);
  TapAt(Reach(path));
}

void Driver::Tap(Widget& widget) {
  if (!widget.IsOnStage() || !widget.IsShown()) throw Failure("'" + PathOf(widget) + "' is hidden");
  TapAt(Reach({&widget}, PathOf(widget)));
}

void Driver::TapText(std::string_view text) {
  See(text);
  // An exact match goes first, so that "Upgrade" does not land on "Upgrade all" while both are
  // visible.
  Widgets found = Showing(text, true);
  if (found.empty()) found = Showing(text, false);
  // Overwrites each label in place with the widget that takes its tap, so the point is sought on
  // that one.
  for (Widget*& widget : found) widget = &Tappable(*widget);
  TapAt(Reach(found, text));
}

int Driver::Seek(std::string_view list, std::string_view wanted, float seconds) {
  std::vector<std::string> tried;
  for (int row = 0;; ++row) {
    // A list with no rows may be hidden behind a word that it is empty.
    if (!Has(list)) {
      throw Failure(Format("no row of '{0}' shows '{1}': {2}", list, wanted, ExplainMissing(list)));
    }
    // The list is looked up and its rows counted anew each round, since a tap may have changed
    // either.
    const auto* rows = dynamic_cast<const toolkit::List*>(&Find(list));
    if (!rows) throw Failure(Format("'{0}' is not a list", list));
    if (row >= rows->NumItems()) break;
    const std::string path = Format("{0}/{1}", list, row);
    // Outside the try, so a row that cannot be reached ends the search instead of counting as
    // tried. Row 0 is tapped even if the wanted widget was visible beforehand.
    Tap(path);
    try {
      WaitUntil([&] { return Has(wanted); }, wanted, seconds);
      return row;
    } catch (const Failure&) {
      // What the row shows tells the reader of the failure what it was.
      const Widget& tapped = Find(path);
      std::vector<std::string> texts;
      for (const Widget* widget : Showing("", false)) {
        // Climbs from each visible text to see whether it lies within the tapped row.
        for (const Widget* outer = widget; outer; outer = outer->Parent().get()) {
          if (outer == &tapped) {
            texts.push_back(ShownText(*widget));
            break;
          }
        }
      }
      std::ranges::reverse(texts);  // in reading order, not the frontmost first
      tried.push_back(Format("{0} \"{1}\"", row, Join(texts, " | ")));
    }
  }
  throw Failure(Format("no row of '{0}' shows '{1}'{2}{3}", list, wanted, tried.empty() ? "" : ": ",
                       Join(tried, ", ")));
}

void Driver::TapNode(std::string_view name) {
  engine::Node* node = FindNode(name);
  if (!node) throw Failure(Format("the scene has no active node '{0}'", name));
  TapNode(*node);
}

void Driver::TapNode(engine::Node& node) {
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) throw Failure("the scene has no camera");
  std::vector<Vector3> aims;
  CollectAims(node, aims);
  const bool hasCollider = !aims.empty();
  // Without a collider the node's own position is the only aim, and a ray's hit on another node is
  // not held against it, since no ray could hit this one.
  if (!hasCollider) aims.push_back(node.Position());

  const Vector2 screen = TheLoop().ScreenSize();
  std::string obstacle;
  for (const Vector3& aim : aims) {
    // This has y up and serves the ray as it is; the toolkit's hit test needs the flipped point. A
    // z of zero or less is not in front of the camera.
    const Vector3 seen = camera->WorldToScreenPoint(aim);
    const Vector2 point = Flipped(seen);
    std::string problem;
    if (seen.z <= 0 || !Rect{0, 0, screen.x, screen.y}.Contains(point)) {
      problem = "is off the screen";
    } else if (const Ref<Widget> cover = GetRoot().HitTest(point)) {
      problem = "is covered by " + PathOf(*cover);
    } else if (const auto hit = engine::Raycast(camera->ScreenPointToRay(seen));
               hasCollider && hit && !IsAtOrBelow(hit->node, node)) {
      problem = "is behind " + hit->node->name;
    } else {
      return TapAt(point);
    }
    // Keeps the first aim's problem, which for a collider is that of its middle.
    if (obstacle.empty()) obstacle = problem;
  }
  throw Failure(Format("'{0}' {1}", node.name, obstacle));
}

// Equal ends and no time make Slide a plain press and release.
void Driver::TapAt(Vector2 point) { Slide(point, point, 0, 0); }

void Driver::Hold(std::string_view path, float seconds) {
  const Vector2 point = Reach(path);
  Slide(point, point, 0, seconds);
}

void Driver::Drag(std::string_view path, Vector2 by) {
  const Vector2 from = Reach(path);
  Drag(from, from + by);
}

void Driver::Drag(Vector2 from, Vector2 to, float seconds) {
  Slide(from, to, seconds, kRestSeconds);
}

void Driver::Wheel(std::string_view path, float notches) { WheelAt(Reach(path), notches); }

void Driver::WheelAt(Vector2 point, float notches) {
  Send(Kind::Move, point);
  engine::Input::Send({.kind = Kind::Wheel, .position = Flipped(point), .wheel = notches});
  Settle();
}

void Driver::Type(std::string_view text) {
  if (!GetRoot().Focus()) throw Failure("no field has the focus");
  engine::Input::Send({.kind = Kind::Text, .text = std::string(text)});
  Step();
}

void Driver::Fill(std::string_view path, std::string_view text) {
  Tap(path);
  if (!GetRoot().Focus()) throw Failure(Format("'{0}' is not a field", path));
  // With everything selected, typed text replaces the old; an empty text has nothing to type, so
  // Backspace removes the selection.
  Press(engine::Key::SelectAll);
  if (text.empty()) {
    Press(engine::Key::Backspace);
  } else {
    Type(text);
  }
}

void Driver::Press(engine::Key key) {
  engine::Input::Send({.kind = Kind::KeyDown, .key = key});
  // A frame between the two events lets the game see the key held down.
  Step();
  engine::Input::Send({.kind = Kind::KeyUp, .key = key});
  Settle();
}

void Driver::Wait(float seconds) { TheLoop().Advance(seconds); }

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                       float seconds) {
  const double end = engine::Time::Now(engine::Clock::Unscaled) + seconds;
  // The condition is tested before the clock, so one that already holds costs no frame, and one
  // that comes true in the last step still counts.
  while (!condition()) {
    if (engine::Time::Now(engine::Clock::Unscaled) >= end) {
      throw Failure(Format("waited {0} seconds in vain for {1}", seconds, what));
    }
    Step();
  }
}

void Driver::Step() { TheLoop().Step(); }

void Driver::Send(Kind kind, Vector2 point) {
  engine::Input::Send({.kind = kind, .position = Flipped(point)});
}

void Driver::Slide(Vector2 from, Vector2 to, float seconds, float restSeconds) {
  Send(Kind::Move, from);
  Send(Kind::Down, from);
  Step();
  // Different ends get at least one move, even in no time. At 60 frames a second, 0.3 seconds make
  // 18 moves of a frame each, every one an eighteenth of the way, the last at the end point.
  const int moves = from == to ? 0 : std::max(1, RoundToInt(seconds * TheLoop().TargetFrameRate()));
  for (int move = 1; move <= moves; ++move) {
    Send(Kind::Move, from + (to - from) * Ratio(move, moves));
    Step();
  }
  // The finger is still down here: this is the length of a long press, and the rest that ends a
  // drag.
  if (restSeconds > 0) Wait(restSeconds);
  Send(Kind::Up, to);
  Settle();
}

void Driver::Settle() {
  Step();
  if (settleSeconds > 0) Wait(settleSeconds);
}

}  // namespace torvane::drive

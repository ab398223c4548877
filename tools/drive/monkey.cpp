// The monkey: random, but with a memory of where each control led, so that it walks toward what it
// has not tried yet instead of staying with the first few views.
#include <algorithm>
#include <cmath>
#include <deque>
#include <ostream>

#include "base/random.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/locale.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "toolkit/list.h"
#include "toolkit/root.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/tree/state.h"
#include "tools/drive/driver.h"
#include "tools/drive/survey.h"
#include "ui/base_scene_ui.h"
#include "ui/confirm.h"
#include "ui/scene_overlays.h"
#include "ui/view.h"
#include "ui/view_stack.h"
#include "ui/views.h"

namespace torvane::drive {
namespace {

using toolkit::GetRoot;
using toolkit::Widget;

constexpr std::string_view kBackKey = "<back>";
// After so many turns with one view on top, the back key weighs as much as a control not tried.
constexpr int kDwellTurns = 8;
// A press this long is a long press to every control.
constexpr float kHoldSeconds = 1.2f;
// A view that has been on top fewer turns than this is new: the monkey keeps to its controls.
constexpr int kFreshTurns = 24;
// How much less a control tapped already weighs when it led to no view.
constexpr float kLedNowhere = 0.1f;
// How much more a control weighs that the last action brought into sight.
constexpr float kJustShown = 3;
// How many rows of a list that promises little weigh, together, as each one would alone.
constexpr int kFewAlike = 4;
// For how many actions a control found out of reach is taken to stay so.
constexpr int64_t kOutOfReachActions = 100;
// How often, once the view on top has nothing promising left, the monkey takes a known step
// toward one that has, and does a tap rather than a tap anywhere, a drag or a wait.
constexpr float kWalkChance = 0.8f;
// How much less a control weighs that leads to a view worn out, off the way to anything new.
constexpr float kToWornOut = 0.25f;
// How often, once a tap on the city or the map has brought up a menu with something not tried, the
// next action is a tap on that menu.
constexpr float kFollowMenu = 0.9f;

// How long the monkey waits, at most, for a change of scene to uncover the screen.
constexpr float kMostCoveredSeconds = 15;
constexpr float kCoveredStep = 0.25f;

bool IsSceneCovered() { return UICloudVorleLoad::Exist() || UILightScreenLoad::Exist(); }

engine::Loop& TheLoop() { return Inst<engine::Loop>(); }

Vector2 Flipped(Vector2 point) { return {point.x, TheLoop().ScreenSize().y - point.y}; }

// Whether a tap on the widget, or on the control it is part of, would end the program.
bool WouldEndProgram(Widget* widget) {
  for (; widget; widget = toolkit::Enclosing(*widget)) {
    if (EndsProgram(*widget)) return true;
  }
  return false;
}

std::string ViewName(const IView& view) {
  return view.Id() != ViewId::None ? std::string(EnumName(view.Id()))
                                   : std::string(view.GetUI().GetItem().name);
}

// The view on top, or the scene when none is open.
std::string TopView() {
  const auto stack = Inst<ViewStack>().FromTop();
  return stack.empty() ? std::string(engine::Scenes::ActiveName()) : ViewName(*stack.front());
}

std::string_view ViewOf(std::string_view control) { return control.substr(0, control.find(':')); }

// A widget's path, with a list's rows told apart by their item's index: the rows of one list may
// each lead somewhere else.
std::string ControlPath(const Widget& widget) {
  const Ref<toolkit::Component> parent = widget.Parent();
  std::string name = widget.Name().empty() ? "(unnamed)" : widget.Name();
  if (const auto list = widget.Parent().As<toolkit::List>()) {
    name = std::to_string(list->ChildIndexToItemIndex(list->GetChildIndex(widget)));
  }
  return parent && parent.get() != &GetRoot() ? ControlPath(*parent) + '/' + name : name;
}

// The first text that a control shows, with its numbers left out: menus of different buildings
// put different buttons in the same place, but a count or a clock changing makes no new control.
std::string Label(const Widget& control) {
  constexpr size_t kMostLetters = 24;
  std::string label = ShownText(control);
  if (const toolkit::Component* component = dynamic_cast<const toolkit::Component*>(&control);
      label.empty() && component) {
    for (const Widget* child : component->Children()) {
      if (!child->IsShown()) continue;
      if (label = Label(*child); !label.empty()) break;
    }
  }
  std::erase_if(label, [](char letter) {
    return (letter >= '0' && letter <= '9') || letter == ',' || letter == ':';
  });
  return label.substr(0, kMostLetters);
}

// What the widget keys of one list's rows, or of one place in different menus, share: the key
// without its label and with its numbers as '#'.
std::string PatternOf(std::string_view key) {
  std::string pattern;
  bool inLabel = false;
  for (const char letter : key) {
    if (letter == '[' || letter == ']') {
      inLabel = letter == '[';
    } else if (inLabel) {
    } else if (letter >= '0' && letter <= '9') {
      if (pattern.empty() || pattern.back() != '#') pattern += '#';
    } else {
      pattern += letter;
    }
  }
  return pattern;
}

bool IsAtOrBelow(Ref<engine::Node> node, const engine::Node& top) {
  while (node && node.get() != &top) node = node->Parent();
  return static_cast<bool>(node);
}

// The nodes of the scene that take taps: the outermost ones with a collider.
void CollectTappable(engine::Node& node, std::vector<engine::Node*>& found) {
  if (!node.IsActiveSelf()) return;
  if (node.Collider()) {
    found.push_back(&node);
    return;
  }
  for (engine::Node* child : node.Children()) CollectTappable(*child, found);
}

struct NodeAim {
  engine::Node* node;
  Vector2 point;  // in screen pixels, perhaps off the screen
  bool onScreen;
};

std::vector<NodeAim> SceneAims() {
  std::vector<NodeAim> aims;
  const Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return aims;
  std::vector<engine::Node*> nodes;
  for (engine::Node* root : engine::Scenes::Roots()) CollectTappable(*root, nodes);
  const Vector2 screen = TheLoop().ScreenSize();
  for (engine::Node* node : nodes) {
    const Vector3 seen = camera->WorldToScreenPoint(node->TransformPoint(node->Collider()->center));
    const Vector2 point = Flipped(seen);
    const bool onScreen = seen.z > 0 && Rect{0, 0, screen.x, screen.y}.Contains(point);
    if (seen.z > 0) aims.push_back({node, point, onScreen});
  }
  return aims;
}

// Where a tap reaches the node: on the screen, under no widget, and in front of other nodes.
bool ReachesNode(const NodeAim& aim) {
  if (!aim.onScreen || GetRoot().HitTest(aim.point)) return false;
  const Ref<engine::Camera> camera = engine::Camera::Main();
  const Vector2 flipped = Flipped(aim.point);
  const auto hit = engine::Raycast(camera->ScreenPointToRay(flipped));
  return hit && IsAtOrBelow(hit->node, *aim.node);
}

// A list or a scroll pane that has more than it shows, on the screen.
struct Scroller {
  const Widget* widget;
  Rect box;
  int axis;
  bool atEnd;
  int page;  // how far it has scrolled, in quarters of the way
};

std::vector<Scroller> Scrollers() {
  std::vector<Scroller> found;
  const Vector2 screen = TheLoop().ScreenSize();
  for (Widget* widget : AllWidgets()) {
    const toolkit::Component* component = toolkit::AsComponent(*widget);
    const toolkit::ScrollPane* pane =
        component ? toolkit::ContentsOf(*component).scrollPane : nullptr;
    if (!pane || !IsVisible(*widget) || !widget->IsTouchable()) continue;
    const Rect box = OnScreen(*widget).Intersection({0, 0, screen.x, screen.y});
    // Not one under a window, where a flick would fall on the window.
    if (box.width < 40 || box.height < 40 || !TryReach(*widget).point) continue;
    for (const int axis : {1, 0}) {
      if (pane->Scrolls(axis) && pane->ContentSize()[axis] > pane->ViewSize()[axis] + 1) {
        found.push_back({widget, box, axis, pane->IsAtEnd(),
                         static_cast<int>(std::floor(pane->Percent()[axis] * 4))});
        break;
      }
    }
  }
  return found;
}

// Whether the widget lies in a view that floats over the map, as a tile's menu.
bool IsOverMap(const Widget& widget) {
  const toolkit::Component& parent = Inst<ViewStack>().WorldParent();
  for (const Widget* around = &widget; around; around = around->Parent().get()) {
    if (around == &parent) return true;
  }
  return false;
}

// The list that the widget is, or lies in, a row of (the innermost), and that row's index.
std::optional<std::pair<const toolkit::List*, int>> RowOf(const Widget& widget) {
  for (const Widget* around = &widget; around; around = around->Parent().get()) {
    if (const auto list = around->Parent().As<toolkit::List>()) {
      return std::pair{list.get(), list->ChildIndexToItemIndex(list->GetChildIndex(*around))};
    }
  }
  return std::nullopt;
}

bool IsInRow(const Widget& widget) { return RowOf(widget).has_value(); }

// How many known steps each view is from the nearest of `ends`, by the view that each control
// led to; a view missing from it leads to none of them.
std::map<std::string, int> StepsTo(const std::vector<std::string>& ends,
                                   const std::map<std::string, std::string>& leadsTo) {
  std::map<std::string, std::vector<std::string>, std::less<>> ledFrom;
  for (const auto& [control, view] : leadsTo) ledFrom[view].emplace_back(ViewOf(control));
  std::map<std::string, int> steps;
  std::deque<std::string> next;
  for (const std::string& end : ends) {
    if (steps.emplace(end, 0).second) next.push_back(end);
  }
  for (; !next.empty(); next.pop_front()) {
    const int here = steps[next.front()];
    for (const std::string& from : ledFrom[next.front()]) {
      if (steps.emplace(from, here + 1).second) next.push_back(from);
    }
  }
  return steps;
}

}  // namespace

// The widgets that take taps, visible with `view` on top, by their keys. Those over the map
// belong to the kind of tile they float over, `tile`: a menu's "View" opens a different view over
// a temple than over a mine. A widget is known by its path, which stays when the game changes
// language, and a list's row by its index, whatever it shows; another path that has shown
// different labels in one language holds different controls, and its label tells them apart.
std::vector<std::pair<std::string, const Widget*>> Driver::WidgetControls(const std::string& view,
                                                                          const std::string& tile) {
  std::vector<std::pair<std::string, const Widget*>> controls;
  for (const Widget* control : AllWidgets()) {
    if (control->IsShown() && IsControl(*control) && IsVisible(*control)) {
      std::string key = view + ":";
      if (!tile.empty() && IsOverMap(*control)) key += "{" + tile + "}";
      key += ControlPath(*control);
      if (const std::string label = IsInRow(*control) ? "" : Label(*control); !label.empty()) {
        std::set<std::string>& seen = monkeyLabels[key][Language()];
        if (seen.insert(label).second && seen.size() > 1) monkeyLabelled.insert(key);
        if (monkeyLabelled.contains(key)) key += "[" + label + "]";
      }
      controls.emplace_back(std::move(key), control);
    }
  }
  return controls;
}

int Driver::Monkey(uint64_t seed, int count) {
  Random random(seed);
  const auto spared = [&](Vector2 point) {
    return monkeyMayQuit || !WouldEndProgram(GetRoot().HitTest(point).get());
  };
  const auto anywhere = [&] {
    constexpr int kTries = 20;
    const Vector2 screen = TheLoop().ScreenSize();
    Vector2 point;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      const float x = random.Range(0.f, screen.x);
      point = {x, random.Range(0.f, screen.y)};
      if (spared(point)) break;
    }
    return point;
  };
  const auto noteViews = [&] {
    for (const Ref<IView>& view : Inst<ViewStack>().FromTop()) {
      if (view->Id() != ViewId::None || view->IsViewAvailable())
        monkeyViews.insert(ViewName(*view));
    }
    // Views that float over the map, as a tile's menu, and the scene's own view, as the city's,
    // which is open whenever the scene is.
    for (const Ref<IViewWorld>& view : Inst<ViewStack>().WorldViews()) {
      if (view->Id() != ViewId::None && view->GetUI().IsShown())
        monkeyViews.insert(ViewName(*view));
    }
    if (const auto main = SceneMainView(); main && main->Id() != ViewId::None) {
      monkeyViews.insert(ViewName(*main));
    }
  };
  const auto untried = [&](const std::string& control) {
    const auto tries = monkeyTries.find(control);
    return tries == monkeyTries.end() || tries->second == 0;
  };
  // How new a widget not tapped yet is likely to be: its siblings' taps tell. The rows of a list
  // that all led to one view, or nowhere, promise little; a menu whose places led to many views,
  // much.
  std::map<std::string, std::string, std::less<>> patterns;
  const auto patternOf = [&](const std::string& key) -> const std::string& {
    auto found = patterns.find(key);
    if (found == patterns.end()) found = patterns.emplace(key, PatternOf(key)).first;
    return found->second;
  };
  const auto likelyNew = [&](const std::string& key) {
    if (key.find("~onward") != std::string::npos || key.find("~toward") != std::string::npos)
      return 1.f;
    const std::string& pattern = patternOf(key);
    const auto tries = monkeyPatternTries.find(pattern);
    if (tries == monkeyPatternTries.end()) return 1.f;
    const auto leads = monkeyPatternLeads.find(pattern);
    const size_t views = leads == monkeyPatternLeads.end() ? 0 : leads->second.size();
    // A building opens its menu where it stands, and leads to no view by itself.
    if (views == 0 && key.find(":@") != std::string::npos) return 1.f;
    return std::min(1.f, static_cast<float>(1 + 2 * views) / static_cast<float>(1 + tries->second));
  };
  const auto promise = [&](const std::string& key) { return untried(key) ? likelyNew(key) : 0.f; };
  // Whether the rows of a list promise as much as an untried control would: then those it has
  // never had in sight, as the far rows of a long list, are worth bringing in.
  const auto rowsPromise = [&](const MonkeyList& list) {
    return !list.rowKey.empty() && likelyNew(list.rowKey) >= 0.5f;
  };
  const auto hasUnseenRows = [&](const MonkeyList& list) {
    const auto seen = std::distance(list.seen.begin(), list.seen.lower_bound(list.rows));
    return seen < list.rows && rowsPromise(list);
  };
  // Notes the rows in sight of each list among `controls`, and gives them by list.
  const auto noteRows = [&](const std::string& view,
                            const std::vector<std::pair<std::string, const Widget*>>& controls) {
    std::map<std::string, std::set<int>, std::less<>> inSight;
    for (const auto& [key, control] : controls) {
      const auto row = RowOf(*control);
      if (!row) continue;
      std::string listKey = view + ":" + ControlPath(*row->first);
      MonkeyList& list = monkeyLists[listKey];
      list.rows = row->first->NumItems();
      list.seen.insert(row->second);
      list.rowKey = key;
      inSight[std::move(listKey)].insert(row->second);
    }
    return inSight;
  };
  // A control seen out of reach (covered, grayed, off the screen) leads to nothing new for now;
  // once it has not been drawn out of reach for a while, as when the pop-up that covered it has
  // gone, it is sought again.
  const auto isOutOfReach = [&](const std::string& key) {
    const auto found = monkeyOutOfReach.find(key);
    return found != monkeyOutOfReach.end() && monkeyActions - found->second < kOutOfReachActions;
  };
  const auto isPromising = [&](const std::string& key) {
    return !isOutOfReach(key) && promise(key) >= 0.5f;
  };
  // Whether a tap on a node of the scene, as a building or a tile, brought up its menu and that
  // still has a promising control not tried: the menu shows only at the node's tap.
  const auto bringsUpUntried = [&](const std::string& key) {
    const auto found = monkeyBringsUp.find(key);
    return found != monkeyBringsUp.end() &&
           std::ranges::any_of(found->second,
                               [&](const std::string& shown) { return isPromising(shown); });
  };
  // How many known steps each view is from one that has a control not tried yet; a view missing
  // from it leads to none.
  std::map<std::string, int> steps;
  size_t stepsLearnt = 0;  // how much had been learnt when `steps` was worked out
  const auto stepsToNew = [&] {
    // Worked out again once something new has been learnt, and now and then.
    const size_t learnt = monkeyLeadsTo.size() * 1000 + monkeyControls.size();
    if (learnt == stepsLearnt && random.Chance(0.9f)) return;
    stepsLearnt = learnt;
    std::vector<std::string> promising;
    for (const auto& [view, controls] : monkeyControls) {
      if (std::ranges::any_of(controls, isPromising)) promising.push_back(view);
    }
    for (const auto& [list, rows] : monkeyLists) {
      if (hasUnseenRows(rows)) promising.emplace_back(ViewOf(list));
    }
    steps = StepsTo(promising, monkeyLeadsTo);
  };

  // Lets go while moving, so that the list glides on; or, to bring in the rows next to those in
  // sight, holds still before letting go, so that it moves by the drag alone.
  const auto fling = [&](const Scroller& scroller, bool onward, bool glide = true) {
    Vector2 by{0, 0};
    by[scroller.axis] = scroller.box.Size()[scroller.axis] * 0.7f * (onward ? -1.f : 1.f);
    const Vector2 from = scroller.box.Center() - by / 2.f;
    if (glide) {
      Slide(from, from + by, 0.15f, 0);
    } else {
      Drag(from, from + by);
    }
  };
  // The row out of sight of a list in sight that is most worth bringing in, the nearest of those
  // never seen (while its rows promise) and of those seen whose controls promise and are untried;
  // and whether a row in sight still promises, so that the drag can wait.
  struct RowToBringIn {
    int index;
    bool onward;
    int first;  // the first row in sight
    bool waits;
  };
  const auto rowToBringIn = [&](const std::string& view, const Scroller& scroller,
                                const std::map<std::string, std::set<int>, std::less<>>& inSight)
      -> std::optional<RowToBringIn> {
    const auto* list = dynamic_cast<const toolkit::List*>(scroller.widget);
    if (!list) return std::nullopt;
    const std::string listKey = view + ":" + ControlPath(*list);
    const auto shown = inSight.find(listKey);
    const auto rows = monkeyLists.find(listKey);
    if (shown == inSight.end() || rows == monkeyLists.end()) return std::nullopt;
    const int first = *shown->second.begin(), last = *shown->second.rbegin();
    std::optional<int> nearest;
    bool waits = false;
    const auto consider = [&](int index) {
      if (index >= first && index <= last) {
        waits = waits || shown->second.contains(index);
        return;
      }
      const auto away = [&](int row) { return row < first ? first - row : row - last; };
      if (!nearest || away(index) < away(*nearest)) nearest = index;
    };
    if (rowsPromise(rows->second)) {
      for (int index = 0; index < rows->second.rows; ++index) {
        if (!rows->second.seen.contains(index)) consider(index);
      }
    }
    const std::string prefix = listKey + "/";
    const std::set<std::string>& known = monkeyControls[view];
    for (auto key = known.lower_bound(prefix); key != known.end() && key->starts_with(prefix);
         ++key) {
      const size_t digits = key->find_first_not_of("0123456789", prefix.size());
      if (digits == prefix.size() || !isPromising(*key)) continue;
      const int index = std::stoi(key->substr(prefix.size(), digits - prefix.size()));
      if (index < rows->second.rows) consider(index);
    }
    if (!nearest) return std::nullopt;
    return RowToBringIn{*nearest, *nearest > last, first, waits};
  };

  // A view open on top that it has seen for only a few turns: the monkey follows it deeper before
  // doing what may close it.
  const auto isFresh = [&](const std::string& view) {
    const auto visits = monkeyVisits.find(view);
    return !Inst<ViewStack>().FromTop().empty() &&
           (visits == monkeyVisits.end() || visits->second < kFreshTurns);
  };

  // One tap, or long press, on a control in reach: the back key and the nodes of the scene count
  // as controls. Those not tried weigh most; then those that lead, by what it has learnt, toward a
  // view with something not tried; then those that led to a view it has seen little.
  std::string chosen;
  // Whether the view on top has no promising control left, so that the monkey walks on toward one
  // that has: worked out before each action.
  const auto isWornOut = [&](const std::string& view) {
    stepsToNew();
    const auto found = steps.find(view);
    return found == steps.end() || found->second > 0;
  };
  bool walking = false;
  // Whether the last tap, on a node of the scene, brought up a menu with something not tried: the
  // next tap is on it.
  bool menuUp = false;
  // The kind of tile that the last tap on the map reached, while a view floats over the map.
  std::string tile;
  int dwell = 0;  // turns with the same view on top
  // The widget controls in sight after the last action, and those of them not in sight before it.
  std::set<std::string> shownBefore, justShown;
  const auto tapSomeControl = [&] {
    struct Candidate {
      std::string key;
      const Widget* widget = nullptr;
      std::optional<NodeAim> node;
      std::optional<Scroller> scroller;
      // For a drag toward a row out of sight: whether that row lies onward.
      std::optional<bool> toward;
      // A weighted draw, the larger the sooner it is tried: the log of a uniform draw over the
      // weight, which orders as the draw to the power of one over the weight does, but keeps
      // apart the controls of a view worn out, whose powers would all round to nothing.
      double order = 0;
      // Whether it leads, by what is known, a step nearer to a view with something not tried.
      bool nearer = false;
    };
    const std::string view = TopView();
    stepsToNew();
    const auto stepsFrom = [&](const std::string& to) {
      const auto found = steps.find(to);
      return found == steps.end() ? std::numeric_limits<int>::max() : found->second;
    };
    const int stepsHere = stepsFrom(view);
    std::set<std::string>& known = monkeyControls[view];
    const float leave = std::max(1.f, static_cast<float>(dwell) / kDwellTurns);
    const bool fresh = isFresh(view);
    std::vector<Candidate> candidates;
    const auto add = [&](Candidate candidate, float weight) {
      // A drag toward a row is no control of the view: the row's own promise counts for it.
      if (!candidate.toward) known.insert(candidate.key);
      const float tries = static_cast<float>(monkeyTries[candidate.key]);
      weight /= (1 + tries) * (1 + tries);
      if (tries == 0) weight *= std::max(0.1f, promise(candidate.key));
      // One tapped already that led to no view is worth little: it is only tapped again once
      // nothing else is left, or while the menu it brings up has something not tried.
      if (tries > 0 && !monkeyLeadsTo.contains(candidate.key) && !bringsUpUntried(candidate.key))
        weight *= kLedNowhere;
      if (isOutOfReach(candidate.key)) weight *= 0.2f;
      // A view's close button is its back key: little while the view is new.
      if (fresh && candidate.widget && candidate.widget->Name() == kCloseButton) weight *= 0.2f;
      // What the last action brought up, as a building's menu or a pop-up, is followed first.
      if (justShown.contains(candidate.key)) weight *= kJustShown;
      if (const auto led = monkeyLeadsTo.find(candidate.key); led != monkeyLeadsTo.end()) {
        weight *= 4 / (1 + std::sqrt(static_cast<float>(monkeyVisits[led->second])));
        if (stepsFrom(led->second) < stepsHere) {
          weight *= 8;
          candidate.nearer = !monkeyStays.contains(candidate.key);
        } else if (led->second != view && stepsFrom(led->second) > 0) {
          // It opens a view worn out and, mostly, comes straight back: two actions for nothing.
          weight *= kToWornOut;
        }
        // The longer one view stays on top, the more a way out of it is worth: a scene of its
        // own, as the campaign's map, has no back key to pull it out.
        if (led->second != view) weight *= leave;
      }
      const float draw = std::max(random.Value(), 1e-6f);
      candidate.order = std::log(static_cast<double>(draw)) / std::max(weight, 1e-30f);
      candidates.push_back(std::move(candidate));
    };
    // The rows of a long list that promise little weigh, together, as a few controls: the
    // monkey does not spend its taps on row after row of goods that open nothing.
    auto widgets = WidgetControls(view, tile);
    const auto inSight = noteRows(view, widgets);
    std::map<std::string_view, int> alike;
    for (const auto& [key, control] : widgets) ++alike[patternOf(key)];
    for (auto& [key, control] : widgets) {
      const int siblings = alike[patternOf(key)];
      const float share = siblings > kFewAlike && untried(key) && promise(key) < 1
                              ? static_cast<float>(kFewAlike) / static_cast<float>(siblings)
                              : 1.f;
      add({.key = std::move(key), .widget = control}, share);
    }
    for (const NodeAim& aim : SceneAims()) {
      if (aim.onScreen) add({.key = view + ":@" + aim.node->name, .node = aim}, 1);
    }
    // A list that goes on is a control too: its far rows may lead elsewhere than its first. One
    // with rows out of sight that promise is dragged toward the nearest of them, a page at a time.
    for (const Scroller& scroller : Scrollers()) {
      const std::string path = ControlPath(*scroller.widget);
      if (const auto row = rowToBringIn(view, scroller, inSight)) {
        add({.key = Format("{0}:{1}~toward{2}from{3}", view, path, row->index, row->first),
             .scroller = scroller,
             .toward = row->onward},
            row->waits ? 0.1f : kJustShown);
      } else if (!scroller.atEnd) {
        add({.key = Format("{0}:{1}~onward{2}", view, path, scroller.page), .scroller = scroller},
            1);
      }
    }
    // Backing out is worth more the longer it has stayed with this view, and little while the
    // view is new.
    if (!Inst<ViewStack>().FromTop().empty()) {
      const float tries = static_cast<float>(monkeyTries[view + ":" + std::string(kBackKey)]);
      const float stay = std::max(0.5f, static_cast<float>(dwell) / kDwellTurns);
      add({.key = view + ":" + std::string(kBackKey)},
          (fresh ? 0.2f : 1.f) * stay * (1 + tries) * (1 + tries));
    }
    std::ranges::stable_sort(candidates, std::greater{}, &Candidate::order);
    // Where nothing here promises much, the way to what does goes first, mostly.
    if (walking) std::ranges::stable_partition(candidates, &Candidate::nearer);
    // A menu that a tap on the city or the map has just brought up goes first: it goes away at
    // the next tap elsewhere.
    if (menuUp) {
      std::ranges::stable_partition(candidates, [&](const Candidate& candidate) {
        return justShown.contains(candidate.key);
      });
    }

    const bool hold = random.Chance(0.08f);
    for (const auto& candidate : candidates) {
      std::optional<Vector2> point;
      if (candidate.widget) {
        point = TryReach(*candidate.widget).point;
      } else if (candidate.node) {
        if (ReachesNode(*candidate.node)) point = candidate.node->point;
      }
      if (candidate.scroller) {
        if (!spared(candidate.scroller->box.Center())) continue;
        chosen = candidate.key;
        ++monkeyTries[chosen];
        fling(*candidate.scroller, candidate.toward.value_or(true), !candidate.toward);
        return true;
      }
      const bool isBack = !candidate.widget && !candidate.node;
      // What is out of reach now is sought less, until it is tapped: the same place may hold a
      // grayed button for one hero and a live one for another.
      if (!isBack && (!point || !spared(*point))) {
        monkeyOutOfReach[candidate.key] = monkeyActions;
        continue;
      }
      monkeyOutOfReach.erase(candidate.key);
      chosen = candidate.key;
      // A menu that comes up otherwise, as at a tap on a row that shows a tile, is for a tile of
      // a kind not known.
      if (candidate.node) {
        tile = PatternOf(candidate.node->node->name);
      } else if (candidate.widget && !IsOverMap(*candidate.widget)) {
        tile.clear();
      }
      if (hold && !isBack) chosen += "~hold";
      ++monkeyTries[chosen];
      if (isBack) {
        Back();
      } else {
        Slide(*point, *point, 0, hold ? kHoldSeconds : 0);
      }
      return true;
    }
    chosen.clear();
    return false;
  };

  // Where nothing new is in reach, the camera is dragged toward a node of the scene not tried yet.
  const auto panToNew = [&] {
    const std::string view = TopView();
    if (!Inst<ViewStack>().FromTop().empty()) return false;
    const Vector2 middle = TheLoop().ScreenSize() / 2.f;
    std::optional<Vector2> nearest;
    for (const NodeAim& aim : SceneAims()) {
      if (aim.onScreen || !untried(view + ":@" + aim.node->name)) continue;
      if (!nearest || glm::distance(aim.point, middle) < glm::distance(*nearest, middle)) {
        nearest = aim.point;
      }
    }
    if (!nearest) return false;
    Vector2 by = middle - *nearest;
    const float most = middle.y * 0.8f;
    if (const float length = glm::length(by); length > most) by *= most / length;
    const Vector2 from = middle - by / 2.f;
    if (!spared(from)) return false;
    Drag(from, from + by);
    return true;
  };

  // Toward a list's far rows mostly, and now and then back to its start; but a page toward the
  // rows out of sight that promise, where those in sight are worn out.
  const auto scrollSome = [&] {
    const std::vector<Scroller> scrollers = Scrollers();
    if (scrollers.empty()) return false;
    const Scroller& scroller = random.Pick(scrollers);
    const std::string view = TopView();
    if (const auto row = rowToBringIn(view, scroller, noteRows(view, WidgetControls(view, tile)));
        row && !row->waits) {
      fling(scroller, row->onward, false);
    } else {
      fling(scroller, !scroller.atEnd && random.Chance(0.8f));
    }
    return true;
  };

  // What fields accept: counts, names, and what should be refused.
  const std::vector<std::string> texts{"1",      "7",      "25", "0",      "-1", "99999999999",
                                       "Aldric", "Brenna", " ",  "[b]{0}", "城"};

  const auto tapAnywhere = [&] {
    tile.clear();
    TapAt(anywhere());
  };
  bool broughtUp = false;  // whether the last action showed controls not tried, in the same view
  int turn = 0;
  for (; turn < count && !TheLoop().IsQuitting(); ++turn) {
    const std::string before = TopView();
    int percent = random.Range(0, 100);
    walking = !isFresh(before) && !broughtUp && isWornOut(before) && random.Chance(kWalkChance);
    // In a new view, mostly a tap on one of its controls rather than a tap or drag anywhere; in
    // one worn out, a step toward what is new.
    if (percent >= 72 && (isFresh(before) || broughtUp) && random.Chance(0.7f)) percent = 0;
    if (percent >= 72 && walking) percent = 0;
    if (menuUp) percent = 0;
    chosen.clear();
    if (GetRoot().Focus() && random.Chance(0.3f)) {
      Type(random.Pick(texts));
      if (random.Chance(0.3f)) Press(engine::Key::Enter);
    } else if (percent < 72) {
      if (!tapSomeControl() && !panToNew()) tapAnywhere();
    } else if (percent < 80) {
      if (!scrollSome() && !tapSomeControl()) tapAnywhere();
    } else if (percent < 84) {
      if (!panToNew() && !tapSomeControl()) tapAnywhere();
    } else if (percent < 89) {
      tapAnywhere();
    } else if (percent < 95) {
      const Vector2 from = anywhere();
      Slide(from, anywhere(), 0.2f, 0);
    } else {
      Wait(random.Range(0.f, 2.f));
    }
    // A change of scene covers the screen until the new one is up: the monkey waits for it, as a
    // player would, and so knows which tap led there.
    for (float waited = 0; waited < kMostCoveredSeconds && IsSceneCovered();
         waited += kCoveredStep) {
      Wait(kCoveredStep);
    }
    if (!chosen.empty()) {
      const std::string& pattern = patternOf(chosen);
      ++monkeyPatternTries[pattern];
      if (const std::string after = TopView(); after != before) {
        monkeyLeadsTo[chosen] = after;
        monkeyStays.erase(chosen);
        // A view that shows controls it has not shown before counts as a new lead: the rows of
        // a list open one view, but one row's hero may have a button that the others lack.
        std::set<std::string>& known = monkeyControls[after];
        bool showsNew = false;
        for (auto& [key, control] : WidgetControls(after, tile)) {
          showsNew = known.insert(std::move(key)).second || showsNew;
        }
        std::set<std::string>& leads = monkeyPatternLeads[pattern];
        leads.insert(showsNew ? Format("{0}#{1}", after, leads.size()) : after);
      } else if (monkeyLeadsTo.contains(chosen)) {
        monkeyStays.insert(chosen);
      }
    }
    if (std::ranges::none_of(Inst<ViewStack>().WorldViews(),
                             [](const Ref<IViewWorld>& over) { return over->GetUI().IsShown(); })) {
      tile.clear();
    }
    dwell = TopView() == before ? dwell + 1 : 0;
    std::set<std::string> shown;
    auto controlsAfter = WidgetControls(TopView(), tile);
    noteRows(TopView(), controlsAfter);
    for (auto& [key, control] : controlsAfter) shown.insert(std::move(key));
    justShown.clear();
    // Something came up in the same view: the next action follows it, as in a new view.
    if (!shownBefore.empty() && dwell > 0) {
      for (const std::string& key : shown) {
        if (!shownBefore.contains(key) && untried(key)) justShown.insert(key);
      }
    }
    broughtUp = !justShown.empty();
    menuUp = false;
    if (chosen.find(":@") != std::string::npos) {
      for (const std::string& key : justShown) {
        if (key.find(":{") != std::string::npos)
          monkeyBringsUp[chosen.substr(0, chosen.rfind("~hold"))].insert(key);
      }
      menuUp = broughtUp && random.Chance(kFollowMenu);
    }
    shownBefore = std::move(shown);
    noteViews();
    if (monkeyTrace) {
      // Flushed at once: an error logged during an action then stands just above the action's
      // line, and not wherever the buffer last happened to fill.
      *monkeyTrace << Format("{0}: {1} {2} -> {3}", turn, before, chosen.empty() ? "-" : chosen,
                             TopView())
                   << std::endl;
    }
    ++monkeyVisits[TopView()];
    ++monkeyActions;
  }
  return turn;
}

}  // namespace torvane::drive

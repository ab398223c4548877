/*
 * Takes one view after another through the same cycle: close everything, let the stage settle,
 * turn the view's table row into parameters, open it, wait, inspect it and take its picture.
 * Survey drives the cycle; ParseArgs looks ids up in the player's data, and LookForFaults measures
 * the widgets then on the stage. Exceptions and logged errors both become fault lines of the view
 * in hand, so a failing view does not end the run.
 */
#include "tools/drive/view_survey.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "base/enum.h"
#include "base/log.h"
#include "base/text.h"
#include "data/data.h"
#include "engine/loop.h"
#include "proto/city_records.h"
#include "proto/item_records.h"
#include "toolkit/component.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "tools/drive/city.h"
#include "tools/drive/survey.h"
#include "ui/views.h"

namespace torvane::drive {
namespace {

using toolkit::Widget;

constexpr float kOpenSeconds = 1.0f;
constexpr int kParseTries = 3;
// A field may be a pixel or two short of its text without a letter being lost.
constexpr float kSlack = 2;

// Tries the forms in order and falls back to text. Quotes come off only in the last step, so a
// quoted number fails the number tests and stays a text. A kind that the player does not have
// throws Failure, which Survey takes as a reason to wait and try again.
Params::Value ValueOf(std::string_view text) {
  if (text == "true" || text == "false") return text == "true";
  if (const auto number = ParseInt(text)) return *number;
  if (text.ends_with('L')) {
    if (const auto number = ParseLong(text.substr(0, text.size() - 1))) return *number;
  }
  if (text.starts_with("building:")) {
    const auto building = BuildingOfKind(text.substr(9));
    if (!building) throw Failure(Format("the player has no {0}", text.substr(9)));
    return building->id;
  }
  if (text.starts_with("goods:")) {
    const auto stack = Data::GoodsByGid(text.substr(6));
    if (!stack) throw Failure(Format("the player has no goods {0}", text.substr(6)));
    return stack->id;
  }
  if (text.starts_with("dragon:")) {
    const auto dragon = Data::DragonByDid(text.substr(7));
    if (!dragon) throw Failure(Format("the player has no dragon {0}", text.substr(7)));
    return dragon->id;
  }
  // The player's first armour, gem or red gem of a kind.
  if (text.starts_with("armor:")) {
    const auto armors = Data::ArmorsByAid(text.substr(6));
    if (armors.empty()) throw Failure(Format("the player has no armour {0}", text.substr(6)));
    return armors.front()->id;
  }
  if (text.starts_with("gem:")) {
    const auto stack = Data::GemByGid(text.substr(4));
    if (!stack) throw Failure(Format("the player has no gem {0}", text.substr(4)));
    return stack->id;
  }
  if (text.starts_with("redgem:")) {
    const std::string gid(text.substr(7));
    const auto reds = Data::RedGems();
    const auto found = std::ranges::find(reds, gid, [](const auto& red) { return red->gid; });
    if (found == reds.end()) throw Failure(Format("the player has no red gem {0}", gid));
    return (*found)->id;
  }
  if (text.starts_with("bid:")) {
    const auto building = BuildingOfKind(text.substr(4));
    if (!building) throw Failure(Format("the player has no {0}", text.substr(4)));
    return building->bid;
  }
  return ReplaceAll(text, "\"", "");
}

// A text key: words joined by underscores, the first capitalised, as Common_power is.
bool LooksLikeKey(const std::string& text) {
  static const std::regex kKey("[A-Z][A-Za-z0-9]*(_[A-Za-z0-9]+)+");
  return std::regex_match(text, kKey);
}

// The slack counts on each side: in an outer box from 0 to 100, an inner one may reach from -2 to
// 102, but not to 103.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The part of a widget that its clipping containers let show.
Rect Shown(const Widget& widget) {
  // The box can only shrink: a widget from 0 to 100 in a clipping container from 0 to 60 leaves 0
  // to 60. One scrolled wholly out of view leaves an empty box, which LookForFaults passes over.
  Rect box = OnScreen(widget);
  for (Ref<toolkit::Component> outer = widget.Parent(); outer; outer = outer->Parent()) {
    if (outer->IsClipping()) box = box.Intersection(OnScreen(*outer));
  }
  return box;
}

// Whether it, or what holds it, stands at an angle: its box on the screen then bounds its turned
// shape, which the text's own measures do not describe.
bool IsTurned(const Widget& widget) {
  for (const Widget* next = &widget; next; next = next->Parent().get()) {
    // The remainder lets a full turn pass as upright: 360 and -360 give 0, 90 does not.
    if (std::fmod(next->Rotation(), 360.f) != 0) return true;
  }
  return false;
}

bool IsPartOf(const Widget& widget, const toolkit::Component& outer) {
  for (const Widget* next = &widget; next; next = next->Parent().get()) {
    if (next == &outer) return true;
  }
  return false;
}

std::string NameOf(ViewId view) { return std::string(EnumName(view)); }

}  // namespace

Params ParseArgs(std::string_view args) {
  Params params;
  // Splitting at each space means that a value cannot hold one; doubled spaces give empty words,
  // which are skipped. Only the first = divides a word, so a=b=c sets a to b=c.
  for (const std::string& word : Split(args, ' ')) {
    if (word.empty()) continue;
    const size_t equals = word.find('=');
    if (equals == std::string::npos) throw Failure(Format("'{0}' is not key=value", word));
    params.SetByName(word.substr(0, equals), ValueOf(word.substr(equals + 1)));
  }
  return params;
}

std::vector<std::string> LookForFaults(const toolkit::Component* within) {
  const Vector2 size = Inst<engine::Loop>().ScreenSize();
  const Rect screen{0, 0, size.x, size.y};
  std::vector<std::string> faults;
  for (Widget* widget : AllWidgets()) {
    if (!IsVisible(*widget) || (within && !IsPartOf(*widget, *within))) continue;
    const Rect shown = Shown(*widget);
    if (shown.IsEmpty()) continue;
    if (const auto* text = dynamic_cast<const toolkit::Text*>(widget)) {
      const std::string plain = text->PlainText();
      if (LooksLikeKey(plain))
        faults.push_back(Format("{0} shows the key {1}", PathOf(*widget), plain));
      // A field that shows whole, whose text runs past what its containers let show.
      const Rect field = OnScreen(*widget);
      const Rect drawn{field.x + text->TextOrigin().x, field.y + text->TextOrigin().y,
                       text->TextWidth(), text->TextHeight()};
      if (plain.empty() || IsTurned(*widget)) {
        // Nothing to measure, or a measure that does not describe it.
      } else if (Inside(field, shown) && !Inside(drawn, shown.Intersection(screen))) {
        // Only a field that shows whole is judged here, as a row half scrolled out of its list is
        // cut without a fault. With field and container from 0 to 100 and a text 130 wide, the
        // letters end at 130 and are reported.
        faults.push_back(Format("{0} cuts off \"{1}\"", PathOf(*widget), plain));
      } else if (const auto holder = widget->Parent(); holder &&
                                                       holder.get() != &toolkit::GetRoot() &&
                                                       !Inside(drawn, OnScreen(*holder))) {
        // A partly clipped field can come here too: its text is held against the parent's whole
        // box, not the part that shows.
        faults.push_back(
            Format("{0} spills out of {1}: \"{2}\"", PathOf(*widget), PathOf(*holder), plain));
      }
    }
    // The test takes what is left after clipping, so a button half hidden by its list is no fault
    // unless the part that shows passes the screen's edge.
    if (IsControl(*widget) && widget->IsTouchable() && !Inside(shown, screen)) {
      faults.push_back(Format("{0} is off the screen", PathOf(*widget)));
    }
  }
  return faults;
}

SurveyReport Survey(Driver& driver, const Path& folder) {
  std::map<ViewId, const SurveyArgs*> table;
  for (const auto& row : SurveyTable()) table[row.view] = &row;

  SurveyReport report;
  std::vector<std::string> errors;
  const LogListener listener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  for (const ViewId view : EnumValues<ViewId>()) {
    if (view == ViewId::None || !IsViewRegistered(view)) continue;
    ++report.registered;
    const auto found = table.find(view);
    const SurveyArgs bare{view};
    const SurveyArgs& row = found == table.end() ? bare : *found->second;

    CloseAll();
    driver.Wait(driver.settleSeconds);
    // Cleared after the closing and the wait, so that what the last view logs on its way out is
    // not charged to this one.
    errors.clear();
    std::vector<std::string> faults;
    try {
      // A record of a list that loads when it is first read is there after a wait.
      Params params;
      // Three tries, with a wait after the first and the second; the third failure goes on to the
      // outer catch and becomes a fault of the view. Other exceptions are not retried.
      for (int tries = 1;; ++tries) {
        try {
          params = ParseArgs(row.args);
          break;
        } catch (const Failure&) {
          if (tries == kParseTries) throw;
          driver.Wait(kOpenSeconds);
        }
      }
      row.window ? OpenWindow(view, params) : OpenFull(view, params);
      driver.Wait(kOpenSeconds);
      if (!GetOpenedView(view)) faults.push_back("closed itself, or never opened");
      if (const auto shown = GetOpenedView(view)) {
        std::ranges::move(LookForFaults(&shown->GetUI()), std::back_inserter(faults));
      }
      if (!folder.empty()) driver.Shot((folder / (NameOf(view) + ".png")).string());
    } catch (const std::exception& failure) {
      faults.push_back(failure.what());
    }
    for (const auto& error : errors) faults.push_back("logged: " + error);
    // The row's note decides for all the view's faults at once. A view with a note still counts as
    // passed if nothing was found.
    auto& into = row.known.empty() ? report.problems : report.known;
    for (const auto& fault : faults) {
      into.push_back(NameOf(view) + ": " + fault +
                     (row.known.empty() ? "" : Format(" ({0})", row.known)));
    }
    if (faults.empty()) ++report.passed;
  }
  CloseAll();
  driver.Wait(driver.settleSeconds);
  return report;
}

}  // namespace torvane::drive

/*
 * Changes one widget's attributes and visibility as controllers turn their pages. Attach() parses
 * `show`, `hide` and each <when> into conditions, and Parse() subscribes Apply() to every
 * controller they name. AddWhen() also records, for each attribute that some <when> sets, the
 * value to go back to on other pages. Apply() then works out the wanted value of each such
 * attribute and configures the widget with those that differ from what it last set.
 */
#include "toolkit/layout/page_rules.h"

#include <algorithm>

#include "base/text.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/packages.h"

namespace torvane::toolkit {
namespace {

// What an attribute goes back to when its page is left and the element does not have it.
constexpr std::pair<std::string_view, std::string_view> kUnset[] = {
    {"text", ""},          {"icon", ""},        {"skin", "none"},    {"visible", "true"},
    {"touchable", "true"}, {"grayed", "false"}, {"alpha", "1"},      {"scale", "1"},
    {"rotation", "0"},     {"rotation-y", "0"}, {"offset", "0"},     {"width", "auto"},
    {"height", "auto"},    {"at", "none"},      {"dock", "none"},    {"margin", "0"},
    {"pad", "0"},          {"grow", "0"},       {"self", "auto"},    {"align", "auto"},
    {"justify", "start"},  {"bold", "false"},   {"flip", "none"},    {"min-width", "0"},
    {"min-height", "0"},   {"max-width", "0"},  {"max-height", "0"}, {"selected", "false"},
    {"pivot", "0"},
};

// Gives nothing for an attribute without a neutral value, which makes AddWhen() demand one written
// on the element.
std::optional<std::string_view> UnsetValue(const Widget& widget, std::string_view name) {
  if (name == "color") return StateOf(widget).contents ? "text" : "white";
  const auto* found = std::ranges::find(kUnset, name, [](const auto& pair) { return pair.first; });
  return found == std::end(kUnset) ? std::nullopt : std::optional(found->second);
}

}  // namespace

// With no terms this is true, so a widget without `show` is shown. A controller that is gone makes
// its term false.
bool PageRules::Condition::Holds() const {
  return std::ranges::all_of(terms, [](const Term& term) {
    return term.controller && std::ranges::count(term.pages, term.controller->SelectedIndex()) > 0;
  });
}

void PageRules::Attach(Widget& widget, const AttributeSet& base,
                       const std::vector<const engine::XmlElement*>& elements, const Scope& outer,
                       bool check) {
  const auto hasWhen = [](const engine::XmlElement* element) {
    return std::ranges::count(element->children, "when", &engine::XmlElement::name) > 0;
  };
  // Most of the work is avoided here: a widget without rules gets no PageRules object and no
  // subscriptions.
  if (!base.Has("show") && !base.Has("hide") && std::ranges::none_of(elements, hasWhen)) return;

  Scope scope = outer;
  if (Component* own = AsComponent(widget)) scope.push_back(own);
  auto& rules = widget.Make<PageRules>(widget);
  rules.isRange_ = base.IsRange();
  rules.show_ = rules.Parse(base, "show", scope);
  rules.hide_ = rules.Parse(base, "hide", scope);
  for (const engine::XmlElement* element : elements) {
    // A <component> knows nothing of the places where it is used.
    const Scope visible = element->name == "component" ? Scope{AsComponent(widget)} : scope;
    for (const engine::XmlElement& child : element->children) {
      if (child.name == "when") rules.AddWhen(child, base, visible);
    }
  }
  // Must precede Apply(). The trial ends by setting the base values, which is the state that
  // Apply() takes as its start.
  if (check) rules.TryEachWhen();
  rules.Apply();
}

// Words are joined by "and", the pages within a word by "or". "tabs:1,3 mode:0" gives two terms:
// tabs on page 1 or 3, and mode on page 0.
PageRules::Condition PageRules::Parse(const Attributes& attributes, std::string_view name,
                                      const Scope& scope) {
  Condition condition;
  for (const std::string& word : attributes.Words(name)) {
    // Without a colon, find() gives npos, and adding 1 wraps it to 0, so the prefix is empty.
    const std::string prefix = word.substr(0, word.find(':') + 1);
    Condition::Term term;
    for (const std::string& pageName : Split(word.substr(prefix.size()), ',')) {
      const Page page = FindPage(attributes, prefix + pageName, scope);
      term.controller = page.controller;
      term.pages.push_back(page.index);
    }
    term.controller->onApply_.Add(this, &PageRules::Apply);
    condition.terms.push_back(std::move(term));
  }
  return condition;
}

void PageRules::AddWhen(const engine::XmlElement& element, const AttributeSet& base,
                        const Scope& scope) {
  element.Required("page");
  AttributeSet attributes(isRange_);
  attributes.AddElement(element);
  // `dir="rtl"` or `dir="ltr"` keeps the rule to the languages written that way.
  if (const auto dir = attributes.Text("dir")) {
    if (*dir != "rtl" && *dir != "ltr") element.Fail("'dir' is \"rtl\" or \"ltr\"");
    // A rule for the other direction is dropped whole, before its pages are looked up or its
    // attributes tried.
    if ((*dir == "rtl") != Packages::IsMirrored()) return;
  }
  Condition condition = Parse(attributes, "page", scope);
  for (const AttributeSet::Entry& entry : attributes.Entries()) {
    const auto isSame = [&](const Varying& known) { return known.base.name == entry.name; };
    // The first <when> to name an attribute settles its base value; later ones only add another
    // value for it.
    if (entry.name == "page" || entry.name == "dir" || std::ranges::any_of(varying_, isSame)) {
      continue;
    }
    std::optional<std::string_view> value = UnsetValue(widget_, entry.name);
    if (const AttributeSet::Entry* written = base.Find(entry.name)) {
      value = written->value;
    } else if (entry.name == "pages") {
      // "tabs:2 mode:1" goes back to "tabs:0 mode:0". The stored value is a view of firstPages_,
      // which must therefore not change afterwards; the check above lets this run only once.
      for (const std::string& choice : attributes.Words("pages")) {
        firstPages_ += choice.substr(0, choice.find(':')) + ":0 ";
      }
      value = firstPages_;
    }
    if (value) {
      varying_.push_back({{entry.name, *value, &element, entry.isStyled}, *value});
    } else {
      element.Fail(
          Format("give '{0}' a value outside the <when> too, for the other pages", entry.name));
    }
  }
  whens_.push_back({std::move(condition), std::move(attributes)});
}

void PageRules::TryEachWhen() {
  if (whens_.empty()) return;
  for (const When& when : whens_) {
    Access::Configure(widget_, when.attributes);
    // Has to follow Configure(), since attributes count as read only once the widget has asked for
    // them.
    when.attributes.RefuseUnread();
  }
  AttributeSet base(isRange_);
  for (const Varying& varying : varying_) base.Add(varying.base);
  Access::Configure(widget_, base);
}

void PageRules::Apply() {
  // An empty `hide` would hold, like any empty condition, and hide everything, so it is tested
  // apart.
  const bool onPage = show_.Holds() && (hide_.terms.empty() || !hide_.Holds());
  if (std::exchange(StateOf(widget_).onPage, onPage) != onPage) Invalidate(widget_);

  // Only what changes is set, so that a text set by code survives pages that leave it alone.
  AttributeSet changes(isRange_);
  for (Varying& varying : varying_) {
    const AttributeSet::Entry* wanted = &varying.base;
    for (const When& when : whens_) {
      const AttributeSet::Entry* entry = when.attributes.Find(varying.base.name);
      // No break here: when several rules hold, the last one written wins.
      if (entry && when.condition.Holds()) wanted = entry;
    }
    // Compares the text of the values with what was last applied, not with the widget's present
    // state.
    if (std::exchange(varying.applied, wanted->value) != wanted->value) changes.Add(*wanted);
  }
  if (!changes.Entries().empty()) Access::Configure(widget_, changes);
}

}  // namespace torvane::toolkit

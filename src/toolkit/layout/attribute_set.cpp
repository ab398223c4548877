/*
 * Collects attributes into one flat list in which a later entry replaces an earlier one of the
 * same name. Styles and elements all pass through Add(), which splits paired values, so lookups
 * only meet the split names. ForPart() derives a smaller set for a built-in part from a whole one.
 * Reading through Text() marks an entry, and RefuseUnread() must therefore come after all the
 * reading is done.
 */
#include "toolkit/layout/attribute_set.h"

#include <algorithm>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "toolkit/paint/theme.h"

namespace torvane::toolkit {
namespace {

// Every widget a layout builds looks up dozens of names among dozens of entries: the first letter
// tells most of them apart before the whole names are compared.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || a.front() == b.front()) && a == b;
}

// Maps a name to one of 64 bits by its length and its first and last letters: "size" gives 28 +
// 345 + 101 = 474, which is bit 26. Names can share a bit, so a set bit means only that the name
// may be present, while a clear one proves it absent.
uint64_t NameBit(std::string_view name) {
  if (name.empty()) return 1;
  const auto first = static_cast<unsigned char>(name.front());
  const auto last = static_cast<unsigned char>(name.back());
  return uint64_t{1} << ((name.size() * 7 + first * 3 + last) % 64);
}

}  // namespace

// A kind without a style is passed over here, whereas AddStyles() fails on an unknown name.
void AttributeSet::AddDefaults(std::string_view kind) {
  if (Inst<Theme>().FindStyle(kind)) AddStyles(kind);
}

void AttributeSet::AddStyles(std::string_view styles) {
  for (const std::string& name : Split(styles, ' ')) {
    if (name.empty()) continue;
    const Style* style = Inst<Theme>().FindStyle(name);
    if (!style) Fail(Format("the theme has no style '{0}'", name));
    for (const auto& [attribute, value] : *style) Add({attribute, value, element_, true});
  }
}

void AttributeSet::AddElement(const engine::XmlElement& element) {
  element_ = &element;
  // Until something is read from the new element, Fail() should not blame the one before it.
  lastRead_ = nullptr;
  // Styles go in first wherever the element writes them, so that its own attributes replace
  // theirs.
  if (const std::string* styles = element.Find("style")) AddStyles(*styles);
  for (const auto& [name, value] : element.attributes) {
    if (name != "style") Add({name, value, &element, false});
  }
}

void AttributeSet::Add(const Entry& entry) {
  if (!element_) element_ = entry.element;
  // Split up, so that a `size` can override a style's `width` and the other way round.
  if (entry.name == "size") return AddPair(entry, "width", "height");
  // In a range, "10" stays a plain `min`, while "10 20" is still split into a width and a height.
  if (!isRange_ || Contains(TrimView(entry.value), " ")) {
    if (entry.name == "min") return AddPair(entry, "min-width", "min-height");
    if (entry.name == "max") return AddPair(entry, "max-width", "max-height");
  }
  const uint64_t bit = NameBit(entry.name);
  if (names_ & bit) {
    std::erase_if(entries_, [&](const Entry& other) { return SameName(other.name, entry.name); });
  }
  names_ |= bit;
  if (entries_.empty()) entries_.reserve(16);
  entries_.push_back({entry.name, entry.value, entry.element, entry.isStyled});
}

// A single value serves for both: "50" gives 50 and 50, "100 40" gives 100 and 40.
void AttributeSet::AddPair(const Entry& entry, std::string_view first, std::string_view second) {
  const std::string_view both = TrimView(entry.value);
  const size_t blank = both.find(' ');
  const std::string_view rest = blank == both.npos ? both : TrimView(both.substr(blank));
  Add({first, both.substr(0, blank), entry.element, entry.isStyled});
  Add({second, rest, entry.element, entry.isStyled});
}

AttributeSet AttributeSet::ForPart(const Attributes& whole, std::string_view part, bool withStyled,
                                   std::string_view plain) {
  const auto& source = dynamic_cast<const AttributeSet&>(whole);
  // The part's set is never a range, so a lone number in its `min` is a size even if the whole is
  // a slider.
  AttributeSet result;
  result.element_ = source.element_;
  for (const Entry& entry : source.entries_) {
    if (entry.isStyled && !withStyled) continue;
    std::string_view name = entry.name;
    // The dash must follow directly: for the part "title", "title-color" becomes "color", but
    // "titles-color" does not match.
    if (name.size() > part.size() && name.starts_with(part) && name[part.size()] == '-') {
      name.remove_prefix(part.size() + 1);
    } else if (!engine::IsAmong(name, plain)) {
      continue;
    }
    // Marks the entry in the whole set, which will then not refuse it. The copy starts unread and
    // answers for itself.
    entry.wasRead = true;
    if (name != "style") {
      result.Add({name, entry.value, entry.element, entry.isStyled});
      continue;
    }
    // What the layout itself says stays on top, whichever it wrote first.
    const std::vector<Entry> earlier = result.entries_;
    result.AddStyles(entry.value);
    // The new styles have just replaced earlier entries, so some are put back. The layout's own
    // entries always return; styled ones return only if this `style` itself came from a style.
    // Thus a layout's "title-style" beats a styled "title-color", but not one that the layout
    // wrote.
    for (const Entry& kept : earlier) {
      if (!kept.isStyled || entry.isStyled) result.Add(kept);
    }
  }
  return result;
}

const AttributeSet::Entry* AttributeSet::Find(std::string_view name) const {
  if (!(names_ & NameBit(name))) return nullptr;
  for (const Entry& entry : entries_) {
    if (SameName(entry.name, name)) return &entry;
  }
  return nullptr;
}

std::optional<std::string> AttributeSet::Text(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  entry->wasRead = true;
  // Remembered so that a complaint about the value points at the element it came from.
  lastRead_ = entry->element;
  return std::string(entry->value);
}

// For "ui/shop/main.xml" this gives "shop"; a shorter path or another root gives an empty string.
// It does not count as reading the attribute.
std::string AttributeSet::Package(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry || !entry->element || !entry->element->file) return {};
  // A layout lies at ui/<package>/<file>.xml.
  const std::vector<std::string> steps = Split(*entry->element->file, '/');
  return steps.size() >= 3 && steps[0] == "ui" ? steps[1] : std::string();
}

void AttributeSet::Fail(std::string_view problem) const {
  if (const auto* element = lastRead_ ? lastRead_ : element_) element->Fail(problem);
  throw std::invalid_argument(std::string(problem));
}

void AttributeSet::RefuseUnread() const {
  for (const Entry& entry : entries_) {
    // Styled entries may go unread. A refused `size` is reported under its split name, such as
    // `width`.
    if (entry.wasRead || entry.isStyled || !entry.element) continue;
    entry.element->Fail(Format("<{0}> has no attribute '{1}'", entry.element->name, entry.name));
  }
}

}  // namespace torvane::toolkit

/*
 * Reads the named attributes of a layout element as typed values. The readers start from Text,
 * directly or through one another, and an absent attribute gives an empty result, so that callers
 * can keep their defaults. A value that is present but malformed goes to Fail with a message that
 * names the attribute. The code after a Fail uses the value without another test, so it relies on
 * Fail not returning.
 */
#include "toolkit/attributes.h"

#include <algorithm>

#include "base/text.h"
#include "toolkit/layout/library.h"

namespace torvane::toolkit {

std::optional<std::string> Attributes::Translated(std::string_view name) const {
  const auto text = Text(name);
  // The two characters \n become a line break only after translating, so they work in the
  // translated text too.
  return text ? std::optional(ReplaceAll(Translate(*text, Package(name)), "\\n", "\n"))
              : std::nullopt;
}

std::vector<std::string> Attributes::Words(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return {};
  std::vector<std::string> words = Split(*text, ' ');
  // Two blanks in a row split into an empty word, so "a  b" still gives just a and b.
  std::erase(words, "");
  return words;
}

namespace {

// Calls `use` with each number between the blanks of `text`, which every widget of a layout reads
// a dozen of: so without making a list of words first.
template <class Use>
void ForEachNumber(const Attributes& attributes, std::string_view name, std::string_view text,
                   Use use) {
  while (!text.empty()) {
    const size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // Without another blank the whole rest goes, which ends the loop.
    text.remove_prefix(blank == text.npos ? text.size() : blank + 1);
    if (word.empty()) continue;
    const auto number = ParseFloat(word);
    if (!number) attributes.Fail(Format("'{0}' in '{1}' is not a number", word, name));
    use(*number);
  }
}

}  // namespace

std::optional<std::vector<float>> Attributes::Numbers(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  std::vector<float> numbers;
  ForEachNumber(*this, name, *text, [&](float number) { numbers.push_back(number); });
  return numbers;
}

std::optional<float> Attributes::Number(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  std::optional<float> only;
  int count = 0;
  ForEachNumber(*this, name, *text, [&](float number) {
    only = number;
    ++count;
  });
  // "1 2" counts two and blanks alone count none; both are refused.
  if (count != 1) Fail(Format("'{0}' takes one number", name));
  return only;
}

std::optional<int> Attributes::Count(std::string_view name) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  const auto count = ParseInt(*text);
  if (!count || *count < 0) Fail(Format("'{0}' in '{1}' is not a count", *text, name));
  return count;
}

std::optional<bool> Attributes::Flag(std::string_view name) const {
  // The order of the words matters: index 1 is true.
  const auto index = Choice(name, {"false", "true"});
  return index ? std::optional(*index == 1) : std::nullopt;
}

std::optional<Vector2> Attributes::Pair(std::string_view name) const {
  const auto numbers = Numbers(name);
  if (!numbers) return std::nullopt;
  if (numbers->empty() || numbers->size() > 2) Fail(Format("'{0}' takes one or two numbers", name));
  // With one number, front and back are the same element: "4" gives (4, 4) and "4 8" gives (4, 8).
  return Vector2(numbers->front(), numbers->back());
}

std::optional<int> Attributes::Choice(std::string_view name,
                                      std::initializer_list<std::string_view> words) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  const auto found = std::ranges::find(words, *text);
  if (found == words.end()) {
    Fail(Format("'{0}' cannot be '{1}'; it is one of: {2}", name, *text, Join(words, ", ")));
  }
  // The index follows the caller's order of words, so reordering a list changes what its results
  // mean.
  return static_cast<int>(found - words.begin());
}

}  // namespace torvane::toolkit

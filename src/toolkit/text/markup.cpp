#include "toolkit/text/markup.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace torvane::toolkit {
namespace {

// WORD JOINER has no width and allows no line break; after a bracket it keeps a tag from starting.
constexpr std::string_view kJoiner = "\u2060";
constexpr std::string_view kPictureMark = "\uFFFC";
constexpr size_t kLongestTag = 256;
constexpr int kEmojiCount = 46;
constexpr float kEmojiPercent = 135;
constexpr float kSmallestSize = 6;
constexpr float kLargestSize = 120;
constexpr float kLargestPicture = 400;

enum class Kind { Color, Size, Bold, Underline, Link, Picture };

struct Tag {
  Kind kind;
  bool closing = false;
  Span value = {};
};

// Not ToLower(), which may change a text's length.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return out;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// The value of `name` in " a='x' b="y" c=z", or nothing.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
  const size_t at = Lower(tag).find(" " + std::string(name) + "=");
  if (at == tag.npos) return std::nullopt;
  const std::string_view rest = tag.substr(at + name.size() + 2);
  if (rest.starts_with('\'') || rest.starts_with('"')) {
    return std::string(rest.substr(1, rest.find(rest.front(), 1) - 1));
  }
  return std::string(rest.substr(0, rest.find(' ')));
}

InlineLength Length(std::optional<std::string> text) {
  if (!text) return {};
  const bool percent = text->ends_with('%');
  if (percent) text->pop_back();
  const auto number = WholeNumber(*text);
  if (!number) return {};
  return {std::clamp(static_cast<float>(*number), 1.f, kLargestPicture), percent};
}

std::optional<Tag> EmojiTag(std::string_view digits) {
  const auto number = WholeNumber(digits);
  if (digits.size() != 2 || !number || *number < 1 || *number > kEmojiCount) return std::nullopt;
  const InlineLength side{kEmojiPercent};
  return Tag{Kind::Picture,
             false,
             {.picture = InlinePicture{"ui://common/" + std::string(digits), side, side}}};
}

std::optional<Tag> SquareTag(std::string_view inside) {
  if (inside.starts_with(':')) return EmojiTag(inside.substr(1));
  const std::string lower = Lower(inside);
  std::string_view name = lower;
  const bool closing = name.starts_with('/');
  if (closing) name.remove_prefix(1);
  if (name == "b") return Tag{Kind::Bold, closing};
  if (name == "u") return Tag{Kind::Underline, closing};
  if (closing) {
    if (name == "color") return Tag{Kind::Color, true};
    if (name == "size") return Tag{Kind::Size, true};
    return std::nullopt;
  }
  const std::string_view value = name.substr(name.find('=') + 1);
  if (name.starts_with("color=")) {
    const size_t comma = value.find(',');
    Tag tag{Kind::Color, false, {.color = std::string(value.substr(0, comma))}};
    if (comma != value.npos) tag.value.bottomColor = value.substr(comma + 1);
    return tag;
  }
  if (const auto size = WholeNumber(value); size && name.starts_with("size=")) {
    return Tag{Kind::Size,
               false,
               {.size = std::clamp(static_cast<float>(*size), kSmallestSize, kLargestSize)}};
  }
  return std::nullopt;
}

std::optional<Tag> AngleTag(std::string_view inside) {
  const bool closing = inside.starts_with('/');
  if (closing) inside.remove_prefix(1);
  if (inside.ends_with('/')) inside.remove_suffix(1);
  const std::string name = Lower(inside.substr(0, inside.find(' ')));
  if (name == "u" && inside.size() == 1) return Tag{Kind::Underline, closing};
  if (name == "a") {
    const auto target = Attribute(inside, "href");
    if (!target && inside.size() > 1) return std::nullopt;
    return Tag{Kind::Link, closing, {.link = target.value_or("")}};
  }
  if (const auto path = Attribute(inside, "src"); path && name == "img" && !closing) {
    const InlinePicture picture{*path, Length(Attribute(inside, "width")),
                                Length(Attribute(inside, "height"))};
    return Tag{Kind::Picture, false, {.picture = picture}};
  }
  return std::nullopt;
}

// Reads the tag that `text` starts with and consumes it.
std::optional<Tag> TakeTag(std::string_view& text) {
  const bool square = text.front() == '[';
  const size_t end = text.substr(0, kLongestTag).find_first_of(square ? "[]" : "<>", 1);
  if (end == text.npos || text[end] == text.front()) return std::nullopt;
  const std::string_view inside = text.substr(1, end - 1);
  auto tag = square ? SquareTag(inside) : AngleTag(inside);
  if (tag) text.remove_prefix(end + 1);
  return tag;
}

// Each kind of tag nests on its own, which is what lets tags close out of order.
class Builder {
 public:
  void Apply(Tag tag) {
    if (tag.kind == Kind::Picture) {
      Append(kPictureMark, std::move(tag.value.picture));
      return;
    }
    auto& stack = open_[static_cast<size_t>(tag.kind)];
    if (!tag.closing) {
      stack.push_back(std::move(tag.value));
    } else if (!stack.empty()) {
      stack.pop_back();
    }
    extendLast_ = false;
  }

  void Append(std::string_view text, std::optional<InlinePicture> picture = std::nullopt) {
    if (text.empty()) return;
    if (picture || !extendLast_) result.spans.push_back(NewSpan());
    result.text += text;
    result.spans.back().end = result.text.size();
    extendLast_ = !picture;
    result.spans.back().picture = std::move(picture);
  }

  MarkedText result;

 private:
  const Span* Innermost(Kind kind) const {
    const auto& stack = open_[static_cast<size_t>(kind)];
    return stack.empty() ? nullptr : &stack.back();
  }

  Span NewSpan() const {
    Span span = Innermost(Kind::Color) ? *Innermost(Kind::Color) : Span{};
    span.begin = result.text.size();
    if (const Span* size = Innermost(Kind::Size)) span.size = size->size;
    if (const Span* link = Innermost(Kind::Link)) span.link = link->link;
    span.bold = Innermost(Kind::Bold) != nullptr;
    span.underline = Innermost(Kind::Underline) != nullptr;
    return span;
  }

  std::vector<Span> open_[static_cast<size_t>(Kind::Picture)];
  bool extendLast_ = false;
};

// The direction marks that hold until they are closed: embeddings and overrides until U+202C
// (POP DIRECTIONAL FORMATTING), isolates until U+2069 (POP DIRECTIONAL ISOLATE).
constexpr std::string_view kPopEmbedding = "\u202C";
constexpr std::string_view kPopIsolate = "\u2069";
constexpr std::string_view kEmbeddings[] = {"\u202A", "\u202B", "\u202D", "\u202E"};
constexpr std::string_view kIsolates[] = {"\u2066", "\u2067", "\u2068"};

constexpr std::string_view kFirstStrongIsolate = "\u2068";

bool StartsWithAny(std::string_view text, std::span<const std::string_view> marks) {
  return std::ranges::any_of(marks, [&](std::string_view mark) { return text.starts_with(mark); });
}

// `text` with its direction marks paired as the bidirectional algorithm pairs them: a pop of an
// isolate that it never opened, which would close the one around it, is left out, and what it
// leaves open is closed at its end, innermost first. A pop of an isolate closes the embeddings
// opened inside it too, and an embedding's pop never reaches out of an isolate.
std::string PairDirections(std::string_view text) {
  std::vector<bool> open;  // true for an isolate
  std::string paired;
  paired.reserve(text.size());
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(1)) {
    if (static_cast<unsigned char>(rest.front()) != 0xE2) {  // all are U+2xxx
      paired += rest.front();
    } else if (StartsWithAny(rest, kEmbeddings)) {
      open.push_back(false);
    } else if (StartsWithAny(rest, kIsolates)) {
      open.push_back(true);
    } else if (rest.starts_with(kPopEmbedding)) {
      if (!open.empty() && !open.back()) open.pop_back();
    } else if (rest.starts_with(kPopIsolate)) {
      if (std::ranges::find(open, true) == open.end()) {
        rest.remove_prefix(kPopIsolate.size() - 1);
        continue;
      }
      while (!open.back()) open.pop_back();
      open.pop_back();
    }
    if (static_cast<unsigned char>(rest.front()) == 0xE2) paired += rest.front();
  }
  for (auto isolate = open.rbegin(); isolate != open.rend(); ++isolate) {
    paired += *isolate ? kPopIsolate : kPopEmbedding;
  }
  return paired;
}

// True when the paired `text` is one isolate from its first character to its last.
bool IsOneIsolate(std::string_view text) {
  if (!StartsWithAny(text, kIsolates) || !text.ends_with(kPopIsolate)) return false;
  int depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const std::string_view rest = text.substr(at);
    if (StartsWithAny(rest, kIsolates)) ++depth;
    if (rest.starts_with(kPopIsolate) && --depth == 0)
      return at + kPopIsolate.size() == text.size();
  }
  return false;
}

// True when `text` would complete a tag whose opening bracket stands just before it.
bool CompletesTag(std::string_view text) {
  return SquareTag(text.substr(0, text.find(']'))) || AngleTag(text.substr(0, text.find('>')));
}

}  // namespace

MarkedText ParseMarkup(std::string_view markup) {
  Builder builder;
  while (!markup.empty()) {
    const size_t plain = std::min(markup.find_first_of("[<"), markup.size());
    builder.Append(markup.substr(0, plain));
    markup.remove_prefix(plain);
    if (markup.empty()) break;
    if (auto tag = TakeTag(markup)) {
      builder.Apply(std::move(*tag));
    } else {
      builder.Append(markup.substr(0, 1));
      markup.remove_prefix(1);
    }
  }
  return std::move(builder.result);
}

std::string StripMarkup(std::string_view markup) {
  std::string text = ParseMarkup(markup).text;
  std::string out;
  for (std::string_view rest = text; !rest.empty();) {
    if (rest.starts_with(kJoiner) || rest.starts_with(kPictureMark)) {
      rest.remove_prefix(kJoiner.size());
    } else {
      out += rest.front();
      rest.remove_prefix(1);
    }
  }
  return out;
}

std::string EscapeMarkup(std::string_view text) {
  // Letters and marks of other directions come only from beyond ASCII; a text without them (but
  // for the joiners of an escape) reads left to right in any line, and stays as it is.
  bool plain = true;
  for (std::string_view rest = text; plain && !rest.empty();) {
    const size_t skip = rest.starts_with(kJoiner) ? kJoiner.size() : 1;
    plain = skip > 1 || (rest.front() & 0x80) == 0;
    rest.remove_prefix(skip);
  }
  const std::string paired = plain ? std::string(text) : PairDirections(text);
  const bool isolated = plain || IsOneIsolate(paired);
  std::string out(isolated ? "" : kFirstStrongIsolate);
  if (CompletesTag(paired)) out += kJoiner;
  for (size_t i = 0; i < paired.size(); ++i) {
    out += paired[i];
    const bool opens = paired[i] == '[' || paired[i] == '<';
    if (opens && !std::string_view(paired).substr(i + 1).starts_with(kJoiner)) out += kJoiner;
  }
  if (!isolated) out += kPopIsolate;
  return out;
}

std::string Markup::Color(std::string_view color, std::string_view text) {
  std::string out = "[color=";
  out += color;
  out += ']';
  out += text;
  return out += "[/color]";
}

std::string Markup::Quality(int quality, std::string_view text) {
  constexpr int kBest = 6;
  return Color("quality" + std::to_string(std::clamp(quality, 1, kBest)), text);
}

std::string Markup::Bold(std::string_view text) {
  std::string out = "[b]";
  out += text;
  return out += "[/b]";
}

std::string Markup::Size(int size, std::string_view text) {
  std::string out = "[size=" + std::to_string(size) + "]";
  out += text;
  return out += "[/size]";
}

}  // namespace torvane::toolkit

// The markup that texts may carry, and the one way to keep a player's words out of it.
//
//   [color=#rrggbb] or a theme colour, [color=#top,#bottom], [size=24], [b], [u], <u>,
//   <a> or <a href='target'>, <img src='path' width='70%' height='24'/>, [:01] to [:46]
//
//   line.SetText(Format("[color=gold]{0}[/color]: {1}", EscapeMarkup(name), EscapeMarkup(words)));
//
// Tags are read in either case and may close in any order; anything else stays literal.
// Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::toolkit {

// A length of an inline picture: design units, or a share of the picture's usual inline size.
struct InlineLength {
  float value = 100;
  bool percent = true;

  bool operator==(const InlineLength&) const = default;
};

struct InlinePicture {
  std::string path;
  InlineLength width;
  InlineLength height;

  bool operator==(const InlinePicture&) const = default;
};

// A stretch of text with one look. Empty and zero members mean "as the field says".
struct Span {
  size_t begin = 0;  // Bytes of MarkedText::text.
  size_t end = 0;
  std::string color;
  std::string bottomColor;  // Set for a gradient.
  float size = 0;
  bool bold = false;
  bool underline = false;
  std::optional<std::string> link;       // The target, which may be empty.
  std::optional<InlinePicture> picture;  // Stands in the text as U+FFFC.
};

struct MarkedText {
  std::string text;
  std::vector<Span> spans;  // In order, covering all of the text.
};

MarkedText ParseMarkup(std::string_view markup);

// The words that `markup` shows, without tags and pictures.
std::string StripMarkup(std::string_view markup);

// Returns a text that reads the same and can never become a tag, also when a format puts it between
// brackets. One beyond ASCII stands in an isolate of its own (U+2068 ... U+2069), so that its
// letters and direction marks (a right-to-left override, say) end with it instead of turning what
// follows it around. It only adds invisible characters, so it suits fields with and without
// markup, and escaping twice does no harm.
std::string EscapeMarkup(std::string_view text);

// Markup that colours by meaning. The colours are the theme's, so that they read on slate and on
// parchment alike; code writes no colour of its own.
//
//   need.SetText(enough ? Markup::Good(count) : Markup::Warning(count));
//   title.SetText(Markup::Quality(row.Quality, EscapeMarkup(row.Name)));
//
// The text goes in as it is: escape what a player or the server wrote first.
struct Markup {
  // A colour of the theme (docs/theme.md), or two of them between a comma for a gradient.
  static std::string Color(std::string_view color, std::string_view text);
  // Enough, gained, in force.
  static std::string Good(std::string_view text) { return Color("good", text); }
  // Lacking, lost, refused.
  static std::string Warning(std::string_view text) { return Color("warning", text); }
  // The usual colour of texts, for a part of a text that is coloured elsewhere.
  static std::string Plain(std::string_view text) { return Color("text", text); }
  static std::string Muted(std::string_view text) { return Color("muted", text); }
  // A number or a name that the text is about.
  static std::string Highlight(std::string_view text) { return Color("link", text); }
  // A thing's quality, 1 (white) to 6 (red); others are taken as the nearest.
  static std::string Quality(int quality, std::string_view text);
  // Gold letters that fade to cream, for ranks and titles.
  static std::string Golden(std::string_view text) { return Color("heading,cream", text); }
  static std::string Bold(std::string_view text);
  static std::string Size(int size, std::string_view text);
};

// Replaces each "{name=default}" by what `find` gives for the name, or else by its default.
template <typename Find>
std::string FillTemplate(std::string_view text, Find find) {
  std::string out;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{')) {
    const size_t close = text.find('}', open);
    if (close == text.npos) break;
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    const size_t equals = inside.find('=');
    out += text.substr(0, open);
    if (const std::string* value = find(inside.substr(0, equals))) {
      out += *value;
    } else {
      out += equals == text.npos ? text.substr(open, close - open + 1) : inside.substr(equals + 1);
    }
    text.remove_prefix(close + 1);
  }
  return out += text;
}

}  // namespace torvane::toolkit

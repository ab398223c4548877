// A text shaped and broken into lines. It is measured when made and rasterised when first drawn.
//
//   const TextLayout text("[b]Wood[/b] 1,200", {.size = 22, .markup = true}, {.width = 300});
//   text.Draw(canvas, {10, 10}, {.color = ThemeColor("text")});
//
// All lengths are design units. Equal texts share their layout and their textures.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/paint/ink.h"

namespace torvane::toolkit {

// What decides where the glyphs stand.
struct Font {
  enum class Face { Body, Display };

  Face face = Face::Body;
  float size = 20;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool markup = false;
  float leading = 0;  // more room between lines
  float letterSpacing = 0;
  float align = 0;  // of lines against each other: 0 left, 0.5 centred, 1 right
  // Among right-to-left words, a number with a sign, a percent or a unit reads left to right as a
  // whole. Off where positions in the text must be those of the text as it was given.
  bool isolateNumbers = true;
  // The direction of a paragraph without letters of its own ("4/30 :", "%5+"), which is that of
  // the words around it. A paragraph with letters takes the direction of its first one.
  bool rightToLeft = false;

  bool operator==(const Font&) const = default;
};

struct TextLimits {
  float width = 0;          // where lines wrap; 0 for nowhere
  int lines = 0;            // with a width: more lines are cut with an ellipsis; 0 for any number
  bool singleLine = false;  // line breaks read as blanks
  bool wholeWords = false;  // a word wider than the line sticks out, and is not broken
};

// What decides only their colour.
struct TextPaint {
  Color color;
  std::optional<Color> bottomColor;  // makes each line a gradient
  float stroke = 0;
  Color strokeColor = Color::Black();
  Vector2 shadow{0, 0};
  Color shadowColor = Color::Black().WithAlpha(0.6f);
  Surface surface = Surface::Dark;  // picks and adjusts the colours that markup names
};

struct ShapedText;

class TextLayout {
 public:
  // Bytes that are not UTF-8 show as replacement marks.
  TextLayout(std::string_view text, const Font& font, const TextLimits& limits = {});

  // An empty text has no width and the height of one line.
  Vector2 Size() const;
  int LineCount() const;
  float LastLineWidth() const;
  bool IsRightToLeft() const;
  // Its characters from left to right as they are shown, line after line, without the invisible
  // marks of direction.
  std::string ShownOrder() const;
  // The target of the link at `point`, which may be an empty text.
  std::optional<std::string> LinkAt(Vector2 point) const;

  // For editing a text without markup. Positions are bytes of it.
  Rect CaretAt(size_t position) const;
  size_t PositionAt(Vector2 point) const;
  std::vector<Rect> AreaOf(size_t begin, size_t end) const;
  // The next place for a caret, a whole emoji or accented letter away. `direction` is 1 or -1.
  size_t Step(size_t position, int direction) const;

  void Draw(Canvas& canvas, Vector2 topLeft, const TextPaint& paint) const;

 private:
  std::shared_ptr<const ShapedText> shaped_;
};

// Forgets the shaped texts that no layout has asked for since the last call; the root calls it
// now and then, with RasterCache::Trim().
void TrimTextLayouts();

// How far one character moves the pen.
float GlyphAdvance(char32_t character, const Font& font);

}  // namespace torvane::toolkit

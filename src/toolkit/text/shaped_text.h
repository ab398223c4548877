// What a TextLayout shares with equal ones. Internal to the toolkit; main thread only.
#pragma once

#include <vector>

#include "engine/draw/bitmap.h"
#include "toolkit/paint/pictures.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"

using PangoLayout = struct _PangoLayout;
using PangoLayoutLine = struct _PangoLayoutLine;
using PangoGlyphItem = struct _PangoGlyphItem;

namespace torvane::toolkit {

struct ShapedText {
  struct Line {
    PangoLayoutLine* source;
    Rect box;
    float baseline;
  };
  // Glyphs of one font and one span.
  struct Run {
    PangoGlyphItem* glyphs;
    const Span* span;
    Rect box;
    float baseline;
    float fontSize;
  };
  struct PlacedPicture {
    Picture picture;
    Rect box;
  };

  ShapedText(std::string_view text, const Font& font, const TextLimits& limits);
  ShapedText(const ShapedText&) = delete;
  ~ShapedText();

  // The part of the text whose top left corner is `from`, at `scale` pixels to a unit.
  engine::Bitmap Paint(Vector2 from, int width, int height, float scale,
                       const TextPaint& paint) const;

  uint64_t id;
  Font font;
  MarkedText marked;
  PangoLayout* layout;
  std::vector<Line> lines;  // never empty
  std::vector<Run> runs;
  std::vector<PlacedPicture> pictures;
  Vector2 size{0, 0};
  float largestFont;

 private:
  void SetFont();
  void SetSpans();
  void PlaceLine(PangoLayoutLine* line);
  void AlignLines();
};

// In a build with the leak checker, has the font libraries give back their caches when the
// process ends, if the run has ended by then. Called by whatever lays out text, before it does.
void GiveBackFontsAtExit();

}  // namespace torvane::toolkit

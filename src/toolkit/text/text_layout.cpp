/*
 * Shapes a text once and answers size, caret, link and drawing questions from that shared result.
 * The constructor packs the text, font and limits into a byte key and looks it up in an ageing
 * cache, so equal inputs lead to the same const ShapedText. Draw cuts the text into tiles, which
 * RasterCache keeps under the text's id, the tile's corner and a hash of paint and scale. Shaped
 * texts and textures therefore age apart, and a new colour needs new tiles but no new shaping.
 */
#include "toolkit/text/text_layout.h"

#include <pango/pango.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/text/shaped_text.h"

namespace torvane::toolkit {
namespace {

constexpr size_t kRememberedTexts = 3000;
// A long text is cut into textures of this many pixels, of which only the visible are painted.
constexpr int kTileWidth = 2048, kTileHeight = 512;
// How far accents, tails and swashes may reach out of their line, as a share of the font's size.
constexpr float kOvershoot = 0.35f;

struct ShapedTexts {
  AgingCache<std::string, std::shared_ptr<const ShapedText>> cache{kRememberedTexts};
};

// The values go in as raw bytes, so they must be plain types without padding or pointers. For one
// list of types their total size is fixed, so keys of different texts cannot coincide, even though
// nothing separates the text from the values.
template <typename... Values>
std::string KeyOf(std::string_view text, Values... values) {
  std::string key(text);
  (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  return key;
}

// An unset bottom colour is hashed as the main colour, so a plain fill and a gradient from a
// colour to itself share textures. A new field of TextPaint that changes the pixels must be added
// here, or stale tiles would be drawn.
uint64_t HashOf(const TextPaint& paint, float scale) {
  uint64_t hash = static_cast<uint64_t>(paint.surface);
  const auto add = [&](float value) { hash = MixHash(hash, std::bit_cast<uint32_t>(value)); };
  for (const Color c : {paint.color, paint.bottomColor.value_or(paint.color), paint.strokeColor,
                        paint.shadowColor}) {
    for (const float channel : {c.r, c.g, c.b, c.a}) add(channel);
  }
  for (const float value : {paint.stroke, paint.shadow.x, paint.shadow.y, scale}) add(value);
  return hash;
}

const ShapedText::Line& LineOf(const ShapedText& text, size_t position) {
  // Finds the first line that starts after the position and steps back one. With lines starting at
  // 0, 6 and 12, position 6 gives the second line, so a place where a text wraps belongs to the
  // line that follows. The first line must start at 0, or there would be nothing to step back to.
  const auto after = std::ranges::upper_bound(text.lines, position, {}, [](const auto& line) {
    return static_cast<size_t>(line.source->start_index);
  });
  return *(after - 1);
}

float XOf(const ShapedText::Line& line, size_t position) {
  int x = 0;
  // Pango counts in 1024ths of a unit from the line's own left edge, so 2048 is 2 units; box.x
  // then adds the shift from alignment. The `false` asks for the leading edge, which is the right
  // one in a right-to-left run.
  pango_layout_line_index_to_x(line.source, static_cast<int>(position), false, &x);
  return line.box.x + static_cast<float>(x) / PANGO_SCALE;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const Font& font, const TextLimits& limits) {
  // Whatever changes the shaping has to be part of this key, or texts that differ in that alone
  // would share one layout.
  const std::string key =
      KeyOf(text, font.face, font.size, font.bold, font.italic, font.underline, font.markup,
            font.leading, font.letterSpacing, font.align, font.isolateNumbers, font.rightToLeft,
            limits.width, limits.lines, limits.singleLine, limits.wholeWords);
  shaped_ = Inst<ShapedTexts>().cache.Get(
      key, [&] { return std::make_shared<const ShapedText>(text, font, limits); },
      [](const auto& made) { return made->lines.size(); });
}

Vector2 TextLayout::Size() const { return shaped_->size; }
int TextLayout::LineCount() const { return static_cast<int>(shaped_->lines.size()); }
float TextLayout::LastLineWidth() const { return shaped_->lines.back().box.width; }

bool TextLayout::IsRightToLeft() const {
  return shaped_->lines.front().source->resolved_dir == PANGO_DIRECTION_RTL;
}

std::string TextLayout::ShownOrder() const {
  const std::string& text = shaped_->marked.text;
  std::string shown;
  for (const auto& line : shaped_->lines) {
    if (!shown.empty()) shown += '\n';
    // A line's runs stand from left to right; a right-to-left run's characters are reversed, and
    // its brackets face the other way.
    for (GSList* link = line.source->runs; link; link = link->next) {
      const PangoItem* item = static_cast<PangoGlyphItem*>(link->data)->item;
      // Odd embedding levels run from right to left. Of the characters A, B and "(" in such a run,
      // the shown order is ")BA".
      const bool reversed = item->analysis.level % 2 == 1;
      std::vector<gunichar> characters;
      for (size_t at = item->offset, end = at + item->length; at < end;) {
        // NextCodePoint moves `at` on, so the loop has no step of its own.
        gunichar c = NextCodePoint(text, at);
        // Direction marks show nothing.
        if ((c >= 0x2066 && c <= 0x2069) || (c >= 0x202A && c <= 0x202E) || c == 0x200E ||
            c == 0x200F) {
          continue;
        }
        if (reversed) g_unichar_get_mirror_char(c, &c);
        characters.push_back(c);
      }
      if (reversed) std::ranges::reverse(characters);
      for (const gunichar c : characters) {
        char bytes[6];
        shown.append(bytes, g_unichar_to_utf8(c, bytes));
      }
    }
  }
  return shown;
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const {
  for (const auto& run : shaped_->runs) {
    if (run.span->link && run.box.Contains(point)) return run.span->link;
  }
  return std::nullopt;
}

Rect TextLayout::CaretAt(size_t position) const {
  position = std::min(position, shaped_->marked.text.size());
  const auto& line = LineOf(*shaped_, position);
  return {XOf(line, position), line.box.y, 0, line.box.height};
}

size_t TextLayout::PositionAt(Vector2 point) const {
  const auto& lines = shaped_->lines;
  // The search leaves out the last line, so a point below the text falls through to it. A point
  // above the text meets the first line at once.
  const auto line = std::find_if(lines.begin(), lines.end() - 1,
                                 [&](const auto& each) { return point.y < each.box.Bottom(); });
  // One unit beyond either edge is enough to pick that end of the line, and it keeps a far-off
  // point from overflowing the int once multiplied by PANGO_SCALE.
  const float x = std::clamp(point.x - line->box.x, -1.f, line->box.width + 1);
  int index = 0, trailing = 0;
  pango_layout_line_x_to_index(line->source, static_cast<int>(x * PANGO_SCALE), &index, &trailing);
  const char* text = shaped_->marked.text.c_str();
  // `trailing` counts characters, not bytes: it is 0 in the leading half of a cluster, and
  // otherwise leads past it.
  return g_utf8_offset_to_pointer(text + index, trailing) - text;
}

std::vector<Rect> TextLayout::AreaOf(size_t begin, size_t end) const {
  std::vector<Rect> area;
  for (const auto& line : shaped_->lines) {
    const auto start = static_cast<size_t>(line.source->start_index);
    const size_t from = std::max(begin, start), to = std::min(end, start + line.source->length);
    if (from >= to) continue;
    const float a = XOf(line, from), b = XOf(line, to);
    // In a right-to-left line the later position stands further left: edges at 80 and 50 give a
    // box at 50 that is 30 wide.
    area.push_back({std::min(a, b), line.box.y, std::abs(b - a), line.box.height});
  }
  return area;
}

size_t TextLayout::Step(size_t position, int direction) const {
  const char* text = shaped_->marked.text.c_str();
  int count = 0;
  // There is one entry per character and one for the end, so count - 1 is the end of the text. The
  // walk goes by characters, and converts from and to bytes around it.
  const PangoLogAttr* places = pango_layout_get_log_attrs_readonly(shaped_->layout, &count);
  long at = g_utf8_pointer_to_offset(text, text + std::min(position, shaped_->marked.text.size()));
  do {
    at = std::clamp<long>(at + direction, 0, count - 1);
  } while (at > 0 && at < count - 1 && !places[at].is_cursor_position);
  return g_utf8_offset_to_pointer(text, at) - text;
}

void TextLayout::Draw(Canvas& canvas, Vector2 topLeft, const TextPaint& paint) const {
  if (shaped_->runs.empty()) return;
  auto& cache = Inst<RasterCache>();
  const float scale = cache.ScaleFor(canvas);
  const float reach = shaped_->largestFont * kOvershoot + paint.stroke +
                      std::max(std::abs(paint.shadow.x), std::abs(paint.shadow.y));
  // Rounded up to whole pixels so that the tiles stay on the pixel grid. A reach of 7 units at
  // scale 1.5 is 10.5 pixels, which becomes 11, or 7.33 units.
  const float margin = std::ceil(reach * scale) / scale;
  const int width = static_cast<int>(std::ceil((shaped_->size.x + 2 * margin) * scale));
  const int height = static_cast<int>(std::ceil((shaped_->size.y + 2 * margin) * scale));
  const uint64_t look = HashOf(paint, scale);

  const Canvas::Scope scope(canvas);
  canvas.Translate(SnapToPixel(canvas, topLeft));
  // A text of 3000 by 600 pixels gives four tiles, 2048 and 952 wide, 512 and 88 high.
  for (int y = 0; y < height; y += kTileHeight) {
    for (int x = 0; x < width; x += kTileWidth) {
      const int across = std::min(kTileWidth, width - x), down = std::min(kTileHeight, height - y);
      const Rect tile{x / scale - margin, y / scale - margin, across / scale, down / scale};
      if (!canvas.IsVisible(tile)) continue;
      const auto paintTile = [&] {
        return shaped_->Paint(tile.Position(), across, down, scale, paint);
      };
      canvas.DrawImage(cache.Get({shaped_->id, x, y, look}, paintTile), tile);
    }
  }
  for (const auto& [picture, box] : shaped_->pictures) picture.Draw(canvas, box);
}

void TrimTextLayouts() { Inst<ShapedTexts>().cache.Age(); }

float GlyphAdvance(char32_t character, const Font& font) {
  char bytes[6];
  const size_t length = g_unichar_to_utf8(character, bytes);
  // Goes through the same cache as other texts, so asking again for a character is cheap while its
  // layout is remembered.
  return TextLayout({bytes, length}, font, {.singleLine = true}).LastLineWidth();
}

}  // namespace torvane::toolkit

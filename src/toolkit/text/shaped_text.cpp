#include "toolkit/text/shaped_text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "base/registry.h"
#include "base/text.h"
#include "toolkit/paint/easel.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/paint/theme.h"

namespace torvane::toolkit {
namespace {

// Shares of the font's size. The fonts' own line heights differ by script (Arabic's is over 2), so
// lines are stacked by these instead, and a layout is as tall in every language.
constexpr float kLineHeight = 1.3f;
constexpr float kMiddleAboveBaseline = 0.36f;
constexpr float kCapitalHeight = 0.74f;
constexpr float kInlinePicture = 1.5f;
constexpr float kUnderlineDrop = 0.12f, kUnderlineWidth = 0.06f;

constexpr float kWidest = 100'000;  // keeps Pango's fixed-point numbers in range

int ToPango(float units) { return static_cast<int>(std::lround(units * PANGO_SCALE)); }
float FromPango(int units) { return static_cast<float>(units) / PANGO_SCALE; }

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANE_LEAK_CHECK 1
#endif
#endif

#ifdef TORVANE_LEAK_CHECK
// The font libraries keep their caches until the process ends, and fontconfig's hold one another
// behind offsets that the leak checker cannot follow: it would list them all as leaks, and telling
// them from ours takes a good part of a short run. Once the run has let go of every layout, they
// are given back, before the leak check.
struct Typesetter;
std::thread::id fontThread;  // the process's, as the registration with atexit

void GiveBackFonts() {
  // The font map is the thread's own, and a run that did not end still has its layouts.
  if (std::this_thread::get_id() != fontThread || InstIfMade<Typesetter>()) return;
  PangoFontMap* fontMap = pango_cairo_font_map_get_default();
  // Pango's thread that loads fontconfig's caches holds the font map until it is done; apart from
  // that, only the default is left.
  const auto othersHold = [&] { return g_atomic_int_get(&G_OBJECT(fontMap)->ref_count) > 1; };
  constexpr auto kLoading = std::chrono::seconds(2);
  for (const auto since = std::chrono::steady_clock::now();
       othersHold() && std::chrono::steady_clock::now() - since < kLoading;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (othersHold()) return;  // a font is still in use, and with it fontconfig's caches
  pango_cairo_font_map_set_default(nullptr);
  // Cairo keeps the latest fonts for reuse, and they hold fontconfig's patterns.
  cairo_debug_reset_static_data();
  FcFini();
}
}  // namespace

void GiveBackFontsAtExit() {
  if (fontThread != std::thread::id()) return;
  fontThread = std::this_thread::get_id();
  std::atexit(&GiveBackFonts);
}
#else
}  // namespace

void GiveBackFontsAtExit() {}
#endif

namespace {

// Glyphs are neither hinted nor moved to whole pixels, so one layout is right at every scale.
// A paragraph without letters takes the direction of its context, of which there is one for each.
struct Typesetter {
  Typesetter() {
    GiveBackFontsAtExit();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    for (PangoContext* context : {leftToRight, rightToLeft}) {
      pango_cairo_context_set_font_options(context, options);
      pango_context_set_round_glyph_positions(context, false);
    }
    cairo_font_options_destroy(options);
    pango_context_set_base_dir(leftToRight, PANGO_DIRECTION_LTR);
    pango_context_set_base_dir(rightToLeft, PANGO_DIRECTION_RTL);
  }
  Typesetter(const Typesetter&) = delete;
  ~Typesetter() {
    g_object_unref(leftToRight);
    g_object_unref(rightToLeft);
  }

  PangoContext* leftToRight = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoContext* rightToLeft = pango_font_map_create_context(pango_cairo_font_map_get_default());
};

bool IsRightToLeftLetter(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsSign(char32_t c) { return c == '+' || c == '-' || c == U'\u2212'; }
bool IsLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Between two digits these keep a number, a time or a range whole.
bool IsInsideNumber(char32_t c) { return c == '.' || c == ',' || c == ':' || c == '/' || c == '~'; }

// Where the numbers that bidirectional ordering would take apart among right-to-left words, or in
// a right-to-left paragraph without letters, begin and end: those with a sign, a percent or a
// unit, and ranges.
std::vector<std::pair<size_t, size_t>> NumbersToIsolate(std::string_view text,
                                                        bool rightToLeftParagraph) {
  // Every right-to-left letter is encoded from this byte on; most texts have none.
  constexpr unsigned char kFirstRightToLeftByte = 0xD6;
  if (!rightToLeftParagraph && std::ranges::none_of(text, [](char c) {
        return static_cast<unsigned char>(c) >= kFirstRightToLeftByte;
      })) {
    return {};
  }
  std::vector<char32_t> letters;
  std::vector<size_t> at;
  bool rightToLeft = false, anyLetter = false;
  for (size_t position = 0; position < text.size();) {
    at.push_back(position);
    letters.push_back(NextCodePoint(text, position));
    rightToLeft = rightToLeft || IsRightToLeftLetter(letters.back());
    anyLetter = anyLetter || g_unichar_isalpha(letters.back());
  }
  at.push_back(text.size());
  std::vector<std::pair<size_t, size_t>> numbers;
  if (!rightToLeft && (!rightToLeftParagraph || anyLetter)) return numbers;
  const size_t count = letters.size();
  const auto digitAt = [&](size_t i) { return i < count && IsDigit(letters[i]); };
  for (size_t i = 0; i < count; ++i) {
    // Arabic writes a share's mark before the number and a sign after it: "%5", "5+", "%5+";
    // a multiple keeps its mark before it in every language: "×5".
    const bool leads = (IsSign(letters[i]) || letters[i] == '%' || letters[i] == U'\u00d7') &&
                       digitAt(i + 1) && (i == 0 || !IsDigit(letters[i - 1]));
    if (!leads && !digitAt(i)) continue;
    const size_t begin = i;
    bool mixed = leads;
    i += leads ? 1 : 0;
    while (i < count && (IsDigit(letters[i]) ||
                         ((IsInsideNumber(letters[i]) || IsSign(letters[i])) && digitAt(i + 1)))) {
      mixed = mixed || letters[i] == '~' || IsSign(letters[i]);
      ++i;
    }
    if (i < count && letters[i] == '%') ++i, mixed = true;
    while (i < count && IsLatinLetter(letters[i])) ++i, mixed = true;
    if (i < count && IsSign(letters[i])) ++i, mixed = true;
    if (mixed) numbers.emplace_back(at[begin], at[i]);
    --i;
  }
  return numbers;
}

// Has each such number read left to right as a whole, as it is written: "+5%", never "5%+", and
// the Arabic "%5+" never "+%5".
void IsolateNumbers(MarkedText& marked, bool rightToLeftParagraph) {
  const auto numbers = NumbersToIsolate(marked.text, rightToLeftParagraph);
  if (numbers.empty()) return;
  constexpr std::string_view kLeftToRight = "\u2066", kEnd = "\u2069";
  std::vector<size_t> marks;  // where one goes into the text as it was
  std::string text;
  size_t from = 0;
  for (const auto& [begin, end] : numbers) {
    text.append(marked.text, from, begin - from).append(kLeftToRight);
    text.append(marked.text, begin, end - begin).append(kEnd);
    marks.push_back(begin);
    marks.push_back(end);
    from = end;
  }
  text.append(marked.text, from);
  const auto moved = [&](size_t position) {
    const auto before = std::ranges::lower_bound(marks, position) - marks.begin();
    return position + static_cast<size_t>(before) * kEnd.size();
  };
  for (Span& span : marked.spans) {
    span.begin = moved(span.begin);
    span.end = span.end == marked.text.size() ? text.size() : moved(span.end);
  }
  marked.text = std::move(text);
}

// Gives each paragraph that opens with direction marks the direction that the bidirectional
// algorithm gives it: that of its first letter outside isolates. Pango's own guess also looks
// inside isolates and takes an override for a letter, so a player's name isolated at the head of a
// line would turn the whole line around. A paragraph with no letter outside them keeps that guess,
// so that a player's words alone read in their own direction.
void MarkParagraphDirections(MarkedText& marked) {
  constexpr std::string_view kLeftToRightMark = "\u200E", kRightToLeftMark = "\u200F";
  const std::string_view text = marked.text;
  std::vector<std::pair<size_t, std::string_view>> marks;  // where one goes into the text as it was
  size_t paragraph = 0;
  int isolates = 0;
  bool directed = false, decided = false;
  for (size_t position = 0; position < text.size();) {
    const char32_t c = NextCodePoint(text, position);
    if (c == '\n' || c == '\r' || c == U'\u2029') {
      paragraph = position;
      isolates = 0;
      directed = decided = false;
    } else if (decided) {
      continue;
    } else if (c >= U'\u2066' && c <= U'\u2068') {
      ++isolates, directed = true;
    } else if (c == U'\u2069') {
      isolates -= isolates > 0 ? 1 : 0;
    } else if (c >= U'\u202A' && c <= U'\u202E') {
      directed = true;
    } else if (isolates == 0 && (IsRightToLeftLetter(c) || g_unichar_isalpha(c))) {
      if (directed) {
        marks.emplace_back(paragraph, IsRightToLeftLetter(c) ? kRightToLeftMark : kLeftToRightMark);
      }
      decided = true;
    }
  }
  if (marks.empty()) return;
  std::string withMarks;
  size_t from = 0;
  for (const auto& [where, mark] : marks) {
    withMarks.append(text, from, where - from).append(mark);
    from = where;
  }
  withMarks.append(text, from);
  const auto moved = [&](size_t position) {
    const auto before =
        std::ranges::count_if(marks, [&](const auto& m) { return m.first < position; });
    return position + static_cast<size_t>(before) * kLeftToRightMark.size();
  };
  for (Span& span : marked.spans) {
    span.begin = moved(span.begin);
    span.end = span.end == marked.text.size() ? withMarks.size() : moved(span.end);
  }
  marked.text = std::move(withMarks);
}

MarkedText Prepare(std::string_view text, const Font& font, bool singleLine) {
  char* repaired = g_utf8_make_valid(text.empty() ? "" : text.data(), std::ssize(text));
  std::string valid = repaired;
  g_free(repaired);
  if (singleLine)
    std::ranges::replace_if(valid, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  MarkedText marked;
  if (font.markup) {
    marked = ParseMarkup(valid);
  } else {
    const Span all{.end = valid.size()};
    marked = {std::move(valid), {all}};
  }
  // Both change the text, so they are left out where its places must be those that were typed.
  if (font.isolateNumbers) {
    MarkParagraphDirections(marked);
    IsolateNumbers(marked, font.rightToLeft);
  }
  return marked;
}

float SizeOf(const Span& span, const Font& font) { return span.size > 0 ? span.size : font.size; }

Vector2 InlineSize(const Span& span, const Font& font) {
  const auto length = [&](InlineLength side) {
    return side.percent ? SizeOf(span, font) * kInlinePicture * side.value / 100 : side.value;
  };
  return {length(span.picture->width), length(span.picture->height)};
}

bool IsEmojiRun(const PangoGlyphItem& glyphs) {
  if (!glyphs.item->analysis.font) return false;
  PangoFontDescription* description = pango_font_describe(glyphs.item->analysis.font);
  const std::string_view family = pango_font_description_get_family(description);
  const bool emoji = family.ends_with("Emoji");
  pango_font_description_free(description);
  return emoji;
}

class RunPainter {
 public:
  RunPainter(cairo_t* context, const Font& font, const TextPaint& paint)
      : context_(context), font_(font), paint_(paint) {}

  // The stroke, or the shadow, which is the same silhouette lower down.
  void Behind(const ShapedText::Run& run, Vector2 offset, Color color) const {
    if (IsEmojiRun(*run.glyphs)) return;
    const SavedState saved(context_);
    cairo_translate(context_, offset.x, offset.y);
    cairo_move_to(context_, run.box.x, run.baseline);
    pango_cairo_glyph_string_path(context_, run.glyphs->item->analysis.font, run.glyphs->glyphs);
    TraceUnderline(run);
    SetSource(context_, color);
    if (paint_.stroke <= 0) return cairo_fill(context_);
    cairo_set_line_width(context_, 2 * paint_.stroke);
    cairo_stroke(context_);
  }

  void Fill(const ShapedText::Run& run) const {
    const bool emoji = IsEmojiRun(*run.glyphs);
    SetFill(run, emoji);
    cairo_move_to(context_, run.box.x, run.baseline);
    PangoFont* runFont = run.glyphs->item->analysis.font;
    // Cairo's cached glyph images sit on whole pixels, which spaces letters unevenly.
    if (emoji) {
      pango_cairo_show_glyph_string(context_, runFont, run.glyphs->glyphs);
    } else {
      pango_cairo_glyph_string_path(context_, runFont, run.glyphs->glyphs);
      cairo_fill(context_);
    }
    TraceUnderline(run);
    cairo_fill(context_);
  }

 private:
  void TraceUnderline(const ShapedText::Run& run) const {
    if (!font_.underline && !run.span->underline && !run.span->link) return;
    cairo_rectangle(context_, run.box.x, run.baseline + run.fontSize * kUnderlineDrop,
                    run.box.width, std::max(1.f, run.fontSize * kUnderlineWidth));
  }

  std::optional<Color> MarkupColor(std::string_view name) const {
    const auto ink = name.empty() ? std::nullopt : Inst<Theme>().FindInk(name);
    if (!ink) return std::nullopt;
    // Stroked letters stand on their stroke.
    const bool stroked = paint_.stroke > 0 && paint_.strokeColor.a > 0;
    const Surface under = stroked ? Surface::Dark : paint_.surface;
    return Legible(ink->On(under), under);
  }

  void SetFill(const ShapedText::Run& run, bool emoji) const {
    if (emoji) return SetSource(context_, Color::White());
    const Span& span = *run.span;
    const auto named = MarkupColor(span.color.empty() && span.link ? "link" : span.color);
    const Color top = named.value_or(paint_.color);
    const auto bottom = named ? MarkupColor(span.bottomColor) : paint_.bottomColor;
    if (!bottom) return SetSource(context_, top);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(
        0, run.baseline - run.fontSize * kCapitalHeight, 0, run.baseline);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom->r, bottom->g, bottom->b, bottom->a);
    cairo_set_source(context_, gradient);
    cairo_pattern_destroy(gradient);
  }

  cairo_t* context_;
  const Font& font_;
  const TextPaint& paint_;
};

}  // namespace

ShapedText::ShapedText(std::string_view text, const Font& wanted, const TextLimits& limits)
    : id(Inst<RasterCache>().NewSourceId()),
      font(wanted),
      marked(Prepare(text, wanted, limits.singleLine)),
      layout(pango_layout_new(wanted.rightToLeft ? Inst<Typesetter>().rightToLeft
                                                 : Inst<Typesetter>().leftToRight)) {
  constexpr float kLargestFont = 400;
  largestFont = font.size = font.size >= 1 ? std::min(font.size, kLargestFont) : 1;
  pango_layout_set_text(layout, marked.text.data(), static_cast<int>(marked.text.size()));
  SetFont();
  if (font.markup || font.letterSpacing != 0) SetSpans();
  if (limits.width > 0) {
    pango_layout_set_width(layout, ToPango(std::min(limits.width, kWidest)));
    pango_layout_set_wrap(layout, limits.wholeWords ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
    if (limits.lines > 0) {
      pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(layout, -limits.lines);
    }
  }
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    // Pango counts the lines of each paragraph anew.
    if (limits.lines > 0 && std::ssize(lines) == limits.lines) break;
    PlaceLine(static_cast<PangoLayoutLine*>(line->data));
  }
  AlignLines();
}

ShapedText::~ShapedText() { g_object_unref(layout); }

void ShapedText::SetFont() {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family_static(
      description, font.face == Font::Face::Display
                       ? "Noto Serif,Noto Kufi Arabic,Noto Serif Thai,WenQuanYi Micro Hei"
                       : "Noto Sans,Noto Sans Arabic,Noto Sans Thai,WenQuanYi Micro Hei");
  pango_font_description_set_absolute_size(description, ToPango(font.size));
  if (font.bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  if (font.italic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
}

void ShapedText::SetSpans() {
  PangoAttrList* attributes = pango_attr_list_new();
  guint16 serial = 0;
  for (const Span& span : marked.spans) {
    const auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = static_cast<guint>(span.begin);
      attribute->end_index = static_cast<guint>(span.end);
      pango_attr_list_insert(attributes, attribute);
    };
    // A colour of its own splits the runs at each span without breaking joined letters apart.
    add(pango_attr_foreground_new(++serial, 0, 0));
    if (span.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (span.size > 0) add(pango_attr_size_new_absolute(ToPango(span.size)));
    if (font.letterSpacing != 0) add(pango_attr_letter_spacing_new(ToPango(font.letterSpacing)));
    if (span.picture) {
      const PangoRectangle room{0, 0, ToPango(InlineSize(span, font).x), 1};
      add(pango_attr_shape_new(&room, &room));
    }
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

void ShapedText::PlaceLine(PangoLayoutLine* line) {
  const size_t firstRun = runs.size();
  float width = 0, fontSize = 0, height = 0;
  for (GSList* link = line->runs; link; link = link->next) {
    auto* glyphs = static_cast<PangoGlyphItem*>(link->data);
    const auto offset = static_cast<size_t>(glyphs->item->offset);
    const auto span = std::ranges::upper_bound(marked.spans, offset, {}, &Span::end);
    if (span == marked.spans.end()) continue;
    const float runWidth = FromPango(pango_glyph_string_get_width(glyphs->glyphs));
    runs.push_back({glyphs, &*span, {width, 0, runWidth, 0}, 0, SizeOf(*span, font)});
    width += runWidth;
    fontSize = std::max(fontSize, runs.back().fontSize);
    if (span->picture) height = std::max(height, InlineSize(*span, font).y);
  }
  if (fontSize == 0) fontSize = font.size;
  largestFont = std::max(largestFont, fontSize);
  height = std::round(std::max(height, fontSize * kLineHeight));
  const float top = lines.empty() ? 0 : size.y + font.leading;
  const float baseline = top + std::round(height / 2 + fontSize * kMiddleAboveBaseline);
  lines.push_back({line, {0, top, width, height}, baseline});
  for (size_t i = firstRun; i < runs.size(); ++i) {
    runs[i].box.y = top;
    runs[i].box.height = height;
    runs[i].baseline = baseline;
  }
  size = {std::max(size.x, std::ceil(width)), top + height};
}

void ShapedText::AlignLines() {
  auto run = runs.begin();
  for (Line& line : lines) {
    line.box.x = (size.x - line.box.width) * font.align;
    for (; run != runs.end() && run->baseline == line.baseline; ++run) {
      run->box.x += line.box.x;
      if (!run->span->picture) continue;
      const Vector2 room = InlineSize(*run->span, font);
      pictures.push_back({FindPicture(run->span->picture->path),
                          {run->box.x, line.box.Center().y - room.y / 2, room.x, room.y}});
    }
  }
}

engine::Bitmap ShapedText::Paint(Vector2 from, int width, int height, float scale,
                                 const TextPaint& paint) const {
  const Easel easel(width, height);
  cairo_scale(easel, scale, scale);
  cairo_translate(easel, -from.x, -from.y);
  const Rect area = Rect{from.x, from.y, width / scale, height / scale}.Expanded(largestFont);
  const RunPainter painter(easel, font, paint);
  const auto forEachRun = [&](auto action) {
    for (Run run : runs) {
      if (run.span->picture || !run.box.Overlaps(area)) continue;
      // A baseline between two rows of pixels blurs every letter.
      run.baseline = from.y + std::round((run.baseline - from.y) * scale) / scale;
      action(run);
    }
  };
  if (paint.shadow != Vector2(0, 0) && paint.shadowColor.a > 0) {
    forEachRun([&](const Run& run) { painter.Behind(run, paint.shadow, paint.shadowColor); });
  }
  if (paint.stroke > 0 && paint.strokeColor.a > 0) {
    forEachRun([&](const Run& run) { painter.Behind(run, {0, 0}, paint.strokeColor); });
  }
  forEachRun([&](const Run& run) { painter.Fill(run); });
  return easel.ToBitmap();
}

}  // namespace torvane::toolkit

/*
 * Paints a composed picture into a bitmap, from the back forward: base, glyph, corner symbol, then
 * caption. A symbol is painted either as a vector drawing or as an emoji, which is first rendered
 * on a surface of its own so that its silhouette can supply the edge, the shadow and the trim
 * after dyeing. Emoji and captions share one text helper that scales fixed-size lettering to fit
 * its box.
 */
#include "toolkit/paint/picture_source.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "toolkit/paint/drawing.h"
#include "toolkit/paint/easel.h"
#include "toolkit/text/shaped_text.h"

namespace torvane::toolkit {
namespace {

// Shares of the picture's shorter side.
constexpr float kGlyphOnBase = 0.72f;
constexpr float kGlyphOnWide = 0.56f;
constexpr float kCornerSide = 0.44f;
constexpr float kCaptionHeight = 0.2f;
constexpr float kEmojiFill = 0.9f;  // leaves room for the emoji's edge and shadow

constexpr Color kEdge = Color::Rgb(0x14100c, 0.85f);

// Text at one fixed size, scaled to where it goes: each further size of a font is slow to load.
class Lettering {
 public:
  Lettering(cairo_t* context, const std::string& text, const char* font)
      : context_(context), layout_((GiveBackFontsAtExit(), pango_cairo_create_layout(context))) {
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout_, text.c_str(), -1);
    // Measures the ink rather than the logical line box, so that Show can centre and scale what is
    // actually visible.
    pango_layout_get_pixel_extents(layout_, &ink_, nullptr);
  }
  Lettering(const Lettering&) = delete;
  ~Lettering() { g_object_unref(layout_); }

  void Show(const Rect& box, float edgeWidth = 0) const {
    // Text without visible marks, such as spaces, would otherwise divide by zero below.
    if (ink_.width <= 0 || ink_.height <= 0) return;
    const SavedState saved(context_);
    const float scale = std::min(box.width / ink_.width, box.height / ink_.height);
    cairo_translate(context_, box.Center().x, box.Center().y);
    cairo_scale(context_, scale, scale);
    // Cairo applies the latest transform first: the centre of the ink moves to the origin, is
    // scaled there, and then goes to the centre of the box.
    cairo_translate(context_, -ink_.x - ink_.width / 2.0, -ink_.y - ink_.height / 2.0);
    if (edgeWidth > 0) {
      pango_cairo_layout_path(context_, layout_);
      SetSource(context_, kEdge);
      // Half of a stroke lies inside the outline and is covered by the white text drawn next,
      // hence the factor 2. Dividing by the scale undoes the scaling of the context: an edge of 3
      // at scale 0.5 needs a line width of 12.
      cairo_set_line_width(context_, 2 * edgeWidth / scale);
      cairo_stroke(context_);
    }
    SetSource(context_, Color::White());
    pango_cairo_show_layout(context_, layout_);
  }

 private:
  cairo_t* context_;
  PangoLayout* layout_;
  PangoRectangle ink_;
};

Rect SquareAround(Vector2 center, float side) {
  return {center.x - side / 2, center.y - side / 2, side, side};
}

// Gives the glyph the colour's hue and keeps its own light and shade.
void Dye(const Easel& glyph, const Easel& silhouette, Color color) {
  cairo_set_operator(glyph, CAIRO_OPERATOR_HSL_COLOR);
  SetSource(glyph, color);
  cairo_paint(glyph);
  // The colour was also painted over the transparent surroundings; this keeps only what the
  // silhouette covers.
  cairo_set_operator(glyph, CAIRO_OPERATOR_DEST_IN);
  cairo_set_source_surface(glyph, silhouette.Target(), 0, 0);
  cairo_paint(glyph);
}

// With a dark edge and a shadow, which make an emoji sit with the embossed shapes.
void PaintEmoji(cairo_t* context, const Symbol& symbol, const Rect& box) {
  const int side = static_cast<int>(std::min(box.width, box.height));
  const Easel glyph(side, side);
  Lettering(glyph, symbol.emoji, "Noto Color Emoji 109px")
      .Show(SquareAround(Vector2(side / 2.f), side * kEmojiFill));
  Easel silhouette(side, side, Easel::Kind::Mask);
  cairo_mask_surface(silhouette, glyph.Target(), 0, 0);
  if (symbol.tint) Dye(glyph, silhouette, *symbol.tint);

  const SavedState saved(context);
  // Whole pixels keep the emoji from being resampled and softened.
  cairo_translate(context, std::round(box.Center().x - side / 2.f),
                  std::round(box.Center().y - side / 2.f));
  // A side of 100 gives an edge of 1.8; a side of 20 would give 0.36 and is raised to 0.6.
  const float edge = std::clamp(side * 0.018f, 0.6f, 2.5f);
  SetSource(context, kEdge.WithAlpha(0.6f));
  for (const Vector2 way : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
    cairo_mask_surface(context, silhouette.Target(), way.x * edge, way.y * edge);
  }
  // Blurs the mask in place, so the sharp edge above has to be drawn first.
  silhouette.Blur(side * 0.04f);
  cairo_mask_surface(context, silhouette.Target(), 0, side * 0.025f);
  cairo_set_source_surface(context, glyph.Target(), 0, 0);
  cairo_paint(context);
}

void PaintSymbol(cairo_t* context, const Symbol& symbol, const Rect& box) {
  if (symbol.shape) {
    PaintDrawing(context, *symbol.shape, box, symbol.tint.value_or(symbol.shape->tint), false);
  } else if (symbol) {
    PaintEmoji(context, symbol, box);
  }
}

}  // namespace

engine::Bitmap PictureSource::Paint(int width, int height) const {
  const Easel easel(width, height);
  const Rect box{0, 0, static_cast<float>(width), static_cast<float>(height)};
  const float side = std::min(box.width, box.height);
  PaintSymbol(easel, base, box);
  const float glyphShare = base.shape && base.shape->covers ? kGlyphOnWide : kGlyphOnBase;
  // Without a base the glyph gets the whole box. On a plain base in a 100x100 picture it gets a
  // centred square of 72, and the corner symbol a square of 44 at (56, 56).
  PaintSymbol(easel, glyph, base ? SquareAround(box.Center(), side * glyphShare) : box);
  const float small = side * kCornerSide;
  PaintSymbol(easel, corner, {box.width - small, box.height - small, small, small});
  if (!caption.empty()) {
    const float margin = side * 0.08f;
    Lettering(easel, caption, "Noto Sans Bold 40px")
        .Show({margin, margin, box.width - 2 * margin, side * kCaptionHeight}, side * 0.035f);
  }
  return easel.ToBitmap();
}

}  // namespace torvane::toolkit

/*
 * Turns a string, with its variables filled in, into a laid out and painted block inside a
 * widget's padded area. Attributes and setters change the stored font, text and modes; Changed
 * then rebuilds the filled text and drops the cached placement. Measure answers how much space the
 * text wants, while Place lays it out for the size it was given and keeps the result until that
 * size or the content changes. Drawing, the size getters and link lookup share that placement, so
 * they agree on where the words are. Colours are resolved only at drawing and never touch the
 * layout.
 */
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "toolkit/attributes.h"
#include "toolkit/layout/placement.h"
#include "toolkit/paint/theme.h"
#include "toolkit/text.h"

namespace torvane::toolkit {
namespace {

// Sizes pass through sums and percentages; a text must not wrap over the rounding.
constexpr float kSlack = 0.5f;
// Below this share of its font size a shrinking text stops looking for better line breaks.
constexpr float kSmallestRewrap = 0.5f;
// The share of a line's height that is air, which a tight field may cut into.
constexpr float kLineAir = 0.2f;

// "gold", or "white gold" for a gradient.
std::optional<std::pair<Ink, std::optional<Ink>>> ParseColors(std::string_view text) {
  // Without a blank, substr(0, npos) takes the whole text. One unknown name fails the pair, so a
  // gradient never comes back half read. Only the first blank splits: whatever follows it is
  // looked up as one name.
  const size_t blank = text.find(' ');
  const auto top = Inst<Theme>().FindInk(text.substr(0, blank));
  const auto bottom =
      blank == text.npos ? std::nullopt : Inst<Theme>().FindInk(text.substr(blank + 1));
  if (!top || (blank != text.npos && !bottom)) return std::nullopt;
  return std::pair(*top, bottom);
}

}  // namespace

Text::Text()
    : color_(Inst<Theme>().FindInk("text").value_or(Ink())), strokeColor_(ThemeColor("edge")) {}

void Text::Configure(const Attributes& attributes) {
  Widget::Configure(attributes);
  // Choice yields the position of the word in its list, which is cast straight to the enum here
  // and below, so the lists must keep the order of their enums. An absent attribute leaves the
  // current value alone.
  if (auto face = attributes.Choice("font", {"body", "display"})) font_.face = Font::Face(*face);
  font_.size = attributes.Number("font-size").value_or(font_.size);
  font_.bold = attributes.Flag("bold").value_or(font_.bold);
  font_.italic = attributes.Flag("italic").value_or(font_.italic);
  font_.underline = attributes.Flag("underline").value_or(font_.underline);
  font_.markup = attributes.Flag("markup").value_or(font_.markup);
  font_.leading = attributes.Number("leading").value_or(font_.leading);
  font_.letterSpacing = attributes.Number("letter-spacing").value_or(font_.letterSpacing);

  if (auto names = attributes.Text("color")) {
    const auto colors = ParseColors(*names);
    if (!colors) attributes.Fail("unknown colour '" + *names + "'");
    std::tie(color_, bottomColor_) = *colors;
    // Colours from attributes are painted as given; those set later through SetColor go through
    // Legible.
    keepLegible_ = false;
  }
  stroke_ = attributes.Number("stroke").value_or(stroke_);
  strokeColor_ = ReadInk(attributes, "stroke-color").value_or(strokeColor_);
  shadow_ = attributes.Number("shadow").value_or(shadow_);

  if (auto align = attributes.Choice("text-align", {"left", "center", "right", "start", "end"})) {
    constexpr int kStart = 3, kEnd = 4;
    // "start" and "end" leave align_ empty, so AlignShare decides the side from the reading
    // direction each time it is asked.
    align_ = *align < kStart ? std::optional(Align(*align)) : std::nullopt;
    alignToEnd_ = *align == kEnd;
  }
  if (auto align = attributes.Choice("valign", {"top", "middle", "bottom"})) {
    verticalAlign_ = VerticalAlign(*align);
  }
  if (auto mode = attributes.Choice("overflow", {"wrap", "visible", "shrink", "ellipsis"})) {
    autoSize_ = AutoSize(*mode);
  }
  if (auto wrap = attributes.Flag("wrap")) singleLine_ = !*wrap;
  templated_ = attributes.Flag("vars").value_or(templated_);
  if (auto lines = attributes.Number("lines")) maxLines_ = static_cast<int>(*lines);
  if (attributes.Has("pad")) {
    Box box;
    box.ReadPad(attributes);
    // The two sides of a pad are evened out: 4 and 10 become 7 and 7, which keeps the total.
    padding_ = box.pad.Sum() / 2.f;
  }

  if (auto text = attributes.Translated("text")) SetText(std::move(*text));
  // Needed even after SetText, which returns early on an equal text although the font or modes
  // above may have changed.
  Changed();
}

void Text::Changed() {
  const auto find = [this](std::string_view name) {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : &found->second;
  };
  filled_ = variables_.empty() && !templated_ ? text_ : FillTemplate(text_, find);
  // Place compares only the room, so a change of content has to drop the placement here.
  placed_.reset();
  InvalidateMeasure();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

std::string Text::PlainText() const {
  // U+2060 is the invisible word joiner, which would otherwise end up in the plain string.
  return font_.markup ? StripMarkup(filled_) : ReplaceAll(filled_, "\u2060", "");
}

void Text::SetVar(std::string name, std::string value) {
  variables_[std::move(name)] = std::move(value);
  Changed();
}

void Text::SetMarkup(bool markup) { Change(font_.markup, markup); }
void Text::SetFontSize(float size) { Change(font_.size, size); }
void Text::SetBold(bool bold) { Change(font_.bold, bold); }
void Text::SetAlign(Align align) { Change(align_, std::optional(align)); }
void Text::SetVerticalAlign(VerticalAlign align) { Change(verticalAlign_, align); }
void Text::SetAutoSize(AutoSize mode) { Change(autoSize_, mode); }
void Text::SetSingleLine(bool single) { Change(singleLine_, single); }
void Text::SetIsolatesNumbers(bool isolate) { Change(font_.isolateNumbers, isolate); }

Color Text::GetColor() const { return color_.On(Under()); }

void Text::SetColor(Color color) {
  color_ = color;
  bottomColor_.reset();
  keepLegible_ = true;
}

void Text::SetColor(std::string_view color) {
  const auto colors = ParseColors(color);
  // An unknown name leaves the old colours in place.
  if (!colors) return LogWarning("Text {0}: '{1}' is not a colour", Name(), color);
  std::tie(color_, bottomColor_) = *colors;
  keepLegible_ = true;
}

void Text::SetStroke(float width) { stroke_ = width; }
// Asks GetSurface and not Under, because Under calls this method and the two would recurse without
// end.
Color Text::StrokeColor() const { return strokeColor_.On(GetSurface()); }
void Text::SetStrokeColor(Color color) { strokeColor_ = color; }

// Stroked letters stand on their stroke, whatever lies behind it.
Surface Text::Under() const {
  return stroke_ > 0 && StrokeColor().a > 0 ? Surface::Dark : GetSurface();
}

TextPaint Text::Paint() const {
  const Surface under = Under();
  const auto resolve = [&](Ink ink) {
    // The ink is first resolved for the surface and then adjusted to be readable on it. Both ends
    // of a gradient take this path.
    return keepLegible_ ? Legible(ink.On(under), under) : ink.On(under);
  };
  return {.color = resolve(color_),
          .bottomColor = bottomColor_ ? std::optional(resolve(*bottomColor_)) : std::nullopt,
          .stroke = stroke_,
          .strokeColor = StrokeColor(),
          .shadow = {0, under == Surface::Dark ? shadow_ : 0},
          .surface = under};
}

float Text::AlignShare() const {
  if (align_) return static_cast<float>(*align_) / 2;
  // Unmirrored start and mirrored end give 0, the left; the other two give 1, the right.
  return IsMirrored() != alignToEnd_ ? 1 : 0;
}

Rect Text::Room() const {
  const Vector2 size = Size() - padding_ * 2.f;
  return {padding_.x, padding_.y, std::max(size.x, 0.f), std::max(size.y, 0.f)};
}

Vector2 Text::AlignedOrigin(Vector2 block) const {
  const Rect room = Room();
  const Vector2 share{AlignShare(), static_cast<float>(verticalAlign_) / 2};
  // The share divides the spare space: a block of 60 in a room of 100, centred, starts 20 in. A
  // block of 140 gives -20 and sticks out equally on both sides.
  return room.Position() + (room.Size() - block) * share;
}

TextLayout Text::LayOut(std::string_view text, float width, float fontSize, int lines,
                        std::optional<bool> markup) const {
  Font font = font_;
  font.align = AlignShare();
  font.rightToLeft = IsMirrored();
  if (fontSize > 0) font.size = fontSize;
  font.markup = markup.value_or(font.markup);
  return {text,
          font,
          {.width = width,
           .lines = lines,
           .singleLine = singleLine_,
           .wholeWords = autoSize_ == AutoSize::Shrink}};
}

// A text that fits unbroken keeps that one layout at every width.
TextLayout Text::Wrapped(float width, float fontSize, int lines) const {
  const TextLayout whole = LayOut(filled_, 0, fontSize, lines);
  const bool cut = autoSize_ == AutoSize::Ellipsis;
  // Ellipsis needs a width to cut at, so it goes on even for a single line, which is then held to
  // one line below.
  const bool mayBreak = autoSize_ != AutoSize::Both && (cut || !singleLine_);
  // A width of zero or less means unlimited. With 100 to fill, a text of 100.4 still counts as
  // fitting.
  if (!mayBreak || !(width > 0) || whole.Size().x <= width + kSlack) return whole;
  return LayOut(filled_, width + kSlack, fontSize, singleLine_ ? 1 : lines);
}

Vector2 Text::Measure(float maxWidth) const {
  const float width = maxWidth - 2 * padding_.x;
  const bool squeezes = autoSize_ == AutoSize::Shrink || autoSize_ == AutoSize::Ellipsis;
  // A field that makes its text fit asks for one line, unless it is allowed more.
  const bool oneLine = squeezes && maxLines_ <= 1;
  Vector2 size =
      Wrapped(oneLine ? 0 : width, 0, autoSize_ == AutoSize::Ellipsis && oneLine ? 1 : maxLines_)
          .Size();
  // Squeezing modes never ask for more than the width. Others lose only a small excess: at 100, a
  // size of 101.2 becomes 100, but 130 stays 130 and overflows.
  if (width > 0 && (squeezes || size.x <= width + 1 + kSlack)) size.x = std::min(size.x, width);
  return size + padding_ * 2.f;
}

Text::Placed Text::Shrunk(Vector2 room) const {
  const auto scaleOf = [&](const TextLayout& layout, float fontSize) {
    const Vector2 size = layout.Size();
    return std::min({1.f, (room.x + 1 + kSlack) / std::max(size.x, 1.f),
                     (room.y + fontSize * kLineAir) / size.y});
  };
  // Tries whole font sizes downwards until the wrapped text fits. From 20 the last size tried is
  // 10; after that the layout is scaled instead, using the unbroken text if it can stay larger
  // than the wrapped one.
  for (float size = font_.size;; --size) {
    const TextLayout wrapped = Wrapped(room.x, size, 0);
    const float scale = scaleOf(wrapped, size);
    // The exact comparison works because min returns the literal 1 when both ratios reach it.
    if (scale == 1) return {wrapped, {}, 1};
    if (size - 1 >= font_.size * kSmallestRewrap) continue;
    const TextLayout whole = Wrapped(0, size, 0);
    const float wholeScale = scaleOf(whole, size);
    return wholeScale > scale ? Placed{whole, {}, wholeScale} : Placed{wrapped, {}, scale};
  }
}

const Text::Placed& Text::Place() const {
  const Vector2 room = Room().Size();
  if (placed_ && placedIn_ == room) return *placed_;
  placedIn_ = room;
  if (autoSize_ == AutoSize::Shrink) {
    placed_ = Shrunk(room);
  } else {
    int lines = maxLines_;
    if (autoSize_ == AutoSize::Ellipsis && lines == 0) {
      const float pitch = LayOut("", 0).Size().y + font_.leading;
      // Leading lies only between lines, so one is added to the room before dividing. With height
      // 20, leading 4 and room 64, 68 / 24 + 0.2 is 3.03, which allows a third line slightly cut
      // into its air.
      lines = std::max(1, static_cast<int>((room.y + font_.leading) / pitch + kLineAir));
    }
    placed_ = Placed{Wrapped(room.x, 0, lines), {}, 1};
  }
  const Vector2 block = placed_->layout.Size() * placed_->scale;
  placed_->origin = AlignedOrigin(block);
  // A text too long for its field shows how it begins, whichever way the layout is mirrored.
  const Rect field = Room();
  if (!align_ && block.x > field.width + kSlack) {
    // The layout's own direction decides: a block of 140 in a field from 4 to 104 starts at -36
    // when right to left, otherwise at 4.
    placed_->origin.x = placed_->layout.IsRightToLeft() ? field.Right() - block.x : field.x;
  }
  return *placed_;
}

Vector2 Text::TextOrigin() const { return Place().origin; }
float Text::TextWidth() const { return Place().layout.Size().x * Place().scale; }
float Text::TextHeight() const { return Place().layout.Size().y * Place().scale; }
int Text::LineCount() const { return Place().layout.LineCount(); }
float Text::LastLineWidth() const { return Place().layout.LastLineWidth() * Place().scale; }

void Text::Draw(engine::Canvas& canvas) const {
  if (filled_.empty()) return;
  const Placed& placed = Place();
  const Canvas::Scope scope(canvas);
  // Moving before scaling keeps the origin in the widget's units; LinkAt undoes the two steps in
  // reverse.
  canvas.Translate(placed.origin);
  canvas.Scale(Vector2(placed.scale));
  placed.layout.Draw(canvas, {0, 0}, Paint());
}

// Words that nobody listens to must not keep a tap from what lies under them.
bool Text::IsSolidAt(Vector2 local) const {
  const bool listens = !onClick.IsEmpty() || !onTouchBegin.IsEmpty();
  return listens && Rect{0, 0, Width(), Height()}.Contains(local);
}

RichText::RichText() { SetMarkup(true); }

void RichText::OnClicked(EventContext& event) {
  const auto link = event.isByCode ? std::nullopt : LinkAt(GlobalToLocal(event.position));
  if (!link) return;
  event.link = *link;
  onClickLink.Emit(event);
}

std::optional<std::string> RichText::LinkAt(Vector2 local) const {
  const Placed& placed = Place();
  // With origin 10, 4 and scale 0.5, the point 30, 14 becomes 40, 20 in the layout.
  return placed.layout.LinkAt((local - placed.origin) / placed.scale);
}

// Links take taps even when nobody listens for clicks on the text itself.
bool RichText::IsSolidAt(Vector2 local) const { return Text::IsSolidAt(local) || LinkAt(local); }

}  // namespace torvane::toolkit

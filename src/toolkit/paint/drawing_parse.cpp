/*
 * Turns the XML element of a skin or shape into a Drawing. Drawing::Parse reads the element's own
 * attributes and runs one LayerReader over each child, keeping their order. Named colours are
 * looked up in the theme at once, while "tint" stays open until Shade::Of is given the tint at
 * painting time. A <use> layer only keeps its element here; its `used` pointer stays null until
 * the theme fills it in, which Overhang needs for nested skins.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "toolkit/paint/drawing.h"
#include "toolkit/paint/theme.h"

namespace torvane::toolkit {
namespace {

using Layer = Drawing::Layer;

constexpr float kDefaultSlice = 24;

constexpr std::string_view kLayerAttributes =
    "state unless inset width height at turns radius d name tint look flow fill stroke outline "
    "glow shadow";

// What look="emblem" stands for: the embossed, outlined finish of the interface's symbols.
constexpr std::pair<const char*, const char*> kEmblem[] = {
    {"fill", "tint+38 tint-14"}, {"outline", "3.5 tint-76"}, {"shadow", "4 3 black/45"}};

// Serves for one layer: Read moves the result out. It works on a copy of the element, because
// look="emblem" adds attributes to it, and holds the theme by reference.
class LayerReader {
 public:
  LayerReader(XmlElement source, const Theme& theme) : element_(std::move(source)), theme_(theme) {
    element_.AllowOnly(kLayerAttributes);
    if (element_.Text("look") != "emblem") return;
    for (const auto& [name, value] : kEmblem) element_.attributes.push_back({name, value});
  }

  Layer Read() {
    ReadKind();
    ReadPlace();
    ReadPaint();
    // Only the presence of the attributes counts, not their values: "state" paints the layer when
    // selected, "unless" when not, and neither paints it in both states.
    if (element_.Has("state") || element_.Has("unless"))
      layer_.whenSelected = element_.Has("state");
    return std::move(layer_);
  }

 private:
  void ReadKind() {
    if (element_.name == "box") {
      ReadFour("radius", layer_.radius);
    } else if (element_.name == "ellipse") {
      layer_.kind = Layer::Kind::Ellipse;
    } else if (element_.name == "path") {
      layer_.kind = Layer::Kind::Path;
      ReadPath(element_.Text("d"));
    } else if (element_.name == "use") {
      layer_.kind = Layer::Kind::Use;
      layer_.use = element_;
      if (element_.Has("tint")) layer_.usedTint = ReadShade(element_.Text("tint"));
    } else {
      element_.Fail("unknown layer <" + element_.name + ">");
    }
  }

  void ReadPlace() {
    ReadFour("inset", layer_.inset);
    if (element_.Has("width")) layer_.width = element_.Number("width");
    if (element_.Has("height")) layer_.height = element_.Number("height");
    layer_.turns = static_cast<int>(element_.Number("turns", 1));
    // "left" gives the anchor (0, 0.5) and "top left" gives (0, 0). "sides" anchors at the left
    // and "corners" at the top left; the mirror images made when painting supply the other places.
    const std::string at = element_.Text("at");
    layer_.bothEnds = at == "corners";
    layer_.bothSides = at == "sides" || layer_.bothEnds;
    if (at.ends_with("left") || layer_.bothSides) layer_.anchor.x = 0;
    if (at.ends_with("right")) layer_.anchor.x = 1;
    if (at.starts_with("top") || layer_.bothEnds) layer_.anchor.y = 0;
    if (at.starts_with("bottom")) layer_.anchor.y = 1;
  }

  // Lengths come before colours: the emblem's "4 3 black/45" is a drop of 4, a blur of 3 and black
  // at 45 percent. Outline, glow and shadow use only their first colour.
  void ReadPaint() {
    if (element_.Text("flow") == "right") layer_.flow = Layer::Flow::Right;
    if (element_.Text("flow") == "radial") layer_.flow = Layer::Flow::Radial;
    layer_.fill = ReadColors("fill", {});
    layer_.stroke = ReadColors("stroke", {&layer_.strokeWidth});
    layer_.outline = First(ReadColors("outline", {&layer_.outlineWidth}));
    layer_.glow = First(ReadColors("glow", {&layer_.glowBlur}));
    layer_.shadow = First(ReadColors("shadow", {&layer_.shadowDrop, &layer_.shadowBlur}));
  }

  static std::optional<Shade> First(const Drawing::Gradient& colors) {
    return colors.empty() ? std::nullopt : std::optional(colors.front().shade);
  }

  // One value for all, two for opposite pairs, or four.
  void ReadFour(std::string_view name, float (&out)[4]) const {
    // "8 4" repeats as 8, 4, 8, 4; as an inset that is 8 above and below and 4 at the sides.
    // Without the attribute, the zeros stay.
    const auto numbers = element_.Numbers(name);
    for (size_t i = 0; i < 4 && !numbers.empty(); ++i) out[i] = numbers[i % numbers.size()];
  }

  // Reads the given lengths and then the colours, which are spread evenly unless "@30" places them.
  Drawing::Gradient ReadColors(std::string_view name, std::initializer_list<float*> lengths) const {
    const auto words = element_.Words(name);
    if (words.empty()) return {};
    if (words.size() <= lengths.size()) element_.Fail(std::string(name) + " lacks a colour");
    auto word = words.begin();
    for (float* length : lengths) *length = ReadNumber(*word++);
    // Three colours have two gaps and stand at 0, 0.5 and 1. A placed colour still counts, so the
    // third of "gold tint@30 white" stays at 1. The minimum of 1 keeps a single colour from
    // dividing by zero.
    const float gaps = std::max<float>(1, words.end() - word - 1);
    Drawing::Gradient stops;
    for (; word != words.end(); ++word) {
      const size_t at = word->find('@');
      stops.push_back(
          {ReadShade(word->substr(0, at)),
           at == word->npos ? stops.size() / gaps : ReadNumber(word->substr(at + 1)) / 100});
    }
    return stops;
  }

  Shade ReadShade(std::string_view text) const {
    Shade shade = Shade::TakeChanges(text);
    if (text == "tint") return shade;
    const auto ink = theme_.FindInk(text);
    if (!ink) element_.Fail("unknown colour '" + std::string(text) + "'");
    shade.fixed = ink->onDark;
    return shade;
  }

  float ReadNumber(std::string_view text) const {
    const float number = TakeNumber(text);
    if (!text.empty()) element_.Fail("'" + std::string(text) + "' is not a number");
    return number;
  }

  float TakeNumber(std::string_view& text) const {
    // Nothing but separators gives npos, which remove_prefix must not be given; the minimum
    // empties the text instead, and the missing number is then reported.
    text.remove_prefix(std::min(text.find_first_not_of(" ,"), text.size()));
    float number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc())
      element_.Fail("a number is missing at '" + std::string(text) + "'");
    text.remove_prefix(result.ptr - text.data());
    return number;
  }

  // The absolute commands of an SVG path, but for arcs; each is written out, never implied.
  void ReadPath(std::string_view text) {
    // The x is read in a statement of its own, since the order in which function arguments are
    // evaluated is not fixed.
    const auto point = [&] {
      const float x = TakeNumber(text);
      return Vector2(x, TakeNumber(text));
    };
    // Where the last drawn point lies: H and V change one coordinate of it, and Q starts from it.
    // After (10, 20), "V 50" becomes a line to (10, 50).
    Vector2 pen{0, 0};
    while (!text.empty()) {
      const char command = text.front();
      text.remove_prefix(1);
      if (command == ' ') continue;
      if (command == 'Z') {
        layer_.path.push_back({'Z', {}});
      } else if (command == 'M' || command == 'L') {
        layer_.path.push_back({command, {pen = point()}});
      } else if (command == 'H' || command == 'V') {
        pen[command == 'V'] = TakeNumber(text);
        layer_.path.push_back({'L', {pen}});
      } else if (command == 'C') {
        layer_.path.push_back({'C', {point(), point(), pen = point()}});
      } else if (command == 'Q') {
        // Each control point of the equal cubic curve lies two thirds of the way to the quadratic
        // one: from (0, 0) by (30, 60) to (60, 0) gives (20, 40) and (40, 40).
        const Vector2 start = pen, control = point();
        pen = point();
        layer_.path.push_back(
            {'C', {(start + control * 2.f) / 3.f, (pen + control * 2.f) / 3.f, pen}});
      } else {
        element_.Fail(std::string("unknown path command '") + command + "'");
      }
    }
  }

  XmlElement element_;
  const Theme& theme_;
  Layer layer_;
};

}  // namespace

// Works from the end: "gold+20/50" first gives alpha 0.5, then lighten 0.2, and leaves "gold". It
// stops where no whole number follows the sign, so a name may hold a hyphen, but not one followed
// by digits at its end.
Shade Shade::TakeChanges(std::string_view& text) {
  Shade shade;
  for (size_t at = text.find_last_of("+-/"); at != text.npos; at = text.find_last_of("+-/")) {
    int percent = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + at + 1, end, percent);
    if (result.ec != std::errc() || result.ptr != end) break;
    const float share = std::min(percent, 100) / 100.f;
    if (text[at] == '/') {
      shade.alpha *= share;
    } else {
      shade.lighten += text[at] == '+' ? share : -share;
    }
    text = text.substr(0, at);
  }
  return shade;
}

Color Shade::Of(Color tint) const {
  const Color base = fixed.value_or(tint);
  // Mixing with white or black alone would turn gold into beige and olive; a painter's highlights
  // stay vivid, and shadows deepen towards the strongest channel.
  const float strongest = std::max({base.r, base.g, base.b, 0.001f});
  const auto change = [&](float channel) {
    // At -50, a strongest channel of 0.8 falls to 0.4, but one of 0.2 beside it to 0.05, which
    // deepens the hue. At 0 nothing changes.
    if (lighten <= 0) return channel * (1 + lighten) * std::pow(channel / strongest, -lighten);
    // At +50, 0.4 is first raised to 0.5 and then mixed with white to 0.7. At +100 every channel
    // reaches 1.
    const float vivid = std::min(1.f, channel * (1 + lighten / 2));
    return vivid + (1 - vivid) * lighten * (0.6f + 0.4f * lighten);
  };
  return {change(base.r), change(base.g), change(base.b), base.a * alpha};
}

Drawing Drawing::Parse(const XmlElement& element, const Theme& theme) {
  const auto color = [&](std::string_view text) {
    const auto ink = theme.FindInk(text);
    if (!ink) element.Fail("unknown colour '" + std::string(text) + "'");
    return ink->onDark;
  };
  Drawing drawing;
  drawing.tint = color(element.Text("tint", "white"));
  if (element.Has("selected")) drawing.selectedTint = color(element.Text("selected"));
  // The first word is for the normal state and the last for the selected one, so a single word
  // serves both. "none" leaves both surfaces empty.
  if (const auto surfaces = element.Words("surface"); surfaces.empty()) {
    drawing.surface = drawing.selectedSurface = Surface::Dark;
  } else if (surfaces.front() != "none") {
    drawing.surface = surfaces.front() == "light" ? Surface::Light : Surface::Dark;
    drawing.selectedSurface = surfaces.back() == "light" ? Surface::Light : Surface::Dark;
  }
  drawing.isShape = element.name == "shape";
  drawing.stretches = element.Text("stretches") == "true";
  drawing.covers = element.Text("covers") == "true";
  drawing.mirrors = element.Text("mirrors") == "true";
  if (!drawing.isShape && element.Text("slice") != "none") {
    const auto sides = element.Numbers("slice");
    drawing.slice = sides.empty() ? Vector2(kDefaultSlice) : Vector2(sides.front(), sides.back());
  }
  for (const XmlElement& child : element.children) {
    drawing.layers.push_back(LayerReader(child, theme).Read());
  }
  return drawing;
}

// The larger of outline and shadow counts, less the smallest inset: an outline of 3, a shadow of 4
// + 3 and an inset of 2 give 5. Nested skins add their own overhang; used shapes add none.
float Drawing::Overhang() const {
  float most = 0;
  for (const Layer& layer : layers) {
    float reach = std::max(layer.outlineWidth, layer.shadowBlur + layer.shadowDrop);
    if (layer.used && !layer.used->isShape) reach += layer.used->Overhang();
    most = std::max(most, reach - std::ranges::min(layer.inset));
  }
  return most;
}

}  // namespace torvane::toolkit

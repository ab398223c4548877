/*
 * Builds the theme's tables from XML elements and answers lookups by name. The constructor and
 * Add() both go through Load(), which takes colours first, then parses drawings and gathers styles
 * and icon rules, and only then links drawings to each other and merges styles with their bases.
 * Skins are made on first request from a drawing and a tint, then kept under the text that asked
 * for them. A second colour, skin, shape or style of the same name is refused.
 */
#include "toolkit/paint/theme.h"

#include <algorithm>
#include <stdexcept>

#include "base/registry.h"
#include "toolkit/attributes.h"
#include "toolkit/paint/drawing.h"
#include "toolkit/paint/raster_cache.h"

namespace torvane::toolkit {
namespace {

// Deeper than any sensible chain, so reaching it means a circle.
constexpr int kDeepestChain = 16;

// The maps are node-based, so the pointer stays good while further entries are inserted.
template <typename Map>
auto* Lookup(const Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : &found->second;
}

// A replaced attribute keeps the place it had in the base.
void Set(Style& style, const std::string& name, const std::string& value) {
  const auto found = std::ranges::find(style, name, &Style::value_type::first);
  if (found == style.end()) {
    style.emplace_back(name, value);
  } else {
    found->second = value;
  }
}

// Layers not linked yet are skipped, so a circle shows up once its last drawing is linked. A
// drawing that uses itself recurses from depth 0 and fails at 17.
void RefuseCircles(const Drawing& drawing, int depth) {
  for (const auto& layer : drawing.layers) {
    if (!layer.used) continue;
    if (depth > kDeepestChain) layer.use.Fail("a drawing uses itself");
    RefuseCircles(*layer.used, depth + 1);
  }
}

}  // namespace

Theme::Theme() {
  std::vector<XmlElement> elements;
  for (const char* folder : {"ui", "icons"}) {
    for (const std::string& path : engine::Resources::List(folder, ".xml")) {
      // The folders below hold layouts.
      if (std::ranges::count(path, '/') > 1) continue;
      std::ranges::move(engine::LoadXml(path).children, std::back_inserter(elements));
    }
  }
  // One load for all files, so a style or drawing may refer to one in a file read later.
  Load(std::move(elements));
}

// Defined here because unique_ptr needs the whole of Drawing to delete it, and the header only
// declares it.
Theme::~Theme() = default;

void Theme::Add(std::string_view xml, std::string_view fileName) {
  Load(engine::ParseXml(xml, fileName).children);
}

void Theme::Load(std::vector<XmlElement> elements) {
  for (const XmlElement& element : elements) {
    if (element.name == "color") AddColor(element);
  }
  // Points into `elements`, which must not grow or shrink until the styles are merged.
  ByName<const XmlElement*> newStyles;
  for (XmlElement& element : elements) {
    if (element.name == "skin" || element.name == "shape") {
      AddDrawing(element);
    } else if (element.name == "style") {
      const std::string name = element.Required("name");
      if (styles_.contains(name) || !newStyles.emplace(name, &element).second) {
        element.Fail("a second style '" + name + "'");
      }
    } else if (element.name == "icon" || element.name == "word") {
      element.AllowOnly("path is glyph otherwise dye base tile corner caption");
      iconRules_.push_back(std::move(element));
    } else if (element.name != "color") {
      element.Fail("unknown element <" + element.name + ">");
    }
  }
  LinkDrawings();
  for (const auto& [name, element] : newStyles) AddStyle(*element, newStyles, 0);
}

void Theme::AddColor(const XmlElement& element) {
  const auto onDark = FindInk(element.Text("value"));
  // Without "light", both shades come from "value". A colour can build only on colours that stand
  // before it.
  const auto onLight = FindInk(element.Text("light", element.Text("value")));
  if (!onDark || !onLight) element.Fail("not a colour");
  const std::string name = element.Required("name");
  if (!inks_.emplace(name, Ink(onDark->onDark, onLight->onLight)).second) {
    element.Fail("a second colour '" + name + "'");
  }
}

void Theme::AddDrawing(const XmlElement& element) {
  // Skins and shapes have separate tables, so one name may occur in both.
  auto& slot = (element.name == "skin" ? skinDrawings_ : shapes_)[element.Required("name")];
  if (slot) element.Fail("a second " + element.name + " '" + element.Required("name") + "'");
  slot = std::make_unique<Drawing>(Drawing::Parse(element, *this));
}

void Theme::LinkDrawings() {
  for (auto* drawings : {&skinDrawings_, &shapes_}) {
    for (auto& [name, drawing] : *drawings) {
      for (auto& layer : drawing->layers) {
        if (layer.kind != Drawing::Layer::Kind::Use) continue;
        const std::string& usedName = layer.use.Required("name");
        // Shapes come first, so that the skin "check" can use the shape "check".
        const auto* used = Lookup(shapes_, usedName);
        if (!used) used = Lookup(skinDrawings_, usedName);
        if (!used) layer.use.Fail("no drawing '" + usedName + "'");
        layer.used = used->get();
      }
      RefuseCircles(*drawing, 0);
    }
  }
}

const Style& Theme::AddStyle(const XmlElement& element, const ByName<const XmlElement*>& pending,
                             int depth) {
  // Already merged, perhaps as the base of an earlier one. Styles in a circle never get this far,
  // so the depth check stops them.
  if (const Style* done = FindStyle(element.Text("name"))) return *done;
  if (depth > kDeepestChain) element.Fail("the style extends itself");
  Style style;
  // Later bases win over earlier ones, and the element's own attributes over all: with sizes 20
  // and 24 from "a b" the result is 24, unless the element sets its own.
  for (const std::string& baseName : element.Words("extends")) {
    const Style* base = FindStyle(baseName);
    if (const auto* source = Lookup(pending, baseName))
      base = &AddStyle(**source, pending, depth + 1);
    if (!base) element.Fail("no style '" + baseName + "' to extend");
    for (const auto& [name, value] : *base) Set(style, name, value);
  }
  for (const auto& [name, value] : element.attributes) {
    if (name != "name" && name != "extends") Set(style, name, value);
  }
  return styles_[element.Required("name")] = std::move(style);
}

std::optional<Ink> Theme::FindInk(std::string_view text) const {
  const Shade shade = Shade::TakeChanges(text);
  std::optional<Ink> ink;
  // The theme's names come before colour notation. For "gold+20" the name looked up is "gold", and
  // the change then applies to both shades.
  if (const Ink* named = Lookup(inks_, text)) {
    ink = *named;
  } else if (const auto color = Color::Parse(text)) {
    ink = *color;
  }
  return ink ? std::optional(Ink(shade.Of(ink->onDark), shade.Of(ink->onLight))) : std::nullopt;
}

Skin Theme::FindSkin(std::string_view text) {
  if (const Skin* known = Lookup(skins_, text)) return *known;
  const size_t colon = text.find(':');
  // "button:green" splits into the drawing "button" and the colour "green"; without a colon the
  // whole text is the name and the drawing's own tint serves.
  const auto* drawing = Lookup(skinDrawings_, text.substr(0, colon));
  if (!drawing) return {};
  const auto tint = colon == text.npos ? Ink((*drawing)->tint) : FindInk(text.substr(colon + 1));
  if (!tint) return {};
  // Only successes are kept, so a name missing now can still be found after a later Add().
  Skin& skin = skins_[std::string(text)];
  skin.drawing_ = drawing->get();
  skin.tint_ = tint->onDark;
  // Each text gets its own id, since two tints of one drawing must not share rasters.
  skin.id_ = Inst<RasterCache>().NewSourceId();
  return skin;
}

const Style* Theme::FindStyle(std::string_view name) const { return Lookup(styles_, name); }

const Drawing* Theme::FindShape(std::string_view name) const {
  const auto* shape = Lookup(shapes_, name);
  return shape ? shape->get() : nullptr;
}

std::optional<Ink> ReadInk(const Attributes& attributes, std::string_view name) {
  const auto text = attributes.Text(name);
  // A missing attribute is no error, but an unreadable colour is.
  if (!text) return std::nullopt;
  const auto ink = Inst<Theme>().FindInk(*text);
  if (!ink) attributes.Fail("unknown colour '" + *text + "'");
  return ink;
}

Color ThemeColor(std::string_view name) {
  const auto ink = Inst<Theme>().FindInk(name);
  // No element to blame here, hence a plain exception.
  if (!ink) throw std::invalid_argument("The theme has no colour '" + std::string(name) + "'");
  return ink->onDark;
}

}  // namespace torvane::toolkit

// The game's look, read from assets/ui/*.xml on first use: named colours, skins and styles.
// docs/theme.md lists them.
//
//   auto& theme = Inst<Theme>();
//   const Ink gold = theme.FindInk("gold").value();
//   for (const auto& [name, value] : *theme.FindStyle("primary")) Apply(name, value);
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xml.h"
#include "toolkit/paint/ink.h"
#include "toolkit/paint/skin.h"

namespace torvane::toolkit {

using engine::XmlElement;

// Default attributes for a layout's element, with those of the styles it extends merged in.
using Style = std::vector<std::pair<std::string, std::string>>;

class Theme {
 public:
  // Throws with the file and line of a mistake.
  Theme();
  ~Theme();

  // "gold", "#e8bd5c" or "#e8bd5c80", and then "+20" for lighter, "-20" for darker or "/50" for
  // half as opaque.
  std::optional<Ink> FindInk(std::string_view text) const;
  // "card", or "button:green" for another tint. Null when there is none.
  Skin FindSkin(std::string_view text);
  // Null when there is none.
  const Style* FindStyle(std::string_view name) const;

  // Adds the colours, skins, shapes and styles of one more file.
  void Add(std::string_view xml, std::string_view fileName);

  // For Pictures, whose files the shapes share.
  const Drawing* FindShape(std::string_view name) const;
  const std::vector<XmlElement>& IconRules() const { return iconRules_; }

 private:
  template <typename T>
  using ByName = std::map<std::string, T, std::less<>>;

  void Load(std::vector<XmlElement> elements);
  void AddColor(const XmlElement& element);
  void AddDrawing(const XmlElement& element);
  void LinkDrawings();
  const Style& AddStyle(const XmlElement& element, const ByName<const XmlElement*>& pending,
                        int depth);

  ByName<Ink> inks_;
  ByName<std::unique_ptr<Drawing>> skinDrawings_, shapes_;
  ByName<Skin> skins_;
  ByName<Style> styles_;
  std::vector<XmlElement> iconRules_;
};

class Attributes;

// The colour that a layout's attribute names, if it has that attribute.
std::optional<Ink> ReadInk(const Attributes& attributes, std::string_view name);

// A colour that the theme must have, as it is drawn on slate: `ThemeColor("gold")`.
Color ThemeColor(std::string_view name);

}  // namespace torvane::toolkit

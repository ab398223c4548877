// A layout element's attributes over those of its styles, as a kind of widget reads them.
//
//   void Image::Configure(const Attributes& attributes) {
//     Widget::Configure(attributes);
//     if (auto path = attributes.Text("icon")) SetIcon(*path);
//   }
//
// A malformed value throws an error with the file and line.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace torvane::toolkit {

class Attributes {
 public:
  virtual ~Attributes() = default;

  virtual std::optional<std::string> Text(std::string_view name) const = 0;
  [[noreturn]] virtual void Fail(std::string_view problem) const = 0;
  // The package whose layout wrote the attribute, or nothing (the theme's, or one set by code).
  virtual std::string Package(std::string_view /*name*/) const { return {}; }

  // A text for the player, in the current language.
  std::optional<std::string> Translated(std::string_view name) const;
  bool Has(std::string_view name) const { return Text(name).has_value(); }
  // The parts of the value between blanks.
  std::vector<std::string> Words(std::string_view name) const;
  std::optional<std::vector<float>> Numbers(std::string_view name) const;
  // A whole number that is not negative.
  std::optional<int> Count(std::string_view name) const;
  std::optional<float> Number(std::string_view name) const;
  std::optional<bool> Flag(std::string_view name) const;
  // "x y", or one number for both.
  std::optional<Vector2> Pair(std::string_view name) const;
  // The index of the value among the words.
  std::optional<int> Choice(std::string_view name,
                            std::initializer_list<std::string_view> words) const;
};

}  // namespace torvane::toolkit

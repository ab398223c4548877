// The little language of model attributes: `level>=2?gold:stone*0.8`. See docs/engine.md.
// Internal to the engine.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/random.h"
#include "engine/math.h"
#include "engine/xml.h"

namespace torvane::engine {

// A word that names no variable is a text, and a text may name a colour of the palette.
using Value = std::variant<double, std::string, Color>;
using Palette = std::map<std::string, Color, std::less<>>;

// A number if the whole text is one, else the text.
Value ValueOfText(std::string_view text);
// From 0 up to 1, and always the same for the same point.
float HashOfPoint(Vector3 point);

class Scope {
 public:
  Scope(const Palette& palette, Random& random) : palette_(&palette), random_(&random) {}

  // Sees the variables of this scope, which must outlive it.
  Scope Inner() const;
  void Set(std::string name, Value value);
  const Value* Find(std::string_view name) const;
  void UseRandom(Random& random) { random_ = &random; }
  Random& GetRandom() const { return *random_; }

  // All of these report a mistake as one of `element`.
  Value Evaluate(const XmlElement& element, std::string_view expression) const;
  double AsNumber(const XmlElement& element, const Value& value) const;
  Color AsColor(const XmlElement& element, const Value& value) const;

  float Number(const XmlElement& element, std::string_view attribute, float otherwise = 0) const;
  Color GetColor(const XmlElement& element, std::string_view attribute, Color otherwise) const;
  // Expressions between blanks, or between commas that stand outside brackets.
  std::vector<float> Numbers(const XmlElement& element, std::string_view attribute) const;
  // "x y z", or one number for all three.
  Vector3 Vector(const XmlElement& element, std::string_view attribute, float otherwise = 0) const;
  // The attribute with each "{expression}" replaced by its value.
  std::string Text(const XmlElement& element, std::string_view attribute) const;

 private:
  const Palette* palette_;
  Random* random_;
  const Scope* outer_ = nullptr;
  std::vector<std::pair<std::string, Value>> variables_;
};

}  // namespace torvane::engine

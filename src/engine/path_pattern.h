// Rules that let one asset answer to many resource paths.
//
//   const PathPattern pattern("*/barracks_lv{level}");
//   pattern.Match("prefab/buildings/Barracks_lv2");  // {{"level", "2"}}
//
// `*` stands for any text. `{name}` stands for some text without a slash, and captures it. Letter
// case is ignored, and a leading `*/` also matches a path without a folder. Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::engine {

class PathPattern {
 public:
  using Captures = std::vector<std::pair<std::string, std::string>>;

  explicit PathPattern(std::string pattern) : pattern_(std::move(pattern)) {}

  std::optional<Captures> Match(std::string_view path) const;
  // Of several patterns that match, the one with the highest wins: the one that spells out most of
  // the path's last step, and then most of its folders.
  int Specificity() const;

 private:
  std::string pattern_;
};

}  // namespace torvane::engine

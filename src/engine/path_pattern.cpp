/*
 * Matches resource paths against patterns by recursion with backtracking, and scores patterns so
 * that a caller can choose between several matches.
 */
#include "engine/path_pattern.h"

#include <cctype>

namespace torvane::engine {
namespace {

// Paths come from servers, and matching backtracks.
constexpr size_t kLongestPath = 200;

bool SameLetter(unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); }

// Captures are added only once the rest has matched, so failed attempts leave none. Each goes in
// at the front, which restores pattern order.
bool MatchRest(std::string_view pattern, std::string_view path, PathPattern::Captures& captures) {
  for (; !pattern.empty() && pattern[0] != '*' && pattern[0] != '{'; pattern.remove_prefix(1)) {
    if (path.empty() || !SameLetter(pattern[0], path[0])) return false;
    path.remove_prefix(1);
  }
  if (pattern.empty()) return path.empty();

  const bool captured = pattern[0] == '{';
  const size_t last = captured ? pattern.find('}') : 0;
  // An unclosed brace matches nothing.
  if (last == pattern.npos) return false;
  const size_t longest = captured ? std::min(path.find('/'), path.size()) : path.size();
  // Tries the shortest text first: "{a}_{b}" on "x_y_z" gives "x" and "y_z". A star may stand for
  // nothing, a capture may not.
  for (size_t length = captured ? 1 : 0; length <= longest; ++length) {
    if (!MatchRest(pattern.substr(last + 1), path.substr(length), captures)) continue;
    if (captured)
      captures.emplace(captures.begin(), pattern.substr(1, last - 1), path.substr(0, length));
    return true;
  }
  return false;
}

}  // namespace

std::optional<PathPattern::Captures> PathPattern::Match(std::string_view path) const {
  if (path.size() > kLongestPath) return std::nullopt;
  const std::string_view whole = pattern_;
  Captures captures;
  if (MatchRest(whole, path, captures)) return captures;
  if (whole.starts_with("*/") && MatchRest(whole.substr(2), path, captures)) return captures;
  return std::nullopt;
}

int PathPattern::Specificity() const {
  int inFolders = 0, inLastStep = 0;
  bool inCapture = false;
  for (const char c : pattern_) {
    if (c == '{' || c == '}') {
      inCapture = c == '{';
    } else if (c == '/') {
      inFolders += inLastStep + 1;
      inLastStep = 0;
    } else if (c != '*' && !inCapture) {
      ++inLastStep;
    }
  }
  return inLastStep * static_cast<int>(kLongestPath) + inFolders;
}

}  // namespace torvane::engine

/*
 * Cuts text to a pixel width by subtracting glyph advances from the room left. A Line remembers
 * that room, and whether it has ended, from one piece to the next, so a list of strings is cut as
 * one run of text.
 */
#include "base/text.h"
#include "core/game_utils.h"
#include "toolkit/text/text_layout.h"

namespace torvane::GameUtils {
namespace {

constexpr std::string_view kEllipsis = "...";

// One line of a given width, filled piece by piece.
class Line {
 public:
  Line(int fontSize, int width, bool ellipsis)
      : Line(toolkit::Font{.size = static_cast<float>(fontSize)}, width, ellipsis) {}
  Line(const toolkit::Font& font, int width, bool ellipsis)
      : font_(font), room_(static_cast<float>(width)) {
    // Room for the dots is set aside even if the text turns out to fit without them: with a width
    // of 100 and dots 4 wide, the letters get 88.
    if (ellipsis) room_ -= kEllipsis.size() * toolkit::GlyphAdvance('.', font_);
  }

  // As much of the piece as still fits.
  std::string Take(std::string_view piece) {
    std::string taken;
    for (size_t at = 0; at < piece.size() && !hasEnded_;) {
      // NextCodePoint moves `at` on, which is why the loop has no step of its own.
      const char32_t letter = NextCodePoint(piece, at);
      hasEnded_ = letter == '\n' || letter == '\r';
      // Control characters have no glyph; for all others some font is found.
      if (letter < ' ') continue;
      room_ -= toolkit::GlyphAdvance(letter, font_);
      // A letter that ends exactly at the edge still fits. The first one past it ends the line for
      // good, so a narrower letter after it cannot slip in.
      hasEnded_ = room_ < 0;
      if (!hasEnded_) AppendUtf8(taken, letter);
    }
    return taken;
  }

 private:
  toolkit::Font font_;
  float room_;
  bool hasEnded_ = false;
};

}  // namespace

std::string CutoutTitleLength(std::string_view title, int fontSize, int pixelLen, bool ellipsis) {
  std::string cut = Line(fontSize, pixelLen, ellipsis).Take(title);
  // If not even one letter fits, the whole title comes back uncut, wider than asked.
  if (cut.empty() || Utf8Length(cut) == Utf8Length(title)) return std::string(title);
  if (ellipsis) cut += kEllipsis;
  return cut;
}

std::vector<std::string> CutoutStringList(const std::vector<std::string>& strList, int fontSize,
                                          int pixelLen, bool ellipsis) {
  return CutoutStringList(strList, toolkit::Font{.size = static_cast<float>(fontSize)}, pixelLen,
                          ellipsis);
}

std::vector<std::string> CutoutStringList(const std::vector<std::string>& strList,
                                          const toolkit::Font& font, int pixelLen, bool ellipsis) {
  // Here `ellipsis` only keeps room free; the dots themselves are not added to the result.
  Line line(font, pixelLen, ellipsis);
  std::vector<std::string> pieces;
  for (const std::string& piece : strList) {
    // Pieces that yield nothing are left out, so the result can be shorter than `strList`.
    if (std::string cut = line.Take(piece); !cut.empty()) pieces.push_back(std::move(cut));
  }
  return pieces;
}

}  // namespace torvane::GameUtils

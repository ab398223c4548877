/*
 * Writes the tags of mentions and emoji, and turns a player's words into rich text by scanning for
 * those same tags. What the scan finds is rebuilt as markup, and the text between the finds is
 * escaped, so the writers and the pattern must change together.
 */
#include "chat/emoji_utils.h"

#include <regex>

#include "base/format.h"
#include "base/text.h"
#include "toolkit/text/markup.h"

namespace torvane::EmojiUtils {
namespace {

constexpr std::string_view kMentionOpen = "[color=#005FFF]@";
constexpr std::string_view kMentionClose = " [/color]";

}  // namespace

std::string Tag(int number) {
  // Two digits, since PlayerText matches no fewer: 7 gives "[:07]".
  return Format("[:{0}]", number < 10 ? "0" + ToText(number) : ToText(number));
}

std::string TypedMention(std::string_view name) { return Format("@ {0} ", name); }

std::string SentMention(std::string_view name) {
  return std::string(kMentionOpen) + std::string(name) + std::string(kMentionClose);
}

std::string WithoutMentionRuns(std::string text) {
  text = ReplaceAll(text, std::string(kMentionOpen), "@");
  // Closing marks go for mentions and for the red packet prompt's colour alike, as both end in the
  // same characters.
  text = ReplaceAll(text, std::string(kMentionClose), " ");
  return ReplaceAll(text, "[color=#c8c8b6]", "");
}

std::string PlayerText(std::string_view words, bool withEmoji) {
  // A mention is the run that the client itself writes around a name without brackets.
  static const std::regex kHonoured(
      R"(\[color=#005FFF\]@([^\[\]<>]*) \[/color\]|\[:(0[1-9]|[1-3][0-9]|4[0-6])\])");
  const std::string text(words);
  std::string out;
  auto begin = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kHonoured), end; it != end; ++it) {
    out += toolkit::EscapeMarkup(std::string(begin, text.cbegin() + it->position()));
    // Tests matched, not length, because the pattern also accepts a mention with an empty name.
    if ((*it)[1].matched) {
      out += toolkit::Markup::Color("link", "@" + toolkit::EscapeMarkup((*it)[1].str()) + " ");
    } else if (withEmoji) {
      out += "[:" + (*it)[2].str() + "]";
    } else {
      out += toolkit::EscapeMarkup(it->str());
    }
    begin = text.cbegin() + it->position() + it->length();
  }
  return out + toolkit::EscapeMarkup(std::string(begin, text.cend()));
}

}  // namespace torvane::EmojiUtils

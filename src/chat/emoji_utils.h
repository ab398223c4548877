// What a player wrote, made into rich text that shows it as written: only a mention of another
// player and, where asked for, the emoji pictures "[:01]" to "[:46]" keep a meaning; every other
// tag, link or picture stays literal. A typed message shows its tags as typed: only an emoticon,
// which the picker sends, and mail are pictures.
//
//   row.messageLabel.SetText(EmojiUtils::PlayerText(message.msg));
//
// Threads: any.
#pragma once

#include <string>
#include <string_view>

namespace torvane::EmojiUtils {

inline constexpr int EMOJI_COUT = 46;

// The tag of emoji `number`, 1 to 46: "[:07]".
std::string Tag(int number);

std::string PlayerText(std::string_view words, bool withEmoji = true);

// The mention of a player while it is typed, and as it is sent.
std::string TypedMention(std::string_view name);
std::string SentMention(std::string_view name);

// The words without the colour run of a mention, as a translation is asked for.
std::string WithoutMentionRuns(std::string text);

}  // namespace torvane::EmojiUtils

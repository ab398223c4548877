/*
 * Prepares names and descriptions for display. UserNameInfo puts a kingdom in front of what
 * FormatTagAndName has already escaped, so escaping its result again would show the escapes. The
 * legality check and the colour swap work on plain text and stand alone.
 */
#include "base/registry.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "core/local_player.h"
#include "toolkit/text/markup.h"

namespace torvane::GameUtils {

// Players choose tags and names, so neither may become markup.
std::string FormatTagAndName(std::string_view tag, std::string_view name) {
  return tag.empty() ? toolkit::EscapeMarkup(name)
                     : Format("[{0}]{1}", toolkit::EscapeMarkup(tag), toolkit::EscapeMarkup(name));
}

std::string UserNameInfo(std::string_view kingdom, std::string_view unionTag,
                         std::string_view userName, bool forceKingdom) {
  const Ref<LocalPlayer> player = Find<LocalPlayer>();
  const bool isOwn = player && player->Kingdom() == kingdom;
  const std::string name = FormatTagAndName(unionTag, userName);
  // The player's own kingdom is left out unless forced, another one unless it is empty. With no
  // local player, every kingdom counts as another.
  if (isOwn ? !forceKingdom : kingdom.empty()) return name;
  // Kingdom 12 gives "#12 Bob", or "#12[ABC]Bob" where the tag's bracket already parts the two.
  return Format(unionTag.empty() ? "#{0} {1}" : "#{0}{1}", kingdom, name);
}

bool IsLegal(std::string_view name) {
  return !IsBlank(name) && !name.starts_with(' ') && !name.ends_with(' ') &&
         name.find_first_of("';,\"\\<>{}&\n") == name.npos && !Contains(name, "--");
}

std::string ReplaceDescColor(std::string_view description, std::string_view newColorFormat) {
  constexpr int kColorLength = 7;
  const size_t start = description.find('#');
  // Only the first '#' counts, and it needs more than six UTF-16 units after it.
  if (start == description.npos || Utf16Length(description.substr(start)) <= kColorLength) {
    return std::string(description);
  }
  const std::string color = Utf16Substring(description.substr(start), 0, kColorLength);
  // Every repeat of that first colour changes too; other colours stay.
  return ReplaceAll(description, color, newColorFormat);
}

}  // namespace torvane::GameUtils

// Reading the shipped texts (docs/texts.md). Lookups are in core/locale.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/ordered_map.h"

namespace torvane {

// Named as in the files' names.
TORVANE_ENUM(TextTable, int32_t, message, popup, locale, success, fail, misc);
inline constexpr size_t kTextTableCount = static_cast<size_t>(TextTable::misc) + 1;

inline constexpr std::string_view kEnglish = "en";

using Texts = TextMap<std::string>;

bool IsSupportedLanguage(std::string_view language);

// The "key=text" lines of one file. In misc the first line of a key wins and other lines are
// skipped. In the other tables the last wins, and any other line, even an empty one, continues the
// text before it.
Texts ParseTexts(TextTable table, std::string_view file);

// What is written for exactly this language, without the English beneath: its features' files, then
// a whole table if there is one. Nothing when there is no file for it.
std::optional<Texts> OwnTexts(TextTable table, std::string_view language);

// The language's texts over the English ones. Nothing when there is no file for it.
std::optional<Texts> LoadTexts(TextTable table, std::string_view language);

// For translators: a line for each key that a language lacks, has in vain, or has with other
// placeholders than the English text.
std::vector<std::string> CheckLocaleText(TextTable table, std::string_view language);

}  // namespace torvane

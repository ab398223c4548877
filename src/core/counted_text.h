// Sentences whose form follows a count and that have more placeholders than it (docs/texts.md).
//
//   PlainConfirm(CountedText(MessageKey::SoldierDetail_dismiss, count, shown, power), yes);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/locale.h"

namespace torvane {

// The form of a counted text for `count` in the player's language: of "1 day|{0} days" or, in
// Arabic, of its forms for 1, 2, 3 to 10, 11 to 99 and the rest, as CountText chooses them; the
// last form serves the counts after it.
std::string CountForm(const std::string& forms, int64_t count);
// A text of several placeholders whose form follows one count, as a message that counts soldiers
// and names the power they are worth: its form is chosen by `count`, and `args` fill its
// placeholders, showing the count where the text wants it.
template <class... Args>
std::string CountedText(LocaleKey key, int64_t count, const Args&... args) {
  return Format(IsolatePlaceholders(CountForm(LocaleText(key), count)), args...);
}
template <class... Args>
std::string CountedText(MessageKey key, int64_t count, const Args&... args) {
  return Format(IsolatePlaceholders(CountForm(MessageText(key), count)), args...);
}

// The same for a text of the server's tables, as a quest's title: "Summon heroes {0} times".
template <class... Args>
std::string CountedText(const std::string& text, int64_t count, const Args&... args) {
  return Format(IsolatePlaceholders(CountForm(text, count)), args...);
}

}  // namespace torvane

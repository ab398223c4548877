// The texts that the player reads, in the chosen language (docs/texts.md).
//
//   label.SetText(LocaleText(LocaleKey::Common_have, count));
//   Alert(MessageText(MessageKey::Common_buildFirst, name));
//
// A text in the server's tables wins over the shipped one. A text that is missing shows as its key
// and logs an error, which fails any test that meets it; FindText asks without either.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "core/game_system.h"
#include "core/text_files.h"
#include "core/text_keys.h"

namespace torvane {

// What a change of language needs of the UI, as a port (base/registry.h).
class LanguageUi {
 public:
  // Closes every view.
  virtual void BeforeLanguageChange() = 0;
  // Reloads the layouts' texts, disposes what lives outside the view stack and goes to the loading
  // scene, to log in again.
  virtual void AfterLanguageChange() = 0;

 protected:
  ~LanguageUi() = default;
};

class LocaleManager : public Manager {
 public:
  // Takes the stored language, or else the device's, and loads its texts.
  LocaleManager();

  // One of Constants::SUPPORT_LANGUAGE, unless the stored preference says otherwise.
  const std::string& Language() const { return language_; }
  bool IsSupportLanguage() const;
  // Arabic, with its right-to-left layouts.
  bool IsZhongdong() const { return language_ == "ar"; }
  bool IsChinese() const { return language_ == "zhs" || language_ == "zht"; }

  // Stores the language and loads its texts.
  void SetLanguage(std::string language);
  // The same, and the game starts again in it.
  void ChangeLanguage(std::string language);
  void ReloadMiscI18n();
  void ReloadAllLocaleText();

  // The text as it is stored, with its escapes and placeholders.
  std::optional<std::string> FindText(TextTable table, std::string_view key) const;
  std::string Text(TextTable table, std::string_view key);

 private:
  std::string language_;
  std::array<Texts, kTextTableCount> tables_;
  std::set<std::string> reportedMissing_;
};

// These three turn the escape "\n" into a line break. The key may also be given by its name.
std::string LocaleText(LocaleKey key);
std::string LocaleText(std::string_view key);
std::string MessageText(MessageKey key);
std::string MessageText(std::string_view key);
std::string PopupText(PopupKey key);
std::string PopupText(std::string_view key);

// In a right-to-left language each placeholder of the text is isolated (U+2068 ... U+2069), so that
// a name or a number of another script keeps the sentence's own order around it; elsewhere the
// text is left as it is.
std::string IsolatePlaceholders(std::string text);

// With their placeholders filled (base/format.h).
template <class Key, class First, class... Rest>
std::string LocaleText(const Key& key, const First& first, const Rest&... rest) {
  return Format(IsolatePlaceholders(LocaleText(key)), first, rest...);
}
template <class Key, class First, class... Rest>
std::string MessageText(const Key& key, const First& first, const Rest&... rest) {
  return Format(IsolatePlaceholders(MessageText(key)), first, rest...);
}
template <class Key, class First, class... Rest>
std::string PopupText(const Key& key, const First& first, const Rest&... rest) {
  return Format(IsolatePlaceholders(PopupText(key)), first, rest...);
}

// A text that counts something, in the language's plural form for `count`, with the count in its
// placeholder: `one` for 1 and `many` otherwise. Arabic tells apart 1, 2, 3 to 10, 11 to 99 (by the
// last two digits, so that 103 reads as 3 and 111 as 11) and the rest (0, 100 to 102, 200 ...), and
// its `many` text holds the forms after 1 apart by "|": "قبل يومين|قبل {0} أيام|قبل {0} يومًا|قبل
// {0} يوم". A text with fewer forms serves the counts after its last with that last one.
std::string CountText(LocaleKey one, LocaleKey many, int64_t count);
// The same for a text that holds all its forms apart by "|": for 1 and the rest ("1 day|{0} days")
// or, in Arabic, for 1, 2, 3 to 10, 11 to 99 and the rest. A text of one form serves every count.
std::string CountText(LocaleKey key, int64_t count);
// The same with the count written as `shown`, as "1,200".
std::string CountText(LocaleKey key, int64_t count, std::string_view shown);

// Names or descriptions that the player reads as one list, joined by the language's own comma:
// "، " in Arabic, "、" in Chinese and Japanese, ", " elsewhere. Blank items are left out.
std::string ShownList(const std::vector<std::string>& items);

// By the name of a MsgId and of a RetCode: FailTip(EnumName(code)).
std::string SuccessTip(std::string_view key);
std::string FailTip(std::string_view key);
// The texts needed before the server's tables have come: loading and reconnecting.
std::string I18NText(std::string_view key);

// Whether one of the AAA_ switches is on.
bool IsSwitchOn(LocaleKey key);
// Short for the manager's own.
const std::string& Language();
bool IsZhongdong();

}  // namespace torvane

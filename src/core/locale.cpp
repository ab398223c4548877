/*
 * Resolves text keys to what the player reads. The manager holds the language code and one table
 * of shipped texts per kind, and replaces the tables whenever the language is set. A lookup asks
 * the server's tables first and the shipped ones second, then falls back to the key itself. The
 * free functions build on that lookup: they turn escapes into line breaks, choose a plural form,
 * isolate placeholders for right-to-left text and only then fill in the values.
 */
#include "core/locale.h"

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/texts.h"
#include "core/counted_text.h"
#include "core/pref_keys.h"
#include "engine/device.h"
#include "engine/prefs.h"

namespace torvane {
namespace {

// Both "Chinese" and "ChineseSimplified" lead to "zhs"; names are compared whole and
// case-sensitively.
std::string_view CodeOfDeviceLanguage(std::string_view name) {
  constexpr std::pair<std::string_view, std::string_view> kCodes[] = {{"Chinese", "zhs"},
                                                                      {"ChineseSimplified", "zhs"},
                                                                      {"ChineseTraditional", "zht"},
                                                                      {"Russian", "ru"},
                                                                      {"German", "de"},
                                                                      {"Japanese", "jp"},
                                                                      {"Portuguese", "pt"},
                                                                      {"Korean", "ko"},
                                                                      {"Spanish", "es"},
                                                                      {"Indonesian", "ind"},
                                                                      {"Thai", "th"},
                                                                      {"Vietnamese", "vn"},
                                                                      {"French", "fr"},
                                                                      {"Arabic", "ar"}};
  for (const auto& [language, code] : kCodes) {
    if (language == name) return code;
  }
  return kEnglish;
}

// The tables differ in row type and in the field that holds the text, so the caller passes a
// pointer to that member. A missing row and an empty field both come back as "".
template <class Table, class Row>
std::string FieldOf(const Table& table, std::string_view key, std::string Row::* field) {
  const auto row = table.Find(key);
  return row ? (*row).*field : "";
}

// Empty when the server has none.
std::string ServerText(TextTable table, std::string_view key) {
  switch (table) {
    case TextTable::message:
      return FieldOf(Config::MessageTextHash(), key, &config::MessageText::Text);
    case TextTable::popup:
      return FieldOf(Config::PopupTextHash(), key, &config::PopupText::Text);
    case TextTable::locale:
      return FieldOf(Config::LocaleTextHash(), key, &config::LocaleText::Text);
    case TextTable::success:
      return FieldOf(Config::SuccessTipHash(), key, &config::SuccessTip::TipText);
    case TextTable::fail:
      return FieldOf(Config::FailTipHash(), key, &config::FailTip::TipText);
    // These texts have no server table, so the lookup goes on to the shipped file.
    case TextTable::misc:
      break;
  }
  return "";
}

// Text() already returns the key for a missing entry; the check here also covers an entry that
// exists but is empty, so the player sees the key and not a blank.
std::string Shown(TextTable table, std::string_view key) {
  const std::string text = Inst<LocaleManager>().Text(table, key);
  return text.empty() ? std::string(key) : ReplaceAll(text, "\\n", "\n");
}

}  // namespace

// Goes through SetLanguage, which also writes the preference: a language taken from the device on
// the first start is the stored one on the next.
LocaleManager::LocaleManager() {
  // A stored language that the game has no texts for counts as none, as on a first start.
  const std::string stored = engine::Prefs::GetString(PlayerPrefKey::LOCALE);
  SetLanguage(IsSupportedLanguage(stored)
                  ? stored
                  : std::string(CodeOfDeviceLanguage(engine::Device::SystemLanguage())));
}

bool LocaleManager::IsSupportLanguage() const { return IsSupportedLanguage(language_); }

void LocaleManager::SetLanguage(std::string language) {
  // Must come before the reloads, which read language_ to choose their files.
  language_ = std::move(language);
  engine::Prefs::SetString(PlayerPrefKey::LOCALE, language_);
  ReloadMiscI18n();
  ReloadAllLocaleText();
}

// The views are closed while the old texts are still loaded, and the UI reloads its own only once
// the new tables are in place. With no UI registered, this is just SetLanguage.
void LocaleManager::ChangeLanguage(std::string language) {
  const Ref<LanguageUi> ui = Find<LanguageUi>();
  if (ui) ui->BeforeLanguageChange();
  SetLanguage(std::move(language));
  if (ui) ui->AfterLanguageChange();
}

// A file that cannot be loaded leaves an empty table and logs nothing here, unlike the other
// tables.
void LocaleManager::ReloadMiscI18n() {
  tables_.at(static_cast<size_t>(TextTable::misc)) =
      LoadTexts(TextTable::misc, language_).value_or(Texts());
}

void LocaleManager::ReloadAllLocaleText() {
  for (const TextTable table : EnumValues<TextTable>()) {
    if (table == TextTable::misc) continue;
    std::optional<Texts> texts = LoadTexts(table, language_);
    if (!texts) LogError("{0} locale file is null", table);
    // The old table is replaced even when loading failed, so texts of the previous language never
    // linger.
    tables_.at(static_cast<size_t>(table)) = std::move(texts).value_or(Texts());
  }
}

// An empty server text counts as absent and lets the shipped one through. An empty shipped text
// does count as found.
std::optional<std::string> LocaleManager::FindText(TextTable table, std::string_view key) const {
  if (std::string text = ServerText(table, key); !text.empty()) return text;
  const Texts& shipped = tables_.at(static_cast<size_t>(table));
  const auto entry = shipped.find(key);
  return entry == shipped.end() ? std::nullopt : std::optional(entry->second);
}

std::string LocaleManager::Text(TextTable table, std::string_view key) {
  if (std::optional<std::string> text = FindText(table, key)) return std::move(*text);
  // The set remembers each table and key pair, so a label refreshed again and again logs its
  // missing text once. An empty key is never logged.
  const auto [name, isNew] = reportedMissing_.insert(Format("{0} text \"{1}\"", table, key));
  if (isNew && !key.empty()) LogError("Missing {0}", *name);
  return std::string(key);
}

std::string LocaleText(LocaleKey key) { return LocaleText(EnumName(key)); }
std::string LocaleText(std::string_view key) { return Shown(TextTable::locale, key); }
std::string MessageText(MessageKey key) { return MessageText(EnumName(key)); }
std::string MessageText(std::string_view key) { return Shown(TextTable::message, key); }
std::string PopupText(PopupKey key) { return PopupText(EnumName(key)); }
std::string PopupText(std::string_view key) { return Shown(TextTable::popup, key); }

// Unlike the texts above, tips come back as stored: an escaped line break stays escaped and an
// empty text stays empty.
std::string SuccessTip(std::string_view key) {
  return Inst<LocaleManager>().Text(TextTable::success, key);
}

std::string FailTip(std::string_view key) {
  return Inst<LocaleManager>().Text(TextTable::fail, key);
}
// A misc file continues no text on the next line, so a line break is written "\n" there too.
std::string I18NText(std::string_view key) {
  return ReplaceAll(Inst<LocaleManager>().Text(TextTable::misc, key), "\\n", "\n");
}

// Asks FindText and not Text, so a missing switch is simply off, with no error logged. Any value
// other than exactly "1" is off too.
bool IsSwitchOn(LocaleKey key) {
  return Inst<LocaleManager>().FindText(TextTable::locale, EnumName(key)) == "1";
}

const std::string& Language() { return Inst<LocaleManager>().Language(); }
bool IsZhongdong() { return Inst<LocaleManager>().IsZhongdong(); }

std::string ShownList(const std::vector<std::string>& items) {
  const LocaleManager& locale = Inst<LocaleManager>();
  const std::string_view comma = locale.IsZhongdong()                              ? "، "
                                 : locale.IsChinese() || locale.Language() == "jp" ? "、"
                                                                                   : ", ";
  std::string shown;
  for (const std::string& item : items) {
    if (IsBlank(item)) continue;
    // Tests the result and not the item's position, so skipped blanks leave no stray comma: {"",
    // "A", "B"} gives "A, B" in English.
    if (!shown.empty()) shown += comma;
    shown += item;
  }
  return shown;
}

namespace {

// Arabic's forms of a count: 1, 2, 3 to 10 and 11 to 99 by the count's last two digits, and the
// rest (0, 100 to 102, 200 ...), which takes the singular: "300 جندي". A text that writes the
// rest as its 11-to-99 form, as "مرة" reads for both, leaves the fifth form out.
size_t ArabicForm(int64_t count) {
  const int64_t lastTwo = count % 100;
  // 1 and 2 are compared as whole counts, not by last digits: 102 has the last two digits 02 but
  // falls through to form 4, while 103 gives form 2 and 111 gives form 3.
  if (count == 1) return 0;
  if (count == 2) return 1;
  if (lastTwo >= 3 && lastTwo <= 10) return 2;
  if (lastTwo >= 11) return 3;
  return 4;
}

// An index past the end takes the last form: with "a|b", form 4 gives "b".
std::string FormAt(const std::string& forms, size_t form) {
  const std::vector<std::string> all = Split(forms, '|');
  return all.empty() ? std::string() : all[std::min(form, all.size() - 1)];
}

// The form is picked first, then its placeholders are isolated, and the number is filled in last
// so that it lands inside the isolate.
std::string Form(const std::string& forms, size_t form, std::string_view shown) {
  return Format(IsolatePlaceholders(FormAt(forms, form)), shown);
}

}  // namespace

// Returns the form with its placeholders unfilled. Outside Arabic, "day|days" gives "day" for 1
// and "days" for everything else, 0 included.
std::string CountForm(const std::string& forms, int64_t count) {
  return FormAt(forms, IsZhongdong() ? ArabicForm(count) : count == 1 ? 0 : 1);
}

std::string CountText(LocaleKey one, LocaleKey many, int64_t count) {
  if (count == 1) return LocaleText(one, count);
  if (!IsZhongdong()) return LocaleText(many, count);
  // The `many` text has no form for 1, so each index moves down by one: 2 takes index 0, 111 takes
  // 2 and 300 takes 3. The subtraction cannot wrap below zero, because only a count of 1 has form
  // 0 and it has returned above.
  return Form(LocaleText(many), ArabicForm(count) - 1, std::to_string(count));
}

std::string CountText(LocaleKey key, int64_t count) {
  return CountText(key, count, std::to_string(count));
}

// `count` alone chooses the form and `shown` is only printed: 1200 with "1,200" turns "1 day|{0}
// days" into "1,200 days".
std::string CountText(LocaleKey key, int64_t count, std::string_view shown) {
  return Form(LocaleText(key), IsZhongdong() ? ArabicForm(count) : count == 1 ? 0 : 1, shown);
}

// Copies the text piece by piece, wrapping each placeholder before Format sees it. `at` is the
// first character not yet copied, and each pass moves it forward or ends the loop.
std::string IsolatePlaceholders(std::string text) {
  constexpr std::string_view kFirstStrongIsolate = "\u2068";
  constexpr std::string_view kPopDirectionalIsolate = "\u2069";
  if (!IsZhongdong()) return text;
  std::string isolated;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find('{', at);
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    // Only a brace followed by a digit counts. The test open + 1 < close rules out "{}" before the
    // digit is read.
    const bool isPlaceholder = close != std::string::npos && open + 1 < close &&
                               text[open + 1] >= '0' && text[open + 1] <= '9';
    if (open == std::string::npos || close == std::string::npos) {
      isolated += text.substr(at);
      break;
    }
    isolated += text.substr(at, open - at);
    // Both braces are consumed together. Taken singly, the second brace of "{{0}}" would start
    // what looks like the placeholder "{0}", and isolate marks would be put into escaped text.
    if (text.compare(open, 2, "{{") == 0) {  // an escaped brace
      isolated += "{{";
      at = open + 2;
    } else if (isPlaceholder) {
      // A multiple's mark goes into the isolate with its number, so that "x{0}" reads "x2" among
      // right-to-left words, as the same count does on its own.
      std::string mark;
      for (const std::string_view times : {"x", "\u00d7"}) {
        // A mark right after an ASCII letter belongs to a word, as in "max{0}", and stays where it
        // is. Sizes are in bytes, since "×" takes two in UTF-8.
        const bool alone =
            isolated.size() == times.size() ||
            (isolated.size() > times.size() && !std::isalpha(static_cast<unsigned char>(
                                                   isolated[isolated.size() - times.size() - 1])));
        if (isolated.ends_with(times) && alone) {
          mark = times;
          // The mark was already copied with the text before the brace, so it is cut off here and
          // added again inside the isolate.
          isolated.resize(isolated.size() - times.size());
          break;
        }
      }
      isolated += kFirstStrongIsolate;
      isolated += mark;
      isolated += text.substr(open, close + 1 - open);
      isolated += kPopDirectionalIsolate;
      at = close + 1;
    } else {
      // A lone brace is copied as it is, and the search resumes right behind it.
      isolated += '{';
      at = open + 1;
    }
  }
  return isolated;
}

}  // namespace torvane

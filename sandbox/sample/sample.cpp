/*
 * Loads the JSON tables from `sandbox/tables` and hands out their texts: with time tokens replaced
 * by real times, with a translation laid over the twins, or with one table overridden. `Texts`
 * loads once and keeps the tokens as they are, so that each user can fix them to his own moment
 * through `WithTimes`. `UseTables` and the shorter `Override` also put the result into the
 * `ConfigReader` and then clear `Config`.
 */
#include "sandbox/sample/sample.h"

#include <chrono>
#include <regex>

#include "base/files.h"
#include "base/format.h"
#include "config/config.h"
#include "config/config_reader.h"
#include "sandbox/sample/table_set.h"

namespace torvane::sample {

namespace {

constexpr int64_t kDay = 86400;

// Replaces each match of `token`, whose groups 1 and 2 are an optional sign and count of days, by
// what `write` makes of those days.
template <class Write>
std::string ReplaceDays(const std::string& text, const std::regex& token, Write write) {
  std::string out;
  auto from = text.cbegin();
  for (std::sregex_iterator match(text.begin(), text.end(), token), end; match != end; ++match) {
    const auto& found = *match;
    // Without a count, as in a bare token, the days are 0. A count too long for 64 bits makes
    // `stoll` throw.
    int64_t days = found[2].matched ? std::stoll(found[2].str()) : 0;
    if (found[1].str() == "-") days = -days;
    // Copies the text between the last match and this one unchanged.
    out.append(from, found[0].first);
    out += write(days);
    from = found[0].second;
  }
  out.append(from, text.cend());
  return out;
}

}  // namespace

// The token includes its quotes, so a JSON string becomes a number: with `now` = 100000,
// "{midnight+1}" becomes 172800, which is 86400 for the midnight before and a day more.
std::string ExpandTimes(std::string_view json, int64_t now) {
  // Spares most texts the regex, and must look for the same beginning as the token does.
  if (json.find("\"{midnight") == std::string_view::npos) return std::string(json);
  static const std::regex kToken(R"("\{midnight(?:([+-])(\d+))?\}")");
  // The second remainder keeps the time of day from 0 to 86399 for a negative `now` too: -1 gives
  // -86400.
  const int64_t midnight = now - ((now % kDay) + kDay) % kDay;
  return ReplaceDays(std::string(json), kToken,
                     [midnight](int64_t days) { return std::to_string(midnight + days * kDay); });
}

std::shared_ptr<const config::TableTexts> WithTimes(const config::TableTexts& texts, int64_t now) {
  auto fixed = std::make_shared<config::TableTexts>();
  for (const auto& [name, json] : texts.All()) fixed->Set(name, ExpandTimes(json, now));
  return fixed;
}

// Here the token has no quotes, so it may stand inside a longer string, and the date stays text.
std::string ExpandDates(std::string_view json, int64_t now) {
  const std::string text = ExpandTimes(json, now);
  if (text.find("{today") == std::string::npos) return text;
  static const std::regex kToken(R"(\{today(?:([+-])(\d+))?\})");
  return ReplaceDays(text, kToken, [now](int64_t days) {
    return ToText(DateTime::FromUnix(now + days * kDay), "yyyyMMdd");
  });
}

namespace {

// The first sandbox/tables/ beside or above the program.
Path TablesFolder() {
  // The link leads to the running program, so the search does not depend on the working directory.
  Path folder = std::filesystem::read_symlink("/proc/self/exe");
  // Ends at the root, which has no relative path left.
  while (folder.has_relative_path()) {
    folder = folder.parent_path();
    if (std::filesystem::is_directory(folder / "sandbox/tables")) return folder / "sandbox/tables";
  }
  throw TableError("There is no folder sandbox/tables beside or above the program");
}

std::shared_ptr<const config::TableTexts> Load() {
  TableSet tables;
  for (const Path& file : ListFiles(TablesFolder(), ".json")) {
    // A file that cannot be read is passed on as an empty text.
    tables.AddFile(file.filename().string(), ReadFile(file).value_or(""));
  }
  auto texts = std::make_shared<config::TableTexts>();
  tables.WriteTo(*texts);
  return texts;
}

// A translation's texts over the twin's: objects by key, lists by place. What the twin lacks is
// a mistake in the translation.
void Overlay(Json& twin, const Json& texts, const std::string& where) {
  if (texts.IsObject()) {
    for (const auto& [key, value] : texts.Members()) {
      Json* into = twin.Find(key);
      if (!into) throw TableError(where + ": the twin has no \"" + key + "\"");
      // `where` grows into a path such as "xx/table/key/0", so that an error names the spot.
      Overlay(*into, value, where + "/" + key);
    }
  } else if (texts.IsArray()) {
    // Lists may differ in length: surplus translations are dropped, and surplus entries of the
    // twin keep their own text.
    for (size_t i = 0; i < texts.Size() && i < twin.Size(); ++i) {
      Overlay(twin.MutableItems()[i], texts[i], where + "/" + std::to_string(i));
    }
  } else if (texts.IsString()) {
    // Only strings are taken over; a number, boolean or null in the translation leaves the twin as
    // it is.
    twin = texts;
  }
}

// Language to table to its texts, from the folders of sandbox/tables/.
using Translations = std::map<std::string, std::map<std::string, Json>, std::less<>>;

Translations LoadTranslations() {
  Translations translations;
  for (const auto& entry : std::filesystem::directory_iterator(TablesFolder())) {
    if (!entry.is_directory()) continue;
    auto& language = translations[entry.path().filename().string()];
    for (const Path& file : ListFiles(entry.path(), ".json")) {
      const Json tables = ParseOrThrow(file.string(), ReadFile(file).value_or(""));
      for (const auto& [table, texts] : tables.Members()) {
        // A language's tables may be spread over several files, but each table may come only once
        // among them.
        if (!language.emplace(table, texts).second) {
          throw TableError(file.string() + ": \"" + table + "\" is translated twice");
        }
      }
    }
  }
  return translations;
}

void Use(const config::TableTexts& texts) {
  for (auto& [name, json] : texts.All()) {
    config::ConfigReader::Inst().SetJsonString(name, std::move(json));
  }
  // Comes last, when all the new texts are in place.
  Config::Clear();
}

}  // namespace

std::shared_ptr<const config::TableTexts> Texts() {
  // Made at the first call, and by one thread only. If loading throws, the next call tries again.
  static const auto kTexts = Load();
  return kTexts;
}

void UseTables() {
  // The periods around the present, as a sandbox started now would serve them.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Use(*WithTimes(*Texts(), std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

config::TableTexts::Map TwinsIn(const config::TableTexts& texts, std::string_view language) {
  // Read once, so changes to the folders are not seen while the program runs.
  static const Translations kTranslations = LoadTranslations();
  config::TableTexts::Map twins;
  for (auto& [name, json] : texts.All()) {
    if (name.ends_with(config::kTwinSuffix)) twins.emplace(name, std::move(json));
  }
  const auto found = kTranslations.find(language);
  // A language without a folder gets the twins unchanged.
  if (found == kTranslations.end()) return twins;
  for (const auto& [table, translated] : found->second) {
    const auto twin = twins.find(config::TwinName(table));
    if (twin == twins.end()) continue;  // a table that this set of texts does not hold
    // Only translated twins are parsed and written anew; the others keep their exact text.
    Json merged = ParseOrThrow(twin->first, twin->second);
    Overlay(merged, translated, std::string(language) + "/" + table);
    twin->second = merged.Dump();
  }
  return twins;
}

void Override(std::string_view table, std::string_view json) {
  config::TableTexts texts;
  // The text in use goes in first, as the call below takes a single table's missing values from
  // it.
  if (auto old = config::ConfigReader::Inst().GetJsonString(table)) texts.Set(table, *old);
  Override(texts, table, json);
  Use(texts);
}

void Override(config::TableTexts& texts, std::string_view table, std::string_view json) {
  Json value = ParseOrThrow(table, json);
  const auto* type = config::FindTableType(table);
  // For a table of the single kind, `json` may give just the values that change: the old text
  // supplies the defaults, or an empty value if it is absent or does not parse. Other kinds are
  // taken as given.
  if (type && type->kind == config::TableKind::kSingle) {
    const Json old = Json::Parse(texts.Get(table).value_or("")).value_or(Json());
    value = WithDefaults(std::move(value), old);
  }
  TableSet tables;
  tables.Add(table, value);
  tables.WriteTo(texts);
}

}  // namespace torvane::sample

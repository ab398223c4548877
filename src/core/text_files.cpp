/*
 * Reads key and text tables and lays them over each other, the later layer winning. ParseTexts
 * handles one file, OwnTexts stacks the files of one language, and LoadTexts puts that over
 * English. An optional stays unset until a file is found, which tells a missing language from an
 * empty one. CheckLocaleText compares the unlayered tables, because the English beneath would hide
 * the gaps.
 */
#include "core/text_files.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "core/constants.h"
#include "engine/resources.h"

namespace torvane {
namespace {

namespace Resources = engine::Resources;

std::string_view WithoutLineEnd(std::string_view line) {
  // A line of nothing but these characters gives npos, and npos + 1 is 0, so the result is empty.
  return line.substr(0, line.find_last_not_of("\\\r") + 1);
}

// Our own files may be laid out with empty lines and end in a line feed. Read as continuations,
// those would end up in the texts, and turn a switch's "1" into "1\n".
std::string WithoutEmptyLines(std::string_view file) {
  std::vector<std::string> lines = Split(file, '\n');
  std::erase_if(lines, IsBlank);
  return Join(lines, "\n");
}

void Overlay(std::optional<Texts>& base, Texts texts) {
  // Merging takes from the old texts only the keys that the new ones lack, so the new ones win.
  if (base) texts.merge(*base);
  base = std::move(texts);
}

// "{1:N} of {0}" gives 0 and 1, and "{name}" gives nothing. As a set it ignores order and repeats,
// so a translation may move its placeholders.
std::set<int> PlaceholdersOf(std::string_view text) {
  std::set<int> indexes;
  for (size_t at = text.find('{'); at != text.npos; at = text.find('{', at + 1)) {
    const std::string_view rest = text.substr(at + 1);
    if (const auto index = ParseInt(rest.substr(0, rest.find_first_of(",:}"))))
      indexes.insert(*index);
  }
  return indexes;
}

}  // namespace

std::optional<Texts> OwnTexts(TextTable table, std::string_view language) {
  // The code comes from a stored preference or from the server, and goes into paths.
  if (language.empty() || language.find_first_of("./\\") != language.npos) return std::nullopt;
  std::optional<Texts> texts;
  for (const std::string& path :
       Resources::List(Format("texts/{0}", language), Format(".{0}.txt", table))) {
    Overlay(texts, ParseTexts(table, WithoutEmptyLines(Resources::Read(path).value_or(""))));
  }
  const std::string whole = table == TextTable::misc ? Format("i18n/misc/misc_{0}.txt", language)
                                                     : Format("i18n/{0}/{1}.txt", table, language);
  // Read last, so it overrides the feature files. Its empty lines are kept, as here they belong to
  // the texts.
  if (const auto file = Resources::Read(whole)) Overlay(texts, ParseTexts(table, *file));
  return texts;
}

bool IsSupportedLanguage(std::string_view language) {
  // Compares whole items, so a part of a code does not match.
  return std::ranges::count(CommaList(Constants::SUPPORT_LANGUAGE), language) > 0;
}

Texts ParseTexts(TextTable table, std::string_view file) {
  Texts texts;
  // Set anew at each insertion, so it never points at an entry that a later insertion could have
  // moved.
  std::string* last = nullptr;
  for (const std::string_view line : Split(file, '\n')) {
    if (line.starts_with('#')) continue;
    const size_t equals = line.find('=');
    // "=text" and "key=" are not entries: they continue the text before them, or are skipped in
    // misc.
    const bool isEntry = equals != line.npos && equals > 0 && equals + 1 < line.size();
    const std::string key(line.substr(0, equals));
    const std::string_view value = isEntry ? WithoutLineEnd(line.substr(equals + 1)) : "";
    if (table == TextTable::misc) {
      if (isEntry) texts.try_emplace(key, value);
    } else if (isEntry && !Contains(key, "[")) {  // "[color=#fff]" is markup, not a key.
      last = &(texts[key] = value);
    } else if (last) {
      // Lines ahead of the first entry have nothing to continue and are dropped.
      last->append("\n").append(WithoutLineEnd(line));
    }
  }
  return texts;
}

std::optional<Texts> LoadTexts(TextTable table, std::string_view language) {
  std::optional<Texts> texts;
  // English goes beneath supported languages only, so another code yields just its own files. For
  // English itself this would read the same files twice.
  if (language != kEnglish && IsSupportedLanguage(language)) texts = OwnTexts(table, kEnglish);
  if (std::optional<Texts> own = OwnTexts(table, language)) Overlay(texts, std::move(*own));
  return texts;
}

std::vector<std::string> CheckLocaleText(TextTable table, std::string_view language) {
  const std::optional<Texts> english = OwnTexts(table, kEnglish);
  const std::optional<Texts> own = OwnTexts(table, language);
  if (!english || !own) return {Format("{0} language txt is not exist:{1}", table, language)};
  std::vector<std::string> problems;
  const auto note = [&](std::string_view problem, std::string_view key) {
    problems.push_back(Format("!!!{0} text {1} in {2}:{3}", table, problem, language, key));
  };
  for (const auto& [key, text] : *english) {
    if (!own->contains(key)) note("key not exist", key);
  }
  for (const auto& [key, text] : *own) {
    if (!english->contains(key)) {
      note("key unnecessary", key);
    } else if (PlaceholdersOf(text) != PlaceholdersOf(english->at(key))) {
      note("placeholders differ", key);
    }
  }
  // The problem comes before the key in each line, so sorting also groups the lines by kind of
  // problem.
  std::ranges::sort(problems);
  return problems;
}

}  // namespace torvane

/*
 * Gathers a language's layout texts from its folder of .ui.xml files and one whole file, then
 * merges them in that order, so a later file's wording replaces an earlier one's.
 */
#include "ui/layout_strings.h"

#include "base/format.h"
#include "core/text_files.h"
#include "engine/xml.h"

namespace torvane {

std::vector<std::map<std::string, std::string, std::less<>>> LoadLayoutStringFiles(
    std::string_view language) {
  // An unsupported language yields an empty result, not an error.
  if (!IsSupportedLanguage(language)) return {};
  std::vector<std::string> files =
      engine::Resources::List(Format("texts/{0}", language), ".ui.xml");
  if (std::string whole = Format("i18n/ui_{0}.xml", language); engine::Resources::Exists(whole)) {
    // Added last, so its text wins in LoadLayoutStrings where the folder has the same name.
    files.push_back(std::move(whole));
  }
  std::vector<std::map<std::string, std::string, std::less<>>> loaded;
  for (const std::string& file : files) {
    auto& strings = loaded.emplace_back();
    for (const engine::XmlElement& entry : engine::LoadXml(file).children) {
      strings[entry.Required("name")] = entry.text;
    }
  }
  return loaded;
}

std::map<std::string, std::string, std::less<>> LoadLayoutStrings(std::string_view language) {
  std::map<std::string, std::string, std::less<>> strings;
  for (const auto& file : LoadLayoutStringFiles(language)) {
    for (const auto& [english, text] : file) strings[english] = text;
  }
  return strings;
}

}  // namespace torvane

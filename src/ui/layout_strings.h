#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A language's translations of the layouts' texts, by their English wording (docs/texts.md).
// Throws engine::AssetError for a malformed file.
std::map<std::string, std::string, std::less<>> LoadLayoutStrings(std::string_view language);
// The same, file by file, in the order that later ones win (toolkit::Packages::SetStringFiles).
std::vector<std::map<std::string, std::string, std::less<>>> LoadLayoutStringFiles(
    std::string_view language);

}  // namespace torvane

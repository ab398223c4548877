// Packages: the folders of assets/ui/. One is read when an item of it is first made.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace torvane::toolkit::Packages {

// Of all packages, and of one's components.
std::vector<std::string> Names();
std::vector<std::string> ItemNames(std::string_view package);

void Load(std::string_view package);
// Frees its layouts; components made from them live on, and the next use reads them again.
void Unload(std::string_view package);
void UnloadAll();
bool IsLoaded(std::string_view package);
// Each time an item is made by Create().
Event<std::string_view>& OnUsed();

// Translations of the layouts' texts, by their English wording, for components made from now on.
void SetStrings(std::map<std::string, std::string, std::less<>> strings);
// The same, file by file, later ones over earlier ones; where two files translate one English text
// apart, a package's layouts take the file that translates most of their texts.
void SetStringFiles(std::vector<std::map<std::string, std::string, std::less<>>> files);
// Whether components made from now on run from right to left.
void SetMirrored(bool mirrored);
bool IsMirrored();

}  // namespace torvane::toolkit::Packages

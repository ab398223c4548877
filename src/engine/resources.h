// The files that ship with the game, by their path under assets/.
//
//   for (const std::string& path : Resources::List("models", ".xml")) Load(LoadXml(path));
//   if (const auto file = Resources::Find("icons/" + name + ".png")) ...
//
// Paths may come from a server's tables, so one that leaves its root finds nothing.
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::engine {

// A malformed asset. Reads "models/city.xml:12: unknown colour 'stoen'".
class AssetError : public std::runtime_error {
 public:
  AssetError(std::string_view file, int line, std::string_view problem);
};

namespace Resources {

// $TORVANE_ASSETS, or the first assets/ folder beside or above the program.
std::filesystem::path Root();
// Puts a folder in front of the others: downloaded resources, or a test's fixtures.
void AddRoot(const std::filesystem::path& folder);
// Puts a file that exists only in memory in front of all folders. `Find` does not see it.
void AddText(std::string path, std::string text);

// False for an empty or absolute path and for one with a ".." step.
bool IsSafePath(std::string_view path);
std::optional<std::filesystem::path> Find(std::string_view path);
std::optional<std::string> Read(std::string_view path);
bool Exists(std::string_view path);
// The paths of all files in and below `folder` that end in `suffix`, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view suffix = "");

}  // namespace Resources
}  // namespace torvane::engine

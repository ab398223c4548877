/*
 * Resolves asset paths against a table of texts in memory and a list of folders. `Read` and
 * `Exists` ask the texts first, by exact key, and then the folders from front to back, so an added
 * folder shadows the shipped one. `Find` and `List` turn away a path that leaves its root before
 * they look in a folder.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <map>
#include <set>

#include "base/files.h"
#include "base/registry.h"

namespace torvane::engine {
namespace {

namespace fs = std::filesystem;

fs::path LocateAssets() {
  if (const char* chosen = std::getenv("TORVANE_ASSETS")) return chosen;
  std::error_code error;
  // For /opt/game/bin/app this tries /opt/game/bin, /opt/game and /opt, and stops at the root. If
  // the link cannot be read, the path is empty and the loop does not run.
  for (fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
       folder.has_relative_path(); folder = folder.parent_path()) {
    if (fs::is_directory(folder / "assets", error)) return folder / "assets";
  }
  return "assets";
}

struct Roots {
  std::vector<fs::path> folders{LocateAssets()};  // searched in order; the shipped one is last
  std::map<std::string, std::string, std::less<>> texts;
};

}  // namespace

AssetError::AssetError(std::string_view file, int line, std::string_view problem)
    : std::runtime_error(std::string(file) + ":" + std::to_string(line) + ": " +
                         std::string(problem)) {}

namespace Resources {

fs::path Root() { return Inst<Roots>().folders.back(); }

void AddRoot(const fs::path& folder) {
  auto& folders = Inst<Roots>().folders;
  // The folder added last is searched first, and the shipped one stays at the back, where `Root`
  // takes it.
  folders.insert(folders.begin(), folder);
}

void AddText(std::string path, std::string text) {
  Inst<Roots>().texts[std::move(path)] = std::move(text);
}

bool IsSafePath(std::string_view path) { return JoinInside("assets", path).has_value(); }

std::optional<fs::path> Find(std::string_view path) {
  if (!IsSafePath(path)) return std::nullopt;
  for (const fs::path& folder : Inst<Roots>().folders) {
    std::error_code error;
    // With an error code, a folder that lacks the file is passed over instead of throwing.
    if (fs::path file = folder / path; fs::is_regular_file(file, error)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> Read(std::string_view path) {
  const auto& texts = Inst<Roots>().texts;
  if (const auto text = texts.find(path); text != texts.end()) return text->second;
  const auto file = Find(path);
  return file ? ReadFile(*file) : std::nullopt;
}

bool Exists(std::string_view path) { return Inst<Roots>().texts.contains(path) || Find(path); }

std::vector<std::string> List(std::string_view folder, std::string_view suffix) {
  if (!IsSafePath(folder)) return {};
  std::string prefix(folder);
  // Without the slash, "models" would also take in a text at "models2/a.xml".
  if (!prefix.ends_with('/')) prefix += '/';
  // The set sorts, and merges a path that several roots hold.
  std::set<std::string> paths;
  const auto offer = [&](std::string path) {
    if (path.starts_with(prefix) && path.ends_with(suffix)) paths.insert(std::move(path));
  };
  for (const auto& [path, text] : Inst<Roots>().texts) offer(path);
  for (const fs::path& root : Inst<Roots>().folders) {
    std::error_code error;
    // Where a root has no such folder, the iterator starts at its end.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
      if (entry.is_regular_file(error)) offer(entry.path().lexically_relative(root).string());
    }
  }
  return {paths.begin(), paths.end()};
}

}  // namespace Resources
}  // namespace torvane::engine

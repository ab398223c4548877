// Whole files, and paths built from names that come from outside.
//
//   if (const auto path = JoinInside(resourceRoot, entryName)) WriteFileAtomic(*path, bytes);
//
// Failures are results, never exceptions. Safe on any thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

using Path = std::filesystem::path;

// Nothing when the path is not a readable file.
std::optional<std::string> ReadFile(const Path& path);

enum class FileAccess { Everyone, OwnerOnly };

// Replaces the file in one step, making its folder when needed: after a crash it holds either the
// old bytes or the new ones.
bool WriteFileAtomic(const Path& path, std::string_view bytes,
                     FileAccess access = FileAccess::Everyone);

// Removes, anywhere below `folder`, the drafts that WriteFileAtomic left when the program was
// killed mid-write, once they are older than `age` (a live writer's draft lasts a moment); no other
// file. How many went.
int RemoveStaleDrafts(const Path& folder, std::chrono::seconds age = std::chrono::seconds(60));

// root/relative, or nothing when `relative` is empty or absolute or has a ".." step. A backslash
// counts as a slash.
std::optional<Path> JoinInside(const Path& root, std::string_view relative);

// The files directly in a folder whose names end in `suffix`, sorted; none when it is missing.
std::vector<Path> ListFiles(const Path& folder, std::string_view suffix = {});

// A new, empty folder that is removed with all it holds when the object goes.
class TempFolder {
 public:
  // Throws std::system_error when no folder can be made.
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const Path& path() const { return path_; }
  Path operator/(const Path& name) const { return path_ / name; }

 private:
  Path path_;
};

}  // namespace torvane

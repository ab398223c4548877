/*
 * Reads, replaces, lists and cleans up files, reporting failure through return values except in
 * the TempFolder constructor. A write goes to a draft with a unique name and is then renamed over
 * the target; the sweep for stale drafts recognizes that same name form, so DraftBeside and
 * IsDraftName must change together.
 */
#include "base/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "base/random.h"
#include "base/text.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

// write() may take only part of the bytes or be interrupted by a signal, so this goes on with the
// remainder until nothing is left.
bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(written);
  }
  return true;
}

constexpr std::string_view kDraftSuffix = ".tmp";

// "." + a GUID + ".tmp", as WriteFileAtomic names its drafts.
bool IsDraftName(std::string_view name) {
  constexpr size_t kGuidLength = 36;
  if (name.size() != 1 + kGuidLength + kDraftSuffix.size() || !name.starts_with('.') ||
      !name.ends_with(kDraftSuffix)) {
    return false;
  }
  const std::string_view guid = name.substr(1, kGuidLength);
  for (size_t i = 0; i < guid.size(); ++i) {
    // Dashes split the GUID into groups of 8, 4, 4, 4 and 12 digits.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? guid[i] != '-' : !std::isxdigit(static_cast<unsigned char>(guid[i]))) return false;
  }
  return true;
}

// The draft shares the target's folder because rename() cannot cross file systems.
Path DraftBeside(const Path& path) {
  return path.parent_path() / ("." + NewGuid() + std::string(kDraftSuffix));
}

}  // namespace

std::optional<std::string> ReadFile(const Path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::string bytes(size, '\0');
  // Asks for exactly the size found above, so a file that shrank in between gives nothing rather
  // than a tail of zeros.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    return std::nullopt;
  }
  return bytes;
}

bool WriteFileAtomic(const Path& path, std::string_view bytes, FileAccess access) {
  std::error_code error;
  // An error here is not checked, since open() then fails on the missing folder.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
  const Path draft = DraftBeside(path);
  const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        access == FileAccess::OwnerOnly ? 0600 : 0666);
  if (file < 0) return false;
  // The bytes must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  const bool written = WriteAll(file, bytes) && fsync(file) == 0;
  // close() stands first so that the descriptor is released even after a failed write.
  if (close(file) == 0 && written) {
    fs::rename(draft, path, error);
    if (!error) return true;
  }
  fs::remove(draft, error);
  return false;
}

int RemoveStaleDrafts(const Path& folder, std::chrono::seconds age) {
  const auto before = fs::file_time_type::clock::now() - age;
  int removed = 0;
  std::error_code error;
  constexpr auto kUnreadableSkipped = fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator entry(folder, kUnreadableSkipped, error), end;
       !error && entry != end; entry.increment(error)) {
    // Kept apart from `error`, so that one unreadable entry is skipped and does not end the walk.
    std::error_code unreadable;
    if (!IsDraftName(entry->path().filename().native()) || !entry->is_regular_file(unreadable) ||
        entry->last_write_time(unreadable) > before || unreadable) {
      continue;
    }
    if (fs::remove(entry->path(), unreadable)) ++removed;
  }
  return removed;
}

std::optional<Path> JoinInside(const Path& root, std::string_view relative) {
  if (relative.empty() || relative.find('\0') != relative.npos) return std::nullopt;
  const Path tail = ReplaceAll(relative, "\\", "/");
  // Compares whole steps after backslashes became slashes: "a\..\b" is refused, "a..b" is not.
  if (tail.has_root_path() || std::find(tail.begin(), tail.end(), "..") != tail.end()) {
    return std::nullopt;
  }
  return root / tail;
}

std::vector<Path> ListFiles(const Path& folder, std::string_view suffix) {
  std::vector<Path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code unreadable;
    if (entry->is_regular_file(unreadable) && entry->path().native().ends_with(suffix)) {
      files.push_back(entry->path());
    }
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

TempFolder::TempFolder() {
  std::string name = fs::temp_directory_path() / "torvane-XXXXXX";
  // mkdtemp() writes the chosen letters over the X's, so `name` must be a modifiable string.
  if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

TempFolder::~TempFolder() {
  // The overload with an error code keeps the destructor from throwing.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace torvane

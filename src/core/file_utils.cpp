/*
 * Each function that returns a bool hands its filesystem work to Attempt as a lambda, and Attempt
 * turns an exception into one log line and false. CopyDirectory calls itself and CopyFile, which
 * have an Attempt of their own, so a nested failure is logged where it happens and climbs up as a
 * plain false. GetFilesCount runs outside Attempt.
 */
#include "core/file_utils.h"

#include <fnmatch.h>

#include "base/log.h"

namespace torvane::FileUtils {
namespace {

namespace fs = std::filesystem;

template <class Operation>
bool Attempt(std::string_view ioPrefix, std::string_view otherPrefix, Operation operation) {
  try {
    return operation();
  } catch (const fs::filesystem_error& failure) {
    // A full disk during CopyFile logs "copy file ioException: ", a denied permission "copy file
    // error: ".
    const bool isDenied = failure.code() == std::errc::permission_denied;
    LogError("{0}{1}", isDenied ? otherPrefix : ioPrefix, failure.what());
  } catch (const std::exception& failure) {
    LogError("{0}{1}", otherPrefix, failure.what());
  }
  return false;
}

[[noreturn]] void Fail(const Path& path, std::errc reason) {
  throw fs::filesystem_error("cannot go on", path, std::make_error_code(reason));
}

}  // namespace

bool CopyFile(const Path& source, const Path& destination) {
  return Attempt("copy file ioException: ", "copy file error: ", [&] {
    // Overwriting opens the destination for writing, which a read-only file would refuse. A
    // missing destination is not a regular file, so it skips this.
    if (fs::is_regular_file(destination)) {
      fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add);
    }
    return fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
  });
}

bool CopyDirectory(const Path& source, const Path& destination) {
  constexpr std::string_view kPrefix = "copy directory error: ";
  return Attempt(kPrefix, kPrefix, [&] {
    fs::create_directories(destination);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      const Path target = destination / entry.path().filename();
      // Judges a link by itself, so that a link back to a parent folder cannot make the recursion
      // endless.
      const bool isFolder = fs::is_directory(entry.symlink_status());
      if (!(isFolder ? CopyDirectory(entry, target) : CopyFile(entry, target))) return false;
    }
    return true;
  });
}

bool MoveFile(const Path& source, const Path& destination) {
  return Attempt("move file ioException: ", "move file error: ", [&] {
    // A POSIX rename would silently replace an existing file.
    if (fs::exists(destination)) Fail(destination, std::errc::file_exists);
    std::error_code error;
    fs::rename(source, destination, error);
    // A rename cannot cross file systems. The source is removed only after the copy has succeeded.
    if (error == std::errc::cross_device_link) {
      return fs::copy_file(source, destination) && fs::remove(source);
    }
    if (error) throw fs::filesystem_error("cannot move", source, destination, error);
    return true;
  });
}

bool DeleteFile(const Path& path) {
  return Attempt("delete file ioException: ", "delete file error: ", [&] {
    if (!fs::is_directory(fs::symlink_status(path))) fs::remove(path);
    return true;
  });
}

bool DeleteFolder(const Path& folder) {
  constexpr std::string_view kPrefix = "delete directory error: ";
  return Attempt(kPrefix, kPrefix, [&] {
    // For a missing folder remove_all just returns 0, so only this check makes it a failure.
    if (!fs::is_directory(folder)) Fail(folder, std::errc::no_such_file_or_directory);
    fs::remove_all(folder);
    return true;
  });
}

int GetFilesCount(const Path& folder, const std::string& pattern) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const Path name = entry.path().filename();
    if (entry.is_regular_file() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0) ++count;
  }
  return count;
}

}  // namespace torvane::FileUtils

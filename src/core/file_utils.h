// Copying, moving and removing files. A failure is a false result and an error in the log.
//
//   if (FileUtils::CopyDirectory(unpacked, resources)) FileUtils::DeleteFolder(unpacked);
//
// Threads: any.
#pragma once

#include <string>
#include <string_view>

#include "base/encoding.h"
#include "base/files.h"

namespace torvane {

namespace FileUtils {

// Both overwrite, even a read-only file. A copy stops at its first failure and undoes nothing.
bool CopyFile(const Path& source, const Path& destination);
bool CopyDirectory(const Path& source, const Path& destination);
// Fails when the destination exists.
bool MoveFile(const Path& source, const Path& destination);
// A missing file counts as deleted; a missing folder does not. Links are never followed.
bool DeleteFile(const Path& path);
bool DeleteFolder(const Path& folder);
// The files at any depth whose names match a pattern such as "*.zip". Throws for a missing folder.
int GetFilesCount(const Path& folder, const std::string& pattern = "*");

}  // namespace FileUtils

namespace CryptoUtils {
// 32 upper-case hexadecimal digits.
inline std::string Md5(std::string_view bytes) { return Md5Hex(bytes); }
}  // namespace CryptoUtils

}  // namespace torvane

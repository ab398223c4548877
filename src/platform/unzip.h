// Zip archives. No entry is ever written outside the folder that it is unpacked into, and a link
// becomes a plain file.
//
//   platform::ExtraZipThreadEvent{archive, folder, {this, &Updater::OnUnpacked}}.Start();
//
// Threads: Start() on the main thread, where the completion runs too; ZipTool on any.
#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "platform/download.h"

namespace torvane::platform {

// Unpacks into a temporary folder first, so that a damaged archive leaves `path` as it was. Files
// that the archive does not hold are kept, and so is the archive.
struct ExtraZipThreadEvent {
  // Returns at once; this object is not needed any longer. Exactly one completion follows.
  void Start() const;

  Path zipFile;
  Path path;
  CompletionCallback onComplete;
};

namespace ZipTool {

struct Entry {
  std::string name;
  bool isFolder = false;
};

class UnzipCallback {
 public:
  virtual ~UnzipCallback() = default;
  // False skips the entry.
  virtual bool OnPreUnzip(const Entry&) { return true; }
  virtual void OnPostUnzip(const Entry&) {}
  virtual void OnFinished(bool /*result*/) {}
};

// Both stop at the first entry that cannot be read or written, and return false.
bool UnzipFile(const Path& zipFile, const Path& folder, const std::string& password = "",
               UnzipCallback* callback = nullptr);
bool UnzipBytes(std::string_view bytes, const Path& folder, const std::string& password = "",
                UnzipCallback* callback = nullptr);

}  // namespace ZipTool
}  // namespace torvane::platform

// One file over HTTP, through a temporary file, with progress and an optional MD5 check.
//
//   platform::DownloadThreadEvent download{.url = url, .path = path, .md5 = md5};
//   download.onComplete = {this, &Updater::OnDownloaded};
//   download.Start();
//
// Downloads of one path take turns, in the order they were started.
//
// Threads: Start() on the main thread, where the callbacks run too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/files.h"
#include "base/ordered_map.h"

namespace torvane::platform {

// The codes of downloads and of unpacking. A download may also end with an HTTP status that is
// neither an error nor what was asked for, such as 204.
namespace DownloadErrCode {
inline constexpr int SUCC = 0;
inline constexpr int NAME_RESOLUTION_FAILURE = 1;
// No connection, a time-out, or an error status.
inline constexpr int HTTP_WEB_EXCEPTION = 2;
inline constexpr int DOWNLOAD_FILE_EXCEPTION = 3;
// No address, no folder, or the wrong MD5.
inline constexpr int DOWNLOAD_ERR = -1;
inline constexpr int ZIP_EXTRA_ERR = -1;
inline constexpr int ZIP_EXTRA_EXCEPITON = -2;
inline constexpr int ZIP_COPY_FAIL = -3;
}  // namespace DownloadErrCode

struct Completion {
  int code = DownloadErrCode::SUCC;
  std::string message;
};

using CompletionCallback = Callback<void(int code, const std::string& message)>;
using ProgressCallback = Callback<void(int64_t bytesSoFar, int64_t bytesInTotal)>;

struct DownloadThreadEvent {
  // Returns at once; this object is not needed any longer. Exactly one completion follows.
  void Start() const;

  std::string url;
  Path path;
  // With it, a file that is already there and matches is not fetched again.
  std::optional<std::string> md5;
  // With the whole file's size, an interrupted download goes on where it stopped.
  int64_t size = 0;
  OrderedMap<std::string, std::string> headers;
  std::string userAgent = "Mozilla/5.0";
  // Milliseconds until the response begins, and then between two pieces of it.
  int connectTimeout = 20'000;
  int readWriteTimeout = 20'000;
  CompletionCallback onComplete;
  ProgressCallback progressChange;
};

}  // namespace torvane::platform

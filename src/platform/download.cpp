/*
 * Fetches a file into "<path>.temp" and renames it to its target once the whole of it has arrived
 * and passed the MD5 check, if one was asked for. Start takes a place in the path's line and hands
 * the work to the worker pool; there DoDownload prepares the folder and the old file, and Fetch
 * does the transfer. The worker touches no callback itself: progress and completion are posted to
 * the main queue. Downloads of one path share the temporary file, which is why Turns lets one at a
 * time through.
 */
#include "platform/download.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "base/encoding.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/loop.h"
#include "platform/http.h"
#include "platform/worker_pool.h"

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace DownloadErrCode;

constexpr size_t kBlockSize = 16384;
constexpr int kStatusOk = 200;
constexpr int kStatusPartial = 206;
constexpr int kFirstErrorStatus = 400;

// The temporary file, and the digest of what it holds.
class PartialFile {
 public:
  // Keeps an earlier attempt's bytes if they are fewer than `wholeSize`.
  PartialFile(Path path, int64_t wholeSize) : path_(std::move(path)) {
    // With a size of 0 any earlier file counts as too long, so resuming needs the size. For a size
    // of 1000, a file of 400 bytes is kept and one of 1000 is emptied.
    if (!fs::exists(path_) || std::cmp_greater_equal(fs::file_size(path_), wholeSize)) {
      Empty();
      return;
    }
    std::ifstream earlier(path_, std::ios::binary);
    std::string block(kBlockSize, '\0');
    // The last block is usually short: read() then fails, but gcount() still tells what came.
    // 20000 bytes arrive as 16384 and 3616. They must be digested again because the MD5 covers the
    // whole file.
    while (earlier.read(block.data(), std::ssize(block)) || earlier.gcount() > 0) {
      Count(std::string_view(block).substr(0, earlier.gcount()));
    }
    file_.open(path_, std::ios::binary | std::ios::app);
  }

  int64_t Length() const { return length_; }
  bool HasFailed() const { return file_.fail(); }

  void Empty() {
    file_ = std::ofstream(path_, std::ios::binary | std::ios::trunc);
    digest_.emplace();
    length_ = 0;
  }

  void Append(std::string_view bytes) {
    file_.write(bytes.data(), std::ssize(bytes));
    Count(bytes);
  }

  // Closes it, and gives its MD5.
  std::string Finish() {
    // Closing flushes the buffer and can fail itself, so HasFailed() has the final word only after
    // this.
    file_.close();
    return digest_->Finish();
  }

 private:
  void Count(std::string_view bytes) {
    digest_->Add(bytes);
    length_ += std::ssize(bytes);
  }

  Path path_;
  std::ofstream file_;
  std::optional<Md5Digest> digest_{std::in_place};
  int64_t length_ = 0;
};

// Downloads of one path share its temporary file, so they take turns, in the order they were
// started: else the first to finish would move the file away while the other still writes into
// it, and the target would be written in place.
class Turns {
 public:
  // A download's place in the line of its path; it leaves the line when destroyed.
  class Turn {
   public:
    Turn(Turns& turns, Path path, uint64_t number)
        : turns_(turns), path_(std::move(path)), number_(number) {}
    // A copy would leave the line a second time when destroyed.
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    ~Turn() { turns_.Leave(path_, number_); }

    // Blocks until every download of the path started before this one has ended.
    void Wait() const { turns_.Wait(path_, number_); }

   private:
    Turns& turns_;
    Path path_;
    uint64_t number_;
  };

  std::shared_ptr<Turn> Take(const Path& path) {
    const std::lock_guard lock(mutex_);
    Line& line = lines_[path];
    // The smallest waiting number has the turn. Of 0, 1 and 2, if 1 leaves early, 0 keeps its turn
    // and 2 follows it.
    line.waiting.insert(line.next);
    return std::make_shared<Turn>(*this, path, line.next++);
  }

 private:
  struct Line {
    uint64_t next = 0;
    std::set<uint64_t> waiting;
  };

  void Wait(const Path& path, uint64_t number) {
    std::unique_lock lock(mutex_);
    // The line exists here, since the waiter's own number is still in it.
    left_.wait(lock, [&] { return *lines_.at(path).waiting.begin() == number; });
  }

  void Leave(const Path& path, uint64_t number) {
    {
      const std::lock_guard lock(mutex_);
      const auto line = lines_.find(path);
      line->second.waiting.erase(number);
      if (line->second.waiting.empty()) lines_.erase(line);
    }
    // All paths share one condition variable, so waking a single thread might reach a waiter of
    // another path and leave the right one asleep.
    left_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable left_;
  std::map<Path, Line> lines_;
};

Turns& PathTurns() {
  static Turns turns;
  return turns;
}

Completion FailureOf(const HttpOutcome& outcome) {
  // A 204 is passed on as the code itself. A 404, or status 0 when no response came, becomes one
  // of the error codes below.
  if (outcome.status != 0 && outcome.status < kFirstErrorStatus) {
    return {outcome.status, outcome.error};
  }
  LogWarning("httpclient network error {0} error message={1}", outcome.status, outcome.error);
  const bool unknownHost = outcome.code == HttpErrCode::NAME_RESOLUTION_FAILURE;
  return {unknownHost ? NAME_RESOLUTION_FAILURE : HTTP_WEB_EXCEPTION, outcome.error};
}

// Throws when a file cannot be written or moved.
Completion Fetch(const DownloadThreadEvent& download, const engine::MainQueue& main,
                 const StopFlag& stop) {
  const Path tempFileName = download.path.string() + ".temp";
  PartialFile file(tempFileName, download.size);
  int64_t currentLength = file.Length();
  const bool resumed = currentLength > 0;
  // A 206 counts only when a range was asked for.
  const auto isAccepted = [&](int status) {
    return status == kStatusOk || (resumed && status == kStatusPartial);
  };

  HttpClient request(download.url);
  request.UserAgent = download.userAgent;
  request.ConnectTimeout = download.connectTimeout;
  request.ReadWriteTimeout = download.readWriteTimeout;
  request.Headers = download.headers;
  if (resumed) request.Headers["Range"] = Format("bytes={0}-", currentLength);

  const auto outcome = request.Perform(stop, [&](int status, int64_t length, auto bytes) {
    // The body of an error page must not get into the file.
    if (!isAccepted(status)) return true;
    // A server that ignores the range sends everything again.
    if (status == kStatusOk && std::exchange(currentLength, 0) > 0) file.Empty();
    file.Append(bytes);
    // `length` is what this response brings, negative if unknown. With 400 bytes kept and 600 to
    // come the total is 1000; if unknown, the total is just what has arrived. The upper bound
    // keeps the sum from overflowing.
    const int64_t rest = std::clamp<int64_t>(length, 0, INT64_MAX - currentLength);
    main.Post(download.progressChange, file.Length(),
              std::max(currentLength + rest, file.Length()));
    return !file.HasFailed();
  });
  const std::string realMd5 = file.Finish();
  if (file.HasFailed()) throw std::runtime_error("cannot write " + tempFileName.string());
  if (outcome.status != 0) LogDebug("request.GetResponse() {0}", outcome.status);
  // The temporary file stays, so that a later attempt can resume from it.
  if (!isAccepted(outcome.status)) return FailureOf(outcome);

  if (download.md5 && !EqualsIgnoreCase(realMd5, *download.md5)) {
    // Wrong bytes must go, or the next attempt would resume behind them.
    fs::remove(tempFileName);
    return {DOWNLOAD_ERR, "download incomplete file"};
  }
  // Both names are in one folder, so the file is moved without copying.
  fs::rename(tempFileName, download.path);
  return {};
}

Completion DoDownload(const DownloadThreadEvent& download, const engine::MainQueue& main,
                      const StopFlag& stop) try {
  LogDebug("download File start {0}", download.url);
  if (download.url.empty()) return {DOWNLOAD_ERR, "url error"};

  const Path saveDir = download.path.parent_path();
  std::error_code error;
  fs::create_directories(saveDir, error);
  // This check decides, not `error`, which is overwritten here.
  if (!fs::is_directory(saveDir, error)) {
    return {DOWNLOAD_ERR, saveDir.string() + " directory create fail"};
  }

  // Without an MD5 a file already there cannot be verified, so it is removed and fetched again.
  if (const auto present = Md5HexOfFile(download.path)) {
    if (download.md5 && EqualsIgnoreCase(*present, *download.md5)) return {};
    LogDebug("exits file md5 check error delete redownload");
    fs::remove(download.path);
  }
  return Fetch(download, main, stop);
} catch (const std::exception& failure) {
  LogWarning("download File Exception: {0}", failure.what());
  return {DOWNLOAD_FILE_EXCEPTION, "download File Exception"};
}

}  // namespace

void DownloadThreadEvent::Start() const {
  // The place in line is taken here, not in the worker, so the order is that of the Start() calls
  // whichever worker runs first.
  Inst<WorkerPool>().Run([download = *this, main = engine::MainQueue::Current(),
                          turn = PathTurns().Take(path)](const StopFlag& stop) mutable {
    turn->Wait();
    Completion completion = DoDownload(download, main, stop);
    // Leaving the line before posting lets the next download of the path begin without waiting for
    // the main thread.
    turn.reset();
    main.Post(download.onComplete, completion.code, std::move(completion.message));
  });
}

}  // namespace torvane::platform

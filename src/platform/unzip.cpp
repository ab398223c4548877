/*
 * Unpacks zip archives from a file or from memory, and installs an archive over an existing
 * folder. Start() hands the installation to a worker, where OnExtraZip unpacks into a temporary
 * folder beside the target, trying up to three extractors, and only then copies the result into
 * place; the outcome is posted to the queue that was current at Start(). UnzipFile and UnzipBytes
 * work on the calling thread and share one path through UnzipCaught, UnzipStream and Extract. On
 * that path UnzipStream turns a WriteFailure into false, and UnzipCaught does so for other
 * exceptions.
 */
#include "platform/unzip.h"

#include <zip.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "base/files.h"
#include "base/log.h"
#include "base/registry.h"
#include "engine/loop.h"
#include "platform/worker_pool.h"
#include "platform/zip_headers.h"

namespace torvane::platform {
namespace {

namespace fs = std::filesystem;
using namespace DownloadErrCode;

// The streaming extractor copies an entry in pieces of this size.
constexpr size_t kToolBlockSize = 1024;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Takes the source over.
Archive Open(zip_source_t* source) {
  // On success the archive owns the source, and zip_discard releases both without writing anything
  // back.
  Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr,
                  zip_discard);
  if (!archive) {
    // A failed open leaves the source with the caller, so it has to be freed here; for a null
    // source this does nothing.
    zip_source_free(source);
    throw std::runtime_error("not a readable zip archive");
  }
  return archive;
}

// An entry that cannot be written, as against an archive that cannot be read.
struct WriteFailure : std::runtime_error {
  using runtime_error::runtime_error;
};

void WriteEntry(zip_t& archive, zip_uint64_t index, const Path& target) {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
      zip_fopen_index(&archive, index, 0), zip_fclose);
  if (!entry) throw std::runtime_error(zip_strerror(&archive));
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  std::ofstream file(target, std::ios::binary | std::ios::trunc);
  if (!file) throw WriteFailure("cannot write " + target.string());
  std::array<char, kToolBlockSize> block;
  // A count of 0 ends the entry and a negative one is a read error. With full reads, 2500 bytes
  // arrive as 1024, 1024 and 452.
  while (const zip_int64_t count = zip_fread(entry.get(), block.data(), block.size())) {
    if (count < 0) throw std::runtime_error(zip_file_strerror(entry.get()));
    // The stream keeps its failed state, so the check after close() reports this write as well as
    // one that fails only when the buffer is flushed.
    if (!file.write(block.data(), count)) break;
  }
  file.close();
  if (!file) throw WriteFailure("cannot write " + target.string());
}

// Throws WriteFailure for an entry that cannot be written, and runtime_error when the archive
// cannot be read.
void Extract(zip_t& archive, const Path& folder, ZipTool::UnzipCallback& callback) {
  std::error_code error;
  fs::create_directories(folder, error);
  // The result of create_directories is ignored and the folder itself is tested, since one that
  // already exists is just as good.
  if (!fs::is_directory(folder)) throw WriteFailure("cannot create " + folder.string());
  const zip_int64_t count = zip_get_num_entries(&archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* const name = zip_get_name(&archive, index, 0);
    if (!name) throw std::runtime_error(zip_strerror(&archive));
    const ZipTool::Entry entry{name, std::string_view(name).ends_with('/')};
    // A nameless entry is passed over without asking the callback.
    if (entry.name.empty() || !callback.OnPreUnzip(entry)) continue;

    // Names come from the archive and may climb out with "..", so each is resolved against the
    // folder before anything is created for it.
    const std::optional<Path> target = JoinInside(folder, entry.name);
    if (!target) throw WriteFailure("an entry lies outside the folder: " + entry.name);
    if (entry.isFolder) {
      fs::create_directories(*target, error);
      if (!fs::is_directory(*target)) throw WriteFailure("cannot create " + target->string());
    } else {
      WriteEntry(archive, index, *target);
      // Called for files alone, and after the file has been closed without error; folders get only
      // OnPreUnzip.
      callback.OnPostUnzip(entry);
    }
  }
}

// A failure to read the archive is thrown, without OnFinished.
bool UnzipStream(zip_source_t* source, const Path& folder, const std::string& password,
                 ZipTool::UnzipCallback& callback) {
  if (!source || folder.empty()) {
    // The source is owned here even when the folder is refused, so it must still be freed.
    if (source) zip_source_free(source);
    callback.OnFinished(false);
    return false;
  }
  // Opened outside the try block: a failure here, like a read error inside Extract, passes on to
  // UnzipCaught, which then reports it to OnFinished.
  const Archive archive = Open(source);
  if (!password.empty()) zip_set_default_password(archive.get(), password.c_str());
  try {
    Extract(*archive, folder, callback);
  } catch (const WriteFailure& failure) {
    LogError("[ZipUtility.UnzipFile]: {0}", failure.what());
    callback.OnFinished(false);
    return false;
  }
  callback.OnFinished(true);
  return true;
}

// A failure to read the archive is false too.
bool UnzipCaught(zip_source_t* source, const Path& folder, const std::string& password,
                 ZipTool::UnzipCallback* callback) {
  // Stands in for a missing callback and accepts every entry, so the code below needs no null
  // checks.
  ZipTool::UnzipCallback nobody;
  if (!callback) callback = &nobody;
  try {
    return UnzipStream(source, folder, password, *callback);
  } catch (const std::exception& failure) {
    LogError("[ZipUtility.UnzipFile]: {0}", failure.what());
    LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip22 {0}", failure.what());
    callback->OnFinished(false);
    return false;
  }
}

// The whole archive at once, once the library has found it consistent throughout. Throws when it
// cannot.
void ExtractWhole(const Path& zipFile, const Path& folder) {
  int error = 0;
  const Archive archive(zip_open(zipFile.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error), zip_discard);
  if (!archive) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, error);
    const std::string message = zip_error_strerror(&reason);
    zip_error_fini(&reason);
    throw std::runtime_error(message);
  }
  ZipTool::UnzipCallback nobody;
  Extract(*archive, folder, nobody);
}

// With each extractor in turn, until one succeeds.
bool ExtractAny(const Path& zipFile, const Path& tmpPath) {
  try {
    ExtractWhole(zipFile, tmpPath);
    return true;
  } catch (const std::exception& failure) {
    LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip1 {0}", failure.what());
  }
  try {
    // Goes on without the consistency check of the first attempt. Files that attempt left behind
    // are truncated when they are written again.
    if (ZipTool::UnzipFile(zipFile, tmpPath)) return true;
  } catch (const std::exception& failure) {
    LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip2 {0}", failure.what());
  }
  int progress = 0;
  try {
    // The last resort needs no directory at the archive's end, which both attempts through the
    // library depend on.
    if (DecompressByHeaders(zipFile, tmpPath, progress) == 1) return true;
  } catch (const std::exception& failure) {
    LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip3 {0}", failure.what());
  }
  return false;
}

// Each file is replaced in one step, so that a game killed while copying finds every file whole,
// old or new, and unpacks the archive again, since its version was not yet recorded.
bool CopyOver(const Path& from, const Path& to) try {
  for (const auto& item : fs::recursive_directory_iterator(from)) {
    // The path below `from` is kept: from/a/b.txt goes to to/a/b.txt.
    const Path target = to / item.path().lexically_relative(from);
    if (item.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    const std::optional<std::string> bytes = ReadFile(item.path());
    if (!bytes || !WriteFileAtomic(target, *bytes)) {
      LogWarning("Cannot copy {0} to {1}", item.path().string(), target.string());
      return false;
    }
  }
  return true;
} catch (const fs::filesystem_error& failure) {
  LogWarning(failure.what());
  return false;
}

Completion OnExtraZip(const Path& zipFile, const Path& path) try {
  std::error_code error;
  fs::create_directories(path, error);
  if (!fs::is_directory(path, error)) return {ZIP_EXTRA_ERR, "create dir fail"};

  // Appending an empty name and taking the parent drops a trailing slash, so "data/res" and
  // "data/res/" both give "data/res_tmp_tmp/", a sibling of the target and not a folder inside it.
  const Path tmpPath = (path / "").parent_path().string() + "_tmp_tmp/";
  // Clears what an earlier run left, which would otherwise be copied into the target along with
  // the new files.
  fs::remove_all(tmpPath);
  fs::create_directories(tmpPath);
  // Every unpacking is logged as a warning, banner and all, also one that goes well.
  LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip   _zipFile = {0}  _tmpPath = {1}",
             zipFile.string(), tmpPath.string());
  if (!ExtractAny(zipFile, tmpPath)) return {ZIP_EXTRA_ERR, "DownloadErrCode.ZIP_EXTRA_ERR"};

  LogDebug("Copy {0} to {1}", tmpPath.string(), path.string());
  if (!CopyOver(tmpPath, path)) {
    LogWarning("Copy last update content failed, try again");
    // Copying again is harmless, because files already replaced are just replaced once more with
    // the same bytes.
    if (!CopyOver(tmpPath, path)) {
      LogWarning("Copy last update content try again failed, too.");
      return {ZIP_COPY_FAIL, "copy failed!!!"};
    }
  }
  fs::remove_all(tmpPath);
  return {};
} catch (const std::exception& failure) {
  LogWarning(failure.what());
  LogWarning(">>>>>>>>>>>>>>>>>>>>>>>>>>> torvane.log: unzip0 {0}", failure.what());
  return {ZIP_EXTRA_EXCEPITON, ""};
}

}  // namespace

void ExtraZipThreadEvent::Start() const {
  // The event is copied into the job, as the caller's object may be gone before a worker gets to
  // it. The queue is taken here, on the starting thread, not inside the job.
  Inst<WorkerPool>().Run([unzip = *this, main = engine::MainQueue::Current()](const StopFlag&) {
    Completion completion = OnExtraZip(unzip.zipFile, unzip.path);
    main.Post(unzip.onComplete, completion.code, std::move(completion.message));
  });
}

bool ZipTool::UnzipFile(const Path& zipFile, const Path& folder, const std::string& password,
                        UnzipCallback* callback) {
  zip_source_t* const source =
      zipFile.empty() ? nullptr : zip_source_file_create(zipFile.c_str(), 0, -1, nullptr);
  return UnzipCaught(source, folder, password, callback);
}

bool ZipTool::UnzipBytes(std::string_view bytes, const Path& folder, const std::string& password,
                         UnzipCallback* callback) {
  zip_source_t* const source =
      bytes.empty() ? nullptr : zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  return UnzipCaught(source, folder, password, callback);
}

}  // namespace torvane::platform

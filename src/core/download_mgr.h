// The resources that are downloaded to the device: where they are fetched from and kept, which
// version is installed, and which archive brings it up to date.
//
//   auto& downloads = Inst<DownloadMgr>();
//   if (const auto archive = downloads.ParseFlstJsonStr(list)) {
//     downloads.AddDownloadEvent(downloads.DownLoadZipUrl(archive->name),
//                                downloads.DownLoadResZipSavePath(), archive->md5, onComplete);
//   }
//
// An address whose base is not set is empty, and a download from it fails.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "base/ordered_map.h"
#include "platform/download.h"

namespace torvane {

struct ResVersion {
  std::string version;
  // Of the archive that brought it.
  std::string md5;
};

// The full archive, or the difference from the installed version.
struct ResArchive {
  std::string fullVersion;
  std::string name;
  int size = 0;
  std::string md5;
};

struct MaintainInfo {
  int Endtime = 0;
  std::string Content;
};

class DownloadMgr {
 public:
  // The servers know the desktop client as the Android one.
  static constexpr char TARGET_PLATFORM[] = "Android";

  DownloadMgr();

  std::string DownLoadFlistUrl() const;
  std::string DownLoadZipUrl(std::string_view name) const;
  void SetZipCdnUrl(std::string cdn) { zipCdn_ = std::move(cdn); }
  static std::string DownLoadMaintainUrl();
  static std::string DownLoadUserAgreementUrl();
  static std::string DownLoadPrivacyPolicyUrl();

  // The resource folder, which is searched before assets/.
  static Path UnzipDstPath();
  static Path GetHttpSavePath(std::string_view type);
  static Path DownLoadFlistSavePath() { return GetHttpSavePath("flist"); }
  static Path DownLoadResZipSavePath() { return GetHttpSavePath("res.torvane"); }
  static Path MaintainSavePath() { return GetHttpSavePath("maintain"); }
  static Path UserAgreementSavePath() { return GetHttpSavePath("userAgreement"); }
  static Path PrivacyPolicySavePath() { return GetHttpSavePath("privacyPolicy"); }

  // A malformed version file is deleted, and counts as absent.
  static std::optional<ResVersion> ResVersionAndMd5InApk();
  // Empty when nothing is installed.
  static std::string ResVersionInApk();
  static bool CouldIgnoreResDownload() { return !ResVersionInApk().empty(); }
  static void SaveResVersionAndMd5(std::string_view version, std::string_view md5);
  // Whether the installed resources are at least as new as the expansion file of this app.
  static bool HasUnzipObb();
  static void OnUnzipObbComplete(int version);

  // The archive to fetch by a resource list, or by the saved one. Nothing if the installed
  // resources are the newest, or the list cannot be read.
  static std::optional<ResArchive> ParseFlstJsonStr(std::string_view json);
  static std::optional<ResArchive> ParseFlst();
  // The bytes that the archive chosen by a list would bring: 0 when nothing is needed, or the list
  // cannot be read.
  static int CheckFlst4NeedDownRes(std::string_view json);
  static int CheckFlst4NeedDownRes();
  // The first failure moves later downloads of the list to its second address, for the whole run.
  void OnDownLoadFlistFail() { ++flistTryCount_; }
  bool NeedTryDownFlist() const { return flistTryCount_ < kFlistAddresses; }

  using Headers = OrderedMap<std::string, std::string>;
  static void AddDownloadEvent(std::string url, Path path, platform::CompletionCallback onComplete,
                               platform::ProgressCallback onProgressChanged = {},
                               Headers headers = {});
  static void AddDownloadEvent(std::string url, Path path, std::string md5,
                               platform::CompletionCallback onComplete,
                               platform::ProgressCallback onProgressChanged = {},
                               Headers headers = {});
  static void UnZipFile(Path zipFile, Path dstPath, platform::CompletionCallback onComplete);
  // The percentage to show for a download.
  static int OnDownLoadProgress(int64_t curSize, int64_t totalSize, int maxProgress = 100);

  // The first of the saved notices.
  static std::optional<MaintainInfo> ParseMaintainFile();

 private:
  static constexpr int kFlistAddresses = 2;

  int flistTryCount_ = 0;
  std::string zipCdn_;
};

}  // namespace torvane

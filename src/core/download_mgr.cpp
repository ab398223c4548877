/*
 * Decides which resource archive to fetch, builds the addresses and paths for it, and starts the
 * downloads and the unpacking. The version file in UnzipDstPath() links the steps:
 * SaveResVersionAndMd5 records what is installed, and ParseFlstJsonStr compares that record with a
 * downloaded list to choose the full archive, a difference or nothing. The expansion file is
 * recorded in the same place, so both ways of installing share one version number.
 */
#include "core/download_mgr.h"

#include "base/json_text.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/file_utils.h"
#include "core/locale.h"
#include "core/settings.h"
#include "engine/device.h"
#include "platform/expansion_file.h"
#include "platform/unzip.h"

namespace torvane {
namespace {

std::string Under(const std::string& base, std::string_view rest) {
  // An unset host gives an empty address, not a bare path such as "/a.zip".
  return base.empty() ? "" : base + std::string(rest);
}

// What the engine would call this machine; the servers hear TARGET_PLATFORM.
constexpr std::string_view kRunningPlatform = "LinuxPlayer";

Path VersionFile() { return DownloadMgr::UnzipDstPath() / "torvane-res-version"; }

ResArchive ArchiveOf(const Json& entry, std::string fullVersion) {
  return {std::move(fullVersion), RequiredText(entry, "name"),
          IntOf(RequiredMember(entry, "size")).value_or(0), RequiredText(entry, "md5")};
}

// Compares the build codes as numbers. With 7 installed and 9 newest, it takes the updateList
// entry whose buildcode is "7", or the full archive if there is none; with 9 installed it takes
// nothing. If either code is not a number, the full archive is chosen.
std::optional<ResArchive> ChooseArchive(const Json& list, const std::string& installed) {
  const Json& fullzip = RequiredMember(list, "fullzip");
  const std::string newest = RequiredText(fullzip, "buildcode");
  // The value is not used, but the call makes a list without this md5 fail even when no download
  // or only a difference is needed.
  RequiredText(fullzip, "md5");
  const auto installedNumber = ParseInt(installed), newestNumber = ParseInt(newest);
  if (installedNumber && newestNumber) {
    if (*installedNumber >= *newestNumber) return std::nullopt;
    for (const Json& difference : RequiredMember(list, "updateList").Items()) {
      // The entry is found by the version it starts from, while the result carries the version it
      // leads to.
      if (RequiredText(difference, "buildcode") == installed) return ArchiveOf(difference, newest);
    }
  }
  return ArchiveOf(fullzip, newest);
}

}  // namespace

DownloadMgr::DownloadMgr() { LogDebug("================>platform={0}", kRunningPlatform); }

std::string DownloadMgr::DownLoadFlistUrl() const {
  const Settings& settings = Inst<Settings>();
  // The first try asks the main host; any later one asks the second host for a list that also has
  // the packed resource version in its name.
  if (flistTryCount_ == 0) {
    return Under(settings.FLIST_HOST, Format("/torvane-{0}.flist", TARGET_PLATFORM));
  }
  return Under(settings.FLIST_HOST2,
               Format("/torvane-{0}-{1}.flist", TARGET_PLATFORM, Constants::RES_VERSION));
}

std::string DownloadMgr::DownLoadZipUrl(std::string_view name) const {
  // A host in zipCdn_ takes precedence over the one in the settings.
  return Under(zipCdn_.empty() ? Inst<Settings>().CDN_HOST : zipCdn_, Format("/{0}", name));
}

std::string DownloadMgr::DownLoadMaintainUrl() {
  return Under(Inst<Settings>().MAITAIN_URL, Language());
}

std::string DownloadMgr::DownLoadUserAgreementUrl() {
  return Under(Inst<Settings>().TERMS_HOST, "/term/zhs/userAgreement");
}

std::string DownloadMgr::DownLoadPrivacyPolicyUrl() {
  return Under(Inst<Settings>().TERMS_HOST, "/term/zhs/privacyPolicy");
}

Path DownloadMgr::UnzipDstPath() { return engine::Device::DataFolder() / "torvane_res"; }

Path DownloadMgr::GetHttpSavePath(std::string_view type) {
  return engine::Device::DataFolder() / "torvane" / type;
}

std::optional<ResVersion> DownloadMgr::ResVersionAndMd5InApk() {
  const std::optional<std::string> text = ReadFile(VersionFile());
  if (!text) return std::nullopt;
  std::vector<std::string> lines = Split(ReplaceAll(*text, "\r\n", "\n"), '\n');
  // Only the empty piece after the closing line break is dropped. "5\nabc\n" leaves "5" and "abc";
  // "5\n\n", as OnUnzipObbComplete writes it, leaves "5" and an empty md5, which still makes two
  // lines.
  if (lines.back().empty()) lines.pop_back();
  if (lines.size() == 2) return ResVersion{lines[0], lines[1]};
  // A file of any other shape is deleted, and the installed version then counts as unknown.
  FileUtils::DeleteFile(VersionFile());
  return std::nullopt;
}

std::string DownloadMgr::ResVersionInApk() {
  return ResVersionAndMd5InApk().value_or(ResVersion{}).version;
}

void DownloadMgr::SaveResVersionAndMd5(std::string_view version, std::string_view md5) {
  // A failure is only logged, so the caller does not learn that the new version went unrecorded.
  if (!WriteFileAtomic(VersionFile(), Format("{0}\n{1}\n", version, md5))) {
    LogWarning("Cannot write {0}", VersionFile().string());
  }
}

bool DownloadMgr::HasUnzipObb() {
  const std::optional<int> version = ParseInt(ResVersionInApk());
  // A higher number passes too, because resources downloaded later overwrite the expansion file's
  // version in the same record.
  return version && *version >= Inst<platform::ObbService>().ObbVersion();
}

void DownloadMgr::OnUnzipObbComplete(int version) { SaveResVersionAndMd5(ToText(version), ""); }

// A list that cannot be parsed gives the same result as one with nothing new; only the log tells
// them apart.
std::optional<ResArchive> DownloadMgr::ParseFlstJsonStr(std::string_view json) {
  try {
    return ChooseArchive(RequiredJson(json), ResVersionInApk());
  } catch (const std::runtime_error& failure) {
    LogDebug("........ ParseFlst exception={0}", failure.what());
    return std::nullopt;
  }
}

std::optional<ResArchive> DownloadMgr::ParseFlst() {
  const std::optional<std::string> json = ReadFile(DownLoadFlistSavePath());
  return json ? ParseFlstJsonStr(*json) : std::nullopt;
}

int DownloadMgr::CheckFlst4NeedDownRes(std::string_view json) {
  const std::optional<ResArchive> archive = ParseFlstJsonStr(json);
  // The size doubles as the answer: 0 means that there is nothing to fetch, or that the size in
  // the list could not be read as a number.
  return archive ? archive->size : 0;
}

int DownloadMgr::CheckFlst4NeedDownRes() {
  const std::optional<ResArchive> archive = ParseFlst();
  return archive ? archive->size : 0;
}

void DownloadMgr::AddDownloadEvent(std::string url, Path path,
                                   platform::CompletionCallback onComplete,
                                   platform::ProgressCallback onProgressChanged, Headers headers) {
  // Logged before the initialiser below moves `url` away.
  LogDebug("------------------------>>>>>>>>>>AddDownloadEvent: {0}", url);
  platform::DownloadThreadEvent{.url = std::move(url),
                                .path = std::move(path),
                                .headers = std::move(headers),
                                .onComplete = onComplete,
                                .progressChange = onProgressChanged}
      .Start();
}

// Works as the overload above, but also hands the event the md5 expected of the file.
void DownloadMgr::AddDownloadEvent(std::string url, Path path, std::string md5,
                                   platform::CompletionCallback onComplete,
                                   platform::ProgressCallback onProgressChanged, Headers headers) {
  LogDebug("AddDownloadEvent {0}", url);
  platform::DownloadThreadEvent{.url = std::move(url),
                                .path = std::move(path),
                                .md5 = std::move(md5),
                                .headers = std::move(headers),
                                .onComplete = onComplete,
                                .progressChange = onProgressChanged}
      .Start();
}

void DownloadMgr::UnZipFile(Path zipFile, Path dstPath, platform::CompletionCallback onComplete) {
  platform::ExtraZipThreadEvent{std::move(zipFile), std::move(dstPath), onComplete}.Start();
}

int DownloadMgr::OnDownLoadProgress(int64_t curSize, int64_t totalSize, int maxProgress) {
  // Multiplying before dividing keeps the percentage in whole numbers: 50 of 200 gives 25, where
  // 50 / 200 would already be 0. The result is rounded down and capped, so with a `maxProgress` of
  // 90 a finished download shows 90.
  return Saturate<int>(std::min<int64_t>(maxProgress, SafeDiv(curSize * 100, totalSize)));
}

std::optional<MaintainInfo> DownloadMgr::ParseMaintainFile() {
  const std::optional<std::string> text = ReadFile(MaintainSavePath());
  if (!text) return std::nullopt;
  try {
    const Json notices = RequiredJson(*text);
    // Only the first notice is read. If one of its two fields is missing, the catch below turns
    // the whole notice into no result.
    const Json& first = notices[size_t{0}];
    return MaintainInfo{RequiredInt(first, "endTime"), RequiredText(first, "content")};
  } catch (const std::runtime_error& failure) {
    LogDebug("........ Parse Maintain exception={0}", failure.what());
    return std::nullopt;
  }
}

}  // namespace torvane

/*
 * Fetches single model bundles on request and reports back through a callback. A request passes
 * through the bundle list, the choice between a full and a difference archive, the download and
 * the unpacking, and ends in OnDownLoadComplete whether it succeeds or fails. There the request
 * leaves underWay_, which keeps a bundle from being fetched twice at once, and its callback leaves
 * callBackDict. Bundles that need the list wait together in waitingForList_, and finished archives
 * queue in toUnpack_. The version saved in the preferences decides what the next request for that
 * bundle downloads.
 */
#include "ui/prefab_downloader.h"

#include "base/json_text.h"
#include "base/log.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/download_mgr.h"
#include "core/locale.h"
#include "core/settings.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/vorle_manager.h"

namespace torvane {
namespace {

using platform::DownloadErrCode::SUCC;

// The bundle's name completes the preference key: "prefab/mapbuildings" is kept under
// "abVersion-prefab/mapbuildings".
constexpr std::string_view kVersionKey = "abVersion-";
constexpr std::string_view kBundleSuffix = ".torvane";
constexpr int kProgressCap = 99;
constexpr std::string_view kLoadingDragon = "70000003";

// A size that cannot be read becomes 0, and _doDownlaodZip turns such an archive down.
VersionItem ItemOf(std::string version, std::string name, std::string_view size, std::string md5) {
  return {std::move(version), std::move(name), ParseInt(size).value_or(0), std::move(md5)};
}

VersionItem ItemOf(const Json& entry) {
  return ItemOf(RequiredText(entry, "version"), RequiredText(entry, "name"),
                RequiredText(entry, "size"), RequiredText(entry, "md5"));
}

Path PrefabFolder() { return engine::Device::DataFolder() / "torvane_prefab"; }

// Whether the unpack folder holds the bundle's file.
bool IsUnpacked(std::string_view name) {
  const auto file =
      JoinInside(PrefabDownloader::UnpackFolder(), std::string(name).append(kBundleSuffix));
  // With an error code given, a file system failure counts as "not unpacked" instead of throwing.
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

}  // namespace

void BundleVerInfo::InitFullVersion(std::string version, std::string name, std::string_view size,
                                    std::string md5) {
  fullVersion_ = ItemOf(std::move(version), std::move(name), size, std::move(md5));
}

void BundleVerInfo::AddUpdateVersion(std::string version, std::string name, std::string_view size,
                                     std::string md5) {
  updateVersions_.push_back(ItemOf(std::move(version), std::move(name), size, std::move(md5)));
}

// The version of an update entry is the one it starts from, not the one it leads to. The pointer
// goes into updateVersions_, so it must not be kept past a change to the bundle or a new reading
// of the list.
const VersionItem* BundleVerInfo::FindDiffVersion(std::string_view version) const {
  const auto found = std::ranges::find(updateVersions_, version, &VersionItem::version);
  return found == updateVersions_.end() ? nullptr : &*found;
}

std::string BundleVerInfo::VersionInApk() const {
  return engine::Prefs::GetString(std::string(kVersionKey) + BundleName);
}

// Records the full version even when a difference archive was installed, so each difference has to
// lead to the full version.
void BundleVerInfo::SaveVersionInApk() const {
  engine::Prefs::SetString(std::string(kVersionKey) + BundleName, fullVersion_.version);
}

void UIResLoading::SetContent() {
  const Ref<engine::Node> dragon = PrefabManager::GetDragon(kLoadingDragon);
  if (!dragon) return;
  // Half a turn about the vertical axis.
  dragon->SetLocalRotation(engine::Rotation::Euler({0, 180, 0}));
  VorleManager::AddVorle2UI(contentHolder, dragon, Vector3(160), Vector3(180, -300, 1000));
}

PrefabDownloader& PrefabDownloader::Inst() { return torvane::Inst<PrefabDownloader>(); }

Path PrefabDownloader::FlistSavePath() { return PrefabFolder() / "flist"; }

std::optional<Path> PrefabDownloader::ZipSavePath(std::string_view name) {
  return JoinInside(PrefabFolder(), std::string(name).append(kBundleSuffix));
}

Path PrefabDownloader::UnpackFolder() { return PrefabManager::BundleFolder(); }

std::string PrefabDownloader::FlistUrl() {
  const std::string& host = torvane::Inst<Settings>().FLIST_HOST;
  // The platform is part of the file name: "<host>/torvane-prefab-Android.flist". Without a host
  // the address is empty.
  return host.empty() ? "" : Format("{0}/torvane-prefab-{1}.flist", host, TARGET_PLATFORM);
}

std::string PrefabDownloader::ZipUrl(std::string_view name) {
  const std::string& host = torvane::Inst<Settings>().CDN_HOST;
  return host.empty() ? "" : Format("{0}/{1}", host, name);
}

void PrefabDownloader::TryDownloadInBackground(std::string_view directory, Action callback) {
  if (PrefabManager::CheckAbRes(directory)) return;
  Request(directory, std::move(callback));
}

void PrefabDownloader::ShowPrefabDownloadConfirm(std::string_view directory, Action callback) {
  // The directory is copied into a string, because the caller's view may be gone by the time the
  // player answers.
  PlainConfirm(I18NText("prefabDownloadConfirm"),
               {this, [this, directory = std::string(directory), callback] {
                  Request(directory, callback);
                }});
}

void PrefabDownloader::Request(std::string_view directory, Action callback) {
  // Bundle files, and so the names in the list, are lower case.
  const std::string name = ToLower(directory);
  // A second request for a bundle already under way starts no download, but its callback replaces
  // the earlier one, so just the latest runs.
  callBackDict[name] = std::move(callback);
  if (underWay_.insert(name).second) _downloadFlist(name);
}

// Does nothing while the list is being fetched. A bundle requested during a quiet download waits
// for that same download.
void PrefabDownloader::QuietDownloadFlist() {
  if (!listUnderWay_) DownloadList();
}

void PrefabDownloader::DownloadList() {
  listUnderWay_ = true;
  DownloadMgr::AddDownloadEvent(FlistUrl(), FlistSavePath(), {this, &PrefabDownloader::OnList});
}

void PrefabDownloader::OnList(int code, const std::string& /*message*/) {
  listUnderWay_ = false;
  // The waiting names are taken out first, since _downloadFlist below may put them back for the
  // second try.
  const std::vector<std::string> waiting = std::exchange(waitingForList_, {});
  if (code == SUCC) {
    ParseFlst();
    for (const std::string& name : waiting) _downloadAbRes(name);
    return;
  }
  ++flistTryCount;
  // With nobody waiting, the first failure is followed by one more try and the second ends it.
  if (waiting.empty() && flistTryCount <= 1) return DownloadList();
  for (const std::string& name : waiting) {
    // After the first failure (count 1) the first name starts the list download again and the
    // others join it. After the second (count 2) each request ends as failed.
    flistTryCount > 1 ? OnDownLoadComplete(name, false) : _downloadFlist(name);
  }
}

// Compares the saved version with the list's full version and does not look at the unpacked file.
// False until the list has been read, and for a bundle it does not name.
bool PrefabDownloader::IsBundleNewest(std::string_view name) const {
  const auto bundle = abInfoDict.find(name);
  if (bundle == abInfoDict.end()) return false;
  const std::string newest = bundle->second.FullVersion().version;
  const std::string installed = bundle->second.VersionInApk();
  LogDebug("abName={0}, FullVersion={1}, ver in apk={2}", name, newest, installed);
  return installed == newest;
}

void PrefabDownloader::ParseFlst() {
  // Cleared before reading, so an unreadable list leaves no bundles rather than the old ones.
  abInfoDict.clear();
  const std::optional<std::string> text = ReadFile(FlistSavePath());
  if (!text) return;
  try {
    const Json list = RequiredJson(*text);
    for (const Json& entry : RequiredMember(list, "bundlelist").Items()) {
      const std::string name = TextOf(entry["bundlename"]);
      LogDebug("========> bundlename in flst = {0}", name);
      const Json& versions = entry["versionList"];
      if (name.empty() || versions.IsNull()) continue;
      BundleVerInfo bundle(name);
      const VersionItem full = ItemOf(RequiredMember(versions, "fullzip"));
      bundle.InitFullVersion(full.version, full.pathName, ToText(full.size), full.md5);
      for (const Json& update : RequiredMember(versions, "updateList").Items()) {
        const VersionItem item = ItemOf(update);
        bundle.AddUpdateVersion(item.version, item.pathName, ToText(item.size), item.md5);
      }
      // A bundle is stored once all its entries are read. An exception part way therefore drops
      // the bundle being read and those after it, and keeps the ones before. Of two entries with
      // one name the later stays.
      abInfoDict.insert_or_assign(name, std::move(bundle));
    }
  } catch (const std::runtime_error& failure) {
    LogDebug("........ ParseFlst exception={0}", failure.what());
  }
}

void PrefabDownloader::_downloadFlist(const std::string& name) {
  if (abInfoDict.contains(name)) return _downloadAbRes(name);
  // After two failures in a run the list is not asked for again.
  if (flistTryCount > 1) return OnDownLoadComplete(name, false);
  // One download of the list serves every bundle that waits for it.
  waitingForList_.push_back(name);
  OnDownLoadStart();
  if (!listUnderWay_) DownloadList();
}

void PrefabDownloader::_downloadAbRes(const std::string& name) {
  const auto bundle = abInfoDict.find(name);
  if (bundle == abInfoDict.end()) {
    LogDebug("++++++++++++++++abName not in exist in _abInfoDict: {0}", name);
    return OnDownLoadComplete(name, false);
  }
  const BundleVerInfo& info = bundle->second;
  const std::string installed = info.VersionInApk();
  // A difference archive needs something to build on, so without both the unpacked file and a
  // saved version the full archive is fetched.
  if (!IsUnpacked(name) || installed.empty()) {
    return _doDownlaodZip(name, info.FullVersion());
  }
  if (installed != info.FullVersion().version) {
    // With "3" installed and "5" as the full version, this looks for the update entry "3". If the
    // list has none, the request fails and the full archive is not tried instead.
    const VersionItem* difference = info.FindDiffVersion(installed);
    if (!difference) return OnDownLoadComplete(name, false);
    return _doDownlaodZip(name, *difference);
  }
  OnDownLoadComplete(name, false);
}

void PrefabDownloader::_doDownlaodZip(const std::string& name, const VersionItem& archive) {
  const std::string url = ZipUrl(archive.pathName);
  LogDebug("+++++++++下载真正的资源 zipUrl={0}  zipSize={1}", url, archive.size);
  // The local file is named after the bundle, not the archive, so full and difference archives
  // share one path.
  const std::optional<Path> zip = ZipSavePath(name);
  // Checked before the overlay opens, so a refused archive shows nothing. UnpackNext relies on the
  // path check when it dereferences ZipSavePath for the same name.
  if (archive.size < 1 || !zip) return OnDownLoadComplete(name, false);
  OnDownLoadStart();
  DownloadMgr::AddDownloadEvent(
      url, *zip, archive.md5,
      {this, [this, name](int code, const std::string& message) { OnZip(name, code, message); }},
      {this, &PrefabDownloader::OnDownLoadProgress});
}

void PrefabDownloader::OnZip(const std::string& name, int code, const std::string& message) {
  if (code != SUCC) {
    PlainTips(I18NText("prefabDownloadFail"), TIPSICON::ALERT);
    LogDebug("下载zip失败，errorMsg={0}", message);
    return OnDownLoadComplete(name, false);
  }
  LogDebug("zip下载成功");
  toUnpack_.push_back(name);
  // If an archive is being unpacked, the callback in UnpackNext gets to this one later.
  if (!unpacking_) UnpackNext();
}

void PrefabDownloader::UnpackNext() {
  if (toUnpack_.empty()) return;
  const std::string name = std::move(toUnpack_.front());
  toUnpack_.pop_front();
  unpacking_ = true;
  DownloadMgr::UnZipFile(*ZipSavePath(name), UnpackFolder(),
                         {this, [this, name](int code, const auto&) {
                            // Cleared before OnUnpacked, which may run a requester's callback and
                            // so lead to new work. The check afterwards keeps a second unpacking
                            // from starting beside one begun in there.
                            unpacking_ = false;
                            OnUnpacked(name, code);
                            if (!unpacking_) UnpackNext();
                          }});
}

void PrefabDownloader::OnUnpacked(const std::string& name, int code) {
  if (code != SUCC) {
    LogDebug("zip解压失败");
    return OnDownLoadComplete(name, false);
  }
  // An archive that does not bring the bundle would be fetched and unpacked for ever.
  if (!IsUnpacked(name)) {
    LogWarning("The archive of {0} holds no {0}{1}", name, kBundleSuffix);
    return OnDownLoadComplete(name, false);
  }
  LogDebug("zip解压成功，bundleName={0}", name);
  OnDownLoadComplete(name, true);
}

void PrefabDownloader::OnDownLoadStart() {
  // All downloads share one overlay.
  if (resLoading) return;
  UIResLoading& overlay = toolkit::Create<UIResLoading>(this);
  toolkit::GetRoot().AddChild(overlay);
  overlay.bgLoader.SetIcon("AB://jpgs/others/back_res_loading");
  overlay.loadingBar.SetValue(1);
  // Closes the overlay only: the downloads go on, and their callbacks still run.
  overlay.noBtn.onClick.Set(this, [this] { resLoading.Dispose(); });
  overlay.yesBtn.onClick.Set(this, [this] {
    if (resLoading) resLoading->loadFailGp.SetVisible(false);
  });
  resLoading = &overlay;
}

void PrefabDownloader::OnDownLoadProgress(int64_t received, int64_t total) {
  // The player may have closed the overlay while the download went on.
  if (resLoading) {
    resLoading->loadingBar.SetValue(DownloadMgr::OnDownLoadProgress(received, total, kProgressCap));
  }
}

void PrefabDownloader::OnDownLoadComplete(const std::string& name, bool success) {
  underWay_.erase(name);
  // The overlay stays while another bundle is still on its way.
  if (underWay_.empty()) resLoading.Dispose();
  // Moved out and erased before it runs, so a callback that requests the same bundle again does
  // not lose its new entry. After a failure it is dropped without being run.
  Action callback;
  if (const auto waiting = callBackDict.find(name); waiting != callBackDict.end()) {
    callback = std::move(waiting->second);
    callBackDict.erase(waiting);
  }
  if (!success) return;
  // The version is saved and the cache cleared before the callback, which can then load the new
  // model straight away.
  if (const auto bundle = abInfoDict.find(name); bundle != abInfoDict.end()) {
    bundle->second.SaveVersionInApk();
  }
  // Models read before, or their shipped stand-ins, give way to the new bundle.
  PrefabManager::ClearAllCachedPrefabFormAssetBundle();
  callback();
}

}  // namespace torvane

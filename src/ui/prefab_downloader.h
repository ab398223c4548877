// Single model bundles fetched when something asks for them, outside the start-up resource update.
// The bundle list names, for each bundle (a directory of PrefabManager, in lower case), its full
// archive and its difference archives; the archive is fetched with its MD5 checked and unpacked
// into the bundle folder, where PrefabManager looks first.
//
//   PrefabDownloader::Inst().TryDownloadInBackground(PrefabManager::CastleAbPath(id),
//                                                    {this, [this] { ShowCastle(); }});
//
// While it works, an overlay (UIResLoading) shows the progress, until the last bundle asked for is
// there. The callback runs only once the bundle is there; a failure (an archive that does not bring
// the bundle included) is told with a tip or only logged, and the installed version of the bundle
// stays. Names from the list never lead out of their folders.
//
// Threads: main thread only; the downloads and the unpacking, one archive at a time, run on the
// workers.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/files.h"
#include "toolkit/toolkit.h"

namespace torvane {

struct VersionItem {
  std::string version;
  std::string pathName;  // of the archive
  int size = 0;
  std::string md5;
};

class BundleVerInfo {
 public:
  explicit BundleVerInfo(std::string name) : BundleName(std::move(name)) {}

  // The size is a number or its text; 0 when it is neither.
  void InitFullVersion(std::string version, std::string name, std::string_view size,
                       std::string md5);
  void AddUpdateVersion(std::string version, std::string name, std::string_view size,
                        std::string md5);
  const VersionItem& FullVersion() const { return fullVersion_; }
  // The difference archive from that installed version, or null.
  const VersionItem* FindDiffVersion(std::string_view version) const;
  // Empty when none is installed.
  std::string VersionInApk() const;
  void SaveVersionInApk() const;

  std::string BundleName;

 private:
  VersionItem fullVersion_;
  std::vector<VersionItem> updateVersions_;
};

// The overlay of a bundle download.
struct UIResLoading : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ResLoading"};
  using Component::Component;

  // Shows the loading dragon in contentHolder.
  void SetContent();

  toolkit::Loader& bgLoader = Child("bgLoader");
  toolkit::Holder& contentHolder = Child("contentHolder");
  toolkit::ProgressBar& loadingBar = Child("loadingBar");
  toolkit::Text& textTip = Child("textTip");
  toolkit::Text& message = Child("message");
  toolkit::Button& yesBtn = Child("yesBtn");
  toolkit::Button& noBtn = Child("noBtn");
  toolkit::Widget& loadFailGp = Child("loadFailGp");
};

class PrefabDownloader : public Object {
 public:
  static constexpr char TARGET_PLATFORM[] = "Android";

  static PrefabDownloader& Inst();

  // Nothing when the directory's bundle is there already; else fetches it, then runs `callback`.
  void TryDownloadInBackground(std::string_view directory, Action callback);
  // The same after the player has agreed.
  void ShowPrefabDownloadConfirm(std::string_view directory, Action callback);
  // Fetches and reads the bundle list, showing nothing.
  void QuietDownloadFlist();
  bool IsBundleNewest(std::string_view name) const;
  // Counts a failed list download; whether another try is due.
  bool NeedRetryFlist() { return ++flistTryCount < 2; }

  static Path FlistSavePath();
  // None for a name that would lead out of the folder.
  static std::optional<Path> ZipSavePath(std::string_view name);
  // Where the archives are unpacked: PrefabManager's first bundle folder.
  static Path UnpackFolder();
  static std::string FlistUrl();
  static std::string ZipUrl(std::string_view name);

  const std::map<std::string, BundleVerInfo, std::less<>>& Bundles() const { return abInfoDict; }
  Ref<UIResLoading> Overlay() const { return resLoading; }

 private:
  void Request(std::string_view directory, Action callback);
  void _downloadFlist(const std::string& name);
  void _downloadAbRes(const std::string& name);
  void _doDownlaodZip(const std::string& name, const VersionItem& archive);
  void OnZip(const std::string& name, int code, const std::string& message);
  void UnpackNext();
  void OnUnpacked(const std::string& name, int code);
  void DownloadList();
  void OnList(int code, const std::string& message);
  void ParseFlst();
  void OnDownLoadStart();
  void OnDownLoadProgress(int64_t received, int64_t total);
  void OnDownLoadComplete(const std::string& name, bool success);

  int flistTryCount = 0;
  std::map<std::string, BundleVerInfo, std::less<>> abInfoDict;
  Ref<UIResLoading> resLoading;
  std::map<std::string, Action, std::less<>> callBackDict;
  // Bundles whose download is under way: two downloads must not share a file.
  std::set<std::string, std::less<>> underWay_;
  std::vector<std::string> waitingForList_;
  bool listUnderWay_ = false;
  // Archives unpack one at a time: all of them pass through the same temporary folder.
  std::deque<std::string> toUnpack_;
  bool unpacking_ = false;
};

}  // namespace torvane

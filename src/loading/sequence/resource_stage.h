// The first stage of loading: brings the resource folder up to the newest version. Whatever fails,
// a device that has some version installed goes on with it.
#pragma once

#include "core/download_mgr.h"
#include "loading/ui_loading.h"

namespace torvane::loading {

class ResourceStage : public Object {
 public:
  explicit ResourceStage(UILoading& screen) : screen_(screen) {}

  // Unpacks the expansion file first, if this app's has not been.
  void Begin();
  void StartDownLoadFromCDN() { StartRoutine(DownLoadFromCDN()); }
  // Fetches what a resource list calls for; without one, what the saved list does.
  void DownloadByList(const std::optional<std::string>& list);
  bool IsOver() const { return resDownloaded_; }

 private:
  Routine UnzipObb();
  Routine DownLoadFromCDN();
  // The resource list from the service; `list` stays empty if no endpoint gives one.
  Routine PhpCallResFlist(std::optional<std::string>& list);
  // The resource list as a file.
  Routine DownloadResFromWeb();
  Routine DoDownlaodZip(std::optional<ResArchive> archive);
  Routine Unzip(ResArchive archive);
  void ShowProgress(int64_t received, int64_t total);
  void ResDownloadFail();
  void End();

  UILoading& screen_;
  bool resDownloaded_ = false;
  int tryPermission_ = 0;
};

// Asks before a download over mobile data. The stage itself downloads without asking.
struct UIExtraDownload : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ExtraDownload"};
  using Component::Component;

  void InitHandle(Ref<ResourceStage> stage, std::optional<std::string> jsonStr);

  toolkit::Button& yesBtn = Child("yesBtn");
  toolkit::Button& noBtn = Child("noBtn");
};

}  // namespace torvane::loading

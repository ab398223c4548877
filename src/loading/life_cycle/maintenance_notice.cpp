/*
 * Downloads the maintenance file and passes its end time and text to the caller; a failed download
 * and a file that does not parse both arrive as an empty optional.
 */
#include "loading/life_cycle/maintenance_notice.h"

#include "core/download_mgr.h"

namespace torvane::loading {

void MaintenanceNotice::FetchNotice(Callback<void(const std::optional<Notice>&)> onDone) {
  const auto report = [onDone](int code, const std::string&) {
    const auto info =
        code == platform::DownloadErrCode::SUCC ? DownloadMgr::ParseMaintainFile() : std::nullopt;
    onDone(info ? std::optional(Notice{info->Endtime, info->Content}) : std::nullopt);
  };
  DownloadMgr::AddDownloadEvent(DownloadMgr::DownLoadMaintainUrl(), DownloadMgr::MaintainSavePath(),
                                {this, report});
}

}  // namespace torvane::loading

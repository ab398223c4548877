/*
 * Lets a view wait for a network and then download a text to a file and read it back.
 */
#include "loading/screens/fetch_text.h"

#include "base/text.h"
#include "core/download_mgr.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "loading/sequence/waits.h"
#include "ui/connection.h"
#include "ui/view.h"

namespace torvane::loading {

Routine RequireNetwork(IView& view) {
  if (engine::Device::Reachability() != engine::NetworkReachability::NotReachable) co_return;
  co_await engine::NextFrame();  // A view can close only once it is on the stack.
  view.CloseMySelf();
  Inst<Connection>().ShowReconnectTip();
  // The caller awaits this routine, so never ending keeps it from fetching for a view that has
  // closed.
  co_await Forever();
}

Routine FetchText(std::string url, Path savePath, std::optional<std::string>& text) {
  int code = 0;
  // The url and the path are taken by value, so these references stay valid while the download
  // runs.
  co_await Completed([&](const auto& done) { DownloadMgr::AddDownloadEvent(url, savePath, done); },
                     code);
  if (code != platform::DownloadErrCode::SUCC) co_return;
  if (const auto bytes = ReadFile(savePath)) text = MakeValidUtf8(*bytes);
}

}  // namespace torvane::loading

#include "loading/sequence/resource_stage.h"

#include "base/json_text.h"
#include "base/log.h"
#include "core/game_system.h"
#include "core/log_manager.h"
#include "core/settings.h"
#include "loading/sequence/waits.h"
#include "platform/expansion_file.h"
#include "ui/prefab_downloader.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"

namespace torvane::loading {
namespace {

using platform::DownloadErrCode::SUCC;

// Unpacking reports no progress, so the bar takes five seconds whatever it does.
constexpr float kUnzipBarSpeed = 20;

}  // namespace

void ResourceStage::Begin() {
  if (DownloadMgr::HasUnzipObb()) {
    LogDebug("has unzip obb");
    return StartDownLoadFromCDN();
  }
  LogDebug("start unzip obb");
  StartRoutine(UnzipObb());
}

Routine ResourceStage::UnzipObb() {
  auto& obb = Inst<platform::ObbService>();
  const std::optional<Path> main = obb.GetMainOBBPath();
  if (!main) co_return StartDownLoadFromCDN();
  screen_.ShowNetworkTip(NewworkTipTextKey::resUnzip);
  int code = SUCC;
  co_await Completed(
      [&](const auto& done) { DownloadMgr::UnZipFile(*main, DownloadMgr::UnzipDstPath(), done); },
      code);
  if (code == SUCC) {
    DownloadMgr::OnUnzipObbComplete(obb.ObbVersion());
    co_return StartDownLoadFromCDN();
  }
  if (tryPermission_++ > 0) co_return StartDownLoadFromCDN();
  obb.RequestMainPermission({this, [this](bool granted) {
                               if (!granted) return StartDownLoadFromCDN();
                               StartRoutine(UnzipObb());
                             }});
}

Routine ResourceStage::DownLoadFromCDN() {
  screen_.ShowNetworkTip(NewworkTipTextKey::resCheck);
  std::optional<std::string> list;
  co_await PhpCallResFlist(list);
  if (list) co_return DownloadByList(list);
  co_await DownloadResFromWeb();
}

void ResourceStage::DownloadByList(const std::optional<std::string>& list) {
  StartRoutine(
      DoDownlaodZip(list ? DownloadMgr::ParseFlstJsonStr(*list) : DownloadMgr::ParseFlst()));
}

Routine ResourceStage::PhpCallResFlist(std::optional<std::string>& list) {
  for (const std::string& url : std::vector(Inst<Settings>().FLIST_PHP_URL)) {
    platform::HttpClient request(url);
    request.Headers = {{"sign", Inst<Settings>().GATEWAY_SIGN},
                       {"targetos", DownloadMgr::TARGET_PLATFORM}};
    platform::HttpOutcome outcome;
    co_await Response(request, outcome);
    Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_GET_FLIST_DONE);
    if (outcome.code != platform::HttpErrCode::COMMAND_SUCCEED) continue;

    const Json reply = Json::Parse(outcome.body).value_or(Json());
    if (IntOf(reply["retCode"]) != 0) continue;
    Inst<DownloadMgr>().SetZipCdnUrl(TextOf(reply["cdn"]));
    list = TextOf(reply["flist"]);
    co_return;
  }
}

Routine ResourceStage::DownloadResFromWeb() {
  auto& downloads = Inst<DownloadMgr>();
  // An operator who names no resource service has no updates to give.
  if (Inst<Settings>().FLIST_PHP_URL.empty() && downloads.DownLoadFlistUrl().empty()) {
    co_return End();
  }
  do {
    int code = SUCC;
    co_await Completed(
        [&](const auto& done) {
          downloads.AddDownloadEvent(downloads.DownLoadFlistUrl(),
                                     downloads.DownLoadFlistSavePath(), done);
        },
        code);
    if (code == SUCC) {
      Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_GET_FLIST_DONE);
      co_return DownloadByList(std::nullopt);
    }
    if (downloads.CouldIgnoreResDownload()) co_return End();
    downloads.OnDownLoadFlistFail();
  } while (downloads.NeedTryDownFlist());

  screen_.SetBar(0);
  // No asks again: nothing times this stage, so a prompt that only closed would leave the player
  // on a screen that never moves on.
  PlainConfirm(GetNetworkTip(NewworkTipTextKey::networkFail), {this, &GameSystem::Quit},
               {this, &ResourceStage::StartDownLoadFromCDN});
}

Routine ResourceStage::DoDownlaodZip(std::optional<ResArchive> archive) {
  if (!archive || archive->size < 1) co_return End();
  screen_.ShowLoadingBarText(true);
  screen_.ShowNetworkTip(NewworkTipTextKey::resDownload);
  screen_.ShowDownloadSize(0, archive->size);
  Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_GET_RES_START);

  int code = SUCC;
  co_await Completed(
      [&](const auto& done) {
        DownloadMgr::AddDownloadEvent(Inst<DownloadMgr>().DownLoadZipUrl(archive->name),
                                      DownloadMgr::DownLoadResZipSavePath(), archive->md5, done,
                                      {this, &ResourceStage::ShowProgress});
      },
      code);
  if (code != SUCC) co_return ResDownloadFail();
  Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_GET_RES_DONE);
  co_await Unzip(*archive);
}

void ResourceStage::ShowProgress(int64_t received, int64_t total) {
  screen_.ShowDownloadSize(received, total);
  screen_.SetBar(static_cast<float>(DownloadMgr::OnDownLoadProgress(received, total)));
}

Routine ResourceStage::Unzip(ResArchive archive) {
  screen_.ShowNetworkTip(NewworkTipTextKey::resUnzip);
  screen_.SetBar(0);
  screen_.TweenLoading(100, kUnzipBarSpeed);

  int code = SUCC;
  co_await Completed(
      [](const auto& done) {
        DownloadMgr::UnZipFile(DownloadMgr::DownLoadResZipSavePath(), DownloadMgr::UnzipDstPath(),
                               done);
      },
      code);
  if (code == SUCC) {
    Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_UNZIP_RES_DONE);
    DownloadMgr::SaveResVersionAndMd5(archive.fullVersion, archive.md5);
    screen_.resVersionTxt.SetText(archive.fullVersion);
  } else {
    PlainTips(I18NText("unzipFail"), TIPSICON::ALERT);
  }
  End();
}

void ResourceStage::ResDownloadFail() {
  const std::string text = GetNetworkTip(NewworkTipTextKey::resDownloadFail);
  PlainTips(text, TIPSICON::ALERT);
  if (DownloadMgr::CouldIgnoreResDownload()) return End();
  screen_.SetBar(0);
  PlainConfirm(text + "\n" + I18NText("tryAgain"), {this, [] { LoadScene(kLoadScene); }},
               {this, &GameSystem::Quit});
}

void ResourceStage::End() {
  screen_.SetBar(0);
  screen_.ShowLoadingBarText(true);
  resDownloaded_ = true;
  // So that a scene that asks for a model bundle later need not wait for the list.
  PrefabDownloader::Inst().QuietDownloadFlist();
}

void UIExtraDownload::InitHandle(Ref<ResourceStage> stage, std::optional<std::string> jsonStr) {
  noBtn.onClick.Set(this, &GameSystem::Quit);
  MarkEndsProgram(noBtn);
  yesBtn.onClick.Set(this, [this, stage, jsonStr] {
    stage->DownloadByList(jsonStr);
    RemoveFromParent();
  });
}

}  // namespace torvane::loading

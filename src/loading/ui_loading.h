// The loading screen, which is also the game's title screen.
#pragma once

#include "base/enum.h"
#include "engine/tween.h"
#include "ui/screen.h"

namespace torvane::loading {

// The stages' texts, which are the misc texts "networkTip_<name>".
TORVANE_ENUM(NewworkTipTextKey, int32_t, resCheck, resDownload, serverConnect, resUnzip,
             networkFail, resDownloadFail, gatewayCheck);

std::string GetNetworkTip(NewworkTipTextKey key);

struct UILoading : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "Loading"};
  using Component::Component;

  // During a download the size line stands in for the text.
  void ShowNetworkTip(NewworkTipTextKey key);
  void ShowDownloadSize(int64_t received, int64_t total);
  void ShowLoadingBarText(bool show);
  // Each stops the bar's running tween.
  void SetBar(float value);
  void TweenLoading(float target, float unitsPerSecond);

  toolkit::Controller& packType = Child("packType");
  toolkit::Controller& showSelectServer = Child("showSelectServer");
  toolkit::Controller& isWaitServerOne = Child("isWaitServerOne");
  toolkit::Controller& serverState = Child("serverState");
  toolkit::Widget& bgJpg = Child("bgJpg");
  toolkit::Text& versionTxt = Child("versionTxt");
  toolkit::Text& resVersionTxt = Child("resVersionTxt");
  toolkit::Text& textTip = Child("textTip");
  toolkit::Text& resSizeTip = Child("resSizeTip");
  toolkit::ProgressBar& loading = Child("loading");
  toolkit::RichText& agreeTxt = Child("agreeTxt");
  toolkit::Button& checkAgree = Child("checkAgree");
  toolkit::Text& serverNameTxt = Child("serverNameTxt");
  toolkit::Widget& serverListClickArea = Child("serverListClickArea");
  toolkit::Button& joinButton = Child("joinButton");
  toolkit::Button& repairButton = Child("repairButton");
  toolkit::Button& contactUS = Child("contactUS");
  toolkit::Button& speakerBtn = Child("speakerBtn");

 private:
  Ref<engine::Tween> barTween_;
};

}  // namespace torvane::loading

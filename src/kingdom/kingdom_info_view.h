// Every kingdom of the game world: its number and name, the alliance that rules it, its kingdom
// title, its protection, its portal and its part in the kingdom clash. A row visits the kingdom,
// moves the city into a clash kingdom, or, for the emperor, gives it a kingdom title; opened with a
// title id, the list is where that title's kingdom is chosen.
//
//   OpenFull(ViewId::KingdomInfoView, {{kCurrentKingdom, "001"}});
//   OpenFull(ViewId::KingdomInfoView, {{kCurrentKingdom, "001"}, {kTid, titleId}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "kingdom/param_keys.h"
#include "proto/kingdom.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::kingdom {

class UIKingdomItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"kingdom", "KingdomItem"};
  using Component::Component;

  void Init(const Ptr<proto::Kingdom>& kingdom, const Ptr<proto::Kingdom>& home,
            const std::string& titleId);
  void SetKingdomTitle(const std::string& titleId);
  void TimeProgress();
  const std::string& KingdomId() const { return kingdom_ ? kingdom_->kingdom : empty_; }
  // Whole days as "3d", a shorter time as a count-down.
  static std::string FormatLeftTime(int seconds);

  toolkit::Controller& infoState = Child("infoState");
  toolkit::Controller& aniState = Child("aniState");
  toolkit::Controller& placeState = Child("placeState");
  toolkit::Controller& titleState = Child("titleState");
  toolkit::Controller& isWorldKingdom = Child("isWorldKingdom");
  toolkit::Button& serverIcon = Child("serverIcon");
  toolkit::Text& serverNumber = Child("serverNumber");
  toolkit::Text& unionName = Child("unionName");
  toolkit::Text& kingName = Child("kingName");
  UIVassalIcon& titleIcon = Child("titleIcon");
  toolkit::Text& titleName = Child("titleName");
  toolkit::Text& protection = Child("protection");
  toolkit::Widget& protectionGp = Child("protectionGp");
  toolkit::Text& cantMoveTip = Child("cantMoveTip");
  toolkit::Button& goMapButton = Child("goMapButton");
  toolkit::Button& portalIcon = Child("portalIcon");
  toolkit::Button& assignButton = Child("assignButton");

 private:
  void Visit();
  void GoClashKingdom();
  std::string Server() const;

  Ptr<proto::Kingdom> kingdom_;
  std::string titleId_;
  std::string empty_;
};

struct UIKingdomInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "KingdomInfo"};
  using Window::Window;

  toolkit::Loader& back = Child("back");
  toolkit::List& kingdomList = Child("kingdomList");
  toolkit::Text& currentKingdomTxt = Child("currentKingdomTxt");
  toolkit::Text& portalCooldownLabel = Child("portalCooldownLabel");
  toolkit::Widget& portalGp = Child("portalGp");
};

class KingdomInfoView : public BaseView<UIKingdomInfo> {
 public:
  static constexpr ViewId kId = ViewId::KingdomInfoView;
  static constexpr size_t kMinRows = 6;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void RefreshKingdomTitle(const std::string& kingdom, const std::string& titleId);
  void TimeProgress() override;
  const std::vector<Ptr<proto::Kingdom>>& Kingdoms() const { return kingdoms_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string currentKingdom = Read(kCurrentKingdom, "");
    std::string tid = Read(kTid, "");
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void ShowPortalCoolDown();

  std::string current_;
  std::string titleId_;
  std::vector<Ptr<proto::Kingdom>> kingdoms_;
  Ptr<proto::Kingdom> home_;
  bool requested_ = false;
  bool lineBreak_ = false;
};

}  // namespace torvane::kingdom

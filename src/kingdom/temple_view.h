// One temple of the world map: its state and the time left in it, the alliance that holds it, its
// ruler (the emperor, the king and queen with their worship, or a governor with the temple's
// buffs), and the doors to its titles, decrees, largess, announcement, award and chronicles.
//
//   OpenFull(ViewId::TempleView, {{kElementInfo, Params::Value(worldTemple)}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/ptr.h"
#include "kingdom/param_keys.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/player_icons.h"

namespace torvane::config {
struct Temple;
}

namespace torvane::kingdom {

struct UITemple : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "Temple"};
  using Window::Window;

  toolkit::Controller& state = Child("state");
  toolkit::Controller& isOccupied = Child("isOccupied");
  toolkit::Controller& type = Child("type");
  toolkit::Controller& haveKing = Child("haveKing");
  toolkit::Text& templeName = Child("templeName");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Loader& spcialBg = Child("spcialBg");
  UIUnionBadgeIcon& badgeIcon = Child("badgeIcon");
  toolkit::RichText& unionNameLabel = Child("unionNameLabel");
  toolkit::Text& kingdomLabel = Child("kingdomLabel");
  toolkit::Text& zdStateLabel = Child("zdStateLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  UIHeroModel& governorModel = Child("governorModel");
  toolkit::List& buffList = Child("buffList");
  toolkit::RichText& governorName = Child("governorName");
  UILocationLabel& governorLocation = Child("governorLocation");
  UIHeroModel& kingModel = Child("kingModel");
  UIVassalIcon& kingVassalIcon = Child("kingVassalIcon");
  UIHeroModel& queenModel = Child("queenModel");
  toolkit::Widget& queenModelGp = Child("queenModelGp");
  UIVassalIcon& queenVassalIcon = Child("queenVassalIcon");
  toolkit::Button& appointButton = Child("appointButton");
  toolkit::Button& awardButton = Child("awardButton");
  toolkit::Button& decreeButton = Child("decreeButton");
  toolkit::Button& announceButton = Child("announceButton");
  toolkit::Text& finishWorshipTxt = Child("finishWorshipTxt");
  toolkit::Text& kingWorshipLabel = Child("kingWorshipLabel");
  toolkit::Button& kingWorshipBtn = Child("kingWorshipBtn");
  toolkit::Widget& kingWorshipGp = Child("kingWorshipGp");
  toolkit::Text& queenWorshipLabel = Child("queenWorshipLabel");
  toolkit::Button& queenWorshipBtn = Child("queenWorshipBtn");
  toolkit::Widget& queenWorshipGp = Child("queenWorshipGp");
  toolkit::RichText& kingName = Child("kingName");
  UILocationLabel& kingLocation = Child("kingLocation");
  toolkit::RichText& queenName = Child("queenName");
  toolkit::Text& noQueenLabel = Child("noQueenLabel");
  UILocationLabel& queenLocation = Child("queenLocation");
  toolkit::Button& honorButton = Child("honorButton");
  toolkit::Button& assignButton = Child("assignButton");
  toolkit::Button& vassalButton = Child("vassalButton");
  toolkit::Button& awardAllyButton = Child("awardAllyButton");
  toolkit::Button& historyButton = Child("historyButton");
  UIHeroModel& emperorModel = Child("emperorModel");
  UIVassalIcon& emperorVassalIcon = Child("emperorVassalIcon");
  toolkit::RichText& emperorName = Child("emperorName");
  UILocationLabel& emperorLocation = Child("emperorLocation");
  toolkit::RichText& occupyUserName = Child("occupyUserName");
  UILocationLabel& occupyUserLocation = Child("occupyUserLocation");
  toolkit::Widget& center = Child("center");
};

struct UITempleOccupyItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "TempleOccupyItem"};
  using Component::Component;

  toolkit::Text& stageTxt = Child("stageTxt");
  toolkit::Text& timeTxt = Child("timeTxt");
};

// How long a battle for the temple runs and how long its holder then keeps it, band by band.
struct UITempleInfoPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "TempleInfoPop"};
  using Component::Component;

  UITempleInfoPop& Init(const std::string& tid, bool kingdomClash, bool worldTemple);

  toolkit::Controller& type = Child("type");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::List& occupyList = Child("occupyList");
};

// The texts of the occupation bands, (stage, minutes) per row.
std::vector<std::pair<std::string, std::string>> OccupationStages(const std::string& tid);

class TempleView : public BaseView<UITemple> {
 public:
  static constexpr ViewId kId = ViewId::TempleView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // The temple whose information is shown; "" before any.
  std::string Tid() const { return info_ ? info_->tid : ""; }
  // Still occupied: ask again; else the temple has lost its holder and the screen closes.
  void RefreshUIData(bool occupied);
  void RefreshData() { SetData(); }
  void SetTempleInfo(const proto::TempleInfo& info);
  void TimeProgress() override;
  void Visible(bool visible) override;
  // The kingdom's capital temple, or the world's, in its protected state.
  bool CapitalInProtection() const { return inProtection_; }
  const Ptr<proto::TempleInfo>& Info() const { return info_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params::Value elementInfo = Read(kElementInfo, Params::Value{});
    // The tile's, which the information replaces.
    std::string kingdom = Read(kKingdom, "");
    int32_t targetXy = Read(kTargetXy, 0);
  };

  std::vector<DataType> DataInterests() const override {
    return {DataType::USER_VASSAL_TITLES, DataType::DAILY_LOG};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void SetWorshiped();
  void ShowRuler(UIHeroModel& model, toolkit::RichText& name, UILocationLabel& location,
                 const std::string& format);
  void OpenAppoint(const std::string& assignType);
  void OpenGrant();
  void Worship(bool king);
  void OpenRole(int64_t uid);
  std::string OccupierLabel() const;

  Ptr<proto::WorldTemple> worldTemple_;
  int64_t templeId_ = 0;
  Ptr<const config::Temple> row_;
  bool isWorld_ = false;
  bool isCapital_ = false;
  bool inProtection_ = false;
  Ptr<proto::TempleInfo> info_;
};

}  // namespace torvane::kingdom

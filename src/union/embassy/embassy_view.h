// The reinforcements that members have quartered in the player's city, against the embassy's
// capacity, each sent home alone or all at once.
//
//   OpenFull(ViewId::EmbassyView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/record_list.h"
#include "proto/military_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// One quartered troop with its sender and an expandable list of soldiers. InitWithData comes first
// and clears the sender; SetUserInfo may follow at once or later, when the card is known.
struct UIQuarterTroopItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"embassy", "QuarterTroopItem"};
  using Component::Component;

  void InitWithData(const Ptr<proto::TargetTroops>& troop);
  void SetUserInfo(const Ptr<proto::UserInfo>& userInfo);
  void ToggleExtend();
  void TimeProgress();
  // False from InitWithData until a card that is not null has been applied.
  bool IsSetUser() const { return isSetUser; }
  // Gives 0 for a row that has no troop yet.
  int64_t SourceUid() const { return troop_ ? troop_->sourceUid : 0; }

  toolkit::Controller& extendShow = Child("extendShow");
  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Controller& unionTagControl = Child("unionTagControl");
  toolkit::Text& allyUserName = Child("allyUserName");
  toolkit::Text& allyTroopLabel = Child("allyTroopLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  UIPlayerIcon& allyUserIcon = Child("allyUserIcon");
  UIUnionPos& unionPosCom = Child("unionPosCom");
  toolkit::Button& sendBackButton = Child("sendBackButton");
  toolkit::List& soldierList = Child("soldierList");

 private:
  void SetExtend();

  // Kept after InitWithData so that TimeProgress can read the end time on later ticks.
  Ptr<proto::TargetTroops> troop_;
  // Soldier ids with their counts, in the order of the troop's text.
  std::vector<std::pair<std::string, int>> _soldierDictList;
  bool _isExtend = false;
  bool isSetUser = false;
};

struct UIEmbassy : toolkit::Window {
  static constexpr toolkit::Item kItem{"embassy", "Embassy"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Image& backImg = Child("backImg");
  toolkit::Text& armyLimitLabel = Child("armyLimitLabel");
  toolkit::Button& sendBackAllBtn = Child("sendBackAllBtn");
  toolkit::Button& reinforceButton = Child("reinforceButton");
  toolkit::List& troopList = Child("troopList");
};

// BeforeData installs the row renderer and clears the cards, so it has to run before SetData sizes
// the list.
class EmbassyView : public BaseView<UIEmbassy> {
 public:
  static constexpr ViewId kId = ViewId::EmbassyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  // Troop changes take the base class's path, while building changes are picked out in
  // HandleDataChange.
  std::vector<DataType> DataInterests() const override {
    return {DataType::TARGET_TROOPSS, DataType::BUILDINGS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void SetReinforceLimit();
  void SetArmyLimit();
  void SetListUserInfo();

  // The filtered troops; a row's index in the list is its index here.
  Records<proto::TargetTroops> _reinforceTroops;
  // The soldiers of all troops in _reinforceTroops, rebuilt together with it.
  int64_t _reinforceSoldiers = 0;
  // Stays 0 until SetReinforceLimit finds an embassy level within the table.
  int _reinforceLimit = 0;
  // Member cards by uid, kept across list rebuilds so that a known sender is filled in at once.
  std::unordered_map<int64_t, Ptr<proto::UserInfo>> userInfoDict;
  // Uids that the renderer met without finding a card.
  std::set<int64_t> uidRequests;
};

}  // namespace torvane::union_

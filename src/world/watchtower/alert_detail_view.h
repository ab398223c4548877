// What the watchtower learns of one incoming march: who sends it from where, what it targets,
// how far it has come, and as far as the tower's level reveals, its soldiers, heroes, dragon and
// buffs; a transport's cargo, a reinforcement's or a rally's soldiers. It closes when the march
// arrives or leaves the alerts.
//
// Params: "alertInfo" (the alert) and "level" (the watchtower's).
#pragma once

#include <map>

#include "proto/alert.h"
#include "rules/alerts.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::world {

// Binds the layout pieces of the alert detail and declares the view that fills them. Each piece is
// found by its child name when its component is built, so the names here must match those in the
// layout. The row types are filled by list renderers, the attack block by AttackSection, and the
// window by the view as a whole. The view keeps the alert, the reply and a sorted copy of the
// soldiers between calls.
struct UISoldierLabel : toolkit::Component {
  static constexpr toolkit::Item kItem{"watchtower", "SoldierLabel"};
  using Component::Component;

  toolkit::Widget& line = Child("line");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& title = Child("title");
  toolkit::Text& value = Child("value");
};

// One row of a transport's cargo; TransportSection gives it an id and an amount.
struct UIResLabel : toolkit::Component {
  static constexpr toolkit::Item kItem{"watchtower", "ResLabel"};
  using Component::Component;

  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& value = Child("value");
  UIResourceIcon& resIcon = Child("resIcon");
};

// One buff of the attacker. The title may be empty, when the buff has no entry in the military
// category.
struct UIBuffLabel : toolkit::Component {
  static constexpr toolkit::Item kItem{"watchtower", "BuffLabel"};
  using Component::Component;

  toolkit::Text& title = Child("title");
  toolkit::Text& value = Child("value");
};

// The four parts of an attack. Each has a state that picks its page, and a tip that is written
// only while the tower's level keeps the part hidden.
struct UIAttackInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"watchtower", "AttackInfoItem"};
  using Component::Component;

  toolkit::Controller& heroState = Child("heroState");
  toolkit::Controller& dragonState = Child("dragonState");
  toolkit::Controller& soldierState = Child("soldierState");
  toolkit::Controller& buffState = Child("buffState");
  toolkit::List& buffList = Child("buffList");
  toolkit::Text& buffTip = Child("buffTip");
  toolkit::List& heroList = Child("heroList");
  toolkit::Text& heroTip = Child("heroTip");
  toolkit::Text& dragonTip = Child("dragonTip");
  toolkit::Text& dragonType = Child("dragonType");
  toolkit::Text& dragonLevel = Child("dragonLevel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& sumTroopsLabel = Child("sumTroopsLabel");
  toolkit::Text& soldierTip = Child("soldierTip");
};

struct UIAlertDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"watchtower", "AlertDetail"};
  using Window::Window;

  // typeControl is set first by the alert's type; for a scout ScoutSection then sets it again, to
  // "scout" or "antiScout".
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Controller& levelState = Child("levelState");
  // Picks the sentence of the scout page: own city, shielded city or another target.
  toolkit::Controller& scoutTextControl = Child("scoutTextControl");
  toolkit::List& resList = Child("resList");
  toolkit::Text& sumResLabel = Child("sumResLabel");
  toolkit::Button& attackButton = Child("attackButton");
  toolkit::Text& scoutLabel = Child("scoutLabel");
  // The list and sum for reinforcements and rallies. The attack page has its own pair of the same
  // names inside attackContent.
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& sumTroopsLabel = Child("sumTroopsLabel");
  toolkit::Button& shareButton = Child("shareButton");
  UIAttackInfoItem& attackContent = Child("attackContent");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::ProgressBar& marchingPb = Child("marchingPb");
  // Found inside the bar, not the window, so it must be declared after marchingPb: members are
  // initialised in the order of their declaration.
  toolkit::Text& marchingValue = marchingPb.Child("value");
  UIAlertIcon& alertType = Child("alertType");
  toolkit::Button& targetPos = Child("targetPos");
  UIPlayerIcon& enemyIcon = Child("enemyIcon");
  toolkit::Button& locationLabel = Child("locationLabel");
  toolkit::Text& enemyInfoLabel = Child("enemyInfoLabel");
  toolkit::Widget& unknowTip = Child("unknowTip");
  toolkit::Widget& highLevelTip = Child("highLevelTip");
  toolkit::Widget& leaderFlag = Child("leaderFlag");
};

// Lives through two deliveries, the params when it opens and the server's reply later. In between,
// the sections are unfilled and the clicks that need the reply do nothing.
class AlertDetailView : public BaseView<UIAlertDetail> {
 public:
  static constexpr ViewId kId = ViewId::AlertDetailView;

  // From which level of the watchtower each part shows.
  enum class Unlock { SOLDIER, TROOP_TIME, HERO, DRAGON, DRAGON_DETAIL, BUFF, NONE };
  // The lowest level that shows the part, so a part is open when the tower's level is equal or
  // higher.
  static int LevelOf(Unlock part);

  // Takes the server's answer to GET_ALERT_DETAIL. It may be called again, as it replaces the
  // stored reply and selects the page anew.
  void SetAlert(const proto::GetAlertDetailResp& reply);

 private:
  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void BeforeData() override;
  void SetData() override;
  void OnOpen() override;
  void Handle() override;
  void TimeProgress() override;
  // City data matters for the anti-scout times, which HandleDataChange shows again on a scout
  // alert.
  std::vector<DataType> DataInterests() const override { return {DataType::CITY}; }
  void HandleDataChange(DataType type) override;
  void OnClose() override;
  void OnAlertChange(const Params&);

  // The sections read response_ without a test, so they may be called only once SetAlert has
  // stored a reply.
  void AttackSection();
  void ScoutSection();
  void SoldierSection();
  void TransportSection();
  void FillSoldiers(toolkit::List& list, toolkit::Text& sum, const std::string& prefix,
                    bool unknownWhenEmpty);

  // Copied from the params, then replaced by OnAlertChange. Empty when the view was opened without
  // an alert.
  std::optional<AlertInfo> alertInfo_;
  // The key for the server's detail and for finding the same march in later alert lists.
  int64_t troopId_ = 0;
  int watchTowerLevel_ = 0;
  // Null until the reply arrives; shared, so a click handler can keep it beyond the view's
  // closing.
  Ptr<proto::GetAlertDetailResp> response_;
  // The reply's soldiers with the highest Star first. List rows index into it, so it must not
  // change without filling the list again.
  std::vector<Ptr<proto::GetAlertDetailResp::SoldierInfo>> soldiers_;
  // The layout's sentence for a scout of another target, with the target's kind for {0}.
  std::string scoutFormat_;
};

}  // namespace torvane::world

/*
 * Fills the detail page of one incoming march in two stages. BeforeData takes the alert and the
 * tower's level from the params, then OnOpen asks the server for more and SetAlert stores the
 * reply, picks the page by the alert's type and fills one section. Two records stay apart:
 * alertInfo_ drives the count-down and is replaced on ALERT_CHANGE, while response_ is null until
 * the reply comes and feeds the sections and the clicks. Code that may run before either is there
 * checks for it first.
 */
#include "world/watchtower/alert_detail_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/report.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/chat_common.h"
#include "rules/qualities.h"
#include "rules/role_common.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "world/param_keys.h"
#include "world/watchtower/troop_jumps.h"

namespace torvane::world {
namespace {

inline constexpr ParamKey<Ptr<AlertInfo>> kAlertInfo{"alertInfo"};
inline constexpr ParamKey<std::string> kBuff{"buff"};
// The full-width tilde that marks a count as about so many.
constexpr std::string_view kAbout = "～";

std::string Count(const std::string& prefix, int64_t number) {
  return number == 0 ? "??" : prefix + GameUtils::FormatThousandNumber(number);
}

std::string LockText(AlertDetailView::Unlock part) {
  return LocaleText(LocaleKey::WatchTower_unlock, AlertDetailView::LevelOf(part));
}

}  // namespace

// The one table of reveal levels, which the sections, the lock texts and the count-down all read.
// at() throws for a part that has no entry, so a new Unlock value needs its row here.
int AlertDetailView::LevelOf(Unlock part) {
  static const std::map<Unlock, int> unlockDic = {
      {Unlock::SOLDIER, 5}, {Unlock::TROOP_TIME, 7},     {Unlock::HERO, 11},
      {Unlock::DRAGON, 19}, {Unlock::DRAGON_DETAIL, 21}, {Unlock::BUFF, 24},
      {Unlock::NONE, 1}};
  return unlockDic.at(part);
}

void AlertDetailView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("img_enemyAlert"));
  watchTowerLevel_ = ViewParam.Get(kTowerLevel);
  // Read before ScoutSection writes to the label, since that text is the pattern with the {0};
  // once it has been overwritten, the pattern could not be got back from the label.
  scoutFormat_ = UI->scoutLabel.GetText();
  // Without an alert troopId_ stays 0 and alertInfo_ stays empty, and TimeProgress then leaves the
  // bar alone.
  if (const auto alert = ViewParam.Get(kAlertInfo)) {
    alertInfo_ = *alert;
    troopId_ = alert->troopId;
  }
  UI->highLevelTip.SetVisible(watchTowerLevel_ < LevelOf(Unlock::BUFF));
  Inst<GameNotification>().AddObserver(NotificationType::ALERT_CHANGE,
                                       {this, &AlertDetailView::OnAlertChange});
}

// A holding page until SetAlert knows the type from the reply.
void AlertDetailView::SetData() { UI->typeControl.Select("init"); }

void AlertDetailView::OnOpen() {
  BaseView::OnOpen();
  // Asked once the view stands on top, where the reply looks for it.
  SendCommand(CommandType::GET_ALERT_DETAIL, {{kTroopId, troopId_}});
}

void AlertDetailView::SetAlert(const proto::GetAlertDetailResp& reply) {
  // A copy of its own, because click handlers and HandleDataChange read the reply long after this
  // call has returned.
  response_ = MakePtr(reply);
  const auto& r = *response_;
  UI->unknowTip.SetVisible(r.uid < 1);
  UI->targetPos.SetText(GameUtils::xy2String(r.targetXY));
  if (r.uid < 1) {
    UI->enemyInfoLabel.SetText("[??]??");
  } else {
    UI->enemyIcon.InitWithLeader(r.leader, r.lockedFigure, r.profileFrame);
    UI->enemyInfoLabel.SetText(GameUtils::UserNameInfo("", r.unionTag, r.userName));
  }
  // A position below 1 means that the origin is not known. The label then takes no touch, and its
  // click handler tests the same bound.
  UI->locationLabel.SetTouchable(r.XY >= 1);
  UI->locationLabel.SetText(r.XY < 1 ? "X:?? Y:??" : GameUtils::xy2String(r.XY));
  const auto type = static_cast<AlertType>(static_cast<int>(r.type));
  // The page is the type's name in lower case, such as "scout" for SCOUT, so the layout's pages
  // and the alert icon must go by the same names as the enum.
  const std::string page = ToLower(EnumName(type));
  UI->typeControl.Select(page);
  UI->alertType.InitWithType(page);
  // Sorted in a copy, so the reply keeps the server's order for JumpToOtherTroops. The highest
  // Star comes first, and kinds with equal Star stay in the order of the reply.
  soldiers_ = r.soldiers;
  std::ranges::stable_sort(soldiers_, std::greater{}, [](const auto& soldier) {
    return Config::SoldierHash()[soldier->sid]->Star;
  });
  switch (type) {
    case AlertType::ATTACK:
    case AlertType::RALLY_MARCH:
      return AttackSection();
    case AlertType::SCOUT:
      return ScoutSection();
    case AlertType::TRANSPORT:
      return TransportSection();
    case AlertType::REINFORCE:
    case AlertType::RALLY:
      return SoldierSection();
    // Other types keep the header and their page, with no section to fill.
    default:
      return;
  }
}

void AlertDetailView::FillSoldiers(toolkit::List& list, toolkit::Text& sum,
                                   const std::string& prefix, bool unknownWhenEmpty) {
  int64_t total = 0;
  for (const auto& soldier : soldiers_) total += soldier->number;
  const bool unknown = unknownWhenEmpty && soldiers_.empty();
  // The renderer outlives this call, so prefix and unknown are captured by value; the attack page
  // passes a temporary string as the prefix.
  list.SetRenderer<UISoldierLabel>(this, [this, prefix, unknown](int index, UISoldierLabel& row) {
    row.line.SetVisible(index > 0);
    if (unknown) {
      row.title.SetText("??");
      row.value.SetText("??");
      return;
    }
    const auto& soldier = soldiers_[index];
    row.soldierIcon.InitWithSid(soldier->sid);
    row.title.SetText(Config::SoldierHash()[soldier->sid]->Name);
    row.value.SetText(Count(prefix, soldier->number));
  });
  list.SetNumItems(unknown ? 1 : static_cast<int>(soldiers_.size()));
  sum.SetText(Count(prefix, total));
}

// Soldiers, heroes, dragon and buffs each go down the same ladder: too low a level hides the part
// and names the level it needs, an empty reply says there is none, and otherwise it shows. At
// level 12 soldiers and heroes are open, while the dragon still asks for 19 and the buffs for 24.
void AlertDetailView::AttackSection() {
  const int level = watchTowerLevel_;
  const auto& r = *response_;
  auto& attack = UI->attackContent;
  // Level 1 opens none of the parts, so one state stands for the whole block instead of four lock
  // texts.
  if (level == LevelOf(Unlock::NONE)) return UI->levelState.Select("none");
  UI->levelState.Select("normal");
  if (level < LevelOf(Unlock::SOLDIER)) {
    attack.soldierState.Select("hide");
    attack.soldierTip.SetText(LockText(Unlock::SOLDIER));
  } else if (soldiers_.empty()) {
    attack.soldierState.Select("none");
  } else {
    attack.soldierState.Select("show");
    // The tilde goes before the counts when the server says they are not accurate. The empty list
    // was dealt with above, so no unknown row is wanted here.
    FillSoldiers(attack.soldierList, attack.sumTroopsLabel, r.accurate ? "" : std::string(kAbout),
                 false);
  }
  // Hidden first, because the hero branches for a low level and for no heroes leave it untouched.
  UI->leaderFlag.SetVisible(false);
  if (level < LevelOf(Unlock::HERO)) {
    attack.heroState.Select("hide");
    attack.heroTip.SetText(LockText(Unlock::HERO));
  } else if (r.heros.empty()) {
    attack.heroState.Select("none");
  } else {
    attack.heroState.Select("show");
    const auto heroes = r.heros;
    const std::string leader = r.leader;
    attack.heroList.Show<UIHeroIcon>(this, heroes, [leader](UIHeroIcon& icon, const auto& hero) {
      icon.InitWithDesignedHero(hero->hid, hero->level, hero->star,
                                UICommon::QualityString(static_cast<int>(hero->quality)));
      icon.SetHState(hero->hid == leader ? "leader" : "none");
    });
    // The flag needs the leader among the listed heroes; a leader id that matches none of them
    // leaves it hidden.
    UI->leaderFlag.SetVisible(
        std::ranges::any_of(heroes, [&leader](const auto& hero) { return hero->hid == leader; }));
  }
  if (level < LevelOf(Unlock::DRAGON)) {
    attack.dragonState.Select("hide");
    attack.dragonTip.SetText(LockText(Unlock::DRAGON));
  } else if (!r.showDragon) {
    // Levels 19 and 20 tell only whether there is a dragon. From 21 on its level and kind show
    // too, provided the reply carries a dragon id; without one the state falls back to "exist".
    attack.dragonState.Select("notExist");
  } else if (level >= LevelOf(Unlock::DRAGON_DETAIL) && !r.dragonId.empty()) {
    attack.dragonState.Select("more");
    attack.dragonLevel.SetText(GameUtils::FormatThousandNumber(r.dragonLevel));
    attack.dragonType.SetText(Config::DragonHash()[r.dragonId]->Name);
  } else {
    attack.dragonState.Select("exist");
  }
  if (level < LevelOf(Unlock::BUFF)) {
    attack.buffState.Select("hide");
    attack.buffTip.SetText(LockText(Unlock::BUFF));
  } else if (r.buffs.empty()) {
    attack.buffState.Select("none");
  } else {
    attack.buffState.Select("show");
    attack.buffList.Show<UIBuffLabel>(this, r.buffs, [](UIBuffLabel& row, const auto& buff) {
      std::string title;
      // The first entry of the military category with this buff gives the title. A buff that is
      // not in the category keeps an empty title, but its row still shows the value.
      for (const auto& stat :
           Config::UserBuffStatisticsHashList()[Config::Constants().MilitaryBuffCategoryId]) {
        if (title.empty() && stat->Buff == buff->buffId) title = stat->Title;
      }
      // A buff missing from the table is formatted with an empty type instead of being
      // dereferenced.
      const auto userBuff = Config::UserBuffHash().Find(buff->buffId);
      row.title.SetText(title);
      row.value.SetText(RoleCommon::Value(userBuff ? userBuff->Type : "", buff->value));
    });
  }
}

// Reached from SetAlert and again when the city's data changes, so it works everything out anew. A
// scout of the player's own city shows whether the anti-scout time is running; another target is
// named by its kind of place.
void AlertDetailView::ScoutSection() {
  const auto city = Data::City();
  if (response_->targetXY == city->xy) {
    const int now = GameUtils::NowUTC();
    // The end is exclusive: with a start of 100 and an end of 500, second 499 is still shielded
    // and second 500 is not. A start of 0 never counts.
    const bool shielded = city->antiScoutStartTime > 0 && city->antiScoutEndTime > now;
    UI->typeControl.Select(shielded ? "antiScout" : "scout");
    UI->scoutTextControl.Select(shielded ? "antiScout" : "scoutCity");
    return;
  }
  UI->scoutTextControl.Select("scoutOther");
  UI->scoutLabel.SetText(Format(
      scoutFormat_, Config::MapTypeNameHash()[std::to_string(response_->targetMapType)]->Name));
}

void AlertDetailView::SoldierSection() {
  FillSoldiers(UI->soldierList, UI->sumTroopsLabel, "", true);
}

// The cargo is a flat list of ids and amounts: "a,100,b,50," loses its last comma and becomes a
// with 100 and b with 50, in all 150. An amount that does not parse counts as 0.
void AlertDetailView::TransportSection() {
  std::string cargo = response_->resource;
  if (cargo.empty()) return;
  while (!cargo.empty() && cargo.back() == ',') cargo.pop_back();
  const auto parts = Split(cargo, ',');
  std::vector<std::pair<std::string, int>> loads;
  int64_t total = 0;
  // An id without its amount still gets its row, with nothing.
  for (size_t i = 0; i < parts.size(); i += 2) {
    const int amount = i + 1 < parts.size() ? ParseInt(parts[i + 1]).value_or(0) : 0;
    loads.emplace_back(std::string(parts[i]), amount);
    total += amount;
  }
  UI->sumResLabel.SetText(GameUtils::FormatNumber(total));
  UI->resList.Show<UIResLabel>(this, loads, [](UIResLabel& row, const auto& load) {
    row.resIcon.InitWithRid(load.first);
    row.nameTxt.SetText(Config::ResourceHash()[load.first]->Name);
    row.value.SetText(GameUtils::FormatNumber(load.second));
  });
}

void AlertDetailView::HandleDataChange(DataType type) {
  // Only the scout page depends on the city's data. The change may come before the reply, hence
  // the test of response_ first.
  if (type == DataType::CITY && response_ &&
      static_cast<int>(response_->type) == static_cast<int>(AlertType::SCOUT)) {
    ScoutSection();
  }
  BaseView::HandleDataChange(type);
}

void AlertDetailView::TimeProgress() {
  if (!alertInfo_) return;
  const AlertType kind = alertInfo_->alertType;
  // Below level 7 the time stays hidden, except for rallies, transports and reinforcements. This
  // returns before the arrival test, so a hidden march does not close the view from here;
  // OnAlertChange still can.
  if (watchTowerLevel_ < LevelOf(Unlock::TROOP_TIME) && kind != AlertType::RALLY &&
      kind != AlertType::TRANSPORT && kind != AlertType::REINFORCE) {
    UI->marchingPb.SetProgress(0, 100);
    UI->marchingValue.SetText("??");
    return;
  }
  const int now = GameUtils::NowUTC();
  const int percent = UICommon::CalTroopsPercent(alertInfo_->xy, alertInfo_->targetXy,
                                                 alertInfo_->speed, alertInfo_->endTime);
  // Either sign of arrival is enough: a percentage of 100 closes the view even if the clock has a
  // second left.
  if (percent > 99 || now >= alertInfo_->endTime) return CloseCurrent();
  int left = alertInfo_->endTime - now;
  if (left < 1) {
    UI->marchingPb.SetMax(UI->marchingPb.Value());
    left = 0;
  } else {
    UI->marchingPb.SetProgress(percent, 100);
  }
  UI->marchingValue.SetText(GameUtils::FormatLeftTime(left));
}

// Takes the fresh record of the same troop, so a changed speed or end time reaches the next
// TimeProgress. If the troop is no longer listed, the view closes.
void AlertDetailView::OnAlertChange(const Params&) {
  for (const auto& alert : UICommon::GetAlertNotIgInfos()) {
    if (alert.troopId == troopId_) {
      alertInfo_ = alert;
      return;
    }
  }
  CloseCurrent();
}

void AlertDetailView::Handle() {
  UI->attackButton.onClick.Set(
      this, [] { OpenFull(ViewId::CityBuffView, {{kBuff, Config::CityBoostIds().AntiScoutId}}); });
  UI->locationLabel.onClick.Set(this, [this] {
    if (response_ && response_->XY >= 1) UICommon::GotoMap(Data::City()->kingdom, response_->XY);
  });
  UI->enemyIcon.onClick.Set(this, [this] {
    if (response_ && response_->uid >= 1) {
      OpenFull(ViewId::RoleInfoView, {{kRoleUid, response_->uid}});
    }
  });
  // The alert and the reply are held in locals before CloseAll, which closes this view too. The
  // jump after it must not read members.
  UI->targetPos.onClick.Set(this, [this] {
    if (!alertInfo_ || !response_) return;
    const AlertInfo alert = *alertInfo_;
    const auto reply = response_;
    CloseAll();
    WorldCommon::JumpToOtherTroops(alert, *reply);
  });
  // Shares the player's own city under the reinforcement type, not the enemy's position. The tag
  // is empty unless the player has a union whose record is loaded.
  UI->shareButton.onClick.Set(this, [] {
    const auto user = Data::User();
    const auto alliance = Data::Union();
    OpenWindow(ViewId::CommonShareView,
               {{kShareType, proto::ChatType::REINFORCE},
                {ChatCommon::kLocationMessage,
                 MakePtr(proto::LocationMessage{
                     .xy = Data::City()->xy,
                     .kingdom = Data::City()->kingdom,
                     .mapType = proto::MapType::MAP_TYPE_CASTLE,
                     .targetName = user->name,
                     .targetTag = user->unionId > 0 && alliance ? alliance->tag : ""})}});
  });
}

void AlertDetailView::OnClose() {
  // InstIfMade avoids making the hub just to leave it. The pair of object and method must match
  // the one given to AddObserver in BeforeData.
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &AlertDetailView::OnAlertChange});
  }
}

}  // namespace torvane::world

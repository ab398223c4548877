/*
 * Fills the battle report panel, for a report from a mail or one that was shared. InitData and
 * InitShareData copy the report into report_ and call Show, which works out whose view it is, sets
 * the result banner and picks the castle, barbarian, trial or vortex layout. The layouts pass the
 * two sides to UIBattleSideInfo, one half each, and fill loot and rewards from the same copy. Show
 * has to run before WireButtons, since the buttons capture the owner and group ids it sets. A
 * missing report goes to ShowNoReport instead, which clears what was shown before.
 */
#include "mail/battle_report.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "mail/param_keys.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "rules/things.h"
#include "rules/titles.h"
#include "rules/union_common.h"
#include "services/analytics_service.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::mail {
namespace {

using MapType = proto::BattleReport::MapType;

// NEUTRAL is in neither group, so "not on the attack" does not mean "on the defence"; the callers
// below rely on that difference.
bool OnAttack(MyBattleSide side) {
  return side == MyBattleSide::ATTACK_LEADER || side == MyBattleSide::ATTACKER;
}
bool OnDefence(MyBattleSide side) {
  return side == MyBattleSide::DEFEND_LEADER || side == MyBattleSide::DEFENDER;
}

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

// Gives null both for a missing side and for a uid that is not among its players, which lets the
// caller try one side after the other.
Ptr<proto::BPlayer> FindIn(const Ptr<proto::BSide>& side, int64_t uid) {
  if (!side) return nullptr;
  for (const auto& player : side->players) {
    if (player && player->uid == uid) return player;
  }
  return nullptr;
}

// The static empty list lets this return a reference even without a side. Otherwise the reference
// points into the side and is valid only as long as that is.
const std::vector<Ptr<proto::BPlayer>>& PlayersOf(const Ptr<proto::BSide>& side) {
  static const std::vector<Ptr<proto::BPlayer>> none;
  return side ? side->players : none;
}

// Only a captured hero that is also marked as leader counts; other captured heroes do not.
bool LeaderCaught(const Ptr<proto::BSide>& side) {
  if (!side) return false;
  return std::ranges::any_of(
      side->heros, [](const auto& hero) { return hero && hero->isLeader && hero->beCaught; });
}

// Things from resources first, then materials, then the rest, each in the order received.
void ThingSort(std::vector<Ptr<proto::ThingInfo>>& things) {
  const auto rank = [](const Ptr<proto::ThingInfo>& thing) {
    if (Config::ResourceHash().Contains(thing->tid)) return 0;
    if (Config::MaterialHash().Contains(thing->tid)) return 1;
    return 2;
  };
  std::ranges::stable_sort(things, {}, rank);
}

}  // namespace

// One half of the two sides.

void UIBattleSideInfo::SetSide(std::string_view direct, bool isMe) {
  mysideTip.SetVisible(isMe);
  colorState.Select(isMe ? "green" : "red");
  // Anything other than "left" is treated as the right half.
  lrDirect.Select(direct == "left" ? "left" : "right");
}

void UIBattleSideInfo::SetPlace(const std::string& kingdom, int32_t xy) {
  positionTxt.SetText("<u>" + GameUtils::xy2StringKingdom(kingdom, xy) + "</u>");
  // The place is captured by value, because the tap comes long after this call has returned.
  // Stopping the event keeps the tap from also acting on the widgets around the text.
  positionTxt.onClick.Set(this, [kingdom, xy](toolkit::EventContext& event) {
    event.StopPropagation();
    GoToPlace(kingdom, xy);
  });
}

void UIBattleSideInfo::InitPlayerData(std::string_view direct, const Ptr<proto::BSide>& side,
                                      bool myside, bool soldierBack, int64_t& backNum) {
  // Cleared before the early return, so a missing side gives 0 and not the count of an earlier
  // report.
  backNum = 0;
  SetSide(direct, myside);
  if (!side) return;
  battleState.Select("normal");
  InitUserData(side->user);
  // With soldierBack set, the summary also works out the returning soldiers, which go back to the
  // caller through backNum.
  const auto summary = MailCommon::GetSoldierSummary(side->players, soldierBack);
  backNum = summary.backNum;
  const auto& user = side->user;
  // Without a user, a positive uid or a leader picture, the half shows its unknown state and
  // playerIcon is not filled.
  if (!user || user->uid <= 0 || user->leader.empty()) {
    playerState.Select("unknow");
  } else {
    playerState.Select("know");
    playerIcon.InitWithLeader(user->leader, user->profileFrame);
  }
  dragonGp.SetVisible(static_cast<bool>(side->dragon));
  // The attack's dragon stands before its lord's picture, the defence's after it.
  dragonBefore_ = direct == "left";
  // At most one of the two spacers is shown, on the side where the dragon will stand; without a
  // dragon both are hidden.
  dragonRoomBefore.SetVisible(side->dragon && dragonBefore_);
  dragonRoomAfter.SetVisible(side->dragon && !dragonBefore_);
  if (side->dragon) {
    dragonIcon.InitWithGid(side->dragon->gid);
    dragonLevel.SetText(GameUtils::FormatLevel(side->dragon->level));
  }
  CommonUI(*side, summary);
}

// The base class lays out first, because the dragon is placed by the position and width the
// picture has afterwards. With no dragon shown there is nothing to place.
void UIBattleSideInfo::Arrange() {
  Component::Arrange();
  if (!dragonGp.IsVisible()) return;
  // Either the player's picture or the unknown one stands there, so the dragon follows whichever
  // is shown.
  const Widget& picture = playerIcon.IsShown() ? playerIcon : unknownIcon;
  // The dragon's left edge 76 before the picture's, or 28 after the picture's right edge;
  // mirrored, its right edge as far the other way.
  const float left = picture.X();
  const float right = picture.X() + picture.Width();
  // For a picture at 200 that is 100 wide and a dragon 60 wide, "before" gives 200 - 76 = 124 and
  // "after" gives 300 + 28 = 328. Mirrored, they give 300 + 76 - 60 = 316 and 200 - 28 - 60 = 112;
  // the width is taken off because the distance is measured to the dragon's right edge.
  const float x = IsMirrored() ? (dragonBefore_ ? right + 76 : left - 28) - dragonGp.Width()
                               : (dragonBefore_ ? left - 76 : right + 28);
  // Centres the dragon on the picture's height: 100 against 60 puts it 20 below the picture's top.
  dragonGp.SetPosition({x, picture.Y() + (picture.Height() - dragonGp.Height()) / 2});
}

void UIBattleSideInfo::InitUserData(const Ptr<proto::BUser>& user) {
  if (!user) return;
  std::string prefix;
  // Without a union tag the name stands alone and the position badge is reset, so a reused half
  // does not keep the badge of another player.
  if (user->unionTag.empty()) {
    tagState.Select("noTag");
    unionPos.InitState();
  } else {
    tagState.Select("tag");
    prefix = Format("[{0}]", toolkit::EscapeMarkup(user->unionTag));
    unionPos.InitWithUnionPos(user->unionPos, user->unionOfficer, false);
  }
  // Tag and name are each escaped, so markup characters typed by a player show as text; the
  // brackets are added around the escaped tag.
  userNameTxt.SetText(prefix + toolkit::EscapeMarkup(user->name));
  SetPlace(user->kingdom, user->xy);
  // Copied out so that the handler holds a plain number and not the user object.
  const int64_t uid = user->uid;
  playerIcon.onClick.Set(this, [uid](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
}

// Serves players and monsters alike, since both are reduced to the same summary beforehand.
void UIBattleSideInfo::CommonUI(const proto::BSide& side,
                                const MailCommon::SoldierSummary& summary) {
  powerLoseTxt.SetText(Thousands(summary.powerLose));
  totalSoldierTxt.SetText(Thousands(summary.original));
  woundedSoldierTxt.SetText(Thousands(summary.wounded));
  // The dead are not in the summary and are worked out: 1000 sent, 700 surviving and 200 wounded
  // leave 100. Monster summaries have no wounded, so there the dead equal the army loss.
  dieSoldierTxt.SetText(Thousands(summary.original - summary.survive - summary.wounded));
  surviveSoldierTxt.SetText(Thousands(summary.survive));
  armyLoseTxt.SetText(Thousands(summary.armyLose));
  // A side without a wall shows none, rather than the last report's.
  wallGp.SetVisible(static_cast<bool>(side.wall));
  if (side.wall) {
    // Widened to 64 bits before subtracting. A wall of 5000 that lost 1200 shows 3800 left.
    wallLeftHp.SetText(Thousands(int64_t{side.wall->originalHp} - side.wall->loseHp));
    wallLoseTxt.SetText(Thousands(side.wall->loseHp));
    wallDurableTxt.SetText(Thousands(side.wall->originalHp));
  }
}

// The common part of the barbarian and trial halves. Such a half is never marked as the reader's
// own, and its place comes from the arguments, because it is not filled from a user.
void UIBattleSideInfo::InitFort(std::string_view direct, const Ptr<proto::BSide>& side, int32_t xy,
                                const std::string& kingdom, bool trial) {
  SetSide(direct, false);
  battleState.Select("barbarian");
  barbarianIcon.InitWithMapType(trial ? proto::MapType::MAP_TYPE_TRIAL
                                      : proto::MapType::MAP_TYPE_BARBARIAN);
  // Each kind of fort has its own level field; without a side the level shows as 0.
  const int32_t level = side ? (trial ? side->trialLevel : side->barbarianLevel) : 0;
  barbarianLevel.SetText(
      Format("{0} {1}", GameUtils::FormatLevel(level),
             LocaleText(trial ? LocaleKey::Trial_name : LocaleKey::Common_barbarian)));
  SetPlace(kingdom, xy);
  // The same component also shows players, so a dragon and its spacers may still be visible from
  // an earlier report.
  dragonGp.SetVisible(false);
  dragonRoomBefore.SetVisible(false);
  dragonRoomAfter.SetVisible(false);
  if (!side) return;
  CommonUI(*side, trial ? GetTrialSummary(side->monsters) : GetMonsterSummary(side->monsters));
}

void UIBattleSideInfo::InitBarbarainData(std::string_view direct, const Ptr<proto::BSide>& side,
                                         int32_t xy, const std::string& kingdom) {
  InitFort(direct, side, xy, kingdom, false);
}

void UIBattleSideInfo::InitTrialData(std::string_view direct, const Ptr<proto::BSide>& side,
                                     int32_t xy, const std::string& kingdom) {
  InitFort(direct, side, xy, kingdom, true);
}

MailCommon::SoldierSummary UIBattleSideInfo::GetMonsterSummary(
    const std::vector<Ptr<proto::BMonster>>& monsters) {
  MailCommon::SoldierSummary summary;
  for (const auto& monster : monsters) {
    if (!monster) continue;
    const auto& levels = Config::WorldMonsterHashList()[monster->mid];
    // The list of levels starts at index 0, so level 1 reads row 0 and level 5 reads row 4. A
    // level without a row adds no power loss, but its monsters are still counted below.
    if (const auto row = levels.Find(monster->level - 1)) {
      MailCommon::AddPowerLose(summary.powerLose, row->Power, monster->number, monster->survive);
    }
    summary.original += monster->number;
    summary.survive += monster->survive;
    summary.armyLose += int64_t{monster->number} - monster->survive;
  }
  return summary;
}

// Differs from the barbarian sum in where the power comes from: trial enemies are looked up in the
// soldier table by id alone, with no level.
MailCommon::SoldierSummary UIBattleSideInfo::GetTrialSummary(
    const std::vector<Ptr<proto::BMonster>>& monsters) {
  MailCommon::SoldierSummary summary;
  for (const auto& monster : monsters) {
    if (!monster) continue;
    if (const auto& row = Config::SoldierHash().Find(monster->mid)) {
      MailCommon::AddPowerLose(summary.powerLose, row->Power, monster->number, monster->survive);
    }
    summary.original += monster->number;
    summary.survive += monster->survive;
    summary.armyLose += int64_t{monster->number} - monster->survive;
  }
  return summary;
}

// The two sides.

void UIBattleSideItem::InitPlayerData(const proto::BattleReport& report, MyBattleSide whoAmI,
                                      bool showLine) {
  line.SetVisible(showLine);
  // The summary's return count is needed only by the barbarian report, so here it goes into a
  // throwaway variable.
  int64_t ignored = 0;
  // For a neutral reader both tests are false, so neither half is marked as their own and both are
  // red.
  leftSide.InitPlayerData("left", report.attack, OnAttack(whoAmI), false, ignored);
  rightSide.InitPlayerData("right", report.defence, OnDefence(whoAmI), false, ignored);
  // A reused panel shows no return from the barbarian report before it.
  retureState.Select("false");
  returnTip.SetText("");
}

void UIBattleSideItem::InitBarbarainData(const proto::BattleReport& report) {
  // Reset first, because the tip is filled again only when soldiers really return.
  returnTip.SetText("");
  retureState.Select("false");
  // Has to come before the check below, since this call is what fills backNum. The attack is
  // marked as the reader's own without asking who is reading.
  leftSide.InitPlayerData("left", report.attack, true, true, backNum);
  rightSide.InitBarbarainData("right", report.defence, report.happenXy, report.happenKingdom);
  if (backNum > 0) {
    retureState.Select("true");
    returnTip.SetText(CountText(LocaleKey::Barbarain_returnSoldier, backNum, Thousands(backNum)));
  }
}

void UIBattleSideItem::InitTrialData(const proto::BattleReport& report) {
  returnTip.SetText("");
  retureState.Select("false");
  // Passing false for soldierBack keeps the returning soldiers out of the summary; the tip stays
  // empty here.
  leftSide.InitPlayerData("left", report.attack, true, false, backNum);
  rightSide.InitTrialData("right", report.defence, report.happenXy, report.happenKingdom);
}

// The report.

void UIBattleReportContent::InitData(const proto::GetMailContentResp& reply,
                                     const proto::OutlineMail& outline) {
  outLineMail_ = MakePtr(outline);
  reportTime_ = 0;
  newTips.SetVisible(outline.unRead != 0);
  // Both are dropped before the check, so a reply without a report cannot leave the old one open
  // to the detail button or to Location.
  report_ = nullptr;
  location_ = nullptr;
  if (reply.battleReport.empty() || !reply.battleReport.front()) return ShowNoReport();
  // A copy, because InitRewardList adds an experience row to the report's things and sorts them;
  // the reply keeps its own list as it came.
  report_ = MakePtr(*reply.battleReport.front());
  Show(0, 0);
  // After Show, which sets the owner and group ids that the buttons capture.
  WireButtons();
  GetScrollPane().ScrollToStart(true);
}

void UIBattleReportContent::InitShareData(const Ptr<proto::BattleReport>& report, int64_t shareUid,
                                          int64_t shareGroupId, int32_t time) {
  // A shared report comes without a mail, so its time and group id are taken from the arguments.
  outLineMail_ = nullptr;
  location_ = nullptr;
  report_ = nullptr;
  reportTime_ = time;
  if (!report) return ShowNoReport();
  report_ = MakePtr(*report);
  newTips.SetVisible(false);
  Show(shareUid, shareGroupId);
  WireButtons();
  GetScrollPane().ScrollToStart(true);
}

// A reply without its report shows nothing of the one shown before, and shares nothing.
void UIBattleReportContent::ShowNoReport() {
  // Neither a victory nor a defeat.
  result.SetVisible(false);
  contentState.Select("fail");
  shortMsg.SetText("");
  PosNameTxt.SetText("");
  positionTxt.SetText("");
  // Without this a tap on the emptied text would still open the previous report's place.
  positionTxt.onClick.Clear();
  // The mail's time wins when there is a mail; otherwise the shared time is used, and 0 shows no
  // time at all.
  const int32_t time = outLineMail_ ? outLineMail_->time : reportTime_;
  timeTxt.SetText(time == 0 ? "" : GameUtils::FormatDateTimeLocal(time));
  PlaceTimeLabel(this, header, timeTxt, newTips);
}

// Usable once Show has run, which gives owner_ an empty player when the reader is on neither side.
const proto::BPlayer& UIBattleReportContent::Owner() const { return *owner_; }

void UIBattleReportContent::Show(int64_t shareUid, int64_t shareGroupId) {
  const auto& report = *report_;
  PosNameTxt.SetText(MailCommon::GetMapName(static_cast<int32_t>(report.mapType)));
  positionTxt.SetText("<u>" + GameUtils::xy2StringKingdom(report.happenKingdom, report.happenXy) +
                      "</u>");
  const std::string kingdom = report.happenKingdom;
  const int32_t xy = report.happenXy;
  positionTxt.onClick.Set(this, [kingdom, xy](toolkit::EventContext& event) {
    event.StopPropagation();
    GoToPlace(kingdom, xy);
  });
  if (outLineMail_) {
    timeTxt.SetText(GameUtils::FormatDateTimeLocal(outLineMail_->time));
  } else {
    timeTxt.SetText(reportTime_ == 0 ? "" : GameUtils::FormatDateTimeLocal(reportTime_));
  }
  PlaceTimeLabel(this, header, timeTxt, newTips);

  // A shareUid of 0 stands for the signed-in user. Otherwise the report is shown through the eyes
  // of the player who shared it.
  reportOwnerUId_ = shareUid != 0 ? shareUid : Data::User()->uid;
  // The group id comes from the share, else from the mail, else it is 0.
  reportGroupId_ = shareGroupId != 0 ? shareGroupId : (outLineMail_ ? outLineMail_->groupId : 0);
  // The attack is searched first, and the defence only if that finds nobody, so inAttack and
  // inDefence are never both true.
  owner_ = FindIn(report.attack, reportOwnerUId_);
  const bool inAttack = static_cast<bool>(owner_);
  if (!owner_) owner_ = FindIn(report.defence, reportOwnerUId_);
  const bool inDefence = !inAttack && owner_;
  // An empty player in place of null, so that Owner() can be read without a check for neutral
  // readers.
  if (!owner_) owner_ = MakePtr<proto::BPlayer>();

  // Each side's leader is tested before its plain members, because a leader may also be in the
  // player list and would otherwise count as a mere ATTACKER or DEFENDER.
  if (report.attack && report.attack->user && report.attack->user->uid == reportOwnerUId_) {
    whoAmI_ = MyBattleSide::ATTACK_LEADER;
  } else if (inAttack) {
    whoAmI_ = MyBattleSide::ATTACKER;
  } else if (report.defence && report.defence->user &&
             report.defence->user->uid == reportOwnerUId_) {
    whoAmI_ = MyBattleSide::DEFEND_LEADER;
  } else if (inDefence) {
    whoAmI_ = MyBattleSide::DEFENDER;
  } else {
    whoAmI_ = MyBattleSide::NEUTRAL;
  }

  const bool neutral = whoAmI_ == MyBattleSide::NEUTRAL;
  // The flag win is told from the attack's point of view, so a defender has won when it is false.
  // For a neutral reader one of the two halves holds either way, so the banner is WIN.
  const bool won = ((OnAttack(whoAmI_) || neutral) && report.win) ||
                   ((OnDefence(whoAmI_) || neutral) && !report.win);
  result.SetVisible(true);
  result.SetType(won ? MailTitleJpg::WIN : MailTitleJpg::LOSE, true);

  // A battle that did not take place shows only its reason and offers no replay. Resource
  // protection is let through, because the castle layout explains it in place of the loot.
  if (report.reason != proto::Reason::NO_REASON &&
      report.reason != proto::Reason::TARGET_UNDER_RESOURCE_PROTECT) {
    contentState.Select("fail");
    result.HideReplayButton();
    shortMsg.SetText(MailCommon::GetReason(report.reason));
    return;
  }
  switch (report.mapType) {
    case MapType::MAP_TYPE_VORTEX:
      return ShowVortex();
    case MapType::MAP_TYPE_BARBARIAN:
      ShowBarbarian();
      if (report.win) Inst<AnalyticsService>().Tq_win_barbarian_fort();
      return;
    case MapType::MAP_TYPE_TRIAL:
      return ShowTrial();
    // Every map type without a layout of its own is shown as a castle battle.
    default:
      return ShowCastle();
  }
}

void UIBattleReportContent::ShowCastle() {
  contentState.Select("castle");
  const auto& report = *report_;
  // A neutral reader falls to the attack's players here, since only defenders take the other list.
  const auto& own = OnDefence(whoAmI_) ? PlayersOf(report.defence) : PlayersOf(report.attack);
  // The full report needs survivors on the reader's side, or a castle map read by anyone who did
  // not attack. An attacker whose side was wiped out thus gets no view of the enemy.
  const bool full = MailCommon::GetSoldierSummary(own, false).survive != 0 ||
                    (!OnAttack(whoAmI_) && report.mapType == MapType::MAP_TYPE_CASTLE);
  if (!full) {
    castle.infoState.Select("noReport");
    result.HideReplayButton();
    // Only the owner's soldiers are summed here, not those of the whole side.
    castle.noReportItem.InitData(MailCommon::GetSoldierSummary({owner_}, false), Owner(), false);
    return;
  }
  castle.infoState.Select("notFail");
  RedInfo();
  // Both calls fill their own lists, so the results are stored first; joined directly with ||, the
  // rewards would be skipped whenever there were resources.
  const bool resources = InitResList();
  const bool rewards = InitRewardList(castle.rewardList, castle.rewardGp);
  castle.sideItem.InitPlayerData(report, whoAmI_, resources || rewards);
}

// Only the two leaders are told of a capture; other players and neutral readers keep "none". The
// attack's leader is checked first, so if both were caught only that capture is shown.
void UIBattleReportContent::RedInfo() {
  const bool attackCaught = LeaderCaught(report_->attack);
  const bool defenceCaught = LeaderCaught(report_->defence);
  std::string state = "none";
  if (attackCaught) {
    if (whoAmI_ == MyBattleSide::ATTACK_LEADER) state = "captureMe";
    if (whoAmI_ == MyBattleSide::DEFEND_LEADER) state = "captureOther";
  } else if (defenceCaught) {
    if (whoAmI_ == MyBattleSide::DEFEND_LEADER) state = "captureMe";
    if (whoAmI_ == MyBattleSide::ATTACK_LEADER) state = "captureOther";
  }
  castle.captureState.Select(state);
  castle.captureGp.SetVisible(state != "none");
}

// Returns whether the resource group is visible, which ShowCastle uses to decide on the dividing
// line.
bool UIBattleReportContent::InitResList() {
  const auto& report = *report_;
  // An attacker who met a protected target sees the reason where the loot would be. It still
  // counts as shown, and the list is emptied of earlier rows.
  if (report.reason == proto::Reason::TARGET_UNDER_RESOURCE_PROTECT && OnAttack(whoAmI_)) {
    castle.resState.Select("hide");
    castle.resTip.SetText(MailCommon::GetReason(report.reason));
    castle.resGp.SetVisible(true);
    castle.resList.SetNumItems(0);
    return true;
  }
  castle.resState.Select("show");
  // Resources are shown as losses only to the defending leader of a side that was beaten.
  const bool losses = whoAmI_ == MyBattleSide::DEFEND_LEADER && report.win;
  int64_t total = 0;
  int64_t mine = 0;
  for (const auto& player : PlayersOf(report.attack)) {
    if (!player) continue;
    total += player->carry;
    if (player->uid == reportOwnerUId_) mine = player->carry;
  }
  // The loot is divided by what each attacker carried: 300 of 1200 gives 0.25, so 8000 food shows
  // as 2000. A reader who carried nothing, as any defender, gets 1 and sees the full amounts.
  const float share = mine > 0 && total != 0 ? Ratio(mine, total) : 1.f;
  if (!report.resource) {
    castle.resGp.SetVisible(false);
    return false;
  }
  castle.resGp.SetVisible(true);
  const auto& ids = Config::ResourceIds();
  const auto& amounts = *report.resource;
  const std::vector<std::pair<std::string, int64_t>> rows = {{ids.FoodId, amounts.food},
                                                             {ids.WoodId, amounts.wood},
                                                             {ids.RockId, amounts.rock},
                                                             {ids.IronId, amounts.iron},
                                                             {ids.CrystalId, amounts.crystal}};
  // The rows are captured by value, because the list may ask for them after this method has
  // returned.
  castle.resList.SetRenderer<UIResourceItem>(
      this, [rows, share, losses](int index, UIResourceItem& row) {
        const auto& [rid, amount] = rows[index];
        row.InitData(rid, RoundToLong(share * static_cast<float>(amount)), losses);
      });
  castle.resList.SetNumItems(rows.size());
  return true;
}

// Adds the reader's share of the side's experience to the rewards, then sorts and shows them. It
// changes report_, so it may run only once for each copy of a report; a second run would add the
// experience again.
bool UIBattleReportContent::InitRewardList(toolkit::List& list, toolkit::Widget& group) {
  auto& report = *report_;
  // Neutral readers take the defence's experience here, unlike in ShowCastle, where they take the
  // attack's players.
  const auto& side = OnAttack(whoAmI_) ? report.attack : report.defence;
  if (side && side->killingExp >= 1) {
    int64_t mine = 0;
    int64_t total = 0;
    for (const auto& player : side->players) {
      if (!player) continue;
      for (const auto& soldier : player->playerSoldiers) {
        if (!soldier) continue;
        total += soldier->original;
        if (player->uid == reportOwnerUId_) mine += soldier->original;
      }
    }
    // Split by soldiers brought and cut down to a whole number: 200 of 600 soldiers with 100
    // experience gives 33. With no soldiers counted the whole amount is shown, which also avoids
    // dividing by 0.
    const int32_t exp = total == 0
                            ? side->killingExp
                            : TruncToInt(Ratio(mine, total) * static_cast<float>(side->killingExp));
    // Put in front before the sort, so it gets its rank like the others and, the sort being
    // stable, leads the things of that rank.
    report.things.insert(
        report.things.begin(),
        MakePtr(proto::ThingInfo{.tid = Config::ResourceIds().ExpId, .number = exp}));
  }
  if (report.things.empty()) {
    list.SetNumItems(0);
    group.SetVisible(false);
    return false;
  }
  group.SetVisible(true);
  ThingSort(report.things);
  // The renderer works on its own copy of the list, which stays whole when report_ is replaced.
  const auto things = report.things;
  list.SetRenderer<UIThingItem>(this, [things](int index, UIThingItem& row) {
    row.InitData(things[index]->tid, things[index]->number, true);
  });
  list.SetNumItems(things.size());
  return true;
}

void UIBattleReportContent::ShowBarbarian() {
  contentState.Select("barbarian");
  const auto& report = *report_;
  auto& body = barbarian;
  // With no attacker of the whole side surviving, only the owner's own losses are shown.
  if (MailCommon::GetSoldierSummary(PlayersOf(report.attack), false).survive == 0) {
    body.infoState.Select("noReport");
    body.noReportItem.InitData(MailCommon::GetSoldierSummary({owner_}, false), Owner(), false);
    return;
  }
  body.infoState.Select("notFail");
  body.barbarainGood.isTrial.Select("false");
  // Tested before the empty list, so a player who could not take the goods sees that state whether
  // or not things are listed.
  if (std::ranges::find(report.barbarianGoodsFullUids, reportOwnerUId_) !=
      report.barbarianGoodsFullUids.end()) {
    body.rewardState.Select("fail");
  } else if (report.things.empty()) {
    body.rewardState.Select("empty");
  } else {
    body.rewardState.Select("barbarain");
    const std::string tid = report.things.front()->tid;
    body.barbarainGood.goodIcon.InitWithBarbarainGoodId(tid);
    body.barbarainGood.nameTxt.SetText(Config::BarbarianGoodsHash()[tid]->Name);
    auto& icon = body.barbarainGood.goodIcon;
    icon.onClick.Set(this, [&icon] {
      PopupV(PopupKey::BarbarianGood_tips, icon, UnionCommon::BarbarianGoodsPlace());
    });
  }
  // Needed because ShowTrial uses the same group and hides it when there is no reward.
  body.rewardGp.SetVisible(true);
  body.sideItem.InitBarbarainData(report);
  WireButtons();
}

// Borrows the barbarian layout, so each state that ShowBarbarian may have left behind is set again
// here.
void UIBattleReportContent::ShowTrial() {
  contentState.Select("barbarian");
  const auto& report = *report_;
  auto& body = barbarian;
  body.infoState.Select("notFail");
  // A commander sees no reward even when the report lists things.
  if (report.things.empty() || Owner().isCommander) {
    body.rewardState.Select("empty");
    body.rewardGp.SetVisible(false);
  } else {
    body.rewardState.Select("barbarain");
    body.rewardGp.SetVisible(true);
    body.barbarainGood.isTrial.Select("true");
    const auto& thing = *report.things.front();
    body.barbarainGood.thingIcon.InitWithTid(thing.tid);
    ShowThingInfoOnTap(body.barbarainGood.thingIcon, thing.tid);
    body.barbarainGood.nameTxt.SetText(
        Format("{0} x{1}", UICommon::GetThingName(thing.tid, true), thing.number));
  }
  body.sideItem.InitTrialData(report);
  body.sideItem.returnTip.SetText("");
  // InitTrialData sets this to "false", so the line has to stay after it.
  body.sideItem.retureState.Select("true");
}

void UIBattleReportContent::ShowVortex() {
  contentState.Select("vortex");
  const auto& report = *report_;
  auto& body = vortex;
  // Without a defence the floor shows as 0.
  body.progressTxt.SetText(LocaleText(LocaleKey::Report_battleVortexFloor,
                                      report.defence ? report.defence->vortexFloor : 0));
  InitRewardList(body.rewardList, body.rewardGp);
  std::vector<Ptr<proto::BHero>> heroes;
  if (report.attack) heroes = report.attack->heros;
  body.heroState.Select(heroes.empty() ? "noHero" : "hero");
  body.heroList.SetRenderer<UIHeroIcon>(this, [heroes](int index, UIHeroIcon& icon) {
    const auto& hero = *heroes[index];
    icon.InitWithDesignedHero(hero.hid, hero.level, hero.star,
                              UICommon::FormatQuality(static_cast<int>(hero.quality)));
    icon.state.Select(hero.isLeader ? "leader" : "none");
  });
  body.heroList.SetNumItems(heroes.size());

  auto soldiers = Owner().playerSoldiers;
  std::ranges::stable_sort(soldiers, CustomBPlayerSoldiderCompare);
  body.soldierList.SetRenderer<UISoldierInfoItem>(
      this, [soldiers](int index, UISoldierInfoItem& row) {
        const auto& soldier = *soldiers[index];
        row.soldierIcon.InitWithSid(soldier.sid);
        row.totalCount.SetText(Thousands(soldier.survive));
        row.loseCount.SetText(Thousands(soldier.wounded));
      });
  body.soldierList.SetNumItems(soldiers.size());
  int64_t dead = 0;
  // Summed over all kinds and widened first: 100 sent, 60 surviving and 30 wounded add 10 dead.
  for (const auto& soldier : soldiers)
    dead += int64_t{soldier->original} - soldier->survive - soldier->wounded;
  // With nobody dead the tip is hidden and its text emptied.
  body.deadSoldierTip.SetVisible(dead >= 1);
  body.deadSoldierTip.SetText(
      dead >= 1 ? CountText(LocaleKey::MonsterBattle_deadSoldier, dead, Thousands(dead)) : "");
  const auto& dragon = report.attack ? report.attack->dragon : nullptr;
  body.dragonGp.SetVisible(static_cast<bool>(dragon));
  if (dragon) {
    body.dragonIcon.InitWithGid(dragon->gid);
    body.dragonLevel.SetText(GameUtils::FormatLevel(dragon->level));
  }
}

void UIBattleReportContent::WireButtons() {
  // The ids are copied into the handlers, so they stay those of this report until the buttons are
  // wired again.
  const int64_t groupId = reportGroupId_;
  const int64_t uid = reportOwnerUId_;
  // Only the barbarian map has a war type of its own here; trial, vortex and castle reports replay
  // as NORMAL.
  const auto warType = report_ && report_->mapType == MapType::MAP_TYPE_BARBARIAN
                           ? WarSceneLogic::WarType::BABARIAN
                           : WarSceneLogic::WarType::NORMAL;
  result.replayButton.onClick.Set(this, [groupId, uid, warType] {
    SendCommand(CommandType::BATTLE_DETAIL,
                {{kGroupId, groupId}, {kUid, uid}, {kWarType, warType}});
  });
  // The castle and barbarian layouts each have their own detail button, and both are wired
  // whichever one is shown.
  for (auto* side : {&castle.sideItem, &barbarian.sideItem}) {
    side->detailButton.onClick.Set(this, &UIBattleReportContent::OpenDetail);
    // The button is hidden where the detail view is not registered, since it would have nothing to
    // open.
    side->detailButton.SetVisible(IsViewRegistered(ViewId::BattleDetailInfoView));
  }
}

void UIBattleReportContent::OpenDetail() {
  if (!report_) return;
  const auto& report = *report_;
  // A side without a user gives an empty tag, so the detail view can be opened for monsters too.
  const std::string attackTag =
      report.attack && report.attack->user ? report.attack->user->unionTag : "";
  const std::string defenceTag =
      report.defence && report.defence->user ? report.defence->user->unionTag : "";
  OpenFull(ViewId::BattleDetailInfoView, {{kReport, report_},
                                          {kMyAttack, OnAttack(whoAmI_)},
                                          {kAttackTag, attackTag},
                                          {kDefenceTag, defenceTag}});
}

Ptr<proto::LocationMessage> UIBattleReportContent::Location() {
  if (!report_) return nullptr;
  // Built on the first request and kept for later ones; InitData and InitShareData clear it, so it
  // always belongs to the report now shown.
  if (!location_) {
    location_ = MakePtr(proto::LocationMessage{
        .xy = report_->happenXy,
        .kingdom = report_->happenKingdom,
        .mapType = UICommon::FormatMapType(static_cast<int>(report_->mapType))});
  }
  return location_;
}

}  // namespace torvane::mail

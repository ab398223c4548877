/*
 * Fills the rows for gathering, transport and incoming scout reports, the merged list that holds
 * them, and the page of a hunt report. For the list, UIMergeContent::InitData adds a reply's
 * reports to reportSet by id, rebuilds shown_ from it, and each row passes its report to the part
 * that matches the mail's kind. Scrolling runs Paging, which asks the open MailHomeView for the
 * next page; a call with initial false then adds to what is held. The hunt page works from its own
 * huntReport, which must be set before InitUIData runs because its list renderers read it by
 * index.
 */
#include "mail/merged_reports.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "mail/mail_home_view.h"
#include "mail/param_keys.h"
#include "rules/mail_common.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::mail {
namespace {

// Paging stops only above this number, so a list of exactly 500 can still ask for one more page,
// and the last page may take the list past it.
constexpr size_t kMostReports = 500;
constexpr size_t kFitNameLetters = 12;
constexpr float kLeastShownPercent = 0.01f;

std::string Place(const std::string& kingdom, int32_t xy) {
  return "<u>" + GameUtils::xy2StringKingdom(kingdom, xy) + "</u>";
}

// The handler outlives this call, so it captures copies of kingdom and xy, not the references
// passed in. Stopping propagation keeps a tap on the place from also counting as a tap on whatever
// contains the text.
void TapToPlace(toolkit::RichText& text, Object* owner, const std::string& kingdom, int32_t xy) {
  text.SetText(Place(kingdom, xy));
  text.onClick.Set(owner, [kingdom, xy](toolkit::EventContext& event) {
    event.StopPropagation();
    GoToPlace(kingdom, xy);
  });
}

// Two decimals, cut down, and never under a hundredth.
float ShownPercent(float percent) {
  // 12.349 becomes 1234 after the floor and shows as 12.34, while 0.004 floors to 0 and is raised
  // to 0.01. An exact 0 is raised too, so a caller that wants 0 shown has to put it back itself,
  // as InitMonsterUI does for the monster's remaining share.
  return std::max(kLeastShownPercent, std::floor(100 * percent) / 100);
}

}  // namespace

// Sorts the caller's vector in place: resources first, then materials, then the rest. The sort is
// stable, so things of one group keep the order they came in, and a tid found in both tables
// counts as a resource. Entries must not be null.
void SortRule(std::vector<Ptr<proto::ThingInfo>>& things) {
  std::ranges::stable_sort(things, {}, [](const Ptr<proto::ThingInfo>& thing) {
    if (Config::ResourceHash().Contains(thing->tid)) return 0;
    if (Config::MaterialHash().Contains(thing->tid)) return 1;
    return 2;
  });
}

// The rows.

void UIGatherItem::InitData(const Ptr<proto::CollectReport>& report) {
  // UIMergeContent already keeps null reports out of reportSet, so rows filled from the merged
  // list do not stop here.
  if (!report) return;
  TapToPlace(positionTxt, this, report->kingdom, report->xy);
  timeTxt.SetText(GameUtils::FormatDateTimeLocal(report->time));
  const auto& name = Config::WorldResourceNameHash().Find(report->resourceId);
  // A resource id that the table lacks leaves the name blank, but the level is still shown.
  PosNameTxt.SetText(
      Format("{0} {1}", GameUtils::FormatLevel(report->resourceLevel), name ? name->Name : ""));
  newTips.SetVisible(report->unRead);
  PlaceTimeLabel(this, header, timeTxt, newTips);
  // The renderer looks things up by index through this member, so it has to be replaced before the
  // item count is set.
  thingList = report->things;
  resList.SetRenderer<UIThingItem>(this, [this](int index, UIThingItem& row) {
    row.InitData(thingList[index]->tid, thingList[index]->number, false);
  });
  resList.SetNumItems(thingList.size());
}

// Length is counted in UTF-16 units: a name of 12 passes unchanged, and one of 13 becomes its
// first 12 followed by three dots.
std::string UITransportItem::FitName(const std::string& name) {
  if (Utf16Length(name) <= static_cast<int>(kFitNameLetters)) return name;
  return Utf16Substring(name, 0, kFitNameLetters) + "...";
}

void UITransportItem::InitData(const Ptr<proto::TransportReport>& report) {
  if (!report) return;
  timeTxt.SetText(GameUtils::FormatDateTimeLocal(report->time));
  newTips.SetVisible(report->unRead);
  PlaceTimeLabel(this, header, timeTxt, newTips);
  // The row names the other party: the target when the player sent the transport, otherwise the
  // sender. otherUid follows the same choice, so the name and the profile it opens belong
  // together.
  if (report->sendUid == Data::User()->uid) {
    transportState.Select("toOther");
    // The name is shortened before it is escaped; the other way round, the cut could fall inside
    // an escape sequence and leave broken markup.
    PlayerNameTxt.SetText(LocaleText(LocaleKey::Mail_transportToOther,
                                     toolkit::EscapeMarkup(FitName(report->targetName))));
    otherUid = report->targetUid;
  } else {
    transportState.Select("toMe");
    PlayerNameTxt.SetText(LocaleText(LocaleKey::Mail_transportToMe,
                                     toolkit::EscapeMarkup(FitName(report->sendName))));
    otherUid = report->sendUid;
  }
  // A lord the report does not name has no profile: a uid of 0 would open the player's own.
  const int64_t uid = otherUid;
  PlayerNameTxt.onClick.Set(this, [uid](toolkit::EventContext& event) {
    event.StopPropagation();
    if (uid >= 1) OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
  // A row can be filled again with another report, so both lists are emptied before the success
  // check; otherwise the amounts below would be appended to the earlier report's.
  ridList.clear();
  numList.clear();
  if (!report->success) {
    infoState.Select("fail");
    resList.SetNumItems(0);
    return;
  }
  infoState.Select("notFail");
  // The parts alternate between id and amount. With "a,500,b,0,c" only a with 500 is kept: b has a
  // zero amount, and the last c has no partner, which the i + 1 bound leaves out. An amount that
  // does not parse counts as 0 and is skipped as well. Both lists grow together, so one index
  // serves for both.
  const auto parts = CommaList(report->resource);
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const int64_t amount = ParseLong(parts[i + 1]).value_or(0);
    if (amount == 0) continue;
    ridList.push_back(parts[i]);
    numList.push_back(amount);
  }
  resList.SetRenderer<UIResourceItem>(this, [this](int index, UIResourceItem& row) {
    row.InitData(ridList[index], numList[index], false);
  });
  resList.SetNumItems(numList.size());
}

void UIBeScoutedItem::InitData(const Ptr<proto::BeScoutReport>& report) {
  if (!report) return;
  const std::string place = MailCommon::GetMapName(report->mapType);
  PosNameTxt.SetText(place);
  TapToPlace(positionTxt, this, report->kingdom, report->xy);
  timeTxt.SetText(GameUtils::FormatDateTimeLocal(report->time));
  newTip.SetVisible(report->unRead);
  PlaceTimeLabel(this, header, timeTxt, newTip);
  // With a reason set, the row shows only that reason's text; the sentence naming the place is
  // written just for a report without one.
  if (report->reason != proto::Reason::NO_REASON) {
    infoState.Select("fail");
    shortMsg.SetText(MailCommon::GetReason(report->reason));
  } else {
    infoState.Select("notFail");
    const bool castle = report->mapType == proto::BeScoutReport::MapType::MAP_TYPE_UNION_CASTLE;
    scoutPlaceTxt.SetText(LocaleText(
        castle ? LocaleKey::Mail_beScoutedUnionCastle : LocaleKey::Mail_scoutedBy, place));
  }
  if (report->uid < 1) {
    iconState.Select("unknow");
  } else {
    iconState.Select("know");
    playerIcon.InitWithLeader(report->leader, report->profileFrame);
  }
  userNameTxt.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo("", report->unionTag, report->name, false)));
  const int64_t uid = report->uid;
  playerIcon.onClick.Set(this, [uid](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
}

// The type chooses both the visible part and the alternative read from the variant. get_if gives
// null when the report is of another kind, so a mismatch fills nothing instead of throwing, and so
// does an empty type.
void UIMergeReportItem::InitData(const std::string& type, const MergedReport& report) {
  typeControl.Select(type);
  if (type == "gather") {
    if (const auto* gather = std::get_if<Ptr<proto::CollectReport>>(&report)) {
      gatherItem.InitData(*gather);
    }
  } else if (type == "beScout") {
    if (const auto* scouted = std::get_if<Ptr<proto::BeScoutReport>>(&report)) {
      beScoutItem.InitData(*scouted);
    }
  } else if (type == "transport") {
    if (const auto* transport = std::get_if<Ptr<proto::TransportReport>>(&report)) {
      transportItem.InitData(*transport);
    }
  }
}

// The merged list.

std::string UIMergeContent::RowPage() const {
  const auto& ids = Config::ReportIds();
  // The conditional yields a temporary string, whose life this reference extends to the end of the
  // function. Without a mail the kind is empty.
  const std::string& kind = outLineMail ? outLineMail->mailTypeId : "";
  if (kind == ids.CollectReportId) return "gather";
  if (kind == ids.BeScoutReportId || kind == ids.OccupyBeScoutReportId) return "beScout";
  if (kind == ids.TransportReportId || kind == ids.BeTransportReportId) return "transport";
  return "";
}

// The first page empties the set and scrolls back to the top. Later pages keep both the reports
// held and the reader's position.
void UIMergeContent::InitData(const proto::GetMailContentResp& reply,
                              const Ptr<proto::OutlineMail>& outline, bool initial) {
  outLineMail = outline;
  if (initial) {
    reportSet.clear();
    mergeList.GetScrollPane().ScrollToStart();
  }
  const std::string page = RowPage();
  // try_emplace ignores an id already held, so overlapping pages add no duplicates: 20 held plus a
  // page of 20 that repeats one makes 39. The report held first stays, even if the later copy
  // differs. The lambda is generic because the three reply lists have different element types.
  const auto hold = [this](const auto& reports) {
    for (const auto& report : reports) {
      if (report) reportSet.try_emplace(report->id, report);
    }
  };
  if (page == "gather") hold(reply.collectReport);
  if (page == "beScout") hold(reply.beScoutReport);
  if (page == "transport") hold(reply.transportReport);
  totalNum = reply.totalNumber;
  // The next page starts at the count of distinct reports, not at the sum of the page sizes
  // received.
  startIndex = static_cast<int32_t>(reportSet.size());

  shown_.clear();
  // Rows need access by index, so the set is copied into a vector, walked from its end to give the
  // reverse of its key order.
  for (auto it = reportSet.rbegin(); it != reportSet.rend(); ++it) shown_.push_back(it->second);
  mergeList.SetVirtual();
  mergeList.SetRenderer<UIMergeReportItem>(this, [this, page](int index, UIMergeReportItem& row) {
    if (index < static_cast<int>(shown_.size())) row.InitData(page, shown_[index]);
  });
  mergeList.SetNumItems(shown_.size());
  // The scroll handler reads the current members whenever it runs, so binding it once serves every
  // later fill.
  if (!pagingBound_) {
    pagingBound_ = true;
    mergeList.GetScrollPane().onScroll.Set(this, &UIMergeContent::Paging);
  }
  result.SetType(page == "gather"      ? MailTitleJpg::GATHER
                 : page == "transport" ? MailTitleJpg::TRANSPORT
                                       : MailTitleJpg::SCOUT,
                 false);
}

void UIMergeContent::Paging() {
  if (static_cast<int32_t>(reportSet.size()) >= totalNum || reportSet.size() > kMostReports) return;
  const auto home = GetCurrentView<MailHomeView>();
  if (!home || !outLineMail) return;
  const int firstRow = mergeList.GetFirstChildInView();
  const int held = static_cast<int>(reportSet.size());
  // With 40 reports held and a FindMailPageNumber of 20, the limit is 40 - 10 = 30, so the next
  // page is asked for once row 31 is the first in view. A negative first row asks as well.
  if (firstRow > held - Config::Constants().FindMailPageNumber / 2 || firstRow < 0) {
    // Pages count from the reports held, as the outlines do.
    home->FetchContentFromServer(outLineMail, startIndex);
  }
}

// The hunt.

void UIMonsterBattleContent::InitData(const proto::GetMailContentResp& reply,
                                      const proto::OutlineMail& outline) {
  GetScrollPane().ScrollToStart();
  outLineMail = outline;
  newTips.SetVisible(outline.unRead != 0);
  // An empty report replaces the previous one before the reply is checked, so the early return
  // leaves no old hunt in huntReport.
  huntReport = MakePtr<proto::HuntReport>();
  if (reply.huntReport.empty() || !reply.huntReport.front()) return ShowNoReport();
  // The page takes its own copy of the report, so the sorting done in InitUIData and
  // InitSodierList does not reorder the lists in the reply.
  huntReport = MakePtr(*reply.huntReport.front());
  InitUIData();
}

std::string UIMonsterBattleContent::ValidAttackText(int32_t validDamageBoost) {
  // The number is coloured before the percent format is applied, so whatever that format adds lies
  // outside the colour tags.
  return LocaleText(
      LocaleKey::Report_monsterValidAttack,
      GameUtils::FormatPercent(Format("[color=#38a800]{0}[/color]", validDamageBoost)));
}

// A reply without its report shows nothing of the mail shown before.
void UIMonsterBattleContent::ShowNoReport() {
  result.SetType(MailTitleJpg::HUNT, false);
  infoState.Select("fail");
  shortMsg.SetText("");
  monsterNameTxt.SetText("");
  positionTxt.SetText("");
  // Without this, tapping the text would still lead to the place of the hunt shown before.
  positionTxt.onClick.Clear();
  timeTxt.SetText(GameUtils::FormatDateTimeLocal(outLineMail.time));
  PlaceTimeLabel(this, header, timeTxt, newTips);
}

void UIMonsterBattleContent::InitUIData() {
  auto& report = *huntReport;
  // An empty monster takes the place of a missing one, so the code below can read its fields
  // without checking for null.
  const auto monsterRecord = report.monster ? report.monster : MakePtr<proto::BMonster>();
  result.SetType(MailTitleJpg::HUNT, true);
  const int64_t groupId = outLineMail.groupId;
  const int32_t level = monsterRecord->level;
  const int32_t boost = report.batterDamageBoost;
  result.replayButton.onClick.Set(this, [groupId, level, boost] {
    SendCommand(CommandType::BATTLE_DETAIL, {{kGroupId, groupId},
                                             {kWarType, WarSceneLogic::WarType::HUNT},
                                             {kMonsterLevel, level},
                                             {kHuntBoost, boost}});
  });
  timeTxt.SetText(GameUtils::FormatDateTimeLocal(outLineMail.time));
  PlaceTimeLabel(this, header, timeTxt, newTips);
  const auto& row = Config::MonsterHash().Find(monsterRecord->mid);
  monsterNameTxt.SetText(row ? row->Name : "");
  // The monster is named from the tables in the player's language; the server's text is in the
  // language of the moment the report was filed.
  const std::string place = MailCommon::HuntPlace(report, outLineMail.fromWhere);
  positionTxt.SetText("<u>" + toolkit::EscapeMarkup(place) + "</u>");
  const std::string kingdom = report.kingdom;
  const int32_t xy = report.xy;
  positionTxt.onClick.Set(this, [kingdom, xy](toolkit::EventContext& event) {
    event.StopPropagation();
    GoToPlace(kingdom, xy);
  });
  if (report.reason != proto::Reason::NO_REASON) {
    infoState.Select("fail");
    // The replay click was bound above whatever the outcome, so this path has to hide the button.
    // It also returns before InitMonsterUI, so the title stays the plain hunt one.
    result.HideReplayButton();
    shortMsg.SetText(MailCommon::GetReason(report.reason));
    return;
  }
  infoState.Select("notFail");
  bonusState.Select(report.damageBonus > 0 ? "show" : "hide");
  damageCountTxt.SetText(
      GameUtils::FormatPlus(GameUtils::FormatPercent(Format("{0}", report.damageBonus))));
  // The boost is a multiplier, so a value of 1 changes nothing and its tip is hidden; 3 shows as
  // ×3.
  criticalTip.SetVisible(report.batterDamageBoost > 1);
  criticalValue.SetText("×" + std::to_string(report.batterDamageBoost));
  validAttackDesc.SetText(ValidAttackText(report.validDamageBoost));
  dragonGp.SetVisible(static_cast<bool>(report.dragon));
  if (report.dragon) {
    dragonIcon.InitWithGid(report.dragon->gid);
    dragonLevel.SetText(GameUtils::FormatLevel(report.dragon->level));
  }

  const bool firstKilled = !report.firstKillThings.empty();
  firstKill.Select(firstKilled);
  // Sorting comes before the list is filled because the cells index into this same vector. They
  // reach it through the huntReport member, since the local report reference ends with this
  // function and the renderer can be called later.
  SortRule(report.firstKillThings);
  firstKillRewardList.SetRenderer<UIThingItem>(this, [this](int index, UIThingItem& cell) {
    const auto& thing = *huntReport->firstKillThings[index];
    cell.InitData(thing.tid, thing.number, false);
  });
  firstKillRewardList.SetNumItems(report.firstKillThings.size());
  SortRule(report.things);
  rewardList.SetRenderer<UIThingItem>(this, [this](int index, UIThingItem& cell) {
    const auto& thing = *huntReport->things[index];
    cell.InitData(thing.tid, thing.number, false);
  });
  rewardList.SetNumItems(report.things.size());
  // A hunt that won nothing shows no rewards' heading over an empty well.
  rewardGp.SetVisible(!report.things.empty());

  heroState.Select(report.heros.empty() ? "noHero" : "hero");
  heroList.SetRenderer<UIHeroIcon>(this, [this](int index, UIHeroIcon& icon) {
    const auto& hero = *huntReport->heros[index];
    icon.InitWithDesignedHero(hero.hid, hero.level, hero.star,
                              UICommon::FormatQuality(static_cast<int>(hero.quality)));
    icon.SetHState(hero.isLeader ? "leader" : "none");
  });
  heroList.SetNumItems(report.heros.size());

  myUser.InitSelf();
  myUsername.SetText(toolkit::EscapeMarkup(Data::User()->name));
  // Replaces the title chosen at the top, since only the monster's remaining share tells a win
  // from a loss.
  InitMonsterUI(*monsterRecord);
  InitSodierList();
}

void UIMonsterBattleContent::InitMonsterUI(const proto::BMonster& record) {
  const auto& row = Config::MonsterHash().Find(record.mid);
  // A monster missing from the table is treated as not normal.
  const bool normal = row && row->IsNormal == 1;
  if (normal) {
    // A normal monster's picture is looked up under its id less 1000, so 21005 would use 20005. An
    // id that is not a number is used as it stands.
    const auto id = ParseLong(record.mid);
    monster.InitWithMonster(id ? std::to_string(*id - 1000) : record.mid);
  } else {
    monster.InitWithMonster(record.mid);
  }
  for (auto* widget :
       std::initializer_list<toolkit::Widget*>{&validAttackDesc, &ProgP, &dmGp, &descGp}) {
    widget->SetVisible(!normal);
  }
  monsterLevel.SetText(GameUtils::FormatLevel(record.level));
  monsterProgress.SetProgress(record.leftPercent, 100);
  const float damage = ShownPercent(record.damagePercent);
  float left = ShownPercent(record.leftPercent);
  // The test uses the raw share, not the rounded one. A normal monster left with 0.004 percent is
  // a loss shown as 0.01, while exactly 0 is a win, and left is set back to 0 because ShownPercent
  // raised it to 0.01.
  if (record.leftPercent != 0) {
    result.SetType(normal ? MailTitleJpg::LOSE : MailTitleJpg::HUNT, true);
  } else {
    result.SetType(normal ? MailTitleJpg::WIN : MailTitleJpg::HUNT, true);
    left = 0;
  }
  damageTxt.SetText(GameUtils::FormatPercent(Format("{0:F2}", damage)));
  pbValueTxt.SetText(GameUtils::FormatPercent(Format("{0:F2}", left)));
}

void UIMonsterBattleContent::InitSodierList() {
  auto& soldiers = huntReport->playerSoldiers;
  std::ranges::stable_sort(soldiers, CustomBPlayerSoldiderCompare);
  soldierList.SetRenderer<UISoldierInfoItem>(this, [this](int index, UISoldierInfoItem& row) {
    const auto& soldier = *huntReport->playerSoldiers[index];
    row.soldierIcon.InitWithSid(soldier.sid);
    // totalCount takes the survivors and loseCount the wounded; the dead appear only as the sum in
    // the tip below.
    row.totalCount.SetText(GameUtils::FormatThousandNumber(soldier.survive));
    row.loseCount.SetText(GameUtils::FormatThousandNumber(soldier.wounded));
  });
  soldierList.SetNumItems(soldiers.size());
  // The dead are those neither surviving nor wounded: 1000 sent, 700 surviving and 250 wounded
  // leave 50. Widening the first operand makes the whole subtraction run in 64 bits. A sum below 1
  // empties and hides the tip.
  int64_t dead = 0;
  for (const auto& soldier : soldiers)
    dead += int64_t{soldier->original} - soldier->survive - soldier->wounded;
  deadSoldierTip.SetText(dead >= 1 ? CountText(LocaleKey::MonsterBattle_deadSoldier, dead,
                                               GameUtils::FormatThousandNumber(dead))
                                   : "");
  deadSoldierTip.SetVisible(dead >= 1);
}

}  // namespace torvane::mail

/*
 * Fills the screens around the dragon hunt: the entry, the hero choice, the result and the title
 * rules. A parameter bag carries the choices forward: the entry adds the event's end time, the
 * hero choice adds the hero and the medal rate and sends the bag with the command that enters the
 * game. The result works only from the arguments it is opened with and from config, while the
 * other screens also read the shared Data store. The hunt log there describes a single event, so
 * its counts and hero ids apply only when its event id matches the screen's.
 */
#include "activity/hunt/hunt_views.h"

#include <algorithm>
#include <cmath>

#include "activity/hunt/param_keys.h"
#include "activity/param_keys.h"
#include "activity/point_widgets.h"
#include "activity/rank_views.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/msg_id.h"
#include "rules/bag_common.h"
#include "rules/sort_orders.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

using EventState = proto::CommonEvent::EventState;

// Also bounds the ids that the result builds by appending one digit to a fixed prefix.
constexpr int kDragonKinds = 4;
// Counted in seconds, despite the name, and compared with <=: with 119 seconds left a start is
// refused, with 120 it goes through.
constexpr int kLastMinutes = 119;

struct EnterArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string eid = Read(kEid);
  int64_t eventId = Read(kEventId);
  Params bag = HandOn();
};

struct HeroArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  int32_t endTime = Read(kEndTime);
  int64_t eventId = Read(kEventId);
  Params bag = HandOn();
};

struct ResultArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  // A hunt's end writes them all; without them the result counts nothing.
  std::map<std::string, int> scoreDic = Read(kScoreDic, {});
  std::vector<TitleConfig> titleConfigs = Read(kTitleConfigs, {});
  float medalScaleRate = Read(kMedalScaleRate, 0);
  int32_t medalKillCount = Read(kMedalKillCount, 0);
  int32_t medalTitleCount = Read(kMedalTitleCount, 0);
  Params bag = HandOn();
};

void ShowMedalInfo(Object* owner, toolkit::Widget& at) {
  SinglePopupV(CreateThingInfo(owner, Config::ResourceIds().DragonMedalId), at);
}

}  // namespace

// The log may still describe an earlier event; its number then says nothing about this one and
// counts as zero.
int UsedHunts(const proto::HuntDragonLog& log, int64_t eventId) {
  return log.eventId == eventId ? log.number : 0;
}

// Returns the bonus share, not the full multiplier: 0.51 means 51% more medals. Quality weighs
// most through its power of 4.5, level counts linearly, and a hero with no stars gets no bonus at
// all.
float HeroMedalScaleRate(const proto::Hero& hero, float heroRate) {
  const float quality = static_cast<float>(hero.quality);
  // The float division matters: with integers every star count below 5 would become 0. Three stars
  // give 0.6, squared to 0.36 of the full rate.
  const float star = static_cast<float>(hero.star) / 5.f;
  // For quality 4, level 100, 5 stars and a heroRate of 10: 512 * 100 * 1 / 1000000 * 10 = 0.512,
  // which is rounded below to 0.51.
  const float rate = std::pow(quality, 4.5f) * static_cast<float>(hero.level) * (star * star) /
                     1000000.f * heroRate;
  // Rounded to two decimals so that the figure on the hero's cell, which has two as well, is the
  // one the medals are computed with.
  return static_cast<float>(RoundToInt(rate * 100.f)) / 100.f;
}

// The entry.

void DragonTrainerActivityEnterView::BeforeData() {
  // Gathered once here; SetData later only asks whether the player owns one of them.
  for (const auto& goods : Config::GoodsHash()) {
    if (goods->IndirectUseType.has_value() && goods->IndirectUseType == "huntingDragon") {
      goodsUseList.push_back(goods);
    }
  }
  medalId = Config::ResourceIds().DragonMedalId;
  UI->medalIcon.InitWithTid(medalId);
  UI->bigMedalIcon.InitWithLargeResource(medalId);
  const auto args = ReadArgs<EnterArgs>();
  // Both ids must be set before SetCommonEvent, which looks the event up by them when it is given
  // null.
  activityId = args.eid;
  eventId = args.eventId;
  bag_ = args.bag;
  SetCommonEvent(Data::GetCommonEventById(eventId, activityId));
  _cfgEvent = Config::EventHash()[activityId];
  UI->backImg.SetIcon(UIUitls::LoadJpg("activity/inside", _cfgEvent->InnerImage));
  UI->titleLabel.SetText(Format("[color=#ffffff,#ffda78]{0}[/color]", _cfgEvent->Title));
}

// Sets endTime as the target of the countdown, whose meaning follows the state: the opening while
// the event is upcoming, the close while it runs, and 0 for no countdown. A null instance is
// looked up again, and if there is still none the timer is hidden.
void DragonTrainerActivityEnterView::SetCommonEvent(Ptr<proto::CommonEvent> instance) {
  if (!instance) instance = Data::GetCommonEventById(eventId, activityId);
  if (!instance) {
    endTime = 0;
    UI->timeGp.SetVisible(false);
    return;
  }
  switch (instance->state) {
    case EventState::STATE_UPCOMING:
      UI->timeGp.SetVisible(true);
      UI->state.Select("upcoming");
      // Before the event opens the countdown runs towards its start, so the start time stands in
      // endTime.
      endTime = instance->startTime;
      break;
    case EventState::STATE_START:
      UI->timeGp.SetVisible(true);
      UI->state.Select("start");
      endTime = instance->endTime;
      break;
    case EventState::STATE_END:
      UI->timeGp.SetVisible(false);
      UI->state.Select("end");
      endTime = 0;
      break;
    // Any other state leaves the timer, the selected page and endTime as they were.
    default:
      break;
  }
}

void DragonTrainerActivityEnterView::UpdateCommonEvent() {
  const auto instance = Data::GetCommonEventById(eventId, activityId);
  // An event that has vanished closes the screen; passing the null on would only hide the timer.
  if (!instance) return CloseMySelf();
  SetCommonEvent(instance);
}

void DragonTrainerActivityEnterView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &DragonTrainerActivityEnterView::UpdateCommonEvent});
  }
  SetData();
}

void DragonTrainerActivityEnterView::SetData() {
  const auto log = Data::HuntDragonLog();
  const int times = Config::Constants().HuntingDragonTimes;
  // With 5 hunts allowed and 3 used in this event 2 are left; a log of another event leaves all 5.
  const int left = times - UsedHunts(*log, eventId);
  UI->timesLabel.SetText(UIUitls::OfLimit(std::to_string(left), std::to_string(times)));
  UIUitls::Set(UI->userMaxMedalNum, log->eventId == eventId ? log->maxMedalNumber : 0);
  UIUitls::Set(UI->medalNumLabel, Data::UserResource()->dragonMedal);
  // Hidden first and shown again only when no hunt is left and the player owns an item that grants
  // more.
  UI->addTimesBtn.SetVisible(false);
  if (left < 1) {
    UI->addTimesBtn.SetVisible(std::ranges::any_of(
        goodsUseList, [](const auto& goods) { return BagCommon::GoodsIsOwned(goods->Id); }));
  }
  // In the next frame, when the screen that is opening stands on the stack to hear the reply.
  toolkit::Timers::CallLater(
      {this, [] { SendCommand(CommandType::SEND_OPEN_TRAIN_DRAGON_ACTIVITY); }});
}

void DragonTrainerActivityEnterView::TimeProgress() {
  const int left = endTime - GameUtils::NowUTC();
  // An endTime of 0 means there is nothing to count. Once the moment has passed the label keeps
  // its last text until the state changes.
  if (endTime >= 1 && left >= 0) {
    UI->time.SetText(
        Format("[size=20][color=#7bff00]{0}[/color][/size]", GameUtils::FormatLeftTime(left)));
  }
}

// Null means that there is no star: the stored one is dropped too, so that a click on the star's
// area no longer opens the former holder's card.
void DragonTrainerActivityEnterView::GetWeekStar(const proto::RankPerson* weekStar) {
  if (!weekStar) {
    rankStar.reset();
    UI->resuitControl.Select("no");
    return;
  }
  rankStar = *weekStar;
  UI->resuitControl.Select("yes");
  UI->userModel.InitWithHid(weekStar->leader, true);
  UI->userNameLabel.SetText(
      GameUtils::UserNameInfo(weekStar->kingdom, weekStar->tag, weekStar->name));
}

void DragonTrainerActivityEnterView::LoadUserInfoWithName(int64_t uid, const std::string& name) {
  OpenPlayerCard(this, uid, name);
}

void DragonTrainerActivityEnterView::OnStart() {
  // This also refuses when endTime is 0, after the event has ended or was not found, since the
  // difference is then far below zero.
  if (endTime - GameUtils::NowUTC() <= kLastMinutes) {
    return PlainTips(LocaleText(LocaleKey::HuntDragon_willClose), TIPSICON::ALERT);
  }
  if (UsedHunts(*Data::HuntDragonLog(), eventId) >= Config::Constants().HuntingDragonTimes) {
    return PlainTips(LocaleText(LocaleKey::HuntDragon_timesNotEnough), TIPSICON::ALERT);
  }
  // Handed on so that the hero choice can repeat the time check without looking up the event.
  bag_.Set(kEndTime, endTime);
  OpenWindow(ViewId::DragonTrainerActivityHeroView, bag_);
}

void DragonTrainerActivityEnterView::Handle() {
  UI->startButton.onClick.Set(this, &DragonTrainerActivityEnterView::OnStart);
  UI->medalClickArea.onClick.Set(this, [this] { ShowMedalInfo(this, UI->medalIcon); });
  UI->bigMedalIcon.onClick.Set(this, [this] { ShowMedalInfo(this, UI->bigMedalIcon); });
  UI->detailButton.onClick.Set(this, [this] {
    if (_cfgEvent) PlainPopup(_cfgEvent->Detail, UI->detailButton);
  });
  UI->rankButton.onClick.Set(this, [this] {
    // These keys stay in bag_, so a hero choice opened afterwards is given them as well.
    bag_.Set(kAllServer, true);
    bag_.Set(kRankType, std::string("dragonHunt"));
    bag_.Set(kRankListType, RankListType::PERSON_LIST);
    OpenFull(ViewId::EventRankView, bag_);
  });
  UI->ruleButton.onClick.Set(this, [] { OpenFull(ViewId::DragonTrainerActivityRuleView); });
  UI->starClickArea.onClick.Set(this, [this] {
    if (rankStar) LoadUserInfoWithName(rankStar->uid, rankStar->name);
  });
  UI->addTimesBtn.onClick.Set(
      this, [] { OpenWindow(ViewId::BuffGoodsListView, {{kType, std::string("dragonTimes")}}); });
}

// The hero choice.

void UIHeroItem::SetData(const config::Hero& row, const Ptr<proto::Hero>& hero, bool isNew) {
  configHero = Config::HeroHash()[row.Id];
  dataHero = hero;
  heroIcon.InitWithHero(*hero);
  // Cleared before the search, because the cell may have shown another hero who was used.
  isUsed.Select("false");
  hasUsed = false;
  // For a new event the log's hero ids belong to an earlier one, so every hero is free again.
  if (!isNew) {
    for (const auto& part : Split(Data::HuntDragonLog()->heroIds, ',')) {
      // Whole parts are compared, so id 12 does not match an entry of 112.
      if (part == std::to_string(hero->id)) {
        isUsed.Select("true");
        hasUsed = true;
      }
    }
  }
  // The label's first text is the pattern with the placeholder. It is kept because SetText
  // overwrites it, and a second call would find no placeholder to fill.
  if (template_.empty()) template_ = descLabel.GetText();
  if (!hasUsed) {
    medalScaleRate = HeroMedalScaleRate(*hero, Config::Constants().HuntingDragonHeroRate);
    // Shown as a multiplier: a rate of 0.51 reads 1.51.
    descLabel.SetText(Format(template_, Format("{0:N2}", medalScaleRate + 1)));
  }
  const auto highlight = [this] {
    const auto& pressed = GetController("button");
    heroIcon.GetChild("highLight").SetVisible(pressed.Is("down"));
  };
  GetController("button").onChanged.Set(this, highlight);
  // Run once by hand, as the handler fires only on a change and the highlight must match the
  // button from the start.
  highlight();
}

void DragonTrainerActivityHeroView::BeforeData() {
  const auto args = ReadArgs<HeroArgs>();
  endTime = args.endTime;
  eventId = args.eventId;
  bag_ = args.bag;
  isNew = eventId != Data::HuntDragonLog()->eventId;
  UI->heroList.SetRenderer<UIHeroItem>(this, &DragonTrainerActivityHeroView::RenderHeroListItem);
  // A click only remembers the choice; even a used hero can be picked, and the start button does
  // the refusing.
  UI->heroList.OnClickItem<UIHeroItem>(this, [this](int, UIHeroItem& item) {
    hasUsed = item.hasUsed;
    medalScaleRate = item.medalScaleRate;
    selectDataHero = item.dataHero;
  });
  // try_emplace keeps the first hero found for a hid and ignores later ones.
  for (const auto& hero : Data::Heros()) heroDict.try_emplace(hero->hid, hero);
  // Only heroes that are both in config and owned enter the list, so the lookups in
  // RenderHeroListItem find their entries.
  for (const auto& hid : Config::HeroHash().Keys()) {
    if (heroDict.contains(hid)) heroHashKeys.push_back(hid);
  }
  // Stable, so heroes that compare equal keep their config order. It has to come before
  // SetNumItems, since the rows are drawn by position in this list.
  std::ranges::stable_sort(heroHashKeys, CustomHidCompare);
  UI->heroList.SetNumItems(heroHashKeys.size());
}

void DragonTrainerActivityHeroView::RenderHeroListItem(int index, UIHeroItem& item) {
  const std::string& hid = heroHashKeys.at(index);
  item.SetData(*Config::HeroHash()[hid], heroDict.at(hid), isNew);
}

void DragonTrainerActivityHeroView::Handle() {
  UI->startButton.onClick.Set(this, [this] {
    // Checked again because time goes on while the player chooses.
    if (endTime - GameUtils::NowUTC() <= kLastMinutes) {
      return PlainTips(LocaleText(LocaleKey::HuntDragon_willClose), TIPSICON::ALERT);
    }
    // Must stay ahead of the lines that read selectDataHero->id, which need a chosen hero.
    if (!selectDataHero) {
      return PlainTips(LocaleText(LocaleKey::HuntDragon_selectHeroFirst), TIPSICON::ALERT);
    }
    if (hasUsed) {
      return PlainTips(LocaleText(LocaleKey::HuntDragon_heroHasBeenFight), TIPSICON::ALERT);
    }
    bag_.Set(kHuntHeroId, selectDataHero->id);
    bag_.Set(kMedalScaleRate, medalScaleRate);
    bag_.Set(kSelectDataHero, selectDataHero);
    SendCommand(CommandType::SEND_ENTER_TRAIN_DRAGON_GAME, bag_);
  });
}

// The result.

int DragonTrainerActivityResultView::BonusMedals(int medalKillCount, float medalScaleRate) {
  // Rounds down: 37 medals from kills at a rate of 0.51 make 18.87, so the bonus is 18.
  return FloorToInt(static_cast<float>(medalKillCount) * medalScaleRate);
}

void UIDragonTrainerResultIcon::SetData(int index, const std::map<std::string, int>& kills) {
  // Index 0 gives 82310001 and index 3 gives 82310004. The id is translated to the hunt's own
  // name, which is the key of the kills.
  const std::string configId = "8231000" + std::to_string(index + 1);
  const auto hunt = configTrainDict().find(configId);
  if (hunt == configTrainDict().end()) return;
  icon.InitWithHunt(hunt->second);
  const auto killed = kills.find(hunt->second);
  // A kind without kills has no entry and shows 0.
  UIUitls::Set(title, killed == kills.end() ? 0 : killed->second);
}

void DragonTrainerActivityResultView::BeforeData() {
  medalId = Config::ResourceIds().DragonMedalId;
  UI->medalIcon.InitWithTid(medalId);
  const auto args = ReadArgs<ResultArgs>();
  // Stored before SetNumItems below, as the renderer takes its counts from scoreDic.
  scoreDic = args.scoreDic;
  titleConfigs = args.titleConfigs;
  hasTitle = !titleConfigs.empty();
  UI->detailButton.SetVisible(hasTitle);
  UI->needList.SetRenderer<UIDragonTrainerResultIcon>(
      this, &DragonTrainerActivityResultView::RenderDragonListItem);
  UI->needList.SetNumItems(kDragonKinds);
  const int kills = args.medalKillCount;
  const int bonus = BonusMedals(kills, args.medalScaleRate);
  const int titles = args.medalTitleCount;
  // The hero's rate raises only the medals from kills; titles are added unscaled. With 37 from
  // kills, a bonus of 18 and 10 from titles the total is 65.
  UIUitls::Set(UI->medalNumLabel, kills + bonus + titles);
  UIUitls::Set(UI->killNumLabel, kills);
  UIUitls::Set(UI->buffNumLabel, bonus);
  UIUitls::Set(UI->titleNumLabel, titles);
}

void DragonTrainerActivityResultView::RenderDragonListItem(int index,
                                                           UIDragonTrainerResultIcon& item) {
  item.SetData(index, scoreDic);
}

void DragonTrainerActivityResultView::Handle() {
  UI->detailButton.onClick.Set(this, [this] {
    if (!hasTitle) return;
    // The popup has a row type of its own, so only the name and the award are carried over.
    std::vector<UIPointRulesPop::TitleConfig> rows;
    for (const auto& title : titleConfigs) rows.push_back({title.titleName, title.awardCount});
    Popup(toolkit::Create<UIPointRulesPop>(this).Init(rows), UI->detailButton);
  });
  UI->medalIcon.onClick.Set(this, [this] { ShowMedalInfo(this, UI->medalIcon); });
}

void DragonTrainerActivityResultView::OnClose() {
  IView::OnClose();
  // The hunt may still be open beneath its result, so leaving the result closes it too. It can
  // also be gone already, hence the check.
  const auto hunt = GetOpenedView<DragonTrainerActivityView>();
  if (hunt && hunt->IsViewAvailable()) hunt->CloseMySelf();
}

// The title rules.

void UIHuntTitleItem::SetData(int index,
                              const std::vector<Ptr<const config::HuntingDragonTitle>>& rows) {
  const auto& row = *rows.at(index);
  titleName.SetText(row.Name);
  medalIcon.InitWithTid(Config::ResourceIds().DragonMedalId);
  UIUitls::Set(medalNumLabel, row.DragonMedal);
  std::vector<std::string> hunts;
  for (const auto& id : Split(row.DragonIds, ',')) {
    const auto hunt = configTrainDict().find(Trim(id));
    // An unknown id still adds an empty name, because each dragon is paired with its number by
    // position and a skipped entry would shift the rest.
    hunts.push_back(hunt == configTrainDict().end() ? "" : hunt->second);
  }
  const auto numbers = Split(row.Numbers, ',');
  needList.SetRenderer<UIDragonTrainerRuleIcon>(
      this, [hunts, numbers](int j, UIDragonTrainerRuleIcon& cell) {
        cell.icon.InitWithHunt(hunts.at(j));
        // If there are fewer numbers than dragons, the remaining cells show a bare x instead of
        // reading past the end.
        cell.title.SetText(Format("x{0}", j < static_cast<int>(numbers.size()) ? numbers[j] : ""));
      });
  needList.SetNumItems(hunts.size());
  medalIcon.onClick.Set(this, [this] { ShowMedalInfo(this, medalIcon); });
}

void DragonTrainerActivityRuleView::BeforeData() {
  // Filled here, along with the renderer, so that both are ready when SetData sets the number of
  // rows.
  for (const auto& row : Config::HuntingDragonTitleHash()) configList.push_back(row);
  UI->thingList.SetRenderer<UIHuntTitleItem>(this,
                                             &DragonTrainerActivityRuleView::RenderTitleListItem);
}

void DragonTrainerActivityRuleView::SetData() { UI->thingList.SetNumItems(configList.size()); }

void DragonTrainerActivityRuleView::RenderTitleListItem(int index, UIHuntTitleItem& item) {
  item.SetData(index, configList);
}

void DragonTrainerActivityRuleView::Handle() {
  UI->detailButton.onClick.Set(
      this, [this] { PlainPopup(LocaleText(LocaleKey::HuntDragon_titleHelp), UI->detailButton); });
}

}  // namespace torvane::activity

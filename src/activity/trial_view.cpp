/*
 * Fills the windows of the endless trial from the level table, the live event and the player's
 * progress. The main page reads its arguments in BeforeData and redraws from SetData, which also
 * runs when events or trial progress change; the army and reward pages are filled once, in
 * BeforeData. Table rows count from 0, so the number of cleared levels is also the row of the next
 * level to fight. A row holds its rewards, heroes and soldiers as comma lists matched by position.
 */
#include "activity/trial_view.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/soldiers.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/formation_common.h"
#include "rules/qualities.h"
#include "ui/bubbles.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
// The guide that shows the trial the first time.
constexpr const char* kTrialGuide = "900095";

// Reads one entry of a comma list. A missing or unreadable entry counts as 0, so a list shorter
// than its partner is never read past its end: index 2 of "10,20" gives 0.
int Number(const std::vector<std::string>& list, size_t index) {
  return index < list.size() ? ParseInt(list[index]).value_or(0) : 0;
}

// One cell a reward, the same on every page of the trial.
template <class Item>
void ShowRewards(toolkit::List& list, Object* owner, const std::string& ids,
                 const std::string& numbers) {
  // An empty id is dropped together with the count at its index, so the ids after it keep their
  // own counts. An id without a count stays and shows a bare "x".
  std::vector<std::pair<std::string, std::string>> things;
  const auto idList = CommaList(ids);
  const auto numberList = CommaList(numbers);
  for (size_t i = 0; i < idList.size(); ++i) {
    if (!idList[i].empty())
      things.emplace_back(idList[i], i < numberList.size() ? numberList[i] : "");
  }
  list.Show<Item>(owner, things, [](Item& item, const auto& thing) {
    item.thingNum.SetText("x" + thing.second);
    item.thingIcon.InitWithTid(thing.first);
    // The id is copied into the handler, since a click comes after the reference to this entry has
    // ended.
    item.thingIcon.onClick.Set(&item, [&item, tid = thing.first] {
      SinglePopupV(toolkit::Create<UIThingInfoPop>(&item).InitWithTid(tid, true), item.thingIcon);
    });
  });
}

}  // namespace

// Compares straight-line distances between decoded tiles. From a city at (10,10), the points
// (13,14) and (10,16) lie 5 and 6 away, so the first wins. GoMap relies on the 0 for an empty list
// to skip the jump.
int NearestLocation(int from, const std::vector<int32_t>& xys) {
  const Vector2 city = GameUtils::DecodeLocation(from);
  float best = FLT_MAX;
  int nearest = 0;
  for (const int32_t xy : xys) {
    const Vector2 tile = GameUtils::DecodeLocation(xy);
    const float distance = std::hypot(tile.x - city.x, tile.y - city.y);
    if (distance < best) {
      best = distance;
      nearest = xy;
    }
  }
  return nearest;
}

void UITrailMainAwardItem::Init(const std::string& thingId, const std::string& count) {
  thingNum.SetText("x" + count);
  thingIcon.InitWithTid(thingId);
}

// The page.

void TrailActivityView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("others/trial", "bg"));
  UI->templeIcon.SetIcon(UIUitls::IconPath("Others", "trial"));
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  bag_ = args.bag;
  // The id must name a row of the event table, because the title and detail are read from it
  // straight away.
  event_ = Config::EventHash()[eid];
  instance_ = Data::GetCommonEventById(eventId, eid);
  UI->titleLabel.SetText(Format(kTitleFormat, event_->Title));
  UI->detailButton.SetVisible(!event_->Detail.empty());
  // The link writes its own title, with the arrows after it pointing the way the text reads.
  auto& link = UI->awardPreviewButton;
  link.titleTxt.SetText(link.GetText() + (link.IsMirrored() ? "<<" : ">>"));
  // Emptied only after the text was copied to titleTxt; the other order would leave nothing but
  // the arrows.
  link.SetText("");
  // Either record is enough to count the guide as seen: the local one or the guide list in Data.
  const bool guided = LocalData::HasTrigGuideId(kTrialGuide) ||
                      std::ranges::any_of(Data::Guides(), [](const auto& guide) {
                        return guide->guideId == kTrialGuide;
                      });
  if (!guided) {
    SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                     {{kGuideId, std::string(kTrialGuide)}, {kTrigImmediately, true}});
  }
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(event_->Detail, UI->detailButton); });
  UI->exchangeButton.onClick.Set(this, [this] { OpenFull(ViewId::ExchangeActivityView, bag_); });
  UI->awardPreviewButton.onClick.Set(this, [] {
    // Progress is read at the click, so the reward list marks the level reached by then and not
    // the one from when the page opened.
    OpenFull(ViewId::TrailAwardView, {{kTrialLevel, ActivityCommon::GetTrailLevel()}});
  });
  UI->clickArea.onClick.Set(this, &TrailActivityView::OpenDetail);
  UI->goMapButton.onClick.Set(this, &TrailActivityView::GoMap);
}

// Looks the event up again when none is held or Data has dropped it. In the second case the result
// is null, so callers must test it. SetData renews the held record on each run.
Ptr<proto::CommonEvent> TrailActivityView::Instance() {
  if (!instance_ || !Data::GetCommonEventById(eventId, eid)) {
    instance_ = Data::GetCommonEventById(eventId, eid);
  }
  return instance_;
}

// Besides the page state, this sets the moment the countdown runs to: the end of a running event,
// the start of an upcoming one, or 0 for an ended one, which TimeProgress takes as no countdown.
// It needs a non-null instance_.
void TrailActivityView::SetEventState() {
  using enum proto::CommonEvent::EventState;
  switch (instance_->state) {
    case STATE_END:
      UI->state.Select("end");
      stateEndTime = 0;
      break;
    case STATE_START:
      UI->state.Select("start");
      stateEndTime = instance_->endTime;
      break;
    case STATE_UPCOMING:
      UI->state.Select("upcoming");
      stateEndTime = instance_->startTime;
      break;
    default:
      break;
  }
}

void TrailActivityView::SetData() {
  instance_ = Data::GetCommonEventById(eventId, eid);
  // Must stand before SetEventState, which reads the event without a test.
  if (!instance_) return CloseMySelf();
  SetEventState();
  const auto& levels = Config::TrialList();
  const int count = levels.size();
  const int cleared = ActivityCommon::GetTrailLevel();
  // With 30 levels, 0 cleared gives the start text, 1 to 29 the count, and 30 the all-done text.
  if (cleared < 1) {
    UI->desclabel.SetText(LocaleText(LocaleKey::Trial_start));
  } else if (cleared < count) {
    UI->desclabel.SetText(CountText(LocaleKey::Trial_levelNowTip, cleared));
  } else {
    UI->desclabel.SetText(LocaleText(LocaleKey::Trial_allDone));
  }
  // An upcoming event also counts as ongoing here, so its first level is previewed with its
  // troops.
  const bool ongoing =
      instance_->state != proto::CommonEvent::EventState::STATE_END && cleared < count;
  UI->awardState.Select(ongoing ? "normal" : "end");
  int shown = -1;
  if (ongoing) {
    int troops = 0;
    // The row at index `cleared` is the next level: after 4 cleared levels it is row 4, shown to
    // the player as level 5.
    for (const auto& n : CommaList(levels[cleared]->SoldierNumbers))
      troops += ParseInt(n).value_or(0);
    UI->humanCount.SetText(GameUtils::FormatThousandNumber(troops));
    UI->awarePreviewTxt.SetText(LocaleText(LocaleKey::Trial_awardTipNormal, cleared + 1));
    shown = cleared;
  } else if (cleared < 1) {
    // The event ended before the player cleared anything, so the first level's rewards stand in.
    UI->awarePreviewTxt.SetText(LocaleText(LocaleKey::Trial_awardTipNormal, 1));
    shown = 0;
  } else {
    UI->awarePreviewTxt.SetText(LocaleText(LocaleKey::Trial_awardTipEnd));
    // The last cleared level: 30 cleared gives row 29.
    shown = cleared - 1;
  }
  // Keeps an empty table, or a cleared count above the table's size, from reading outside it; the
  // reward list is then left as it was.
  if (shown >= 0 && shown < count) {
    thingIdList = CommaList(levels[shown]->ThingIds);
    thingNumList = CommaList(levels[shown]->Numbers);
    ShowRewards<UITrailMainAwardItem>(UI->awardList, this, levels[shown]->ThingIds,
                                      levels[shown]->Numbers);
  }
  UI->trailLevel.SetText(
      LocaleText(LocaleKey::Trial_levelNow, ActivityCommon::GetTrailLevelShow()));
  RefreshOpenLevel();
  RefreshRedPoint();
  RefreshMapBtn();
}

// TimeProgress calls this as well, so a newly opened level appears without waiting for a data
// change.
void TrailActivityView::RefreshOpenLevel() {
  UI->openLevelTxt.SetText(
      LocaleText(LocaleKey::Trial_levelLimit, ActivityCommon::GetTrailOpenLevel() + 1));
}

void TrailActivityView::RefreshRedPoint() {
  UI->hasRedPiont.Select(ActivityCommon::HasAvaibleRewardOfExchange(eid, eventId, true));
}

// An upcoming event leaves the button ungreyed; GoMap then answers the click with the tip from
// TellClosed.
void TrailActivityView::RefreshMapBtn() {
  using enum proto::CommonEvent::EventState;
  if (!instance_) return;
  UI->goMapButton.SetGrayed(instance_->state == STATE_FINISHED || instance_->state == STATE_END);
}

// The label is written only while time is left. With an end at 1000 and the clock at 940, it shows
// 60.
void TrailActivityView::TimeProgress() {
  const int left = stateEndTime - GameUtils::NowUTC();
  if (stateEndTime > 0 && left > 0) UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  RefreshOpenLevel();
}

// A missing event is treated like an upcoming one. GoMap uses the result as its guard, while
// OpenDetail calls this just for the tip.
bool TrailActivityView::TellClosed() {
  using enum proto::CommonEvent::EventState;
  const auto instance = Instance();
  if (!instance || instance->state == STATE_UPCOMING) {
    PlainTips(LocaleText(LocaleKey::Trial_notOpen), TIPSICON::ALERT);
    return true;
  }
  if (instance->state == STATE_FINISHED || instance->state == STATE_END) {
    PlainTips(LocaleText(LocaleKey::Trial_hasBeenClose), TIPSICON::ALERT);
    return true;
  }
  return false;
}

void TrailActivityView::OpenDetail() {
  if (ActivityCommon::IsTrailActivityOpen()) {
    const int count = Config::TrialList().size();
    const int cleared = ActivityCommon::GetTrailLevel();
    // With every level cleared there is no next row, so the last one opens: 30 of 30 gives row 29,
    // while 12 of 30 gives row 12.
    OpenFull(ViewId::TrailDetailView, {{kTrialLevel, cleared >= count ? count - 1 : cleared}});
    return;
  }
  TellClosed();
}

void TrailActivityView::GoMap() {
  if (TellClosed()) return;
  HandleProcess<proto::GetEndlessTrialInfoResp>(
      MsgId::ID_GET_ENDLESS_TRIAL_INFO,
      proto::GetEndlessTrialInfoReq{.kingdom = Data::City()->kingdom},
      [](const proto::GetEndlessTrialInfoResp& reply) {
        // The city is read when the reply arrives, so the distance is measured from where it
        // stands then.
        const int nearest = NearestLocation(Data::City()->xy, reply.xys);
        if (nearest != 0) UICommon::GotoMap(Data::City()->kingdom, nearest);
      });
}

std::vector<DataType> TrailActivityView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::USER_TRIAL, DataType::GOODSS};
}

// Goods affect only the red point here, so the rest of the page is spared. A type added to
// DataInterests gets the full redraw unless it has its own branch.
void TrailActivityView::HandleDataChange(DataType type) {
  if (type == DataType::GOODSS) {
    RegisterDataHandler({this, &TrailActivityView::RefreshRedPoint});
  } else {
    RegisterDataHandler({this, &TrailActivityView::SetData});
  }
}

// A level's army.

void TrailDetailView::BeforeData() {
  const auto args = ReadArgs<Args>();
  auto& item = UI->scrollItem;
  item.tipText.SetText(LocaleText(LocaleKey::Trial_detailTip));
  const auto& levels = Config::TrialList();
  // A row outside the table, such as the -1 OpenDetail sends for an empty table, leaves the window
  // with its tip alone.
  if (args.level < 0 || args.level >= levels.size()) return;
  const auto& row = *levels[args.level];
  thingIdList = CommaList(row.ThingIds);
  thingNumList = CommaList(row.Numbers);
  ShowRewards<UITrailMainAwardItem>(item.awardList, this, row.ThingIds, row.Numbers);
  heroIdList = CommaList(row.Heroes);
  heroLevelList = CommaList(row.HeroLevels);
  heroStarList = CommaList(row.HeroStars);
  heroQualityList = CommaList(row.HeroQualities);
  // Holds positions rather than ids, so a hero after an empty entry still finds its own level,
  // stars and quality.
  std::vector<size_t> heroes;
  for (size_t i = 0; i < heroIdList.size(); ++i) {
    if (!heroIdList[i].empty()) heroes.push_back(i);
  }
  item.heroList.Show<UIHeroIcon>(this, heroes, [this](UIHeroIcon& icon, size_t i) {
    icon.InitWithDesignedHero(heroIdList[i], Number(heroLevelList, i), Number(heroStarList, i),
                              UICommon::FormatQuality(Number(heroQualityList, i)));
  });
  const auto lineup = FormationCommon::GetLineUpConfig(row.Lineup);
  item.formationValueTxt.SetText(lineup ? lineup->Name : "");
  soldierIdList = CommaList(row.SoldierIds);
  soldierNumList = CommaList(row.SoldierNumbers);
  std::vector<size_t> soldiers;
  int64_t total = 0;
  for (size_t i = 0; i < soldierIdList.size(); ++i) {
    if (soldierIdList[i].empty()) continue;
    soldiers.push_back(i);
    // Summed after the skip for empty ids, so the total agrees with the lines shown.
    total += Number(soldierNumList, i);
  }
  item.soldierList.Show<UITroopsSoldierItem>(
      this, soldiers, [this](UITroopsSoldierItem& line, size_t i) {
        line.InitWithSoldier(soldierIdList[i], Number(soldierNumList, i), 100);
      });
  // Has to follow Show, since the fitting height depends on the rows.
  item.soldierList.ResizeToFit();
  item.sumTroopsLabel.SetText(GameUtils::FormatThousandNumber(total));
}

// Every level's rewards.

void TrailAwardView::BeforeData() {
  const auto args = ReadArgs<Args>();
  level_ = args.level;
  UI->awardTip.SetText(LocaleText(LocaleKey::Trial_awardTip));
  UI->AwardBoxList.SetScrollItemToViewOnClick(false);
  UI->AwardBoxList.SetRenderer<UITrailAwardBoxItem>(this, [this](int i, UITrailAwardBoxItem& box) {
    const auto& row = *Config::TrialList()[i];
    // level_ is the number of cleared levels, so the marked box is the last cleared one: 3 marks
    // index 2. With 0, no box is marked and the list stays at its top.
    box.isSelect.Select(i + 1 == level_);
    box.level.SetText(LocaleText(LocaleKey::Trial_awardLevel, i + 1));
    ShowRewards<UITrailAwardItem>(box.awardList, &box, row.ThingIds, row.Numbers);
  });
  UI->AwardBoxList.SetNumItems(Config::TrialList().size());
  if (level_ > 0) UI->AwardBoxList.ScrollToView(level_ - 1);
}

}  // namespace torvane::activity

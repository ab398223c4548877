/*
 * Runs two alliance events whose members pour things into a shared total, and the ranking of what
 * each member gave. Both event pages read their args and config in BeforeData, take the total from
 * the alliance's point record, and send a pour as ADD_WATER_TO_POOL once the player's alliance and
 * stock are checked. On the pool page SetRewardList must come first, since it stores the ranges
 * from which SetBar works out the fill that SetProgressBar draws and scrolls to. The snowman page
 * turns the total into a level through SnowmanLevel. The ranking page fills its list when the
 * server's answer comes.
 */
#include "activity/festival/pool_party_view.h"

#include <algorithm>

#include "activity/festival/festival_items.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kTimeFormat = "[color=#7bff00]{0}[/color]";
constexpr const char* kRareItem = "Vorles/WheelRareItemStencil";
// Where a crit's number rises, in the page's design units.
constexpr Vector2 kCritAt{640, 360};

// An empty text gives no entries at all, so callers that draw one cell per entry draw none.
std::vector<std::string> Split(std::string_view text) {
  return text.empty() ? std::vector<std::string>{} : CommaList(text);
}

// A count that is missing, empty or not a number comes out as 0, so a counts list shorter than its
// ids is not read past its end.
int CountAt(const std::vector<std::string>& counts, size_t index) {
  return index < counts.size() && !counts[index].empty()
             ? static_cast<int>(ParseInt(counts[index]).value_or(0))
             : 0;
}

std::string GoodsIcon(const std::string& goodsId) {
  const auto& icon = Config::GoodsHash()[goodsId]->Icon;
  return UIUitls::IconPath("Goods", icon.empty() ? goodsId : std::string(icon));
}

void SetBold(toolkit::Label& label) {
  if (const auto title = label.TitleField()) title->SetStyle("value");
}

Ptr<proto::CommonEvent> Instance(int64_t eventId, std::string_view eid) {
  return Data::GetCommonEventById(eventId, eid);
}

}  // namespace

// The pool party.

void PoolPartyActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Instance(eventId, eid);
  cfgEvent = Config::EventHash()[eid];
  // The page needs a PoolParty row for its eid, as the things, prices and pours below are read
  // from it. commonEvent may be null, and then there are no stages and no time left to show.
  poolPartyData = Config::PoolPartyHash()[eid];
  SetBold(UI->bucketnum);
  UI->backimage.SetIcon(UIUitls::LoadJpg("others/poolparty", "back_pool"));
  UI->bucketimg.InitWithTid(poolPartyData->ThingId);
  UI->diamondgift.InitWithTid(poolPartyData->Diamond2ThingId);
  UI->bucketgift.InitWithTid(poolPartyData->Thing2ThingId);
  for (auto* icon : {&UI->bucketimg, &UI->diamondgift, &UI->bucketgift}) {
    icon->onClick.Set(this, [this, icon] { PopupV(CreateThingInfo(this, icon->ThingId), *icon); });
  }
  RefleshBucketNum();
  if (const auto label = UI->diamondbtn.FindChild("label")) {
    label->SetText(GameUtils::FormatThousandNumber(poolPartyData->Diamond));
  }
  if (const auto label = UI->bucketbtn.FindChild("label")) {
    label->SetText(GameUtils::FormatThousandNumber(1));
  }
  UI->bucketbtn.SetIcon(GoodsIcon(poolPartyData->ThingId));

  const std::string pointAward = commonEvent ? commonEvent->pointAward : "";
  const auto& groups = Config::Indexes().pointAwardListDict[pointAward];
  const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  const config::Rows<config::EventPointAward>* stages = nullptr;
  // The stages for the castle's exact level come first, then those under level 0. With groups 0
  // and 10, a castle of level 10 gets group 10 and one of level 9 gets group 0.
  if (groups.contains(castle)) {
    stages = &groups.find(castle)->second;
  } else if (groups.contains(0)) {
    stages = &groups.find(0)->second;
  }
  auto& list = UI->Scrollp.List;
  list.GetScrollPane().onScrollEnd.Set(this, &PoolPartyActivityView::OnScrollEnd);
  if (!pointAward.empty() && stages && list.NumChildren() > 0) {
    auto& strip = list.RowAt<UIPoolPartyListItem>(0);
    currentScrollP = &strip;
    strip.onClick.Set(this, [](toolkit::EventContext& context) { context.StopPropagation(); });
    SetRewardList(strip, *stages, strip.Width() - strip.rewardlist.GetScrollPane().ViewSize().x);
    strip.prosmaskbar.SetSize({strip.rewardlist.Width(), strip.prosmaskbar.Height()});
    // The first fill jumps to its place: with isScrollTween false, SetProgressBar neither animates
    // the scroll nor locks touch. The bar is put at 0 first because SetBar leaves it alone while
    // the total is still 0.
    isScrollTween = false;
    SetProgressBar(0);
    RefleshData();
    isScrollTween = true;
  }
  UI->titleLabel.SetText(Format(kTitleFormat, cfgEvent->Title));
}

// Builds one cell per stage and gives it a range of points and a range on the bar, which SetBar
// reads later. The strip becomes as wide as its cells plus extra, with half of extra on either
// side; five cells 100 wide take 5 * 100 + 4 * 12 = 548.
void PoolPartyActivityView::SetRewardList(UIPoolPartyListItem& strip,
                                          const config::Rows<config::EventPointAward>& rows,
                                          float extra) {
  auto& list = strip.rewardlist;
  list.RemoveChildrenToPool();
  std::vector<UIPoolPartyRewardsItem*> cells;
  for (size_t i = 0; i < rows.size(); ++i) cells.push_back(&list.AddRow<UIPoolPartyRewardsItem>());
  if (cells.empty()) return;
  const int n = static_cast<int>(cells.size());
  const float w = cells[0]->Width();
  const float gap = 12;
  const float cellsWidth = n * w + (n - 1) * gap;
  strip.SetSize({cellsWidth + extra, list.GetScrollPane().ViewSize().y});
  list.SetSize({cellsWidth, list.Height()});
  list.SetPosition({extra * 0.5f, list.Y()});
  strip.prosmaskbar.SetPosition({extra * 0.5f, strip.prosmaskbar.Y()});
  const float W = list.Width();
  const float margin = (W - list.GetScrollPane().ViewSize().x) * 0.5f;
  float previous = 0;
  float x = 0;
  int previousEnd = 0;
  for (int i = 0; i < n; ++i) {
    auto& cell = *cells[i];
    // x is the middle of cell i, where the bar stands when that stage is reached. With no margin
    // and cells 100 wide, the first is at 50 and the second at 50 + 100 + 12 = 162, so in a width
    // of 548 their EndPvalue are about 0.09 and 0.30.
    x = i == 0 ? margin + 0.5f * cell.Width() : x + cell.Width() + gap;
    const auto& row = *rows[i];
    const bool both = !row.ThingIds.empty() && !row.Numbers.empty();
    // A stage starts where the one before it ended, in points and on the bar, so the ranges join
    // without a gap as long as the rows come in rising order of Point.
    cell.StartWateringNum = previousEnd;
    cell.EndWateringNum = row.Point;
    cell.Startpvalue = i == 0 ? 0 : previous / W;
    cell.EndPvalue = x / W;
    previous = x;
    previousEnd = row.Point;
    SetGoodsList(cell, both ? Split(row.ThingIds) : std::vector<std::string>{},
                 both ? Split(row.Numbers) : std::vector<std::string>{}, Split(row.OutstandingIds));
    allnum = row.Point;
  }
}

void PoolPartyActivityView::SetGoodsList(UIPoolPartyRewardsItem& stage,
                                         const std::vector<std::string>& ids,
                                         const std::vector<std::string>& counts,
                                         const std::vector<std::string>& special) {
  stage.GoodsList.RemoveChildrenToPool();
  if (ids.empty() || counts.empty()) return;
  for (size_t j = 0; j < ids.size(); ++j) {
    auto& cell = stage.GoodsList.AddRow<UIPoolPartyGoodsItem>();
    cell.Thingid = ids[j];
    cell.Num = CountAt(counts, j);
    cell.tIcon.InitWithTid(ids[j]);
    cell.SetText("x" + GameUtils::FormatThousandNumber(cell.Num));
    cell.onClick.Set(this, [this, &stage, &cell](toolkit::EventContext& context) {
      context.StopPropagation();
      SetGoodsItemPopupV(stage, cell);
    });
    if (std::ranges::count(special, ids[j]) > 0) {
      if (const auto node =
              VorleManager::AddVorle2UI(cell.specialHolder, kRareItem, Vector3(70), {35, -35, 0})) {
        node->SetActive(true);
      }
    }
  }
}

// A reward whose stage is cut at the strip's edge: the strip scrolls to it first.
void PoolPartyActivityView::SetGoodsItemPopupV(UIPoolPartyRewardsItem& stage,
                                               UIPoolPartyGoodsItem& cell) {
  auto& list = UI->Scrollp.List;
  auto& pane = list.GetScrollPane();
  const float margin =
      currentScrollP ? (currentScrollP->Width() - currentScrollP->rewardlist.Width()) * 0.5f : 0;
  const float position = pane.Position().x;
  const float view = pane.ViewSize().x;
  // left and right are how far the stage sticks out of the view on that side; 0 or less means it
  // does not. With margin 50, a stage at 560 that is 100 wide, position 0 and a view of 600, right
  // is 50 + 560 + 100 - 600 = 110, so the strip scrolls to 110.
  const float left = position - stage.X() - margin;
  const float right = margin + stage.X() + stage.Width() - (position + view);
  if (left > 0 || right > 0) {
    // The pop waits for OnScrollEnd, when the cell has come to rest, and touch is off until then
    // so that the player cannot drag the strip meanwhile.
    pendingPop_ = true;
    pendingThing_ = cell.Thingid;
    pendingCell_ = &cell;
    list.SetTouchable(false);
    pane.SetPosition({left > 0 ? position - left : position + right, pane.Position().y}, true);
    return;
  }
  PopupV(CreateThingInfo(this, cell.Thingid), cell);
}

// Finishes what a scroll was started for: a reward waiting for its pop, or the move made by
// SetProgressBar. Each has its own flag, cleared here together with giving touch back, so a scroll
// with neither flag set changes nothing.
void PoolPartyActivityView::OnScrollEnd() {
  if (pendingPop_) {
    pendingPop_ = false;
    UI->Scrollp.List.SetTouchable(true);
    if (pendingCell_) PopupV(CreateThingInfo(this, pendingThing_), *pendingCell_);
  }
  if (scrollLocked_) {
    scrollLocked_ = false;
    UI->Scrollp.List.SetTouchable(true);
  }
}

void PoolPartyActivityView::RefleshData() {
  if (const auto record = Data::UnionPointEventByEventId(eventId, eid)) currentnum = record->point;
  SetBar(currentnum);
  RefleshBucketNum();
}

// Marks each stage as reached or not, then places the bar within the stage that holds num. A range
// leaves out its start and takes in its end, so a total right on a stage's Point belongs to that
// stage and not to the next.
void PoolPartyActivityView::SetBar(int num) {
  currentnum = num;
  if (!currentScrollP) return;
  const auto cells = currentScrollP->rewardlist.Rows<UIPoolPartyRewardsItem>();
  for (size_t i = 0; i < cells.size(); ++i) {
    auto& cell = *cells[i];
    const std::string now = GameUtils::FormatThousandNumber(num);
    const std::string end = GameUtils::FormatThousandNumber(cell.EndWateringNum);
    // The pool's points against the stage's, the limit first in Arabic; in red until reached.
    if (num < cell.EndWateringNum) {
      cell.statet.Select("off");
      cell.ttitle.SetText(UIUitls::OfLimit("[color=#df2500]" + now + "[/color]", end));
    } else {
      cell.statet.Select("on");
      cell.ttitle.SetText(UIUitls::OfLimit(now, end));
    }
    const int start = cell.StartWateringNum;
    if (start < num && num <= cell.EndWateringNum) {
      const bool last = i + 1 == cells.size();
      // Goes from Startpvalue to EndPvalue in step with the points. With stages at 100 and 300 and
      // num 200, half of the second is done, so between 0.09 and 0.30 the bar stands at about
      // 0.195. The last cell's middle lies short of the bar's end, so reaching the last stage is
      // drawn as 1.
      const float fraction =
          last && num - start >= cell.EndWateringNum - start
              ? 1.f
              : cell.Startpvalue + static_cast<float>(num - start) /
                                       static_cast<float>(cell.EndWateringNum - start) *
                                       (cell.EndPvalue - cell.Startpvalue);
      SetProgressBar(fraction);
    }
  }
  // Covers totals beyond the last stage, which no range above holds.
  if (num >= allnum) SetProgressBar(1);
}

// Fills the bar, and brings its end to the middle of the view.
void PoolPartyActivityView::SetProgressBar(float fraction) {
  if (!currentScrollP) return;
  auto& bar = currentScrollP->prosmaskbar.prosbar;
  const float B = bar.Width();
  const float S = currentScrollP->Width();
  bar.valuebar.TweenResize({B * fraction, bar.valuebar.Height()}, 0.1f);
  // The end of the fill, measured in the strip, with the bar taken as centred in it. With B 1000,
  // S 1100 and fraction 0.8 it is 800 + 50 = 850.
  const float e = B * fraction + (S - B) * 0.5f;
  auto& pane = UI->Scrollp.List.GetScrollPane();
  const float p = pane.Position().x;
  const float v = pane.ViewSize().x;
  float to = p;
  // Scrolls only when the end of the fill is out of view, and either branch comes down to e - v /
  // 2. With e 850, p 0 and v 600, to is 0 + 250 + 300 = 550, which puts 850 in the middle.
  if (e - (p + v) > 0) {
    to = p + e - (p + v) + v * 0.5f;
  } else if (p - e > 0) {
    to = p - (p - e + v * 0.5f);
  }
  // Must return before the lock below: a scroll that goes nowhere may bring no onScrollEnd to lift
  // it.
  if (to == p) return;
  if (isScrollTween) {
    scrollLocked_ = true;
    UI->Scrollp.List.SetTouchable(false);
  }
  pane.SetPosition({to, pane.Position().y}, isScrollTween);
}

// Pours.

bool PoolPartyActivityView::IsJoinUnion() {
  if (Data::User()->unionId != 0) return true;
  ReportNetError(RetCode::USER_HAS_NOT_JOINED_UNION);
  return false;
}

void PoolPartyActivityView::AddWaterClickOP(bool useDiamond) {
  SendCommand(
      CommandType::ADD_WATER_TO_POOL,
      {{kPoolEventId, eventId}, {kUseDiamond, useDiamond}, {kPoolPartyData, poolPartyData}});
}

void PoolPartyActivityView::CritEffect(int critRatio) {
  UIEffect::Inst().DoCritEffect(critRatio, *UI, kCritAt);
}

void PoolPartyActivityView::RefleshBucketNum() {
  UIUitls::Set(UI->bucketnum, UICommon::GetGoodsOwnCount(poolPartyData->ThingId));
}

void PoolPartyActivityView::WaterDiamondRewards(bool useDiamond) {
  const std::string& gift =
      useDiamond ? poolPartyData->Diamond2ThingId : poolPartyData->Thing2ThingId;
  if (!gift.empty()) GetThing::Inst().GetRewards({gift});
}

void PoolPartyActivityView::Handle() {
  // Alliance first, then stock: a check that fails reports its error and sends no command.
  UI->bucketbtn.onClick.Set(this, [this] {
    if (!IsJoinUnion()) return;
    if (UICommon::GetGoodsOwnCount(poolPartyData->ThingId) < 1) {
      return ReportNetError(RetCode::GOODS_SHORTAGE);
    }
    AddWaterClickOP(false);
  });
  UI->diamondbtn.onClick.Set(this, [this] {
    if (!IsJoinUnion()) return;
    if (Data::User()->diamond < poolPartyData->Diamond) {
      return ReportNetError(RetCode::DIAMOND_SHORTAGE);
    }
    AddWaterClickOP(true);
  });
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
  UI->ContributionBtn.onClick.Set(this, [this] {
    if (IsJoinUnion())
      OpenFull(ViewId::PoolPartyContributionView, {{kEid, eid}, {kEventId, eventId}});
  });
}

void PoolPartyActivityView::TimeProgress() {
  if (!commonEvent) return;
  // The page outlives the event by Disappear. With endTime 1000 and Disappear 300, it shows 50
  // left at 1250 and 0 at 1300, and closes at 1301.
  const int left = commonEvent->endTime + cfgEvent->Disappear - GameUtils::NowUTC();
  if (left < 0) return CloseMySelf();
  // The time keeps its own order after an Arabic text.
  UI->time_.SetText(LocaleText(LocaleKey::SummerFun_RemainingTime) +
                    Format(IsolatePlaceholders(kTimeFormat), GameUtils::FormatLeftTime(left)));
}

std::vector<DataType> PoolPartyActivityView::DataInterests() const {
  return {DataType::UNION_POINT_EVENTS};
}

void PoolPartyActivityView::HandleDataChange(DataType type) {
  if (type == DataType::UNION_POINT_EVENTS) {
    RegisterDataHandler({this, &PoolPartyActivityView::RefleshData});
  }
}

// The members' contributions.

void PoolPartyContributionView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  UI->isEmpty.SelectIndex(1);
  GetRankData();
  UI->type.Select(eid == Config::EventIds().PoolPartyId ? "poolparty" : "snowman");
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UIPoolPartyContributionItem>(
      this, [this](int i, UIPoolPartyContributionItem& row) {
        const auto& member = *members.at(i);
        // The player's own row is highlighted instead of striped. Stripes follow the rank shown,
        // not the index: i 1 is rank 2, so even.
        row.lineNumber.Select(member.uid == Data::User()->uid ? "highlight"
                              : i % 2 == 1                    ? "even"
                                                              : "odd");
        row.rankLabel.SetText(GameUtils::FormatThousandNumber(i + 1));
        row.nameLabel.SetText(member.name);
        row.pointLabel.SetText(GameUtils::FormatThousandNumber(member.point));
      });
}

void PoolPartyContributionView::GetRankData() {
  HandleProcess<proto::GetPoolPartyUserRankResp>(
      MsgId::ID_GET_POOL_PARTY_USER_RANK, proto::GetPoolPartyUserRankReq{.eventId = eventId},
      [this](const proto::GetPoolPartyUserRankResp& resp) {
        // Stored before SetListData, since the row renderer reads members by index once the list
        // has its count.
        members = resp.unionUsers;
        SetListData();
      });
}

void PoolPartyContributionView::SetListData() {
  UI->rankList.SetNumItems(members.size());
  UI->isEmpty.Select(members.empty());
  // The place in the answer is the rank; nothing is sorted here. A player who is not among the
  // members leaves both labels as they are. The points go after the text already in the label, so
  // this counts on running once per opened page.
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i]->uid != Data::User()->uid) continue;
    UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, i + 1));
    UI->myPointLabel.SetText(UI->myPointLabel.GetText() +
                             GameUtils::FormatThousandNumber(members[i]->point));
    break;
  }
}

// The snowman.

SnowmanProgress SnowmanLevel(int point, const std::vector<int>& thresholds) {
  const int n = static_cast<int>(thresholds.size());
  if (n == 0) return {};
  // The total needed for level k. Level 0 stands at 0, so the first level needs no case of its
  // own.
  const auto threshold = [&](int k) { return k <= 0 ? 0 : thresholds[k - 1]; };
  // Thresholds must rise, as the count stops at the first one not yet passed. With 100, 300 and
  // 600, point 350 gives level 2, with 350 - 300 = 50 done of 600 - 300 = 300.
  int reached = 0;
  while (reached < n && threshold(reached + 1) <= point) ++reached;
  if (reached < n) {
    return {reached, point - threshold(reached), threshold(reached + 1) - threshold(reached)};
  }
  // With all levels passed, the last level's span serves as both progress and span, so the bar
  // stays full: thresholds 100, 300 and 600 with point 700 give level 3 and 300 of 300.
  const int span = threshold(n) - threshold(n - 1);
  return {reached, span, span};
}

void UISnowmanGoodsItem::SetData(const std::string& thingId, int count, bool special) {
  tIcon.InitWithTid(thingId);
  Tid = thingId;
  SetText("x" + GameUtils::FormatThousandNumber(count));
  onClick.Set(this, [this] { PopupV(CreateThingInfo(this, Tid), *this); });
  if (special) {
    if (const auto node =
            VorleManager::AddVorle2UI(specialHolder, kRareItem, Vector3(77), {38.5f, -38.5f, 0})) {
      node->SetActive(true);
    }
  }
}

// The lists are kept in the row because the renderer of list3 reads them by index after they are
// split. Ids and numbers count only when both are there; an id whose own number is missing shows
// x0.
void UISnowmanRewardsItem::SetData(int index, const config::EventPointAward& row) {
  Index = index;
  level.SetText(LocaleText(LocaleKey::Snowman_level) + " " + std::to_string(index + 1));
  const bool both = !row.ThingIds.empty() && !row.Numbers.empty();
  thingIds = both ? Split(row.ThingIds) : std::vector<std::string>{};
  numbers = both ? Split(row.Numbers) : std::vector<std::string>{};
  outstandingIds = Split(row.OutstandingIds);
  list3.SetRenderer<UISnowmanGoodsItem>(this, [this](int i, UISnowmanGoodsItem& cell) {
    cell.SetData(thingIds.at(i), CountAt(numbers, i),
                 std::ranges::count(outstandingIds, thingIds.at(i)) > 0);
  });
  list3.SetNumItems(thingIds.size());
}

// Callers pass the level reached minus one, as Index starts at 0; at level 0 that is -1, which
// marks no row.
void UISnowmanRewardsItem::SetSelectIndex(int current) { isCurrent.Select(current == Index); }

void SnowmanActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Instance(eventId, eid);
  cfgEvent = Config::EventHash()[eid];
  poolPartyData = Config::PoolPartyHash()[eid];
  SetBold(UI->snowNum);
  UI->backimage.SetIcon(UIUitls::LoadJpg("others/snowman", "bg"));
  UI->subtitle.SetText(LocaleText(LocaleKey::Snowman_subtitle));
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->snowImg.InitWithTid(poolPartyData->ThingId);
  UI->snowGift.InitWithTid(poolPartyData->Thing2ThingId);
  for (auto* icon : {&UI->snowImg, &UI->snowGift}) {
    icon->onClick.Set(this, [this, icon] { PopupV(CreateThingInfo(this, icon->ThingId), *icon); });
  }
  if (const auto label = UI->snowBtn.FindChild("label")) {
    label->SetText(GameUtils::FormatThousandNumber(1));
  }
  UI->snowBtn.SetIcon(GoodsIcon(poolPartyData->ThingId));
  const std::string pointAward = commonEvent ? commonEvent->pointAward : "";
  const auto& groups = Config::Indexes().pointAwardListDict[pointAward];
  // Unlike the pool party, this page does not look at the castle's level and takes just the group
  // under 0.
  if (!pointAward.empty() && groups.contains(0)) pointAwardList = groups.find(0)->second;
  UI->rewardList.SetRenderer<UISnowmanRewardsItem>(this, [this](int i, UISnowmanRewardsItem& row) {
    row.SetData(i, *pointAwardList.at(i));
    // A row drawn after SetData takes its mark from level_, while SetData itself marks the rows
    // already there.
    row.SetSelectIndex(level_ - 1);
  });
  UI->rewardList.SetNumItems(pointAwardList.size());
  UI->titleLabel.SetText(Format(kTitleFormat, cfgEvent->Title));
  // Read through CallLater, not during this setup. ShakeOnce starts from this X and comes back to
  // it.
  toolkit::Timers::CallLater({this, [this] { snowmanX = UI->snowman.X(); }});
}

// The level is how many thresholds the alliance's point has passed; the bar shows the way to
// the next one.
void SnowmanActivityView::SetData() {
  UIUitls::Set(UI->snowNum, UICommon::GetGoodsOwnCount(poolPartyData->ThingId));
  if (pointAwardList.empty()) return;
  const auto record = Data::UnionPointEventByEventId(eventId, eid);
  std::vector<int> thresholds;
  for (const auto& row : pointAwardList) thresholds.push_back(row->Point);
  // No record counts as 0 points, which gives level 0 and an empty bar.
  const auto [reached, progress, span] = SnowmanLevel(record ? record->point : 0, thresholds);
  level_ = reached;
  UI->level.SetText(LocaleText(LocaleKey::Snowman_level) + " " + std::to_string(reached));
  UI->exp_.SetText(UIUitls::OfLimit(progress, span));
  UI->processBar.SetProgress(progress, span);
  for (auto* row : UI->rewardList.Rows<UISnowmanRewardsItem>()) row->SetSelectIndex(reached - 1);
}

bool SnowmanActivityView::IsJoinUnion() {
  if (Data::User()->unionId != 0) return true;
  ReportNetError(RetCode::USER_HAS_NOT_JOINED_UNION);
  return false;
}

void SnowmanActivityView::Handle() {
  UI->snowBtn.onClick.Set(this, [this] {
    if (!IsJoinUnion()) return;
    if (UICommon::GetGoodsOwnCount(poolPartyData->ThingId) < 1) {
      return ReportNetError(RetCode::GOODS_SHORTAGE);
    }
    SendCommand(CommandType::ADD_WATER_TO_POOL,
                {{kPoolEventId, eventId}, {kUseDiamond, false}, {kPoolPartyData, poolPartyData}});
  });
  UI->levelPreviewBtn.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UISnowmanPop>(this);
    pop.pointList.SetRenderer<UISnowmanPopItem>(this, [this](int i, UISnowmanPopItem& row) {
      // The config holds running totals, while the preview shows what each level takes by itself:
      // 100, 300 and 600 are shown as 100, 200 and 300.
      const int previous = i == 0 ? 0 : pointAwardList.at(i - 1)->Point;
      row.level.SetText(std::to_string(i + 1));
      row.point.SetText(GameUtils::FormatThousandNumber(pointAwardList.at(i)->Point - previous));
    });
    pop.pointList.SetNumItems(pointAwardList.size());
    SinglePopupV(pop, UI->levelPreviewBtn);
  });
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
  UI->ContributionBtn.onClick.Set(this, [this] {
    if (IsJoinUnion())
      OpenFull(ViewId::PoolPartyContributionView, {{kEid, eid}, {kEventId, eventId}});
  });
}

void SnowmanActivityView::TimeProgress() {
  if (commonEvent && commonEvent->endTime + cfgEvent->Disappear - GameUtils::NowUTC() < 0) {
    CloseMySelf();
  }
}

void SnowmanActivityView::CritEffect(int critRatio) {
  UIEffect::Inst().DoCritEffect(critRatio, *UI, kCritAt);
}

void SnowmanActivityView::WaterDiamondRewards() {
  if (!poolPartyData->Thing2ThingId.empty()) {
    GetThing::Inst().GetRewards({poolPartyData->Thing2ThingId});
  }
  // The snowman shakes whether or not there is a gift.
  ShakeSnowman();
}

// Five shakes 0.04 s apart, each a little longer, so that they run into each other.
void SnowmanActivityView::ShakeSnowman() {
  toolkit::Timers::Add(4 * shakeTime, shakeTimes, {this, &SnowmanActivityView::ShakeOnce});
}

void SnowmanActivityView::ShakeOnce() {
  ++shakes_;
  auto& snowman = UI->snowman;
  // The shake before this one may still be moving the snowman, so it is put back at snowmanX
  // first.
  snowman.SetPosition({snowmanX, snowman.Y()});
  // One shake goes left by shakeDistance, right to twice that, and home, in 0.05 + 3 * shakeTime,
  // while the next one is due 4 * shakeTime after it. The callback sets the resting X exactly and
  // leaves Y as it is.
  engine::Sequence(&snowman)
      .Append(snowman.TweenMoveX(snowmanX - shakeDistance, 0.05f))
      .Append(snowman.TweenMoveX(snowmanX + 2 * shakeDistance, 2 * shakeTime))
      .Append(snowman.TweenMoveX(snowmanX, shakeTime))
      .AppendCallback({this, [this] { UI->snowman.SetPosition({snowmanX, UI->snowman.Y()}); }});
}

}  // namespace torvane::activity

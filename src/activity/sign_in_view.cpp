/*
 * Draws two pages of daily sign-in rewards, a simple one and one with chests, from the player's
 * sign log and the configured rounds. A rebuild settles whether today is signed, loads the
 * player's round, swaps in the next round if that one is complete, and then sets the list's item
 * count. The list renderers read the same members, so these must be settled before the count is
 * set. Taps on the claim button and on claimable chests only send commands; what shows as signed
 * or claimed is read from the log at the next rebuild.
 */
#include "activity/sign_in_view.h"

#include <algorithm>

#include "activity/event_top_content.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/color.h"
#include "proto/user_records.h"
#include "toolkit/scroll_pane.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kGuider = "Vorles/Npc/Guider";
constexpr const char* kOutstandingDay = "Vorles/WheelRareItemStencil";
constexpr const char* kSeventhDay = "Vorles/WheelRareItem";
constexpr int kMaxChests = 4;
// Serves two purposes: lists longer than this can be dragged, and the simple page draws the day at
// index 6, the seventh, large. Changing it moves both.
constexpr int kDraggableDays = 7;
// Each chest takes this much of the bar, half on each side of its place.
constexpr float kChestSpan = 54;
// Must stay half of kChestSpan: the bar's stretch between two chests starts this far past one
// centre and ends this far short of the next.
constexpr float kHalfChest = 27;
constexpr Color kChestLabelColor = Color::Bytes(0x64, 0x50, 0x3A);

bool SignedToday() { return GameUtils::TodayUTC() == Data::UserPersonalData()->signDay; }

// Falls back to the configured first round when the log names no round or one that the table does
// not have.
std::string PlayersRound() {
  const auto& round = Data::UserPersonalData()->signRound;
  if (!round.empty() && Config::SignRoundHash().Contains(round)) return round;
  return Config::Constants().SignInitialRound;
}

// The tick of a day just signed draws itself.
void DrawTick(Object* owner, toolkit::Image& image, Ref<engine::Tween>& tweener) {
  // An earlier tween would go on writing the same image's fill, so it is dropped before the new
  // one starts.
  tweener.Dispose();
  image.SetFillAmount(0.1f);
  tweener = &engine::TweenTo(0.1f, 1.f, 0.3f,
                             {owner, [&image](float amount) { image.SetFillAmount(amount); }})
                 .SetEase(engine::Ease::Linear);
}

// The parts that both kinds of day draw alike.
struct DayParts {
  Object* owner;
  toolkit::Controller& signState;
  toolkit::Image& rightImage;
  // A reference to the item's own member, so that the tween started by DrawTick outlives this
  // short-lived struct.
  Ref<engine::Tween>& tweener;
  UIThingIcon& thingIcon;
  toolkit::Text& num;
};

// A day's state, its tick when it was just signed, and its reward. Day 1 of the next round is the
// one to sign, whatever the log says of the round before.
void DrawDay(const DayParts& day, int index, const config::SignRoundAward& row, bool signable,
             bool nextRound) {
  // Read before the state is selected below: only the step from canSign to signed tells a fresh
  // sign from a day signed earlier.
  const std::string before = day.signState.SelectedPage();
  const int signedDays = Data::UserPersonalData()->signDays;
  // signDays still counts the finished round here. With 7 of 7 signed, the test below would mark
  // the new round's first seven days as signed, so only index 0 is offered and the rest wait.
  if (nextRound) {
    day.signState.Select(index == 0 ? "canSign" : "willSign");
  } else if (index < signedDays) {
    day.signState.Select("signed");
  } else {
    day.signState.Select(signable ? "canSign" : "willSign");
  }
  // A redraw finds the day already signed and does not restart the tick. While a tween is held the
  // fill is left to it; otherwise the image is set to full, ready for when it shows.
  if (before == "canSign" && day.signState.Is("signed")) {
    DrawTick(day.owner, day.rightImage, day.tweener);
  } else if (!day.tweener) {
    day.rightImage.SetFillAmount(1);
  }
  day.thingIcon.InitWithTid(row.ThingId);
  day.num.SetText("\u00d7" + std::to_string(row.Number));
}

// A day's highlight, made once for the item and afterwards only shown or hidden. It frames the
// holder: the effect is one unit across, about its middle.
void ShowHighlight(toolkit::Holder& holder, Ref<engine::Node>& wrapper, bool shown,
                   std::string_view path) {
  if (shown && !wrapper) {
    wrapper = VorleManager::AddVorle2UI(holder, path, Vector3(holder.Width()),
                                        {holder.Width() / 2, -holder.Height() / 2, 0});
  }
  // An item may be redrawn for a day without a highlight, so the effect must be switched off as
  // well as on.
  if (wrapper) wrapper->SetActive(shown);
}

// The round that shows: the player's, or once it is done on an unsigned day, the next one.
void LoadRound(const std::string& round,
               std::optional<config::Rows<config::SignRoundAward>>& days) {
  // An unknown or empty round leaves the rows as they were, so a stored list is never empty and
  // the optional stays unset until a round with rows is found.
  if (round.empty()) return;
  if (const auto& rows = Config::SignRoundAwardHashList()[round]; !rows.empty()) days = rows.Array;
}

}  // namespace

// Each chest owns an equal segment, however many days lie between them, and is centred on the
// segment's end. With width 400 and chests at 3, 7, 14 and 21, a segment is 100: day 3 gives 73,
// the near edge of the first chest, and day 10 gives 27 + 200 + 46 * 3 / 7, about 246.7. The chest
// days are expected in ascending order.
float SignBarValue(float width, const std::vector<int>& chestDays, int days) {
  const int n = static_cast<int>(chestDays.size());
  // Must come first: the division and back() below both need at least one chest.
  if (n == 0) return 0;
  const float seg = width / static_cast<float>(n);
  if (days >= chestDays.back()) return width;
  if (days < 1) return 0;
  int below = -1;
  for (int i = 0; i < n; ++i) {
    if (chestDays[i] < days && (below < 0 || chestDays[i] > chestDays[below])) below = i;
  }
  const int m = below < 0 ? 0 : chestDays[below];
  const int next = below + 1 < n ? chestDays[below + 1] : m;
  // No chest lies below `days`, which is at least 1 here, so the first chest's day is at least 1
  // too and can divide.
  if (below < 0) return (seg - kHalfChest) * static_cast<float>(days) / static_cast<float>(next);
  // Keeps the division below from having a zero divisor.
  if (next == m) return width;
  return kHalfChest + seg * static_cast<float>(below + 1) +
         (seg - kChestSpan) * static_cast<float>(days - m) / static_cast<float>(next - m);
}

// A day.

void UIDailyRewardNewItem::InitData(int index, const config::SignRoundAward& row, bool signable,
                                    bool nextRound) {
  dayNum.SetText(LocaleText(LocaleKey::DailyReward_day, index + 1));
  vorlemode.Select(row.IsOutstanding == 1 ? "yes" : "no");
  ShowHighlight(vorleHolder, wrapper, row.IsOutstanding == 1, kOutstandingDay);
  DrawDay({this, signState, rightImage, _tweener, thingIcon, num}, index, row, signable, nextRound);
  // Reads the state that DrawDay has just selected, so it has to follow that call.
  fontState.Select(signState.Is("canSign") ? "yellow" : "blue");
  tid = row.ThingId;
}

void UIDailyRewardItem::InitData(int index, const config::SignRoundAward& row, bool signable,
                                 bool nextRound) {
  dayNum.SetText(LocaleText(LocaleKey::DailyReward_day, index + 1));
  const bool big = index == kDraggableDays - 1;
  sizeState.Select(big ? "big" : "normal");
  ShowHighlight(vorleHolder, wrapper, big, kSeventhDay);
  DrawDay({this, signState, rightImage, _tweener, thingIcon, num}, index, row, signable, nextRound);
  fontState.Select(signState.Is("canSign") ? "yellow" : big ? "purple" : "blue");
  tid = row.ThingId;
}

// The simple page.

void DailyRewardView::BeforeData() {
  VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(82), Vector3(108, -446, 1000));
  // The flag is static and outlives a closed page, so each opening starts it afresh and
  // InitListData raises it when due.
  newTurn = false;
  UI->claimButton.onClick.Set(this, [] { SendCommand(CommandType::RECEIVE_SIGLE_AWARD); });
  UI->rewardList.SetRenderer<UIDailyRewardItem>(this, [this](int index, UIDailyRewardItem& item) {
    const auto& rows = *rewardList;
    const int days = Data::UserPersonalData()->signDays;
    // At most one day passes: the one right after the days signed. DrawDay ignores this value
    // while the next round shows.
    const bool signable = !signedToday && days < static_cast<int>(rows.size()) && index == days;
    item.InitData(index, *rows[index], signable, newTurn);
    item.onClick.Set(this,
                     [this, &item] { PopupV(CreateThingInfo(this, item.tid), item.thingIcon); });
  });
}

void DailyRewardView::TimeProgress() {
  // InitListData stores the new day, so a change of day triggers one rebuild rather than one at
  // each call.
  if (GameUtils::TodayUTC() != day_) InitListData();
}

void DailyRewardView::InitListData() {
  day_ = GameUtils::TodayUTC();
  signedToday = SignedToday();
  UI->claimState.Select(signedToday ? "after" : "before");
  activity::LoadRound(PlayersRound(), rewardList);
  if (!rewardList) return;
  const auto& log = *Data::UserPersonalData();
  // On the day the last reward is signed, the finished round stays on show with all its ticks. The
  // next day, 7 signed of 7 rows and nothing signed yet, the page moves on to the next round.
  if (log.signDays >= static_cast<int>(rewardList->size()) && !signedToday) {
    newTurn = true;
    if (const auto round = Config::SignRoundHash()[PlayersRound()]) {
      activity::LoadRound(round->NextRound, rewardList);
    }
  }
  const int rows = static_cast<int>(rewardList->size());
  UI->rewardList.SetNumItems(rows);
  UI->rewardList.GetScrollPane().SetTouchEffect(rows > kDraggableDays);
}

// The page.

bool DailyRewardNewView::_cumulativeAwardIsClaimed(std::string_view claimed, int position) {
  if (claimed.empty()) return false;
  // Compares whole entries, so position 1 is not found in "10,11". Positions count from 0, as the
  // chests do.
  return std::ranges::count(CommaList(claimed), std::to_string(position)) > 0;
}

void DailyRewardNewView::BeforeData() {
  VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(82), Vector3(108, -446, 1000));
  newTurn = false;
  const auto args = ReadArgs<Args>();
  // Set only when the opener passed the parameter, because OnClose takes the mere presence of a
  // value as the cue to open the reward window.
  if (ViewParam.Contains(kNobilityAwards)) _nobilityAwards = args.nobilityAwards;
  UI->claimButton.onClick.Set(this, [] { SendCommand(CommandType::RECEIVE_SIGLE_AWARD); });
  // OnDayTapped does its own scrolling and waits for its end, so the list must not start a scroll
  // of its own on a tap.
  UI->rewardList.SetScrollItemToViewOnClick(false);
  UI->rewardList.SetRenderer<UIDailyRewardNewItem>(
      this, [this](int index, UIDailyRewardNewItem& item) {
        const auto& rows = *rewardList;
        const int days = Data::UserPersonalData()->signDays;
        const bool signable = !signedToday && days < static_cast<int>(rows.size()) && index == days;
        item.InitData(index, *rows[index], signable, newTurn);
        item.onClick.Set(this, [this, &item] { OnDayTapped(item); });
      });
}

void DailyRewardNewView::RefreshData() {
  // All three flags must be set before the rebuild: it raises newTurn again if still due, and
  // scrolls, now animated, only while isfirstshow is true.
  newTurn = false;
  isfirstshow = true;
  isScrollTween = true;
  InitListData();
}

void DailyRewardNewView::LoadRound(const std::string& round) {
  if (round.empty()) return;
  // Days and chests are replaced independently, each only when the table has rows for the round.
  if (const auto& days = Config::SignRoundAwardHashList()[round]; !days.empty()) {
    rewardList = days.Array;
  }
  if (const auto& chests = Config::SignRoundCumulativeAwardHashList()[round]; !chests.empty()) {
    cumulativeRewardList = chests.Array;
  }
}

void DailyRewardNewView::TimeProgress() {
  if (GameUtils::TodayUTC() != day_) InitListData();
}

void DailyRewardNewView::InitListData() {
  day_ = GameUtils::TodayUTC();
  signedToday = SignedToday();
  UI->claimState.Select(signedToday ? "after" : "before");
  LoadRound(PlayersRound());
  if (!rewardList) return;
  const auto& log = *Data::UserPersonalData();
  // Compares with the player's own round, loaded just above; the row count taken further down may
  // already be the next round's.
  if (log.signDays >= static_cast<int>(rewardList->size()) && !signedToday) {
    newTurn = true;
    // A player with no known round plays the first one, and its end leads on to its next like
    // any round's: offered the first round once more, the page would show day 1 of a round that
    // the sign-in does not pay.
    if (const auto round = Config::SignRoundHash()[PlayersRound()]) LoadRound(round->NextRound);
  }
  const int rows = static_cast<int>(rewardList->size());
  UI->rewardList.SetNumItems(rows);
  UI->rewardList.GetScrollPane().SetTouchEffect(rows > kDraggableDays);
  InitCumulativeAwards();
  // Later rebuilds, from a data change or a new day, leave the list where the player scrolled it.
  if (!isfirstshow) return;
  isfirstshow = false;
  int i = log.signDays - 1;
  if (i < 0) return;
  // With 5 of 7 days signed, a signed today scrolls to index 4, the day just signed, and an
  // unsigned one to index 5, the day to sign.
  if (!signedToday) {
    if (log.signDays == rows) {
      i = 0;
    } else if (i < rows - 1) {
      i = log.signDays;
    } else {
      i = rows - 1;
    }
  }
  UI->rewardList.ScrollToView(std::clamp(i, 0, rows - 1), isScrollTween);
}

void DailyRewardNewView::InitCumulativeAwards() {
  UI->extraAwardControl.Select("no");
  if (cumulativeRewardList.empty()) return;
  UI->extraAwardControl.Select("yes");
  const int n = std::min(kMaxChests, static_cast<int>(cumulativeRewardList.size()));
  const auto& log = *Data::UserPersonalData();
  // The log still holds the finished round's count and claims, so a new round starts its bar and
  // chests from nothing.
  const int days = newTurn ? 0 : log.signDays;
  const std::string claimed = newTurn ? "" : log.signCumulativeAwards;
  auto& progress = UI->signProgress;
  const float width = progress.progressBar.Width();
  const float seg = width / static_cast<float>(n);
  std::vector<int> chestDays;
  for (int k = 0; k < n; ++k) chestDays.push_back(cumulativeRewardList[k]->SignNumber);
  // The fill is a fraction of the bar, and a bar without width must not divide.
  progress.progressBar.SetFillAmount(width > 0 ? SignBarValue(width, chestDays, days) / width : 0);
  // Runs over all the chest places, not just the first n, so that places left over are hidden.
  for (int k = 0; k < kMaxChests; ++k) {
    const Ref<toolkit::Widget> child = progress.FindChild("chest" + std::to_string(k));
    if (!child) continue;
    auto& chest = child->As<UIPuzzleChest>();
    chest.SetVisible(k < n);
    if (k >= n) continue;
    const auto& row = *cumulativeRewardList[k];
    // The bar fills from the right in a right-to-left language, and the chests follow it.
    const float offset = seg * static_cast<float>(k + 1) - chest.Width() / 2;
    const auto& bar = progress.progressBar;
    // With a bar of 600, four chests and a chest 54 wide, the first offset is 123 and its centre
    // 150; mirrored, it sits at 423, with its centre 150 from the other end.
    chest.SetX(chest.IsMirrored() ? bar.X() + width - offset - chest.Width() : bar.X() + offset);
    chest.processLabel.SetFontSize(18);
    chest.processLabel.SetColor(kChestLabelColor);
    chest.processLabel.SetText(LocaleText(LocaleKey::Common_day, row.SignNumber));
    // Tested first, since a claimed chest has its days reached as well and would otherwise show as
    // claimable.
    if (_cumulativeAwardIsClaimed(claimed, k)) {
      chest.state.Select("claimed");
    } else {
      chest.state.Select(days < row.SignNumber ? "unFinish" : "claimAvailable");
    }
    std::vector<proto::ThingInfo> things;
    if (!row.ThingIds.empty() && !row.Numbers.empty()) {
      for (const auto& [id, number] : PairLists<int>(row.ThingIds, row.Numbers)) {
        things.push_back({.tid = id, .number = number});
      }
    }
    // The things are copied because the handler runs after this function has returned, while the
    // chest's state is read at the tap. The index sent is the same zero-based position that the
    // claim log is checked against.
    chest.onClick.Set(this, [this, &chest, k, things, signNumber = row.SignNumber] {
      if (chest.state.Is("claimed")) {
        return PlainTips(LocaleText(LocaleKey::Common_rewardClaimed), TIPSICON::NORMAL);
      }
      if (chest.state.Is("claimAvailable")) {
        Params params{{kIndex, k}};
        if (!things.empty()) params.Set(kThings, things);
        return SendCommand(CommandType::RECEIVE_SIGN_CUMULATIVE_AWARD, params);
      }
      // Only a chest not yet reached gets here; its tap previews the contents and claims nothing.
      if (things.empty()) return;
      auto& pop = UIChestRewardPop::CreateInstance(this);
      pop.InitThings(signNumber, things,
                     CountText(LocaleKey::DailyReward_signTargetDesc, signNumber));
      PopupV(pop, chest.box);
    });
  }
}

void DailyRewardNewView::OnDayTapped(UIDailyRewardNewItem& item) {
  auto& pane = UI->rewardList.GetScrollPane();
  if (pane.IsChildWhollyInView(item)) {
    PopupV(CreateThingInfo(this, item.tid), item.thingIcon);
    return;
  }
  // Scrolled into view first; the list takes no touches meanwhile.
  UI->rewardList.SetTouchable(false);
  // Tested again when the scroll ends, as the item may be gone by then.
  const Ref<UIDailyRewardNewItem> target = &item;
  // Set before the scroll starts, so its end cannot be missed. The handler clears itself to run
  // once, and gives touches back before the item is tested, so the list is not left locked.
  pane.onScrollEnd.Set(this, [this, target] {
    UI->rewardList.GetScrollPane().onScrollEnd.Clear();
    UI->rewardList.SetTouchable(true);
    if (!target) return;
    PopupV(CreateThingInfo(this, target->tid), target->thingIcon);
  });
  pane.ScrollToView(item, true);
}

void DailyRewardNewView::OnClose() {
  BaseView::OnClose();
  if (!_nobilityAwards) return;
  OpenWindow(ViewId::CommonRewardView, {{kThings, *_nobilityAwards},
                                        {kTitle, LocaleText(LocaleKey::Nobility_daiyGift)},
                                        {kType, "nobility"}});
}

}  // namespace torvane::activity

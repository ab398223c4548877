/*
 * Fills one window in one of two modes, picked by the `type` argument. The top-up mode measures
 * the diamonds bought against a configured tier and shows a bar and a countdown; the
 * first-purchase mode lists the goods of a pack. BeforeData keeps the rewards and the seconds left
 * in members, which the preview button and TimeProgress read later. When the argument or the
 * player's record fits neither mode, it returns before a state is selected.
 */
#include "activity/diamond_welfare_view.h"

#include <algorithm>

#include "activity/event_top_content.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

constexpr const char* kGuider = "Vorles/Npc/Guider";
constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";

}  // namespace

// A target of 0 or less gives zero need and zero percent and never reaches the division. The
// product is a float, so fractions survive: 250 of 1000 gives need 750 and 25 percent, while 1200
// of 1000 is held at 0 and 100.
WelfareProgress TierProgress(int target, int bought) {
  if (target <= 0) return {};
  // More diamonds than the tier takes leave nothing to buy, not a debt.
  return {
      .need = std::max(0, target - bought),
      .percent = std::min(100.f, static_cast<float>(bought) * 100 / static_cast<float>(target))};
}

void DiamondWelfareView::BeforeData() {
  VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(84), Vector3(134, -464, 1000));
  thingsList.clear();
  const auto args = ReadArgs<Args>();
  const auto& log = *Data::UserPersonalData();
  if (args.type == "purchasedDiamond" && log.cumulativeChargeDiamond > 0) {
    UI->state.Select("progress");
    UI->diamondIcon.InitWithTid(Config::ResourceIds().DiamondId);
    // If the table has no row for the tier, the zeros stay and the window still opens, with an
    // empty bar and no reward group.
    WelfareProgress progress;
    if (const auto tier = Config::CumulativeChargeHash().Find(log.cumulativeCharge)) {
      progress = TierProgress(tier->Diamond, log.cumulativeChargeDiamond);
      cumulativeChargeLeftTime = log.cumulativeChargeEndTime - GameUtils::NowUTC();
      if (!tier->ThingIds.empty() && !tier->Numbers.empty()) {
        for (const auto& [id, number] : PairLists<int>(tier->ThingIds, tier->Numbers)) {
          thingsList.push_back({.tid = id, .number = number});
        }
      }
    }
    UI->titleLabel.SetText(Format(kTitleFormat, LocaleText(LocaleKey::DiamondWelfare_title)));
    UI->messageLabel.SetText(CountedText(LocaleKey::DiamondWelfare_description, progress.need,
                                         GameUtils::FormatThousandNumber(progress.need)));
    ShowLeftTime();
    UI->pb.SetProgress(progress.percent, 100);
    UI->valueTitle.SetText(GameUtils::FormatPercent(Format("{0:F1}", progress.percent)));
    UI->needLabel.SetText(GameUtils::FormatThousandNumber(progress.need));
    UI->awardGp.SetVisible(!thingsList.empty());
    return;
  }
  // A top-up request with no diamonds bought also ends here, because its type is not "firstPay".
  if (args.type != "firstPay" || Data::User()->payDollar > 0) return;
  UI->state.Select("none");
  UI->titleLabel.SetText(
      Format(kTitleFormat, LocaleText(LocaleKey::DiamondWelfare_firstPurchaseTitle)));
  // Zero makes TimeProgress return at once, so no countdown is written in this mode.
  cumulativeChargeLeftTime = 0;
  for (const auto& row : Config::TreasurePackHashList()[Config::Constants().FirstPurchasePack]) {
    if (row->ThingId.empty() || row->Number < 1) continue;
    thingsList.push_back({.tid = row->ThingId, .number = row->Number});
  }
  UI->rewardList.Show<UIEventRewardCell>(
      this, thingsList, [](UIEventRewardCell& cell, const proto::ThingInfo& thing) {
        cell.InitData(thing.tid, RewardCount(thing.tid, thing.number, false),
                      IsResource(thing.tid));
      });
}

// An end time that has already passed is shown as zero, not as a negative span.
void DiamondWelfareView::ShowLeftTime() {
  UI->leftTimeLabel.SetText(LocaleText(
      LocaleKey::Common_leftTime,
      "[color=#10aa00]" + GameUtils::FormatLeftTime(std::max(0, cumulativeChargeLeftTime)) +
          "[/color]"));
}

void DiamondWelfareView::Handle() {
  UI->clickArea.onClick.Set(this, [this] { CloseMySelf(); });
  // Stopping the event keeps the same tap from bubbling on to another handler once this one has
  // closed the window.
  UI->messageLabel.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    CloseMySelf();
  });
  UI->reviewAwardBtn.onClick.Set(this, [this] {
    OpenWindow(ViewId::CommonRewardView,
               {{kThings, thingsList}, {kTitle, LocaleText(LocaleKey::Common_rewardPreview)}});
  });
}

// Takes one second off its own count on each call and does not read the clock again, so it relies
// on being called once a second. The step from 1 to 0 is still written; after that the text stays.
void DiamondWelfareView::TimeProgress() {
  if (cumulativeChargeLeftTime <= 0) return;
  --cumulativeChargeLeftTime;
  ShowLeftTime();
}

}  // namespace torvane::activity

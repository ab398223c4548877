/*
 * Reads the VIP levels from config, turns them into cards that compare each level with the
 * player's own, and shows the progress towards the next level. BeforeData reads the levels into
 * vipDataList and places the list; SetData then rebuilds the card lines from it and refreshes the
 * header, so BeforeData has to run first. Level 0 has no card, which makes the card at index k the
 * one for level k + 1 throughout. Handle connects the arrows and scroll events, which share the
 * showArrow flag with FitCards.
 */
#include "shop/vip_view.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/role_common.h"
#include "rules/things.h"
#include "toolkit/scroll_pane.h"
#include "ui/quick_buy.h"

namespace torvane::shop {
namespace {

// These colour the value inside a line, while Describe::color selects the state of the whole row.
// The two are chosen separately, so a gray row can carry a blue value.
constexpr char kGray[] = "#B2B1B1";
constexpr char kBrown[] = "#64503A";
constexpr char kGreen[] = "#10aa00";
constexpr char kBlue[] = "#24a7eb";
// Given to the list's scroll pane as its step; the arrows then ask to scroll by -1 or 1 instead of
// by a distance.
constexpr float kCardStep = 440;

std::string Colored(std::string_view color, std::string_view text) {
  return Format("[color={0}]{1}[/color]", color, text);
}

// The space inside the tag is what separates the value from the title before it. Colored goes
// around the result: a green 5 becomes "[color=#10aa00][size=24] 5[/size][/color]".
std::string Sized(std::string_view text) { return Format("[size=24] {0}[/size]", text); }

}  // namespace

// The level is used directly as an index, so row n of the table has to be level n, and the caller
// must stay between 0 and the table's size less one, as the loop in BeforeData does.
VipData::VipData(int level) {
  const auto& row = *Config::UserVipLevelList()[level];
  freeTime = row.BuildingFreeTime;
  sweepTimes = row.DailySweepTimes;
  useEnergyTimes = row.DailyUseEnergy;
  pubTaskNumber = row.DailyPubTaskNumber;
  // Ids and values are two comma-separated columns paired by position, and the shorter one ends
  // the pairing: ids "a,b,c" with values "1,2" give a = 1 and b = 2, and c is dropped. If an id
  // occurs twice, the later value wins.
  if (!row.Buffs.empty() && !row.BuffValues.empty()) {
    const auto ids = Split(row.Buffs, ',');
    const auto values = Split(row.BuffValues, ',');
    for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
      // A value that is no number leaves the buff out.
      if (const auto value = ParseFloat(values[i])) buffDic.insert_or_assign(ids[i], *value);
    }
  }
  // Unlocks accumulate: level 3 holds those of levels 1 and 2 as well as its own. DescList relies
  // on this to tell what the player already has.
  for (const auto& unlock : Config::VIPUnlockHash()) {
    if (unlock->UnlockLevel <= level) unlockList.push_back(unlock);
  }
  // A stable sort keeps the table's order among unlocks of the same level.
  std::ranges::stable_sort(unlockList, {}, &config::VIPUnlock::UnlockLevel);
}

void vip::UIVipItem::InitData(int level, const std::vector<Describe>& lines) {
  // The renderer reads the lines through this card after InitData may have returned, so the card
  // keeps its own copy. It is stored before the item count is set, since drawing a row needs it.
  lines_ = lines;
  vipNum.SetText(ToText(level));
  vipState.Select(Data::User()->vipLevel < level ? "no" : "yes");
  rewardList.SetRenderer<UIvipDetailItem>(this, [this](int k, UIvipDetailItem& row) {
    const Describe& line = lines_.at(static_cast<size_t>(k));
    row.colorState.Select(line.color);
    // The text is laid out right to left in Arabic, where the number still comes first and
    // the full stop after it, as a reader of Arabic sees them.
    row.rewardTxt.SetText(ToText(k + 1) + "." + line.desc);
  });
  rewardList.SetNumItems(lines_.size());
}

std::string MainVipView::GetValueFormat(const config::UserBuff& buff, float value) {
  const auto& ids = Config::BuffIds();
  const auto& constants = Config::Constants();
  // The two task-number buffs hold an addition to a base count, and the card shows the sum: a base
  // of 3 with a buff of 2 reads 5. Other buffs are formatted by their type.
  if (buff.Id == ids.InteriorTaskNumberId) {
    return ToText(static_cast<float>(constants.InteriorTaskOriginNumber) + value);
  }
  if (buff.Id == ids.UnionTaskNumberId) {
    return ToText(static_cast<float>(constants.UnionTaskOriginNumber) + value);
  }
  return RoleCommon::Value(buff.Type, value, false);
}

// The player's level comes in as an argument and is not read from Data here, so the result depends
// on the arguments and config alone. Entry 0 of the result belongs to level 1, and a table with
// just level 0 gives no cards.
std::vector<std::vector<Describe>> MainVipView::DescList(const std::vector<VipData>& levels,
                                                         int playerLevel) {
  std::vector<std::vector<Describe>> cards;
  // A table sent empty, or without the player's level, leaves nothing to compare with.
  if (playerLevel < 0 || std::cmp_greater_equal(playerLevel, levels.size())) return cards;
  const VipData& current = levels[static_cast<size_t>(playerLevel)];
  // Without a pub building id in config, the pub task line is left off all cards.
  const bool pub = !Config::CastleUnlockIds().OpenPubId.empty();
  for (size_t c = 1; c < levels.size(); ++c) {
    const VipData& data = levels[c];
    const int level = static_cast<int>(c);
    // With the player at level 3, card 2 has brown values, card 3 green and card 4 blue, while the
    // rows of cards 2 and 3 are brown and those of card 4 gray.
    const char* valueColor = level < playerLevel ? kBrown : level == playerLevel ? kGreen : kBlue;
    const std::string state = level > playerLevel ? "gray" : "brown";
    std::vector<Describe> lines;
    lines.push_back({state, LocaleText(LocaleKey::VIP_buildingFreeTime, valueColor,
                                       GameUtils::FormatTimeStr(data.freeTime))});
    // Zero means unlimited here and for the energy uses below, so it selects a text without a
    // number. The pub task count has no such meaning, and its zero is printed as 0.
    lines.push_back({state, data.sweepTimes != 0
                                ? LocaleText(LocaleKey::VIP_dailySweepTimes, valueColor,
                                             GameUtils::FormatThousandNumber(data.sweepTimes))
                                : LocaleText(LocaleKey::VIP_nolimitSweepTimes, valueColor)});
    lines.push_back({state, data.useEnergyTimes != 0
                                ? LocaleText(LocaleKey::VIP_dailyUseEnergy, valueColor,
                                             GameUtils::FormatThousandNumber(data.useEnergyTimes))
                                : LocaleText(LocaleKey::VIP_nolimitEnergyTimes, valueColor)});
    if (pub) {
      lines.push_back({state, LocaleText(LocaleKey::VIP_dailyPubTaskNum, valueColor,
                                         GameUtils::FormatThousandNumber(data.pubTaskNumber))});
    }
    for (const auto& unlock : data.unlockList) {
      // Compares the row pointers, which match because both lists are filled from the same config
      // table. For a player at level 3, card 5 shows an unlock of level 2 in gray and one of level
      // 4 in blue.
      const bool had = std::ranges::find(current.unlockList, unlock) != current.unlockList.end();
      lines.push_back({level > playerLevel && !had ? "blue" : state, unlock->Description});
    }
    for (const auto& [id, value] : data.buffDic) {
      const auto& buff = *Config::UserBuffHash()[id];
      std::string text = buff.Title;
      // Titles of percent types go without the colon; the space added by Sized still parts title
      // and value.
      if (buff.Type.find("percent") == std::string::npos) text += ":";
      const std::string shown = Sized(GetValueFormat(buff, value));
      if (level < playerLevel) {
        lines.push_back({"brown", text + shown});
      } else if (level == playerLevel) {
        lines.push_back({"brown", text + Colored(kGreen, shown)});
      } else if (const float* had = current.buffDic.Find(id); !had) {
        // Above the player's level, a buff the player lacks turns the whole row blue. One the
        // player has keeps a gray row, and just its value turns blue if it is higher: against an
        // own value of 5, 8 is blue and 5 stays gray.
        lines.push_back({"blue", text + Colored(kBlue, shown)});
      } else {
        lines.push_back({"gray", text + Colored(value > *had ? kBlue : kGray, shown)});
      }
    }
    cards.push_back(std::move(lines));
  }
  return cards;
}

void MainVipView::BeforeData() {
  // The loop below appends, so levels left from an earlier run would shift every index away from
  // its level.
  vipDataList.clear();
  const int count = Config::UserVipLevelList().size();
  for (int level = 0; level < count; ++level) vipDataList.emplace_back(level);
  UI->vipList.GetScrollPane().SetStep(kCardStep);
  UI->vipList.GetScrollPane().SetTouchEffect(false);
  // The list needs its cards before ScrollToView can pick one of them.
  InitListData();
  const int level = Data::User()->vipLevel;
  if (level >= 2) {
    // The player's own card is at index level - 1, so level - 2 puts the card before it first: at
    // level 5 the list opens on index 3, the card of level 4. The jump is not animated; SetVipNow
    // later slides on to the player's own card.
    UI->vipList.ScrollToView(level < count - 1 ? level - 2 : level - 3, false, true);
  } else {
    UI->vipList.ScrollToView(0, false, true);
    // Called directly, without waiting for an onScrollEnd from the list.
    FitCards();
  }
}

void MainVipView::InitListData() {
  // Rebuilt before the count is set, because the renderer looks lines up here by card index.
  descList = DescList(vipDataList, Data::User()->vipLevel);
  UI->vipList.SetRenderer<vip::UIVipItem>(this, [this](int k, vip::UIVipItem& card) {
    card.InitData(k + 1, descList.at(static_cast<size_t>(k)));
  });
  UI->vipList.SetNumItems(descList.size());
}

void MainVipView::SetData() {
  // A change of the player's level alters the comparison on all cards, so the lines are rebuilt in
  // full. The level data itself depends on config alone and is kept.
  InitListData();
  InitUIData();
}

void MainVipView::InitUIData() {
  const int level = Data::User()->vipLevel;
  const auto& levels = Config::UserVipLevelList();
  UI->nowVipTxt.SetText(ToText(level));
  if (level + 1 < levels.size()) {
    UI->topState.Select("notTop");
    // VipPoint is a running total, so progress is measured from the current level's threshold.
    // With thresholds 100 and 300 and 150 points, the span is 200, got is 50 and missing is 150.
    const int span = levels[level + 1]->VipPoint - levels[level]->VipPoint;
    const int64_t got = Data::UserResource()->vipPoint - levels[level]->VipPoint;
    const int64_t missing = span - got;
    UI->pointProgress.SetMax(span);
    int64_t shown = got;
    // The points can already cover the next level while the stored level has not moved; the bar
    // then shows full instead of running past its end.
    if (missing < 1) {
      shown = span;
    } else {
      int64_t sum = 0;
      // Asks whether the point items in the bag would close the gap. With 150 missing, three items
      // worth 60 add up to 180 and bring the red dot. Items without an effect value add nothing.
      for (const std::string& gid :
           BagCommon::GoodsSameEffectHash(Config::ResourceIds().VipPointId)) {
        const int owned = UICommon::GetGoodsOwnCount(gid);
        if (owned <= 0) continue;
        // Widened before the multiplication, so a large stack cannot overflow an int.
        sum += int64_t{owned} * Config::GoodsHash()[gid]->EffectValue.value_or(0);
        if (sum >= missing) {
          UI->topState.Select("notTopReddot");
          break;
        }
      }
    }
    UI->pointProgress.SetValue(static_cast<double>(shown));
    const std::string value = GameUtils::FormatThousandNumber(shown);
    const std::string most = GameUtils::FormatThousandNumber(int64_t{span});
    UI->value.SetText(GameUtils::FormatPair(value, most));
  } else {
    UI->value.SetText("");
    // There is no next threshold to measure against, so the bar is filled to whatever maximum it
    // has.
    UI->pointProgress.SetValue(UI->pointProgress.Max());
    UI->topState.Select("top");
  }
  SetVipNow(level);
}

void MainVipView::SetVipNow(int value) {
  // A data refresh that leaves the level alone must not pull the list away from where the player
  // has scrolled. The stored value starts at 0, so a player at level 0 causes no scroll.
  if (value == _vipNow) return;
  _vipNow = value;
  UI->vipContent.GetScrollPane().ScrollToStart();
  UI->vipList.ScrollToView(std::max(value - 1, 0), /*animated=*/true, /*asFirst=*/true);
}

void MainVipView::FitCards() {
  // The cards in front decide how far the page scrolls down.
  const int first = UI->vipList.GetFirstChildInView();
  // A negative index means that no card is in view, and the height then stays as it was.
  if (first >= 0) {
    float height = 0;
    // Measures the first card in view and the one after it, if there is one, and takes the taller:
    // 600 and 820 give 820. A height of 0 is not applied.
    for (int at = first; at <= first + 1 && at < UI->vipList.NumChildren(); ++at) {
      height = std::max(height, UI->vipList.GetChildAt(at).Height());
    }
    if (height > 0) UI->vipList.SetHeight(height);
  }
  const Vector2 percent = UI->vipList.GetScrollPane().Percent();
  // The small margins at both ends hide an arrow even when the scroll position stops slightly
  // short of exactly 0 or 1.
  UI->leftButton.SetVisible(percent.x > 0.01f);
  UI->rightButton.SetVisible(percent.x < 0.99f);
  UI->arrowEffect.SetVisible(showArrow && UI->vipContent.GetScrollPane().Percent().y < 1);
}

void MainVipView::Handle() {
  const auto step = [this](float by) {
    // Cleared before the page scrolls to its start, because the onScroll handler below would
    // otherwise show the arrow effect again mid-move. onScrollEnd sets it back and refits the page
    // to the cards now in front.
    showArrow = false;
    UI->arrowEffect.SetVisible(false);
    UI->vipContent.GetScrollPane().ScrollToStart();
    UI->vipList.GetScrollPane().ScrollBy(by, /*animated=*/true);
  };
  // Captured by value, since step is local to Handle and is gone by the time of a click.
  UI->leftButton.onClick.Set(this, [step] { step(-1); });
  UI->rightButton.onClick.Set(this, [step] { step(1); });
  UI->vipList.GetScrollPane().onScrollEnd.Set(this, [this] {
    showArrow = true;
    FitCards();
  });
  UI->vipContent.GetScrollPane().onScroll.Set(this, [this] {
    UI->arrowEffect.SetVisible(showArrow && UI->vipContent.GetScrollPane().Percent().y < 1);
  });
  UI->addPointButton.onClick.Set(this, [] {
    UICommon::OpenQuickBuyView(Config::ResourceIds().VipPointId, 0, BackgroundOption::DIAMOND, 0);
  });
}

}  // namespace torvane::shop

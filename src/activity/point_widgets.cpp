/*
 * Draws the parts of a point event: a bar with a divider at each threshold, a threshold's reward
 * row, a pop-up of earning rules, and a reel that spins to a given number. InitWithPoints sets the
 * bar's maximum and dividers before _setPbPercent fills it, and UpdatePoint later moves the fill
 * alone. The reward row copies the award's things and bonus into members, because its list
 * renderer reads them as cells are drawn. The reel is a state machine that RandomToNum arms and
 * UpdateNum steps, and it clears the page's flag as the last number starts to fall.
 */
#include "activity/point_widgets.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/color.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "proto/city_records.h"
#include "proto/config_data.h"
#include "rules/building_common.h"
#include "ui/bubbles.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

// Bar units per threshold, whatever the distance in points: with thresholds 100 and 10,000 each
// still takes half of the bar.
constexpr float kSegment = 100;
constexpr float kSegmentStart = 5;
constexpr int kAbbreviatedDividers = 5;
constexpr float kCellWidth = 66;
constexpr float kCellHeight = 76;
constexpr float kScoreBackMinWidth = 284;
const toolkit::Item kDivider{"activity", "ScoreDivider"};

bool IsSpeedUpGoods(const std::string& use) {
  return use == "speedup" || use == "buildSpeedup" || use == "trainSpeedup" ||
         use == "researchSpeedup" || use == "healSpeedup";
}

// With the city on screen the jump happens at once. Otherwise the scene is switched first and the
// city looked up in the callback, since there was none to capture.
void GoToBuilding(const std::string& bid) {
  if (const auto city = Find<CityScene>()) {
    city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(bid), bid);
    return;
  }
  UICommon::GotoCity({RunOwner(), [bid] {
                        if (const auto city = Find<CityScene>()) {
                          city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(bid), bid);
                        }
                      }});
}

void GoToStaticBuilding(const std::string& bid) {
  if (const auto city = Find<CityScene>()) return city->GotoStaticBuild(bid);
  UICommon::GotoCity({RunOwner(), [bid] {
                        if (const auto city = Find<CityScene>()) city->GotoStaticBuild(bid);
                      }});
}

}  // namespace

PointStyle::PointStyle(const config::Event& event) {
  if (event.UiStyle == "purchase") {
    scale = 100;
    prefix = "$";
  }
}

std::string PointStyle::Text(int64_t point) const {
  // Divides in floating point so that cents survive: 1999 points of a purchase event become
  // $19.99.
  return prefix + FormatPoint(static_cast<double>(point) / scale);
}

std::string FormatPoint(double number) { return ToText(number, "###,##0.##"); }

// The bar.

void UIScoreProgress::InitWithPoints(int currentPoint, std::vector<int> points,
                                     bool showPointValue) {
  showValue.Select(showPointValue);
  pb.GetChild("title").SetVisible(false);
  pointList = std::move(points);
  const int n = static_cast<int>(pointList.size());
  // Walks from the last child down, so that a child leaving the list does not shift those still to
  // visit.
  for (int i = NumChildren() - 1; i >= 0; --i) {
    Widget& child = GetChildAt(i);
    if (child.Name().find("divider") != std::string::npos) child.Dispose();
  }
  const float width = Width();
  // A divider stands over the bar, on its top line with values and a line above without; either
  // way its mark sits on the middle of the bar, clear of the value's digits.
  const float barMiddle = Height() - pb.Height() / 2;
  const float y = showPointValue ? 0.f : -24.f;
  // There is one divider more than there are thresholds, as one stands at zero. An empty list
  // draws none, which also keeps the division by n from a zero.
  for (int i = 0; n > 0 && i <= n; ++i) {
    auto& divider = toolkit::Create(this, kDivider);
    divider.SetName("divider" + std::to_string(i));
    AddChild(divider);
    // Placed by its middle, where its mark is.
    divider.SetPivot({0.5f, 0.f}, true);
    // With a width of 404 and four thresholds the step is 100, so x runs 2, 102, 202, 302. The
    // last would be 402 and is pulled back to 386 to stay inside the bar.
    float x = (width - 4) / n * i + 2;
    if (i == n) x -= 16;
    // The bar fills from the right in Arabic, and its thresholds run the same way.
    if (IsMirrored()) x = width - x;
    divider.SetPosition({x, y});
    if (const auto icon = divider.FindChild("icon")) {
      icon->SetVisible(i != 0 && i != n);
      icon->SetPosition(
          {(divider.Width() - icon->Width()) / 2, barMiddle - y - icon->Height() / 2});
    }
    if (showPointValue) {
      const int value = i == 0 ? 0 : pointList[i - 1];
      divider.SetText(n >= kAbbreviatedDividers ? GameUtils::FormatNumber(value)
                                                : GameUtils::FormatThousandNumber(value));
    } else {
      divider.SetText("");
    }
  }
  // The maximum must be in place first: _setPbPercent reads it back once the last threshold is
  // reached.
  pb.SetMax(n * kSegment);
  _setPbPercent(currentPoint);
  initComplete = true;
}

// The maximum and the dividers' numbers stay as InitWithPoints made them, so the new list needs
// the same count of thresholds, and the same values where they are shown.
void UIScoreProgress::UpdatePoint(int currentPoint, std::vector<int> points) {
  pointList = std::move(points);
  _setPbPercent(currentPoint);
}

void UIScoreProgress::_setPbPercent(int currentPoint) {
  if (currentPoint == 0) return pb.SetValue(0);
  if (pointList.empty()) return;
  if (currentPoint >= pointList.back()) return pb.SetValue(pb.Max());
  // The checks above guarantee a hit. A threshold met exactly ends its segment: 100 points with
  // thresholds 100 and 300 give segment 0 and a share of 1.
  const auto first =
      std::ranges::find_if(pointList, [&](int point) { return point >= currentPoint; });
  const int a = static_cast<int>(first - pointList.begin());
  const double previous = a == 0 ? 0 : pointList[a - 1];
  const double next = pointList[a];
  // Equal thresholds make a segment of no length, which reads as reached.
  const double share = next > previous ? (currentPoint - previous) / (next - previous) : 1;
  // For 200 points with thresholds 100 and 300 the segment is 1 and the share 0.5, so the bar
  // stands at 5 + 100 + 50 = 155 of 200.
  pb.SetValue(kSegmentStart + kSegment * a + kSegment * share);
}

// A threshold.

std::string UIScoreRewardItem::_formatNumber(float number) { return FormatPoint(number); }

// Tells whether the bonus applies to a thing: chests are known by their direct use, speed-ups by
// their indirect use, diamonds by id. Without a bonus nothing matches.
bool UIScoreRewardItem::_isAwardPlusThing(
    const std::optional<ActivityCommon::RewardPlus>& rewardPlus, const std::string& thingId) {
  using enum ActivityCommon::RewardPlus::PLUS_TYPE;
  if (!rewardPlus) return false;
  switch (rewardPlus->plusType) {
    case chest: {
      const auto goods = Config::GoodsHash().Find(thingId);
      return goods && goods->DirectUseType == "chest";
    }
    case speedup: {
      const auto goods = Config::GoodsHash().Find(thingId);
      return goods && IsSpeedUpGoods(goods->IndirectUseType);
    }
    case diamond:
      return thingId == Config::ResourceIds().DiamondId;
    default:
      return false;
  }
}

void UIScoreRewardItem::_goToJumpHandle(const std::string& gotoParam) {
  if (Config::BuildingHash().Contains(gotoParam)) return GoToBuilding(gotoParam);
  if (Config::StaticBuildingHash().Contains(gotoParam)) return GoToStaticBuilding(gotoParam);
  if (gotoParam == "Map") return UICommon::GotoMap(Data::City()->kingdom);
  if (gotoParam == "Shop") OpenFull(ViewId::ShopNewView);
}

void UIScoreRewardItem::InitWithAward(const config::EventPointAward& award,
                                      const config::Event& event, bool showProgress, int currPoint,
                                      float itemWidth,
                                      const std::optional<ActivityCommon::RewardPlus>& rewardPlus) {
  // The plain look is restored first, because a row used again after a ribbon event would
  // otherwise keep its ribbon and colours.
  backScore.SetVisible(false);
  scoreLabel.SetStyle("heading");
  scoreLabel.SetColor("#64503A");
  const PointStyle style(event);
  std::string highlight = "#3D43C1";
  // The recharging event gets the ribbon as well, yet its scale and sign still follow UiStyle
  // alone through PointStyle.
  if (event.UiStyle == "purchase" || event.Id == Config::EventIds().ContinuousRechargingEventId) {
    backScore.SetVisible(true);
    // Light on the ribbon, as on a picture.
    scoreLabel.SetStyle("heading lettering");
    scoreLabel.SetColor(Color::Bytes(254, 254, 254));
    highlight = "#FFFA74";
  }
  const std::string number =
      Format("[size=20][color={0}]{1}{2}[/color][/size]", highlight, style.prefix,
             _formatNumber(static_cast<float>(award.Point) / style.scale));
  scoreLabel.SetText(event.PointDescription.empty()
                         ? CountText(LocaleKey::Activity_score, award.Point, number)
                         : Format(event.PointDescription, number));
  // Comes after the text, which the label's width depends on. A label 200 wide gives 256 and so
  // the minimum of 284; one 300 wide gives 356.
  backScore.SetWidth(std::max(kScoreBackMinWidth, scoreLabel.Width() + 56));
  float rewardWidth = itemWidth - 192;
  if (currPoint >= award.Point) {
    itemType.Select("finish");
  } else if (showProgress) {
    itemType.Select("progress");
    currentLabel.SetText(
        UIUitls::OfLimit(_formatNumber(static_cast<float>(currPoint) / style.scale),
                         Format("[color=#64503a]{0}[/color]",
                                _formatNumber(static_cast<float>(award.Point) / style.scale))));
  } else {
    itemType.Select("reward");
    rewardWidth = itemWidth - 40;
  }
  // A row that is used again for a threshold without things keeps none of the last one's.
  rewards_ = RewardMap(award.ThingIds, award.Numbers);
  plus_ = rewardPlus;
  rewardList.SetRenderer<UIEventRewardCell>(this, [this](int index, UIEventRewardCell& cell) {
    const auto& [id, baseCount] = rewards_.at(index);
    int64_t count = baseCount;
    const bool plus = _isAwardPlusThing(plus_, id);
    // The count is multiplied by the bonus parameter: 50 with a parameter of 2 becomes 100, and
    // text that is no number counts as 1. plus_ holds a value here, because _isAwardPlusThing is
    // false without one.
    if (plus && plus_->cv && !plus_->cv->params.empty()) {
      count *= ParseInt(plus_->cv->params).value_or(1);
    }
    cell.InitData(id, RewardCount(id, count, false), IsResource(id));
    cell.GetChild("title").As<toolkit::Text>().SetColor(plus ? Color::Bytes(0, 255, 0)
                                                             : Color::Rgb(0xffffff));
  });
  const Vector2 gap{8, 8};
  // One gap is added because no gap follows the last column: a width of 500 gives 508 / 74, so 6
  // columns. A very narrow row still gets one.
  const int columns = std::max(1, static_cast<int>((rewardWidth + gap.x) / (gap.x + kCellWidth)));
  const int cells = static_cast<int>(rewards_.size());
  // Rounds up: 7 cells in 6 columns take 2 lines, and the list becomes 2 * 76 + 8 = 160 high.
  const int lines = (cells + columns - 1) / columns;
  rewardList.SetColumns(columns);
  rewardList.SetNumItems(cells);
  rewardList.SetSize({rewardWidth, lines * kCellHeight + std::max(0, lines - 1) * gap.y});
  gotoButton.SetVisible(!award.GotoUI.empty());
  gotoButton.onClick.Set(this, [gotoUI = award.GotoUI] { _goToJumpHandle(gotoUI); });
}

// The rules.

UIPointRulesPop& UIPointRulesPop::Init(const std::string& rules) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& id : CommaList(rules)) {
    const auto rule = Config::EventPointRuleHash()[id];
    lines.emplace_back(Format(rule->Title, GameUtils::FormatThousandNumber(rule->UnitValue)),
                       GameUtils::FormatThousandNumber(rule->UnitPoint));
  }
  Show(std::move(lines));
  return *this;
}

UIPointRulesPop& UIPointRulesPop::Init(const std::vector<TitleConfig>& titleConfigs) {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& title : titleConfigs) {
    lines.emplace_back(title.titleName, GameUtils::FormatThousandNumber(title.awardCount));
  }
  Show(std::move(lines));
  return *this;
}

void UIPointRulesPop::Show(std::vector<std::pair<std::string, std::string>> lines) {
  // Taken before the lines are moved away below.
  const int count = static_cast<int>(lines.size());
  ruleList.Show<toolkit::Component>(this, std::move(lines),
                                    [](toolkit::Component& row, const auto& line) {
                                      row.GetChild("title").SetText(line.first);
                                      row.GetChild("value").SetText(line.second);
                                    });
  ruleList.ResizeToFit(count);
  EnsureBoundsCorrect();
}

// The reel.

void UIRandomNum::InitRun(bool* running, bool res) {
  running_ = running;
  isRes = res;
  resRateLabelLocate1 = &resRateLabel1;
  resRateLabelLocate2 = &resRateLabel2;
  resRateLabelLocate3 = &resRateLabel3;
  // The slots are read from where the labels stand now, so this has to run while they are at rest;
  // during a roll it would record heights on the way.
  posTopY = resRateLabel1.Y();
  posMidY = resRateLabel2.Y();
  posBotY = resRateLabel3.Y();
}

std::string UIRandomNum::GetColoredStr(const std::string& text) {
  return "[color=#FFFFFF,#FFDA78]" + text + "[/color]";
}

void UIRandomNum::SetNum(const std::string& text) {
  for (toolkit::Text* label : {&resRateLabel1, &resRateLabel2, &resRateLabel3}) {
    label->SetText(GetColoredStr(text));
  }
}

void UIRandomNum::SetNum(float number) { SetNum(GameUtils::FormatThousandNumber(number)); }

void UIRandomNum::SetRunning(bool running) {
  if (running_) *running_ = running;
}

void UIRandomNum::RandomToNum(float number) {
  lastNum = number;
  lastOne = false;
  endTime = endtimeStart;
  state = 1;
  deltaTime = 0;
  mintimeDelta = mintimeMaxTimes;
  SetRunning(true);
}

float UIRandomNum::NextRandom() {
  auto& random = Inst<Random>();
  return isRes ? random.Range(1.f, 4.f) : static_cast<float>(random.Range(10, 40));
}

void UIRandomNum::UpdateNum() {
  deltaTime -= engine::Time::DeltaTime();
  if (deltaTime >= 0) return;
  // The three checks follow one another without else, so a change of state takes effect in the
  // same call. Drops shorten from 0.2 seconds in steps of 0.015 to 0.05, stay there for twenty
  // drops, then lengthen by 0.05 until they pass 0.3, where the last one is due.
  if (state == 1) {
    endTime -= endTimeDec;
    if (endTime < endtimeMin) {
      endTime = endtimeMin;
      state = 2;
    }
  }
  if (state == 2) {
    --mintimeDelta;
    if (mintimeDelta < 0) state = 3;
  }
  if (state == 3) {
    endTime += endTimeAdd;
    if (endTime > endtimeMax) {
      lastOne = true;
      endTime = endtimeMax;
    }
  }
  deltaTime = endTime;
  if (lastOne) {
    MoveToNum(lastNum, endTime);
    // The flag goes down as the last number starts to fall; its tween runs on for 0.3 seconds
    // without UpdateNum.
    SetRunning(false);
  } else {
    MoveToNum(NextRandom(), endTime);
  }
}

void UIRandomNum::MoveToNum(float number, float duration) {
  // A move before any InitRun sets up the slots here and keeps the flag and kind already held.
  if (!resRateLabelLocate1) InitRun(running_, isRes);
  toolkit::Text* top = resRateLabelLocate1;
  toolkit::Text* middle = resRateLabelLocate2;
  toolkit::Text* bottom = resRateLabelLocate3;
  // A move still under way stops where it is, and every label goes back to its slot.
  for (toolkit::Text* label : {top, middle, bottom}) engine::KillTweens(label);
  top->SetY(posTopY);
  middle->SetY(posMidY);
  bottom->SetY(posBotY);
  top->SetText(GetColoredStr(GameUtils::FormatThousandNumber(number)));
  bottom->SetY(posTopY);
  top->TweenMoveY(posMidY, duration);
  middle->TweenMoveY(posBotY, duration);
  // The roles turn by one: labels 1, 2, 3 as top, middle, bottom become 3, 1, 2, so the label with
  // the new number is the middle one and the old bottom label carries the next.
  resRateLabelLocate1 = bottom;
  resRateLabelLocate2 = top;
  resRateLabelLocate3 = middle;
}

}  // namespace torvane::activity

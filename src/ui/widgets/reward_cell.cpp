/*
 * Shows one reward as an icon with its count. The kind is found by looking the id up in the config
 * tables, or is given by the caller, and together with the style it decides which icon and which
 * text are used. Filling a cell, or changing its kind, ends in SetType, which repaints from the
 * stored members and clears the old counts first, so cells can be reused. ShowRewards does this
 * for a whole list and makes each cell open its info on a tap.
 */
#include "ui/widgets/reward_cell.h"

#include "base/numbers.h"
#include "config/all_tables.h"
#include "core/game_utils.h"
#include "proto/common.h"
#include "rules/qualities.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

// The first table that holds the id wins, so the order matters if an id is in two of them. A
// hero's id yields its fragment; a whole hero has to come through InitWithHeroData.
THING_TYPE TypeOf(std::string_view id) {
  using enum THING_TYPE;
  if (Config::ResourceHash().Contains(id)) return RESOURCE;
  if (Config::HeroHash().Contains(id)) return HERO_FRAGMENT;
  if (Config::GoodsHash().Contains(id)) return GOODS;
  if (Config::MaterialHash().Contains(id)) return MATERIAL;
  if (Config::GemHash().Contains(id)) return GEM;
  if (Config::TreasureHash().Contains(id)) return TREASURE;
  // Matched by name, as none of the tables above held it.
  if (id == "taskPower") return RESOURCE;
  if (Config::UnionGiftHash().Contains(id)) return UNION_GIFT;
  if (Config::ProfileFrameHash().Contains(id)) return PROFILE_FRAME;
  // A fragment is found by the fragments' own table: a frame group's id names no thing that a
  // reward can give, and a fragment looked for among the groups would show as nothing.
  if (Config::ProfileFrameFragmentHash().Contains(id)) return PROFILE_FRAME_FRAGMENT;
  if (Config::PuzzleHash().Contains(id)) return PUZZLE;
  if (Config::ArmorHash().Contains(id)) return ARMOR;
  if (Config::SoldierHash().Contains(id)) return SOLDIER;
  if (Config::SoulHash().Contains(id)) return SOUL;
  return NONE;
}

}  // namespace

void UICommonReward::InitWithData(std::string thingId, int number, bool showNumber,
                                  ThingStyle thingStyle) {
  // Found before the call, because within one argument list the move could empty thingId before
  // TypeOf reads it.
  const THING_TYPE type = TypeOf(thingId);
  Init(type, std::move(thingId), number, showNumber, thingStyle);
}

void UICommonReward::InitWithHeroData(std::string thingId, int number, bool showNumber,
                                      ThingStyle thingStyle) {
  Init(THING_TYPE::HERO, std::move(thingId), number, showNumber, thingStyle);
}

void UICommonReward::Init(THING_TYPE type, std::string thingId, int number, bool showNumber,
                          ThingStyle style) {
  type_ = type;
  CommonId = std::move(thingId);
  Number = number;
  showNumber_ = showNumber;
  thingStyle_ = style;
  SetType();
}

// Keeps the id, count and style, and repaints only if the kind differs.
void UICommonReward::SetCommonType(THING_TYPE type) {
  if (std::exchange(type_, type) != type) SetType();
}

void UICommonReward::SetType() {
  const bool isResource = type_ == THING_TYPE::RESOURCE;
  const bool isBareResource = isResource && thingStyle_.resStyle == STYLE::NO_BORDER;
  const auto counted = [isResource](const std::string& number) {
    return isResource ? GameUtils::FormatPlus(number) : "x" + number;
  };
  const std::string shortCount = counted(GameUtils::FormatNumber(Number));
  const std::string fullCount = counted(GameUtils::FormatThousandNumber(Number));

  // The style's number is the page's index, so the order of STYLE must match the pages of stype.
  // Bare resources and soldiers then override the page by name.
  stype.SelectIndex(static_cast<int>(thingStyle_.style));
  icon.SetVisible(type_ != THING_TYPE::NONE && !isBareResource);
  resIcon.SetVisible(isBareResource);
  // Cleared ahead of the early returns below, so that none of them leaves an earlier reward's
  // count.
  for (toolkit::Text* count : {&numberLabel, &resNum}) count->SetText("");
  if (type_ == THING_TYPE::NONE) return;

  // Bare resources and soldiers show their count even when showNumber_ is false.
  if (isBareResource) {
    stype.Select("no_border");
    resIcon.InitWithRid(CommonId);
    return resNum.SetText(shortCount);
  }
  if (type_ == THING_TYPE::SOLDIER) {
    stype.Select("soilder");
    soliderIcon.InitWithSid(CommonId);
    return numberLabel.SetText(fullCount);
  }

  icon.InitWithTid(CommonId);
  // The id is the same for a hero and its fragment, so the icon must be told which is meant, after
  // it is filled.
  if (type_ == THING_TYPE::HERO) icon.SetHeroOrFragment(false);
  if (isResource && thingStyle_.resStyle == STYLE::NO_BORDER_BOTTOM) icon.SetNoBorder();
  // The short count on the icon obeys showNumber_; the full count under it, in the other style,
  // does not.
  if (thingStyle_.style == STYLE::BORDER && showNumber_) icon.SetText(shortCount);
  if (thingStyle_.style == STYLE::BORDER_BOTTOM) numberLabel.SetText(fullCount);
}

void UICommonReward::SetTitleStyle(TITLE_STYLE titleStyle, int fontSize) {
  const bool white = titleStyle == TITLE_STYLE::STYLE_WHITE;
  const int usualSize = white ? 24 : 22;
  // A size below 1 selects the usual one: 24 for white, 22 otherwise.
  numberLabel.SetFontSize(static_cast<float>(fontSize < 1 ? usualSize : fontSize));
  if (white) {
    numberLabel.SetColor("white");
  } else {
    numberLabel.SetColor(UICommon::GetColorByVaule(UICommon::COLOR_DEEP_BROWN));
  }
  // Stroke and bold are set for both styles, so leaving white removes them again.
  numberLabel.SetStroke(white ? 2 : 0);
  numberLabel.SetBold(white);
}

// Measured from the icon's present place and size, so call it again if either changes. An icon at
// y 10 and 100 high, with offset 5, puts the label at 10 + 100 - 3 + 5 = 112.
void UICommonReward::SetTitleOffsetY(float offset) {
  constexpr float kOverTheBottom = 3;
  numberLabel.SetY(icon.Y() + icon.ActualSize().y - kOverTheBottom + offset);
}

void UICommonReward::SetTitleScale(float ratio) { icon.SetTitleScale(ratio); }

void ShowRewards(toolkit::List& list, std::vector<Ptr<proto::ThingInfo>> things, ThingStyle style) {
  // The style is captured by value, as the parameter is gone once this function returns.
  list.Show<UICommonReward>(&list, std::move(things),
                            [style](UICommonReward& cell, const Ptr<proto::ThingInfo>& thing) {
                              cell.InitWithData(thing->tid, thing->number, true, style);
                              ShowThingInfoOnTap(cell, thing->tid);
                            });
}

Ptr<proto::ThingInfo> MakeThing(std::string tid, int64_t number) {
  // Saturate narrows the count in place of a plain cast, which would turn 3,000,000,000 into
  // -1,294,967,296.
  return MakePtr<proto::ThingInfo>(
      proto::ThingInfo{.tid = std::move(tid), .number = Saturate<int32_t>(number)});
}

}  // namespace torvane

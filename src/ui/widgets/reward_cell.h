// One thing and its count, wherever rewards or contents are listed.
//
//   <list name="rewardList" item="components/CommonReward" flow="row"/>
//   ShowRewards(UI->rewardList, reply.things);  // a tap tells what each is
//
// The cell is 80 square, with a line under that where its style puts the count there. It takes any
// other size too.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/fwd.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

// clang-format off
enum class THING_TYPE {
  NONE, RESOURCE, HERO, HERO_FRAGMENT, GOODS, MATERIAL, GEM, TREASURE, UNION_GIFT, PROFILE_FRAME,
  PROFILE_FRAME_FRAGMENT, PUZZLE, ARMOR, SOLDIER, SOUL
};
// clang-format on

enum class TITLE_STYLE { STYLE_WHITE, STYLE_BROWN };
enum class STYLE { BORDER, BORDER_BOTTOM, NO_BORDER, NO_BORDER_BOTTOM };

struct ThingStyle {
  // BORDER writes the count on the icon, and BORDER_BOTTOM under it.
  STYLE style = STYLE::BORDER;
  // NO_BORDER and NO_BORDER_BOTTOM show a resource without a ground.
  STYLE resStyle = STYLE::BORDER;
};

class UICommonReward : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"components", "CommonReward"};
  using Button::Button;

  // A hero's id stands for fragments. `showNumber` only concerns a count in the icon's title,
  // which then takes the place of the icon's own label ("1h").
  void InitWithData(std::string thingId, int number, bool showNumber = true,
                    ThingStyle thingStyle = {});
  // The whole hero.
  void InitWithHeroData(std::string thingId, int number, bool showNumber = true,
                        ThingStyle thingStyle = {});

  THING_TYPE CommonType() const { return type_; }
  void SetCommonType(THING_TYPE type);

  // Of the count under the icon. A size of 0 is the style's own.
  void SetTitleStyle(TITLE_STYLE titleStyle, int fontSize = 0);
  // Places the count under the icon: its top at the icon's bottom less 3, moved by `offset`.
  void SetTitleOffsetY(float offset);
  // Of the texts on the icon.
  void SetTitleScale(float ratio);
  void SetMask(bool masked) { isMask.Select(masked); }

  std::string CommonId;
  int Number = 0;
  // A mark for features that lay an animation of their own over the cell.
  bool SpecailVorleEffect = false;

  toolkit::Controller& stype = Child("stype");
  toolkit::Controller& isMask = Child("isMask");
  UIThingIcon& icon = Child("icon");
  UIResourceIcon& resIcon = Child("resIcon");
  UISoldierIcon& soliderIcon = Child("soliderIcon");
  toolkit::Text& numberLabel = Child("numberLabel");
  toolkit::Text& resNum = Child("resNum");
  toolkit::Widget& selectFlag = Child("selectFlag");

 private:
  void Init(THING_TYPE type, std::string thingId, int number, bool showNumber, ThingStyle style);
  void SetType();

  THING_TYPE type_ = THING_TYPE::NONE;
  ThingStyle thingStyle_;
  bool showNumber_ = true;
};

// A hero or a dragon among rewards.
struct UICommonRewardS : toolkit::Button {
  static constexpr toolkit::Item kItem{"components", "CommonRewardS"};
  using Button::Button;

  UIHeroIcon& heroicon = Child("heroicon");
  UIDragonIcon& dragonicon = Child("dragonicon");
};

// Fills a list of reward cells; a tap on one shows the thing's card.
void ShowRewards(toolkit::List& list, std::vector<Ptr<proto::ThingInfo>> things,
                 ThingStyle style = {});
Ptr<proto::ThingInfo> MakeThing(std::string tid, int64_t number);

}  // namespace torvane

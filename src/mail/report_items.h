// The small pieces that every report shares: the banner with its replay button, a thing or a
// resource with its amount, a soldier's counts, and the losses of a side that saw no battle.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "proto/report.h"
#include "rules/mail_common.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::mail {

// Puts a report's time at the right end of its header, left of the new mark while that shows, and
// keeps it there as the header's width changes. Call it again after the time or the mark changed.
void PlaceTimeLabel(Object* owner, toolkit::Group& header, toolkit::Widget& time,
                    const toolkit::Widget& newMark);

// The banners' pictures.
enum class MailTitleJpg { WIN = 0, LOSE = 1, SCOUT = 2, TRANSPORT = 3, HUNT = 4, GATHER = 5 };

class UIImageInfoItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"mail", "ImageInfoItem"};
  using Component::Component;

  void SetType(MailTitleJpg type, bool showReplay);
  void HideReplayButton() { replayButton.SetVisible(false); }

  toolkit::Controller& banner = Child("banner");
  toolkit::Button& replayButton = Child("replayButton");

 private:
  bool soundSet_ = false;
};

struct UIThingItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ThingItem"};
  using Component::Component;

  void InitData(const std::string& tid, int32_t value, bool addSymbol);

  toolkit::Controller& typeState = Child("typeState");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Label& value = Child("value");
  UIThingIcon& goodItem = Child("goodItem");
};

struct UIResourceItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "ResourceItem"};
  using Component::Component;

  void InitData(const std::string& tid, int64_t amount, bool loseRes);
  void InitData(const std::string& tid, const std::string& text);

  UIResourceIcon& resourceIcon = Child("resourceIcon");
  toolkit::Label& value = Child("value");
};

struct UISoldierInfoItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "SoldierInfoItem"};
  using Component::Component;

  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Text& totalCount = Child("totalCount");
  toolkit::Text& loseCount = Child("loseCount");
};

struct UINoBattleReportItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"mail", "NoBattleReportItem"};
  using Component::Component;

  void InitData(const MailCommon::SoldierSummary& summary, const proto::BPlayer& player,
                bool soldierBack);

  toolkit::Controller& returnState = Child("returnState");
  toolkit::Text& powerLoseValue = Child("powerLoseValue");
  toolkit::Text& surviveValue = Child("surviveValue");
  toolkit::Text& woundValue = Child("woundValue");
  toolkit::Text& deadValue = Child("deadValue");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& armyLost = Child("armyLost");
  toolkit::Text& returnTip = Child("returnTip");
};

// Goes to a report's place: on the player's own map, or on another kingdom's.
void GoToPlace(const std::string& kingdom, int32_t xy);

}  // namespace torvane::mail

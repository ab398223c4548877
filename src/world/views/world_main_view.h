// The world map's main screen: where the view's centre is, how far and which way home is, the
// kingdom shown when it is not the player's, and the way back to the city.
//
// Params: none.
#pragma once

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/hud_items.h"
#include "world/views/search_tool.h"
#include "world/views/troops_queue.h"

namespace torvane::world {

// Which way and how far the player's city is.
struct UIDistanceArrow : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "DistanceArrow"};
  using Button::Button;

  toolkit::Widget& arrow = Child("arrow");
  toolkit::Text& distanceLabel = Child("distanceLabel");
};

struct UIWorldMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "WorldMain"};
  using Component::Component;

  toolkit::Button& distanceXy = Child("distanceXy");
  toolkit::Button& favouriteMark = Child("favouriteMark");
  toolkit::Widget& kingdomGroup = Child("kingdomGroup");
  toolkit::Text& kingdomLabel = Child("kingdomLabel");
  toolkit::Button& goMapButton = Child("goMapButton");
  UIDistanceArrow& distanceArrow = Child("distanceArrow");
  UISceneSwich& sceneSwitchButton = Child("sceneSwitchButton");
  toolkit::Button& uiSearchBtn = Child("uiSearchBtn");
  toolkit::Button& towerBtn = Child("towerBtn");
  toolkit::Button& thumbnailMap = Child("thumbnailMap");
  toolkit::Button& troopsButton = Child("troopsButton");
  toolkit::Text& troopsTip = troopsButton.Child("tip");
  UITroopsQueueExtend& troopsQueue = Child("troopsQueue");
  UISearchTool& searchTool = Child("searchTool");
};

class WorldMainView : public BaseView<UIWorldMain> {
 public:
  static constexpr ViewId kId = ViewId::WorldMainView;

  // The screen direction, in degrees, from the location towards the player's city.
  float GetArrowAngle(int xy) const;
  // The locations that the last search found, for the search tool to step through.
  void CacheSearchXys(std::vector<int32_t> xys);
  // While the main screen takes no taps, neither does the position strip, and the search is put
  // away.
  void EnableThisUI(bool touchable);
  // The watchtower's button: shown with the count of alerts that sound the alarm.
  void CheckAlert();

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void OnClose() override;
  void SetCurrentPosition(const Params& params);
  void GoToClashKingdom();
  void ToggleSearch();
  void OnAlertChange(const Params&) { CheckAlert(); }
  void SetTroops();
  void TimeProgress() override;

  int centerXy_ = 0;
};

}  // namespace torvane::world

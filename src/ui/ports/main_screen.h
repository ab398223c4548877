// The main screen of the city or of the world map, whichever is loaded.
//
//   if (const auto screen = Find<MainScreen>()) screen->SetRedDot4Bag();
//
// Threads: main thread only.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/registry.h"
#include "data/record_list.h"
#include "proto/fwd.h"
#include "toolkit/widget.h"

namespace torvane {

class MainScreen {
 public:
  // The control at a path such as "foodButton" or "menu->bagBtn", to point or fly at; or null.
  virtual Ref<toolkit::Widget> Control(std::string_view path) const = 0;
  // The diamond and gold-diamond counters, which some views leave within reach.
  virtual std::vector<Ref<toolkit::Widget>> DiamondLabels() = 0;
  virtual void ShowDiamondLabel(bool visible) = 0;
  // The camera has hidden the screen for a drag, or shown it again; in each frame of the drag. The
  // shared arrow tip follows it.
  virtual void ShowUIArrowTip(bool /*visible*/) {}
  // The same for the world map's heads-up view, whose controls follow it and whose search panel
  // closes once the screen comes back.
  virtual void EnableThisUI(bool /*touchable*/) {}

  // Each of these redraws something whose source is not in the store.
  virtual void CheckAlert() = 0;
  virtual void UpdateLazyNotifyData() = 0;
  virtual void SetRedDot4Bag() = 0;
  virtual void RefreshActivityState() = 0;
  // The two shop buttons. `stores` first replaces the packs on offer.
  virtual void ResetShopIcon(const Records<proto::Store>* stores = nullptr) = 0;

  // The chat strip. It also keeps the message that it is told of.
  virtual void ChatMsgNotify(proto::ChatChannel channel, Ptr<proto::ChatMessage> chatData) = 0;
  // Forgets the channel's messages and asks the server for them again.
  virtual void ResetChatData(proto::ChatChannel channel) = 0;
  // Follows LocalData::ChatChannelIdx.
  virtual void ChangeChannelIdx() = 0;
  virtual void RefreshChat() = 0;

  // Whether one of the see-through bars stands over that point of the root, widened by `margin`.
  // What the scene shows there would seem a part of the bar, as a building's level or a lord's
  // name behind the menu.
  virtual bool BarCovers(Vector2 rootPoint, float margin) const = 0;
  // Whether one of the buttons that stand over the bottom bar, higher than the bar itself (the
  // troops', the watchtower's), shows within that part of the root.
  virtual bool ButtonsOverBarWithin(const engine::Rect& /*area*/) const { return false; }
  // How far the controls down the screen's left and right sides (the lord, the queues, the events
  // and shops) reach in from those edges, counting only those that show within that part of the
  // root; 0 on a side where none does. A tap menu keeps clear of them as of the edges themselves
  // (`CameraControl::AdjustCameraPosition`).
  struct SideReach {
    float left = 0, right = 0;
  };
  virtual SideReach SideControlsWithin(const engine::Rect& /*area*/) const { return {}; }
  // The top of the bars along the screen's foot (the menu bar with its badges and the buttons that
  // stand on it, the chat strip, the way to the other scene), of those that show within that part
  // of the root; none if none does.
  // A tap menu's actions keep above it (`CameraControl::AdjustCameraPosition`).
  virtual std::optional<float> BottomBarTopWithin(const engine::Rect& /*area*/) const {
    return std::nullopt;
  }

  // The bottom of the bars along the screen's top (the lord, the stock and the stamina, the
  // currencies and whatever stands beside them), of those that show over that part of the root or
  // anywhere above it; none if none does. A tap menu's title keeps below it
  // (`CameraControl::AdjustCameraPosition`).
  virtual std::optional<float> TopBarBottomOver(const engine::Rect& /*area*/) const {
    return std::nullopt;
  }

  // Where the title and coordinates of a tap menu over the scene stand on the root, in each frame
  // while it shows, and null once it no longer does. The world map's coordinates make way while
  // they would lie under it; the menu shows the tile's own.
  virtual void MenuTitleAt(const engine::Rect* /*title*/) {}

  // Closes a panel of its own that lies open over the scene, as the world's search, as the back
  // key asks before it leaves the scene; false if none was open.
  virtual bool ClosePanel() { return false; }

  // The rest does something only in the city.

  // A notice shows while the player chooses where to move a building.
  virtual void EnterMoveState() {}
  virtual void QuitMoveState() {}
  // Lets the guiding character think again about those tips, or about all.
  virtual void CheckNpcGuiderVisiable(bool /*checkAll*/,
                                      const std::vector<std::string>& /*npcTipIds*/) {}
  // The arena's coins take the place of the gold diamonds.
  virtual void setArenaCoinVisable(bool /*isVisable*/) {}
  virtual void SetRecommendTask() {}
  // The bar makes way while the guide's pointer would lie over it.
  virtual void CoverRecommendTask(bool /*covered*/) {}
  // Points the idle finger at the recommended task.
  virtual void FingerTip() {}
  virtual void ShowFingerTip2Hero() {}

 protected:
  ~MainScreen() = default;

  // Where the control shows on the root; nothing while it does not show.
  static std::optional<engine::Rect> ShownArea(const toolkit::Widget& control) {
    if (!control.IsOnStage() || !control.IsShown() || control.Alpha() <= 0) return std::nullopt;
    const Vector2 from = control.LocalToRoot({0, 0});
    const Vector2 to = control.LocalToRoot(control.ActualSize());
    const Vector2 low = glm::min(from, to), high = glm::max(from, to);
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.Right() && a.Right() > b.x && a.y < b.Bottom() && a.Bottom() > b.y;
  }

  // For ButtonsOverBarWithin: whether one of these shows within the area.
  static bool AnyWithin(std::initializer_list<const toolkit::Widget*> buttons,
                        const engine::Rect& area) {
    return std::ranges::any_of(buttons, [&](const toolkit::Widget* button) {
      const auto shown = ShownArea(*button);
      return shown && Overlap(*shown, area);
    });
  }

  // For BottomBarTopWithin: the highest top of these that show within the area.
  static std::optional<float> TopWithin(std::initializer_list<const toolkit::Widget*> bars,
                                        const engine::Rect& area) {
    std::optional<float> top;
    for (const toolkit::Widget* bar : bars) {
      const auto shown = ShownArea(*bar);
      if (shown && Overlap(*shown, area)) top = std::min(top.value_or(shown->y), shown->y);
    }
    return top;
  }

  // For TopBarBottomOver: the lowest bottom of these that show over the area or above it.
  static std::optional<float> BottomOver(std::initializer_list<const toolkit::Widget*> bars,
                                         const engine::Rect& area) {
    const engine::Rect column{area.x, 0, area.width, area.Bottom()};
    std::optional<float> bottom;
    for (const toolkit::Widget* bar : bars) {
      const auto shown = ShownArea(*bar);
      if (shown && Overlap(*shown, column)) bottom = std::max(bottom.value_or(0), shown->Bottom());
    }
    return bottom;
  }

  // For SideControlsWithin: each of these belongs to the side of the root that holds its middle.
  static SideReach SidesWithin(std::initializer_list<const toolkit::Widget*> controls,
                               const engine::Rect& area, float rootWidth) {
    SideReach reach;
    for (const toolkit::Widget* control : controls) {
      const auto shown = ShownArea(*control);
      if (!shown || !Overlap(*shown, area)) continue;
      if (shown->x + shown->width / 2 < rootWidth / 2) {
        reach.left = std::max(reach.left, shown->Right());
      } else {
        reach.right = std::max(reach.right, rootWidth - shown->x);
      }
    }
    return reach;
  }

  // For BarCovers: whether one of these, as it shows, stands there.
  static bool AnyCovers(std::initializer_list<const toolkit::Widget*> bars, Vector2 rootPoint,
                        float margin) {
    return std::ranges::any_of(bars, [&](const toolkit::Widget* bar) {
      const auto shown = ShownArea(*bar);
      return shown && shown->Expanded(margin).Contains(rootPoint);
    });
  }
};

}  // namespace torvane

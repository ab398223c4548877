#include "world/views/world_main_view.h"

#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"
#include "world/param_keys.h"

namespace torvane::world {

void WorldMainView::BeforeData() {
  UI->sceneSwitchButton.placeControl.Select("cityOut");
  Inst<GameNotification>().AddObserver(NotificationType::SET_CENTER_POS,
                                       {this, &WorldMainView::SetCenter});
}

void WorldMainView::Handle() {
  UI->sceneSwitchButton.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    UICommon::GotoCity();
  });
  // TODO(world): the troops button, the search panel and button, bookmarks and the minimap.
}

void WorldMainView::OnClose() {
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &WorldMainView::SetCenter});
  }
}

void WorldMainView::SetCenter(const Params& params) {
  if (!params.Contains(kXy)) return;
  const Vector2 tile = GameUtils::DecodeLocation(params.Get(kXy));
  const auto world = Find<WorldScene>();
  UI->locationLabel.SetText(Format("K:{0}  X:{1}  Y:{2}", world ? world->Kingdom() : "",
                                   static_cast<int>(tile.x), static_cast<int>(tile.y)));
}

}  // namespace torvane::world

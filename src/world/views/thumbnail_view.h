// The minimap: the whole kingdom in 600 by 600 pixels with its regions, temples, the player's
// city, the alliance castle and members and the endless trial's places. A tap on any of them, or
// anywhere on the map, moves the world's camera there.
//
// Params: "xy", the location that the world view is centred on.
#pragma once

#include "engine/tween.h"

#include <array>
#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "world/param_keys.h"

namespace torvane::world {

struct UIThumbnailMember : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "ThumbnailMember"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
};

struct UIThumbnail : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "Thumbnail"};
  using Window::Window;

  toolkit::Controller& resControler = Child("resControler");
  toolkit::Controller& centerType = Child("centerType");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Widget& clickArea = Child("clickArea");
  toolkit::Widget& allianceBaseCircle = Child("allianceBaseCircle");
  toolkit::Button& allianceBaseItem = Child("allianceBaseItem");
  toolkit::Button& myCity = Child("myCity");
  toolkit::Widget& myPosition = Child("myPosition");
  toolkit::Widget& currentPos = Child("currentPos");
  toolkit::Button& resGegionBtn = Child("resGegionBtn");
  toolkit::Button& unionMemberBtn = Child("unionMemberBtn");
  toolkit::Button& trailBtn = Child("trailBtn");
  toolkit::Button& kingdomButton = Child("kingdomButton");

  toolkit::Widget& Region(int index) const {
    return Child("resRegion" + std::to_string(index + 1));
  }
  toolkit::Button& Temple(int index) const {
    return Child("deities_6400000" + std::to_string(index + 1));
  }
};

class ThumbnailView : public BaseView<UIThumbnail> {
 public:
  static constexpr ViewId kId = ViewId::ThumbnailView;
  static constexpr int THUMBNAIL_WIDTH = 600, THUMBNAIL_HEIGHT = 600, MAP_WIDTH = 1000,
                       MAP_HEIGTH = 1000;
  static constexpr float REGION_MAX = 850;

  // The tile under a point of the map, in pixels from its top left corner; kept on the map.
  static int TileAt(Vector2 local);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int32_t xy = Read(kXy, 0);
  };

  BackgroundOption Background() const override { return BackgroundOption::NONE; }
  void BeforeData() override;
  void SetData() override {}
  void AfterData() override;
  void Handle() override;
  void OnClose() override;

  Vector2 PointOf(int xy) const;
  void SetPosOnly(toolkit::Widget& widget, int xy);
  void SetPos(toolkit::Button& button, int xy);
  void SetPosNow(int xy);
  void Jump(int xy);
  void MyCity();
  void MyAlliaceBase();
  void MyAllianceMember();
  void TrailActivity();
  void Marker(std::string_view page, int xy, std::vector<Ref<UIThumbnailMember>>& into);
  // One after another, each rises into its place as it fades in.
  Ref<engine::Tween> ShowAni(const std::vector<toolkit::Widget*>& objects, float seconds);
  void ShowList(toolkit::Button& toggle, std::vector<Ref<UIThumbnailMember>>& markers,
                Ref<engine::Tween>& sequence);
  std::vector<toolkit::Widget*> Descriptions() const;
  // Puts each region's description where its ring's edge passes, the innermost at the middle and
  // the others stacked up from it, on the left of the middle in a right-to-left layout; one that
  // would leave the map or cover a marker goes to another place on its ring.
  void InitRegionDesc();
  // Where the ring of a region, counted from 0, is drawn, from the middle.
  float RingRadius(int region);
  // Where the markers on the map lie, in the view's space.
  std::vector<Rect> Icons() const;

  float OFFSET_X = 0, OFFSET_Y = 0;
  std::string currentKingdom_;
  int xyNow_ = 0;
  std::vector<Ref<UIThumbnailMember>> memberList_, trailList_;
  Ref<engine::Tween> wordSequence_, memberSquence_, trailSquence_;
};

}  // namespace torvane::world

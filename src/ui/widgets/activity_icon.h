// The main screen's button for a running event or a store pack: a picture or an animation, over the
// time that is left. One animation fades out before the next appears.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/button.h"
#include "toolkit/picture.h"

namespace torvane {

class UIActivityIcon : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "ActivityIcon"};
  using Button::Button;

  // An animation and its place in the button.
  struct IconParamConf {
    // From a table's "name", "name,scale" or "name,scale,x,y,z".
    static IconParamConf Parse(std::string_view text);

    std::string url = "default";
    float scale = 42;
    Vector3 pos{38, -38, 0};
  };

  // An id that its table lacks changes nothing.
  void InitWithActivityId(std::string_view eventId);
  void InitWithPurchaseGroupId(std::string_view groupId);
  std::string IconPurchaseGroupIdUrl() const;

  void SetLeftTime(std::string text);
  void HideTimeGroup();
  // "start" or "prepare".
  void SetTimeState(std::string_view page) { state.Select(page); }
  void SetSignMark(bool show) { signMark.Select(show ? "show" : "hide"); }

  toolkit::Controller& state = Child("state");
  toolkit::Controller& signMark = Child("signMark");
  toolkit::Widget& icon = Child("icon");
  toolkit::Holder& holder = Child("holder");
  toolkit::Widget& title = Child("title");
  toolkit::Widget& titleBg = Child("titleBg");

 private:
  enum class Kind { Event, Shop };

  void ShowStill(std::string url);
  void ChangeTo(Kind kind, const IconParamConf& conf);
  void PlaceNext();

  std::string activityVorleAid_;
  std::optional<IconParamConf> paramConfShop_;
  std::optional<std::pair<Kind, IconParamConf>> next_;  // while the present one fades
};

}  // namespace torvane

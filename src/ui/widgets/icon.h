// What the icons share. Each is one item of the package "hashicons" that takes any size:
//
//   <use name="reward" of="hashicons/ThingIcon" size="72"/>
//
// An icon can be filled again and again; what a call does not set keeps its last value.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "base/enum_number.h"
#include "toolkit/button.h"

namespace torvane {

class Icon : public toolkit::Label {
 public:
  using Label::Label;

 protected:
  void ShowPicture(std::string_view folder, std::string_view name);
  // Shows the picture that a table's row names, or else the one named after the row's id.
  void ShowPicture(std::string_view folder, std::string_view rowIcon, std::string_view id);
};

// An icon whose ground shows a quality.
class QualityIcon : public Icon {
 public:
  using Icon::Icon;

  // "default", then the six qualities: a level or a star count is also a page's index.
  toolkit::Controller& color = Child("color");
};

// The addresses of pictures that several widgets show.
namespace IconUrls {
std::string Resource(std::string_view rid);
std::string Goods(std::string_view gid);
std::string Soldier(std::string_view sid);
std::string HeroBody(std::string_view hid);
std::string ProfileFrame(std::string_view frameId);
// The titles of the world capital have pictures of their own.
std::string Vassal(std::string_view titleId);
std::string CityBoost(std::string_view name);
// The running barbarian event chooses it.
std::string BarbarianGoods();
std::string MapType(EnumNumber type, std::string_view configId = "");
std::string TroopsTask(EnumNumber task);
std::string TroopsTask(std::string_view task);
}  // namespace IconUrls

namespace UICommon {
std::string GetKingdomIconUrl(std::string_view kingdom, bool inKingdomClash);
}

}  // namespace torvane

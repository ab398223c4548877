// The picture of any thing, whichever table holds its id. It shows no count.
#pragma once

#include "toolkit/picture.h"
#include "ui/widgets/icon.h"

namespace torvane {

class UIThingIcon : public QualityIcon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "ThingIcon"};
  using QualityIcon::QualityIcon;

  // An id that no table holds leaves it empty.
  void InitWithTid(std::string_view tid);
  void InitWithBuff(std::string_view buffId);
  void InitWithMarketSpecial();
  void InitWithDiamondStore();
  // These two have no frame.
  void InitWithLargeResource(std::string_view rid);
  void InitWithBigDiamond(std::string_view name);

  void InitBorder();
  void SetNoBorder();
  void SetHeroOrFragment(bool isFragment);
  // About the title's bottom right corner.
  void SetTitleScale(float ratio);

  // The id last given to InitWithTid.
  std::string ThingId;

  toolkit::Controller& backType = Child("backType");
  toolkit::Loader& icon = Child("icon");
  toolkit::Widget& title = Child("title");
  toolkit::Widget& back = Child("back");
  toolkit::Widget& border = Child("border");
  toolkit::Widget& fragmentMark = Child("fragmentMark");
  toolkit::Component& soulState = Child("soulState");

 private:
  void Reset(std::string_view quality);
  void ShowThing(std::string_view tid);
  void ShowProfileFrame(std::string_view frameId, bool isFragment);
};

}  // namespace torvane

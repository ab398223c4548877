// One condition of a technology's next level: a free research queue, a building, a technology,
// goods or a resource, with what the player has, what is needed, and the button that helps.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::city {

class UIConditionItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"technology", "ConditionItem"};
  using Label::Label;

  void InitWithQueue(const std::string& key, int64_t queueTechId);
  void InitWithPreBuilding(const std::string& bid, int level);
  void InitWithPreTech(const std::string& tid, int level, const std::string& typeId);
  void InitWithPreGoods(const std::string& gid, int number);
  void InitWithRes(const std::string& resId, int64_t number);
  bool IsNotMeet() const;
  void TimeProgress();

  std::string type;
  std::string resourcesId;
  int64_t queueTechId = 0;
  int64_t ownData = 0;
  int64_t needData = 0;

  toolkit::Controller& buttonShow = Child("buttonShow");  // speed goto plus inital
  toolkit::Controller& isMeet = Child("isMeet");          // meeted unmeeted zdfalse
  UIBuildNeedIcon& icon = Child("icon");
  toolkit::Text& curValue = Child("curValue");
  toolkit::Text& sqeLine = Child("sqeLine");
  toolkit::Text& needValue = Child("needValue");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& plusButton = Child("plusButton");
  toolkit::Button& speedButton = Child("speedButton");

 private:
  void ShowLevel(int level);
  void ShowAmounts();
  void ControlStateShow();
  void GotoTechnology() const;

  std::string techId_;
  std::string typeId_;
};

}  // namespace torvane::city

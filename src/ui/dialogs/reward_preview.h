// What a source can give, under a heading for each kind: resources, heroes, materials, gems,
// treasures and goods.
//
//   OpenWindow(ViewId::RewardPreview, {{kConfigObject,
//   Config::EvilDragonProbabilityHashList()[id]}});
//
// "configObject" is a list of EvilDragonProbability or TreasurePack rows, or of ThingInfo.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane {

struct UIRewardPreview : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "RewardPreview"};
  using Window::Window;

  toolkit::List& thingList = Child("thingList");
};

struct UIRewardCategoryItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "RewardCategoryItem"};
  using Component::Component;

  toolkit::Text& typeLabel = Child("typeLabel");
  toolkit::List& rewardList = Child("rewardList");
};

class RewardPreview : public BaseView<UIRewardPreview> {
 public:
  static constexpr ViewId kId = ViewId::RewardPreview;

  // The kinds that were met, in their order, and what each holds.
  const std::vector<std::string>& Keys() const { return keys_; }
  const std::vector<proto::ThingInfo>& Things(const std::string& key) const {
    return categories_.at(key);
  }

 protected:
  void BeforeData() override;
  void SetData() override {}

 private:
  void Add(const std::string& tid, int number);
  void RenderCategory(int index, UIRewardCategoryItem& item);
  void RenderThing(int index, toolkit::Button& cell);
  void ShowCard(int index, toolkit::Button& cell);

  std::map<std::string, std::vector<proto::ThingInfo>> categories_;
  std::vector<std::string> keys_;
  const std::vector<proto::ThingInfo>* rendered_ = nullptr;
};

}  // namespace torvane

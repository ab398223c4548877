// The goods that give a resource: those the player owns, then the shop's offers of the others,
// with a tab for each resource that shows the city's stock.
//
//   OpenFull(ViewId::ResourceView, {{kResId, Config::ResourceIds().WoodId}});  // food if empty
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::city {

struct UIResource : toolkit::Window {
  static constexpr toolkit::Item kItem{"main", "Resource"};
  static constexpr int kTabs = 5;
  using Window::Window;

  toolkit::Button& Tab(int index) const { return Child("type" + std::to_string(index)); }

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::List& resourceList = Child("resourceList");
};

class ResourceView : public BaseView<UIResource> {
 public:
  static constexpr ViewId kId = ViewId::ResourceView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::GOODSS}; }
  void BeforeData() override;
  void SetData() override;

  void ShowStocks();
  void FillList(bool scroll);
  // The tab's resource, in the order of the tabs.
  std::array<std::string, UIResource::kTabs> Resources() const;

  // A goods id with true for an owned item, or a shop id with false for an offer.
  std::vector<std::pair<std::string, bool>> cells_;
};

}  // namespace torvane::city

// The dragon's active auras, each with its lasting time or cool-down, the effect of the one chosen
// and the button that sets it off. The developers' test window opens it.
//
//   OpenWindow(ViewId::SkillsActiveView);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/view.h"
#include "ui/widgets/main_cells.h"

namespace torvane::config {
struct DragonAura;
}

namespace torvane::dragon {

class SkillsActiveView : public BaseView<UISkillsActive> {
 public:
  static constexpr ViewId kId = ViewId::SkillsActiveView;

  void TimeProgress() override;
  void SetAuraInfo();
  // Owned, and its cool-down over.
  static bool SkillCanActive(const std::string& aid);

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::DRAGON_SKILLS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  std::vector<Ptr<const config::DragonAura>> auras_;
  bool sorted_ = false;
  std::string selectedAid_;
  int64_t selectedSkillId_ = -1;
};

}  // namespace torvane::dragon

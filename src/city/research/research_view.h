// One technology: its levels and effect, and either what its next level needs, the running
// research, or its completion.
#pragma once

#include <string>
#include <vector>

#include "city/param_keys.h"
#include "city/research/condition_item.h"
#include "proto/ret_code.h"
#include "rules/academy_common.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/talent_effect.h"

namespace torvane::city {

struct UITechnologyResearch : toolkit::Window {
  static constexpr toolkit::Item kItem{"technology", "TechnologyResearch"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");      // research queue complete
  toolkit::Controller& requestType = Child("requestType");  // research upgrade
  toolkit::Text& techInfoLabel = Child("techInfoLabel");
  toolkit::List& conditionList = Child("conditionList");
  toolkit::Text& originTimeLabel = Child("originTimeLabel");
  toolkit::Button& researchButton = Child("researchButton");
  toolkit::Button& fastResearchButton = Child("fastResearchButton");
  toolkit::ProgressBar& queuePb = Child("queuePb");
  toolkit::Text& queueLeftLabel = Child("queueLeftLabel");
  toolkit::Button& redoButton = Child("redoButton");
  toolkit::Button& speedButton = Child("speedButton");
  UITechnologyIcon& techIcon = Child("techIcon");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::ProgressBar& techLvPb = Child("techLvPb");
  toolkit::Text& techDesc = Child("techDesc");
  toolkit::Text& curLvValue = Child("curLvValue");
  toolkit::Group& curLvGp = Child("curLvGp");
  toolkit::Text& nextLvValue = Child("nextLvValue");
  toolkit::Text& powerAddLabel = Child("powerAddLabel");
  toolkit::Group& nextLvGp = Child("nextLvGp");
  // The same fields, for the pages of a running and of a finished research.
  toolkit::Group& queueGroup = Child("queueGroup");
  toolkit::Text& curQueueLvValue = Child("curQueueLvValue");
  toolkit::Group& curQueueLvGp = Child("curQueueLvGp");
  toolkit::Text& nextQueueLvValue = Child("nextQueueLvValue");
  toolkit::Text& powerQueueAddLabel = Child("powerQueueAddLabel");
  toolkit::Group& nextQueueLvGp = Child("nextQueueLvGp");
  toolkit::Button& detailButton = Child("detailButton");
};

class TechnologyResearchView : public BaseView<UITechnologyResearch> {
 public:
  static constexpr ViewId kId = ViewId::TechnologyResearchView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

  // The condition rows, in the order of the list.
  std::vector<UIConditionItem*> ConditionRows() const;
  void ShowFingerWhenLack(RetCode code, UIConditionItem& row);
  void ResearchCallBack(bool immediately);

  // What researching the next level at once costs.
  int needDiamondNum = 0;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  void ControlStateShow(int level, int maxLevel);
  void RenderConditionListItem(int index, UIConditionItem& row);
  void SetTechnologyConds();
  void SetTechnology();
  void TechnologyProgress();
  void InitReseachingVorle();
  void Cancel();

  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // "research" a technology by its kind, or "upgrade" the player's technology record.
    std::string type = Read(kType);
    std::string tId = Read(kTId, "");
    int64_t technologyId = Read(kTechnologyId, 0);
    // Its tree; found from the technology when absent.
    std::string typeId = Read(kTypeId, "");
  };

  std::string type_;
  std::string tId_;
  std::string typeId_;
  int64_t technologyId_ = 0;
  std::vector<ResearchCondition> conditionParamsList_;
  Ref<engine::Node> progressWrapper_;
};

// The effect of a technology at each of its levels.
class TechnologyEffectView : public BaseView<UITalentEffect> {
 public:
  static constexpr ViewId kId = ViewId::TechnologyEffectView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string tid = Read(kTid);
  };

  void SetData() override;
};

}  // namespace torvane::city

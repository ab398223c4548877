// A hero's four magic slots: unlocking the next, grasping the chosen one's magic once or ten times
// with the hero's fragments, and drawing a new magic for it.
//
//   OpenWindow(ViewId::MagicView, {{kHid, hid}, {kHeroId, heroId}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::hero {

// The buff text of a magic at a point: its description, or its buff's.
std::string MagicBuffText(std::string_view mid, int point);
// The title of a magic's buff, or "".
std::string MagicBuffTitle(std::string_view mid);
// "+1.5%" for a magic at a point.
std::string MagicPercent(std::string_view mid, int point);
// The highest point of the hero's magic, by the quality of its kind.
int MagicMaxPoint(std::string_view hid);
// Asks about universal fragments where the hero's own fall short, and grasps.
void Grasp(Object* owner, std::string_view hid, int64_t magicId, int times, int needFragment);

// What a grasp or a draw costs, red when it is more than the player has.
struct UIButtonGrasp : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "ButtonGrasp"};
  using Button::Button;

  toolkit::Controller& isEnough = Child("isEnough");
  toolkit::Text& label = Child("label");
  UIThingIcon& costIcon = Child("costIcon");
};

// A magic and its name.
struct UIMagicItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "MagicItem"};
  using Button::Button;

  void Init(std::string_view mid);
  void InitLock();

  UIMagicIcon& magicIcon = Child("magicIcon");
  toolkit::Text& magicName = Child("magicName");
  toolkit::Label& badgeGp = Child("badgeGp");
  std::string Mid;
};

class UIMagicInsightItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"hero", "MagicInsightItem"};
  using Button::Button;

  void InitWithMagic(const proto::Magic& magic, int64_t heroId, std::string_view hid);
  void InitWithLock(bool open, int64_t heroId, std::string_view hid, int needDiamond);
  bool IsMaxPoint() const;

  int64_t MagicId = 0;

  toolkit::Controller& status = Child("status");
  UIMagicIcon& magicIcon = Child("magicIcon");
  toolkit::Button& operateBtn = Child("operateBtn");
  toolkit::Text& tips = Child("tips");
  toolkit::Text& magicName = Child("magicName");
  toolkit::Text& buffName = Child("buffName");
  toolkit::ProgressBar& magicPb = Child("magicPb");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  toolkit::Text& costDiamondTip = Child("costDiamondTip");
  toolkit::Holder& effectHolder = Child("effectHolder");

 private:
  void ShowEffect();

  int64_t heroId_ = 0;
  std::string hid_;
  int needDiamond_ = 0;
  Ref<engine::Node> effect_;
};

struct UIMagic : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "Magic"};
  using Component::Component;

  UIHeroFragmentIcon& fragmentIcon = Child("fragmentIcon");
  toolkit::Text& fragmentCount = Child("fragmentCount");
  UIButtonGrasp& insight10Btn = Child("insight10Btn");
  UIButtonGrasp& insightBtn = Child("insightBtn");
  toolkit::List& magicList = Child("magicList");
  toolkit::Button& detailButton = Child("detailButton");
};

class MagicView : public BaseView<UIMagic> {
 public:
  static constexpr ViewId kId = ViewId::MagicView;
  static constexpr int kSlots = 4;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::MAGICS, DataType::HERO_FRAGMENTS, DataType::USER};
  }
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;

  void OnSlot(UIMagicInsightItem& cell);
  void GraspTimes(int times);

  int64_t _heroId = 0;
  std::string _hid;
  int64_t _magicId = 0;
  std::vector<Ptr<proto::Magic>> _tempMagicList;
  int needFragment = 0;
};

}  // namespace torvane::hero

// The city's garrison: the heroes who defend it, the leader first, and the dragon of the military
// post. A hero's place opens the choice of the garrison.
#pragma once

#include <vector>

#include "data/record_list.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "military/picker/picker_host.h"
#include "proto/fwd.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"

namespace torvane::military {

struct UIGarrisonInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"wall", "GarrisonInfo"};
  using Window::Window;

  toolkit::Controller& dragonState = Child("dragonState");
  UIHeroAloneNameItem& heroItem1 = Child("heroItem1");
  UIHeroAloneNameItem& heroItem2 = Child("heroItem2");
  UIHeroAloneNameItem& heroItem3 = Child("heroItem3");
  UIDragonAloneItem& dragonIcon = Child("dragonIcon");
  UISkillIcon& dragonTalentIcon = Child("dragonTalentIcon");
};

// Shows the heroes in the slots of a garrison screen, as both garrison screens do.
void ShowGarrisonHeroes(const std::vector<UIHeroAloneNameItem*>& slots,
                        const std::vector<int64_t>& heroIds, int openSlots);

struct UISetGarrisonHero : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "SetGarrisonHero"};
  using Window::Window;

  UIHeroAloneNameItem& heroItem1 = Child("heroItem1");
  UIHeroAloneNameItem& heroItem2 = Child("heroItem2");
  UIHeroAloneNameItem& heroItem3 = Child("heroItem3");
  UIChooseHeroOrDragon& chooseCom = Child("chooseCom");
};

// The choice of the garrison's heroes: any hero, busy or not, and the leader always first.
//
// Params: "garrisonHeros", the garrison now.
class SetGarrisonHeroView : public BaseView<UISetGarrisonHero>, public PickerHost {
 public:
  static constexpr ViewId kId = ViewId::SetGarrisonHeroView;

  HostKind PickerHostKind() const override { return HostKind::Garrison; }
  void SetTempHeros(const HeroIds& heroIds) override;
  void ChangeHero(const HeroIds& heroIds) override;
  const HeroIds& HeroIdsChosen() const { return heroIds_; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  std::vector<DataType> DataInterests() const override { return {DataType::HEROS}; }
  void HandleDataChange(DataType type) override;

  std::vector<UIHeroAloneNameItem*> Slots() const;
  void BuildHeroList();
  void SlotTap(int slot);

  HeroIds heroIds_;
  std::vector<Ptr<proto::Hero>> freeHeroList_;
  int maxHeroNumber_ = 0;
  int currHeroMarchNumber_ = 0;
};

class GarrisonInfoView : public BaseView<UIGarrisonInfo> {
 public:
  static constexpr ViewId kId = ViewId::GarrisonInfoView;

 private:
  void SetData() override;
  void Handle() override;
  // The talent of the dragon on the military post, in a bubble by its icon.
  void TapDragonTalent();
  std::vector<DataType> DataInterests() const override;

  std::vector<UIHeroAloneNameItem*> Slots() const;

  Records<proto::Hero> heros_;
  int currHeroMarchNumber_ = 0;
};

}  // namespace torvane::military

// Places for a hero, a dragon or a kind of soldier in line-ups, marches and lists.
#pragma once

#include <vector>

#include "base/ptr.h"
#include "ui/widgets/hero_icons.h"

namespace torvane {

// An icon in one of two sizes, or an empty place, over a name.
class AloneSlot : public toolkit::Button {
 public:
  using Button::Button;

  void SetTitleBgVisible(bool visible) { nameBack.SetVisible(visible); }
  void SetTitleVisible(bool visible);

  toolkit::Controller& type = Child("type");
  toolkit::Controller& sizeControl = Child("sizeControl");
  toolkit::Widget& title = Child("title");
  toolkit::Widget& nameBack = Child("nameBack");
  // These two are hidden at first.
  toolkit::Button& clearButton = Child("clearButton");
  toolkit::Widget& selectTip = Child("selectTip");

 protected:
  void Show(std::string_view typePage, bool small);
};

class UIHeroAloneNameItem : public AloneSlot {
 public:
  static constexpr toolkit::Item kItem{"components", "HeroAloneNameItem"};
  using AloneSlot::AloneSlot;

  void InitWithId(int64_t id, std::string_view quality = "", bool small = false);
  // A negative id is one of the free heroes.
  void InitWithExId(int64_t id, const std::vector<Ptr<proto::Hero>>& freeHeroes,
                    std::string_view quality = "", bool small = false);
  // A hero that nobody owns.
  void InitWithHeroInfo(std::string_view configId, std::string_view quality, int level, int star,
                        bool small = false);
  void InitWithHeroInfo(std::string_view configId, bool small = false);
  void InitEmpty(bool small = false);

  // The icon, at the slot's size.
  UIHeroIcon& AloneItem() const { return heroIcon; }
  void HideHighLight() { AloneItem().highLight.SetVisible(false); }
  void SetTitleText(std::string text) { SetText(std::move(text)); }
  void SetHeroAttrShow(bool show) { AloneItem().SetAttrShow(show); }
  void SetShowUpStar(bool show) { AloneItem().SetShowUpStar(show); }

  int64_t heroId = 0;  // 0 when it shows no hero of the player's
  std::string hid;
  bool IsLeader = false;
  bool IsExpedition = false;

  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Widget& noHeroTxt = Child("noHeroTxt");
  toolkit::Widget& lockTip = Child("lockTip");
  toolkit::Widget& selectedFlag = Child("selectedFlag");

 private:
  void OnConstruct() override;
  void ShowHero(int64_t id, std::string_view configId, bool small);
  void ShowRecord(const proto::Hero& hero, std::string_view quality, bool small);
};

class UIDragonAloneItem : public AloneSlot {
 public:
  static constexpr toolkit::Item kItem{"components", "DragonAloneItem"};
  using AloneSlot::AloneSlot;

  void InitWithId(int64_t id, bool small = false);
  // A negative id is one of the free dragons.
  void InitWithExId(int64_t id, const std::vector<Ptr<proto::Dragon>>& freeDragons,
                    bool small = false);
  void InitWithDragonInfo(std::string_view configId, int level, bool small = false);
  void InitEmpty(bool small = false);

  // The icon, at the slot's size.
  UIDragonIcon& AloneItem() const { return dragonIcon; }

  int64_t dragonId = 0;  // 0 when it shows no dragon of the player's
  std::string gid;

  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::Widget& noDragonTxt = Child("noDragonTxt");
  toolkit::Widget& highLight = Child("highLight");
};

// One of the player's heroes, marked with the castle post that the hero holds.
class HeroPostItem : public toolkit::Button {
 public:
  using Button::Button;

  void HidePositionFlag() { postFlag.Select("normal"); }

  int64_t heroId = 0;

  toolkit::Controller& postFlag = Child("postFlag");
  toolkit::Controller& officer = Child("officer");
  toolkit::Widget& postIcon = Child("postIcon");

 protected:
  // Gives the hero's record; without one, nothing is shown.
  Ptr<proto::Hero> Show(int64_t id, UIHeroIcon& portrait);
};

struct UIHeroLargeItem : HeroPostItem {
  static constexpr toolkit::Item kItem{"components", "HeroLargeItem"};
  using HeroPostItem::HeroPostItem;

  void InitWithId(int64_t id);

  UIHeroIcon& icon = Child("icon");
};

class UIHeroSmallItem : public HeroPostItem {
 public:
  static constexpr toolkit::Item kItem{"components", "HeroSmallItem"};
  using HeroPostItem::HeroPostItem;

  void InitWithId(int64_t id);
  void SetRecommend(bool show) { recommendIcon.SetVisible(show); }
  void HideHighLight() { heroIcon.highLight.SetVisible(false); }
  void HideHeroState() { heroIcon.SetHState("none"); }
  void SetHeroSelected(bool selected);

  std::string hid;

  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Widget& recommendIcon = Child("recommendIcon");
  toolkit::Widget& selectedFlag = Child("selectedFlag");

 private:
  void OnConstruct() override;
};

struct UITroopsSoldierItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"components", "TroopsSoldierItem"};
  using Component::Component;

  void InitWithSoldier(std::string_view sid, int number, float startX = 0);
  void SetShowUpStar(bool show) { soldierIcon.SetShowUpStar(show); }

  toolkit::Widget& indent = Child("indent");
  UISoldierIcon& soldierIcon = Child("soldierIcon");
  toolkit::Widget& soldierName = Child("soldierName");
  toolkit::Widget& soldierCount = Child("soldierCount");
};

}  // namespace torvane

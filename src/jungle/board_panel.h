// The army under the jungle's board, with the boards that choose its heroes and its dragon, and the
// board that shows what guards a garrison. The choice lives in LocalCache until the next login;
// the jungle screen sends it with every fight.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/tween.h"
#include "jungle/components.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::jungle {

using HeroList = std::vector<Ptr<proto::Hero>>;
using DragonList = std::vector<Ptr<proto::Dragon>>;
using BroadAction = Callback<void(int, std::vector<int64_t>*, const HeroList&)>;
using BroadDragonAction = Callback<void(int64_t, const DragonList&)>;

class UIbroad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "broad"};
  using Component::Component;

  static constexpr float moveSolderTime = 0.2f;

  void InitMyselfArms(BroadAction broadAction, BroadDragonAction broadDragonAction);
  void InitHero();
  void InitDragon();
  void SetHeros();
  void SetDragon();
  void SetSoilder();
  bool HaveSoilder();
  void HealDrinkShow();
  void SetPopupShow() { maskkk.SetVisible(true); }
  const HeroList& FreeHeroes() const { return freeHeroList; }
  const DragonList& FreeDragons() const { return freeDragonList; }
  // A squad's soldier id and count.
  using Squad = std::pair<std::string, int>;
  // The squads in their shown order.
  const std::vector<Squad>& Squads() const { return squadData; }
  void OnClickUp(UIBattleDetailItem& squad);

  toolkit::Controller& dragonControl = Child("dragonControl");
  toolkit::Widget& heroFlyMask = Child("heroFlyMask");
  UIJungleHeroAloneNameItem& heroIcon1 = Child("heroIcon1");
  UIJungleHeroAloneNameItem& heroIcon2 = Child("heroIcon2");
  UIJungleHeroAloneNameItem& heroIcon3 = Child("heroIcon3");
  toolkit::Widget& dragonFlyMask = Child("dragonFlyMask");
  UIJungleDragonAloneItem& dragonIcon = Child("dragonIcon");
  UISkillIcon& dragonTalentIcon = Child("dragonTalentIcon");
  UIBattleDetailItem& solider1 = Child("solider1");
  UIBattleDetailItem& solider2 = Child("solider2");
  UIBattleDetailItem& solider3 = Child("solider3");
  toolkit::Button& recoverdbutton = Child("recoverdbutton");
  toolkit::Widget& maskkk = Child("maskkk");
  toolkit::Button& healButton = Child("healButton");

 private:
  void GetHeroList();
  void GetDragonList();
  void ShowHeroIcon(UIJungleHeroAloneNameItem& slot, bool selectable);
  void LockByMarchNumber();
  void InitLineUp();
  void saveLineUpToCache();
  void SwapBattleDetailItem(int a, int b);
  void FillSlot(size_t place);
  std::string SetSkillInfo(const std::string& talentId, const std::string& gid, int level);

  BroadAction broadAction;
  BroadDragonAction broadDragonAction;
  HeroList freeHeroList;
  DragonList freeDragonList;
  int currHeroMarchNumber = 0;
  int maxHeroNumber = 0;
  std::vector<UIJungleHeroAloneNameItem*> uIJungleHeroIcon1s;
  // The three squad slots, in the package's order; the squads move between them.
  std::vector<UIBattleDetailItem*> uIBattleDetailItems;
  std::vector<Squad> squadData;
  std::vector<int> oldNumList;
  bool maxSoliderNum = true;
};

class UIArmBroad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "ArmBroad"};
  using Component::Component;

  // The board slides in from beyond the screen's edge, as wide as it is.
  static constexpr float kSlide = 993;
  static constexpr float kSlideSeconds = 0.25f;

  void InitMe(Callback<void(bool)> maskAction, int allowed, std::vector<int64_t>* chosen,
              Callback<void(const HeroList&)> onClose, const HeroList& offer);
  void ExViewHeroSkills(const std::string& hid, int64_t heroId);
  // Slides the board back and runs the closing action.
  void Close();
  bool IsShown() const { return armGp.IsVisible(); }

  toolkit::Button& sureButton = Child("sureButton");
  toolkit::List& heroList = Child("heroList");
  toolkit::List& talentList = Child("talentList");
  toolkit::Widget& armGp = Child("armGp");
  toolkit::Widget& n15 = Child("n15");

 private:
  engine::Tween& Slide(float from, float to);
  void RenderHero(int index, UIMarchChooseItem& row);
  void RenderSkill(int index, UIHeroSkillItem& row);
  void Toggle(UIMarchChooseItem& row);

  Callback<void(bool)> maskAction_;
  Callback<void(const HeroList&)> onClose_;
  std::vector<int64_t>* chosen_ = nullptr;
  HeroList freeHeroList;
  int maxHeroNumber = 0;
  int chosenCount = 0;
  std::vector<std::string> heroSkillIdList;
  std::string hid;
  int64_t heroid = 0;
};

class UIDragonBroad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "DragonBroad"};
  using Component::Component;

  void InitMe(Callback<void(bool)> maskAction, Callback<void(const DragonList&)> onClose,
              const DragonList& offer);
  void ExViewDragonTalent(const std::string& did, int64_t dragonId);
  void Close();
  bool IsShown() const { return dragonGp.IsVisible(); }

  toolkit::List& dragonList = Child("dragonList");
  toolkit::List& talentList = Child("talentList");
  toolkit::Widget& talentTip = Child("talentTip");
  toolkit::Button& sureButton = Child("sureButton");
  toolkit::Widget& dragonGp = Child("dragonGp");
  toolkit::Transition& MoveOut = Child("MoveOut");
  toolkit::Transition& MoveIn = Child("MoveIn");

 private:
  void RenderDragon(int index, UIMarchChooseItem& row);
  void RenderTalent(UIHeroSkillItem& row);
  void Toggle(UIMarchChooseItem& row);

  Callback<void(bool)> maskAction_;
  Callback<void(const DragonList&)> onClose_;
  DragonList freeDragonList;
  int chosenCount = 0;
  std::string did;
  int64_t dragonid = 0;
};

// What guards a garrison cell, with the replay of the last fight lost against it.
class UIEnemyBroad : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"jungle", "EnemyBroad"};
  using Component::Component;

  void InitWitnData(Ptr<JungleItemData> model, bool canReplay);
  void CloseBoard();
  const Ptr<JungleItemData>& Shown() const { return data; }

  toolkit::Controller& dragonControl = Child("dragonControl");
  toolkit::Controller& heroControl = Child("heroControl");
  toolkit::Text& tingsname = Child("tingsname");
  toolkit::List& heroList = Child("heroList");
  UIDragonIcon& dragonIcon = Child("dragonIcon");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::Button& recoverdbutton = Child("recoverdbutton");
  toolkit::Transition& MoveShow = Child("MoveShow");
  toolkit::Transition& MoveHide = Child("MoveHide");

 private:
  void InitArmsList();

  Ptr<JungleItemData> data;
  Ptr<const config::JungleRuleElementGarrison> cfg;
  Ptr<const config::JungleRuleFloor> cfgJRF;
};

// The squads of a garrison: soldiers or monsters with their counts, or nothing when the lists do
// not match.
struct GarrisonSquad {
  std::string id;
  int count = 0;
  int level = 0;  // of a monster; 0 for soldiers
  bool monster = false;
};
std::vector<GarrisonSquad> GarrisonSquads(const config::JungleRuleElementGarrison& garrison,
                                          const std::string& guardNumbers);

}  // namespace torvane::jungle

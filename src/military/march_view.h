// The march's set-up: up to three heroes and a dragon (through the picker), how many soldiers of
// each kind go, as a number or a percent of the march limit, the load the troop carries and the
// time it marches. The march button sends the opener's bag on, with the choice added.
//
// Params: "task" and "targetMapType", always; "targetXy", "militaryAct"; "monsterEndTime" for a
// hunt; "leftReinforce" and "targetUser" for a reinforcement; "resourceId" and "mineResNumber" for
// gathering; "rallyTimeId" (empty when joining), "rallyLeftTroopsNum" and "rallyTaskData" for a
// rally; "kingdom" and "maxReinforce" for a temple. Every other key goes on to the request.
//
// The view is written in four files: march_view.cpp (opening, the target, sending, refreshes),
// march_heroes.cpp, march_soldiers.cpp and march_formations.cpp (the saved formations).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "military/picker/choose_hero_or_dragon.h"
#include "military/picker/picker_host.h"
#include "military/troop_item.h"
#include "proto/fwd.h"
#include "rules/map_type.h"
#include "rules/troops_common.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/slot_items.h"

namespace torvane::military {

struct UIMarchButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"military", "MarchButton"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
  UITroopsTaskIcon& taskIcon = Child("taskIcon");
  toolkit::Text& label = Child("label");
};

// Draws the edges of the march button's title and time, and of the picker's confirm title, at 0.3
// alpha, so that the letters stand softly on the buttons' colours.
void SoftenTitleStrokes(UIMarchButton* march, toolkit::Button& confirm);

struct UIFormationItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"military", "FormationItem"};
  using Button::Button;

  void Init(Ptr<proto::BattalionSaver> saver, int index);
  bool seted() const { return seted_; }

  Ptr<proto::BattalionSaver> battalionSaver;
  toolkit::Text& formationName = Child("formationName");

 private:
  bool seted_ = false;
};

struct UIMarchNew : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "MarchNew"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& titleControl = Child("titleControl");
  toolkit::Controller& empty = Child("empty");
  toolkit::Controller& task = Child("task");
  toolkit::Controller& selection = Child("selection");
  toolkit::Controller& dragonControl = Child("dragonControl");
  toolkit::Controller& formationHave = Child("formationHave");
  toolkit::Controller& showChoose = Child("showChoose");
  toolkit::Controller& isTecOpen = Child("isTecOpen");
  toolkit::Controller& tecSelectType = Child("tecSelectType");
  toolkit::Controller& isPersent = Child("isPersent");
  toolkit::Controller& isArena = Child("isArena");
  toolkit::Widget& emptyCom = Child("emptyCom");
  toolkit::Button& leaderShipIcon = Child("leaderShipIcon");
  toolkit::Text& leadSoldierLabel = Child("leadSoldierLabel");
  toolkit::Widget& carryGp = Child("carryGp");
  toolkit::Button& carryIcon = Child("carryIcon");
  toolkit::Text& carryLabel = Child("carryLabel");
  UIResourceIcon& resIcon = Child("resIcon");
  toolkit::Text& resNumberLabel = Child("resNumberLabel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::List& formationList = Child("formationList");
  toolkit::Text& userName = Child("userName");
  toolkit::Text& rallyLeaderLabel = Child("rallyLeaderLabel");
  toolkit::Text& rallyRoomLabel = Child("rallyRoomLabel");
  UIPlayerIcon& userIcon = Child("userIcon");
  UILocationLabel& userXyLabel = Child("userXyLabel");
  toolkit::ProgressBar& leftCapacityPb = Child("leftCapacityPb");
  toolkit::Text& leftCapacityText = Child("leftCapacityText");
  UIHeroAloneNameItem& heroHole1 = Child("heroHole1");
  UIHeroAloneNameItem& heroHole2 = Child("heroHole2");
  UIHeroAloneNameItem& heroHole3 = Child("heroHole3");
  toolkit::Button& heroBuffBtn = Child("heroBuffBtn");
  UIDragonAloneItem& dragonIcon = Child("dragonIcon");
  UISkillIcon& dragonTalentIcon = Child("dragonTalentIcon");
  UIMarchButton& btnMarch = Child("btnMarch");
  UIMarchButton& btnMarch1 = Child("btnMarch1");
  toolkit::Button& quickChooseButton = Child("quickChooseButton");
  toolkit::Button& quickChooseButton3 = Child("quickChooseButton3");
  // Its label as the layout gives it, shown again once the soldiers are cleared.
  const std::string quickChooseText = quickChooseButton3.GetText();
  toolkit::Button& tecButton = Child("tecButton");
  toolkit::Button& btnResResHigh = Child("btnResResHigh");
  toolkit::Button& btnResResLow = Child("btnResResLow");
  toolkit::Button& btnResSoldierHigh = Child("btnResSoldierHigh");
  toolkit::Button& btnResSoldierLow = Child("btnResSoldierLow");
  toolkit::Button& btnAttackNumber = Child("btnAttackNumber");
  toolkit::Button& btnAttackPrecent = Child("btnAttackPrecent");
  toolkit::Button& quickChooseButton4 = Child("quickChooseButton4");
  toolkit::Button& btnHelpSoldierHigh = Child("btnHelpSoldierHigh");
  toolkit::Button& btnHelpSoldierLow = Child("btnHelpSoldierLow");
  UIChooseHeroOrDragon& chooseCom = Child("chooseCom");
};

class MarchView : public BaseView<UIMarchNew>, public PickerHost, public TroopCountHost {
 public:
  static constexpr ViewId kId = ViewId::MarchView;
  using Task = TroopsCommon::Task;

  // The picker's reports.
  HostKind PickerHostKind() const override { return HostKind::March; }
  void SetTempHeros(const HeroIds& heroIds) override { ShowHeroes(heroIds); }
  void SetTempDragon(int64_t dragonId) override { ShowDragon(dragonId); }
  void ChangeHero(const HeroIds& heroIds) override;
  void ChangeDragon(int64_t dragonId) override;
  void PlaySoldierEffect() override;
  const std::vector<Ptr<proto::Hero>>& OfferedHeroes() const override { return freeHeroList_; }
  const HeroIds& ChosenHeroes() const override { return heroIds_; }
  int OpenHeroSlots() const override { return currHeroMarchNumber_; }
  const std::vector<Ptr<proto::Dragon>>& OfferedDragons() const override { return freeDragonList_; }
  int64_t ChosenDragon() const override { return dragonId_; }
  void ShowChoice() override;
  void AdjustLimitSoldierNum(const std::string& sid) override;

  // For the march request: the heroes that the view would recommend, and whether it opened with
  // them rather than with a remembered choice.
  HeroIds RecommendHeros() const;
  bool HeroIsInitRecommend() const { return recommend_; }

  // What the view shows, for tests and the guide.
  const HeroIds& HeroIdsChosen() const { return heroIds_; }
  int64_t DragonChosen() const { return dragonId_; }
  int64_t DragonShown() const { return UI->dragonIcon.dragonId; }
  int MaxTroops() const { return maxTroopsNum_; }
  std::string AppendSoldierStr() const;
  std::vector<UITroopItem*> SoldierItems() const;
  int SelectType() const { return selectType_; }

 private:
  struct Totals {
    int number = 0;
    float carry = 0;
    int percentNumber = 0;
  };

  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void Refresh(DataType type);

  bool OnlySoldiers() const;
  bool JoiningRally() const;
  void UnlockPanel();
  void RestoreChoice();
  void BuildHeroList();
  void BuildDragonList();
  void BuildSoldierList();
  std::string HeroRecordKey() const;
  void InitSelectHero();
  void SortLeaderToFirst(HeroIds& ids) const;
  void InitSelectDragon();
  void ShowHeroes(const HeroIds& heroIds);
  void ShowHeroes() { ShowHeroes(heroIds_); }
  void ShowDragon(int64_t dragonId);
  void MaxTroopsNumber(const HeroIds& shown);
  void SetMarchBtnShow();
  void SetTaskControl();
  void SetUserReinforceInfo();
  void RenderSoldierListItem(int index, UITroopItem& item);
  void SetFormationListData();
  void ClickFormationHandle(const Ptr<proto::BattalionSaver>& saver, bool seted);

  Totals AlreadySelectSoldierParams(const std::string& exceptSid) const;
  void UpdateTroopsAndCarry();
  void AutoSelectSoldiers();
  void SetTroopsNumber(bool backward, bool carryCap);
  void SetTroopsNumber5();
  void SetTroopsNumber6();
  void SetTroopsNumber8();
  void CannotCopy();
  void ClearTroopsNumber();
  int CarryCap(const UITroopItem& item) const;
  void SetSelectSoldiers(const std::string& soldiers);
  void SetSelectionPageTrue();
  void SetSelectionPageFalse();
  void QuickChoose();
  void ToggleClear();
  void ChooseInPanel(int choice);
  void SwitchMode(bool percent);
  void ClosePanel();
  void StoreChoice(int choice) const;

  void OnMarch();
  void Send();

  Params bag_;
  Task troopTask_ = Task::TASK_TRANSPORT;
  MAP_TYPE targetMapType_ = MAP_TYPE::BLANK;
  int targetXy_ = 0;
  bool militaryAct_ = false;
  Ptr<proto::UserInfo> targetUserInfo_;
  int targetLeftReinforce_ = 0;
  std::string rallyTimeId_;
  int rallyLeftTroopsNum_ = 0;
  Ptr<proto::TroopsData> rallyTaskData_;
  std::string gatherResId_;
  int mineResNumber_ = 0;
  int monsterEndTime_ = 0;
  std::string kingdom_;
  int maxReinforce_ = 0;

  int maxHeroNumber_ = 0;
  int currHeroMarchNumber_ = 0;
  HeroIds heroIds_;
  int64_t dragonId_ = 0;
  // The talent and the dragon that the dragon place shows, a preview among them.
  std::string shownTalent_;
  int64_t shownDragonId_ = 0;
  int maxTroopsNum_ = 0;
  bool recommend_ = true;
  int tecSelectType_ = 0;
  int selectType_ = 0;
  bool isCanClear_ = false;
  std::map<std::string, int> passPercent_;
  int marchTime_ = 0;

  std::vector<Ptr<proto::Hero>> freeHeroList_;
  std::vector<Ptr<proto::Dragon>> freeDragonList_;
  std::vector<Ptr<proto::Soldier>> soldierList_;
  std::vector<Ptr<proto::BattalionSaver>> formations_;
};

}  // namespace torvane::military

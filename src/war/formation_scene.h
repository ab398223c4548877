// The formation preview: one army on the arena's sand that regroups into each line-up the player
// picks. It only shows; the player's line-up is chosen elsewhere.
//
//   UICommon::GotoFormation(true);
//
// Threads: main thread only.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/routine.h"
#include "engine/node.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "ui/view.h"
#include "war/war_sound_control.h"

namespace torvane::war {

class FormationSceneLogic : public engine::Behaviour {
 public:
  static constexpr float moveSpeed = 1;

  // Regroups from the order shown to this one (kind codes, front row first). `notMove` is the kind
  // that keeps its row: "inf", "cav", "mas" or "none".
  void getIndexListFromView(std::vector<int> indexList, std::string notMove);
  void InitWithRound() { soundControl.PlayRunAudio(); }

  // The slots of a kind: 0 infantry, 1 cavalry, 2 masters, 3 siege.
  const std::array<Ref<engine::Node>, 3>& Slots(int kind) const { return slots_[kind]; }
  bool IsMoving() const { return moving_; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  Routine _initLater();
  Routine moveList();
  void _createTeam(int kind, const std::string& sid);
  void _createSoldierGO(const std::string& sid, Vector3 position, engine::Node& slot);
  void SetAnimaWark();
  void MoveSoldier(engine::Node& soldier, Vector3 to, bool run);
  void Merge(int kind);
  void Split(int kind);

  WarSoundControl soundControl;
  std::array<std::array<Ref<engine::Node>, 3>, 4> slots_;
  std::array<float, 3> posZList{}, posXList{};
  std::vector<int> indexList, indexListOld;
  std::string notMove;
  bool moving_ = false;
};

class UIButtonFormation : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"main", "ButtonFormation"};
  using Button::Button;

  toolkit::Controller& isCheck = Child("isCheck");
  toolkit::Controller& isLock = Child("isLock");
  toolkit::Controller& index = Child("index");
};

struct UIFormationMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "FormationMain"};
  using Component::Component;

  toolkit::Controller& notch = Child("notch");
  toolkit::Controller& isLock = Child("isLock");
  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Button& exitButton = Child("exitButton");
  UIButtonFormation& btn1 = Child("btn1");
  UIButtonFormation& btn2 = Child("btn2");
  UIButtonFormation& btn3 = Child("btn3");
  UIButtonFormation& btn4 = Child("btn4");
  UIButtonFormation& btn5 = Child("btn5");
  UIButtonFormation& btn6 = Child("btn6");
  std::array<UIButtonFormation*, 6> buttons{&btn1, &btn2, &btn3, &btn4, &btn5, &btn6};
};

class FormationMainView : public BaseView<UIFormationMain> {
 public:
  static constexpr ViewId kId = ViewId::FormationMainView;

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  void OnClickBtn(int number);
  void setCheckBtn(int index);
  void changeBattleFormation();
  void EndPlaying();

  int selectedIndexOld = 1, selectedIndex = 1, checkIndex = 1;
  std::map<int, std::vector<int>> indexDic;
  bool isPlaying = false;
};

}  // namespace torvane::war

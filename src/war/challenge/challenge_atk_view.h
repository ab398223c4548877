// The attack set-up of the campaign's next stage: the heroes and the dragon (through the picker)
// and the soldiers that go, within what the heroes lead. The start button sends the battle.
//
//   OpenFull(ViewId::ChallengeAtkView);
//
// Threads: main thread only.
#pragma once

#include "war/challenge/line_up_view.h"

namespace torvane::war {

class ChallengeAtkView : public LineUpView {
 public:
  static constexpr ViewId kId = ViewId::ChallengeAtkView;

  military::HostKind PickerHostKind() const override { return military::HostKind::ChallengeAtk; }
  int Capacity() const override;

 private:
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  void RefreshSoldiers() override;

  void BuildSoldierList();
  void InitSelectHero();
  void RenderSoldier(int index, military::UITroopItem& item);
  void March();
};

}  // namespace torvane::war

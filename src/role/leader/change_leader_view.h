// Choosing the hero who leads the lord: the leader and the candidate side by side, and every owned
// hero in a strip, the leader first and then the strongest in war.
//
//   OpenFull(ViewId::ChangeLeaderView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/hero_records.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::role {

struct UIBigHeroItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "BigHeroItem"};
  using Component::Component;

  void InitData(const std::string& heroHid);

  std::string hid;
  int64_t heroId = 0;

  toolkit::Text& heroPowerTxt = Child("heroPowerTxt");
  toolkit::Text& soldierNumTxt = Child("soldierNumTxt");
  toolkit::Text& specialityTxt = Child("specialityTxt");
  UIHeroAttrIcon& attrIcon = Child("attrIcon");
  UIHeroIcon& heroItem = Child("heroItem");
  toolkit::Text& heroName = Child("heroName");
};

struct UIChangeLeader : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "ChangeLeader"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // "none", "selected"
  toolkit::Button& changeButton = Child("changeButton");
  toolkit::List& leaderList = Child("leaderList");
  toolkit::Button& rightButton = Child("rightButton");
  toolkit::Button& leftButton = Child("leftButton");
  UIBigHeroItem& candidateItem = Child("candidateItem");
  UIBigHeroItem& leaderItem = Child("leaderItem");
};

class ChangeLeaderView : public BaseView<UIChangeLeader> {
 public:
  static constexpr ViewId kId = ViewId::ChangeLeaderView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  Ref<toolkit::Widget> ObjectForGuide(std::string_view path) const override;

  void InitCandidateData(int64_t heroId);
  // The leader, then by war attributes, the highest first.
  static std::vector<Ptr<proto::Hero>> SortedHeroes();

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Pick(int64_t heroId);
  void Change();
  void ShowArrows();

  std::vector<Ptr<proto::Hero>> heroList_;
  bool canShowButton_ = false;
};

}  // namespace torvane::role

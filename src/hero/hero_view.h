// The roster: every hero of the game, owned ones as portraits and the others as fragment cards,
// with "new" marks and a red dot where a star step is paid for. A tap opens the hero's page.
//
//   OpenFull(ViewId::HeroView);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::config {
struct Hero;
}

namespace torvane::hero {

class UIHeroItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"hero", "HeroItem"};
  using Button::Button;

  void SetData(const config::Hero& row, const Ptr<proto::Hero>& hero,
               const Ptr<proto::HeroFragment>& fragment);
  void ClearNewTip();

  const std::string& Hid() const { return hid_; }
  int64_t HeroId() const { return heroId_; }
  int64_t FragmentId() const { return fragmentId_; }
  bool RedDotFlag = false;

  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Widget& redDotPos = Child("redDotPos");
  toolkit::Widget& newTip = Child("newTip");

 private:
  bool CheckRedDot();

  std::string hid_;
  int64_t heroId_ = 0;
  int64_t fragmentId_ = 0;
  Ptr<proto::Hero> hero_;
  Ptr<proto::HeroFragment> fragment_;
  bool init_ = false;
};

struct UIHero : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "Hero"};
  using Component::Component;

  toolkit::List& heroList = Child("heroList");
};

class HeroView : public BaseView<UIHero> {
 public:
  static constexpr ViewId kId = ViewId::HeroView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  Ref<toolkit::Widget> ObjectForGuide(std::string_view path) const override;
  // After a hero was summoned from its fragments on its page.
  void ResortHeroList(const std::string& getHid);

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::HEROS, DataType::HERO_FRAGMENTS};
  }
  void BeforeData() override;
  void SetData() override;
  void OnOpen() override;
  void OnClose() override;
  void OnDispose() override;

  void SortKeys();
  void RenderHeroListItem(int index, UIHeroItem& item);
  void OnClickItem(UIHeroItem& item);

  std::vector<std::string> heroHashKeys;
  std::map<std::string, Ptr<proto::Hero>, std::less<>> heroDict;
  std::map<std::string, Ptr<proto::HeroFragment>, std::less<>> fragmentDict;
};

}  // namespace torvane::hero

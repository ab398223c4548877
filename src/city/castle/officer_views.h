// The officer posts: the boards of the posts, choosing a hero for a seat, and filling every seat
// at once. The castle menu's "appoint" opens AppointOfficerView.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "city/castle/castle_common.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/slot_items.h"

namespace torvane::city {

using OfficerPosition = CastleCommon::Position;

// One seat of a post.
struct UIAppointHeroGroove : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AppointHeroGroove"};
  using Component::Component;

  // "empty" or "locked", with the tip under the seat.
  void InitWithState(const std::string& state, int grooveIndex, OfficerPosition position,
                     const std::string& tip);
  void InitWithHero(const proto::CityOfficer& officer);

  toolkit::Controller& grooveState = Child("grooveState");
  toolkit::Controller& haveCd = Child("haveCd");
  toolkit::Button& plusLoader = Child("plusLoader");
  UIHeroSmallItem& heroItem = Child("heroItem");
  toolkit::Button& removeButton = Child("removeButton");
  toolkit::Text& title = Child("title");
};

// One post: its seats and what its officers give.
struct UIOfficerPostBoard : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "OfficerPostBoard"};
  using Component::Component;

  // `refresh` is set when the board showed this post already: its lines then move only if they
  // changed.
  void InitWithPosition(OfficerPosition position, bool refresh);

  toolkit::Controller& officer = Child("officer");
  toolkit::Controller& postLock = Child("postLock");
  toolkit::Text& title = Child("title");
  UIAppointHeroGroove& mainGroove = Child("mainGroove");
  UIAppointHeroGroove& viceGroove = Child("viceGroove");
  toolkit::List& effectList = Child("effectList");
  toolkit::Text& upEffectTip = Child("upEffectTip");
  toolkit::Text& lockedTip = Child("lockedTip");

 private:
  bool CheckChangeAndResetDict(const CastleCommon::Effects& lines);

  CastleCommon::Effects lines_;
  std::map<std::string, float> shownValues_;
};

// A hero and the lines that he would give a post.
struct UIPositionHeroEffect : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "PositionHeroEffect"};
  using Component::Component;

  // Without `lines`, those of the hero on the post.
  void InitWithHero(const std::string& pid, int64_t heroId,
                    const CastleCommon::Effects* lines = nullptr, bool small = false);
  void InitEmpty() { haveHero.Select(false); }

  toolkit::Controller& haveHero = Child("haveHero");
  UIHeroLargeItem& heroItem = Child("heroItem");
  toolkit::List& effectList = Child("effectList");
  toolkit::Button& detailButton = Child("detailButton");
};

// The attribute that scales a post's own boost, and the hero's amount of it.
struct UIHeroAttrPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "HeroAttrPopup"};
  using Component::Component;

  void InitWithHero(const std::string& pid, int64_t heroId);

  UIHeroAttrIcon& attrIcon = Child("attrIcon");
  toolkit::Text& attrText = Child("attrText");
  toolkit::Text& descText = Child("descText");
};

// A hero whom the tables recommend for a post, at his top.
struct UIPositionHeroSuggest : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "PositionHeroSuggest"};
  using Component::Component;

  void InitMe(const std::string& pid, const std::string& hid);

  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& title = Child("title");
  toolkit::List& effectList = Child("effectList");
};

struct UIAppointSuggest : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AppointSuggest"};
  using Component::Component;

  void InitWithHero(const std::string& pid);

  toolkit::List& heroList = Child("heroList");
  toolkit::Widget& emptyTip = Child("emptyTip");

 private:
  std::vector<std::string> hids_;
};

struct UIAutoAppointItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AutoAppointItem"};
  using Component::Component;

  void InitWithData(const std::string& pid, const std::vector<CityOfficerData>& seats);

  toolkit::Controller& officer = Child("officer");
  toolkit::Controller& posControl = Child("posControl");
  toolkit::Text& title = Child("title");
  UIPositionHeroEffect& mainHero = Child("mainHero");
  UIPositionHeroEffect& viceHero = Child("viceHero");
};

struct UIAppointOfficer : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppointOfficer"};
  using Window::Window;

  toolkit::Controller& radioGroup = Child("radioGroup");
  toolkit::Button& affairsTab = Child("affairsTab");
  toolkit::Button& militaryTab = Child("militaryTab");
  toolkit::Button& autoButton = Child("autoButton");
  UIOfficerPostBoard& postFirst = Child("postFirst");
  UIOfficerPostBoard& postSecond = Child("postSecond");
  UIOfficerPostBoard& postThird = Child("postThird");
};

class AppointOfficerView : public BaseView<UIAppointOfficer> {
 public:
  static constexpr ViewId kId = ViewId::AppointOfficerView;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void ControlTabChange();
  void ShowAutoButton();

  std::vector<OfficerPosition> officerPositionConfig_;
  bool tab0Animation_ = false;
  bool tab1Animation_ = false;
};

struct UIAppointHeros : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppointHeros"};
  using Window::Window;

  toolkit::Controller& operateFlag = Child("operateFlag");
  toolkit::Text& windowTitle = Child("windowTitle");
  UIPositionHeroEffect& selectHero = Child("selectHero");
  UIPositionHeroEffect& curChangeHero = Child("curChangeHero");
  UIPositionHeroEffect& targetChangeHero = Child("targetChangeHero");
  toolkit::List& heroList = Child("heroList");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  toolkit::Button& suggestButton = Child("suggestButton");
  toolkit::Button& saveButton = Child("saveButton");
};

// Opened with "heroId" (the hero on the seat, or -1), "index" and "position".
class AppointHerosView : public BaseView<UIAppointHeros> {
 public:
  static constexpr ViewId kId = ViewId::AppointHerosView;

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::HEROS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void ListHeroes();
  void ControlStateShow();
  void Scroll(int step);
  void Save();
  void Send();
  std::string Pid() const { return std::to_string(position_); }

  int64_t heroId_ = -1;
  int grooveIndex_ = 0;
  int position_ = 0;
  int64_t targetHeroId_ = -1;
  std::vector<Ptr<proto::Hero>> tempHeros_;
};

struct UIAutoAppoint : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AutoAppoint"};
  using Window::Window;

  toolkit::List& heroList = Child("heroList");
  toolkit::Widget& emptyTip = Child("emptyTip");
  toolkit::Button& confirmButton = Child("confirmButton");
};

// The proposal stays as it was when the window opened.
class AutoAppointView : public BaseView<UIAutoAppoint> {
 public:
  static constexpr ViewId kId = ViewId::AutoAppointView;

 private:
  void SetData() override;
  void Handle() override;

  OfficerProposal officerDataListDict_;
  std::vector<std::string> positionKeys_;
};

}  // namespace torvane::city

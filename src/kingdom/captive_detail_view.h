// One captured lord: his figure in the cage, the state he is in and its countdown, his ransom, and
// what his captor can do: set the ransom, release him, execute him, lock his figure or write to
// him. The screen lives while the prisoner is in the store.
//
//   OpenFull(ViewId::CaptiveDetailView, {{kPrisonerUid, uid}});
//
// Threads: main thread only.
#pragma once

#include "kingdom/param_keys.h"
#include "proto/military_records.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/number_fields.h"

namespace torvane::kingdom {

struct UIInprisonCom : toolkit::Component {
  static constexpr toolkit::Item kItem{"kingdom", "InprisonCom"};
  using Component::Component;

  toolkit::Loader& backImg = Child("backImg");
  UIHeroModel& heroModel = Child("heroModel");
  toolkit::Loader& cageImg = Child("cageImg");
};

struct UICaptiveDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "CaptiveDetail"};
  using Window::Window;

  // The page names are shared between the layout, SetPrisoner, which selects them, and Timed,
  // which compares them. A renamed page has to be changed in all three.
  toolkit::Controller& stateShow = Child("stateShow");
  UIInprisonCom& cageHero = Child("cageHero");
  toolkit::Loader& backImg = Child("backImg");
  // Filled as a percentage with 100 as its maximum, whatever the real length of the state.
  toolkit::ProgressBar& waitingPb = Child("waitingPb");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& stateLabel = Child("stateLabel");
  toolkit::Text& prisonerLevel = Child("prisonerLevel");
  toolkit::Text& prisonerName = Child("prisonerName");
  UIResourceIcon& crystalIcon = Child("crystalIcon");
  toolkit::Text& ransomCount = Child("ransomCount");
  toolkit::Button& ransomButton = Child("ransomButton");
  toolkit::Button& releaseButton = Child("releaseButton");
  toolkit::Button& emailButton = Child("emailButton");
  toolkit::Button& lockHeadButton = Child("lockHeadButton");
  toolkit::Button& killButton = Child("killButton");
  toolkit::Widget& center = Child("center");
};

class CaptiveDetailView : public BaseView<UICaptiveDetail> {
 public:
  static constexpr ViewId kId = ViewId::CaptiveDetailView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // Works out the remaining time from the clock and the end time on each call and counts nothing
  // down, so a skipped or late call does not make the display drift.
  void TimeProgress() override;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // Read without a fallback, unlike kLockedFigure further down: whoever opens the screen is
    // expected to pass it.
    int64_t prisonerUid = Read(kPrisonerUid);
  };

  // The user info is not among these. It is fetched by request, and so is renewed only when
  // SetData runs.
  std::vector<DataType> DataInterests() const override { return {DataType::PRISONERS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void HandleDataChange(DataType type) override;

  void SetPrisoner();
  void LoadUserInfo();
  void SetUserInfo(const Ptr<proto::UserInfo>& card);
  void Kill();

  int64_t uid_ = 0;
  // Null if the store has no such prisoner. SetPrisoner, TimeProgress and Kill each test it before
  // use.
  Ptr<proto::Prisoner> record_;
  // Null until the first reply with user info. A later reply without it leaves the earlier one in
  // place.
  Ptr<proto::UserInfo> card_;
};

struct UISetRansom : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "SetRansom"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Button& setButton = Child("setButton");
  toolkit::Text& ransomTaxTip = Child("ransomTaxTip");
  toolkit::Button& cancelButton = Child("cancelButton");
  // Filled only when a ransom already exists, on the page "raise".
  toolkit::Text& originLabel = Child("originLabel");
  UIResourceIcon& originCrystalIcon = Child("originCrystalIcon");
  UINumberInputLabel& ransomInput = Child("ransomInput");
  UIResourceIcon& crystalIcon = Child("crystalIcon");
  toolkit::Widget& center = Child("center");
};

// The ransom in crystal that the prisoner's owner may pay: set it, or change it.
class SetRansomView : public BaseView<UISetRansom> {
 public:
  static constexpr ViewId kId = ViewId::SetRansomView;
  // Lies below the largest 32-bit int, 2,147,483,647, so a number up to this limit fits the int
  // fields here and the int that the set button sends.
  static constexpr int64_t kMaxRansom = 2'000'000'000;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t prisonerUid = Read(kPrisonerUid);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void CheckPrisoner();

  int64_t uid_ = 0;
  // The ransom as it was when the window opened, with 0 for none. It is read in BeforeData and not
  // renewed by CheckPrisoner.
  int current_ = 0;
  int minimum_ = 0;
};

struct UILockFigure : toolkit::Window {
  static constexpr toolkit::Item kItem{"kingdom", "LockFigure"};
  using Window::Window;

  toolkit::Button& useButton = Child("useButton");
  UIGoodsIcon& useIcon = Child("useIcon");
  toolkit::Text& useLabel = Child("useLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& ownLabel = Child("ownLabel");
  toolkit::List& figureList = Child("figureList");
  toolkit::Widget& center = Child("center");
};

struct UILockFigureItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"kingdom", "LockFigureItem"};
  using Button::Button;

  UIPlayerIcon& icon = Child("icon");
  // The row carries its own figure id, so the tap handler can ignore the index and pass this
  // straight to Select.
  std::string fid;
};

// The figure that every icon of the prisoner shows while it is locked.
class LockFigureView : public BaseView<UILockFigure> {
 public:
  static constexpr ViewId kId = ViewId::LockFigureView;

  // Empty until a figure has been chosen, either by a tap or by the preselection of the locked
  // one.
  const std::string& Selected() const { return selected_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int64_t prisonerUid = Read(kPrisonerUid);
    // Optional: an empty text stands for a prisoner whose figure is not locked.
    std::string lockedFigure = Read(kLockedFigure, "");
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void RenderFigureListItem(int index, UILockFigureItem& item);
  void GoodsOwn();
  void CheckPrisoner();
  void Select(const std::string& fid);

  int64_t uid_ = 0;
  // Stays as passed in while the window is open. Comparing selected_ with it decides both the
  // number of items shown and whether a command is sent.
  std::string initial_;
  std::string selected_;
  int shownOwn_ = -1;
  // The order gives the row numbers: row i shows figures_[i], so the list's count must be set
  // again whenever this changes.
  std::vector<std::string> figures_;
};

}  // namespace torvane::kingdom

// The archive of castle looks, one look's details, the boosts of the collection and the rewards
// for collecting permanent looks. The archive opens from the appearance screen's field guide.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "city/castle/appearance_views.h"
#include "config/containers.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::config {
// Forward declarations are enough here because these rows appear only as template arguments of
// ConfigList parameters taken by const reference. Code that reads a row's fields needs the table's
// own header.
struct HonorBuff;
struct PermanentAppearanceAwards;
}  // namespace torvane::config

namespace torvane::city {

// The child members are references bound while the item is constructed, so the names given to
// Child must match the component's children, and an item cannot be copy-assigned.
struct UIAppearanceArchiveItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"castle", "AppearanceArchiveItem"};
  using Button::Button;

  // With `noState`, neither the look in use nor the time left is marked.
  void InitData(const config::Appearance& row, bool noState);
  // Takes no arguments, so whatever it needs of the look has to be stored in the item beforehand.
  // Call InitData first; until then endTime_ is 0.
  void TimeProgress();

  // Two ids of different kinds. The text one fits the look's table row, the number fits an owned
  // record and stays 0 until it is set, so one must not be passed where the other is expected.
  std::string aCfgId;
  int64_t aDataId = 0;

  toolkit::Controller& lock = Child("lock");
  toolkit::Controller& rarity = Child("rarity");
  toolkit::Controller& state = Child("state");
  UIAppearanceIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
  toolkit::Label& honourLabel = Child("honourLabel");
  toolkit::RichText& validLabel = Child("validLabel");

 private:
  int endTime_ = 0;
};

// Holds the window's parts and nothing else. State and behaviour belong to AppearanceArchiveView,
// which receives this type as its template argument.
struct UIAppearanceArchive : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppearanceArchive"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Label& permanentLabel = Child("permanentLabel");
  toolkit::Label& timeLimitLabel = Child("timeLimitLabel");
  toolkit::Label& honourLabel = Child("honourLabel");
  toolkit::List& imageList = Child("imageList");
  toolkit::Button& rewardButton = Child("rewardButton");
  toolkit::Button& attrButton = Child("attrButton");
  toolkit::Button& detailButton = Child("detailButton");
};

class AppearanceArchiveView : public BaseView<UIAppearanceArchive> {
 public:
  static constexpr ViewId kId = ViewId::AppearanceArchiveView;

  // Public, unlike the other overrides, which code outside the class can reach only through the
  // base class.
  void TimeProgress() override;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void SetListData();

  // Rows of the look table, not owned records, so an entry alone does not tell whether the player
  // has the look or for how long.
  std::vector<Ptr<const config::Appearance>> cfgAppearanceList_;
};

struct UIAppearanceDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppearanceDetail"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::List& appearanceList = Child("appearanceList");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIAppearanceContent& contentCom = Child("contentCom");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Button& buyUseButton = Child("buyUseButton");
};

// Opened with "appearance" (the look's id), "appearanceId" (its record, 0 if not owned) and
// optionally "dataListInView", the looks that the arrows walk through.
class AppearanceDetailView : public BaseView<UIAppearanceDetail> {
 public:
  static constexpr ViewId kId = ViewId::AppearanceDetailView;

  void TimeProgress() override;

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  // Does nothing in this view, so a change of what is shown has to be drawn by one of the other
  // methods, such as Redraw.
  void SetData() override {}
  void Handle() override;
  void Redraw();
  // The step is signed, so a single method can serve both directions, for example -1 for the
  // previous look and 1 for the next.
  void Step(int by);
  void UpdateContentWhenSelect();
  std::string SelectedGoods() const;

  std::vector<Ptr<const config::Appearance>> cfgAppearanceList_;
  // The selection is held as a place in the list, a look id and a record id. These three must
  // change together, or the details and the buttons would speak of different looks. -1 means that
  // no place is selected, since 0 is already the first one.
  int selectIndex_ = -1;
  std::string selectCfgId_;
  int64_t selectDataId_ = 0;
};

struct UIAttrGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AttrGroup"};
  using Component::Component;

  void InitData(const std::string& category, const std::vector<AppearanceAttr>& lines);

  toolkit::Text& title = Child("title");
  toolkit::List& attrList = Child("attrList");
};

struct UIHonourAttrItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "HonourAttrItem"};
  using Component::Component;

  // One item stands for one honour threshold and takes all the rows of that threshold together, so
  // several boosts can share a single entry.
  void InitData(int needHonour, const config::ConfigList<config::HonorBuff>& rows);

  toolkit::Controller& active = Child("active");
  toolkit::Label& needLabel = Child("needLabel");
  toolkit::List& attrList = Child("attrList");
};

struct UIAppearanceAttr : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppearanceAttr"};
  using Window::Window;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Label& honourLabel = Child("honourLabel");
  toolkit::List& attrList = Child("attrList");
  toolkit::List& honourAttrList = Child("honourAttrList");
  toolkit::Widget& emptyCom = Child("emptyCom");
};

// The sums are those of the moment it opens.
class AppearanceAttrView : public BaseView<UIAppearanceAttr> {
 public:
  static constexpr ViewId kId = ViewId::AppearanceAttrView;

 private:
  using Groups = std::vector<std::pair<std::string, std::vector<AppearanceAttr>>>;

  // This view declares no DataInterests of its own, unlike the other three, so the base class's
  // answer applies.
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TabChange();

  // Both groupings are kept as members, so a change of tab can pick one without summing again. A
  // vector of pairs keeps the groups in the order in which they were added; it does not stop a
  // category from appearing twice.
  Groups ownGroups_;
  Groups allGroups_;
  // The keys are text, while UIHonourAttrItem::InitData takes a number. Compared as text, "1000"
  // would come before "200", so an ascending order needs the numeric values.
  std::vector<std::string> honorKeyList_;
};

struct UIAppearanceRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"castle", "AppearanceRewardItem"};
  using Component::Component;

  // Like the honour item, this takes one threshold with all of its rows, so a count that grants
  // several rewards is still one entry with one claim button.
  void Init(int count, const config::ConfigList<config::PermanentAppearanceAwards>& rows);

  toolkit::Controller& state = Child("state");
  toolkit::RichText& title = Child("title");
  toolkit::List& rewards = Child("rewards");
  toolkit::Button& claimButton = Child("claimButton");
};

struct UIAppearanceReward : toolkit::Window {
  static constexpr toolkit::Item kItem{"castle", "AppearanceReward"};
  using Window::Window;

  toolkit::List& rewardList = Child("rewardList");
};

class AppearanceRewardView : public BaseView<UIAppearanceReward> {
 public:
  static constexpr ViewId kId = ViewId::AppearanceRewardView;

 private:
  // The only kind of data this view declares an interest in. If the screen comes to show anything
  // from another part of the store, its type belongs in this list.
  std::vector<DataType> DataInterests() const override { return {DataType::USER_PERSONAL_DATA}; }
  void BeforeData() override;
  void SetData() override;

  // Text keys again, while UIAppearanceRewardItem::Init takes the count as an int, so a key must
  // be parsed before it is passed on.
  std::vector<std::string> countKeyList_;
};

}  // namespace torvane::city

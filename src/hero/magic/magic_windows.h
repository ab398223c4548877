// The windows of a magic slot: what a grasp brought, drawing a new magic, what a draw brought with
// keeping or giving it up, and the hero's favourite magics, which a batch of draws looks for.
//
//   OpenWindow(ViewId::MagicGraspView, {{kMagicId, id}, {kPoints, changes}});
//   OpenWindow(ViewId::MagicTransferView, {{kHid, hid}, {kHeroId, heroId}, {kMagicId, id}});
//   OpenWindow(ViewId::MagicNewView, {{kMagicId, id}, {kNumber, 1}});
//   OpenWindow(ViewId::MagicFavoriteView, {{kHid, hid}, {kHeroId, heroId}, {kMagicId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "hero/magic/magic_view.h"
#include "toolkit/window.h"
#include "ui/widgets/number_fields.h"

namespace torvane::hero {

// The widgets are references bound by their initialisers, so a row is complete once its
// constructor returns and none of them can be pointed at another widget later. The base class is
// built first, which is what lets the initialisers call Child.
struct UIGraspItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "GraspItem"};
  using Component::Component;

  // The row stores none of the three arguments, having no fields but its widgets, so a row that is
  // used again must be given all of them anew.
  void Init(std::string_view mid, int index, int change);

  // The quoted name, not the field's, is what the lookup uses. Renaming the field is free, while
  // the string has to stay equal to the child's name in the layout.
  toolkit::Controller& state = Child("state");
  toolkit::Widget& even = Child("even");
  toolkit::Text& magicName = Child("magicName");
  toolkit::Text& numberLabel = Child("numberLabel");
  toolkit::Text& valueLabel = Child("valueLabel");
};

struct UIMagicGrasp : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "MagicGrasp"};
  using Window::Window;

  toolkit::Controller& times = Child("times");
  UIMagicIcon& magicIcon = Child("magicIcon");
  toolkit::Text& currBuffName = Child("currBuffName");
  toolkit::Text& currBuffValue = Child("currBuffValue");
  toolkit::ProgressBar& currPb = Child("currPb");
  toolkit::Text& newBuffName = Child("newBuffName");
  toolkit::RichText& newBuffValue = Child("newBuffValue");
  toolkit::ProgressBar& newPb = Child("newPb");
  toolkit::List& attrList = Child("attrList");
  toolkit::Text& stasticLabel = Child("stasticLabel");
  UIHeroFragmentIcon& fragmentIcon = Child("fragmentIcon");
  toolkit::Text& fragmentCount = Child("fragmentCount");
  UIButtonGrasp& insightBtn = Child("insightBtn");
};

class MagicGraspView : public BaseView<UIMagicGrasp> {
 public:
  static constexpr ViewId kId = ViewId::MagicGraspView;

  // Public, unlike the overrides below, so code outside the view can hand in a result without
  // going through the opening parameters. The magic's id travels with the points because a bare
  // list doesn't say which magic it belongs to.
  void SetInsightResult(int64_t magicId, const std::vector<int32_t>& points);

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::HERO_FRAGMENTS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  int64_t _magicId = 0;
  // A string id, while _magicId above is a number. The two forms are not interchangeable, and the
  // hero's ids come in the same two forms in the views below.
  std::string _mid;
  std::string _hid;
  // The same element type as kPoints, so the changes pass from the parameters into this list
  // without conversion.
  std::vector<int32_t> _pointList;
  int needFragment_ = 0;
};

struct UIMagicTransfer : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "MagicTransfer"};
  using Window::Window;

  toolkit::Controller& favorite = Child("favorite");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingCount = Child("thingCount");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& favoriteList = Child("favoriteList");
  toolkit::Button& favoriteBtn = Child("favoriteBtn");
  UINumberSlider50& numberSlider = Child("numberSlider");
  UIButtonGrasp& batchExtractBtn = Child("batchExtractBtn");
  UIButtonGrasp& extractBtn = Child("extractBtn");
  toolkit::RichText& extractLimitLabel = Child("extractLimitLabel");
  toolkit::Button& plusButton = Child("plusButton");
};

// Single and Batch take no arguments, so what they act on has to come from the fields and the
// widgets. Code that changes the order in which those are filled must keep them ready before
// either can run.
class MagicTransferView : public BaseView<UIMagicTransfer> {
 public:
  static constexpr ViewId kId = ViewId::MagicTransferView;
  // Compiled in, whereas the soul screen reads its limit on food from the constants table.
  // Changing this number needs a new build, and as a public constant it can be used by code
  // outside the view.
  static constexpr int kMostInBatch = 100;

 private:
  // The data that the view declares an interest in. If the window comes to show something from
  // another kind of record, that kind belongs in this list too.
  std::vector<DataType> DataInterests() const override {
    return {DataType::MAGICS, DataType::HEROS, DataType::GOODSS, DataType::DAILY_LOG};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void ShowBatch(int number);
  void Single();
  void Batch();

  std::string _hid;
  int64_t _heroId = 0;
  int64_t _magicId = 0;
  std::vector<std::string> favorIds;
  int resetTimes = 0;
  int point_ = 0;
  int own_ = 0;
};

struct UIMagicTransferItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "MagicTransferItem"};
  using Component::Component;

  void Init(std::string_view mid, int point, int maxPoint);

  UIMagicIcon& magicIcon = Child("magicIcon");
  toolkit::Text& magicName = Child("magicName");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffValue = Child("buffValue");
  toolkit::ProgressBar& magicPb = Child("magicPb");
};

// Each magic that a batch drew.
struct UIMagicRecord : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "MagicRecord"};
  using Component::Component;

  // One point and one maxPoint serve the whole list of mids. Magics drawn with different points
  // therefore can't share a record and need one Init each on separate records.
  void Init(const std::vector<std::string>& mids, int point, int maxPoint);

  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsCount = Child("goodsCount");
  toolkit::List& recordList = Child("recordList");
};

struct UIMagicNew : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "MagicNew"};
  using Window::Window;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingCount = Child("thingCount");
  // A UIMagicItem here, while the field of the same name in the other windows of this header is a
  // UIMagicIcon. Code moved between the windows has to allow for that.
  UIMagicItem& magicIcon = Child("magicIcon");
  toolkit::Text& currBuffName = Child("currBuffName");
  toolkit::Text& currBuffValue = Child("currBuffValue");
  toolkit::ProgressBar& currPb = Child("currPb");
  UIMagicItem& newMagicIcon = Child("newMagicIcon");
  toolkit::Text& newBuffName = Child("newBuffName");
  toolkit::Text& newBuffValue = Child("newBuffValue");
  toolkit::ProgressBar& newPb = Child("newPb");
  toolkit::Button& saveutton = Child("saveutton");
  toolkit::Button& cancelButton = Child("cancelButton");
  UIButtonGrasp& extractBtn = Child("extractBtn");
  toolkit::Button& recordButton = Child("recordButton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& plusButton = Child("plusButton");
  toolkit::Widget& newGroup = Child("newGroup");
  toolkit::Holder& upgradeHolder = Child("upgradeHolder");
  toolkit::Holder& effectHolder = Child("effectHolder");
  UIMagicIcon& targetIcon = Child("targetIcon");
  toolkit::Widget& center = Child("center");
};

class MagicNewView : public BaseView<UIMagicNew> {
 public:
  static constexpr ViewId kId = ViewId::MagicNewView;

  // The result comes as Params, so what it holds is found by key when the program runs. A value
  // that the sender leaves out is not caught by the compiler, as a missing argument would be.
  void SetExtractResult(const Params& result);

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::GOODSS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  // An override replaces the base version, so BaseView's own part runs only if the body calls it,
  // as the BeforeOpen of the soul windows does first.
  void BeforeOpen() override;
  void OnDispose() override;

  void ResultEffect();
  void ExtractAgain();

  std::vector<std::string> _mids;
  // Kept beside _mids because an empty vector alone can't tell a list that was never given from
  // one that was given empty.
  bool hasMids_ = false;
  bool upgradePlaced_ = false;
  // Starts empty, so code has to test it before touching the node, as
  // IntensifySoulView::ShowEffect does with its fuseWrapper.
  Ref<engine::Node> wrapper;
  int64_t _magicId = 0;
  // One until something else is set, so a window that gets no number stands for a single draw.
  int _batchNumber = 1;
};

struct UIMagicFavorite : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "MagicFavorite"};
  using Window::Window;

  toolkit::Controller& magicType = Child("magicType");
  toolkit::Controller& selectType = Child("selectType");
  toolkit::Button& favoriteBtn = Child("favoriteBtn");
  toolkit::List& magicList = Child("magicList");
  toolkit::Text& selectCountLabel = Child("selectCountLabel");
  UIMagicIcon& magicIcon = Child("magicIcon");
  toolkit::Text& magicName = Child("magicName");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffVlaue = Child("buffVlaue");
  toolkit::ProgressBar& magicPb = Child("magicPb");
};

class MagicFavoriteView : public BaseView<UIMagicFavorite> {
 public:
  static constexpr ViewId kId = ViewId::MagicFavoriteView;
  // Fixed at compile time like kMostInBatch. The widgets that show the choice have to have room
  // for this many.
  static constexpr int kMostFavourites = 4;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::MAGICS, DataType::HEROS};
  }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void BuildList();
  void OnCell(int index, UIMagicItem& cell);
  void WatchLongPress(UIMagicItem& cell);
  void Preview(const std::string& mid);

  // These three lists hold string ids, while _heroId and _magicId below are numbers, so a member
  // of a list can't be compared with _magicId directly.
  std::vector<std::string> _configIdList;
  std::vector<std::string> _magicIdList;
  std::vector<std::string> _selectedIds;
  std::string _hid;
  int64_t _heroId = 0;
  int64_t _magicId = 0;
  int maxPoint = 0;
  int curPoint = 0;
  // One flag for the whole view, not one for each cell, so presses on different cells share it and
  // it has to be cleared before the next press is judged.
  bool isLongClick = false;
  // Refs rather than raw pointers, so an entry can be tested for its cell before it is used.
  std::vector<Ref<UIMagicItem>> pressed_;
};

}  // namespace torvane::hero

// The profile frames: the border drawn round the lord's portrait. The group list (BorderInfoView)
// shows each group with how many of its frames the lord owns and takes the worn frame off; a
// group's detail (BorderDetailInfoView) shows its frames and final frames, wears one, fuses
// fragments into one and lists the group's bonus tiers.
//
//   OpenWindow(ViewId::BorderInfoView);
//   OpenWindow(ViewId::BorderDetailInfoView, {{kFrameGroupId, "53100001"}, {kSupportFragment,
//   true}});
//
// The views decide nothing: they send CHANGE_PROFILE_FRAME and FUSE_HEAD_PROFILE_FRAME, and the
// server's pushes bring the result.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "config/tables/lord.h"
#include "proto/fwd.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::role {

inline constexpr ParamKey<std::string> kFrameGroupId{"groupId"};
inline constexpr ParamKey<bool> kSupportFragment{"supportFragment"};

enum class HeadState { LOCK = 0, HASFRAGMENT = 1, UNLOCK = 2 };

// One bonus tier of a group: its number and the buffs that it gives, side by side.
struct BuffData {
  explicit BuffData(const config::ProfileFrameGroupBuff& row);
  void AddBuff(const config::ProfileFrameGroupBuff& row);

  int num = 0;
  std::vector<std::string> buffIds;
  std::vector<float> buffValues;
};

// The tiers of a group, in the order in which their numbers first appear; rows of one number are
// listed, never summed.
std::vector<BuffData> GroupBuffTiers(std::string_view groupId);

// "name (owned/total)", or in a right-to-left language "name (total/owned)".
std::string GroupTitle(const config::ProfileFrameGroup& group);

// A frame: its picture, name, whether it is worn, and on the fragment page how many fragments are
// held.
class UIBorderIconItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"role", "BorderIconItem"};
  using Button::Button;

  // `page` is the detail view's tab, "border" or "fragment".
  void InitData(const std::string& groupId, const std::string& frameId, const std::string& page);
  // Only the picture, shown unlocked; it takes no taps.
  void SetBorderOnly(const std::string& groupId, const std::string& frameId);
  void PlayUpgrageEffect();

  int64_t borderDataId = 0;  // the owned frame's record, once the cell has seen it owned
  HeadState thisHeadState = HeadState::LOCK;
  Ptr<proto::ProfileFrameFragment> fragment;
  std::string frameId;

  toolkit::Transition& t0 = Child("t0");
  toolkit::Controller& headStateControl =
      Child("headStateControl");  // "lock", "unlock", "fragment"
  toolkit::RichText& fragNum = Child("fragNum");
  toolkit::Loader& borderIcon = Child("borderIcon");
  toolkit::Image& lockImg = Child("lockImg");
  toolkit::Text& borderName = Child("borderName");
  toolkit::Text& usingDesc = Child("usingDesc");
  toolkit::Holder& effectHolder = Child("effectHolder");

 private:
  void OnTap();
  Ref<engine::Node> upgradeVorle_;
};

// A group in the list.
class UIBorderItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"role", "BorderItem"};
  using Button::Button;

  void InitData(const config::ProfileFrameGroup& group, const std::string& usingGroupId);

  std::string Pid;
  bool supportFragment = false;

  toolkit::Text& borderName = Child("borderName");
  toolkit::Text& usingDesc = Child("usingDesc");
  UIBorderIconItem& borderIcon = Child("borderIcon");
  toolkit::Button& cancleButton = Child("cancleButton");
};

struct UIBuffItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "BuffItem"};
  using Component::Component;

  void InitData(const BuffData& tier);

  toolkit::RichText& numTxt = Child("numTxt");
  toolkit::List& buffList = Child("buffList");

 private:
  std::string format_;  // the package's text, with {0} for the tier
};

// The bonus tiers of a group, as a pop-up.
struct UIBorderBuffPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "BorderBuffPop"};
  using Component::Component;

  void InitData(const config::ProfileFrameGroup& group, const std::vector<BuffData>& tiers);

  toolkit::Controller& buffState = Child("buffState");  // "show", "hide"
  toolkit::Text& desc = Child("desc");
  toolkit::List& buffList = Child("buffList");
  toolkit::Widget& buffGp = Child("buffGp");
};

struct UIBorderInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "BorderInfo"};
  using Window::Window;

  toolkit::List& borderList = Child("borderList");
  toolkit::Widget& center = Child("center");
};

struct UIBorderDetailInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "BorderDetailInfo"};
  using Window::Window;

  toolkit::Controller& limitState = Child("limitState");  // "true", "false"
  toolkit::Controller& tabState = Child("tabState");      // "border", "fragment"
  toolkit::List& borderList = Child("borderList");
  toolkit::List& finalBorderList = Child("finalBorderList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& fuseButton = Child("fuseButton");
  toolkit::Button& getButton = Child("getButton");
  toolkit::Button& useButton = Child("useButton");
  toolkit::Widget& center = Child("center");
};

class BorderInfoView : public BaseView<UIBorderInfo> {
 public:
  static constexpr ViewId kId = ViewId::BorderInfoView;

 private:
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;

  std::vector<Ptr<const config::ProfileFrameGroup>> groups_;
  std::string usingGroupId_;
};

class BorderDetailInfoView : public BaseView<UIBorderDetailInfo> {
 public:
  static constexpr ViewId kId = ViewId::BorderDetailInfoView;

  // Both lists again.
  void RefreshData();
  // After a fuse: that tab, both lists, and the effect on the selected cell when it succeeded.
  void RefreshData(const std::string& page, bool success);
  void SetListClick(UIBorderIconItem& cell);

  const std::vector<BuffData>& buffDataList() const { return buffDataList_; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void InitBuffData();
  void OnTab();
  void Use();
  void Fuse();
  void Get();
  void ShowDetail();
  std::string Page() const;

  std::vector<std::string> borderIdList_;
  std::vector<std::string> finalIdList_;
  std::vector<BuffData> buffDataList_;
  Ptr<const config::ProfileFrameGroup> group_;
  Ref<UIBorderIconItem> selectItem_;
  bool supportFragment_ = false;
  Ref<UIBorderBuffPop> pop_;
};

}  // namespace torvane::role

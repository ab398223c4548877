// An alliance castle: whose it is, its level and durability, the time left of its building or
// destruction, the garrison's room and, to those who may see it, the garrison with its commander
// and empty places that send a reinforcement. And the buffs that alliance castles give.
//
// UnionCastleInfoView params: "elementInfo", the castle's record as the map shows it.
// UnionCastleBuffView params: none that it reads.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/rally.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::engine {
class Tween;
}  // namespace torvane::engine

namespace torvane::world {

// One troop of a castle's garrison, or an empty place in it.
class UITroopItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"world", "TroopItem"};
  using Button::Button;

  void InitWithData(const Ptr<proto::TroopsData>& troop, const std::map<std::string, int>* soldiers,
                    const Ptr<proto::UnionCastleInfo>& castle);
  const std::string& Type() const { return type.SelectedPage(); }
  bool IsExtend() const { return isExtend_; }
  void IsExtend(bool extend) {
    isExtend_ = extend;
    SetExtend();
  }
  void SetExtend();
  void SetTroopsStayControl();
  void TimeProgress();
  void ButtonHandler();
  // The bar's value at `left` seconds of `total`.
  static float Progress(int total, int left);

  toolkit::Controller& extendShow = Child("extendShow");
  toolkit::Controller& type = Child("type");
  toolkit::Controller& troopsState = Child("troopsState");
  toolkit::Text& username = Child("username");
  toolkit::Text& troopLabel = Child("troopLabel");
  toolkit::List& soldierList = Child("soldierList");
  toolkit::ProgressBar& countDownPb = Child("countDownPb");
  toolkit::Text& value = countDownPb.Child("value");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Button& sendBackButton = Child("sendBackButton");

 private:
  Ptr<proto::TroopsData> troopsData_;
  std::map<std::string, int> soldierDict_;
  Ptr<proto::UnionCastleInfo> unionCastleInfo_;
  bool isExtend_ = false;
  int totalTime_ = 0;
  bool showBackButton_ = false;
};

struct UIUnionCastleInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "UnionCastleInfo"};
  using Window::Window;

  toolkit::Controller& checkTroop = Child("checkTroop");
  toolkit::Controller& haveCommander = Child("haveCommander");
  toolkit::Controller& state = Child("state");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& unionNameLabel = Child("unionNameLabel");
  toolkit::Widget& bastionIcon = Child("bastionIcon");
  toolkit::Text& levelLabel = Child("levelLabel");
  toolkit::Text& durableLabel = Child("durableLabel");
  toolkit::Text& armyCapacityLabel = Child("armyCapacityLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  UIPlayerIcon& userIcon = Child("userIcon");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& troopsLabel = Child("troopsLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& replaceButton = Child("replaceButton");
  toolkit::List& troopList = Child("troopList");
  toolkit::Widget& emptyCom = Child("emptyCom");
};

class UnionCastleInfoView : public BaseView<UIUnionCastleInfo> {
 public:
  static constexpr ViewId kId = ViewId::UnionCastleInfoView;

  // Durability at `nowMs`, counting from the state's start, within 0 and the full durability.
  static int Durability(const proto::UnionCastleInfo& castle, int64_t nowMs, int full);

  void SetUnionCastleInfo(const Ptr<proto::UnionCastleInfo>& castle);
  void CheckReplaceBtnShow() { UI->replaceButton.SetVisible(true); }
  int64_t UnionId() const { return castle_ ? castle_->unionId : 0; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void OnDispose() override;
  void ShowDurability(int durability);
  void StopDurability();
  bool CheckUnionCastleReinforces() const;
  void Render(int index, UITroopItem& cell);
  void Tapped(int index, UITroopItem& cell);
  void FetchUsers();
  void FillCommanderIcon();

  Ptr<proto::WorldUnionCastle> castle_;
  Ptr<proto::UnionCastleInfo> info_;
  std::set<int64_t> uidRequests_;
  std::map<int64_t, Ptr<proto::UserInfo>> userInfos_;
  std::map<int64_t, std::map<std::string, int>> soldierDicts_;
  std::vector<Ptr<proto::TroopsData>> troops_;
  Ptr<proto::TroopsData> commanderTroop_;
  int leftReinforce_ = 0;
  Ref<engine::Tween> durableTween_;
};

struct UIUnionCastleBuff : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "UnionCastleBuff"};
  using Window::Window;

  toolkit::List& buffList = Child("buffList");
};

class UnionCastleBuffView : public BaseView<UIUnionCastleBuff> {
 public:
  static constexpr ViewId kId = ViewId::UnionCastleBuffView;

 private:
  void BeforeData() override;
  void SetData() override;
};

}  // namespace torvane::world

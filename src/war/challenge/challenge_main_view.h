// The campaign's overlay over its map: the chapter and the player's place in it, the idle loot of
// the last passed stage (counted up second by second, collected as resources or from the loot box),
// the sweep energy with its recovery tip and the way to sweeping.
//
// The challenge scene makes it; the challenge controller hands it the collected idle items:
//
//   if (auto view = SceneMainView<ChallengeMainView>()) view->LootCallback(reply.things);
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/common.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::engine {
class Node;
}

namespace torvane::war {

// The idle items' box.
struct UIButtonLoot : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ButtonLoot"};
  using Button::Button;

  toolkit::Controller& haveThings = Child("haveThings");
  toolkit::Holder& holder = Child("holder");
};

struct UIAfkThingItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "AfkThingItem"};
  using Button::Button;

  std::string thingId;
  UIThingIcon& icon = Child("icon");
};

// What the last passed stage yields in an hour, and the items that it may give.
class UIAfkInfoPop : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"main", "AfkInfoPop"};
  using Label::Label;

  UIAfkInfoPop& Init();

  toolkit::Controller& isEmpty = Child("isEmpty");
  UIResourceIcon& expIcon = Child("expIcon");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  UIResourceIcon& crystalIcon = Child("crystalIcon");
  toolkit::Text& expSpeedLabel = Child("expSpeedLabel");
  toolkit::Text& heroSoulSpeedLabel = Child("heroSoulSpeedLabel");
  toolkit::Text& crystalSpeedLabel = Child("crystalSpeedLabel");
  toolkit::Text& stageLabel = Child("stageLabel");
  toolkit::List& thingList = Child("thingList");

 private:
  void ClickThing(int index, UIAfkThingItem& item);
  void ScrollEnded();

  Ref<UIAfkThingItem> _rewardObjOnClick;
  bool _initHandle = false;
};

struct UIChallengeMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "ChallengeMain"};
  using Component::Component;

  toolkit::Controller& background = Child("background");
  toolkit::Controller& notch = Child("notch");
  toolkit::Controller& isShowMopUp = Child("isShowMopUp");
  toolkit::Widget& mask2 = Child("mask2");
  toolkit::Widget& backGroup = Child("backGroup");
  toolkit::Button& closeButton = Child("closeButton");
  toolkit::Text& chapterLabel = Child("chapterLabel");
  toolkit::Text& chapterNameLabel = Child("chapterNameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& processNumberLabel = Child("processNumberLabel");
  UIResourceIcon& expIcon = Child("expIcon");
  toolkit::Text& expLabel = Child("expLabel");
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  UIResourceIcon& crystalIcon = Child("crystalIcon");
  toolkit::Text& crystalLabel = Child("crystalLabel");
  toolkit::Button& collectButton = Child("collectButton");
  toolkit::Widget& claimRedTip = Child("claimRedTip");
  UIButtonLoot& thingsAwardBtn = Child("thingsAwardBtn");
  toolkit::Button& mopUpButton = Child("mopUpButton");
  toolkit::Widget& mopUpRedPoint = Child("mopUpRedPoint");
  toolkit::ProgressBar& energyPb = Child("energyPb");
  UIResourceIcon& energyIcon = Child("energyIcon");
  toolkit::Widget& energyArea = Child("energyArea");
  toolkit::Widget& resClaimGroup = Child("resClaimGroup");
  UIButtonMainMenuSmall& unionHelpBtn = Child("unionHelpBtn");
};

class ChallengeMainView : public BaseView<UIChallengeMain> {
 public:
  static constexpr ViewId kId = ViewId::ChallengeMainView;

  // The collected idle items: the box opens and the reward window follows. An empty list, as a
  // refused collection (LootRefused), only stops the box waiting.
  void LootCallback(const std::vector<Ptr<proto::ThingInfo>>& things);
  void LootRefused();
  // The idle resources were granted: the amounts shown at the tap float up.
  void AwardCollected();

  void OnClickEnergyIcon();
  void HideFinger() {}

  const std::string& currentStage() const { return currentStage_; }
  bool complete() const { return complete_; }

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void OnDispose() override;
  void OnOpen() override;
  void TimeProgress() override;

 private:
  void _initStage();
  void _initVorle();
  void SetOnhookThings(int64_t crystalAdd, int heroSoulAdd, int expAdd, float thingAdd);
  void CheckRedDot();
  void CheckFinger();
  void SetUnionHelps();
  void RefreshMopUpUI();
  void refreshEnegyCoin();
  void Collect();
  void CollectThings();
  void PlayVorleWhenRequest();
  void BoxAnimationComplete(const std::string& clip);
  void _openLootThingsCallback(std::vector<proto::ThingInfo> things);
  void SetBackground(const Params& params);
  void FingerTip(const Params& params);
  void StopWaitingForBox();

  std::string currentStage_;
  bool complete_ = false;
  Ref<engine::Node> lootBoxVorle;
  bool boxSoundPlayed = false;
  bool waitOpenBox = false;
  Ref<Object> rewardTimer_;
  // What the collect button's tap showed, floated up once the server has granted it.
  struct Claim {
    int64_t crystal = 0;
    int exp = 0;
    int heroSoul = 0;
  };
  std::optional<Claim> claim_;
};

}  // namespace torvane::war

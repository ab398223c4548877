// What a summon brings: the box bursts open while the request travels, then the things appear one
// by one, and each hero summoned is presented on its own before the rest follow. Once all are out,
// the window can summon the same again.
//
//   OpenWindow(ViewId::SummonThingsView, {{"advancePlay", true}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/node.h"
#include "proto/common.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/reward_cell.h"

namespace torvane::hero {

// A summon button: its price or count beside the goods' or the diamond's icon.
struct UIButtonSummon : toolkit::Button {
  static constexpr toolkit::Item kItem{"summon", "ButtonSummon"};
  using Button::Button;

  void Show(std::string_view iconGoodsId, bool diamond, const std::string& amount);

  toolkit::Text& label = Child("label");
  UIResourceIcon& priceIcon = Child("priceIcon");
};

struct UISummonListMasked : toolkit::Component {
  static constexpr toolkit::Item kItem{"summon", "SummonListMasked"};
  using Component::Component;

  toolkit::List& thingsList = Child("thingsList");
};

struct UISummonThings : toolkit::Component {
  static constexpr toolkit::Item kItem{"summon", "SummonThings"};
  using Component::Component;

  toolkit::Controller& type = Child("type");
  toolkit::Holder& openHolder = Child("openHolder");
  toolkit::Holder& advOpenHolder = Child("advOpenHolder");
  toolkit::Widget& lineInfo = Child("lineInfo");
  toolkit::Text& refusal = Child("refusal");
  toolkit::Button& closeButton = Child("closeButton");
  UIButtonSummon& summonButton = Child("summonButton");
  UISummonListMasked& maskedList = Child("maskedList");
};

class SummonThingsView : public BaseView<UISummonThings> {
 public:
  static constexpr ViewId kId = ViewId::SummonThingsView;
  static constexpr float DELTA_TIME = 0.1f;
  static constexpr float OPEN_BOX_TIME = 0.5f;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  void PlayVorleWhenRequest(bool advance);
  void RespCallBack(const std::string& kind, const std::vector<Ptr<proto::ThingInfo>>& things,
                    const std::vector<Ptr<proto::Hero>>& before);
  // The server refused the summon that this window waits for: it says why and unlocks.
  void Refused(const std::string& kind, RetCode code);
  // After a presented hero, the rest of the list comes out.
  void ResetAnimation();

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void InitVorle();
  void PlayVorle(bool advance);
  void ActiveOpenVorle(bool advance);
  void CheckFinish();
  void ApplyThing(UICommonReward& cell, size_t at);
  void ShowInfo(UICommonReward& cell);
  void SetSepcialEffect(UICommonReward& cell, bool on);
  UICommonReward& NewOneItem();
  void DoSingleItemAnimation();
  // Once the single cell has landed: a hero glows and is presented.
  void DelayActionCall();
  void DoListAnimation();
  void ItemAni3(UICommonReward& cell, float delay, bool last);
  void ShowAHeroView(const std::string& hid);
  void PriceAgain();
  void SummonAgain();

  int _summonFinish = 0;
  bool soundPlayed = false;
  Ref<engine::Node> normalOpenVorle;
  Ref<engine::Node> advOpenVorle;
  int ownNumber = 0;
  int needDiamond = -1;
  Ref<UICommonReward> _oneRewardItem;
  std::string summonType;
  int animationStep = 0;
  bool IsCanAutoScroll = true;
  std::vector<Ptr<proto::ThingInfo>> things_;
  std::vector<Ptr<proto::Hero>> before_;
};

struct UISummonAHero : toolkit::Component {
  static constexpr toolkit::Item kItem{"summon", "SummonAHero"};
  using Component::Component;

  void InitData(std::string_view hid);

  UIHeroAttrIcon& heroAttr = Child("heroAttr");
  toolkit::Text& heroName = Child("heroName");
  UIHeroModel& heroModel = Child("heroModel");
  UIEffect3D& effect3d = Child("effect3d");
  toolkit::Button& confirmBtn = Child("confirmBtn");
  toolkit::Controller& quality = Child("quality");
};

// A hero who has just joined, on its own.
class SummonAHeroView : public BaseView<UISummonAHero> {
 public:
  static constexpr ViewId kId = ViewId::SummonAHeroView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  void SetData() override;
  void Handle() override;
  void OnClose() override;
};

}  // namespace torvane::hero

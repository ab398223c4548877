// The summon hall: the normal and the advanced box, each with its goods, free draw and prices for
// one and ten, the luck bar with its hero, and what each box can give.
//
//   OpenFull(ViewId::SummonView);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "engine/tween.h"
#include "hero/summon/summon_things_view.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"

namespace torvane::hero {

// Both lists are looked up by child name while the object is constructed, so the two strings must
// match the children of the item named in kItem. Init is separate from construction and therefore
// works on a complete object whose references are already bound.
struct UISummonPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"summon", "SummonPopup"};
  using Component::Component;

  void Init();

  toolkit::List& norHeroList = Child("norHeroList");
  toolkit::List& advHeroList = Child("advHeroList");
};

// Each reference is bound once, after the inherited constructor has run, and cannot be pointed at
// another widget later. The string passed to Child is the link to the layout, and the compiler
// does not check it: a member can be renamed freely, but a string such as "advSummonButon" has to
// stay the same as the name in the layout.
struct UISummon : toolkit::Component {
  static constexpr toolkit::Item kItem{"summon", "Summon"};
  using Component::Component;

  toolkit::Controller& luckyState = Child("luckyState");
  toolkit::Controller& norSummonState = Child("norSummonState");
  toolkit::Controller& advSummonState = Child("advSummonState");
  toolkit::Label& backImg = Child("backImg");
  UIDiamondLabel& diamondLabel = Child("diamondLabel");
  toolkit::ProgressBar& luckyValuePb = Child("luckyValuePb");
  toolkit::Text& valueTitle = Child("valueTitle");
  toolkit::Button& getHeroButton = Child("getHeroButton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Holder& lanseHolder = Child("lanseHolder");
  toolkit::Holder& jinseHolder = Child("jinseHolder");
  UIResourceIcon& norGoodsIcon = Child("norGoodsIcon");
  toolkit::Text& norGoodsOwn = Child("norGoodsOwn");
  toolkit::Text& freeCountLabel = Child("freeCountLabel");
  toolkit::RichText& cdTimeLabel = Child("cdTimeLabel");
  toolkit::Button& norFreeSummonButton = Child("norFreeSummonButton");
  UIButtonSummon& norSummonButton = Child("norSummonButton");
  UIButtonSummon& tenNorSummonButton = Child("tenNorSummonButton");
  UIResourceIcon& advGoodsIcon = Child("advGoodsIcon");
  toolkit::Text& advGoodsOwn = Child("advGoodsOwn");
  UIButtonSummon& advSummonButon = Child("advSummonButon");
  UIButtonSummon& tenSummonButton = Child("tenSummonButton");
  toolkit::Button& advFreeSummonButton = Child("advFreeSummonButton");
  toolkit::RichText& advCdTimeLabel = Child("advCdTimeLabel");
};

class SummonView : public BaseView<UISummon> {
 public:
  static constexpr ViewId kId = ViewId::SummonView;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

 private:
  // When the view comes to show a further kind of data, that kind belongs in this list as well as
  // in HandleDataChange.
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER, DataType::HERO_CALL_LOG, DataType::GOODSS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void OnClose() override;
  void OnDispose() override;

  void SetUser();
  void SetCallLuck();
  void SetGoodsOwnShow();
  void SetNormalCall();
  void SetAdvanceCall();
  void ShowAdvanceCountdown(int left);
  int NormalLeft() const;
  int AdvanceLeft() const;
  void LuckMaxRemindAni(bool run);
  // The goods, the price and the button all come in as arguments, so one method can serve either
  // box and either count.
  void SendPaid(CommandType command, const std::string& goods, int price, bool ten,
                UIButtonSummon& button);

  std::string norGid;
  std::string advGid;
  // Both prices start at -1, which keeps a price not yet set apart from a price of zero.
  int norGoodsPrice = -1;
  int advGoodsPrice = -1;
  // Held as a member so that the tween can still be reached after the call that created it has
  // returned.
  Ref<engine::Tween> maxLuckAni;
};

}  // namespace torvane::hero

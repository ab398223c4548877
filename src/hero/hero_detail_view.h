// One hero's page: the strip of hero models, its name, quality and stars, and a page each for
// summoning it from fragments, its level and its stars. "Top" shows what it becomes at the end.
//
//   OpenFull(ViewId::HeroDetailView, {{"hid", hid}, {"heroId", id}, {"lock", true}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "config/tables/heroes.h"
#include "engine/node.h"
#include "hero/hero_pops.h"
#include "hero/soul/soul_items.h"
#include "proto/hero_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::hero {

// A sub-star step of the current star: waiting or reached, or the magic mark of the last star.
struct UISubStarMark : toolkit::Button {
  // The item is named by two strings, and children are looked up by string too. The compiler
  // checks none of them, so a rename has to be made in both places.
  static constexpr toolkit::Item kItem{"hero", "SubStarMark"};
  using Button::Button;

  // Neither page here belongs to the magic pair, so IsMagic is false after this call whichever way
  // `reached` goes.
  void SetLight(bool reached) { stateShow.Select(reached ? "light" : "wait"); }
  // An unreached magic mark gets its own page, "magiclock", rather than "wait", so that it still
  // counts as magic.
  void SetMagic(bool reached) { stateShow.Select(reached ? "magic" : "magiclock"); }
  // Tells the kind of mark, not whether it was reached: "magiclock" gives true as well. It reads
  // the page on show, so the answer depends on the last SetLight or SetMagic.
  bool IsMagic() const { return stateShow.Is("magic") || stateShow.Is("magiclock"); }

  // Holds the mark's state as one of four pages: light, wait, magic or magiclock. No separate flag
  // is kept that could disagree with what is shown.
  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::RichText& mark = Child("markText");
};

struct UIHeroImageList : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "HeroImageList"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UIHeroDetailPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "HeroDetailPopup"};
  using Component::Component;

  void InitWithHero(std::string_view hid);

  toolkit::Text& descriptionTxt = Child("descriptionTxt");
  toolkit::Text& skilldescriptionTxt = Child("skilldescriptionTxt");
};

struct UIButtonExchange : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "ButtonExchange"};
  using Button::Button;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& label = Child("label");
};

// The members are references, bound once while the component is built; they can't be pointed at
// another child later. A kept address of one is good only as long as the component lives.
struct UIHeroDetail : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "HeroDetail"};
  using Component::Component;

  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& quality = Child("quality");
  toolkit::Controller& maxLevel = Child("maxLevel");
  toolkit::Controller& maxStar = Child("maxStar");
  toolkit::Controller& showExchangeBtn2 = Child("showExchangeBtn2");
  toolkit::Transition& attrTrans = Child("attrTrans");

  // The header.
  toolkit::Label& backImg = Child("backImg");
  toolkit::Text& nameLabel = Child("nameLabel");
  UIHeroAttrIcon& attrIcon = Child("attrIcon");
  toolkit::Widget& leaderIcon = Child("leaderIcon");
  toolkit::Widget& starCom = Child("starCom");
  toolkit::Button& qualityButton = Child("qualityButton");
  toolkit::Button& derailButton = Child("derailButton");
  UIHeroImageList& heroList = Child("heroList");
  toolkit::Button& leftArrow = Child("leftArrow");
  toolkit::Button& rightArrow = Child("rightArrow");
  toolkit::Button& topButton = Child("topButton");
  toolkit::Button& currentButton = Child("currentButton");
  UISoldierTrait& soldierTrait = Child("soldierTrait");
  UIEffect3D& getHeroHolder = Child("getHeroHolder");

  // The resources.
  UIResourceIcon& heroSoulIcon = Child("heroSoulIcon");
  toolkit::Text& heroSoulTopLabel = Child("heroSoulTopLabel");
  toolkit::Button& plusButton = Child("plusButton");
  UIHeroFragmentIcon& fragmentIcon = Child("fragmentIcon");
  toolkit::Text& fragmentTopLabel = Child("fragmentTopLabel");
  toolkit::Button& exchangeButton = Child("exchangeButton");

  // The level page.
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Button& powerIcon = Child("powerIcon");
  toolkit::Text& levelLabel = Child("levelLabel");
  UIResourceIcon& heroSoulSmallIcon = Child("heroSoulSmallIcon");
  toolkit::Text& heroSoulLabel = Child("heroSoulLabel");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::Widget& attrBack = Child("attrBack");
  toolkit::Button& detailButton = Child("detailButton");
  // The four attributes show whole numbers, because UIHeroAttr::SetValue rounds down: 1050.9
  // reaches the label as 1050.
  UIHeroAttr& developAttr = Child("developAttr");
  UIHeroAttr& assistAttr = Child("assistAttr");
  UIHeroAttr& militaryAttr = Child("militaryAttr");
  UIHeroAttr& leadAttr = Child("leadAttr");

  // The star page.
  toolkit::List& skillList = Child("skillList");
  toolkit::Button& activeButton = Child("activeButton");
  UIHeroFragmentIcon& heroFragmentIcon = Child("heroFragmentIcon");
  toolkit::RichText& fragmentLabel = Child("fragmentLabel");
  toolkit::Holder& starHolder = Child("starHolder");
  toolkit::Button& magicBtn = Child("magicBtn");
  toolkit::List& magicList = Child("magicList");
  // Not a second copy of exchangeButton in the resources: that one is a plain button, while this
  // type carries a thing icon and a label of its own.
  UIButtonExchange& exchangeButton2 = Child("exchangeButton2");
  toolkit::Holder& skillUnlockHolder = Child("skillUnlockHolder");
  // The six marks are separate children, not a list. HeroDetailView has room for kMarks pointers
  // to such marks, so a seventh would need a larger kMarks too.
  UISubStarMark& subStar0 = Child("subStar0");
  UISubStarMark& subStar1 = Child("subStar1");
  UISubStarMark& subStar2 = Child("subStar2");
  UISubStarMark& subStar3 = Child("subStar3");
  UISubStarMark& subStar4 = Child("subStar4");
  UISubStarMark& subStar5 = Child("subStar5");

  // The soul page.
  UISoulItem& cruelIcon = Child("cruelIcon");
  UISoulItem& angerIcon = Child("angerIcon");
  UISoulItem& greedyIcon = Child("greedyIcon");
  UISoulItem& cunningIcon = Child("cunningIcon");
  UISoulItem& brutalIcon = Child("brutalIcon");
  UISoulItem& temptationIcon = Child("temptationIcon");
  toolkit::Text& suitAttribute = Child("suitAttribute");
  toolkit::List& AttributeList = Child("AttributeList");
  toolkit::Button& soulDetailButton = Child("soulDetailButton");
  toolkit::Button& soulAttrbuteDetailButton = Child("soulAttrbuteDetailButton");
  toolkit::Text& soulTopLabel = Child("soulTopLabel");
};

class HeroDetailView : public BaseView<UIHeroDetail> {
 public:
  // HeroView::OnClickItem opens this id. It passes the hid and a lock flag in every case, a hero
  // id for an owned hero, and a fragment id only for an unowned one that has a fragment record.
  static constexpr ViewId kId = ViewId::HeroDetailView;
  // Sets the length of subStarMarkLabels, so a valid mark index runs from 0 to 5.
  static constexpr int kMarks = 6;

  BackgroundOption Background() const override { return BackgroundOption::NONE; }

  // After a level-up or a summon (-1), or a sub-star step (the mark it reached).
  void PlayUpgradeEffect(int subStarIdx);
  // The star step that completed a star, while the page still shows the star before.
  void UpIntegralStar(const proto::Hero& afterDataHero);
  void PlaySkillUnlockEffect(const std::string& unlockSid, int skillIndex);
  // A soul of that kind was put on; its suit's slots answer.
  void ShowSoulEffect(const std::string& sid);

  // Set by the summon's reply: the next effect is the one of a hero got.
  bool isGetHero = false;

 private:
  // Names the kinds of data this page depends on; HandleDataChange is given one kind per call. A
  // page that starts to read another kind of data needs that kind added here as well.
  std::vector<DataType> DataInterests() const override {
    return {DataType::USER, DataType::HEROS, DataType::GOODSS, DataType::MAGICS, DataType::SOULS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  void BeforeOpen() override;
  void BeforeClose() override;

  void ChangeMode(bool top);
  void OnTabChange(bool byEvent);
  void SetScrollable(bool scrollable);
  void RenderHeroListItem(int index, UIHeroModel& item);
  void OnHerosScrollEnd();
  void ResetNumberInHeroChange();
  void SetConfigHero();
  void OnGainedHeroHandler();
  void SoldierTraitShow();
  void OnSummonHeroTab();
  void OnHeroUpgradeTab();
  void SetHeroAttrs(bool zeroValue);
  void ZeroLevelNumbers();
  void AttrClick(toolkit::Widget& target, std::string_view type);
  void IconTip(toolkit::Widget& target, bool soul);
  void ScrollStrip(int step);

  // The star page (hero_detail_star.cpp).
  void OnHeroUpStarTab();
  void SetSubStarData(int subStar, const std::vector<Ptr<const config::HeroUpSubStar>>& rows,
                      bool fiveStarFlag);
  void SetHeroSkills(bool zeroValue);
  void ClearTopModeAni();
  void OnMagicButton();
  void SetMagic();
  // Takes the wrapper by non-const reference, so the call can replace the Ref its caller holds.
  // The view has two members of that type, starWrapper and skillWrapper, which outlast a single
  // call.
  Ref<engine::Node> Effect(Ref<engine::Node>& wrapper, toolkit::Holder& holder, Vector3 position);

  // The soul page (hero_detail_soul.cpp).
  void ShowSoul();
  void InitSoul();
  void SetSoulLine();
  void RemoveSoulLine();

  // HeroView sends "level" or "star" for an owned hero. It sends no type for an unowned one, or
  // when an open guide's step doesn't apply to the hero.
  std::string _type = "level";
  // HeroView passes a hero id only when it is above 0, so 0 here fits a hero the player doesn't
  // own.
  int64_t _heroId = 0;
  std::string _hid;
  int64_t _fragmentId = 0;
  int _heroSoulNeed = 0;
  std::string _soldierTrait;
  // The braces make all six pointers null at first, so they must be filled before a mark is used
  // through them. They own nothing.
  std::array<UISubStarMark*, kMarks> subStarMarkLabels{};
  bool TopMode = false;
  bool TopModeAni = false;
  bool _locken = false;
  std::vector<Ptr<proto::Hero>> _tempHeroList;
  std::vector<std::string> _tempHidsList;
  std::string _getHid;
  Ref<engine::Node> starWrapper;
  Ref<engine::Node> skillWrapper;
  std::vector<std::string> skillIds_;
  int needNum = 0;
  bool scrollable_ = false;
  int startSkillIndex = 0;
  // Raw pointers that keep no slot alive; entries must not be used once the slots they point to
  // are gone.
  std::vector<UISoulItem*> soulList;
  std::vector<Ptr<proto::Magic>> _tempMagicList;
  // Unlike soulList, this holds Refs rather than raw pointers, so the list has its own hold on the
  // lines.
  std::vector<Ref<UISoulLine>> uiSoulLineList;
};

}  // namespace torvane::hero

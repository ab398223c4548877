// The jungle's side windows: the difficulty confirmation, the slot game, the heal, the buff card
// choice, the confirmation of an element with a tip, and the victory over a big boss. Each acts on
// the jungle screen only while that is open.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "jungle/board_panel.h"
#include "jungle/components.h"
#include "jungle/item_data.h"
#include "jungle/jungle_item.h"
#include "proto/item_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::jungle {

// Fear keys held and needed.
struct UIkeySelect : toolkit::Component {
  // The pair gives the package and the component inside it. The package is "jungle" for all the
  // windows here, so only the second name tells them apart.
  static constexpr toolkit::Item kItem{"jungle", "keySelect"};
  using Component::Component;

  // These members are references bound by child name while the object is constructed. A child
  // renamed in the layout has to be renamed here as well.
  toolkit::Controller& isMeet = Child("isMeet");
  toolkit::Button& mixbutton = Child("mixbutton");
  toolkit::Label& curValue = Child("curValue");
  toolkit::Label& needValue = Child("needValue");
};

struct UIJungleDiffSelect : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "JungleDiffSelect"};
  using Window::Window;

  toolkit::Text& message = Child("message");
  toolkit::Button& yesBtn = Child("yesBtn");
  toolkit::Button& noBtn = Child("noBtn");
  UIkeySelect& keySelect = Child("keySelect");
};

// Confirm and Fuse are two separate actions of this window: the yes and no buttons belong to the
// window itself, while mixbutton sits inside the nested keySelect part.
class JungleDiffView : public BaseView<UIJungleDiffSelect> {
 public:
  static constexpr ViewId kId = ViewId::JungleDiffView;

 private:
  std::vector<DataType> DataInterests() const override {
    // The view names two kinds of data, the jungle rule and the goods, because it holds a record
    // of each: rule and ug.
    return {DataType::JUNGLE_RULE, DataType::GOODSS};
  }
  void SetData() override;
  void Handle() override;
  void Confirm();
  // Takes the event of the tap, unlike Confirm, which gives the handler the means to stop the tap
  // from travelling on to the parts around the button.
  void Fuse(toolkit::EventContext& event);

  Ptr<const config::JungleRule> rule;
  Ptr<proto::Goods> ug;
  int keyNum = 0;
  int64_t selectGoodsId = 0;
};

struct UIJungleGameSlotContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"jungle", "JungleGameSlotContent"};
  using Component::Component;

  UIThingIcon& thingIcon00 = Child("thingIcon00");
  UIThingIcon& thingIcon01 = Child("thingIcon01");
  UIThingIcon& thingIcon02 = Child("thingIcon02");
  UIThingIcon& thingIcon03 = Child("thingIcon03");
  UIThingIcon& thingIcon10 = Child("thingIcon10");
  UIThingIcon& thingIcon11 = Child("thingIcon11");
  UIThingIcon& thingIcon12 = Child("thingIcon12");
  UIThingIcon& thingIcon13 = Child("thingIcon13");
  UIThingIcon& thingIcon20 = Child("thingIcon20");
  UIThingIcon& thingIcon21 = Child("thingIcon21");
  UIThingIcon& thingIcon22 = Child("thingIcon22");
  UIThingIcon& thingIcon23 = Child("thingIcon23");
};

struct UIJungleGameSlot : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "JungleGameSlot"};
  using Window::Window;

  // Typed as plain widgets, like startBtn below, so code that holds these references can use only
  // what every widget offers, not the calls of an icon or a button.
  toolkit::Widget& thingIconFly0 = Child("thingIconFly0");
  toolkit::Widget& thingIconFly1 = Child("thingIconFly1");
  toolkit::Widget& thingIconFly2 = Child("thingIconFly2");
  toolkit::Widget& thingIconFly3 = Child("thingIconFly3");
  UIJungleGameSlotContent& thingPanel = Child("thingPanel");
  toolkit::Widget& startBtn = Child("startBtn");
  toolkit::Transition& pushBar = Child("pushBar");
};

class JungleGameSlotView : public BaseView<UIJungleGameSlot> {
 public:
  static constexpr ViewId kId = ViewId::JungleGameSlotView;

  // The range from 0.1 to 0.3 is five changes of 0.04 wide. These are floats, so repeated sums may
  // miss a bound by a hair: compare with <= or >=, not with ==.
  static constexpr float minRollTime = 0.1f;
  static constexpr float maxRollTime = 0.3f;
  static constexpr float changeRollTime = 0.04f;
  static constexpr int maxFrame = 10;
  static constexpr float kStep = 90;

  void GetSlotId(const std::vector<std::string>& ids);
  // A failed request: the reels stop where they are.
  void StopRolling();
  // The line must be 0, 1 or 2. The array access is unchecked, and a negative line would become a
  // huge index through the cast.
  bool IsRolling(int line) const { return isRollings[static_cast<size_t>(line)]; }
  // Returns the member itself, not a copy. A caller that keeps the reference sees later changes to
  // rewards and must not use it after the view is gone.
  const std::vector<std::string>& Strip() const { return rewards; }
  // The thing in a line's result place.
  std::string ResultOf(int line) const;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Start();
  void StartLine(int line);
  void Step(int line);
  void EndStep(int line);
  void Finish();
  void FillIcon(UIThingIcon& icon, const std::string& id);

  std::vector<std::string> rewards;
  Ptr<const config::JungleRuleGames> jungleRuleGames;
  // Every cell starts as null, so the table has to be filled before a line is moved. The pointers
  // own nothing: the icons belong to the window's content.
  std::array<std::array<UIThingIcon*, 4>, 3> thingIconTable{};
  // Empty both before an answer and after an answer without ids, so its emptiness can't tell the
  // two apart. That is what replied is for.
  std::vector<std::string> rewardId;
  // The server has answered, with however many ids.
  bool replied = false;
  int stopIndex = 1;
  std::array<int, 3> nextThingIndexs{};
  std::array<int, 3> firstBoxIndexs{};
  // One flag for the game as a whole, beside isRollings with one for each line. IsRolling(line)
  // reads the second, so the two have to be kept in step.
  bool isRolling = false;
  std::array<bool, 3> isRollings{};
  std::array<float, 3> nowRollTimes{};
  std::array<int, 3> nowFrames{};
  // Written out in full because {} would make all three false, and {true} would set the first
  // alone.
  std::array<bool, 3> isUps{true, true, true};
  std::array<bool, 3> isChanges{};
  std::array<int, 3> movesLeft{};
  // Keyed by the address of the icon, so an entry means something just as long as that icon lives.
  std::map<const UIThingIcon*, std::string> shownThings;
};

struct UIhealSelect : toolkit::Component {
  static constexpr toolkit::Item kItem{"jungle", "healSelect"};
  using Component::Component;

  toolkit::Text& keyTxt = Child("keyTxt");
};

struct UIJungleHeal : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "JungleHeal"};
  using Window::Window;

  toolkit::Text& message = Child("message");
  toolkit::Button& yesBtn = Child("yesBtn");
  toolkit::Button& noBtn = Child("noBtn");
  UIhealSelect& healSelect = Child("healSelect");
};

class JungleHealView : public BaseView<UIJungleHeal> {
 public:
  static constexpr ViewId kId = ViewId::JungleHealView;

 private:
  std::vector<DataType> DataInterests() const override {
    return {DataType::JUNGLE_RULE, DataType::GOODSS};
  }
  void SetData() override;
  void Handle() override;

  // Held as a shared record beside a separate count, so a change to one of the two fields does not
  // carry over to the other.
  Ptr<proto::Goods> healdrink;
  int DrinkNum = 0;
};

// A button that keeps a state of its own, isSelected, next to the isOnSelected controller that
// belongs to its looks. ClickIn and ClickOut are the pair of calls for the two directions of that
// state.
class UIbuffcarditem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"jungle", "buffcarditem"};
  using Button::Button;

  void InitMe(const std::string& id, bool noClick);
  void ClickIn();
  void ClickOut();

  toolkit::Controller& isOnSelected = Child("isOnSelected");
  toolkit::Label& bufficon = Child("bufficon");
  toolkit::Text& name = Child("name");
  toolkit::Text& descTxt = Child("descTxt");
  UIBuffstone& buffstone = Child("buffstone");

  bool isSelected = false;
  Ptr<const config::JungleRuleBuff> cfgJRB;
  std::string buffid;
};

struct UIBuffcards : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "Buffcards"};
  using Window::Window;

  toolkit::Widget& closeArea = Child("closeArea");
  toolkit::List& buffcardList = Child("buffcardList");
  toolkit::Text& supTxt = Child("supTxt");
  toolkit::Button& confirmBtn = Child("confirmBtn");
};

class JungleBuffCardView : public BaseView<UIBuffcards> {
 public:
  static constexpr ViewId kId = ViewId::JungleBuffCardView;

  void OnClickCard(UIbuffcarditem& card);
  // The index that the confirmation sends.
  int ChosenIndex() const;

 private:
  void BeforeData() override;
  // Empty, so what the window shows can come only from BeforeData, Handle and the taps that
  // follow.
  void SetData() override {}
  void Handle() override;
  void ConfirmChoice();

  std::vector<std::string> buffstr;
  Ref<UIbuffcarditem> selectItem;
  std::string xy;
  Ref<UIJungleItem> jitem;
};

struct UIConfirmPop : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "ConfirmPop"};
  using Window::Window;

  void InitWitnData(Ptr<JungleItemData> model);

  toolkit::Button& confirmBtn = Child("confirmBtn");
  toolkit::Text& descTxt = Child("descTxt");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Loader& typeIcon = Child("typeIcon");

  // JungleConfirmView has a data field of the same type. They are two pointers, so giving one a
  // new record leaves the other on the old one.
  Ptr<JungleItemData> data;
  Ptr<const config::JungleRuleElement> cfg;
};

class JungleConfirmView : public BaseView<UIConfirmPop> {
 public:
  static constexpr ViewId kId = ViewId::JungleConfirmView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  Ptr<JungleItemData> data;
  Ref<UIJungleItem> uiItem;
  std::string type;
};

struct UIWinBoss : toolkit::Window {
  static constexpr toolkit::Item kItem{"jungle", "WinBoss"};
  using Window::Window;

  toolkit::Button& sureButton = Child("sureButton");
  toolkit::RichText& winTxt = Child("winTxt");
  toolkit::Loader& victoryImg = Child("victoryImg");
  toolkit::Transition& t0 = Child("t0");
};

// Keeps no fields and does not override BeforeData, so nothing is remembered here between SetData
// and Handle.
class JungleBossWinView : public BaseView<UIWinBoss> {
 public:
  static constexpr ViewId kId = ViewId::JungleBossWinView;

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::jungle

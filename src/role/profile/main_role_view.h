// The lord's own profile: name, union, VIP, nobility, level, power and kills, the leader hero with
// the armour he wears, and the captured, killed and returning states with their ransom, bounty,
// captor and countdown. It opens the lord's other screens.
//
//   OpenFull(ViewId::MainRoleView);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "role/armor/armor_item.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::role {

// Holds the leader's model. ShowNormalHero moves and scales heroModel inside this frame, smaller
// when caged (0.72) than when free (0.9).
struct UIHeroModelCom : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "HeroModelCom"};
  using Component::Component;

  UIHeroModel& heroModel = Child("heroModel");
};

struct UISpecialPosItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "SpecialPosItem"};
  using Component::Component;

  // "show" when a ransom is asked, "hide" when it is 0.
  toolkit::Controller& ransomState = Child("ransomState");
  // "set" while the bounty is below 1, "add" once there is one.
  toolkit::Controller& bountyState = Child("bountyState");
  toolkit::Text& ransomTxt = Child("ransomTxt");
  toolkit::Button& payRansomButton = Child("payRansomButton");
  UIResourceIcon& ransomTipsButton = Child("ransomTipsButton");
  toolkit::Text& rewardsTxt = Child("rewardsTxt");
  toolkit::Button& addRewardsButton = Child("addRewardsButton");
  UIResourceIcon& bountyTipsButton = Child("bountyTipsButton");
};

// One vassal title in the profile's row. The title's name is the button's own text, which the
// click handler reuses for the tip.
struct UIVassalTitleItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"role", "VassalTitleItem"};
  using Button::Button;

  UIThingIcon& icon = Child("icon");
};

struct UIMainRole : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "MainRole"};
  using Window::Window;

  // Follows leaderState: "normal", "escapeWait", "killWait", "couldKill", "poisoning", "back" or
  // "killed".
  toolkit::Controller& State = Child("State");
  // "limit" or "notLimit" tells whether preset armour is available; "tryOff" replaces both while a
  // set is tried on, and SetData tests for it.
  toolkit::Controller& LevelLimit = Child("LevelLimit");
  // "normal" while a next level exists, "top" at the last one.
  toolkit::Controller& levelState = Child("levelState");
  UINobilityIcon& nobilityFlag = Child("nobilityFlag");
  toolkit::Widget& vipArea = Child("vipArea");
  toolkit::Text& vipTxt = Child("vipTxt");
  UIUnionPos& unionPos = Child("unionPos");
  toolkit::Text& userNameTxt = Child("userNameTxt");
  toolkit::Button& changeNameButton = Child("changeNameButton");
  toolkit::Button& statisticButton = Child("statisticButton");
  toolkit::Button& setButton = Child("setButton");
  UIPlayerIcon& enemyIconLoader = Child("enemyIconLoader");
  toolkit::Text& enemyNameTxt = Child("enemyNameTxt");
  toolkit::Button& emailButton = Child("emailButton");
  toolkit::RichText& locationTxt = Child("locationTxt");
  // The ransom and bounty block, filled by InitCapturedData from the lord's own record rather than
  // the captor's.
  UISpecialPosItem& specialPos = Child("specialPos");
  toolkit::Button& prearmorButton = Child("prearmorButton");
  toolkit::Button& tryOn = Child("tryOn");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& armorList = Child("armorList");
  // Separate from armorList, so trying a set on never overwrites the cells of the worn armour.
  toolkit::List& tryOnArmorList = Child("tryOnArmorList");
  toolkit::Button& tryOffButton = Child("tryOffButton");
  toolkit::Button& tryOnDetailButton = Child("tryOnDetailButton");
  // Its maximum is the whole length of the current state and its value the part already elapsed.
  toolkit::ProgressBar& stateLeftProgress = Child("stateLeftProgress");
  toolkit::Text& stateTxt = Child("stateTxt");
  toolkit::Text& timeLeftTxt = Child("timeLeftTxt");
  toolkit::Widget& barGroup = Child("barGroup");
  toolkit::Button& reviveButton = Child("reviveButton");
  toolkit::Button& killSelfButton = Child("killSelfButton");
  UIHeroModelCom& heroImage = Child("heroImage");
  toolkit::Loader& powerButton = Child("powerButton");
  toolkit::Text& powerCount = Child("powerCount");
  toolkit::Text& levelValue = Child("levelValue");
  toolkit::ProgressBar& levelProgress = Child("levelProgress");
  toolkit::Text& levelRatio = Child("levelRatio");
  toolkit::Button& levelbutton = Child("levelbutton");
  toolkit::Loader& killPower = Child("killPower");
  toolkit::Text& enemyKillTxt = Child("enemyKillTxt");
  toolkit::List& vassalList = Child("vassalList");
  toolkit::Button& borderButton = Child("borderButton");
  toolkit::Button& talentButton = Child("talentButton");
  toolkit::Button& LeaderButton = Child("LeaderButton");
  toolkit::Button& buffInfoButton = Child("buffInfoButton");
  toolkit::Button& formationButton = Child("formationButton");
};

// Keeps the profile in step with the lord's data and lends its armour area to the try-on pop-up.
// The private methods assume that BeforeData has run, because they read userRole_ without checking
// it.
class MainRoleView : public BaseView<UIMainRole> {
 public:
  // Hides role::kId within this class, so passing that parameter needs the qualified name.
  static constexpr ViewId kId = ViewId::MainRoleView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // Restarts the model's animation each time the view is shown, after the base class has done its
  // part.
  void Visible(bool visible) override;

  // Every buff of the worn armour: addons, gems, red gems and complete suits, in the order met.
  static OrderedMap<std::string, float> GetUsingBuffDic();
  // Adds the suit's buffs to the caller's map in place, so one map can gather several sources.
  static void AddSuitBuff(OrderedMap<std::string, float>& buffs, const std::string& suitId);
  // Only the addons of these armour rows, comma-separated.
  static OrderedMap<std::string, float> TryOnDetailInfo(const std::string& armorIds);

  // The try-on pop-up's steps, in this order.
  void TryOnState(bool isTryOn);
  // Also remembers the ids, so the try-on detail button can list their buffs later.
  void TryOnArmorData(const std::string& armorIds);
  // Plays a passing effect near the middle of the screen, one row per buff, and changes no state
  // of the view.
  void BuffChangeCallBack(const OrderedMap<std::string, float>& buffDict);

  // The captor's card.
  void InitEnemyData(const proto::UserInfo& info);

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  // Carries the countdown forward and turns the revive label to free when its time comes.
  void TimeProgress() override;

  void InitUserData();
  void LevelUP();
  void StateShow();
  void PrearmorShow();
  void InitNormalData();
  void InitArmorData();
  void InitTalentInfo();
  // Sets the bar's length from the state's start and end, then starts the countdown; used by both
  // the normal and the captured pages.
  void InitProgress();
  void LeftTimeDown();
  void InitCapturedData();
  void LoadUserInfo();
  void ShowNormalHero();
  // True for a killed leader whose waiting time is over. It decides both the button's text and the
  // state sent with the command.
  bool IsFreeRevive() const;
  void ShowArmorPopup(const OrderedMap<std::string, float>& buffs);
  void OpenRename();

  // Set in BeforeData and taken again by each StateShow; it must not be null.
  Ptr<proto::UserRole> userRole_;
  // True while TimeProgress should update the bar; LeftTimeDown clears it once the end time has
  // passed.
  bool timeDown_ = false;
  // The captor's bare name, without kingdom or tag, as the mail screen receives it.
  std::string enemyName_;
  // The view's own copy of the captor, whose kingdom and position serve the jump to the map.
  proto::UserInfo enemy_;
  // The last set passed to TryOnArmorData, still comma-separated as it came.
  std::string tryOnArmorIds_;
  std::vector<std::string> tryOnAids_;
};

}  // namespace torvane::role

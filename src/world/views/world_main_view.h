// The world map's main screen: where the view's centre is, how far and which way home is, the
// kingdom shown when it is not the player's, the way back to the city, and the marks and timed
// buttons that it shares with the city's screen.
//
// Params: none.
#pragma once

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/ports/main_screen.h"
#include "ui/view.h"
#include "ui/widgets/activity_icon.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/hud_marks.h"
#include "ui/widgets/hud_side_buttons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/main_chat.h"
#include "ui/widgets/scroll_notice.h"
#include "world/views/search_tool.h"
#include "world/views/troops_queue.h"

namespace torvane::world {

// Which way and how far the player's city is.
struct UIDistanceArrow : toolkit::Button {
  static constexpr toolkit::Item kItem{"world", "DistanceArrow"};
  using Button::Button;

  toolkit::Widget& arrow = Child("arrow");
  toolkit::Text& distanceLabel = Child("distanceLabel");
};

struct UIWorldMain : toolkit::Component {
  static constexpr toolkit::Item kItem{"world", "WorldMain"};
  using Component::Component;

  toolkit::Controller& alert = Child("alert");
  toolkit::Controller& background = Child("background");
  toolkit::Controller& searching = Child("searching");
  UIUserHeadInfo& headInfo = Child("headInfo");
  toolkit::Button& foodButton = Child("foodButton");
  toolkit::Button& woodButton = Child("woodButton");
  toolkit::Button& rockButton = Child("rockButton");
  toolkit::Button& ironButton = Child("ironButton");
  toolkit::Button& crystalButton = Child("crystalButton");
  UIResourceIcon& staminaIcon = Child("staminaIcon");
  toolkit::ProgressBar& staminaPb = Child("staminaPb");
  toolkit::Text& staminaTitle = Child("staminaValue");
  toolkit::Button& addStaminaButton = Child("addStaminaButton");
  UIMainDiamondLabel& diamondLabel = Child("diamondLabel");
  UIMainGoldDiamondLabel& goldDiamondLabel = Child("goldDiamondLabel");
  UIMainChatCom& chatCom = Child("chatCom");
  UIBottomMenu& menu = Child("menu");
  toolkit::Widget& resGroup = Child("resGroup");
  toolkit::Widget& staminaGroup = Child("staminaGroup");
  toolkit::Widget& locationOverlay = Child("locationOverlay");
  toolkit::Widget& locationGroup = Child("locationGroup");
  toolkit::Button& distanceXy = Child("distanceXy");
  toolkit::Button& favouriteMark = Child("favouriteMark");
  toolkit::Widget& kingdomGroup = Child("kingdomGroup");
  toolkit::Text& kingdomLabel = Child("kingdomLabel");
  toolkit::Button& goMapButton = Child("goMapButton");
  UIDistanceArrow& distanceArrow = Child("distanceArrow");
  UISceneSwich& sceneSwitchButton = Child("sceneSwitchButton");
  toolkit::Button& uiSearchBtn = Child("uiSearchBtn");
  toolkit::Button& towerBtn = Child("towerBtn");
  toolkit::Button& thumbnailMap = Child("thumbnailMap");
  UITroopsBtn& troopsButton = Child("troopsButton");
  toolkit::Text& troopsTip = troopsButton.tip;
  UITroopsQueueExtend& troopsQueue = Child("troopsQueue");
  UISearchTool& searchTool = Child("searchTool");
  UICityBufIcon& boostButton = Child("boostButton");
  UIActivityIcon& activityBtn = Child("activityBtn");
  UIActivityIcon& weightActivityBtn = Child("weightActivityBtn");
  UIActivityIcon& shopBtn = Child("shopBtn");
  UIActivityIcon& shopTrigBtn = Child("shopTrigBtn");
  UIVorleButton& battlePassBtn = Child("battlePassBtn");
  UIScrollNotice& gameNotice = Child("gameNotice");
  UIButtonMainMenuSmall& unionHelpBtn = Child("unionHelpBtn");
  UIButtonMainMenuSmall& dailyTaskBtn = Child("dailyTaskBtn");
  UIButtonMainMenuSmall& challengeBtn = Child("challengeBtn");
  UIVorleButton& unionRallyAlert = Child("unionRallyAlert");
};

class WorldMainView : public BaseView<UIWorldMain>, public MainScreen {
 public:
  static constexpr ViewId kId = ViewId::WorldMainView;

  // The screen direction, in degrees, from the location towards the player's city.
  float GetArrowAngle(int xy) const;
  // The locations that the last search found, for the search tool to step through.
  void CacheSearchXys(std::vector<int32_t> xys);
  // While the main screen takes no taps, neither does the position strip, and the search is put
  // away.
  void EnableThisUI(bool touchable) override;
  // The watchtower's button: shown with the count of alerts that sound the alarm.
  void CheckAlert() override;

  // What the pushes and other screens reach the main screen for.
  Ref<toolkit::Widget> Control(std::string_view path) const override { return UI->FindChild(path); }
  std::vector<Ref<toolkit::Widget>> DiamondLabels() override {
    return {&UI->diamondLabel, &UI->goldDiamondLabel};
  }
  void ShowDiamondLabel(bool visible) override { UI->diamondLabel.SetVisible(visible); }
  // The search, when it is open.
  bool ClosePanel() override;
  void MenuTitleAt(const engine::Rect* title) override;
  void UpdateLazyNotifyData() override;
  void SetRedDot4Bag() override { RoleCommon::SetRedDot4Bag(UI->menu); }
  void RefreshActivityState() override { side_->RefreshActivityClaimMark(); }
  void ResetShopIcon(const Records<proto::Store>* stores = nullptr) override {
    side_->ResetShopIcon(stores);
  }
  // Points at the way back to the city, unless a view is open.
  void FingerTip() override;
  // Shows the march of the rally whose troop is `troopsId` and that is none of the player's own,
  // once its groups have come: it set out from `initiateXy`.
  void CreateRllayMarchingTroop(int64_t troopsId, int initiateXy);
  // Hides or shows where the view's centre is.
  void SetLocationVisible(bool visible);
  void ChatMsgNotify(proto::ChatChannel channel, Ptr<proto::ChatMessage> message) override {
    UI->chatCom.AddMessageNotify(channel, std::move(message));
  }
  void ResetChatData(proto::ChatChannel channel) override { UI->chatCom.ResetChatData(channel); }
  void ChangeChannelIdx() override { UI->chatCom.ChangeChannelIdx(); }
  void RefreshChat() override { UI->chatCom.RefreshUI(); }
  bool BarCovers(Vector2 rootPoint, float margin) const override {
    return AnyCovers({&UI->menu.menuGp, &UI->chatCom, &UI->headInfo.panel, &UI->resGroup,
                      &UI->staminaGroup, &UI->locationGroup, &UI->kingdomGroup, &UI->distanceArrow,
                      &UI->diamondLabel, &UI->goldDiamondLabel, &UI->gameNotice},
                     rootPoint, margin);
  }
  bool ButtonsOverBarWithin(const engine::Rect& area) const override {
    return AnyWithin({&UI->towerBtn, &UI->unionRallyAlert, &UI->troopsButton, &UI->challengeBtn,
                      &UI->dailyTaskBtn, &UI->unionHelpBtn},
                     area);
  }
  std::optional<float> BottomBarTopWithin(const engine::Rect& area) const override {
    // The badges over the menu bar's buttons stand a little above the bar, the troops' and the
    // alerts' buttons on it.
    const auto& bar = UI->menu;
    return TopWithin(
        {&bar.menuGp, &bar.heroBtn.numberTip, &bar.questButton.numberTip, &bar.bagBtn.numberTip,
         &bar.unionBtn.numberTip, &bar.mailBtn.numberTip, &bar.jungleBtn.numberTip, &UI->chatCom,
         &UI->sceneSwitchButton, &UI->towerBtn, &UI->unionRallyAlert, &UI->troopsButton},
        area);
  }
  std::optional<float> TopBarBottomOver(const engine::Rect& area) const override {
    return BottomOver(
        {&UI->headInfo.panel, &UI->headInfo.userIcon, &UI->resGroup, &UI->staminaGroup,
         &UI->diamondLabel, &UI->goldDiamondLabel, &UI->thumbnailMap, &UI->gameNotice},
        area);
  }
  SideReach SideControlsWithin(const engine::Rect& area) const override {
    return SidesWithin(
        {&UI->headInfo.panel, &UI->headInfo.userIcon, &UI->uiSearchBtn, &UI->boostButton,
         &UI->troopsQueue, &UI->unionHelpBtn, &UI->dailyTaskBtn, &UI->challengeBtn,
         &UI->diamondLabel, &UI->goldDiamondLabel, &UI->thumbnailMap, &UI->activityBtn,
         &UI->weightActivityBtn, &UI->shopBtn, &UI->shopTrigBtn, &UI->battlePassBtn, &UI->towerBtn,
         &UI->unionRallyAlert, &UI->troopsButton},
        area, UI->Width());  // the screen is the root's whole width
  }
  // The stamina's pop-up text: full, or how long a point and the whole bar take to come back.
  static std::string StaminaRecoverText(int limit, int stored, int lastRecover, int now,
                                        int perHour);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnClose() override;
  void SetBackground(const Params& params);
  void RefreshLazyLoginData(const Params&);
  void MapIntroduce();
  void SetUnionChat();
  void SetCurrentPosition(const Params& params);
  void GoToClashKingdom();
  void ToggleSearch();
  // The panel, and the rest of the screen hidden while it is open.
  void ShowSearchTool(bool shown);
  void OnAlertChange(const Params&) { CheckAlert(); }
  void SetTroops();
  void SetUser();
  void SetUserRole();
  void SetUserPower();
  void SetStaminaLimit();
  void SetStamina();
  void CheckStaminaRecover();
  void AddStamina();
  void RefreshRes();
  void RedDot4Alliance() { RoleCommon::RedDot4Alliance(UI->menu, UI->unionRallyAlert); }
  void RedDot4Task();
  void RedDot4Bag();
  void CheckGameNotice();
  // The world screen never shows the battle pass.
  void CheckBattlePass() { UI->battlePassBtn.SetVisible(false); }
  void CheckVipSupport();
  // The boost button, and the way home once a kingdom clash's fight has ended.
  void CheckCityBoost();
  void CheckClashFight();
  void TimeProgress() override;

  int staminaMaxLimit_ = 0;
  bool initUserInfo_ = true;
  // The coordinates show as the background asks, unless a tap menu's title stands over them.
  bool locationVisible_ = true, underMenu_ = false;
  bool lordTaskFinish_ = false;
  int clashFightEndTime_ = 0;
  Ref<engine::Node> userUpgradeWrapper_;
  Ref<Object> fingerTipTimer_;
  // Made with the screen, in BeforeData.
  HudSideButtons* side_ = nullptr;

  int centerXy_ = 0;
};

}  // namespace torvane::world

/*
 * Keeps the main screens' menu, lord block and store buttons in step with the player's data.
 * SetBottomMenuHandle wires the menu's taps, and the RedDot4 functions turn the rules' answers
 * into marks and numbers. The alliance alert's nodes live in one AllyAlertVorles and the packs on
 * show in StorePacks, so repeated calls work on the same state. ResetShopIcon picks the packs and
 * wires the store buttons, after which CheckRecommendShopIconTimeTick keeps their time current.
 */
#include "ui/widgets/hud_marks.h"

#include <cctype>
#include <charconv>

#include "base/format.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/animator.h"
#include "engine/scene.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "rules/role_common.h"
#include "rules/role_hud.h"
#include "rules/store_packs.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/activity_icon.h"

namespace torvane::RoleCommon {
namespace {

constexpr const char* kLevelUpClip = "shengji_play";
constexpr const char* kRallyAlertVorle = "Vorles/RallyAlert";
constexpr const char* kVsEffectVorle = "Vorles/VsEffect";

// The alliance's alert animations of the two main screens: over the rally button, and behind the
// menu's alliance button. They are only switched off when the alert goes.
struct AllyAlertVorles {
  Ref<engine::Node> allianceVorleAlertInMain;
  Ref<engine::Node> allianceVorleAlertInWorldMain;
  Ref<engine::Node> unionVsAlertInMain;
  Ref<engine::Node> unionVsAlertInWorldMain;
};

// Points at the stored Refs rather than holding nodes, so a node created by the caller lands in
// AllyAlertVorles. Both pointers are set or both are null, so testing rally covers versus too.
struct ScreenVorles {
  Ref<engine::Node>* rally = nullptr;
  Ref<engine::Node>* versus = nullptr;
};

// Those of the active scene's main screen; none in another scene.
ScreenVorles ActiveScreenVorles() {
  auto& vorles = Inst<AllyAlertVorles>();
  const auto& scene = engine::Scenes::ActiveName();
  if (scene == kCityScene) return {&vorles.allianceVorleAlertInMain, &vorles.unionVsAlertInMain};
  if (scene == kWorldScene) {
    return {&vorles.allianceVorleAlertInWorldMain, &vorles.unionVsAlertInWorldMain};
  }
  return {};
}

// Wires a tap that a second finger cannot make.
void OnTap(toolkit::Widget& button, Action action) {
  UICommon::OnFirstFingerTap(button, &button, std::move(action));
}

void Mark(UIButtonMainMenu& button, bool marked) {
  if (marked) {
    button.ShowMark();
  } else {
    button.HideMark();
  }
}

// Reads the number back from a label: "12" gives 12, and text that does not start with a number
// gives 0.
int ShownNumber(const toolkit::Text& text) {
  int number = 0;
  const auto& shown = text.GetText();
  std::from_chars(shown.data(), shown.data() + shown.size(), number);
  return number;
}

void OpenJungle() {
  // No unlock level means that there is nothing to open yet. With a level of 10, castle level 9
  // gets the tip naming 10, and castle level 10 opens the view.
  const auto level = CastleUnlockLevel(Config::CastleUnlockIds().OpenJungleRuleId);
  if (!level) return Tips(MessageKey::Common_comingSoon);
  if (BuildingCommon::CastleLevel() >= *level) {
    OpenFull(ViewId::JungleView);
  } else {
    Tips(MessageKey::BuildingInfoWorld_castleUnlock, TIPSICON::ALERT, *level);
  }
}

}  // namespace

void SetBottomMenuHandle(UIBottomMenu& menu) {
  OnTap(menu.heroBtn, {&menu, [] { OpenFull(ViewId::HeroView); }});
  OnTap(menu.bagBtn, {&menu, [] { OpenFull(ViewId::BagStoreView, Params{}); }});
  OnTap(menu.unionBtn, {&menu, [] {
                          // Both the user's record and the alliance data have to name an alliance;
                          // with either missing, the tap leads to the guide view.
                          const bool member =
                              Data::User()->unionId > 0 && Data::Union()->unionId > 0;
                          OpenFull(member ? ViewId::UnionHomeView : ViewId::UnionGuideView);
                        }});
  OnTap(menu.questButton, {&menu, [] { OpenFull(ViewId::MainQuestView); }});
  OnTap(menu.mailBtn, {&menu, [] { OpenFull(ViewId::MailHomeView); }});

  // The menu's row closes up over a hidden button, on either side.
  const bool hasJungle = !Config::JungleRuleHash().empty();
  menu.jungleBtn.SetVisible(hasJungle);
  if (hasJungle) OnTap(menu.jungleBtn, {&menu, &OpenJungle});
}

void SetUserRole(UIUserHeadInfo& info) {
  using RoleCommon::LeaderFate;
  info.userIcon.InitSelf();
  switch (RoleCommon::GetLeaderFate(*Data::UserRole())) {
    case LeaderFate::Captured:
      return info.userIcon.SetRoleState("captured");
    case LeaderFate::Killed:
      return info.userIcon.SetRoleState("die");
    case LeaderFate::Free:
      return info.userIcon.SetRoleState("normal");
  }
}

void SetUserPower(UIUserHeadInfo& info) {
  info.powerValue.SetText(GameUtils::FormatThousandNumber(Data::UserPower()->power));
}

// With initUserInfo the level is just written; without it, a level above the one on the label also
// shows the level-up effect. Both levelUp and diamondLabel may be null.
void SetUserInfo(UIUserHeadInfo& info, UIMainDiamondLabel* diamondLabel, Ref<engine::Node> levelUp,
                 bool initUserInfo) {
  const auto user = Data::User();
  if (!initUserInfo) {
    // The label still holds the previous level, so this has to come before the SetText below. A
    // label of 7 and a level of 8 make rose true; on the next call both are 8 and the effect is
    // hidden.
    const bool rose = ShownNumber(info.userLevel) < user->level;
    info.upgradeEffect.SetVisible(rose);
    if (rose && levelUp) {
      levelUp->SetActive(true);
      const auto player = levelUp->GetComponent<engine::SkeletalPlayer>();
      if (player) {
        player->ClearTrack();
        player->Play(kLevelUpClip);
        player->onComplete.Set(
            &info, [&info](const std::string&) { info.upgradeEffect.SetVisible(false); });
      }
    }
  }
  info.userLevel.SetText(std::to_string(user->level));
  info.vipButton.vipLevel.SetText(
      toolkit::Markup::Color("vip,vip-fade", Format("VIP{0}", user->vipLevel)));
  // A nobility that the table does not know keeps the icon and name already shown.
  if (const auto nobility = Config::NobilityHash().Find(user->nobility)) {
    info.nobilityButton.nobilityIcon.InitWithNobility(nobility->Id);
    info.nobilityButton.nobilityName.SetText(nobility->Name);
  }
  if (diamondLabel) diamondLabel->Init();
  RedDot4Nobility(info);
  RedDot4Vip(info.vipButton);
  info.redTip.SetVisible(LordRedTip());
}

void RedDot4Nobility(UIUserHeadInfo& info) {
  info.nobilityButton.upgradeTip.Select(RoleCommon::RedDot4Nobility() ? "yes" : "no");
}

void RedDot4Vip(UIVipItem& vip) { vip.redDotTip.Select(RoleCommon::RedDot4Vip() ? "yes" : "no"); }

void RedDot4Hero(UIBottomMenu& menu) { Mark(menu.heroBtn, RoleCommon::RedDot4Hero()); }

void RedDot4Jungle(UIBottomMenu& menu) { Mark(menu.jungleBtn, RoleCommon::RedDot4Jungle()); }

// Refreshes the rally alert and the alliance button's mark. The two are independent: the alert
// goes by UnionAllyAlertCount, the mark by RedDot4Union, and both are hidden without an alliance.
void RedDot4Alliance(UIBottomMenu& menu, UIVorleButton& rallyAlert) {
  if (Data::User()->unionId < 1) {
    menu.unionBtn.HideMark();
    return _hideUnionAllyAlert(menu, rallyAlert);
  }
  OnTap(rallyAlert, {&rallyAlert, [] { OpenFull(ViewId::MassView); }});
  if (UnionAllyAlertCount() > 0) {
    rallyAlert.SetVisible(true);
    menu.unionBtn.effectHolder.SetVisible(true);
    // In a scene other than the city and the world there is no slot to keep the nodes in, so the
    // widgets are shown without adding animations.
    if (const auto vorles = ActiveScreenVorles(); vorles.rally) {
      auto& rally = *vorles.rally;
      rally = VorleManager::AddVorle2UI(rallyAlert.holder, kRallyAlertVorle, Vector3(60),
                                        Vector3(6, -62, 0), "allianceVorleAlert");
      if (rally) rally->SetActive(true);
      auto& versus = *vorles.versus;
      if (!versus) {
        versus = VorleManager::AddVorle2UI(menu.unionBtn.effectHolder, kVsEffectVorle, Vector3(100),
                                           Vector3(40, -44, 0), "unionVsAlert");
      }
      // Hiding the alert switches the node off but keeps it, so a reused node has to be switched
      // on again.
      if (versus) versus->SetActive(true);
    }
  } else {
    _hideUnionAllyAlert(menu, rallyAlert);
  }
  Mark(menu.unionBtn, RoleCommon::RedDot4Union());
}

void _hideUnionAllyAlert(UIBottomMenu& menu, UIVorleButton& rallyAlert) {
  rallyAlert.SetVisible(false);
  menu.unionBtn.effectHolder.SetVisible(false);
  if (const auto vorles = ActiveScreenVorles(); vorles.rally) {
    if (*vorles.rally) (*vorles.rally)->SetActive(false);
    if (*vorles.versus) (*vorles.versus)->SetActive(false);
  }
}

// A count of 3 with a mark shows both, a mark alone shows just the mark, and without a mark
// ShowNumber takes the count and hides anything below 1.
void RedDot4CdTask(UIBottomMenu& menu, bool lordTaskFinish) {
  const auto [mark, count] = RoleCommon::RedDot4CdTask(lordTaskFinish);
  auto& button = menu.questButton;
  if (count > 0 && mark) {
    button.tipControl.Select("markAndNumber");
    button.numberTip.SetText(std::to_string(count));
  } else if (mark) {
    button.ShowMark();
  } else {
    button.ShowNumber(count);
  }
}

void SetRedDot4Bag(UIBottomMenu& menu) {
  // Counts kinds of goods, not pieces: RedDot4BagNewGoodsTip lists an id once however many are
  // owned.
  menu.bagBtn.ShowNumber(static_cast<int>(Inst<LocalCache>().NewGoodsTipList.size()));
}

void RedDot4Mail(UIBottomMenu& menu) {
  menu.mailBtn.ShowNumber(Inst<LocalCache>().TotalUnreadMails());
}

void CheckBeatedToFlyInUIView(Object* owner) {
  if (Data::WallState()->state != proto::WallState::StateType::STATE_DESTROYED) return;
  CloseAll();
  // The city's camera keeps no blur of its own: the prompt's mask is what dims the city behind it.
  ConfirmTip(LocaleText(LocaleKey::World_beatedToFly),
             {owner,
              [] {
                Inst<LocalCache>().ShowedBeatedUITip = true;
                UICommon::GotoMapWhenBeatedFly();
              }},
             true);
}

// Updates the list of new goods by comparing the owned counts with those marked last time. An
// empty id, an unknown one or a chest checks all of addTipGoodsList and returns true; another id
// checks just what that item concerns and returns false. With the bag open, an empty id changes
// nothing and returns false.
bool RedDot4BagNewGoodsTip(const std::string& gidForChange) {
  if (gidForChange.empty() && GetOpenedView(ViewId::BagStoreView)) return false;
  std::vector<Ptr<const config::Goods>> candidates;
  bool result = true;
  const auto changed = gidForChange.empty() ? nullptr : Config::GoodsHash().Find(gidForChange);
  if (changed && changed->Type != "chest") {
    result = false;
    if (changed->AddedTip > 0) candidates.push_back(changed);
    // An item with a gift appearance and an EffectTime of 0 also brings in the goods named by
    // GiveAppearanceGoodsId.
    const auto appearance = Config::AppearanceHash().Find(changed->EffectHash);
    if (appearance && appearance->IsGiftAppearance == 1 && changed->EffectTime == 0) {
      const auto gift = Config::GoodsHash().Find(Config::GoodsIds().GiveAppearanceGoodsId);
      if (gift && gift->AddedTip > 0) candidates.push_back(gift);
    }
  } else {
    const auto& all = Config::Indexes().addTipGoodsList;
    candidates.assign(all.begin(), all.end());
  }

  auto& cache = Inst<LocalCache>();
  auto& listed = cache.NewGoodsTipList;
  for (const auto& row : candidates) {
    const int own = UICommon::GetGoodsOwnCount(row->Id);
    const int marked = cache.GoodsMarkedNumber(row->Id);
    const auto last = std::ranges::find(listed.rbegin(), listed.rend(), row->Id);
    const bool isListed = last != listed.rend();
    if (own > 0) {
      // Owning 3 after a mark of 5 takes the entry off, equal counts leave the list as it is, and
      // owning 5 after a mark of 3 adds it. Goods without a mark go to the adding branch whatever
      // number was returned.
      if (marked >= own && cache.GoodsIsMarked(row->Id)) {
        // A reverse iterator's base lies one element further on, so it is advanced first: for b in
        // a, b, c, last.base() is at c and next(last).base() at b.
        if (own < marked && isListed) listed.erase(std::next(last).base());
      } else if (!isListed) {
        listed.push_back(row->Id);
      }
    } else if (isListed) {
      listed.erase(std::next(last).base());
    }
    // Has to follow the comparison, as this count is what the next call measures against.
    cache.MarkGoodsNumber(row->Id, own);
  }
  return result;
}

void _selectRecommendStoreItem(UIActivityIcon& shopBtn) {
  auto& packs = Inst<StorePacks>();
  if (const auto pack = packs.PickRecommended()) {
    shopBtn.InitWithPurchaseGroupId(pack->GroupId);
  } else if (!packs.RecommendShopIcon) {
    // With no pack to show, the button stays as the way into the store.
    shopBtn.icon.SetIcon("🛒:amber");
    shopBtn.HideTimeGroup();
  }
}

void _setTrigStoreButton(UIActivityIcon& shopTrigBtn) {
  auto& packs = Inst<StorePacks>();
  if (!packs.ShopDataList) return;
  const auto trig = packs.PickTriggered();
  shopTrigBtn.SetVisible(static_cast<bool>(trig));
  if (!trig) return;
  shopTrigBtn.InitWithPurchaseGroupId(trig->GroupId);
  shopTrigBtn.SetLeftTime(GameUtils::FormatLeftTime(trig->LeftTime()));
}

// Moves both countdowns on and replaces a pack that has run out: a LeftTime of 1 is still shown,
// while 0 leads to a new pick. A pack without ShowLeftTime has its time hidden.
void CheckRecommendShopIconTimeTick(UIActivityIcon& shopBtn, UIActivityIcon& shopTrigBtn) {
  auto& packs = Inst<StorePacks>();
  if (const auto& pack = packs.RecommendShopIcon; !pack) {
    _selectRecommendStoreItem(shopBtn);
  } else if (pack->ShowLeftTime) {
    const int left = pack->LeftTime();
    if (left < 1) {
      _selectRecommendStoreItem(shopBtn);
    } else {
      shopBtn.SetLeftTime(GameUtils::FormatLeftTime(left));
    }
  } else {
    shopBtn.HideTimeGroup();
  }

  const auto& trig = packs.TrigShopIcon;
  if (trig && !trig->ShowLeftTime) return shopTrigBtn.HideTimeGroup();
  if (trig) {
    if (const int left = trig->LeftTime(); left > 0) {
      return shopTrigBtn.SetLeftTime(GameUtils::FormatLeftTime(left));
    }
  }
  // Reached with no triggered pack or an expired one. Once the pack data is there, a pick that
  // finds nothing hides the button.
  _setTrigStoreButton(shopTrigBtn);
}

void ResetShopIcon(UIActivityIcon& shopBtn, UIActivityIcon& shopTrigBtn) {
  _selectRecommendStoreItem(shopBtn);
  _setTrigStoreButton(shopTrigBtn);
  CheckRecommendShopIconTimeTick(shopBtn, shopTrigBtn);
  shopBtn.SetSignMark(RoleCommon::RedDot4Shop());

  OnTap(shopBtn, {&shopBtn, [&shopBtn] {
                    // Read at the time of the tap, since a tick may have changed the pack after
                    // the wiring.
                    const auto& pack = Inst<StorePacks>().RecommendShopIcon;
                    Params params;
                    // When the icon's group url is "default", the shop opens at the pack's
                    // category, otherwise at the pack itself. Without a pack, or when its group is
                    // not found, no parameter is set.
                    if (pack && shopBtn.IconPurchaseGroupIdUrl() == "default") {
                      if (const auto group = Config::PurchaseGroupHash().Find(pack->GroupId)) {
                        params.Set(kCategory, group->Category);
                      }
                    } else if (pack) {
                      params.Set(kPurchaseKey, pack->PurchaseKey);
                    }
                    OpenFull(ViewId::ShopNewView, params);
                  }});
  OnTap(shopTrigBtn, {&shopTrigBtn, [] {
                        OpenFull(ViewId::ShopNewView,
                                 {{kCategory, Config::PurchaseCategoryIds().TriggerOfferId}});
                      }});
}

}  // namespace torvane::RoleCommon

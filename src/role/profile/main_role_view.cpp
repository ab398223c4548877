/*
 * Fills the lord's profile from the client's data records and wires its buttons to other screens,
 * pop-ups and commands. SetData writes the user fields, lets StateShow turn leaderState into a
 * page with its armour, countdown or captor, and then places the hero model. These steps share
 * userRole_, which BeforeData must set before anything reads it. Trying armour on is a separate
 * mode, held in the "tryOff" page of LevelLimit, and a data refresh leaves it alone. The captor's
 * card comes later, from a server reply, and is kept for the mail and map buttons.
 */
#include "role/profile/main_role_view.h"

#include <unordered_map>

#include "base/text.h"
#include "config/prefab_conf.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/union_records.h"
#include "role/armor/armor_pops.h"
#include "role/param_keys.h"
#include "rules/role_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/extend_fun.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_effect.h"
#include "ui/views.h"

namespace torvane::role {
namespace {

using LeaderState = proto::UserRole::LeaderState;

// Where each leader's model stands inside the cage.
int CagePosY(const std::string& model) {
  // Built once, on the first call, and keyed by model name, not by hero id. A new leader model
  // needs a row here unless the fallback height suits it.
  static const std::unordered_map<std::string, int> kPosY = {
      {"AmberMage", 32},    {"Architect", 30},      {"Archmage", 26},     {"Berserker", 38},
      {"Bomberman", 42},    {"Druid", 34},          {"Engineer", 30},     {"ElfInstructor", 32},
      {"ElfProfessor", 27}, {"Healer", 32},         {"KingArthur", 42},   {"MiningExpert", 32},
      {"Nobleman", 38},     {"LichKing", 37},       {"Pharmacist", 44},   {"PrairieKnight", 38},
      {"Ranger", 52},       {"FirefoxWarrior", 34}, {"Rifleman", 25},     {"Scholar", 43},
      {"SealMan", 28},      {"Shaman", 47},         {"ShrewdButler", 30}, {"TreasureHunter", 32},
      {"DawnKnight", 58},   {"MysterySeeke", 42}};
  const auto found = kPosY.find(model);
  // A model without a row stands at 58, the same height as DawnKnight.
  return found != kPosY.end() ? found->second : 58;
}

}  // namespace

OrderedMap<std::string, float> MainRoleView::GetUsingBuffDic() {
  return RoleCommon::GetUsingBuffDic();
}

void MainRoleView::AddSuitBuff(OrderedMap<std::string, float>& buffs, const std::string& suitId) {
  RoleCommon::AddSuitBuff(buffs, suitId);
}

OrderedMap<std::string, float> MainRoleView::TryOnDetailInfo(const std::string& armorIds) {
  return RoleCommon::TryOnDetailInfo(armorIds);
}

std::vector<DataType> MainRoleView::DataInterests() const {
  return {DataType::ARMORS, DataType::TALENTS, DataType::TALENT_MEMORYS, DataType::USER,
          DataType::USER_ROLE};
}

// userRole_ is taken before the revive button gets its text, because IsFreeRevive reads through it
// without a null check.
void MainRoleView::BeforeData() {
  auto& special = UI->specialPos;
  MusicUtils::SetButtonSound(special.payRansomButton, "pay_ransom");
  ExtendFun::SuitTitle(UI->reviveButton);
  ExtendFun::SuitTitle(special.addRewardsButton);
  ExtendFun::SuitTitle(special.payRansomButton);
  timeDown_ = false;
  userRole_ = Data::UserRole();
  UI->reviveButton.SetText(
      LocaleText(IsFreeRevive() ? LocaleKey::MainRole_freeRelive : LocaleKey::MainRole_relive));
}

// Free only for a killed leader whose end time has strictly passed: with stateEndTime 1000 it is
// not yet free at 1000, but is at 1001. LeftTimeDown uses the same strict test, so the bar
// disappears at the moment revival becomes free.
bool MainRoleView::IsFreeRevive() const {
  return userRole_->leaderState == LeaderState::LEADER_STATE_KILLED &&
         userRole_->stateEndTime - GameUtils::NowUTC() < 0;
}

void MainRoleView::SetData() {
  InitUserData();
  // StateShow calls PrearmorShow, which selects "limit" or "notLimit" and would throw the player
  // out of a running try-on whenever data arrives.
  if (!UI->LevelLimit.Is("tryOff")) StateShow();
  ShowNormalHero();
}

void MainRoleView::InitUserData() {
  const auto user = Data::User();
  UI->vipTxt.SetText(std::to_string(user->vipLevel));
  UI->levelValue.SetText(std::to_string(user->level));
  UI->nobilityFlag.InitWithNobility(user->nobility);

  // The table has one row per level, and LevelUP reads rows level - 1 and level. With 50 rows,
  // level 49 reads indexes 48 and 49, while level 50 has no next row and must take the "top"
  // branch. The level has to be at least 1.
  const int levels = static_cast<int>(Config::UserUpgradeList().size());
  if (user->level < levels) {
    UI->levelState.Select("normal");
    UI->levelbutton.SetVisible(true);
    LevelUP();
  } else {
    UI->levelState.Select("top");
    // There is no next level to measure against, so 1 of 1 simply draws a full bar.
    UI->levelProgress.SetProgress(1, 1);
    UI->levelbutton.SetVisible(false);
  }

  UI->powerCount.SetText(GameUtils::FormatThousandNumber(Data::UserPower()->power));
  UI->enemyKillTxt.SetText(
      GameUtils::FormatThousandNumber(Data::UserDataStatistics()->troopsKilled));

  // Without an alliance the badge takes no room, and the bare name stands in its place.
  if (user->unionId != 0) {
    // The alliance record can be absent even though unionId is set, hence the null check below,
    // which falls back to an empty tag.
    const auto alliance = Data::Union();
    UI->unionPos.SetVisible(true);
    UI->unionPos.InitWithUnionPos(EnumNumber(user->unionPos), EnumNumber(user->unionOfficer));
    UI->userNameTxt.SetText(toolkit::EscapeMarkup(
        GameUtils::UserNameInfo("", alliance ? alliance->tag : "", user->name)));
  } else {
    UI->unionPos.InitState();
    UI->unionPos.SetVisible(false);
    // Names are escaped so that markup characters in them show as plain text instead of being read
    // as formatting.
    UI->userNameTxt.SetText(toolkit::EscapeMarkup(user->name));
  }

  const auto titles = Data::UserVassalTitles();
  UI->vassalList.SetVisible(!titles.empty());
  std::vector<std::string> tids;
  for (const auto& title : titles) tids.push_back(title->tid);
  // The title's name is stored as the row button's own text, and the click handler in Handle reads
  // it back for the tip.
  UI->vassalList.Show<UIVassalTitleItem>(this, tids, [](UIVassalTitleItem& row, const auto& tid) {
    row.icon.InitWithTid(tid);
    row.SetText(Config::VassalTitleHash()[tid]->Name);
  });
}

// Exp in the table is a running total, so both ends are shifted by the current level's row. With
// rows of 100 and 250 and a total of 180, the bar shows 80 of 150. Call it only below the top
// level, since it reads the next row.
void MainRoleView::LevelUP() {
  const auto user = Data::User();
  const auto& levels = Config::UserUpgradeList();
  const int64_t base = levels[user->level - 1]->Exp;
  const int64_t next = levels[user->level]->Exp;
  const int64_t max = next - base;
  // A total below the current level's own threshold would give a negative value, so it is held at
  // 0.
  const int64_t value = std::max<int64_t>(0, Data::UserResource()->exp - base);
  UI->levelProgress.SetProgress(static_cast<double>(value), static_cast<double>(max));
  const std::string left = GameUtils::FormatThousandNumber(value);
  const std::string right = GameUtils::FormatThousandNumber(max);
  UI->levelRatio.SetText(GameUtils::FormatPair(left, right));
}

// Brings the page in line with leaderState. Normal, back and killed show the worn armour and
// countdown and return early; the waiting and could-kill states fall through to the captor's data;
// poisoning needs both. It is also the try-off button's handler, because PrearmorShow leaves the
// "tryOff" page.
void MainRoleView::StateShow() {
  // Taken afresh, since the record may have been replaced since the view opened.
  userRole_ = Data::UserRole();
  const auto state = userRole_->leaderState;
  UI->killSelfButton.SetEnabled(state != LeaderState::LEADER_STATE_POISONING);
  const bool normal = state == LeaderState::LEADER_STATE_NORMAL;
  // Talents and the leader can be changed only in the normal state. This has to come before
  // InitNormalData, because InitTalentInfo asks whether the talent button is touchable before
  // giving it a badge.
  for (toolkit::Button* button : {&UI->talentButton, &UI->LeaderButton}) {
    if (const auto icon = button->FindChild("icon")) icon->SetGrayed(!normal);
    button->SetTouchable(normal);
  }
  PrearmorShow();
  switch (state) {
    case LeaderState::LEADER_STATE_NORMAL:
      UI->State.Select("normal");
      return InitNormalData();
    case LeaderState::LEADER_STATE_ESCAPE_WAIT:
      UI->State.Select("escapeWait");
      break;
    case LeaderState::LEADER_STATE_KILL_WAIT:
      UI->State.Select("killWait");
      break;
    case LeaderState::LEADER_STATE_COULD_KILL:
      UI->State.Select("couldKill");
      break;
    case LeaderState::LEADER_STATE_POISONING:
      UI->State.Select("poisoning");
      InitNormalData();
      break;
    case LeaderState::LEADER_STATE_BACK:
      UI->State.Select("back");
      return InitNormalData();
    case LeaderState::LEADER_STATE_KILLED:
      UI->State.Select("killed");
      return InitNormalData();
    // A state not listed keeps the page selected earlier; only the buttons and LevelLimit above
    // have been updated.
    default:
      return;
  }
  // The captor's card waits for the server, while the ransom, bounty and countdown come from
  // userRole_ and are filled at once.
  LoadUserInfo();
  InitCapturedData();
}

void MainRoleView::PrearmorShow() {
  // Selecting either page also ends a try-on, as "tryOff" is a page of the same controller.
  UI->LevelLimit.Select(RoleCommon::CanShowPreBurron(Config::TechnologyIds().EquipmentMemoryId)
                            ? "notLimit"
                            : "limit");
}

void MainRoleView::InitNormalData() {
  InitArmorData();
  InitTalentInfo();
  InitProgress();
}

void MainRoleView::InitArmorData() {
  UI->armorList.SetRenderer<UIArmorItem>(
      this, [](int index, UIArmorItem& cell) { cell.InitData(index, 0, false); });
  // Passing through zero makes the count a real change even when the list already holds the same
  // number of positions.
  UI->armorList.SetNumItems(0);
  UI->armorList.SetNumItems(RoleCommon::kArmorPositionCount);
}

void MainRoleView::InitTalentInfo() {
  const int left = RoleCommon::TalentPointLeft(Data::User()->currentTalentGroup);
  // The badge shows unspent points only while the button can be pressed; otherwise it is given 0.
  Badge(UI->talentButton, left > 0 && UI->talentButton.IsTouchable() ? left : 0);
}

void MainRoleView::InitProgress() {
  // The maximum must be set first, because LeftTimeDown works out the bar's value from it.
  UI->stateLeftProgress.SetMax(userRole_->stateEndTime - userRole_->stateStartTime);
  LeftTimeDown();
  timeDown_ = true;
}

// The bar fills with elapsed time. For a state from 100 to 400, at 250 the maximum is 300, 150 is
// left and the value is 150. With exactly 0 left the bar is still shown; below 0 it is filled,
// hidden and the countdown stops.
void MainRoleView::LeftTimeDown() {
  const int left = userRole_->stateEndTime - GameUtils::NowUTC();
  auto& bar = UI->stateLeftProgress;
  if (left < 0) {
    timeDown_ = false;
    UI->barGroup.SetVisible(false);
    bar.SetValue(bar.Max());
    return;
  }
  UI->barGroup.SetVisible(true);
  UI->timeLeftTxt.SetText(GameUtils::FormatLeftTime(left));
  bar.SetValue(bar.Max() - left);
}

void MainRoleView::TimeProgress() {
  if (timeDown_) LeftTimeDown();
  // Checked outside the countdown flag, so the label turns free while the screen stays open, even
  // after LeftTimeDown has stopped.
  if (IsFreeRevive()) UI->reviveButton.SetText(LocaleText(LocaleKey::MainRole_freeRelive));
}

void MainRoleView::InitCapturedData() {
  auto& special = UI->specialPos;
  // A ransom of 0 means none is asked, and its block is hidden.
  special.ransomState.Select(userRole_->ransom != 0 ? "show" : "hide");
  special.ransomTxt.SetText(GameUtils::FormatNumber(userRole_->ransom));
  const std::string& crystal = Config::ResourceIds().CrystalId;
  special.ransomTipsButton.InitWithRid(crystal);
  special.bountyTipsButton.InitWithRid(crystal);
  // With no bounty yet the block offers to set one; from 1 upwards it offers to add to it.
  special.bountyState.Select(userRole_->reward < 1 ? "set" : "add");
  special.rewardsTxt.SetText(GameUtils::FormatThousandNumber(userRole_->reward));
  InitProgress();
}

// Asks the server for the captor by capturedByUid. This variant passes on failed replies too, so
// the code is tested here, and a refusal is reported while the card keeps its former content.
void MainRoleView::LoadUserInfo() {
  HandleProcessAnyCode<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = userRole_->capturedByUid},
      [this](const proto::LoadUserInfoResp& reply) {
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        if (reply.userInfo) InitEnemyData(*reply.userInfo);
      });
}

void MainRoleView::InitEnemyData(const proto::UserInfo& info) {
  // Copied, because the click handlers use the captor long after the reply has gone.
  enemy_ = info;
  enemyName_ = info.userName;
  UI->enemyIconLoader.InitWithUserRole(info);
  UI->enemyNameTxt.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(info.userKingdom, info.unionTag, info.userName)));
  UI->locationTxt.SetText(GameUtils::xy2StringKingdom(info.kingdom, info.xy));
}

void MainRoleView::ShowNormalHero() {
  auto& model = UI->heroImage.heroModel;
  // The model is set up again only when the leader changes, so a data refresh does not restart the
  // same hero.
  if (model.Hid() != userRole_->leader) model.InitWithHid(userRole_->leader, /*play=*/true);
  const bool caged = RoleCommon::GetLeaderFate(*userRole_) == RoleCommon::LeaderFate::Captured;
  model.SetCage(caged);
  if (!caged) {
    model.SetScale(0.9f);
    model.SetPosition({0, 24});
    return;
  }
  model.SetScale(0.72f);
  // The cage height is looked up by model name, which PrefabConf gives for the hero id. The model
  // must already hold the current leader, so this follows InitWithHid.
  model.SetPosition({6, static_cast<float>(CagePosY(config::PrefabConf::Inst()[model.Hid()]))});
}

void MainRoleView::Visible(bool visible) {
  BaseView::Visible(visible);
  if (visible) UI->heroImage.heroModel.PlayModelAnimation(true);
}

// Connects the controls once. Lambdas that need changing data read it at the time of the click, so
// they follow later refreshes without being set again.
void MainRoleView::Handle() {
  auto& special = UI->specialPos;
  UI->levelbutton.onClick.Set(this, [] {
    UICommon::OpenQuickBuyView(Config::ResourceIds().ExpId, 0, BackgroundOption::DIAMOND, 0);
  });
  RegisterOpenFull(UI->setButton, ViewId::MainSetView);
  RegisterOpenFull(UI->statisticButton, ViewId::StatisticsView, {{kType, "Statistics"}});
  UI->changeNameButton.onClick.Set(this, &MainRoleView::OpenRename);
  special.bountyTipsButton.onClick.Set(
      this, [this] { Popup(PopupKey::MainRole_bounty, UI->specialPos.bountyTipsButton); });
  special.ransomTipsButton.onClick.Set(
      this, [this] { Popup(PopupKey::MainRole_ransom, UI->specialPos.ransomTipsButton); });
  UI->powerButton.onClick.Set(this, [this] { Popup(PopupKey::MainRole_power, UI->powerButton); });
  UI->killPower.onClick.Set(this, [this] { Popup(PopupKey::MainRole_killTips, UI->killPower); });
  UI->unionPos.onClick.Set(this, [this] {
    // Without an alliance icon there is nothing to explain, so the click is ignored.
    if (const auto icon = UI->unionPos.FindChild("icon"); icon && !icon->GetIcon().empty())
      Popup(PopupKey::MainRole_unionPos, UI->unionPos);
  });
  UI->vassalList.OnClickItem<UIVassalTitleItem>(this, [](int, UIVassalTitleItem& row) {
    Popup(PopupKey::Vassaltitle_tips, row, row.GetText());
  });

  // The normal lord.
  UI->tryOn.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UITryOnArmorPop>(this);
    pop.InitMe();
    PopupV(pop, UI->tryOn);
  });
  UI->tryOffButton.onClick.Set(this, &MainRoleView::StateShow);
  UI->armorList.OnClickItem<UIArmorItem>(this, [](int, UIArmorItem& cell) {
    // role::kId is spelled out because the plain name would mean this class's ViewId.
    OpenFull(ViewId::ChangeArmorView,
             {{kPosition, cell.position()}, {role::kId, cell.armorId}, {kMemoryId, int64_t{0}}});
  });
  UI->tryOnArmorList.OnClickItem<UIArmorItem>(this, [](int, UIArmorItem& cell) {
    // TryOnArmorData leaves aid empty for positions the tried set does not cover, so those cells
    // open nothing.
    if (cell.aid.empty()) return;
    auto& pop = toolkit::Create<UITryOnSuitPopSelf>(&cell);
    pop.Init(Config::ArmorHash()[cell.aid], /*isSelf=*/false);
    SinglePopupV(pop, cell.armor);
  });
  RegisterOpenFull(UI->LeaderButton, ViewId::ChangeLeaderView);
  RegisterOpenFull(UI->buffInfoButton, ViewId::StatisticsView, {{kType, "BuffInfo"}});
  RegisterOpenFull(UI->prearmorButton, ViewId::PreArmorsView);
  UI->talentButton.onClick.Set(this, [] {
    OpenFull(ViewId::TalentConfigView,
             {{kGroup, Data::User()->currentTalentGroup}, {kIsPreset, false}});
  });
  UI->nobilityFlag.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::MainNobilityView);
  });
  // vipArea is a bare Widget rather than a Button, so its click sound is played by hand.
  UI->vipArea.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::MainVipView);
  });
  UI->detailButton.onClick.Set(this, [this] { ShowArmorPopup(GetUsingBuffDic()); });
  // tryOnArmorIds_ is read on the click, so the pop-up describes the set tried on last.
  UI->tryOnDetailButton.onClick.Set(this,
                                    [this] { ShowArmorPopup(TryOnDetailInfo(tryOnArmorIds_)); });
  RegisterOpenWindow(UI->borderButton, ViewId::BorderInfoView);
  UI->formationButton.onClick.Set(this, [] {
    const std::string& lineup = Config::TechnologyTypeIds().BattleLineupId;
    // The screen opens only when the lineup technology type has an id and that id is in the table;
    // otherwise the player gets the coming-soon tip.
    if (lineup.empty() || !Config::TechnologyTypeHash().Contains(lineup)) {
      return Tips(MessageKey::Common_comingSoon, TIPSICON::ALERT);
    }
    OpenFull(ViewId::BattleFormationView);
  });

  // The captured lord.
  RegisterButton(UI->killSelfButton, CommandType::SUICIDE);
  RegisterButton(special.payRansomButton, CommandType::PAY_RANSOM);
  RegisterOpenWindow(special.addRewardsButton, ViewId::AddRewardView);
  UI->emailButton.onClick.Set(this,
                              [this] { OpenFull(ViewId::WriteMailView, {{kName, enemyName_}}); });
  UI->locationTxt.onClick.Set(this, [this] {
    // The captor may live in another kingdom, and a jump there takes a different call from one
    // within the lord's own.
    if (enemy_.kingdom == Data::City()->kingdom)
      return UICommon::GotoMap(enemy_.kingdom, enemy_.xy);
    UICommon::GotoOtherMap(enemy_.kingdom, enemy_.xy, "");
  });

  // The killed lord.
  UI->reviveButton.onClick.Set(this, [this] {
    // Judged again on the click, so a countdown that ended a moment ago already counts as free.
    SendCommand(CommandType::COMPLETE_REVIVE, {{kState, IsFreeRevive() ? "free" : "limit"}});
  });
}

// Renaming takes two windows: the first deals with the name-change item, and its action then opens
// the name entry, which receives the length limits and the command to use.
void MainRoleView::OpenRename() {
  OpenWindow(ViewId::UseGoodsView,
             {{kTargetId, Config::GoodsIds().ChangeNameGoodsId},
              {kAction, Action{this, [] {
                                 // The item window is closed before the next one opens, so
                                 // CloseCurrent cannot hit the name window.
                                 CloseCurrent();
                                 const auto& rules = Config::Constants();
                                 OpenWindow(ViewId::ChangeNameView,
                                            {{kName, Data::User()->name},
                                             {kCommandType, CommandType::CHANGE_USER_NAME},
                                             {kMinLength, rules.MinUserNameLength},
                                             {kMaxLength, rules.MaxUserNameLength},
                                             {kSendParams, Params{}},
                                             {kCheck, true}});
                               }}}});
}

void MainRoleView::ShowArmorPopup(const OrderedMap<std::string, float>& buffs) {
  auto& pop = toolkit::Create<UIArmorPopup>(this);
  pop.Init(buffs);
  // Both detail buttons come here, and the pop-up is anchored to detailButton for either.
  torvane::Popup(pop, UI->detailButton);
}

// Trying a set on.

void MainRoleView::TryOnState(bool isTryOn) {
  // Despite its name, "tryOff" is the page shown while armour is being tried on.
  if (isTryOn) return UI->LevelLimit.Select("tryOff");
  PrearmorShow();
}

// Puts each listed armour into the cell whose position matches its table row. The text is split at
// commas and trimmed, so "a1, b2" and "a1,b2" give the same result. If two ids share a position,
// the later one wins, as the loop does not stop at a match.
void MainRoleView::TryOnArmorData(const std::string& armorIds) {
  tryOnArmorIds_ = armorIds;
  const auto ids = Split(armorIds, ',');
  // ids is captured by value because the renderer outlives this call.
  UI->tryOnArmorList.SetRenderer<UIArmorItem>(this, [ids](int index, UIArmorItem& cell) {
    // The cell is emptied first, so a position missing from the new set does not keep the previous
    // piece or its id.
    cell.InitTryOnArmor();
    cell.aid.clear();
    for (const auto& id : ids) {
      const std::string aid = Trim(id);
      if (aid.empty()) continue;
      // Ids without a table row are skipped.
      const auto row = Config::ArmorHash().Find(aid);
      if (row && row->Position == RoleCommon::GetPosition(index)) {
        cell.InitTryOnArmor(aid);
        cell.aid = aid;
      }
    }
  });
  UI->tryOnArmorList.SetNumItems(0);
  UI->tryOnArmorList.SetNumItems(RoleCommon::kArmorPositionCount);
}

void MainRoleView::BuffChangeCallBack(const OrderedMap<std::string, float>& buffDict) {
  constexpr float kRowWidth = 300;
  constexpr float kRowHeight = 40;
  const Vector2 size = UI->Size();
  // Centres the block of rows across the screen and 100 below its middle. On a 1000 by 1600 screen
  // with 4 rows, x is 500 - 150 = 350 and y is 800 + 100 - 80 = 820.
  const Vector2 at{size.x * 0.5f - kRowWidth * 0.5f,
                   size.y * 0.5f + 100 - kRowHeight * static_cast<float>(buffDict.size()) * 0.5f};
  std::vector<std::pair<std::string, float>> rows(buffDict.begin(), buffDict.end());
  UIEffect::Inst().TryOnArmorBuffChangeEffect(at, rows);
}

}  // namespace torvane::role

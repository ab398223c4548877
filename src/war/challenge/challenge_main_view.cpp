/*
 * Shows the campaign's progress and idle loot, and runs the two ways of collecting it. The user's
 * challenge log holds the stored amounts; SetData shows those alone, and TimeProgress adds what
 * has accrued since the log's start time. Collect keeps the shown resources in claim_ until
 * AwardCollected turns them into tips. CollectThings raises waitOpenBox, which freezes the loot
 * box's look until the reply comes: LootCallback plays the opening and starts the timer for the
 * reward window, while a refusal or an empty reply returns to the live count.
 */
#include "war/challenge/challenge_main_view.h"

#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "proto/growth_records.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/sweep_rules.h"
#include "rules/union_common.h"
#include "toolkit/component.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/guide.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"
#include "war/challenge/sweep_actions.h"

namespace torvane::war {
namespace {

constexpr const char* kBoxVorle = "Vorles/SummonBox";
// The box rests on this looping clip; the opening clip plays once, and BoxAnimationComplete comes
// back to this one.
constexpr const char* kBoxIdle = "jinse_daiji";
constexpr const char* kBoxOpen = "jinse_dakai";
// The last passed stage at which the idle loot's guide begins.
constexpr const char* kIdleGuideStage = "33010005";
constexpr const char* kIdleGuideId = "100101";
// As the pop-up's layout has them.
constexpr float kThingGap = 4;
constexpr float kThingListMaxHeight = 250;

proto::UserChallengeLog& Log() { return *Data::UserChallengeLog(); }

bool GuideIsOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

std::string Thousands(int64_t value) { return GameUtils::FormatThousandNumber(value); }

// The amount that the stage yields in `seconds`, at its hourly rate.
int Accrued(int perHour, float seconds) {
  // Divides as float, since an integer division would turn rates below 3600 into zero. A rate of
  // 100 an hour over 180 seconds gives 5.
  return RoundToInt(static_cast<float>(perHour) / 3600.0f * seconds);
}

std::optional<int64_t> ReadBack(const toolkit::Text& label) {
  // Takes out the thousands separators, so "12,345" reads as 12345. Text that is no number gives
  // an empty result, which Collect checks.
  return ParseLong(ReplaceAll(label.GetText(), ",", ""));
}

}  // namespace

// The idle information pop-up.

UIAfkInfoPop& UIAfkInfoPop::Init() {
  const auto& ids = Config::ResourceIds();
  expIcon.InitWithRid(ids.ExpId);
  heroSoulIcon.InitWithRid(ids.HeroSoulId);
  crystalIcon.InitWithRid(ids.CrystalId);
  // Needs a passed stage in the log. SetData shows the detail button, which opens this pop-up,
  // only when there is one.
  const auto stage = Config::ChallengeStageHash()[Log().stage];
  stageLabel.SetText(stage->Name);
  const auto rate = [](int perHour) {
    return LocaleText(LocaleKey::Common_timeRate, GameUtils::FormatPlus(Thousands(perHour)));
  };
  expSpeedLabel.SetText(rate(OtherBuff::LordExp(stage->AfkExp)));
  heroSoulSpeedLabel.SetText(rate(OtherBuff::AfkHeroSoul(stage->AfkHeroSoul)));
  crystalSpeedLabel.SetText(rate(OtherBuff::AfkCrystal(stage->AfkCrystal)));

  const std::string& pack = Config::Constants().AfkThingPack;
  if (pack.empty()) {
    isEmpty.Select("true");
    thingList.SetNumItems(0);
    EnsureBoundsCorrect();
    return *this;
  }
  isEmpty.Select("false");
  // The flag lets only the first call that has items attach the handlers; a repeated Init would
  // otherwise add ScrollEnded again.
  if (!std::exchange(_initHandle, true)) {
    thingList.OnClickItem<UIAfkThingItem>(this, &UIAfkInfoPop::ClickThing);
    thingList.GetScrollPane().onScrollEnd.Add(this, &UIAfkInfoPop::ScrollEnded);
  }
  std::vector<Ptr<const config::TreasurePack>> rows;
  for (const auto& [id, row] : BagCommon::GetTreasurePackMergeDict(pack)) rows.push_back(row);
  thingList.Show<UIAfkThingItem>(this, rows, [](UIAfkThingItem& item, const auto& row) {
    item.thingId = row->ThingId;
    item.icon.InitWithTid(row->ThingId);
    const bool resource = Config::ResourceHash().Contains(row->ThingId);
    item.SetText(resource ? GameUtils::FormatPlus(GameUtils::FormatNumber(row->Number))
                          : "x" + GameUtils::FormatNumber(row->Number));
  });
  const int count = static_cast<int>(rows.size());
  // Six items to a line, rounded up: 13 items make (13 + 5) / 6 = 3 lines. Their height is 3 * 80
  // + 2 * 4 = 248, just under the limit; a fourth line would need 332 and is cut to 250, so the
  // list scrolls.
  const int lines = (count + 5) / 6;
  const float height =
      std::min(kThingListMaxHeight, static_cast<float>(lines) * 80 +
                                        static_cast<float>(std::max(0, lines - 1)) * kThingGap);
  thingList.SetHeight(height);
  thingList.EnsureBoundsCorrect();
  EnsureBoundsCorrect();
  return *this;
}

void UIAfkInfoPop::ClickThing(int, UIAfkThingItem& item) {
  if (thingList.GetScrollPane().IsChildWhollyInView(item)) {
    SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(item.thingId), item);
    return;
  }
  // The list brings a half-hidden item into view first; its bubble waits for that.
  _rewardObjOnClick = &item;
  // Touch stays off until ScrollEnded, so no second tap in the list can replace the waiting item.
  thingList.SetTouchable(false);
}

void UIAfkInfoPop::ScrollEnded() {
  // Taking the item out also clears it, so the end of an ordinary scroll finds nothing waiting and
  // opens no bubble.
  const auto waiting = std::exchange(_rewardObjOnClick, nullptr);
  thingList.SetTouchable(true);
  if (waiting) {
    SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(waiting->thingId), *waiting);
  }
}

// The overlay.

std::vector<DataType> ChallengeMainView::DataInterests() const {
  return {DataType::USER_CHALLENGE_LOG, DataType::UNION_HELPS, DataType::USER_RESOURCE,
          DataType::CHALLENGE_SWEEPS};
}

void ChallengeMainView::HandleDataChange(DataType type) {
  // Resources and sweeps touch only the sweep area, and union helps only their button. A change of
  // the challenge log reaches the last branch and redraws everything, as the stage itself may have
  // moved.
  if (type == DataType::USER_RESOURCE || type == DataType::CHALLENGE_SWEEPS) {
    RegisterDataHandler({this, &ChallengeMainView::RefreshMopUpUI});
  } else if (type == DataType::UNION_HELPS) {
    RegisterDataHandler({this, &ChallengeMainView::SetUnionHelps});
  } else {
    RegisterDataHandler({this, &ChallengeMainView::SetData});
  }
}

void ChallengeMainView::BeforeData() {
  // An open guide hides the claim and back groups. OnOpen shows them again when the idle loot's
  // guide is due.
  const bool shown = !GuideIsOpen();
  UI->resClaimGroup.SetVisible(shown);
  UI->backGroup.SetVisible(shown);
  MainCommon::InitMopUpData();
  const auto& ids = Config::ResourceIds();
  UI->crystalIcon.InitWithRid(ids.CrystalId);
  UI->heroSoulIcon.InitWithRid(ids.HeroSoulId);
  UI->expIcon.InitWithRid(ids.ExpId);
  auto& hub = Inst<GameNotification>();
  // Both observers are bound to this view, and OnDispose takes them off again.
  hub.AddObserver(NotificationType::MAIN_BACKGROUND, {this, &ChallengeMainView::SetBackground});
  hub.AddObserver(NotificationType::LONG_TIME_IDLE, {this, &ChallengeMainView::FingerTip});
  RefreshMopUpUI();
  _initVorle();
}

void ChallengeMainView::_initVorle() {
  lootBoxVorle = VorleManager::AddVorle2UI(UI->thingsAwardBtn.holder, kBoxVorle,
                                           Vector3(48, 46, 48), Vector3(48, -48, 1000), "lootBox");
  // The view works without the box model; later uses of lootBoxVorle test it as well.
  if (!lootBoxVorle) return;
  if (const auto player = lootBoxVorle->GetComponent<engine::SkeletalPlayer>()) {
    player->Play(kBoxIdle, /*loop=*/true);
  }
  lootBoxVorle->SetActive(true);
}

// Sets the stage to fight next. Nothing passed yet means the configured first stage. After the
// last stage, whose NextStage is empty, complete_ is set and currentStage_ stays on that passed
// stage, so the chapter lookup in SetData still has an id to work with.
void ChallengeMainView::_initStage() {
  const std::string& passed = Log().stage;
  complete_ = false;
  if (passed.empty()) {
    currentStage_ = Config::Constants().ChallengeInitialStageId;
    return;
  }
  const auto next = Config::ChallengeStageHash()[passed]->NextStage;
  complete_ = next.empty();
  currentStage_ = complete_ ? passed : next;
}

void ChallengeMainView::SetData() {
  CheckRedDot();
  CheckFinger();
  SetUnionHelps();
  // Zero additions show the stored amounts alone; the next TimeProgress adds the accrued part.
  SetOnhookThings(0, 0, 0, 0);
  // Must come before the chapter lookup, which reads currentStage_.
  _initStage();

  const std::string chapter = Config::ChallengeStageHash()[currentStage_]->Chapter;
  const auto& stages = Config::Indexes().challengeChapterDict[chapter];
  int index = 0;
  while (index < static_cast<int>(stages.size()) && stages[index]->Id != currentStage_) ++index;
  // Only the last two digits of the chapter id are shown: an id ending in 07 reads as 7. An id
  // that is no number gives 0.
  UI->chapterLabel.SetText(
      LocaleText(LocaleKey::Challenge_chapter, ParseLong(chapter).value_or(0) % 100));
  UI->chapterNameLabel.SetText(Config::ChallengeChapterHash()[chapter]->Name);
  UI->processNumberLabel.SetText(
      UIUitls::OfLimit(std::to_string(index + 1), std::to_string(stages.size())));
  UI->detailButton.SetVisible(!Log().stage.empty());
}

void ChallengeMainView::TimeProgress() {
  const auto& log = Log();
  const int now = GameUtils::NowUTC();
  // Without a start time, or with one still ahead of the clock, nothing is added, so the amounts
  // can't go down through a negative span.
  if (log.afkStartTime > 0 && now >= log.afkStartTime) {
    const auto stage = Config::ChallengeStageHash()[log.stage];
    const float seconds = static_cast<float>(now - log.afkStartTime);
    // The base yield is accrued and rounded first; the buff is then applied to that amount.
    const int crystal = OtherBuff::AfkCrystal(Accrued(stage->AfkCrystal, seconds));
    const int heroSoul = OtherBuff::AfkHeroSoul(Accrued(stage->AfkHeroSoul, seconds));
    const int exp = OtherBuff::LordExp(Accrued(stage->AfkExp, seconds));
    // An interval below 1 means no items and avoids a division by zero. With an interval of 600,
    // 1500 seconds give 2.5; the fraction is kept, as SetOnhookThings compares the sum with 1.
    const float things =
        stage->AfkThingInterval >= 1 ? seconds / static_cast<float>(stage->AfkThingInterval) : 0;
    SetOnhookThings(crystal, heroSoul, exp, things);
  }
  RefreshMopUpUI();
  // While energy is still filling and its tip is open, the tip is called up again on each tick to
  // keep pace.
  if (UI->isShowMopUp.SelectedPage() == "true" && !MainCommon::IsEnergyFull() &&
      HasPopup(UI->energyIcon)) {
    OnClickEnergyIcon();
  }
}

void ChallengeMainView::SetOnhookThings(int64_t crystalAdd, int heroSoulAdd, int expAdd,
                                        float thingAdd) {
  const auto& log = Log();
  const int64_t crystal = log.afkCrystal + crystalAdd;
  // Widened before adding, so that the sum of two ints can't overflow.
  const int64_t heroSoul = int64_t{log.afkHeroSoul} + heroSoulAdd;
  const int64_t exp = int64_t{log.afkExp} + expAdd;
  UI->crystalLabel.SetText(Thousands(crystal));
  UI->heroSoulLabel.SetText(Thousands(heroSoul));
  UI->expLabel.SetText(Thousands(exp));
  // While a collection is pending the box keeps its page, or a tick could change it before the
  // reply. Otherwise it shows as filled from one whole item on: nothing stored plus 0.9 is "no",
  // plus 1.0 is "yes".
  if (!waitOpenBox) {
    UI->thingsAwardBtn.haveThings.Select(log.afkThingNum + thingAdd >= 1.0f ? "yes" : "no");
  }
  // Items don't count here, because this button collects only the three resources; the box has its
  // own tap.
  const bool any = crystal > 0 || heroSoul > 0 || exp > 0;
  UI->collectButton.SetTouchable(any);
  UI->collectButton.SetGrayed(!any);
}

void ChallengeMainView::CheckRedDot() {
  const auto& log = Log();
  if (log.stage.empty()) return UI->claimRedTip.SetVisible(false);
  const auto stage = Config::ChallengeStageHash()[log.stage];
  // Stored experience divided by the hourly rate gives the whole hours already banked; the time
  // since the start is added to them. With 500 stored at 200 an hour that is 2 hours, or 7200
  // seconds, so the dot shows at once. A rate of zero counts as no hours instead of dividing by
  // it.
  const int64_t hours = stage->AfkExp == 0 ? 0 : log.afkExp / stage->AfkExp;
  if (hours * 3600 + (GameUtils::NowUTC() - log.afkStartTime) >= 3600) {
    UI->claimRedTip.SetVisible(true);
  }
}

void ChallengeMainView::CheckFinger() {
  auto& cache = Inst<LocalCache>();
  if (!cache.UIContextParams) return;
  const ContextType type = cache.UIContextParams->Get(kContextType);
  if (type == ContextType::MOP_UP) {
    Finger(UI->mopUpButton, Direct::DOWN);
  } else if (type == ContextType::GET_AFK_AWARD) {
    Finger(UI->collectButton, Direct::LEFT);
  } else {
    // Any other context is left in place. The two handled above are cleared after use, since
    // SetData runs again on each log change and would point the finger once more.
    return;
  }
  cache.ClearUIContextParams();
}

void ChallengeMainView::SetUnionHelps() {
  const auto helps = UnionCommon::GetAllyUnionHelps();
  UI->unionHelpBtn.SetVisible(Data::User()->unionId > 0 && !helps.empty());
  if (helps.empty()) {
    UI->unionHelpBtn.tipControl.Select("no");
  } else {
    UI->unionHelpBtn.tipControl.Select("number");
    UI->unionHelpBtn.numberTip.SetText(std::to_string(helps.size()));
  }
}

void ChallengeMainView::RefreshMopUpUI() {
  if (MainCommon::IsMopUpOpen()) {
    UI->isShowMopUp.Select("true");
    UI->mopUpRedPoint.SetVisible(MainCommon::HasCanMopUpStage());
  } else {
    UI->isShowMopUp.Select("false");
  }
  refreshEnegyCoin();
}

void ChallengeMainView::refreshEnegyCoin() { RefreshEnergyBar(UI->energyIcon, UI->energyPb); }

void ChallengeMainView::OnClickEnergyIcon() { EnergyTip(UI->energyIcon); }

void ChallengeMainView::Handle() {
  UI->closeButton.onClick.Set(this, [] { UICommon::GotoLastScene(); });
  UI->collectButton.onClick.Set(this, &ChallengeMainView::Collect);
  const auto& ids = Config::ResourceIds();
  // The click handler outlives this function, so it holds its own copy of the id. The icon is
  // captured by reference, which works because it is a child of UI and not a local.
  const auto info = [this](UIResourceIcon& icon, std::string id) {
    icon.onClick.Set(this, [this, &icon, id] {
      PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(id), icon);
    });
  };
  info(UI->crystalIcon, ids.CrystalId);
  info(UI->heroSoulIcon, ids.HeroSoulId);
  info(UI->expIcon, ids.ExpId);
  UI->detailButton.onClick.Set(
      this, [this] { PopupV(toolkit::Create<UIAfkInfoPop>(this).Init(), UI->detailButton); });
  RegisterOpenFull(UI->unionHelpBtn, ViewId::UnionHelpView);
  RegisterOpenFull(UI->mopUpButton, ViewId::MopUpEnterView);
  UI->energyArea.onClick.Set(this, &ChallengeMainView::OnClickEnergyIcon);
  UI->thingsAwardBtn.onClick.Set(this, &ChallengeMainView::CollectThings);
}

void ChallengeMainView::Collect() {
  if (!Log().stage.empty()) {
    // The tips wait for the server's yes: a refusal grants nothing.
    const auto crystal = ReadBack(UI->crystalLabel);
    const auto exp = ReadBack(UI->expLabel);
    const auto heroSoul = ReadBack(UI->heroSoulLabel);
    // Drops an earlier claim first. If a label can't be read, the command is still sent, but
    // AwardCollected then finds no claim and shows no tips.
    claim_.reset();
    if (crystal && exp && heroSoul) {
      // The amounts are fixed at the tap, because ticks may rewrite the labels before the reply.
      // Values too large for an int are held at its limit.
      claim_ = Claim{
          .crystal = *crystal, .exp = Saturate<int>(*exp), .heroSoul = Saturate<int>(*heroSoul)};
    }
    SendCommand(CommandType::COLLECT_AFK_AWARD);
    MusicUtils::PlaySound("get_reward");
  }
  UI->claimRedTip.SetVisible(false);
  ClearFinger();
}

void ChallengeMainView::AwardCollected() {
  // Taken out of claim_, so a second call without a new tap shows nothing.
  const auto claim = std::exchange(claim_, std::nullopt);
  if (!claim) return;
  const auto& ids = Config::ResourceIds();
  // Each resource has a fixed delay, so the tips follow one another half a second apart. An amount
  // of zero is skipped without moving the others: with no crystal, the experience tip still waits
  // 0.5 seconds. The inner callback copies its values, as it may run after this method has
  // returned.
  const auto tip = [this](const std::string& id, int64_t number, float delay, float size) {
    if (number <= 0) return;
    const auto show = [id, number, size] {
      const std::string name = Config::ResourceHash()[id]->Name;
      PlainTips(LocaleText(LocaleKey::Common_claimSth, name, Thousands(number)), TIPSICON::RESOURCE,
                id, size);
    };
    if (delay <= 0) return show();
    engine::After(delay, {this, show});
  };
  tip(ids.CrystalId, claim->crystal, 0, 4);
  tip(ids.ExpId, claim->exp, 0.5f, 0);
  tip(ids.HeroSoulId, claim->heroSoul, 1.0f, 0);
}

void ChallengeMainView::CollectThings() {
  // Page 0 of the controller is taken as the empty box, so this relies on the order of the pages
  // in the layout.
  if (UI->thingsAwardBtn.haveThings.SelectedIndex() == 0) {
    return Tips(MessageKey::Challenge_collectNoThing, TIPSICON::ALERT);
  }
  // Set before the command goes out, and cleared by StopWaitingForBox or when the reward window
  // opens.
  waitOpenBox = true;
  SendCommand(CommandType::COLLECT_AFK_THINGS);
}

// The flag goes down first, since SetOnhookThings leaves the box's page alone while it is up. The
// stored amounts are then shown, and TimeProgress adds the accrued part if there is one.
void ChallengeMainView::StopWaitingForBox() {
  waitOpenBox = false;
  SetOnhookThings(0, 0, 0, 0);
  TimeProgress();
}

void ChallengeMainView::LootRefused() { StopWaitingForBox(); }

void ChallengeMainView::LootCallback(const std::vector<Ptr<proto::ThingInfo>>& things) {
  if (things.empty()) return StopWaitingForBox();
  PlayVorleWhenRequest();
  // The window opens only after the delay, so the records are copied by value now; null entries
  // are left out.
  std::vector<proto::ThingInfo> copies;
  for (const auto& thing : things) {
    if (thing) copies.push_back(*thing);
  }
  // A further reply within the delay replaces the pending timer, leaving one window to open.
  if (rewardTimer_) rewardTimer_->Dispose();
  rewardTimer_ = engine::After(0.8f, {this, [this, copies] { _openLootThingsCallback(copies); }});
}

void ChallengeMainView::PlayVorleWhenRequest() {
  // Reset for each opening: the clip's event may come more than once, and the exchange below lets
  // only the first one sound.
  boxSoundPlayed = false;
  const auto player = lootBoxVorle ? lootBoxVorle->GetComponent<engine::SkeletalPlayer>() : nullptr;
  if (!player) return;
  player->SetToSetupPose();
  player->ClearTrack();
  // Set, unlike Add, leaves one handler however often the box is opened.
  player->onEvent.Set(this, [this](const std::string& name) {
    if (name == "boxopen" && !std::exchange(boxSoundPlayed, true)) {
      MusicUtils::PlaySound("open_chest");
    }
  });
  player->onComplete.Set(this, &ChallengeMainView::BoxAnimationComplete);
  player->Play(kBoxOpen);
}

void ChallengeMainView::BoxAnimationComplete(const std::string& clip) {
  if (clip != kBoxOpen) return;
  const auto player = lootBoxVorle ? lootBoxVorle->GetComponent<engine::SkeletalPlayer>() : nullptr;
  if (!player) return;
  // Both handlers are removed before the idle clip starts, so its loops don't call them.
  player->onEvent.Clear();
  player->onComplete.Clear();
  player->SetToSetupPose();
  player->ClearTrack();
  player->Play(kBoxIdle, /*loop=*/true);
}

void ChallengeMainView::_openLootThingsCallback(std::vector<proto::ThingInfo> things) {
  // The timer has fired, so its reference is dropped and neither OnDispose nor the next reply
  // disposes of it.
  rewardTimer_ = nullptr;
  waitOpenBox = false;
  UI->thingsAwardBtn.haveThings.Select("no");
  if (const auto player =
          lootBoxVorle ? lootBoxVorle->GetComponent<engine::SkeletalPlayer>() : nullptr) {
    // An opening clip still running after the 0.8 seconds is completed here; a box already back on
    // its idle clip is not touched.
    if (player->Playing() == kBoxOpen) player->Complete();
  }
  OpenWindow(ViewId::CommonRewardView, {{kThings, std::move(things)}});
}

void ChallengeMainView::SetBackground(const Params& params) {
  const BackgroundOption option = params.Get(kBackgroundOption);
  // Every option other than NONE and NORMAL selects the window page.
  UI->background.Select(option == BackgroundOption::NONE     ? "none"
                        : option == BackgroundOption::NORMAL ? "normal"
                                                             : "window");
}

void ChallengeMainView::FingerTip(const Params&) {
  // With another view open over the overlay, the hint to go back to the city is not shown.
  if (HasOpenedView()) return;
  UICommon::FingerTipShow(UI, &UI->closeButton, LocaleText(LocaleKey::IdleTip_backCity),
                          Direct::DOWN);
}

void ChallengeMainView::OnOpen() {
  IView::OnOpen();
  LogDebug("+++++++++ onopen trig view=ChallengeMainView");
  // The guide is asked for only while this exact stage is the last one passed; at any other, the
  // groups stay as BeforeData set them.
  if (Log().stage != kIdleGuideStage) return;
  UI->resClaimGroup.SetVisible(true);
  UI->backGroup.SetVisible(true);
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE, {{kGuideId, std::string(kIdleGuideId)},
                                                           {kTrigImmediately, true},
                                                           {kSetView, Ref<IView>(this)}});
}

void ChallengeMainView::OnDispose() {
  auto& hub = Inst<GameNotification>();
  hub.RemoveObserver({this, &ChallengeMainView::SetBackground});
  hub.RemoveObserver({this, &ChallengeMainView::FingerTip});
  UICommon::ClearIdleFingerTip();
  // Cancels a reward window that is still waiting out its delay when the view goes away.
  if (rewardTimer_) rewardTimer_->Dispose();
  IView::OnDispose();
}

}  // namespace torvane::war

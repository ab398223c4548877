/*
 * Runs two views: a monster's screen with its hunt, and a barbarian camp's window. The monster's
 * screen is built in BeforeData from the map's record, then DrawDetails completes it from the
 * server's reply, held in info_; actions that need the place or level wait for that reply. Stamina
 * drives the attack buttons: the cost per attack and the current stamina give the number of
 * affordable attacks, which bounds the multiplier that Attack hands to the march view. The camp's
 * window follows the same pattern, with its countdown starting only once the reply is in.
 */
#include "world/views/monster_info_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/chat.h"
#include "proto/march.h"
#include "proto/msg_id.h"
#include "proto/research.h"
#include "proto/user_records.h"
#include "rules/academy_common.h"
#include "rules/blacksmith_common.h"
#include "rules/chat_common.h"
#include "rules/map_type.h"
#include "rules/qualities.h"
#include "rules/world_common.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_info_pop.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

using Pack = Ptr<const config::WorldMonsterAwardPack>;
using Task = proto::MarchTroopReq::TroopTask;

// Levels count from 1, so level 1 is rows[0]. A level outside the table gives null, which callers
// must check.
Ptr<const config::WorldMonster> LevelRow(const std::string& mid, int level) {
  const auto& rows = Config::WorldMonsterHashList()[mid];
  return level >= 1 && level <= static_cast<int>(rows.size()) ? rows[level - 1] : nullptr;
}

// Without personal data this is 0, so the level the player may attack next, always taken as this
// plus one, becomes 1.
int KilledMonsterLevel() {
  const auto personal = Data::UserPersonalData();
  return personal ? personal->killMonsterLevel : 0;
}

bool IsNormal(const std::string& mid) { return Config::MonsterHash()[mid]->IsNormal == 1; }

// The table's cost passes through the player's buffs before use, so compare stamina with this
// result and not with NeedStamina. A missing row enters as a cost of 0.
int Need(const std::string& mid, int level) {
  const auto row = LevelRow(mid, level);
  return OtherBuff::StaminaNeed(row ? row->NeedStamina : 0);
}

}  // namespace

// Keeps a list of key and row in order of first appearance, where the key is what makes two things
// alike: the effect, else the indirect use, else the thing's own id. A stronger row takes over the
// slot of the weaker one, so the order stays. A vector with linear search is used because a map
// would lose that order.
std::vector<Pack> MonsterInfoView::FoldRewards(const std::string& packId) {
  std::vector<std::pair<std::string, Pack>> held;
  const auto find = [&held](const std::string& key) {
    return std::ranges::find(held, key, &std::pair<std::string, Pack>::first);
  };
  const auto value = [](const Pack& row) {
    return Config::GoodsHash()[row->ThingId]->EffectValue.value_or(0);
  };
  // Of two that do the same, the greater stays; on a tie the first.
  const auto keep = [&](const std::string& key, const Pack& row) {
    const auto at = find(key);
    if (at == held.end()) return held.emplace_back(key, row), void();
    // Values 5, 10, 10 under one key leave the second row in the first one's place; the third is
    // not strictly greater and is dropped.
    if (value(row) > value(at->second)) at->second = row;
  };
  for (const auto& row : Config::WorldMonsterAwardPackHashList()[packId]) {
    const auto& goods = Config::GoodsHash()[row->ThingId];
    if (!goods->EffectHash.empty()) {
      keep(goods->EffectHash, row);
      continue;
    }
    if (!goods->IndirectUseType.empty()) {
      keep(goods->IndirectUseType, row);
      continue;
    }
    // The same thing listed twice keeps its first row; the numbers are not added up.
    if (find(row->ThingId) != held.end()) continue;
    const std::string& id = row->ThingId;
    // Looks for a held material or gem of the same type but another grade. Held keys may also be
    // effects or use types, so each is looked up in the table before it is compared.
    const auto kin = std::ranges::find_if(held, [&id](const auto& entry) {
      const std::string& other = entry.first;
      return (Config::MaterialHash().Contains(other) &&
              BlacksmithCommon::IsSameTypeMaterial(id, other)) ||
             (Config::GemHash().Contains(other) && BlacksmithCommon::IsSameTypeGem(id, other));
    });
    if (kin == held.end()) {
      held.emplace_back(id, row);
      continue;
    }
    // Gems compare by level, materials by the grade of their quality, and on a tie the held one
    // stays. A level 2 gem followed by a level 4 gem of its type thus leaves only the level 4 one.
    const bool heldStays =
        Config::GemHash().Contains(kin->first)
            ? Config::GemHash()[kin->first]->Level >= Config::GemHash()[id]->Level
            : UICommon::GetQualityGrade(Config::MaterialHash()[kin->first]->Quality) >=
                  UICommon::GetQualityGrade(Config::MaterialHash()[id]->Quality);
    // The key changes together with the row, so that later things are compared with the new holder
    // of the slot and not with the one it replaced.
    if (!heldStays) *kin = {id, row};
  }
  std::vector<Pack> rows;
  for (const auto& [key, row] : held) {
    if (!row->ThingId.empty()) rows.push_back(row);
  }
  return rows;
}

float MonsterInfoView::ComboBonus(int n) { return MilitaryBuff::HuntComboBonus(n); }

// Rounds down to two decimals: 3000 health with 1000 lost gives 66.66, not 66.67. One point left
// of 200000 would round to 0, so the floor of 0.01 applies; it also stands in when the health is
// zero or unknown, which avoids the division.
float MonsterInfoView::HealthPercent(float health, float lost) {
  if (health <= 0) return 0.01f;
  const float left = health - lost;
  return std::max(0.01f, std::floor(left / health * 100 * 100) / 100);
}

void MonsterInfoView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("world", "back_monster"));
  UI->attackTxt.SetText(LocaleText(LocaleKey::World_normalMonster, KilledMonsterLevel() + 1));
  const std::string& stamina = Config::ResourceIds().StaminaId;
  UI->staminaIcon.InitWithRid(stamina);
  for (toolkit::Button* button : {&UI->attackBtn, &UI->attackTimesBtn, &UI->NormalattackBtn}) {
    UIButton::InitWithResource(*button, stamina);
  }
  if (const auto monster = ViewParam.GetAs<proto::WorldMonster>(kElementInfo)) {
    monsterId_ = monster->id;
    mid_ = monster->mid;
    endTime_ = monster->endTime;
    staminaLimit_ = OtherBuff::StaminaLimit();
    // SetUpMonster must come before RequestDetails, because the latter starts by refreshing the
    // stamina, and that divides by the staminaNeed_ set here. staminaLimit_ has to be known by
    // then too.
    SetUpMonster(*monster);
    RequestDetails();
  }
  const auto scene = Find<WorldSceneLogic>();
  // Outside the player's own kingdom these two buttons are greyed and take no touch. If no world
  // scene is found, they stay as they are.
  if (scene && !scene->InMyKingdom()) {
    for (toolkit::Button* button : {&UI->attackBtn, &UI->attackTimesBtn}) {
      button->SetTouchable(false);
      button->SetGrayed(true);
    }
  }
}

void MonsterInfoView::SetUpMonster(const proto::WorldMonster& monster) {
  level_ = monster.level;
  UIUitls::Set(UI->level, level_);
  // The level's outline is lighter than the lettering's usual one.
  UI->level.SetStrokeColor(UI->level.StrokeColor().WithAlpha(0.6f));
  const auto& unlocks = Config::WorldMonsterUnlockList();
  // A level beyond the unlock list gets no technology, which SetLock treats as open.
  unlockTech_ = level_ >= 1 && level_ <= unlocks.size() ? unlocks[level_ - 1]->UnlockTech : "";
  SetLock();
  const auto& row = Config::MonsterHash()[mid_];
  UI->monsterName.SetText(row->Name);
  std::string model = mid_;
  if (row->IsNormal == 1) {
    // A normal monster's model id is its own id less 1000, so "11005" shows the model "10005".
    model = std::to_string(ParseLong(mid_).value_or(0) - 1000);
    UI->normalDesc.SetText(row->Description);
  }
  UI->monsterModel.InitWithMid(model);
  staminaNeed_ = Need(mid_, level_);
  UI->attackCost.SetText(GameUtils::FormatThousandNumber(staminaNeed_));
  if (const auto levelRow = LevelRow(mid_, level_); levelRow && !levelRow->AwardPack.empty()) {
    std::vector<Ptr<proto::ThingInfo>> things;
    for (const auto& pack : FoldRewards(levelRow->AwardPack)) {
      things.push_back(MakeThing(pack->ThingId, pack->Number));
    }
    UI->rewardList.Show<UICommonReward>(
        this, things, [this](UICommonReward& cell, const Ptr<proto::ThingInfo>& thing) {
          cell.InitWithData(thing->tid, thing->number, false);
          // The id is captured by value, since the thing belongs to the list's data while the
          // click comes later.
          cell.onClick.Set(this, [this, &cell, tid = thing->tid] { ShowReward(cell, tid); });
        });
  }
}

// Runs at set-up and again on each technology change, so finishing the research while the screen
// is open lifts the lock. The page named "false" means not locked.
void MonsterInfoView::SetLock() {
  // A level that no technology opens is open.
  const auto technology = Data::TechnologyByTid(unlockTech_);
  UI->lockControl.Select(unlockTech_.empty() || (technology && technology->level > 0) ? "false"
                                                                                      : "true");
}

void MonsterInfoView::RefreshStamina() {
  const int current = WorldCommon::CurrentStamina();
  UI->staminaPb.SetProgress(current, staminaLimit_);
  if (const auto title = UI->staminaPb.TitleField())
    title->SetText(UIUitls::OfLimit(int64_t{current}, int64_t{staminaLimit_}));
  // Whole attacks only: 130 stamina at 25 each gives 5. With no cost the division is skipped and
  // the stamina itself serves as the count.
  affordable_ = staminaNeed_ > 0 ? current / staminaNeed_ : current;
  // A refresh caused by stamina regained over time leaves the multiplier the player chose; any
  // other refresh sets it to the most that can be afforded. The flag counts for one refresh, so it
  // is cleared right after.
  if (!recovering_) SetMultiplier(affordable_);
  recovering_ = false;
}

void MonsterInfoView::SetMultiplier(int times) {
  const bool few = affordable_ < 2;
  for (toolkit::Widget* widget : std::initializer_list<toolkit::Widget*>{
           &UI->attackTimesBtn, &UI->reduceBtn, &UI->addBtn, &UI->timesGp}) {
    widget->SetVisible(!few);
  }
  UI->gainStaminaButton.SetVisible(few);
  // Must return before the clamp, whose lower bound of 2 would exceed the upper one; std::clamp is
  // undefined for that. multiplier_ and its cost then keep their earlier values.
  if (few) return;
  // With 5 attacks affordable at 25 each, a request for 6 becomes 5 and costs 125, and a request
  // for 1 becomes 2. The plus and minus buttons rely on this and check no bounds themselves.
  multiplier_ = std::clamp(times, 2, affordable_);
  multipliedStamina_ = multiplier_ * staminaNeed_;
  UI->atkTimesLabel.SetText("x" + std::to_string(multiplier_));
  UI->attackTimesCost.SetText(GameUtils::FormatThousandNumber(multipliedStamina_));
}

void MonsterInfoView::RequestDetails() {
  // Stamina is known locally, so its bar and the attack buttons are ready before the server
  // answers.
  RefreshStamina();
  HandleProcess<proto::MonsterInfoResp>(MsgId::ID_MONSTER_INFO,
                                        proto::MonsterInfoReq{.monsterId = monsterId_},
                                        [this](const proto::MonsterInfoResp& reply) {
                                          if (!reply.monsterInfo) return;
                                          info_ = reply.monsterInfo;
                                          DrawDetails();
                                        });
}

void MonsterInfoView::DrawDetails() {
  const int now = GameUtils::NowUTC();
  const int lasts = Config::Constants().HuntBatterLastTime;
  // The combo lives for a fixed time after info_->time: with 300 seconds from 1000, it shows at
  // 1299 and is over at 1300.
  if (info_->huntTimes > 0 && now < info_->time + lasts) {
    UI->huntControl.Select("after");
    UI->huntTimesLabel.SetText(std::to_string(info_->huntTimes));
    const std::string bonus = ToText(ComboBonus(info_->huntTimes), "G");
    UI->bonusLabel.SetText(GameUtils::FormatPercent(bonus));
    // Fills the time left at once. It reads the page, so "after" must be selected first.
    TimeProgress();
  } else {
    UI->huntControl.Select("before");
  }
  const auto row = LevelRow(info_->mid, info_->level);
  const float health = row ? row->Health : 0;
  UI->healthPb.SetProgress(health - info_->loseHealth, health);
  if (const auto title = UI->healthPb.TitleField()) {
    title->SetText(
        GameUtils::FormatPercent(Format("{0:F2}", HealthPercent(health, info_->loseHealth))));
  }
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(info_->kingdom, info_->xy));
  UI->normalAttackCost.SetText(GameUtils::FormatThousandNumber(Need(info_->mid, info_->level)));
  const bool normal = IsNormal(info_->mid);
  UI->normalLevelBg.SetVisible(normal);
  UI->eliteLevelBg.SetVisible(!normal);
  UI->healthPb.SetVisible(!normal);
  UI->normalInfoGroup.SetVisible(normal);
  UI->eliteInfoGroup.SetVisible(!normal);
  UI->eliteButtons.SetVisible(!normal);
  UI->searchInfoGroup.SetVisible(normal);
  // What follows chooses between attack and search, which only a normal monster offers.
  if (!normal) return;
  // A player who has beaten level 4 may attack up to level 5; at level 6 the search button
  // replaces the attack button and the stamina group.
  const bool above = info_->level > KilledMonsterLevel() + 1;
  UI->searchBtn.SetVisible(above);
  UI->NormalattackBtn.SetVisible(!above);
  UI->staminaGroup.SetVisible(!above);
}

void MonsterInfoView::Handle() {
  UI->rewardList.GetScrollPane().onScrollEnd.Set(this, &MonsterInfoView::ShowDeferredReward);
  // Cost and multiplier are read on the click, not when the handler is set, so later stamina
  // changes count.
  UI->attackBtn.onClick.Set(this, [this] { Attack(staminaNeed_, 1); });
  UI->attackTimesBtn.onClick.Set(this, [this] { Attack(multipliedStamina_, multiplier_); });
  UI->NormalattackBtn.onClick.Set(this, [this] {
    // Attack checks info_ too, but only after the stamina. Checking here keeps a click before the
    // reply from raising a shortage message.
    if (info_) Attack(staminaNeed_, 1);
  });
  UI->reduceBtn.onClick.Set(this, [this] { SetMultiplier(multiplier_ - 1); });
  UI->addBtn.onClick.Set(this, [this] { SetMultiplier(multiplier_ + 1); });
  UI->addStaminaButton.onClick.Set(this, [this] { AddStamina(true); });
  UI->gainStaminaButton.onClick.Set(this, [this] { AddStamina(false); });
  UI->gotoButton.onClick.Set(this, [this] {
    const std::string type = AcademyCommon::FindTechnologyType(unlockTech_);
    if (type.empty()) return;
    UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, unlockTech_}});
  });
  UI->shareBtn.onClick.Set(this, [this] {
    if (!info_) return;
    OpenWindow(ViewId::CommonShareView,
               {{kShareType, proto::ChatType::LOCATION},
                {ChatCommon::kLocationMessage,
                 MakePtr(proto::LocationMessage{.xy = info_->xy,
                                                .kingdom = info_->kingdom,
                                                .mapType = proto::MapType::MAP_TYPE_MONSTER,
                                                .level = info_->level,
                                                .configId = info_->mid})}});
  });
  UI->collectBtn.onClick.Set(this, [this] {
    if (!info_) return;
    OpenWindow(ViewId::BookmarkView, {{kKingdom, info_->kingdom},
                                      {kXy, info_->xy},
                                      {kTitle, Format("{0} {1}", Config::MonsterHash()[mid_]->Name,
                                                      GameUtils::FormatLevel(info_->level))}});
  });
  UI->atkTimesIcon.onClick.Set(
      this, [this] { PopupV(PopupKey::Monster_atkTimesTips, UI->atkTimesIcon); });
  UI->descTip.onClick.Set(
      this, [this] { PlainPopupV(Config::MonsterHash()[mid_]->Description, UI->descTip); });
  UI->staminaIcon.onClick.Set(this, [this] {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(Config::ResourceIds().StaminaId),
           UI->staminaIcon);
  });
  UI->searchBtn.onClick.Set(this, [this] {
    // The search is for normal monsters only and aims at the level just above the highest one
    // beaten, not at the level on screen.
    if (!info_ || !IsNormal(info_->mid)) return;
    Ptr<const config::SearchMapType> row;
    for (const auto& one : Config::SearchMapTypeList()) {
      // Takes the first row marked for normal monsters; later ones are ignored.
      if (!row && one->NormalMonster == 1) row = one;
    }
    const int level = KilledMonsterLevel() + 1;
    CloseCurrent();
    SendCommand(CommandType::SEARCH_STH_IN_WORLD, {{kMapType, row}, {kSearchLevel, level}});
  });
}

void MonsterInfoView::ShowReward(toolkit::Widget& cell, const std::string& tid) {
  auto& list = UI->rewardList;
  auto& pane = list.GetScrollPane();
  // Wholly in view: the pane's own test also takes a cell that only shows in part.
  const float left = cell.LocalToGlobal({0, 0}).x, right = cell.LocalToGlobal({cell.Width(), 0}).x;
  const float start = list.LocalToGlobal({0, 0}).x, end = list.LocalToGlobal({list.Width(), 0}).x;
  const bool whole = std::min(left, right) >= std::min(start, end) - 0.5f &&
                     std::max(left, right) <= std::max(start, end) + 0.5f;
  // A list that cannot scroll sideways shows the pop-up right away, even for a cut cell, as there
  // is nothing to wait for.
  if (whole || !pane.Scrolls(0)) return ShowThingInfo(cell, tid);
  // The scroll's end always follows, even when the list cannot move any further.
  deferredCell_ = &cell;
  deferredTid_ = tid;
  // Touch stays off until ShowDeferredReward turns it on again, so no second tap can replace the
  // waiting cell during the scroll. The cell and id are stored before the scroll starts, because
  // its end handler reads them.
  UI->rewardList.SetTouchable(false);
  pane.ScrollToView(cell, true);
}

void MonsterInfoView::ShowDeferredReward() {
  // The handler also runs when the player scrolls the list by hand; with no cell waiting there is
  // nothing to show. The pointer is cleared before the pop-up, so each tap shows it once.
  if (!deferredCell_) return;
  toolkit::Widget& cell = *deferredCell_;
  deferredCell_ = nullptr;
  UI->rewardList.SetTouchable(true);
  ShowThingInfo(cell, deferredTid_);
}

void MonsterInfoView::AddStamina(bool checkFull) {
  // The plus button refuses when stamina is already at its limit. The gain button, shown when
  // fewer than two attacks are affordable, skips this test and goes straight to the purchase.
  if (checkFull && WorldCommon::CurrentStamina() >= staminaLimit_) {
    return Tips(MessageKey::MonsterInfo_staminaMax, TIPSICON::ALERT);
  }
  UICommon::OpenQuickBuyView(Config::ResourceIds().StaminaId, staminaLimit_,
                             BackgroundOption::WINDOW);
}

void MonsterInfoView::Attack(int stamina, int times) {
  // The stamina is read afresh, as it may have changed since the buttons were drawn. A shortage
  // reports the error and points at the button that adds stamina.
  if (WorldCommon::CurrentStamina() < stamina) {
    ReportNetError(RetCode::STAMINA_SHORTAGE);
    return Finger(UI->addStaminaButton, Direct::UP);
  }
  if (!info_) return;
  if (!TroopsCommon::CheckTroopsQueueAndFaraway(info_->xy)) return;
  // The parameters are gathered before the view closes, since they come from its own ViewParam and
  // endTime_. A single attack passes 1 as kHuntDmgBoost, a multiplied one its multiplier.
  const Params march{{kKingdom, ViewParam.Get(kKingdom)},
                     {kTargetXy, ViewParam.Get(kXy)},
                     {kTask, Task::TASK_ATTACK_MONSTER},
                     {kTargetMapType, static_cast<int32_t>(MAP_TYPE::MONSTER)},
                     {kMonsterEndTime, endTime_},
                     {kHuntDmgBoost, times}};
  CloseCurrent();
  OpenFull(ViewId::MarchView, march);
}

void MonsterInfoView::HandleDataChange(DataType type) {
  // recovering_ is not set on this path, so spending or buying stamina moves the multiplier to the
  // new maximum.
  if (type == DataType::USER_RESOURCE) RefreshStamina();
  if (type == DataType::TECHNOLOGYS) SetLock();
  BaseView::HandleDataChange(type);
}

void MonsterInfoView::TimeProgress() {
  const auto resource = Data::UserResource();
  // Below the limit and past the recovery time, the stamina is drawn anew. recovering_ must be set
  // before the refresh, which reads and then clears it.
  if (WorldCommon::CurrentStamina() < staminaLimit_ && resource &&
      resource->staminaRecoverTime < GameUtils::NowUTC()) {
    recovering_ = true;
    RefreshStamina();
  }
  if (!info_ || !UI->huntControl.Is("after")) return;
  const int left = info_->time + Config::Constants().HuntBatterLastTime - GameUtils::NowUTC();
  // Once the combo runs out, the page changes to "before", and the check above ends later calls
  // early.
  if (left < 1) return UI->huntControl.Select("before");
  UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void BarbarianInfoView::BeforeData() {
  camp_ = ViewParam.GetAs<proto::WorldBarbarian>(kElementInfo);
}

void BarbarianInfoView::SetData() {
  if (!camp_) return;
  UI->dialogTitleLabel.SetText(Format("{0} {1}", LocaleText(LocaleKey::Common_barbarian),
                                      GameUtils::FormatLevel(camp_->level)));
  UI->mapIcon.InitWithMap(MAP_TYPE::BARBARIAN);
  HandleProcess<proto::BarbarianInfoResp>(
      MsgId::ID_BARBARIAN_INFO, proto::BarbarianInfoReq{.barbarianId = camp_->id},
      [this](const proto::BarbarianInfoResp& reply) {
        if (!reply.barbarianInfo) return;
        UI->locationLabel.SetText(
            GameUtils::xy2StringKingdom(reply.barbarianInfo->kingdom, reply.barbarianInfo->xy));
        UIUitls::Set(UI->powerLabel, reply.barbarianInfo->power);
        // The end time comes from the map's record but is stored only now, so the countdown cannot
        // run, or close the window, before the reply has arrived.
        endTime_ = camp_->endTime;
        TimeProgress();
      });
}

void BarbarianInfoView::TimeProgress() {
  // Zero means that no end time is known yet; without this test the window would count as expired
  // and close at once.
  if (endTime_ <= 0) return;
  const int left = endTime_ - GameUtils::NowUTC();
  if (left < 1) return CloseCurrent();
  UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

}  // namespace torvane::world

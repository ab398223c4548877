/*
 * Shows how a soldier kind measures up to the other kinds of its type and lets the player dismiss
 * some of those owned. BeforeData fills what the config tables tell, SetData what the player's own
 * record tells. The slider's callback keeps dismissCount_ current, and Dismiss turns it into a
 * question and then a command. The barracks' list is hidden on opening and shown again in OnClose.
 */
#include "military/soldier_detail_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/indexes.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "military/barracks_view.h"
#include "military/param_keys.h"
#include "proto/military_records.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"

namespace torvane::military {
namespace {

constexpr float kStarSize = 34;

void ShowAttribute(toolkit::ProgressBar& bar, float value, float best) {
  bar.SetMax(best);
  bar.SetValue(value);
}

// Empty when the opener is some other view, so both callers test the result.
Ref<BarracksView> AsBarracks(const Ref<IView>& view) { return view.As<BarracksView>(); }

}  // namespace

void SoldierDetailView::BeforeData() {
  sid_ = ViewParam.Get(kSid);
  parent_ = ViewParam.Get(kBarracksView);
  if (const auto barracks = AsBarracks(parent_)) barracks->SoldierListVisible(false);
  const auto& soldier = *Config::SoldierHash()[sid_];
  // The width grows by one star's size: 3 stars make 102 by 34.
  UI->starCom.SetSize({kStarSize * static_cast<float>(soldier.Star), kStarSize});
  UI->nameLabel.SetText(soldier.Name);
  UI->powerLabel.SetText(GameUtils::FormatThousandNumber(soldier.Power));
  UI->loadLabel.SetText(ToText(soldier.Carry, "#,##0.#"));
  float attack = 0, defence = 0, health = 0, speed = 0;
  // Each maximum is taken on its own, so the four may come from different kinds. With attacks of
  // 40 and 55 in the type, the weaker kind's bar shows 40 out of 55.
  for (const auto& each : Config::Indexes().soldierTypeDict[soldier.Type]) {
    attack = std::max(attack, each->Attack);
    defence = std::max(defence, each->Defence);
    health = std::max(health, each->Health);
    speed = std::max(speed, each->Speed);
  }
  ShowAttribute(UI->atkProgress, soldier.Attack, attack);
  ShowAttribute(UI->defProgress, soldier.Defence, defence);
  ShowAttribute(UI->hpProgress, soldier.Health, health);
  ShowAttribute(UI->speedProgress, soldier.Speed, speed);
  UI->soldierModel.InitWithSid(sid_);
}

void SoldierDetailView::SetData() {
  const auto own = Data::SoldierBySid(sid_);
  // With none owned, neither the owned count nor the slider is set up.
  if (!own || own->count < 1) return UI->dissmionFlag.Select("none");
  soldierId_ = own->id;
  UI->dissmionFlag.Select("dissmion");
  UI->ownLabel.SetText(
      LocaleText(LocaleKey::Common_have, GameUtils::FormatThousandNumber(own->count)));
  // Cleared so that a number picked against an earlier owned count does not carry over.
  dismissCount_ = 0;
  UI->numberSlider.Init(own->count, 0, 0,
                        {this, [this] { dismissCount_ = UI->numberSlider.Number(); }}, true, 60);
}

void SoldierDetailView::Handle() {
  UI->dissmionButton.onClick.Set(this, &SoldierDetailView::Dismiss);
}

void SoldierDetailView::Dismiss() {
  if (dismissCount_ < 1) return ReportNetError(RetCode::NUMBER_NOT_SELECT);
  // Widened before multiplying: 500,000 soldiers of power 5,000 make 2,500,000,000, more than a
  // 32-bit int holds.
  const int64_t power = int64_t{dismissCount_} * Config::SoldierHash()[sid_]->Power;
  // Captured by value, so the command carries the number that the question named, even if
  // dismissCount_ changes meanwhile.
  const Params params{{kSoldierId, soldierId_}, {kNumber, dismissCount_}};
  PlainConfirm(CountedText(MessageKey::SoldierDetail_dismiss, dismissCount_,
                           GameUtils::FormatThousandNumber(dismissCount_),
                           GameUtils::FormatThousandNumber(power)),
               {this, [params] { SendCommand(CommandType::DISMISS_SOLDIER, params); }});
}

void SoldierDetailView::OnClose() {
  IView::OnClose();
  if (const auto barracks = AsBarracks(parent_)) barracks->SoldierListVisible(true);
}

}  // namespace torvane::military

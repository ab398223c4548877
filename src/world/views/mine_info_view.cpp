/*
 * Fills the mine window in two steps: the map's record gives the title, icon, configured amount
 * and the gatherer's page at once, then the server's reply fills the rest through Draw. Draw works
 * out what the reserve was when the current gathering began and how much the troop can carry;
 * Update and TimeProgress both derive the gathered amount anew from the clock and the troop's
 * start time, so no running total is kept. Both do nothing until the reply has set info_, and
 * TimeProgress ends the count or closes the window.
 */
#include "world/views/mine_info_view.h"

#include <algorithm>
#include <set>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/loop.h"
#include "proto/military_records.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "rules/map_type.h"
#include "rules/things.h"
#include "ui/connection.h"
#include "ui/views.h"
#include "world/param_keys.h"

namespace torvane::world {

std::string MineInfoView::DropNames(const std::string& resourceId) {
  std::string names;
  std::set<std::string> seen;
  for (const auto& row : Config::WorldResourceDropHashList()[resourceId]) {
    // The failed insert marks a repeat, so drops A, B, A give "A, B" in table order.
    if (row->Jewelry.empty() || !seen.insert(row->Jewelry).second) continue;
    if (!names.empty()) names += ", ";
    names += "[color=#10aa00]" + Config::GoodsHash()[row->Jewelry]->Name + "[/color]";
  }
  return names;
}

bool MineInfoView::IsDiamondMine() const {
  return mine_ && mine_->resourceId == Config::ResourceIds().DiamondId;
}

void MineInfoView::BeforeData() { mine_ = ViewParam.GetAs<proto::WorldMine>(kElementInfo); }

void MineInfoView::SetData() {
  if (!mine_) return;
  UI->dialogTitleLabel.SetText(Format("{0} {1}",
                                      Config::WorldResourceNameHash()[mine_->resourceId]->Name,
                                      GameUtils::FormatLevel(mine_->level)));
  UI->resMapIcon.InitWithMap(MAP_TYPE::MINE, mine_->resourceId);
  const auto& rows = Config::WorldResourceHashList()[mine_->resourceId];
  // Levels start at 1 and rows at 0, so level 3 reads rows[2]; a level outside the table counts as
  // an amount of 0.
  configured_ = mine_->level >= 1 && mine_->level <= static_cast<int>(rows.size())
                    ? rows[mine_->level - 1]->Number
                    : 0;
  const int64_t uid = mine_->collectingUid;
  UI->typeControl.Select(uid == 0 ? "none" : uid == Data::User()->uid ? "self" : "other");
  HandleProcess<proto::MineInfoResp>(MsgId::ID_MINE_INFO, proto::MineInfoReq{.mineId = mine_->id},
                                     [this](const proto::MineInfoResp& reply) {
                                       if (!reply.mineInfo) return;
                                       info_ = reply.mineInfo;
                                       Draw();
                                     });
}

void MineInfoView::Draw() {
  if (const std::string drops = DropNames(mine_->resourceId); !drops.empty()) {
    UI->descTxt.SetText(LocaleText(LocaleKey::WorldMine_drops, drops));
  } else if (IsDiamondMine()) {
    UI->descTxt.SetText(LocaleText(LocaleKey::MineInfo_diamondMine));
  }
  initial_ = configured_ - info_->collectedNumber;
  // Load and reserve differ in unit for diamonds: with a rate of 100, a reserve of 50 is a load of
  // 5000. Everything compared with gathered or carry_ must use the load figure.
  initialLoad_ = IsDiamondMine() ? initial_ * Config::Constants().DiamondCarryRate : initial_;
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(info_->kingdom, info_->xy));
  if (UI->typeControl.Is("none")) {
    UI->userName.SetText(LocaleText(LocaleKey::Common_none));
    UI->reserveLabel.SetText(GameUtils::FormatThousandNumber(initial_));
    counting_ = false;
    return;
  }
  UI->userName.SetText(GameUtils::UserNameInfo("", info_->unionTag, info_->name));
  const auto troop = Data::TroopsById(info_->troopsId);
  endTime_ = troop ? troop->endTime : 0;
  carry_ = info_->carry;
  const int gathered = info_->collectSpeed * (GameUtils::NowUTC() - info_->troopsStartTime);
  // All three must hold for the reserve to run: something left in the mine, room in the troop, and
  // a positive speed, which also keeps the division below from dividing by zero.
  counting_ = initialLoad_ - gathered >= 1 && gathered < carry_ && info_->collectSpeed > 0;
  countLeft_ =
      counting_ ? static_cast<float>(initialLoad_) / static_cast<float>(info_->collectSpeed) : 0;
  Update();
  TimeProgress();
}

int MineInfoView::Gathered() const {
  // Milliseconds let the figure move between whole seconds, unlike the second-based sums in Draw
  // and TimeProgress. The start time is widened to 64 bits before the multiplication, which would
  // overflow an int.
  const float gathered =
      static_cast<float>(info_->collectSpeed) *
      static_cast<float>(GameUtils::NowMillUTC() - int64_t{info_->troopsStartTime} * 1000) / 1000.f;
  return std::clamp(static_cast<int>(gathered), 0, carry_);
}

int MineInfoView::Shown(int gathered) const {
  // Turns load back into reserve units, rounding down: with a reserve of 50, a rate of 100 and 250
  // gathered, 48 is shown. The max guards against a rate of zero.
  return initial_ - (IsDiamondMine() ? gathered / std::max(1, Config::Constants().DiamondCarryRate)
                                     : gathered);
}

void MineInfoView::Update() {
  if (!counting_ || !info_) return;
  countLeft_ -= engine::Time::DeltaTime();
  if (countLeft_ < 0) counting_ = false;
  const int gathered = Gathered();
  UI->reserveLabel.SetText(GameUtils::FormatThousandNumber(Shown(gathered)));
  if (!UI->typeControl.Is("self")) return;
  const std::string done = GameUtils::FormatThousandNumber(gathered);
  const std::string load = GameUtils::FormatThousandNumber(carry_);
  UI->carryLabel.SetText(GameUtils::FormatPair(done, load));
}

void MineInfoView::TimeProgress() {
  if (!info_ || UI->typeControl.Is("none")) return;
  const int now = GameUtils::NowUTC();
  if (UI->typeControl.Is("self") && endTime_ - now > 0) {
    UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(endTime_ - now));
  }
  const int gathered = std::min(carry_, info_->collectSpeed * (now - info_->troopsStartTime));
  // Tested before the full load, so a troop that fills up by taking the last unit closes the
  // window instead of showing an empty mine.
  if (initialLoad_ - gathered < 1) return CloseCurrent();
  if (gathered < carry_) return;
  // The troop is full: it leaves, and the rest stays in the mine.
  counting_ = false;
  // Selecting "none" also makes later calls return at the top, so this change happens once.
  UI->typeControl.Select("none");
  UI->userName.SetText(LocaleText(LocaleKey::Common_none));
  UI->reserveLabel.SetText(GameUtils::FormatThousandNumber(Shown(gathered)));
}

}  // namespace torvane::world

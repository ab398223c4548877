/*
 * Shows what sending a scout to a tile takes, then sends it. BeforeData copies the window's
 * parameters into fields; SetData shows the place and march time at once and asks the server for
 * the cost. The reply fills crystal_, which Scout compares with the city's balance before it
 * passes the window's own parameters on as a command.
 */
#include "world/views/scout_view.h"

#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/march.h"
#include "proto/msg_id.h"
#include "rules/map_type.h"
#include "rules/troops_common.h"
#include "ui/connection.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/world_checks.h"

namespace torvane::world {

void ScoutView::BeforeData() {
  const auto args = ReadArgs<Args>();
  targetXy_ = args.targetXy;
  kingdom_ = args.kingdom;
  targetMapType_ = args.targetMapType;
  militaryAct_ = args.militaryAct;
  UIButton::InitWithResource(UI->scoutButton, Config::ResourceIds().CrystalId);
}

void ScoutView::SetData() {
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(kingdom_, targetXy_));
  // Without a kind the tile is taken as a city, the most that a scout is sent to.
  const auto kind = static_cast<MAP_TYPE>(targetMapType_ >= 0 ? targetMapType_ : 0);
  const float distance = TroopsCommon::CalcMarchingDistance(kind, Data::City()->xy, targetXy_);
  const int seconds = TroopsCommon::CalcTroopsMarchTime({}, TroopsCommon::Task::TASK_SCOUT,
                                                        distance, "", "", false);
  UI->troopsTimeLabel.SetText(GameUtils::FormatLeftTime(seconds));
  // A zero stands on the button until the reply below brings the real cost.
  UI->costLabel.SetText("0");
  HandleProcess<proto::ScoutNeedCrystalResp>(
      MsgId::ID_SCOUT_NEED_CRYSTAL,
      proto::ScoutNeedCrystalReq{.targetXy = targetXy_, .kingdom = kingdom_},
      [this](const proto::ScoutNeedCrystalResp& reply) {
        crystal_ = reply.crystal;
        UI->costLabel.SetText(GameUtils::FormatThousandNumber(crystal_));
      });
}

void ScoutView::Handle() { UI->scoutButton.onClick.Set(this, &ScoutView::Scout); }

void ScoutView::Scout() {
  if (Data::City()->crystal < crystal_) return ReportNetError(RetCode::CRYSTAL_SHORTAGE);
  // Both must hold for the question to come up: a scouting that is no act of war, or a city whose
  // protection has run out, goes straight to the command.
  if (militaryAct_ && GameUtils::NowUTC() < Data::City()->protectEndTime) {
    // The parameters are copied into the callback because it runs later, once the player has
    // agreed, and so doesn't read them from the view.
    const Params bag = ViewParam;
    return WorldCommon::ConfirmBreakProtect({this, [bag] {
                                               SendCommand(CommandType::SCOUT, bag);
                                               CloseAll();
                                             }});
  }
  SendCommand(CommandType::SCOUT, ViewParam);
}

}  // namespace torvane::world

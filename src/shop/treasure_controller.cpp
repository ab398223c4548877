/*
 * Turns commands into server requests, first refusing some that the player's data and the config
 * tables already show to be impossible. Register ties each CommandType to a method, which reads
 * its ids from Params and sends them through HandleProcess with a handler for the reply. That
 * reply moves the screens on: a fusion switches the warehouse screen's tab and opens the found
 * treasure's window, a speed-up with goods closes the batch window, and an upgrade shows its
 * outcome as a tip.
 */
#include "shop/treasure_controller.h"

#include "base/log.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "proto/common.h"
#include "proto/item_records.h"
#include "proto/treasure.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "shop/param_keys.h"
#include "shop/treasure_view.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {

namespace WarehouseCommon {

// Level 1 is rows[0], so level 3 reads rows[2]. A level below 1 or past the table's end gives 0,
// and FuseTreasureFunc then reports a full queue even with no treasure waiting, since 0 >= 0.
int TotalTreasureQueues() {
  const int level = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().WarehouseId);
  const auto& rows = Config::WarehouseUpgradeList();
  if (level < 1 || level > rows.size()) return 0;
  return rows[level - 1]->TreasureQueueNum;
}

}  // namespace WarehouseCommon

void WarehouseController::Register() {
  RegisterCommand(CommandType::FUSE_TREASURE, &WarehouseController::FuseTreasureFunc);
  RegisterCommand(CommandType::SPEED_UP_DIG_TREASURE, &WarehouseController::SpeedUpDigTreasureFunc);
  RegisterCommand(CommandType::SPEED_UP_DIG_TREASURE_WITH_BUY,
                  &WarehouseController::SpeedUpDigTreasureWithBuyFunc);
}

void WarehouseController::FuseTreasureFunc(const Params& params) {
  if (static_cast<int>(Data::Treasures().size()) >= WarehouseCommon::TotalTreasureQueues()) {
    Tips(MessageKey::Treasure_queueFull, TIPSICON::NORMAL);
    if (const auto view = GetCurrentView<shop::TreasureView>()) view->ShowFinger();
    return;
  }
  const int64_t fragmentId = params.Get(kFragmentId);
  const auto fragment = Data::TreasureFragmentById(fragmentId);
  // The null test comes first because the config row is looked up by the fragment's tid. With 10
  // needed, 9 held is a shortage and 10 goes on to the server.
  if (!fragment || fragment->number < Config::TreasureHash()[fragment->tid]->FragmentNumber) {
    return ReportNetError(RetCode::TREASURE_FRAGMENT_SHORTAGE);
  }
  HandleProcess<proto::FuseTreasureResp>(
      MsgId::ID_FUSE_TREASURE, proto::FuseTreasureReq{.fragmentId = fragmentId},
      [](const proto::FuseTreasureResp& reply) {
        if (!reply.treasure) return;
        // The player may have left the warehouse while the request was under way, so the tab
        // change depends on the view; the sound and the window below do not.
        if (const auto view = GetCurrentView<shop::TreasureView>();
            view && view->IsViewAvailable()) {
          view->GotoTab2AndPlayAnimation();
        }
        MusicUtils::PlaySound("fuse_treasure_succ", 1);
        // What was found, where it lies and how long it waits there, with the way to it.
        OpenWindow(ViewId::GainTreasureView, {{shop::kTreasure, reply.treasure}});
      });
}

void WarehouseController::SpeedUpDigTreasureFunc(const Params& params) {
  const int64_t troopsId = params.Get(kTroopsId), goodsId = params.Get(kGoodsId);
  if (goodsId < 1 || troopsId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_DIG_TREASURE,
      proto::SpeedUpDigTreasureReq{
          .troopsId = troopsId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [] { CloseIfCurrent({ViewId::BatchUseView}); });
}

void WarehouseController::SpeedUpDigTreasureWithBuyFunc(const Params& params) {
  const int64_t troopsId = params.Get(kTroopsId);
  const std::string sid = params.Get(kSid);
  if (troopsId < 1) return LogDebug("error");
  const auto row = Config::ShopHash()[sid];
  // The price is checked against the purse it is paid from: measured against diamonds, a row
  // priced in gold diamonds would turn away a player who holds the gold. Only a price in diamonds
  // is checked here, as every other queue's buy-and-speed-up does; the server refuses the rest.
  const auto& diamond = Config::ResourceIds().DiamondId;
  // A ResourceId that is empty or only blanks counts as diamonds too, so such a row gets the same
  // purse check.
  const bool inDiamonds =
      row->ResourceId.find_first_not_of(" \t") == std::string::npos || row->ResourceId == diamond;
  if (inDiamonds && Data::User()->diamond < row->Price) {
    return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  }
  // The request is sent from the callback given to the confirmation. It holds copies of the ids,
  // because params is only a reference to the caller's object.
  UICommon::CheckCostConfirm(
      CostConfirmType::BUY, row->Price,
      {this,
       [this, troopsId, sid] {
         HandleProcess<proto::CommonResp>(
             MsgId::ID_SPEED_UP_DIG_TREASURE_WITH_BUY,
             proto::SpeedUpDigTreasureWithBuyReq{.troopsId = troopsId, .sid = sid}, [] {});
       }},
      row->ResourceId);
}

void TreasureController::Register() {
  RegisterCommand(CommandType::UPGRADE_TREASURE, &TreasureController::UpgradeTreasure);
}

void TreasureController::UpgradeTreasure(const Params& params) {
  HandleProcess<proto::UpgradeTreasureResp>(
      MsgId::ID_UPGRADE_TREASURE, proto::UpgradeTreasureReq{.fragmentId = params.Get(kFragmentId)},
      [](const proto::UpgradeTreasureResp& reply) {
        // An upgrade that did not succeed still arrives as an ordinary reply, told apart by this
        // flag alone.
        if (reply.sucess)
          return PlainTips(LocaleText(LocaleKey::Treasure_success), TIPSICON::GOODS);
        PlainTips(LocaleText(LocaleKey::Treasure_fail), TIPSICON::NORMAL);
      });
}

}  // namespace torvane

// The player's goods commands: buying in the diamond and alliance shops, using, buying and using at
// once, opening a chest of choice and supplying a resource from several packs.
//
//   SendCommand(CommandType::DIRECT_USE_GOODS, {{kGoodsId, stack->id}, {kNumber, 3}});
//
// Each checks what the client can, asks where the rules say so, sends one request and, on success,
// closes the dialog that it came from and tells the player.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "config/tables/items.h"
#include "proto/common.h"
#include "ui/base_controller.h"

namespace torvane {

class BagController : public BaseController {
 public:
  static void Register();

  void BuyGoodsFunc(const Params& params);
  void DirectUseGoodsFunc(const Params& params);
  void BuyAndDirectUseGoodsFunc(const Params& params);
  void BuyGoodsFromUnionFunc(const Params& params);
  void OpenOptionalChestFunc(const Params& params);
  void FuseThingFunc(const Params& params);
  void SmartUseResGoodsFunc(const Params& params);

  // Whether the goods may be used now; if not, the player has been told why.
  static bool CheckGoodsPreConds(const std::string& gid);
  // The warning to confirm before using that many, if any.
  static std::optional<std::string> CheckUseGoodsConfirm(const std::string& gid, int number);
  // Shows what the opened chests gave.
  static void UseChestGoodsCallback(const proto::ThingsResp& resp, const config::Goods& goods,
                                    int useGoodsNumber);
};

}  // namespace torvane

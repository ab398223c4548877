// Goods, for the handlers that spend them on something of their own.
//
//   player.SpeedUpJob(*building, UseSpeedUp(player, req.goodsId, req.number, "buildSpeedup"));
//   player.SpeedUpJob(*building, BuySpeedUp(player, req.sid, "buildSpeedup"));
//
// Each refuses the request when the goods are missing, too dear or of the wrong kind.
#pragma once

#include "config/tables/items.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// Takes that many from a stack of the bag, and gives their row.
Ptr<const config::Goods> TakeGoods(Player& player, int64_t goodsId, int number);
// The offer whose price the client quotes for goods bought on the spot, as a summon buys its own:
// the first row of the quick shop that sells them, is in its window and is not sold out.
Ptr<const config::Shop> QuotedOffer(Player& player, std::string_view gid);
// Pays for that many packs of a shop's offer and counts them against its limits; gives nothing.
Ptr<const config::Shop> PayForOffer(Player& player, const std::string& sid, int number);

// These give the goods' effect: seconds, or for a march the per cent that they take off. The
// general "speedup" goods also serve building, research, training and healing.
int64_t UseSpeedUp(Player& player, int64_t goodsId, int number, std::string_view speedType);
int64_t BuySpeedUp(Player& player, const std::string& sid, std::string_view speedType);

// Gives the contents of a treasure pack: every certain row, and one of each group by chance.
void OpenPack(Player& player, const std::string& packId);

}  // namespace torvane::sandbox

// The parameters that only the shop's own views and commands read.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "proto/fwd.h"

namespace torvane {

inline constexpr ParamKey<int32_t> kFuseNumber{"fuseNumber"};
inline constexpr ParamKey<std::string> kTip{"tip"};
inline constexpr ParamKey<int32_t> kDiamondNum{"diamondNum"};
inline constexpr ParamKey<std::string> kBasicInterestId{"basicInterestId"};
inline constexpr ParamKey<int64_t> kMarketId{"marketId"};
inline constexpr ParamKey<bool> kMarketLock{"lock"};
inline constexpr ParamKey<bool> kUseDiamond{"useDiamond"};
// The world map's element that a window is about.
inline constexpr ParamKey<Params::Value> kElementInfo{"elementInfo"};

namespace shop {
// A treasure of the player's that waits on the map.
inline constexpr ParamKey<Ptr<proto::Treasure>> kTreasure{"treasure"};
// The castle level whose fund award is claimed, as the event's award id.
inline constexpr ParamKey<std::string> kAwardId{"awardId"};

// A thing and its number, as a custom pack lists what the player chose.
struct IDAndValue {
  std::string tid;
  int count = 0;
};
}  // namespace shop

// A verified purchase's bag, beyond what the payment put in it.
inline constexpr ParamKey<std::vector<shop::IDAndValue>> kDiyPurchaseThings{"diyPurchase_things"};
inline constexpr ParamKey<Ptr<proto::DiyPurchase>> kDiyPurchase{"diyPurchase"};
inline constexpr ParamKey<bool> kGiveExtraDiamond{"giveExtraDiamond"};
inline constexpr ParamKey<bool> kFirstPurchase{"firstPurchase"};
inline constexpr ParamKey<std::vector<Ptr<proto::Store>>> kStores{"stores"};

}  // namespace torvane

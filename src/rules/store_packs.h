// The packs that the player may buy for real money now, and the two that the main screens show.
//
//   auto& packs = Inst<StorePacks>();
//   packs.Reset(reply.stores);
//   if (const auto pack = packs.PickRecommended()) icon.InitWithPurchaseGroupId(pack->GroupId);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/registry.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

// One pack. It runs to a fixed end, along a countdown that repeats, or for ever.
class ShopData {
 public:
  explicit ShopData(const proto::Store& store);

  // A copy whose countdown ends a second later, without the new mark and the limit.
  Ptr<ShopData> Clone() const;
  // Takes the group, key, end and diamond flag of a newer record of the same pack.
  void UpdateValue(const proto::Store& store);

  // Starts the next period of a countdown that has run out.
  int LeftTime();
  bool ValidForever() const { return validForever_; }
  bool NeedRemove() { return !validForever_ && LeftTime() <= 0; }

  std::string GroupId;
  std::string PurchaseKey;
  bool NoExtraDiamond = false;
  bool IsNew = false;
  int PurchaseLimit = 0;
  bool ShowLeftTime = false;

 private:
  int endTime_ = 0;          // 0 for no fixed end.
  int oriCountDown_ = 0;     // The countdown's period.
  int64_t fakeEndtime_ = 0;  // The end of the present period.
  bool validForever_ = false;
};

class StorePacks {
 public:
  // Replaces the list with the server's, without the packs of unknown groups.
  void Reset(const Records<proto::Store>& stores);
  // With `reorder`, before the first pack of a lower order number; else at the end.
  void AddItem2ShopDataList(const Ptr<ShopData>& shopData, bool reorder);
  // Drops what has expired.
  void ShopDataListTimeTick();

  // Draws a pack that is no triggered offer, never the same place twice running while there is a
  // choice, and makes it RecommendShopIcon. With nothing to draw, gives null and changes nothing.
  Ptr<ShopData> PickRecommended();
  // Makes the first live triggered offer, or null, TrigShopIcon.
  Ptr<ShopData> PickTriggered();

  // In display order; nothing until the first list has come.
  std::optional<std::vector<Ptr<ShopData>>> ShopDataList;
  Ptr<ShopData> RecommendShopIcon;
  Ptr<ShopData> TrigShopIcon;

 private:
  std::vector<Ptr<ShopData>> LivePacks(bool triggered) const;

  int lastShopIconIndex_ = 0;
};

}  // namespace torvane

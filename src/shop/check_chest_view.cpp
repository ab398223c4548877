/*
 * Fills the window that lists what a chest or pack contains. The id comes in as a view parameter:
 * one found among the purchase groups is laid out from the group's first purchase, and any other
 * is read as goods with treasure pack rows. Both paths end in the same reward list, whose cells
 * format one thing or currency and reset what an earlier use of the cell left behind. A cell whose
 * thing is itself a pack opens this view again with that thing's id. The armour suit found while
 * the goods are read is kept for the forge button.
 */
#include "shop/check_chest_view.h"

#include <map>
#include <set>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "rules/things.h"
#include "shop/param_keys.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {
namespace {

inline constexpr ParamKey<std::string> kSuitId{"suitid"};
inline constexpr ParamKey<std::string> kSuitQuality{"suitquality"};

// While this is false, gold diamonds are shown as ordinary ones, and a base and an extra amount
// share one text.
bool GivesGoldDiamonds() { return Config::Constants().PurchaseGiveGoldDiamond == 1; }

// Asked for plain things too, so an id without rows has to come back as an empty list.
bool IsPack(const std::string& tid) { return !Config::TreasurePackHashList()[tid].empty(); }

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

}  // namespace

void UICommonIcon::InitWithTid(const std::string& tid) {
  iconState.Select("goods");
  thingIcon.InitWithTid(tid);
  // The Valentine's box has an animation of its own.
  if (IsPack(tid) && tid == "30500013") {
    _vorleWarpper =
        VorleManager::AddVorle2UI(vorleHolder, "Vorles/SpecialGoods/ValentineBox", Vector3(50),
                                  Vector3(35.3f, -32.9f, 0), "ValentineBox");
  } else if (_vorleWarpper) {
    // The icon may have shown the box before; its animation is kept and only hidden.
    _vorleWarpper->SetActive(false);
  }
  // The id is copied because the handler outlives the argument. Stopping the event keeps a click
  // on the icon from also reaching the reward item, which may open an inner pack.
  thingIcon.onClick.Set(this, [this, tid](toolkit::EventContext& event) {
    event.StopPropagation();
    ShowThingInfo(thingIcon, tid);
  });
}

void UICommonIcon::InitWithRid(const std::string& rid) {
  iconState.Select("res");
  resIcon.InitWithRid(rid);
  // Whatever it shows, the tip tells of diamonds, which the pack's currency is.
  resIcon.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    ShowThingInfo(resIcon, Config::ResourceIds().DiamondId);
  });
}

// Writes to the brown or the white pair of texts, matching the font state. The two-amount diamond
// layout is switched off first, since InitData may have left it on in this cell.
void UIRewardItem::SetData(const std::string& tid, int count, bool window, bool isTreasurePack) {
  hasNormalDiamond.Select("false");
  fontState.Select(window ? "brown" : "white");
  if (window) {
    InitUI(tid, count, goodName_brown, goodCount_brown, isTreasurePack);
  } else {
    InitUI(tid, count, goodName_white, goodCount_white, isTreasurePack);
  }
}

void UIRewardItem::InitUI(const std::string& tid, int count, toolkit::Text& name,
                          toolkit::Text& number, bool isTreasurePack) {
  const auto& ids = Config::ResourceIds();
  // With gold diamonds given out, the gold id is gold; otherwise it falls under `diamond` and
  // takes the ordinary icon and name. The two flags are never true together.
  const bool diamond = tid == ids.DiamondId || (!GivesGoldDiamonds() && tid == ids.GoldDiamondId);
  const bool gold = GivesGoldDiamonds() && tid == ids.GoldDiamondId;
  if (diamond || gold) {
    thingIcon.InitWithRid(diamond ? ids.DiamondId : ids.GoldDiamondId);
    number.SetText(Thousands(count));
    extraState.Select(isTreasurePack ? "no" : "yes");
    name.SetText(Config::ResourceHash()[diamond ? ids.DiamondId : ids.GoldDiamondId]->Name);
    // A currency holds no inner pack, so a click left by an earlier thing must go.
    onClick.Clear();
    return;
  }
  extraState.Select("no");
  thingIcon.InitWithTid(tid);
  number.SetText(Thousands(count));
  // The card names every kind of thing, soldiers and decrees too, and armour in its colour.
  hideInfo.InitWithTid(tid, /*isHeroFragment=*/true);
  // The info pop serves as a name formatter here: it is filled with the thing first, then its
  // title is copied.
  name.SetText(hideInfo.title.GetText());
  OpenInnerPack(tid);
}

// For 1000 diamonds with 200 extra, gold diamonds switched on give two icons with "+" between the
// amounts; switched off, one icon and one joined text. A reward with another id only gets its
// click set.
void UIRewardItem::InitData(const RewardData& reward) {
  if (reward.id == Config::ResourceIds().DiamondId) {
    if (reward.extraCount >= 1 && GivesGoldDiamonds()) {
      thingIcon.SetVisible(false);
      diamondIcon1.InitWithRid(Config::ResourceIds().DiamondId);
      goldDiamondIcon1.InitWithRid(Config::ResourceIds().GoldDiamondId);
      hasNormalDiamond.Select("true");
      goldDiamondNum1.SetText(Thousands(reward.count) + " + ");
      diamondNum1.SetText(Thousands(reward.extraCount));
    } else {
      thingIcon.SetVisible(true);
      thingIcon.InitWithRid(Config::ResourceIds().DiamondId);
      hasNormalDiamond.Select("false");
      const std::string text =
          reward.extraCount >= 1
              ? Thousands(reward.count) + " " + GameUtils::FormatPlus(Thousands(reward.extraCount))
              : Thousands(reward.count);
      // The font state is not chosen here, so both colours are filled and either one shows the
      // right text.
      goodCount_brown.SetText(text);
      goodCount_white.SetText(text);
      goodName_brown.SetText(Config::ResourceHash()[Config::ResourceIds().DiamondId]->Name);
      goodName_white.SetText(goodName_brown.GetText());
    }
  }
  OpenInnerPack(reward.id);
}

void UIRewardItem::OpenInnerPack(const std::string& tid) {
  // Clearing matters in a reused cell, which would otherwise still open the pack it showed before.
  if (!IsPack(tid)) return onClick.Clear();
  onClick.Set(this, [tid] { OpenWindow(ViewId::CheckChestView, {{kGid, tid}}); });
}

void CheckChestView::BeforeData() {
  const std::string gid = ViewParam.Get(kGid);
  // Groups are looked up first, so an id present in both tables is shown as a store pack. Past
  // this line the id must be a goods id, because its row is read directly.
  if (Config::PurchaseGroupHash().Contains(gid)) return InitSpecialData(gid);
  const auto goods = Config::GoodsHash()[gid];
  UI->title.SetText(goods->Name);
  UI->goodsIcon.InitWithGid(gid);
  std::vector<Ptr<const config::TreasurePack>> listed;
  std::map<std::string, int> firstNumber;
  std::set<int> groups;
  int certain = 0;
  const auto& rows = Config::TreasurePackHashList()[gid];
  for (const auto& row : rows) {
    if (row->ThingId.empty()) continue;
    // A thing is listed again only when its number differs from the first one seen: rows of 5, 5
    // and 10 of one thing list 5 and 10.
    const auto seen = firstNumber.find(row->ThingId);
    if (seen == firstNumber.end()) {
      firstNumber[row->ThingId] = row->Number;
      listed.push_back(row);
    } else if (seen->second != row->Number) {
      listed.push_back(row);
    }
    // Groups and certain rows are counted for repeats as well, so `certain` can exceed the number
    // of listed rows.
    groups.insert(row->ThingGroup);
    if (row->Probability == 0) ++certain;
  }
  if (!rows.empty()) {
    UI->isForge.Select("false");
    for (const auto& suit : Config::ArmorSuitHash()) {
      // The first suit made from this chest wins, and its id later goes to the forge.
      if (suit->MaterialChestIds == gid) {
        armorSuit = suit;
        UI->isForge.Select("true");
        break;
      }
    }
    UI->rewardList.Show<UIRewardItem>(this, listed, [](UIRewardItem& cell, const auto& row) {
      cell.SetData(row->ThingId, row->Number, /*window=*/true, /*isTreasurePack=*/true);
    });
  }
  // The order decides: the two special chests come before the counts. With three listed rows,
  // three certain ones give "all", two give "more", and none gives "one" if they share a group or
  // "more" if they do not. An empty list counts as "all".
  if (gid == Config::GoodsIds().HeroTreasureId) {
    UI->descState.Select("hero");
  } else if (goods->IndirectUseType == "optionalChest") {
    UI->descState.Select("optional");
  } else if (certain >= static_cast<int>(listed.size())) {
    UI->descState.Select("all");
  } else if (certain > 1 || groups.size() > 1) {
    UI->descState.Select("more");
  } else {
    UI->descState.Select("one");
  }
}

void CheckChestView::InitSpecialData(const std::string& gid) {
  const auto group = Config::PurchaseGroupHash()[gid];
  // The group must have at least one purchase; only its first is shown.
  const auto& purchase = *Config::PurchaseHashList()[gid][0];
  const auto rewards = ShopNewCommon::GetReWardData(purchase, purchase.ExtraDiamond > 0);
  UI->title.SetText(group->Title);
  UI->goodsIcon.SetVisible(false);
  std::vector<RewardData> contents;
  // Negative amounts count as zero: 500 and 100 make 600, while -1 and 100 make 100.
  const int diamonds =
      std::max(purchase.Diamond, 0) + (purchase.ExtraDiamond > 0 ? purchase.ExtraDiamond : 0);
  if (diamonds > 0) {
    contents.push_back({Config::ResourceIds().DiamondId, diamonds, 0});
    // The pack's own line tells base and extra apart.
    if (!rewards.empty() && rewards[0].extraCount >= 1) contents.back() = rewards[0];
  }
  if (!purchase.ThingIds.empty()) {
    const auto ids = Split(purchase.ThingIds, ',');
    const auto numbers = Split(purchase.Numbers, ',');
    // Ids and numbers pair up by position and stop at the shorter list, so three ids with two
    // numbers give two lines. A number that does not parse becomes 0.
    for (size_t i = 0; i < ids.size() && i < numbers.size(); ++i) {
      contents.push_back({ids[i], ParseInt(numbers[i]).value_or(0), 0});
    }
  }
  if (!purchase.UnionGift.empty()) contents.push_back({purchase.UnionGift, 1, 0});
  UI->rewardList.Show<UIRewardItem>(this, contents, [](UIRewardItem& cell, const RewardData& line) {
    // Only the diamond line can carry an extra amount, as the others are added with 0.
    if (line.extraCount >= 1) return cell.InitData(line);
    cell.SetData(line.id, line.count, /*window=*/true, /*isTreasurePack=*/true);
  });
  UI->descState.Select("market");
}

void CheckChestView::Handle() {
  UI->forgeBtn.onClick.Set(this, [this] {
    // Stays empty for store packs and for chests that match no suit, and the click then does
    // nothing.
    if (!armorSuit) return;
    OpenFull(ViewId::ForgeView,
             {{kType, "targetsuit"}, {kSuitId, armorSuit->Id}, {kSuitQuality, "gold"}});
  });
}

}  // namespace torvane::shop

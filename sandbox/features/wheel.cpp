// The lucky wheel: the day's fresh prizes, the free spin, spins paid with coins or diamonds, the
// paid refresh, the guarantee awards, the final prize and the latest winners.
#include <algorithm>

#include "base/random.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

// Log trims to this many after each win, so the 21st entry pushes out the first.
constexpr size_t kMostLogs = 20;
// One spin in fifty also wins the final prize, until someone has it.
constexpr float kFinalPrizeChance = 0.02f;
// The note holds the uid of the final prize's winner and is empty until then: Play writes it, and
// LotteryInfo reads it.
constexpr const char* kWinnerNote = "wheel/finalWinner";

// Null when the player's wheelGroup has no row in WheelGroup. Callers must allow for that: without
// a group Coin falls back to the common coin, Play sets no daily limit and gives no final prize,
// and PayForSpins takes nothing but coins.
const config::WheelGroup* GroupOf(Player& player) {
  const auto& group = player.One<proto::UserPersonalData>()->wheelGroup;
  const auto& groups = player.Table<config::WheelGroup>();
  return groups.Contains(group) ? groups[group].get() : nullptr;
}

// The group's own coin goes before the common one from GoodsIds.
std::string Coin(Player& player) {
  const auto* group = GroupOf(player);
  if (group && !group->NeedGoodsId.empty()) return group->NeedGoodsId;
  return player.Table<config::GoodsIds>().WheelCoinsGoodsId;
}

// The rows of the group that may still be won: once-only prizes leave once they are won.
std::vector<int> Winnable(Player& player) {
  const auto personal = player.One<proto::UserPersonalData>();
  const auto& rows = player.Table<config::Wheel>()[personal->wheelGroup];
  const auto got = Split(personal->wheelGotItems, ',');
  std::vector<int> winnable;
  for (const auto& part : Split(personal->wheelItems, ',')) {
    const auto index = ParseInt(part);
    // Stored indexes may not fit the table's rows, so a part that is no number or lies out of
    // range is passed over.
    if (!index || *index < 0 || *index >= static_cast<int>(rows.size())) continue;
    // Both lists hold indexes as plain decimal text, so the parts compare as strings. With
    // wheelItems "2,0,1", wheelGotItems "0" and row 0 once-only, rows 2 and 1 are left.
    if (rows[*index]->OnlyOnce == 1 && std::ranges::find(got, part) != got.end()) continue;
    winnable.push_back(*index);
  }
  return winnable;
}

// Puts every row of the group on the wheel, in an order of the day and of the refresh. The order
// has a generator of its own, so that filling the wheel changes no other feature's chances.
void FillWheel(Player& player) {
  const auto personal = player.One<proto::UserPersonalData>();
  const int count = player.Table<config::Wheel>()[personal->wheelGroup].size();
  // The refresh count is part of the seed, so two refreshes within one second still get different
  // seeds. Callers therefore set wheelRefreshTimes before they fill the wheel.
  Random order(player.Seed() * 1000003 + static_cast<uint64_t>(player.Now()) * 31 +
               static_cast<uint64_t>(personal->wheelRefreshTimes));
  std::vector<int> indexes;
  for (int i = 0; i < count; ++i) indexes.push_back(i);
  // A Fisher-Yates shuffle from the end: each place swaps with itself or an earlier one.
  for (int i = count - 1; i > 0; --i) std::swap(indexes[i], indexes[order.Range(0, i + 1)]);
  personal->wheelItems = Join(indexes, ",");
  // A new filling brings the once-only prizes back.
  personal->wheelGotItems.clear();
}

// The group must be stored first, since both FillWheel and Coin read it.
void SeedWheel(Player& player) {
  const auto personal = player.One<proto::UserPersonalData>();
  personal->wheelGroup = player.Table<config::Constants>().DefaultWheel;
  FillWheel(player);
  player.Give(Coin(player), 12);
}

// Does its work once a day: further calls on the same day return before they touch anything. The
// total of spins and the claimed guarantee awards are left alone, so progress towards those awards
// carries over.
void AutoRefresh(Player& player) {
  const auto personal = player.One<proto::UserPersonalData>();
  if (personal->wheelRefreshDay == player.Today()) return;
  personal->wheelRefreshDay = player.Today();
  personal->wheelRefreshTimes = 0;
  // True means that the free spin is still to be had, whatever the name suggests: Play spins for
  // free on true and then sets it to false.
  personal->wheelFreePlayed = true;
  FillWheel(player);
}

void Refresh(Player& player) {
  const auto personal = player.One<proto::UserPersonalData>();
  const auto& constants = player.Table<config::Constants>();
  const int refreshes = personal->wheelRefreshTimes;
  // The day's first refresh is free, the second costs the initial price, and each later one adds a
  // step. With an initial price of 100 and a step of 50, the refreshes cost 0, 100, 150, 200.
  const int64_t price = refreshes < 1
                            ? 0
                            : int64_t{constants.WheelRefreshInitialDiamond} +
                                  int64_t{constants.WheelRefreshAddDiamond} * (refreshes - 1);
  if (price > 0) player.PayDiamonds(price);
  personal->wheelRefreshTimes = refreshes + 1;
  FillWheel(player);
}

// Coins first; a group that allows it takes the shop's price of the coins that are short.
void PayForSpins(Player& player, int coins) {
  const std::string coin = Coin(player);
  if (player.Owned(coin) >= coins) return player.Pay(coin, coins);
  const auto* group = GroupOf(player);
  Require(group && group->IsGoldDiamond == 1, RetCode::GOODS_SHORTAGE);
  const config::Shop* offer = nullptr;
  // If several shop rows sell the coin, the last one counts.
  for (const auto& row : player.Table<config::Shop>()) {
    if (row->GoodsId == coin) offer = row.get();
  }
  Require(offer && offer->Price > 0, RetCode::GOODS_SHORTAGE);
  const int64_t price = int64_t{offer->Price} * coins;
  Require(player.Owned(offer->ResourceId) >= price, RetCode::DIAMOND_SHORTAGE);
  player.Pay(offer->ResourceId, price);
}

void Log(Player& player, const std::string& thingId, int number) {
  const auto user = player.One<proto::User>();
  // LatestLog reads the same list by this key, so the two must stay alike.
  auto& logs = player.Kept<proto::WheelLog>("wheelLogs");
  std::string tag;
  if (const auto alliance = Kingdom(player).Union(user->unionId)) tag = alliance->tag;
  logs.Add(proto::WheelLog{.kingdom = user->kingdom,
                           .tag = tag,
                           .name = user->name,
                           .thingId = thingId,
                           .thingNumber = number});
  while (logs.All().size() > kMostLogs) logs.Remove(logs.All().front());
}

proto::ThingsResp Play(Player& player, const proto::PlayWheelReq& request) {
  const auto personal = player.One<proto::UserPersonalData>();
  const auto& constants = player.Table<config::Constants>();
  const auto* group = GroupOf(player);
  const int spins = request.batch ? constants.WheelBatchTimes : 1;
  // A batch never uses up the free spin, which waits for the next single one.
  const bool free = !request.batch && personal->wheelFreePlayed;
  const auto daily = player.One<proto::DailyLog>();
  if (!free) {
    // A batch must fit under the limit as a whole: with a limit of 100 and 95 spins played, a
    // batch of 10 is refused while single spins still pass. The free spin skips this check but is
    // counted below.
    Require(!group || daily->playWheel + spins <= group->DailyLimit, RetCode::FAIL);
    PayForSpins(player, request.batch ? constants.WheelBatchNeedCoins : 1);
  } else {
    personal->wheelFreePlayed = false;
  }
  proto::ThingsResp reply;
  // The final prize comes first, before what the spins won.
  const std::string winner = player.Note(kWinnerNote);
  // A batch makes one draw at the summed chance, 0.2 for ten spins, so it wins this prize at most
  // once. The dice are thrown last, only when there is a prize still to win.
  if (group && !group->LotteryThingId.empty() && group->LotteryNumber && winner.empty() &&
      player.Dice().Chance(kFinalPrizeChance * spins)) {
    player.Note(kWinnerNote) = std::to_string(player.Uid());
    player.Give(std::string(group->LotteryThingId), *group->LotteryNumber);
    reply.things.push_back(MakePtr(proto::ThingInfo{.tid = std::string(group->LotteryThingId),
                                                    .number = *group->LotteryNumber}));
  }
  const auto& rows = player.Table<config::Wheel>()[personal->wheelGroup];
  for (int spin = 0; spin < spins; ++spin) {
    // Worked out anew for each spin, so that a once-only prize won earlier in a batch can't come
    // up again.
    const auto winnable = Winnable(player);
    Require(!winnable.empty(), RetCode::FAIL);
    const int index = player.Dice().Pick(winnable);
    const auto& row = *rows[index];
    if (row.OnlyOnce == 1) {
      // The first index goes in without a comma, so that the list has no empty part when it is
      // split.
      personal->wheelGotItems = personal->wheelGotItems.empty()
                                    ? std::to_string(index)
                                    : personal->wheelGotItems + "," + std::to_string(index);
    }
    player.Give(row.ThingId, row.Number);
    reply.things.push_back(MakePtr(proto::ThingInfo{.tid = row.ThingId, .number = row.Number}));
    Log(player, row.ThingId, row.Number);
  }
  // Free spins count here too, and GuaranteeAward measures its thresholds against this total.
  personal->wheelPlayTimes += spins;
  daily->playWheel += spins;
  return reply;
}

// The residents' wins come before the player's own, latest last.
proto::GetWheelLatestLogResp LatestLog(Player& player) {
  proto::GetWheelLatestLogResp reply;
  Kingdom home(player);
  const auto& rows =
      player.Table<config::Wheel>()[player.One<proto::UserPersonalData>()->wheelGroup];
  const auto lords = home.Lords();
  // The test for empty rows also keeps the remainder below from dividing by zero.
  for (size_t i = 0; i < std::min<size_t>(3, lords.size()) && !rows.empty(); ++i) {
    const auto& lord = *lords[i];
    // Steps of five spread the prizes without dice, so asking again shows the same rows: with 8
    // rows the three lords get 0, 5 and 2.
    const auto& row = *rows[(i * 5) % rows.size()];
    reply.wheelLogs.push_back(MakePtr(proto::WheelLog{.kingdom = lord.userKingdom,
                                                      .tag = lord.unionTag,
                                                      .name = lord.userName,
                                                      .thingId = row.ThingId,
                                                      .thingNumber = row.Number}));
  }
  for (const auto& log : player.Kept<proto::WheelLog>("wheelLogs").All()) {
    reply.wheelLogs.push_back(log);
  }
  return reply;
}

// The reply has no userInfo until the final prize is won. After that the card is built from the
// player's present name, kingdom and alliance, as Play notes no uid but the player's own.
proto::WheelLotteryInfoResp LotteryInfo(Player& player) {
  proto::WheelLotteryInfoResp reply;
  if (player.Note(kWinnerNote).empty()) return reply;
  const auto user = player.One<proto::User>();
  proto::UserInfo card{.uid = player.Uid(), .userName = user->name, .userKingdom = user->kingdom};
  if (const auto alliance = Kingdom(player).Union(user->unionId)) card.unionTag = alliance->tag;
  reply.userInfo = MakePtr(card);
  return reply;
}

void GuaranteeAward(Player& player, const proto::GetWheelGuaranteeAwardReq& request) {
  const auto personal = player.One<proto::UserPersonalData>();
  // The copy is sorted, not the table. The request's awardIndex counts the awards by rising
  // PlayTimes, and the stable sort keeps equal ones in table order.
  auto rows = player.Table<config::WheelGuarantee>()[personal->wheelGroup].Array;
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->PlayTimes; });
  Require(request.awardIndex >= 0 && request.awardIndex < static_cast<int>(rows.size()));
  const auto& row = *rows[request.awardIndex];
  // Spins are not used up by a claim: a total of 50 opens the awards at 10 and at 50 alike.
  Require(personal->wheelPlayTimes >= row.PlayTimes);
  const auto claimed = Split(personal->wheelReceiveIndexes, ',');
  const std::string index = std::to_string(request.awardIndex);
  // Each award is given once. Claims are kept by sorted position, so a change to the order of the
  // table's thresholds would shift what an old claim stands for.
  Require(std::ranges::find(claimed, index) == claimed.end());
  personal->wheelReceiveIndexes =
      personal->wheelReceiveIndexes.empty() ? index : personal->wheelReceiveIndexes + "," + index;
  player.Give(row.ThingId, row.Number);
}

}  // namespace

// SeedWheel stores the group that handlers such as Play and Refresh look up, so a player has to be
// seeded before they are of use.
void RegisterWheel(Feature& feature) {
  feature.Seed(SeedWheel);
  feature.On(MsgId::ID_AUTO_REFRESH_WHEEL, AutoRefresh);
  feature.On(MsgId::ID_REFRESH_WHEEL, Refresh);
  feature.On(MsgId::ID_PLAY_WHEEL, Play);
  feature.On(MsgId::ID_GET_WHEEL_LATEST_LOG, LatestLog);
  feature.On(MsgId::ID_WHEEL_LOTTERY_INFO, LotteryInfo);
  feature.On(MsgId::ID_GET_WHEEL_GUARANTEE_AWARD, GuaranteeAward);
}

}  // namespace torvane::sandbox

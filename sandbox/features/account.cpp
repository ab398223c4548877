// The account, the city's place and stock, and the small requests that belong to no screen.
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "proto/city_records.h"
#include "proto/developer.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

// Both coordinates count from 1 and the tile number from 0, so (480, 520) becomes (480 - 1) * 1000
// + (520 - 1) = 479519.
constexpr int32_t kHomeTile = 479 * 1000 + 519;  // (480, 520), near the middle of the map.
constexpr int kLordLevel = 18;
constexpr int kLordVipLevel = 5;
constexpr int32_t kLordAge = 40 * kDay;
constexpr int kLordGoodsOfEachKind = 12;
constexpr int kLordNobilityRank = 4;  // Baron: three march queues.

// The first key in the table's own order, or an empty id when the table has no rows.
template <class Row>
std::string FirstId(const Player& player) {
  const auto& ids = player.Table<Row>().Keys();
  return ids.empty() ? "" : ids.front();
}

// Runs before SeedBeginner and SeedLord, which build on it: the lord's registration time and
// nobility are worked out from the values set here.
void SeedAnyone(Player& player) {
  const auto& constants = player.Table<config::Constants>();

  const auto user = player.One<proto::User>();
  user->uid = player.Uid();
  user->level = 1;
  user->currentTalentGroup = 1;
  user->nobility = constants.InitNobility;
  user->lineup = constants.DefaultLineup;
  user->kingdom = user->regKingdom = kKingdom;
  user->regTime = player.Now();

  *player.One<proto::City>() = {.cid = player.Uid(), .kingdom = kKingdom, .xy = kHomeTile};
  *player.One<proto::UserResource>() = {.stamina = constants.HuntOriginalStamina,
                                        .staminaRecoverTime = player.Now(),
                                        .energy = constants.OriginalEnergy,
                                        .energyRecoverTime = player.Now()};
  player.One<proto::UserRole>()->leader = FirstId<config::Hero>(player);
}

// Protection runs from the moment of seeding for NoviceProtectTime.
void SeedBeginner(Player& player) {
  const auto user = player.One<proto::User>();
  user->name = "Newcomer";
  user->diamond = 200;

  const auto city = player.One<proto::City>();
  city->wood = city->food = city->rock = city->iron = 5'000;
  city->crystal = 1'000;
  city->protectStartTime = player.Now();
  city->protectEndTime = player.Now() + player.Table<config::Constants>().NoviceProtectTime;
}

void SeedLord(Player& player) {
  const auto user = player.One<proto::User>();
  user->name = "Aldric";
  user->level = kLordLevel;
  user->vipLevel = kLordVipLevel;
  user->diamond = 50'000;
  user->goldDiamond = 2'000;
  // Counts back from the time SeedAnyone has just set, so the account looks 40 days old.
  user->regTime -= kLordAge;
  // Starts at rank 1, the initial nobility, and takes three steps along NextNobility to reach rank
  // 4. A shorter chain ends the climb at its last title.
  for (int rank = 1; rank < kLordNobilityRank; ++rank) {
    const auto next = player.Table<config::Nobility>()[user->nobility]->NextNobility;
    if (next.empty()) break;
    user->nobility = next;
  }

  const auto city = player.One<proto::City>();
  city->food = 2'400'000;
  city->wood = 1'850'000;
  city->rock = 1'200'000;
  city->iron = 940'000;
  city->crystal = 360'000;

  const auto resource = player.One<proto::UserResource>();
  // Two fifths of the way from his level to the next, as the experience of his level says.
  const auto& levels = player.Table<config::UserUpgrade>();
  // Rows count from 0, so kLordLevel - 1 is the row of level 18 and kLordLevel that of level 19;
  // the table must reach one level past the lord's. With 1,000 and 2,000 in them the lord gets
  // 1,000 + 1,000 * 2 / 5 = 1,400. Multiplying first keeps the integer division from losing the
  // fraction.
  const int64_t base = levels[kLordLevel - 1]->Exp;
  resource->exp = base + (levels[kLordLevel]->Exp - base) * 2 / 5;
  resource->vipPoint = player.Table<config::UserVipLevel>()[kLordVipLevel]->VipPoint;
  resource->heroSoul = resource->dragonSoul = 250'000;
  resource->obsidian = 20'000;
  resource->unionCoins = resource->colosseumCoins = resource->stoneCoins = 30'000;
  resource->dragonMedal = 500;
  resource->elvenArrow = 60;

  // Ensure finds the record or makes it, and the number is set, not added to.
  for (const auto& gid : player.Table<config::Goods>().Keys()) {
    player.Ensure(&proto::Goods::gid, gid)->number = kLordGoodsOfEachKind;
  }
}

}  // namespace

void RegisterAccount(Feature& feature) {
  feature.Seed(SeedAnyone);
  feature.SeedBeginner(SeedBeginner);
  feature.SeedLord(SeedLord);

  // Each feature keeps its own part of the power; this is the lord's, and the sum.
  feature.OnChange<proto::User>([](Player& player, const proto::User*, const proto::User* user) {
    // A removed record leaves no level to look up. The write to UserPower below is itself a change
    // that the next watcher hears, which brings the sum up to date.
    if (!user) return;
    player.One<proto::UserPower>()->rolePower =
        player.Table<config::UserUpgrade>()[user->level - 1]->Power;
  });
  // The total is no term of its own sum, so working it out again from the same parts gives the
  // same number.
  feature.OnChange<proto::UserPower>([](Player& player, const auto*, const auto*) {
    auto& power = *player.One<proto::UserPower>();
    power.power = power.soldierPower + power.buildingPower + power.technicPower + power.taskPower +
                  power.heroPower + power.dragonPower + power.rolePower;
  });

  // Goes through Player::Give, so things that are more than a count reach the features that
  // registered OnGive.
  feature.On(MsgId::ID_TEST_GIVETHING, [](Player& player, const proto::GiveThingReq& request) {
    player.Give(request.thingId, request.number);
  });

  // The sandbox sends no notifications and shows no advertisements, so it keeps neither.
  feature.On(MsgId::ID_REGISTERED_TOKEN, [](Player&) {});
  // An empty handler still answers: On turns its missing result into a successful CommonResp.
  feature.On(MsgId::ID_SAVE_ADID, [](Player&) {});
}

}  // namespace torvane::sandbox

// Heroes' magic: opening it at the top star, unlocking slots, grasping a slot's magic with the
// hero's fragments, drawing a new magic that waits to be kept or given up, and favourites.
#include <algorithm>
#include <vector>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "proto/event_records.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using proto::Magic;

// This limits both the magic records Unlock may give a hero and the length of a favourites list.
constexpr int kSlots = 4;
// A grasp moves the point by one of these.
const std::vector<int> kGraspChanges{-1, 0, 1, 1, 2, 3};

// A slot is simply a Magic record carrying the hero's hid, so the size of this list is the number
// of slots the hero has unlocked.
std::vector<Ptr<Magic>> SlotsOf(Player& player, const std::string& hid) {
  std::vector<Ptr<Magic>> slots;
  for (const auto& magic : player.All<Magic>()) {
    if (magic->hid == hid) slots.push_back(magic);
  }
  return slots;
}

// Candidates are the table's magics that none of the hero's slots holds as its mid. The slot being
// redrawn counts too, so a redraw cannot return the magic it already has.
std::string DrawMagic(Player& player, const std::string& hid) {
  std::vector<std::string> free;
  const auto slots = SlotsOf(player, hid);
  for (const auto& row : player.Table<config::Magic>()) {
    if (std::ranges::none_of(slots, [&](const auto& slot) { return slot->mid == row->Id; })) {
      free.push_back(row->Id);
    }
  }
  Require(!free.empty());
  return player.Dice().Pick(free);
}

// Grades count from one in the order of the words, so "purple" at index 3 gives 4. An unknown word
// gives 1, the same as "white".
int QualityGrade(Player& player, const std::string& hid) {
  const std::string quality = player.Table<config::Hero>()[hid]->Quality;
  constexpr std::string_view kWords[] = {"white", "green", "blue", "purple", "gold", "red"};
  const auto at = std::ranges::find(kWords, quality);
  return at == std::end(kWords) ? 1 : static_cast<int>(at - std::begin(kWords)) + 1;
}

void Open(Player& player, const proto::OpenMagicReq& request) {
  const auto hero = player.Get<proto::Hero>(request.heroId);
  Require(!hero->openMagic);
  // The hero's star table has one row per step, and its row count serves as the top star: with
  // five rows, magic opens at star 5.
  const int stars = static_cast<int>(player.Table<config::HeroUpStar>()[hero->hid].size());
  Require(hero->star >= stars);
  hero->openMagic = true;
}

void Unlock(Player& player, const proto::UnlockMagicReq& request) {
  const auto hero = player.Get<proto::Hero>(request.heroId);
  Require(hero->openMagic);
  const auto slots = SlotsOf(player, hero->hid);
  Require(std::ssize(slots) < kSlots);
  const auto& rows =
      player.Table<config::MagicUnlock>()[std::to_string(static_cast<int>(hero->quality))];
  // The count of slots already held is the zero-based index of the next price: a hero with two
  // slots pays rows[2]. A quality with no rows unlocks free of charge.
  if (!rows.empty()) player.PayDiamonds(rows[std::ssize(slots)]->NeedDiamond);
  player.Add(Magic{.hid = hero->hid, .mid = DrawMagic(player, hero->hid)});
}

void Favourite(Player& player, const proto::SetFavoriteMagicReq& request) {
  Require(request.mids.size() <= kSlots);
  // The list is kept as one comma-joined string, which Extract splits again to know where to stop.
  player.Get<proto::Hero>(request.heroId)->favoriteMagicIds = Join(request.mids, ",");
}

proto::InsightMagicResp Insight(Player& player, const proto::InsightMagicReq& request) {
  const auto magic = player.Get<Magic>(request.magicId);
  const auto hero = player.Get(&proto::Hero::hid, magic->hid);
  Require(request.number == 1 || request.number == 10);
  // The fragment cost follows the hero's current quality, while the point cap below follows the
  // quality word in his config row.
  const auto insight =
      player.Table<config::MagicInsight>()[std::to_string(static_cast<int>(hero->quality))];
  const int maxPoint =
      player.Table<config::MagicInsight>()[std::to_string(QualityGrade(player, hero->hid))]
          ->MaxPoint;
  const int need = insight->NeedFragment * request.number;
  const int64_t own = player.Owned(hero->hid);
  // The hero's own fragments go first and universal ones fill the gap, if the request allows it:
  // needing 10 and owning 7 takes 3 universal and 7 own.
  if (own < need) {
    Require(request.useUniversalFragment, RetCode::HERO_FRAGMENT_SHORTAGE);
    const std::string& token = player.Table<config::Hero>()[hero->hid]->UniversalHeroFragment;
    player.Pay(token, need - own);
    player.Pay(hero->hid, own);
  } else {
    player.Pay(hero->hid, need);
  }
  proto::InsightMagicResp reply;
  for (int grasp = 0; grasp < request.number; ++grasp) {
    const int wanted = magic->point + player.Dice().Pick(kGraspChanges);
    const int point = std::clamp(wanted, 0, maxPoint);
    // The reply carries the change after clamping, not the one drawn: a point one below the cap
    // that draws 3 reports 1, and a point of 0 that draws -1 reports 0. It must be computed before
    // the point is overwritten.
    reply.point.push_back(point - magic->point);
    magic->point = point;
  }
  return reply;
}

proto::ExtractMagicResp Extract(Player& player, const proto::ExtractMagicReq& request) {
  const auto magic = player.Get<Magic>(request.magicId);
  Require(request.number >= 1);
  auto log = player.One<proto::DailyLog>();
  // The first draw of a new day replaces the whole daily record, so the count below starts from
  // zero.
  if (log->recordDay != player.Today()) *log = proto::DailyLog{.recordDay = player.Today()};
  // The full batch must fit under the daily limit before anything is paid, even if it then stops
  // early.
  Require(log->magicExtract + request.number <=
          player.Table<config::Constants>().MagicExtractDailyLimit);
  const auto hero = player.Get(&proto::Hero::hid, magic->hid);
  const auto favourites = Split(hero->favoriteMagicIds, ',');
  proto::ExtractMagicResp reply;
  // A batch stops at the first favourite.
  for (int draw = 0; draw < request.number; ++draw) {
    // Payment and count go draw by draw because the batch may break off: ten asked with a
    // favourite on the third costs three goods and adds three to the count.
    player.Pay(player.Table<config::GoodsIds>().ExtractMagicGoodsId, 1);
    log->magicExtract++;
    // Each draw overwrites the one still waiting, so only the last can be kept. The slot's mid
    // stays as it was until Keep.
    magic->transferMid = DrawMagic(player, magic->hid);
    reply.mids.push_back(magic->transferMid);
    // Another draw would replace the favourite in transferMid.
    if (std::ranges::find(favourites, magic->transferMid) != favourites.end()) break;
  }
  return reply;
}

// A non-empty transferMid marks a draw awaiting a decision. Keeping it changes only the mid, so
// the slot's grasped points carry over to the new magic.
void Keep(Player& player, const proto::TransferMagicReq& request) {
  const auto magic = player.Get<Magic>(request.magicId);
  Require(!magic->transferMid.empty());
  magic->mid = magic->transferMid;
  magic->transferMid.clear();
}

// The slot goes on with its present mid, and the goods spent on the draw are not returned.
void GiveUp(Player& player, const proto::CancelTransferMagicReq& request) {
  const auto magic = player.Get<Magic>(request.magicId);
  Require(!magic->transferMid.empty());
  magic->transferMid.clear();
}

}  // namespace

void RegisterMagic(Feature& feature) {
  feature.SeedLord([](Player& player) {
    // Extract spends one of these per draw, so the lord starts with enough for twenty.
    player.Give(player.Table<config::GoodsIds>().ExtractMagicGoodsId, 20);
  });
  feature.On(MsgId::ID_OPEN_MAGIC, Open);
  feature.On(MsgId::ID_UNLOCK_MAGIC, Unlock);
  feature.On(MsgId::ID_SET_FAVORITE_MAGIC, Favourite);
  feature.On(MsgId::ID_INSIGHT_MAGIC, Insight);
  feature.On(MsgId::ID_EXTRACT_MAGIC, Extract);
  feature.On(MsgId::ID_TRANSFER_MAGIC, Keep);
  feature.On(MsgId::ID_CANCEL_TRANSFER_MAGIC, GiveUp);
}

}  // namespace torvane::sandbox

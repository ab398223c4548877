// The alliance's gifts: every member's purchase brings each member a gift, which the member opens
// before it expires. Opening adds to the alliance's gift experience, or to the key energy of its
// big gift.
#include <string>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using Gift = proto::UserUnionGift;

constexpr int32_t kGiftLife = 24 * 60 * 60;

// What a gift may hold: a thing and how many.
struct Content {
  const char* thingId;
  int number;
};
constexpr Content kContents[] = {
    {"31000001", 5'000}, {"31000002", 5'000}, {"31000007", 50}, {"30100001", 1}, {"31000006", 20}};

bool CanOpen(const Gift& gift, int32_t now) {
  return gift.thingId.empty() && now < gift.expiredTime;
}

void Open(Player& player, Gift& gift, proto::OpenUnionGiftResp& reply) {
  const auto& content = kContents[player.Dice().Range(0, static_cast<int>(std::size(kContents)))];
  gift.thingId = content.thingId;
  gift.thingNumber = content.number;
  player.Give(content.thingId, content.number);
  const auto row = player.Table<config::UnionGift>().Find(gift.gid);
  if (!row) return;
  reply.giftExp += row->GiftExp;
  reply.keyEnergy += row->KeyEnergy;
}

// The alliance's gift level follows its experience; the big gift its key energy.
void Grow(Player& player, int giftExp, int keyEnergy) {
  const auto alliance = player.One<proto::Union>();
  alliance->giftExp += giftExp;
  const auto& levels = player.Table<config::UnionGiftLevel>();
  int level = 1;
  for (int i = 1; i < static_cast<int>(levels.size()); ++i) {
    if (alliance->giftExp >= levels[i]->Exp) level = i + 1;
  }
  alliance->giftLevel = std::max(alliance->giftLevel, level);
  const auto big = player.One<proto::UnionBigGift>();
  if (big->gid.empty()) big->gid = player.Table<config::Constants>().InitialUnionBigGift;
  big->keyEnergy =
      std::min(big->keyEnergy + keyEnergy, player.Table<config::Constants>().UnionBigGiftKeyEnergy);
}

proto::OpenUnionGiftResp OpenGifts(Player& player, const proto::OpenUnionGiftReq& request) {
  proto::OpenUnionGiftResp reply;
  const int32_t now = player.Now();
  if (request.openAll) {
    for (const auto& gift : player.All<Gift>()) {
      if (CanOpen(*gift, now)) Open(player, *gift, reply);
    }
  } else {
    const auto gift = player.Get<Gift>(request.giftId);
    Require(CanOpen(*gift, now), RetCode::FAIL);
    Open(player, *gift, reply);
  }
  Require(!player.Things().things.empty(), RetCode::FAIL);
  reply.things = player.Things().things;
  Grow(player, reply.giftExp, reply.keyEnergy);
  return reply;
}

void DeleteGifts(Player& player, const proto::DeleteUnionGiftReq& request) {
  const int32_t now = player.Now();
  if (!request.deleteAll) return player.Remove(player.Get<Gift>(request.giftId));
  for (const auto& gift : player.All<Gift>()) {
    if (!gift->thingId.empty() || gift->expiredTime < now) player.Remove(gift);
  }
}

// A member buys something, and every member of the alliance has a gift for it.
bool Purchase(Resident& resident) {
  auto& player = resident.player;
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours || player.One<proto::User>()->unionId != ours->unionId) return false;
  if (static_cast<int>(player.All<Gift>().size()) >=
      player.Table<config::Constants>().MaxUnionGiftNumber) {
    return false;
  }
  const auto& kinds = player.Table<config::UnionGift>().Keys();
  if (kinds.empty()) return false;
  player.Add(Gift{.gid = resident.dice.Pick(kinds), .expiredTime = player.Now() + kGiftLife});
  return true;
}

}  // namespace

void RegisterAllianceGifts(Feature& feature) {
  feature.On(MsgId::ID_OPEN_UNION_GIFT, OpenGifts);
  feature.On(MsgId::ID_DELETE_UNION_GIFT, DeleteGifts);
  // An alliance's level of gifts and its experience agree, whoever set either.
  feature.OnChange<proto::Union>(
      [](Player& player, const proto::Union*, const proto::Union* after) {
        if (!after || after->giftLevel < 1) return;
        const auto& levels = player.Table<config::UnionGiftLevel>();
        const auto start = levels.Find(after->giftLevel - 1);
        if (start && after->giftExp < start->Exp) player.One<proto::Union>()->giftExp = start->Exp;
      });
  AddActs(feature, {{"purchase", 20 * kMinute, Who::Ally, &Purchase}});
}

}  // namespace torvane::sandbox

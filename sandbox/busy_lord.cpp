#include "sandbox/busy_lord.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/kingdom.h"
#include "config/tables/mail.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "proto/alert.h"
#include "proto/arena_records.h"
#include "proto/building.h"
#include "proto/chat.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/jungle.h"
#include "proto/login.h"
#include "proto/mail.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/research.h"
#include "proto/shop.h"
#include "proto/smith.h"
#include "proto/soldier.h"
#include "proto/treasure.h"
#include "proto/union.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using ProtoUtils::ToArray;
using Task = proto::MarchTroopReq::TroopTask;
using Troop = proto::MarchingTroops;

bool IsRival(Kingdom& home, const proto::UnionInfo& info) {
  const auto rival = home.RivalUnion();
  return rival && rival->unionId == info.unionId;
}

// An alliance, which a lead of a rally must be in: his neighbours' first, or the first that has
// room and takes him.
void Join(const BusyLordSteps& steps) {
  std::vector<int64_t> unions;
  steps.run([&](Player& player) {
    if (player.One<proto::User>()->unionId != 0) return;
    Kingdom home(player);
    if (const auto ours = home.PlayersUnion()) unions.push_back(ours->unionId);
    for (const auto& info : home.Unions()) {
      if (info->member < info->maxMember && info->freeAdd && !IsRival(home, *info)) {
        unions.push_back(info->unionId);
      }
    }
  });
  for (const int64_t id : unions) {
    steps.ask(MsgId::ID_APPLY_JOIN, ToArray(proto::ApplyJoinReq{.unionId = id}));
    bool joined = false;
    steps.run([&](Player& player) { joined = player.One<proto::User>()->unionId != 0; });
    if (joined) return;
  }
}

// His record of the alliances' festival, as its page asks for one: it names the alliance he is in,
// as it does for a lord who was in it when the festival began.
void TakePart(const BusyLordSteps& steps) {
  steps.ask(MsgId::ID_REFRESH_USER_UNION_FEST, ToArray(proto::RefreshUserUnionFestReq{}));
}

// The castle first, then the highest buildings: the first that the rules let him start.
void Upgrade(const BusyLordSteps& steps) {
  std::vector<int64_t> ids;
  steps.run([&](Player& player) {
    auto buildings = player.All<proto::Building>();
    const auto& castle = player.Table<config::BuildingIds>().CastleId;
    std::ranges::stable_sort(buildings, [&](const auto& a, const auto& b) {
      return std::pair{a->bid == castle, a->level} > std::pair{b->bid == castle, b->level};
    });
    for (const auto& building : buildings) ids.push_back(building->id);
  });
  for (const int64_t id : ids) {
    steps.ask(MsgId::ID_UPGRADE_BUILDING, ToArray(proto::UpgradeBuildingReq{.buildingId = id}));
    bool started = false;
    steps.run([&](Player& player) {
      started =
          player.Get<proto::Building>(id)->state == proto::Building::BuildingState::STATE_UPGRADING;
    });
    if (started) return;
  }
}

// All the wounded, as the hospital's button for all heals them; half as many of each kind, and then
// fewer, while that costs more than he has.
void Heal(const BusyLordSteps& steps) {
  std::vector<proto::SoldierData> wounded;
  steps.run([&](Player& player) {
    for (const auto& soldier : player.All<proto::Soldier>()) {
      if (soldier->woundedCount > 0) {
        wounded.push_back({.sid = soldier->sid, .number = soldier->woundedCount});
      }
    }
  });
  for (int share = 1; share <= 64 && !wounded.empty(); share *= 2) {
    proto::HealSoldierReq request;
    for (const auto& kind : wounded) {
      if (kind.number / share > 0) {
        request.soldiers.push_back(MakePtr(proto::SoldierData{kind.sid, kind.number / share}));
      }
    }
    steps.ask(MsgId::ID_HEAL_SOLDIER, ToArray(request));
    bool healing = false;
    steps.run([&](Player& player) { healing = !player.All<proto::SoldierHeal>().empty(); });
    if (healing) return;
  }
}

// What fusing the lower materials he has gives `need` of `mid`, as the forge's materials screen
// fuses them: each fusion (the lower material's id) appended to `fuses`, lowest first; false when
// even that falls short. `stock` holds what is left of each material.
bool Gather(Player& player, std::map<std::string, int64_t>& stock, const std::string& mid,
            int64_t need, std::vector<std::string>& fuses) {
  if (!stock.contains(mid)) stock[mid] = player.Owned(mid);
  int64_t& have = stock[mid];
  const int64_t lack = need - have;
  if (lack <= 0) {
    have -= need;
    return true;
  }
  Ptr<const config::Material> lower;
  for (const auto& row : player.Table<config::Material>()) {
    if (row->NextMaterial == mid) lower = row;
  }
  if (!lower ||
      !Gather(player, stock, lower->Id, lack * std::max(1, lower->CombineNum.value_or(1)), fuses)) {
    return false;
  }
  have = 0;
  fuses.insert(fuses.end(), static_cast<size_t>(lack), lower->Id);
  return true;
}

// The finest piece of the forge's list that his level lets him wear, whose materials he has or can
// fuse from lower ones and, for an upgrade, whose lower piece he has: the one that takes longest to
// forge, as a lord who has played a while forges.
void Forge(const BusyLordSteps& steps) {
  std::optional<proto::ForgeArmorReq> forge;
  std::vector<std::string> fuses;
  steps.run([&](Player& player) {
    const int level = player.One<proto::User>()->level;
    std::vector<std::pair<Ptr<const config::Armor>, int64_t>> rows;  // and the piece upgraded
    for (const auto& row : player.Table<config::Armor>()) {
      if (player.Table<config::ArmorForge>()[row->Id].empty() || row->UserLevelLimit > level) {
        continue;
      }
      int64_t source = 0;
      for (const auto& armor : player.All<proto::Armor>()) {
        if (armor->aid == row->ForgeArmor &&
            armor->state == proto::Armor::ArmorState::STATE_NORMAL) {
          source = armor->id;
        }
      }
      if (row->ForgeArmor.empty() || source != 0) rows.emplace_back(row, source);
    }
    // Of those as long, the first of the list: weapons first.
    std::ranges::sort(rows, [](const auto& a, const auto& b) {
      return std::pair{-a.first->Time, a.first->Id} < std::pair{-b.first->Time, b.first->Id};
    });
    for (const auto& [row, source] : rows) {
      std::map<std::string, int64_t> stock;
      fuses.clear();
      const bool enough =
          std::ranges::all_of(player.Table<config::ArmorForge>()[row->Id], [&](const auto& need) {
            return need->Material.empty() ||
                   Gather(player, stock, need->Material, need->Number, fuses);
          });
      if (enough) {
        forge = proto::ForgeArmorReq{.aid = row->Id, .armorId = source};
        return;
      }
    }
  });
  if (!forge) return;
  for (const auto& mid : fuses) {
    int64_t stack = 0;
    steps.run([&](Player& player) {
      if (const auto material = player.Find(&proto::Material::mid, mid)) stack = material->id;
    });
    steps.ask(MsgId::ID_FUSE_MATERIAL,
              ToArray(proto::FuseMaterialReq{.materialId = stack, .fuseAll = false}));
  }
  steps.ask(MsgId::ID_FORGE_ARMOR, ToArray(*forge));
}

// A share of the most numerous soldiers that are at home.
proto::SoldierData Share(Player& player, int parts) {
  proto::SoldierData share;
  int32_t most = 0;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    if (soldier->count > most) {
      most = soldier->count;
      share.sid = soldier->sid;
    }
  }
  share.number = std::min<int32_t>(static_cast<int32_t>(most / parts), 10000);
  return share;
}

// A treasure fused from the fragments he has, and troops sent to dig it.
void Dig(const BusyLordSteps& steps) {
  std::vector<int64_t> fragments;
  steps.run([&](Player& player) {
    for (const auto& fragment : player.All<proto::TreasureFragment>()) {
      if (fragment->number > 0) fragments.push_back(fragment->id);
    }
  });
  for (const int64_t id : fragments) {
    steps.ask(MsgId::ID_FUSE_TREASURE, ToArray(proto::FuseTreasureReq{.fragmentId = id}));
    std::optional<proto::MarchTroopReq> march;
    steps.run([&](Player& player) {
      const auto treasures = player.All<proto::Treasure>();
      if (treasures.empty()) return;
      march = proto::MarchTroopReq{.targetXy = treasures.front()->xy,
                                   .soldiers = {MakePtr(Share(player, 4))},
                                   .troopTask = Task::TASK_DIGG};
    });
    if (!march) continue;
    steps.ask(MsgId::ID_MARCH_TROOPS, ToArray(*march));
    return;
  }
}

// A rally on the barbarians' camp farthest from his city, gathering for as short a time as the
// rules allow, so that its march lasts long and can be sped up for much of it.
void Rally(const BusyLordSteps& steps) {
  std::optional<proto::MarchTroopReq> march;
  steps.run([&](Player& player) {
    const int32_t city = player.One<proto::City>()->xy;
    Kingdom home(player);
    Ptr<proto::WorldBarbarian> farthest;
    for (const auto& camp : home.All<proto::WorldBarbarian>()) {
      if (!farthest || Distance(city, camp->xy) > Distance(city, farthest->xy)) farthest = camp;
    }
    Ptr<const config::RallyTime> shortest;
    for (const auto& time : player.Table<config::RallyTime>()) {
      if (!shortest || time->Minute < shortest->Minute) shortest = time;
    }
    if (!farthest || !shortest) return;
    march = proto::MarchTroopReq{.targetXy = farthest->xy,
                                 .soldiers = {MakePtr(Share(player, 2))},
                                 .rallyTimeId = shortest->Id,
                                 .troopTask = Task::TASK_RALLY};
  });
  if (march) steps.ask(MsgId::ID_MARCH_TROOPS, ToArray(*march));
}

// Troops sent to stand in the temple his alliance holds, or else in the city of the nearest lord of
// his alliance, where they stay until he calls them home: with the dig and the rally, as many
// marches as his rank allows.
void Reinforce(const BusyLordSteps& steps) {
  std::optional<proto::MarchTroopReq> march;
  steps.run([&](Player& player) {
    const int64_t alliance = player.One<proto::User>()->unionId;
    if (alliance == 0) return;
    const int32_t city = player.One<proto::City>()->xy;
    Kingdom home(player);
    std::optional<int32_t> target;
    for (const auto& temple : home.All<proto::WorldTemple>()) {
      const auto row = player.Table<config::Temple>().Find(temple->tid);
      if (temple->unionId == alliance && row) target = Xy(row->X, row->Y);
    }
    Ptr<proto::UserInfo> nearest;
    for (const auto& lord : home.Members(alliance)) {
      if (lord->uid == player.Uid()) continue;
      if (!nearest || Distance(city, lord->xy) < Distance(city, nearest->xy)) nearest = lord;
    }
    if (!target && nearest) target = nearest->xy;
    if (!target) return;
    march = proto::MarchTroopReq{.targetXy = *target,
                                 .soldiers = {MakePtr(Share(player, 4))},
                                 .troopTask = Task::TASK_REINFORCE};
  });
  if (march) steps.ask(MsgId::ID_MARCH_TROOPS, ToArray(*march));
}

// A hero one raise from his next star: the hero whose star costs least, the tokens he lacks for it
// bought with diamonds in the shop and exchanged for the hero's fragments, and every step of the
// star but the last one taken.
void RaiseStar(const BusyLordSteps& steps) {
  std::optional<StarRaise> least;
  steps.run([&](Player& player) {
    const auto raises = StarRaises(player);
    const auto first = std::ranges::min_element(raises, {}, &StarRaise::need);
    if (first != raises.end()) least = *first;
  });
  if (least) TakeStarRaise(steps, *least);
}

// A technology researched at once with diamonds, as the academy's button for that does, after the
// steps that it needs first; each is asked for only once.
void Research(const BusyLordSteps& steps, const std::string& tid, int depth = 0) {
  if (tid.empty() || depth > 8) return;
  std::optional<std::pair<std::string, int64_t>> next;  // the step's needs, and his record if any
  std::vector<std::pair<std::string, int>> needs;
  steps.run([&](Player& player) {
    const auto& rows = player.Table<config::TechnologyUpgrade>()[tid];
    const auto record = player.Find(&proto::Technology::tid, tid);
    const int level = record ? record->level : 0;
    if (level >= 1 || rows.empty()) return;
    needs = PairLists<int>(rows[0]->TechConds, rows[0]->TechLevelConds);
    next = std::pair{tid, record ? record->id : 0};
  });
  if (!next) return;
  for (const auto& [need, level] : needs) {
    if (level == 1) Research(steps, need, depth + 1);
  }
  if (next->second != 0) {
    steps.ask(
        MsgId::ID_UPGRADE_TECHNOLOGY,
        ToArray(proto::UpgradeTechnologyReq{.technologyId = next->second, .immediately = true}));
  } else {
    steps.ask(MsgId::ID_START_TECHNOLOGY,
              ToArray(proto::StartTechnologyReq{.tid = tid, .immediately = true}));
  }
}

// The presets of talents and of armour, which the academy opens.
void Presets(const BusyLordSteps& steps) {
  std::vector<std::string> tids;
  steps.run([&](Player& player) {
    const auto& ids = player.Table<config::TechnologyIds>();
    tids = {ids.TalentMemoryId, ids.EquipmentMemoryId};
  });
  for (const auto& tid : tids) Research(steps, tid);
}

// The report of his last attack on a lord, shared in his alliance's chat as the report's share
// button does: the line leads his allies, and him, to the report as he sees it.
void ShareReport(const BusyLordSteps& steps) {
  std::optional<proto::SendChatMsgReq> share;
  steps.run([&](Player& player) {
    if (player.One<proto::User>()->unionId == 0) return;
    const auto& attack = player.Table<config::ReportIds>().UserBattleAttackerReportId;
    Ptr<proto::OutlineMail> last;
    for (const auto& outline : player.Kept<proto::OutlineMail>("mail/outlines").All()) {
      if (outline->mailTypeId == attack && (!last || outline->time >= last->time)) last = outline;
    }
    if (!last) return;
    const auto content =
        player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(last->groupId))
            .One();
    if (!content || content->battleReport.empty()) return;
    const auto& report = *content->battleReport.front();
    share = proto::SendChatMsgReq{.chatChannel = proto::ChatChannel::UNION,
                                  .chatMessage = MakePtr(proto::ChatMessage{
                                      .chatType = proto::ChatType::REPORT,
                                      .location = MakePtr(proto::LocationMessage{
                                          .xy = report.happenXy, .kingdom = report.happenKingdom}),
                                      .report = MakePtr(proto::ReportMessage{
                                          .reportType = proto::ReportMessage::ReportType::ATTACK,
                                          .groupId = last->groupId})})};
  });
  if (share) steps.ask(MsgId::ID_SEND_CHAT, ToArray(*share));
}

// A visit to the jungle that he has left for later: its first difficulty chosen, the way from the
// entrance to the vortex uncovered and the vortex claimed, so that its slot game waits to be
// played when he comes back, and the prison beside it uncovered, which asks before a fight.
void Jungle(const BusyLordSteps& steps) {
  std::string first;
  steps.run([&](Player& player) {
    Ptr<const config::JungleRule> easiest;
    for (const auto& row : player.Table<config::JungleRule>()) {
      if (row->NeedFearKey == 0 && (!easiest || row->DifficultyLevel < easiest->DifficultyLevel)) {
        easiest = row;
      }
    }
    if (easiest && player.One<proto::JungleRule>()->openJid.empty()) first = easiest->Id;
  });
  if (first.empty()) return;
  steps.ask(MsgId::ID_CHOOSE_DIFFICULTY, ToArray(proto::ChooseDifficultyReq{.jid = first}));
  // The cell of the first element of `type` on the board, and the cells open now.
  const auto find = [&](const char* type) {
    std::pair<int, std::vector<int>> found{0, {}};
    steps.run([&](Player& player) {
      const auto run = player.One<proto::JungleRule>();
      for (const auto& key : CommaList(run->showXys)) {
        found.second.push_back(ParseInt(key).value_or(0));
      }
      for (const auto& entry : Split(run->elements, ';')) {
        const auto parts = Split(entry, ',');
        const auto row =
            parts.size() >= 2 ? player.Table<config::JungleRuleElement>().Find(parts[1]) : nullptr;
        if (row && row->Type == type && found.first == 0) {
          found.first = ParseInt(parts[0]).value_or(0);
        }
      }
    });
    return found;
  };
  const auto uncover = [&](const char* type) {
    const auto [cell, open] = find(type);
    if (cell == 0) return 0;
    for (const int key : WayTo(open, cell)) {
      steps.ask(MsgId::ID_TURN_OVER_STONE, ToArray(proto::TurnOverStoneReq{.xy = key}));
    }
    return cell;
  };
  using Element = config::JungleRuleElement;
  if (const int vortex = uncover(Element::TYPE_VORTEX); vortex != 0) {
    steps.ask(MsgId::ID_GET_ELEMENT_AWARD, ToArray(proto::GetElementAwardReq{.xy = vortex}));
  }
  uncover(Element::TYPE_PRISON);
}

// The rival's troop comes with three times the soldiers left at home, so that the city's defence is
// broken and it is sent relief.
void Outnumber(Player& player, Kingdom& home, int32_t city) {
  Ptr<Troop> troop;
  for (const auto& marching : home.All<Troop>()) {
    if (marching->isEnemy && marching->targetXy == city &&
        marching->state == Troop::TroopState::STATE_MARCH) {
      troop = marching;
    }
  }
  if (!troop) return;
  int64_t defenders = 0;
  for (const auto& soldier : player.All<proto::Soldier>()) defenders += soldier->count;
  const auto soldiers = static_cast<int32_t>(std::clamp<int64_t>(3 * defenders, 1000, 1'000'000));
  if (soldiers <= troop->soldierNumber) return;
  const auto sid = Split(troop->soldiers, ',').front();
  troop->soldiers = sid + "," + std::to_string(soldiers);
  troop->soldierNumber = soldiers;
  if (IsLive(player)) {
    player.Push(MsgId::ID_RELATED_TROOPS_NOTIFY,
                proto::RelatedTroopsNotify{.marchingTroopss = {troop}});
  }
}

enum class Order { NearestFirst, FarthestFirst };

// The lords of the rival alliance, by their distance from his city.
std::vector<Ptr<proto::UserInfo>> Rivals(Kingdom& home, int32_t city, Order order) {
  auto rivals = home.Lords();
  std::erase_if(rivals, [&](const auto& lord) { return home.SideOf(*lord) != Side::Rival; });
  std::ranges::stable_sort(rivals, [&](const auto& a, const auto& b) {
    const float da = Distance(city, a->xy), db = Distance(city, b->xy);
    return order == Order::NearestFirst ? da < db : da > db;
  });
  return rivals;
}

// The rival farthest from his city who can sets out against it: the longest march, so that the
// watchtower's alert stays for as long as a rival's can.
void Attacked(const BusyLordSteps& steps) {
  steps.run([](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    for (const auto& lord : Rivals(home, city, Order::FarthestFirst)) {
      if (player.ActNow(lord->userName, "attack")) return Outnumber(player, home, city);
    }
  });
}

// Has the rival nearest his city who can do `act` do it now.
void NearestRivalActs(const BusyLordSteps& steps, const std::string& act) {
  steps.run([&](Player& player) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    for (const auto& lord : Rivals(home, city, Order::NearestFirst)) {
      if (player.ActNow(lord->userName, act)) return;
    }
  });
}

// The nearest rival has overrun his city and led the lord away: he may set a bounty on his captor,
// pay the ransom or wait to escape.
void Captured(const BusyLordSteps& steps) { NearestRivalActs(steps, "capture"); }

// A rival gathers a rally on the city of a lord of his alliance, which the alliance may help
// defend: its war page lists the attack.
void AllyAssaulted(const BusyLordSteps& steps) { NearestRivalActs(steps, "assault"); }

}  // namespace

std::vector<int> WayTo(const std::vector<int>& open, int target,
                       const std::function<bool(int)>& barred) {
  std::map<int, int> from;  // each cell reached, and the cell it was reached from
  std::vector<int> edge;
  for (const int key : open) from[key] = 0, edge.push_back(key);
  for (size_t i = 0; i < edge.size() && !from.contains(target); ++i) {
    const int key = edge[i];
    for (const int next : {key - 10, key + 10, key - 1, key + 1}) {
      if (next / 10 < 1 || next / 10 > 5 || next % 10 < 1 || next % 10 > 5 || from.contains(next) ||
          (barred && barred(next))) {
        continue;
      }
      from[next] = key;
      edge.push_back(next);
    }
  }
  std::vector<int> way;
  for (int key = target; from.contains(key) && from[key] != 0; key = from[key]) way.push_back(key);
  std::ranges::reverse(way);
  return way;
}

std::vector<StarRaise> StarRaises(Player& player) {
  std::vector<StarRaise> raises;
  for (const auto& hero : player.All<proto::Hero>()) {
    const auto row = player.Table<config::Hero>().Find(hero->hid);
    const auto stars = player.Table<config::HeroUpStar>()[hero->hid].size();
    if (!row || row->UniversalHeroFragment.empty() || std::cmp_greater_equal(hero->star, stars)) {
      continue;
    }
    std::vector<int> costs;
    for (const auto& step : player.Table<config::HeroUpSubStar>()[hero->hid]) {
      if (step->Star == hero->star) costs.push_back(step->FragmentNum);
    }
    if (hero->subStar >= std::ssize(costs)) continue;
    StarRaise raise{.heroId = hero->id,
                    .taken = static_cast<int>(std::ssize(costs) - hero->subStar - 1),
                    .hid = hero->hid,
                    .token = row->UniversalHeroFragment};
    for (auto i = static_cast<size_t>(hero->subStar); i < costs.size(); ++i) raise.need += costs[i];
    raises.push_back(std::move(raise));
  }
  return raises;
}

bool TakeStarRaise(const BusyLordSteps& steps, const StarRaise& raise) {
  int64_t lack = 0;
  steps.run(
      [&](Player& player) { lack = std::max<int64_t>(0, raise.need - player.Owned(raise.hid)); });
  if (lack > 0) {
    BuyLacking(steps, raise.token, lack);
    int64_t tokens = 0;
    steps.run([&](Player& player) { tokens = player.Owned(raise.token); });
    if (tokens < lack) return false;
    steps.ask(MsgId::ID_EXCHANGE_HERO_FRAGMENT,
              ToArray(proto::ExchangeHeroFragmentReq{.heroId = raise.heroId,
                                                     .number = static_cast<int32_t>(lack)}));
  }
  for (int i = 0; i < raise.taken; ++i) {
    steps.ask(MsgId::ID_UPGRADE_HERO_STAR,
              ToArray(proto::UpgradeHeroStarReq{.heroId = raise.heroId}));
  }
  return true;
}

void BuyLacking(const BusyLordSteps& steps, const std::string& gid, int64_t need) {
  std::optional<proto::BuyGoodsReq> buy;
  steps.run([&](Player& player) {
    const int64_t lack = need - player.Owned(gid);
    if (lack <= 0) return;
    const auto& diamonds = player.Table<config::ResourceIds>().DiamondId;
    for (const auto& offer : player.Table<config::Shop>()) {
      if (offer->GoodsId == gid && offer->ResourceId == diamonds && offer->Number > 0) {
        buy = proto::BuyGoodsReq{
            .sid = offer->Id,
            .number = static_cast<int32_t>((lack + offer->Number - 1) / offer->Number)};
        return;
      }
    }
  });
  if (buy) steps.ask(MsgId::ID_BUY_GOODS, ToArray(*buy));
}

void MakeBusy(const BusyLordSteps& steps) {
  Join(steps);
  TakePart(steps);
  Upgrade(steps);
  Heal(steps);
  Forge(steps);
  Dig(steps);
  Rally(steps);
  Reinforce(steps);
  RaiseStar(steps);
  Presets(steps);
  ShareReport(steps);
  Jungle(steps);
  MakeBusyInCity(steps);
  Attacked(steps);
  AllyAssaulted(steps);
  Captured(steps);
  MakeBusyInAlliance(steps);
  MakeBusyInKingdom(steps);
  MakeBusyWithHeroes(steps);
  MakeBusyInEvents(steps);
}

}  // namespace torvane::sandbox

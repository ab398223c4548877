// A lord in the middle of things, as an established player logs in: the leader of an alliance who
// takes part in its festival, a long upgrade, a heal and a forge under way, a treasure dug, a rally
// led and his alliance's temple reinforced on the map with every march queue out, a hero one raise
// from his next star, the presets of talents and armour researched, a report shared in his
// alliance's chat, a visit to the jungle left with its slot game waiting, a rival's march on his
// city, the lord and an ally held by another rival, and a rival's rally on an ally's city. Each job
// is a request of the lord's own (or the rival's act), answered by the sandbox's rules, so that he
// has only what a player could have.
//
//   MakeBusy({.ask = [&](MsgId id, std::string body) { Answer(id, body, account); },
//             .run = [&](const Feature::Step& step) { account->Run(MsgId::ID_TEST, now, step); }});
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sandbox/feature.h"

namespace torvane::proto {
struct Soul;
}  // namespace torvane::proto

namespace torvane::sandbox {

struct BusyLordSteps {
  std::function<void(MsgId, std::string body)> ask;  // Sends a request as the lord would.
  std::function<void(const Feature::Step&)> run;     // Looks at the records, or has a resident act.
};

void MakeBusy(const BusyLordSteps& steps);

// His jobs inside the city: his heroes' magic, a second copy of a piece of armour, more heroes one
// raise from their next star, the souls his top hero wears, a red gem, the chests opened that the
// bag lists before his optional chest and the siege engines that took his wood
// (busy_lord_city.cpp).
void MakeBusyInCity(const BusyLordSteps& steps);

// His place in his alliance: its lead, taken from a leader long away (busy_lord_union.cpp).
void MakeBusyInAlliance(const BusyLordSteps& steps);
// His part in the kingdom's war: an ally held by the rival who holds him (busy_lord_kingdom.cpp).
void MakeBusyInKingdom(const BusyLordSteps& steps);
// His heroes as he leaves them, after his other jobs: his spare souls folded into a few, each of
// which still raises a soul his top hero wears (busy_lord_hero.cpp).
void MakeBusyWithHeroes(const BusyLordSteps& steps);
// What he has left half done in the events and mini-games: the jungle's card chest, magic tower
// and tyrant uncovered beside his visit's slot game (busy_lord_event.cpp).
void MakeBusyInEvents(const BusyLordSteps& steps);

// A hero's way to one raise from his next star: the fragments the star's steps still cost, how many
// of them are taken (all but the last), and the token exchanged for his fragments.
struct StarRaise {
  int64_t heroId = 0;
  int64_t need = 0;
  int taken = 0;
  std::string hid, token;
};

// Every hero with a step of his star still to take, as the lord's records keep them.
std::vector<StarRaise> StarRaises(Player& player);

// The fragments he lacks for it exchanged for tokens bought with diamonds, and its steps taken;
// false when his diamonds did not cover the tokens.
bool TakeStarRaise(const BusyLordSteps& steps, const StarRaise& raise);

// The cells of the jungle's board to turn over, nearest first, for a way from its open cells to
// `target` (a cell's key is its row and column, 11 to 55), through no cell that `barred` turns
// away; none when there is no way (busy_lord.cpp).
std::vector<int> WayTo(const std::vector<int>& open, int target,
                       const std::function<bool(int)>& barred = {});

// What a soul gives the one it strengthens, as the strengthening window counts it
// (busy_lord_city.cpp).
int SoulValue(Player& player, const proto::Soul& food);

// Goods that he lacks of `need`, bought with diamonds in the shop, as many packs as cover the lack.
void BuyLacking(const BusyLordSteps& steps, const std::string& gid, int64_t need);

}  // namespace torvane::sandbox

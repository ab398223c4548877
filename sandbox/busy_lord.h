// A lord in the middle of things, as an established player logs in: a member of an alliance who
// takes part in its festival, a long upgrade, a heal and a forge under way, a treasure dug, a rally
// led and his alliance's temple reinforced on the map with every march queue out, a hero one raise
// from his next star, the presets of talents and armour researched, a report shared in his
// alliance's chat, a visit to the jungle left with its slot game waiting, a rival's march on his
// city, the lord held by another rival, and a rival's rally on an ally's city. Each job is a
// request of the lord's own (or the rival's act), answered by the sandbox's rules, so that he has
// only what a player could have.
//
//   MakeBusy({.ask = [&](MsgId id, std::string body) { Answer(id, body, account); },
//             .run = [&](const Feature::Step& step) { account->Run(MsgId::ID_TEST, now, step); }});
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sandbox/feature.h"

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

// Goods that he lacks of `need`, bought with diamonds in the shop, as many packs as cover the lack.
void BuyLacking(const BusyLordSteps& steps, const std::string& gid, int64_t need);

}  // namespace torvane::sandbox

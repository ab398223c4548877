// The busy lord's heroes as he leaves them, after his other jobs: the souls in his bag.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/busy_lord.h"

namespace torvane::sandbox {
namespace {

using ProtoUtils::ToArray;

// His spare souls folded, seat by seat, into the finest spare one of that seat, as a player clears
// his bag: a soul fed to another is worth more than it was, so any one of those left still raises
// a soul his top hero wears by a level, and the strengthening window lists a handful of them. He
// keeps at least half his hero soul.
void FoldSpareSouls(const BusyLordSteps& steps) {
  constexpr int kMostFolds = 40;
  int64_t keep = -1;
  for (int fold = 0; fold < kMostFolds; ++fold) {
    int64_t keeper = 0;
    std::vector<int64_t> foods;
    steps.run([&](Player& player) {
      const auto& constants = player.Table<config::Constants>();
      const int64_t heroSoul = player.One<proto::UserResource>()->heroSoul;
      if (keep < 0) keep = heroSoul / 2;
      std::map<int, std::vector<Ptr<proto::Soul>>> spares;  // by seat, the finest first
      for (const auto& soul : player.All<proto::Soul>()) {
        const auto row = player.Table<config::Soul>().Find(soul->sid);
        if (row && !soul->using_ && !soul->lock) spares[row->Position].push_back(soul);
      }
      for (auto& [seat, souls] : spares) {
        std::ranges::stable_sort(souls, [](const auto& a, const auto& b) {
          return std::tuple{a->level, a->exp, a->id} > std::tuple{b->level, b->exp, b->id};
        });
        if (souls.size() < 2 || souls.front()->level >= constants.IntensifyLevelLimit) continue;
        int64_t cost = 0;
        for (size_t at = 1; at < souls.size(); ++at) {
          if (std::ssize(foods) >= constants.OnceSoulIntensifyNumber) break;
          const int64_t more =
              int64_t{SoulValue(player, *souls[at])} * constants.SoulExpToHeroSoulRatio;
          if (heroSoul - cost - more < keep) break;
          cost += more;
          foods.push_back(souls[at]->id);
        }
        if (foods.empty()) continue;
        keeper = souls.front()->id;
        return;
      }
    });
    if (keeper == 0) return;
    steps.ask(MsgId::ID_INTENSIFY,
              ToArray(proto::IntensifyReq{.soulId = keeper, .foodIds = foods}));
  }
}

}  // namespace

void MakeBusyWithHeroes(const BusyLordSteps& steps) { FoldSpareSouls(steps); }

}  // namespace torvane::sandbox

/*
 * Adapts the rules to the BuffSources interface. RegisterRules provides the one shared
 * RuleBuffSources, whose overrides forward to HeroCommon and WorldCommon and hold no state of
 * their own.
 */
#include "rules/rules.h"

#include "base/registry.h"
#include "data/buffs/buff_sources.h"
#include "rules/hero_common.h"
#include "rules/world_common.h"

namespace torvane {
namespace {

class RuleBuffSources : public Object, public BuffSources {
 public:
  BuffAmounts HeroTotalValidBuffs(int64_t heroId) override {
    return HeroCommon::HeroTotalValidBuffs(heroId);
  }

  int64_t GetCityInTerritoryUnionId() override { return WorldCommon::GetCityInTerritoryUnionId(); }
};

}  // namespace

void RegisterRules() { Provide<BuffSources>(&Inst<RuleBuffSources>()); }

}  // namespace torvane

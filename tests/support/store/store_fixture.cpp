/*
 * Sets up tables, rules and an empty user's data, then puts a default record of each listed kind.
 */
#include "tests/support/store/store_fixture.h"

#include "core/game_utils.h"
#include "data/data_sync.h"
#include "rules/rules.h"

namespace torvane::test {

#define HOLD_DEFAULT(kind, Record, field) Put(proto::Record{});

StoreTest::StoreTest() {
  sample::UseTables();
  RegisterRules();
  Data::Init(proto::UserData{});
  TORVANE_ALL_RECORDS(HOLD_DEFAULT)
}

void StoreTest::GiveBuff(const std::string& buffId, float value) {
  const auto held = Data::UserBuffByBuffId(buffId);
  // Reusing the held id replaces the value, so 25 and then 10 leaves 10, not 35.
  Put(proto::UserBuff{.id = held ? held->id : 0, .buffId = buffId, .value = value});
}

int StoreTest::Now() { return GameUtils::NowUTC(); }

}  // namespace torvane::test

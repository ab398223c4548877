// A fixture for code that reads the tables and the store, with neither a server nor a window.
//
//   using Farms = test::StoreTest;
//   TEST_F(Farms, ...) {
//     Put(proto::Building{.bid = Config::BuildingIds().ResourceFoodId, .level = 3});
//     Data::City()->food = 500;
//     GiveBuff(Config::BuffIds().FoodProduceRateId, 25);
//   }
//
// It starts with the sample tables, English texts, a clock that stands still, and a store whose
// single records are held at their defaults, so that they can be changed in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/data.h"
#include "data/data_slots.h"
#include "sandbox/sample/sample.h"

namespace torvane::test {

class StoreTest : public testing::Test {
 protected:
  StoreTest();

  // Stores a record without a notice, in place of the one with its id. An id of 0 gets a new one.
  template <class T>
  static Ptr<T> Put(T value) {
    const Ptr<T> record = MakePtr(std::move(value));
    if constexpr (Data::ListKind<T>) {
      auto& slot = Inst<Data::ListSlot<T>>();
      if (record->id == 0) record->id = slot.records.empty() ? 1 : slot.records.back()->id + 1;
      slot.loaded = true;
      PutById(slot.records, record);
    } else {
      Data::Set(record);
    }
    return record;
  }

  // Sets the player's permanent total of a buff.
  static void GiveBuff(const std::string& buffId, float value);

  // The server's time in seconds.
  static int Now();
};

}  // namespace torvane::test

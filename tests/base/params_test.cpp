#include "base/params.h"

#include <gtest/gtest.h>

#include "base/enum.h"

namespace torvane {
namespace {

TORVANE_ENUM(Weather, int32_t, SUN, RAIN = 0x10, SNOW, NONE = -1, );

struct Row {
  int level = 0;
};
struct HeroRow : Row {};
struct View : Object {};

TEST(Enum, MembersAndNamesConvertBothWays) {
  EXPECT_EQ(EnumName(Weather::SNOW), "SNOW");
  EXPECT_EQ(EnumName(Weather{5}), "5");
  EXPECT_EQ(ParseEnum<Weather>("NONE"), Weather::NONE);
  EXPECT_EQ(ParseEnum<Weather>("sun"), std::nullopt);
  EXPECT_EQ(EnumValues<Weather>().size(), 4u);
}

TEST(Params, GettersNeverConvert) {
  const Params params{{"id", 17}, {"weather", Weather::RAIN}, {"none", nullptr}, {"name", "Ada"}};
  EXPECT_EQ(params.GetInt("id"), 17);
  EXPECT_EQ(params.GetInt("Id"), 0);
  EXPECT_EQ(params.GetInt("weather"), 16);
  EXPECT_EQ(params.GetObject<Weather>("id"), Weather::SNOW);
  EXPECT_EQ(params.GetString("name"), "Ada");
  EXPECT_EQ(params.GetOptionalString("none"), std::nullopt);
  EXPECT_FALSE(params.GetAction("none"));
  EXPECT_FALSE(params.GetObjectNotNull<Row>("none"));
  EXPECT_TRUE(params.GetObjectNotNull<Row>("absent"));
  EXPECT_THROW(params.GetLong("id"), ParamsTypeError);
  EXPECT_THROW(params.GetInt("none"), ParamsTypeError);
  EXPECT_THROW(params.GetObject<Row>("name"), ParamsTypeError);
}

TEST(Params, SharesRecordsAndItselfButHoldsObjectsWeakly) {
  View view;
  const Ptr<HeroRow> hero = MakePtr<HeroRow>();
  Params params{{"view", &view}};
  Params same = params;
  same.Set("hero", hero);
  same.Set("ids", std::vector{1, 2});
  same.Set("promote", Action{&view, [&] { hero->level = 3; }});

  params.GetAction("promote")();
  EXPECT_EQ(params.GetObject<const Row>("hero")->level, 3);
  EXPECT_EQ(params.GetValue<std::vector<int>>("ids").size(), 2u);
  EXPECT_THROW(params.GetAction("ids"), ParamsTypeError);
  EXPECT_THROW(params.Add("ids", 1), std::logic_error);
  EXPECT_EQ(params.GetObject<View>("view"), &view);
  view.Dispose();
  EXPECT_FALSE(params.GetObject<View>("view"));
}

}  // namespace
}  // namespace torvane

/*
 * Checks the bag of named values that is read through typed keys. A key joins a name with a type,
 * and several keys here share a name, so that one stored value can be read as different types. A
 * type that does not fit throws, while an absent name gives the type's empty value. Copies of a
 * Params share their content, records in it are kept alive, and Objects are only referred to.
 */
#include "base/params.h"

#include <gtest/gtest.h>

#include "base/enum.h"

namespace torvane {
namespace {

// SNOW counts on from RAIN and is 17, the number that a test below stores under "id" and reads
// back as a Weather. The comma at the end is allowed.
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

constexpr ParamKey<int32_t> kId{"id"};
constexpr ParamKey<int64_t> kLongId{"id"};
constexpr ParamKey<Weather> kWeather{"weather"};
constexpr ParamKey<Weather> kWeatherOfId{"id"};
constexpr ParamKey<std::optional<std::string>> kNone{"none"};
constexpr ParamKey<std::string> kName{"name"};
constexpr ParamKey<std::optional<std::string>> kOptionalName{"name"};
constexpr ParamKey<Action> kNoneAction{"none"};
constexpr ParamKey<int32_t> kNoneNumber{"none"};
constexpr ParamKey<Ptr<Row>> kNameAsRow{"name"};
constexpr ParamKey<Ref<View>> kView{"view"};
constexpr ParamKey<Ptr<const Row>> kHero{"hero"};
constexpr ParamKey<std::vector<int>> kIds{"ids"};
constexpr ParamKey<Action> kIdsAsAction{"ids"};
constexpr ParamKey<Action> kPromote{"promote"};
constexpr ParamKey<Params::Value> kAny{"hero"};

TEST(Params, TypedKeysReadWhatWasStoredAndTellAbsentFromNull) {
  const Params params{{kId, 17}, {kWeather, Weather::RAIN}, {kNone, std::nullopt}, {kName, "Ada"}};
  EXPECT_EQ(params.Get(kId), 17);
  EXPECT_EQ(params.Get(kLongId), 17) << "a whole-number key reads a shorter number";
  // Names are told apart by case, so this one is absent and reads as 0.
  EXPECT_EQ(params.Get(ParamKey<int32_t>{"Id"}), 0);
  EXPECT_EQ(params.Get(kWeather), Weather::RAIN);
  EXPECT_EQ(params.Get(kWeatherOfId), Weather::SNOW);
  EXPECT_EQ(params.Get(kName), "Ada");
  EXPECT_EQ(params.Get(kOptionalName), "Ada");
  EXPECT_EQ(params.Get(kNone), std::nullopt);
  EXPECT_EQ(params.Get(ParamKey<std::optional<std::string>>{"absent"}), std::nullopt);
  EXPECT_TRUE(params.Contains(kNone));
  EXPECT_FALSE(params.Has(kNone));
  EXPECT_TRUE(params.Has(kName));
  // A stored null fits any type that can be empty, such as an Action. An int32_t cannot, so the
  // same null throws there, although an absent number reads as 0.
  EXPECT_FALSE(params.Get(kNoneAction));
  EXPECT_THROW(params.Get(kNoneNumber), ParamsTypeError);
  EXPECT_THROW(params.Get(kNameAsRow), ParamsTypeError);
}

TEST(Params, AnEmptyTextStaysEmptyAndDiffersFromNone) {
  Params params;
  params.Set(kOptionalName, std::optional<std::string>(""));
  EXPECT_EQ(params.Get(kOptionalName), "");
  params.Set(kOptionalName, std::nullopt);
  EXPECT_EQ(params.Get(kOptionalName), std::nullopt);
  // Read as plain text, the null becomes an empty string.
  EXPECT_EQ(params.Get(kName), "");
}

TEST(Params, SharesRecordsAndItselfButHoldsObjectsWeakly) {
  View view;
  const Ptr<HeroRow> hero = MakePtr<HeroRow>();
  Params params{{kView, &view}};
  // The copy shares its content with params: what is set through one is read through the other
  // below.
  Params same = params;
  same.Set(kHero, hero);
  same.Set(kIds, std::vector{1, 2});
  // The lambda changes the record through hero, and both reads below see level 3 because the
  // record was shared, not copied.
  same.Set(kPromote, Action{&view, [&] { hero->level = 3; }});

  params.Get(kPromote)();
  EXPECT_EQ(params.Get(kHero)->level, 3);
  EXPECT_EQ(params.GetAs<const Row>(kAny)->level, 3);
  EXPECT_EQ(params.Get(kIds).size(), 2u);
  EXPECT_THROW(params.Get(kIdsAsAction), ParamsTypeError);
  // Add refuses a name that is already taken, where Set would replace its value.
  EXPECT_THROW(params.Add(kIds, {3}), std::logic_error);
  EXPECT_EQ(params.Get(kView), &view);
  view.Dispose();
  EXPECT_FALSE(params.Get(kView));
}

}  // namespace
}  // namespace torvane

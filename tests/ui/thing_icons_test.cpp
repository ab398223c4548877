/*
 * Checks that item ids turn into pictures, names, cards and reward cells, whichever table holds
 * the id. The sample tables that are empty get a row first, then a widget is created, given an id
 * and read back through its labels and states. Several tests give one widget a series of ids,
 * because what an earlier id left behind must not show under a later one.
 */
#include "config/tables/event_games.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/things.h"
#include "sandbox/sample/sample.h"
#include "tests/ui/ui_fixture.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::test {
namespace {

using ThingIcons = UiTest;

template <class Table>
std::string FirstId(const Table& table) {
  // An empty table gives an empty id, which the caller turns into a failure that names the table.
  return table.Keys().empty() ? "" : table.Keys().front();
}

// One row of each item table that the sample game leaves empty.
void AddTheOtherTables() {
  sample::Override("Material",
                   R"({"94000001": {"name": "Iron Ore", "description": "Forged into armour.",
                                                "quality": "green", "icon": "ore"}})");
  sample::Override("Gem", R"({"95000001": {"name": "Ruby", "quality": "red", "level": 3}})");
  sample::Override("Armor", R"({"96000001": {"name": "Iron Helm", "quality": "blue",
                                             "position": "helmet"}})");
  sample::Override("Treasure", R"({"97000001": {"name": "Old Crown", "level": 2,
                                                "fragmentName": "Crown Shard"}})");
  sample::Override("UnionGift", R"({"98000001": {"name": "Gift Box", "quality": "gold"}})");
  sample::Override("ProfileFrame", R"({"99000001": {"name": "Laurel", "showType": "normal"}})");
  // profileFrameId points to the Laurel row above, so the two rows must change together.
  sample::Override("ProfileFrameFragment",
                   R"({"99100001": {"name": "Laurel Leaf", "profileFrameId": "99000001"}})");
  sample::Override("Puzzle",
                   R"({"99200001": {"name": "Map Piece", "description": "Part of a map."}})");
  sample::Override("Soul", R"({"99300001": {"name": "Wolf Soul", "star": 2, "position": 1,
                                            "icon": "wolf"}})");
}

TEST_F(ThingIcons, AnIdOfEachItemTableHasAPictureANameAndACard) {
  AddTheOtherTables();
  // The first of each pair is just the label for failure messages.
  const std::pair<const char*, std::string> ids[] = {
      {"goods", FirstId(Config::GoodsHash())},
      {"resource", FirstId(Config::ResourceHash())},
      {"hero", FirstId(Config::HeroHash())},
      {"material", FirstId(Config::MaterialHash())},
      {"gem", FirstId(Config::GemHash())},
      {"armour", FirstId(Config::ArmorHash())},
      {"treasure", FirstId(Config::TreasureHash())},
      {"alliance gift", FirstId(Config::UnionGiftHash())},
      {"soldier", FirstId(Config::SoldierHash())},
      {"frame", FirstId(Config::ProfileFrameHash())},
      {"frame fragment", FirstId(Config::ProfileFrameFragmentHash())},
      {"puzzle", FirstId(Config::PuzzleHash())},
      {"soul", FirstId(Config::SoulHash())},
  };
  // One icon takes all the ids in turn, so a picture must also replace that of the table before.
  auto& icon = toolkit::Create<UIThingIcon>(RunOwner());
  for (const auto& [table, id] : ids) {
    ASSERT_FALSE(id.empty()) << table;
    icon.InitWithTid(id);
    EXPECT_FALSE(icon.GetIcon().empty()) << table;
    EXPECT_FALSE(UICommon::GetThingName(id).empty()) << table;
    auto& card = toolkit::Create<UIThingInfoPop>(RunOwner()).InitWithTid(id);
    // Fails when both texts are missing; most rows added above have a name but no description.
    EXPECT_FALSE(card.title.GetText().empty() && card.description.GetText().empty()) << table;
  }
}

TEST_F(ThingIcons, TheOwnedCountMovesToItsRightToLeftLabelInArabic) {
  AddTheOtherTables();
  const auto card = [&](std::string_view id) -> UIThingInfoPop& {
    return toolkit::Create<UIThingInfoPop>(RunOwner()).InitWithTid(id);
  };
  const std::string goods = FirstId(Config::GoodsHash());
  const std::string fragment = FirstId(Config::ProfileFrameFragmentHash());
  // The order counts: the language stays Arabic once set, and the cards are created after the
  // switch.
  for (const bool arabic : {false, true}) {
    if (arabic) Inst<LocaleManager>().SetLanguage("ar");
    auto& goodsCard = card(goods);
    EXPECT_EQ(goodsCard.zdState.SelectedPage(), arabic ? "true" : "false");
    EXPECT_EQ(goodsCard.zdLabel.IsVisible(), arabic);
    EXPECT_EQ(goodsCard.ownLabel.IsVisible(), !arabic);
    EXPECT_EQ((arabic ? goodsCard.zdLabel : goodsCard.ownLabel).GetText(),
              std::to_string(UICommon::GetGoodsOwnCount(goods)));
    // A frame fragment's count keeps to its usual label.
    auto& fragmentCard = card(fragment);
    EXPECT_TRUE(fragmentCard.ownLabel.IsVisible()) << arabic;
    EXPECT_EQ(fragmentCard.ownLabel.GetText(),
              std::to_string(UICommon::GetProfileFrameFragCount(fragment)));
  }
  // An id that no table holds claims no count.
  auto& unknown = card("no such id");
  EXPECT_EQ(unknown.typeState.SelectedPage(), "things");
  // Joining the two texts checks both labels at once; the language is still Arabic here.
  EXPECT_EQ(unknown.ownLabel.GetText() + unknown.zdLabel.GetText(), "");
}

TEST_F(ThingIcons, AFrameFragmentIsARewardOfItsOwn) {
  AddTheOtherTables();
  auto& cell = toolkit::Create<UICommonReward>(RunOwner());
  cell.InitWithData("99100001", 2);
  EXPECT_EQ(cell.CommonType(), THING_TYPE::PROFILE_FRAME_FRAGMENT);
  EXPECT_FALSE(cell.icon.GetIcon().empty());
}

// A bordered cell writes its count in the icon's own title, where an item's label ("1h") stood;
// with its count below, the icon keeps the label.
TEST_F(ThingIcons, ARewardCellsCountStandsWhereItsStyleSays) {
  const std::string speedUp = "30020010";  // its label is "1h"
  const std::string food = Config::ResourceIds().FoodId;
  const std::string label = GoodsIconLabel(*Config::GoodsHash()[speedUp]);
  // With an empty label, the cases that expect it could not be told from those that expect no
  // title.
  ASSERT_FALSE(label.empty());
  struct Case {
    std::string id;
    bool showNumber;
    STYLE style;
    std::string title, under;
  };
  // Three speed-ups show x3 in the title or below it, and the label keeps the title wherever the
  // count does not take it. Food has no label, so its title is empty without the count, and 12000
  // goes through FormatNumber and FormatPlus instead of getting an x.
  const Case cases[] = {
      {speedUp, true, STYLE::BORDER, "x3", ""},
      {speedUp, false, STYLE::BORDER, label, ""},
      {speedUp, true, STYLE::BORDER_BOTTOM, label, "x3"},
      {food, true, STYLE::BORDER, GameUtils::FormatPlus(GameUtils::FormatNumber(12000)), ""},
      {food, false, STYLE::BORDER, "", ""},
  };
  // The same cell runs through all cases, so the x3 of one must be gone in the next: the third
  // case leaves it below the icon, and the fourth expects nothing there.
  auto& cell = toolkit::Create<UICommonReward>(RunOwner());
  for (const auto& each : cases) {
    const int number = each.id == food ? 12000 : 3;
    cell.InitWithData(each.id, number, each.showNumber, {.style = each.style});
    EXPECT_EQ(cell.icon.GetText(), each.title) << each.id << " " << each.showNumber;
    EXPECT_EQ(cell.numberLabel.GetText(), each.under) << each.id << " " << each.showNumber;
  }
}

TEST_F(ThingIcons, ARewardCellsCountUnderTheIconIsPlacedFromTheIconsBottom) {
  auto& cell = toolkit::Create<UICommonReward>(RunOwner());
  cell.InitWithData("30020010", 3, true, {.style = STYLE::BORDER_BOTTOM});
  // The label's Y is the icon's Y plus its height, less 3, plus the offset: -16 puts it 19 above
  // the icon's bottom, 4 puts it 1 below. The offsets do not add up, or 0 would still give 19
  // after -16.
  for (const float offset : {-16.f, 0.f, 4.f}) {
    cell.SetTitleOffsetY(offset);
    EXPECT_FLOAT_EQ(cell.numberLabel.Y(), cell.icon.Y() + cell.icon.ActualSize().y - 3 + offset)
        << offset;
  }
}

TEST_F(ThingIcons, AReusedIconForgetsWhatItShowedBefore) {
  AddTheOtherTables();
  auto& icon = toolkit::Create<UIThingIcon>(RunOwner());
  icon.InitWithTid(FirstId(Config::ProfileFrameFragmentHash()));
  // The mark must be seen first, or its absence after the goods id would show nothing.
  ASSERT_TRUE(icon.fragmentMark.IsVisible());
  icon.InitWithTid(FirstId(Config::GoodsHash()));
  EXPECT_FALSE(icon.fragmentMark.IsVisible());
  auto& goods = toolkit::Create<UIGoodsIcon>(RunOwner());
  goods.InitWithCityBoost("");
  ASSERT_TRUE(goods.cityBoostBack.IsVisible());
  goods.InitWithGid(FirstId(Config::GoodsHash()));
  EXPECT_FALSE(goods.cityBoostBack.IsVisible());
  // The icon still shows the goods picture here, so an empty one below means that the unknown id
  // cleared it.
  ASSERT_FALSE(icon.GetIcon().empty());
  for (const char* unknown : {"no such id", ""}) {
    icon.InitWithTid(unknown);
    EXPECT_TRUE(icon.GetIcon().empty()) << unknown;
    EXPECT_TRUE(icon.GetText().empty()) << unknown;
  }
}

}  // namespace
}  // namespace torvane::test

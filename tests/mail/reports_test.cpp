#include "mail/merged_reports.h"
#include "mail/scout_report.h"
#include "sandbox/sample/sample.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using Reports = test::StoreTest;

TEST_F(Reports, AnEvenShortListOfACityGetsAnEmptyCellToPairItsRows) {
  for (const auto& [count, city, cells] : {std::tuple{0, true, 1},
                                           {2, true, 3},
                                           {4, true, 5},
                                           {1, true, 1},
                                           {3, true, 3},
                                           {6, true, 6},
                                           {5, true, 5},
                                           {2, false, 2}}) {
    EXPECT_EQ(mail::AdjustCount(count, city), cells) << count << " " << city;
  }
}

TEST_F(Reports, EachSectionOpensAtItsWatchtowerLevel) {
  using enum mail::UIScoutContent::ScoutUnlock;
  for (const auto& [section, level] : {std::pair{RES, 3},
                                       {SOLIDER, 6},
                                       {REINFORCE_SOLDER, 10},
                                       {HERO_LEADER, 12},
                                       {WALL, 13},
                                       {REINFORCE_PLAYER, 14},
                                       {HIDE_SOLDER, 16},
                                       {CONCENTRATE_SOLDER, 17},
                                       {HERO, 18},
                                       {DRAGON_SHOW, 20},
                                       {WOUND_SOLDIER, 23},
                                       {BUFF, 25}}) {
    EXPECT_EQ(mail::UIScoutContent::UnlockLevel(section), level);
  }
}

TEST_F(Reports, ALongNameOfATransportIsCutAtTwelveLetters) {
  EXPECT_EQ(mail::UITransportItem::FitName("Twelve chars"), "Twelve chars");
  EXPECT_EQ(mail::UITransportItem::FitName("Thirteen char"), "Thirteen cha...");
  EXPECT_EQ(mail::UITransportItem::FitName("ملكملكملكملكم"), "ملكملكملكملك...");
}

TEST_F(Reports, ThingsOfResourcesComeFirstThenMaterials) {
  sample::Override("Resource", R"({"r": {"name": "Food"}})");
  sample::Override("Material", R"({"m": {"name": "Ore"}})");
  std::vector<Ptr<proto::ThingInfo>> things;
  for (const char* tid : {"h1", "m", "h2", "r"})
    things.push_back(MakePtr(proto::ThingInfo{.tid = tid}));
  mail::SortRule(things);
  std::vector<std::string> order;
  for (const auto& thing : things) order.push_back(thing->tid);
  EXPECT_EQ(order, (std::vector<std::string>{"r", "m", "h1", "h2"}));
}

}  // namespace
}  // namespace torvane

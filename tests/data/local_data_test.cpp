/*
 * Checks the settings kept in the preference store, both the keys they are filed under and the
 * compact strings that hold lists. Tests write through LocalData and read the raw preferences, or
 * plant a raw string and read it back, which pins the stored format. The fixture sets the uid
 * first because it is the prefix of the player's own keys.
 */
#include "data/local_data.h"

#include "engine/prefs.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

namespace Prefs = engine::Prefs;

class StoredSettings : public test::StoreTest {
 protected:
  StoredSettings() { Data::User()->uid = 42; }
};

TEST_F(StoredSettings, KeysBelongToThePlayerOrTheDevice) {
  LocalData::SetRoleRenamed();
  LocalData::MusicBgMute.Set(1);
  LocalData::LocalUid.Set(5'000'000'000);
  LocalData::SaveTrigGuideId("10001");
  // Player settings carry the uid and an underscore in front, device settings only their name. The
  // uid 5000000000 does not fit in 32 bits and is stored as text.
  EXPECT_EQ(Prefs::GetInt("42_roleRename"), 1);
  EXPECT_EQ(Prefs::GetInt("MusicBgMute"), 1);
  EXPECT_EQ(Prefs::GetString("42_LocalUid"), "5000000000");
  EXPECT_EQ(Prefs::GetString("42_triggerGuide-42"), "10001");

  Data::User()->uid = 43;
  EXPECT_FALSE(LocalData::IsRoleRenamed());
  EXPECT_EQ(LocalData::MusicBgMute.Get(), 1);
}

TEST_F(StoredSettings, ACostConfirmationFollowsItsSwitchUntilItIsSet) {
  // Until the player sets a value, the locale entry's text decides it; a stored 0 then wins over
  // the entry's "1".
  sample::Override("LocaleText", R"({"AAA_isShowDiamondCostConfirm": {"text": "1"},
                                     "AAA_isShowGoldDiamondCostConfirm": {"text": "0"}})");
  EXPECT_EQ(LocalData::ShowCostConfirm.Get(), 1);
  EXPECT_EQ(LocalData::ShowGoldDiamondCostConfirm.Get(), 0);
  LocalData::ShowCostConfirm.Set(0);
  EXPECT_EQ(LocalData::ShowCostConfirm.Get(), 0);
}

TEST_F(StoredSettings, AnUnknownFrameRateLevelIsReset) {
  // Columns are the level set, the rate returned and the level stored afterwards. Reading the rate
  // also rewrites a level outside 1 to 3 as 2.
  const int cases[][3] = {{1, 30, 1}, {3, 60, 3}, {0, 45, 2}, {4, 45, 2}};
  for (const auto& [level, rate, storedAfter] : cases) {
    LocalData::TargetFrameRateLevel.Set(level);
    EXPECT_EQ(LocalData::TargetFrameRate(), rate);
    EXPECT_EQ(LocalData::TargetFrameRateLevel.Get(), storedAfter);
  }
}

TEST_F(StoredSettings, PairListsReplaceInPlaceAndSurviveDamage) {
  LocalData::SetBarracksRecord(1, "a");
  LocalData::SetBarracksRecord(2, "b");
  LocalData::SetBarracksRecord(1, "c");
  // Neither the id 0 nor an empty value is written, so "b" stays for 2.
  LocalData::SetBarracksRecord(0, "d");
  LocalData::SetBarracksRecord(2, "");
  EXPECT_EQ(LocalData::BarracksRecruitRecord.Get(), "1,c,2,b");
  EXPECT_EQ(LocalData::GetBarracksSid(2), "b");

  // The last id has no value: it reads as 0, and the next write drops it.
  LocalData::BattalionSaverRecord.Set("1,11,2");
  EXPECT_EQ(LocalData::GetBattalionSaverValue(2), 0);
  LocalData::SetBattalionSaverRecord(3, 10);
  EXPECT_EQ(LocalData::BattalionSaverRecord.Get(), "1,11,3,10");
}

TEST_F(StoredSettings, GuideIdsAndTroopTasksAreKeptOnce) {
  for (const char* id : {"1", "12", "1"}) LocalData::SaveIntroduceGuideId(id);
  EXPECT_EQ(LocalData::IntroduceGuideValue(), "1,12");
  // Ids are compared whole, so "2" is not found inside "12".
  EXPECT_FALSE(LocalData::HasIntroduceGuideId("2"));
  EXPECT_FALSE(LocalData::HasJugleGuideId("1"));

  // "junk" has no numeric id and vanishes on the next save, while 6 is kept with an empty task.
  LocalData::TroopsInitTask.Set("junk,5-A,6");
  LocalData::SaveTroopsInitTask(5, "B");
  LocalData::SaveTroopsInitTask(7, "C");
  EXPECT_EQ(LocalData::TroopsInitTask.Get(), "5-B,6,7-C");
  EXPECT_EQ(LocalData::GetTroopsInitTask(5), "B");
  EXPECT_EQ(LocalData::GetTroopsInitTask(6), "");
}

TEST_F(StoredSettings, SettingExchangeTipsFirstKeepsTheStoredOnes) {
  Prefs::SetString("42_ExchangeActivityTip", "a-10,broken,");
  // This call leaves the stored string alone; the next one writes "c" along with the rest. Flags
  // are digits by position and default to 1, so clearing position 2 gives "110". The entry without
  // flags is dropped.
  LocalData::SetExchangeTip("c", 2, false);
  EXPECT_EQ(Prefs::GetString("42_ExchangeActivityTip"), "a-10,broken,");
  LocalData::SetExchangeTip("b", {{0, false}, {1, true}});
  EXPECT_EQ(Prefs::GetString("42_ExchangeActivityTip"), "a-10,c-110,b-01,");
}

TEST_F(StoredSettings, ExchangeTipsFollowThePlayer) {
  LocalData::SetExchangeTip("a", {{0, false}});
  // Another player starts with the default of true, and switching back finds the first player's
  // tips again.
  Data::User()->uid = 43;
  EXPECT_TRUE(LocalData::GetExchangeTip("a", 0));
  Data::User()->uid = 42;
  EXPECT_FALSE(LocalData::GetExchangeTip("a", 0));
  EXPECT_TRUE(LocalData::GetExchangeTip("a", 1));
}

}  // namespace
}  // namespace torvane

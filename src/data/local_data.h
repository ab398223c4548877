// The player's settings and remembered choices, kept on the device across runs.
//
//   if (LocalData::MusicBgMute.Get() == 1) ...
//   LocalData::ChatChannelIdx.Set(index);
//   if (!LocalData::RemindDay.IsToday()) AskAgain();
//
// Every read and write goes straight to the stored preferences. A key belongs to the player who is
// logged in (player 0 before the login) unless it is marked as the device's. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace torvane::LocalData {

enum class Scope { Player, Device };

struct Key {
  std::string_view name;
  Scope scope = Scope::Player;

  // The key in the preferences.
  std::string Stored() const;
};

// An absent setting reads as 0 or "".

struct IntSetting {
  Key key;
  int Get() const;
  void Set(int value) const;
};

struct LongSetting {
  Key key;
  int64_t Get() const;
  void Set(int64_t value) const;
};

struct TextSetting {
  Key key;
  std::string Get() const;
  void Set(std::string_view value) const;
};

// The server's day, as "yyyyMMdd", on which something was last done or waved away.
struct DaySetting : TextSetting {
  bool IsToday() const;
  void SetToday() const;
};

// A switch whose default is carried in the locale's texts, so that it can differ by language.
struct ConfirmSetting {
  Key key;
  bool (*isOnByDefault)();
  int Get() const;
  void Set(int value) const;
};

// Options. Switches are 1 for on.
inline constexpr IntSetting MusicBgMute{{"MusicBgMute", Scope::Device}};
inline constexpr IntSetting MusicEffectMute{{"MusicEffectMute", Scope::Device}};
inline constexpr IntSetting ShowVipInChat{{"ShowVipInChat"}};  // Despite its name, 1 hides it.
extern const ConfirmSetting ShowCostConfirm;
extern const ConfirmSetting ShowGoldDiamondCostConfirm;
inline constexpr IntSetting NotchManualChange{{"NotchManualChange"}};  // Inverts what is detected.
inline constexpr IntSetting TargetFrameRateLevel{{"TargetFrameRateLevel"}};
inline constexpr IntSetting BattleSpeedScaleIdx{{"BattleSpeedScaleIdx"}};
inline constexpr IntSetting ScreenHighQuality{{"ScreenHighQuality"}};
inline constexpr IntSetting LogLevel{{"LogLevel", Scope::Device}};
inline constexpr TextSetting LogLevelTime{{"LogLevelTime", Scope::Device}};

// 30, 45 or 60 for the levels 1 to 3. Any other level is reset to 2.
int TargetFrameRate();

// Remembered choices. Their screens also store the player's id in LocalUid, and trust them only
// while it matches.
inline constexpr LongSetting LocalUid{{"LocalUid"}};
inline constexpr IntSetting ChatChannelIdx{{"ChatChannelIdx"}};  // 0 world, 1 alliance.
inline constexpr TextSetting RecommendTid{{"RecommendTid"}};
inline constexpr IntSetting RecommendLevel{{"RecommendLevel"}};
inline constexpr IntSetting FoodNeed{{"FoodNeed"}};
inline constexpr IntSetting WoodNeed{{"WoodNeed"}};
inline constexpr IntSetting RockNeed{{"RockNeed"}};
inline constexpr IntSetting IronNeed{{"IronNeed"}};
inline constexpr IntSetting CrystalNeed{{"CrystalNeed"}};

// How the march screen selects soldiers for gathering, reinforcing and attacking.
inline constexpr IntSetting AutoSelectRes{{"AutoSelectRes", Scope::Device}};
inline constexpr IntSetting AutoSelectHelp{{"AutoSelectHelp", Scope::Device}};
inline constexpr IntSetting AutoSelectAttack{{"AutoSelectAttack", Scope::Device}};

// Confirmations not to be asked again today.
inline constexpr DaySetting RemindDay{{{"RemindDay"}}};  // Recruiting.
inline constexpr DaySetting KillMonsterRemindDay{{{"KillMonsterRemindDay"}}};
inline constexpr DaySetting UseSpeedGoodsDay{{{"UseSpeedGoodsDay"}}};
inline constexpr DaySetting UseBigDiamondDay{{{"UseBigDiamondDay"}}};
inline constexpr DaySetting ExchangeEventDay{{{"ExchangeEventDay"}}};
inline constexpr DaySetting RemindArenaDefBuffDay{{{"RemindArenaDefBuffDay"}}};

// Prompts already shown.
inline constexpr DaySetting OpenShopDay{{{"OpenShopDay"}}};
inline constexpr IntSetting OpenShopLastNum{{"OpenShopLastNum"}};
inline constexpr DaySetting EventRemindDay{{{"EventRemindDay"}}};
inline constexpr IntSetting ReliefRemindTime{{"ReliefRemindTime"}};
inline constexpr IntSetting HasMapIntroduced{{"HasMapIntroduced"}};
void SetRoleRenamed();
bool IsRoleRenamed();
void SetVipSupportEmail(int value);
int GetVipSupportEmail();

// The soldier last recruited in each barracks; "" for none.
inline constexpr TextSetting BarracksRecruitRecord{{"BarracksRecruitRecord"}};
void SetBarracksRecord(int64_t buildingId, std::string_view sid);
std::string GetBarracksSid(int64_t buildingId);

// For each saved formation: 10 to use its heroes, plus 1 to use its dragon.
inline constexpr TextSetting BattalionSaverRecord{{"BattalionSaverRecord"}};
void SetBattalionSaverRecord(int64_t saverId, int flags);
int GetBattalionSaverValue(int64_t saverId);

// Guide steps and hints that are shown only once. The values are ids joined by ",".
std::string TrigGuideValue();
bool HasTrigGuideId(std::string_view id);
void SaveTrigGuideId(std::string_view id);
std::string IntroduceGuideValue();
bool HasIntroduceGuideId(std::string_view id);
void SaveIntroduceGuideId(std::string_view id);
std::string JugleGuideGuideValue();
bool HasJugleGuideId(std::string_view id);
void SaveJugleGuideId(std::string_view id);

// The name of the task with which each troop left the city; "" for none.
inline constexpr TextSetting TroopsInitTask{{"TroopsInitTask"}};
std::string GetTroopsInitTask(int64_t troopId);
void SaveTroopsInitTask(int64_t troopId, std::string_view task);
void ClearTroopsInitTask();
std::string EncodeInitTask(int64_t troopId, std::string_view task);
std::vector<std::string> DecodeInitTask(std::string_view item);

// Whether each row of an exchange event gives a tip; true until switched off. Setting one row only
// changes memory; setting an event's rows writes every event.
bool GetExchangeTip(const std::string& eid, int row);
void SetExchangeTip(const std::string& eid, int row, bool flag);
void SetExchangeTip(const std::string& eid, std::map<int, bool> flags);

// Any other value of the player's.
int GetInt(std::string_view key);
float GetFloat(std::string_view key);
int64_t GetLong(std::string_view key);
std::string GetString(std::string_view key);
void Save(std::string_view key, int value);
void Save(std::string_view key, float value);
void Save(std::string_view key, int64_t value);
void Save(std::string_view key, std::string_view value);

}  // namespace torvane::LocalData

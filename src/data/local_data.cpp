/*
 * Turns settings into reads and writes of the engine's preferences, and packs small tables into
 * single text values. A setting asks its Key for the stored name, which for a player's setting
 * carries the id of the current user, and then goes to Prefs. The records of barracks, formations
 * and troops are parsed from their text on each call, and a change joins them up again. The
 * exchange tips differ: one shared object keeps them in memory and loads them afresh when the
 * player changes.
 */
#include "data/local_data.h"

#include <algorithm>
#include <optional>

#include "base/ordered_map.h"
#include "base/registry.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/prefs.h"

namespace torvane::LocalData {
namespace {

namespace Prefs = engine::Prefs;

constexpr IntSetting kRoleRenamed{{"roleRename"}};
constexpr IntSetting kVipSupportEmail{{"vipSupportEmail"}};
constexpr TextSetting kExchangeActivityTip{{"ExchangeActivityTip"}};
// These prefixes are part of the saved keys, odd spelling included. Changing a letter would leave
// the ids already saved under the old key unread.
constexpr std::string_view kTriggerGuide = "triggerGuide-";
constexpr std::string_view kIntroduceGuide = "IntroduceGuide-";
constexpr std::string_view kJungleGuide = "jugleGuideGuide-";

// A pair list is "id,value,id,value".

std::string PairValue(const TextSetting& list, int64_t id) {
  const std::vector<std::string> items = CommaList(list.Get());
  // Stepping by two compares ids only, never values, and a last id without a value is not read. An
  // id that does not parse matches nothing.
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    if (ParseLong(items[i]) == id) return items[i + 1];
  }
  return "";
}

void SetPairValue(const TextSetting& list, int64_t id, std::string value) {
  std::vector<std::string> items = CommaList(list.Get());
  size_t i = 0;
  while (i + 1 < items.size() && ParseLong(items[i]) != id) i += 2;
  // The loop stops at the pair to replace or where a new one belongs. For "5,a,7,b", id 7 stops at
  // 2 and the size stays 4, while id 9 stops at 4 and the list grows to 6. With "5,a,7" a new id
  // overwrites the dangling 7, which keeps the pairs aligned. A value must not contain a comma, or
  // later pairs would shift.
  items.resize(std::max(items.size(), i + 2));
  items[i] = std::to_string(id);
  items[i + 1] = std::move(value);
  list.Set(Join(items, ","));
}

// The guide's keys carry the player's id a second time, at their end.
std::string GuideKey(std::string_view name) { return Format("{0}{1}", name, Data::User()->uid); }

bool HasGuideId(std::string_view name, std::string_view id) {
  // Whole ids are compared, so "1" is not found in "12,15" as a substring search would have it.
  const std::vector<std::string> ids = Split(GetString(GuideKey(name)), ',');
  return std::ranges::find(ids, id) != ids.end();
}

void SaveGuideId(std::string_view name, std::string_view id) {
  if (HasGuideId(name, id)) return;
  std::string ids = GetString(GuideKey(name));
  // The comma is added only between ids: "12" becomes "12,15", and a text that already ends in a
  // comma gets no second one.
  if (!ids.empty() && !ids.ends_with(',')) ids += ',';
  Save(GuideKey(name), ids.append(id));
}

// Stored as "<event>-<a 1 or 0 for each row>," for every event.
class ExchangeTips {
 public:
  // Loading first keeps a change from wiping what is stored, or from mixing two players' tips.
  std::map<int, bool>& Rows(const std::string& eid) {
    // An empty owner_ differs from every uid, so the first call loads too.
    if (const int64_t uid = Data::User()->uid; uid != owner_) {
      owner_ = uid;
      Load();
    }
    return events_[eid];
  }

  void Write() const {
    std::string text;
    for (const auto& [eid, rows] : events_) {
      std::string flags;
      for (const auto& [row, flag] : rows) {
        // A negative row has no position in the text, and as a size for resize it would become
        // huge.
        if (row < 0) continue;
        // The map runs in ascending row order, so this only ever lengthens the text. Rows 0 off
        // and 3 on give "0", then "011", then "0111".
        flags.resize(row, '1');  // The position is the row, so rows never asked for must be filled.
        flags += flag ? '1' : '0';
      }
      text += Format("{0}-{1},", eid, flags);
    }
    kExchangeActivityTip.Set(text);
  }

 private:
  void Load() {
    events_.clear();
    for (const std::string& part : CommaList(kExchangeActivityTip.Get())) {
      const std::vector<std::string> pieces = Split(part, '-');
      // This passes over the empty part behind the final comma. Event ids must be free of "-" and
      // ",", since those split the text.
      if (pieces.size() != 2) continue;
      int row = 0;
      for (const char flag : pieces[1]) events_[pieces[0]][row++] = flag == '1';
    }
  }

  std::optional<int64_t> owner_;
  OrderedMap<std::string, std::map<int, bool>> events_;
};

}  // namespace

std::string Key::Stored() const {
  // The uid is read on each call, so a constant setting follows a change of player without being
  // rebuilt. For uid 7, "FoodNeed" is stored as "7_FoodNeed".
  return scope == Scope::Device ? std::string(name) : Format("{0}_{1}", Data::User()->uid, name);
}

int IntSetting::Get() const { return Prefs::GetInt(key.Stored()); }
void IntSetting::Set(int value) const { Prefs::SetInt(key.Stored(), value); }

// Longs are kept as decimal text under the same key; text that does not parse reads as 0.
int64_t LongSetting::Get() const { return ParseLong(TextSetting{key}.Get()).value_or(0); }
void LongSetting::Set(int64_t value) const { TextSetting{key}.Set(std::to_string(value)); }

std::string TextSetting::Get() const { return Prefs::GetString(key.Stored()); }
void TextSetting::Set(std::string_view value) const { Prefs::SetString(key.Stored(), value); }

bool DaySetting::IsToday() const { return Get() == GameUtils::TodayUTC(); }
void DaySetting::SetToday() const { Set(GameUtils::TodayUTC()); }

// The default is worked out on each read and applies only until a value has been stored.
int ConfirmSetting::Get() const { return Prefs::GetInt(key.Stored(), isOnByDefault() ? 1 : 0); }
void ConfirmSetting::Set(int value) const { Prefs::SetInt(key.Stored(), value); }

// The switch is a function, so the locale is consulted when the setting is read and not while this
// global is being constructed.
const ConfirmSetting ShowCostConfirm{
    {"ShowCostConfirm"}, [] { return IsSwitchOn(LocaleKey::AAA_isShowDiamondCostConfirm); }};

const ConfirmSetting ShowGoldDiamondCostConfirm{
    {"ShowGoldDiamondCostConfirm"},
    [] { return IsSwitchOn(LocaleKey::AAA_isShowGoldDiamondCostConfirm); }};

int TargetFrameRate() {
  constexpr int kDefaultLevel = 2;
  constexpr int kTopLevel = 3;
  constexpr int kFramesPerLevel = 15;
  int level = TargetFrameRateLevel.Get();
  // A level never stored reads as 0, so the first call also lands here and saves level 2, which
  // gives 15 * 3 = 45 frames.
  if (level < 1 || level > kTopLevel) {
    level = kDefaultLevel;
    TargetFrameRateLevel.Set(level);
  }
  return kFramesPerLevel * (level + 1);
}

void SetRoleRenamed() { kRoleRenamed.Set(1); }
bool IsRoleRenamed() { return kRoleRenamed.Get() == 1; }
void SetVipSupportEmail(int value) { kVipSupportEmail.Set(value); }
int GetVipSupportEmail() { return kVipSupportEmail.Get(); }

void SetBarracksRecord(int64_t buildingId, std::string_view sid) {
  // An empty sid is ignored, so this cannot clear a barracks' record.
  if (buildingId < 1 || sid.empty()) return;
  SetPairValue(BarracksRecruitRecord, buildingId, std::string(sid));
}

std::string GetBarracksSid(int64_t buildingId) {
  return PairValue(BarracksRecruitRecord, buildingId);
}

void SetBattalionSaverRecord(int64_t saverId, int flags) {
  if (saverId >= 1) SetPairValue(BattalionSaverRecord, saverId, std::to_string(flags));
}

int GetBattalionSaverValue(int64_t saverId) {
  // A missing record and stored flags of 0 both come back as 0.
  return ParseInt(PairValue(BattalionSaverRecord, saverId)).value_or(0);
}

std::string TrigGuideValue() { return GetString(GuideKey(kTriggerGuide)); }
bool HasTrigGuideId(std::string_view id) { return HasGuideId(kTriggerGuide, id); }
void SaveTrigGuideId(std::string_view id) { SaveGuideId(kTriggerGuide, id); }

std::string IntroduceGuideValue() { return GetString(GuideKey(kIntroduceGuide)); }
bool HasIntroduceGuideId(std::string_view id) { return HasGuideId(kIntroduceGuide, id); }
void SaveIntroduceGuideId(std::string_view id) { SaveGuideId(kIntroduceGuide, id); }

std::string JugleGuideGuideValue() { return GetString(GuideKey(kJungleGuide)); }
bool HasJugleGuideId(std::string_view id) { return HasGuideId(kJungleGuide, id); }
void SaveJugleGuideId(std::string_view id) { SaveGuideId(kJungleGuide, id); }

std::string GetTroopsInitTask(int64_t troopId) {
  for (const std::string& item : CommaList(TroopsInitTask.Get())) {
    const std::vector<std::string> parts = DecodeInitTask(item);
    // Items without a "-" have no second part and are skipped.
    if (parts.size() > 1 && ParseLong(parts[0]) == troopId) return parts[1];
  }
  return "";
}

void SaveTroopsInitTask(int64_t troopId, std::string_view task) {
  const std::string encoded = EncodeInitTask(troopId, task);
  std::vector<std::string> kept;
  bool replaced = false;
  for (const std::string& item : CommaList(TroopsInitTask.Get())) {
    // The same troop with the same task is already stored, so nothing is written.
    if (item == encoded) return;
    const std::optional<int64_t> id = ParseLong(DecodeInitTask(item).front());
    // Items whose id does not parse are dropped when the list is next rewritten.
    if (!id) continue;
    replaced = replaced || id == troopId;
    // The new task takes the old one's place: saving "c" for troop 5 turns "3-a,5-b" into
    // "3-a,5-c". A troop not yet listed is appended below.
    kept.push_back(id == troopId ? encoded : item);
  }
  if (!replaced) kept.push_back(encoded);
  TroopsInitTask.Set(Join(kept, ","));
}

void ClearTroopsInitTask() { TroopsInitTask.Set(""); }

std::string EncodeInitTask(int64_t troopId, std::string_view task) {
  return Format("{0}-{1}", troopId, task);
}

std::vector<std::string> DecodeInitTask(std::string_view item) { return Split(item, '-'); }

bool GetExchangeTip(const std::string& eid, int row) {
  // A row not seen before is entered as true; one that is already there keeps its flag.
  return Inst<ExchangeTips>().Rows(eid).try_emplace(row, true).first->second;
}

void SetExchangeTip(const std::string& eid, int row, bool flag) {
  Inst<ExchangeTips>().Rows(eid)[row] = flag;
}

void SetExchangeTip(const std::string& eid, std::map<int, bool> flags) {
  // The event's rows are replaced as a whole, so a row left out of flags counts as true again.
  // Rows must come before Write, because it makes sure the current player's tips are loaded.
  Inst<ExchangeTips>().Rows(eid) = std::move(flags);
  Inst<ExchangeTips>().Write();
}

int GetInt(std::string_view key) { return IntSetting{{key}}.Get(); }
float GetFloat(std::string_view key) { return Prefs::GetFloat(Key{key}.Stored()); }
int64_t GetLong(std::string_view key) { return LongSetting{{key}}.Get(); }
std::string GetString(std::string_view key) { return TextSetting{{key}}.Get(); }

void Save(std::string_view key, int value) { IntSetting{{key}}.Set(value); }
void Save(std::string_view key, float value) { Prefs::SetFloat(Key{key}.Stored(), value); }
// Stored as text through LongSetting, so read it back with GetLong.
void Save(std::string_view key, int64_t value) { LongSetting{{key}}.Set(value); }
void Save(std::string_view key, std::string_view value) { TextSetting{{key}}.Set(value); }

}  // namespace torvane::LocalData

/*
 * Keeps small memories for the screens: choices by key, chat lines, mail counters and the related
 * marches. Lookups of a missing key give an empty value and add nothing. The chat methods share
 * one rule: a line's send flag is stored under its channel's prefix and its index, so whatever
 * shifts the lines must shift the flags too. Counts are added with saturation, and marches are
 * kept in id order.
 */
#include "data/local_cache.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/numbers.h"
#include "base/text.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/config_data.h"
#include "proto/login.h"
#include "proto/map_elements.h"

namespace torvane {
namespace {

constexpr float kCombatReportSpacing = 75;

// Unlike operator[], this works on a const map and leaves no entry behind for a missing key. The
// default is a value-initialized one: 0, null or an empty container.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type otherwise = {}) {
  const auto found = map.find(key);
  return found == map.end() ? otherwise : found->second;
}

// The counts come from the server, so they may be anything.
void AddCount(int& total, int count) { total = Saturate<int>(int64_t{total} + count); }

}  // namespace

// Assigns only the LoginMemory part of the object. RunMemory, the related marches and the combat
// report toasts keep what they hold.
void LocalCache::Clear() { static_cast<LoginMemory&>(*this) = LoginMemory(); }

// ShowShopView belongs to RunMemory, so Clear alone would leave it set.
void LocalCache::ResetBeforeReLogin() {
  LazyLoginDataComplete = false;
  ShowShopView = false;
}

std::vector<int64_t> LocalCache::GetHerosRecord(const std::string& key) const {
  return ValueOr(herosRecordDict_, key);
}

void LocalCache::SetHerosRecord(const std::string& key, const std::vector<int64_t>& heroIds) {
  if (!heroIds.empty()) herosRecordDict_[key] = heroIds;
}

void LocalCache::ClearHeroRecord(const std::string& key) { herosRecordDict_.erase(key); }

int64_t LocalCache::GetDragonRecord(const std::string& key) const {
  return ValueOr(dragonRecordDict_, key);
}

// Unlike an empty hero list, a 0 is stored and replaces the earlier dragon.
void LocalCache::SetDragonRecord(const std::string& key, int64_t dragonId) {
  dragonRecordDict_[key] = dragonId;
}

void LocalCache::SetBarracksRecord(int64_t buildingId, std::string record) {
  barracksRecordDict_[buildingId] = std::move(record);
}

// With the record "2,5" this is "2". front() needs Split to return at least one piece, also for a
// building without a record.
std::string LocalCache::BarracksSoldierType(int64_t buildingId) const {
  return Split(ValueOr(barracksRecordDict_, buildingId), ',').front();
}

// With the record "2,5" this is 5. A record that yields fewer than two numbers gives -1 too.
int LocalCache::BarracksSoldierFirstIdx(int64_t buildingId) const {
  const std::vector<int> parts = IntList(ValueOr(barracksRecordDict_, buildingId));
  return parts.size() > 1 ? parts[1] : -1;
}

Ptr<EventRankInfo> LocalCache::GetEventRankInfo(const std::string& key) const {
  return ValueOr(eventRankInfoDict_, key);
}

void LocalCache::SetEventRankInfo(const std::string& key, Ptr<EventRankInfo> info) {
  eventRankInfoDict_[key] = std::move(info);
}

void LocalCache::ClearEventRankInfo(const std::string& key) { eventRankInfoDict_.erase(key); }

std::string LocalCache::GetEventOfWorldInfo(int64_t eventId) const {
  return ValueOr(eventOfWorldInfoDict_, eventId);
}

void LocalCache::SetEventOfWorldInfo(int64_t eventId, std::string info) {
  eventOfWorldInfoDict_[eventId] = std::move(info);
}

// Both ends count: an event from 100 to 200 is running at 100 and at 200. If several match, the
// first in the schedule wins.
Ptr<proto::ConfigEvent> LocalCache::GetUserConfigEvent(const std::string& eid) const {
  if (eid.empty()) return nullptr;
  const int now = GameUtils::NowUTC();
  for (const auto& event : UserConfigEvents) {
    if (event->eid == eid && event->startTime <= now && now <= event->endTime) return event;
  }
  return nullptr;
}

Records<proto::ChatMessage>* LocalCache::Chats(proto::ChatChannel channel) {
  if (channel == proto::ChatChannel::WORLD) return &WorldChatDatas;
  if (channel == proto::ChatChannel::UNION) return &UnionChatDatas;
  return nullptr;
}

void LocalCache::InitChannelChats(proto::ChatChannel channel,
                                  const Records<proto::ChatMessage>& messages) {
  if (auto* chats = Chats(channel)) *chats = messages;
}

void LocalCache::AddChat(proto::ChatChannel channel, Ptr<proto::ChatMessage> message) {
  Append(channel, std::move(message));
}

// Adds the line, then trims the channel and renumbers its send flags if it has grown past the
// limit.
void LocalCache::Append(proto::ChatChannel channel, Ptr<proto::ChatMessage> message) {
  auto* chats = Chats(channel);
  if (!chats) return;
  chats->push_back(std::move(message));
  if (chats->size() <= kMostChatLines) return;
  // Counted from the actual size, since InitChannelChats may have loaded more lines than the
  // limit. The 251st line drops 251 - 200 = 51, which leaves the newest 200.
  const size_t dropped = chats->size() - (kMostChatLines - kChatLinesDropped);
  chats->erase(chats->begin(), chats->begin() + static_cast<std::ptrdiff_t>(dropped));
  // The flags follow their lines to their new keys; those of the dropped lines go with them.
  const std::string prefix = channel == proto::ChatChannel::WORLD ? "world" : "union";
  // Built as a new map so that a renamed key cannot overwrite one still to be read. With 51 world
  // lines dropped, "world60" becomes "world9" and "world50" disappears; the union's keys are
  // copied as they are.
  std::map<std::string, bool> flags;
  for (const auto& [key, flag] : mySendChatLoadDict_) {
    const auto index =
        key.starts_with(prefix) ? ParseLong(key.substr(prefix.size())) : std::nullopt;
    if (!index) {
      flags.emplace(key, flag);
    } else if (*index >= static_cast<int64_t>(dropped)) {
      flags.emplace(prefix + std::to_string(*index - static_cast<int64_t>(dropped)), flag);
    }
  }
  mySendChatLoadDict_ = std::move(flags);
}

// Searches from the oldest line for the player's first one whose flag is false, so several waiting
// echoes are replaced in the order they were added. Lines without a flag count as sent and are
// passed over. If no echo waits, the message is added as a new line.
void LocalCache::ChangeLastChat(proto::ChatChannel channel, Ptr<proto::ChatMessage> message) {
  auto* chats = Chats(channel);
  if (!chats) return;
  const std::string prefix = channel == proto::ChatChannel::WORLD ? "world" : "union";
  const int64_t uid = Data::User()->uid;
  for (size_t index = 0; index < chats->size(); ++index) {
    Ptr<proto::ChatMessage>& held = (*chats)[index];
    if (!held->userInfo || held->userInfo->uid != uid) continue;
    const std::string key = prefix + std::to_string(index);
    if (MsgSendFlag(key)) continue;
    held = std::move(message);
    // Without this the next server copy would replace the same line again instead of the next
    // echo.
    AddMsgSendFlag(key, true);
    return;
  }
  Append(channel, std::move(message));
}

void LocalCache::RemoveChat(proto::ChatChannel channel, const Ptr<proto::ChatMessage>& message) {
  auto* chats = Chats(channel);
  if (!chats) return;
  const auto found = std::ranges::find(*chats, message);
  if (found == chats->end()) return;
  const std::string prefix = channel == proto::ChatChannel::WORLD ? "world" : "union";
  const size_t at = static_cast<size_t>(found - chats->begin());
  chats->erase(found);
  for (size_t index = at; index < chats->size(); ++index) {
    AddMsgSendFlag(prefix + std::to_string(index), MsgSendFlag(prefix + std::to_string(index + 1)));
  }
  // The last key has lost its line. Left behind, a false flag there would make the next line added
  // at that index look like a waiting echo.
  mySendChatLoadDict_.erase(prefix + std::to_string(chats->size()));
}

void LocalCache::ClearChats(proto::ChatChannel channel) {
  if (auto* chats = Chats(channel)) chats->clear();
  mySendChatLoadDict_.clear();
}

void LocalCache::AddMsgSendFlag(const std::string& key, bool flag) {
  mySendChatLoadDict_[key] = flag;
}

bool LocalCache::MsgSendFlag(const std::string& key) const {
  return ValueOr(mySendChatLoadDict_, key, true);
}

// Only a positive number alerts the player, and a combat report also needs a troop id. Zero or
// less still reaches the counter: 3 and an update of -1 give 2. The first update of a type becomes
// its counter itself, so later ones change that same record.
void LocalCache::UpdateUnreadMail(const Ptr<proto::UnreadMail>& update) {
  if (!update) return;
  if (update->number > 0) {
    if (update->type == proto::UnreadMail::MailType::TYPE_REPORT && update->troopId > 0) {
      CreateCombatReport(update);
    }
    if (const auto alerts = Find<MailAlerts>()) alerts->ShowNewMailTip();
  }
  for (const auto& counter : UnreadMails) {
    if (counter->type == update->type) return AddCount(counter->number, update->number);
  }
  UnreadMails.push_back(update);
}

int LocalCache::TotalUnreadMails() const {
  int total = 0;
  for (const auto& counter : UnreadMails) AddCount(total, counter->number);
  return total;
}

// One match is enough, because UpdateUnreadMail adds a counter only for a type that has none.
void LocalCache::RemoveUnreadMail(int type) {
  const auto found = std::ranges::find_if(
      UnreadMails, [type](const auto& counter) { return static_cast<int>(counter->type) == type; });
  if (found != UnreadMails.end()) UnreadMails.erase(found);
}

// The older toasts make room before the new one is shown: by the third report the first has been
// moved down twice, by 75 each time. Without the alerts object nothing moves and nothing is shown.
void LocalCache::CreateCombatReport(const Ptr<proto::UnreadMail>& mail) {
  const auto alerts = Find<MailAlerts>();
  if (!alerts) return;
  for (const auto& older : combatReportsList()) older->MoveDown(kCombatReportSpacing);
  combatReports_.push_back(alerts->ShowCombatReport(mail));
}

// Drops the toasts that are gone before handing out the list, so callers can use each entry
// without a test.
const std::vector<Ref<CombatReportToast>>& LocalCache::combatReportsList() {
  std::erase_if(combatReports_, [](const auto& toast) { return !toast; });
  return combatReports_;
}

void LocalCache::UpdateUnReadArenaBattleLog(int count, bool clear) {
  if (clear) {
    UnReadArenaBattleLog = 0;
  } else {
    AddCount(UnReadArenaBattleLog, count);
  }
}

void LocalCache::UpdateAllianceLazyRedDot(int diplomacy) {
  AddCount(RedDot4Union.diplomacy, diplomacy);
}

// Zeroed before the notice, so a handler that reads the count finds 0.
void LocalCache::UnionDiplomacyRestZero() {
  RedDot4Union.diplomacy = 0;
  SendNotifiaction(NotificationType::LAZY_LOGIN_COMPLETE);
}

// Sorted on arrival because RelatedTroops promises ascending ids; later changes and deletions then
// work on this list by id.
void LocalCache::SetRelatedTroops(Records<proto::MarchingTroops> troops) {
  SortById(troops);
  relatedTroops_ = std::move(troops);
}

void LocalCache::RelatedTroopsChange(const Records<proto::MarchingTroops>& troops) {
  for (const auto& march : troops) PutById(relatedTroops_, march);
}

void LocalCache::RelatedTroopsDelete(const std::vector<int64_t>& troopIds) {
  for (const int64_t id : troopIds) EraseById(relatedTroops_, id);
}

// A missing mark and a mark of 0 both give 0, so GoodsIsMarked is false for goods marked with none
// owned.
int LocalCache::GoodsMarkedNumber(const std::string& gid) const {
  return ValueOr(goodsPreChangeDict_, gid);
}

// There is room for one pack: a second trigger replaces the first.
void LocalCache::SetStoreTrig(proto::StoreTriggerNotify::TriggerType type, std::string groupId) {
  StoreTrigType = type;
  StoreTrigGroupId = std::move(groupId);
}

void LocalCache::ClearStoreTrig() {
  SetStoreTrig(proto::StoreTriggerNotify::TriggerType::UNDEFINED, "");
}

}  // namespace torvane

// What the client remembers that is neither the server's data (Data) nor kept on the device
// (LocalData): the screens' last choices, the chat channels, unread counters, related marches.
//
//   auto& cache = Inst<LocalCache>();
//   cache.MailTab = tab;
//   const int unread = cache.TotalUnreadMails();
//
// The fields of LoginMemory start afresh at every login; those of RunMemory last until the game
// stops. Main thread only.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/object.h"
#include "base/params.h"
#include "base/registry.h"
#include "data/client_records.h"
#include "data/mail_alerts.h"
#include "data/record_list.h"
#include "proto/chat.h"
#include "proto/fwd.h"
#include "proto/mail.h"
#include "proto/shop.h"

namespace torvane {

namespace jungle {
struct JungleItemData;
struct RecordLog;
}  // namespace jungle

struct LoginMemory {
  static constexpr int64_t kJungleDragonNotChosen = -10000;

  // The second login request has been answered; until then the main screens ask for it.
  bool LazyLoginDataComplete = false;

  // The blacksmith.
  std::string forgePositionPage = "weapon";
  std::string forgeQualityPage = "gold";
  bool forgeQualityPageInit = false;
  std::string storePositionPage = "default";
  std::string forgeFilterBuff = "none";
  bool forgeLevelSort = true;
  int forgeSuitIndex = 0;
  bool forgeRemoval = false;

  // The world map.
  std::set<int> OccupiedXy;  // Mines being gathered and treasures being dug, by anyone.
  int searchXy = -1;         // Last confirmed in the search; -1 for none.

  // The cameras, restored when their scene starts unless still at these values.
  float CityFieldOfView = -1;
  glm::vec3 CityCameraPosition{0, 0, 0};
  float WorldFieldOfView = -1;

  // Chat and mail.
  bool CheckWorldChat = true;  // The newest message has been seen.
  bool CheckUnionChat = true;
  bool IsChatCooling = false;
  Records<proto::ChatMessage> WorldChatDatas;  // Oldest first.
  Records<proto::ChatMessage> UnionChatDatas;
  proto::OutlineMail::MailType MailTab = proto::OutlineMail::MailType::TYPE_SYSTEM;

  // Marks and reminders.
  UnionRedDotInfo RedDot4Union;
  int UnReadArenaBattleLog = 0;
  bool RemindReliefFlag = false;  // The relief reminder may be shown.
  std::vector<std::string> NewGoodsTipList;

  torvane::BuildingJump BuildingJump;
  torvane::BagSelectMemory BagSelectMemory;
  std::string SoldiersInArena;  // Soldier ids and counts, alternating and joined by ",".

  // Events.
  torvane::KingdomClash KingdomClash;
  float unionFestMemoryPosition = 0;
  std::map<int, int> unionFestAwardDict;  // The award chosen in each tier's row.
  std::vector<RollDiceLog> rollDiceLogs;
  std::optional<std::map<int, int>> trailOpenDic;  // The endless trial's row for each open day.

  // The dragon cave's drops shown so far.
  Records<proto::ThingInfo> dropThingList;

  // The jungle.
  std::vector<int64_t> JungleHeroIds;
  int64_t JungleDragonId = kJungleDragonNotChosen;  // 0 for none; below 0 a special dragon.
  std::string JungleLineupId = "83000001";
  // A running timer of the jungle's board.
  struct JunglePassTime {
    int Xy = 0;
    bool finish = false;
    Ref<Object> tween;
  };
  // The board's timers, its last lost fight for the replay, and the log of what happened in it:
  // a new login starts them afresh.
  std::vector<JunglePassTime> junglePassTimes;
  Ptr<jungle::JungleItemData> roundBattleResultJungleItemData;
  Records<proto::RoundBattleResultData> roundBattleResultData;
  std::vector<Ptr<jungle::RecordLog>> jungleRecords;

 protected:
  std::map<int64_t, std::string> barracksRecordDict_;
  std::map<std::string, bool> mySendChatLoadDict_;
  std::set<std::string> buildingTipDict_;
  std::set<std::string> heroNewTipDict_;
  std::map<std::string, Ptr<EventRankInfo>> eventRankInfoDict_;
  std::map<std::string, std::vector<int64_t>> herosRecordDict_;
  std::map<std::string, int64_t> dragonRecordDict_;
  std::map<std::string, int> goodsPreChangeDict_;
  std::map<int64_t, std::string> eventOfWorldInfoDict_;
};

struct RunMemory {
  // The main screen's hints: when each was first considered, and whether it was tapped.
  int firstEnterCheckArenaTipTime = 0;
  bool hasClickArenaTip = false;
  int firstEnterCheckPowerChestTipTime = 0;
  bool hasClickPowerChestTip = false;

  bool hasShowShop = false;
  bool ShowShopView = false;
  // The prompt after the city was destroyed has been confirmed; the world map then skips its own.
  bool ShowedBeatedUITip = false;
  bool hasShowSpeaker = false;       // The notice board.
  bool IsCastleUpgrade = false;      // A finished castle upgrade is still to be celebrated.
  bool IsGotoLoadingByBack = false;  // Back from the background without a connection.
  bool HasNewRedPack = false;
  int64_t CacheUnionId = 0;  // The alliance whose chat was last loaded.
  std::string ApkUrl;        // The game's address in its store.

  Records<proto::UnreadMail> UnreadMails;        // One counter for each type of mail.
  Records<proto::ConfigEvent> UserConfigEvents;  // The player's schedule of events.
  std::optional<Params> UIContextParams;         // Left for the next screen that opens.
  std::vector<int64_t> ignoreAlertList;          // Marches that the player has silenced.
  std::vector<int64_t> ignoredRallies;           // Gathering rallies silenced, by their record.
  std::vector<std::string> marketPurchaseKey;    // Packs shown among the market's offers.

  // A pack to offer when the screen that earned it closes.
  std::string StoreTrigGroupId;
  proto::StoreTriggerNotify::TriggerType StoreTrigType =
      proto::StoreTriggerNotify::TriggerType::UNDEFINED;
};

class LocalCache : public LoginMemory, public RunMemory {
 public:
  // The purposes for which heroes and a dragon are remembered.
  static constexpr const char* HEROS_MARCH = "march";
  static constexpr const char* HEROS_CHALLENGE = "challenge";
  static constexpr const char* HEROS_GATHER = "gather";
  static constexpr const char* HEROS_ARENA_CHALLENGE = "arenaChallenge";

  void Clear();
  void ResetBeforeReLogin();

  // Empty when nothing is remembered. Setting no heroes keeps the earlier ones.
  std::vector<int64_t> GetHerosRecord(const std::string& key) const;
  void SetHerosRecord(const std::string& key, const std::vector<int64_t>& heroIds);
  void ClearHeroRecord(const std::string& key);
  int64_t GetDragonRecord(const std::string& key) const;
  void SetDragonRecord(const std::string& key, int64_t dragonId);

  // The record is the recruit screen's type page, "," and the first item to show.
  void SetBarracksRecord(int64_t buildingId, std::string record);
  std::string BarracksSoldierType(int64_t buildingId) const;
  int BarracksSoldierFirstIdx(int64_t buildingId) const;  // -1 without a record.

  Ptr<EventRankInfo> GetEventRankInfo(const std::string& key) const;
  void SetEventRankInfo(const std::string& key, Ptr<EventRankInfo> info);
  void ClearEventRankInfo(const std::string& key);
  // The emperor's id, kingdom, alliance tag, name and figure joined by ","; "" when not known.
  std::string GetEventOfWorldInfo(int64_t eventId) const;
  void SetEventOfWorldInfo(int64_t eventId, std::string info);
  // The event of the player's schedule that is running now, or null.
  Ptr<proto::ConfigEvent> GetUserConfigEvent(const std::string& eid) const;

  // Chat. The player's own message is first added as a local echo, with a false send flag under
  // "world" or "union" and its index; ChangeLastChat then puts the server's copy in its place.
  // A channel keeps its newest lines, however many pushes a busy kingdom sends while the player
  // stays: once it holds kMostChatLines, the oldest kChatLinesDropped go together, so that the keys
  // of the rest, and the send flags and translations under them, seldom move.
  static constexpr size_t kMostChatLines = 250;
  static constexpr size_t kChatLinesDropped = 50;
  void InitChannelChats(proto::ChatChannel channel, const Records<proto::ChatMessage>& messages);
  void AddChat(proto::ChatChannel channel, Ptr<proto::ChatMessage> message);
  void ChangeLastChat(proto::ChatChannel channel, Ptr<proto::ChatMessage> message);
  // Takes back an echo that the server refused; the later messages keep their send flags.
  void RemoveChat(proto::ChatChannel channel, const Ptr<proto::ChatMessage>& message);
  void ClearChats(proto::ChatChannel channel);  // Also forgets the send flags of both channels.
  void AddMsgSendFlag(const std::string& key, bool flag);
  bool MsgSendFlag(const std::string& key) const;  // True for an unknown key.

  // Adds a pushed counter and tells the player of the new mail.
  void UpdateUnreadMail(const Ptr<proto::UnreadMail>& update);
  int TotalUnreadMails() const;
  void RemoveUnreadMail(int type);
  void CreateCombatReport(const Ptr<proto::UnreadMail>& mail);
  // The toasts on screen, oldest first.
  const std::vector<Ref<CombatReportToast>>& combatReportsList();

  void UpdateUnReadArenaBattleLog(int count, bool clear);
  void UpdateAllianceLazyRedDot(int diplomacy);
  void UnionDiplomacyRestZero();

  // The marches that concern the player, in ascending id order.
  const Records<proto::MarchingTroops>& RelatedTroops() const { return relatedTroops_; }
  void SetRelatedTroops(Records<proto::MarchingTroops> troops);
  void RelatedTroopsChange(const Records<proto::MarchingTroops>& troops);
  void RelatedTroopsDelete(const std::vector<int64_t>& troopIds);

  void MarkBuildingTipShow(const std::string& bid) { buildingTipDict_.insert(bid); }
  bool IsBuildingTipShowed(const std::string& bid) const { return buildingTipDict_.contains(bid); }
  void MarkHeroNewTip(const std::string& hid) { heroNewTipDict_.insert(hid); }
  bool IsHeroNewTipShowed(const std::string& hid) const { return heroNewTipDict_.contains(hid); }
  void ClearAllHeroNewTip() { heroNewTipDict_.clear(); }
  // The owned count that the bag's check for new goods saw last.
  void MarkGoodsNumber(const std::string& gid, int number) { goodsPreChangeDict_[gid] = number; }
  bool GoodsIsMarked(const std::string& gid) const { return GoodsMarkedNumber(gid) > 0; }
  int GoodsMarkedNumber(const std::string& gid) const;

  void ClearUIContextParams() { UIContextParams.reset(); }
  void SetStoreTrig(proto::StoreTriggerNotify::TriggerType type, std::string groupId);
  void ClearStoreTrig();

 private:
  // Null for a channel that is not kept.
  Records<proto::ChatMessage>* Chats(proto::ChatChannel channel);
  void Append(proto::ChatChannel channel, Ptr<proto::ChatMessage> message);

  Records<proto::MarchingTroops> relatedTroops_;
  std::vector<Ref<CombatReportToast>> combatReports_;
};

}  // namespace torvane

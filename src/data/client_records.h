// Small records of the client's own, held by LocalCache. They never travel over the wire.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "proto/fwd.h"
#include "proto/rank.h"

namespace torvane {

// One event ranking as the server answered it. Only the list that was asked for is present.
struct EventRankInfo {
  explicit EventRankInfo(proto::GetEventRankInfoReq::RankListType type);
  explicit EventRankInfo(Records<proto::RankUnionFestPerson> persons);

  std::optional<Records<proto::RankKingdom>> rankKingdomList;
  std::optional<Records<proto::RankUnion>> rankUnionList;
  std::optional<Records<proto::RankPerson>> rankUnionPersonList;  // The own alliance's members.
  std::optional<Records<proto::RankPerson>> rankPersonList;
  std::optional<Records<proto::RankUnionFestPerson>> rankUnionFestPersonList;
};

// The top entry of each ranking of the kingdom clash.
struct KingdomClashRankInfo {
  Ptr<proto::RankKingdom> rankKingdom;
  Ptr<proto::RankUnion> rankUnion;
  Ptr<proto::RankPerson> rankPerson;
  Ptr<proto::RankPerson> rankUnionPerson;
};

// What the client has learned of the kingdom clash.
class KingdomClash {
 public:
  const std::optional<std::vector<std::string>>& MatchKingdoms() const { return matchKingdoms_; }
  const std::optional<std::string>& WinnerKingdom() const { return winnerKingdom_; }

  void SetKingdomClash(std::vector<std::string> kingdoms);
  // Keeps a match list that is already held, even an empty one.
  void SetKingdomClash(std::vector<std::string> kingdoms, std::string winner);

  // The key is "1" for the ranking over all servers and "0" for the other one.
  void SetClashRankInfos(const std::string& key, Ptr<KingdomClashRankInfo> tops);
  Ptr<KingdomClashRankInfo> ClashRankInfos(const std::string& key) const;

 private:
  std::optional<std::vector<std::string>> matchKingdoms_;
  std::optional<std::string> winnerKingdom_;
  std::map<std::string, Ptr<KingdomClashRankInfo>> clashRankInfoDict_;
};

struct UnionRedDotInfo {
  int diplomacy = 0;  // Diplomacy events not yet seen.
};

// A line of the dice board's log: a stage entered, a reward, or else a new multiple.
struct RollDiceLog {
  bool isFirst = false;    // A stage line.
  bool isTimeOut = false;  // The stage was entered because the one before ran out of time.
  bool isThing = false;    // A reward line.
  std::string tid;
  int thingNumber = 1;
  int multiple = 1;
  std::string stageName;
};

// What the bag and shop screen shows when it opens again.
struct BagSelectMemory {
  std::string tabType = "bag";  // Or "diamondShop", "unionShop".
  std::string goodsType = "special";
  int startIndex = -1;  // With subIndex, the selected item; -1 for none.
  int subIndex = -1;
  float scrollPos = 0;

  void Save(std::string tab, std::string type, int start, int sub, float scroll) {
    *this = {std::move(tab), std::move(type), start, sub, scroll};
  }
};

// Steers the main screen's proposal for an idle building queue.
struct BuildingJump {
  int64_t buildingId = 0;  // Last started or upgraded.
  int freeCount = 0;       // Builds in a row that were finished without diamonds.

  void ResetFreeCount() { freeCount = 0; }
  void AddFreeCount() { ++freeCount; }
  void SetBuildingId(int64_t id) { buildingId = id; }
};

}  // namespace torvane

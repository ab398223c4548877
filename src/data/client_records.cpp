/*
 * Builds event rankings that start with just the list their type asks for, and keeps a kingdom
 * clash's kingdoms, winner and rankings by key.
 */
#include "data/client_records.h"

namespace torvane {

EventRankInfo::EventRankInfo(proto::GetEventRankInfoReq::RankListType type) {
  using enum proto::GetEventRankInfoReq::RankListType;
  // The chosen list is present but empty, unlike those left unset; another type sets none of these
  // four.
  if (type == KINGDOM_LIST) rankKingdomList.emplace();
  if (type == UNION_LIST) rankUnionList.emplace();
  if (type == PERSON_LIST) rankPersonList.emplace();
  if (type == UNION_PERSON_LIST) rankUnionPersonList.emplace();
}

EventRankInfo::EventRankInfo(Records<proto::RankUnionFestPerson> persons)
    : rankUnionFestPersonList(std::move(persons)) {}

void KingdomClash::SetKingdomClash(std::vector<std::string> kingdoms) {
  matchKingdoms_ = std::move(kingdoms);
}

void KingdomClash::SetKingdomClash(std::vector<std::string> kingdoms, std::string winner) {
  // Kingdoms already set are kept, while the winner is replaced on each call.
  if (!matchKingdoms_) matchKingdoms_ = std::move(kingdoms);
  winnerKingdom_ = std::move(winner);
}

void KingdomClash::SetClashRankInfos(const std::string& key, Ptr<KingdomClashRankInfo> tops) {
  clashRankInfoDict_[key] = std::move(tops);
}

// An unknown key gives null and adds no entry.
Ptr<KingdomClashRankInfo> KingdomClash::ClashRankInfos(const std::string& key) const {
  const auto found = clashRankInfoDict_.find(key);
  return found == clashRankInfoDict_.end() ? nullptr : found->second;
}

}  // namespace torvane

/*
 * Fills two arena windows. The detail window takes one line-up record from its parameters, reduces
 * either kind of record to the same six strings and passes them to the setters for heroes,
 * soldiers and dragon; it sends no request. The constellation's lists have to be read before those
 * setters, which use them to mark favoured heroes and soldier types. The award window works from
 * the shared arena data: SetData picks a state and an end time, the countdown calls SetData again
 * when it runs out, and the button acts on the state then shown.
 */
#include "arena/defence_detail_view.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "proto/common.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/arena_common.h"
#include "rules/formation_common.h"
#include "rules/sort_orders.h"

namespace torvane::arena {
namespace {

constexpr float kSoldierIconX = 100;

bool Has(const std::vector<std::string>& list, std::string_view value) {
  return std::ranges::find(list, value) != list.end();
}

// Reads one number of a split entry. A piece that is missing or is no number counts as 0, so an
// entry with only its id gives 0 for pieces 1 and 2.
int PieceInt(const std::vector<std::string>& pieces, size_t i) {
  return i < pieces.size() ? ParseInt(pieces[i]).value_or(0) : 0;
}

}  // namespace

// The defence detail.

void ArenaDefenceDetailView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string constellationId = Read(kConstellationId);
    std::string type = Read(kType);
    // Without a record of the kind that the type names, the window says so in the log and closes.
    Ptr<const proto::Colosseum> own = type == "Colosseum" ? Read(kOwnLineUp, nullptr) : nullptr;
    // Both line-up keys are spelled "data" but carry different record types, so each is read only
    // when the type names its kind; the other pointer stays null.
    Ptr<const proto::ColosseumUserInfo> other =
        type == "ColosseumUserInfo" ? Read(kOtherLineUp, nullptr) : nullptr;
  };
  const auto args = ReadArgs<Args>();
  // An unknown constellation leaves both lists empty: the line-up still shows, with no hero or
  // soldier type marked.
  if (const auto row = Config::ColosseumConstellationsHash().Find(args.constellationId)) {
    heroesIds_ = CommaList(row->Heroes);
    soldierTypes_ = CommaList(row->Types);
  }
  std::string name, heroes, leader, soldiers, dragon, lineup;
  if (args.type == "ColosseumUserInfo") {
    if (!args.other) {
      LogDebug("ArenaDefenceDetailView ColosseumUserInfo data==null");
      return CloseMySelf();
    }
    const auto& info = *args.other;
    name = GameUtils::UserNameInfo("", info.unionTag, info.userName);
    heroes = info.heroes, leader = info.leader, soldiers = info.soldiers, dragon = info.dragon,
    lineup = info.lineup;
  } else if (args.type == "Colosseum") {
    if (!args.own) {
      LogDebug("ArenaDefenceDetailView Colosseum data==null");
      return CloseMySelf();
    }
    const auto& own = *args.own;
    const auto alliance = Data::Union();
    // Name and tag come from the player's own data here, not from the record; outside an alliance
    // the tag is empty.
    name = GameUtils::UserNameInfo("", alliance ? alliance->tag : "", Data::User()->name);
    heroes = own.heroes, leader = own.leader, soldiers = own.soldiers, dragon = own.dragon,
    lineup = own.lineup;
  } else {
    LogDebug("ArenaDefenceDetailView unknow type");
    return CloseMySelf();
  }
  UI->nameTxt.SetText(name);
  SetHero(heroes, leader);
  SetSoldier(soldiers);
  SetDragon(dragon);
  // Without a formation for this line-up the title is hidden together with the value, so no bare
  // label is left.
  const auto formation = FormationCommon::GetLineUpConfig(std::string_view(lineup));
  UI->formationValueTxt.SetVisible(formation != nullptr);
  UI->formationTitleTxt.SetVisible(formation != nullptr);
  if (formation) UI->formationValueTxt.SetText(formation->Name);
}

void ArenaDefenceDetailView::SetHero(const std::string& infoStr, const std::string& leader) {
  const auto entries = infoStr.empty() ? std::vector<std::string>{} : Split(infoStr, ';');
  const std::array<UIHeroAloneNameItem*, 3> slots{&UI->heroItem1, &UI->heroItem2, &UI->heroItem3};
  for (size_t i = 0; i < slots.size(); ++i) {
    auto& slot = *slots[i];
    slot.SetTouchable(false);
    // Slots are filled by position: with two entries the third slot is emptied, an empty entry
    // clears its own slot, and a fourth entry would not be shown.
    if (i >= entries.size() || entries[i].empty()) {
      slot.InitEmpty(true);
      slot.SetTitleVisible(false);
      slot.noHeroTxt.SetVisible(false);
      continue;
    }
    const auto pieces = Split(entries[i], ',');
    const std::string& hid = pieces[0];
    // The call takes the entry's third piece before its second: "h,5,2" passes 2 and then 5.
    slot.InitWithHeroInfo(hid, "", PieceInt(pieces, 2), PieceInt(pieces, 1), true);
    slot.SetTitleVisible(false);
    slot.SetShowUpStar(Has(heroesIds_, hid));
    slot.SetHeroAttrShow(true);
    slot.AloneItem().SetHState(hid == leader ? "leader" : "none");
  }
}

void ArenaDefenceDetailView::SetSoldier(const std::string& infoStr) {
  std::map<std::string, int> counts;
  int64_t total = 0;
  if (!infoStr.empty()) {
    const auto pieces = Split(infoStr, ',');
    // Ids and counts alternate, and the bound of k + 1 drops a last id without a count: "a,10,b"
    // gives a with 10 and a total of 10.
    for (size_t k = 0; k + 1 < pieces.size(); k += 2) {
      const int count = ParseInt(pieces[k + 1]).value_or(0);
      counts[pieces[k]] = count;
      total += count;
    }
  }
  UI->sumTroopsLabel.SetText(GameUtils::FormatThousandNumber(total));
  std::vector<std::string> ids;
  for (const auto& [sid, count] : counts) ids.push_back(sid);
  // The map hands over the ids in key order and the sort is stable, so kinds that CustomSidCompare
  // holds equal keep that order.
  std::ranges::stable_sort(ids, CustomSidCompare);
  soldiers_.clear();
  for (const auto& sid : ids) soldiers_.emplace_back(sid, counts[sid]);
  // The renderer reads the member soldiers_ and not the local ids, so it can still draw a row
  // after this method has returned. The vector is filled before SetNumItems gives the list its
  // length.
  UI->soldierList.SetRenderer<UITroopsSoldierItem>(this, [this](int k, UITroopsSoldierItem& row) {
    const auto& [sid, count] = soldiers_.at(k);
    row.InitWithSoldier(sid, count, kSoldierIconX);
    row.SetShowUpStar(Has(soldierTypes_, Config::SoldierHash()[sid]->Type));
  });
  UI->soldierList.SetNumItems(soldiers_.size());
}

void ArenaDefenceDetailView::SetDragon(const std::string& infoStr) {
  auto& slot = UI->dragonItem;
  slot.SetTouchable(false);
  if (infoStr.empty()) {
    slot.InitEmpty(true);
    slot.SetTitleVisible(false);
    slot.noDragonTxt.SetVisible(false);
    return;
  }
  const auto pieces = Split(infoStr, ',');
  slot.InitWithDragonInfo(pieces[0], PieceInt(pieces, 1), true);
  slot.SetTitleVisible(false);
}

// The rank award.

int ArenaGetNewCoinView::NextAwardTime(int now, int collectTime, int interval) {
  const int64_t since = int64_t{now} - collectTime;
  // How far now is into the current period. With now 1000, last collection 400 and interval 250,
  // since is 600, into is 100 and the result is 1150, which is 400 plus three periods. On a
  // boundary into is 0 and the result lies a full period ahead. An interval of 0 skips the
  // division and yields collectTime.
  const int64_t into = interval == 0 ? since : since % interval;
  return Saturate<int>(int64_t{now} + interval - into);
}

void ArenaGetNewCoinView::SetData() {
  UI->reward.InitWithTid(Config::ResourceIds().ColosseumCoinsId);
  UI->nextCoinIcon.InitWithRid(Config::ResourceIds().ColosseumCoinsId);
  const auto arena = Data::Colosseum();
  if (!arena || arena->rank < 1) {
    // An end time of 0 switches the countdown off, as _refreshLeftTime returns at once below 1.
    endTime_ = 0;
    UI->state.Select("lowRank");
    return;
  }
  endTime_ = NextAwardTime(GameUtils::NowUTC(), arena->collectTime,
                           Config::Constants().ColosseumRankAwardInterval);
  UI->nextCoinValue.SetText(
      GameUtils::FormatThousandNumber(ArenaCommon::GetRankAward(arena->rank)));
  const int total = ArenaCommon::GetTotalRankAward();
  if (total < 1) {
    UI->state.Select("countdown");
    UI->numTxt.SetText("");
  } else {
    UI->state.Select("reward");
    UI->numTxt.SetText("x" + GameUtils::FormatThousandNumber(total));
  }
  _refreshLeftTime();
}

void ArenaGetNewCoinView::_refreshLeftTime() {
  if (endTime_ < 1) return;
  const int left = endTime_ - GameUtils::NowUTC();
  if (left > 0) {
    UI->timeCountDownTxt.SetVisible(true);
    UI->timeCountDownTxt.SetText(GameUtils::FormatLeftTime(left));
  } else if (UI->timeCountDownTxt.IsVisible()) {
    // Hidden before SetData, which calls this method again: if the new end time has passed as
    // well, the nested call finds the text hidden and stops, so the two cannot call each other
    // without end.
    UI->timeCountDownTxt.SetVisible(false);
    SetData();
  }
}

void ArenaGetNewCoinView::Handle() {
  UI->okButton.onClick.Set(this, [this] {
    // The state is read at the click, so one handler serves whatever SetData chose last: it
    // collects in "reward" and just closes otherwise.
    if (UI->state.Is("reward")) return RequestGet();
    CloseMySelf();
  });
}

void ArenaGetNewCoinView::RequestGet() {
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_RANK_AWARD, proto::CollectRankAwardReq{},
                                   [this] { CloseMySelf(); });
}

}  // namespace torvane::arena

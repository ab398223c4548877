/*
 * Fills the pages that rank players, alliances and kingdoms in an event, those of the rank awards,
 * and the past rankings. A ranking page reads its arguments and sets its renderer in BeforeData;
 * SetData then takes the ranking from the local cache or asks the server. The result is stored in
 * the page before the list gets its row count, since the renderers read that state as rows are
 * drawn. RankAwardRows chooses award tiers by castle level for both the lords' ranking and the
 * award page. Rows find the open page when clicked and let it load a profile or open the awards.
 */
#include "activity/rank_views.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/union_fest.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "net/network_manager.h"
#include "proto/account.h"
#include "proto/kingdom.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "rules/qualities.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/armor_tip.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

using enum proto::CommonEvent::EventState;

// The most award cells in a lord's row. An award with more things than this shows one cell fewer
// and switches moreRewards on.
constexpr int kLordRowRewards = 5;

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

bool IsUnionEvent(const config::Event& event) {
  return event.Unit == "union" || event.Unit == "kingdomUnion";
}

// A thing of a rank's award; an armour piece tells of its suit.
void ShowAwardInfo(toolkit::Widget& cell, const std::string& thingId) {
  if (const auto armor = Config::ArmorHash().Find(thingId)) return ShowArmorTip(cell, *armor);
  ShowThingInfo(cell, thingId);
}

}  // namespace

// Key of a ranking in the local cache, used by EventRankView and LordRankView alike: the same
// event, list type and scope give the same entry, whichever page fetched it. The scope is part of
// it so that the all-server list does not replace the narrower one.
std::string RankCacheKey(int64_t eventId, RankListType type, bool allServer) {
  return std::to_string(eventId) + "_" + std::string(EnumName(type)) + "_" +
         (allServer ? "true" : "false");
}

// Picks the award tiers for the player's castle: of the levels that have rows, the highest one not
// above the castle level wins. With levels 10, 20 and 30, a castle of 25 gets the rows of 20, and
// a castle of 5 falls back to level 0. An unknown award name, or no rows under level 0, gives an
// empty list.
config::Rows<config::EventRankAward> RankAwardRows(const std::string& rankAward, int64_t eventId,
                                                   const std::string& eid, bool recorded) {
  const auto& awards = Config::Indexes().rankAwardListDict;
  if (rankAward.empty() || !awards.Contains(rankAward)) return {};
  const auto& byLevel = awards[rankAward];
  int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  // The castle level kept in the player's event record replaces the present one; without a record
  // the present level stands.
  if (recorded) {
    if (const auto record = Data::UserPointEventByEventId(eventId, eid)) {
      castle = record->castleLevel;
    }
  }
  std::vector<int> levels;
  for (const auto& [level, _] : byLevel) levels.push_back(level);
  // Sorted downwards, so the first level that the castle reaches is also the highest.
  std::ranges::sort(levels, std::greater{});
  const auto chosen = std::ranges::find_if(levels, [&](int level) { return level <= castle; });
  const auto* rows = byLevel.Find(chosen != levels.end() ? *chosen : 0);
  return rows ? *rows : config::Rows<config::EventRankAward>{};
}

std::string DurationText(int64_t seconds) { return GameUtils::FormatLeftTimePlace(seconds); }

// A row of a ranking.

void UIEventRankItem::Init(int index, RankListType type, const EventRankInfo& ranks, bool isMine,
                           int rows, const std::optional<std::string>& rankAdvance,
                           const std::string& pointFormat) {
  const int rank = index + 1;
  // The index counts from 0 and the rank from 1, so index 1 is rank 2 and takes the even page.
  lineNumber.Select(isMine ? "highlight" : index % 2 == 1 ? "even" : "odd");
  rankLabel.SetText(Thousands(rank));
  // Shown again first, because the kingdom case can hide both and a row used again would stay
  // without them.
  viewFlag.SetVisible(true);
  clickArea.SetVisible(true);
  const auto pointText = [&](int64_t point) {
    return pointFormat == "time" ? DurationText(point) : Thousands(point);
  };
  switch (type) {
    case RankListType::KINGDOM_LIST: {
      const auto& row = ranks.rankKingdomList->at(index);
      nameLabel.SetText(GameUtils::UserNameInfo(row->kingdom, "", row->name, true));
      const bool hasKing = row->kingUid > 0;
      viewFlag.SetVisible(hasKing);
      clickArea.SetVisible(hasKing);
      if (hasKing) {
        const std::string king =
            GameUtils::UserNameInfo(row->kingKingdom, row->kingTag, row->kingName, true);
        // A king from another kingdom stands out in red.
        pointLabel.SetText(row->kingKingdom == row->kingdom ? toolkit::Markup::Plain(king)
                                                            : toolkit::Markup::Color("red", king));
      } else {
        pointLabel.SetText(toolkit::Markup::Plain(LocaleText(LocaleKey::Common_none)));
      }
      // Holds copies of the id and name instead of the row, and finds the page at the time of the
      // click, as the list may have changed by then.
      onClick.Set(this, [uid = row->kingUid, name = row->kingName] {
        if (uid <= 0) return;
        if (const auto view = GetCurrentView<EventRankView>())
          view->LoadUserInfoWithName(uid, name);
      });
      break;
    }
    case RankListType::UNION_LIST: {
      const auto& row = ranks.rankUnionList->at(index);
      haveChange.Select("true");
      nameLabel.SetText(GameUtils::UserNameInfo(row->kingdom, row->tag, row->name));
      pointLabel.SetText(toolkit::EscapeMarkup(pointText(row->point)));
      if (row->changed >= 1) {
        changeControl.Select("up");
        changeLabel.SetText(std::to_string(row->changed));
      } else if (row->changed < 0) {
        changeControl.Select("down");
        // Widened before the sign is turned, because the lowest int has no positive counterpart of
        // its own size.
        changeLabel.SetText(std::to_string(-static_cast<int64_t>(row->changed)));
      } else {
        changeControl.Select("none");
        changeLabel.SetText("");
      }
      if (rankAdvance) {
        // The text comes from GetRankAdvance as advance and drop with a comma between. A number
        // that is not there counts as 0 and turns its colouring off.
        const auto parts = IntList(*rankAdvance);
        const int advance = parts.empty() ? 0 : parts[0];
        const int drop = parts.size() < 2 ? 0 : parts[1];
        // The ranks that drop are counted from the end of the group, and the configured size is
        // used while fewer rows than that came. With 45 rows, a size of 50 and a drop of 10, ranks
        // 41 to 45 are coloured, not 36 to 45.
        const int groupSize = std::max(rows, Config::Constants().UnionFestGroupNumber);
        if (advance > 0 && rank <= advance) {
          rankLabel.SetText(Format("[color=#4369cf]{0}[/color]", rank));
        } else if (drop > 0 && rank > groupSize - drop) {
          rankLabel.SetText(Format("[color=#ff9966]{0}[/color]", rank));
        }
      }
      onClick.Set(this, [unionId = row->unionId] {
        if (unionId < 1) return;
        const auto view = GetCurrentView<EventRankView>();
        if (!view) return;
        if (unionId == Data::User()->unionId) {
          OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}});
        } else {
          view->LoadOtherUnionInfo(unionId);
        }
      });
      break;
    }
    default: {
      // Both kinds of person list share one layout. The plain list also stands in when the
      // alliance's member list is absent, so it has to exist then.
      const auto& list = type == RankListType::UNION_PERSON_LIST && ranks.rankUnionPersonList
                             ? *ranks.rankUnionPersonList
                             : *ranks.rankPersonList;
      const auto& row = list.at(index);
      nameLabel.SetText(GameUtils::UserNameInfo(row->kingdom, row->tag, row->name));
      pointLabel.SetText(toolkit::EscapeMarkup(pointText(row->point)));
      onClick.Set(this, [uid = row->uid, name = row->name] {
        if (uid < 1) return;
        if (const auto view = GetCurrentView<EventRankView>())
          view->LoadUserInfoWithName(uid, name);
      });
      break;
    }
  }
}

// The ranking.

void EventRankView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  allServer = args.allServer;
  // Stays null without an event id or an instance, so the later uses of commonEvent check for
  // that.
  if (!eid.empty() && eventId > 0) commonEvent = Data::GetCommonEventById(eventId, eid);
  if (!args.rankType.empty()) UI->type.Select(args.rankType);
  if (args.commonTitle) UI->titlelLabel.SetText(LocaleText(LocaleKey::Common_rankList));
  pointFormat = "number";
  const auto& ids = Config::EventIds();
  UI->eventTypeIcon.SetVisible(false);
  if (eid == ids.UnionFestId) {
    rankListType = RankListType::UNION_LIST;
    // The festival has two rankings of alliances: the all-server one comes through the common
    // request, the player's own group through the festival's request.
    interfaceType = allServer ? RankInterfaceType::COMMON : RankInterfaceType::UNION_FEST;
    UI->awardButton.SetVisible(true);
    UI->eventTypeIcon.SetVisible(true);
    const auto gauntlet = Config::UnionFestGauntletHash()[ActivityCommon::GetEventGauntlet()];
    UI->eventTypeIcon.type.Select("unionFest");
    UI->eventTypeIcon.festGauntlet.Select(gauntlet->Quality);
    UI->eventTypeIcon.onClick.Set(this, [this, gauntlet] {
      Popup(PopupKey::UnionFest_stageTip, UI->eventTypeIcon,
            UICommon::GetColorCodeByQuality(gauntlet->Quality), gauntlet->Name,
            gauntlet->QuestAttempt, gauntlet->AwardTier);
    });
  } else if (eid == ids.EmperorOfWorldId) {
    interfaceType = RankInterfaceType::REGIN_WORLD;
    rankListType = RankListType::PERSON_LIST;
    // The points of this event are seconds, which the rows and OwnPointText turn into durations.
    pointFormat = "time";
  } else {
    interfaceType = RankInterfaceType::COMMON;
    rankListType = args.rankListType;
    UI->awardButton.SetVisible(commonEvent && !commonEvent->rankAward.empty());
  }
  rankAdvance = GetRankAdvance();
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UIEventRankItem>(this, [this](int index, UIEventRankItem& item) {
    // Dereferences eventRanks, so the list may get rows only after ShowRanks has stored a ranking.
    // A myRankIndex of -1 matches no row, and the row count is passed on for the festival's drop
    // zone.
    item.Init(index, rankListType, *eventRanks, index == myRankIndex, UI->rankList.NumItems(),
              rankAdvance, pointFormat);
  });
}

std::optional<std::string> EventRankView::GetRankAdvance() const {
  if (eid != Config::EventIds().UnionFestId) return std::nullopt;
  const auto gauntlet = Config::UnionFestGauntletHash()[ActivityCommon::GetEventGauntlet()];
  // With 10 alliances rising and 5 dropping the text is 10,5 and UIEventRankItem::Init splits it
  // again.
  return Format("{0},{1}", gauntlet->AdvanceNumber, gauntlet->DropNumber);
}

void EventRankView::SetData() {
  const std::string key = RankCacheKey(eventId, rankListType, allServer);
  auto& cache = Inst<LocalCache>();
  const bool ended = commonEvent && commonEvent->state == STATE_END;
  // Keeps its own copy of the key, as the reply may come after SetData has returned.
  const auto fill = [this, key](Ptr<EventRankInfo> ranks, bool store) {
    if (store) Inst<LocalCache>().SetEventRankInfo(key, ranks);
    ShowRanks(std::move(ranks));
  };
  switch (interfaceType) {
    case RankInterfaceType::COMMON:
      // A cached list is used only once the event has ended; while it runs, or when its instance
      // is unknown, the server is asked again.
      if (const auto cached = cache.GetEventRankInfo(key); cached && ended)
        return ShowRanks(cached);
      HandleProcess<proto::GetEventRankInfoResp>(
          MsgId::ID_GET_EVENT_RANK_INFO,
          proto::GetEventRankInfoReq{
              .listType = rankListType, .eventId = eventId, .allServer = allServer},
          [this, fill](const proto::GetEventRankInfoResp& reply) {
            auto ranks = MakePtr<EventRankInfo>(rankListType);
            // Each part of the reply is copied only if the new object has a list for it, because
            // the lists are optional and an absent one must not be touched.
            if (ranks->rankKingdomList) {
              ranks->rankKingdomList->insert(ranks->rankKingdomList->end(), reply.kingdoms.begin(),
                                             reply.kingdoms.end());
            }
            if (ranks->rankUnionList) {
              ranks->rankUnionList->insert(ranks->rankUnionList->end(), reply.unions.begin(),
                                           reply.unions.end());
            }
            if (ranks->rankUnionPersonList) {
              ranks->rankUnionPersonList->insert(ranks->rankUnionPersonList->end(),
                                                 reply.unionUsers.begin(), reply.unionUsers.end());
            }
            if (ranks->rankPersonList) {
              ranks->rankPersonList->insert(ranks->rankPersonList->end(), reply.users.begin(),
                                            reply.users.end());
            }
            fill(std::move(ranks), true);
          });
      return;
    case RankInterfaceType::UNION_FEST:
      if (const auto cached = cache.GetEventRankInfo(key); cached && ended)
        return ShowRanks(cached);
      HandleProcess<proto::GetUnionFestGroupRankResp>(
          MsgId::ID_GET_UNION_FEST_GROUP_RANK, proto::GetUnionFestGroupRankReq{},
          [fill, ended](const proto::GetUnionFestGroupRankResp& reply) {
            auto ranks = MakePtr<EventRankInfo>(RankListType::UNION_LIST);
            ranks->rankUnionList->insert(ranks->rankUnionList->end(), reply.rankUnions.begin(),
                                         reply.rankUnions.end());
            // A running festival's groups change; only an ended one's are kept.
            fill(std::move(ranks), ended);
          });
      return;
    case RankInterfaceType::REGIN_WORLD:
      if (const auto cached = cache.GetEventRankInfo(key)) return ShowRanks(cached);
      HandleProcess<proto::GetTempleOccupyRankInfoResp>(
          MsgId::ID_GET_TEMPLE_OCCUPY_RANK_INFO,
          proto::GetTempleOccupyRankInfoReq{.eventId = eventId},
          [fill](const proto::GetTempleOccupyRankInfoResp& reply) {
            auto ranks = MakePtr<EventRankInfo>(RankListType::PERSON_LIST);
            ranks->rankPersonList->insert(ranks->rankPersonList->end(), reply.users.begin(),
                                          reply.users.end());
            fill(std::move(ranks), true);
          });
      return;
  }
}

void EventRankView::ShowRanks(Ptr<EventRankInfo> ranks) {
  eventRanks = std::move(ranks);
  SetListData();
}

std::string EventRankView::OwnPointText(int64_t point) const {
  if (eid == Config::EventIds().HuntingDragonId) {
    return LocaleText(LocaleKey::HuntDragon_rankMedalTip, point);
  }
  if (pointFormat == "time") return LocaleText(LocaleKey::Temple_occupyTime, DurationText(point));
  return LocaleText(LocaleKey::EventRank_point, Thousands(point));
}

void EventRankView::SetListData() {
  // Cleared first, so a player who is not in the new list leaves no row highlighted from the last
  // one.
  myRankIndex = -1;
  size_t rows = 0;
  const auto& user = *Data::User();
  switch (rankListType) {
    case RankListType::KINGDOM_LIST: {
      // An absent list counts as empty. value_or returns a copy, which the reference keeps alive
      // to the end of this case, so the iterator below stays valid.
      const auto& list = eventRanks->rankKingdomList.value_or(Records<proto::RankKingdom>{});
      rows = list.size();
      const auto mine = std::ranges::find(list, user.kingdom, &proto::RankKingdom::kingdom);
      if (mine != list.end()) {
        myRankIndex = static_cast<int>(mine - list.begin());
        UI->rankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, myRankIndex + 1));
      } else {
        UI->rankLabel.SetText(LocaleText(LocaleKey::EventRank_noMyRank));
      }
      break;
    }
    case RankListType::UNION_LIST: {
      UI->haveChange.Select("true");
      const auto& list = eventRanks->rankUnionList.value_or(Records<proto::RankUnion>{});
      rows = list.size();
      // An id of 0 means no alliance and is not searched for, so it can't match a row by chance.
      const auto mine = user.unionId > 0
                            ? std::ranges::find(list, user.unionId, &proto::RankUnion::unionId)
                            : list.end();
      if (mine != list.end()) {
        myRankIndex = static_cast<int>(mine - list.begin());
        UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myUnionRank, myRankIndex + 1));
        UI->myPointLabel.SetText(LocaleText(LocaleKey::EventRank_point, Thousands((*mine)->point)));
      } else {
        // Outside the list there is no rank, but the points still come from the alliance's event
        // record, or read 0 without one.
        const auto record = Data::UnionPointEventByEventId(eventId, eid);
        UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_noMyRank));
        UI->myPointLabel.SetText(
            LocaleText(LocaleKey::EventRank_point, Thousands(record ? record->point : 0)));
      }
      // Only the festival tells how the player's own alliance has moved.
      UI->rankChangeGp.SetVisible(eid == Config::EventIds().UnionFestId);
      if (eid == Config::EventIds().UnionFestId) {
        const int changed = Data::UnionFest()->changed;
        if (changed >= 1) {
          UI->changeControl.Select("up");
          UI->changeLabel.SetText(std::to_string(changed));
        } else if (changed < 0) {
          UI->changeControl.Select("down");
          UI->changeLabel.SetText(std::to_string(-static_cast<int64_t>(changed)));
        } else {
          UI->changeControl.Select("one");
          UI->changeLabel.SetText("");
        }
        // The rank text has just changed, so the layout is settled before positions are read. With
        // the label at 300 and a group 60 wide, the group goes to 300 - 60 - 4 = 236.
        UI->EnsureBoundsCorrect();
        UI->rankChangeGp.SetX(UI->myRankLabel.X() - UI->rankChangeGp.Width() - 4);
      }
      break;
    }
    default: {
      const auto& list =
          rankListType == RankListType::UNION_PERSON_LIST
              ? eventRanks->rankUnionPersonList.value_or(Records<proto::RankPerson>{})
              : eventRanks->rankPersonList.value_or(Records<proto::RankPerson>{});
      rows = list.size();
      const auto mine = std::ranges::find(list, user.uid, &proto::RankPerson::uid);
      if (mine != list.end()) {
        myRankIndex = static_cast<int>(mine - list.begin());
        UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, myRankIndex + 1));
        UI->myPointLabel.SetText(OwnPointText((*mine)->point));
      } else {
        const auto record = Data::UserPointEventByEventId(eventId, eid);
        UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_noMyRank));
        UI->myPointLabel.SetText(OwnPointText(record ? record->point : 0));
      }
      break;
    }
  }
  // Comes after the search for the player, because drawing a row compares its index with
  // myRankIndex.
  UI->rankList.SetNumItems(rows);
  UI->isEmpty.Select(rows == 0);
}

void EventRankView::Handle() {
  UI->awardButton.onClick.Set(this, [this] {
    // The page's own parameters go on to the award page. The award name is added for the common
    // interface; for the festival RankAwardView takes its tiers from the gauntlet table and does
    // not read the name.
    if (interfaceType == RankInterfaceType::COMMON) {
      ViewParam.Set(kRankAward, commonEvent ? commonEvent->rankAward : std::string());
    }
    OpenFull(ViewId::RankAwardView, ViewParam);
  });
}

void OpenPlayerCard(Object* owner, int64_t uid, const std::string& name) {
  // The AnyCode form brings failure codes to the callback as well, so a player who can't be loaded
  // gives a tip instead of an open card.
  Inst<NetworkManager>().HandleProcessAnyCode<proto::LoadUserInfoResp>(
      owner, MsgId::ID_LOAD_USER_INFO_WITH_NAME,
      proto::LoadUserInfoWithNameReq{.searchUid = uid, .name = name},
      [](const proto::LoadUserInfoResp& reply) {
        if (reply.code != RetCode::SUCCESS) {
          return Tips(MessageKey::CheckUser_infoChange, TIPSICON::ALERT);
        }
        OpenFull(ViewId::RoleInfoView, {{kRoleUserInfo, reply.userInfo}});
      });
}

void EventRankView::LoadUserInfoWithName(int64_t uid, const std::string& name) {
  OpenPlayerCard(this, uid, name);
}

void EventRankView::LoadOtherUnionInfo(int64_t unionId) {
  HandleProcessAnyCode<proto::LoadUnionInfoResp>(
      MsgId::ID_LOAD_UNION_INFO, proto::LoadUnionInfoReq{.unionId = unionId},
      [unionId](const proto::LoadUnionInfoResp& reply) {
        if (reply.code != RetCode::SUCCESS) {
          // Whatever the code, the alliance is gone for the player.
          return PlainTips(FailTip(EnumName(RetCode::UNION_NOT_EXIST)), TIPSICON::ALERT);
        }
        OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}, {kOtherUnionInfo, reply.unionInfo}});
      });
}

// The rank awards.

void UIRankRewardItem::InitWithAward(int maxRank, int lastRank, const std::string& thingIds,
                                     const std::string& numbers) {
  // A tier runs from the rank after the previous tier to maxRank: with a lastRank of 3, a maxRank
  // of 10 reads 4~10 and a maxRank of 4 is the single rank 4. Single ranks 1 to 3 have pages of
  // their own with a separate label.
  const int first = lastRank + 1;
  if (maxRank == first) {
    if (maxRank > 3) {
      rank.Select("more");
      rankLabel.SetText(LocaleText(LocaleKey::Common_rank, maxRank));
    } else {
      rank.Select(std::to_string(first));
      goodRankLabel.SetText(LocaleText(LocaleKey::Common_rank, first));
    }
  } else {
    rank.Select("more");
    rankLabel.SetText(LocaleText(LocaleKey::Common_rank, Format("{0}~{1}", first, maxRank)));
  }
  // A row that is used again keeps nothing of its last tier.
  things_ = RewardMap(thingIds, numbers);
  rewardList.SetScrollItemToViewOnClick(false);
  rewardList.SetRenderer<UIEventRewardCell>(this, [this](int index, UIEventRewardCell& cell) {
    const auto& [id, count] = things_.at(index);
    cell.InitData(id, RewardCount(id, count, false), IsResource(id));
    cell.onClick.Set(&cell, [&cell, id] { ShowAwardInfo(cell, id); });
  });
  rewardList.SetNumItems(things_.size());
  EnsureBoundsCorrect();
}

void RankAwardView::BeforeData() {
  const auto args = ReadArgs<Args>();
  const auto event = Config::EventHash()[args.eid];
  UI->activityNameLabel.SetText(event->Title);
  UI->rewardList.SetScrollItemToViewOnClick(false);
  tiers_.clear();
  const auto& ids = Config::EventIds();
  const bool fest = args.eid == ids.UnionFestId;
  if (fest) {
    // The all-server festival gets no tier rows; its list stays empty and the description below
    // speaks for it.
    if (!args.allServer) {
      for (const auto& row :
           Config::GauntletRankAwardHashList()[ActivityCommon::GetEventGauntlet()]) {
        tiers_.push_back({row->MaxRank, row->ThingIds, row->Numbers});
      }
    }
  } else {
    // The last argument makes player events go by the castle level in the player's event record,
    // and alliance events by the present level.
    for (const auto& row :
         RankAwardRows(args.rankAward, args.eventId, args.eid, !IsUnionEvent(*event))) {
      tiers_.push_back({row->MaxRank, row->ThingIds, row->Numbers});
    }
  }
  UI->rewardList.SetRenderer<UIRankRewardItem>(this, [this](int index, UIRankRewardItem& item) {
    const Tier& tier = tiers_.at(index);
    // A row needs the end of the tier before it to know its first rank, so the tiers must be in
    // ascending order of maxRank.
    item.InitWithAward(tier.maxRank, index == 0 ? 0 : tiers_.at(index - 1).maxRank, tier.thingIds,
                       tier.numbers);
  });
  UI->rewardList.SetNumItems(tiers_.size());
  // Index 0 is the top already, and an index beyond the list is ignored. Scrolling has to follow
  // SetNumItems, as there is no row to reach before it.
  if (!tiers_.empty() && args.scrollIndex > 0 &&
      args.scrollIndex < static_cast<int>(tiers_.size())) {
    UI->rewardList.ScrollToView(args.scrollIndex, true, true);
  }
  const int last = tiers_.empty() ? 0 : tiers_.back().maxRank;
  if (fest) {
    UI->descLabel.SetText(args.allServer
                              ? CountText(LocaleKey::RankAward_unionFestWorld, last)
                              : LocaleText(LocaleKey::RankAward_unionFest,
                                           Config::Constants().UnionFestTierLimit, last));
  } else if (ActivityCommon::IsNormalPointEvent(args.eid)) {
    UI->descLabel.SetText(LocaleText(LocaleKey::RankAward_desc, last));
  } else if (IsUnionEvent(*event)) {
    UI->descLabel.SetText(CountText(LocaleKey::RankAward_descResForUnion, last));
  } else {
    UI->descLabel.SetText(CountText(LocaleKey::RankAward_descRes, last));
  }
}

// The strongest lord's ranking.

void UILordRankItem::InitData(int index, const EventRankInfo* clashRanks, int myRank,
                              const config::Rows<config::EventRankAward>* rankAwardList) {
  if (!clashRanks || !clashRanks->rankPersonList) return;
  const int rank = index + 1;
  if (rank > 3) {
    rankState.Select("other");
    rankTxt.SetText(rank > 999 ? "999+" : Thousands(rank));
  } else {
    rankState.Select(std::to_string(rank));
  }
  isMine.Select(myRank == rank);
  const auto& person = clashRanks->rankPersonList->at(index);
  playerNameTxt.SetText(
      LocaleText(LocaleKey::Common_player,
                 GameUtils::UserNameInfo(person->kingdom, person->tag, person->name)));
  playerPointTxt.SetText(LocaleText(LocaleKey::EventRank_point, Thousands(person->point)));
  // A row that is used again for a rank beyond every tier shows no other rank's award.
  things_.clear();
  moreRewards.Select("false");
  rewardList.SetNumItems(0);
  if (!rankAwardList) return;
  // The tiers ascend, so the first one that ends at or after the rank contains it: with ends of 1,
  // 2, 3 and 10, rank 5 gets index 3.
  const auto tier = std::ranges::find_if(*rankAwardList,
                                         [rank](const auto& row) { return row->MaxRank >= rank; });
  if (tier == rankAwardList->end()) return;
  const int tierIndex = static_cast<int>(tier - rankAwardList->begin());
  for (const auto& [id, count] : PairLists<int>((*tier)->ThingIds, (*tier)->Numbers)) {
    things_.emplace_back(id, count);
  }
  const bool more = CommaList((*tier)->ThingIds).size() > kLordRowRewards;
  moreRewards.Select(more);
  rewardList.SetRenderer<UIEventRewardCell>(this, [this](int i, UIEventRewardCell& cell) {
    const auto& [id, count] = things_.at(i);
    cell.InitData(id, RewardCount(id, count, true), IsResource(id));
  });
  // Seven things give four cells with moreRewards on; five things give five cells with it off.
  rewardList.SetNumItems(more ? std::min<int>(things_.size(), kLordRowRewards - 1)
                              : std::min<int>(things_.size(), kLordRowRewards));
  // Carries the tier's index and not its data; CheckMoreAwards hands it to the award page as the
  // row to scroll to.
  moreButton.onClick.Set(this, [tierIndex] {
    if (const auto view = GetCurrentView<LordRankView>()) view->CheckMoreAwards(tierIndex);
  });
}

void LordRankView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  if (!eid.empty() && eventId > 0) commonEvent = Data::GetCommonEventById(eventId, eid);
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UILordRankItem>(this, [this](int index, UILordRankItem& item) {
    // The pointers serve this call alone: InitData copies the things it shows, so no row holds on
    // to the page's award list.
    item.InitData(index, eventRanks.get(), myRank, rankAwardList ? &*rankAwardList : nullptr);
  });
}

void LordRankView::SetData() {
  // The list type and scope are not kept as members, so the arguments are read again here.
  const auto args = ReadArgs<Args>();
  const std::string key = RankCacheKey(eventId, args.rankListType, args.allServer);
  if (const auto cached = Inst<LocalCache>().GetEventRankInfo(key)) return ShowRanks(cached);
  HandleProcess<proto::GetEventRankInfoResp>(
      MsgId::ID_GET_EVENT_RANK_INFO,
      proto::GetEventRankInfoReq{
          .listType = args.rankListType, .eventId = eventId, .allServer = args.allServer},
      [this, key, type = args.rankListType](const proto::GetEventRankInfoResp& reply) {
        auto ranks = MakePtr<EventRankInfo>(type);
        if (ranks->rankKingdomList) *ranks->rankKingdomList = reply.kingdoms;
        if (ranks->rankUnionList) *ranks->rankUnionList = reply.unions;
        if (ranks->rankUnionPersonList) *ranks->rankUnionPersonList = reply.unionUsers;
        if (ranks->rankPersonList) *ranks->rankPersonList = reply.users;
        Inst<LocalCache>().SetEventRankInfo(key, ranks);
        ShowRanks(std::move(ranks));
      });
}

void LordRankView::ShowRanks(Ptr<EventRankInfo> ranks) {
  eventRanks = std::move(ranks);
  SetListData();
}

void LordRankView::SetListData() {
  myRank = 0;
  const auto& list = eventRanks ? eventRanks->rankPersonList : std::nullopt;
  if (!list) {
    UI->rankList.SetNumItems(0);
    UI->isEmpty.Select("true");
  } else {
    // Set before the row count, since a drawn row looks up its tier in it.
    rankAwardList = GetRankAwardList();
    const auto mine = std::ranges::find(*list, Data::User()->uid, &proto::RankPerson::uid);
    if (mine != list->end()) {
      const int index = static_cast<int>(mine - list->begin());
      myRank = index + 1;
      UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_myRank, myRank));
      UI->myPointLabel.SetText(LocaleText(LocaleKey::EventRank_point, Thousands((*mine)->point)));
      UI->myRankItem.InitData(index, eventRanks.get(), myRank,
                              rankAwardList ? &*rankAwardList : nullptr);
    }
    UI->rankList.SetNumItems(list->size());
    UI->isEmpty.Select(list->empty());
  }
  // For a ranked player the scroll position decides about the pinned row. An unranked one gets the
  // points from the event record, or 0, and no pinned row.
  if (myRank > 0) return _setMyRankItemState();
  const auto record = Data::UserPointEventByEventId(eventId, eid);
  UI->myRankLabel.SetText(LocaleText(LocaleKey::EventRank_noMyRank));
  UI->myPointLabel.SetText(
      LocaleText(LocaleKey::EventRank_point, Thousands(record ? record->point : 0)));
  UI->myRankState.Select("hide");
}

// No value means that the event has no rank awards, an empty list that no tiers fit the castle
// level. UILordRankItem shows no rewards in either case.
std::optional<config::Rows<config::EventRankAward>> LordRankView::GetRankAwardList() const {
  const std::string rankAward = commonEvent ? commonEvent->rankAward : "";
  if (rankAward.empty() || !Config::Indexes().rankAwardListDict.Contains(rankAward)) {
    return std::nullopt;
  }
  return RankAwardRows(rankAward, eventId, eid, true);
}

// Decides where the player's pinned row shows: at the top when their own row is scrolled off
// above, at the bottom when it lies below, hidden while it is in view. SetListData calls it for a
// ranked player, and the list's scrolling calls it again.
void LordRankView::_setMyRankItemState() {
  auto& pane = UI->rankList.GetScrollPane();
  const int rows = UI->rankList.NumItems();
  // Scrolling leads here for unranked players too, and they have no row to locate.
  if (myRank < 1 || myRank > rows) {
    UI->myRankItem.SetVisible(!pane.IsAtEnd());
    return;
  }
  const float rowHeight = UI->myRankItem.Height();
  const float lineGap = 8;
  // Works out the row's place without its widget, which a virtual list may not have drawn. This
  // needs rows as tall as the pinned one and a gap of 8. With a height of 100, rank 5 starts at
  // 432: scrolled to 500 it is above, and scrolled to 100 in a view of 300 it is below, since 432
  // exceeds 300.
  const float top = (rowHeight + lineGap) * static_cast<float>(myRank - 1);
  const float y = pane.Position().y;
  const float viewHeight = pane.ViewSize().y;
  const char* page = "hide";
  if (y > top) {
    page = "top";
  } else if (top > y + viewHeight - rowHeight) {
    page = "bottom";
  }
  // At either end the rendered row itself says where it lies.
  if (pane.IsAtStart() || pane.IsAtEnd()) {
    const auto& list = UI->rankList;
    const float listTop = list.LocalToRoot({0, 0}).y;
    const float listBottom = list.LocalToRoot({0, list.Height()}).y;
    for (int child = 0; child < list.NumChildren(); ++child) {
      // In a virtual list a child's place is not its item number, so it is mapped first. If the
      // player's row is not drawn at the moment, the page worked out above stands.
      if (list.ChildIndexToItemIndex(child) != myRank - 1) continue;
      const auto& row = list.GetChildAt(child);
      const float rowTop = row.LocalToRoot({0, 0}).y;
      const float rowBottom = row.LocalToRoot({0, row.Height()}).y;
      page = rowBottom > listBottom ? "bottom" : rowTop < listTop ? "top" : "hide";
    }
  }
  UI->myRankState.Select(page);
}

void LordRankView::AfterData() {
  // Fetches the first batch of past rankings ahead of time, both to set hasPast and to let
  // LordPastRankView open without a request of its own.
  HandleProcess<proto::GetPreviousEventRankInfoResp>(
      MsgId::ID_GET_PREVIOUS_EVENT_RANK_INFO,
      proto::GetPreviousEventRankInfoReq{.eid = eid, .startIndex = 0},
      [this](const proto::GetPreviousEventRankInfoResp& reply) {
        totalNumber = reply.totalNumber;
        previousRankList.clear();
        for (const auto& rank : reply.previousRanks) previousRankList.push_back(*rank);
        UI->hasPast.Select(totalNumber > 0);
      });
}

void LordRankView::Handle() {
  UI->pastRankButton.onClick.Set(this, [this] {
    Params params{{kEid, eid}};
    // If the reply has not come yet or was empty, the event id goes alone and LordPastRankView
    // asks for the first batch itself.
    if (!previousRankList.empty()) {
      params.Set(kTotalNumber, totalNumber);
      params.Set(kPreviousRanks, previousRankList);
    }
    OpenFull(ViewId::LordPastRankView, params);
  });
  UI->rankList.GetScrollPane().onScroll.Add(this, &LordRankView::_setMyRankItemState);
}

void LordRankView::CheckMoreAwards(int awardIndex) {
  ViewParam.Set(kRankAward, commonEvent ? commonEvent->rankAward : std::string());
  ViewParam.Set(kScrollIndex, awardIndex);
  OpenFull(ViewId::RankAwardView, ViewParam);
}

// The past rankings.

void LordPastRankView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  totalNumber = args.totalNumber;
  previousRankList = args.previousRanks;
  startIndex = 0;
  // Rankings handed over by the opener count as loaded: with 10 of them the next request starts at
  // index 10.
  nextIndex = static_cast<int>(previousRankList.size());
  UI->rankList.SetRenderer<UILordPastRankItem>(this, [this](int index, UILordPastRankItem& item) {
    const auto& past = previousRankList.at(index);
    item.timeLabel.SetText(GameUtils::FormatDateTimeLocal(past.time));
    item.rankList.Show<UILordPastRankSubItem>(
        this, past.users, [](UILordPastRankSubItem& row, const std::string& name) {
          // The callback gets just the name, so the rank comes from the row's place among its
          // siblings. The row must already be in its list, or it would count as the first.
          const int rowIndex = row.Parent() ? row.Parent()->GetChildIndex(row) : 0;
          row.even.SelectIndex(rowIndex % 2);
          const int rank = rowIndex + 1;
          if (rank <= 3) {
            row.rankState.Select(std::to_string(rank));
          } else {
            row.rankState.Select("other");
            row.personRankTxt.SetText(std::to_string(rank));
          }
          row.nameTxt.SetText(name);
        });
  });
}

void LordPastRankView::SetData() {
  if (previousRankList.empty()) return DoRequestRankData(0);
  SetRankDatas();
}

void LordPastRankView::DoRequestRankData(int index) {
  HandleProcess<proto::GetPreviousEventRankInfoResp>(
      MsgId::ID_GET_PREVIOUS_EVENT_RANK_INFO,
      proto::GetPreviousEventRankInfoReq{.eid = eid, .startIndex = index},
      [this, index](const proto::GetPreviousEventRankInfoResp& reply) {
        startIndex = index;
        // The total comes with the first batch and is kept for the later ones.
        if (index == 0) totalNumber = reply.totalNumber;
        if (reply.previousRanks.empty()) {
          // An empty batch leaves the next start where it was and the list untouched, so another
          // pull asks for the same index again.
          nextIndex = index;
          return Tips(MessageKey::Common_noMore, TIPSICON::ALERT);
        }
        nextIndex = index + static_cast<int>(reply.previousRanks.size());
        // Appended, so earlier batches stay on the page; SetData asks for index 0 just when the
        // list is empty.
        for (const auto& rank : reply.previousRanks) previousRankList.push_back(*rank);
        SetRankDatas();
      });
}

void LordPastRankView::OnPullUpToRefresh() {
  // With 25 rankings and 20 loaded it asks from index 20; once nextIndex reaches 25 a pull does
  // nothing.
  if (totalNumber >= 1 && nextIndex < totalNumber) DoRequestRankData(nextIndex);
}

void LordPastRankView::SetRankDatas() {
  auto& pane = UI->rankList.GetScrollPane();
  // Remembered and put back around the new row count, so the reader stays where they were when a
  // batch is added.
  const Vector2 position = pane.Position();
  UI->rankList.SetNumItems(previousRankList.size());
  pane.SetPosition(position);
  SetArrows();
}

void LordPastRankView::SetArrows() {
  const auto& pane = UI->rankList.GetScrollPane();
  // Two rankings or fewer get no arrows; with more, an arrow hides when the list is at the end it
  // points to.
  const bool many = previousRankList.size() > 2;
  UI->leftArrow.SetVisible(many && !pane.IsAtStart());
  UI->rightArrow.SetVisible(many && !pane.IsAtEnd());
}

void LordPastRankView::Handle() {
  auto& pane = UI->rankList.GetScrollPane();
  pane.onPullUpRelease.Add(this, &LordPastRankView::OnPullUpToRefresh);
  pane.onScroll.Add(this, &LordPastRankView::SetArrows);
  UI->leftArrow.onClick.Set(this, [this] { UI->rankList.GetScrollPane().ScrollBy(-1, true); });
  UI->rightArrow.onClick.Set(this, [this] { UI->rankList.GetScrollPane().ScrollBy(1, true); });
}

}  // namespace torvane::activity

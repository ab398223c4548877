/*
 * Chooses the page that an event opens and carries out jump strings that lead to a building, the
 * map, the shop or a view. RouteEvent only decides, from the config tables, the event's state and
 * whether it has an instance; GoToAct applies it to the player's event instances and opens the
 * result. Jumps to buildings need the city scene, so from elsewhere they are passed as a callback
 * to the switch to the city.
 */
#include "activity/event_pages.h"

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "data/ui_context.h"
#include "proto/city_records.h"
#include "proto/union_records.h"
#include "rules/building_common.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::activity {

// The order of the tests matters: single ids come first, then events with target groups, then the
// type. An event with a page of its own thus gets it whatever its type says, and an unknown type
// ends at the text page. An id that gets as far as the type must have a row in EventHash.
EventPage RouteEvent(std::string_view eid, proto::CommonEvent::EventState state, bool hasInstance) {
  using enum proto::CommonEvent::EventState;
  const auto& ids = Config::EventIds();
  const bool upcoming = state == STATE_UPCOMING;
  // Without an instance a clash event is not caught here and is routed by the tests below.
  if (ActivityCommon::IsKingdomClashEvent(eid) && hasInstance) {
    return {upcoming ? ViewId::TextActivityView : ViewId::KingdomActivityView};
  }
  if (eid == ids.UnionSolidarityId) return {ViewId::UnionSolidarityView};
  if (eid == ids.UnionFestId) {
    return {upcoming ? ViewId::TextActivityView : ViewId::UnionMobilizeView, true};
  }
  if (eid == ids.DiyPurchaseId) {
    // Without its packs the page would be empty.
    if (Config::PurchaseHashList()[Config::PurchaseGroupIds().DiyPurchaseId].empty()) return {};
    return {ViewId::SummerFunActivityView};
  }
  if (eid == ids.YutuMoonId) return {ViewId::DragonBoatActivityView};
  if (eid == ids.EmperorOfWorldId) return {ViewId::ReignWorldActivityView};
  if (eid == ids.HuntingDragonId) return {ViewId::DragonTrainerActivityEnterView};
  if (eid == ids.LongitudinalId) return {ViewId::ChessBoardActivityView};
  if (eid == ids.LikeUsId) return {ViewId::LikeMeActivityView};
  if (!Config::EventTargetGroupHashList()[eid].empty()) return {ViewId::SevenDayActivityView};
  const std::string& type = Config::EventHash()[eid]->Type;
  if (type == "special") return {ViewId::SpecialEventView, true};
  if (type == "text") return {ViewId::TextActivityView};
  if (type == "target") return {ViewId::TargetActivityView, true};
  if (type == "exchange") {
    return {eid == ids.EndlessTrialId ? ViewId::TrailActivityView : ViewId::ExchangeActivityView,
            true};
  }
  if (type == "timeLimitExchange") return {ViewId::TimeLimitExchangeView};
  if (type == "puzzle") return {ViewId::PuzzleActivityView, true};
  if (type == "point") return {ViewId::PointAwardView};
  if (type == "specialPoint") return {ViewId::PointSpecialAwardView};
  // The snowman page needs an id that differs from the pool party's; if the config gives both the
  // same id, the pool party page wins.
  if (type == "poolParty") {
    return {eid == ids.ChristmasSnowmanId && eid != ids.PoolPartyId
                ? ViewId::SnowmanActivityView
                : ViewId::PoolPartyActivityView};
  }
  if (type == "advanceCalendar") return {ViewId::CalendarActivityView};
  return {ViewId::TextActivityView};
}

void EventPagesProvider::GoToAct(std::string_view eid) {
  for (const auto& event : Data::CommonEvents()) {
    if (event->eid != eid) continue;
    const EventPage page = RouteEvent(eid, event->state);
    // An event with no page, such as the gift box without packs, is passed over before the day is
    // marked.
    if (page.view == ViewId::None) continue;
    if (Config::EventHash()[eid]->Type == "timeLimitExchange") LocalData::EventRemindDay.SetToday();
    OpenFull(page.view, {{kEventId, event->id}, {kEid, std::string(eid)}});
  }
}

namespace {

void GoToBuilding(const std::string& bid) {
  // Holds its own copy of the id, because it may run after this function has returned, and looks
  // the city up again when it does run.
  const auto go = [bid] {
    if (bid == Config::BuildingIds().BarracksId) {
      // Set before the jump, so the context is in place by the time the barracks are reached.
      Inst<LocalCache>().UIContextParams = Params{{kContextType, ContextType::TRAIN_SOLDIER}};
    }
    if (const auto city = Find<CityScene>()) {
      city->GotoBuild(BuildingCommon::GetBuildingMaxLevel(bid), bid);
    }
  };
  if (Find<CityScene>()) return go();
  UICommon::GotoCity({RunOwner(), go});
}

void GoToStaticBuilding(const std::string& bid) {
  const auto go = [bid] {
    if (const auto city = Find<CityScene>()) city->GotoStaticBuild(bid);
  };
  if (Find<CityScene>()) return go();
  UICommon::GotoCity({RunOwner(), go});
}

}  // namespace

// "OpenView-MainQuestView" splits into the target "OpenView" and the argument "MainQuestView",
// while "Shop" has an empty argument. A target or view that is not listed does nothing.
void EventPagesProvider::HandleItemJump(std::string_view gotoString) {
  if (gotoString.empty()) return;
  const auto parts = CommaList(gotoString, '-');
  const std::string target = parts.empty() ? "" : parts[0];
  const std::string argument = parts.size() > 1 ? parts[1] : "";
  // A building before a fixed building of the same id.
  if (Config::BuildingHash().Contains(target)) return GoToBuilding(target);
  if (Config::StaticBuildingHash().Contains(target)) return GoToStaticBuilding(target);
  if (target == "Map") return UICommon::GotoMap(Data::City()->kingdom);
  if (target == "Shop") {
    OpenFull(ViewId::ShopNewView);
    return;
  }
  if (target != "OpenView") return;
  if (argument == "UnionTechnologyView") {
    // A union id of 0 means the player is in none, so a tip is shown instead of the view.
    if (Data::Union()->unionId == 0) {
      return PlainTips(LocaleText(LocaleKey::Common_joinUnion), TIPSICON::NORMAL);
    }
    OpenFull(ViewId::UnionTechnologyView);
  } else if (argument == "MainQuestView") {
    // Has to come before the opening, or it would close the quest view as well.
    CloseAll();
    OpenFull(ViewId::MainQuestView, {{kTab, 1}});
  }
}

}  // namespace torvane::activity

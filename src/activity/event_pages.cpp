#include "activity/event_pages.h"

#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::activity {

EventPage RouteEvent(std::string_view eid, proto::CommonEvent::EventState state, bool hasInstance) {
  using enum proto::CommonEvent::EventState;
  const auto& ids = Config::EventIds();
  const bool upcoming = state == STATE_UPCOMING;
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
    if (page.view == ViewId::None) continue;
    if (Config::EventHash()[eid]->Type == "timeLimitExchange") LocalData::EventRemindDay.SetToday();
    OpenFull(page.view, {{kEventId, event->id}, {kEid, std::string(eid)}});
  }
}

}  // namespace torvane::activity

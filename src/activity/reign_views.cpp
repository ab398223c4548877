/*
 * Runs two pages of one event and the purchase between them. The event page follows the event's
 * state: before and during the event it shows the occupation awards, afterwards the emperor, taken
 * from the local cache or asked from the server and then cached. The shop page lists things priced
 * in exploit points and enables the exchange once the event has ended. A tap on a row sends a
 * command, ReignController turns it into a request, and its reply refreshes the shop if that is
 * still the current view. Both pages keep a stateEndTime, where zero means that no countdown runs.
 */
#include "activity/reign_views.h"

#include "activity/event_top_content.h"
#include "activity/rank_views.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/kingdom.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/armor_tip.h"
#include "ui/widgets/icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

using enum proto::CommonEvent::EventState;

// The cached emperor text has five fields in a fixed order: uid, kingdom, tag, name, leader.
// SetEndResult writes them and _setEndUserInfo reads them by index, so a change to one needs the
// other two changed as well.
constexpr int kEmperorFields = 5;

// A goods that turns into something else shows that, counted as it comes.
std::pair<std::string, int64_t> _awardConvertTotalNumber(const std::string& thingId,
                                                         int64_t count) {
  // With an EffectValue of 500, a count of 3 becomes 1500 of the thing named by EffectHash. Things
  // that are not goods, or whose value is missing or not positive, come back unchanged.
  const auto goods = Config::GoodsHash().Find(thingId);
  if (goods && goods->EffectValue && *goods->EffectValue > 0) {
    return {goods->EffectHash, count * *goods->EffectValue};
  }
  return {thingId, count};
}

// Armor gets its own tip and everything else the common info bubble. The handler keeps a copy of
// the id, since the caller's string may be gone by the time of the tap, and looks the armor up
// again then.
void ShowAwardThing(toolkit::Button& icon, const std::string& thingId) {
  icon.Data().Set(kTid, thingId);
  icon.GetChild("icon").As<UIThingIcon>().InitWithTid(thingId);
  if (Config::ArmorHash().Contains(thingId)) {
    return icon.onClick.Set(&icon, [&icon, thingId] {
      if (const auto armor = Config::ArmorHash().Find(thingId)) ShowArmorTip(icon, *armor);
    });
  }
  ShowThingInfoOnTap(icon, thingId);
}

}  // namespace

// The event's page.

void ReignWorldActivityView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("others/reignworld", "img_reignworld"));
  UI->templeIcon.SetIcon(
      UICommon::GetKingdomIconUrl(Config::Constants().WorldBattleKingdom, false));
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  cfgEvent = Config::EventHash()[eid];
  // Finds the temple this event is fought over, taking the first match. Temples without an event
  // have an empty EventId and are skipped. If none matches, templeId stays empty and
  // InitAwardContent leaves the award block alone.
  for (const auto& temple : Config::TempleHash()) {
    if (!temple->EventId.empty() && temple->EventId == eid) {
      templeId = temple->Id;
      break;
    }
  }
  UI->titleLabel.SetText(Format("[color=#ffffff,#ffda78]{0}[/color]", cfgEvent->Title));
  UI->desclabel.SetText(cfgEvent->Description);
  UI->detailButton.SetVisible(!cfgEvent->Detail.empty());
}

// Runs from SetData and picks the page's look and the moment to count down to: the start for an
// upcoming event, the end for a running one. An instance that is gone closes the page, as there is
// nothing left to show.
void ReignWorldActivityView::SetEventState() {
  const auto instance = Data::GetCommonEventById(eventId, eid);
  if (!instance) return CloseMySelf();
  switch (instance->state) {
    case STATE_END:
      UI->state.Select("end");
      // Zero makes TimeProgress return at once, so a finished event writes no more remaining time.
      stateEndTime = 0;
      SetEndResult();
      break;
    case STATE_START:
      UI->state.Select("start");
      stateEndTime = instance->endTime;
      InitAwardContent();
      break;
    case STATE_UPCOMING:
      UI->state.Select("upcoming");
      stateEndTime = instance->startTime;
      InitAwardContent();
      break;
    default:
      break;
  }
  // Writes the remaining time now, so the label does not keep the old state's text until the next
  // progress call.
  TimeProgress();
}

// The first row fills one main icon and up to two extras with counts; the second and third rows
// show just their first thing. The number of rows picks the page of rankControl, so two rows
// select the page "2".
void ReignWorldActivityView::InitAwardContent() {
  if (templeId.empty()) return;
  const auto& rows = Config::TempleOccupationAwardHashList()[templeId];
  auto& content = UI->awardContent;
  content.rankControl.Select(std::to_string(rows.size()));
  if (rows.empty()) return;
  const auto first = PairLists<int64_t>(rows[0]->ThingIds, rows[0]->Numbers);
  if (!first.empty()) ShowAwardThing(content.thingIcon1, first[0].first);
  const std::pair<toolkit::Button*, toolkit::Text*> extras[] = {
      {&content.extraIcon1, &content.extraNum1}, {&content.extraIcon2, &content.extraNum2}};
  // Entry 0 already went to the main icon, hence the shift by one. A first row of two things fills
  // extraIcon1 alone, and an empty one fills neither.
  for (size_t i = 0; i < 2 && i + 1 < first.size(); ++i) {
    const auto [id, count] = _awardConvertTotalNumber(first[i + 1].first, first[i + 1].second);
    ShowAwardThing(*extras[i].first, id);
    extras[i].second->SetText("x" + GameUtils::FormatThousandNumber(count));
  }
  toolkit::Button* places[] = {&content.thingIcon2, &content.thingIcon3};
  // Row 1 goes to thingIcon2 and row 2 to thingIcon3, hence place - 1. With two rows the loop
  // stops after thingIcon2.
  for (int place = 1; place < 3 && place < rows.size(); ++place) {
    const auto things = CommaList(rows[place]->ThingIds);
    if (!things.empty()) ShowAwardThing(*places[place - 1], things.front());
  }
}

void ReignWorldActivityView::SetEndResult() {
  // A result kept from an earlier visit is used as it is, without a request. It has the same comma
  // form as the one built below, so both ways end in _setEndUserInfo.
  if (const std::string cached = Inst<LocalCache>().GetEventOfWorldInfo(eventId); !cached.empty()) {
    return _setEndUserInfo(cached);
  }
  HandleProcess<proto::GetEmperorOfWorldInfoResp>(
      MsgId::ID_GET_EMPEROR_OF_WORLD_INFO, proto::GetEmperorOfWorldInfoReq{},
      [this](const proto::GetEmperorOfWorldInfoResp& reply) {
        // The names are joined by commas, and a comma in one would shift the rest: it goes.
        const auto field = [](const std::string& text) { return ReplaceAll(text, ",", " "); };
        const std::string info = Format("{0},{1},{2},{3},{4}", reply.uid, field(reply.kingdom),
                                        field(reply.tag), field(reply.name), field(reply.leader));
        Inst<LocalCache>().SetEventOfWorldInfo(eventId, info);
        _setEndUserInfo(info);
      });
}

void ReignWorldActivityView::_setEndUserInfo(const std::string& info) {
  auto fields = CommaList(info);
  // Pads a short text with empty fields and drops extra ones, so the indexes 0 to 4 below are
  // always valid. An empty or unreadable uid becomes 0, which is shown as no emperor.
  fields.resize(kEmperorFields);
  emperorUid_ = ParseLong(fields[0]).value_or(0);
  if (emperorUid_ < 1) return UI->resultControl.Select("none");
  UI->resultControl.Select("occupied");
  UI->emperorModel.InitWithHid(fields[4]);
  UI->emperorModel.HideShadow();
  const std::string name = GameUtils::UserNameInfo(fields[1], fields[2], fields[3]);
  UI->emperorNameLabel.SetText(name);
  UI->resultLabel.SetText(LocaleText(LocaleKey::Activity_reginWorldResult, name));
}

void ReignWorldActivityView::TimeProgress() {
  if (stateEndTime < 1) return;
  // With an end of 1000 and a clock of 940 the label gets 60 seconds. At zero or below the last
  // text stays.
  const int left = stateEndTime - GameUtils::NowUTC();
  if (left > 0) UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void ReignWorldActivityView::Handle() {
  UI->exploitButton.onClick.Set(
      this, [this] { OpenFull(ViewId::ReignExploitView, {{kEid, eid}, {kEventId, eventId}}); });
  UI->goMapButton.onClick.Set(this, [] {
    // A player whose city is already in the battle kingdom is taken to that city. Others are sent
    // over to that kingdom's map, at the place of the capital temple.
    const std::string& world = Config::Constants().WorldBattleKingdom;
    const auto& city = *Data::City();
    if (city.kingdom == world) return UICommon::GotoMap(world, city.xy);
    const auto temple = Config::TempleHash()[Config::TempleIds().WorldCapitalTempleId];
    UICommon::GotoOtherMap(world, GameUtils::EncodeLocation(temple->X, temple->Y), "");
  });
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
  UI->rankButton.onClick.Set(this, [this] {
    OpenFull(ViewId::EventRankView,
             {{kEid, eid}, {kEventId, eventId}, {kRankType, std::string("reignWorld")}});
  });
  UI->emperorNameLabel.onClick.Set(this, [this] {
    // The uid is 0 until a result has been read, and stays below 1 when there is no emperor, so
    // the tap then opens nothing.
    if (emperorUid_ >= 1) OpenFull(ViewId::RoleInfoView, {{kRoleUid, emperorUid_}});
  });
}

// The shop.

void UIExploitItem::Init(int index, int64_t eventId, const config::TempleEventPointShop& row,
                         int points, bool eventIsEnd) {
  thingId = row.ThingId;
  myExploitPoint = points;
  thingIcon.InitWithTid(thingId);
  ShowThingInfoOnTap(thingIcon, thingId);
  const std::string name = UICommon::GetThingName(thingId);
  // A single thing shows its bare name, while a row of 5 reads as the name followed by "x5".
  titleLabel.SetText(row.Number >= 2 ? Format("{0} x{1}", name, row.Number) : name);
  descLabel.SetText(UICommon::GetThingDesc(thingId));
  exploitNumLabel.SetText(GameUtils::FormatThousandNumber(row.Point));
  SetOwnNumber();
  exchangeButton.SetEnabled(eventIsEnd);
  // The price is copied into the handler, but the points are read from the member at the time of
  // the tap. That is how RefreshExploitNumber can change the check without a new Init: after a
  // purchase leaves 90 points, a price of 100 gives the tip and sends nothing.
  exchangeButton.onClick.Set(this, [this, index, eventId, price = row.Point] {
    if (myExploitPoint < price)
      return Tips(MessageKey::ReignExploit_pointShortage, TIPSICON::ALERT);
    SendCommand(CommandType::BUY_TEMPLE_EVENT_POINT_THING,
                {{kEventId, eventId}, {kIndex, index}, {kNumber, 1}});
  });
}

void UIExploitItem::SetOwnNumber() {
  ownLabel.SetText(
      LocaleText(LocaleKey::Common_have,
                 "[b]" + GameUtils::FormatNumber(UICommon::GetThingOwnNumber(thingId)) + "[/b]"));
}

void ReignExploitView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("others/reignworld", "img_reignworld"));
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  const auto event = Config::EventHash()[eid];
  UI->titleLabel.SetText(event->Title);
  UI->desclabel.SetText(event->Description);
  UI->detailButton.SetVisible(!event->Detail.empty());
  pointThingList = Config::TempleEventPointShopHashList()[eid].Array;
  // The renderer reads exploitPoint and the isEnd control while it fills a row. Both must
  // therefore be set before SetNumItems asks for rows.
  UI->thingList.SetRenderer<UIExploitItem>(this, [this](int index, UIExploitItem& row) {
    row.Init(index, eventId, *pointThingList.at(index), exploitPoint, UI->isEnd.Is("true"));
  });
}

void ReignExploitView::SetPoint() {
  const auto record = Data::UserPointEventByEid(eid);
  exploitPoint = record ? record->point : 0;
  UI->numberLabel.SetText(GameUtils::FormatThousandNumber(exploitPoint));
}

void ReignExploitView::SetEventState() {
  const auto instance = Data::GetCommonEventById(eventId, eid);
  if (!instance) return CloseMySelf();
  UI->isEnd.Select(instance->state == STATE_END);
  stateEndTime = instance->endTime;
  // After the end the countdown goes on to the moment the event disappears: an end of 1000 with a
  // Disappear of 600 counts down to 1600.
  if (instance->state == STATE_END) stateEndTime += Config::EventHash()[eid]->Disappear;
  UI->thingList.SetNumItems(pointThingList.size());
  UI->isEmpty.Select(pointThingList.empty());
  TimeProgress();
}

void ReignExploitView::SetData() {
  // Points come first, because SetEventState fills the list and the rows take their points from
  // exploitPoint.
  SetPoint();
  SetEventState();
}

void ReignExploitView::TimeProgress() {
  if (stateEndTime < 1) return;
  const int left = stateEndTime - GameUtils::NowUTC();
  if (left > 0) UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void ReignExploitView::Handle() {
  UI->pointArea.onClick.Set(
      this, [this] { Popup(PopupKey::ReignExploit_emperorTips, UI->exploitPointIcon); });
  UI->detailButton.onClick.Set(
      this, [this] { PlainPopup(Config::EventHash()[eid]->Detail, UI->detailButton); });
}

std::vector<DataType> ReignExploitView::DataInterests() const {
  return {DataType::USER_POINT_EVENTS, DataType::COMMON_EVENTS};
}

void ReignExploitView::HandleDataChange(DataType type) {
  // The two kinds of data have separate handlers: a change of points rewrites the total, while a
  // change of the event also sets the list's item count again.
  if (type == DataType::USER_POINT_EVENTS) RegisterDataHandler({this, &ReignExploitView::SetPoint});
  if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &ReignExploitView::SetEventState});
  }
}

// Updates the rows in place instead of filling the list again. The bought item's index is turned
// into a child position, and a negative one means that no row stands for it now, so its owned
// count is skipped.
void ReignExploitView::RefreshThingNumber(int index) {
  SetPoint();
  for (UIExploitItem* row : UI->thingList.Rows<UIExploitItem>()) {
    row->RefreshExploitNumber(exploitPoint);
  }
  const int child = UI->thingList.ItemIndexToChildIndex(index);
  if (child >= 0) UI->thingList.RowAt<UIExploitItem>(child).SetOwnNumber();
}

void ReignController::BuyTempleEventPointThingFunc(const Params& params) {
  const int64_t eventId = params.Get(kEventId);
  if (eventId <= 0) return;
  const int index = params.Get(kIndex);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_BUY_TEMPLE_EVENT_POINT_THING,
      proto::BuyTempleEventPointThingReq{
          .eventId = eventId, .index = index, .number = params.Get(kNumber)},
      [index] {
        // The reply may come after the player has left the shop, so the view is looked up now
        // rather than captured. The tip and the sound come in either case.
        const auto view = GetCurrentView<ReignExploitView>();
        if (view && view->IsViewAvailable()) view->RefreshThingNumber(index);
        PlainTips(LocaleText(LocaleKey::Common_exchangeSucc), TIPSICON::REWARD);
        MusicUtils::PlaySound("get_reward");
      });
}

}  // namespace torvane::activity

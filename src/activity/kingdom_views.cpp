/*
 * Fills the kingdom clash's page and the ranking of its leaders. Both views take the event's ids
 * from their arguments in BeforeData, then look in the KingdomClash part of LocalCache, ask the
 * server for what is missing, store the reply there and draw from the cache. Because the cache
 * outlives the views, a later opening can draw without a request. The page draws through
 * _initContent and the ranking through ShowRows, whether the data was cached or has just arrived,
 * so the cache has to be written before either is called.
 */
#include "activity/kingdom_views.h"

#include "activity/point_award_view.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/city_records.h"
#include "proto/rank.h"
#include "proto/user_records.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/views.h"
#include "ui/widgets/icon.h"

namespace torvane::activity {
namespace {

using enum proto::CommonEvent::EventState;

// The layout's children are named kingdom1 to kingdom4, so a higher number needs a further child
// for each added slot.
constexpr int kKingdomSlots = 4;
// The clash's four leaders, in row order.
constexpr const char* kCategories[] = {"kingdom", "union", "unit", "unitInUnion"};

// The cache keeps one set of leaders per key: "1" for all servers, "0" for the clash. Reading and
// storing both go through here, so the keys cannot drift apart.
std::string FlagKey(bool allServer) { return allServer ? "1" : "0"; }

}  // namespace

void UIKingdomWarItem::Init(const std::string& kingdom) {
  const bool enemy = kingdom != Data::User()->kingdom;
  isEnemy.Select(enemy);
  SetText("#" + kingdom);
  kingdomIcon.SetIcon(UICommon::GetKingdomIconUrl(kingdom, enemy));
  // The name is captured by value: the argument refers to a string in the caller's list, which may
  // have been replaced by the time of the click.
  onClick.Set(this, [kingdom] { OpenFull(ViewId::KingdomInfoView, {{kCurrentKingdom, kingdom}}); });
}

void UIKingdomWarContent::Init(const std::optional<std::vector<std::string>>& kingdoms) {
  if (!kingdoms) return;
  // The page is named after the count, so two kingdoms select "2". An empty list is not the same
  // as a missing one: it selects "0" and hides all the slots.
  sideNumber.Select(std::to_string(kingdoms->size()));
  for (int i = 0; i < kKingdomSlots; ++i) {
    auto& slot = GetChild("kingdom" + std::to_string(i + 1)).As<UIKingdomWarItem>();
    // With two kingdoms, slots 1 and 2 are shown and filled, while 3 and 4 are hidden and keep
    // their old content. The bounds check before at() keeps it from throwing.
    slot.SetVisible(i < static_cast<int>(kingdoms->size()));
    if (i < static_cast<int>(kingdoms->size())) slot.Init(kingdoms->at(i));
  }
  // Both sides show the same resource, the diamond; the sides differ by the content's state, not
  // by what is mined.
  const std::string mine = Config::WorldResourceNameHash()[Config::ResourceIds().DiamondId]->Name;
  winDiamondName.SetText(mine);
  loseDiamondName.SetText(mine);
  _clickHandler();
}

void UIKingdomWarContent::_clickHandler() {
  const float hours = Config::Constants().DiamondMineRefreshIntervalHour;
  // The hours are fixed when the handler is set, but the name is read from the label at the click,
  // so the tip always agrees with the text on the screen.
  winDiamondMine.onClick.Set(this, [this, hours] {
    Popup(PopupKey::KingdomActivity_diamondMineTips, winDiamondMine, winDiamondName.GetText(),
          GameUtils::FormatThousandNumber(hours));
  });
  loseDiamondMine.onClick.Set(this, [this, hours] {
    Popup(PopupKey::KingdomActivity_diamondMineTips, loseDiamondMine, loseDiamondName.GetText(),
          GameUtils::FormatThousandNumber(hours));
  });
}

// The event's page.

void KingdomActivityView::BeforeData() {
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  commonEvent = Data::GetCommonEventById(eventId, eid);
  // The eid has to name a configured event, because the title, description and detail are read
  // straight from this row. The instance above, by contrast, may be missing.
  cfgEvent = Config::EventHash()[eid];
  UI->activityNameLabel.SetText(cfgEvent->Title);
  UI->desclabel.SetText(cfgEvent->Description);
  UI->detailButton.SetVisible(!cfgEvent->Detail.empty());
  if (commonEvent && !commonEvent->ruleCategories.empty()) {
    config::Rows<config::EventPointCategory> categories;
    for (const auto& id : CommaList(commonEvent->ruleCategories)) {
      // Ids without a row and rows without an icon are skipped, since the list shows the
      // categories by their icons.
      const auto row = Config::EventPointCategoryHash().Find(id);
      if (row && !row->Icon.empty()) categories.push_back(row);
    }
    ShowRuleCategories(this, UI->originList, categories);
  }
  // Called here so that the time label is right at once and does not wait for the next tick.
  TimeProgress();
}

void KingdomActivityView::SetData() {
  // Fetched anew because this also runs on each change of the events, when the state may have
  // moved on. If the instance is gone, the page stays as last drawn.
  commonEvent = Data::GetCommonEventById(eventId, eid);
  if (!commonEvent) return;
  const bool ended = commonEvent->state == STATE_END;
  UI->isEnd.Select(ended);
  const auto& clash = Inst<LocalCache>().KingdomClash;
  // A running clash needs the matched kingdoms, an ended one the winner, and in other states
  // nothing is asked. An empty winner counts as unknown, so an ended clash asks again at each
  // SetData until a name has come.
  const bool ask = (commonEvent->state == STATE_START && !clash.MatchKingdoms()) ||
                   (ended && (!clash.WinnerKingdom() || clash.WinnerKingdom()->empty()));
  if (!ask) return _initContent();
  HandleProcess<proto::GetKingdomClashInfoResp>(
      MsgId::ID_GET_KINGDOM_CLASH_INFO, proto::GetKingdomClashInfoReq{},
      [this](const proto::GetKingdomClashInfoResp& reply) {
        Inst<LocalCache>().KingdomClash.SetKingdomClash(reply.matchKingdoms, reply.winnerKingdom);
        // Draws directly instead of going through SetData, which would send the request again if
        // the winner in the reply were still empty.
        _initContent();
      });
}

void KingdomActivityView::_initContent() {
  const auto& clash = Inst<LocalCache>().KingdomClash;
  UI->warContent.Init(clash.MatchKingdoms());
  // Reads back the page that SetData selected, so isEnd must be set before this runs, also when it
  // runs from the reply.
  if (UI->isEnd.Is("true")) {
    // A win needs a known winner equal to the user's kingdom; everything else after the end is
    // drawn as "lose".
    const bool won = clash.WinnerKingdom() && *clash.WinnerKingdom() == Data::User()->kingdom;
    UI->isWin.Select(won);
    UI->warContent.state.Select(won ? "win" : "lose");
  } else {
    UI->warContent.state.Select("none");
  }
}

void KingdomActivityView::TimeProgress() {
  if (!commonEvent) return;
  if (commonEvent->state == STATE_START) {
    const int left = commonEvent->endTime - GameUtils::NowUTC();
    // With endTime 1000 and the clock at 940, 60 is formatted. Once the time is past but the state
    // has not yet changed, the label keeps its last text instead of showing a negative time.
    if (left >= 0) UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
  } else if (commonEvent->state == STATE_END) {
    UI->leftTimeLabel.SetText(LocaleText(LocaleKey::Event_endIn));
  }
}

void KingdomActivityView::Handle() {
  // Leads to the kingdom where the city stands, while the enemy marks and the win are judged by
  // the user's own kingdom. The city is read at the click, so a move in the meantime counts.
  UI->goMapButton.onClick.Set(
      this, [] { OpenFull(ViewId::KingdomInfoView, {{kCurrentKingdom, Data::City()->kingdom}}); });
  RegisterOpenFull(UI->resultButton, ViewId::KingdomRankView, ViewParam);
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
}

// The clash's ranking.

void UIKingdomRankItem::Init(const std::string& category, const Ptr<KingdomClashRankInfo>& data) {
  rankType = category;
  type.Select(category);
  // Shared by the four kinds of row: it marks the row as filled and writes the name. Without a
  // point the point label is left alone, as for the kingdom row, which passes nullopt.
  const auto show = [this](const std::string& name, std::optional<int64_t> point) {
    isEmpty.Select("false");
    nameLabel.SetText(name);
    if (point) pointLabel.SetText(GameUtils::FormatThousandNumber(*point));
  };
  // Rows are drawn again at each switch between clash and all, so a row has to be emptied first;
  // it then stays empty unless a leader of its kind is found.
  isEmpty.Select("true");
  if (category == "kingdom") {
    rankListType = RankListType::KINGDOM_LIST;
    if (data && data->rankKingdom) {
      show(GameUtils::UserNameInfo(data->rankKingdom->kingdom, "", data->rankKingdom->name, true),
           std::nullopt);
    }
  } else if (category == "union") {
    rankListType = RankListType::UNION_LIST;
    if (data && data->rankUnion) {
      const auto& row = *data->rankUnion;
      show(GameUtils::UserNameInfo(row.kingdom, row.tag, row.name), row.point);
    }
  } else if (category == "unit" || category == "unitInUnion") {
    const bool inUnion = category == "unitInUnion";
    rankListType = inUnion ? RankListType::UNION_PERSON_LIST : RankListType::PERSON_LIST;
    // The two kinds of person differ just in the field they come from. Without data this is an
    // empty Ptr, and the reference keeps that temporary alive for the check below.
    const auto& person = data ? (inUnion ? data->rankUnionPerson : data->rankPerson) : nullptr;
    if (person)
      show(GameUtils::UserNameInfo(person->kingdom, person->tag, person->name), person->point);
  }
}

void KingdomRankView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  auto& title = UI->rankTypeBtn.GetChild("title").As<toolkit::Text>();
  // The width must be set before the shrinking is turned on, as it is the limit the text has to
  // fit: a button 200 wide leaves its title 180.
  title.SetWidth(UI->rankTypeBtn.Width() * 0.9f);
  ExtendFun::SetValueShrink(title);
  if (const auto event = Data::GetCommonEventById(eventId, eid)) {
    UI->actTimeLabel.SetText(LocaleText(LocaleKey::Common_actTime,
                                        GameUtils::FormatDateTimeLocal(event->startTime),
                                        GameUtils::FormatDateTimeLocal(event->endTime)));
  }
  // The renderer reads shown_ when a row is drawn, not now, so it can be set before any data is
  // there.
  UI->rankList.SetRenderer<UIKingdomRankItem>(
      this, [this](int index, UIKingdomRankItem& row) { row.Init(kCategories[index], shown_); });
  UI->rankList.OnClickItem<UIKingdomRankItem>(this, [this](int, UIKingdomRankItem& row) {
    // An empty row has no leader and so no full ranking to lead to.
    if (!row.HaveRank()) return;
    // The view's own parameters are reused and these three keys are overwritten at each click, so
    // the full ranking also receives what this view was opened with.
    ViewParam.Set(kAllServer, UI->rankType.Is("all"));
    ViewParam.Set(kRankListType, row.rankListType);
    ViewParam.Set(kRankType, row.rankType);
    OpenFull(ViewId::EventRankView, ViewParam);
  });
}

void KingdomRankView::ShowRows(bool allServer) {
  // Has to come before SetNumItems, which makes the list draw its rows from shown_. A null result
  // is fine: each row then shows as empty.
  shown_ = Inst<LocalCache>().KingdomClash.ClashRankInfos(FlagKey(allServer));
  UI->rankList.SetNumItems(std::size(kCategories));
}

void KingdomRankView::GetRankTypeDatas(bool allServer) {
  // Each flag is asked for once as long as the cache holds it: the first switch to all sends a
  // request, and switching back and forth afterwards just redraws.
  if (Inst<LocalCache>().KingdomClash.ClashRankInfos(FlagKey(allServer)))
    return ShowRows(allServer);
  HandleProcess<proto::GetKingdomClashRankInfoResp>(
      MsgId::ID_GET_KINGDOM_CLASH_RANK_INFO,
      proto::GetKingdomClashRankInfoReq{.allServer = allServer},
      [this, allServer](const proto::GetKingdomClashRankInfoResp& reply) {
        // The reply's four leaders are gathered in one record, so that one cache entry fills all
        // rows. A leader that is missing stays null and leaves its own row empty.
        auto tops = MakePtr<KingdomClashRankInfo>();
        tops->rankKingdom = reply.kingdom;
        tops->rankUnion = reply.union_;
        tops->rankPerson = reply.user;
        tops->rankUnionPerson = reply.unionUser;
        Inst<LocalCache>().KingdomClash.SetClashRankInfos(FlagKey(allServer), tops);
        ShowRows(allServer);
      });
}

void KingdomRankView::Handle() {
  UI->rankTypeBtn.onClick.Set(this, [this] {
    if (UI->rankType.Is("clash")) {
      // The controller is switched before the data is requested, and a click on a row reads it to
      // decide whether all servers are meant.
      UI->rankType.Select("all");
      GetRankTypeDatas(true);
    } else if (UI->rankType.Is("all")) {
      UI->rankType.Select("clash");
      GetRankTypeDatas(false);
    }
  });
}

}  // namespace torvane::activity

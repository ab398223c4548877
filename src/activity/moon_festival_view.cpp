/*
 * Runs a festival page with five stages and a window where moon cakes are exchanged for a stage's
 * awards. The page derives its level from the award logs, locks the stages beyond the next one and
 * opens the window for the stage clicked. The window draws three cells from the exchange rows and
 * the logs, and sends a command for the cell chosen. New logs bring the page through SetData to a
 * new level; when the window closes it calls BackFormGet, which makes the rabbit jump if the level
 * has grown since the click.
 */
#include "activity/moon_festival_view.h"

#include <algorithm>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "activity/text_views.h"
#include "base/format.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/get_thing.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
// Bound to more than the buttons: the rabbit's animations std_1 to std_5 and jump1 to jump4 are
// chosen within this limit.
constexpr int kStages = 5;
constexpr int kCells = 3;

// The middle is taken in the widget's own coordinates, (40, 30) for a size of 80 by 60, and then
// turned into root coordinates, where the reward's effect starts.
Vector2 CentreOf(toolkit::Widget& widget) { return widget.LocalToRoot(widget.Size() * 0.5f); }

void ShowInfoAt(toolkit::Widget& target, const std::string& tid) {
  SinglePopupV(CreateThingInfo(&target, tid), target);
}

}  // namespace

// A cell.

void UIDragonBoatFestivalChangeItem::Init(
    const std::map<std::string, Ptr<proto::EventAwardLog>>& logs,
    const config::Rows<config::EventExchange>& rows, int at, bool open) {
  // One number serves three times: as the index in the rows, as text for the key of the log, and
  // as the award id sent to the server. Its order must therefore stay that of the configuration.
  position = at;
  config = at >= 0 && at < static_cast<int>(rows.size()) ? rows[at] : nullptr;
  const auto log = logs.find(std::to_string(at));
  data = log == logs.end() ? nullptr : log->second;
  // Without a row the cell keeps its look, but config is null, and the other methods check for
  // that.
  if (!config) return;
  costNum.SetText(config->Numbers);
  thingIcon.InitWithTid(config->TargetThingId);
  mooncakeIcon.InitWithTid(config->ThingIds);
  count.SetText(GameUtils::FormatThousandNumber(config->TargetNumber));
  // Reads config at the click, so a cell filled again for another row shows that row's thing.
  thingIcon.onClick.Set(this, [this] { ShowInfoAt(thingIcon, config->TargetThingId); });
  // With a limit of 3 and one exchange logged, 2 are left; without a log the whole limit is.
  const int left = config->Limit - (data ? data->number : 0);
  limitNum.SetText(GameUtils::FormatThousandNumber(left));
  getBtn.SetEnabled(open && left > 0);
}

bool UIDragonBoatFestivalChangeItem::HasEnoughMoonCake() const {
  if (!config) return false;
  // The price is text in the configuration and has to be parsed; owning exactly the price is
  // enough, so 10 cakes pay for "10".
  return UICommon::GetGoodsOwnCount(config->ThingIds) >= ParseInt(config->Numbers).value_or(0);
}

void UIDragonBoatFestivalChangeItem::OnGet() {
  if (config) GetThing::Inst().GetReward(config->TargetThingId, CentreOf(thingIcon));
}

// The page.

void DragonBoatActivityView::BeforeData() {
  UI->backimage.SetIcon(UIUitls::LoadJpg("others/rabbitmoon", "back_moon"));
  const auto args = ReadArgs<EventArgs>();
  activityId = args.eid;
  eventId = args.eventId;
  // Null makes it look the instance up by the two ids, so they must be set before this call.
  SetCommonEvent(nullptr);
  _cfgEvent = Config::EventHash()[activityId];
  UI->titleLabel.SetText(Format(kTitleFormat, _cfgEvent->Title));
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  itemList = ActivityCommon::GetItemList(activityId);
  // The page's counter shows one kind of cake, that of the first row, while each cell takes its
  // price from its own row.
  moonCakeId = itemList.empty() ? "" : itemList.front()->ThingIds;
  btnDic = {{&UI->enterBtn1, 1},
            {&UI->enterBtn2, 2},
            {&UI->enterBtn3, 3},
            {&UI->enterBtn4, 4},
            {&UI->enterBtn5, 5}};
  const auto model = PrefabManager::GetPrefab(PrefabManager::OtherAbPath("yutu"),
                                              PrefabManager::OtherModelName("yutu"));
  // The page works without its rabbit.
  if (!model) return;
  // Kept to the end of the method because of the early return above: anything added after it would
  // be skipped when the model is missing.
  rabbit_ =
      VorleManager::AddVorle2UI(UI->holder, model, Vector3(100), Vector3(50, -50, 0), "std_1");
}

// The moon cakes spent change what the events list can mark, and the list does not watch goods.
void DragonBoatActivityView::BeforeClose() {
  BaseView::BeforeClose();
  if (const auto list = GetOpenedView<ActivityView>())
    list->RefreshCommonAward(activityId, eventId);
}

void DragonBoatActivityView::SetData() {
  UI->moonCakeNum.SetText(GameUtils::FormatThousandNumber(UICommon::GetGoodsOwnCount(moonCakeId)));
  UI->moonIcon.InitWithTid(moonCakeId);
  level = ActivityCommon::GetLevel(activityId, eventId);
  // Finished stages and the next one are open: at level 2, stages 1 to 3 are unlocked, 4 and 5
  // locked.
  for (auto& [button, stage] : btnDic) button->isLock.Select(stage > level + 1);
  // True just the first time. Later refreshes must not place the rabbit, or new logs would move it
  // before its jump.
  if (!std::exchange(first, false)) return;
  RabbitStay(level + 1);
}

void DragonBoatActivityView::Handle() {
  for (auto& [button, stage] : btnDic) {
    button->onClick.Set(this, [this, stage = stage] { OnClickEnterBtn(stage); });
  }
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  UI->moonIcon.onClick.Set(this, [this] { ShowInfoAt(UI->moonIcon, moonCakeId); });
}

std::vector<DataType> DragonBoatActivityView::DataInterests() const {
  // Goods are not listed, so the cake count is redrawn when an exchange changes the logs.
  return {DataType::EVENT_AWARD_LOGS, DataType::COMMON_EVENTS};
}

void DragonBoatActivityView::HandleDataChange(DataType type) {
  if (type == DataType::COMMON_EVENTS) {
    // Just the events can end or move the instance, so its check is registered for them alone; the
    // redraw below runs for both types.
    RegisterDataHandler({this, &DragonBoatActivityView::UpdateCommonEvent});
  }
  SetData();
}

void DragonBoatActivityView::UpdateCommonEvent() {
  const auto instance = Data::GetCommonEventById(eventId, activityId);
  // An instance that has gone leaves nothing to exchange for, so the page closes itself instead of
  // showing an empty time.
  if (!instance) return CloseMySelf();
  SetCommonEvent(instance);
}

void DragonBoatActivityView::SetCommonEvent(Ptr<proto::CommonEvent> instance) {
  // A null argument asks for a lookup; if that finds nothing either, the time is hidden and the
  // end time cleared.
  if (!instance) instance = Data::GetCommonEventById(eventId, activityId);
  if (!instance) {
    countdown.endTime = 0;
    UI->timeGp.SetVisible(false);
    return;
  }
  if (countdown.Set(*instance, UI->time)) UI->timeGp.SetVisible(true);
  TimeProgress();
}

void DragonBoatActivityView::TimeProgress() { countdown.Tick(UI->time); }

void DragonBoatActivityView::OnClickEnterBtn(int stage) {
  // Remembered before the window opens, since level itself is overwritten when new logs arrive.
  oldLevel = level;
  OpenWindow<DragonBoatFestivalGetAward>(
      {{kTargetLevel, stage}, {kActivityId, activityId}, {kEventId, eventId}});
}

void DragonBoatActivityView::BackFormGet() {
  if (oldLevel < level) RabbitStartRun();
}

void DragonBoatActivityView::RabbitStay(int n) {
  if (!rabbit_) return;
  if (const auto player = rabbit_->GetComponent<engine::SkeletalPlayer>()) {
    // The rabbit stands at the next open stage. At level 5 that would be 6, so it is held at
    // std_5.
    player->Play("std_" + std::to_string(std::min(n, kStages)), /*loop=*/true);
  }
}

void DragonBoatActivityView::RabbitStartRun() {
  // A jump leads to the stage after the one just finished, so there is none before level 1 and
  // none from the last stage. At level 2 it plays jump2 and then rests in std_3.
  if (level < 1 || level > kStages - 1 || !rabbit_) return;
  const auto player = rabbit_->GetComponent<engine::SkeletalPlayer>();
  if (!player) return;
  player->ClearTrack();
  player->onComplete.Set(this, [this](const std::string&) {
    // Looked up again because the rabbit may have gone while the jump was playing.
    const auto jumping = rabbit_ ? rabbit_->GetComponent<engine::SkeletalPlayer>() : nullptr;
    if (!jumping) return;
    // Cleared before the resting animation starts, because that one loops and its completions must
    // not run this handler again.
    jumping->onComplete.Clear();
    jumping->ClearTrack();
    RabbitStay(level + 1);
  });
  player->Play("jump" + std::to_string(level));
}

// The award window.

void DragonBoatFestivalGetAward::BeforeData() {
  const auto args = ReadArgs<Args>();
  activityId = args.activityId;
  eventId = args.eventId;
  // Keeps the stage within 1 to 5 whatever the caller passes, as the row lookups are computed from
  // it.
  targetLevel = std::clamp(args.targetLevel, 1, kStages);
  // The label's text is the pattern, and the next line overwrites it. It is saved once, or a
  // second run would take the filled text for the pattern.
  if (nameFormat_.empty()) nameFormat_ = UI->activityNameLabel.GetText();
  UI->activityNameLabel.SetText(Format(nameFormat_, targetLevel));
  UI->thingIcon.onClick.Set(this, [this] {
    if (firstItem) ShowInfoAt(UI->thingIcon, firstItem->BonusThingId);
  });
  UI->itemList.SetRenderer<UIDragonBoatFestivalChangeItem>(
      this, &DragonBoatFestivalGetAward::RenderListItem);
}

void DragonBoatFestivalGetAward::SetData() {
  level = ActivityCommon::GetLevel(activityId, eventId);
  // The same rule as the locks on the page, seen from one stage: level 2 opens stage 3 but not 4.
  isOpen = level + 1 >= targetLevel;
  itemDic = ActivityCommon::GetItemDic(activityId, eventId);
  allItemList = ActivityCommon::GetItemList(activityId);
  bool done = false;
  for (int cell = 0; cell < kCells; ++cell) {
    const auto log = itemDic.find(std::to_string(MoonRowOf(targetLevel, cell)));
    // One exchange in any of the three cells is enough to count the stage as done.
    done = done || (log != itemDic.end() && log->second->number > 0);
  }
  if (!isOpen) {
    UI->state.Select("lock");
  } else if (done) {
    UI->state.Select("get");
  } else {
    // An open stage without an exchange shows "open", except the fifth, which has its own page
    // "empty".
    UI->state.Select(targetLevel > kStages - 1 ? "empty" : "open");
  }
  // The stage's bonus is read from its first row in the configuration. Without such a row the icon
  // is given an empty id and the number is 0.
  const auto first = std::ranges::find(allItemList, targetLevel, &config::EventExchange::Stage);
  firstItem = first == allItemList.end() ? nullptr : *first;
  UI->thingIcon.InitWithTid(firstItem ? std::string(firstItem->BonusThingId) : "");
  UI->norGoodsOwn.SetText(std::to_string(firstItem ? firstItem->BonusNumber.value_or(0) : 0));
  // Comes last, because drawing the cells reads the logs, the rows and isOpen set above.
  UI->itemList.SetNumItems(kCells);
}

void DragonBoatFestivalGetAward::RenderListItem(int index, UIDragonBoatFestivalChangeItem& cell) {
  cell.Init(itemDic, allItemList, MoonRowOf(targetLevel, index), isOpen);
  cell.getBtn.onClick.Set(this, [this, &cell] { Exchange(cell); });
}

void DragonBoatFestivalGetAward::Exchange(UIDragonBoatFestivalChangeItem& cell) {
  // A shortage is reported here and nothing is sent. The limit is not checked again, as Init
  // disables the button when none are left.
  if (!cell.HasEnoughMoonCake()) return ReportNetError(RetCode::GOODS_SHORTAGE);
  // The cell goes along with the command by pointer, next to the ids the server needs, so that the
  // answer can be matched to the cell that asked.
  SendCommand(CommandType::GET_EVENT_AWARD, {{kEid, activityId},
                                             {kEventId, eventId},
                                             {kAwardId, std::to_string(cell.position)},
                                             {kItem, &cell}});
}

void DragonBoatFestivalGetAward::OnGet() {
  if (firstItem) GetThing::Inst().GetReward(firstItem->BonusThingId, CentreOf(UI->thingIcon));
}

void DragonBoatFestivalGetAward::OnClose() {
  BaseView::OnClose();
  // The page may have been closed in the meantime, so it is looked up, and told just if it is
  // still available.
  const auto page = GetOpenedView<DragonBoatActivityView>();
  if (page && page->IsViewAvailable()) page->BackFormGet();
}

}  // namespace torvane::activity

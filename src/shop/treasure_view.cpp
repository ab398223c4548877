/*
 * Fills the warehouse screen with its tabs and log popup, and the windows that speed up a dig,
 * present a found treasure or inspect one on the map. Buttons send commands or open other windows;
 * the player's data is not changed here. Location rows note their ids while they are rendered, one
 * request then carries those ids, and the replies go into a dictionary that later renders read
 * first. Countdowns keep an absolute end time, so new data only has to replace that time and
 * TimeProgress works out the rest from the clock.
 */
#include "shop/treasure_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/chat.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "rules/chat_common.h"
#include "shop/param_keys.h"
#include "shop/treasure_controller.h"
#include "shop/treasure_details.h"
#include "ui/bubbles.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::shop {
namespace {

// Returns the first fragment record with this tid, or null if the player has none, which the rows
// below show as 0 owned.
Ptr<proto::TreasureFragment> FragmentOf(const std::string& tid) {
  for (const auto& fragment : Data::TreasureFragments()) {
    if (fragment->tid == tid) return fragment;
  }
  return nullptr;
}

std::string Number(int64_t number) { return GameUtils::FormatNumber(number); }

// To the treasure's tile, on this map or on its kingdom's.
void GoTo(const std::string& kingdom, int xy) {
  if (kingdom == Data::City()->kingdom) return UICommon::GotoMap(kingdom, xy);
  UICommon::GotoOtherMap(kingdom, xy, "");
}

// Gives the share of time already spent, in percent: a total of 200 with 50 left gives 75. The
// difference is widened to 64 bits before the multiplication, since times 100 an int would
// overflow above 21,474,836. The total must not be 0; both callers test it first.
float Progress(int total, int left) {
  return static_cast<float>(int64_t{total - left} * 100) / static_cast<float>(total);
}

}  // namespace

void UIFragmentItem::InItWithData(const std::string& id) {
  tid = id;
  const auto row = Config::TreasureHash()[tid];
  icon.InitWithTid(tid);
  title.SetText(row->Name);
  descLabel.SetText(row->Description);
  const auto fragment = FragmentOf(tid);
  ownNumber = fragment ? fragment->number : 0;
  const int need = row->FragmentNumber;
  // The owned count is red while below the need and green from the need upwards: with 10 needed, 9
  // is red and 10 is green.
  ownCount.SetText(UIUitls::OfLimit(
      Format(ownNumber < need ? "[color=#df2500]{0}[/color]" : "[color=#10aa00]{0}[/color]",
             Number(ownNumber)),
      Number(need)));
  fragmentIcon.InitWithFragmentTid(tid);
  // The button tells what a fusion takes.
  fuseButton.GetChild("icon").As<UIThingIcon>().InitWithTid(tid);
  fuseButton.GetChild("label").As<toolkit::Text>().SetText(Number(need));
  // Uses the same threshold as FuseTreasureFunc, which checks again on the click because the data
  // may have changed since the row was drawn.
  fuseButton.SetEnabled(ownNumber >= need);
  Params params;
  // Without a fragment record the parameter is left out; the button is then disabled as long as
  // the need is above 0. The lambda copies params, so the click does not depend on this call's
  // locals.
  if (fragment) params.Set(kFragmentId, fragment->id);
  fuseButton.onClick.Set(this, [params] { SendCommand(CommandType::FUSE_TREASURE, params); });
}

void UILevelUpItem::InItWithData(const std::string& id) {
  tid = id;
  const auto row = Config::TreasureHash()[tid];
  // Undoes what ShowMax sets, in case this cell last displayed the top row.
  maxControl.Select("normal");
  levelMaxButton.SetTouchable(true);
  icon.InitWithTid(tid);
  title.SetText(row->Name);
  // The row describes the step up from its own level: a row of level 3 shows 3 and 4.
  descLabel.SetText(LocaleText(LocaleKey::Treasure_levelUp, row->Level, row->Level + 1,
                               GameUtils::FormatPercent(std::to_string(row->UpgradePercent))));
  const auto fragment = FragmentOf(tid);
  ownNumber = fragment ? fragment->number : 0;
  ownCount.SetText(Format("[color=#10aa00]{0}[/color]", Number(ownNumber)));
  fragmentIcon.InitWithFragmentTid(tid);
  levelUpButton.GetChild("icon").As<toolkit::Loader>().SetIcon(
      UIUitls::IconPath("BasicResources", "31000019"));
  levelUpButton.GetChild("label").As<toolkit::Text>().SetText(Number(row->UpgradeNeedGoldDiamond));
  // Owning the cost is enough to pay it.
  levelUpButton.SetEnabled(ownNumber >= 1 &&
                           Data::User()->goldDiamond >= row->UpgradeNeedGoldDiamond);
  // Reads tid at the moment of the click, so a refilled cell upgrades what it now shows.
  // TreasureView turns the tid into a fragment id.
  levelUpButton.onClick.Set(this, [this] {
    const auto view = GetOpenedView<TreasureView>();
    if (view && view->IsViewAvailable()) view->UpgradeTreasure(tid);
  });
}

// Must run after InItWithData, which sets tid and would otherwise put the normal state and the
// level-up text back.
void UILevelUpItem::ShowMax() {
  maxControl.Select("max");
  levelMaxButton.SetTouchable(false);
  descLabel.SetText(Config::TreasureHash()[tid]->Description);
}

void UILocationItem::InitWithData(int64_t id) {
  treasureId = id;
  dataTreasure = Data::TreasureById(id);
  if (!dataTreasure) return;
  tid = dataTreasure->tid;
  icon.InitWithTid(tid);
  title.SetText(Config::TreasureHash()[tid]->Name);
  locationLabel.Init(dataTreasure->xy, dataTreasure->kingdom);
  // With a total of 0 TimeProgress does nothing, so the row shows no countdown until
  // SetTreasureDetail brings its times.
  stateShow.Select("none");
  totalTime = 0;
  // The handlers hold their own copy of the pointer instead of going through the cell. Fields such
  // as troopsId are read from the record on the click, not when the row is drawn.
  const auto treasure = dataTreasure;
  goButton.onClick.Set(this, [treasure] { GoTo(treasure->kingdom, treasure->xy); });
  speedButton.onClick.Set(this, [treasure] {
    OpenWindow(ViewId::DigTreasureSpeedView, {{kQueueId, treasure->troopsId}});
  });
  shareButton.onClick.Set(this, [treasure] {
    const auto location = MakePtr<proto::LocationMessage>(
        proto::LocationMessage{.xy = treasure->xy,
                               .kingdom = treasure->kingdom,
                               .mapType = proto::MapType::MAP_TYPE_TREASURE,
                               .configId = treasure->tid});
    OpenWindow(ViewId::CommonShareView,
               {{kShareType, proto::ChatType::LOCATION}, {ChatCommon::kLocationMessage, location}});
  });
  icon.onClick.Set(this,
                   [treasure] { OpenWindow(ViewId::GainTreasureView, {{kTreasure, treasure}}); });
}

// Chooses the state from two facts: whether anyone digs, and whether the troops carry a name or
// tag. Troops with neither select "digging", the one state in which SetMyDigTroops looks for the
// player's own troops; a name or a tag alone is enough for "otherDigging".
void UILocationItem::SetTreasureDetail(const proto::TreasureDetail& detail) {
  if (!detail.digging) {
    stateShow.Select("disappear");
  } else if (detail.troopsName.empty() && detail.troopsTag.empty()) {
    stateShow.Select("digging");
  } else {
    stateShow.Select("otherDigging");
    stateLabel.SetText(GameUtils::UserNameInfo("", detail.troopsTag, detail.troopsName));
  }
  endTime = detail.endTime;
  // The total runs to the original end while endTime may have moved, so a speed-up makes the bar
  // jump ahead. With start 1000, original end 1600 and end 1300, at 1100 there are 200 of 600 left
  // and the bar stands near 67.
  totalTime = detail.originalEndTime - detail.startTime;
  TimeProgress();
}

void UILocationItem::TimeProgress() {
  if (totalTime < 1) return;
  const int left = endTime - GameUtils::NowUTC();
  // Once the end has passed, the bar and text keep their last values.
  if (left <= 0) return;
  countdownPb.SetValue(Progress(totalTime, left));
  value.SetText(GameUtils::FormatLeftTime(left));
}

// Takes the new end time from the player's troops when they change. The total stays as it was, and
// the next TimeProgress shows the difference.
void UILocationItem::SetMyDigTroops() {
  if (!dataTreasure || !stateShow.Is("digging")) return;
  if (const auto troops = Data::TroopsById(dataTreasure->troopsId)) endTime = troops->endTime;
}

void UILogItem::InitWithData(const proto::TreasureLog& log) {
  logId = log.id;
  tid = log.tid;
  icon.InitWithTid(tid);
  title.SetText(Config::TreasureHash()[tid]->Name);
  locationLabel.SetText(GameUtils::xy2String(log.xy));
  timeLabel.SetText(GameUtils::FormatDateTimeLocal(log.time));
  using Type = proto::TreasureLog::LogType;
  if (log.type == Type::TYPE_DISAPPEAR) {
    stateShow.Select("disappear");
  } else if (log.type == Type::TYPE_DUG) {
    stateShow.Select("dug");
  } else if (log.type == Type::TYPE_DUG_BY_OTHER) {
    stateShow.Select("otherDug");
    // The brackets belong to the tag: "ABC" becomes "[ABC]", while a player without a union gets
    // no empty pair.
    stateLabel.SetText(LocaleText(LocaleKey::Treasure_otherLog,
                                  log.unionTag.empty() ? "" : "[" + log.unionTag + "]",
                                  log.userName));
  }
}

// Runs on opening and again whenever the logs change, so it rebuilds everything from Data. It
// sorts a copy of the list, newest first, and the stable sort keeps logs of the same time in their
// Data order. Sorting comes before SetNumItems because the renderer reads tempLogList by index.
void UILogPopup::Init() {
  logList.SetRenderer<UILogItem>(this, [this](int i, UILogItem& cell) {
    cell.InitWithData(*tempLogList.at(static_cast<size_t>(i)));
  });
  const auto& logs = Data::TreasureLogs();
  tempLogList.assign(logs.begin(), logs.end());
  std::ranges::stable_sort(tempLogList, std::greater{}, &proto::TreasureLog::time);
  logList.SetNumItems(tempLogList.size());
  noLogTip.SetVisible(tempLogList.empty());
}

void TreasureView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("img_warehouse"));
  UI->fragmentList.SetRenderer<UIFragmentItem>(
      this, [this](int i, UIFragmentItem& cell) { cell.InItWithData(_tempTreasures.at(i)->Id); });
  UI->levelUpList.SetRenderer<UILevelUpItem>(this, [this](int i, UILevelUpItem& cell) {
    cell.InItWithData(_tempTreasures.at(i)->Id);
    // The last row is taken as the highest level, which holds only because OnTabChange sorts the
    // rows by Id. With five rows, index 4 gets ShowMax.
    if (i == UI->levelUpList.NumItems() - 1) cell.ShowMax();
  });
  UI->locationList.SetRenderer<UILocationItem>(this, [this](int i, UILocationItem& cell) {
    const int64_t id = Data::Treasures().at(static_cast<size_t>(i))->id;
    cell.InitWithData(id);
    // Rendering a row is what puts its treasure up for the next request. A detail already in the
    // dictionary is shown meanwhile, and the id is asked again all the same so that the reply can
    // update it.
    _treasureIdRequests.insert(id);
    if (const auto detail = _treasureDetailDict.find(id); detail != _treasureDetailDict.end()) {
      cell.SetTreasureDetail(detail->second);
    }
  });
}

void TreasureView::SetData() {
  OnTabChange();
  Badge(UI->goPageButton.GetChild("redDotPos"), static_cast<int>(Data::Treasures().size()));
}

void TreasureView::Handle() {
  UI->tabType.onChanged.Set(this, &TreasureView::OnTabChange);
  UI->logButton.onClick.Set(this, [this] {
    auto& popup = toolkit::Create<UILogPopup>(this);
    // Kept so that SetTreasureLogs can refill the popup and OnClose can dispose of it.
    popupObj = &popup;
    popup.Init();
    PopupV(popup, UI->logButton);
  });
  Watch({DataType::TREASURE_LOGS}, &TreasureView::SetTreasureLogs);
  Watch({DataType::TROOPSS}, &TreasureView::SetMyDiggingTroops);
}

void TreasureView::OnTabChange() {
  UI->noFragmentTip.SetVisible(false);
  UI->notFindTip.SetVisible(false);
  const std::string& page = UI->tabType.SelectedPage();
  if (page == "fragment" || page == "levelup") {
    // Both tabs share this list and their renderers index into it, so it is refilled and sorted
    // before the count is set. Only rows with IsDefault above 0 are listed.
    _tempTreasures.clear();
    for (const auto& row : Config::TreasureHash()) {
      if (row->IsDefault > 0) _tempTreasures.push_back(row);
    }
    std::ranges::sort(_tempTreasures, {}, &config::Treasure::Id);
    (page == "fragment" ? UI->fragmentList : UI->levelUpList).SetNumItems(_tempTreasures.size());
    UI->noFragmentTip.SetVisible(_tempTreasures.empty());
  } else if (page == "location") {
    const int count = static_cast<int>(Data::Treasures().size());
    UI->locationList.SetNumItems(count);
    UI->notFindTip.SetVisible(count == 0);
    UI->queueCount.SetText(LocaleText(LocaleKey::Treasure_queue, Number(count),
                                      Number(WarehouseCommon::TotalTreasureQueues())));
    // Has to follow SetNumItems, because the row renderer collects the ids; with none collected no
    // request goes out.
    GetTreasureDetails();
  }
}

// Hands over the collected ids and empties the set, so the next call asks only for rows rendered
// after this one. Replies overwrite the dictionary entry by entry, and treasures they do not name
// keep their earlier detail.
void TreasureView::GetTreasureDetails() {
  if (_treasureIdRequests.empty()) return;
  proto::GetTreasureDetailReq request;
  request.treasureId.assign(_treasureIdRequests.begin(), _treasureIdRequests.end());
  _treasureIdRequests.clear();
  Inst<TreasureDetails>().Request(request.treasureId,
                                  {this, [this](const proto::GetTreasureDetailResp& reply) {
                                     for (const auto& detail : reply.treasureDetails) {
                                       _treasureDetailDict[detail->treasureId] = *detail;
                                     }
                                     SetTreasureDetails();
                                   }});
}

// Matches cells by treasure id, not by position, since the list may have changed while the request
// was under way. Cells without a stored detail stay as they are.
void TreasureView::SetTreasureDetails() {
  for (UILocationItem* cell : UI->locationList.Rows<UILocationItem>()) {
    const auto detail = _treasureDetailDict.find(cell->treasureId);
    if (detail != _treasureDetailDict.end()) cell->SetTreasureDetail(detail->second);
  }
}

void TreasureView::SetTreasureLogs() {
  if (popupObj) popupObj->Init();
}

void TreasureView::SetMyDiggingTroops() {
  for (UILocationItem* cell : UI->locationList.Rows<UILocationItem>()) cell->SetMyDigTroops();
}

void TreasureView::TimeProgress() {
  for (UILocationItem* cell : UI->locationList.Rows<UILocationItem>()) cell->TimeProgress();
}

// FuseTreasureFunc calls this when the queue is full, to point the player at the button that
// carries the count of waiting treasures. Clicking that button removes the finger.
void TreasureView::ShowFinger() {
  Finger(UI->goPageButton, Direct::UP);
  UI->goPageButton.onClick.Set(this, [this] { ClearFinger(); });
}

// Only selects the tab; filling the list is the work of OnTabChange, which Handle binds to the tab
// control.
void TreasureView::GotoTab2AndPlayAnimation() { UI->tabType.Select("location"); }

// Looks the fragment up anew for its id, as rows know only the tid. If it is gone, the command is
// still sent, without an id.
void TreasureView::UpgradeTreasure(const std::string& tid) {
  Params params;
  if (const auto fragment = FragmentOf(tid)) params.Set(kFragmentId, fragment->id);
  SendCommand(CommandType::UPGRADE_TREASURE, params);
}

void TreasureView::OnClose() {
  if (popupObj) popupObj->Dispose();
  // SetTreasureLogs tests this pointer, so clearing it keeps a later log update away from the
  // disposed popup.
  popupObj = nullptr;
}

void DigTreasureSpeedView::SpeedBeforeData() {
  SpeedType = "digTreasureSpeedup";
  _queueStateChanged = false;
}

void DigTreasureSpeedView::SetData() {
  if (const auto troops = Data::TroopsById(QueueId)) {
    // Remembers the state at opening for CheckQueue to compare with, and so must be set before the
    // queue data is filled in.
    _troopInitState = static_cast<int>(troops->state);
  }
  SetQueueData();
}

// Refreshes the times and marks the queue as changed once the troops' state differs from the one
// at opening. The mark stays set until SpeedBeforeData clears it. Troops no longer in Data leave
// times and mark untouched, and without a remembered state the comparison is skipped; a state of
// value 0 still counts as remembered.
void DigTreasureSpeedView::CheckQueue() {
  const auto troops = Data::TroopsById(QueueId);
  if (!troops) return;
  SetQueueTimes(troops->startTime, troops->endTime, troops->originalEndTime);
  if (_troopInitState && static_cast<int>(troops->state) != *_troopInitState) {
    _queueStateChanged = true;
  }
}

void GainTreasureView::BeforeData() { _dataTreasure = ViewParam.Get(kTreasure); }

void GainTreasureView::SetData() {
  if (!_dataTreasure) return;
  UI->treasureIcon.InitWithTid(_dataTreasure->tid);
  UI->nameLabel.SetText(Config::TreasureHash()[_dataTreasure->tid]->Name);
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(_dataTreasure->kingdom, _dataTreasure->xy));
  // Name and place are shown at once, and the state follows with the reply. If the reply does not
  // name this treasure, _treasureDetail is not touched, and ApplyDetail returns early while it is
  // unset.
  Inst<TreasureDetails>().Request({_dataTreasure->id},
                                  {this, [this](const proto::GetTreasureDetailResp& reply) {
                                     for (const auto& detail : reply.treasureDetails) {
                                       if (detail->treasureId == _dataTreasure->id) {
                                         _treasureDetail = *detail;
                                         break;
                                       }
                                     }
                                     ApplyDetail();
                                   }});
}

void GainTreasureView::ApplyDetail() {
  if (!_treasureDetail) return;
  if (!_treasureDetail->digging) {
    UI->stateShow.Select("disappear");
  } else if (_treasureDetail->troopsName.empty() && _treasureDetail->troopsTag.empty()) {
    UI->stateShow.Select("digging");
  } else {
    UI->stateShow.Select("otherDigging");
    UI->stateLabel.SetText(Format(
        "{0}{1}", _treasureDetail->troopsTag.empty() ? "" : "[" + _treasureDetail->troopsTag + "]",
        _treasureDetail->troopsName));
  }
  TimeProgress();
}

// Stops at 0 instead of freezing as the list rows do: with the end at 500 and the clock at 520, 0
// is left and the bar is full. A total of 0 skips only the bar, which would divide by it, and the
// time text is still written.
void GainTreasureView::TimeProgress() {
  if (!_treasureDetail || _treasureDetail->endTime <= 0) return;
  const int left = std::max(0, _treasureDetail->endTime - GameUtils::NowUTC());
  const int total = _treasureDetail->originalEndTime - _treasureDetail->startTime;
  if (total > 0) UI->countdownPb.SetValue(Progress(total, left));
  UI->value.SetText(GameUtils::FormatLeftTime(left));
}

void GainTreasureView::Handle() {
  UI->goButton.onClick.Set(this, [this] {
    if (!_dataTreasure) return;
    // Copied to a local so that the jump after CloseCurrent does not rely on a member of the
    // closed window.
    const auto treasure = _dataTreasure;
    CloseCurrent();
    GoTo(treasure->kingdom, treasure->xy);
  });
}

void TreasureInfoView::BeforeData() {
  if (ViewParam.Contains(kElementInfo)) {
    _worldTreasure = ViewParam.GetAs<proto::WorldTreasure>(kElementInfo);
  }
}

void TreasureInfoView::SetData() {
  // Without the map element passed in at opening there is no id to ask about, so the window
  // requests nothing.
  if (!_worldTreasure) return;
  UI->dialogTitleLabel.SetText(Config::TreasureHash()[_worldTreasure->tid]->Name);
  UI->treasureMapIcon.InitWithMap(static_cast<int>(proto::MapType::MAP_TYPE_TREASURE));
  HandleProcess<proto::TreasureInfoResp>(MsgId::ID_TREASURE_INFO,
                                         proto::TreasureInfoReq{.treasureId = _worldTreasure->id},
                                         [this](const proto::TreasureInfoResp& reply) {
                                           _treasureInfo = reply.treasureInfo;
                                           SetTreasureInfo();
                                         });
}

void TreasureInfoView::SetTreasureInfo() {
  if (!_treasureInfo) return;
  UI->locationLabel.SetText(GameUtils::xy2StringKingdom(_treasureInfo->kingdom, _treasureInfo->xy));
  if (_treasureInfo->digging) {
    UI->typeControl.Select("digging");
    UI->userName.SetText(GameUtils::UserNameInfo(_treasureInfo->kingdom, _treasureInfo->troopsTag,
                                                 _treasureInfo->troopsName));
    // Ownership is judged by the map element's diggingUid, not by the reply. The player's own dig
    // offers the speed-up, another's offers the digger's profile, and the two buttons are not
    // shown together.
    const bool own = _worldTreasure->diggingUid == Data::User()->uid;
    UI->speedButton.SetVisible(own);
    UI->viewButton.SetVisible(!own);
  } else {
    UI->typeControl.Select("none");
    UI->userName.SetText(LocaleText(LocaleKey::Common_none));
  }
  _endTime = _treasureInfo->endTime;
  _totalTime = _treasureInfo->originalEndTime - _treasureInfo->startTime;
  // Run at once, so a treasure whose time is already over closes the window as soon as the reply
  // arrives.
  TimeProgress();
}

// Closes the window when the end is reached, including the exact second. Before that the same time
// left has two meanings: with nobody digging it counts down to the treasure's disappearance as
// text, otherwise it fills the bar, where 150 left of 600 gives 75.
void TreasureInfoView::TimeProgress() {
  if (_totalTime <= 0) return;
  const int now = GameUtils::NowUTC();
  if (now >= _endTime) return CloseMySelf();
  const int left = _endTime - now;
  if (UI->typeControl.Is("none")) {
    UI->stateLabel.SetText(
        LocaleText(LocaleKey::Common_disappearTime, GameUtils::FormatLeftTime(left)));
  } else {
    UI->digProgress.SetValue(static_cast<float>(_totalTime - left) * 100 /
                             static_cast<float>(_totalTime));
    UI->digProgress.GetChild("title").As<toolkit::Text>().SetText(GameUtils::FormatLeftTime(left));
  }
}

void TreasureInfoView::SetMyDigTroops() {
  if (!_treasureInfo || !UI->typeControl.Is("digging")) return;
  // Only the end time moves, so a speed-up shows as a jump of the bar. If no such troops are
  // found, the end time from the reply stays.
  if (const auto troops = Data::TroopsById(_treasureInfo->troopsId)) _endTime = troops->endTime;
}

void TreasureInfoView::Handle() {
  UI->speedButton.onClick.Set(this, [this] {
    // The window is already open while its request is under way, so a click can come before there
    // is any info to use.
    if (_treasureInfo) {
      OpenWindow(ViewId::DigTreasureSpeedView, {{kQueueId, _treasureInfo->troopsId}});
    }
  });
  UI->viewButton.onClick.Set(this, [this] {
    if (_worldTreasure) OpenFull(ViewId::RoleInfoView, {{kRoleUid, _worldTreasure->diggingUid}});
  });
  Watch({DataType::TROOPSS}, &TreasureInfoView::SetMyDigTroops);
}

}  // namespace torvane::shop

#include "activity/board/puzzle_view.h"

#include <algorithm>

#include "activity/activity_view.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/activity_common.h"
#include "rules/shop_util.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr int kMaxChests = 4;
constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kCollectedFormat = "[size=22]{0}[/size]";

int Held(int64_t eventId, std::string_view piece) {
  const auto record = Data::PuzzleByEventId(eventId, piece);
  return record ? record->number : 0;
}

}  // namespace

void PuzzleActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _eid = args.eid;
  _eventId = args.eventId;
  _initAwardState = args.claimAward;
  _cfgEvent = Config::EventHash()[_eid];
  UI->titleLabel.SetText(Format(kTitleFormat, _cfgEvent->Title));
  UI->detailButton.SetVisible(!_cfgEvent->Detail.empty());
  completePuzzleList = Config::CompletePuzzleHashList()[_eid].Array;
  puzzleAwardList = Config::CompletePuzzleAwardHashList()[_eid].Array;
  partPuzzleAwardList = Config::CumulativePuzzleAwardHashList()[_eid].Array;
  UI->puzzleList.SetRenderer<toolkit::Label>(this, [this](int i, toolkit::Label& item) {
    const std::string& piece = completePuzzleList.at(i)->Puzzle;
    item.SetIcon(UIUitls::IconPath("Puzzles", piece));
    const int held = Held(_eventId, piece);
    if (const auto icon = item.FindChild("icon")) icon->SetGrayed(held < 1);
    item.SetText(held < 1 ? "" : "x" + GameUtils::FormatNumber(held));
  });
  _initChestProgress();
}

void PuzzleActivityView::_initChestProgress() {
  chestCount = std::min<int>(kMaxChests, partPuzzleAwardList.size());
  chests.assign(chestCount, {});
  auto& progress = UI->puzzleProgress;
  progress.SetVisible(chestCount > 0);
  if (chestCount == 0) return;
  const auto& bar = progress.progressBar;
  for (int i = 0; i < chestCount; ++i) {
    auto* chest = ChestAt(i);
    if (!chest) continue;
    chest->SetVisible(true);
    // Spread along the bar as the kinds they need spread, from the right where it fills from there.
    const float along = static_cast<float>(i + 1) * bar.Width() / static_cast<float>(chestCount);
    const float middle = bar.X() + (chest->IsMirrored() ? bar.Width() - along : along);
    chest->SetPosition({middle - chest->Width() * 0.5f, chest->Y()});
    const auto& row = *partPuzzleAwardList[i];
    chests[i].kindNumber = row.KindNumber;
    if (!row.ThingIds.empty() && !row.Numbers.empty()) {
      const auto ids = CommaList(row.ThingIds);
      const auto numbers = CommaList(row.Numbers);
      for (size_t j = 0; j < ids.size(); ++j) {
        const int number =
            j < numbers.size() ? static_cast<int>(ParseInt(numbers[j]).value_or(0)) : 0;
        chests[i].things.push_back(proto::ThingInfo{.tid = ids[j], .number = number});
      }
    }
    chest->onClick.Set(this, [this, i] { OnChest(i); });
  }
}

UIPuzzleChest* PuzzleActivityView::ChestAt(int index) const {
  const auto child = UI->puzzleProgress.FindChild("chest" + std::to_string(index));
  return child ? dynamic_cast<UIPuzzleChest*>(child.get()) : nullptr;
}

std::vector<UIPuzzleChest*> PuzzleActivityView::Chests() const {
  std::vector<UIPuzzleChest*> shown;
  for (int i = 0; i < chestCount; ++i) {
    if (auto* chest = ChestAt(i)) shown.push_back(chest);
  }
  return shown;
}

void PuzzleActivityView::SetData() {
  _commonEvent = Data::GetCommonEventById(_eventId, _eid);
  if (!_commonEvent) {
    CloseMySelf();
    return;
  }
  countdown.Set(*_commonEvent, UI->timeLabel);
  RefreshAward();
  RefreshClaimState();
  TimeProgress();
}

void PuzzleActivityView::TimeProgress() { countdown.Tick(UI->timeLabel, /*atZero=*/false); }

// The completion award: the row for the next taking, or the last once all are taken.
void PuzzleActivityView::RefreshAward() {
  if (puzzleAwardList.empty()) {
    UI->rewardList.SetNumItems(0);
    return;
  }
  const auto log = Data::GetEventAwardLogById(_eventId, _eid, "");
  const int takings = log ? log->number : 0;
  Ptr<const config::CompletePuzzleAward> row;
  if (takings < static_cast<int>(puzzleAwardList.size())) {
    row = puzzleAwardList[takings];
  } else if (UI->rewardList.NumItems() == 0) {
    row = puzzleAwardList.back();
  }
  if (!row) return;
  rewards.clear();
  const auto ids = CommaList(row->ThingIds);
  const auto numbers = CommaList(row->Numbers);
  for (size_t j = 0; j < ids.size(); ++j) {
    rewards.emplace_back(
        ids[j], j < numbers.size() ? static_cast<int>(ParseInt(numbers[j]).value_or(0)) : 0);
  }
  UI->rewardList.SetRenderer<UIEventRewardCell>(this, [this](int j, UIEventRewardCell& cell) {
    const auto& [id, number] = rewards.at(j);
    cell.InitData(id, std::to_string(number), IsResource(id));
    cell.onClick.Set(this,
                     [this, &cell] { TogglePopup(CreateThingInfo(this, cell.thingId), cell); });
  });
  UI->rewardList.SetNumItems(rewards.size());
}

void PuzzleActivityView::RefreshClaimState() {
  UI->puzzleList.SetNumItems(completePuzzleList.size());
  RefreshChestProgress();
  RefreshButtonState();
}

void PuzzleActivityView::RefreshAwardLog() {
  RefreshAward();
  RefreshChestProgress();
  RefreshButtonState();
}

int PuzzleActivityView::_collectedNumber() const {
  int held = 0;
  for (auto* item : UI->puzzleList.Rows<toolkit::Label>()) {
    const auto icon = item->FindChild("icon");
    if (icon && !icon->IsGrayed()) ++held;
  }
  return held;
}

bool PuzzleActivityView::_partChestStateIsClaimed() const {
  const auto shown = Chests();
  return std::ranges::all_of(shown, [](auto* chest) { return chest->state.Is("claimed"); });
}

bool PuzzleActivityView::_waitToClaimKindAward() const {
  const auto shown = Chests();
  return std::ranges::any_of(shown, [](auto* chest) { return chest->state.Is("claimAvailable"); });
}

void PuzzleActivityView::RefreshChestProgress() {
  const int held = _collectedNumber();
  UI->collectLabel.SetText(
      LocaleText(LocaleKey::PuzzleEvent_collected,
                 Format(kCollectedFormat, UIUitls::OfLimit(held, std::ssize(completePuzzleList)))));
  if (!UI->puzzleProgress.IsVisible() || (chestCount > 0 && _partChestStateIsClaimed())) return;
  int taken = 0;
  int top = 0;
  for (int i = 0; i < chestCount; ++i) {
    auto* chest = ChestAt(i);
    if (!chest || !chest->IsVisible()) continue;
    const int kinds = chests[i].kindNumber;
    chest->processLabel.SetText(std::to_string(kinds));
    if (ActivityCommon::PuzzleIsClaimed(_eid, _eventId, kinds)) {
      chest->state.Select("claimed");
      ++taken;
    } else {
      chest->state.Select(held < kinds ? "unFinish" : "claimAvailable");
    }
    top = kinds;
  }
  const float fill = top <= 0             ? 0.f
                     : taken < chestCount ? std::min(1.f, static_cast<float>(held) / top)
                                          : 1.f;
  UI->puzzleProgress.progressBar.SetFillAmount(fill);
}

void PuzzleActivityView::RefreshButtonState() {
  const auto show = [this](bool claim, bool touchable, bool gotoShown, bool mark) {
    UI->claimButton.SetVisible(claim);
    UI->claimButton.SetTouchable(touchable);
    UI->claimButton.SetGrayed(claim && !touchable);
    UI->gotoButton.SetVisible(gotoShown);
    UI->markTip.SetVisible(mark);
  };
  if (ActivityCommon::HasAvaibleRewardOfPuzzle(_eid, _eventId, true))
    return show(true, true, false, true);
  if (ActivityCommon::CompletePuzzleAwardIsClaimed(_eid, _eventId))
    return show(false, false, false, false);
  if (_cfgEvent->MaterialMoneyShopIds.empty()) return show(true, false, false, false);
  show(false, false, true, false);
}

void PuzzleActivityView::OnChest(int index) {
  auto* chest = ChestAt(index);
  if (!chest) return;
  const auto& kept = chests.at(index);
  if (chest->state.Is("claimed")) {
    return PlainTips(LocaleText(LocaleKey::Common_rewardClaimed), TIPSICON::NORMAL);
  }
  if (chest->state.Is("claimAvailable")) {
    SendCommand(CommandType::GET_EVENT_AWARD, {{kEid, _eid},
                                               {kEventId, _eventId},
                                               {kAwardId, std::to_string(kept.kindNumber)},
                                               {kThings, kept.things}});
    return;
  }
  if (kept.things.empty()) return;
  auto& pop = UIChestRewardPop::CreateInstance(this);
  pop.InitThings(kept.kindNumber, kept.things,
                 LocaleText(LocaleKey::PuzzleEvent_collectTargetDesc, kept.kindNumber));
  PopupV(pop, chest->box);
}

void PuzzleActivityView::Handle() {
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(_cfgEvent->Detail, UI->detailButton); });
  UI->gotoButton.onClick.Set(this, [this] {
    OpenFull(
        ViewId::ShopNewView,
        {{kPurchaseKey, ShopUtil::AnyPurchaseKeyInSale(_cfgEvent->MaterialMoneyShopIds, false)},
         {kJump, true}});
  });
  UI->claimButton.onClick.Set(this, [this] {
    // The chests come first.
    if (_waitToClaimKindAward())
      return Tips(MessageKey::PuzzleEvent_claimPartAward, TIPSICON::ALERT);
    SendCommand(CommandType::GET_EVENT_AWARD,
                {{kEid, _eid}, {kEventId, _eventId}, {kAwardId, std::string()}});
  });
}

void PuzzleActivityView::BeforeClose() {
  BaseView::BeforeClose();
  if (ActivityCommon::HasAvaibleRewardOfPuzzle(_eid, _eventId, false) == _initAwardState) return;
  if (const auto list = GetOpenedView<ActivityView>()) list->RefreshCommonAward(_eid, _eventId);
}

std::vector<DataType> PuzzleActivityView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::EVENT_AWARD_LOGS, DataType::PUZZLES};
}

void PuzzleActivityView::HandleDataChange(DataType type) {
  if (type == DataType::EVENT_AWARD_LOGS) {
    RegisterDataHandler({this, &PuzzleActivityView::RefreshAwardLog});
  } else if (type == DataType::PUZZLES) {
    RegisterDataHandler({this, &PuzzleActivityView::RefreshClaimState});
  } else if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, [this] { SetData(); }});
  }
}

}  // namespace torvane::activity

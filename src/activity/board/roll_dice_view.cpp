#include "activity/board/roll_dice_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "data/data_slots.h"
#include "data/local_cache.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

using Direction = UIRollDiceItem::Direction;

// The last cell of a stage; reaching it leads to the next stage.
constexpr int kEndCell = 22;
constexpr int kCells = kEndCell + 1;
// The faces that the dice shows while it tumbles, and how long each shows.
constexpr float kTumbleFace = 0.08f;
constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kTimeFormat = "[size=20][color=#7bff00]{0}[/color][/size]";

Vector2 CentreOf(toolkit::Widget& widget) { return widget.LocalToRoot(widget.Size() * 0.5f); }

std::string MultipleIcon(int multiple) {
  return UIUitls::IconPath("RollDice", std::to_string(multiple));
}

}  // namespace

// A cell.

void UIRollDiceItem::Init(int cellIndex, Direction from) {
  index = cellIndex;
  direction = from;
  isStart = cellIndex == -1;
  isEnd = cellIndex == kEndCell;
  select.Select(false);
  SetPivot({0.5f, 0.5f}, true);
}

void UIRollDiceItem::RefreshToThing(Ptr<const config::MonopolyAward> row) {
  monopolyAward = std::move(row);
  isThing = monopolyAward && !monopolyAward->ThingId.empty();
  if (isStart) {
    type.Select("other");
    loader.SetIcon(UIUitls::IconPath("RollDice", "start"));
    num.SetText("");
  } else if (isThing) {
    type.Select("thing");
    thingIcon.InitWithTid(monopolyAward->ThingId);
    num.SetText(GameUtils::FormatNumber(monopolyAward->Number));
  } else if (monopolyAward) {
    type.Select("other");
    loader.SetIcon(MultipleIcon(monopolyAward->Multiple));
    num.SetText("x" + std::to_string(monopolyAward->Multiple));
  } else {
    // A stage with too few rows leaves its last cells bare.
    type.Select("other");
    loader.SetIcon("");
    num.SetText("");
  }
}

// A line of the log.

void UIRollDiceLogItem::Init(const RollDiceLog& entry) {
  isthing.Select(entry.isThing);
  if (entry.isThing) {
    thingIcon.InitWithTid(entry.tid);
    std::string text = LocaleText(LocaleKey::RollDice_getThing,
                                  UICommon::GetThingName(entry.tid, true), entry.thingNumber);
    if (entry.multiple > 1) text += " x" + std::to_string(entry.multiple);
    detailTxt.SetText(text);
  } else if (entry.isFirst) {
    iconLoader.SetIcon(UIUitls::IconPath("RollDice", "start"));
    detailTxt.SetText(
        LocaleText(entry.isTimeOut ? LocaleKey::RollDice_timeout : LocaleKey::RollDice_nextStage,
                   entry.stageName));
  } else {
    iconLoader.SetIcon(MultipleIcon(entry.multiple));
    detailTxt.SetText(LocaleText(LocaleKey::RollDice_multipleTip, entry.multiple));
  }
}

// Opening.

void RollDiceActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  activityId = args.eid;
  eventId = args.eventId;
  UI->background.SetIcon(UIUitls::LoadJpg("others/rolldice", "bg"));
  SetCommonEvent(Data::GetCommonEventById(eventId, activityId));
  cfgEvent = Config::EventHash()[activityId];
  UI->titleLabel.SetText(Format(kTitleFormat, cfgEvent->Title));
  UI->detailButton.SetVisible(!cfgEvent->Detail.empty());
  const std::string& dice = Config::GoodsIds().DiceId;
  UI->rollBtn.thingIcon.InitWithTid(dice);
  UI->diceIcon.InitWithTid(dice);
  UI->rollBtn.state.Select("canroll");
  UI->stageTimeLabel.SetVisible(false);
  toolkit::Timers::CallLater({this, &RollDiceActivityView::InitAwardItems});
}

void RollDiceActivityView::SetCommonEvent(const Ptr<proto::CommonEvent>& instance) {
  using enum proto::CommonEvent::EventState;
  if (!instance) {
    endTime = 0;
    return;
  }
  switch (instance->state) {
    case STATE_UPCOMING:
      endTime = instance->startTime;
      break;
    case STATE_START:
      endTime = instance->endTime;
      break;
    case STATE_END:
      endTime = 0;
      UI->timeLabel.SetText(LocaleText(LocaleKey::Event_endIn));
      break;
    default:
      break;
  }
}

void RollDiceActivityView::UpdateCommonEvent() {
  const auto instance = Data::GetCommonEventById(eventId, activityId);
  if (!instance) return CloseMySelf();
  SetCommonEvent(instance);
}

// The ring: the start at the bottom right, then left along the bottom, up the left side, right
// along the top and down the right side to the cell above the start.
void RollDiceActivityView::InitAwardItems() {
  auto& container = UI->Add<toolkit::Component>();
  container.SetSize({100, 100});
  container.SetPosition(UI->startPosItem.Position());
  board = &container;
  const auto add = [&](int index, Direction direction, Vector2 at) -> UIRollDiceItem& {
    auto& cell = toolkit::Create<UIRollDiceItem>(this);
    container.AddChild(cell);
    cell.Init(index, direction);
    cell.SetPosition(at);
    cell.onClick.Set(this, [this, &cell] { OnClickCell(cell); });
    itemList.push_back(&cell);
    return cell;
  };
  // Mirrored, the ring runs the other way round from a start at the bottom left.
  const float stepX = (itemWith + itemSpaceX) * (UI->IsMirrored() ? -1.f : 1.f);
  const float stepY = itemHeight + itemSpaceY;
  Vector2 at{0, 0};
  add(-1, Direction::down, at);
  for (int i = 0; i < kCells; ++i) {
    Direction direction = Direction::down;
    if (i <= 8) {
      direction = Direction::left;  // as laid out left to right
      at.x -= stepX;
    } else if (i <= 11) {
      direction = Direction::up;
      at.y -= stepY;
    } else if (i <= 20) {
      direction = Direction::right;
      at.x += stepX;
    } else {
      at.y += stepY;
    }
    add(i, direction, at);
  }
  auto& piece = toolkit::Create<UIRollDiceChess>(this);
  container.AddChild(piece);
  piece.SetPivot({0.5f, 0.5f}, true);
  piece.SetTouchable(false);
  chess = &piece;

  RefreshServerData();
  const int position = std::clamp(data->index + 1, 0, kCells);
  chess->SetPosition(Cell(position).Position());
  itemList[position]->select.Select(true);
  chessIndex = position - 1;
  RefreshData();
  RefreshItemList({});
  // The dice of its own, when the bundles have one; else its face stands for it.
  diceModel = PrefabManager::GetPrefab(PrefabManager::OtherAbPath("rolldice"),
                                       PrefabManager::OtherModelName("dice"));
  if (diceModel) {
    diceModel->SetLocalEulerAngles({0, 0, 0});
    diceModel->SetLocalScale({60, 60, 60});
    diceModel->SetLocalPosition({35, -35, 0});
    UI->holder.SetNode(diceModel.get());
  }
  ShowDiceModel(false);
  ShowDiceFace(1);
}

// The record: a lapsed stage, or one of another instance, starts again at the first stage.
void RollDiceActivityView::RefreshServerData() {
  data = Data::MonopolyLog();
  const int now = GameUtils::NowUTC();
  const bool otherEvent = data->eventId != eventId;
  if ((data->endTime != 0 && data->endTime <= now) || otherEvent) {
    auto reset = MakePtr(*data);
    reset->mid = Config::Constants().InitMonopolyLevel;
    reset->multiple = 1;
    reset->index = -1;
    if (otherEvent) reset->endTime = 0;
    Data::Set(reset);
    data = reset;
  }
  const bool wasCounting = timepass;
  timepass = data->endTime != 0 && data->endTime > now;
  cfg = Config::MonopolyHash()[data->mid];
  awardList = Config::MonopolyAwardHashList()[data->mid].Array;
  stagEndTime = data->endTime;
  if (wasCounting && !timepass) BackToFirstFloor();
  multipleOld = data->multiple;
}

void RollDiceActivityView::RefreshData() {
  UI->stageLabel.SetText(cfg->Name);
  UI->rollBtn.num.SetText(std::to_string(cfg->DiceNumber));
  UI->getTip.SetText(LocaleText(LocaleKey::RollDice_multiple, data->multiple));
  RefreshDiceCount();
}

void RollDiceActivityView::RefreshDiceCount() {
  UIUitls::Set(UI->timesTip, UICommon::GetGoodsOwnCount(Config::GoodsIds().DiceId));
}

std::string RollDiceActivityView::StageName() const { return cfg->Name; }

// The cells turn over one after another around the ring, and show the stage's awards.
void RollDiceActivityView::RefreshItemList(Action done) {
  afterDressing = std::move(done);
  for (int position = 0; position < static_cast<int>(itemList.size()); ++position) {
    auto& cell = *itemList[position];
    engine::KillTweens(&cell);
    cell.SetScale({1, 1});
    const float delay = static_cast<float>(cell.index + 1) * 0.05f;
    engine::Sequence(&cell)
        .AppendInterval(delay)
        .Append(cell.TweenScale({0.01f, 1}, 0.3f))
        .AppendCallback({this, [this, position] { CellShrunk(position); }})
        .Append(cell.TweenScale({1, 1}, 0.2f))
        .AppendCallback({this, [this, position] { CellGrown(position); }});
  }
}

void RollDiceActivityView::CellShrunk(int position) {
  auto& cell = *itemList.at(position);
  Ptr<const config::MonopolyAward> row;
  if (position > 0 && position - 1 < static_cast<int>(awardList.size())) {
    row = awardList[position - 1];
  }
  cell.RefreshToThing(row);
}

void RollDiceActivityView::CellGrown(int position) {
  if (!itemList.at(position)->isEnd) return;
  if (const Action done = std::exchange(afterDressing, {})) done();
}

// Rolling.

void RollDiceActivityView::OnRollBtn() {
  auto& state = UI->rollBtn.state;
  if (state.Is("canroll")) return OnBeginRollBtn();
  if (state.Is("canstop")) return OnEndRollBtn();
}

void RollDiceActivityView::OnBeginRollBtn() {
  if (UICommon::GetGoodsOwnCount(Config::GoodsIds().DiceId) < cfg->DiceNumber) {
    UI->addTimesBtn.Click();
    return;
  }
  UI->rollBtn.state.Select("canstop");
  ShowDiceModel(true);
  MusicUtils::PlaySound("dice_shake");
}

void RollDiceActivityView::OnEndRollBtn() {
  if (UICommon::GetGoodsOwnCount(Config::GoodsIds().DiceId) < cfg->DiceNumber) {
    UI->addTimesBtn.Click();
    UI->rollBtn.state.Select("canroll");
    ShowDiceModel(false);
    return;
  }
  SendCommand(CommandType::SEND_ROLL_DICE);
  UI->rollBtn.state.Select("doing");
}

void RollDiceActivityView::RollDiceFailed() {
  // The controller has told the player why; the dice is free again.
  if (isAfterRoll || isBackToFirstFloor) return;
  UI->rollBtn.state.Select("canroll");
  ShowDiceModel(false);
  ShowDiceFace(1);
}

// Without a model of its own, the dice tumbles through its faces until it is stopped.
void RollDiceActivityView::ShowDiceModel(bool shown) {
  toolkit::Timers::Remove({this, &RollDiceActivityView::TumbleDice});
  engine::KillTweens(&UI->diceLoader);
  UI->diceLoader.SetRotation(0);
  if (diceModel) {
    diceModel->SetActive(shown);
    UI->diceLoader.SetVisible(!shown);
    return;
  }
  UI->diceLoader.SetVisible(true);
  if (!shown) return;
  toolkit::Timers::Add(kTumbleFace, toolkit::Timers::kForever,
                       {this, &RollDiceActivityView::TumbleDice});
  UI->diceLoader.TweenRotate(360, kTumbleFace * 6)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kEndless);
}

void RollDiceActivityView::TumbleDice() {
  static constexpr int kOrder[] = {3, 5, 2, 6, 1, 4};
  tumble_ = (tumble_ + 1) % 6;
  ShowDiceFace(kOrder[tumble_]);
}

void RollDiceActivityView::ShowDiceFace(int face) {
  UI->diceLoader.SetIcon(UIUitls::IconPath("Dice", std::to_string(face)));
}

void RollDiceActivityView::AfterRollDice(int number) {
  if (isAfterRoll || isBackToFirstFloor) return;
  isAfterRoll = true;
  // At least one hop and no more than the board holds, however the number came.
  const int rolled = std::clamp(number, 1, kEndCell);
  targetIndex = chessIndex + rolled;
  completedStage = targetIndex >= kEndCell;
  if (completedStage) targetIndex = kEndCell;
  RefreshDiceCount();
  ShowDiceModel(false);
  ShowDiceFace(std::clamp(number, 1, 6));
  MusicUtils::PlaySound("dice_stop");
  engine::Sequence(this).AppendInterval(0.5f).AppendCallback(
      {this, [this] { MoveToNext(chessIndex + 1); }});
}

// A hop onto `cell`: across to it, up over the higher of the two cells and down onto it.
void RollDiceActivityView::MoveToNext(int cell) {
  auto& to = Cell(cell + 1);
  const auto& reference = itemList.at(cell + 1)->direction == Direction::down ? Cell(cell) : to;
  const float top = reference.Y() - moveTLength;
  auto& piece = *chess;
  engine::TweenSequence& hop = engine::Sequence(&piece);
  hop.AppendInterval(moveSpacetime)
      .Append(piece.TweenMoveX(to.X(), moveYStartTime + moveYEndTime).SetEase(engine::Ease::Linear))
      .Insert(moveSpacetime, piece.TweenMoveY(top, moveYStartTime).SetEase(engine::Ease::OutQuad))
      .Insert(moveSpacetime + moveYStartTime,
              piece.TweenMoveY(to.Y(), moveYEndTime).SetEase(engine::Ease::InQuad))
      .AppendCallback({this, [this, cell] {
                         AfterRollDiceMoveOnce(cell);
                         if (cell < targetIndex) return MoveToNext(cell + 1);
                         Land();
                       }});
}

void RollDiceActivityView::AfterRollDiceMoveOnce(int cell) {
  itemList.at(cell)->select.Select(false);
  itemList.at((cell + 1) % static_cast<int>(itemList.size()))->select.Select(true);
  MusicUtils::PlaySound("dice_hop");
}

void RollDiceActivityView::Land() {
  chessIndex = targetIndex;
  const auto record = Data::MonopolyLog();
  UI->getTip.SetText(LocaleText(LocaleKey::RollDice_multiple, record->multiple));
  auto& cell = *itemList.at(chessIndex + 1);
  if (cell.monopolyAward && !cell.isThing) {
    PlainTips(LocaleText(LocaleKey::RollDice_multipleTip, record->multiple), TIPSICON::REWARD);
    AddLog({.multiple = cell.monopolyAward->Multiple});
  } else if (cell.isThing) {
    GetThingFly(cell);
    const auto& row = *cell.monopolyAward;
    std::string text = LocaleText(LocaleKey::RollDice_getThing,
                                  UICommon::GetThingName(row.ThingId, true), row.Number);
    if (multipleOld >= 2) text += " x" + std::to_string(multipleOld);
    PlainTips(text, TIPSICON::NORMAL);
    AddLog(
        {.isThing = true, .tid = row.ThingId, .thingNumber = row.Number, .multiple = multipleOld});
  }
  multipleOld = record->multiple;
  if (!completedStage) return AfterRollDiceEnd(false);
  engine::Sequence(this).AppendInterval(1.5f).AppendCallback(
      {this, &RollDiceActivityView::StageCompleted});
}

void RollDiceActivityView::StageCompleted() {
  RefreshServerData();
  RefreshData();
  RefreshItemList({this, &RollDiceActivityView::HopToStart});
}

// From the last cell onto the start, which the next stage begins from.
void RollDiceActivityView::HopToStart() {
  auto& start = Cell(0);
  const float top = Cell(kCells).Y() - moveTLength;
  auto& piece = *chess;
  engine::Sequence(&piece)
      .AppendInterval(0.5f)
      .Append(
          piece.TweenMoveX(start.X(), moveYStartTime + moveYEndTime).SetEase(engine::Ease::Linear))
      .Insert(0.5f, piece.TweenMoveY(top, moveYStartTime))
      .Insert(0.5f + moveYStartTime,
              piece.TweenMoveY(start.Y(), moveYEndTime).SetEase(engine::Ease::InQuad))
      .AppendCallback({this, [this] {
                         AfterRollDiceMoveOnce(kCells);
                         PlainTips(LocaleText(LocaleKey::RollDice_nextStage, StageName()),
                                   TIPSICON::REWARD);
                         MusicUtils::PlaySound("get_reward");
                         chessIndex = -1;
                         AfterRollDiceEnd(true);
                         AddLog({.isFirst = true, .stageName = StageName()});
                       }});
}

void RollDiceActivityView::AfterRollDiceEnd(bool completed) {
  UI->rollBtn.state.Select("canroll");
  isAfterRoll = false;
  if (needBackAfterRoll) {
    needBackAfterRoll = false;
    if (!completed) BackToFirstFloor();
  }
  RefreshServerData();
  RefreshData();
}

void RollDiceActivityView::GetThingFly(UIRollDiceItem& cell) {
  auto& icon = cell.thingIcon;
  GetThing::Inst().GetReward(cell.monopolyAward->ThingId, CentreOf(icon), icon.Width(),
                             icon.Height());
}

// The stage ran out of time: the piece walks back to the start of the first stage.
void RollDiceActivityView::BackToFirstFloor() {
  if (isBackToFirstFloor) return;
  if (isAfterRoll) {
    needBackAfterRoll = true;
    return;
  }
  isBackToFirstFloor = true;
  RefreshServerData();
  AddLog({.isFirst = true, .isTimeOut = true, .stageName = StageName()});
  UI->rollBtn.state.Select("doing");
  ShowDiceModel(false);
  ShowDiceFace(1);
  PlainTips(LocaleText(LocaleKey::RollDice_timeout, StageName()), TIPSICON::ALERT);
  engine::Sequence(this).AppendInterval(0.5f).AppendCallback(
      {this, [this] { MoveToBack(chessIndex); }});
}

void RollDiceActivityView::MoveToBack(int cell) {
  if (cell < 0) {
    itemList.at(std::max(chessIndex + 1, 0))->select.Select(false);
    chessIndex = -1;
    itemList.at(0)->select.Select(true);
    RefreshData();
    RefreshItemList({this, &RollDiceActivityView::BackDone});
    return;
  }
  itemList.at(cell + 1)->select.Select(false);
  itemList.at(cell)->select.Select(true);
  auto& piece = *chess;
  piece.TweenMove(Cell(cell).Position(), moveBacktime)
      .SetEase(engine::Ease::Linear)
      .OnComplete({this, [this, cell] { MoveToBack(cell - 1); }});
}

void RollDiceActivityView::BackDone() {
  UI->rollBtn.state.Select("canroll");
  isBackToFirstFloor = false;
}

// Countdowns.

void RollDiceActivityView::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (endTime > 0 && endTime > now) {
    UI->timeLabel.SetText(Format(kTimeFormat, GameUtils::FormatLeftTime(endTime - now)));
  }
  if (timepass) {
    if (stagEndTime <= now) {
      UI->stageTimeLabel.SetVisible(false);
      timepass = false;
      BackToFirstFloor();
    } else {
      UI->stageTimeLabel.SetVisible(true);
      UI->stageTimeLabel.SetText(GameUtils::FormatLeftTime(stagEndTime - now));
    }
  } else if (UI->stageTimeLabel.IsVisible()) {
    UI->stageTimeLabel.SetVisible(false);
  }
}

// Taps.

void RollDiceActivityView::Handle() {
  UI->detailButton.onClick.Set(this, [this] { PlainPopupV(cfgEvent->Detail, UI->detailButton); });
  UI->logBtn.onClick.Set(this, &RollDiceActivityView::PopLog);
  UI->addTimesBtn.onClick.Set(this, [] {
    UICommon::OpenQuickBuyOnlyView(Config::GoodsIds().DiceId, 0, BackgroundOption::DIAMOND, 0);
  });
  UI->rollBtn.onClick.Set(this, &RollDiceActivityView::OnRollBtn);
  UI->diceIcon.onClick.Set(this, [this] {
    SinglePopupV(CreateThingInfo(this, Config::GoodsIds().DiceId), UI->diceIcon);
  });
}

void RollDiceActivityView::OnClickCell(UIRollDiceItem& cell) {
  if (cell.isStart) {
    return PlainPopupV(LocaleText(LocaleKey::RollDice_startTip), cell.loader);
  }
  if (!cell.monopolyAward) return;
  if (cell.isThing) {
    return SinglePopupV(CreateThingInfo(this, cell.monopolyAward->ThingId), cell.thingIcon);
  }
  PlainPopupV(LocaleText(LocaleKey::RollDice_multipleTip, cell.monopolyAward->Multiple),
              cell.loader);
}

// The log of this visit, newest first.

void RollDiceActivityView::AddLog(RollDiceLog entry) {
  Inst<LocalCache>().rollDiceLogs.push_back(std::move(entry));
}

void RollDiceActivityView::PopLog() {
  auto& logs = Inst<LocalCache>().rollDiceLogs;
  const auto record = Data::MonopolyLog();
  const bool lapsed = record->endTime != 0 && record->endTime <= GameUtils::NowUTC();
  if ((logs.empty() || !logs.back().isTimeOut) && lapsed) {
    logs.push_back({.isFirst = true, .isTimeOut = true, .stageName = StageName()});
  }
  auto& pop = toolkit::Create<UIRollDiceLog>(this);
  pop.isEmpty.Select(logs.empty());
  pop.logList.SetVirtual();
  pop.logList.SetRenderer<UIRollDiceLogItem>(this, [](int row, UIRollDiceLogItem& item) {
    const auto& entries = Inst<LocalCache>().rollDiceLogs;
    item.Init(entries.at(entries.size() - 1 - row));
  });
  pop.logList.SetNumItems(logs.size());
  SinglePopupV(pop, UI->logBtn);
}

void RollDiceActivityView::OnClose() {
  BaseView::OnClose();
  Inst<LocalCache>().rollDiceLogs.clear();
}

std::vector<DataType> RollDiceActivityView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::GOODSS, DataType::MONOPOLY_LOG};
}

void RollDiceActivityView::HandleDataChange(DataType type) {
  if (type == DataType::GOODSS) {
    RegisterDataHandler({this, &RollDiceActivityView::RefreshDiceCount});
  } else if (type == DataType::COMMON_EVENTS) {
    RegisterDataHandler({this, &RollDiceActivityView::UpdateCommonEvent});
  }
}

}  // namespace torvane::activity

/*
 * Runs a board of sixteen pieces, two rows of four chests and one big chest, and the window that
 * shows a single piece's task and rewards. BeforeData reads the configuration and sets the list
 * renderers; SetData then rebuilds the claim state from the data store and fills the lists. The
 * pieces must be filled before the row chests, because a chest works out whether it can be claimed
 * from the award held by each piece row. Taps send claim commands, and GetThingFly uses the sent
 * parameters to find the cells from which the rewards fly.
 */
#include "activity/board/chess_board_view.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "activity/target_view.h"
#include "base/format.h"
#include "base/text.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr int kPieces = 16;
// One numbering covers all chests: 0 to 3 in rewardList1, 4 to 7 in rewardList2, and 8 for the big
// one. The same number picks the row in chestCfgList, is looked up among the claimed indexes and
// is sent as kAwardIndex, so a change to either constant must fit the other and the data.
constexpr int kChestsInARow = 4;
constexpr int kBigChest = 8;
// The highlight's frame reaches this far beyond a piece on every side.
constexpr float kHighlightBorder = 9;
constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kRequiredFormat = "[size=20][color=#3D43C1]{0}[/color][/size]";

Vector2 CentreOf(toolkit::Widget& widget) { return widget.LocalToRoot(widget.Size() * 0.5f); }

// Parts that are not numbers are skipped, so "0,x,3" gives 0 and 3. Order and duplicates are kept.
std::vector<int> Indexes(std::string_view text) {
  std::vector<int> indexes;
  for (const auto& part : CommaList(text)) {
    if (const auto index = ParseInt(part)) indexes.push_back(*index);
  }
  return indexes;
}

}  // namespace

// A piece.

void UIChessBoardPuzzleItem::SetData(int index, const CustomTargetAward& award,
                                     ChessBoardActivityView& page) {
  Index = index;
  ItemData = award;
  View = &page;
  // Indexes count from 0 but icons and labels from 1: piece 0 shows "1".
  const std::string number = std::to_string(index + 1);
  SetIcon(UIUitls::IconPath("ChessBoard", number));
  SetText(number);
  // Claimed is tested first, so an award flagged both claimed and claimable shows as "hasget".
  state.Select(award.isClaimed ? "hasget" : award.canClaim ? "canget" : "cantget");
  // A claimed piece ignores the tap: no window opens and the highlight stays where it was.
  onClick.Set(this, [this] {
    if (ItemData.isClaimed || !View) return;
    OpenWindow(ViewId::ChessBoardChessView,
               {{kEid, View->eid}, {kEventId, View->eventId}, {kAward, MakePtr(ItemData)}});
    View->OnClickChess(*this);
  });
}

// A chest.

void UIChessBoardPuzzleChest::SetData(int index, bool claimed,
                                      Ptr<const config::EventTargetGroupChestAward> row,
                                      ChessBoardActivityView& page) {
  Index = index;
  HasGet = claimed;
  Cfg = std::move(row);
  View = &page;
  IsList2 = index >= kChestsInARow;
  RewardCfg = Cfg ? Config::TreasurePackHashList()[Cfg->AwardPack].Array
                  : config::Rows<config::TreasurePack>{};
  // A claimed chest leaves needIdList and IsCanGet as they were. OnTap tests HasGet before it
  // reads either, and that order has to stay.
  if (HasGet) {
    state.Select("hasget");
  } else {
    needIdList = Cfg ? Indexes(Cfg->FinishIndexes) : std::vector<int>{};
    // Starts as claimable when there is a configuration row, and any needed piece still unclaimed
    // clears it. With FinishIndexes "0,1,4,5" and pieces 0, 1 and 4 claimed, piece 5 turns it to
    // false.
    IsCanGet = Cfg != nullptr;
    for (const auto* piece :
         page.GetUI().As<UIChessBoardActivity>().puzzleList.Rows<UIChessBoardPuzzleItem>()) {
      if (std::ranges::count(needIdList, piece->Index) > 0 && !piece->ItemData.isClaimed) {
        IsCanGet = false;
      }
    }
    state.Select(IsCanGet ? "canget" : "cantget");
  }
  onClick.Set(this, &UIChessBoardPuzzleChest::OnTap);
}

void UIChessBoardPuzzleChest::OnTap() {
  if (!View) return;
  if (HasGet) return PlainTips(LocaleText(LocaleKey::ChessBoard_hasBeenGet), TIPSICON::ALERT);
  if (IsCanGet) return View->SendMessageGetReward(Index);
  std::vector<std::string> numbers;
  // The message takes four numbers, so missing ones become empty text. They are raised by one to
  // match the labels on the pieces: needed indexes 0, 1 and 4 give "1", "2", "5" and "".
  for (int i = 0; i < 4; ++i) {
    numbers.push_back(i < static_cast<int>(needIdList.size()) ? std::to_string(needIdList[i] + 1)
                                                              : "");
  }
  auto& pop = UIChestRewardPop::CreateInstance(this);
  pop.InitThings(RewardCfg, LocaleText(LocaleKey::ChessBoard_getSmallChestLimit, numbers[0],
                                       numbers[1], numbers[2], numbers[3]));
  if (IsList2) {
    SinglePopupV(pop, box);
  } else {
    SinglePopupH(pop, box);
  }
}

// The board.

void ChessBoardActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  UI->chessBg.SetIcon(UIUitls::LoadJpg("others/chessboard", "tilebg"));
  chestCfgList = Config::EventTargetGroupChestAwardHashList()[eid].Array;
  cfgEvent = Config::EventHash()[eid];
  UI->titleLabel.SetText(Format(kTitleFormat, cfgEvent->Title));
  UI->descLabel.SetText(LocaleText(LocaleKey::ChessBoard_awardTip));
  UI->detailButton.SetVisible(!cfgEvent->Detail.empty());
  UI->highLight.SetVisible(false);
  UI->puzzleList.SetRenderer<UIChessBoardPuzzleItem>(this, [this](int i,
                                                                  UIChessBoardPuzzleItem& piece) {
    // The board draws sixteen pieces however many award rows the event has; a piece without a row
    // gets a default award.
    const auto found = targetAwardDic.find(i);
    piece.SetData(i, found == targetAwardDic.end() ? CustomTargetAward{} : found->second, *this);
  });
  UI->rewardList1.SetRenderer<UIChessBoardPuzzleChest>(
      this, [this](int i, UIChessBoardPuzzleChest& chest) {
        chest.SetData(i, std::ranges::count(chestHasGetIndexList, i) > 0, Chest(i), *this);
      });
  UI->rewardList2.SetRenderer<UIChessBoardPuzzleChest>(
      this, [this](int i, UIChessBoardPuzzleChest& chest) {
        // The second list counts its children from 0 again, so its child 2 is chest 6.
        const int index = i + kChestsInARow;
        chest.SetData(index, std::ranges::count(chestHasGetIndexList, index) > 0, Chest(index),
                      *this);
      });
  // Without a row for the big chest the reward list stays empty, and GetThingFly then has no cells
  // to fly from.
  const auto big = Chest(kBigChest);
  bigRewardCfg = big ? Config::TreasurePackHashList()[big->AwardPack].Array
                     : config::Rows<config::TreasurePack>{};
  // The big chest's things in plain digits, whatever they are.
  UI->rewardList.SetRenderer<UIEventRewardCell>(this, [this](int i, UIEventRewardCell& cell) {
    const auto& row = *bigRewardCfg.at(i);
    cell.InitData(row.ThingId, std::to_string(row.Number), IsResource(row.ThingId));
    cell.onClick.Set(this,
                     [this, &cell] { SinglePopupV(CreateThingInfo(this, cell.thingId), cell); });
  });
  // These rewards depend on configuration alone, so the list is filled here and SetData only
  // updates the claimed state around it.
  UI->rewardList.SetNumItems(bigRewardCfg.size());
}

// Gives null past the end of the configured chests, which both the chest's SetData and the big
// chest's setup handle. Only the upper end is checked, so the index must not be negative.
Ptr<const config::EventTargetGroupChestAward> ChessBoardActivityView::Chest(int index) const {
  return index < static_cast<int>(chestCfgList.size()) ? chestCfgList[index] : nullptr;
}

void ChessBoardActivityView::SetData() {
  commonEvent = Data::GetCommonEventById(eventId, eid);
  if (commonEvent) {
    countdown.Set(*commonEvent, UI->timeLabel);
    TimeProgress();
  } else {
    return CloseMySelf();
  }
  // Emplace keeps an entry that already exists, so without this clear a refresh would go on
  // showing the old claim state.
  targetAwardDic.clear();
  const auto& rows = Config::EventTargetAwardHashList()[eid];
  for (int i = 0; i < rows.size(); ++i)
    targetAwardDic.emplace(i, TargetAwardAt(eid, eventId, i, rows[i]));
  UI->puzzleList.SetNumItems(kPieces);
  // all_of is true for an empty range; the emptiness test keeps an event without award rows from
  // unlocking the big chest.
  isAllChessGet = !targetAwardDic.empty() && std::ranges::all_of(targetAwardDic, [](const auto& e) {
    return e.second.isClaimed;
  });
  const auto chests = Data::GetTargetChestById(eventId, eid);
  chestHasGetIndexList = chests ? Indexes(chests->awards) : std::vector<int>{};
  UI->rewardList1.SetNumItems(kChestsInARow);
  UI->rewardList2.SetNumItems(kChestsInARow);
  isBigChestGet = std::ranges::count(chestHasGetIndexList, kBigChest) > 0;
  UI->hasBeenGet.Select(isBigChestGet);
  // The same condition under which ClaimBigChest sends its command, so the point shows just when a
  // tap would claim.
  UI->redPoint.SetVisible(!isBigChestGet && isAllChessGet);
}

// The countdown stops at its last second, while the moment still lies ahead.
void ChessBoardActivityView::TimeProgress() { countdown.Tick(UI->timeLabel, /*atZero=*/false); }

void ChessBoardActivityView::Handle() {
  UI->claimButton.onClick.Set(this, &ChessBoardActivityView::ClaimBigChest);
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(cfgEvent->Detail, UI->detailButton); });
}

void ChessBoardActivityView::ClaimBigChest() {
  // Must come before the next test, since isAllChessGet remains true after the big chest is
  // claimed.
  if (isBigChestGet)
    return PlainTips(LocaleText(LocaleKey::ChessBoard_hasBeenGet), TIPSICON::ALERT);
  if (isAllChessGet) return SendMessageGetReward(kBigChest);
  PlainTips(LocaleText(LocaleKey::ChessBoard_getBigChestLimit), TIPSICON::ALERT);
}

void ChessBoardActivityView::SendMessageGetReward(int chestIndex) {
  SendCommand(CommandType::SEND_GET_CHESS_BOARD_AWARD,
              {{kEid, eid}, {kEventId, eventId}, {kAwardIndex, chestIndex}});
}

void ChessBoardActivityView::OnClickChess(UIChessBoardPuzzleItem& piece) {
  UI->highLight.SetVisible(true);
  // A piece's position is relative to its list, so the list's own position is added. A piece at x
  // 200 in a list at x 50 puts the frame at 241, after taking off the border of 9.
  UI->highLight.SetPosition({piece.X() + UI->puzzleList.X() - kHighlightBorder,
                             piece.Y() + UI->puzzleList.Y() - kHighlightBorder});
}

void ChessBoardActivityView::GetThingFly(const Params& sent) {
  const int index = sent.Get(kAwardIndex);
  if (index < 0 || index > kBigChest) return;
  if (index == kBigChest) {
    // The smaller of the two counts keeps both the cell and the configuration row within range.
    const int cells = std::min<int>(UI->rewardList.NumChildren(), bigRewardCfg.size());
    for (int i = 0; i < cells; ++i) {
      auto& cell = UI->rewardList.GetChildAt(i);
      GetThing::Inst().GetReward(bigRewardCfg[i]->ThingId, CentreOf(cell), cell.Width(),
                                 cell.Height());
    }
    return;
  }
  // Undoes the shared numbering: chest 6 is in the second list, as child 6 % 4 = 2.
  auto& list = index < kChestsInARow ? UI->rewardList1 : UI->rewardList2;
  const int child = index % kChestsInARow;
  if (child >= list.NumChildren()) return;
  auto& chest = list.RowAt<UIChessBoardPuzzleChest>(child);
  std::vector<std::string> ids;
  for (const auto& row : chest.RewardCfg) ids.push_back(row->ThingId);
  // All things of a row chest start from the chest's centre, while those of the big chest each
  // start from their own cell.
  GetThing::Inst().GetRewards(ids, CentreOf(chest));
}

std::vector<DataType> ChessBoardActivityView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::EVENT_AWARD_LOGS, DataType::USER_TARGET_EVENTS,
          DataType::USER_TARGET_CHESTS};
}

// A piece's window.

void ChessBoardChessView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  if (!args.award || !args.award->configAward) {
    CloseMySelf();
    return;
  }
  // Stays false when the window closes itself above. SetData checks it first because confAward is
  // not set in that case.
  opened_ = true;
  // This is the award's position among the event's rows, as TargetAwardAt expects it. It is not
  // confAward->RuleId, which is the key into the rule table.
  ruleId = args.award->ruleIndex;
  awardId = std::to_string(ruleId);
  confAward = args.award->configAward;
  const auto& rule = *Config::EventTargetRuleHash()[confAward->RuleId];
  const std::string required =
      Format(kRequiredFormat, GameUtils::FormatThousandNumber(confAward->Number));
  UI->challenge.SetText(rule.Title.empty() ? ""
                                           : CountedText(rule.Title, confAward->Number, required));
}

void ChessBoardChessView::SetData() {
  if (!opened_) return;
  // The board beneath closes itself with its event, and its piece with it.
  if (!Data::GetCommonEventById(eventId, eid)) return CloseMySelf();
  // Worked out again on each call instead of using the award passed in, so the window follows
  // progress made while it is open.
  const CustomTargetAward award = TargetAwardAt(eid, eventId, ruleId, confAward);
  if (award.isClaimed) {
    UI->state.Select("hasget");
  } else {
    const int progress = award.finishNumber;
    const bool claimable = award.canClaim;
    UI->processBar.SetProgress(progress, confAward->Number);
    const std::string done = GameUtils::FormatThousandNumber(progress);
    const std::string needed = GameUtils::FormatThousandNumber(confAward->Number);
    UI->value.SetText(UIUitls::OfLimit(done, needed));
    // Claiming wins over jumping: an award that allows both shows "canget".
    UI->state.Select(claimable ? "canget" : award.canJump ? "goto" : "cantget");
  }
  if (confAward->ThingIds.empty()) return;
  // thingIdList fixes the order of the cells, and GetThingFly relies on it to match cell i with
  // its thing; thingsDict holds the counts. Both are cleared so that a second call does not add
  // the ids twice.
  thingsDict.clear();
  thingIdList.clear();
  for (const auto& [id, number] : RewardMap(confAward->ThingIds, confAward->Numbers)) {
    thingsDict.emplace(id, number);
    thingIdList.push_back(id);
  }
  UI->rewardList.SetRenderer<UIEventRewardCell>(this, [this](int i, UIEventRewardCell& cell) {
    const std::string& id = thingIdList.at(i);
    cell.InitData(id, RewardCount(id, thingsDict.at(id), false), IsResource(id));
    cell.onClick.Set(this,
                     [this, &cell] { TogglePopup(CreateThingInfo(this, cell.thingId), cell); });
  });
  UI->rewardList.SetNumItems(thingIdList.size());
}

void ChessBoardChessView::Handle() { UI->getBtn.onClick.Set(this, &ChessBoardChessView::OnGet); }

void ChessBoardChessView::OnGet() {
  // Acts on the page SetData last selected, so the tap always does what the window currently
  // shows.
  const auto& page = UI->state;
  if (page.Is("hasget")) {
    PlainTips(LocaleText(LocaleKey::ChessBoard_hasBeenGet), TIPSICON::ALERT);
  } else if (page.Is("cantget")) {
    PlainTips(LocaleText(LocaleKey::ChessBoard_chessLimit), TIPSICON::ALERT);
  } else if (page.Is("goto")) {
    ActivityCommon::HandleItemJump(confAward->GotoUI);
  } else if (page.Is("canget")) {
    SendCommand(CommandType::GET_EVENT_AWARD,
                {{kEid, eid}, {kEventId, eventId}, {kAwardId, awardId}});
  }
}

void ChessBoardChessView::GetThingFly(const Params& sent) {
  // Other pieces of this board share eid and eventId, so awardId is what tells this piece's claim
  // from theirs.
  if (sent.Get(kEid) != eid || sent.Get(kEventId) != eventId || sent.Get(kAwardId) != awardId) {
    return;
  }
  const int cells = std::min<int>(UI->rewardList.NumChildren(), thingIdList.size());
  for (int i = 0; i < cells; ++i) fly(UI->rewardList.GetChildAt(i), thingIdList[i]);
}

// The start point is read while the cell is still laid out. Closing is put off with CallLater so
// that the loop in GetThingFly can reach its remaining cells first.
void ChessBoardChessView::fly(toolkit::Widget& cell, const std::string& thingId) {
  GetThing::Inst().GetReward(thingId, CentreOf(cell), cell.Width(), cell.Height());
  // The flights outlive the window.
  toolkit::Timers::CallLater({this, [this] { CloseMySelf(); }});
}

std::vector<DataType> ChessBoardChessView::DataInterests() const {
  return {DataType::COMMON_EVENTS, DataType::EVENT_AWARD_LOGS, DataType::USER_TARGET_EVENTS,
          DataType::USER_TARGET_CHESTS};
}

}  // namespace torvane::activity

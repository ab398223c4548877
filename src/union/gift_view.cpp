/*
 * Shows the player's union gifts, opens and deletes them singly or together, and shows the union's
 * gift level and big gift. The list works on _tempUnionGifts, which FirstInData sorts once;
 * RefreshData later matches it against the store by id without sorting again, and AddNewGift puts
 * new gifts on top. A delete starts in SendDelete, which holds refreshes; DeleteGiftCallBack then
 * folds the rows away, and CompleteEffect ends the hold and refreshes. DeleteGiftFailed just ends
 * the hold.
 */
#include "union/gift_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/qualities.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/marks.h"
#include "ui/tips.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// A filled thingId is the only mark of an opened gift; there is no separate flag.
bool IsOpened(const proto::UserUnionGift& gift) { return !gift.thingId.empty(); }

bool CanOpen(const proto::UserUnionGift& gift, int now) {
  // For an unopened gift with an expiredTime of 1,000, opening works up to 999. At 1,000 it can be
  // neither opened nor deleted, and from 1,001 it can be deleted.
  return !IsOpened(gift) && now < gift.expiredTime;
}

// A gift that is gone can be deleted: opened, or past its time by a second at least.
bool CanDelete(const proto::UserUnionGift& gift, int now) {
  return IsOpened(gift) || gift.expiredTime < now;
}

Vector2 CentreOf(const toolkit::Widget& widget, const toolkit::Widget& in) {
  // Half the size is the centre in the widget's own coordinates, which is then carried over into
  // those of the other widget.
  return widget.TransformPoint(widget.ActualSize() / 2.0f, in);
}

}  // namespace

// A row.

void UIGiftItem::InitWithData(const Ptr<proto::UserUnionGift>& gift, UnionGiftView& view) {
  gift_ = gift;
  GiftId = gift->id;
  // A gid without a table row still gets shown: the gid serves as the name, and quality and icon
  // stay blank.
  const auto row = Config::UnionGiftHash().Find(gift->gid);
  if (row) {
    qualityTxt.SetText(UICommon::GetQualityDesc(row->Quality));
    giftName.SetText(row->Name);
    giftIcon.SetIcon(UIUitls::IconPath(
        "UnionGift", row->IconLabel.empty() ? row->Id : std::string(row->IconLabel)));
  } else {
    qualityTxt.SetText("");
    giftName.SetText(gift->gid);
    giftIcon.SetIcon("");
  }
  // Hidden first, since the row may have shown an opened gift before.
  giftPointGp.SetVisible(false);
  giftExpGp.SetVisible(false);
  if (!IsOpened(*gift)) {
    giftState.Select(CanOpen(*gift, GameUtils::NowUTC()) ? "canClaim" : "expired");
  } else {
    giftState.Select("claimed");
    thingIcon.InitWithTid(gift->thingId);
    if (Config::ResourceHash().Find(gift->thingId)) thingIcon.SetNoBorder();
    thingDesc.SetText(Format("{0} ×{1}", view.ThingTitle(gift->thingId), gift->thingNumber));
    // At most one of the two is shown; KeyEnergy goes before GiftExp when a gift has both.
    if (row && row->KeyEnergy != 0) {
      giftPointNum.SetText(GameUtils::FormatPlus(std::to_string(row->KeyEnergy)));
      giftPointGp.SetVisible(true);
    } else if (row && row->GiftExp != 0) {
      giftExpNum.SetText(GameUtils::FormatPlus(std::to_string(row->GiftExp)));
      giftExpGp.SetVisible(true);
    }
  }
  // Must follow the choice of state, as it writes the time left only under canClaim. Called here,
  // it spares a new row from waiting for the next tick.
  TimeProgress();
  thingIcon.onClick.Set(this, [this] {
    if (!gift_ || gift_->thingId.empty()) return;
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(gift_->thingId), thingIcon);
  });
  // The screen is captured by reference and so must outlive its rows. GiftId is read at the click,
  // so it belongs to the gift the row shows then. Nothing is sent while rows are folding.
  openButton.onClick.Set(this, [this, &view] {
    if (view.Deleting()) return;
    SendCommand(CommandType::OPEN_UNION_GIFT, {{kGiftId, GiftId}, {kOpenAll, false}});
  });
  deleteButton.onClick.Set(this, [this, &view] {
    if (!view.Deleting()) view.SendDelete(GiftId, false);
  });
}

void UIGiftItem::TimeProgress() {
  if (!gift_ || !giftState.Is("canClaim")) return;
  const int now = GameUtils::NowUTC();
  // A gift that runs out on screen changes state in place, with no news from the store and no new
  // layout.
  if (now >= gift_->expiredTime) return giftState.Select("expired");
  timeTxt.SetText(GameUtils::FormatLeftTime(gift_->expiredTime - now));
}

// The screen.

void UnionGiftView::HandleDataChange(DataType type) {
  switch (type) {
    case DataType::USER_UNION_GIFTS:
      return RegisterDataHandler({this, &UnionGiftView::RefreshData});
    case DataType::UNION:
      return RegisterDataHandler({this, &UnionGiftView::SetGiftExp});
    case DataType::UNION_BIG_GIFT:
      return RegisterDataHandler({this, &UnionGiftView::SetBigGift});
    default:
      return;
  }
}

void UnionGiftView::BeforeData() {
  deleting_ = false;
  UI->imgBack.SetIcon(UIUitls::LoadJpg("union", "img_unionGift"));
  UI->giftList.SetScrollItemToViewOnClick(false);
  deleteList.clear();
  _tempUnionGifts.clear();
  // At exactly UnlockLevel the choice is show. If the table lacks this unlock, vipState is left as
  // it is.
  if (const auto unlock =
          Config::VIPUnlockHash().Find(Config::VIPUnlockIds().OpenAllUnionGiftsId)) {
    UI->vipState.Select(Data::User()->vipLevel < unlock->UnlockLevel ? "hide" : "show");
  }
  // Must be set before FirstInData, which sets the list's length.
  UI->giftList.SetRenderer<UIGiftItem>(this, &UnionGiftView::RenderRow);
  if (!tempPop_) tempPop_ = &toolkit::Create<UIThingInfoPop>(this);
  FirstInData();
}

// Reads the title by filling a pop-up kept for the purpose, so a row's text matches what its
// pop-up says. One is made and then reused, since opened gifts ask for a title whenever they are
// rendered.
std::string UnionGiftView::ThingTitle(std::string_view tid) {
  if (!tempPop_) tempPop_ = &toolkit::Create<UIThingInfoPop>(this);
  return tempPop_->InitWithTid(tid).title.GetText();
}

void UnionGiftView::FirstInData() {
  _tempUnionGifts = Data::UserUnionGifts();
  const int now = GameUtils::NowUTC();
  // Unopened gifts come first. Of two still running the sooner to end leads; otherwise the later
  // time leads, which puts running gifts before expired ones. At 100, unopened gifts ending at 50,
  // 150, 90 and 120 come out as 120, 150, 90, 50. The clock is read once so that the comparisons
  // agree with each other.
  std::ranges::stable_sort(_tempUnionGifts, [now](const auto& x, const auto& y) {
    if (IsOpened(*x) != IsOpened(*y)) return !IsOpened(*x);
    if (x->expiredTime > now && y->expiredTime > now) return x->expiredTime < y->expiredTime;
    return x->expiredTime > y->expiredTime;
  });
  UI->emptyTip.SetVisible(_tempUnionGifts.empty());
  InitListData();
}

void UnionGiftView::InitListData() { UI->giftList.SetNumItems(_tempUnionGifts.size()); }

void UnionGiftView::RenderRow(int index, UIGiftItem& row) {
  if (index >= std::ssize(_tempUnionGifts)) return;
  // The row may still have the height of an earlier fold, which would otherwise stay on it.
  row.ResetPlacement();
  const auto& gift = _tempUnionGifts[index];
  row.InitWithData(gift, *this);
  const bool folding = std::ranges::find(deleteList, gift) != deleteList.end();
  row.SetVisible(!folding);
  // The height follows the fold: at a deleteEffectValue of 0.25 a row 200 high takes up 50.
  if (folding) row.SetHeight(deleteEffectValue * row.InitSize().y);
}

void UnionGiftView::SetData() {
  SetGiftExp();
  SetBigGift();
}

void UnionGiftView::SetGiftExp() {
  const auto alliance = Data::Union();
  // Without a union, level and exp both count as 0.
  const int level = alliance ? alliance->giftLevel : 0;
  int exp = alliance ? alliance->giftExp : 0;
  UI->giftLevel.SetText(GameUtils::FormatLevel(level));
  const int span = UnionCommon::GetGiftMaxExp(exp, level);
  UI->giftExpPb.SetMax(span);
  UI->giftExpPb.SetValue(exp);
  // The text is capped at the span, so an exp beyond it reads as a full bar.
  UI->giftExpValue.SetText(UIUitls::OfLimit(std::min(exp, span), span));
  // Counts the gifts in the list, whatever the label's name suggests. That is why RefreshData
  // calls this method after it has replaced _tempUnionGifts.
  UI->dailyLimitLabel.SetText(
      UIUitls::OfLimit(std::ssize(_tempUnionGifts), Config::Constants().MaxUnionGiftNumber));
  RedDot(UI->deleteAllButton, UnionCommon::GiftIsAllExpired(), RedDotType::EXCLAMATION_POINT);
}

void UnionGiftView::SetBigGift() {
  const auto big = Data::UnionBigGift();
  std::string gid = big ? big->gid : "";
  // Without a gid the configured initial big gift supplies the name and icon.
  if (gid.empty()) gid = Config::Constants().InitialUnionBigGift;
  if (const auto row = Config::UnionBigGiftHash().Find(gid)) {
    UI->bigGiftname.SetText(row->Name);
    // The icon is found by way of the ordinary gift that the big gift's row points to. If either
    // row is missing, what was shown before stays.
    if (const auto gift = Config::UnionGiftHash().Find(row->UnionGift)) {
      UI->bigGiftIcon.SetIcon(UIUitls::IconPath(
          "UnionBigGift", gift->IconLabel.empty() ? gift->Id : std::string(gift->IconLabel)));
    }
  }
  UI->scoreRatio.SetText(
      UIUitls::OfLimit(big ? big->keyEnergy : 0, Config::Constants().UnionBigGiftKeyEnergy));
}

void UnionGiftView::TimeProgress() {
  for (UIGiftItem* row : UI->giftList.Rows<UIGiftItem>()) row->TimeProgress();
}

void UnionGiftView::Handle() {
  UI->detailButton.onClick.Set(this, [this] { Popup(PopupKey::UnionGift_tips, UI->detailButton); });
  UI->giftTip.onClick.Set(this, [this] { Popup(PopupKey::UnionGift_giftLevel, UI->giftTip); });
  UI->bigGiftIcon.onClick.Set(this,
                              [this] { Popup(PopupKey::UnionGift_bigGift, UI->bigGiftIcon); });
  UI->openAllButton.onClick.Set(this, &UnionGiftView::OpenAll);
  UI->deleteAllButton.onClick.Set(this, &UnionGiftView::DeleteAll);
}

void UnionGiftView::OpenAll() {
  const int now = GameUtils::NowUTC();
  // One gift that can still be opened is enough to send; otherwise the player gets a message and
  // no command goes out.
  if (std::ranges::none_of(_tempUnionGifts,
                           [now](const auto& gift) { return CanOpen(*gift, now); })) {
    return Tips(MessageKey::UnionGift_emptyOpen, TIPSICON::ALERT);
  }
  // With kOpenAll the id 1 names no single gift. OpenGiftCallBack reads a giftId of 1 the same
  // way.
  SendCommand(CommandType::OPEN_UNION_GIFT, {{kGiftId, int64_t{1}}, {kOpenAll, true}});
}

void UnionGiftView::DeleteAll() {
  // An empty list and a list with nothing ready to delete get different messages.
  if (_tempUnionGifts.empty()) return Tips(MessageKey::UnionGift_emptyDelete, TIPSICON::ALERT);
  const int now = GameUtils::NowUTC();
  if (std::ranges::none_of(_tempUnionGifts,
                           [now](const auto& gift) { return CanDelete(*gift, now); })) {
    return Tips(MessageKey::UnionGift_deleteAll, TIPSICON::ALERT);
  }
  SendDelete(1, true);
}

void UnionGiftView::SendDelete(int64_t giftId, bool all) {
  // What the store says meanwhile waits until the deleted rows have folded away.
  if (!deleteHold_) deleteHold_ = HoldRefreshes();
  // Sent only once the hold is in place, so the list still has the deleted gifts when
  // DeleteGiftCallBack compares it with the store. A hold already there is kept.
  SendCommand(CommandType::DELETE_UNION_GIFT, {{kGiftId, giftId}, {kDeleteAll, all}});
}

// Plays the rewards of an opening. Several things go through GetRewards, with the points flying
// from the middle of the screen; a single thing and its points start from the gift's own row.
void UnionGiftView::OpenGiftCallBack(const proto::OpenUnionGiftResp& reply, int64_t giftId) {
  const auto start = CentreOf(*UI, *UI);
  const auto flyPoints = [&](Vector2 from) {
    if (reply.keyEnergy > 0) {
      UIEffect::Inst().TextFly(GameUtils::FormatThousandNumber(reply.keyEnergy), UI, from,
                               CentreOf(UI->scoreRatio, *UI), &UI->scoreRatio);
    }
    if (reply.giftExp >= 1) {
      UIEffect::Inst().TextFly(GameUtils::FormatThousandNumber(reply.giftExp), UI, from,
                               CentreOf(UI->giftExpValue, *UI), &UI->giftExpValue);
    }
  };
  if (giftId == 1 || reply.things.size() >= 2) {
    std::vector<std::string> ids;
    for (const auto& thing : reply.things) {
      // Shows at most six things; null entries are skipped and do not count towards the six.
      if (thing && ids.size() < 6) ids.push_back(thing->tid);
    }
    GetThing::Inst().GetRewards(ids);
    return flyPoints(start);
  }
  // A single gift needs its row as the starting point. If the list no longer has one, no effect is
  // played.
  UIGiftItem* found = nullptr;
  for (UIGiftItem* row : UI->giftList.Rows<UIGiftItem>()) {
    if (row->GiftId == giftId) found = row;
  }
  if (!found || !reply.things.front()) return;
  const Vector2 from = found->thingIcon.TransformPoint({0, 0}, *UI);
  flyPoints(from);
  const Vector2 size = found->thingIcon.ActualSize();
  // The corner plus half the size is the icon's centre: an icon of 100 by 80 at 20, 30 starts from
  // 70, 70.
  GetThing::Inst().GetReward(reply.things.front()->tid, from + size / 2.0f, size.x, size.y);
}

void UnionGiftView::DeleteGiftCallBack() {
  // What the list still has and the store does not is what was deleted, so one gift and many are
  // handled alike.
  const auto& stored = Data::UserUnionGifts();
  for (const auto& gift : _tempUnionGifts) {
    const bool kept = std::ranges::any_of(stored, [&](const auto& s) { return s->id == gift->id; });
    if (!kept) deleteList.push_back(gift);
  }
  if (_listTweener) _listTweener->Kill(true);
  // From here until CompleteEffect the rows' open and delete buttons do nothing.
  deleting_ = true;
  deleteEffectValue = 1;
  // Each step lays the list out again at the new height. The fold ends at a thousandth of the
  // height with the rows still in the list; CompleteEffect takes them out.
  _listTweener = &engine::TweenTo(1.f, 0.001f, 0.2f,
                                  {this,
                                   [this](float value) {
                                     deleteEffectValue = value;
                                     InitListData();
                                   }})
                      .SetEase(engine::Ease::OutCubic)
                      .OnComplete({this, [this] {
                                     // Cleared because the tween is over, so the next delete does
                                     // not reach for it.
                                     _listTweener = nullptr;
                                     CompleteEffect();
                                   }});
}

// Ends the hold and empties it, so the next SendDelete takes a new one. CompleteEffect calls this
// after a successful delete as well.
void UnionGiftView::DeleteGiftFailed() {
  if (deleteHold_) deleteHold_->Release();
  deleteHold_.reset();
}

void UnionGiftView::CompleteEffect() {
  // Emptied before the refresh, since RenderRow hides whatever is still in it.
  deleteList.clear();
  auto& pane = UI->giftList.GetScrollPane();
  const Vector2 scrolled = pane.Position();
  DeleteGiftFailed();
  RefreshData();
  deleting_ = false;
  // The refresh changes the list's length, so the position read beforehand is put back last.
  pane.SetPosition(scrolled);
}

void UnionGiftView::RefreshData() {
  if (!IsViewAvailable()) return;
  const auto& stored = Data::UserUnionGifts();
  Records<proto::UserUnionGift> kept;
  for (const auto& gift : _tempUnionGifts) {
    // The binary search needs the store in ascending order of id. The store's record replaces the
    // old one, so a gift opened meanwhile shows as opened, while the order stays that of the
    // screen: a list of 5, 3, 8 against a store of 3, 5, 9 keeps 5, 3.
    const auto found =
        std::ranges::lower_bound(stored, gift->id, {}, [](const auto& s) { return s->id; });
    if (found != stored.end() && (*found)->id == gift->id) kept.push_back(*found);
  }
  Records<proto::UserUnionGift> fresh;
  for (const auto& gift : stored) {
    if (std::ranges::none_of(_tempUnionGifts, [&](const auto& s) { return s->id == gift->id; })) {
      fresh.push_back(gift);
    }
  }
  if (!fresh.empty()) {
    // In that example 9 is new and joins a second later. Until then it is still missing from the
    // list, so another refresh finds it again and replacing newGifts_ loses nothing.
    newGifts_ = std::move(fresh);
    toolkit::Timers::Add(1, 1, {this, &UnionGiftView::AddNewGift});
  }
  _tempUnionGifts = std::move(kept);
  UI->emptyTip.SetVisible(_tempUnionGifts.empty());
  InitListData();
  SetGiftExp();
  SetBigGift();
}

// Gifts that came while the screen was open go on top, in the store's order.
void UnionGiftView::AddNewGift() {
  _tempUnionGifts.insert(_tempUnionGifts.begin(), newGifts_.begin(), newGifts_.end());
  // Emptied so that a second run cannot insert the same gifts twice. The refresh that follows
  // drops those that left the store during the wait.
  newGifts_.clear();
  RefreshData();
}

}  // namespace torvane::union_

/*
 * Shows one prisoner and sends his captor's commands, with two further windows for the ransom and
 * the locked figure. Each window takes the prisoner's uid from its arguments in BeforeData and
 * looks the record up in the shared Data store. A command changes nothing locally: the screen
 * follows when the store reports a PRISONERS change, and the same report closes the windows once
 * the uid is no longer found. The name, level and figure come from a separate request, so they
 * arrive later than the state and the ransom.
 */
#include "kingdom/captive_detail_view.h"

#include <algorithm>

#include "base/enum.h"
#include "base/format.h"
#include "base/registry.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "proto/account.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::kingdom {
namespace {

using State = proto::Prisoner::PrisonerState;

// Asks the page that is showing, not the record, so SetPrisoner must have selected the page first.
// The page "else" is left out because it has no countdown.
bool Timed(const toolkit::Controller& page) {
  return page.Is("escapewait") || page.Is("killwait") || page.Is("couldkill") ||
         page.Is("poisoning");
}

}  // namespace

// The detail.

void CaptiveDetailView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("prison", "img_prison_detail"));
  UI->cageHero.backImg.SetIcon(UIUitls::LoadJpg("prison", "back_inprison"));
  UI->cageHero.cageImg.SetIcon(UIUitls::LoadJpg("prison", "img_cage"));
  // Read before anything else needs it: SetData looks up the record by this uid and LoadUserInfo
  // sends it.
  uid_ = ReadArgs<Args>().prisonerUid;
  UI->crystalIcon.InitWithRid(Config::ResourceIds().CrystalId);
}

// Also runs on each PRISONERS change that still finds the prisoner, so every such change requests
// the user info again. If the record is missing, the request goes out all the same, since it needs
// just the uid.
void CaptiveDetailView::SetData() {
  record_ = Data::PrisonerByUid(uid_);
  SetPrisoner();
  LoadUserInfo();
}

void CaptiveDetailView::SetPrisoner() {
  if (!record_) return;
  UI->ransomCount.SetText(GameUtils::FormatNumber(record_->ransom));
  switch (record_->prisonerState) {
    case State::PRISONER_STATE_KILL_WAIT:
      UI->stateShow.Select("killwait");
      break;
    case State::PRISONER_STATE_ESCAPE_WAIT:
      UI->stateShow.Select("escapewait");
      break;
    case State::PRISONER_STATE_COULD_KILL:
      UI->stateShow.Select("couldkill");
      break;
    case State::PRISONER_STATE_POISONING:
      UI->stateShow.Select("poisoning");
      break;
    // A state without a page of its own lands here and is shown by its enum name. A state newly
    // added to the protocol therefore appears as text, without a countdown, until it gets a case.
    default:
      UI->stateShow.Select("else");
      UI->stateLabel.SetText(EnumName(record_->prisonerState));
  }
  // Fills the bar at once instead of leaving old values until the next tick. It has to follow the
  // Select calls, because Timed reads the page they set.
  TimeProgress();
}

void CaptiveDetailView::LoadUserInfo() {
  // The reply comes later. Until then card_ is null, and the buttons for the figure and the mail
  // do nothing.
  HandleProcess<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = uid_},
      [this](const proto::LoadUserInfoResp& reply) { SetUserInfo(reply.userInfo); });
}

void CaptiveDetailView::SetUserInfo(const Ptr<proto::UserInfo>& card) {
  if (!card) return;
  card_ = card;
  UI->cageHero.heroModel.InitWithHid(card->leader, /*play=*/true);
  UI->cageHero.heroModel.AdjustTransformInPrison();
  UI->prisonerLevel.SetText(GameUtils::FormatLevel(card->level));
  // The names are free text, so markup characters in them are escaped to be shown as they are and
  // not read as formatting.
  UI->prisonerName.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(card->userKingdom, card->unionTag, card->userName)));
}

void CaptiveDetailView::TimeProgress() {
  if (!record_ || !Timed(UI->stateShow)) return;
  // Held at 0 once the end has passed, so the label shows no negative time and the bar stops at
  // 100.
  const int left = std::max(0, record_->stateEndTime - GameUtils::NowUTC());
  // With a start of 1000, an end of 1600 and the time now 1150, left is 450 and duration 600,
  // which gives 150 * 100.0 / 600 = 25 percent. The 100.0 keeps the division from dropping the
  // fraction.
  const int duration = record_->stateEndTime - record_->stateStartTime;
  // A state that ends as it begins is over at once.
  const double percent = duration > 0 ? (duration - left) * 100.0 / duration : 100;
  UI->waitingPb.SetProgress(percent, 100);
  UI->leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void CaptiveDetailView::HandleDataChange(DataType type) {
  if (type != DataType::PRISONERS) return IView::HandleDataChange(type);
  // At once: a prisoner who has left closes whatever of his is on top.
  if (Data::PrisonerByUid(uid_)) {
    SetData();
  } else {
    // UseGoodsView is in the list because Kill opens it for this prisoner, and its action would
    // otherwise be offered for someone who has left.
    CloseIfCurrent({ViewId::CaptiveDetailView, ViewId::SetRansomView, ViewId::LockFigureView,
                    ViewId::UseGoodsView});
  }
}

// The state decides the route. While he waits for execution or is being poisoned, an item is
// needed and the command carries kImmediately true. Once he could be killed, the command goes out
// directly with false. In other states, such as waiting to escape, the tap has no effect.
void CaptiveDetailView::Kill() {
  if (!record_) return;
  // A highest level of 0 is taken to mean that there is no altar, and this is checked before the
  // state.
  if (BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().AltarId) == 0) {
    return Tips(MessageKey::CaptiveDetail_noAlter, TIPSICON::ALERT);
  }
  // Copied so that the action of the item window holds the number alone and does not reach into
  // this view, which may have closed by the time it runs.
  const int64_t uid = uid_;
  const State state = record_->prisonerState;
  if (state == State::PRISONER_STATE_KILL_WAIT || state == State::PRISONER_STATE_POISONING) {
    OpenWindow(ViewId::UseGoodsView,
               {{kTargetId, Config::GoodsIds().CompleteKillGoodsId},
                {kAction, Action{RunOwner(), [uid] {
                                   SendCommand(CommandType::KILL_PRISONER,
                                               {{kPrisonerUid, uid}, {kImmediately, true}});
                                 }}}});
  } else if (state == State::PRISONER_STATE_COULD_KILL) {
    SendCommand(CommandType::KILL_PRISONER, {{kPrisonerUid, uid}, {kImmediately, false}});
  }
}

void CaptiveDetailView::Handle() {
  UI->ransomButton.onClick.Set(
      this, [this] { OpenWindow(ViewId::SetRansomView, {{kPrisonerUid, uid_}}); });
  UI->killButton.onClick.Set(this, &CaptiveDetailView::Kill);
  UI->releaseButton.onClick.Set(this, [this] {
    const int64_t uid = uid_;
    Confirm(MessageKey::CaptiveDetail_release,
            {this, [uid] { SendCommand(CommandType::RELEASE_PRISONER, {{kPrisonerUid, uid}}); }});
  });
  UI->lockHeadButton.onClick.Set(this, [this] {
    // The figure now locked is known only from the user info, and LockFigureView needs it to tell
    // a change from the present choice.
    if (!card_) return;
    OpenWindow(ViewId::LockFigureView,
               {{kPrisonerUid, uid_}, {kLockedFigure, card_->lockedFigure}});
  });
  UI->emailButton.onClick.Set(this, [this] {
    if (card_) OpenFull(ViewId::WriteMailView, {{kName, card_->userName}});
  });
}

// The ransom.

void SetRansomView::BeforeData() {
  MusicUtils::SetButtonSound(UI->setButton, "charge_ransom");
  uid_ = ReadArgs<Args>().prisonerUid;
  const auto record = Data::PrisonerByUid(uid_);
  // A missing prisoner and a ransom not yet set both give 0, which SetData treats as a first
  // ransom.
  current_ = record ? record->ransom : 0;
  UI->originCrystalIcon.InitWithRid(Config::ResourceIds().CrystalId);
  UI->crystalIcon.InitWithRid(Config::ResourceIds().CrystalId);
}

void SetRansomView::SetData() {
  minimum_ = static_cast<int>(Config::Constants().MinRansom);
  // With a current ransom of 5000 and a minimum of 100, the page is "raise" and the field starts
  // at 5000. With 0 the page is "set" and the field starts at 100. The minimum passed to the field
  // is the same in both cases, not the current ransom.
  const bool raise = current_ >= 1;
  UI->stateShow.Select(raise ? "raise" : "set");
  if (raise) UI->originLabel.SetText(GameUtils::FormatNumber(current_));
  UI->ransomInput.Init(kMaxRansom, raise ? current_ : minimum_, minimum_, {}, 0);
  UI->ransomTaxTip.SetText(
      LocaleText(LocaleKey::SetRansom_tax, GameUtils::FormatThousandNumber(minimum_),
                 GameUtils::FormatPercent(ToText(Config::Constants().RansomTax, "##0.##"))));
}

void SetRansomView::Handle() {
  Watch({DataType::PRISONERS}, &SetRansomView::CheckPrisoner);
  UI->setButton.onClick.Set(this, [this] {
    // The number is read once, at the tap, and copied into send. What the confirmation names is
    // then what is sent, even if the field changes meanwhile.
    const int value = UI->ransomInput.Number();
    const int64_t uid = uid_;
    const auto send = [uid, value] {
      SendCommand(CommandType::SET_RANSOM, {{kPrisonerUid, uid}, {kCrystal, value}});
    };
    // A value below 1 goes out without the question, which speaks of an amount and its tax.
    if (value < 1) return send();
    Confirm(MessageKey::SetRansom_confirm, {this, send}, {}, GameUtils::FormatThousandNumber(value),
            GameUtils::FormatPercent(ToText(Config::Constants().RansomTax, "##0.##")));
  });
  UI->cancelButton.onClick.Set(this, [this] { CloseMySelf(); });
}

// This window watches the store itself, so its closing does not depend on the detail screen.
void SetRansomView::CheckPrisoner() {
  if (!Data::PrisonerByUid(uid_)) CloseIfCurrent({ViewId::SetRansomView});
}

// The figure.

void LockFigureView::BeforeData() {
  const auto args = ReadArgs<Args>();
  uid_ = args.prisonerUid;
  initial_ = args.lockedFigure;
  // The renderer has to be in place before SetData gives the list its number of rows.
  UI->figureList.SetRenderer<UILockFigureItem>(this, &LockFigureView::RenderFigureListItem);
  // The handler relies on the fid that the renderer wrote into the row. The ClickItem call in
  // SetData takes this same path, so a preselected figure goes through Select like a tapped one.
  UI->figureList.OnClickItem<UILockFigureItem>(
      this, [this](int, UILockFigureItem& item) { Select(item.fid); });
}

void LockFigureView::SetData() {
  const std::string& goods = Config::GoodsIds().LockPrisonerFigureGoodsId;
  UI->goodsIcon.InitWithGid(goods);
  UI->useIcon.InitWithGid(goods);
  GoodsOwn();
  UI->useLabel.SetText("0");
  figures_ = Config::LockedUserFigureHash().Keys();
  UI->figureList.SetNumItems(figures_.size());
  // If the locked figure is no longer in the table, nothing is preselected: selected_ stays empty
  // and the use button asks for a choice.
  if (!figures_.empty() && !initial_.empty()) {
    const auto found = std::ranges::find(figures_, initial_);
    if (found != figures_.end())
      UI->figureList.ClickItem(static_cast<int>(found - figures_.begin()));
  }
}

void LockFigureView::RenderFigureListItem(int index, UILockFigureItem& item) {
  item.fid = figures_.at(index);
  item.icon.InitWithLockFigure(item.fid);
}

// The label is the number of items the choice will cost. If A is locked, tapping B shows 1, and
// tapping A again shows 0.
void LockFigureView::Select(const std::string& fid) {
  selected_ = fid;
  UI->useLabel.SetText(selected_ != initial_ ? "1" : "0");
}

void LockFigureView::GoodsOwn() {
  const int own = UICommon::GetGoodsOwnCount(Config::GoodsIds().LockPrisonerFigureGoodsId);
  if (own < shownOwn_) return;
  shownOwn_ = own;
  UI->ownLabel.SetText(LocaleText(LocaleKey::Common_have, GameUtils::FormatNumber(own)));
}

void LockFigureView::CheckPrisoner() {
  if (!Data::PrisonerByUid(uid_)) CloseIfCurrent({ViewId::LockFigureView});
}

void LockFigureView::Handle() {
  Watch({DataType::GOODSS}, &LockFigureView::GoodsOwn);
  Watch({DataType::PRISONERS}, &LockFigureView::CheckPrisoner);
  UI->useButton.onClick.Set(this, [this] {
    // This test must come before the next one. With no figure locked and none chosen, both texts
    // are empty and equal, and the window would close instead of asking for a choice.
    if (selected_.empty()) return Tips(MessageKey::LockFigure_choose, TIPSICON::ALERT);
    // Choosing the figure that is already locked needs no item and no command.
    if (selected_ == initial_) return CloseMySelf();
    SendCommand(CommandType::LOCK_PRISONER_FIGURE, {{kPrisonerUid, uid_}, {kFid, selected_}});
  });
}

}  // namespace torvane::kingdom

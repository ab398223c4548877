/*
 * Shows the alliance's management menu, its applications, its privilege table and the typed check
 * before disbanding. The screens read the shared store when they draw and change nothing in it
 * themselves: a press opens another view or sends a command, and a change of data draws the screen
 * again. In the menu the order matters, since visibility is settled first and the visible buttons
 * are then packed into rows. The applications screen also keeps the user cards it has fetched,
 * because the store's applications are matched to them by uid.
 */
#include "union/manage_view.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/user_info.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// The second argument says that the alliance concerned is the player's own, which holds for this
// whole menu. The member menu passes its sameUnion flag in the same place.
bool Holds(const std::string& pid) { return UnionCommon::CheckPrivilege(pid, true); }

// Read from the store on each call and not kept, so a handover of the leadership shows at the next
// draw.
bool IsLeader() { return Data::User()->unionPos == proto::User::UnionPos::UNION_POS_LEADER; }

}  // namespace

// The menu.

std::vector<DataType> UnionManageView::DataInterests() const {
  return {DataType::UNION_APPLYS, DataType::UNION, DataType::UNION_PRIVILEGES};
}

void UnionManageView::HandleDataChange(DataType type) {
  // A change in the applications touches the count on one button and no button's visibility, so
  // the layout is left alone. The other two types can change rank or privileges and need the full
  // SetData.
  if (type == DataType::UNION_APPLYS) {
    return RegisterDataHandler({this, &UnionManageView::RedDot4Btns});
  }
  SetData();
}

void UnionManageView::SetData() {
  // Leaving and disbanding exclude each other: a leader gets disband and transfer, any other
  // member gets leave. These must be set before SetButtonsCanTouch, which reads the visibility of
  // transfer and disband to decide whether the third block is shown.
  const bool leader = IsLeader();
  UI->disbandButton.SetVisible(leader);
  UI->transferButton.SetVisible(leader);
  UI->leaveButton.SetVisible(!leader);
  SetButtonsCanTouch();
  RedDot4Btns();
}

void UnionManageView::SetButtonsCanTouch() {
  const auto& ids = Config::UnionPrivilegeIds();
  UI->shareButton.SetVisible(Holds(ids.ShareUnionId));
  UI->applyButton.SetVisible(Holds(ids.ManageApplicationsId));
  UI->announceButton.SetVisible(Holds(ids.EditUnionAnnouncementId));
  UI->infoButton.SetVisible(Holds(ids.EditUnionIntroId));
  UI->recruitButton.SetVisible(Holds(ids.OpenRecruitmentAndApplicationsId));
  UI->LanguageButton.SetVisible(Holds(ids.ChooseUnionLanguageId));
  UI->changeTagButton.SetVisible(Holds(ids.EditUnionNameAndTagId));
  UI->badgeButton.SetVisible(Holds(ids.ChangeUnionFlagId));
  UI->kingdomButton.SetVisible(Holds(ids.CreateUnionCastleId));
  // A block with no visible button is hidden together with its heading. The test reads the
  // visibility set just above, so it has to come after those calls.
  const auto any = [](std::initializer_list<toolkit::Button*> buttons) {
    return std::ranges::any_of(buttons, [](const auto* button) { return button->IsVisible(); });
  };
  UI->line2BigGp.SetVisible(any({&UI->applyButton, &UI->announceButton, &UI->infoButton,
                                 &UI->recruitButton, &UI->LanguageButton}));
  UI->line3BigGp.SetVisible(any({&UI->changeTagButton, &UI->badgeButton, &UI->kingdomButton,
                                 &UI->transferButton, &UI->disbandButton}));
  // Comes last because the packing skips hidden buttons and so depends on the final visibility.
  PlaceButtons();
}

void UnionManageView::PlaceButtons() {
  constexpr float kColumn = 303, kRow = 70, kBelowHeading = 58, kBlockGap = 76;
  // The positions start from stdPos and from the current y of line2Gp, neither of which this
  // method shifts vertically or uses up. Running it again therefore gives the same layout and does
  // not drift.
  const float x0 = UI->stdPos.X(), width = UI->center.Width();
  // Placed from the left edge of the columns, and from their right edge right to left.
  const auto place = [&](toolkit::Widget& widget, float x, float y) {
    // Mirrors the x within center. With a width of 1000, a widget 200 wide meant for x 303 lands
    // at 1000 - 303 - 200 = 497.
    if (widget.IsMirrored()) x = width - x - widget.Width();
    widget.SetPosition({x, y});
  };
  // Lays the shown buttons of a block out three to a row from `top`, and gives the last one's y.
  const auto block = [&](std::initializer_list<toolkit::Button*> buttons, auto top) {
    // Stays empty when no button of the block is visible, which is how the caller learns that the
    // block takes no room.
    std::optional<float> last;
    int k = 0;
    for (toolkit::Button* button : buttons) {
      if (!button->IsVisible()) continue;
      // k counts visible buttons only, so a hidden one leaves no gap. The fifth visible button has
      // k = 4 and goes to row 1, column 1: 70 below the top and 303 right of x0.
      last = top(*button) + static_cast<float>(k / 3) * kRow;
      place(*button, x0 + static_cast<float>(k % 3) * kColumn, *last);
      ++k;
    }
    return last;
  };
  // This block has at most three buttons and so one row. Each keeps its own y, and only the x is
  // packed.
  block({&UI->shareButton, &UI->donateRankButton, &UI->leaveButton},
        [](const toolkit::Widget& button) { return button.Y(); });
  const float second = UI->line2Gp.Y();
  place(UI->line2Gp, x0, second);
  const auto last = block({&UI->applyButton, &UI->announceButton, &UI->infoButton,
                           &UI->recruitButton, &UI->LanguageButton},
                          [second](const toolkit::Widget&) { return second + kBelowHeading; });
  // With no second block the third's heading takes the second's place.
  const float third = last.value_or(second - kBlockGap) + kBlockGap;
  place(UI->line3Gp, x0, third);
  block({&UI->changeTagButton, &UI->badgeButton, &UI->kingdomButton, &UI->transferButton,
         &UI->disbandButton},
        [third](const toolkit::Widget&) { return third + kBelowHeading; });
}

void UnionManageView::RedDot4Btns() {
  // Without the privilege the apply button is hidden, so there is no count to put on it.
  if (!Holds(Config::UnionPrivilegeIds().ManageApplicationsId)) return;
  Badge(UI->applyButton, static_cast<int>(Data::UnionApplys().size()));
}

void UnionManageView::Handle() {
  RegisterOpenWindow(UI->shareButton, ViewId::UnionShareView);
  RegisterOpenWindow(UI->donateRankButton, ViewId::DonateRankView);
  // Leaving takes a confirmation first; the command is sent from the confirmed action, not from
  // the press.
  UI->leaveButton.onClick.Set(this, [this] {
    Confirm(MessageKey::UnionManage_leave,
            Action{this, [] { SendCommand(CommandType::LEAVE_UNION); }});
  });
  RegisterOpenFull(UI->detailButton, ViewId::UnionPrivilegeView);
  RegisterOpenWindow(UI->applyButton, ViewId::UnionApplyView);
  RegisterOpenWindow(UI->announceButton, ViewId::ChangeWordsView, {{kType, "announcement"}});
  RegisterOpenWindow(UI->infoButton, ViewId::ChangeWordsView, {{kType, "intro"}});
  RegisterOpenWindow(UI->recruitButton, ViewId::RecruitSettingView);
  // Uses a lambda instead of RegisterOpenWindow so that the language is read at the press.
  // Parameters given at registration would be evaluated once, while Handle runs, and would go
  // stale after a change. The badge button does the same with the flag.
  UI->LanguageButton.onClick.Set(
      this, [] { OpenWindow(ViewId::LanguageChooseView, {{kLanguage, Data::Union()->language}}); });
  RegisterOpenWindow(UI->changeTagButton, ViewId::ChangeNameTagView);
  UI->badgeButton.onClick.Set(
      this, [] { OpenWindow(ViewId::DesignBadgeView, {{kUnionFlag, Data::Union()->flag}}); });
  UI->kingdomButton.onClick.Set(this, &UnionManageView::MoveKingdom);
  RegisterOpenWindow(UI->transferButton, ViewId::CommonMemberView, {{kType, "transfer"}});
  // The command travels as the kYes action and runs after DismissAlertView has accepted the typed
  // word.
  UI->disbandButton.onClick.Set(this, [this] {
    OpenWindow(ViewId::DismissAlertView,
               {{kYes, Action{this, [] { SendCommand(CommandType::DISBAND_UNION); }}}});
  });
}

void UnionManageView::MoveKingdom() {
  const std::string mine = Data::User()->kingdom;
  const std::string theirs = Data::Union()->kingdom;
  // A move to the kingdom the alliance is already in is turned down with an alert, and no command
  // is sent. Otherwise the target is the player's own kingdom, which is the one the confirmation
  // names.
  if (mine == theirs) {
    return static_cast<void>(Alert(MessageKey::UnionManage_transferUnionTip, {}, "#" + theirs));
  }
  Confirm(MessageKey::UnionManage_transferUnionConfirm,
          Action{this, [] { SendCommand(CommandType::TRANSFER_UNION); }}, {}, "#" + mine);
}

// The applications.

void UIApplyItem::InitWithApply(int64_t applyId, const Ptr<proto::UserInfo>& userInfo) {
  if (const auto application = Data::UnionApplyById(applyId)) {
    timeLabel.SetText(GameUtils::FormatPastTime(application->time));
  }
  if (userInfo) {
    player.InitWithUserRole(*userInfo);
    userNameLabel.SetText(toolkit::EscapeMarkup(
        GameUtils::UserNameInfo(userInfo->userKingdom, "", userInfo->userName)));
    powerLabel.SetText(GameUtils::FormatThousandNumber(userInfo->power));
    killPowerLabel.SetText(GameUtils::FormatThousandNumber(userInfo->troopsKilled));
  } else {
    // A pooled row shows nobody else's card until this applicant's comes.
    player.InitEmpty();
    userNameLabel.SetText("");
    powerLabel.SetText("");
    killPowerLabel.SetText("");
  }
  // The id is captured by value, so the command names the application this row was filled with.
  // Filling the row again has to set both handlers again.
  acceptButton.onClick.Set(
      this, [applyId] { SendCommand(CommandType::ACCEPT_APPLICATION, {{kApplyId, applyId}}); });
  refuseButton.onClick.Set(
      this, [applyId] { SendCommand(CommandType::REFUSE_APPLICATION, {{kApplyId, applyId}}); });
}

void UnionApplyView::BeforeData() {
  // Cards from an earlier opening are dropped, so names and power are fetched afresh.
  _applyUserInfos.clear();
  UI->applyList.SetRenderer<UIApplyItem>(this, [this](int index, UIApplyItem& row) {
    const auto& application = Data::UnionApplys().at(index);
    row.InitWithApply(application->id, FindUserInfo(application->uid));
  });
}

void UnionApplyView::SetData() {
  // Asks the server only for applicants whose card is not held yet, and sends nothing when all are
  // known. The list is drawn at once with blank cards where needed, and again when the reply
  // brings them.
  proto::LoadUsersInfoReq request;
  for (const auto& application : Data::UnionApplys()) {
    if (!FindUserInfo(application->uid)) request.searchUids.push_back(application->uid);
  }
  if (!request.searchUids.empty()) {
    HandleProcess<proto::LoadUsersInfoResp>(MsgId::ID_LOAD_USERS_INFO, request,
                                            [this](const proto::LoadUsersInfoResp& reply) {
                                              // An empty reply adds no card, so drawing again
                                              // would change nothing.
                                              if (reply.userInfos.empty()) return;
                                              for (const auto& card : reply.userInfos) {
                                                _applyUserInfos.push_back(card);
                                              }
                                              SetUnionApplys();
                                            });
  }
  SetUnionApplys();
}

void UnionApplyView::SetUnionApplys() {
  const int count = static_cast<int>(Data::UnionApplys().size());
  UI->applyList.SetNumItems(count);
  UI->applyCountLabel.SetText(GameUtils::FormatThousandNumber(count));
  UI->emptyCom.SetVisible(count == 0);
}

Ptr<proto::UserInfo> UnionApplyView::FindUserInfo(int64_t uid) const {
  // A linear search by uid that gives null for an unknown applicant. InitWithApply takes that null
  // as the sign to show a blank card.
  const auto found =
      std::ranges::find(_applyUserInfos, uid, [](const auto& card) { return card->uid; });
  return found == _applyUserInfos.end() ? nullptr : *found;
}

// The privileges.

void UnionPrivilegeView::SetData() {
  auto& list = UI->privilegeList;
  // The table is rebuilt from nothing on each draw, so the old rows must go first or the new ones
  // would be appended below them.
  list.RemoveChildrenToPool();
  std::vector<std::string> ids = Config::UnionPrivilegeHash().Keys();
  std::ranges::sort(ids);  // As text: "10" before "2".
  for (const auto& pid : ids) list.AddRow<UIPrivilegeItem>().InitWithPrivilege(pid);
}

void UIPrivilegeItem::InitWithPrivilege(const std::string& pid) {
  const auto privilege = Config::UnionPrivilegeHash().Find(pid);
  if (!privilege) return;
  pid_ = pid;
  // The index in this array is the alliance position, 0 to 5, that the box stands for. Clicked
  // relies on the same order when it turns a box back into a position.
  _checkButtons = {&check0, &check1, &check2, &check3, &check4, &check5};
  // All boxes start hidden, and only positions with a configuration row are shown again, so a
  // reused row keeps no box from its previous privilege.
  for (toolkit::Button* box : _checkButtons) box->SetVisible(false);
  SetText(privilege->Name);
  const auto& rows = Config::UnionPrivilegePosHashList()[pid];
  const bool own = Data::UnionPrivilegeByPid(pid) != nullptr;
  const bool leader = IsLeader();
  for (const auto& row : rows) {
    const int pos = row->UnionPos;
    // A position outside the six boxes is skipped, which keeps the array access below in range.
    if (pos < 0 || pos >= static_cast<int>(_checkButtons.size())) continue;
    toolkit::Button& box = *_checkButtons[pos];
    box.SetVisible(true);
    // With no stored record for this privilege, every configured position shows as ticked. Once a
    // record exists, FindInModifyUnionPos decides for each position.
    box.SetSelected(!own || UnionCommon::FindInModifyUnionPos(pid, pos));
    // Both conditions are needed to edit: the player leads the alliance and the row is marked
    // editable. Others see the same ticks, greyed and untouchable.
    const bool touchable = leader && row->Editable > 0;
    box.SetTouchable(touchable);
    box.SetGrayed(!leader || row->Editable < 1);
    if (touchable) box.onClick.Set(this, [this, &box] { Clicked(box); });
  }
}

int UIPrivilegeItem::FindButtonIndex(const toolkit::Button& button) const {
  for (size_t i = 0; i < _checkButtons.size(); ++i) {
    // Compares widget names rather than addresses, and skips entries that InitWithPrivilege has
    // not filled yet. A button outside the row gives -1, on which Clicked sends nothing.
    if (_checkButtons[i] && _checkButtons[i]->Name() == button.Name()) return static_cast<int>(i);
  }
  return -1;
}

void UIPrivilegeItem::Clicked(toolkit::Button& box) {
  const int pos = FindButtonIndex(box);
  if (pos < 0) return;
  // Sends the state the box has when the handler runs, along with the privilege and the position.
  SendCommand(CommandType::EDIT_UNION_PRIVILEGE,
              {{kPid, pid_}, {kUnionPos, pos}, {kSelected, box.IsSelected()}});
}

// Disbanding.

void DismissAlertView::SetData() {
  yesAction = ViewParam.Get(kYes);
  noAction = ViewParam.Get(kNo);
}

void DismissAlertView::Handle() {
  UI->yesButton.onClick.Set(this, [this] {
    // Case does not matter, so "Delete" and "DELETE" pass, but the rest must match exactly:
    // "delete " with a trailing space is refused. A refused word marks the box and leaves the
    // window open.
    if (ToLower(UI->inputField.GetText()) != "delete") return UI->inputBox.ShowWrong();
    if (yesAction) yesAction();
  });
  // Focusing the field again clears the mark that a wrong word left.
  UI->inputField.onFocusIn.Add(this, [this] { UI->inputBox.InitState(); });
  UI->noButton.onClick.Set(this, [this] {
    // The action is optional, as the menu passes none for No; an empty one is skipped and the
    // window closes all the same.
    if (noAction) noAction();
    CloseCurrent();
  });
}

}  // namespace torvane::union_

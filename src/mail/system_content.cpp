/*
 * Fills the page of a system mail from the server's reply and the mail's outline, then wires its
 * buttons. The outline is copied first, because the text template, the choice of button and the
 * group id are all read from that copy. The reply's mail is kept as well, since the reward cells
 * read it whenever they are drawn. Clicks send a command or open a view, and the claimed or
 * accepted state is not changed here.
 */
#include "mail/system_content.h"

#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "mail/param_keys.h"
#include "platform/links.h"
#include "rules/mail_common.h"
#include "ui/extend_fun.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::mail {

void UISystemContent::InitData(const proto::GetMailContentResp& reply,
                               const proto::OutlineMail& outline) {
  ExtendFun::SuitTitle(checkUnionBtn);
  ExtendFun::SuitTitle(acceptButton);
  // The component can be filled again for another mail, which would otherwise open at the previous
  // one's scroll position.
  GetScrollPane().ScrollToStart();
  outLineMail = outline;
  InitContent(reply);
}

void UISystemContent::InitContent(const proto::GetMailContentResp& reply) {
  // A reply without the mail shows an empty one.
  content = reply.systemMail.empty() || !reply.systemMail.front() ? MakePtr<proto::SystemMail>()
                                                                  : reply.systemMail.front();
  ContentTxt.SetText(MailCommon::SystemMailText(outLineMail.mailTypeId, content->content));
  ContentTxt.SetAlign(IsZhongdong() ? toolkit::Align::Right : toolkit::Align::Left);
  ContentTxt.onClickLink.Set(this, &UISystemContent::OpenLink);

  // Both start hidden and at most one is shown below, so no button stays from a mail shown
  // earlier.
  eventMoreButton.SetVisible(false);
  claimBUtton.SetVisible(false);
  InitAwardList();

  const auto& ids = Config::SystemMailIds();
  const std::string& kind = outLineMail.mailTypeId;
  // The order of the tests decides: a mail with inviteUnionId 42 shows the invitation even if
  // hasUnGetAward is set, and the claim button then stays hidden.
  if (content->inviteUnionId >= 1) {
    AwardState.Select("unionInvite");
  } else if (kind == ids.PersonalEventAwardId || kind == ids.PersonalEventRankAwardId ||
             kind == ids.UnionEventAwardId || kind == ids.UnionEventRankAwardId) {
    // Event mails offer the way to the events view in place of a claim, whatever hasUnGetAward
    // says.
    AwardState.Select("BeClaimed");
    eventMoreButton.SetVisible(true);
  } else if (outLineMail.hasUnGetAward) {
    AwardState.Select("ToClaim");
    claimBUtton.SetVisible(true);
  } else {
    AwardState.Select("BeClaimed");
  }
  // A unionId of 0 means that the player is in no alliance; only then can an invitation be
  // accepted.
  const bool free = Data::User()->unionId == 0;
  acceptButton.SetTouchable(free);
  acceptButton.SetGrayed(!free);

  // The ids are copied into the handlers, which run long after the reply passed to this method may
  // be gone.
  const int64_t groupId = outLineMail.groupId;
  const int64_t unionId = content->inviteUnionId;
  claimBUtton.onClick.Set(this, [groupId](toolkit::EventContext& event) {
    event.StopPropagation();
    SendCommand(CommandType::READ_MAIL_AND_GET_REWARD, {{kGroupIds, {groupId}}});
  });
  acceptButton.onClick.Set(this, [groupId](toolkit::EventContext& event) {
    event.StopPropagation();
    SendCommand(CommandType::ACCEPT_INVITE, {{kMailId, groupId}});
  });
  checkUnionBtn.onClick.Set(this, [unionId](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}});
  });
  eventMoreButton.onClick.Set(this, [] { OpenFull(ViewId::ActivityView); });
}

void UISystemContent::InitAwardList() {
  if (content->awards.empty()) {
    // The list is emptied as well as hidden, because cells left from an earlier mail would index
    // into awards that are now empty.
    rewardList.SetNumItems(0);
    rewardGp.SetVisible(false);
    return;
  }
  rewardGp.SetVisible(true);
  // Set before the count, so that the cells requested by SetNumItems are drawn with this mail's
  // awards.
  rewardList.SetRenderer<UISysRewardItem>(this, [this](int index, UISysRewardItem& cell) {
    const auto& thing = content->awards[index];
    cell.thingId = thing->tid;
    cell.rewardIcon.InitWithTid(thing->tid);
    if (Config::ResourceHash().Contains(thing->tid)) cell.rewardIcon.SetNoBorder();
    cell.num.SetText("×" + GameUtils::FormatNumber(thing->number));
    ShowThingInfoOnTap(cell, thing->tid);
  });
  rewardList.SetNumItems(content->awards.size());
}

// Only the web opens from a mail: the link's address is the server's, never run as a command.
void UISystemContent::OpenLink(toolkit::EventContext& event) {
  event.StopPropagation();
  Inst<platform::Links>().Open(event.link);
}

}  // namespace torvane::mail

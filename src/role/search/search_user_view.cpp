/*
 * Finds players by name and lists them. A tap on the search button checks the keyword and sends
 * the request; the reply replaces results_, and the list then draws its rows from it by index.
 */
#include "role/search/search_user_view.h"

#include "base/log.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "proto/account.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::role {
namespace {

// Shorter keywords would match half the kingdom.
constexpr int kShortestKeyword = 3;

}  // namespace

void UIUserInfoItem::InitWithData(const Ptr<proto::UserInfo>& info) {
  playerIcon.InitWithUserRole(*info);
  // A player without an alliance is shown by the bare name, others with kingdom and tag. The
  // escape goes round the finished text, so a tag cannot act as markup either.
  nameTxt.SetText(toolkit::EscapeMarkup(
      info->unionTag.empty()
          ? info->userName
          : GameUtils::UserNameInfo(info->userKingdom, info->unionTag, info->userName)));
  powerTxt.SetText(GameUtils::FormatThousandNumber(info->power));
  killTxt.SetText(GameUtils::FormatThousandNumber(info->troopsKilled));
  // Copied, so the click does not depend on the record; Set puts the new row's handler in place of
  // the old one when an item is reused.
  const int64_t uid = info->uid;
  checkButton.onClick.Set(this, [uid] { OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}}); });
}

void SearchUserView::BeforeData() {
  UI->userList.SetRenderer<UIUserInfoItem>(
      this, [this](int row, UIUserInfoItem& item) { item.InitWithData(results_[row]); });
}

void SearchUserView::Handle() {
  UI->searchButton.onClick.Set(this, [this] {
    if (Utf16Length(UI->keywordInput.GetText()) < kShortestKeyword) {
      return LogDebug("输入内容少于3个字符");
    }
    DoSearchUsers();
  });
}

void SearchUserView::DoSearchUsers() {
  HandleProcess<proto::LoadUsersInfoResp>(
      MsgId::ID_SEARCH_USER, proto::SearchUserReq{.name = Trim(UI->keywordInput.GetText())},
      [this](const proto::LoadUsersInfoResp& reply) {
        // Must come before SetNumItems, whose renderer indexes results_.
        results_ = reply.userInfos;
        SetSearchUsers();
      });
}

void SearchUserView::SetSearchUsers() {
  UI->userList.SetNumItems(results_.size());
  UI->emptyCom.SetVisible(results_.empty());
}

}  // namespace torvane::role

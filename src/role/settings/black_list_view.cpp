/*
 * Joins the stored blacklist entries with the players' cards that the server sends, and shows one
 * row for each pair. SetData asks for the cards of all blocked uids, and Pair matches the reply
 * with the blacklist as it stands when the reply arrives. The result goes into two parallel lists,
 * which the row renderer reads by the same index. A row's button lifts the block by the entry's
 * id, not by the player's uid.
 */
#include "role/settings/black_list_view.h"

#include <algorithm>

#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/user_records.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"

namespace torvane::settings {

void UIBlackListItem::InitData(int64_t blackId, const proto::UserInfo& card) {
  playerIcon.InitWithUserRole(card);
  nameTxt.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(card.userKingdom, card.unionTag, card.userName)));
  // Copied for the handler: the click comes later, and infoList, where `card` lives, is refilled
  // by each reply.
  const std::string name = card.userName;
  unlockButton.onClick.Set(this, [blackId, name](toolkit::EventContext& event) {
    event.StopPropagation();
    SendCommand(CommandType::OUT_BLACK_LIST, {{kBlackId, blackId}, {kUserName, name}});
  });
}

std::vector<std::pair<int64_t, proto::UserInfo>> BlackListInfoView::Pair(
    const std::vector<Ptr<proto::UserInfo>>& cards) {
  std::vector<std::pair<int64_t, proto::UserInfo>> pairs;
  std::vector<int64_t> paired;
  for (const auto& card : cards) {
    if (!card) continue;
    for (const auto& entry : Data::UserBlacklists()) {
      // Two entries for one uid both pair with its first card; a second card with that uid then
      // finds them taken and adds no row.
      if (entry->targetUid != card->uid || std::ranges::find(paired, entry->id) != paired.end())
        continue;
      paired.push_back(entry->id);
      pairs.emplace_back(entry->id, *card);
    }
  }
  return pairs;
}

void BlackListInfoView::BeforeData() {
  ReadArgs<Args>();
  blackIdList.clear();
  infoList.clear();
}

void BlackListInfoView::SetData() {
  proto::LoadUsersInfoReq request{.isFaraway = false};
  for (const auto& entry : Data::UserBlacklists()) request.searchUids.push_back(entry->targetUid);
  HandleProcess<proto::LoadUsersInfoResp>(
      MsgId::ID_LOAD_USERS_INFO, request, [this](const proto::LoadUsersInfoResp& reply) {
        blackIdList.clear();
        infoList.clear();
        for (auto& [id, card] : Pair(reply.userInfos)) {
          blackIdList.push_back(id);
          infoList.push_back(std::move(card));
        }
        UI->blackList.SetRenderer<UIBlackListItem>(this, [this](int i, UIBlackListItem& row) {
          row.InitData(blackIdList.at(i), infoList.at(i));
        });
        // Set after both lists are filled, since the renderer indexes them with at().
        UI->blackList.SetNumItems(infoList.size());
        UI->emptyTip.SetVisible(infoList.empty());
      });
}

}  // namespace torvane::settings

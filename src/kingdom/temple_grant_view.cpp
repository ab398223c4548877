/*
 * Lists a temple's gifts with what is left of each, and shows who has received one. BeforeData
 * reads the arguments and settles the player's privilege, SetData draws the rows from the
 * configuration, and LoadLargess asks the server for the recipients and draws the rows again. Each
 * row works out its stock from the recipients it is handed, and its name button passes that same
 * record to the recipients' window, which makes no request of its own.
 */
#include "kingdom/temple_grant_view.h"

#include <algorithm>

#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/bag_common.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::kingdom {

std::vector<Ptr<const config::LargessGoods>> TempleGifts(const std::string& tid) {
  std::vector<Ptr<const config::LargessGoods>> gifts;
  for (const auto& row : Config::LargessGoodsHash()) {
    // An empty owner marks a gift that belongs to every temple.
    if (row->OwnerTemple.empty() || row->OwnerTemple == tid) gifts.push_back(row);
  }
  std::ranges::stable_sort(gifts, [](const auto& a, const auto& b) { return a->Id < b->Id; });
  return gifts;
}

// A gift.

void UITempleGrantItem::Init(const config::LargessGoods& gift, bool privilege,
                             const Ptr<proto::LargessInfo>& info, bool inProtected) {
  const auto goods = Config::GoodsHash().Find(gift.Id);
  if (!goods) return;
  gid = gift.Id;
  goodsIcon.InitWithGid(gift.Id);
  SetText(goods->Name);
  descLabel.SetText(goods->Description);
  const int given = info ? static_cast<int>(info->simpleUserInfos.size()) : 0;
  // Each recipient has used up one: a gift of 5 with 2 recipients leaves 3. The floor of 0 covers
  // a list longer than the configured number.
  const int left = std::max(0, gift.Number - given);
  ownLabel.SetText(LocaleText(LocaleKey::Common_have, GameUtils::FormatNumber(left)));
  canGrant.Select(left > 0 && privilege);
  const bool chest = BagCommon::GoodsIsChest(gift.Id);
  viewFlag.SetVisible(chest);
  // The handlers outlive this call, so they hold their own copy of the id rather than the
  // reference.
  const std::string id = gift.Id;
  goodsIcon.onClick.Set(this, [this, id] {
    if (viewFlag.IsVisible()) OpenWindow(ViewId::CheckChestView, {{kGid, id}});
  });
  grantButton.onClick.Set(this, [id, inProtected] {
    if (!inProtected) return Tips(MessageKey::Temple_notProtected, TIPSICON::ALERT);
    OpenFull(ViewId::MemberView, {{kType, "grant"}, {kGid, id}});
  });
  nameListBtn.onClick.Set(
      this, [info] { OpenWindow(ViewId::TempleGrantListView, {{kLargessInfo, info}}); });
}

// The gifts.

void TempleGrantView::BeforeData() {
  const auto args = ReadArgs<Args>();
  tid_ = args.tid;
  inProtected_ = args.inProtected;
  kingdom_ = args.kingdom;
  // The world capital answers to the emperor, any other temple to the king of the kingdom given in
  // the arguments.
  privilege_ = tid_ == Config::TempleIds().WorldCapitalTempleId
                   ? WorldCommon::CheckEmperorPrivilege()
                   : WorldCommon::CheckKingPrivilege(kingdom_);
  given_.clear();
  UI->rewardList.SetRenderer<UITempleGrantItem>(this, [this](int i, UITempleGrantItem& row) {
    const auto& gift = gifts_.at(i);
    const auto found = given_.find(gift->Id);
    row.Init(*gift, privilege_, found != given_.end() ? found->second : nullptr, inProtected_);
  });
}

void TempleGrantView::SetData() {
  gifts_ = TempleGifts(tid_);
  UI->rewardList.SetNumItems(gifts_.size());
  // The rows are already drawn with full stock by now; the reply corrects them.
  if (!gifts_.empty()) LoadLargess();
}

void TempleGrantView::LoadLargess() {
  HandleProcess<proto::LoadLargessInfoResp>(
      MsgId::ID_LOAD_LARGESS_INFO, proto::LoadLargessInfoReq{.kingdom = kingdom_, .tid = tid_},
      [this](const proto::LoadLargessInfoResp& reply) {
        given_.clear();
        for (const auto& info : reply.largessInfos) given_[info->gid] = info;
        UI->rewardList.SetNumItems(gifts_.size());
      });
}

void TempleGrantView::RefreshGrantData() { LoadLargess(); }

// The recipients.

void TempleGrantListView::SetData() {
  const auto info = ReadArgs<Args>().info;
  // A gift that nobody has received arrives here with a null record.
  if (!info || info->simpleUserInfos.empty()) {
    UI->typeControl.Select("none");
    UI->userNameList.SetNumItems(0);
    return;
  }
  UI->typeControl.Select("users");
  UI->userNameList.Show<UITempleGrantName>(
      this, info->simpleUserInfos, [](UITempleGrantName& row, const auto& user) {
        row.SetText(
            toolkit::EscapeMarkup(GameUtils::UserNameInfo("", user->unionTag, user->userName)));
      });
  int n = 0;
  for (UITempleGrantName* row : UI->userNameList.Rows<UITempleGrantName>()) {
    // Rows count from one for the eye: index 0 is odd, index 1 even.
    row->lineState.Select(n % 2 == 1 ? "even" : "odd");
    ++n;
  }
}

}  // namespace torvane::kingdom

/*
 * Shows an alliance's donors ranked by the day's, the week's or all points, one tab for each. A
 * change of tab runs Load, which empties the shared list of records and requests that tab's
 * ranking; the reply refills the list and Show sorts it and sets the row count. The renderer then
 * draws each row from the same list, so a rank is simply the place after sorting, plus one.
 */
#include "union/rank_view.h"

#include <algorithm>

#include "core/game_utils.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::union_ {
namespace {

// Any tab other than 0 or 1 counts as the total.
int64_t PointsOf(const proto::DonationRankUserInfo& member, int tab) {
  switch (tab) {
    case 0:
      return member.dayPoint;
    case 1:
      return member.weekPoint;
    default:
      return member.totalPoint;
  }
}

}  // namespace

// Without a member the row keeps whatever it showed before. Rank 3 selects page "3" and hides the
// number; rank 4 selects "hide" and shows 4.
void UIRankItem::InitWithRank(int rank, int tab, const Ptr<proto::DonationRankUserInfo>& member) {
  if (!member) return;
  const bool top = rank >= 1 && rank <= 3;
  rankIcon.SetVisible(top);
  rankLabel.SetVisible(!top);
  rankState.Select(top ? ToText(rank) : "hide");
  if (!top) rankLabel.SetText(GameUtils::FormatThousandNumber(rank));
  leaderIcon.InitWithUserRole(*member);
  // Names are free text, so markup characters in them must be escaped to appear literally.
  userNameLabel.SetText(toolkit::EscapeMarkup(member->userName));
  positionIcon.InitWithUnionPos(member->unionPos, member->unionOfficer);
  if (tab >= 0 && tab <= 2)
    basisLabel.SetText(GameUtils::FormatThousandNumber(PointsOf(*member, tab)));
  // The uid is copied, so the click does not depend on the record, which the next Load drops.
  leaderIcon.onClick.Set(
      this, [uid = member->uid] { OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}}); });
}

void DonateRankView::BeforeData() {
  // Must follow the tabs' index order, as Load compares these places with the selected index.
  _typeTabs = {&UI->n2, &UI->n3, &UI->n4};
  UI->rankList.SetRenderer<UIRankItem>(this, [this](int index, UIRankItem& row) {
    // Load empties the records without resetting the row count, so an index may have no record for
    // a while.
    if (index < std::ssize(_tempDonationRankUserInfos)) {
      row.InitWithRank(index + 1, UI->tabControl.SelectedIndex(),
                       _tempDonationRankUserInfos[index]);
    }
  });
}

void DonateRankView::Load() {
  const int tab = UI->tabControl.SelectedIndex();
  for (int i = 0; i < std::ssize(_typeTabs); ++i) {
    if (const auto title = _typeTabs[i]->TitleField()) title->SetFontSize(i == tab ? 24 : 22);
  }
  _tempDonationRankUserInfos.clear();
  // The tab index is used directly as the RankType, so the two orders must agree.
  const auto type = static_cast<RankType>(tab);
  HandleProcess<proto::LoadDonationRankResp>(
      MsgId::ID_LOAD_DONATION_RANK, proto::LoadDonationRankReq{.rankType = type},
      [this, type](const proto::LoadDonationRankResp& reply) {
        // The ranking of a tab left meanwhile is not this one's; and the repeat guard dropped the
        // request of the tab now selected, so it is asked for again.
        if (static_cast<RankType>(UI->tabControl.SelectedIndex()) != type) return Load();
        _tempDonationRankUserInfos = reply.donationRankUserInfos;
        Show();
      });
}

void DonateRankView::Show() {
  const int tab = UI->tabControl.SelectedIndex();
  // Nulls must go first, because the sort dereferences each record.
  std::erase(_tempDonationRankUserInfos, nullptr);
  // Highest first, with ties kept in the reply's order: 50, 80, 50 becomes 80, 50, 50, ranked 1, 2
  // and 3.
  std::ranges::stable_sort(_tempDonationRankUserInfos, std::greater{},
                           [tab](const auto& member) { return PointsOf(*member, tab); });
  UI->rankList.SetNumItems(_tempDonationRankUserInfos.size());
  UI->emptyCom.SetVisible(_tempDonationRankUserInfos.empty());
  if (!_tempDonationRankUserInfos.empty()) UI->rankList.GetScrollPane().ScrollToStart();
}

void DonateRankView::Handle() {
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::DonateRank_tips, UI->detailButton); });
  UI->tabControl.onChanged.Add(this, &DonateRankView::Load);
}

}  // namespace torvane::union_

// The kingdom's rankings: players or alliances, by power or by troops killed, in the player's own
// kingdom or in all of them, with the player's own row held at the edge while it is out of sight.
//
//   OpenFull(ViewId::RankInfoView);
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "proto/rank.h"
#include "proto/user_info.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::role {

using RankType = proto::GetRankListReq::RankType;

struct UIRankItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"role", "RankItem"};
  using Button::Button;

  void InitPersonData(int rank, const Ptr<proto::UserInfo>& info, const std::string& page);
  void InitUnionData(int rank, const Ptr<proto::UnionInfo>& info, const std::string& page);
  void CommonUI(int rank, const std::string& page);

  toolkit::Controller& buttonState = Child("buttonState");  // "up", "down": one's own
  toolkit::Controller& rankState = Child("rankState");      // "1", "2", "3", "other"
  toolkit::Controller& typeState = Child("typeState");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& nameTxt = Child("nameTxt");
  toolkit::Text& countTxt = Child("countTxt");
  UIUnionBadgeIcon& unionBadge = Child("unionBadge");
  toolkit::Text& languageTxt = Child("languageTxt");
  toolkit::Text& personRankTxt = Child("personRankTxt");
  toolkit::Text& unionRankTxt = Child("unionRankTxt");
};

struct UIRankInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "RankInfo"};
  using Window::Window;

  toolkit::Controller& tabState = Child("tabState");
  toolkit::Controller& myRankState = Child("myRankState");  // "top", "bottom", "hide"
  toolkit::List& rankList = Child("rankList");
  UIRankItem& myRankItem = Child("myRankItem");
  toolkit::Button& whichRank = Child("whichRank");
};

class RankInfoView : public BaseView<UIRankInfo> {
 public:
  static constexpr ViewId kId = ViewId::RankInfoView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // The rank type of a tab, in one's own kingdom or in all.
  static RankType GetRankType(std::string_view page, bool allKingdoms);
  // "999+" for none and for ranks past 999.
  static std::string RankText(int rank);
  // `asked` is the ranking of the request that the reply's handler was registered for: one that
  // answers a tab the player has left shows nothing, and the tab in view is asked for again, since
  // its own request may have been dropped as a repeat while the earlier one was on its way.
  void ServerDataCallBack(const proto::GetRankListResp& reply, RankType asked);

  // The player's rank in the list shown: -1 without an alliance on an alliance page, 10000 when
  // his alliance is not listed. The rows read it.
  static int myRank;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void BeforeOpen() override;
  void Ask();
  void InitMyRankItem();
  void InitList();
  void PlaceMyRank();
  bool IsPersonPage() const;

  std::vector<Ptr<proto::UserInfo>> userList_;
  std::vector<Ptr<proto::UnionInfo>> unionList_;
  RankType asked_ = RankType::POWER_SERVER;
  bool ownCardShown_ = false;  // The player's own row has come and is filled.
};

}  // namespace torvane::role

/*
 * Shows rankings of players or alliances by power or kills, with the player's own card floating
 * over the list. Ask clears everything, notes the wanted ranking and sends the request;
 * ServerDataCallBack stores the rows, InitMyRankItem loads the own card, and only then does
 * InitList give the list its row count. The static myRank ties these together: rows compare
 * themselves with it to be highlighted, so it must be settled before they are drawn. Scrolling
 * afterwards only moves the card.
 */
#include "role/rank/rank_info_view.h"

#include "core/controller_manager.h"
#include "role/settings/param_keys.h"

#include "config/tables/buildings.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "role/settings/param_keys.h"
#include "rules/building_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::role {

// Static so that rows can read it without a view. 0 means not known yet, -1 no alliance, and 10000
// an alliance outside the received list.
int RankInfoView::myRank = 0;

namespace {

// Used both as the list's gap and in PlaceMyRank's arithmetic, which would drift from the real
// rows if the two differed.
constexpr float kLineGap = 6;

}  // namespace

RankType RankInfoView::GetRankType(std::string_view page, bool allKingdoms) {
  if (page == "personPower") return allKingdoms ? RankType::POWER_ALL : RankType::POWER_SERVER;
  if (page == "unionPower") {
    return allKingdoms ? RankType::POWER_UNION_ALL : RankType::POWER_UNION_SERVER;
  }
  if (page == "unionKill") {
    return allKingdoms ? RankType::KILL_UNION_ALL : RankType::KILL_UNION_SERVER;
  }
  // Any page not matched above counts as personal kills.
  return allKingdoms ? RankType::KILL_ALL : RankType::KILL_SERVER;
}

std::string RankInfoView::RankText(int rank) {
  // 1 to 999 are printed as they are; 0 and 1000 upwards become "999+", which also covers the
  // 10000 given to an unlisted alliance.
  return rank == 0 || rank > 999 ? "999+" : std::to_string(rank);
}

// A row.

void UIRankItem::CommonUI(int rank, const std::string& page) {
  buttonState.Select(rank == RankInfoView::myRank ? "down" : "up");
  typeState.Select(page);
  // The first three ranks have pages of their own, named "1" to "3".
  rankState.Select(rank >= 1 && rank <= 3 ? std::to_string(rank) : "other");
}

void UIRankItem::InitPersonData(int rank, const Ptr<proto::UserInfo>& info,
                                const std::string& page) {
  CommonUI(rank, page);
  personRankTxt.SetText(RankInfoView::RankText(rank));
  playerIcon.InitWithUserRole(*info);
  const bool kills = page.find("Kill") != std::string::npos;
  countTxt.SetText(GameUtils::FormatThousandNumber(kills ? info->troopsKilled : info->power));
  nameTxt.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(info->userKingdom, info->unionTag, info->userName)));
  // Only the id is captured, so the click handler does not depend on the record staying alive.
  const int64_t uid = info->uid;
  onClick.Set(this, [uid](toolkit::EventContext& event) {
    // Stops the click here, so parents of the row do not handle it as well.
    event.StopPropagation();
    OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
  });
}

void UIRankItem::InitUnionData(int rank, const Ptr<proto::UnionInfo>& info,
                               const std::string& page) {
  CommonUI(rank, page);
  unionRankTxt.SetText(RankInfoView::RankText(rank));
  unionBadge.InitWithUnionInfo(*info);
  languageTxt.SetVisible(true);
  // A recycled row must not keep another alliance's language.
  const auto language = Config::UnionLanguageHash().Find(info->language);
  languageTxt.SetText(!info->language.empty() && language ? language->Name : "");
  const bool kills = page.find("Kill") != std::string::npos;
  countTxt.SetText(GameUtils::FormatThousandNumber(kills ? info->troopsKilled : info->power));
  nameTxt.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo(info->kingdom, info->tag, info->name)));
  const int64_t unionId = info->unionId;
  onClick.Set(this, [unionId](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}});
  });
}

// The view.

bool RankInfoView::IsPersonPage() const {
  return UI->tabState.SelectedPage().find("person") != std::string::npos;
}

// The first list is asked for once the screen is on the stack, where the settings controller hands
// the reply to it.
void RankInfoView::BeforeOpen() { Ask(); }

void RankInfoView::BeforeData() {
  UI->myRankItem.SetVisible(false);
  userList_.clear();
  unionList_.clear();
  myRank = 0;
  UI->rankList.SetVirtual();
  UI->rankList.SetGap({0, kLineGap});
  // The page and lists are looked up at drawing time, and the index is checked because the list
  // may ask for a row after the data was cleared. Rows count from 0, ranks from 1.
  UI->rankList.SetRenderer<UIRankItem>(this, [this](int row, UIRankItem& item) {
    const std::string& page = UI->tabState.SelectedPage();
    const auto index = static_cast<size_t>(row);
    if (IsPersonPage()) {
      if (index < userList_.size()) item.InitPersonData(row + 1, userList_[index], page);
    } else if (index < unionList_.size()) {
      item.InitUnionData(row + 1, unionList_[index], page);
    }
  });
  const std::string& castle = Config::BuildingIds().CastleId;
  // The all-kingdoms switch appears only when the castle has reached its highest level.
  UI->whichRank.SetVisible(BuildingCommon::GetBuildingMaxLevel(castle) >=
                           BuildingCommon::GetBuildingUpgradeMaxLevel(castle));
}

void RankInfoView::Ask() {
  UI->rankList.SetNumItems(0);
  UI->myRankItem.SetVisible(false);
  ownCardShown_ = false;
  userList_.clear();
  unionList_.clear();
  // A hidden switch counts as off, even if it is still marked as selected.
  asked_ = GetRankType(UI->tabState.SelectedPage(),
                       UI->whichRank.IsVisible() && UI->whichRank.IsSelected());
  SendCommand(CommandType::GET_RANK_LIST,
              {{settings::kRankListType, static_cast<int32_t>(asked_)}});
}

void RankInfoView::Handle() {
  UI->tabState.onChanged.Set(this, &RankInfoView::Ask);
  UI->whichRank.onClick.Set(this, &RankInfoView::Ask);
  UI->rankList.GetScrollPane().onScroll.Set(this, &RankInfoView::PlaceMyRank);
}

void RankInfoView::ServerDataCallBack(const proto::GetRankListResp& reply, RankType asked) {
  // The tab or switch changed while this reply was under way, so its rows belong to another
  // ranking. They are dropped and the current one is requested again.
  if (asked != asked_) return Ask();
  // The rows are counted anew once the own row has come.
  UI->rankList.SetNumItems(0);
  if (!reply.unionInfos.empty()) {
    unionList_ = reply.unionInfos;
    myRank = 10000;  // Until the own alliance is found in the list.
  } else if (!reply.userInfos.empty()) {
    userList_ = reply.userInfos;
    myRank = reply.myRank;
  } else {
    // An empty ranking leaves the list and the own card cleared, as Ask left them.
    return;
  }
  InitMyRankItem();
}

// Loads the own card before the list is shown, since a player or alliance far down has no row to
// copy it from. The page is captured by value for the reply.
void RankInfoView::InitMyRankItem() {
  UI->myRankState.Select("bottom");
  UI->rankList.GetScrollPane().ScrollToStart();
  const std::string page = UI->tabState.SelectedPage();
  // The ranking is shown with the own row; a refused card is told, and leaves the list unshown.
  if (IsPersonPage()) {
    return HandleProcess<proto::LoadUserInfoResp>(
        MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = Data::User()->uid},
        [this, page](const proto::LoadUserInfoResp& reply) {
          if (reply.userInfo) {
            UI->myRankItem.InitPersonData(myRank, reply.userInfo, page);
            ownCardShown_ = true;
          }
          InitList();
        });
  }
  const auto alliance = Data::Union();
  if (!alliance || alliance->unionId == 0) {
    // Row ranks start at 1, so -1 highlights none of them.
    myRank = -1;
    UI->myRankItem.SetVisible(false);
    return InitList();
  }
  HandleProcess<proto::LoadUnionInfoResp>(
      MsgId::ID_LOAD_UNION_INFO, proto::LoadUnionInfoReq{.unionId = alliance->unionId},
      [this, page](const proto::LoadUnionInfoResp& reply) {
        if (reply.unionInfo) {
          myRank = 10000;
          // The alliance reply carries no own rank, so it is found by id: index 4 gives rank 5.
          // This precedes InitUnionData, which compares the rank with myRank.
          for (size_t i = 0; i < unionList_.size(); ++i) {
            if (unionList_[i]->unionId == reply.unionInfo->unionId) {
              myRank = static_cast<int>(i) + 1;
            }
          }
          UI->myRankItem.InitUnionData(myRank, reply.unionInfo, page);
          ownCardShown_ = true;
        }
        InitList();
      });
}

void RankInfoView::InitList() {
  const bool person = IsPersonPage();
  UI->rankList.SetNumItems(person ? userList_.size() : unionList_.size());
  // Without a loaded card there is nothing to float, and the list is shown alone.
  UI->myRankItem.SetVisible(ownCardShown_);
  UI->myRankItem.buttonState.Select("down");
  PlaceMyRank();
}

// Keeps the own card at the edge beyond which its row lies, and hides it while that row is in
// view. It runs on each scroll and once after the list is filled.
void RankInfoView::PlaceMyRank() {
  if (!ownCardShown_) return;
  auto& list = UI->rankList;
  const auto& pane = list.GetScrollPane();
  // The own rank has no row here, so the card stays at the bottom and gives way only at the list's
  // end, where it would cover the last row.
  if (myRank < 1 || myRank - 1 >= list.NumItems()) {
    UI->myRankItem.SetVisible(!pane.IsAtEnd());
    UI->myRankState.Select("bottom");
    return;
  }
  UI->myRankItem.SetVisible(true);
  // Takes the card to be as tall as a row. With height 94 and rank 11, the row starts at 100 * 10
  // = 1000. In a list 800 high, scroll 0 gives 706, below 1000, so "bottom"; scroll 300 gives
  // 1006, so "hide"; scroll 1100 is past the row, so "top".
  const float rowTop = (UI->myRankItem.Height() + kLineGap) * static_cast<float>(myRank - 1);
  const float scroll = pane.Position().y;
  if (scroll > rowTop) {
    UI->myRankState.Select("top");
  } else if (scroll + list.Height() - UI->myRankItem.Height() < rowTop) {
    UI->myRankState.Select("bottom");
  } else {
    UI->myRankState.Select("hide");
  }
}

}  // namespace torvane::role

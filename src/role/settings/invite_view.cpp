/*
 * Drives the invite page and the window for entering an inviter's code. BeforeData fills the page
 * from config and stored data and asks for the lord's own code if he may have one; the watches set
 * in Handle then redraw the code, the reward progress or the friends when their data changes.
 * Friends are stored only as uids, so their cards are loaded from the server before the rows
 * appear. The hasCode controller, set by RefreshCode, decides whether the copy and share buttons
 * act or show a tip.
 */
#include "role/settings/invite_view.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/texts.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "engine/input.h"
#include "platform/links.h"
#include "proto/account.h"
#include "proto/event_records.h"
#include "role/settings/gift_exchange_view.h"
#include "role/settings/param_keys.h"
#include "rules/building_common.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::settings {
namespace {

// The share buttons wait this long after their tip, so that the player reads it.
constexpr float kShareDelay = 0.6f;

// Each thing once, with the count of its first appearance.
std::vector<std::pair<std::string, int>> Distinct(std::vector<std::pair<std::string, int>> things) {
  // Keeps the order of first appearance: (a,1), (b,2), (a,3) gives (a,1), (b,2). The counts of
  // repeats are dropped, not added up.
  std::vector<std::pair<std::string, int>> taken;
  std::set<std::string> seen;
  for (auto& [tid, count] : things) {
    if (seen.insert(tid).second) taken.emplace_back(std::move(tid), count);
  }
  return taken;
}

void ShowThings(Object* owner, toolkit::List& list,
                const std::vector<std::pair<std::string, int>>& things) {
  list.Show<UIInviteThing>(owner, things, [](UIInviteThing& item, const auto& thing) {
    item.InitData(thing.first, thing.second);
  });
}

const std::string& MyCode() { return Data::UserReferrer()->myCode; }

const config::ConfigList<config::TreasurePack>& WelcomePack() {
  return Config::TreasurePackHashList()[Config::Constants().WelcomePack];
}

}  // namespace

void UIInviteThing::InitData(const std::string& thingId, int count) {
  tid = thingId;
  icon.InitWithTid(tid);
  // A resource reads as "+" with a formatted number, and any other thing as "x5" for a count of 5.
  SetText(Config::ResourceHash().Contains(tid)
              ? GameUtils::FormatPlus(GameUtils::FormatNumber(count))
              : "x" + std::to_string(count));
  onClick.Set(this, [this] {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(tid, true), *this);
  });
}

void UIInviteRewardItem::InitData(const config::ReferrerAward* row) {
  if (!row) return;
  // Stays 0 when the lord has no log for this reward yet; the first log with the row's id counts.
  int progress = 0;
  for (const auto& log : Data::UserReferrerLogs()) {
    if (log->rid == row->Id) {
      progress = log->number;
      break;
    }
  }
  nameLabel.SetText(row->Description);
  limitLabel.SetText(GameUtils::FormatPair(Format("{0}", progress), Format("{0}", row->Limit)));
  std::vector<std::pair<std::string, int>> things;
  const auto ids = Split(row->ThingIds, ',');
  const auto numbers = Split(row->Numbers, ',');
  // The two config strings are matched by position. Ids "a,b,c" with numbers "5,7" give a 5, b 7
  // and c 0; a number that can't be parsed gives 0 too.
  for (size_t i = 0; i < ids.size(); ++i) {
    things.emplace_back(ids[i], i < numbers.size() ? ParseInt(numbers[i]).value_or(0) : 0);
  }
  ShowThings(this, rewardList, Distinct(std::move(things)));
}

void UIinviteItem::InitData(const proto::UserInfo& card) {
  // Copied, because the click handlers of the row and its mail button read it long after the reply
  // that held the card is gone.
  data = card;
  // The player chose this name, so it is escaped to keep its characters from being read as markup.
  memberName.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo("", card.unionTag, card.userName)));
  player.InitWithUserRole(card);
  powerLabel.SetText(GameUtils::FormatThousandNumber(card.power));
  mainLevelLabel.SetText(GameUtils::FormatLevel(card.castleLevel));
  nobilityLabel.SetText(Config::NobilityHash()[card.nobility]->Name);
  nobilityIcon.InitWithNobility(card.nobility);
  sendMailButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the click from reaching the row as well, which would open the player's role page.
    event.StopPropagation();
    OpenFull(ViewId::WriteMailView, {{kName, data.userName}});
  });
}

void UIInvitePopItem::Init() {
  std::vector<std::pair<std::string, int>> things;
  for (const auto& row : WelcomePack()) things.emplace_back(row->ThingId, row->Number);
  things = Distinct(std::move(things));
  ShowThings(this, rewardList, things);
  // Fits the list to its things after repeats are dropped: three things give 76 * 3 + 12 = 240.
  rewardList.SetWidth(76.f * static_cast<float>(things.size()) + 12);
}

// The page.

void InviteView::BeforeData() {
  ReadArgs<Args>();
  UI->tipInviteLabel.SetText(LocaleText(LocaleKey::Invite_tip));
  // Filled before the list gets its count, because the renderer reads it by index. RefreshLog
  // relies on it later too.
  cfgList = Config::ReferrerAwardHash().Values();
  UI->rewardList.SetRenderer<UIInviteRewardItem>(
      this, [this](int i, UIInviteRewardItem& row) { row.InitData(cfgList.at(i).get()); });
  UI->rewardList.SetNumItems(cfgList.size());
  // The code is requested only once the castle is high enough and none is stored. RefreshCode
  // below shows the present state, and runs again through the USER_REFERRER watch when the code
  // arrives.
  if (BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) >=
          Config::Constants().ReferrerCastleLevel &&
      IsBlank(MyCode())) {
    SendCommand(CommandType::GET_INVITE_CODE);
  }
  RefreshCode();
  // A uid of 0 means that no inviter has been entered; the welcome gift is then still on offer and
  // its icon shows.
  const bool used = Data::UserReferrer()->referrerByUid >= 1;
  UI->isUseCode.Select(used);
  UI->rewardIcon.SetVisible(!used);
  UI->memberList.SetRenderer<UIinviteItem>(
      this, [this](int i, UIinviteItem& row) { row.InitData(userInfoList.at(i)); });
  UI->memberList.OnClickItem<UIinviteItem>(this, [](int, UIinviteItem& row) {
    if (row.data.uid != 0) OpenFull(ViewId::RoleInfoView, {{kRoleUid, row.data.uid}});
  });
  RefreshFriend();
}

void InviteView::Handle() {
  Watch({DataType::USER_REFERRER}, &InviteView::RefreshCode);
  Watch({DataType::USER_REFERRER_LOGS}, &InviteView::RefreshLog);
  Watch({DataType::REFERRER_FRIENDS}, &InviteView::RefreshFriend);
  UI->detailButton.onClick.Set(
      this, [this] { PlainPopup(LocaleText(LocaleKey::Invite_help), UI->detailButton); });
  UI->inputCodeBtn.onClick.Set(this, [this] {
    // The controller doubles as the state: BeforeData sets it from the stored inviter, and
    // OnGetInviteReward switches it once a code is accepted, so the code window doesn't open
    // again.
    if (UI->isUseCode.Is("true")) {
      return PlainTips(LocaleText(LocaleKey::Invite_hasUseCode), TIPSICON::NORMAL);
    }
    OpenWindow(ViewId::InviteExchangeView);
  });
  UI->rewardIcon.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UIInvitePopItem>(this);
    pop.Init();
    Popup(pop, UI->rewardIcon);
  });
  UI->copyBtn.onClick.Set(this, [this] {
    if (CopyCode()) PlainTips(LocaleText(LocaleKey::Invite_copyed), TIPSICON::NORMAL);
  });
  // Runs the copy button's own handler, so both give the same tip.
  UI->codeBg.onClick.Set(this, [this] { UI->copyBtn.Click(); });
  // The social network's share dialog has no counterpart here: its button copies the code and
  // opens the game's page there.
  UI->facebookBtn.onClick.Set(this, [this] {
    Share(LocaleKey::Invite_jumpToFacebook,
          {this, [] { Inst<platform::Links>().Open(Config::CommunityHash()["facebook"]->Url); }});
  });
  UI->appshopBtn.onClick.Set(this, [this] {
    Share(LocaleKey::Invite_jumpToAppshop,
          {this, [] { Inst<platform::Links>().Open(Inst<LocalCache>().ApkUrl); }});
  });
  // Unlike the two buttons above, this one puts the code into the shared text and leaves the
  // clipboard alone, so it checks for a code by itself.
  UI->otherBtn.onClick.Set(this, [this] {
    if (UI->hasCode.Is("false")) {
      return PlainTips(LocaleText(LocaleKey::Invite_canNotShare), TIPSICON::NORMAL);
    }
    GameUtils::Share(LocaleText(LocaleKey::Invite_otherShareTxt, MyCode()));
  });
}

bool InviteView::CopyCode() {
  if (UI->hasCode.Is("false")) {
    PlainTips(LocaleText(LocaleKey::Invite_canNotShare), TIPSICON::NORMAL);
    return false;
  }
  engine::Input::SetClipboard(MyCode());
  return true;
}

void InviteView::Share(LocaleKey tip, Action then) {
  // Without a code, CopyCode has already shown its tip, and no page opens.
  if (!CopyCode()) return;
  PlainTips(LocaleText(tip), TIPSICON::NORMAL);
  toolkit::Timers::Add(kShareDelay, 1, std::move(then));
}

void InviteView::RefreshCode() {
  // A code of nothing but blanks counts as none, here as in the request in BeforeData.
  const bool known = !IsBlank(MyCode());
  if (known) {
    UI->codeLabel.SetText(MyCode());
  } else {
    UI->noCodeLabel.SetText(
        LocaleText(LocaleKey::Invite_LevelLimit, Config::Constants().ReferrerCastleLevel));
  }
  UI->hasCode.Select(known);
}

void InviteView::RefreshFriend() {
  const auto& friends = Data::ReferrerFriends();
  UI->isMenberEmpty.Select(friends.empty());
  // The count comes from the stored records and shows at once, while the rows wait for the cards.
  // It can exceed the number of rows when the reply lacks a card.
  UI->countLabel.SetText(GameUtils::FormatThousandNumber(static_cast<int>(friends.size())));
  GetDataFromServer();
}

// The rows themselves don't change, only their progress, which InitData looks up in the logs.
// Setting the same count again has them drawn anew.
void InviteView::RefreshLog() { UI->rewardList.SetNumItems(cfgList.size()); }

void InviteView::GetDataFromServer() {
  proto::LoadUsersInfoReq request{.isFaraway = false, .isFriend = true};
  for (const auto& record : Data::ReferrerFriends())
    request.searchUids.push_back(record->friendUid);
  HandleProcess<proto::LoadUsersInfoResp>(
      MsgId::ID_LOAD_USERS_INFO, request, [this](const proto::LoadUsersInfoResp& reply) {
        userInfoList.clear();
        // Walks the friends rather than the reply, so the rows keep the order of the records.
        // Friends 7, 3, 9 with cards for 9 and 7 give rows 7, 9. The records are read afresh, as
        // they may have changed since the request.
        for (const auto& record : Data::ReferrerFriends()) {
          const auto card = std::ranges::find_if(
              reply.userInfos, [&](const auto& info) { return info->uid == record->friendUid; });
          if (card != reply.userInfos.end()) userInfoList.push_back(**card);
        }
        UI->memberList.SetNumItems(userInfoList.size());
      });
}

void InviteView::OnGetInviteReward() {
  // Selected at once, so that a click on the code button during the fade of half a second already
  // gets the tip.
  UI->isUseCode.Select(true);
  UI->rewardIcon.TweenFade(0, 0.5f);
  fly(UI->rewardIcon, WelcomePack().Array);
}

void InviteView::fly(toolkit::Widget& from,
                     const std::vector<Ptr<const config::TreasurePack>>& rows) {
  // The icon's corner in root coordinates plus half its size: a corner at (100, 40) and a size of
  // 60 by 60 give (130, 70).
  const Vector2 centre = from.LocalToRoot({0, 0}) + Vector2(from.Width() / 2, from.Height() / 2);
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row->ThingId);
  GetThing::Inst().GetRewards(ids, centre);
}

// The code window.

void InviteExchangeView::SetData() { UI->titleInput.SetMaxLength(CodeInputLength()); }

void InviteExchangeView::Handle() {
  // Sending leaves the window open with the text in place; ClearInviteCode is what empties and
  // closes it.
  UI->okBtn.onClick.Set(this, [this] {
    SendCommand(CommandType::EXCHANGE_INVITE_CODE,
                {{kInviteCodeKey, Trim(UI->titleInput.GetText())}});
  });
}

void InviteExchangeView::ClearInviteCode() {
  UI->titleInput.SetText("");
  CloseMySelf();
}

}  // namespace torvane::settings

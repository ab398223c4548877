/*
 * Fills the screen of resource needs and the window for publishing one. SetData sorts the needs
 * and sets the list's length; the renderer given in BeforeData fills a row, taking the needing
 * player's card from userInfoDict or noting the uid in uidRequests. Cards asked for this way reach
 * the waiting rows later through SetListUserInfo. From a row the player shares to the union chat
 * or opens TransportView for that need. In the publishing window five number rows hold the
 * amounts, and one button sends them together.
 */
#include "union/embassy/supply_view.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "proto/account.h"
#include "proto/chat.h"
#include "rules/chat_common.h"
#include "rules/embassy_common.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/user_cards.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

std::string Percent(float value) { return GameUtils::FormatPercent(ToText(value)); }

}  // namespace

// A need.

void UIRequireItem::InitWithData(const Ptr<proto::ResourceNeed>& need) {
  // A row may be filled again for another need, so the former one's card, flags and resource cells
  // are dropped first.
  resourceNeed = need;
  isSetUser = false;
  _userInfo = nullptr;
  faraway = false;
  needResList.RemoveChildrenToPool();
  const auto& ids = Config::ResourceIds();
  const std::array<std::pair<const std::string*, int64_t>, 5> amounts = {
      {{&ids.FoodId, need->needFood},
       {&ids.WoodId, need->needWood},
       {&ids.RockId, need->needRock},
       {&ids.IronId, need->needIron},
       {&ids.CrystalId, need->needCrystal}}};
  for (const auto& [rid, amount] : amounts) {
    // A resource not asked for gets no cell: 5,000 food and 200 iron with the rest at 0 make two
    // cells.
    if (amount <= 0) continue;
    auto& cell = needResList.AddRow<UISupplyResCell>();
    cell.resIcon.InitWithRid(*rid);
    cell.SetText(GameUtils::FormatThousandNumber(amount));
  }
  timeLabel.SetText(GameUtils::FormatPastTime(need->needTime));
  helpTimesLabel.SetText(CountText(LocaleKey::Supply_helpedTimes, need->helpTimes));
  if (EmbassyCommon::ResourceNeedBelongMe(*need)) {
    // The player's own need is filled from local data and marked as set at once, so
    // SetListUserInfo passes it by. A unionId below 1 means no union, hence no tag.
    const auto user = Data::User();
    owner.Select("mine");
    memberIcon.InitSelf();
    if (user->unionId < 1) {
      unionTagControl.Select("none");
    } else {
      unionTagControl.Select("tag");
      unionPosCom.InitWithUnionPos(user->unionPos, user->unionOfficer);
    }
    // A name is free text, so its markup is escaped and shows as typed.
    memberName.SetText(toolkit::EscapeMarkup(user->name));
    isSetUser = true;
  } else {
    // Someone else's need starts blank, with isSetUser still false, until SetUserInfo brings the
    // card.
    owner.Select("none");
    memberIcon.InitEmpty();
    memberName.SetText("");
    unionTagControl.Select("none");
  }
  shareButton.onClick.Set(this, &UIRequireItem::Share);
  transportButton.onClick.Set(this, &UIRequireItem::Transport);
}

// Completes a row from a card, either while it is rendered or later through SetListUserInfo. A
// null card changes nothing, so the row stays open to a later one.
void UIRequireItem::SetUserInfo(const Ptr<proto::UserInfo>& userInfo) {
  if (!userInfo) return;
  _userInfo = userInfo;
  memberIcon.InitWithUserRole(*userInfo);
  if (userInfo->unionTag.empty()) {
    unionTagControl.Select("none");
  } else {
    unionTagControl.Select("tag");
    unionPosCom.InitWithUnionPos(userInfo->unionPos, userInfo->unionOfficer);
  }
  memberName.SetText(toolkit::EscapeMarkup(userInfo->userName));
  faraway = userInfo->faraway;
  owner.Select(faraway ? "faraway" : "other");
  isSetUser = true;
}

void UIRequireItem::Share() {
  // A refused call takes its echo back out of the chat.
  const auto echo =
      ChatCommon::AddTempChatMessage(proto::ChatChannel::UNION, proto::ChatType::RESOURCE_NEED);
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, proto::ChatChannel::UNION},
               {kChatMessage, proto::ChatMessage{.chatType = proto::ChatType::RESOURCE_NEED}},
               {kChatEcho, echo}});
  // The key stays off for the countdown. It takes SHARE_CD + 1 ticks: five show 5, 4, 3, 2 and 1,
  // and the sixth turns the key on again.
  shareButton.SetEnabled(false);
  toolkit::Timers::Add(1, SHARE_CD + 1, {this, &UIRequireItem::CdTime});
}

// One tick of the share countdown. The number is shown before it is lowered, and at 0 cdTime goes
// back to SHARE_CD so that the next share counts from the top.
void UIRequireItem::CdTime() {
  if (cdTime <= 0) {
    cdTime = SHARE_CD;
    shareButton.SetEnabled(true);
    shareButton.SetText(LocaleText(LocaleKey::Common_share));
    return;
  }
  shareButton.SetText(ToText(cdTime));
  --cdTime;
}

void UIRequireItem::Transport() {
  if (!resourceNeed) return;
  // With a card at hand, a target of another kingdom is refused unless the player's own city
  // stands in WorldBattleKingdom. Without a card there is no kingdom to compare.
  if (_userInfo && _userInfo->userKingdom != Data::User()->kingdom &&
      Data::City()->kingdom != Config::Constants().WorldBattleKingdom) {
    return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
  }
  if (!TroopsCommon::CheckTroopsQueue()) return;
  Params supply{{kTargetUid, resourceNeed->needUid}};
  EmbassyCommon::SetNeed(supply, *resourceNeed);
  OpenFull(ViewId::TransportView, supply);
}

// The screen.

void SupplyView::HandleDataChange(DataType type) {
  // New buildings refresh only the tax and capacity labels; the list is not built again.
  if (type == DataType::BUILDINGS) return RegisterDataHandler({this, &SupplyView::SetSupplyLimit});
  BaseView::HandleDataChange(type);
}

void SupplyView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("embassy", "img_supply"));
  userInfoDict.clear();
  uidRequests.clear();
  UI->requirementList.SetRenderer<UIRequireItem>(this, [this](int index, UIRequireItem& row) {
    if (index >= std::ssize(tempResourceNeeds)) return;
    const auto& need = tempResourceNeeds[index];
    row.InitWithData(need);
    // InitWithData has already filled the player's own row, so no card is looked up or asked for.
    if (need->needUid == Data::User()->uid) return;
    if (const auto found = userInfoDict.find(need->needUid); found != userInfoDict.end()) {
      row.SetUserInfo(found->second);
    } else {
      // Being a set, it holds a uid once however often the row is rendered.
      uidRequests.insert(need->needUid);
    }
  });
  SetSupplyLimit();
}

void SupplyView::SetSupplyLimit() {
  UI->taxLabel.SetText(Percent(EmbassyCommon::TransportTax()));
  UI->supplyLimitLabel.SetText(GameUtils::FormatThousandNumber(EmbassyCommon::TransportCapacity()));
}

void SupplyView::SetData() {
  tempResourceNeeds = EmbassyCommon::GetValidResourceNeeds();
  // The player's own need comes first, the others from newest to oldest: with one's own at 100 and
  // others at 200 and 300, the order is 100, 300, 200. The sort is stable, so needs of equal time
  // keep the order they came in.
  std::ranges::stable_sort(tempResourceNeeds, [](const auto& x, const auto& y) {
    const bool mineX = EmbassyCommon::ResourceNeedBelongMe(*x);
    const bool mineY = EmbassyCommon::ResourceNeedBelongMe(*y);
    if (mineX != mineY) return mineX;
    return x->needTime > y->needTime;
  });
  UI->requirementList.SetNumItems(tempResourceNeeds.size());
  UI->stateControl.Select(tempResourceNeeds.empty() ? "none" : "content");
  const bool mine = std::ranges::any_of(tempResourceNeeds, [](const auto& need) {
    return EmbassyCommon::ResourceNeedBelongMe(*need) && EmbassyCommon::IsValid(*need);
  });
  UI->resPublished.Select(mine ? "true" : "false");
  // Must come after SetNumItems, because it is the renderer that collects the uids still lacking a
  // card.
  AskForCards(this, uidRequests, userInfoDict, {this, &SupplyView::SetListUserInfo},
              /*faraway=*/true);
}

// Hands the cards that have come to rows still waiting. A uid not in the dictionary leaves its row
// blank.
void SupplyView::SetListUserInfo() {
  for (UIRequireItem* row : UI->requirementList.Rows<UIRequireItem>()) {
    if (row->IsSetUser()) continue;
    if (const auto found = userInfoDict.find(row->NeedUid()); found != userInfoDict.end()) {
      row->SetUserInfo(found->second);
    }
  }
}

void SupplyView::Handle() {
  UI->requireResButton.onClick.Set(this, [] {
    // A player with a standing need is turned down here, before the publishing window opens.
    if (EmbassyCommon::ValidResourceNeddByUid(Data::User()->uid)) {
      return ReportNetError(RetCode::RESOURCE_NEED_UNIQUE);
    }
    OpenWindow(ViewId::PublishDemandView);
  });
  UI->cancelResButton.onClick.Set(this, [] { SendCommand(CommandType::CANCEL_RESOURCE_NEED); });
  UI->supplyButton.onClick.Set(this, [] { OpenFull(ViewId::MemberView, {{kType, "transport"}}); });
}

// Publishing.

void UIResPublishItem::InitWithPublish(const std::string& rid, int64_t remembered,
                                       bool useRemembered) {
  resIcon.InitWithRid(rid);
  // The remembered amounts count only for the uid stored in LocalData; another account starts from
  // DELTA.
  const bool mine = useRemembered && LocalData::LocalUid.Get() == Data::User()->uid;
  // The clamp also covers a stored value out of range: 45,000,000 becomes 30,000,000 and a
  // negative one 0.
  _publishNumber = std::clamp<int64_t>(mine ? remembered : DELTA, 0, PUBLISH_LIMIT);
  // The action copies the field's number into _publishNumber, so PublishNumber follows typed
  // amounts as well as the keys.
  numberLabel.Init(PUBLISH_LIMIT, _publishNumber, 0,
                   Action{this, [this] { _publishNumber = numberLabel.LongNumber(); }});
  addButton.onClick.Set(this, &UIResPublishItem::LongPressAdd);
  reduceButton.onClick.Set(this, &UIResPublishItem::LongPressReduce);
  // Held, a key repeats its step.
  if (!holdsBound_) {
    // InitWithPublish can run again on the same row; the flag keeps it from making a second hold
    // gesture on each key.
    holdsBound_ = true;
    for (toolkit::Button* key : {&addButton, &reduceButton}) {
      auto& hold = key->Make<toolkit::LongPress>(
          *key, toolkit::LongPress::Timing{.trigger = 0.3f, .interval = 0.1f});
      hold.onAction.Set(this, key == &addButton ? &UIResPublishItem::LongPressAdd
                                                : &UIResPublishItem::LongPressReduce);
    }
  }
}

// Keeps the stored number and the field in step. A step past either end stops there: 4,000 less
// DELTA gives 0, and 29,995,000 plus DELTA gives 30,000,000.
void UIResPublishItem::SetPublishNumber(int64_t number) {
  _publishNumber = std::clamp<int64_t>(number, 0, PUBLISH_LIMIT);
  numberLabel.SetNumber(_publishNumber);
}

void PublishDemandView::SetData() {
  const std::array<int64_t, 5> remembered = {LocalData::FoodNeed.Get(), LocalData::WoodNeed.Get(),
                                             LocalData::RockNeed.Get(), LocalData::IronNeed.Get(),
                                             LocalData::CrystalNeed.Get()};
  // One remembered amount above 0 is enough to use all five, zeros included: 50,000 food alone
  // opens as 50,000, 0, 0, 0, 0. With nothing remembered each row starts at 10,000.
  const bool use =
      remembered[0] + remembered[1] + remembered[2] + remembered[3] + remembered[4] > 0;
  const auto& ids = Config::ResourceIds();
  UI->foodLabel.InitWithPublish(ids.FoodId, remembered[0], use);
  UI->woodLabel.InitWithPublish(ids.WoodId, remembered[1], use);
  UI->rockLabel.InitWithPublish(ids.RockId, remembered[2], use);
  UI->ironLabel.InitWithPublish(ids.IronId, remembered[3], use);
  UI->crystalLabel.InitWithPublish(ids.CrystalId, remembered[4], use);
}

void PublishDemandView::Handle() {
  UI->publishButton.onClick.Set(this, [this] {
    // The amounts are read at the click, so they are the ones last typed or stepped.
    SendCommand(CommandType::PUBLISH_RESOURCE_NEED, {{kWood, UI->woodLabel.PublishNumber()},
                                                     {kFood, UI->foodLabel.PublishNumber()},
                                                     {kIron, UI->ironLabel.PublishNumber()},
                                                     {kRock, UI->rockLabel.PublishNumber()},
                                                     {kCrystal, UI->crystalLabel.PublishNumber()}});
  });
}

}  // namespace torvane::union_

/*
 * Fills the help screen from the cached help requests and turns taps into help commands. SetData
 * splits the requests into the player's own and those of allies that can still be helped; the ally
 * rows then wait until any owner cards missing from the cache have been fetched. The row renderers
 * read both lists by index, so a list is filled before its SetNumItems is called. The day's coin
 * total follows a path of its own through SetHelpLog. The coins fly as soon as a help command is
 * sent and do not depend on its reply.
 */
#include "union/help_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "proto/account.h"
#include "rules/lists.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

using QueueType = proto::UnionHelp::QueueType;

// The helpers are kept as one comma separated text of user ids, so their number is the number of
// entries: "7,9,12" gives 3.
int HelpCount(const proto::UnionHelp& help) {
  return static_cast<int>(CommaList(help.helpUids).size());
}

// Only buildings and research have a config row to name. Other queue types, and an id that the
// table lacks, give an empty text.
std::string QueueName(const proto::UnionHelp& help) {
  if (help.queueType == QueueType::QUEUE_TYPE_BUILDING) {
    const auto row = Config::BuildingHash().Find(help.hashId);
    return row ? row->Name : "";
  }
  if (help.queueType == QueueType::QUEUE_TYPE_TECHNOLOGY) {
    const auto row = Config::TechnologyHash().Find(help.hashId);
    return row ? row->Name : "";
  }
  return "";
}

// Healing has neither level nor name, so it gets a fixed text. The result is unescaped: both
// callers escape it before it reaches a label.
std::string Content(const proto::UnionHelp& help) {
  if (help.queueType == QueueType::QUEUE_TYPE_HEAL) return LocaleText(LocaleKey::UnionHelp_heal);
  return Format("{0} {1}", GameUtils::FormatLevel(help.hashDistLevel), QueueName(help));
}

void ShowCount(toolkit::ProgressBar& bar, toolkit::Text& title, const proto::UnionHelp& help) {
  const int count = HelpCount(help);
  bar.SetMax(help.maxHelpNumber);
  bar.SetValue(count);
  title.SetText(UIUitls::OfLimit(count, help.maxHelpNumber));
}

// Half the size is the centre in the widget's own coordinates, (100, 40) for one of 200 by 80. It
// is then converted to those of `in`, because the coin effect needs both of its ends in the same
// space.
Vector2 CentreOf(const toolkit::Widget& widget, const toolkit::Widget& in) {
  return widget.TransformPoint(widget.ActualSize() / 2.0f, in);
}

}  // namespace

// The rows.

void UIMyHelpItem::InitWithHelp(int64_t helpId) {
  // The record is looked up afresh by id. If it has gone, the row is left as it was.
  const auto help = Data::UnionHelpById(helpId);
  if (!help) return;
  switch (help->queueType) {
    case QueueType::QUEUE_TYPE_BUILDING:
      typeIcon.InitWithPreBuilding();
      typeLabel.SetText(LocaleText(LocaleKey::Common_build));
      break;
    case QueueType::QUEUE_TYPE_TECHNOLOGY:
      typeIcon.InitWithPreTechnology();
      typeLabel.SetText(LocaleText(LocaleKey::Common_research));
      break;
    default:
      typeIcon.InitWithPreHeal();
      typeLabel.SetText(LocaleText(LocaleKey::Common_heal));
  }
  ShowCount(helpPb, pbTittle, *help);
  contentLabel.SetText(toolkit::EscapeMarkup(Content(*help)));
}

void UIAllyHelpItem::InitWithHelp(int64_t helpId, const Ptr<proto::UserInfo>& userInfo) {
  const auto help = Data::UnionHelpById(helpId);
  if (!help) return;
  // Without a card the face, position and name are all cleared, so a row filled earlier for
  // another ally does not keep that ally's details.
  if (userInfo) {
    player.InitWithUserRole(*userInfo);
    if (userInfo->unionTag.empty()) {
      positionIcon.InitState();
    } else {
      positionIcon.InitWithUnionPos(userInfo->unionPos, userInfo->unionOfficer);
    }
    userNameLabel.SetText(
        toolkit::EscapeMarkup(GameUtils::UserNameInfo("", "", userInfo->userName)));
  } else {
    player.InitEmpty();
    positionIcon.InitState();
    userNameLabel.SetText("");
  }
  switch (help->queueType) {
    case QueueType::QUEUE_TYPE_BUILDING:
      wordState.Select("build");
      break;
    case QueueType::QUEUE_TYPE_TECHNOLOGY:
      wordState.Select("research");
      break;
    default:
      wordState.Select("heal");
  }
  ShowCount(helpPb, pbTitle, *help);
  helpContentLabel.SetText(toolkit::EscapeMarkup(Content(*help)));
  helpButton.onClick.Set(this, [this, helpId] {
    SendCommand(CommandType::DO_UNION_HELP, {{kHelpIds, std::vector<int64_t>{helpId}}});
    // The row holds no link to its screen and asks for the current one. If another view is in
    // front, the help is still sent but no coins fly.
    if (const auto view = GetCurrentView<UnionHelpView>()) {
      view->CoinFlyEffect(CentreOf(helpButton, view->GetUI()), 1);
    }
  });
}

// The screen.

void UnionHelpView::HandleDataChange(DataType type) {
  // A changed help log touches only the coin bar, so it bypasses the base handling and the lists
  // are not rebuilt.
  if (type == DataType::USER_HELP_LOG) {
    return RegisterDataHandler({this, &UnionHelpView::SetHelpLog});
  }
  BaseView::HandleDataChange(type);
}

void UnionHelpView::BeforeData() {
  UI->myHelpList.SetRenderer<UIMyHelpItem>(this, [this](int index, UIMyHelpItem& row) {
    if (index < std::ssize(_myUnionHelps)) row.InitWithHelp(_myUnionHelps[index]->id);
  });
  UI->allyHelpList.SetRenderer<UIAllyHelpItem>(this, [this](int index, UIAllyHelpItem& row) {
    // SetData refills the ally list at once, but the row count may change only when the cards
    // arrive. If 5 rows were shown and 3 requests remain, rows 3 and 4 can still be drawn and must
    // not read past the end.
    if (index >= std::ssize(_allyUnionHelps)) return;
    const auto& help = _allyUnionHelps[index];
    row.InitWithHelp(help->id, CardOf(help->uid));
  });
  UI->unionCoinIcon.InitWithRid(Config::ResourceIds().UnionCoinsId);
  // SetData leaves the coin bar alone, so it gets its first values here.
  SetHelpLog();
}

void UnionHelpView::SetHelpLog() {
  const auto log = Data::UserHelpLog();
  // Coins count only for the current UTC day: a log of 500 coins from yesterday shows as 0 today.
  const int earned = log && log->helpDay == GameUtils::TodayUTC() ? log->unionCoins : 0;
  const int limit = Config::Constants().UnionHelpUnionCoinsLimit;
  UI->unionCoinsPb.SetMax(limit);
  UI->unionCoinsPb.SetValue(earned);
  UI->unionCoinsValue.SetText(UIUitls::OfLimit(earned, limit));
}

void UnionHelpView::SetData() {
  _myUnionHelps.clear();
  _allyUnionHelps.clear();
  const int64_t uid = Data::User()->uid;
  for (const auto& help : Data::UnionHelps()) {
    if (help->uid == uid) {
      // An ally's request is listed only if the player has not helped it yet and it has room: one
      // with 10 helpers of 10 is left out. The id is turned into text because the helpers are
      // stored as text.
      _myUnionHelps.push_back(help);
    } else if (!HasItem(CommaList(help->helpUids), ToText(uid)) &&
               HelpCount(*help) < help->maxHelpNumber) {
      _allyUnionHelps.push_back(help);
    }
  }
  SetMyUnionHelps();
  if (_allyUnionHelps.empty()) {
    UI->allyHelpList.SetNumItems(0);
    UI->emptyTip.SetVisible(true);
    UI->helpAllButton.SetVisible(false);
    return;
  }
  // Rows are paired with cards by the owner's id, so the order in which cards come matters not.
  proto::LoadUsersInfoReq request;
  for (const auto& help : _allyUnionHelps) {
    // An owner is asked for once, and not at all if the card is cached. Owners 5, 5 and 8 with 8
    // cached give a request for 5 alone.
    if (!uaerInfoCache.contains(help->uid) && !HasItem(request.searchUids, help->uid)) {
      request.searchUids.push_back(help->uid);
    }
  }
  // With all cards at hand the rows appear without a request. Otherwise the ally list, the tip and
  // the button stay as they are until the reply.
  if (request.searchUids.empty()) return SetAllyUnionHelps();
  HandleProcess<proto::LoadUsersInfoResp>(MsgId::ID_LOAD_USERS_INFO, request,
                                          [this](const proto::LoadUsersInfoResp& reply) {
                                            for (const auto& card : reply.userInfos) {
                                              if (card) uaerInfoCache[card->uid] = card;
                                            }
                                            SetAllyUnionHelps();
                                          });
}

void UnionHelpView::SetMyUnionHelps() {
  UI->myHelpList.SetNumItems(_myUnionHelps.size());
  UI->myHelpGroup.SetVisible(!_myUnionHelps.empty());
}

void UnionHelpView::SetAllyUnionHelps() {
  // An ally whose card did not come is still listed, without a face.
  const int rows = static_cast<int>(_allyUnionHelps.size());
  UI->allyHelpList.SetNumItems(rows);
  UI->emptyTip.SetVisible(rows == 0);
  UI->helpAllButton.SetVisible(rows > 0);
}

// Uses find because operator[] would add an empty entry, and SetData would then take the card as
// cached and not ask for it again.
Ptr<proto::UserInfo> UnionHelpView::CardOf(int64_t uid) const {
  const auto found = uaerInfoCache.find(uid);
  return found == uaerInfoCache.end() ? nullptr : found->second;
}

// This is only a picture. The coin total on the bar changes when the help log does.
void UnionHelpView::CoinFlyEffect(Vector2 start, int coinNumber) {
  UIEffect::Inst().GetReward(Config::ResourceIds().UnionCoinsId, *UI, start,
                             CentreOf(UI->unionCoinIcon, *UI), &UI->unionCoinIcon,
                             std::min(coinNumber, 10), 1);
  MusicUtils::PlaySound("get_cointhings", 1);
}

void UnionHelpView::Handle() {
  UI->detailButton.onClick.Set(this, [this] {
    const auto& constants = Config::Constants();
    Popup(PopupKey::UnionHelp_tips, UI->detailButton,
          GameUtils::FormatThousandNumber(constants.UnionHelpUnionCoins),
          GameUtils::FormatThousandNumber(constants.UnionHelpUnionCoinsLimit));
  });
  UI->helpAllButton.onClick.Set(this, [this] {
    std::vector<int64_t> ids;
    for (const auto& help : _allyUnionHelps) ids.push_back(help->id);
    // The count is taken before the ids are moved into the command, as the vector cannot be relied
    // on afterwards.
    const int count = static_cast<int>(ids.size());
    SendCommand(CommandType::DO_UNION_HELP, {{kHelpIds, std::move(ids)}});
    CoinFlyEffect(CentreOf(UI->helpAllButton, *UI), count);
  });
}

}  // namespace torvane::union_

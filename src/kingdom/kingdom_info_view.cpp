/*
 * Fetches the kingdoms once, pads them to a minimum number of rows and lets the player visit one,
 * teleport to one in a clash or give one a title. The view keeps the records and the home kingdom,
 * and each row receives its own through Init, which also wires the buttons. A title id among the
 * arguments turns the list into a chooser for that title: the teleport button, the portal icon and
 * the portal's cooldown stay hidden, and the assign button sends the award directly. The view's
 * TimeProgress drives the countdowns of the rows as well as its own.
 */
#include "kingdom/kingdom_info_view.h"

#include <algorithm>

#include "base/format.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "rules/activity_common.h"
#include "rules/things.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/icon.h"
#include "ui/world_checks.h"

namespace torvane::kingdom {
namespace {

constexpr int kDay = 86400;
// The greatest height of the cooldown label that still counts as a single line.
constexpr float kOneLine = 36;

bool IsWorldBattle(const std::string& kingdom) {
  return kingdom == Config::Constants().WorldBattleKingdom;
}

}  // namespace

// Whole days are rounded down: 90000 seconds give 90000 / 86400 = 1 and show one day, as 172799
// still do. At 86399 the result is 0 and the finer format takes over.
std::string UIKingdomItem::FormatLeftTime(int seconds) {
  const int days = seconds / kDay;
  return days < 1 ? GameUtils::FormatLeftTime(seconds) : LocaleText(LocaleKey::Common_day, days);
}

// The host and port in the form that GoClashKingdom compares with the current host. Empty while
// the row has no record.
std::string UIKingdomItem::Server() const {
  return kingdom_ ? Format("{0}:{1}", kingdom_->host, kingdom_->port) : "";
}

// The kingdom must not be null, but home may be: it is null when no kingdom in the reply matches
// the player's city. The city data must be loaded too, as it is read without a test.
void UIKingdomItem::Init(const Ptr<proto::Kingdom>& kingdom, const Ptr<proto::Kingdom>& home,
                         const std::string& titleId) {
  kingdom_ = kingdom;
  titleId_ = titleId;
  // Hidden first because the code below touches it only for a protected kingdom, and a row may be
  // filled more than once.
  cantMoveTip.SetVisible(false);
  const std::string& id = kingdom->kingdom;
  const std::string& city = Data::City()->kingdom;
  const bool world = IsWorldBattle(id);
  if (titleId.empty()) {
    goMapButton.SetVisible(WorldCommon::KingdomIsClash(id) && id != city);
    portalIcon.SetVisible(kingdom->portal);
    // Outside the title mode the button also needs the emperor's privilege. In title mode that
    // test is not made here. Both modes leave out the world battle kingdom and kingdoms that
    // already hold a title.
    assignButton.SetVisible(kingdom->kingdomTitleId.empty() && !world &&
                            WorldCommon::CheckEmperorPrivilege());
  } else {
    goMapButton.SetVisible(false);
    portalIcon.SetVisible(false);
    assignButton.SetVisible(kingdom->kingdomTitleId.empty() && !world);
  }
  if (id.empty()) {
    // A filler row: nothing on it answers a tap.
    infoState.Select("hide");
    goMapButton.SetVisible(false);
    portalIcon.SetVisible(false);
    // Needed because in title mode the branch above has just shown this button: a filler has no
    // title and so looks like a kingdom free to receive one.
    assignButton.SetVisible(false);
    return;
  }
  infoState.Select("show");
  placeState.Select(world ? "hide" : "show");
  isWorldKingdom.Select(world);
  serverIcon.SetIcon(UICommon::GetKingdomIconUrl(id, WorldCommon::KingdomIsClashEnemy(id)));
  serverNumber.SetText("#" + id);
  kingName.SetText(Format("#{0} {1}", id, toolkit::EscapeMarkup(kingdom->name)));
  if (kingdom->kingdomTitleId.empty()) {
    titleState.Select("hide");
  } else {
    SetKingdomTitle(kingdom->kingdomTitleId);
    assignButton.SetVisible(false);
  }
  if (kingdom->ruledUnionName.empty()) {
    unionName.SetText("--");
  } else {
    // The ruling union's kingdom is named only if it differs from this one. If kingdom 12 is ruled
    // by a union of 12 the prefix is empty, and if the union is from 15 then 15 is passed on.
    const std::string ruled = kingdom->ruledKingdom != id ? kingdom->ruledKingdom : "";
    unionName.SetText(toolkit::EscapeMarkup(
        GameUtils::UserNameInfo(ruled, kingdom->ruledUnionTag, kingdom->ruledUnionName)));
  }
  const int now = GameUtils::NowUTC();
  // The end moment itself no longer counts as protected, which agrees with left > 0 in
  // TimeProgress.
  const bool protectedNow = now < kingdom->protectedEndTime;
  protectionGp.SetVisible(protectedNow);
  if (protectedNow) {
    protection.SetText(FormatLeftTime(kingdom->protectedEndTime - now));
    // The tip appears when the home kingdom's protection ends before this one's. With ends at 1000
    // and 5000 it shows, while with equal ends or no home record it stays hidden.
    cantMoveTip.SetVisible(home && home->protectedEndTime < kingdom->protectedEndTime);
  }
  aniState.Select(id == city ? "show" : "hide");
  serverIcon.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the tap on the icon from also reaching the parts that contain it. The other buttons of
    // the row do the same.
    event.StopPropagation();
    Visit();
  });
  goMapButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    GoClashKingdom();
  });
  portalIcon.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    const auto decree = Config::TempleDecreeHash().Find(Config::TempleDecreeIds().KingdomPortalId);
    if (decree) PlainPopup(decree->Description, portalIcon);
  });
  assignButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    // In title mode the title is already known and is awarded at once. Otherwise the appointment
    // screen opens, with this kingdom as its target.
    if (!titleId_.empty()) {
      return SendCommand(CommandType::AWARD_KINGDOM_TITLE,
                         {{kTid, titleId_}, {kKingdom, kingdom_->kingdom}});
    }
    OpenFull(ViewId::TempleAppointView, {{kTid, Config::TempleIds().WorldCapitalTempleId},
                                         {kAssignType, "kingdomTitle"},
                                         {kTargetKingdom, kingdom_},
                                         {kAppointPrivilege, WorldCommon::kWorldCapitalPrivilege}});
  });
}

// Used both by Init and, after a title has been given, by RefreshKingdomTitle. It hides the assign
// button itself, so both paths leave a titled row in the same state.
void UIKingdomItem::SetKingdomTitle(const std::string& titleId) {
  assignButton.SetVisible(false);
  titleState.Select("show");
  titleIcon.InitWithKingdomTitle(titleId);
  const auto title = Config::KingdomTitleHash().Find(titleId);
  // A title missing from the table is shown by its id instead of leaving the name blank.
  titleName.SetText(title ? title->Name : titleId);
}

void UIKingdomItem::TimeProgress() {
  // The visible protection group serves as the sign that a countdown is running. Once it has been
  // hidden at the end, later ticks stop here.
  if (!kingdom_ || !protectionGp.IsVisible()) return;
  const int left = kingdom_->protectedEndTime - GameUtils::NowUTC();
  if (left > 0) {
    protection.SetText(FormatLeftTime(left));
  } else {
    protectionGp.SetVisible(false);
    cantMoveTip.SetVisible(false);
  }
}

void UIKingdomItem::Visit() {
  const std::string& id = kingdom_->kingdom;
  // The player's own kingdom needs neither a landing place nor a server address.
  if (id == Data::City()->kingdom) return UICommon::GotoMap(id);
  const auto& temples = Config::TempleIds();
  // The temple's position is where the view lands, and the world battle kingdom has a different
  // temple from the rest. Without an entry in the table, nothing happens.
  const auto temple = Config::TempleHash().Find(IsWorldBattle(id) ? temples.WorldCapitalTempleId
                                                                  : temples.CapitalTempleId);
  if (!temple) return;
  UICommon::GotoOtherMap(id, GameUtils::EncodeLocation(temple->X, temple->Y), Server());
}

void UIKingdomItem::GoClashKingdom() {
  // Asks where the city stands now, while the next test asks about the kingdom of the user's own
  // record. The two can differ, so they are not interchangeable.
  if (IsWorldBattle(Data::City()->kingdom)) {
    return Tips(MessageKey::WorldScene_transferInWorldBattle, TIPSICON::ALERT);
  }
  if (!ActivityCommon::KingdomIsAttendWar(Data::User()->kingdom)) {
    return Tips(MessageKey::WorldScene_transferNotInClashGroup, TIPSICON::ALERT);
  }
  if (!WorldCommon::KingdomTeleportBasicCond()) return;
  const std::string gid = Config::GoodsIds().RandomTeleportId;
  // True when none of the item is owned, in which case it is bought and used in one step. The flag
  // goes both to the window and to the command, so the two agree.
  const bool buy = UICommon::GetGoodsOwnCount(gid) < 1;
  // The kingdom and the server are copied now because the row may have been given another record
  // by the time the action runs.
  const std::string kingdom = kingdom_->kingdom;
  const std::string server = Server();
  OpenWindow(ViewId::UseGoodsView,
             {{kTargetId, gid},
              {kBuyAndUse, buy},
              {kDescription, LocaleText(LocaleKey::Transfer_randomToKingdom, kingdom)},
              {kAction, Action{this, [gid, buy, kingdom, server] {
                                 Params params{{kGid, gid}, {kBuyAndUse, buy}, {kKingdom, kingdom}};
                                 // Evaluated when the action runs, not when the window opens. Only
                                 // a different kingdom on a different host takes the cross-host
                                 // command with the server added. A different kingdom on the
                                 // current host uses the plain TRANSFER.
                                 if (kingdom != Data::City()->kingdom &&
                                     Inst<HostLoginData>().CurrentHost() != server) {
                                   params.Set(kOtherKingHost, server);
                                   return SendCommand(CommandType::TRANSFER_OTHERKINGHOST, params);
                                 }
                                 SendCommand(CommandType::TRANSFER, params);
                               }}}});
}

// The list.

void KingdomInfoView::BeforeData() {
  const auto args = ReadArgs<Args>();
  current_ = args.currentKingdom;
  titleId_ = args.tid;
  UI->back.SetIcon(UIUitls::LoadJpg("world", "back_kingdoms"));
  UI->currentKingdomTxt.SetText("#" + current_);
  // Hidden beforehand because ShowPortalCoolDown returns early in several cases without touching
  // the group, and in title mode it is not called.
  UI->portalGp.SetVisible(false);
  if (titleId_.empty()) ShowPortalCoolDown();
  // The row looks up its record and home_ when it is drawn, so both must be set before the list
  // gets its count.
  UI->kingdomList.SetRenderer<UIKingdomItem>(
      this, [this](int i, UIKingdomItem& row) { row.Init(kingdoms_.at(i), home_, titleId_); });
}

void KingdomInfoView::ShowPortalCoolDown() {
  const auto personal = Data::UserPersonalData();
  // No cooldown is shown without personal data, while usePortal is set, or when no end time has
  // been recorded.
  if (!personal || personal->usePortal || personal->portalCoolDownEndTime <= 0) return;
  const int left = personal->portalCoolDownEndTime - GameUtils::NowUTC();
  UI->portalGp.SetVisible(left > 0);
  if (left <= 0) return;
  const std::string time = GameUtils::FormatLeftTime(left);
  auto& label = UI->portalCooldownLabel;
  label.SetText(LocaleText(LocaleKey::World_portalCoolTime, (lineBreak_ ? "\n" : "") + time));
  // A text that wraps of itself breaks before the time instead, from then on.
  UI->EnsureBoundsCorrect();
  // The label is measured after its bounds were brought up to date, since the height could
  // otherwise belong to the earlier text. lineBreak_ is not reset here, so the layout does not
  // jump back and forth as the time gets shorter.
  if (!lineBreak_ && label.Height() > kOneLine) {
    lineBreak_ = true;
    label.SetText(LocaleText(LocaleKey::World_portalCoolTime, "\n" + time));
  }
}

void KingdomInfoView::SetData() {
  // Allows one request per view. The flag is set before sending, so a second call while the reply
  // is still on its way sends nothing.
  if (requested_) return;
  requested_ = true;
  // A refusal is passed over in silence: the list stays empty.
  HandleProcessAnyCode<proto::AllKingdomsResp>(MsgId::ID_GET_ALL_KINGDOMS, proto::AllKingdomsReq{},
                                               [this](const proto::AllKingdomsResp& reply) {
                                                 if (reply.code != RetCode::SUCCESS) return;
                                                 kingdoms_ = reply.kingdoms;
                                                 const std::string& city = Data::City()->kingdom;
                                                 // Row 0, the top of the list, is the fallback when
                                                 // the current kingdom is not in the reply.
                                                 int target = 0;
                                                 for (size_t i = 0; i < kingdoms_.size(); ++i) {
                                                   if (kingdoms_[i]->kingdom == city)
                                                     home_ = kingdoms_[i];
                                                   if (kingdoms_[i]->kingdom == current_)
                                                     target = static_cast<int>(i);
                                                 }
                                                 // Padding comes after the search, so fillers are
                                                 // never compared with the city or the current
                                                 // kingdom. If kMinRows were 10 and 7 kingdoms
                                                 // arrived, 3 empty records would follow them, and
                                                 // target would keep its meaning.
                                                 while (kingdoms_.size() < kMinRows)
                                                   kingdoms_.push_back(MakePtr(proto::Kingdom{}));
                                                 // Comes after kingdoms_, home_ and the padding are
                                                 // complete, because the renderer reads them.
                                                 // Scrolling has to wait until the rows have been
                                                 // counted.
                                                 UI->kingdomList.SetNumItems(kingdoms_.size());
                                                 UI->kingdomList.ScrollToView(target);
                                               });
}

// Finds the row by the kingdom's id, not by position, and changes just its title parts, so the
// list keeps its place. If no row matches, nothing happens.
void KingdomInfoView::RefreshKingdomTitle(const std::string& kingdom, const std::string& titleId) {
  for (UIKingdomItem* row : UI->kingdomList.Rows<UIKingdomItem>()) {
    if (row->KingdomId() == kingdom) row->SetKingdomTitle(titleId);
  }
}

void KingdomInfoView::TimeProgress() {
  for (UIKingdomItem* row : UI->kingdomList.Rows<UIKingdomItem>()) row->TimeProgress();
  // The same condition as in BeforeData. Without it, a tick would bring the portal's cooldown back
  // in title mode.
  if (titleId_.empty()) ShowPortalCoolDown();
}

void KingdomInfoView::Handle() {
  UI->portalCooldownLabel.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    PopupV(PopupKey::World_portalCoolTimeTip, UI->portalCooldownLabel);
  });
}

}  // namespace torvane::kingdom

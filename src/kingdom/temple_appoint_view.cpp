/*
 * Lists titles with their effects and holders, and lets a player with the privilege hand them out
 * or withdraw them. Three modes share the screen: "vassal", "vassalWorld" and "kingdomTitle".
 * BeforeData settles the mode, the privilege and the ordered title keys; SetData requests the
 * holders, and its reply sets the row count; RenderRow then joins each key with its config row and
 * holder. The buttons send commands and leave the holder maps alone, so a row changes only when a
 * later reply is shown, as after RefreshVassalOrKingdomTitleData.
 */
#include "kingdom/temple_appoint_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/world_common.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/icon.h"

namespace torvane::kingdom {
namespace {

constexpr float kLeadingTitleSize = 24;
constexpr float kTitleSize = 20;
constexpr float kAttrTitleSize = 18;
constexpr float kAttrValueSize = 20;

// The vassal titles of a temple, those of every temple too, highest order first.
std::vector<std::string> VassalTitleKeys(const std::string& tid) {
  std::vector<Ptr<const config::VassalTitle>> rows;
  for (const auto& row : Config::VassalTitleHash()) {
    if (row->OwnerTemple.empty() || row->OwnerTemple == tid) rows.push_back(row);
  }
  // Equal OrderNum values fall back to the Id, so the order of the rows does not depend on how the
  // table is walked.
  std::ranges::stable_sort(rows, [](const auto& a, const auto& b) {
    if (a->OrderNum != b->OrderNum) return a->OrderNum > b->OrderNum;
    return a->Id < b->Id;
  });
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row->Id);
  return keys;
}

}  // namespace

// A row.

void UITempleAppointItem::ShowBuffs(const std::string& buffs, const std::string& values,
                                    std::optional<std::string> assistLine) {
  const auto pairs = PairLists<float>(buffs, values);
  struct Line {
    std::string text;
    std::string buff;
    float value = 0;
  };
  std::vector<Line> lines;
  // The assist line goes in first to stand above the attributes. It carries no buff, and that is
  // how the renderer below tells it from an attribute line.
  if (assistLine) lines.push_back({.text = *assistLine});
  for (const auto& [buff, value] : pairs) lines.push_back({.buff = buff, .value = value});
  buffList.Show<UICommonAttrLabel>(this, lines, [](UICommonAttrLabel& label, const Line& line) {
    if (line.buff.empty()) {
      label.InitWithTitle(line.text, "");
    } else {
      label.InitWithAttr(line.buff, line.value);
    }
    label.SetLabelFontSize(kAttrTitleSize);
    label.SetValueLabelFontSize(kAttrValueSize);
  });
}

void UITempleAppointItem::Init(const config::Temple* temple, const config::VassalTitle& title,
                               int privilege, const Ptr<proto::KingdomTitlesData>& holder_) {
  assignType.Select("vassal");
  titleId = title.Id;
  // Cleared before the holder is looked at: a row without a holder keeps 0, which TapRow takes as
  // nothing to open.
  holderUid = 0;
  holder = holder_;
  const bool world = title.OwnerTemple == Config::TempleIds().WorldCapitalTempleId;
  if (world) {
    officerIcon.InitWithVassalWorld(title.Id);
  } else {
    officerIcon.InitWithVassal(title.Id);
  }
  officerName.SetText(title.Name);
  // True for the one title that the temple's config names as GrantVassalTitle. A null temple, from
  // a tid without a config row, makes it false for every title.
  const bool granted = temple && temple->GrantVassalTitle == title.Id;
  officerName.SetFontSize(granted || title.AssistAssign > 0 ? kLeadingTitleSize : kTitleSize);
  nameLabel.SetText("");
  playerIcon.HideBorder();
  extendFlag.SetVisible(false);
  if (holder) {
    holderUid = holder->uid;
    // Decides what the row offers for a held title. With privilege 1, an ordinary title can be
    // cancelled, while the granted one can only be looked at; with privilege 0, both can only be
    // looked at.
    if (privilege < 1 || granted) {
      type.Select("check");
      extendFlag.SetVisible(true);
    } else {
      type.Select("cancel");
    }
    playerIcon.InitWithUserRole(*holder);
    nameLabel.SetText(toolkit::EscapeMarkup(
        GameUtils::UserNameInfo(holder->userKingdom, holder->unionTag, holder->userName)));
  } else {
    type.Select(privilege < 1 ? "none" : "appoint");
  }
  std::optional<std::string> assist;
  if (title.AssistAssign >= 1) {
    assist =
        LocaleText(world ? LocaleKey::Temple_assistWorldAppoint : LocaleKey::Temple_queenAppoint);
  }
  ShowBuffs(title.Buffs, title.BuffValues, assist);
}

void UITempleAppointItem::InitKingdomTitle(const config::KingdomTitle& title, int privilege,
                                           const Ptr<proto::KingdomTitleInfo>& owner) {
  assignType.Select("kingdomTitle");
  titleId = title.Id;
  // Stays 0 even when the title is held, because the owner record is shown as a kingdom and no
  // player uid is taken from it. TapRow therefore ignores these rows, and "cancel" is not among
  // the pages chosen here.
  holderUid = 0;
  holder = nullptr;
  officerIcon.InitWithKingdomTitle(title.Id);
  officerName.SetText(title.Name);
  nameLabel.SetText("");
  extendFlag.SetVisible(false);
  if (owner) {
    type.Select("check");
    kingdomIcon.SetIcon(UICommon::GetKingdomIconUrl(owner->kingdom, false));
    nameLabel.SetText(
        toolkit::EscapeMarkup(GameUtils::UserNameInfo(owner->kingdom, "", owner->name)));
  } else {
    type.Select(privilege < 1 ? "none" : "appoint");
  }
  ShowBuffs(title.Buffs, title.BuffValues, std::nullopt);
}

// The screen.

void TempleAppointView::BeforeData() {
  const auto args = ReadArgs<Args>();
  tid_ = args.tid;
  temple_ = Config::TempleHash().Find(tid_);
  mode_ = args.assignType.empty() ? "vassal" : args.assignType;
  UI->type.Select(mode_);
  // The player's own kingdom is the default; a target kingdom, a target role or the kingdom
  // argument replaces it below. It has to be final before CheckVassalPrivilege and the requests in
  // SetData use it.
  kingdom_ = Data::City()->kingdom;
  // Asks whether the parameter was passed, not what it holds: a given 0 is kept and makes the
  // screen read-only, while a missing one is worked out from the player's own rights.
  const bool privilegeGiven = ViewParam.Contains(kAppointPrivilege);
  if (mode_ == "kingdomTitle") {
    targetKingdom_ = args.targetKingdom;
    if (targetKingdom_) kingdom_ = targetKingdom_->kingdom;
    privilege_ = privilegeGiven                         ? args.privilege
                 : WorldCommon::CheckEmperorPrivilege() ? WorldCommon::kWorldCapitalPrivilege
                                                        : 0;
    keys_ = Config::KingdomTitleHash().Keys();
    std::ranges::stable_sort(keys_);
  } else {
    targetRole_ = args.targetRole;
    if (targetRole_) {
      kingdom_ = targetRole_->userKingdom;
    } else if (!args.kingdom.empty()) {
      kingdom_ = args.kingdom;
    }
    privilege_ =
        privilegeGiven ? args.privilege : WorldCommon::CheckVassalPrivilege(tid_, kingdom_);
    keys_ = VassalTitleKeys(tid_);
  }
  UI->officerList.SetRenderer<UITempleAppointItem>(this, &TempleAppointView::RenderRow);
  UI->officerList.OnClickItem<UITempleAppointItem>(
      this, [this](int, UITempleAppointItem& row) { TapRow(row); });
  // Lets the first reply scroll to the target role's title; a refresh clears the flag.
  firstRequest_ = true;
}

void TempleAppointView::SetData() {
  if (mode_ == "kingdomTitle") {
    HandleProcess<proto::GetKingdomTitleResp>(MsgId::ID_GET_KINGDOM_TITLE,
                                              proto::GetKingdomTitleReq{.kingdom = kingdom_},
                                              [this](const proto::GetKingdomTitleResp& reply) {
                                                // Each reply names every holder: one it leaves
                                                // out has lost its title, and a kept entry would
                                                // show it held for good.
                                                kingdomHolders_.clear();
                                                for (const auto& title : reply.kingdomTitles)
                                                  kingdomHolders_[title->tid] = title;
                                                UI->officerList.SetNumItems(keys_.size());
                                              });
    return;
  }
  // Both vassal replies carry the same holder records, so they share this function. The reply
  // callbacks capture it by value because they may run after SetData has returned.
  const auto show = [this](const std::vector<Ptr<proto::KingdomTitlesData>>& holders) {
    vassalHolders_.clear();
    for (const auto& holder : holders) vassalHolders_[holder->tid] = holder;
    UI->officerList.SetNumItems(keys_.size());
    // Runs after the row count is set, as there has to be a row to scroll to. Rows follow keys_,
    // so the index of the key is the index of the row.
    if (firstRequest_ && targetRole_) {
      for (size_t i = 0; i < keys_.size(); ++i) {
        const auto found = vassalHolders_.find(keys_[i]);
        if (found != vassalHolders_.end() && found->second->uid == targetRole_->uid) {
          UI->officerList.ScrollToView(static_cast<int>(i));
          break;
        }
      }
    }
  };
  if (mode_ == "vassalWorld") {
    HandleProcess<proto::GetWorldTitlesResp>(
        MsgId::ID_GET_WORLD_TITLES, proto::GetWorldTitlesReq{.tid = tid_},
        [show](const proto::GetWorldTitlesResp& reply) { show(reply.kingdomTitlesDatas); });
  } else {
    HandleProcess<proto::GetKingdomTitlesResp>(
        MsgId::ID_GET_KINGDOM_TITLES, proto::GetKingdomTitlesReq{.kingdom = kingdom_},
        [show](const proto::GetKingdomTitlesResp& reply) { show(reply.kingdomTitlesDatas); });
  }
}

void TempleAppointView::RefreshVassalOrKingdomTitleData() {
  // Cleared before the request because the reply reads it: left set, the list would jump to the
  // target role's title on a refresh.
  firstRequest_ = false;
  auto& pane = UI->officerList.GetScrollPane();
  const Vector2 position = pane.Position();
  SetData();
  pane.SetPosition(position);
}

void TempleAppointView::RenderRow(int index, UITempleAppointItem& row) {
  const std::string& key = keys_.at(index);
  // Captures the row and not the key, so a tap acts on the title that the row shows at that
  // moment.
  row.appointButton.onClick.Set(this, [this, &row](toolkit::EventContext& event) {
    // Without this the tap could go on to the row's own click, and TapRow would open the holder's
    // profile as well.
    event.StopPropagation();
    Appoint(row);
  });
  row.cancelButton.onClick.Set(this, [this, &row](toolkit::EventContext& event) {
    event.StopPropagation();
    Cancel(row);
  });
  if (mode_ == "kingdomTitle") {
    const auto title = Config::KingdomTitleHash().Find(key);
    if (!title) return;
    const auto found = kingdomHolders_.find(key);
    row.InitKingdomTitle(*title, privilege_,
                         found != kingdomHolders_.end() ? found->second : nullptr);
    return;
  }
  const auto title = Config::VassalTitleHash().Find(key);
  if (!title) return;
  const auto found = vassalHolders_.find(key);
  row.Init(temple_.get(), *title, privilege_,
           found != vassalHolders_.end() ? found->second : nullptr);
}

void TempleAppointView::TapRow(UITempleAppointItem& row) {
  if (row.holderUid < 1) return;
  // Copied first, so that the row is not read again once CloseAll has begun to take the screens
  // down.
  const int64_t uid = row.holderUid;
  if (privilege_ > 0 && targetRole_) CloseAll();
  OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
}

// Gives the first title of this temple that the target role already holds, or nothing when no
// target is set. Titles of other temples do not count, and ids missing from the config are passed
// over.
std::optional<std::string> TempleAppointView::RoleIsExistVassal() const {
  if (!targetRole_) return std::nullopt;
  for (const std::string& held : targetRole_->vassalTitleIds) {
    const auto title = Config::VassalTitleHash().Find(held);
    if (title && title->OwnerTemple == tid_) return held;
  }
  return std::nullopt;
}

// With a target chosen beforehand the title is awarded at once; without one, a further screen
// opens to choose from, the kingdoms for a kingdom title and the members for a vassal title. The
// ids are copied before the screen closes, since the row and the target records belong to it.
void TempleAppointView::Appoint(UITempleAppointItem& row) {
  const std::string titleId = row.titleId;
  if (mode_ == "kingdomTitle") {
    if (targetKingdom_) {
      const std::string kingdom = targetKingdom_->kingdom;
      CloseIfCurrent({ViewId::TempleAppointView});
      return SendCommand(CommandType::AWARD_KINGDOM_TITLE, {{kTid, titleId}, {kKingdom, kingdom}});
    }
    return void(OpenFull(ViewId::KingdomInfoView,
                         {{kCurrentKingdom, Data::City()->kingdom}, {kTid, titleId}}));
  }
  // A target role that is the player himself counts as no target here, so he goes on to the member
  // list.
  if (targetRole_ && targetRole_->uid != Data::User()->uid) {
    // A role that already holds a title of this temple is refused with a tip before any request is
    // sent. The title KingId has a message of its own; for others the tip names the title.
    const auto held = RoleIsExistVassal();
    if (!held) {
      const int64_t uid = targetRole_->uid;
      CloseIfCurrent({ViewId::TempleAppointView});
      return SendCommand(CommandType::AWARD_TITLE, {{kTid, titleId}, {kTargetUid, uid}});
    }
    if (*held == Config::VassalTitleIds().KingId) {
      return Tips(MessageKey::TempleAppoint_queenVassalExist, TIPSICON::ALERT);
    }
    const auto title = Config::VassalTitleHash().Find(*held);
    return Tips(MessageKey::TempleAppoint_vassalExist, TIPSICON::ALERT,
                title ? title->Name : *held);
  }
  OpenFull(ViewId::MemberView, {{kType, "vassal"}, {kTid, titleId}});
}

void TempleAppointView::Cancel(UITempleAppointItem& row) {
  const int64_t uid = row.holderUid;
  const std::string titleId = row.titleId;
  // Closes only when the holder losing the title is the one the screen was opened for; otherwise
  // it stays open for further changes. The uid and title are copied above because the row may go
  // with the screen.
  if (targetRole_ && targetRole_->uid == uid) CloseIfCurrent({ViewId::TempleAppointView});
  SendCommand(CommandType::CANCEL_AWARD_TITLE, {{kTargetUid, uid}, {kTid, titleId}});
}

void TempleAppointView::Handle() {
  UI->detailButton.onClick.Set(this, [this] {
    const PopupKey key = mode_ == "kingdomTitle"  ? PopupKey::TempleAppoint_kingdomTitleTip
                         : mode_ == "vassalWorld" ? PopupKey::TempleAppoint_vassalWorldTip
                                                  : PopupKey::TempleAppoint_vassalTip;
    PopupV(key, UI->detailButton);
  });
}

}  // namespace torvane::kingdom

/*
 * Shows a temple and its ruler in one of three layouts, world, capital or ordinary, and opens the
 * screens that its buttons lead to. BeforeData paints the name, layout and state from the map
 * tile, SetData asks the server for the full record, and SetTempleInfo stores that record in info_
 * and redraws from it. ShowRuler, SetWorshiped, TimeProgress and many of the button handlers read
 * info_, so those that can run before the answer test it first. A TEMPLE_CHANGED notification runs
 * the request again.
 */
#include "kingdom/temple_view.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/kingdom.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "kingdom/param_keys.h"
#include "proto/map_details.h"
#include "rules/building_common.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/ports/world_scene.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"

namespace torvane::kingdom {
namespace {

using State = proto::TempleInfo::TempleState;

constexpr std::string_view kUnderlined = "[U]{0}[/U]";
constexpr float kOccupyRowHeight = 42;
constexpr float kBuffFontSize = 20;
constexpr engine::Color kBuffValueColor{24 / 255.f, 1, 0, 1};

// Escaped because the names go into rich text, where brackets in a player's name would otherwise
// act as markup.
std::string Label(std::string_view kingdom, std::string_view tag, std::string_view name) {
  return toolkit::EscapeMarkup(GameUtils::UserNameInfo(kingdom, tag, name));
}

// The kingdom that the world map shows, or the city's outside the map.
std::string MapKingdom() {
  if (const auto scene = Find<WorldScene>()) return scene->Kingdom();
  return Data::City()->kingdom;
}

void ShowLocation(UILocationLabel& label, int xy, const std::string& kingdom) {
  // An xy of 0 means no known place, so the label is hidden and not set up.
  label.SetVisible(xy != 0);
  if (xy != 0) label.Init(xy, kingdom);
}

}  // namespace

// The occupation pop-up.

std::vector<std::pair<std::string, std::string>> OccupationStages(const std::string& tid) {
  std::vector<std::pair<std::string, std::string>> stages;
  const auto rows = Config::TempleOccupationTimeHashList()[tid].Array;
  for (size_t i = 0; i < rows.size(); ++i) {
    // Each later stage is labelled with the duration of the row before it. Durations of 10, 20 and
    // 30 give 10 for the opening stage, then 10, then 20, each beside its own row's occupation
    // time; the last 30 is not shown.
    const std::string stage =
        i == 0 ? CountText(LocaleKey::TempleInfo_occupyStageIn, rows[0]->BattleDuration)
               : CountText(LocaleKey::TempleInfo_occupyStage, rows[i - 1]->BattleDuration);
    stages.emplace_back(stage, LocaleText(LocaleKey::Common_minute, rows[i]->OccupationTime));
  }
  return stages;
}

UITempleInfoPop& UITempleInfoPop::Init(const std::string& tid, bool kingdomClash,
                                       bool worldTemple) {
  // worldTemple wins over the id test, so a world temple is never drawn as special.
  type.Select(worldTemple                                  ? "world"
              : tid == Config::TempleIds().CapitalTempleId ? "special"
                                                           : "normal");
  if (kingdomClash) {
    // Appends to the text already in the label, so Init may run only once on a pop-up; the details
    // button creates a new one for each tap.
    descLabel.SetText(descLabel.GetText() + "\n\n" +
                      LocaleText(LocaleKey::Temple_clashDescription));
  }
  const auto stages = OccupationStages(tid);
  occupyList.Show<UITempleOccupyItem>(this, stages, [](UITempleOccupyItem& row, const auto& stage) {
    row.stageTxt.SetText(stage.first);
    row.timeTxt.SetText(stage.second);
  });
  // Sized to fit its rows: three stages give a height of 126.
  occupyList.SetSize({occupyList.Size().x, kOccupyRowHeight * static_cast<float>(stages.size())});
  return *this;
}

// The screen.

void TempleView::BeforeData() {
  const auto args = ReadArgs<Args>();
  // Without a tile templeId_ is not set here; SetData covers an id below 1.
  if (args.elementInfo.IsNull()) return;
  worldTemple_ = ViewParam.GetAs<proto::WorldTemple>(kElementInfo);
  if (!worldTemple_) return;
  templeId_ = worldTemple_->id;
  row_ = Config::TempleHash().Find(worldTemple_->tid);
  if (row_) UI->templeName.SetText(row_->Name);
  // Both flags stay false for a temple without a configuration row, which then takes the ordinary
  // layout.
  isWorld_ = row_ && row_->Type == "world";
  isCapital_ = row_ && row_->Id == Config::TempleIds().CapitalTempleId;
  UI->type.Select(isWorld_ ? "world" : isCapital_ ? "special" : "normal");
  UI->spcialBg.SetIcon(isWorld_     ? UIUitls::LoadJpg("temple", "back_world")
                       : isCapital_ ? UIUitls::LoadJpg("world", "back_temple_special")
                                    : UIUitls::LoadJpg("world", "back_temple_normal"));
  UI->isOccupied.Select(worldTemple_->unionId > 0);
  UI->state.SelectIndex(static_cast<int>(worldTemple_->templeState));
}

void TempleView::SetData() {
  if (templeId_ < 1) {
    // With no id to ask about, a record with just a temple id and the kingdom of the player's city
    // still lets the screen draw.
    proto::TempleInfo fallback{.tid = worldTemple_ ? worldTemple_->tid : "0",
                               .kingdom = Data::City()->kingdom};
    return SetTempleInfo(fallback);
  }
  HandleProcess<proto::TempleInfoResp>(MsgId::ID_TEMPLE_INFO,
                                       proto::TempleInfoReq{.tempId = templeId_},
                                       [this](const proto::TempleInfoResp& reply) {
                                         if (reply.templeInfo) SetTempleInfo(*reply.templeInfo);
                                       });
}

void TempleView::RefreshUIData(bool occupied) {
  if (occupied) return SetData();
  CloseIfCurrent({ViewId::TempleView});
}

void TempleView::SetTempleInfo(const proto::TempleInfo& shown) {
  // Stored before anything is drawn, because the helpers below read info_ and not the argument.
  info_ = MakePtr(shown);
  const auto& info = *info_;
  const int state = static_cast<int>(info.templeState);
  if (IsZhongdong()) {
    static constexpr std::array<std::string_view, 3> kMirrored{"zdpeace", "zdbattle", "zdclash"};
    // The state is clamped to the three pages there are, so a value of 5 shows the third,
    // "zdclash".
    UI->state.Select(kMirrored.at(std::clamp(state, 0, 2)));
  } else {
    UI->state.SelectIndex(std::clamp(state, 0, 2));
  }
  // TimeProgress leaves the label alone when there is no end time, so an old countdown has to be
  // cleared here.
  UI->leftTimeLabel.SetText("");
  const auto& ids = Config::TempleIds();
  // Counts only for the two capitals: an ordinary temple under protection leaves this false, and
  // the screens opened from here are told so.
  inProtection_ = (info.tid == ids.CapitalTempleId || info.tid == ids.WorldCapitalTempleId) &&
                  info.templeState == State::STATE_PROTECTED;
  UI->kingdomLabel.SetText("#" + info.kingdom);
  if (info.unionId > 0) {
    // The tile's record may be older than the temple's answer: an alliance that took the temple
    // since must not read as no one.
    UI->isOccupied.Select(true);
    UI->unionNameLabel.SetText(Label(info.unionKingdom, info.unionTag, info.unionName));
    UI->badgeIcon.InitWithFlag(info.unionFlag);
    const int64_t unionId = info.unionId;
    UI->badgeIcon.onClick.Set(
        this, [unionId] { OpenFull(ViewId::UnionInfoView, {{kUnionId, unionId}}); });
  }
  UI->haveKing.Select(info.occupierUid > 0);
  const auto& titles = Config::VassalTitleIds();
  if (isWorld_) {
    UI->emperorModel.HideShadow();
    // Outside protection the holder is only an occupier and goes into the occupy labels; under it
    // he is shown as emperor. Each branch hides the other's pair, since a redraw may switch
    // between them.
    if (info.templeState != State::STATE_PROTECTED) {
      // The locale text receives the underlined placeholder as its argument, so that ShowRuler can
      // fill the name into the finished sentence.
      ShowRuler(UI->emperorModel, UI->occupyUserName, UI->occupyUserLocation,
                LocaleText(LocaleKey::Temple_occupyMan, std::string(kUnderlined)));
      UI->emperorName.SetVisible(false);
      UI->emperorLocation.SetVisible(false);
    } else {
      if (row_ && !row_->GrantVassalTitle.empty()) {
        UI->emperorVassalIcon.InitWithVassalWorld(row_->GrantVassalTitle);
      }
      ShowRuler(UI->emperorModel, UI->emperorName, UI->emperorLocation, std::string(kUnderlined));
      UI->occupyUserName.SetVisible(false);
      UI->occupyUserLocation.SetVisible(false);
    }
  } else if (isCapital_) {
    // A holder from another kingdom gets the invader's icon; an empty kingdom counts as the
    // temple's own.
    if (info.occupierUserKingdom.empty() || info.occupierUserKingdom == info.kingdom) {
      UI->kingVassalIcon.InitWithVassal(titles.KingId);
    } else {
      UI->kingVassalIcon.InitWithInVader();
    }
    UI->kingModel.HideShadow();
    ShowRuler(UI->kingModel, UI->kingName, UI->kingLocation, std::string(kUnderlined));
    UI->queenVassalIcon.InitWithVassal(titles.QueenId);
    if (info.queenUid < 1) {
      UI->queenModelGp.SetVisible(false);
      UI->queenLocation.SetVisible(false);
      // Not a name, so neither drawn nor tapped as one.
      UI->queenName.SetVisible(false);
      UI->noQueenLabel.SetVisible(true);
      UI->noQueenLabel.SetText(LocaleText(LocaleKey::Temple_noQueen));
    } else {
      // Undoes the hiding done by the other branch, as a queen may be named between two answers.
      UI->queenModelGp.SetVisible(true);
      UI->noQueenLabel.SetVisible(false);
      UI->queenName.SetVisible(true);
      UI->queenModel.InitWithHid(info.queenLeader);
      UI->queenModel.HideShadow();
      UI->queenName.SetText(
          Format(kUnderlined, Label(info.queenUserKingdom, info.queenTag, info.queenName)));
      ShowLocation(UI->queenLocation, info.queenXy, info.queenKingdom);
    }
    SetWorshiped();
  } else {
    ShowRuler(UI->governorModel, UI->governorName, UI->governorLocation, std::string(kUnderlined));
    const auto row = Config::TempleHash().Find(info.tid);
    std::vector<std::pair<std::string, float>> buffs;
    if (row && !row->Buffs.empty()) {
      buffs = PairLists<float>(row->Buffs, row->BuffValues);
    }
    UI->buffList.Show<UICommonAttrLabel>(
        this, buffs, [](UICommonAttrLabel& line, const auto& buff) {
          line.InitWithAttr(buff.first, buff.second);
          line.SetTitleLabelFormat(engine::Color::White(), kBuffFontSize);
          line.SetValueLabelFormat(kBuffValueColor, kBuffFontSize);
        });
  }
  // Fills the countdown now rather than at the next tick.
  TimeProgress();
}

// The occupier of the temple, whom every kind shows as its ruler.
void TempleView::ShowRuler(UIHeroModel& model, toolkit::RichText& name, UILocationLabel& location,
                           const std::string& format) {
  const auto& info = *info_;
  name.SetVisible(true);
  if (info.occupierUid < 1) {
    location.SetVisible(false);
    name.SetText("");
    return;
  }
  model.InitWithHid(info.occupierLeader);
  name.SetText(Format(format, OccupierLabel()));
  ShowLocation(location, info.occupierXy, info.occupierKingdom);
}

std::string TempleView::OccupierLabel() const {
  // The history button may ask for this before the answer is in.
  if (!info_) return "";
  return Label(info_->occupierUserKingdom, info_->unionTag, info_->occupierName);
}

void TempleView::SetWorshiped() {
  const auto& info = *info_;
  const auto log = Data::DailyLog();
  // A record from an earlier day does not count, so worship is open again when the UTC day
  // changes.
  const bool worshipped = log && log->recordDay == GameUtils::TodayUTC() && log->worship;
  const bool hasKing = info.occupierUid > 0, hasQueen = info.queenUid > 0;
  UI->finishWorshipTxt.SetVisible(worshipped && (hasKing || hasQueen));
  const std::string& home = Data::User()->kingdom;
  // The ruler's kingdom, the player's and the one on the map must be the same. A player of "001"
  // with a ruler of "001" loses the buttons while the map shows "002".
  const bool allowedHere = info.occupierKingdom == home && home == MapKingdom();
  // One flag covers both rulers: once the player has worshipped today, neither button is offered.
  const bool offered = allowedHere && inProtection_ && !worshipped;
  UI->kingWorshipGp.SetVisible(hasKing);
  if (hasKing) {
    UI->kingWorshipLabel.SetText(CountText(LocaleKey::Temple_worshiped, info.occupierWorship));
    UI->kingWorshipBtn.SetVisible(offered);
  }
  UI->queenWorshipGp.SetVisible(hasQueen);
  if (hasQueen) {
    UI->queenWorshipLabel.SetText(CountText(LocaleKey::Temple_worshiped, info.queenWorship));
    UI->queenWorshipBtn.SetVisible(offered);
  }
}

void TempleView::TimeProgress() {
  if (!info_ || info_->stateEndTime <= 0) return;
  // An end of 1000 at time 940 leaves 60; from 1000 on the label is blank, until a new record
  // arrives.
  const int left = info_->stateEndTime - GameUtils::NowUTC();
  UI->leftTimeLabel.SetText(
      left < 1 ? "" : LocaleText(LocaleKey::Common_leftTime, GameUtils::FormatLeftTime(left)));
}

void TempleView::Visible(bool visible) {
  IView::Visible(visible);
  // Without a record it is not known who is drawn, so no model is started.
  if (!visible || !info_) return;
  const bool occupied = info_->occupierUid > 0;
  if (isWorld_) {
    if (occupied) UI->emperorModel.PlayModelAnimation(true);
  } else if (isCapital_) {
    if (occupied) UI->kingModel.PlayModelAnimation(true);
    if (info_->queenUid > 0) UI->queenModel.PlayModelAnimation(true);
  } else if (occupied) {
    UI->governorModel.PlayModelAnimation(true);
  }
}

// The buttons.

void TempleView::OpenAppoint(const std::string& assignType) {
  const std::string tid = Tid();
  const std::string kingdom = info_ ? info_->kingdom : "";
  int privilege = 0;
  // A kingdom's vassals are judged by the temple's kingdom and that of its alliance, the world's
  // by an empty kingdom. Every other type needs the emperor and gets the world capital's privilege
  // or 0.
  if (assignType == "vassal") {
    privilege = WorldCommon::CheckVassalPrivilege(tid, kingdom,
                                                  info_ ? info_->unionKingdom : std::string());
  } else if (assignType == "vassalWorld") {
    privilege = WorldCommon::CheckVassalPrivilege(tid, "");
  } else {
    privilege = WorldCommon::CheckEmperorPrivilege() ? WorldCommon::kWorldCapitalPrivilege : 0;
  }
  OpenFull(ViewId::TempleAppointView, {{kTid, tid},
                                       {kKingdom, kingdom},
                                       {kAppointPrivilege, privilege},
                                       {kAssignType, assignType}});
}

void TempleView::OpenGrant() {
  OpenFull(ViewId::TempleGrantView, {{kTid, Tid()},
                                     {kInProtected, inProtection_},
                                     {kKingdom, info_ ? info_->kingdom : std::string()}});
}

void TempleView::Worship(bool king) {
  if (!info_) return;
  const int limit = Config::Constants().WorshipCastleLimit;
  // A castle at the limit may worship: with a limit of 10, level 9 gets the tip and level 10 sends
  // the command.
  if (BuildingCommon::CastleLevel() < limit) {
    return Tips(MessageKey::Common_castleShortage, TIPSICON::ALERT, limit);
  }
  SendCommand(CommandType::WORSHIP, {{kTargetUid, king ? info_->occupierUid : info_->queenUid}});
}

void TempleView::OpenRole(int64_t uid) {
  // 0 stands for nobody, so a tap on an empty name opens nothing.
  if (uid >= 1) OpenFull(ViewId::RoleInfoView, {{kRoleUid, uid}});
}

void TempleView::Handle() {
  // The handler passes true, so the notification leads to a reload and not to closing the screen.
  Inst<GameNotification>().AddObserver(NotificationType::TEMPLE_CHANGED,
                                       {this, [this](const Params&) { RefreshUIData(true); }});
  UI->appointButton.onClick.Set(this, [this] { OpenAppoint("vassal"); });
  UI->vassalButton.onClick.Set(this, [this] { OpenAppoint("vassalWorld"); });
  UI->assignButton.onClick.Set(this, [this] { OpenAppoint("kingdomTitle"); });
  UI->awardButton.onClick.Set(this, &TempleView::OpenGrant);
  UI->awardAllyButton.onClick.Set(this, &TempleView::OpenGrant);
  UI->decreeButton.onClick.Set(this, [this] {
    if (!info_) return;
    // Decrees are for the temple's own kingdom; a player from another gets the error instead of
    // the screen.
    if (Data::User()->kingdom != info_->kingdom) {
      return ReportNetError(RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
    }
    OpenFull(ViewId::TempleDecreeView, {{kAmnestied, info_->amnestied},
                                        {kResurrectTime, info_->resurrectTime},
                                        {kInProtected, inProtection_},
                                        {kKingdom, info_->kingdom},
                                        {kPortal, info_->portal},
                                        {kPortalStartTime, info_->portalStartTime}});
  });
  UI->announceButton.onClick.Set(this, [this] {
    OpenWindow(ViewId::ChangeWordsView, {{kType, "kingdomAnnounce"},
                                         {kKingdom, info_ ? info_->kingdom : std::string()},
                                         {kInProtected, inProtection_}});
  });
  UI->kingWorshipBtn.onClick.Set(this, [this] { Worship(true); });
  UI->queenWorshipBtn.onClick.Set(this, [this] { Worship(false); });
  UI->detailButton.onClick.Set(this, [this] {
    if (!worldTemple_) return;
    // Taken from the tile's record, not from info_, so the details work before the answer and do
    // not follow a later change of state.
    const bool clash =
        worldTemple_->templeState == proto::WorldTemple::TempleState::STATE_KINGDOM_CLASH;
    Popup(toolkit::Create<UITempleInfoPop>(this).Init(worldTemple_->tid, clash, isWorld_),
          UI->detailButton);
  });
  // All four names show the occupier, in one layout or another. The uid is read at the tap, so a
  // redraw needs no new handlers.
  for (toolkit::RichText* name :
       {&UI->kingName, &UI->governorName, &UI->emperorName, &UI->occupyUserName}) {
    name->onClick.Set(this, [this] { OpenRole(info_ ? info_->occupierUid : 0); });
  }
  UI->queenName.onClick.Set(this, [this] { OpenRole(info_ ? info_->queenUid : 0); });
  UI->honorButton.onClick.Set(this, [] { OpenFull(ViewId::TempleHonorView); });
  UI->historyButton.onClick.Set(this, [this] {
    OpenFull(ViewId::TempleKingHistoryView,
             {{kInProtected, inProtection_}, {kTid, Tid()}, {kEmperorName, OccupierLabel()}});
  });
}

}  // namespace torvane::kingdom

/*
 * Runs the alliance home screen, the guide to creating or joining an alliance, and a small message
 * window. On the home screen SetData draws what the cache holds and requests the leader's name and
 * power, which appear when the reply comes. Handle ties data changes to the methods that redraw
 * the parts concerned; these read the cache afresh, so they can run in whatever order the changes
 * come. TimeProgress moves the castle's countdown between such changes. The announcement keeps its
 * original text, its translation and the choice between them in `tra`, which the board, the
 * translate button and the translator's reply share.
 */
#include "union/home_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_translate.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/union_fest.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "net/network_manager.h"
#include "proto/chat.h"
#include "proto/union.h"
#include "rules/qualities.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

using CastleState = proto::UnionCastle::UnionCastleState;

bool Holds(const std::string& pid) { return UnionCommon::CheckPrivilege(pid, true); }

const config::UnionPrivilegeIds& Privileges() { return Config::UnionPrivilegeIds(); }

// Only the first vortex is looked at, and the check for an empty list must come before front().
// With a disappearTime of 1000 it is active at 999 and gone at 1000.
bool VortexActive() {
  const auto& vortexes = Data::Vortexs();
  return !vortexes.empty() && GameUtils::NowUTC() < vortexes.front()->disappearTime;
}

}  // namespace

// The home screen.

std::vector<DataType> UnionHomeView::DataInterests() const {
  // The other kinds of data that this screen follows are watched in Handle, with a narrower method
  // for each group.
  return {DataType::UNION, DataType::UNION_PRIVILEGES};
}

void UnionHomeView::BeforeData() {
  // Starts with no translation, so the first SetUnionAnnouncement takes the announcement as new.
  tra = Translation();
  UI->backImg.SetIcon(UIUitls::LoadJpg("union", "back_unionHelp"));
  // The text takes no taps itself; the board around it does, through TapBoard.
  UI->billBoard.inputTxt.SetTouchable(false);
  UI->shopButton.subIcon.InitWithRid(Config::ResourceIds().UnionCoinsId);
  _checkUnionTaskProgress();
}

void UnionHomeView::_checkUnionTaskProgress() {
  const auto daily = Data::UnionDaily();
  if (daily && GameUtils::TodayUTC() == daily->refreshDay) return UpdateUnionTaskProgeress();
  // The reply brings today's task and shows its progress here.
  SendCommand(CommandType::REFRESH_UNION_DAILY, {{kSecondRefresh, false}});
  // Until the reply comes, the progress is drawn from whatever daily record the cache holds, even
  // one of an earlier day. The watch on UNION_DAILY draws it again later.
  UpdateUnionTaskProgeress();
}

// Needs a player who is in an alliance, since the alliance record is read directly.
void UnionHomeView::SetData() {
  const auto alliance = Data::Union();
  // TapBoard reads this state back, so the choice made here also decides whether a tap on the
  // announcement opens the editor.
  UI->editState.Select(Holds(Privileges().EditUnionAnnouncementId) ? "true" : "false");
  UI->unionNameLabel.SetText(
      GameUtils::UserNameInfo(alliance->kingdom, alliance->tag, alliance->name));
  if (const auto language = Config::UnionLanguageHash().Find(alliance->language)) {
    UI->languageLabel.SetText(language->Name);
  }
  UI->memberLabel.SetText(UIUitls::OfLimit(alliance->member, alliance->maxMember));
  const auto fest = Data::UnionFest();
  ShowGauntlet(UI->gauntletIcon, UI->gauntletControl, fest ? fest->gauntlet : "");
  SetUnionAnnouncement();
  UI->flagIcon.InitMyUnion();
  LoadLeaderAndPower();
  RedDot4UnionHelp();
  SetUnionCastle();
  SetUnionCoins();
  RedDot4HomeBtns();
}

// Sent on each SetData. A reply without alliance info leaves both labels as they were. The
// leader's name is escaped because a player's name may contain markup characters.
void UnionHomeView::LoadLeaderAndPower() {
  HandleProcess<proto::LoadUnionInfoResp>(
      MsgId::ID_LOAD_UNION_INFO, proto::LoadUnionInfoReq{.unionId = Data::Union()->unionId},
      [this](const proto::LoadUnionInfoResp& reply) {
        if (!reply.unionInfo) return;
        UI->leaderNameLabel.SetText(toolkit::EscapeMarkup(reply.unionInfo->leaderName));
        UI->powerLabel.SetText(GameUtils::FormatThousandNumber(reply.unionInfo->power));
      });
}

// The bar is hidden while a vortex is active or once the points for summoning one are reached.
// Otherwise it shows the current task, and without a task or its config row it stays as it was.
void UnionHomeView::UpdateUnionTaskProgeress() {
  const auto daily = Data::UnionDaily();
  const int summonPoint = daily ? daily->summonPoint : 0;
  if (VortexActive() || summonPoint >= Config::Constants().SummonVortexPoint) {
    UI->taskButton.barControl.Select("hide");
  } else if (daily && !daily->tid.empty()) {
    if (const auto row = Config::UnionDailyHash().Find(daily->tid)) {
      const int64_t finish = row->FinishPoint;
      UI->taskButton.barControl.Select("show");
      // A whole percentage, capped at 100: 45 of 60 points give 4500 / 60 = 75, and 80 of 60 give
      // 100. Multiplying first keeps the integer division from dropping the fraction, and a finish
      // of 0 must not be divided by.
      UI->taskButton.progressBar.SetValue(
          finish == 0 ? 0 : std::min<int64_t>(daily->point, finish) * 100 / finish);
    }
  }
  // Runs after every branch, because the mark depends on the vortex and the summon points, not on
  // the task.
  _redMark4TaskButton();
}

// An active vortex marks the button for every member. Points that suffice for a summon mark it
// only for those who hold the privilege to summon.
void UnionHomeView::_redMark4TaskButton() {
  const auto daily = Data::UnionDaily();
  const bool ready = daily && Holds(Privileges().SummonVortexId) &&
                     daily->summonPoint >= Config::Constants().SummonVortexPoint;
  UI->taskButton.ShowMark(VortexActive() || ready);
}

void UnionHomeView::SetUnionCastle() {
  const auto castle = Data::UnionCastle();
  // A castle at position 0 is not placed and is shown like no castle at all. The labels are
  // emptied so that those of a castle now gone do not remain.
  if (!castle || castle->xy == 0) {
    UI->baseBtn.deployed.Select("no");
    UI->destroyBaseBtn.SetVisible(false);
    UI->basePosLabel.SetText("");
    UI->baseLevelLabel.SetText("");
    UI->baseState.SelectIndex(0);
    return;
  }
  UI->baseBtn.deployed.Select("yes");
  UI->destroyBaseBtn.SetVisible(Data::User()->uid == Data::Union()->leader);
  UI->basePosLabel.SetText(GameUtils::xy2StringKingdom(castle->kingdom, castle->xy));
  UI->baseLevelLabel.SetText(GameUtils::FormatLevel(castle->level));
  // The state's number is used as the page index, so the pages of baseState must stand in the
  // order of the enum's values. Page 0 is the one without a countdown.
  UI->baseState.SelectIndex(static_cast<int>(castle->state));
  // Draws the time at once, so the label does not show an old value until the next TimeProgress.
  if (UI->baseState.SelectedIndex() > 0) {
    UI->baseLeftTimeLabel.SetText(
        GameUtils::FormatLeftTime(castle->stateEndTime - GameUtils::NowUTC()));
  }
}

void UnionHomeView::TimeProgress() {
  const auto castle = Data::UnionCastle();
  if (!castle || castle->xy <= 0 || castle->state == CastleState::STATE_NORMAL) return;
  const int left = castle->stateEndTime - GameUtils::NowUTC();
  // When the time runs out the page turns to normal here, though the cached record still has its
  // old state. With an end at 1000, 998 shows 2 seconds left and 1000 turns the page. Later calls
  // repeat this until the record changes.
  if (left < 1) return UI->baseState.Select("normal");
  UI->baseLeftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void UnionHomeView::RedDot4HomeBtns() {
  const int gifts = static_cast<int>(UnionCommon::AvailableGifts().size());
  // The number of gifts to open takes precedence; the plain mark is considered only when there are
  // none.
  if (gifts > 0) {
    UI->giftButton.ShowNumber(gifts);
  } else {
    UI->giftButton.ShowMark(UnionCommon::GiftIsAllExpired());
  }
  UI->diplomacyButton.ShowNumber(Inst<LocalCache>().RedDot4Union.diplomacy);
  _redMark4TaskButton();
  const int applications = static_cast<int>(Data::UnionApplys().size());
  // Members without the privilege to handle applications see no number, however many are waiting.
  UI->manageButton.ShowNumber(Holds(Privileges().ManageApplicationsId) ? applications : 0);
  const std::string kingdom = Data::City()->kingdom;
  // Rallies count only in the kingdom of the player's city, reinforcements wherever they are.
  // Three rallies, two of them in that kingdom, and one reinforcement make 3.
  const int rallies = static_cast<int>(std::ranges::count_if(
      Data::RallyTasks(), [&](const auto& task) { return task->kingdom == kingdom; }));
  UI->battleButton.ShowNumber(rallies + static_cast<int>(Data::ReinforceTasks().size()));
}

void UnionHomeView::RedDot4UnionHelp() {
  // A unionId below 1 means no alliance, which gives 0 without counting helps. Both badges take
  // the same number.
  const int helps =
      Data::User()->unionId < 1 ? 0 : static_cast<int>(UnionCommon::GetAllyUnionHelps().size());
  Badge(UI->helpRedDotPos, helps);
  Badge(UI->speedHelpButton, helps);
}

// An empty announcement shows a fixed text. A first or changed one starts the translation state
// over and is shown in the original; otherwise the choice made with the translate button stands.
void UnionHomeView::SetUnionAnnouncement() {
  const auto alliance = Data::Union();
  const std::string p = alliance ? alliance->announcement : "";
  auto& board = UI->billBoard.inputTxt;
  if (p.empty()) return board.SetText(LocaleText(LocaleKey::Billboard_emptyContent));
  if (!tra.initialised || tra.original != p) {
    tra.Init();
    tra.original = p;
    return board.SetText(p);
  }
  board.SetText(tra.showTranslation ? tra.translation : p);
}

void UnionHomeView::Translate() {
  auto& turn = UI->turn;
  // The turning icon is also the lock: while it turns, another tap starts no second request. It
  // repeats without end, so both callbacks below have to stop it.
  if (turn.IsPlaying()) return;
  turn.Play({.times = -1});
  const std::string id = Format("announcement_{0}", Data::Union()->unionId);
  ChatCommon::TranslateText(this, id, tra.original, GameUtils::SysteLanguage(),
                            {this,
                             [this](const std::string& answered, const std::string& text) {
                               // Stopped before the id is checked, because a reply that is then
                               // dropped must still free the button.
                               if (UI->turn.IsPlaying()) UI->turn.Stop();
                               // The id carries the alliance's id. If the answer is for
                               // announcement_12 and the player is now in alliance 15, the text is
                               // not used.
                               if (answered != Format("announcement_{0}", Data::Union()->unionId))
                                 return;
                               tra.translation = text;
                               SetUnionAnnouncement();
                             }},
                            {this, [this] {
                               // Without this stop the icon would turn on and the check at the top
                               // would refuse further translations.
                               if (UI->turn.IsPlaying()) UI->turn.Stop();
                             }});
}

// Both titles are set on each change, because the tab that loses the selection has to shrink from
// 24 to 22 as the other grows.
void UnionHomeView::SetTypeTabStyle() {
  for (toolkit::Button* tab : {&UI->infoButton, &UI->helpButton}) {
    if (const auto title = tab->TitleField()) title->SetFontSize(tab->IsSelected() ? 24 : 22);
  }
}

void UnionHomeView::SetUnionCoins() {
  UI->shopButton.unionCoinTxt.SetText(GameUtils::FormatNumber(Data::UserResource()->unionCoins));
}

void UnionHomeView::Handle() {
  using enum DataType;
  // RedDot4HomeBtns counts all its badges anew, so one method can serve all four kinds of data.
  Watch({USER_UNION_GIFTS, RALLY_TASKS, UNION_APPLYS, REINFORCE_TASKS},
        &UnionHomeView::RedDot4HomeBtns);
  // A refresh of the daily task, the first or the paid second, arrives here too.
  Watch({UNION_DAILY}, &UnionHomeView::UpdateUnionTaskProgeress);
  Watch({USER_RESOURCE}, &UnionHomeView::SetUnionCoins);
  Watch({UNION_CASTLE}, &UnionHomeView::SetUnionCastle);
  Watch({UNION_HELPS}, &UnionHomeView::RedDot4UnionHelp);
  // A lazy push may have raised the unseen diplomacy; the cache has counted it by now.
  Inst<NetworkManager>().RegisterNotificationHandler(
      this, MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
      [this] { RegisterDataHandler({this, &UnionHomeView::RedDot4HomeBtns}); });
  UI->tabControl.onChanged.Add(this, &UnionHomeView::SetTypeTabStyle);
  RegisterOpenFull(UI->memberButton, ViewId::UnionMemberView);
  RegisterOpenFull(UI->manageButton, ViewId::UnionManageView);
  RegisterOpenFull(UI->shopButton, ViewId::BagStoreView, {{kType, "unionShop"}});
  RegisterOpenFull(UI->speedHelpButton, ViewId::UnionHelpView);
  RegisterOpenFull(UI->technologyButton, ViewId::UnionTechnologyView);
  RegisterOpenFull(UI->taskButton, ViewId::UnionTaskView);
  RegisterOpenFull(UI->giftButton, ViewId::UnionGiftView);
  RegisterOpenFull(UI->battleButton, ViewId::MassView);
  UI->diplomacyButton.onClick.Set(this, [this] {
    OpenFull(ViewId::UnionDiplomacyView);
    // Reset before the redraw, which reads this count; the other way round the old number would
    // stay on the button.
    Inst<LocalCache>().UnionDiplomacyRestZero();
    RedDot4HomeBtns();
  });
  UI->messageButton.onClick.Set(this, [] {
    // Checked at the moment of the tap, so a privilege gained or lost while the screen is open
    // counts.
    if (!Holds(Privileges().SendUnionMailId)) return Tips(MessageKey::Union_privilege);
    OpenFull(ViewId::WriteMailView, {{kName, ""}, {kIsUnion, true}});
  });
  UI->translateButton.onClick.Set(this, [this] {
    // The first tap requests a translation, the second returns to the original, and the third
    // shows the stored translation without a new request.
    tra.showTranslation = !tra.showTranslation;
    if (tra.showTranslation && tra.initialised && tra.translation.empty()) return Translate();
    SetUnionAnnouncement();
  });
  UI->transportButton.onClick.Set(this, [] {
    if (!TroopsCommon::CheckTroopsTask(TroopsCommon::Task::TASK_TRANSPORT, -1)) return;
    OpenFull(ViewId::MemberView, {{kType, "transport"}});
  });
  UI->reinforceButton.onClick.Set(this, [] {
    if (!TroopsCommon::CheckTroopsTask(TroopsCommon::Task::TASK_REINFORCE, -1)) return;
    OpenFull(ViewId::MemberView, {{kType, "reinforce"}});
  });
  UI->baseBtn.onClick.Set(this, &UnionHomeView::TapCastle);
  UI->destroyBaseBtn.onClick.Set(this, [this] {
    // Destroying needs the same privilege as placing the castle, besides the leader check that
    // shows the button. The command goes out only after the confirmation.
    if (!Holds(Privileges().CreateUnionCastleId)) {
      return ReportNetError(RetCode::UNION_INSUFFICIENT_PRIVILEGE);
    }
    Confirm(MessageKey::UnionHome_destroyConfirm,
            Action{this, [] { SendCommand(CommandType::DESTROY_UNION_CASTLE, Params{}); }});
  });
  UI->billBoard.onClick.Set(this, &UnionHomeView::TapBoard);
  UI->noticeIcon.onClick.Set(this, &UnionHomeView::TapBoard);
  UI->gauntletIcon.onClick.Set(this, [this] {
    const auto fest = Data::UnionFest();
    const auto row = Config::UnionFestGauntletHash()[fest->gauntlet];
    Popup(
        PopupKey::Union_competition, UI->gauntletIcon,
        Format("[color={1}]{0}[/color]", row->Name, UICommon::GetColorCodeByQuality(row->Quality)),
        fest->rank);
  });
}

void UnionHomeView::TapBoard() {
  if (UI->editState.Is("true")) OpenWindow(ViewId::ChangeWordsView, {{kType, "announcement"}});
}

// A placed castle is visited, on this kingdom's map or another's. Without one, the deploy map
// opens only if power, members and privilege all suffice: with 20 members needed and 19 present,
// the alert opens however great the power.
void UnionHomeView::TapCastle() {
  const auto castle = Data::UnionCastle();
  if (castle && castle->xy > 0) {
    if (castle->kingdom == Data::City()->kingdom)
      return UICommon::GotoMap(castle->kingdom, castle->xy);
    return UICommon::GotoOtherMap(castle->kingdom, castle->xy, "");
  }
  const auto& constants = Config::Constants();
  const auto alliance = Data::Union();
  if (alliance->power >= constants.CreateUnionCastleNeedPower &&
      alliance->member >= constants.CreateUnionCastleNeedMember &&
      Holds(Privileges().CreateUnionCastleId)) {
    return UICommon::GotoMapDeploy(DeployType::DEPLOY_UNION_CASTLE);
  }
  // One message serves whichever condition failed, the privilege included, and gives the power and
  // members needed.
  OpenWindow(ViewId::UnionAlertView,
             {{kContent,
               CountedText(LocaleKey::UnionHome_deployCastle, constants.CreateUnionCastleNeedMember,
                           GameUtils::FormatThousandNumber(
                               static_cast<int64_t>(constants.CreateUnionCastleNeedPower)),
                           constants.CreateUnionCastleNeedMember)}});
}

// The guide for a player without an alliance.

void UnionGuideView::SetData() {
  UI->guiderLoader.SetIcon(UIUitls::LoadJpg("union", "back_person"));
  // The label's own text is the pattern. Once filled it has no placeholder left, so a later call
  // changes nothing.
  UI->descTxt.SetText(Format(UI->descTxt.GetText(), Config::Constants().FirstEnterUnionDiamond));
}

void UnionGuideView::Handle() {
  // The guide closes itself on either way out, so it does not stay open behind a player who has
  // just got an alliance.
  RegisterOpenFull(UI->createButton, ViewId::UnionCreateView, {}, CloseOption::CloseSelf);
  RegisterOpenFull(UI->joinButton, ViewId::UnionJoinView, {}, CloseOption::CloseSelf);
}

// The alert.

void UnionAlertView::SetData() { UI->message.SetText(ViewParam.Get(kContent)); }

// The alert only informs: its button closes it and no answer goes back to the view that opened it.
void UnionAlertView::Handle() {
  UI->okBtn.onClick.Set(this, [this] { CloseMySelf(); });
}

}  // namespace torvane::union_

/*
 * Fills an alliance's card from one of two sources: the store for the player's own, or a
 * proto::UnionInfo passed in or loaded for another. BeforeData settles the id and resets the
 * translation, SetData picks the source, and both fillers call SetUnionIntro, which the translate
 * button and the translation's answer use as well. otherUnionInfo is the shared switch: while it
 * is set, SetMyUnion returns at once. Two small dialogs follow, one posting the alliance to world
 * chat with a cooldown, the other sending the recall command.
 */
#include "union/info_view.h"

#include "base/format.h"
#include "base/text.h"
#include "chat/chat_translate.h"
#include "config/tables/constants.h"
#include "config/tables/union_fest.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/chat.h"
#include "proto/union.h"
#include "rules/chat_common.h"
#include "rules/qualities.h"
#include "rules/union_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

constexpr float kNameFontSize = 24;
constexpr float kLongNameFontSize = 22;

}  // namespace

// The card.

std::vector<DataType> UnionInfoView::DataInterests() const {
  // The castle is listed beside the alliance because its level comes from a separate record.
  return {DataType::UNION, DataType::UNION_CASTLE};
}

// A change of UNION refills the card through SetMyUnion, and other types take the base's path.
// With another alliance's card loaded, SetMyUnion returns early, so news of the player's own
// alliance does not overwrite it.
void UnionInfoView::HandleDataChange(DataType type) {
  if (type == DataType::UNION) return RegisterDataHandler({this, &UnionInfoView::SetMyUnion});
  BaseView::HandleDataChange(type);
}

// Compares with the user's current id on each call, so the answer can change while the card is
// open. For a player without an alliance who opens the card with id 0, both sides are 0 and this
// is true.
bool UnionInfoView::IsMine() const { return unionId == Data::User()->unionId; }

void UnionInfoView::BeforeData() {
  unionId = ViewParam.Get(kUnionId);
  // An id of 0 falls back to the player's own alliance.
  if (unionId == 0) unionId = Data::User()->unionId;
  otherUnionInfo = ViewParam.Get(kOtherUnionInfo);
  // The inner input only displays text here; editing goes through the window that TapIntro opens.
  UI->introInput.inputTxt.SetTouchable(false);
  // Starts afresh so that a translation made for an earlier card can't appear on this one.
  tra = Translation();
  // The test for an id above 0 is needed because IsMine alone also holds when both ids are 0.
  const bool edits = Data::User()->unionId > 0 && IsMine() &&
                     UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().EditUnionIntroId);
  UI->editState.Select(edits ? "true" : "false");
}

void UnionInfoView::SetData() {
  if (IsMine()) return SetMyUnion();
  if (otherUnionInfo) return SetOtherUnion();
  // Reached when the alliance is not the player's and no card was passed in. The card is filled
  // when the answer comes, and a reply without unionInfo leaves it as it is.
  HandleProcess<proto::LoadUnionInfoResp>(MsgId::ID_LOAD_UNION_INFO,
                                          proto::LoadUnionInfoReq{.unionId = unionId},
                                          [this](const proto::LoadUnionInfoResp& reply) {
                                            if (!reply.unionInfo) return;
                                            otherUnionInfo = reply.unionInfo;
                                            SetOtherUnion();
                                          });
}

void UnionInfoView::SetMyUnion() {
  if (otherUnionInfo) return;
  const auto alliance = Data::Union();
  // The name is written by players, so its markup is escaped; otherwise brackets in it could be
  // read as tags like the [color] one used for the gauntlet.
  UI->unionNameLabel.SetText(toolkit::EscapeMarkup(
      GameUtils::UserNameInfo(alliance->kingdom, alliance->tag, alliance->name)));
  FitUnionName();
  UI->powerLabel.SetText(GameUtils::FormatThousandNumber(alliance->power));
  // A language that the table does not know leaves the label unchanged.
  if (const auto row = Config::UnionLanguageHash().Find(alliance->language)) {
    UI->languageLabel.SetText(row->Name);
  }
  UI->flagIcon.InitMyUnion();
  UI->memberLabel.SetText(UIUitls::OfLimit(alliance->member, alliance->maxMember));
  const auto fest = Data::UnionFest();
  ShowGauntlet(UI->gauntletIcon, UI->gauntletControl, fest ? fest->gauntlet : "");
  SetUnionIntro();
  UI->giftLvTxt.SetText(GameUtils::FormatLevel(alliance->giftLevel));
  const auto castle = Data::UnionCastle();
  // Without a castle record the level is shown as 0.
  UI->unionCastleLevel.SetText(GameUtils::FormatLevel(castle ? castle->level : 0));
  UI->applyLimit.Select(alliance->freeAdd ? "false" : "true");
  // The store gives the leader's id but not the name, so the name is asked for on each refill. The
  // callback tests otherUnionInfo again because the card may have turned to another alliance while
  // the answer was on its way.
  HandleProcess<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = alliance->leader},
      [this](const proto::LoadUserInfoResp& reply) {
        if (otherUnionInfo || !reply.userInfo) return;
        UI->leaderNameLabel.SetText(toolkit::EscapeMarkup(reply.userInfo->userName));
      });
}

void UnionInfoView::SetOtherUnion() {
  if (!otherUnionInfo) return;
  const auto& card = *otherUnionInfo;
  // Kept unescaped, since the contact button passes it on as a mail's addressee, not as label
  // text.
  leaderName = card.leaderName;
  UI->unionNameLabel.SetText(
      toolkit::EscapeMarkup(GameUtils::UserNameInfo(card.kingdom, card.tag, card.name)));
  FitUnionName();
  UI->leaderNameLabel.SetText(toolkit::EscapeMarkup(card.leaderName));
  UI->powerLabel.SetText(GameUtils::FormatThousandNumber(card.power));
  if (const auto row = Config::UnionLanguageHash().Find(card.language)) {
    UI->languageLabel.SetText(row->Name);
  }
  UI->flagIcon.InitWithFlag(card.flag);
  UI->memberLabel.SetText(UIUitls::OfLimit(card.member, card.maxMember));
  SetUnionIntro();
  ShowGauntlet(UI->gauntletIcon, UI->gauntletControl, card.festGauntlet);
  UI->giftLvTxt.SetText(GameUtils::FormatLevel(card.giftLevel));
  UI->unionCastleLevel.SetText(GameUtils::FormatLevel(card.unionCastleLevel));
  UI->applyLimit.Select(card.freeAdd ? "false" : "true");
}

// A long name is set smaller; the label's height tells how many lines it takes.
void UnionInfoView::FitUnionName() {
  auto& label = UI->unionNameLabel;
  // The normal size is restored before measuring, as an earlier name may have left the smaller
  // one. A name of three lines at 24 stays at 24; one of four lines goes down to 22.
  label.SetFontSize(kNameFontSize);
  if (label.LineCount() >= 4) label.SetFontSize(kLongNameFontSize);
}

void UnionInfoView::SetUnionIntro() {
  auto& board = UI->introInput.inputTxt;
  if (IsMine()) {
    const std::string intro = Data::Union()->intro;
    if (intro.empty()) return board.SetText(LocaleText(LocaleKey::Billboard_emptyContent));
    // A new or edited intro makes the old translation stale, so the state restarts and the
    // original is shown. If "Hello" was translated and the intro becomes "Hi", tra.original no
    // longer matches and the translation of "Hello" is dropped.
    if (!tra.initialised || tra.original != intro) {
      tra.Init();
      tra.original = intro;
      return board.SetText(intro);
    }
    return board.SetText(tra.showTranslation ? tra.translation : intro);
  }
  if (!otherUnionInfo) return;
  const std::string& intro = otherUnionInfo->intro;
  if (!tra.initialised || tra.original != intro) {
    tra.Init();
    if (intro.empty()) {
      tra.original = board.GetText();
    } else {
      tra.original = intro;
      board.SetText(intro);
    }
    return;
  }
  board.SetText(tra.showTranslation || intro.empty() ? tra.translation : intro);
}

void UnionInfoView::Translate() {
  // A playing turn means that a request is under way, so a second call is ignored. The turn runs
  // on until one of the two callbacks below stops it.
  if (UI->turn.IsPlaying()) return;
  UI->turn.Play({.times = -1});
  const int64_t id = otherUnionInfo ? otherUnionInfo->unionId : Data::Union()->unionId;
  // Names the request: for alliance 42 the key is "intro_42". The callback compares it with the
  // key that was answered.
  const std::string key = Format("intro_{0}", id);
  ChatCommon::TranslateText(this, key, tra.original, GameUtils::SysteLanguage(),
                            {this,
                             [this, key](const std::string& answered, const std::string& text) {
                               if (UI->turn.IsPlaying()) UI->turn.Stop();
                               // The turn has been stopped by now, even for a foreign key; only
                               // the text of such an answer is dropped.
                               if (answered != key) return;
                               tra.translation = text;
                               SetUnionIntro();
                             }},
                            {this, [this] {
                               if (UI->turn.IsPlaying()) UI->turn.Stop();
                             }});
}

void UnionInfoView::Handle() {
  UI->memberButton.onClick.Set(
      this, [this] { OpenFull(ViewId::UnionMemberView, {{kUnionId, unionId}}); });
  UI->diplomacyButton.onClick.Set(
      this, [this] { OpenFull(ViewId::UnionDiplomacyView, {{kUnionId, unionId}}); });
  UI->contactChiefButton.onClick.Set(this, [this] {
    // For another alliance SetOtherUnion has stored the leader's name. For the player's own, the
    // name is looked up from the leader's id first, and the mail opens when the reply carries a
    // user.
    if (unionId != Data::Union()->unionId) {
      return static_cast<void>(OpenFull(ViewId::WriteMailView, {{kName, leaderName}}));
    }
    HandleProcess<proto::LoadUserInfoResp>(
        MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = Data::Union()->leader},
        [](const proto::LoadUserInfoResp& reply) {
          if (reply.userInfo) OpenFull(ViewId::WriteMailView, {{kName, reply.userInfo->userName}});
        });
  });
  UI->introInput.onClick.Set(this, &UnionInfoView::TapIntro);
  UI->noticeIcon.onClick.Set(this, &UnionInfoView::TapIntro);
  UI->translateButton.onClick.Set(this, [this] {
    // The flag flips before the test, so the first tap asks for the translation and later taps
    // switch between the two texts already held. SetUnionIntro then draws whichever the flag
    // names.
    tra.showTranslation = !tra.showTranslation;
    if (tra.showTranslation && tra.initialised && tra.translation.empty()) return Translate();
    SetUnionIntro();
  });
  UI->applyButton.onClick.Set(this, &UnionInfoView::Apply);
  UI->gauntletIcon.onClick.Set(this, [this] {
    std::string gauntlet;
    int rank = 0;
    if (otherUnionInfo) {
      gauntlet = otherUnionInfo->festGauntlet;
      rank = otherUnionInfo->festRank;
    } else if (IsMine()) {
      gauntlet = Data::UnionFest()->gauntlet;
      rank = Data::UnionFest()->rank;
    }
    const auto row = Config::UnionFestGauntletHash()[gauntlet];
    // The placeholders are numbered by argument, not by position: {1} is the colour code and {0}
    // the name inside it.
    Popup(
        PopupKey::Union_competition, UI->gauntletIcon,
        Format("[color={1}]{0}[/color]", row->Name, UICommon::GetColorCodeByQuality(row->Quality)),
        rank);
  });
}

void UnionInfoView::TapIntro() {
  // The page chosen in BeforeData is itself the permission, so selecting another page would also
  // change who may edit.
  if (UI->editState.Is("true")) OpenWindow(ViewId::ChangeWordsView, {{kType, "intro"}});
}

void UnionInfoView::Apply() {
  // A player outside any alliance is checked against the loaded card before a command is sent:
  // room first, then power. At 50 of 50 members the full error comes even if the power is too low
  // as well, and power equal to the limit passes. With no other card loaded, a member gets a tip
  // and anyone else gets nothing.
  const bool inUnion = Data::User()->unionId >= 1;
  if (otherUnionInfo && !inUnion) {
    if (otherUnionInfo->member >= otherUnionInfo->maxMember) {
      return ReportNetError(RetCode::USER_UNION_MEMBER_FULL);
    }
    if (Data::UserPower()->power < otherUnionInfo->leastPowerLimit) {
      return Tips(MessageKey::UnionJoin_powerLimit);
    }
    return SendCommand(CommandType::APPLY_JOIN, {{kUnionId, unionId}});
  }
  if (otherUnionInfo) return Tips(MessageKey::UnionInfo_otherUnion);
  if (inUnion) Tips(MessageKey::UnionInfo_alreadyMember);
}

// Sharing the card.

void UnionShareView::SetData() {
  const auto alliance = Data::Union();
  if (alliance->shareTime > 0) {
    // With a shareTime of 1000 and a cooldown of 600 the end is 1600: at 1599 the countdown shows,
    // at 1600 it is over. A shareTime of 0 sets no end.
    cdEndTime = alliance->shareTime + Config::Constants().ShareUnionCoolDown;
  }
  UI->stateControl.Select(GameUtils::NowUTC() < cdEndTime ? "countdown" : "none");
  UI->textLeftLabel.SetText(std::to_string(UI->textInput.MaxLength()));
}

void UnionShareView::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (now >= cdEndTime) return UI->stateControl.Select("none");
  UI->shareWaitLabel.SetText(GameUtils::FormatLeftTime(cdEndTime - now));
}

void UnionShareView::Handle() {
  UI->textInput.onChanged.Add(this, [this] {
    // Counts the trimmed text, which is also what Share sends, in UTF-16 units, so a character
    // outside the basic plane takes two. With a limit of 30, " hello " leaves 25.
    const int left = UI->textInput.MaxLength() - Utf16Length(Trim(UI->textInput.GetText()));
    UI->textLeftLabel.SetText(std::to_string(std::max(0, left)));
  });
  UI->shareButton.onClick.Set(this, &UnionShareView::Share);
}

void UnionShareView::Share() {
  const std::string text = Trim(UI->textInput.GetText());
  // The temporary message is added before sending, and what it returns travels with the command as
  // kChatEcho.
  const auto echo = ChatCommon::AddTempChatMessage(
      proto::ChatChannel::WORLD, proto::ChatType::UNION_SHARE, {{ChatCommon::kMsg, text}});
  proto::ChatMessage message{.chatType = proto::ChatType::UNION_SHARE,
                             .msg = text,
                             .union_ = MakePtr(proto::UnionInfo{.unionId = Data::User()->unionId})};
  SendCommand(CommandType::SEND_CHAT,
              {{kChannel, proto::ChatChannel::WORLD}, {kChatMessage, message}, {kChatEcho, echo}});
}

// Recalling an absent leader.

void RecallLeaderView::SetData() {
  const auto& constants = Config::Constants();
  // The constant is in seconds and the text speaks of days: 259200 / 86400 gives 3.
  UI->contentLabel.SetText(
      CountText(LocaleKey::RecallLeader_content, constants.TransferUnionLeaderAFKTime / 86400));
  UI->recallButton.SetText(GameUtils::FormatNumber(constants.RecallUnionLeaderDiamond));
}

void RecallLeaderView::Handle() {
  // No price goes with the command; the one on the button is for display.
  UI->recallButton.onClick.Set(this, [] { SendCommand(CommandType::RECALL_UNION_LEADER); });
}

}  // namespace torvane::union_

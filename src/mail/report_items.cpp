#include "mail/report_items.h"

#include "config/tables/items.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "toolkit/text/markup.h"
#include "ui/scene_switch.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::mail {
namespace {

constexpr float kGoodsTitleScale = 1.6f;

}  // namespace

void UIImageInfoItem::SetType(MailTitleJpg type, bool showReplay) {
  if (!soundSet_) {
    soundSet_ = true;
    MusicUtils::SetButtonSound(replayButton, "start_march");
  }
  static constexpr const char* kPages[] = {"win", "lose", "scout", "transport", "hunt", "gather"};
  banner.Select(kPages[static_cast<int>(type)]);
  replayButton.SetVisible(showReplay);
}

void UIThingItem::InitData(const std::string& tid, int32_t number, bool addSymbol) {
  if (Config::ResourceHash().Contains(tid)) {
    typeState.Select("res");
    thingIcon.InitWithTid(tid);
    const std::string count = GameUtils::FormatNumber(number);
    value.SetText(addSymbol ? GameUtils::FormatPlus(count) : count);
  } else {
    typeState.Select("other");
    goodItem.InitWithTid(tid);
    goodItem.SetTitleScale(kGoodsTitleScale);
    value.SetText("×" + GameUtils::FormatNumber(number));
  }
  ShowThingInfoOnTap(*this, tid);
}

void UIResourceItem::InitData(const std::string& tid, int64_t amount, bool loseRes) {
  InitData(tid, (loseRes ? "-" : "") + GameUtils::FormatNumber(amount));
}

void UIResourceItem::InitData(const std::string& tid, const std::string& text) {
  resourceIcon.InitWithRid(tid);
  value.SetText(text);
  ShowThingInfoOnTap(*this, tid);
}

void UINoBattleReportItem::InitData(const MailCommon::SoldierSummary& summary,
                                    const proto::BPlayer& player, bool soldierBack) {
  nameTxt.SetText(toolkit::EscapeMarkup(player.name));
  armyLost.SetText(GameUtils::FormatThousandNumber(summary.armyLose));
  powerLoseValue.SetText(GameUtils::FormatThousandNumber(summary.powerLose));
  surviveValue.SetText(GameUtils::FormatThousandNumber(summary.survive));
  woundValue.SetText(GameUtils::FormatThousandNumber(summary.wounded));
  deadValue.SetText(
      GameUtils::FormatThousandNumber(summary.original - summary.wounded - summary.survive));
  returnState.Select(soldierBack);
  returnTip.SetText(soldierBack ? CountText(LocaleKey::Barbarain_returnSoldier, summary.backNum,
                                            GameUtils::FormatThousandNumber(summary.backNum))
                                : "");
}

void GoToPlace(const std::string& kingdom, int32_t xy) {
  // A place off the map leads nowhere; -1 in particular would stand for the own city.
  if (xy < 0 || xy >= GameUtils::MAX_POS * GameUtils::MAX_POS) return;
  if (kingdom == Data::City()->kingdom) return UICommon::GotoMap(kingdom, xy);
  UICommon::GotoOtherMap(kingdom, xy, "");
}

}  // namespace torvane::mail

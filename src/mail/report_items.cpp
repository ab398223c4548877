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
// The time's distance from the new mark, and from the header's end while the mark is hidden.
constexpr float kTimeBeforeNewMark = 8;
constexpr float kTimeFromTheEnd = 15;

void PlaceTime(const toolkit::Group& header, toolkit::Widget& time,
               const toolkit::Widget& newMark) {
  const float fromEnd =
      newMark.IsVisible() ? newMark.Width() + kTimeBeforeNewMark : kTimeFromTheEnd;
  time.SetX(time.IsMirrored() ? header.X() + fromEnd
                              : header.X() + header.Width() - time.Width() - fromEnd);
}

}  // namespace

void PlaceTimeLabel(Object* owner, toolkit::Group& header, toolkit::Widget& time,
                    const toolkit::Widget& newMark) {
  PlaceTime(header, time, newMark);
  header.onSizeChanged.Set(owner, [&header, &time, &newMark] { PlaceTime(header, time, newMark); });
}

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
  // A tap anywhere on the item shows the card by the icon. Only a resource shows `thingIcon`; for
  // any other thing it is hidden and `goodItem` takes its place, so a card by `thingIcon` would
  // point at a picture that is not there.
  onClick.Set(this,
              [this, tid] { ShowThingInfo(typeState.Is("res") ? thingIcon : goodItem, tid); });
}

void UIResourceItem::InitData(const std::string& tid, int64_t amount, bool loseRes) {
  InitData(tid, (loseRes ? "-" : "") + GameUtils::FormatNumber(amount));
}

void UIResourceItem::InitData(const std::string& tid, const std::string& text) {
  resourceIcon.InitWithRid(tid);
  value.SetText(text);
  onClick.Set(this, [this, tid] { ShowThingInfo(resourceIcon, tid); });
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

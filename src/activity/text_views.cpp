#include "activity/text_views.h"

#include "base/log.h"
#include "base/text.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "platform/links.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kCountdownFormat = "[size=20][color=#7bff00]{0}[/color][/size]";

}  // namespace

void TextActivityView::BeforeData() {
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  cfgEvent = Config::EventHash()[eid];
  UI->detailLabel.SetText(cfgEvent->Detail);
}

void TextActivityView::SetData() {
  if (!Data::GetCommonEventById(eventId, eid)) return CloseMySelf();
  UI->topContent.Init(eid, eventId, "description");
}

void LikeMeActivityView::OpenLink(std::string_view platform) {
  const auto row = Config::CommunityHash().Find(platform);
  if (row && !row->Url.empty()) Inst<platform::Links>().Open(row->Url);
}

void LikeMeActivityView::BeforeData() {
  UI->background.SetIcon(UIUitls::LoadJpg("others/likeme", "background"));
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  cfgEvent = Config::EventHash()[eid];
  UI->titleLabel.SetText(Format(kTitleFormat, cfgEvent->Title));
  UI->descLabel.SetText(cfgEvent->Detail);
  const auto parts = CommaList(cfgEvent->PointDescription, '|');
  if (cfgEvent->PointDescription.find('|') != std::string::npos && parts.size() >= 3) {
    UI->facebookNum.SetText(parts[0]);
    UI->discordNum.SetText(parts[1]);
    UI->diamondNum.SetText("[color=#ffffff,#ffda78]x " + parts[2] + "[/color]");
  } else {
    LogError("LikeMe Activity Config Error");
  }
}

void LikeMeActivityView::SetData() {
  using enum proto::CommonEvent::EventState;
  commonEvent = Data::GetCommonEventById(eventId, eid);
  if (!commonEvent) return CloseMySelf();
  switch (commonEvent->state) {
    case STATE_UPCOMING:
      endTime = commonEvent->startTime;
      timeTextKey = LocaleKey::Event_startIn;
      break;
    case STATE_START:
      endTime = commonEvent->endTime;
      timeTextKey = LocaleKey::Common_leftTime;
      break;
    case STATE_END:
      endTime = 0;
      timeTextKey = LocaleKey::Event_endIn;
      UI->timeLabel.SetText(LocaleText(timeTextKey));
      break;
    default:
      break;
  }
  TimeProgress();
}

void LikeMeActivityView::TimeProgress() {
  if (endTime < 1) return;
  const int left = endTime - GameUtils::NowUTC();
  if (left <= 0) return;
  UI->timeLabel.SetText(
      LocaleText(timeTextKey, Format(kCountdownFormat, GameUtils::FormatLeftTime(left))));
}

void LikeMeActivityView::Handle() {
  for (toolkit::Widget* button :
       {&static_cast<toolkit::Widget&>(UI->facebookBtn), &UI->facebookBtn2}) {
    button->onClick.Set(this, [] { OpenLink("facebook"); });
  }
  for (toolkit::Widget* button :
       {&static_cast<toolkit::Widget&>(UI->discordBtn), &UI->discordBtn2}) {
    button->onClick.Set(this, [] { OpenLink("discord"); });
  }
}

}  // namespace torvane::activity

/*
 * Fills two event pages that hand out no rewards through commands: a plain text page and a page of
 * community links. Both read the event's table row in BeforeData and look up the running instance
 * in SetData, closing themselves if it is gone.
 */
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

}  // namespace

void TextActivityView::BeforeData() {
  const auto args = ReadArgs<EventArgs>();
  eid = args.eid;
  eventId = args.eventId;
  // Used at once without a null test, so the event id must be in the table.
  cfgEvent = Config::EventHash()[eid];
  UI->detailLabel.SetText(cfgEvent->Detail);
}

void TextActivityView::SetData() {
  if (!Data::GetCommonEventById(eventId, eid)) return CloseMySelf();
  UI->topContent.Init(eid, eventId, "description");
}

void LikeMeActivityView::OpenLink(std::string_view platform) {
  // An unknown platform or an empty address makes the tap do nothing.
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
  // Expects three parts: "12|34|50" puts 12 by the first link, 34 by the second, and "x 50" by the
  // diamonds. With fewer, the three labels are left untouched and an error is logged.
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
  commonEvent = Data::GetCommonEventById(eventId, eid);
  if (!commonEvent) return CloseMySelf();
  countdown.Set(*commonEvent, UI->timeLabel);
  // Writes the time straight away instead of leaving the label until the next tick.
  TimeProgress();
}

void LikeMeActivityView::TimeProgress() { countdown.Tick(UI->timeLabel, /*atZero=*/false); }

void LikeMeActivityView::Handle() {
  // Two widgets open the same link. The cast gives both pointers one type, which the braced list
  // needs.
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

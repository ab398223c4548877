/*
 * Records from the store's two marquee lists become one sorted queue, and the bar takes one due
 * entry at a time from it and slides the text across a mask. StartScroll begins a pass, the
 * tween's end calls Scrolled, and that advances the index and calls StartScroll again, until
 * nothing is due and the bar hides. From the first StartScroll on, a repeating timer also looks
 * for work while no pass runs. Bars share the queue, so rounds and scroll times counted by one
 * hold for the others.
 */
#include "ui/widgets/scroll_notice.h"

#include <algorithm>
#include <ranges>

#include "base/registry.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/data_sync.h"
#include "rules/role_hud.h"
#include "toolkit/timers.h"
#include "ui/ui_manager.h"

namespace torvane {
namespace {

// The time is the same for a text of any length, so longer texts move faster: in a mask 600 wide,
// a text of 400 covers 1000 units at 40 a second, and one of 900 covers 1500 at 60.
constexpr float kScrollSeconds = 25;
constexpr float kPollSeconds = 1;

}  // namespace

void GameNotices::ConstructGameNotice() {
  auto& notices = Inst<GameNotices>();
  auto& queue = notices.noticeList;
  const auto& marquees = Config::MarqueeHash();
  for (const auto& record : Data::GlobalMarquees()) {
    const auto row = marquees.Find(record->mid);
    if (!row) continue;
    queue.push_back({.id = record->id,
                     .text = RoleCommon::FormatGameNoticeText(*row, record->params),
                     .round = record->round >= 1 ? record->round : row->Round,
                     .interval = record->interval >= 1 ? record->interval : row->Interval,
                     .endtime = record->endTime,
                     .isGlobal = true,
                     .mid = record->mid,
                     .params = record->params});
  }
  for (const auto& record : Data::Marquees()) {
    const auto row = marquees.Find(record->mid);
    if (!row) continue;
    queue.push_back({.id = record->id,
                     .text = RoleCommon::FormatGameNoticeText(*row, record->params),
                     .round = row->Round,
                     .interval = row->Interval,
                     .endtime = record->endTime,
                     .mid = record->mid,
                     .params = record->params});
  }
  // Global entries come first, then higher ids. The whole queue is sorted again, so an index a bar
  // holds may now point at another entry.
  std::ranges::stable_sort(queue, [](const GameNotice& a, const GameNotice& b) {
    if (a.isGlobal != b.isGlobal) return a.isGlobal;
    return a.id > b.id;
  });
  Data::EmptyMarquees();
}

std::optional<GameNotice> GameNotices::AGameNotice(int scrollIndex) {
  auto& queue = Inst<GameNotices>().noticeList;
  const int now = GameUtils::NowUTC();
  // Dropping spent entries first keeps the modulo below on live ones, and the empty check keeps it
  // from dividing by zero.
  std::erase_if(
      queue, [now](const GameNotice& notice) { return notice.round < 1 || notice.endtime < now; });
  if (queue.empty()) return std::nullopt;
  const int count = static_cast<int>(queue.size());
  // Brings a negative index into range too: with 3 entries, 7 gives 1 and -1 gives 2.
  const int start = ((scrollIndex % count) + count) % count;
  for (int step = 0; step < count; ++step) {
    GameNotice& notice = queue[static_cast<size_t>((start + step) % count)];
    // The comparison is strict: shown at 1000 with an interval of 60, an entry is due again from
    // 1061.
    if (notice.round >= 1 && now < notice.endtime &&
        notice.lastScrollTime + notice.interval < now) {
      --notice.round;
      notice.lastScrollTime = now;
      // The tables are read again after a change of language; the queue lasts the whole run.
      if (const auto row = Config::MarqueeHash().Find(notice.mid)) {
        notice.text = RoleCommon::FormatGameNoticeText(*row, notice.params);
      }
      return notice;
    }
  }
  return std::nullopt;
}

void UIScrollNotice::StartScroll() {
  if (!std::exchange(initTimer_, true)) {
    toolkit::Timers::Add(kPollSeconds, toolkit::Timers::kForever,
                         {this, &UIScrollNotice::CheckNotice});
  }
  // A running announcement finishes first; the next follows it at once.
  if (noticeAction_) return;
  const auto notice = GameNotices::AGameNotice(noticeIndex_);
  if (!notice) {
    SetVisible(false);
    noticeIndex_ = 0;
    return;
  }
  // Closing only hides the bar; noticeAction_ stays set, and the next pass shows it again.
  closeBtn.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) SetVisible(false);
  });
  SetVisible(true);
  noticeText.SetText(notice->text);
  noticeAction_ = true;

  maskArea.EnsureBoundsCorrect();
  const float width = maskArea.Width();
  const float textWidth = noticeText.Width();
  // With a mask of 600 and a text of 200, x runs from 600 to -200, or from -200 to 600 when
  // mirrored.
  const bool rightToLeft = IsZhongdong();
  const float from = rightToLeft ? -textWidth : width;
  const float to = rightToLeft ? width : -textWidth;
  noticeText.SetX(from);
  if (move_) move_->Kill();
  move_ =
      &engine::TweenTo(from, to, kScrollSeconds, {this, [this](float x) { noticeText.SetX(x); }})
           .SetEase(engine::Ease::Linear)
           .OnComplete({this, &UIScrollNotice::Scrolled});
}

void UIScrollNotice::Scrolled() {
  noticeAction_ = false;
  ++noticeIndex_;
  StartScroll();
}

void UIScrollNotice::CheckNotice() {
  if (!noticeAction_) StartScroll();
}

// The tween and the timer both call back into this object, so both must end before it goes.
void UIScrollNotice::OnDispose() {
  if (move_) move_->Kill();
  toolkit::Timers::Remove({this, &UIScrollNotice::CheckNotice});
  Component::OnDispose();
}

}  // namespace torvane

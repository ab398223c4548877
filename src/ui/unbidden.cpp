/*
 * Opens the views that the game brings up by itself, or queues them while they must wait, after
 * which each call of OpenWaitingUnbidden takes at most one from the front.
 */
#include "ui/unbidden.h"

#include <deque>

#include "base/registry.h"
#include "ui/ports/guide.h"
#include "ui/views.h"

namespace torvane {
namespace {

struct Waiting {
  ViewId id;
  Params params;
  Unbidden as;
};

// For the whole run of the game: a fresh client starts with none.
struct UnbiddenViews {
  std::deque<Waiting> waiting;
};

bool GuideRuns() {
  // No GuidePort counts as no guide.
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

void Open(Waiting& view) {
  view.as == Unbidden::Full ? OpenFull(view.id, std::move(view.params))
                            : OpenWindow(view.id, std::move(view.params));
}

}  // namespace

bool MayOpenUnbidden() { return !GuideRuns() && Inst<UnbiddenViews>().waiting.empty(); }

void OpenUnbidden(ViewId id, Params params, Unbidden as) {
  Waiting view{id, std::move(params), as};
  // Views still in the queue hold back a new one even after the guide has ended, so it cannot
  // overtake them.
  if (MayOpenUnbidden()) return Open(view);
  Inst<UnbiddenViews>().waiting.push_back(std::move(view));
}

void OpenWaitingUnbidden() {
  auto& waiting = Inst<UnbiddenViews>().waiting;
  if (waiting.empty() || GuideRuns()) return;
  Waiting view = std::move(waiting.front());
  waiting.pop_front();
  Open(view);
}

}  // namespace torvane

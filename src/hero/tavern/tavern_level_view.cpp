/*
 * Fills the tavern level window from the level state and the config tables. SetData gathers the
 * state, then View climbs to the current level and draws up to two requirement lines through
 * Getprogress. ListStar follows and draws the star boxes of this level and the next, so it depends
 * on the level that View has settled.
 */
#include "hero/tavern/tavern_level_view.h"

#include <algorithm>
#include <string>

#include "config/tables/quests.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "ui/ui_uitls.h"

namespace torvane::hero {
namespace {

const auto& Conds(int level) { return Config::PubUpgradeCondsHashList()[std::to_string(level)]; }

void ShowBox(Object* owner, UIstaritem& box, int level, const std::vector<int>& stars) {
  box.LV.SetText(GameUtils::FormatLevel(level));
  // The stars are captured by copy, since ListStar passes temporaries that are gone once this call
  // returns.
  box.boxlist.SetRenderer<UIboxitem>(owner, [stars](int at, UIboxitem& item) {
    // The clamp keeps the page name within "1" to "5", so a grade of 7 selects "5".
    item.starControl.Select(std::to_string(std::clamp(stars.at(at), 1, 5)));
  });
  box.boxlist.SetNumItems(stars.size());
}

}  // namespace

std::vector<int> TavernLevelView::StarNumList(int level) {
  std::vector<int> stars;
  for (const auto& row : Config::PubTaskProbabilityHashList()[std::to_string(level)]) {
    const int star = Config::PubTaskHash()[row->PubTask]->Star;
    // Duplicates are skipped by a linear search: tasks with stars 2, 3, 2 give {2, 3}.
    if (std::ranges::find(stars, star) == stars.end()) stars.push_back(star);
  }
  return stars;
}

void TavernLevelView::SetData() {
  level_.Gather();
  if (!IsViewAvailable()) return;
  View();
  ListStar();
}

void TavernLevelView::Getprogress(int provalue, int max, int starnum, int line) {
  if (line != 1 && line != 2) return;
  toolkit::ProgressBar& bar = line == 1 ? UI->moreprogress : UI->lessprogress;
  UIrequirementline& requirement = line == 1 ? UI->requirement1 : UI->requirement2;
  bar.SetMax(max);
  bar.SetValue(provalue);
  (line == 1 ? UI->moreValue : UI->lessValue)
      .SetText(UIUitls::OfLimit(std::to_string(provalue), std::to_string(max)));
  requirement.tasknum.SetText(std::to_string(max));
  requirement.starControl.Select(std::to_string(std::clamp(starnum, 1, 5)));
}

void TavernLevelView::View() {
  // Must come before nowstarnum is read, here and in ListStar.
  level_.Climb();
  const int now = level_.nowstarnum;
  starlevelnum = now + 1;
  const auto& next = Conds(now + 1);
  const auto& afterNext = Conds(now + 2);
  // At the top, the level's own requirements; else the next level's.
  const bool top = next.size() <= 1 && afterNext.empty();
  const auto& shown = top ? Conds(now) : next;
  const bool two = top || next.size() >= 2;
  UI->coin.SetVisible(!top);
  UI->nextBox.SetVisible(!top);
  UI->lessprogress.SetVisible(two);
  UI->lessValue.SetVisible(two);
  UI->requirement2.SetVisible(two);
  if (!shown.empty()) {
    moremax = shown[0]->FinishNumber;
    Getprogress(level_.morevalue, moremax, shown[0]->Star, 1);
  }
  if (two && shown.size() >= 2) {
    lessmax = shown[1]->FinishNumber;
    Getprogress(level_.lessvalue, lessmax, shown[1]->Star, 2);
  }
  if (top) {
    // Runs after Getprogress, which writes "value of limit" into the same labels; a reached limit
    // then reads "max".
    if (level_.morevalue >= moremax) {
      UI->moreValue.SetText("max");
    }
    if (level_.lessvalue >= lessmax) {
      UI->lessValue.SetText("max");
    }
  }
}

void TavernLevelView::ListStar() {
  const int now = level_.nowstarnum;
  ShowBox(this, UI->nowBox, now, StarNumList(now));
  ShowBox(this, UI->nextBox, now + 1, StarNumList(now + 1));
}

}  // namespace torvane::hero

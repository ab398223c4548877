/*
 * Shows the configured heroes as cards, owned or not, and opens the detail page of the one tapped.
 * SortKeys orders the hids, SetData indexes the player's heroes and fragments by hid, and
 * RenderHeroListItem joins them for each row, so keys and dictionaries must be ready before the
 * item count is set. A card works out its own new tip and red dot, and the red dot helps choose
 * the page a tap opens. The local cache remembers which tips were seen.
 */
#include "hero/hero_view.h"
#include "hero/param_keys.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "hero/hero_store_trigger.h"
#include "rules/hero_common.h"
#include "rules/role_common.h"
#include "rules/sort_orders.h"
#include "ui/marks.h"
#include "ui/ports/guide.h"
#include "ui/views.h"

namespace torvane::hero {
namespace {

// The guides that teach the level-up and the star step.
constexpr std::string_view kUpgradeGuide = "100000";
constexpr std::string_view kUpgradeStarGuide = "100201";
constexpr float kFadeSeconds = 1.35f;

bool ReachesSummon(const Ptr<proto::HeroFragment>& fragment) {
  return fragment && fragment->number >= Config::Constants().SummonNeedFragmentNum;
}

std::string_view LeaderPage(const std::string& hid) {
  const auto role = Data::UserRole();
  // Only the leader's own card can show a fate; other heroes get "none" here.
  if (role->leader != hid) return "none";
  switch (RoleCommon::GetLeaderFate(*role)) {
    case RoleCommon::LeaderFate::Captured:
      return "captured";
    case RoleCommon::LeaderFate::Killed:
      return "died";
    case RoleCommon::LeaderFate::Free:
      break;
  }
  return "none";
}

}  // namespace

void UIHeroItem::SetData(const config::Hero& row, const Ptr<proto::Hero>& hero,
                         const Ptr<proto::HeroFragment>& fragment) {
  hid_ = row.Id;
  hero_ = hero;
  fragment_ = fragment;
  SetText(row.Name);
  // A card can be filled again for another hero, so both ids are reset first. OnClickItem takes a
  // hero id of 0 to mean the hero isn't owned.
  fragmentId_ = 0;
  heroId_ = 0;
  std::string_view state = LeaderPage(hid_);
  // The leader's fate wins: a captured leader still marked as on expedition shows "captured".
  if (hero && hero->state == proto::Hero::HeroState::STATE_EXPEDITION && state == "none") {
    state = "expedition";
  }
  newTip.SetVisible(false);
  if (hero) {
    heroId_ = hero->id;
    heroIcon.InitWithHero(*hero);
    newTip.SetVisible(!Inst<LocalCache>().IsHeroNewTipShowed(hid_));
  } else if (fragment) {
    heroIcon.InitWithFragment(*fragment);
    fragmentId_ = fragment->id;
    newTip.SetVisible(ReachesSummon(fragment));
  } else {
    heroIcon.InitWithHidNoFragment(hid_);
  }
  heroIcon.SetHState(state);
  if (hero) heroIcon.SetHStyle("hero");
  // Only the first fill hides the icon, ready for the fade in OnOpen; a later refresh must not
  // blank a visible card.
  if (!init_) heroIcon.SetIconAlpha(0);
  // Must follow the tip and the stored hero and fragment, because CheckRedDot reads all three.
  RedDot(redDotPos, CheckRedDot(), RedDotType::NORMAL, /*small=*/true);
  if (!init_) {
    // The pressed or chosen card is framed.
    auto& button = GetController("button");
    // Added on the first fill only, or each refresh would add one more handler.
    button.onChanged.Add(this,
                         [this, &button] { heroIcon.highLight.SetVisible(button.Is("down")); });
  }
  init_ = true;
}

bool UIHeroItem::CheckRedDot() {
  RedDotFlag = false;
  if (newTip.IsVisible() || !hero_) return false;
  const auto steps = HeroCommon::HeroUpSubStarByStar(hid_, hero_->star);
  // subStar counts from 0: at 2 the third step applies, and if that needs 10 fragments, 10 light
  // the dot and 9 don't. Outside the steps the need falls to 0.
  const int need = hero_->subStar >= 0 && hero_->subStar < std::ssize(steps)
                       ? steps[hero_->subStar]->FragmentNum
                       : 0;
  // Keeps a hero with full stars dark; with a need of 0, any fragment record would otherwise light
  // the dot.
  if (HeroCommon::HeroStarIsFull(hid_)) return false;
  RedDotFlag = fragment_ && fragment_->number >= need;
  return RedDotFlag;
}

void UIHeroItem::ClearNewTip() {
  if (!newTip.IsVisible()) return;
  newTip.SetVisible(false);
  Inst<LocalCache>().MarkHeroNewTip(hid_);
  // CheckRedDot is false while the tip shows, so hiding the tip can bring out a dot. This also
  // refreshes RedDotFlag, which OnClickItem reads next.
  RedDot(redDotPos, CheckRedDot(), RedDotType::NORMAL, /*small=*/true);
}

void HeroView::BeforeData() {
  UI->heroList.SetRenderer<UIHeroItem>(this, &HeroView::RenderHeroListItem);
  UI->heroList.OnClickItem<UIHeroItem>(this, [this](int, UIHeroItem& item) { OnClickItem(item); });
  SortKeys();
}

void HeroView::SortKeys() {
  heroHashKeys = Config::HeroHash().Keys();
  // Equal heroes keep their table order. SetData doesn't sort, so a data refresh alone leaves the
  // cards where they are.
  std::ranges::stable_sort(heroHashKeys, CustomHidCompare);
}

void HeroView::SetData() {
  fragmentDict.clear();
  heroDict.clear();
  for (const auto& fragment : Data::HeroFragments())
    fragmentDict.try_emplace(fragment->hid, fragment);
  for (const auto& hero : Data::Heros()) heroDict.try_emplace(hero->hid, hero);
  UI->heroList.SetNumItems(heroHashKeys.size());
}

void HeroView::RenderHeroListItem(int index, UIHeroItem& item) {
  const std::string& hid = heroHashKeys.at(index);
  const auto hero = heroDict.find(hid);
  const auto fragment = fragmentDict.find(hid);
  item.SetData(*Config::HeroHash()[hid], hero == heroDict.end() ? nullptr : hero->second,
               fragment == fragmentDict.end() ? nullptr : fragment->second);
}

void HeroView::OnClickItem(UIHeroItem& item) {
  item.ClearNewTip();
  Params params{{kHid, item.Hid()}};
  if (item.HeroId() > 0) {
    params.Set(kLock, true);
    params.Set(kHeroId, item.HeroId());
    std::string type = item.RedDotFlag ? "star" : "level";
    if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
      const std::string& step = guide->CurrentGuideId();
      // An open guide overrides the red dot. If its step doesn't fit this hero, the type stays
      // empty and isn't sent.
      type.clear();
      if (step == kUpgradeGuide && HeroCommon::HeroUpgradeAvailable(item.Hid())) {
        type = "level";
      } else if (step == kUpgradeStarGuide && HeroCommon::HeroUpgradeStarAvailable(item.Hid())) {
        type = "star";
      }
    }
    if (!type.empty()) params.Set(kType, type);
  } else {
    // For an unowned hero the flag is true only once the fragments suffice for a summon.
    params.Set(kLock, ReachesSummon(Data::HeroFragmentByHid(item.Hid())));
    if (item.FragmentId() > 0) params.Set(kFragmentId, item.FragmentId());
  }
  OpenFull(ViewId::HeroDetailView, params);
}

void HeroView::ResortHeroList(const std::string& getHid) {
  // Sorting has to come before SetData, which redraws the rows in key order; the hero is then
  // searched by hid because its position may have moved.
  SortKeys();
  SetData();
  const auto rows = UI->heroList.Rows<UIHeroItem>();
  for (size_t at = 0; at < rows.size(); ++at) {
    if (rows[at]->Hid() != getHid) continue;
    UI->heroList.SetSelectedIndex(static_cast<int>(at));
    UI->heroList.ScrollToView(static_cast<int>(at));
    return;
  }
}

Ref<toolkit::Widget> HeroView::ObjectForGuide(std::string_view path) const {
  LogDebug("=========> find heroitem={0}", path);
  const auto parts = Split(path, "->");
  const std::string first = parts.empty() ? "" : parts[0];
  // The path is a hid with an optional second part: "X->false" accepts hero X as it is, while "X"
  // alone also requires that a level-up is available. "findHid" ignores the second part and takes
  // the first hero ready for a star step.
  const bool needUpgrade = parts.size() < 2 || parts[1] != "false";
  const auto rows = UI->heroList.Rows<UIHeroItem>();
  for (size_t at = 0; at < rows.size(); ++at) {
    UIHeroItem& row = *rows[at];
    const bool found =
        first == "findHid"
            ? HeroCommon::HeroUpgradeStarAvailable(row.Hid())
            : row.Hid() == first && (!needUpgrade || HeroCommon::HeroUpgradeAvailable(row.Hid()));
    if (!found) continue;
    UI->heroList.ScrollToView(static_cast<int>(at));
    return Ref<toolkit::Widget>(&row);
  }
  LogDebug("=========> not find item");
  return nullptr;
}

void HeroView::OnOpen() {
  for (UIHeroItem* row : UI->heroList.Rows<UIHeroItem>()) {
    row->heroIcon.icon.SetAlpha(0);
    row->heroIcon.icon.TweenFade(1, kFadeSeconds);
  }
  BaseView::OnOpen();
}

void HeroView::OnClose() {
  BaseView::OnClose();
  ShowGoldHeroStoreTrigger();
}

void HeroView::OnDispose() {
  auto& cache = Inst<LocalCache>();
  // Wiping first leaves only the heroes owned now marked as seen, so one gained later can show its
  // tip.
  cache.ClearAllHeroNewTip();
  for (const auto& hero : Data::Heros()) cache.MarkHeroNewTip(hero->hid);
  BaseView::OnDispose();
}

}  // namespace torvane::hero

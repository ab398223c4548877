/*
 * Runs the list of community links and the two rating windows. The link page renders its rows from
 * the config table by key, and each row keeps the url chosen at that time for its click to open.
 * In the star window, a click on star n lights stars 1 to n and closes the window, and only five
 * stars go on to the settings controller for the reward. The second window has no stars and opens
 * the store page directly.
 */
#include "role/settings/community_view.h"

#include "config/tables/constants.h"
#include "config/tables/texts.h"
#include "core/locale.h"
#include "platform/links.h"
#include "role/settings/set_controller.h"

namespace torvane::settings {
namespace {

// Where a row without an icon begins its title.
constexpr float kTitleAfterIcon = 185;

}  // namespace

void CommunityInfoView::SetData() {
  keys_ = Config::CommunityHash().Keys();
  UI->linkList.SetRenderer<UICommunityItem>(this, [this](int i, UICommunityItem& item) {
    const auto& row = Config::CommunityHash()[keys_.at(i)];
    const bool hasIcon = !row->Icon.empty();
    if (hasIcon) item.icon.InitWithCommunity(row->Icon);
    item.icon.SetVisible(hasIcon);
    item.SetText(row->Name);
    // Measured from the row's start, which is its right edge in a right-to-left language.
    const float start = hasIcon ? kTitleAfterIcon : item.Width() / 2;
    // In a mirrored row 600 wide with an icon and a title 200 wide, x is 600 - 185 - 200 = 215;
    // unmirrored it is 185.
    item.title.SetX(item.IsMirrored() ? item.Width() - start - item.title.Width() : start);
    item.url = IsZhongdong() ? row->MeUrl : row->Url;
  });
  UI->linkList.OnClickItem<UICommunityItem>(this, [](int, UICommunityItem& item) {
    if (!item.url.empty()) Inst<platform::Links>().Open(item.url);
  });
  UI->linkList.SetNumItems(keys_.size());
}

void FiveStarMarkView::BeforeData() {
  const int diamonds = Config::Constants().ScoreDiamond;
  // An amount of 0 selects the page without a reward and leaves the count's text untouched.
  UI->giveReward.Select(diamonds != 0);
  if (diamonds != 0) UI->rewardCount.SetText(std::to_string(diamonds));
}

void FiveStarMarkView::Handle() {
  for (int n = 1; n <= 5; ++n) {
    UI->GetChild("star" + std::to_string(n)).onClick.Set(this, [this, n] { Mark(n); });
  }
}

void FiveStarMarkView::Mark(int stars) {
  for (int n = 1; n <= 5; ++n) {
    UI->GetChild("star" + std::to_string(n)).As<toolkit::Button>().SetSelected(n <= stars);
  }
  CloseMySelf();
  if (stars < 5) return;
  GetController<SetController>().GetScoreAward();
}

void FiveStarMarkView2::Handle() {
  UI->goBtn.onClick.Set(this, [this] {
    CloseMySelf();
    OpenStorePage();
  });
}

}  // namespace torvane::settings

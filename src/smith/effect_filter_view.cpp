/*
 * Lists "none" and the configured attributes, starts on the filter held in the local cache, and
 * gives the picked one to the forge view. Clicks change only buffId; the button passes it on.
 */
#include "smith/effect_filter_view.h"

#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "core/locale.h"
#include "data/local_cache.h"
#include "smith/forge_view.h"
#include "ui/views.h"

namespace torvane::smith {

void EffectFilterView::BeforeData() {
  buffId = Inst<LocalCache>().forgeFilterBuff;
  buffIdList.clear();
  UI->effectList.SetVirtual();
  UI->effectList.SetRenderer<toolkit::Button>(this, [this](int i, toolkit::Button& cell) {
    const std::string& entry = buffIdList[static_cast<size_t>(i)];
    cell.SetText(entry == "none" ? LocaleText(LocaleKey::Blacksmith_notFilter)
                                 : Config::UserBuffHash()[entry]->Title);
  });
  UI->effectList.OnClickItem<toolkit::Button>(
      this, [this](int i, toolkit::Button&) { buffId = buffIdList[static_cast<size_t>(i)]; });
}

void EffectFilterView::SetData() {
  // "none" takes index 0, so configured attributes start at 1. With rows A and B and a saved B,
  // start becomes 2; a saved value not in the list leaves it at 0.
  buffIdList = {"none"};
  for (const auto& row : Config::ArmorAddonFilterList()) buffIdList.push_back(row->Buff);
  int start = 0;
  for (size_t i = 0; i < buffIdList.size(); ++i) {
    if (buffIdList[i] == buffId) start = static_cast<int>(i);
  }
  UI->effectList.SetNumItems(buffIdList.size());
  if (buffIdList.empty()) return;
  UI->effectList.ScrollToView(start, false, true);
  UI->effectList.SetSelectedIndex(start);
  UI->effectList.ClickItem(start);
}

void EffectFilterView::Handle() {
  UI->chooseButton.onClick.Set(this, [this] {
    // Copied before closing, so the value handed over does not depend on the closed view.
    const std::string chosen = buffId;
    CloseMySelf();
    if (const auto forge = GetOpenedView<ForgeView>()) forge->ChooseEffectHandle(chosen);
  });
}

}  // namespace torvane::smith

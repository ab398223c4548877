/*
 * Turns a gold-hero store offer waiting in the local cache into a single guide dialog.
 */
#include "hero/hero_store_trigger.h"
#include "hero/param_keys.h"

#include "config/tables/purchases.h"
#include "data/local_cache.h"
#include "ui/ports/guide.h"
#include "ui/unbidden.h"

namespace torvane::hero {

bool ShowGoldHeroStoreTrigger() {
  auto& cache = Inst<LocalCache>();
  if (cache.StoreTrigType != proto::StoreTriggerNotify::TriggerType::GOLD_HERO ||
      cache.StoreTrigGroupId.empty()) {
    return false;
  }
  const std::string text = Config::PurchaseGroupHash()[cache.StoreTrigGroupId]->GuideText;
  // Cleared before the empty check, so an offer without text is used up too. The text is read
  // first because its lookup needs the cached group id.
  cache.ClearStoreTrig();
  if (text.empty()) return false;
  OpenUnbidden(ViewId::DefaultNpcDialogView,
               {{kDialog, text}, {kGuideAttachUI, NpcGuideAttachUI::STORE_NONIFY_TRIG}},
               Unbidden::Full);
  return true;
}

}  // namespace torvane::hero

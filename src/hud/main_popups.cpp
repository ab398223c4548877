// What the main screen opens by itself once the rest of the login data has come: the daily
// sign-in or the nobility's gift, the castle's celebration, the relief reminder and the store.
#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "hud/main_view.h"
#include "hud/param_keys.h"
#include "proto/login.h"
#include "rules/activity_common.h"
#include "rules/store_packs.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/screen.h"
#include "ui/unbidden.h"

namespace torvane::hud {
namespace {

// Decides which windows open unasked after login, and which store category comes up.
// RefreshLazyLoginData starts it all: it tries the daily window first, then the castle's
// celebration, then the store. What cannot open at once is remembered as a flag in LocalCache, and
// the check that owns the flag clears it only when it really opens its window. LocalData holds the
// relief time last reminded of and the store's place in its daily round. The store's choice rests
// on GetCanUseShopCate, which builds on the grouping of GetCateGoryDic.
constexpr int kDailyOpeningCastleLevel = 3;

bool GuideIsOpen() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

// Starts the guide of the diamond bank or else of the arena when it is due; true when one started.
bool TriggeredGuideStarts() {
  const auto guide = Find<GuidePort>();
  return guide && (guide->CheckDiamondBank() || guide->CheckArena());
}

}  // namespace

void MainView::RefreshLazyLoginData(const Params& params) {
  UI->chatCom.RefreshUI();
  CheckAlert();
  RedDot4Mail();
  RedDot4Alliance();
  auto& cache = Inst<LocalCache>();
  if (const auto reply = params.Get(kResponse)) {
    ResetShopIcon(&reply->stores);
    // The relief reminder is armed only when no daily window opened, so the two do not come up
    // together. Without a reply it is armed as well.
    if (!_checkOpenUIActively(reply->nobilityAwards)) cache.RemindReliefFlag = true;
    if (reply->isCastleUpgrade) {
      // Set first, because the check below returns at once without it. Passing false keeps the
      // windows that are already open, such as the daily one from just above.
      cache.IsCastleUpgrade = true;
      CheckMainCastleUpgrade(false);
    }
  } else {
    cache.RemindReliefFlag = true;
  }
  CheckAndShowShop();
}

bool MainView::_checkOpenUIActively(const Records<proto::ThingInfo>& nobilityAwards) {
  const auto castles = Data::GetBuildingsByBid(Config::BuildingIds().CastleId);
  if (castles.empty() || castles.front()->level < kDailyOpeningCastleLevel) return false;
  if (GuideIsOpen()) return false;
  if (Data::WallState()->state == proto::WallState::StateType::STATE_DESTROYED) return false;
  // Kept behind the plain tests because it can start a guide. Asked earlier, it could do so for a
  // player whom those tests turn away.
  if (TriggeredGuideStarts()) return false;

  std::vector<proto::ThingInfo> awards;
  for (const auto& award : nobilityAwards) {
    if (award) awards.push_back(*award);
  }
  if (Data::UserPersonalData()->signDay == GameUtils::TodayUTC()) {
    // Signed in today and no gift to show: the false lets the caller arm the relief reminder
    // instead.
    if (nobilityAwards.empty()) return false;
    OpenWindow(ViewId::CommonRewardView, {{kThings, awards},
                                          {kTitle, LocaleText(LocaleKey::Nobility_daiyGift)},
                                          {kType, "nobility"}});
    return true;
  }
  // A player who has not signed in yet gets the gift inside the sign-in window, so only one window
  // opens for both.
  OpenFull(ViewId::DailyRewardNewView,
           nobilityAwards.empty() ? Params{} : Params{{kNobilityAwards, awards}});
  return true;
}

// Each of these windows waits while a guide runs, and the tick opens it once the guide has ended.
void MainView::CheckMainCastleUpgrade(bool isClose) {
  auto& cache = Inst<LocalCache>();
  // The flag survives a refusal by MayOpenUnbidden, so a later call can still open the window.
  if (!cache.IsCastleUpgrade || !MayOpenUnbidden()) return;
  cache.IsCastleUpgrade = false;
  if (isClose) CloseAll();
  OpenWindow(ViewId::CastleUpgradeView);
}

void MainView::CheckReliefRemindEnterUI() {
  auto& cache = Inst<LocalCache>();
  if (!cache.RemindReliefFlag || !HasReliefResource() || !MayOpenUnbidden()) return;
  const int reliefTime = Data::ReliefResource()->reliefTime;
  // Each relief is reminded of once. With 500 stored, a relief of time 500 stops here, while a
  // newer one of 800 opens the dialog and is stored in turn.
  if (LocalData::ReliefRemindTime.Get() >= reliefTime) return;
  cache.RemindReliefFlag = false;
  LocalData::ReliefRemindTime.Set(reliefTime);
  OpenFull(ViewId::DefaultNpcDialogView,
           {{kDialog, LocaleText(LocaleKey::DefaultNpcDialog_reliefRemind)},
            {kGuideAttachUI, NpcGuideAttachUI::RELIEF_SUPPLY}});
}

void MainView::CheckAndShowShop() {
  auto& cache = Inst<LocalCache>();
  // An open guide ends the test before the exchange, so it does not use up the showing. Past this
  // line the showing is spent, even if no category is found below.
  if (GuideIsOpen() || std::exchange(cache.hasShowShop, true)) return;

  std::vector<Ptr<const config::PurchaseCategory>> candidates;
  for (const auto& row : Config::PurchaseCategoryHash()) {
    if (row->RecommendNum > 0) candidates.push_back(row);
  }
  const auto usable = GetCanUseShopCate();
  std::erase_if(candidates, [&](const auto& row) {
    return std::ranges::none_of(usable, [&](const auto& category) { return category == row; });
  });
  if (candidates.empty()) return;

  const auto today = GameUtils::TodayUTC();
  // A new day starts the round again from the highest RecommendNum.
  if (LocalData::OpenShopDay.Get() != today) {
    LocalData::OpenShopDay.Set(today);
    LocalData::OpenShopLastNum.Set(0);
  }
  std::ranges::stable_sort(candidates, std::greater{}, &config::PurchaseCategory::RecommendNum);
  const int last = LocalData::OpenShopLastNum.Get();
  auto picked = candidates.front();
  if (last > 0) {
    // Takes the next lower number after the last one shown. With 30, 20 and 10, successive
    // showings of one day pick 30, 20 and 10; then nothing is lower and the front, 30, comes
    // again.
    const auto lower = std::ranges::find_if(
        candidates, [last](const auto& row) { return row->RecommendNum < last; });
    if (lower != candidates.end()) picked = *lower;
  }
  LocalData::OpenShopLastNum.Set(picked->RecommendNum);
  OpenFull(ViewId::ShopNewView, {{kCategory, picked->Id}, {kJump, true}});
}

std::vector<std::pair<std::string, std::vector<Ptr<ShopData>>>> MainView::GetCateGoryDic() {
  std::vector<std::pair<std::string, std::vector<Ptr<ShopData>>>> byCategory;
  const auto& packs = Inst<StorePacks>().ShopDataList;
  if (!packs) return byCategory;
  for (const auto& pack : *packs) {
    const auto group = Config::PurchaseGroupHash().Find(pack->GroupId);
    // Packs whose group is unknown, or whose category is empty or has no row, are left out.
    if (!group || group->Category.empty() || !Config::PurchaseCategoryHash().Find(group->Category))
      continue;
    auto entry = std::ranges::find(byCategory, group->Category,
                                   &std::pair<std::string, std::vector<Ptr<ShopData>>>::first);
    // Inserting at the end keeps the categories in the order of their first pack. The iterator is
    // taken anew, as the insertion may move the vector's storage.
    if (entry == byCategory.end()) entry = byCategory.insert(entry, {group->Category, {}});
    entry->second.push_back(pack);
  }
  return byCategory;
}

std::vector<Ptr<const config::PurchaseCategory>> MainView::GetCanUseShopCate() {
  const auto& categories = Config::PurchaseCategoryHash();
  const auto& ids = Config::PurchaseCategoryIds();
  std::vector<std::string> collected;
  const auto add = [&](const std::string& id) {
    // A category can qualify both by its packs and by a rule below, and must still appear once.
    if (std::ranges::find(collected, id) == collected.end()) collected.push_back(id);
  };
  for (const auto& [category, packs] : GetCateGoryDic()) add(category);
  if (Data::User()->payDollar <= 0) add(ids.FirstPurchaseId);
  if (std::ranges::any_of(Data::SupplyDepots(),
                          [](const auto& depot) { return depot->leftDays > 0; })) {
    add(ids.SupplyDepotId);
  }
  if (!Data::DailyLog()->offerIds.empty()) add(ids.DailyOfferId);
  // The event alone decides on the castle fund: once it is finished, the category is removed even
  // if packs had brought it in.
  if (ActivityCommon::SpecialEventIsFinished(Config::EventIds().CastleFundEventId)) {
    std::erase(collected, ids.CastleFundId);
  } else {
    add(ids.CastleFundId);
  }

  std::vector<Ptr<const config::PurchaseCategory>> rows;
  for (const auto& id : collected) {
    // Ids without a row in the table drop out here, so callers get no null rows.
    if (const auto row = categories.Find(id)) rows.push_back(row);
  }
  return rows;
}

}  // namespace torvane::hud

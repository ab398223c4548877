/*
 * Turns the commands for heroes, souls and magic into server requests and shows their outcome.
 * Register ties command types to handlers; a handler reads its parameters, may check them against
 * local data, and sends the request through HandleProcess with a callback for success. Checks that
 * fail end the handler before a request goes out. Callbacks look views and records up again, since
 * the player may have moved on while the reply was under way.
 */
#include "hero/hero_controller.h"
#include "hero/param_keys.h"

#include "base/log.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/loop.h"
#include "hero/hero_detail_view.h"
#include "hero/magic/magic_windows.h"
#include "hero/soul/change_soul_view.h"
#include "hero/soul/intensify_soul_view.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "ui/connection.h"
#include "ui/quick_buy.h"
#include "ui/views.h"

namespace torvane::hero {
namespace {

// Gives the star effect on the detail screen a moment before the star window covers it.
constexpr float kStarWindowDelay = 0.3f;

// Finds the screen only while it is the current view; Opened below also finds one that lies under
// others.
Ref<HeroDetailView> CurrentDetail() { return GetCurrentView<HeroDetailView>(); }

// A view found anywhere on the stack that has not been disposed.
template <class T>
Ref<T> Opened() {
  const Ref<T> view = GetOpenedView<T>();
  // A view may still be found after it was disposed, so callers get null for it and need just one
  // test.
  return view && view->IsViewAvailable() ? view : nullptr;
}

}  // namespace

void HeroController::Register() {
  using enum CommandType;
  using C = HeroController;
  RegisterCommand(GET_HERO, &C::GetHero);
  RegisterCommand(UPGRADE_HERO, &C::UpgradeHeroFunc);
  RegisterCommand(UPGRADE_HERO_STAR, &C::UpgradeHeroStarFunc);
  RegisterCommand(UPGRADE_HERO_QUALITY, &C::UpgradeHeroQualityFunc);
  RegisterCommand(SET_STATION_HERO, &C::SetStationHeroFunc);
  RegisterCommand(EXCHANGE_HERO_FRAGMENT, &C::ExchangeHeroFragmentFunc);
  RegisterCommand(INTENSIFY_SOUL, &C::IntensifySoul);
  RegisterCommand(LOCK_SOUL, &C::LockSoul);
  RegisterCommand(EQUIP_SOUL, &C::EquipSoul);
  RegisterCommand(UNEQUIP_SOUL, &C::UnequipSoul);
  RegisterCommand(OPEN_MAGIC, &C::OpenMagicFunc);
  RegisterCommand(UNLOCK_MAGIC, &C::UnlockMagicFunc);
  RegisterCommand(SET_FAVORITE_MAGIC, &C::SetFavoriteFunc);
  RegisterCommand(EXTRACT_MAGIC, &C::ExtractMagicFunc);
  RegisterCommand(EXTRACT_MAGIC_AGAIN, &C::ExtractMagicAgainFunc);
  RegisterCommand(INSIGHT_MAGIC, &C::InsightMagicFunc);
  RegisterCommand(TRANSFER_MAGIC, &C::TransferMagicFunc);
  RegisterCommand(CANCEL_TRANSFER_MAGIC, &C::CancelTransferMagicFunc);
}

// Heroes.

void HeroController::GetHero(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_SUMMON_HERO,
                                   proto::SummonHeroReq{.fragmentId = params.Get(kFragmentId)}, [] {
                                     // If the player has left the detail screen, only the effect
                                     // is dropped; the sound and the analytics event still go out.
                                     if (const auto view = CurrentDetail()) {
                                       view->isGetHero = true;
                                       view->PlayUpgradeEffect(-1);
                                     }
                                     MusicUtils::PlaySound("hero_upgrade");
                                     Inst<AnalyticsService>().Tq_get_hero();
                                   });
}

// Checks the hero's own maximum, then the limit set by the lord's level, then the souls, and
// reports only the first that fails.
void HeroController::UpgradeHeroFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  if (hero->level >= HeroCommon::HeroUpgradeMaxLevel(hero->hid)) {
    return ReportNetError(RetCode::HERO_LEVEL_MAX);
  }
  const int64_t lordLevel = Data::User()->level;
  // Lord levels start at 1 and the list at 0, so level 10 reads entry 9.
  if (hero->level >= Config::UserUpgradeList()[lordLevel - 1]->HeroLevelLimit) {
    return ReportNetError(RetCode::HERO_LEVEL_LIMIT);
  }
  // The row of the level to be reached.
  const int cost = Config::HeroUpgradeHashList()[hero->hid][hero->level]->HeroSoul;
  if (Data::UserResource()->heroSoul < cost) return ReportNetError(RetCode::HERO_SOUL_SHORTAGE);
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_HERO, proto::UpgradeHeroReq{.heroId = heroId},
                                   [] {
                                     if (const auto view = CurrentDetail()) {
                                       view->PlayUpgradeEffect(-1);
                                     }
                                     MusicUtils::PlaySound("hero_upgrade");
                                   });
}

void HeroController::UpgradeHeroStarFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  if (HeroCommon::HeroStarIsFull(hero->hid)) return ReportNetError(RetCode::HERO_STAR_MAX);
  // The steps within the current star; the hero's sub-star picks the one to pay for.
  const auto steps = HeroCommon::HeroUpSubStarByStar(hero->hid, hero->star);
  // A sub-star outside the list costs 0, which lets the request through and leaves the decision to
  // the server. std::ssize is signed, so the comparison with subStar stays signed too.
  const int cost = hero->subStar >= 0 && hero->subStar < std::ssize(steps)
                       ? steps[hero->subStar]->FragmentNum
                       : 0;
  if (HeroCommon::HeroFragmentNumber(hero->hid) < cost) {
    return ReportNetError(RetCode::HERO_FRAGMENT_SHORTAGE);
  }
  // The detail screen keeps its marks until the star effect has its place.
  const Ref<HeroDetailView> held = CurrentDetail();
  // Both callbacks hold a copy, and each way out of them has to release it, or the detail screen
  // would stay frozen. Without a detail screen this is an empty hold, and the same calls are made
  // on it.
  const RefreshHold hold = held ? held->HoldRefreshes() : RefreshHold{};
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UPGRADE_HERO_STAR, proto::UpgradeHeroStarReq{.heroId = heroId},
      [this, heroId, hold] {
        MusicUtils::PlaySound("hero_upgrade_star");
        // Fetched again by id so that the star and sub-star are those after the upgrade.
        const auto after = Data::HeroById(heroId);
        const auto view = CurrentDetail();
        if (!view || !after) return hold.Release();
        // A sub-star of 0 at star 2 or above means that a whole star was just completed. Otherwise
        // only a step was gained, and its effect is counted from 0: sub-star 3 plays effect 2.
        if (after->star < 2 || after->subStar != 0) {
          hold.Release();
          return view->PlayUpgradeEffect(after->subStar - 1);
        }
        view->UpIntegralStar(*after);
        // The hold is released after the window opens, so the marks refresh beneath it and not
        // during the effect. The window gets the id and reads the hero for itself.
        engine::After(kStarWindowDelay, {this, [heroId, hold] {
                                           OpenWindow(ViewId::UpgradeStarView, {{kHeroId, heroId}});
                                           hold.Release();
                                         }});
      },
      [hold] { hold.Release(); });
}

void HeroController::UpgradeHeroQualityFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  const int need = Config::HeroHash()[hero->hid]->QualityUpgradeNum;
  const std::string& goods = Config::GoodsIds().HeroQualityGoodsId;
  if (UICommon::GetGoodsOwnCount(goods) < need) {
    // Passes the full need and not the shortfall: with 4 owned of 10 needed, it passes 10. The
    // upgrade isn't sent afterwards, so the player has to ask for it again.
    return UICommon::OpenQuickBuyView(goods, need, BackgroundOption::WINDOW, 0);
  }
  // Closes the quality window only if it is still the current view, so a slow reply doesn't close
  // something opened since.
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_HERO_QUALITY,
                                   proto::UpgradeHeroQualityReq{.heroId = heroId},
                                   [] { CloseIfCurrent({ViewId::UpgradeQualityView}); });
}

void HeroController::SetStationHeroFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_SET_STATION_HERO,
                                   proto::SetStationHeroReq{.heroIds = params.Get(kHeroIds)}, [] {
                                     CloseCurrent();
                                     MusicUtils::PlaySound("appoint_officer");
                                   });
}

void HeroController::ExchangeHeroFragmentFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  const int number = params.Get(kNumber);
  // A missing choice of hero or an amount below 1 is reported as a shortage of goods, without
  // asking the server.
  if (heroId < 1 || number < 1) return ReportNetError(RetCode::GOODS_SHORTAGE);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EXCHANGE_HERO_FRAGMENT,
      proto::ExchangeHeroFragmentReq{.heroId = heroId, .number = number},
      [] { CloseIfCurrent({ViewId::ExchangeFragView}); });
}

// Souls.

void HeroController::IntensifySoul(const Params& params) {
  const int64_t soulId = params.Get(kSoulId);
  const int levelNum = params.Get(kLevelNum);
  // The list as it was when the player pressed: later taps must not change what is spent.
  proto::IntensifyReq request{.soulId = soulId, .foodIds = params.Get(kFoodIds)};
  // The parameters are captured because they carry the values from before the upgrade. By the time
  // of the reply the record may hold the new ones, and the window needs both.
  HandleProcess<proto::CommonResp>(MsgId::ID_INTENSIFY, request, [soulId, levelNum, params] {
    // Food that gained no full level opens no window.
    if (levelNum < 1) return;
    const auto soul = Data::SoulById(soulId);
    OpenWindow(ViewId::LevelUpView, {{kSoulId, soulId},
                                     {kLevel, soul ? soul->level : 0},
                                     {kLevelNum, levelNum},
                                     {kPreMainValue, params.Get(kPreMainValue)},
                                     {kPreSubAttr, params.Get(kPreSubAttr)},
                                     {kPreSubValue, params.Get(kPreSubValue)}});
  });
}

void HeroController::LockSoul(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_SOUL,
      proto::LockSoulReq{.soulId = params.Get(kSoulId), .lock = params.Get(kIsLock)},
      [soulId = params.Get(kSoulId), lock = params.Get(kIsLock),
       fromChange = params.Get(kIsChang)] {
        // The change screen follows the soul's record; the intensify screen also lets go of a
        // soul that was to be fed and is now locked.
        if (fromChange && Opened<ChangeSoulView>()) return;
        // Searched for on the whole stack, since another view may lie on top of it when the reply
        // comes.
        if (const auto intensify = Opened<IntensifySoulView>())
          intensify->GetLockSoul(lock, soulId);
      });
}

void HeroController::EquipSoul(const Params& params) {
  const int64_t soulId = params.Get(kSoulId);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EQUIP_SOUL, proto::EquipSoulReq{.soulId = soulId, .heroId = params.Get(kHeroId)},
      [soulId] {
        // The change screen closes first, so that the effect plays on a detail screen it no longer
        // covers.
        if (const auto change = Opened<ChangeSoulView>()) change->CloseMySelf();
        if (const auto detail = Opened<HeroDetailView>()) {
          const auto soul = Data::SoulById(soulId);
          // Without a record for the soul, the effect is asked for with an empty sid.
          detail->ShowSoulEffect(soul ? soul->sid : "");
        }
      });
}

void HeroController::UnequipSoul(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UNEQUIP_SOUL,
      proto::UnEquipSoulReq{.soulId = params.Get(kSoulId), .heroId = params.Get(kHeroId)}, [] {});
}

// Magic.

void HeroController::OpenMagicFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  // The magic handlers drop an id of 0 or below silently, where the hero handlers above log or
  // report an error.
  if (heroId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_OPEN_MAGIC, proto::OpenMagicReq{.heroId = heroId},
                                   [] {});
}

void HeroController::UnlockMagicFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  if (heroId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_UNLOCK_MAGIC, proto::UnlockMagicReq{.heroId = heroId},
                                   [] {});
}

void HeroController::SetFavoriteFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  if (heroId < 1) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_FAVORITE_MAGIC,
      proto::SetFavoriteMagicReq{.heroId = heroId, .mids = params.Get(kMids)},
      [] { CloseIfCurrent({ViewId::MagicFavoriteView}); });
}

// Shared by the first extraction and the repeated one, so both show their result in the same way.
void HeroController::SendExtract(int64_t magicId, int number) {
  HandleProcess<proto::ExtractMagicResp>(
      MsgId::ID_EXTRACT_MAGIC, proto::ExtractMagicReq{.magicId = magicId, .number = number},
      [magicId, number](const proto::ExtractMagicResp& reply) {
        const Params result{{kMagicId, magicId}, {kMids, reply.mids}, {kNumber, number}};
        // A result screen that is already current takes the new result in place, so repeated
        // extractions don't pile up windows. Otherwise the current view is closed and the result
        // screen takes its place.
        if (const auto view = GetCurrentView<MagicNewView>()) return view->SetExtractResult(result);
        CloseCurrent();
        OpenWindow(ViewId::MagicNewView, result);
      });
}

void HeroController::ExtractMagicFunc(const Params& params) {
  const int64_t magicId = params.Get(kMagicId);
  if (magicId <= 0) return;
  SendExtract(magicId, params.Get(kNumber));
}

void HeroController::ExtractMagicAgainFunc(const Params& params) {
  const int64_t magicId = params.Get(kMagicId);
  if (magicId <= 0) return;
  const int number = params.Get(kNumber);
  // The pending transfer is cancelled first, and the new extraction is sent only from the success
  // callback. If the cancel fails, nothing is extracted.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_TRANSFER_MAGIC,
                                   proto::CancelTransferMagicReq{.magicId = magicId},
                                   [this, magicId, number] { SendExtract(magicId, number); });
}

void HeroController::InsightMagicFunc(const Params& params) {
  const int64_t magicId = params.Get(kMagicId);
  if (magicId <= 0) return;
  HandleProcess<proto::InsightMagicResp>(
      MsgId::ID_INSIGHT_MAGIC,
      proto::InsightMagicReq{.magicId = magicId,
                             .number = params.Get(kNumber),
                             .useUniversalFragment = params.Get(kUseUniversalFragment)},
      [magicId](const proto::InsightMagicResp& reply) {
        // An open grasp screen is updated in place. Unlike SendExtract, the other case leaves the
        // current view open beneath the new window.
        if (const auto view = GetCurrentView<MagicGraspView>()) {
          return view->SetInsightResult(magicId, reply.point);
        }
        OpenWindow(ViewId::MagicGraspView, {{kMagicId, magicId}, {kPoints, reply.point}});
      });
}

void HeroController::TransferMagicFunc(const Params& params) {
  const int64_t magicId = params.Get(kMagicId);
  if (magicId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_TRANSFER_MAGIC,
                                   proto::TransferMagicReq{.magicId = magicId},
                                   [] { CloseCurrent(); });
}

void HeroController::CancelTransferMagicFunc(const Params& params) {
  const int64_t magicId = params.Get(kMagicId);
  if (magicId <= 0) return;
  // The same message that ExtractMagicAgainFunc sends first, but here success closes the current
  // view and no extraction follows.
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_TRANSFER_MAGIC,
                                   proto::CancelTransferMagicReq{.magicId = magicId},
                                   [] { CloseCurrent(); });
}

}  // namespace torvane::hero

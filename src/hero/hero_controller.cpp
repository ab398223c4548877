#include "hero/hero_controller.h"

#include "base/log.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/loop.h"
#include "hero/hero_detail_view.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "ui/analytics_service.h"
#include "ui/connection.h"
#include "ui/quick_buy.h"
#include "ui/views.h"

namespace torvane::hero {
namespace {

constexpr float kStarWindowDelay = 0.3f;

Ref<HeroDetailView> CurrentDetail() { return GetCurrentView<HeroDetailView>(); }

// A view found anywhere on the stack that has not been disposed.
template <class T>
Ref<T> Opened() {
  const Ref<T> view = GetOpenedView<T>();
  return view && view->IsViewAvailable() ? view : nullptr;
}

Ref<IView> Opened(ViewId id) {
  const Ref<IView> view = GetOpenedView(id);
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
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SUMMON_HERO, proto::SummonHeroReq{.fragmentId = params.GetLong("fragmentId")}, [] {
        if (const auto view = CurrentDetail()) {
          view->isGetHero = true;
          view->PlayUpgradeEffect(-1);
        }
        MusicUtils::PlaySound("hero_upgrade");
        Inst<AnalyticsService>().Tq_get_hero();
      });
}

void HeroController::UpgradeHeroFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  if (hero->level >= HeroCommon::HeroUpgradeMaxLevel(hero->hid)) {
    return ReportNetError(RetCode::HERO_LEVEL_MAX);
  }
  const int64_t lordLevel = Data::User()->level;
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
  const int64_t heroId = params.GetLong("heroId");
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  if (HeroCommon::HeroStarIsFull(hero->hid)) return ReportNetError(RetCode::HERO_STAR_MAX);
  const auto steps = HeroCommon::HeroUpSubStarByStar(hero->hid, hero->star);
  const int cost = hero->subStar >= 0 && hero->subStar < std::ssize(steps)
                       ? steps[hero->subStar]->FragmentNum
                       : 0;
  if (HeroCommon::HeroFragmentNumber(hero->hid) < cost) {
    return ReportNetError(RetCode::HERO_FRAGMENT_SHORTAGE);
  }
  // The detail screen keeps its marks until the star effect has its place.
  const Ref<HeroDetailView> held = CurrentDetail();
  if (held) held->Updatable = false;
  const auto release = [held] {
    if (held) held->Updatable = true;
  };
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UPGRADE_HERO_STAR, proto::UpgradeHeroStarReq{.heroId = heroId},
      [this, heroId, release] {
        MusicUtils::PlaySound("hero_upgrade_star");
        const auto after = Data::HeroById(heroId);
        const auto view = CurrentDetail();
        if (!view || !after) return release();
        if (after->star < 2 || after->subStar != 0) {
          view->Updatable = true;
          return view->PlayUpgradeEffect(after->subStar - 1);
        }
        view->UpIntegralStar(*after);
        engine::After(kStarWindowDelay, {this, [heroId, view] {
                                           OpenWindow(ViewId::UpgradeStarView,
                                                      {{"heroId", heroId}});
                                           if (view) view->Updatable = true;
                                         }});
      },
      [release] { release(); });
}

void HeroController::UpgradeHeroQualityFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  const auto hero = Data::HeroById(heroId);
  if (!hero) return LogDebug("error");
  const int need = Config::HeroHash()[hero->hid]->QualityUpgradeNum;
  const std::string& goods = Config::GoodsIds().HeroQualityGoodsId;
  if (UICommon::GetGoodsOwnCount(goods) < need) {
    return UICommon::OpenQuickBuyView(goods, need, BackgroundOption::WINDOW, 0);
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_HERO_QUALITY,
                                   proto::UpgradeHeroQualityReq{.heroId = heroId},
                                   [] { CloseIfCurrent({ViewId::UpgradeQualityView}); });
}

void HeroController::SetStationHeroFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_STATION_HERO,
      proto::SetStationHeroReq{.heroIds = params.GetValue<std::vector<int64_t>>("heroIds")}, [] {
        CloseCurrent();
        MusicUtils::PlaySound("appoint_officer");
      });
}

void HeroController::ExchangeHeroFragmentFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  const int number = params.GetInt("number");
  if (heroId < 1 || number < 1) return ReportNetError(RetCode::GOODS_SHORTAGE);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EXCHANGE_HERO_FRAGMENT,
      proto::ExchangeHeroFragmentReq{.heroId = heroId, .number = number},
      [] { CloseIfCurrent({ViewId::ExchangeFragView}); });
}

// Souls.

void HeroController::IntensifySoul(const Params& params) {
  const int64_t soulId = params.GetLong("soulId");
  const int levelNum = params.GetInt("levelNum");
  // The list as it was when the player pressed: later taps must not change what is spent.
  proto::IntensifyReq request{.soulId = soulId,
                              .foodIds = params.GetValue<std::vector<int64_t>>("foodIds")};
  HandleProcess<proto::CommonResp>(MsgId::ID_INTENSIFY, request, [soulId, levelNum, params] {
    if (levelNum < 1) return;
    const auto soul = Data::SoulById(soulId);
    OpenWindow(ViewId::LevelUpView, {{"soulId", soulId},
                                     {"level", soul ? soul->level : 0},
                                     {"levelNum", levelNum},
                                     {"preMainValue", params.GetFloat("preMainValue")},
                                     {"preSubAttr", params.GetObject("preSubAttr")},
                                     {"preSubValue", params.GetObject("preSubValue")}});
  });
}

void HeroController::LockSoul(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_SOUL,
      proto::LockSoulReq{.soulId = params.GetLong("soulId"), .lock = params.GetBool("isLock")},
      [](const auto&) {
        // TODO(hero): the soul change screen (from it) or else the intensify screen shows the
        // soul's new lock.
      });
}

void HeroController::EquipSoul(const Params& params) {
  const int64_t soulId = params.GetLong("soulId");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EQUIP_SOUL,
      proto::EquipSoulReq{.soulId = soulId, .heroId = params.GetLong("heroId")}, [soulId] {
        if (const auto change = Opened(ViewId::ChangeSoulView)) {
          // TODO(hero): the soul change screen takes the hero's new souls before it closes.
          change->CloseMySelf();
        }
        if (const auto detail = Opened<HeroDetailView>()) {
          const auto soul = Data::SoulById(soulId);
          detail->ShowSoulEffect(soul ? soul->sid : "");
        }
      });
}

void HeroController::UnequipSoul(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UNEQUIP_SOUL,
      proto::UnEquipSoulReq{.soulId = params.GetLong("soulId"), .heroId = params.GetLong("heroId")},
      [] {
        // TODO(hero): the open soul change screen takes the hero's new souls.
      });
}

// Magic.

void HeroController::OpenMagicFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  if (heroId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_OPEN_MAGIC, proto::OpenMagicReq{.heroId = heroId},
                                   [] {});
}

void HeroController::UnlockMagicFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  if (heroId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_UNLOCK_MAGIC, proto::UnlockMagicReq{.heroId = heroId},
                                   [] {});
}

void HeroController::SetFavoriteFunc(const Params& params) {
  const int64_t heroId = params.GetLong("heroId");
  if (heroId < 1) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_FAVORITE_MAGIC,
      proto::SetFavoriteMagicReq{.heroId = heroId,
                                 .mids = params.GetValue<std::vector<std::string>>("mids")},
      [] { CloseIfCurrent({ViewId::MagicFavoriteView}); });
}

void HeroController::SendExtract(int64_t magicId, int number) {
  HandleProcess<proto::ExtractMagicResp>(
      MsgId::ID_EXTRACT_MAGIC, proto::ExtractMagicReq{.magicId = magicId, .number = number},
      [magicId, number](const proto::ExtractMagicResp& reply) {
        const Params result{{"magicId", magicId}, {"mids", reply.mids}, {"number", number}};
        // TODO(hero): an extraction result screen on top shows the new draw itself.
        CloseCurrent();
        OpenWindow(ViewId::MagicNewView, result);
      });
}

void HeroController::ExtractMagicFunc(const Params& params) {
  const int64_t magicId = params.GetLong("magicId");
  if (magicId <= 0) return;
  SendExtract(magicId, params.GetInt("number"));
}

void HeroController::ExtractMagicAgainFunc(const Params& params) {
  const int64_t magicId = params.GetLong("magicId");
  if (magicId <= 0) return;
  const int number = params.GetInt("number");
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_TRANSFER_MAGIC,
                                   proto::CancelTransferMagicReq{.magicId = magicId},
                                   [this, magicId, number] { SendExtract(magicId, number); });
}

void HeroController::InsightMagicFunc(const Params& params) {
  const int64_t magicId = params.GetLong("magicId");
  if (magicId <= 0) return;
  HandleProcess<proto::InsightMagicResp>(
      MsgId::ID_INSIGHT_MAGIC,
      proto::InsightMagicReq{.magicId = magicId,
                             .number = params.GetInt("number"),
                             .useUniversalFragment = params.GetBool("useUniversalFragment")},
      [magicId](const proto::InsightMagicResp& reply) {
        // TODO(hero): a grasp result screen on top shows the new points itself.
        OpenWindow(ViewId::MagicGraspView, {{"magicId", magicId}, {"points", reply.point}});
      });
}

void HeroController::TransferMagicFunc(const Params& params) {
  const int64_t magicId = params.GetLong("magicId");
  if (magicId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_TRANSFER_MAGIC,
                                   proto::TransferMagicReq{.magicId = magicId},
                                   [] { CloseCurrent(); });
}

void HeroController::CancelTransferMagicFunc(const Params& params) {
  const int64_t magicId = params.GetLong("magicId");
  if (magicId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_TRANSFER_MAGIC,
                                   proto::CancelTransferMagicReq{.magicId = magicId},
                                   [] { CloseCurrent(); });
}

}  // namespace torvane::hero

/*
 * Turns dragon commands into server requests and shows the outcome on the screens that are open.
 * Register ties each command to a method, which may first check costs on the client and report a
 * shortage instead of sending. HandleProcess then sends the request with a callback for the reply.
 * The callbacks look up screens and records afresh, because either may have changed or gone while
 * the request was under way.
 */
#include "dragon/dragon_controller.h"
#include "dragon/param_keys.h"

#include "base/log.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "dragon/auras_view.h"
#include "dragon/cave/dragon_cave_main_view.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "dragon/dragon_detail_view.h"
#include "dragon/dragon_recruit_view.h"
#include "dragon/tribute_view.h"
#include "proto/common.h"
#include "proto/dragon.h"
#include "rules/dragon_common.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "ui/base_scene_ui.h"

namespace torvane::dragon {
namespace {

// dragon_cave_scene.cpp uses the same factor when a shot is clicked, so the two must stay equal.
constexpr int kAdvancedShotFactor = 10;

// The first row that shows as lacking, in the order shown.
UIRequireItem* FirstLacked(const std::vector<UIRequireItem*>& rows) {
  // Only one shortage is reported at a time, so the order of the rows decides which one the player
  // hears about first.
  for (UIRequireItem* row : rows) {
    if (row->Lacked()) return row;
  }
  return nullptr;
}

}  // namespace

void DragonController::Register() {
  using enum CommandType;
  using C = DragonController;
  RegisterCommand(RECRUIT_DRAGON, &C::RecruitDragonFunc);
  RegisterCommand(UPGRADE_DRAGON, &C::UpgradeDragonFunc);
  RegisterCommand(EVOLUTION_DRAGON, &C::EvolutionDragonFunc);
  RegisterCommand(UPGRADE_DRAGON_AURA, &C::UpgradeDragonAuraFunc);
  RegisterCommand(DRAGON_PAY_TRIBUTE, &C::DragonPayTributeFunc);
  RegisterCommand(APPOINT_DRAGON, &C::AppointDragonFunc);
  RegisterCommand(ATTACK_EVIL_DRAGON, &C::AttackEvilDragonFunc);
  RegisterCommand(ACTIVE_DRAGON_AURA, &C::ActiveDragonAuraFunc);
  RegisterCommand(REFRESH_EVIL_DRAGON, &C::SendDragonLeaveTimeRefresh);
}

// Recruiting.

bool DragonController::RecruitPreConds() {
  const auto view = GetCurrentView<DragonRecruitView>();
  if (!view) return true;
  UIRequireItem* row = FirstLacked(view->RequireRows());
  if (!row) return true;
  RetCode code;
  if (row->type == "preBuildings") {
    code = RetCode::BUILDING_PRE_COND;
  } else if (row->type == "preGoods") {
    code = RetCode::GOODS_SHORTAGE;
  } else if (row->type == "resources") {
    code = UICommon::GetResRetCodeById(row->resourcesId);
  } else {
    // A lacking row of some other type still blocks the request, but without a message or a
    // finger.
    return false;
  }
  view->ShowFingerWhenLack(static_cast<int>(code));
  ReportNetError(code);
  return false;
}

void DragonController::RecruitDragonFunc(const Params& params) {
  const std::string gid = params.Get(kGid);
  if (!RecruitPreConds()) return;
  // Counted before sending, because the new dragon's record arrives ahead of the reply. A player
  // with 2 dragons is reported as 2, where a count in the callback would give 3.
  const int ownedBefore = static_cast<int>(Data::Dragons().size());
  HandleProcess<proto::CommonResp>(
      MsgId::ID_RECRUIT_DRAGON, proto::RecruitDragonReq{.gid = gid}, [gid, ownedBefore] {
        // Only the recruit screen that sent it, and only while it is on top.
        CloseIfCurrent({ViewId::DragonRecruitView});
        // The request knows only the config id; the detail screen needs the record's id, which
        // exists once the dragon has been received. kFromRecruit makes that screen play its effect
        // on opening.
        if (const auto dragon = Data::DragonByDid(gid)) {
          OpenWindow(ViewId::DragonDetailView, {{kDragonId, dragon->id}, {kFromRecruit, true}});
        }
        MusicUtils::PlaySound("hero_upgrade");
        Inst<AnalyticsService>().Tq_get_dragon(ownedBefore);
      });
}

// Upgrading and evolving.

bool DragonController::UpgradePreConds() {
  // Serves both upgrade and evolution, since the detail screen shows the rows of the selected tab
  // in one list.
  const auto view = GetCurrentView<DragonDetailView>();
  if (!view) return true;
  UIRequireItem* row = FirstLacked(view->RequireRows());
  if (!row) return true;
  if (row->type == "preGoods") {
    view->ShowFingerWhenLack(static_cast<int>(RetCode::GOODS_SHORTAGE), false);
    ReportNetError(RetCode::GOODS_SHORTAGE);
  } else if (row->type == "resources" && row->resourcesId == Config::ResourceIds().DragonMedalId) {
    // Dragon medals have no shortage code of their own.
    view->ShowFingerWhenLack(-1, true);
    // The tip is built from the medal's own name in the resource table, taking the place of the
    // ReportNetError that the other shortages use.
    PlainTips(LocaleText(LocaleKey::Arena_notEnough,
                         Config::ResourceHash()[Config::ResourceIds().DragonMedalId]->Name),
              TIPSICON::ALERT);
  } else if (row->type == "resources") {
    const RetCode code = UICommon::GetResRetCodeById(row->resourcesId);
    view->ShowFingerWhenLack(static_cast<int>(code), false);
    ReportNetError(code);
  }
  // Reached for every lacking row, so a row type without a branch above also stops the request,
  // only silently.
  return false;
}

void DragonController::UpgradeDragonFunc(const Params& params) {
  if (!UpgradePreConds()) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_DRAGON,
                                   proto::UpgradeDragonReq{.dragonId = params.Get(kDragonId)},
                                   [this] { AfterUpgrade(false); });
}

void DragonController::EvolutionDragonFunc(const Params& params) {
  if (!UpgradePreConds()) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_EVOLVE_DRAGON,
                                   proto::EvolveDragonReq{.dragonId = params.Get(kDragonId)},
                                   [this] { AfterUpgrade(true); });
}

void DragonController::AfterUpgrade(bool evolution) {
  // The effect needs the detail screen on top and available; the sound plays either way, and only
  // a plain upgrade is counted by analytics.
  if (const auto view = GetCurrentView<DragonDetailView>(); view && view->IsViewAvailable()) {
    view->RecruitOrUpgradeEffect();
  }
  MusicUtils::PlaySound("hero_upgrade");
  if (!evolution) Inst<AnalyticsService>().Tq_upgrade_dragon();
}

// Auras.

void DragonController::UpgradeDragonAuraFunc(const Params& params) {
  const int64_t auraId = params.Get(kAuraId);
  const auto aura = Data::DragonSkillById(auraId);
  if (!aura) return;
  const int level = aura->level;
  // The level doubles as the index of the price row: an aura at level 3 pays the Obsidian of row 3
  // for its next step. Outside the range there is no row to read, so the price check is passed
  // over and the request goes out as it is.
  if (level >= 0 && level < DragonCommon::AuraUpgradeMaxLevel(aura->sid)) {
    const int cost = Config::DragonAuraUpgradeHashList()[aura->sid][level]->Obsidian;
    if (Data::UserResource()->obsidian < cost) {
      ReportNetError(RetCode::OBSIDIAN_SHORTAGE);
      if (const auto view = GetCurrentView<AuraUpgradeView>()) {
        view->ShowFingerWhenLack(static_cast<int>(RetCode::OBSIDIAN_SHORTAGE));
      }
      return;
    }
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_DRAGON_AURA,
                                   proto::UpgradeDragonAuraReq{.auraId = auraId}, [] {});
}

void DragonController::ActiveDragonAuraFunc(const Params& params) {
  const int64_t auraId = params.Get(kAuraId);
  // Ids start at 1 here; anything lower is logged and not sent.
  if (auraId < 1) return LogDebug("error");
  HandleProcess<proto::CommonResp>(MsgId::ID_ACTIVE_DRAGON_AURA,
                                   proto::ActiveDragonAuraReq{.auraId = auraId}, [] {});
}

// Tribute.

void DragonController::DragonPayTributeFunc(const Params& params) {
  const int64_t goodsId = params.Get(kGoodsId);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_DRAGON_PAY_TRIBUTE,
      proto::DragonPayTributeReq{.goodsId = goodsId, .number = params.Get(kNumber)}, [goodsId] {
        CloseIfCurrent({ViewId::TributeNumView});
        // The goods as the reply leaves them: paying the last piece took the record away, and
        // then no reward is played.
        const auto goods = Data::GoodsById(goodsId);
        if (const auto view = GetOpenedView<PayTributeView>(); view && goods) {
          view->PlayRewardAnimation(goods->gid);
        }
        MusicUtils::PlaySound("get_reward");
      });
}

// The military post.

void DragonController::AppointDragonFunc(const Params& params) {
  // The post travels through the params as a plain integer and becomes an enum again here. The
  // appoint view uses the same command with POSITION_NONE to take a dragon off.
  const auto position = static_cast<proto::AppointDragonReq::DragonPosition>(params.Get(kPosition));
  HandleProcess<proto::CommonResp>(
      MsgId::ID_APPOINT_DRAGON,
      proto::AppointDragonReq{.dragonId = params.Get(kDragonId), .position = position}, [] {});
}

// The evil dragon.

void DragonController::AttackEvilDragonFunc(const Params& params) {
  const bool useArrow = params.Get(kUseArrow);
  const bool advancedMode = params.Get(kAdvancedMode);
  // The click was checked already, but arrows may have been spent during the flight. With arrows
  // for one shot and two arrows in the air, both clicks pass, and the second is refused here once
  // the first has been booked.
  if (useArrow) {
    const int needed =
        Config::Constants().AttackEvilDragonArrowNumber * (advancedMode ? kAdvancedShotFactor : 1);
    if (Data::UserResource()->elvenArrow < needed) {
      return ReportNetError(RetCode::EVIL_ARROW_SHORTAGE);
    }
  }
  proto::AttackEvilDragonReq request{.useArrow = useArrow};
  // The mode and the dragon id are set only when they say something; a plain shot or an id of 0
  // leaves the field out of the request.
  if (advancedMode) request.advancedMode = true;
  if (const int dragonId = params.Get(kEvilDragonId)) request.dragonId = dragonId;
  HandleProcess<proto::ThingsResp>(
      MsgId::ID_ATTACK_EVIL_DRAGON, request, [](const proto::ThingsResp& reply) {
        // The player may have left the cave before the reply, so the scene and the screen are each
        // looked up and checked. The hit is shown even when the reply brings no reward.
        if (const auto scene = Find<DragonCaveSceneLogic>()) scene->ShowAttackEffect();
        const auto view = SceneMainView<DragonCaveMainView>();
        if (!view) return;
        if (!reply.things.empty()) view->GainDropThings(reply.things);
        // Independent of the drops above: one reply can bring both loose things and a treasure
        // pack.
        if (!reply.treasurePackId.empty()) {
          view->GainDropTreasurePack(reply.treasurePackId);
          OpenWindow(ViewId::CommonRewardView, {{kTreasurePackId, reply.treasurePackId}});
          MusicUtils::PlaySound("get_reward");
        }
      });
}

void DragonController::SendDragonLeaveTimeRefresh() {
  // Without a running disappear time there is nothing to refresh, so no request is sent.
  if (Data::EvilDragonLog()->disappearTime <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_REFRESH_EVIL_DRAGON, proto::RefreshEvilDragonReq{},
                                   [] {});
}

}  // namespace torvane::dragon

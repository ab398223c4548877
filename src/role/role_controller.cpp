/*
 * Carries out the lord's commands for armour, talents and the name by turning their parameters
 * into server requests. Register ties the command types to methods, and a method either sends at
 * once or first opens a goods dialog, which gets the sending as an action to run later. The
 * replies bring no data that is used here: they close or refresh the view in front, show a tip or
 * set a local mark. Equipping, unequipping and storing armour in a preset hold the armour screen's
 * refreshes until the reply or the failure, so both callbacks must release the hold.
 */
#include "role/role_controller.h"

#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/research.h"
#include "core/param_keys.h"
#include "data/local_data.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/lord.h"
#include "proto/march.h"
#include "role/armor/change_armor_view.h"
#include "role/param_keys.h"
#include "role/talent/talent_config_view.h"
#include "rules/academy_common.h"
#include "rules/bag_common.h"
#include "rules/role_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"
#include "ui/scene_switch.h"

namespace torvane {

using role::kAddPoint;
using role::kId;
using role::kMemoryId;
using role::kTalentGroup;

// Binds the state, blacklist and frame commands too, whose bodies are in
// role_state_controller.cpp. A handler may take the parameters or, like SuicideFunc and
// PayRansomFunc, none.
void RoleController::Register() {
  using C = RoleController;
  RegisterCommand(CommandType::EQUIP_ARMOR, &C::EquipArmorFunc);
  RegisterCommand(CommandType::UNEQUIP_ARMOR, &C::UnequipArmorFunc);
  RegisterCommand(CommandType::APPLY_ARMOR_MEMORY, &C::ApplyArmorMemoryFunc);
  RegisterCommand(CommandType::CLEAR_ARMOR_MEMORY, &C::ClearArmorMemoryFunc);
  RegisterCommand(CommandType::SET_ARMOR_MEMEORY, &C::SetArmorMemoryFunc);
  RegisterCommand(CommandType::SET_ARMOR_MEMORY_NAME, &C::SetArmorMemoryNameFunc);
  RegisterCommand(CommandType::SET_TALENT_POINT, &C::SetTalentPointFunc);
  RegisterCommand(CommandType::RESET_TALENT_POINT, &C::ResetTalentPointFunc);
  RegisterCommand(CommandType::APPLY_TALENT, &C::ApplyTalentFunc);
  RegisterCommand(CommandType::SET_TALENT_MEMORY_NAME, &C::SetTalentMemoryNameFunc);
  RegisterCommand(CommandType::SUICIDE, &C::SuicideFunc);
  RegisterCommand(CommandType::COMPLETE_REVIVE, &C::CompleteReviveFunc);
  RegisterCommand(CommandType::PAY_RANSOM, &C::PayRansomFunc);
  RegisterCommand(CommandType::POST_REWARD, &C::PostRewardFunc);
  RegisterCommand(CommandType::SET_USER_ROLE_HERO, &C::SetUserRoleHeroFunc);
  RegisterCommand(CommandType::CHANGE_USER_NAME, &C::ChangeUserNameFunc);
  RegisterCommand(CommandType::IN_BLACK_LIST, &C::InBlackListFunc);
  RegisterCommand(CommandType::OUT_BLACK_LIST, &C::OutBlackListFunc);
  RegisterCommand(CommandType::CHANGE_PROFILE_FRAME, &C::ChangeProfileFrameFunc);
  RegisterCommand(CommandType::FUSE_HEAD_PROFILE_FRAME, &C::FuseProfileFrame);
}

// Armour.

namespace {

// The armour change screen applies no pushes while its request is on the way, so that its buff
// comparison is made against what it showed when the player tapped.
RefreshHold HoldArmorScreen() {
  // The screen may not be in front when a command comes; the caller then gets an empty hold and
  // can release it in the same way.
  const auto view = GetCurrentView<role::ChangeArmorView>();
  return view ? view->HoldRefreshes() : RefreshHold{};
}

}  // namespace

void RoleController::EquipArmorFunc(const Params& params) {
  const int64_t id = params.Get(kId);
  // Refused before the hold is taken, so this early return has nothing to release.
  if (id < 1) return LogDebug("error");
  const auto hold = HoldArmorScreen();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EQUIP, proto::EquipReq{.armorId = id},
      [hold] {
        // The buff comparison comes before the release: once the held refreshes are let through,
        // the old values it compares against would be gone. The view is looked up anew, since the
        // player may have left it while the request was on its way.
        if (const auto view = GetCurrentView<role::ChangeArmorView>())
          view->BuffChangeCallBack(false);
        hold.Release();
        CloseCurrent();
      },
      [hold] { hold.Release(); });
}

void RoleController::UnequipArmorFunc(const Params& params) {
  const int64_t id = params.Get(kId);
  if (id < 1) return LogDebug("error");
  const auto hold = HoldArmorScreen();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_UN_EQUIP, proto::UnEquipReq{.armorId = id},
      [hold] {
        if (const auto view = GetCurrentView<role::ChangeArmorView>()) {
          // The same callback as for equipping, with true to mark that a piece was taken off.
          view->BuffChangeCallBack(true);
          // Released before the refresh, so that the view is redrawn from the records as they are
          // after the change. The armour screen stays open here, where equipping closes it.
          hold.Release();
          view->RefreshDataUnequip("EquipZero");
        }
        // Serves the case in which the screen is no longer in front; after the branch above it is
        // a second release of the same hold.
        hold.Release();
      },
      [hold] { hold.Release(); });
}

void RoleController::ApplyArmorMemoryFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_APPLY_ARMOR_MEMORY, proto::ApplyArmorMemoryReq{.memoryId = params.Get(kMemoryId)},
      [] {
        if (const auto view = GetCurrentView<role::TalentConfigView>()) {
          view->RefreshData();
        }
      });
}

void RoleController::ClearArmorMemoryFunc(const Params& params) {
  // Built now and copied into the action, because the action runs only when the dialog calls it,
  // by which time the command's parameters may be gone.
  const proto::ClearArmorMemoryReq request{.memoryId = params.Get(kMemoryId)};
  const auto send = [this, request] {
    // The dialog is still the current view when the reply comes, so it is what CloseCurrent
    // closes.
    HandleProcess<proto::CommonResp>(MsgId::ID_CLEAR_ARMOR_MEMORY, request, [] { CloseCurrent(); });
  };
  OpenWindow(ViewId::UseGoodsView, {{kTargetId, Config::GoodsIds().ClearEquipmentMemoryGoodsId},
                                    {kAction, Action{this, send}}});
}

void RoleController::SetArmorMemoryFunc(const Params& params) {
  const auto hold = HoldArmorScreen();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_ARMOR_MEMORY,
      proto::SetArmorMemoryReq{.memoryId = params.Get(kMemoryId), .armorId = params.Get(kArmorId)},
      [hold] {
        // The hold goes first, while the screen it belongs to is still open.
        hold.Release();
        CloseCurrent();
      },
      [hold] { hold.Release(); });
}

void RoleController::SetArmorMemoryNameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_ARMOR_MEMORY_NAME,
      proto::SetArmorMemoryNameReq{.memoryId = params.Get(kMemoryId), .name = params.Get(kName)},
      [] { CloseCurrent(); });
}

// Talents.

void RoleController::SetTalentPointFunc(const Params& params) {
  const proto::SetTalentPointReq request{.tid = params.Get(kTid),
                                         .addPoint = params.Get(kAddPoint),
                                         .talentGroup = params.Get(kTalentGroup)};
  // The request is captured by value for the tip, which needs its tid and group after this method
  // has returned. The level is read when the reply arrives, not computed from addPoint, so the tip
  // shows what the talent records hold at that moment.
  HandleProcess<proto::CommonResp>(MsgId::ID_SET_TALENT_POINT, request, [request] {
    PlainTips(
        LocaleText(LocaleKey::TalentDetail_upgradeSuccess, Config::TalentHash()[request.tid]->Name,
                   RoleCommon::GetTalentLevel(request.tid, request.talentGroup)),
        TIPSICON::NORMAL);
  });
}

void RoleController::ResetTalentPointFunc(const Params& params) {
  const proto::ResetTalentPointReq request{.talentGroup = params.Get(kTalentGroup)};
  // Nothing is sent until the goods dialog runs this action; closing the dialog leaves the talents
  // as they are.
  const auto send = [this, request] {
    HandleProcess<proto::CommonResp>(MsgId::ID_RESET_TALENT_POINT, request, [] {
      CloseCurrent();
      // The dialog is still closing, so this finds the talent screen beneath it.
      if (const auto view = GetCurrentView<role::TalentConfigView>()) view->RefreshData();
    });
  };
  OpenWindow(ViewId::UseGoodsView, {{kTargetId, Config::GoodsIds().ResetTalentPointGoodsId},
                                    {kAction, Action{this, send}}});
}

void RoleController::ApplyTalentFunc(const Params& params) {
  const proto::ApplyTalentReq request{.talentGroup = params.Get(kTalentGroup)};
  const auto send = [this, request] {
    HandleProcess<proto::CommonResp>(MsgId::ID_APPLY_TALENT, request, [] { CloseCurrent(); });
  };
  // Fully researched, the technology makes switching free.
  const std::string& freeSwitch = Config::TechnologyIds().FreeChangeTalentId;
  const int level = AcademyCommon::GetTechnologyLevel(freeSwitch);
  // The number of entries in the upgrade table is the highest level: with 5 entries, level 5
  // switches for free and level 4 still opens the dialog. The test for a level above 0 keeps an
  // unresearched technology with an empty table, where 0 equals 0, from counting as complete.
  if (level > 0 &&
      level == static_cast<int>(Config::TechnologyUpgradeHashList()[freeSwitch].size())) {
    return send();
  }
  // Switching uses up the same goods as a reset, so the dialog is given a title of its own to tell
  // the two apart.
  OpenWindow(ViewId::UseGoodsView, {{kTargetId, Config::GoodsIds().ResetTalentPointGoodsId},
                                    {kTitle, LocaleText(LocaleKey::Talent_switch)},
                                    {kAction, Action{this, send}}});
}

void RoleController::SetTalentMemoryNameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_TALENT_MEMORY_NAME,
      proto::SetTalentMemoryNameReq{.name = params.Get(kName),
                                    .talentGroup = params.Get(kTalentGroup)},
      [] { CloseCurrent(); });
}

// The name.

void RoleController::ChangeUserNameFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_CHANGE_USER_NAME,
                                   proto::ChangeUserNameReq{.userName = params.Get(kName)}, [] {
                                     CloseCurrent();
                                     // Marked only in the reply's handler, so a request that is
                                     // still on its way leaves the local mark untouched.
                                     LocalData::SetRoleRenamed();
                                   });
}

}  // namespace torvane

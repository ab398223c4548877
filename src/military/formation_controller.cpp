/*
 * Turns the Params of the formation editor and of the name dialog into requests, one to save a
 * formation slot and one to rename it. Both handlers are reached through the commands bound in
 * Register, and each closes its view from the callback of a successful reply. Saving also stores
 * the two tick marks locally, since the request itself does not carry them.
 */
#include "military/formation_controller.h"

#include "data/local_data.h"
#include "military/formation_view.h"
#include "military/param_keys.h"
#include "proto/challenge.h"
#include "proto/common.h"
#include "rules/troops_common.h"
#include "ui/param_keys.h"
#include "ui/tips.h"

namespace torvane::military {
namespace {

inline constexpr ParamKey<int64_t> kSaverId{"saverId"};
inline constexpr ParamKey<bool> kHeroCheck{"heroCheck"};
inline constexpr ParamKey<bool> kDragonCheck{"dragonCheck"};

}  // namespace

void FormationController::SetBattalionSaver(const Params& params) {
  const int64_t saverId = params.Get(kSaverId);
  proto::SetBattalionSaverReq request{.battalionSaverId = saverId,
                                      .dragonId = params.Get(kDragonId),
                                      .heroIds = params.Get(kHeroIds)};
  // Entries without a sid are skipped, so the request names a kind for each count it carries.
  for (const auto& [sid, number] : TroopsCommon::ParseSoldiers(params.Get(kSoldiers))) {
    if (!sid.empty()) {
      request.soldiers.push_back(MakePtr(proto::SoldierData{.sid = sid, .number = number}));
    }
  }
  // The tens digit is the hero tick and the units digit the dragon tick: both give 11, heroes
  // alone 10, the dragon alone 1. FormationSetView::BeforeData splits the number the same way, so
  // the two must change together.
  const int flags = (params.Get(kHeroCheck) ? 10 : 0) + (params.Get(kDragonCheck) ? 1 : 0);
  // The hold is shared by both callbacks, because success and failure alike have to release it.
  // With no editor open, an empty hold takes its place.
  const auto view = GetCurrentView<FormationSetView>();
  const RefreshHold hold = view ? view->HoldRefreshes() : RefreshHold{};
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_BATTALION_SAVER, request,
      [hold, saverId, flags] {
        hold.Release();
        // The uid goes in beside the record because the editor trusts stored ticks only when this
        // uid is the current user's.
        LocalData::LocalUid.Set(Data::User()->uid);
        LocalData::SetBattalionSaverRecord(saverId, flags);
        CloseIfCurrent({ViewId::FormationSetView});
      },
      [hold] { hold.Release(); });
}

void FormationController::SetBattalionSaverName(const Params& params) {
  const std::string name = params.Get(kName);
  if (name.empty()) return Tips(MessageKey::ChangeNameTag_empty, TIPSICON::ALERT);
  const int64_t saverId = params.Get(kSaverId);
  // A slot id of zero or less is dropped without a message, unlike the empty name above.
  if (saverId <= 0) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_BATTALION_SAVER_NAME,
      proto::SetBattalionSaverNameReq{.battalionSaverId = saverId, .name = name},
      [] { CloseIfCurrent({ViewId::ChangeNameView}); });
}

void FormationController::Register() {
  using C = FormationController;
  RegisterCommand(CommandType::SET_BATTALION_SAVER, &C::SetBattalionSaver);
  RegisterCommand(CommandType::SET_BATTALION_SAVER_NAME, &C::SetBattalionSaverName);
}

}  // namespace torvane::military

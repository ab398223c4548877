/*
 * Turns the castle's commands into server requests. Register ties each command type to a handler,
 * which reads its values from the params, and most handlers stop early when a needed id or list is
 * missing. What remains goes to HandleProcess together with a callback for the visible result,
 * such as closing the window, a tip or a sound. The controller keeps no state and does not write
 * to the store; the bulk appointment only forwards a proposal that was worked out elsewhere.
 */
#include "city/castle/castle_controller.h"

#include "base/text.h"
#include "city/castle/castle_common.h"
#include "city/param_keys.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "core/locale.h"
#include "proto/building.h"
#include "proto/common.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"

namespace torvane::city {
namespace {

constexpr char kAppointSound[] = "appoint_officer";
constexpr char kDoneSound[] = "complete_succ";

}  // namespace

// A new command needs a line here as well as its method. The handlers do not all share one
// signature: BuyCastleAppearanceFunc takes no params.
void CastleController::Register() {
  using Controller = CastleController;
  RegisterCommand(CommandType::APPOINT, &Controller::AppointFunc);
  RegisterCommand(CommandType::CANCEL_APPOINT, &Controller::CancelAppointFunc);
  RegisterCommand(CommandType::AUTO_APPOINT, &Controller::AutoAppointFunc);
  RegisterCommand(CommandType::BUY_CASTLE_APPEARANCE, &Controller::BuyCastleAppearanceFunc);
  RegisterCommand(CommandType::CASTLE_APPEARANCE, &Controller::CastleAppearanceFunc);
  RegisterCommand(CommandType::TROOP_EFFECT, &Controller::SendChangeTroopEffect);
  RegisterCommand(CommandType::GET_PERMANENT_APPEARANCE_AWARDS,
                  &Controller::GetPermanentAppearanceAwardsFunc);
  RegisterCommand(CommandType::GIVE_CASTLE_APPEARANCE, &Controller::GiveCastleAppearanceFunc);
}

void CastleController::AppointFunc(const Params& params) {
  const int64_t heroId = params.Get(kHeroId);
  // Hero ids start at 1, so 0 or a negative number means that nobody was picked. The player is
  // told so and no request goes out.
  if (heroId < 1) return ReportNetError(RetCode::HERO_NOT_SELECT);
  const proto::AppointReq request{
      .heroId = heroId, .index = params.Get(kIndex), .position = params.Get(kPosition)};
  HandleProcess<proto::CommonResp>(MsgId::ID_APPOINT, request, [] {
    // Closing happens in the callback rather than right after sending, so the window stays up
    // while the request is under way.
    CloseCurrent();
    ReportNetSuccess(MsgId::ID_APPOINT);
    MusicUtils::PlaySound(kAppointSound);
  });
}

void CastleController::CancelAppointFunc(const Params& params) {
  const int64_t officerId = params.Get(kOfficerId);
  // The id is that of the officer record, not of the hero. An empty seat has no such record, and
  // the call then ends without a message.
  if (officerId <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_CANCEL_APPOINT,
                                   proto::CancelAppointReq{.officerId = officerId},
                                   [] { ReportNetSuccess(MsgId::ID_CANCEL_APPOINT); });
}

void CastleController::AutoAppointFunc(const Params& params) {
  const auto proposal = params.Get(kPositions);
  if (proposal.empty()) return;
  proto::AutoAppointReq request;
  // Flattens the proposal, which is grouped by post, into one list. A post "4" with both seats
  // proposed becomes two entries with position 4, one with index 0 and one with index 1.
  for (const auto& [pid, seats] : proposal) {
    for (const CityOfficerData& seat : seats) {
      request.positions.push_back(MakePtr<proto::AutoAppointReq::PositionData>(
          proto::AutoAppointReq::PositionData{.heroId = seat.heroId,
                                              .index = seat.grooveIndex,
                                              .position = ParseInt(seat.positonKey).value_or(0)}));
    }
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_AUTO_APPOINT, request, [] {
    CloseCurrent();
    ReportNetSuccess(MsgId::ID_AUTO_APPOINT);
    MusicUtils::PlaySound(kAppointSound);
  });
}

// Appearances are bought as goods in the shop.
void CastleController::BuyCastleAppearanceFunc() {}

void CastleController::CastleAppearanceFunc(const Params& params) {
  const int64_t appearanceId = params.Get(kAppearanceId);
  // The command carries the id of the owned record, while the city stores the id of the look
  // itself, so the record has to be looked up before the two can be compared.
  const auto owned = Data::CityAppearanceById(appearanceId);
  const std::string appearance = owned ? owned->appearance : "";
  // Putting on the look already in use sends nothing.
  if (appearance == Data::City()->castleAppearance) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CASTLE_APPEARANCE, proto::CastleAppearanceReq{.appearanceId = appearanceId}, [] {
        const auto scene = Find<CityScene>();
        // The city scene may be gone by the time the callback runs, and the castle may be absent
        // from the building list. Either case skips both the redraw and the sound.
        if (!scene || Data::GetBuildingsByBid(Config::BuildingIds().CastleId).empty()) return;
        scene->CastleChangeAppearance();
        MusicUtils::PlaySound(kDoneSound);
      });
}

void CastleController::SendChangeTroopEffect(const Params& params) {
  // Unlike the castle's look, the choice is sent without comparing it to the one in use.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_MARCHING_APPEARANCE,
      proto::MarchingAppearanceReq{.appearanceId = params.Get(kAppearanceId)},
      [] { MusicUtils::PlaySound(kDoneSound); });
}

void CastleController::GetPermanentAppearanceAwardsFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_PERMANENT_APPEARANCE_AWARDS,
      proto::GetPermanentAppearanceAwardsReq{.number = params.Get(kNumber)}, [] {});
}

void CastleController::GiveCastleAppearanceFunc(const Params& params) {
  const int64_t goodsId = params.Get(kGoodsId);
  if (goodsId <= 0) return;
  // The push that takes the given item away comes before the reply, so its name is kept now.
  const auto goods = Data::GoodsById(goodsId);
  // The goods record gives only the table id, gid, and the name comes from that row. If the record
  // is not found the name stays empty, but the request is still sent.
  const std::string name = goods ? Config::GoodsHash()[goods->gid]->Name : "";
  const proto::GiveCastleAppearanceReq request{.goodsId = goodsId,
                                               .targetUid = params.Get(kTargetUid)};
  // The name is captured by value because the callback can run after this method has returned,
  // when a reference to the local would dangle.
  HandleProcess<proto::CommonResp>(MsgId::ID_GIVE_CASTLE_APPEARANCE, request, [name] {
    CloseIfCurrent({ViewId::MemberView});
    PlainTips(LocaleText(LocaleKey::Appearance_giveSuccess, name), TIPSICON::NORMAL);
  });
}

}  // namespace torvane::city

/*
 * Builds the two login requests and applies the answer to the first of them. Both start from
 * WithIdentity, which fills in the platform, version and passport fields they share, and then add
 * their own. The reply to the connect request goes to UseCityKingdomHost, which sets the current
 * server from it.
 */
#include "net/login_requests.h"

#include "base/registry.h"
#include "core/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "net/network_manager.h"
#include "proto/login.h"

namespace torvane {
namespace {

template <class Request>
Request WithIdentity() {
  const GameUtils::Version version = GameUtils::GameVersionParse(Constants::GAME_VERSION);
  Request request;
  request.apkPlatform = GameUtils::Platform();
  request.v1 = version.first;
  request.v2 = version.second;
  request.v3 = version.third;
  request.passport = GameUtils::GetPassport();
  request.bindingPassport = engine::Prefs::GetString(PlayerPrefKey::BINDING_PASSPORT);
  return request;
}

}  // namespace

proto::LoginForConnectReq MakeLoginForConnectReq() {
  auto request = WithIdentity<proto::LoginForConnectReq>();
  request.uid = PlayerPrefKey::GetUid();
  return request;
}

void UseCityKingdomHost(const proto::LoginForConnectResp& reply) {
  auto& hosts = Inst<HostLoginData>();
  if (reply.cityKingdomHost) return hosts.SetCurrentKingAndHost(*reply.cityKingdomHost);
  // Besides closing the connection, this makes IsBornSocketConnected answer true until
  // BornSocketReset is called, so a caller that waits for the born connection is not held up by
  // its absence.
  Inst<NetworkManager>().NoUseBornSocketAnyMore();
  hosts.SetBornKHost2CurrentKhost();
}

proto::LoginReq MakeLoginReq(bool reqData) {
  auto request = WithIdentity<proto::LoginReq>();
  request.locale = Language();
  request.timestamp = GameUtils::NowLocalWithoutTimeOffset();
  request.deviceToken = engine::Prefs::GetString(PlayerPrefKey::DEVICE_TOKEN);
  request.version = Constants::GAME_VERSION;
  request.deviceModel = engine::Device::Model();
  request.reqData = reqData;
  return request;
}

}  // namespace torvane

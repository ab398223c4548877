/*
 * Answers the client's messages by their id. The constructor lets the features fill `handlers_`;
 * after that `Answer` passes each message to `Dispatch`, which picks the login, a guest handler, a
 * fetch of records or a player's handler, and turns what is thrown into a reply code. The caller
 * keeps the `Account*` between calls: `Login` sets it, and the messages for players need it.
 */
#include "sandbox/server/services.h"

#include <chrono>

#include "base/encoding.h"
#include "base/log.h"
#include "config/table_texts.h"
#include "proto/all.h"
#include "sandbox/busy_lord.h"
#include "sandbox/kingdom.h"
#include "sandbox/sample/sample.h"

namespace torvane::sandbox {
namespace {

using config::kTwinSuffix;
using ProtoUtils::ParseFrom;
using ProtoUtils::ToArray;

int64_t SystemClock() {
  using namespace std::chrono;
  // Milliseconds since 1970 in UTC, the unit that every clock in the options must use.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

GameOptions WithDefaults(GameOptions options) {
  // The clock and the tables are filled in first, as `WithTimes` below needs both.
  if (!options.clock) options.clock = SystemClock;
  if (!options.tables) options.tables = sample::Texts();
  // The periods that lie around the present are fixed from the clock at the start.
  options.tables = sample::WithTimes(*options.tables, options.clock() / 1000);
  return options;
}

std::string OnlyCode(RetCode code) { return ToArray(proto::CommonResp{.code = code}); }

}  // namespace

Services::Services(GameOptions options)
    : options_(WithDefaults(std::move(options))),
      tables_(options_.tables),
      accounts_(realm_, options_.saveFolder, options_.newPlayer) {
  // The saves are loaded by now, before any feature has registered. That works because loading
  // only restores records and notes and runs no handlers.
  realm_.seed = options_.seed;
  realm_.hostileTexts = options_.hostileTexts;
  Feature feature(handlers_);
  RegisterOwn(feature);
  RegisterFeatures(feature);
  if (options_.extraFeature) options_.extraFeature(feature);
}

void Services::RegisterOwn(Feature& feature) {
  feature.OnGuest(MsgId::ID_TEST, [](const proto::UnBindReq&) {});

  // A city that moved to another kingdom is served there; any other stands at home.
  feature.OnGuest(MsgId::ID_LOGIN_FOR_CONNECT, [this](const proto::LoginForConnectReq& request) {
    proto::LoginForConnectResp reply;
    // The passport is tried first and the binding only if it finds nobody. For an unknown player
    // the kingdom stays empty, and the reply names no host.
    Account* account = accounts_.FindByPassport(request.passport);
    if (!account && !request.bindingPassport.empty()) {
      account = accounts_.FindByBinding(request.bindingPassport);
    }
    const std::string kingdom = account ? account->One<proto::City>()->kingdom : "";
    if (kingdom == kNeighbourKingdom || kingdom == kFarKingdom) {
      reply.cityKingdomHost = MakePtr(
          proto::KingdomHost{.kingdom = kingdom, .host = kHost, .port = account->PortOf(kingdom)});
    }
    return reply;
  });

  feature.OnGuest(MsgId::ID_CONFIG,
                  [this](const proto::ConfigReq& request) { return Configuration(request); });

  feature.OnGuest(MsgId::ID_HEART_BEAT, [this](const proto::HeartbeatReq& request) {
    return proto::HeartbeatResp{.timeOffset = OffsetFrom(request.timestamp),
                                .timestamp = request.timestamp};
  });

  feature.On(MsgId::ID_LAZY_LOGIN_DATA, [this](Player& player) {
    proto::LazyLoginDataResp reply;
    // Each feature adds its part to the same reply.
    for (const auto& fill : handlers_.lazyLogins) fill(player, reply);
    return reply;
  });

  // No list of the custom group is loaded on demand.
  feature.On(MsgId::ID_ON_DEMAND_CUSTOM_DATA, [](Player&,
                                                 const proto::OnDemandCustomDataReq& request) {
    return proto::OnDemandCustomDataResp{.onDemandCustomData = request.onDemandCustomData,
                                         .onDemandCustomListData = request.onDemandCustomListData};
  });
}

int64_t Services::OffsetFrom(int64_t clientTime) const {
  // What the client must add to its time to get the server's: 5300 here against 5000 there gives
  // 300. A client that sends no time gets 0.
  return clientTime > 0 ? NowMs() - clientTime : 0;
}

proto::ConfigResp Services::Configuration(const proto::ConfigReq& request) const {
  const auto data = MakePtr<proto::ConfigData>();
  // The twins in the player's language, as the real servers send them.
  const auto twins = sample::TwinsIn(*options_.tables, request.locale);
  std::string digests;
  // Tables and twins come out of the same map and are told apart by the suffix of their keys.
  for (const auto& [key, english] : options_.tables->All()) {
    const bool twin = key.ends_with(kTwinSuffix);
    const std::string json = sample::ExpandDates(twin ? twins.at(key) : english, Now());
    // The digest covers the text as it is sent, in the player's language and with the dates filled
    // in. So the version also changes with the language, and with the day where a table uses
    // dates.
    digests += key + Md5Hex(json);
    // A twin goes out under the name of its table; the list it is in tells the two apart.
    const auto name = twin ? key.substr(0, key.size() - kTwinSuffix.size()) : key;
    (twin ? data->i18nConfigs : data->configs)
        .push_back(MakePtr(proto::ConfigInfo{.keyName = name, .jsonString = json}));
  }
  data->version = Md5Hex(digests);
  data->locale = request.locale;
  // The client already has these very texts, so it gets the code without the data.
  if (request.version == data->version) return {.code = RetCode::CONFIG_NO_CHANGE};
  return {.configType = request.configType, .configDatas = data};
}

// A uid proves nothing, so only the passports are looked at.
proto::LoginResp Services::Login(const proto::LoginReq& request, Account*& account) {
  using LoginType = proto::LoginResp::LoginType;
  const bool bound = !request.bindingPassport.empty();
  // The refusal is thrown, and `Answer` turns it into the reply's code.
  Require(bound || !request.passport.empty(), RetCode::REQUIRE_LOGIN_AGAIN);

  // With a binding passport the plain one is ignored, even if no account is bound yet.
  Account* found = bound ? accounts_.FindByBinding(request.bindingPassport)
                         : accounts_.FindByPassport(request.passport);
  auto loginType = bound ? LoginType::BINDING_PASSPORT : LoginType::PASSPORT;
  bool created = false;
  if (!found) {
    // A bound player is created without a passport; `Bind` in the run below is what lets the next
    // login find him.
    found = &accounts_.Create(bound ? "" : request.passport, Now());
    if (!bound && found->IsBeginner()) loginType = LoginType::NEW_USER;
    created = true;
  }

  // Overdue timers run first, each at its own time, so that the login steps start from the present
  // state.
  found->CatchUp(Now());
  found->Run(MsgId::ID_LOGIN, Now(), [&](Player& player) {
    if (bound) player.Bind(request.bindingPassport);
    if (!request.locale.empty()) player.One<proto::User>()->locale = request.locale;
    for (const auto& step : handlers_.logins) step(player);
    // The edits serve one login: they are taken out before they run, so the next login finds none.
    for (const auto& step : std::exchange(loginEdits_, {})) step(player);
  });
  // In the alliance and on the map by now, he sets about his day before the records go out.
  if (created && options_.busyLord && !found->IsBeginner()) {
    // His requests take the same way as a client's, through `Answer`. They must wait until the run
    // above is over, since a run clears the open shelves at its end and cannot hold another.
    MakeBusy({.ask = [&](MsgId id, const std::string& body) { Answer(id, body, found); },
              .run = [&](const Feature::Step& step) { found->Run(MsgId::ID_TEST, Now(), step); }});
  }
  // Set this late, so that a login that throws leaves the caller's account as it was.
  account = found;

  // The game's page in the store, where the invite's share sends a friend.
  proto::LoginResp reply{.loginType = loginType,
                         .timeOffset = OffsetFrom(request.timestamp),
                         .apkUrl = "https://torvane.example/download",
                         .timestamp = request.timestamp};
  // A login that does not ask for the data keeps its pushes in the outbox.
  if (request.reqData) {
    account->TakeOutbox();  // The reply tells it all.
    FillLogin(account->AllShelves(), reply);
  }
  return reply;
}

std::optional<std::string> Services::Dispatch(MsgId id, std::string_view body, Account*& account) {
  if (id == MsgId::ID_LOGIN) return ToArray(Login(*ParseFrom<proto::LoginReq>(body), account));

  const auto handler = handlers_.requests.find(id);
  const bool forPlayers = handler != handlers_.requests.end();
  const auto guest = handlers_.guestRequests.find(id);
  // An id may have a handler of each kind: the guest's answers before the login, the player's
  // after it. With only a guest handler, that one answers in both cases.
  if (guest != handlers_.guestRequests.end() && !(account && forPlayers)) {
    return guest->second(body);
  }

  Require(account != nullptr, RetCode::REQUIRE_LOGIN_AGAIN);
  // No handler or fetch below is to see a timer that should have run out already.
  account->CatchUp(Now());
  if (id == MsgId::ID_ON_DEMAND_DATA) {
    return ToArray(Fetch(account->AllShelves(), *ParseFrom<proto::OnDemandDataReq>(body)));
  }
  if (id == MsgId::ID_ON_DEMAND_UNION_DATA) {
    return ToArray(Fetch(account->AllShelves(), *ParseFrom<proto::OnDemandUnionDataReq>(body)));
  }
  // A signed-in player sent an id that nobody handles; there is no reply, not even a code.
  if (!forPlayers) return std::nullopt;

  std::string reply;
  // Handler and followers share one run, so a follower that throws undoes the handler's changes
  // too. The reply is made before the followers run; what they change in the records goes out as
  // pushes.
  account->Run(id, Now(), [&](Player& player) {
    reply = handler->second(player, body);
    const auto [first, last] = handlers_.followers.equal_range(id);
    for (auto follower = first; follower != last; ++follower) follower->second(player, body);
  });
  return reply;
}

std::optional<std::string> Services::Answer(MsgId id, std::string_view body, Account*& account) {
  try {
    return Dispatch(id, body, account);
  } catch (const Refusal& refusal) {
    LogInfo("sandbox: refused {0} with {1}", EnumName(id), EnumName(refusal.code));
    return OnlyCode(refusal.code);
  } catch (const std::exception& error) {
    LogError("sandbox: {0} failed: {1}", EnumName(id), error.what());
    return OnlyCode(RetCode::FAIL);
  }
}

}  // namespace torvane::sandbox

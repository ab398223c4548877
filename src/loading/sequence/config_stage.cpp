#include "loading/sequence/config_stage.h"

#include "base/encoding.h"
#include "config/config_reader.h"
#include "config/tables/constants.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "core/log_manager.h"
#include "core/pref_keys.h"
#include "data/local_cache.h"
#include "engine/prefs.h"
#include "loading/sequence/waits.h"
#include "proto/config_data.h"
#include "ui/confirm.h"
#include "ui/connection.h"

namespace torvane::loading {
namespace {

std::string I18nKey(const std::string& locale) {
  return PlayerPrefKey::CONFIG_I18N_PREFIX + locale;
}

}  // namespace

Routine ConfigStage::InitConfig() {
  co_await ReadConfig();
  if (!SendRequest()) {
    // Once more without the stored texts, which are gone now. A request that still cannot be made
    // would fail the same way for ever, so the player is offered a reconnect in its place.
    co_await ReadConfig();
    if (!SendRequest()) {
      Inst<Connection>().TrySetCannotConnect(DisConnnectReason::OnWriteException, "ID_CONFIG");
    }
  }
  co_await Until([this] { return indexer_.Done(); });
  auto& net = Inst<NetworkManager>();
  net.AddMsgListStringToIgnoreFrameWaitMsgList(Config::Constants().ExcludePerFrameMessageIds);
  net.SetPrecessMsgPerFrame(Config::Constants().MessagePerFrame);
}

void ConfigStage::OnDispose() {
  reader_.Join();
  indexer_.Join();
}

// Of the tables that older clients kept in the preferences. The server still asks for their hashes.
// Texts that are not Base64 count as nothing stored.
Routine ConfigStage::ReadConfig() {
  locale_ = Language();
  reader_.Start([this, config = engine::Prefs::GetString(PlayerPrefKey::CONFIG),
                 configI18n = engine::Prefs::GetString(I18nKey(locale_))] {
    config_ = Base64Decode(config).value_or("");
    configI18n_ = Base64Decode(configI18n).value_or("");
    configHash_ = Md5Hex(config_);
    configI18nHash_ = Md5Hex(configI18n_);
  });
  co_await Until([this] { return reader_.Done(); });
}

bool ConfigStage::SendRequest() {
  const bool sent = Guarded([this] {
    Inst<LocalCache>().Clear();
    auto& reader = config::ConfigReader::Inst();
    reader.LoadConfigBytes(/*initDict=*/true);
    Config::Clear();  // A table that was read before now would stay empty.

    proto::ConfigReq request;
    request.configHash = configHash_;
    request.configI18nHash = configI18nHash_;
    request.locale = locale_;
    request.configType = proto::ConfigType::TYPE_SHARD;
    request.version = reader.CachedVersion(locale_);
    LogDebug("+++++++++++++++++++++++ configVersion={0}", request.version);
    HandleProcessAnyCode<proto::ConfigResp>(MsgId::ID_CONFIG, request, &ConfigStage::OnReply);
  });
  if (!sent) {
    engine::Prefs::DeleteKey(PlayerPrefKey::CONFIG);
    engine::Prefs::DeleteKey(I18nKey(locale_));
  }
  return sent;
}

void ConfigStage::OnReply(const proto::ConfigResp& reply) {
  switch (reply.code) {
    case RetCode::SUCCESS:
      if (reply.configDatas) config::ConfigReader::Inst().Accept(*reply.configDatas);
      break;
    case RetCode::CONFIG_NO_CHANGE:
      LogDebug("fetch all config local");
      break;
    case RetCode::SERVER_FAIL:
      return PlainAlert(I18NText("server_fail"), {RunOwner(), &GameSystem::Quit});
    default:
      LogWarning("fetch config error");
  }
  Inst<LogManager>().CheckLoginPoint(LogManager::CPTYPE_CONFIG_READY);
  // The registry may be read from any thread; the network manager is set once the flag is seen. A
  // table that cannot be indexed is logged, and the game goes on without its index.
  indexer_.Start([tables = Config::Share()] {
    Guarded([&] {
      tables->InitCustom();
      tables->InitPreLoad();
    });
  });
}

}  // namespace torvane::loading

#include "loading/sequence/config_stage.h"

#include "base/encoding.h"
#include "config/config_reader.h"
#include "config/tables/constants.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "core/log_manager.h"
#include "core/pref_keys.h"
#include "data/local_cache.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "loading/sequence/waits.h"
#include "platform/worker_pool.h"
#include "proto/config_data.h"
#include "ui/confirm.h"
#include "ui/connection.h"

namespace torvane::loading {
namespace {

std::string I18nKey() { return PlayerPrefKey::CONFIG_I18N_PREFIX + Language(); }

// Of the tables that older clients kept in the preferences. The server still asks for it.
std::string HashOfStored(std::string_view key) {
  return Md5Hex(Base64Decode(engine::Prefs::GetString(key)).value_or(""));
}

}  // namespace

Routine ConfigStage::InitConfig() {
  if (!SendRequest() && !SendRequest()) {
    Inst<Connection>().TrySetCannotConnect(DisConnnectReason::OnWriteException, "ID_CONFIG");
  }
  co_await Until([this] { return complete_; });
}

bool ConfigStage::SendRequest() {
  const bool sent = Guarded([this] {
    Inst<LocalCache>().Clear();
    auto& reader = config::ConfigReader::Inst();
    reader.LoadConfigBytes(/*initDict=*/true);
    Config::Clear();  // A table that was read before now would stay empty.

    proto::ConfigReq request;
    request.configHash = HashOfStored(PlayerPrefKey::CONFIG);
    request.configI18nHash = HashOfStored(I18nKey());
    request.locale = Language();
    request.configType = proto::ConfigType::TYPE_SHARD;
    request.version = reader.CachedVersion(Language());
    HandleProcessAnyCode<proto::ConfigResp>(MsgId::ID_CONFIG, request, &ConfigStage::OnReply);
  });
  if (!sent) {
    engine::Prefs::DeleteKey(PlayerPrefKey::CONFIG);
    engine::Prefs::DeleteKey(I18nKey());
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

  Inst<platform::WorkerPool>().Run(
      [&tables = Config::Inst(), done = Action{this, &ConfigStage::OnIndexed},
       main = engine::MainQueue::Current()](const platform::StopFlag&) {
        Guarded([&] {
          tables.InitCustom();
          tables.InitPreLoad();
        });
        main.Post(done);
      });
}

void ConfigStage::OnIndexed() {
  complete_ = true;
  auto& net = Inst<NetworkManager>();
  net.AddMsgListStringToIgnoreFrameWaitMsgList(Config::Constants().ExcludePerFrameMessageIds);
  net.SetPrecessMsgPerFrame(Config::Constants().MessagePerFrame);
}

}  // namespace torvane::loading

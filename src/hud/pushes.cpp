// What the main screen hears of the server's pushes, after the transport has stored them.
#include "hud/lazy_login.h"

#include "data/data.h"
#include "data/local_cache.h"
#include "net/network_manager.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "rules/chat_common.h"
#include "ui/ports/main_screen.h"

namespace torvane::hud {
namespace {

void ChatArrived(const proto::ChatNotify& push) {
  if (!push.chatMessage) return;
  if (const auto screen = Find<MainScreen>()) {
    return screen->ChatMsgNotify(push.chatChannel, push.chatMessage);
  }
  // Without a main screen the cache keeps it for the next one.
  const auto& sender = push.chatMessage->userInfo;
  auto& cache = Inst<LocalCache>();
  if (ChatCommon::IsSystemSend(push.chatMessage->chatType) || !sender ||
      sender->uid != Data::User()->uid) {
    cache.AddChat(push.chatChannel, push.chatMessage);
  } else {
    cache.ChangeLastChat(push.chatChannel, push.chatMessage);
  }
}

void LazyDataUpdated() {
  if (const auto screen = Find<MainScreen>()) screen->UpdateLazyNotifyData();
}

}  // namespace

void RegisterMainScreenPushes() {
  auto& network = Inst<NetworkManager>();
  network.RegisterNotificationHandler<proto::ChatNotify>(RunOwner(), MsgId::ID_CHAT_NOTIFY,
                                                         &ChatArrived);
  network.RegisterNotificationHandler(RunOwner(), MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                                      &LazyDataUpdated);
}

}  // namespace torvane::hud

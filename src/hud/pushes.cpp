// What the main screen hears of the server's pushes, after the transport has stored them.
#include "hud/lazy_login.h"

#include <algorithm>

#include "base/log.h"
#include "config/tables/purchases.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/chat.h"
#include "proto/login.h"
#include "proto/shop.h"
#include "rules/chat_common.h"
#include "rules/store_packs.h"
#include "ui/param_keys.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_names.h"
#include "ui/unbidden.h"
#include "ui/views.h"

namespace torvane::hud {
namespace {

void ChatArrived(const proto::ChatNotify& push) {
  if (!push.chatMessage) return;
  if (const auto screen = Find<MainScreen>()) {
    const bool world = engine::Scenes::ActiveName() == kWorldScene;
    LogDebug(world ? "------------chat in worldSceneUI" : "------------chat in citySceneUI");
    return screen->ChatMsgNotify(push.chatChannel, push.chatMessage);
  }
  // Without a main screen the cache keeps it for the next one, which points out a line of the
  // channel that its strip will not show first.
  LogDebug("------------chat in otherSceneUI");
  auto& cache = Inst<LocalCache>();
  const int shown = LocalData::LocalUid.Get() == Data::User()->uid
                        ? std::clamp(LocalData::ChatChannelIdx.Get(), 0, 1)
                        : 0;
  if (push.chatChannel == proto::ChatChannel::UNION) cache.CheckUnionChat = shown == 1;
  if (push.chatChannel == proto::ChatChannel::WORLD) cache.CheckWorldChat = shown == 0;
  const auto& sender = push.chatMessage->userInfo;
  if (ChatCommon::IsSystemSend(push.chatMessage->chatType) || !sender ||
      sender->uid != Data::User()->uid) {
    cache.AddChat(push.chatChannel, push.chatMessage);
  } else {
    cache.ChangeLastChat(push.chatChannel, push.chatMessage);
  }
}

// An offer that the server has just opened for the player: it joins the packs, the shop buttons
// show it, and the guiding character speaks of it now or, after a castle upgrade or a golden hero,
// when that moment's own screens have closed.
void StoreTriggered(const proto::StoreTriggerNotify& push) {
  if (!push.store) return;
  Inst<StorePacks>().AddItem2ShopDataList(MakePtr<ShopData>(*push.store), true);
  if (const auto screen = Find<MainScreen>()) screen->ResetShopIcon();

  const std::string& groupId = push.store->purchaseGroupId;
  const auto group = Config::PurchaseGroupHash().Find(groupId);
  if (!group) return;
  using Trigger = proto::StoreTriggerNotify::TriggerType;
  if (push.triggerTye == Trigger::CASTLE_UPGRADE || push.triggerTye == Trigger::GOLD_HERO) {
    return Inst<LocalCache>().SetStoreTrig(push.triggerTye, groupId);
  }
  if (group->GuideText.empty()) return;
  OpenUnbidden(ViewId::DefaultNpcDialogView,
               {{kDialog, group->GuideText}, {kGuideAttachUI, NpcGuideAttachUI::STORE_NONIFY_TRIG}},
               Unbidden::Full);
}

void LazyDataUpdated() {
  if (const auto screen = Find<MainScreen>()) screen->UpdateLazyNotifyData();
}

}  // namespace

void RegisterMainScreenPushes() {
  auto& network = Inst<NetworkManager>();
  network.RegisterNotificationHandler<proto::ChatNotify>(RunOwner(), MsgId::ID_CHAT_NOTIFY,
                                                         &ChatArrived);
  network.RegisterNotificationHandler<proto::StoreTriggerNotify>(
      RunOwner(), MsgId::ID_STORE_TRIGGER_NOTIFY, &StoreTriggered);
  network.RegisterNotificationHandler(RunOwner(), MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                                      &LazyDataUpdated);
}

}  // namespace torvane::hud

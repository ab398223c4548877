// The rest of the login data, which the main screens ask for once a login.
#include "hud/lazy_login.h"

#include "config/tables/items.h"
#include "data/local_cache.h"
#include "hud/param_keys.h"
#include "proto/login.h"
#include "ui/base_controller.h"

namespace torvane::hud {
namespace {

// Sends the lazy login request as a command and spreads the reply over the local cache. The
// completion notification goes out last, so that its listeners find the cache already filled, and
// it carries the reply itself for the parts that are not cached here, such as the stores and the
// nobility awards. The handler must therefore keep its cache writes ahead of the notification.
class UserController : public BaseController {
 public:
  void LazyLoginDataFunc() {
    HandleProcess<proto::LazyLoginDataResp>(MsgId::ID_LAZY_LOGIN_DATA, proto::LazyLoginDataReq{},
                                            &UserController::LazyLoginDataBack);
  }

 private:
  void LazyLoginDataBack(const proto::LazyLoginDataResp& reply) {
    auto& cache = Inst<LocalCache>();
    cache.LazyLoginDataComplete = true;
    cache.SetRelatedTroops(reply.marchingTroopss);
    for (const auto& channel : reply.chatChannelDatas) {
      cache.InitChannelChats(channel->chatChannel, channel->chatMessage);
    }
    cache.UnreadMails = reply.unreadMails;
    cache.UpdateAllianceLazyRedDot(reply.unionDiplomacy);
    cache.UpdateUnReadArenaBattleLog(reply.battleLog, false);
    for (const auto& hero : Data::Heros()) cache.MarkHeroNewTip(hero->hid);
    for (const auto& goods : Data::Goodss()) {
      const auto row = Config::GoodsHash().Find(goods->gid);
      // Goods without a config row, or with an AddedTip below 1, are passed over and their number
      // stays unmarked.
      if (row && row->AddedTip >= 1) cache.MarkGoodsNumber(goods->gid, goods->number);
    }
    cache.UserConfigEvents = reply.configEvents;
    cache.KingdomClash.SetKingdomClash(reply.matchKingdoms);
    Inst<GameNotification>().SendNotifiaction(NotificationType::LAZY_LOGIN_COMPLETE,
                                              {{kResponse, MakePtr(reply)}});
  }
};

}  // namespace

void RegisterUserCommands() {
  RegisterCommand(CommandType::LAZY_LOGIN_DATA, &UserController::LazyLoginDataFunc);
}

}  // namespace torvane::hud

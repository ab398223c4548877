/*
 * Carries out the world map's commands: each handler reads its parameters, refuses what can be
 * judged locally, and sends a request to the server. Register ties the commands to the handlers,
 * which keep no state between calls. Creating and editing a bookmark share the title check and the
 * kind conversion, and both close the current window from their reply callback. A search answer
 * instead moves the camera and hands the found places to the main view, and removing a mine may
 * first go through a cost confirmation.
 */
#include "world/views/world_controller.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/world.h"
#include "core/counted_text.h"
#include "core/game_notification.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/map.h"
#include "proto/march.h"
#include "proto/msg_id.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "ui/base_scene_ui.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/world_main_view.h"

namespace torvane::world {
namespace {

using BookmarkKind = proto::CreateBookmarkReq::BookmarkType;
using EditKind = proto::EditBookmarkReq::BookmarkType;

// Values outside 0 to 2 become TYPE_MARK, so a parameter of 7 is not cast to a kind that does not
// exist.
BookmarkKind KindOf(int32_t value) {
  return value >= 0 && value <= 2 ? static_cast<BookmarkKind>(value) : BookmarkKind::TYPE_MARK;
}

}  // namespace

void WorldController::Register() {
  using enum CommandType;
  using C = WorldController;
  RegisterCommand(SEARCH_STH_IN_WORLD, &C::SearchSth);
  RegisterCommand(LEAVE_MAP, &C::LeaveMap);
  RegisterCommand(CREATE_BOOKMARK, &C::CreateBookmarkFunc);
  RegisterCommand(EDIT_BOOKMARK, &C::EditBookmarkFunc);
  RegisterCommand(DELETE_BOOKMARK, &C::DeleteBookmarkFunc);
  RegisterCommand(REMOVE_MINE, &C::RemoveMineFunc);
}

// The camera lands two tiles to the side of the find, on the same y; IsZhongdong() flips the side.
// Tile (100, 40) gives (98, 40), or (102, 40) when flipped. The clamp keeps x on the map: from x =
// 1 the shift gives -1, which becomes 1.
int WorldController::SearchLandingXy(int xy) {
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  const int aside = IsZhongdong() ? 2 : -2;
  return GameUtils::EncodeLocation(std::clamp(static_cast<int>(tile.x) + aside, 1, MAX_POS),
                                   static_cast<int>(tile.y));
}

void WorldController::SearchSth(const Params& params) {
  const auto row = params.Get(kMapType);
  // The map type parameter is a whole config row that supplies most of the request, so without it
  // there is nothing to search for.
  if (!row) return;
  HandleProcessAnyCode<proto::SearchNearbyElementResp>(
      MsgId::ID_SEARCH_NEARBY_ELEMENT,
      proto::SearchNearbyElementReq{.mapType = row->MapType,
                                    .level = params.Get(kSearchLevel),
                                    .normalMonster = row->NormalMonster == 1,
                                    .resourceId = row->ResourceId},
      [](const proto::SearchNearbyElementResp& reply) {
        // A refusal says why: read as "nothing found", or as a find when it came with places, it
        // would report a failure as an answer.
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        // A success without places is a real answer, "nothing found", and gets a plain tip instead
        // of an error.
        if (reply.xys.empty()) {
          return PlainTips(LocaleText(LocaleKey::World_notings), TIPSICON::NORMAL);
        }
        // The scene and the main view are looked up when the reply arrives, since the player may
        // have left the world in the meantime.
        const auto scene = Find<WorldSceneLogic>();
        if (!scene) return;
        // The camera goes to the first place, while the main view receives the whole list, the
        // first place included.
        scene->CameraPosition(SearchLandingXy(reply.xys.front()), true);
        if (const auto main = SceneMainView<WorldMainView>()) main->CacheSearchXys(reply.xys);
      });
}

void WorldController::LeaveMap(const Params& params) {
  HandleProcess(MsgId::ID_LEAVE_MAP, proto::LeaveMapReq{.kingdom = params.Get(kKingdom)});
}

// Tells the player what is wrong before returning false, so callers simply stop.
bool WorldController::CheckTitle(const std::string& title) {
  if (!GameUtils::IsValidName(title)) {
    ReportNetError(RetCode::NAME_INVALID);
    return false;
  }
  const int limit = Config::Constants().MaxBookmarkTitleLength;
  // Length is counted in UTF-16 units, so a character outside the basic plane, such as most emoji,
  // counts as two. With a limit of 10, nine letters and one such emoji make 11 and are refused;
  // exactly 10 passes.
  if (Utf16Length(title) > limit) {
    PlainTips(CountedText(MessageKey::ChangeName_maxTip, limit, limit), TIPSICON::ALERT);
    return false;
  }
  return true;
}

void WorldController::CreateBookmarkFunc(const Params& params) {
  // The count is checked before the title, so a player with a full list hears about that first.
  // Holding exactly the maximum already refuses another.
  if (static_cast<int>(Data::Bookmarks().size()) >= Config::Constants().MaxBookmarkNumber) {
    return Tips(MessageKey::Bookmark_maxCount, TIPSICON::ALERT);
  }
  const std::string title = params.Get(kTitle);
  if (!CheckTitle(title)) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_CREATE_BOOKMARK,
      proto::CreateBookmarkReq{.kingdom = params.Get(kKingdom),
                               .xy = params.Get(kXy),
                               .title = title,
                               .type = KindOf(params.Get(kBookmarkKind))},
      [] { CloseCurrent(); });
}

// Editing adds no bookmark, so the maximum is not checked here. An id of 0 or less is dropped
// without a message, though a bad title is reported first.
void WorldController::EditBookmarkFunc(const Params& params) {
  const std::string title = params.Get(kTitle);
  if (!CheckTitle(title)) return;
  const int64_t id = params.Get(kBookmarkId);
  if (id <= 0) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_EDIT_BOOKMARK,
      proto::EditBookmarkReq{.bookmarkId = id,
                             .title = title,
                             .type = static_cast<EditKind>(KindOf(params.Get(kBookmarkKind)))},
      [] { CloseCurrent(); });
}

// The reply triggers nothing here: unlike creating and editing, deleting leaves the current window
// open.
void WorldController::DeleteBookmarkFunc(const Params& params) {
  const int64_t id = params.Get(kBookmarkId);
  if (id <= 0) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_DELETE_BOOKMARK,
                                   proto::DeleteBookmarkReq{.bookmarkId = id}, [] {});
}

void WorldController::RemoveMineFunc(const Params& params) {
  const int64_t id = params.Get(kMineId);
  if (id <= 0) return;
  const bool buy = params.Get(kBuyAndUse);
  // Captures its values by copy because, when buying, it runs after this function has returned.
  const auto send = [this, id, buy] {
    HandleProcess<proto::CommonResp>(MsgId::ID_REMOVE_MINE,
                                     proto::RemoveMineReq{.mineId = id, .buyAndUse = buy},
                                     [] { ReportNetSuccess(MsgId::ID_REMOVE_MINE); });
  };
  // Without buying, the player must own at least one of the item, and the request goes out at
  // once.
  if (!buy) {
    if (UICommon::GetGoodsOwnCount(Config::GoodsIds().UnionShovelId) < 1) {
      return ReportNetError(RetCode::GOODS_SHORTAGE);
    }
    return send();
  }
  const int price = params.Get(kNeedDiamond);
  // A player who cannot pay is told so before being asked to confirm. Having exactly the price is
  // enough: 100 diamonds cover a price of 100.
  if (price > Data::User()->diamond) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckCostConfirm(CostConfirmType::BUY, price, {this, send}, "");
}

}  // namespace torvane::world

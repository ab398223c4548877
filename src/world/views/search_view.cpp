/*
 * Takes the player to a kingdom and tile typed as numbers. BeforeData fills the inputs, Go turns
 * them back into a kingdom name and an encoded tile, and GoToPlace asks the server whether the
 * kingdom exists before it moves. GoToPlace is static and takes an owner for the reply, so other
 * screens can use it without this view.
 */
#include "world/views/search_view.h"

#include "base/text.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "net/network_manager.h"
#include "proto/city_records.h"
#include "proto/login.h"
#include "proto/msg_id.h"
#include "ui/connection.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"

namespace torvane::world {
namespace {

constexpr int kMapSide = 1000;

// "007" gives 7. One character that isn't a digit makes the whole result 1, and an empty name
// gives 0.
int ToNumber(const std::string& kingdom) {
  int number = 0;
  for (const char c : kingdom) {
    if (c < '0' || c > '9') return 1;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::string SearchView::KingdomName(int number) {
  std::string text = std::to_string(number);
  // Only short names are padded: 42 becomes "042", while 1000 stays as it is.
  if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
  return text;
}

void SearchView::BeforeData() {
  const auto scene = Find<WorldSceneLogic>();
  const std::string kingdom = scene ? scene->Kingdom() : Data::City()->kingdom;
  UI->kInput.Init(kMapSide, ToNumber(kingdom), 1);
  // A negative searchXy means no earlier search is remembered, and the city's own tile is offered
  // instead.
  const int last = Inst<LocalCache>().searchXy;
  const Vector2 tile = GameUtils::DecodeLocation(last >= 0 ? last : Data::City()->xy);
  UI->xInput.Init(kMapSide, static_cast<int>(tile.x), 1);
  UI->yInput.Init(kMapSide, static_cast<int>(tile.y), 1);
}

void SearchView::Handle() { UI->gotoButton.onClick.Set(this, &SearchView::Go); }

void SearchView::Go() {
  GoToPlace(this, KingdomName(UI->kInput.Number()),
            GameUtils::EncodeLocation(UI->xInput.Number(), UI->yInput.Number()));
}

void SearchView::GoToPlace(Object* owner, const std::string& kingdom, int xy) {
  Inst<NetworkManager>().HandleProcessAnyCode<proto::CheckExistResp>(
      owner, MsgId::ID_CHECK_EXIST, proto::CheckExistReq{.kingdom = kingdom},
      [kingdom, xy](const proto::CheckExistResp& reply) {
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        if (!reply.exist) return Tips(MessageKey::Search_kingdomNotExist, TIPSICON::ALERT);
        const auto scene = Find<WorldSceneLogic>();
        // The city's own kingdom is served by the server of this connection.
        const bool here =
            (scene && scene->Kingdom() == kingdom) || kingdom == Data::City()->kingdom;
        // A kingdom that isn't here can be opened only with its host, so an existing one without a
        // host gets the same message as a missing one.
        if (!here && !reply.kingdomHost) {
          return Tips(MessageKey::Search_kingdomNotExist, TIPSICON::ALERT);
        }
        // Windows close only after the checks have passed, so a refused search leaves the inputs
        // open for another try. The kingdom and tile are captured by value and don't depend on the
        // view.
        CloseAll();
        Inst<LocalCache>().searchXy = xy;
        if (here) return UICommon::GotoMap(kingdom, xy);
        UICommon::GotoOtherMap(kingdom, xy,
                               Format("{0}:{1}", reply.kingdomHost->host, reply.kingdomHost->port));
      });
}

}  // namespace torvane::world

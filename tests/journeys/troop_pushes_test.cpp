#include "proto/rally.h"
#include "tests/support/game/game.h"

namespace torvane::test {
namespace {

class TroopPushes : public GameTest {
 protected:
  // Tips take their turns.
  void Told(std::string_view text) {
    game.WaitUntil([&] { return game.Sees(text); }, text);
  }
};

// The target's name is the server's text: it is shown as it stands, never as markup.
TEST_F(TroopPushes, TellOfTheAlliancesRalliesAndOfTroopsBackHome) {
  game.server->Push(MsgId::ID_CREATE_RALLY_NOTIFY,
                    proto::CreateRallyNotify{.attack = true, .attackName = "<b>Osric</b>"});
  Told("Your alliance is rallying against <b>Osric</b>.");
  game.server->Push(MsgId::ID_CREATE_RALLY_NOTIFY,
                    proto::CreateRallyNotify{.attack = false, .attackName = "Brenna"});
  Told("Your alliance is gathering to defend Brenna.");
  game.server->Push(MsgId::ID_CANCEL_RALLY_NOTIFY);
  Told("A rally of your alliance has been called off.");
  game.server->Push(MsgId::ID_RALLY_MARCHING_NOTIFY);
  Told("A rally of your alliance is on the march.");
  game.server->Push(MsgId::ID_TROOPS_RETURN_NOTIFY);
  Told("Your troops are back in the city.");
}

}  // namespace
}  // namespace torvane::test

/*
 * Exercises the three ways in which parts of the game reach one another: managers run by
 * GameSystem, commands sent to a controller's method, and notifications sent to observers.
 * Commands are registered by type and have one receiver, with or without parameters; a
 * notification may have many. The cases settle what happens at the edges, such as double
 * registration, a change of the observer list during a send, and use after disposal.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "engine/loop.h"
#include "engine/scene.h"

namespace torvane {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Calls = std::vector<std::string>;

// The letter makes each instantiation a type of its own, so Inst and AddManager see two different
// managers. All of them write to the one shared Calls list, which shows their order relative to
// each other.
template <char kName>
class Recorder : public Manager {
  void Note(const char* call) { Inst<Calls>().push_back(Format("{0} {1}", kName, call)); }
  void Awake() override { Note("awake"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
};

TEST(GameSystem, StartsManagersOnceInOrderAndKeepsThemAcrossScenes) {
  GameSystem& system = Inst<GameSystem>();
  // The second pass adds the same types again, and the single set of calls below shows that this
  // has no effect.
  for (int run = 0; run < 2; ++run) {
    system.AddManager<Recorder<'a'>>();
    system.AddManager<Recorder<'b'>>();
  }
  Inst<engine::Loop>().Step();
  // Each phase runs through all managers before the next begins, so a Start may rely on the Awake
  // of a manager added later.
  EXPECT_THAT(Inst<Calls>(),
              ElementsAre("a awake", "b awake", "a start", "b start", "a update", "b update"));
  // Asking for the base class gives the first manager that was added.
  EXPECT_EQ(system.GetManager<Manager>().get(), &Inst<Recorder<'a'>>());
  EXPECT_FALSE(system.GetManager<ControllerManager>());

  Inst<Calls>().clear();
  engine::Scenes::SetUp("Other", {RunOwner(), [] {}});
  engine::Scenes::Load("Other");
  Inst<engine::Loop>().Step();
  EXPECT_EQ(engine::Scenes::ActiveName(), "Other");
  // Loading a scene neither wakes nor starts the managers again; they just go on updating.
  EXPECT_THAT(Inst<Calls>(), ElementsAre("a update", "b update"));

  system.GameInstance().Dispose();
  // After the game instance is disposed, adding a manager does nothing, and the lookup gives null.
  system.AddManager<ControllerManager>();
  EXPECT_FALSE(system.GetManager<ControllerManager>());
}

constexpr ParamKey<std::string> kBuilding{"building"};

struct Controller : Object {
  void Upgrade(const Params& params) { calls.push_back(params.Get(kBuilding)); }
  void Load() { calls.push_back("load"); }
  void Fail() { throw std::runtime_error("failed"); }
  Calls calls;
};

TEST(CommandBus, ACommandReachesItsOperationOnlyInItsOwnForm) {
  RegisterCommand(CommandType::UPGRADE, &Controller::Upgrade);
  RegisterCommand(CommandType::LAZY_LOGIN_DATA, &Controller::Load);
  RegisterCommand(CommandType::SUICIDE, &Controller::Fail);
  Calls log;
  const LogListener listener([&](LogLevel, std::string_view line) { log.emplace_back(line); });

  SendCommand(CommandType::UPGRADE, {{kBuilding, "farm"}});
  SendCommand(CommandType::LAZY_LOGIN_DATA);
  SendCommand(CommandType::UPGRADE);
  // The empty braces pass an empty parameter set, which still selects the form with parameters.
  // The command was registered without them, so it is logged and not delivered.
  SendCommand(CommandType::LAZY_LOGIN_DATA, {});
  SendCommand(CommandType::NONE, {});

  EXPECT_THAT(GetController<Controller>().calls, ElementsAre("farm", "load"));
  EXPECT_THAT(log, ElementsAre(StartsWith("no command1 find"), StartsWith("no command find"),
                               testing::EndsWith("(NONE)")));
  // An exception from the operation passes through to the sender.
  EXPECT_THROW(SendCommand(CommandType::SUICIDE), std::runtime_error);
}

TEST(CommandBus, ACommandHasOneControllerInEitherForm) {
  RegisterCommand(CommandType::UPGRADE, &Controller::Upgrade);
  RegisterCommand(CommandType::LAZY_LOGIN_DATA, &Controller::Load);
  // A type is taken once it is registered, for the other form too. The sends below show that a
  // refused registration leaves the first one working.
  EXPECT_THROW(RegisterCommand(CommandType::UPGRADE, &Controller::Upgrade), std::logic_error);
  EXPECT_THROW(RegisterCommand(CommandType::UPGRADE, &Controller::Load), std::logic_error);
  EXPECT_THROW(RegisterCommand(CommandType::LAZY_LOGIN_DATA, &Controller::Upgrade),
               std::logic_error);

  SendCommand(CommandType::UPGRADE, {{kBuilding, "farm"}});
  SendCommand(CommandType::LAZY_LOGIN_DATA);
  EXPECT_THAT(GetController<Controller>().calls, ElementsAre("farm", "load"));
}

TEST(GameNotification, AnObserverCountsOnceAndIsRemovedFromEveryKind) {
  using enum NotificationType;
  GameNotification hub;
  Controller observer;
  for (const auto kind : {CONNECTED, CONNECTED, RECONNECT}) {
    hub.AddObserver(kind, {&observer, &Controller::Upgrade});
  }
  hub.SendNotifiaction(CONNECTED, {{kBuilding, "farm"}});
  // An observer is identified by its object and method, so a newly built pair matches the one
  // added earlier. No kind is given, and it is dropped from both.
  hub.RemoveObserver({&observer, &Controller::Upgrade});
  hub.SendNotifiaction(CONNECTED);
  hub.SendNotifiaction(RECONNECT);
  EXPECT_THAT(observer.calls, ElementsAre("farm"));
}

TEST(GameNotification, ASendCallsThoseWhoObservedAtItsStartUnlessTheyDied) {
  constexpr auto kKind = NotificationType::ALERT_CHANGE;
  GameNotification hub;
  Controller removed, added;
  Controller& disposed = RunOwner()->Make<Controller>();
  // This observer changes the list while it is being walked. The removed one still gets the
  // current send, the added one waits for the next, and the disposed one is skipped at once;
  // otherwise Fail would throw.
  hub.AddObserver(kKind, {RunOwner(), [&] {
                            hub.RemoveObserver({&removed, &Controller::Load});
                            hub.AddObserver(kKind, {&added, &Controller::Load});
                            disposed.Dispose();
                          }});
  hub.AddObserver(kKind, {&removed, &Controller::Load});
  hub.AddObserver(kKind, {&disposed, &Controller::Fail});

  hub.SendNotifiaction(kKind);
  EXPECT_EQ(removed.calls.size(), 1u);
  EXPECT_EQ(added.calls.size(), 0u);
  // The first observer runs again here, so removing, adding and disposing a second time must do no
  // harm.
  hub.SendNotifiaction(kKind);
  EXPECT_EQ(removed.calls.size(), 1u);
  EXPECT_EQ(added.calls.size(), 1u);
}

}  // namespace
}  // namespace torvane

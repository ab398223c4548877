#include "tests/support/game/game.h"

#include "app/app.h"
#include "base/format.h"
#include "base/random.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane::test {
namespace {

sandbox::Options ServerOptions(const GameSetup& setup) {
  sandbox::Options options{.game = setup.server};
  options.game.newPlayer |= setup.newPlayer;
  return options;
}

}  // namespace

Game::Game(GameSetup setup) : server(ServerOptions(setup)), language_(setup.language) {
  server.PointClientAtIt();
}

Game::~Game() {
  if (server.IsRunning()) {
    for (const MsgId id : server->Unhandled()) {
      ADD_FAILURE() << "The sandbox has no handler for " << EnumName(id);
    }
  }
  EndRun();  // While the servers are still there.
}

void Game::Launch() {
  Inst<Random>().Seed(1);
  app::Start({TempDir() / "device", std::exchange(language_, "")});
  // An earlier game of the test left the address of its own sandbox, which is gone: by now that
  // port may be another test run's. The program forgets such an address at its start too.
  if (std::exchange(firstLaunch_, false)) app::ForgetMovedSandbox(server.GamePort());
  Inst<engine::Loop>().Step();
}

void Game::Start() {
  Launch();
  WaitForScene(kCityScene);
}

void Game::Quit() {
  auto& loop = Inst<engine::Loop>();
  loop.Quit();
  loop.Step();
  engine::Prefs::Save();
  const Settings settings = Inst<Settings>();
  const int64_t now = engine::Time::WallClockMs();

  EndRun();
  Inst<Settings>() = settings;
  Inst<engine::Loop>().SetWallClockMs(now);
  server.FollowTheLoop();
}

void Game::Restart() {
  Quit();
  Start();
}

bool Game::IsInScene(std::string_view name) const { return engine::Scenes::ActiveName() == name; }

void Game::WaitForScene(std::string_view name, float seconds) {
  WaitUntil([&] { return IsInScene(name); }, Format("the scene {0}", name), seconds);
  Wait(1);
}

void Game::Advance(std::chrono::seconds time) {
  constexpr int64_t kMostFrames = 200;
  const int64_t frames = std::min<int64_t>(time.count(), kMostFrames);
  for (int64_t frame = 0; frame < frames; ++frame) {
    const int64_t seconds = (time.count() + frame) / frames;  // These add up to the whole.
    Inst<engine::Loop>().Step(static_cast<float>(seconds));
  }
  Wait(0.1f);  // For the pushes of the last frame, and the views that they refresh.
}

void Game::Background(std::chrono::seconds time) {
  auto& loop = Inst<engine::Loop>();
  loop.SetPaused(true);
  loop.SetWallClockMs(engine::Time::WallClockMs() + std::chrono::milliseconds(time).count());
  server.Settle();
  loop.SetPaused(false);
}

void Game::Open(ViewId view, Params params) {
  if (!OpenFull(view, params)) throw drive::Failure(Format("{0} is not registered", view));
  Wait(settleSeconds);
}

void Game::OpenAsWindow(ViewId view, Params params) {
  if (!OpenWindow(view, params)) throw drive::Failure(Format("{0} is not registered", view));
  Wait(settleSeconds);
}

bool Game::IsOpen(ViewId view) const { return static_cast<bool>(GetOpenedView(view)); }

bool Game::HasQuit() const { return Inst<engine::Loop>().IsQuitting(); }

void ExpectTitledSidePanel(Game& game, std::string_view panel, std::string_view title) {
  SCOPED_TRACE(panel);
  // The skin's bar is 60 high, the same in every side panel.
  constexpr float kBarHeight = 60;
  const std::string path = Format("{0}/{1}", panel, title);
  ASSERT_TRUE(game.Has(path)) << "no title in the bar";
  const auto& frame = game.Find(panel);
  const auto& text = game.Find(path);
  EXPECT_FALSE(text.GetText().empty());
  const float top = frame.LocalToRoot({0, 0}).y;
  EXPECT_GE(text.LocalToRoot({0, 0}).y, top - 1);
  EXPECT_LE(text.LocalToRoot({0, text.Height()}).y, top + kBarHeight + 1);
  game.See(text.GetText());
}

}  // namespace torvane::test

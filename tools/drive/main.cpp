// torvane-drive: plays the real client from a script, with no window. See docs/driver.md.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include "app/app.h"
#include "app/options.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "sandbox/kept_sandbox.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tools/drive/city.h"
#include "tools/drive/script.h"
#include "tools/drive/view_survey.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane::drive {
namespace {

// Runs the game against a script and turns the result into an exit code. main reads the arguments,
// listens for logged errors and calls Play, which starts a sandbox server or keeps real time for
// real ones, applies the settings, starts the app and, unless told otherwise, waits for the city.
// Play then hands the driver, with the commands added here, to the script runner. The servers'
// holder belongs to main and is filled by Play before the commands are added, since its being
// empty decides which of them exist. A command reports trouble by throwing Failure.
constexpr float kLoginSeconds = 120;

struct Options {
  app::Options game;
  std::string script;
  bool fromTitle = false;
  bool selectServer = false;
  // Whether a seed was given matters as well as its value: 0 is a seed like another, and just the
  // empty optional means a sandbox that behaves.
  std::optional<uint64_t> hostile;
  bool busy = false;
};

// "VIEW key=value ..."
void Open(Driver& driver, std::string_view line, Ref<IView> (*open)(ViewId, Params)) {
  const std::string_view trimmed = TrimView(line);
  // Without a blank, find gives npos and substr takes the whole line, which leaves nothing for the
  // parameters. "VIEW a=1" splits into "VIEW" and " a=1".
  const std::string_view name = trimmed.substr(0, trimmed.find(' '));
  const Params params = ParseArgs(trimmed.substr(name.size()));
  const auto view = ParseEnum<ViewId>(name);
  // The test of the name comes first, so that an unknown one is never dereferenced. A view that is
  // known but does not open ends in the same message.
  if (!view || !open(*view, params)) throw Failure(Format("there is no view {0}", name));
  driver.Wait(driver.settleSeconds);
}

int RegisteredViews() {
  return static_cast<int>(std::ranges::count_if(EnumValues<ViewId>(), [](ViewId view) {
    return view != ViewId::None && IsViewRegistered(view);
  }));
}

// The registered views that are not among those seen.
std::vector<std::string> RegisteredMissing(const std::set<std::string>& seen) {
  std::vector<std::string> missing;
  for (const ViewId view : EnumValues<ViewId>()) {
    const std::string name(EnumName(view));
    if (view != ViewId::None && IsViewRegistered(view) && !seen.contains(name))
      missing.push_back(name);
  }
  return missing;
}

int RegisteredAmong(const std::set<std::string>& seen) {
  // The monkey also notes views without an id, under their node's name. Such a name is counted
  // among the views but, when it parses to no ViewId, not among the registered ones, so the two
  // figures in its report can differ.
  return static_cast<int>(std::ranges::count_if(seen, [](const std::string& name) {
    const auto view = ParseEnum<ViewId>(name);
    return view && IsViewRegistered(*view);
  }));
}

// Errors that the survey counts itself, per view.
std::atomic<bool> surveying = false;

void AddCommands(Driver& driver, std::optional<test::SteppedSandbox>& servers) {
  // The commands outlive this call though they capture by reference: both parameters are
  // references themselves, so the lambdas reach Play's driver and main's holder, which are still
  // there while the script runs.
  driver.commands["open"] = [&](std::string_view line) { Open(driver, line, &OpenFull); };
  driver.commands["window"] = [&](std::string_view line) { Open(driver, line, &OpenWindow); };
  driver.commands["building"] = [&](std::string_view kind) {
    if (kind.empty()) throw Failure("building takes a kind or an id");
    TapBuilding(driver, kind);
  };
  driver.commands["plot"] = [&](std::string_view land) {
    if (land.empty()) throw Failure("plot takes a land or a kind");
    TapPlot(driver, land);
  };
  // Every so many actions, and at the end, the monkey backs out to find any dead end. It tells how
  // far it went: a run that the game cut short, or that kept to a few views, proves little.
  driver.commands["monkey"] = [&](std::string_view line) {
    constexpr int kRound = 1000;
    std::vector<std::string> words = Split(line, ' ');
    // The flags are taken out before the numbers are read, so they may stand anywhere in the line:
    // "7 2500 --trace" leaves the two words that the check below wants. Each run sets all three
    // anew, so none carries over to the next monkey command.
    driver.monkeyMayQuit = std::erase(words, "--may-quit") > 0;
    const bool tellMissed = std::erase(words, "--missed") > 0;
    driver.monkeyTrace = std::erase(words, "--trace") > 0 ? &std::cout : nullptr;
    const auto seed = words.empty() ? std::nullopt : ParseLong(words.front());
    const auto count = words.size() == 2 ? ParseInt(words.back()) : std::nullopt;
    if (!seed || !count || *seed < 0 || *count < 0)
      throw Failure(
          "monkey takes a seed and a count, and may be followed by --may-quit, --missed and "
          "--trace");
    // This forgets the views for the report alone. What the monkey has learnt of controls and
    // where they lead stays in the driver, so a second run in one script starts from the first
    // one's memory and may act differently on the same seed.
    driver.monkeyViews.clear();
    int done = 0;
    // Reads the count of actions by reference, so it tells how far the run has come at the moment
    // it is called.
    const auto report = [&](std::string_view end) {
      std::cout << Format("monkey {0}: {1} actions{2}, {3} views ({4} of the {5} registered): {6}",
                          *seed, done, end, driver.monkeyViews.size(),
                          RegisteredAmong(driver.monkeyViews), RegisteredViews(),
                          Join(driver.monkeyViews, ", "))
                << std::endl;
      if (tellMissed) {
        const std::vector<std::string> missed = RegisteredMissing(driver.monkeyViews);
        std::cout << Format("monkey {0}: {1} registered views not seen: {2}", *seed, missed.size(),
                            Join(missed, ", "))
                  << std::endl;
      }
    };
    while (done < *count) {
      // A count of 2500 makes rounds of 1000, 1000 and 500.
      const int round = std::min(kRound, *count - done);
      // Each round has a seed of its own, or it would repeat the draws of the one before: seed 7
      // gives 7000, 7001, 7002. Seed 8 starts at 8000, so neighbouring seeds share no round until
      // one runs past a thousand of them.
      const int made = driver.Monkey(*seed * kRound + done / kRound, round);
      done += made;
      // Monkey stops early just when the loop is quitting, so a short round means that the game
      // has ended. The report comes before the throw, so that the figures are not lost with the
      // failure.
      if (made < round) {
        report(" before the game quit");
        if (!driver.monkeyMayQuit)
          throw Failure("the game quit, though the monkey kept off quitting");
        return;
      }
      // Against a hostile sandbox a screen may be stuck by the server's doing.
      if (!driver.mayLogErrors) CheckWayBack(driver);
    }
    report("");
  };
  // "survey [FOLDER]": every registered view, with a picture of each in FOLDER.
  driver.commands["survey"] = [&](std::string_view line) {
    const Path folder(Trim(line));
    // A folder that exists already is no error here.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    surveying = true;
    const SurveyReport report = Survey(driver, folder);
    surveying = false;
    std::cout << Format("survey: {0} of the {1} registered views are sound; {2} known problems",
                        report.passed, report.registered, report.known.size())
              << std::endl;
    for (const auto& problem : report.known) std::cout << "  known: " << problem << '\n';
    for (const auto& problem : report.problems) std::cout << "  " << problem << '\n';
    // Thrown after the whole list is printed, so that one run shows every problem. Known problems
    // are printed too but do not fail the script.
    if (!report.problems.empty()) {
      throw Failure(Format("the survey found {0} problems", report.problems.size()));
    }
  };
  // With real servers there is no sandbox to edit, so the commands below are not added. They may
  // therefore dereference the holder without a check.
  if (!servers) return;
  driver.commands["give"] = [&](std::string_view line) {
    if (line.empty()) throw Failure("give takes a thing and a number");
    const std::vector<std::string> words = Split(line, ' ');
    // The number is the last word, and 1 when it is left out or does not parse: "wood 500" gives
    // 500, "wood" gives 1.
    const int64_t number = words.size() > 1 ? ParseLong(words.back()).value_or(1) : 1;
    (*servers)->Edit([&](sandbox::Player& player) { player.Give(words.front(), number); });
    driver.Wait(driver.settleSeconds);
  };
  // "NAME ACT": the name may have blanks, the act has none.
  driver.commands["resident"] = [&](std::string_view line) {
    // Split at the last blank: "Old Miller rest" is the name "Old Miller" and the act "rest".
    const size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos) throw Failure("resident takes a name and an act");
    const std::string name = Trim(line.substr(0, blank));
    const std::string act(line.substr(blank + 1));
    std::string acts;
    // The list of acts is copied out before the act is tried, so that the message below can name
    // them when it is refused.
    const bool acted = (*servers)->Read([&](sandbox::Player& player) {
      acts = Join(player.Acts(), ", ");
      return player.ActNow(name, act);
    });
    if (!acted) {
      throw Failure(Format("{0} cannot {1} now, or there is no such resident or act (acts: {2})",
                           name, act, acts));
    }
    driver.Wait(driver.settleSeconds);
  };
}

// Real servers do not wait for a stepped clock, so it keeps pace with theirs.
void KeepRealTime() {
  using namespace std::chrono;
  auto& loop = Inst<engine::Loop>();
  loop.SetWallClockMs(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  // The rate is asked at each step, so a change of it takes effect at once. The division is in
  // whole milliseconds: 60 frames a second sleep 16 ms each, and the step's own work comes on top.
  loop.onBeforeStep.Add(RunOwner(), [&loop] {
    std::this_thread::sleep_for(milliseconds(1000 / loop.TargetFrameRate()));
  });
}

bool Play(const Options& options, std::optional<test::SteppedSandbox>& servers) {
  std::ifstream file;
  if (options.script != "-") file.open(options.script);
  // For "-" no file is opened, and a stream never opened is not in a failed state, so this catches
  // just a script that could not be opened. It stands before any server is started.
  if (!file) throw Failure(options.script + " cannot be read");

  const Path dataFolder = options.game.DataFolder();
  if (options.game.UsesSandbox()) {
    const Path saves = options.game.dataDir.empty() ? "" : dataFolder / "server";
    const auto start = [&](sandbox::Ports ports) {
      // emplace destroys a sandbox left from an earlier call before it makes the next, so there is
      // at most one however often this is called. What it returns are the ports the servers
      // report, not those asked for.
      servers.emplace(sandbox::Options{.game = {.port = ports.game,
                                                .saveFolder = saves,
                                                .newPlayer = options.game.newPlayer,
                                                .busyLord = options.busy,
                                                .hostileTexts = options.game.hostileTexts},
                                       .webPort = ports.web});
      return sandbox::Ports{(*servers)->Port(), servers->Web().Port()};
    };
    // A game that is kept from one run to the next remembers its server, as the program's does.
    if (saves.empty()) {
      start({});
    } else {
      sandbox::StartOnKeptPorts(saves, start);
    }
    (*servers)->SetHostile(options.hostile);
  } else {
    KeepRealTime();
  }
  // Has to follow the start of the sandbox, whose address is known only then.
  options.game.ApplySettings(servers ? servers->Web().BaseUrl() : "");
  // The flag can turn the choice of servers on but not off. The test below reads the setting, so
  // one turned on elsewhere also keeps the script from waiting for the city.
  Inst<Settings>().SELECT_SERVER |= options.selectServer;
  // A fixed seed, set before the app starts, makes the game's draws from this generator begin
  // alike in each run. The monkey draws from a generator of its own.
  Inst<Random>().Seed(1);
  app::Start({dataFolder, options.game.language});
  if (servers) app::ForgetMovedSandbox((*servers)->Port());

  Driver driver;
  AddCommands(driver, servers);
  Inst<engine::Loop>().Step();
  // A hostile sandbox may keep the game from the city; the script then begins wherever it is.
  driver.mayLogErrors = options.hostile.has_value();
  if (!options.fromTitle && !Inst<Settings>().SELECT_SERVER) {
    try {
      driver.WaitUntil(
          [&] {
            // The condition also acts: whenever a check finds the panel, it taps the login, as
            // nobody else would.
            if (driver.Has("pointHost")) driver.Tap("login");  // The developer's panel.
            return engine::Scenes::ActiveName() == kCityScene;
          },
          "the city", kLoginSeconds);
    } catch (const Failure&) {
      if (!options.hostile) throw;
    }
    driver.Wait(1);
  }
  return RunScript(driver, options.script == "-" ? std::cin : file, std::cout);
}

}  // namespace
}  // namespace torvane::drive

int main(int argc, char** argv) {
  using namespace torvane;

  drive::Options options;
  CLI::App parser("Plays the game from a script, with no window and on a stepped clock.",
                  "torvane-drive");
  parser.add_option("SCRIPT", options.script, "A file of commands, or - for standard input")
      ->required();
  parser.add_flag("--from-title", options.fromTitle,
                  "Begin at the loading screen, not in the city");
  parser.add_flag("--select-server", options.selectServer, "Begin at the choice of servers");
  parser.add_option("--hostile", options.hostile,
                    "Have the sandbox refuse, delay and drop replies at random from this seed, "
                    "and send some tables empty");
  parser.add_flag("--busy", options.busy,
                  "Play a lord with jobs under way: an upgrade, a heal, a forge, a dig, a rally "
                  "and a rival's march on his city");
  options.game.AddTo(parser);
  // On bad arguments or a call for help this macro returns from main, before anything is started.
  CLI11_PARSE(parser, argc, argv);

  // Declared before the listener that writes to it, and so destroyed after it.
  std::atomic<bool> errorLogged = false;
  const LogListener listener([&](LogLevel level, std::string_view) {
    if (level == LogLevel::Error && !drive::surveying) errorLogged = true;
  });
  // Held here and not in Play, so that the servers outlive Play's driver and are still up for
  // EndRun, also after a failure.
  std::optional<test::SteppedSandbox> servers;
  bool passed = false;
  try {
    passed = drive::Play(options, servers);
  } catch (const std::exception& failure) {
    std::cerr << "torvane-drive: " << failure.what() << '\n';
  }
  EndRun();
  // EndRun comes first, so an error logged during it still counts. A script that passes with an
  // error logged gives 1, or 0 with a hostile seed; one that fails or throws gives 1 either way.
  return passed && (!errorLogged || options.hostile) ? 0 : 1;
}

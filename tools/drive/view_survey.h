// The survey: opens every registered view by its id, as a player's tap would open it, and looks at
// each for what a player should never see: a logged error, a text key in place of its text, a text
// too large for its field, a control off the screen. It saves a picture of each.
//
//   const SurveyReport report = Survey(driver, "shots/");
//   for (const auto& problem : report.problems) std::cout << problem << '\n';
//
// The arguments that a tap gives each view are in the table of survey_args.cpp.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/params.h"
#include "toolkit/component.h"
#include "tools/drive/driver.h"
#include "ui/view_id.h"

namespace torvane::drive {

// How a player's tap opens a view: with these arguments ("buildingId=building:farm", as the
// driver's `open` takes them), and as a window or not. A view whose `known` problem is not yet
// mended is still opened, and its problems are told apart from the new ones.
struct SurveyArgs {
  ViewId view;
  std::string_view args = "";
  bool window = false;
  std::string_view known = "";
};
std::span<const SurveyArgs> SurveyTable();

// "key=value ...": 5 is an int, 5L a long, "5" a text, true a flag; building:farm is the id of the
// player's farm (a long) and bid:farm its kind's id.
Params ParseArgs(std::string_view args);

struct SurveyReport {
  int registered = 0;
  int passed = 0;
  std::vector<std::string> problems;  // "ViewId: what"
  std::vector<std::string> known;     // the same, for the views whose problems are known
};

// Saves `folder`/ViewId.png for each view; no pictures with an empty folder.
SurveyReport Survey(Driver& driver, const Path& folder);

// What a player should not see on the stage as it stands, within one component if it is given.
std::vector<std::string> LookForFaults(const toolkit::Component* within = nullptr);

}  // namespace torvane::drive

#include "sandbox/residents_hostile.h"

#include <string>
#include <vector>

#include "sandbox/residents.h"

namespace torvane::sandbox::hostile {
namespace {

// Longer than any box of the client is wide, with no room to break.
std::string Run(std::string_view letter) {
  constexpr int kLongRun = 300;
  std::string run;
  for (int i = 0; i < kLongRun; ++i) run += letter;
  return run;
}

// In turn, so that a script knows which comes next: every kind of tag and path in one line, then a
// run, then the two directions mixed.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = {
      "[color=#ff0000]RED[/color] [url=http://gems.example]gems[/url] [img=../../etc/passwd] "
      "<a href='shop'>tap</a> <img src='../../etc/passwd'/> [:01] [size=120]BIG [ ] ../../ \\ "
      "%s %n {0}",
      Run("W"),
      "\u0645\u0631\u062D\u0628\u0627 hello \u202Eolleh\u202C \u200F\u0633\u0644\u0627\u0645\u200E "
      "[color=gold]\u0630\u0647\u0628[/color] [b] 42",
  };
  return lines;
}

}  // namespace

const char* const kName = "[b]Vex[/b]<u>[color=#ff0000]../\\%s{0}[ \u0641\u064A\u0643\u0633\u200F]";
const char* const kAllianceName = "[url=x]Red[/url] ../../ \u064A\u062F\u202E%n";
const char* const kTag = "[b]";
const char* const kPicture = "../../etc/passwd";
const char* const kFlag = "../../etc/passwd";

std::string Notice() {
  return "[size=120]Join[/size] [img=../../etc/passwd] <a href='shop'>free</a> {0} %s " + Run("N") +
         " \u0639\u0631\u0628\u064A English";
}

std::string Announcement() {
  return "[color=#ff0000]Rally[/color] <a href='(K:1 X:1 Y:1)'>here</a> [/color] ../../ "
         "\\\\server\\share " +
         Run("\u0645");
}

std::string WordsOf(const Resident& resident, std::string_view usual) {
  if (!IsHostile(*resident.lord)) return std::string(usual);
  const auto& lines = Lines();
  return lines[resident.player.Counter("hostile/line")++ % lines.size()];
}

Ptr<proto::UserInfo> Or(Kingdom& home, std::string_view name) {
  if (const auto lord = home.Lord(kUid)) return lord;
  return home.Lord(name);
}

bool IsHostile(const proto::UserInfo& lord) { return lord.uid == kUid; }

}  // namespace torvane::sandbox::hostile

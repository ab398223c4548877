// The hostile resident: with `GameOptions::hostileTexts` the player's alliance and one lord of it
// write what an unfriendly player, or a broken server, would send. Their name, their alliance's
// name, tag, notice and announcement, and every line they say or mail are full of the client's own
// tags and others, "..", slashes, placeholders, runs too long for any box, Arabic mixed with Latin
// and direction marks; their portrait and the alliance's flag are named by a path. The client must
// show each as it stands, keep it in its box, and take no path or command from it.
//
//   if (player.HostileTexts()) alliance.intro = hostile::Notice();
//   Say(resident, channel, hostile::WordsOf(resident, resident.dice.Pick(kWorldLines)));
//
// `resident hostile chat` in torvane-drive, or `player.ActNow("hostile", "chat")`, has this lord
// act.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "proto/user_info.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
struct Resident;
}

namespace torvane::sandbox::hostile {

// What `resident` and `ActNow` take for this lord, whose own name cannot be typed.
inline constexpr std::string_view kKind = "hostile";
inline constexpr int64_t kUid = 900000;

// A lord's and an alliance's names, the tag as long as a tag may be, and a picture's name that
// climbs out of the game's folders.
extern const char* const kName;
extern const char* const kAllianceName;
extern const char* const kTag;
extern const char* const kPicture;
extern const char* const kFlag;
// The alliance's notice and announcement, with runs of 300 letters.
std::string Notice();
std::string Announcement();

// The hostile lord where the kingdom has him, else the resident of that name: for the records that
// a feature seeds about a named lord, such as a report.
Ptr<proto::UserInfo> Or(Kingdom& home, std::string_view name);
// The hostile line if the hostile lord acts, else `usual`.
std::string WordsOf(const Resident& resident, std::string_view usual);
bool IsHostile(const proto::UserInfo& lord);

}  // namespace torvane::sandbox::hostile

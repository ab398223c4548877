// Small values that the player's device keeps between runs.
//
//   Prefs::SetInt("MusicBgMute", 1);
//   const bool muted = Prefs::GetInt("MusicBgMute") != 0;
//
// A key holds one kind of value; reading it as another gives the default. Changes are written at
// the end of the frame. Until `Open` is called, as in most tests, they live in memory only.
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/callback.h"

namespace torvane::engine::Prefs {

// Replaces the values by those in `file`. Every write leaves a copy of it beside it,
// "<file>.backup", which fills in what a damaged file lost, or the whole file when it is gone. Of a
// damaged file every line that still reads is kept, and the file as it was is renamed to
// "<file>.damaged", or "<file>.2.damaged" and on when that is taken; a damaged copy is kept aside
// the same way before a good one is written. Lines may end in CR LF.
// Throws std::runtime_error, naming the file, when something stands there that cannot be read;
// nothing is then written to it.
void Open(const std::filesystem::path& file);

// How the last `Open` found the file.
enum class Found {
  Whole,     // as it was written, or not there on a first start
  Restored,  // damaged or gone, and made whole again from its last good copy
  Damaged,   // damaged, with no good copy: what its unreadable lines held is lost
};
Found LastOpened();

// Writes the changes now, to a file that only its owner can read, replacing it atomically.
void Save();

// Raised by each write that fails, as on a full device. What was not written stays in memory, and
// is written with the next change, or at the end of the run.
Event<>& OnWriteFailed();

int GetInt(std::string_view key, int otherwise = 0);
float GetFloat(std::string_view key, float otherwise = 0);
std::string GetString(std::string_view key, std::string_view otherwise = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

}  // namespace torvane::engine::Prefs

// The sample game of sandbox/tables/ (docs/configuration.md), for the sandbox and for tests.
//
//   config::Registry tables(sample::Texts());    // the sandbox's own
//
//   sample::UseTables();                         // in a test
//   sample::Override("Constants", R"({"maxMarchDistance": 5})");
//
// All of these throw sample::TableError on a malformed table.
//
// Threads: `Texts` is safe from any thread; the others are for the client's main thread.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "config/table_texts.h"

namespace torvane::sample {

class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every table that has rows, and its twin, as a server sends them. The files are read once.
std::shared_ptr<const config::TableTexts> Texts();

// The localized twins of `texts` in another language, as a server sends them to a player of that
// language: each sandbox/tables/<language>/*.json gives some rows' texts in the shape of the twins,
// and what none gives stays English. The twins unchanged for a language without a folder.
config::TableTexts::Map TwinsIn(const config::TableTexts& texts, std::string_view language);

// A table's text with "{today}", "{today+3}" and "{today-2}" turned into those days, yyyyMMdd, as
// the day of `now` (seconds in UTC): for rows that must lie around the present, as the events
// calendar's do. A server sends its tables so, on its own clock.
// Also does what ExpandTimes does.
std::string ExpandDates(std::string_view json, int64_t now);

// A table's text with the strings "{midnight}", "{midnight+21}" and "{midnight-9}" turned into the
// numbers of seconds, in UTC, of that midnight: the day of `now` at 00:00, so many days on or back.
// For periods that must hold around the present, as a battle pass season's. A server fixes them
// once, when it starts (WithTimes), so that they hold still while it runs.
std::string ExpandTimes(std::string_view json, int64_t now);
std::shared_ptr<const config::TableTexts> WithTimes(const config::TableTexts& texts, int64_t now);

// Fills `Config` with the sample tables, as a login would.
void UseTables();

// Replaces one table of `Config`. The JSON is written as in the files: ids may be left to the keys
// and localized texts stand in their rows. A single object keeps the keys that are not given.
void Override(std::string_view table, std::string_view json);

// The same for another set of texts, such as a copy of `Texts()` for a sandbox to serve.
void Override(config::TableTexts& texts, std::string_view table, std::string_view json);

}  // namespace torvane::sample

/*
 * Turns the server's mail and report data into text and totals for display. A title or content
 * arrives as comma-separated tokens; those that carry a marker and a key are replaced by names
 * from the config tables, and the result fills the placeholders of the mail type's template. Token
 * positions must survive every step, since the template refers to them by number. Other functions
 * rewrite places and map types, add up a battle's losses per soldier row, and sort mail types into
 * kinds by comparing ids.
 */
#include "rules/mail_common.h"

#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/purchases.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "toolkit/text/markup.h"

namespace torvane::MailCommon {
namespace {

// The title's tokens split at every comma, blanks kept.
std::vector<std::string> SplitTokens(std::string_view text) {
  // "a,,b" gives three tokens with an empty one in the middle, and an empty text gives one empty
  // token. Dropping blanks would shift the later tokens to the wrong placeholders.
  std::vector<std::string> tokens;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    tokens.emplace_back(
        text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return tokens;
}

// The key after a marker and its one separator; none when the token holds nothing more.
std::optional<std::string_view> KeyAfter(std::string_view token, size_t removed) {
  // A token exactly as long as the removed part gives an empty key, which is still looked up; only
  // a shorter one gives none.
  if (token.size() < removed) return std::nullopt;
  return token.substr(removed);
}

// The number passed to KeyAfter is the marker's length plus one for the separator: "Mid_12" drops
// 4 characters and looks up "12". The separator itself is not checked. A marker whose key has no
// row gives nullopt, and the caller then leaves the token as it came. Keep the two numbers in step
// when adding a marker.
std::optional<std::string> TitleTokenName(std::string_view token) {
  if (token.starts_with("Mid")) {
    if (const auto key = KeyAfter(token, 4)) {
      if (const auto& row = Config::MonsterHash().Find(*key)) return row->Name;
    }
  } else if (token.starts_with("MType")) {
    if (const auto key = KeyAfter(token, 6)) {
      if (const auto& row = Config::MapTypeNameHash().Find(*key)) return row->Name;
    }
  } else if (token.starts_with("Res")) {
    if (const auto key = KeyAfter(token, 4)) {
      if (const auto& row = Config::WorldResourceNameHash().Find(*key)) return row->Name;
    }
  } else if (token.starts_with("MEvent")) {
    if (const auto key = KeyAfter(token, 7)) {
      if (const auto& row = Config::EventHash().Find(*key)) return row->Title;
    }
  }
  return std::nullopt;
}

// Looser than the title's test: mevent and mpurchasegroup match in any case and anywhere in the
// token, MTreasure anywhere in its own case, MType only at the start. The key is still counted
// from the token's first character, so "MTreasure_5" drops 10 and looks up "5".
std::optional<std::string> ContentTokenName(std::string_view token) {
  // Used only for the tests. The key is cut from the original token, so its case reaches the table
  // unchanged.
  const std::string lower = ToLower(token);
  if (lower.find("mevent") != std::string::npos) {
    if (const auto key = KeyAfter(token, 7)) {
      if (const auto& row = Config::EventHash().Find(*key)) return row->Title;
    }
  } else if (token.find("MTreasure") != std::string_view::npos) {
    if (const auto key = KeyAfter(token, 10)) {
      if (const auto& row = Config::TreasureHash().Find(*key)) return row->Name;
    }
  } else if (token.starts_with("MType")) {
    if (const auto key = KeyAfter(token, 6)) {
      if (const auto& row = Config::MapTypeNameHash().Find(*key)) return row->Name;
    }
  } else if (lower.find("mpurchasegroup") != std::string::npos) {
    if (const auto key = KeyAfter(token, 15)) {
      if (const auto& row = Config::PurchaseGroupHash().Find(*key)) return row->Title;
    }
  }
  return std::nullopt;
}

// Fills a template with tokens, each escaped: the tokens are the server's words, which may hold a
// player's name. A template that does not fit its tokens is shown as it stands.
std::string Fill(std::string_view pattern, const std::vector<std::string>& tokens) {
  std::vector<std::string> escaped;
  escaped.reserve(tokens.size());
  // Runs after names have been put in, so names from the tables are escaped along with the
  // server's words. The template itself is not escaped and may hold markup.
  for (const auto& token : tokens) escaped.push_back(toolkit::EscapeMarkup(token));
  std::vector<FormatArg> args(escaped.begin(), escaped.end());
  // One spare argument past the end, so the array is never empty. The count handed over is that of
  // the tokens, so a template cannot reach it.
  args.emplace_back();
  return VFormat(pattern, FormatArgs(args.data(), escaped.size()));
}

}  // namespace

// Only the outer blanks are trimmed. A blank after a comma stays in its token, and since the
// markers are matched at the start, " Mid_12" is shown as it is.
std::vector<std::string> GetTitle(std::string_view title) {
  auto tokens = SplitTokens(Trim(title));
  for (auto& token : tokens) {
    if (auto name = TitleTokenName(token)) token = std::move(*name);
  }
  return tokens;
}

std::string MailTitle(const proto::OutlineMail& outline) {
  std::string pattern;
  // The system table is asked first, and a row found there settles it: if its title is empty, the
  // report table is not tried and the mail's own title is shown.
  if (const auto& row = Config::SystemMailHash().Find(outline.mailTypeId)) {
    pattern = row->Title;
  } else if (const auto& report = Config::ReportHash().Find(outline.mailTypeId)) {
    pattern = report->Title;
  }
  if (pattern.empty()) return toolkit::EscapeMarkup(outline.title);
  return Fill(pattern, GetTitle(outline.title));
}

std::string SystemMailText(std::string_view mailTypeId, std::string_view content) {
  const auto& row = Config::SystemMailHash().Find(mailTypeId);
  if (!row || row->Content.empty()) return "";
  // The game's own notices are written by its operators, links and colours included.
  if (row->Content == "{0}") return std::string(content);
  // Unlike a title, the content is not trimmed before it is split.
  auto tokens = SplitTokens(content);
  for (auto& token : tokens) {
    if (auto name = ContentTokenName(token)) token = std::move(*name);
  }
  return Fill(row->Content, tokens);
}

// Rewrites each "Lv.12" that stands as a word of its own into the game's level format. `at` marks
// the end of what has been copied: in "Wolf Lv.12 den" the marker is found at 5 and the digits end
// at 10, so "Wolf " is copied, the level is written, and copying resumes at " den".
std::string ShownOrigin(std::string_view fromWhere) {
  constexpr std::string_view kLevel = "Lv.";
  std::string shown;
  size_t at = 0;
  for (size_t found = fromWhere.find(kLevel); found != std::string_view::npos;
       found = fromWhere.find(kLevel, found + 1)) {
    const size_t digits = found + kLevel.size();
    // When the digits run to the end of the text the search gives npos, which the minimum turns
    // into the text's size.
    const size_t end =
        std::min(fromWhere.find_first_not_of("0123456789", digits), fromWhere.size());
    const bool startsWord = found == 0 || fromWhere[found - 1] == ' ';
    const auto level = ParseInt(fromWhere.substr(digits, end - digits));
    // "XLv.5" and "Lv.5a" are left alone. Skipping does not move `at`, so the passed-over text is
    // copied with the next piece or by the last line.
    if (found < at || !startsWord || !level || (end < fromWhere.size() && fromWhere[end] != ' ')) {
      continue;
    }
    shown += fromWhere.substr(at, found - at);
    shown += GameUtils::FormatLevel(*level);
    at = end;
  }
  shown += fromWhere.substr(at);
  return shown;
}

std::string HuntPlace(const proto::HuntReport& report, std::string_view fromWhere) {
  // A report without a monster and one whose monster has no row both fall back to the origin text.
  const auto row = report.monster ? Config::MonsterHash().Find(report.monster->mid) : nullptr;
  if (!row) return ShownOrigin(fromWhere);
  return Format("{0} {1}", row->Name, GameUtils::FormatLevel(report.monster->level));
}

std::string GetMapName(int32_t mapType) {
  // The table is keyed by text, so map type 3 is looked up as "3".
  const auto& row = Config::MapTypeNameHash().Find(std::to_string(mapType));
  return row ? row->Name : "";
}

namespace {

// A template because the two scout reports have separate enums with the same member names. The two
// listed types are translated by name; every other one keeps its number, so a new type whose
// number differs from the battle report's needs a case here.
template <typename ScoutMapType>
int32_t ScoutedAsBattle(ScoutMapType mapType) {
  using Battle = proto::BattleReport::MapType;
  switch (mapType) {
    case ScoutMapType::MAP_TYPE_ONE_PIECE:
      return static_cast<int32_t>(Battle::MAP_TYPE_ONE_PIECE);
    case ScoutMapType::MAP_TYPE_MERCENARY_CAMP:
      return static_cast<int32_t>(Battle::MAP_TYPE_MERCENARY_CAMP);
    default:
      return static_cast<int32_t>(mapType);
  }
}

}  // namespace

int32_t AsBattleMapType(proto::ScoutReport::MapType mapType) { return ScoutedAsBattle(mapType); }
int32_t AsBattleMapType(proto::BeScoutReport::MapType mapType) { return ScoutedAsBattle(mapType); }
std::string GetMapName(proto::ScoutReport::MapType mapType) {
  return GetMapName(AsBattleMapType(mapType));
}
std::string GetMapName(proto::BeScoutReport::MapType mapType) {
  return GetMapName(AsBattleMapType(mapType));
}

std::string GetReason(proto::Reason reason) {
  switch (reason) {
    case proto::Reason::TARGET_UNDER_PROTECT:
      return LocaleText(LocaleKey::Report_underProtect);
    case proto::Reason::TARGET_UNDER_RESOURCE_PROTECT:
      return LocaleText(LocaleKey::Report_underResProtect);
    case proto::Reason::MONSTER_DISAPPEAR:
      return LocaleText(LocaleKey::Report_monsterDisappear);
    case proto::Reason::TARGET_UNDER_ANTI_SCOUT:
      return LocaleText(LocaleKey::Report_otherAntiScout);
    case proto::Reason::UNDER_ANTI_SCOUT:
      return LocaleText(LocaleKey::Report_myAntiScout);
    default:
      return "";
  }
}

// With a power of 20, 100 soldiers before and 70 kept, 20 * 30 = 600 is added. Widening comes
// before the subtraction, which could overflow 32 bits.
void AddPowerLose(int64_t& total, int32_t power, int32_t original, int32_t kept) {
  // Each factor fits 32 bits with its sign, so their product fits 64.
  total = AddHeld(total, int64_t{power} * (int64_t{original} - kept));
}

SoldierSummary GetSoldierSummary(const std::vector<Ptr<proto::BPlayer>>& players,
                                 bool soldierBack) {
  SoldierSummary summary;
  for (const auto& player : players) {
    if (!player) continue;
    for (const auto& soldier : player->playerSoldiers) {
      if (!soldier) continue;
      const auto& row = Config::SoldierHash().Find(soldier->sid);
      // A soldier kind without a row adds no power loss, but its numbers still count below.
      const int32_t power = row ? row->Power : 0;
      // With soldierBack, the power loss is measured against those who survived the battle itself,
      // matching the army loss set after the loop.
      const int32_t kept = soldierBack ? soldier->battleSurvive : soldier->survive;
      AddPowerLose(summary.powerLose, power, soldier->original, kept);
      // Sums of 32-bit counts: the rows of one message cannot carry them past 64 bits.
      summary.original += soldier->original;
      summary.wounded += soldier->wounded;
      summary.survive += soldier->survive;
      summary.battleSurvive += soldier->battleSurvive;
      summary.armyLose += int64_t{soldier->original} - soldier->survive;
    }
  }
  if (soldierBack) {
    // The order matters: backNum needs the old survive, which the last line overwrites. With 100
    // original, 80 survive and 60 battleSurvive, the loss becomes 40 instead of the loop's 20, 20
    // come back, and survive ends at 60.
    summary.armyLose = summary.original - summary.battleSurvive;
    summary.backNum = summary.survive - summary.battleSurvive;
    summary.survive = summary.battleSurvive;
  }
  return summary;
}

bool ReportCanShare(std::string_view mailTypeId) {
  return IsScoutReport(mailTypeId) || IsBattleReport(mailTypeId);
}

bool IsSystemMail(std::string_view mailTypeId) {
  return Config::SystemMailHash().Contains(mailTypeId);
}

bool IsPersonMail(std::string_view mailTypeId) {
  const auto& ids = Config::PersonMailIds();
  return mailTypeId == ids.UserMailId || mailTypeId == ids.UnionMailId;
}

bool IsBattleReport(std::string_view mailTypeId) {
  const auto& ids = Config::ReportIds();
  return mailTypeId == ids.BattleAttackerReportId || mailTypeId == ids.BattleDefenderReportId ||
         mailTypeId == ids.UserBattleAttackerReportId ||
         mailTypeId == ids.BattleDefenderReinforceReportId ||
         mailTypeId == ids.BattleOccupyDefenderReportId;
}

bool IsScoutReport(std::string_view mailTypeId) {
  const auto& ids = Config::ReportIds();
  return mailTypeId == ids.ScoutReportId || mailTypeId == ids.ScoutUserReportId;
}

}  // namespace torvane::MailCommon

// What the mailbox's numbers and ids mean: a mail's title from its template and tokens, the names
// of places and reasons in reports, the totals of one side of a battle, and which reports can be
// shared.
//
//   row.mailTitleTxt.SetText(MailCommon::MailTitle(outline));
//   const auto lost = MailCommon::GetSoldierSummary(report.attack->players, false).armyLose;
//
// The tokens come from the server and may hold players' names: what these functions return is
// markup in which only the template is live.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "proto/mail.h"
#include "proto/report.h"

namespace torvane::MailCommon {

// The totals of one side of a battle. They are counted wide: a rally's power lost passes the range
// of int32, and the server's counts may be anything.
struct SoldierSummary {
  int64_t original = 0;
  int64_t wounded = 0;
  int64_t survive = 0;
  int64_t powerLose = 0;
  int64_t armyLose = 0;
  int64_t battleSurvive = 0;
  int64_t backNum = 0;
};

// The power of a row's soldiers times their loss, added to the total without overflow.
void AddPowerLose(int64_t& total, int32_t power, int32_t original, int32_t kept);

// The tokens of a title, each replaced by the name that its prefix and key find in the tables.
std::vector<std::string> GetTitle(std::string_view title);
// The title of a row or a content header: the kind's template filled with the tokens, or the
// outline's own title when the kind has none. Markup.
std::string MailTitle(const proto::OutlineMail& outline);
// The text of a system mail: the kind's template filled with the mail's tokens. Markup.
std::string SystemMailText(std::string_view mailTypeId, std::string_view content);

// A report's origin as the server writes it ("Dire Wolf Lv.3"), with each level in the player's
// language. Plain text, as the server wrote it.
std::string ShownOrigin(std::string_view fromWhere);
// Where a hunt took place: the monster's name and level in the player's language, or the server's
// origin when the tables do not know the monster.
std::string HuntPlace(const proto::HuntReport& report, std::string_view fromWhere);

std::string GetMapName(int32_t mapType);
// The scout reports number their kinds of place apart: from 8 on they mean other places than a
// battle report's same numbers. The battle report's number of a scouted place:
int32_t AsBattleMapType(proto::ScoutReport::MapType mapType);
int32_t AsBattleMapType(proto::BeScoutReport::MapType mapType);
std::string GetMapName(proto::ScoutReport::MapType mapType);
std::string GetMapName(proto::BeScoutReport::MapType mapType);
std::string GetReason(proto::Reason reason);
SoldierSummary GetSoldierSummary(const std::vector<Ptr<proto::BPlayer>>& players, bool soldierBack);
bool ReportCanShare(std::string_view mailTypeId);

bool IsSystemMail(std::string_view mailTypeId);
bool IsPersonMail(std::string_view mailTypeId);
bool IsBattleReport(std::string_view mailTypeId);
bool IsScoutReport(std::string_view mailTypeId);

}  // namespace torvane::MailCommon

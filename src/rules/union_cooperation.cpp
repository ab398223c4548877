/*
 * Works out the figures of alliance cooperation on demand: gift levels, research points,
 * donations, goods and help requests. The level tables hold running totals, so progress within a
 * level is a total minus the total of the level before. Donations that have come back are likewise
 * derived from the time since a stored start, with no timer running. Nothing is cached, and the
 * one value changed is the caller's `expNow` in GetGiftMaxExp.
 */
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/lists.h"
#include "rules/union_common.h"

namespace torvane::UnionCommon {
namespace {

// Negative while the stored start is ahead of the clock, which DonateRecoverGoneTime turns into 0.
int64_t SinceDonationStart() {
  return int64_t{GameUtils::NowUTC()} - Data::UserDonationLog()->donationStartTime;
}

}  // namespace

int GetGiftMaxLevel() { return Config::UnionGiftLevelList().size(); }

int GetGiftMaxExp(int& expNow, int level) {
  // `expNow` is still the total on this path, so a caller has to look at the result before showing
  // it as progress.
  if (level > GetGiftMaxLevel()) return 0;
  const auto& levels = Config::UnionGiftLevelList();
  // If levels[1] has Exp 100 and levels[2] has 250, level 2 with a total of 180 gives 80 of 150. A
  // second call with the same variable would subtract the 100 again.
  const int64_t start = level == 1 ? 0 : levels[int64_t{level} - 1]->Exp;
  expNow = Saturate<int>(expNow - start);
  return Saturate<int>(levels[level]->Exp - start);
}

// The clock is read once, so all gifts are judged at the same moment. A gift whose expiry equals
// that moment is already out.
Records<proto::UserUnionGift> AvailableGifts() {
  return Where(Data::UserUnionGifts(), [now = GameUtils::NowUTC()](const auto& gift) {
    return now < gift->expiredTime && gift->thingId.empty();
  });
}

bool GiftIsAllExpired() {
  // The size counts expired gifts too, which is how the box can be full while nothing in it is
  // available.
  return AvailableGifts().empty() &&
         std::ssize(Data::UserUnionGifts()) >= Config::Constants().MaxUnionGiftNumber;
}

config::Rows<config::UnionTechnology> GetUnionTechnologysByStage(int stage) {
  auto rows = Where(Config::UnionTechnologyHash(),
                    [stage](const auto& row) { return row->Stage == stage; });
  // Sorted as numbers, since as text "10" would come before "9". An id that is not a number sorts
  // first, as an empty optional is less than any value.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return ParseLong(row->Id); });
  return rows;
}

Records<proto::UnionTechnology> GetRecommendUnionTechnologys() {
  return Where(Data::UnionTechnologys(), [](const auto& record) { return record->recommend; });
}

int TechnologyTotalLevel() {
  int64_t total = 0;
  for (const auto& technology : Data::UnionTechnologys()) total += technology->level;
  return Saturate<int>(total);
}

int UnionTechnologyLevel(std::string_view tid) {
  const auto technology = Data::UnionTechnologyByTid(tid);
  return technology ? technology->level : 0;
}

int TechnologyUpgradeMaxLevel(std::string_view tid) {
  return Config::UnionTechnologyUpgradeHashList()[tid].size();
}

TechnologyPoints TechnologyProgress(std::string_view tid, int level, int64_t point) {
  const auto& rows = Config::UnionTechnologyUpgradeHashList()[tid];
  // This also catches a finished technology: with 5 upgrade rows, level 5 has nothing left to
  // fill, and the 0 of 0 returned reads as complete.
  if (level < 0 || level >= rows.size()) return {};
  // Row 0 completes level 0. With totals of 100 and 300, level 1 at 180 points gives 80 of 200.
  const int64_t before = level == 0 ? 0 : rows[level - 1]->UpgradeNeedPoint;
  return {.have = point - before, .need = rows[level]->UpgradeNeedPoint - before};
}

int DonateNeedDiamond() {
  const auto& constants = Config::Constants();
  const auto log = Data::UserDonationLog();
  // The count belongs to the day stored beside it, so donations of an earlier day do not raise
  // today's price.
  const int64_t made =
      log->diamondDonationDay == GameUtils::TodayUTC() ? log->diamondDonationTimes : 0;
  // An initial price of 10 and an increase of 5 give 25 after three donations, before the cap.
  const int64_t price = constants.DonationInitialDiamond + made * constants.DonationIncreaseDiamond;
  return std::min(Saturate<int>(price), constants.MaxDonationDiamond);
}

int DonateLeftResourceTimes() {
  const auto& constants = Config::Constants();
  // Only whole intervals count: 250 seconds at 100 an interval bring back 2. The interval may be
  // 0, hence SafeDiv.
  const int64_t recovered = SafeDiv(SinceDonationStart(), constants.DonationRecoverTime);
  return std::min(Saturate<int>(Data::UserDonationLog()->donationTimes + recovered),
                  constants.DonationResourceTimes);
}

bool DonationResourceTimesIsMax() {
  return DonateLeftResourceTimes() >= Config::Constants().DonationResourceTimes;
}

int DonateRecoverGoneTime() {
  const int interval = Config::Constants().DonationRecoverTime;
  const int64_t elapsed = SinceDonationStart();
  // The seconds into the current interval: 250 at 100 an interval give 50. A remainder by 0 is
  // undefined, so that interval is handled apart.
  return std::max(0, Saturate<int>(interval == 0 ? elapsed : elapsed % interval));
}

int GetBarbarianGoodsFieldNumber() {
  return config::BarbarianGoodsFieldNumber(
      Config::Inst(), UnionTechnologyLevel(Config::UnionTechnologyIds().BarbarianGoodsFieldId));
}

std::string BarbarianGoodsPlace() {
  const auto& relic = Config::BuildingIds().RelicId;
  return Config::StaticBuildingHash().Contains(relic) ? Config::StaticBuildingHash()[relic]->Name
                                                      : std::string();
}

Records<proto::UnionHelp> GetAllyUnionHelps() {
  // Left out are the player's own requests, those the player has helped already and those with all
  // their helpers. The helpers are kept as text, so the uid is compared as text.
  return Where(Data::UnionHelps(), [uid = Data::User()->uid](const auto& help) {
    const auto helpers = CommaList(help->helpUids);
    return help->uid != uid && !HasItem(helpers, ToText(uid)) &&
           std::ssize(helpers) < help->maxHelpNumber;
  });
}

bool IsHealHelpOpen() { return IsSwitchOn(LocaleKey::AAA_isHealHelpOpen); }

}  // namespace torvane::UnionCommon

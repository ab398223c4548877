/*
 * Decides whether a price needs the player's consent before an action runs. ConfirmPayment first
 * checks the diamond balance with CheckDiamonds and then hands over to CheckCostConfirm, which
 * asks ReminderFor whether the stored settings call for a question. If they do not, the action
 * runs at once; otherwise it is passed to the dialog with the reminder type, which also tells the
 * check box which setting to write.
 */
#include "ui/cost_confirm.h"

#include <cmath>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_data.h"
#include "ui/confirm.h"
#include "ui/connection.h"

namespace torvane {
namespace {

LocaleKey QuestionFor(CostConfirmType type) {
  switch (type) {
    case CostConfirmType::BUY:
      return LocaleKey::DiamondCost_buyThings;
    case CostConfirmType::UPGRADE:
      return LocaleKey::DiamondCost_upgradeBuilding;
    case CostConfirmType::RESEARCH:
      return LocaleKey::DiamondCost_researchTech;
    case CostConfirmType::TRAIN:
      return LocaleKey::DiamondCost_train;
    case CostConfirmType::HEAL:
      return LocaleKey::DiamondCost_heal;
    case CostConfirmType::FORGE:
      return LocaleKey::DiamondCost_forge;
    case CostConfirmType::DONATE:
      return LocaleKey::DiamondCost_donate;
    default:
      return LocaleKey::DiamondCost_default;
  }
}

// Which confirmation the player's settings call for, if any.
std::optional<RemindConfirmType> ReminderFor(const std::string& currencyId, double amount) {
  const auto& ids = Config::ResourceIds();
  // Gold diamonds whose question is switched off fall through to the next test and are not asked
  // about.
  if (currencyId == ids.GoldDiamondId && LocalData::ShowGoldDiamondCostConfirm.Get() == 1) {
    return RemindConfirmType::CostGoldDiamond;
  }
  if (currencyId != ids.DiamondId) return std::nullopt;

  const int asksAlways = LocalData::ShowCostConfirm.Get();
  if (asksAlways == 1) return RemindConfirmType::CostDiamond;
  const int largeSpend = Config::Constants().AlertDiamond;
  // Reached when the plain question is off. With AlertDiamond at 500, a price of 499 passes and
  // 500 asks, unless the box was ticked earlier today. A threshold below 1 turns this question
  // off.
  if (asksAlways == 0 && largeSpend >= 1 && amount >= largeSpend &&
      !LocalData::UseBigDiamondDay.IsToday()) {
    return RemindConfirmType::CostBigDiamond;
  }
  return std::nullopt;
}

}  // namespace

void UICommon::CheckCostConfirm(CostConfirmType type, double amount, Action action,
                                const std::string& currencyId, Action declined) {
  // Without an action there is nothing to ask about, and `declined` does not run either.
  if (!action) return;
  if (amount <= 0) return action();

  const std::string currency =
      Config::ResourceHash().Contains(currencyId) ? currencyId : Config::ResourceIds().DiamondId;
  const auto reminder = ReminderFor(currency, amount);
  if (!reminder) return action();
  // The question takes the form of the amount, which Arabic counts.
  const LocaleKey question = QuestionFor(type);
  // The rounded amount only selects the counted form; the number the player reads is the formatted
  // one.
  const std::string text = CountedText(question, std::llround(amount), CurrencyName(currency),
                                       GameUtils::FormatThousandNumber(static_cast<float>(amount)));
  // Without a question the player cannot agree, so an alert takes its place and the action does
  // not run.
  if (text.empty()) return PlainAlert(TextOrName(question, text));
  PlainConfirmWithRemind(text, action, declined, *reminder);
}

void UICommon::CheckDiamondCostConfirm(CostConfirmType type, double amount, Action action) {
  CheckCostConfirm(type, amount, action, Config::ResourceIds().DiamondId);
}

void UICommon::CheckGoldDiamondCostConfirm(CostConfirmType type, double amount, Action action) {
  CheckCostConfirm(type, amount, action, Config::ResourceIds().GoldDiamondId);
}

bool UICommon::CheckDiamonds(int64_t price, const std::string& currencyId) {
  const bool inDiamonds = IsBlank(currencyId) || currencyId == Config::ResourceIds().DiamondId;
  // A balance equal to the price is enough.
  if (!inDiamonds || Data::User()->diamond >= price) return true;
  ReportNetError(RetCode::DIAMOND_SHORTAGE);
  return false;
}

void UICommon::ConfirmPayment(CostConfirmType type, int64_t price, Action action,
                              const std::string& currencyId) {
  // With too few diamonds the action is dropped; CheckDiamonds has already told the player.
  if (CheckDiamonds(price, currencyId)) {
    CheckCostConfirm(type, static_cast<double>(price), action, currencyId);
  }
}

}  // namespace torvane

/*
 * Runs the bank's offer list and the detail screen of one offer. The list sorts the offers by
 * length and hands the clicked one, with its position, to the detail through two parameters. The
 * detail works out its rate and limits once on opening, then picks a page from the player's
 * deposit: the entry form, the running deposit, or neither. On the form, the slider holds the
 * amount, and the number field and the expected return follow it. The buttons only send commands;
 * the page changes when the personal data does.
 */
#include "shop/diamond_bank_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "rules/diamond_bank_common.h"
#include "shop/param_keys.h"
#include "ui/confirm.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::shop {
namespace {

inline constexpr ParamKey<Ptr<const config::BasicInterest>> kBasicInterest{"basicInterest"};
inline constexpr ParamKey<int32_t> kInterestIndex{"interestIndex"};
constexpr int kSecondsPerDay = 86400;

// "5%", or "%5" in Arabic.
std::string Rate(float rate) {
  const std::string number = ToText(rate);
  return GameUtils::FormatPercent(number);
}

std::string DiamondIcon(int index) {
  // Position 0 uses picture 3, position 1 picture 4, and all later ones stay at picture 5.
  return UIUitls::IconPath("ShopsResident", "diamond_" + ToText(std::min(index + 3, 5)));
}

// None before the treasure trove is built.
Ptr<const config::TreasureTroveUpgrade> TroveLevel() {
  const int level = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().TreasureTroveId);
  const auto& levels = Config::TreasureTroveUpgradeList();
  // Levels count from 1 and rows from 0, so level 1 reads row 0. A level beyond the table also
  // gives null. The comparison is sign-aware because the size is unsigned.
  if (level < 1 || std::cmp_greater(level, levels.size())) return nullptr;
  return levels[level - 1];
}

}  // namespace

void UIBankItem::InitData(const Ptr<const config::BasicInterest>& offer, int position) {
  InterestData = offer;
  index = position;
  img.SetIcon(DiamondIcon(position));
  cateName.SetText(CountText(LocaleKey::DiamonBank_investmentDay, offer->DepositDay));
  rateTxt.SetText(Rate(static_cast<float>(offer->Interest)));
  // Comes last because it compares the player's deposit with the offer stored above.
  TimeProgress();
}

void UIBankItem::TimeProgress() {
  const int left = DiamondBankCommon::DiamondLeftTime();
  // Only the row of the plan in use shows a countdown, and only with time left; other rows show
  // the button.
  const bool running =
      InterestData && Data::UserPersonalData()->basicInterestId == InterestData->Id && left >= 1;
  pageState.Select(running ? "time" : "button");
  if (running) leftTimeLabel.SetText(GameUtils::FormatLeftTime(left));
}

void DiamondBankView::BeforeData() {
  UI->topImg.SetIcon(UIUitls::LoadJpg("others", "bank/investment"));
  offers_.clear();
  for (const auto& row : Config::BasicInterestHash()) offers_.push_back(row);
  // The sorted position also picks each row's picture, here and on the detail screen.
  std::ranges::sort(offers_, {}, &config::BasicInterest::DepositDay);
  UI->cateList.SetRenderer<UIBankItem>(
      this, [this](int i, UIBankItem& cell) { cell.InitData(offers_.at(i), i); });
  const auto open = [](UIBankItem& cell) {
    OpenFull(ViewId::InvestmentDetailView,
             {{kBasicInterest, cell.InterestData}, {kInterestIndex, cell.index}});
  };
  UI->cateList.OnClickItem<UIBankItem>(this, [open](int, UIBankItem& cell) { open(cell); });
  // The renderer reads `offers_` by index, so the count must match it. The loop below needs the
  // rows and therefore follows.
  UI->cateList.SetNumItems(offers_.size());
  for (UIBankItem* cell : UI->cateList.Rows<UIBankItem>()) {
    cell->investmentButton.onClick.Set(cell, [cell, open] { open(*cell); });
  }
}

void DiamondBankView::TimeProgress() {
  for (UIBankItem* cell : UI->cateList.Rows<UIBankItem>()) cell->TimeProgress();
}

int InvestmentDetailView::ReturnOf(float rate, int amount) {
  // The result is rounded down: 50 per cent on 101 gives 151.5, so 151. Reckoning in double could
  // land on the other side of a whole number.
  const float factor = rate * 0.01f + 1.0f;
  return static_cast<int>(std::floor(factor * static_cast<float>(amount)));
}

void InvestmentDetailView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Ptr<const config::BasicInterest> offer = Read(kBasicInterest, nullptr);
    int32_t index = Read(kInterestIndex, 0);
  };
  const auto args = ReadArgs<Args>();
  offer_ = args.offer;
  index_ = args.index;
  level_ = TroveLevel();
  // Only the bank's list opens it, with an offer, and only a built trove offers the bank; without
  // either it shows nothing and closes as soon as it is on the screen.
  if (!offer_ || !level_) {
    LogWarning("InvestmentDetailView closes: opened {0}",
               !offer_ ? "without an offer" : "before the treasure trove was built");
    // A null offer is the mark for closing: the other methods test it and Update acts on it. It is
    // cleared here because the trove may be what is lacking, and only after the log line has read
    // it.
    offer_ = nullptr;
    return;
  }
  UI->topImg.SetIcon(UIUitls::LoadJpg("others", "bank/investment"));
  UI->diamondIcon.SetIcon(DiamondIcon(index_));
  UI->timeValue.SetFontSize(22);
  // An offer with KeepBasicInterest at 1 gets no trove bonus: interest 10 and a level rate of 5
  // make 15, or 10 for such an offer.
  totalRate_ = static_cast<float>(offer_->Interest) +
               (offer_->KeepBasicInterest != 1 ? level_->InterestRate : 0.0f);
  limit_ = BuildingBuff::MaxDeposit(level_->MaxDeposit);
  min_ = Config::Constants().MinimumInvestment;
  // The slider counts what is added to the minimum. With a minimum of 100 and a limit of 1000 it
  // spans 900, and position 250 means 350. The span is held at 0 if the limit is below the
  // minimum.
  UI->slider.Init(std::max(0, limit_ - min_), 0, 0,
                  {this, &InvestmentDetailView::SliderChangeCallBack});
  UI->slider.GetChild("numberGp").SetVisible(false);
  UI->numberLabel.Init(
      limit_, min_, min_,
      {this, [this] { UI->slider.SetNumber(UI->numberLabel.LongNumber() - min_); }});
  const std::string most = GameUtils::FormatThousandNumber(limit_);
  UI->IsZhongDong.Select(IsZhongdong() ? "true" : "false");
  // The slash changes sides with the layout: "1000/" in one label or "/1000" in the other.
  if (IsZhongdong()) {
    UI->zdMaxLabel.SetText(most + "/");
  } else {
    UI->maxLabel.SetText("/" + most);
  }
  UI->windowTitle.SetText(CountText(LocaleKey::DiamonBank_investmentDay, offer_->DepositDay));
  UI->investmentTime.SetText(LocaleText(LocaleKey::Common_day, offer_->DepositDay));
  UI->baseRate.SetText(Rate(static_cast<float>(offer_->Interest)));
  UI->minInvestmentNum.SetText(GameUtils::FormatThousandNumber(min_));
  // Runs last, since it uses the level, the minimum and the slider set up above.
  RefreshUI();
}

void InvestmentDetailView::SetData() {
  if (!offer_) return;
  // A missing level leaves the old one in place, so `level_` stays usable while the view is open.
  if (const auto level = TroveLevel()) level_ = level;
}

void InvestmentDetailView::SliderChangeCallBack() {
  // Whoever reads the slider must add the minimum back, as the deposit command does too.
  const int amount = UI->slider.Number() + min_;
  UI->investmentNum.SetText(GameUtils::FormatThousandNumber(amount));
  UI->numberLabel.SetOnlyNumber(amount);
  UI->investmentBackNum.SetText(GameUtils::FormatThousandNumber(ReturnOf(totalRate_, amount)));
}

// Its close button works once it is on the screen.
void InvestmentDetailView::Update() {
  if (!offer_) CloseMySelf();
}

void InvestmentDetailView::RefreshUI() {
  if (!offer_) return;
  const auto data = Data::UserPersonalData();
  if (!data->basicInterestId.empty() && DiamondBankCommon::DiamondLeftTime() >= 1) {
    // Another plan's deposit is running, so this offer can be viewed but not filled in.
    if (data->basicInterestId != offer_->Id) {
      UI->pageState.Select("none");
      return InitBeforeData(/*none=*/true);
    }
    // A plan of 7 days ends 604800 seconds after its start.
    if (GameUtils::NowUTC() < data->depositStartTime + offer_->DepositDay * kSecondsPerDay) {
      UI->pageState.Select("after");
      // Uses the bonus rate stored with the deposit, not the trove's present level.
      const int gain = BuildingBuff::DepositReturn(data->depositBonusRate, offer_->Interest,
                                                   data->depositDiamond);
      UI->expireGainNum.SetText(GameUtils::FormatThousandNumber(gain));
      UI->investmentBackNum.SetText(GameUtils::FormatThousandNumber(gain));
      UI->investmentNum.SetText(GameUtils::FormatThousandNumber(data->depositDiamond));
      UI->addRate.SetText(Rate(data->depositBonusRate));
      return;
    }
    // Reached when time is still left by the countdown but the end worked out from this offer's
    // days has passed.
    InitBeforeData(/*none=*/true);
    return UI->pageState.Select("none");
  }
  // No deposit is running or its time is up, so the form starts afresh at the minimum.
  InitBeforeData(/*none=*/false);
  UI->pageState.Select("before");
}

void InvestmentDetailView::InitBeforeData(bool none) {
  if (offer_->KeepBasicInterest == 1) {
    UI->ratetitle.SetVisible(false);
    UI->addRate.SetText(LocaleText(LocaleKey::InvestmentDetai_rate));
  } else {
    UI->addRate.SetText(Rate(level_->InterestRate));
  }
  if (none) {
    UI->investmentBackNum.SetText("0");
    UI->investmentNum.SetText("0");
    return;
  }
  UI->slider.SetNumber(0);
  // Called directly so that the amount and return are filled in even if the slider already stood
  // at 0.
  SliderChangeCallBack();
}

void InvestmentDetailView::TimeProgress() {
  if (!offer_ || !UI->pageState.Is("after")) return;
  const int left = DiamondBankCommon::DiamondLeftTime();
  if (left < 1) {
    // Leaving the "after" page also stops this branch from running again, because of the check at
    // the top.
    if (DiamondBankCommon::CanClaim()) CloseAll();
    UI->pageState.Select("before");
    return;
  }
  const int most = offer_->DepositDay * kSecondsPerDay;
  UI->timeBar.SetMax(most);
  // The bar fills with elapsed time: for 7 days with one left, 518400 of 604800.
  UI->timeBar.SetValue(most - left);
  UI->timeValue.SetText(GameUtils::FormatLeftTime(left));
}

void InvestmentDetailView::Handle() {
  UI->invesmentButton.onClick.Set(this, [this] {
    SendCommand(CommandType::DEPOSIT,
                {{kDiamondNum, UI->slider.Number() + min_}, {kBasicInterestId, offer_->Id}});
  });
  UI->cancelButton.onClick.Set(this, [this] {
    Confirm(MessageKey::DiamondBank_cancle,
            {this, [] { SendCommand(CommandType::CANCEL_DEPOSIT); }});
  });
  // Brings the page up to date after a deposit or a cancel, which the buttons above leave to the
  // synced data.
  Watch({DataType::USER_PERSONAL_DATA}, &InvestmentDetailView::RefreshUI);
  Watch({DataType::BUILDINGS}, &InvestmentDetailView::SetData);
}

}  // namespace torvane::shop

/*
 * Lets the player choose how much of each resource to send and keeps what arrives within the
 * transport's capacity. BeforeData reads the target and the requested amounts and makes the five
 * rows, SetData gives them limits and starting values, and BeforeOpen trims their sum. After that
 * a slider move runs through the row's Changed to AdjustResChooseNum, which takes an excess from
 * the other rows and refreshes the totals. Rows hold gross amounts: tax comes off where arrival
 * counts, and Send passes on the gross numbers.
 */
#include "union/embassy/transport_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "proto/account.h"
#include "rules/embassy_common.h"
#include "rules/troops_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::union_ {
namespace {

// A name other than the first four falls through to crystal, here and in StockOf, so a further
// resource would need a line of its own in both.
const std::string& ResourceIdOf(std::string_view name) {
  const auto& ids = Config::ResourceIds();
  if (name == "food") return ids.FoodId;
  if (name == "wood") return ids.WoodId;
  if (name == "rock") return ids.RockId;
  if (name == "iron") return ids.IronId;
  return ids.CrystalId;
}

int64_t StockOf(std::string_view name) {
  const auto city = Data::City();
  if (name == "food") return city->food;
  if (name == "wood") return city->wood;
  if (name == "rock") return city->rock;
  if (name == "iron") return city->iron;
  return city->crystal;
}

// The gross amount of which, after tax, this much arrives.
int BeforeTax(int64_t delivered, float tax) {
  // At a tax of 20 keep is 0.8, so 8,000 delivered takes 10,000. The quotient is rounded up so
  // that the target does not come out short: 1 delivered is 1.25 gross and gives 2. A tax of 100
  // or more lets nothing through, and 0 is returned instead of dividing by 0.
  const float keep = (100.0f - tax) * 0.01f;
  return keep <= 0 ? 0 : CeilToInt(static_cast<float>(delivered) / keep);
}

std::string TaxText(int tax) {
  // No tax reads as a plain 0, without a minus sign.
  return tax < 1 ? "0" : GameUtils::FormatMinus(GameUtils::FormatThousandNumber(tax));
}

std::string Percent(float value) { return GameUtils::FormatPercent(ToText(value)); }

}  // namespace

// A row.

void UIResChooseItem::Init(const std::string& name) {
  // The tag ties the row to its place in kNames; the view finds the stock, the request and the key
  // to send by it.
  Tag = name;
  resIcon.InitWithRid(ResourceIdOf(name));
  // A move of the slider counts as the player's, so it goes on to trim the other rows.
  numberSlider.Init(static_cast<int>(_maxValue), 0, 0, Action{this, [this] { Changed(true); }},
                    true);
}

void UIResChooseItem::InitWithData(int64_t maxValue, int64_t initValue, float tax) {
  // The limit and the tax are stored before the slider is touched, since a change of the slider
  // can run Changed, which works out the tax from _tax.
  _maxValue = maxValue;
  _initValue = initValue;
  _tax = tax;
  numberSlider.SetMaxNumber(Saturate<int>(maxValue));
  // A request above what can be sent starts at the maximum. maxValue must not be below 0, because
  // std::clamp needs its bounds in order.
  numberSlider.SetNumber(std::clamp<int64_t>(initValue, 0, maxValue));
}

void UIResChooseItem::SetNumber(int64_t number) {
  // Set without the slider's action and then reported as not the player's. With the action, a row
  // trimmed by AdjustResChooseNum would start another trimming from inside the loop.
  numberSlider.SetNumberNoAction(std::clamp<int64_t>(number, 0, _maxValue));
  Changed(false);
}

int UIResChooseItem::TaxNumber() const { return EmbassyCommon::TaxOf(Number(), _tax); }

void UIResChooseItem::Changed(bool byPlayer) {
  taxNumLabel.SetText(TaxText(TaxNumber()));
  const auto view = GetCurrentView<TransportView>();
  // Without a TransportView in place only the row's own tax text is updated.
  if (!view) return;
  view->SetNeedListData(Tag, Number() - TaxNumber());
  if (byPlayer) view->AdjustResChooseNum(Tag);
}

// The screen.

void TransportView::HandleDataChange(DataType type) {
  // Only the limits and totals are refreshed; running SetData here would put the rows back to
  // their starting amounts.
  if (type == DataType::BUILDINGS)
    return RegisterDataHandler({this, &TransportView::SetSupplyLimit});
  BaseView::HandleDataChange(type);
}

void TransportView::BeforeData() {
  const auto args = ReadArgs<Args>();
  UI->backImg.SetIcon(UIUitls::LoadJpg("embassy", "back_topbar"));
  targetUid = args.targetUid;
  // Name, icon and march time wait for the reply. Without a target uid nothing is asked.
  if (targetUid > 0) {
    HandleProcess<proto::LoadUserInfoResp>(MsgId::ID_LOAD_USER_INFO,
                                           proto::LoadUserInfoReq{.searchUid = targetUid},
                                           [this](const proto::LoadUserInfoResp& reply) {
                                             _targetUserInfo = reply.userInfo;
                                             SetTargetUserInfo();
                                           });
  }
  // Must keep the order of kNames, because SetData picks a request by the name's position.
  resourceNeed = {args.food, args.wood, args.rock, args.iron, args.crystal};
  UI->resChooseList.SetRenderer<UIResChooseItem>(
      this, [](int index, UIResChooseItem& row) { row.Init(kNames.at(index)); });
  // Makes the rows now: SetData, BeforeOpen and the totals all walk Rows().
  UI->resChooseList.SetNumItems(kNames.size());
  SetTargetUserResNeed();
}

std::vector<UIResChooseItem*> TransportView::Rows() const {
  return UI->resChooseList.Rows<UIResChooseItem>();
}

void TransportView::SetTargetUserResNeed() {
  const auto need = EmbassyCommon::ValidResourceNeddByUid(targetUid);
  if (!need) {
    // With no standing need the list shows what would arrive instead: five cells start at 0, and
    // SetNeedListData rewrites them as the amounts change.
    UI->transportState.Select("noRequire");
    return InitResNeedList({});
  }
  const std::array<int64_t, 5> amounts = {need->needFood, need->needWood, need->needRock,
                                          need->needIron, need->needCrystal};
  if (amounts[0] + amounts[1] + amounts[2] + amounts[3] + amounts[4] > 0) {
    UI->resNeedGp.SetVisible(true);
    InitResNeedList(amounts);
  }
  UI->transportState.Select("require");
}

void TransportView::InitResNeedList(const std::array<int64_t, 5>& amounts) {
  auto& list = UI->needResList;
  list.RemoveChildrenToPool();
  for (size_t i = 0; i < kNames.size(); ++i) {
    auto& cell = list.AddRow<UINeedResItem>();
    cell.resIcon.InitWithRid(ResourceIdOf(kNames[i]));
    cell.SetText(GameUtils::FormatThousandNumber(amounts[i]));
  }
}

void TransportView::SetNeedListData(const std::string& name, int64_t delivered) {
  if (!UI->transportState.Is("noRequire")) return;
  // An unknown name gives 5, one past the last cell, and the test below passes it over.
  const auto at = std::ranges::find(kNames, name) - kNames.begin();
  auto& list = UI->needResList;
  if (at < list.NumChildren()) {
    list.GetChildAt(static_cast<int>(at)).SetText(GameUtils::FormatThousandNumber(delivered));
  }
}

void TransportView::SetSupplyLimit() {
  // The two limits differ in kind: _supplyCapacity bounds what arrives, eachTransportLimit what
  // leaves the city before tax.
  _transportTax = EmbassyCommon::TransportTax();
  _supplyCapacity = EmbassyCommon::TransportCapacity();
  eachTransportLimit = EmbassyCommon::TransportLimitBeforeTax();
  UI->taxLabel.SetText(Percent(_transportTax));
  SetTransportInfoShow();
}

void TransportView::SetData() {
  // Comes first because the tax and the limit both feed the rows below.
  SetSupplyLimit();
  for (UIResChooseItem* row : Rows()) {
    const auto at = std::ranges::find(kNames, row->Tag) - kNames.begin();
    const int64_t request = at < std::ssize(resourceNeed) ? resourceNeed[at] : 0;
    // A request is a delivered amount, the slider a gross one. A request of 8,000 at a tax of 20
    // starts at 10,000; with only 6,000 in stock InitWithData lowers it to 6,000.
    const int start = BeforeTax(request, _transportTax);
    const int64_t maximum = TruncToInt(
        std::min(static_cast<float>(StockOf(row->Tag)), static_cast<float>(eachTransportLimit)));
    row->InitWithData(maximum, start, _transportTax);
  }
  SetTransportInfoShow();
}

void TransportView::BeforeOpen() {
  // Requests can each fit and still pass the capacity together. The first call keeps food and
  // takes the excess from the other rows.
  for (UIResChooseItem* row : Rows()) AdjustResChooseNum(row->Tag);
}

void TransportView::SetTransportInfoShow() {
  int64_t gross = 0;
  int64_t tax = 0;
  for (const UIResChooseItem* row : Rows()) {
    gross += row->Number();
    tax += row->TaxNumber();
  }
  UI->taxNumberLabel.SetText(TaxText(Saturate<int>(tax)));
  // The amount shown never passes the capacity, and the button stays off until at least 1 would
  // arrive.
  _currentSupply = Saturate<int>(std::clamp<int64_t>(gross - tax, 0, _supplyCapacity));
  UI->supplyCurLabel.SetText(GameUtils::FormatThousandNumber(_currentSupply));
  UI->supplyLimitLabel.SetText(GameUtils::FormatThousandNumber(_supplyCapacity));
  const bool sendable = _currentSupply >= 1 && _currentSupply <= _supplyCapacity;
  UI->transportButton.SetEnabled(sendable);
}

void TransportView::AdjustResChooseNum(const std::string& keep) {
  int64_t total = 0;
  int64_t others = 0;
  for (const UIResChooseItem* row : Rows()) {
    total += row->Number() - row->TaxNumber();
    // Summed before a row changes, so the shares below are parts of one fixed gross sum.
    if (!keep.empty() && row->Tag != keep) others += row->Number();
  }
  const int64_t excess = total - _supplyCapacity;
  if (excess >= 1 && !keep.empty()) {
    // The excess is in arriving goods but is taken from gross amounts. With a capacity of 80,000,
    // a tax of 20 and 60,000 food kept beside 40,000 wood and 20,000 rock, 96,000 would arrive,
    // 16,000 too many, so 20,000 gross must go.
    const int grossExcess = BeforeTax(excess, _transportTax);
    for (UIResChooseItem* row : Rows()) {
      if (others == 0) {
        // Nothing else to take from: the row that was moved gives way itself.
        if (row->Tag == keep) row->SetNumber(row->Number() - grossExcess);
      } else if (row->Tag != keep) {
        const float share = static_cast<float>(grossExcess) * static_cast<float>(row->Number()) /
                            static_cast<float>(others);
        // Rows give way in proportion to their amounts, rounded up so that the parts cover the
        // whole excess. In that case wood loses 13,334 and rock 6,667, leaving 26,666 and 13,333.
        row->SetNumber(row->Number() - CeilToInt(share));
      }
    }
  }
  SetTransportInfoShow();
}

void TransportView::SetFullOrClear(bool full) {
  const auto rows = Rows();
  // Here -1 marks a row not yet given an amount; 0 could not, since it is the right amount for a
  // row without stock.
  std::vector<int64_t> assigned(rows.size(), -1);
  if (full) {
    int count = 0;
    int64_t sum = 0;
    while (count < std::ssize(rows)) {
      // Splits the limit evenly and passes on what a row cannot use. With a limit of 100,000 and
      // maxima of 10,000, 50,000, 50,000, 50,000 and 5,000 the share is 20,000; the first and last
      // take their maxima, and the next share is 85,000 / 3 = 28,333.
      const int64_t share = (eachTransportLimit - sum) / (std::ssize(rows) - count);
      bool any = false;
      for (size_t i = 0; i < rows.size(); ++i) {
        if (assigned[i] >= 0 || static_cast<int>(rows[i]->MaxNumber()) > share) continue;
        assigned[i] = static_cast<int>(rows[i]->MaxNumber());
        sum += assigned[i];
        ++count;
        any = true;
      }
      if (any) continue;
      // No remaining maximum fits within the share, so these rows take the share itself. The
      // example adds up to 99,999: whole-number division rounds down and so stays within the
      // limit.
      for (int64_t& amount : assigned) {
        if (amount < 0) amount = share;
      }
      break;
    }
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->SetFullSelect(full ? Saturate<int>(assigned[i]) : 0);
  }
  SetTransportInfoShow();
}

void TransportView::SetTargetUserInfo() {
  const auto& card = _targetUserInfo;
  if (!card) return;
  UI->userIcon.InitWithUserRole(*card);
  UI->unionPosIcon.InitWithUnionPos(card->unionPos, card->unionOfficer);
  UI->userName.SetText(toolkit::EscapeMarkup(card->userName));
  const float distance = GameUtils::CalcLineLength(Data::City()->xy, card->xy);
  // The time is rounded up and the speed worked back from it. At a distance of 0 the speed is 0
  // too, and the two guards avoid dividing by zero.
  const float baseTime = std::ceil(distance * Config::Constants().TransportTimeRate);
  const float baseSpeed = baseTime > 0 ? distance / baseTime : 0;
  const auto& buffs = Config::BuffIds();
  const float buffed = CommonBuff::ValueWithBuff(
      baseSpeed,
      {buffs.MarchSpeedRateId, buffs.MarchSpeedReduceRateId, buffs.TransportSpeedRateId});
  // The gain over the base speed: 2.0 raised to 2.5 gives 25. The label is hidden when the buffs
  // add nothing or slow the march.
  const float percent = baseSpeed > 0 ? (buffed / baseSpeed - 1) * 100 : 0;
  UI->buffValueLabel.SetVisible(percent > 0);
  if (percent > 0) {
    UI->buffValueLabel.SetText(
        LocaleText(LocaleKey::Transport_speedup,
                   GameUtils::FormatPercent(std::to_string(RoundToInt(percent)))));
  }
  UI->transportButton.SetText(GameUtils::FormatLeftTime(TroopsCommon::CalcTroopsMarchTime(
      {}, TroopsCommon::Task::TASK_TRANSPORT, distance, "", "", false, MAP_TYPE::BLANK)));
}

void TransportView::Send() {
  // Must keep the order of kNames, since a row's position there picks its key.
  static constexpr std::array kSent = {kSentFood, kSentWood, kSentRock, kSentIron, kSentCrystal};
  Params bag{{kTargetUid, targetUid}};
  for (const UIResChooseItem* row : Rows()) {
    const auto at = std::ranges::find(kNames, row->Tag) - kNames.begin();
    if (at < std::ssize(kSent)) bag.Set(kSent[at], row->Number());
  }
  SendCommand(CommandType::TRANSPORT, bag);
}

void TransportView::Handle() {
  UI->transportButton.onClick.Set(this, [this] {
    MusicUtils::PlaySound("start_atroop");
    Send();
  });
  UI->clearButton.onClick.Set(this, [this] { SetFullOrClear(false); });
  UI->fullButton.onClick.Set(this, [this] { SetFullOrClear(true); });
  UI->taxIcon.onClick.Set(this, [this] { Popup(PopupKey::Transport_taxTip, UI->taxIcon); });
  UI->transportIcon.onClick.Set(this,
                                [this] { Popup(PopupKey::Transport_capacity, UI->transportIcon); });
}

}  // namespace torvane::union_

/*
 * Fills the soldier rows, keeps their numbers within the troop limit and derives the march totals
 * from them. The rows themselves hold the chosen numbers: counts or, while isPersent is true,
 * percents of maxTroopsNum_. AutoSelectSoldiers picks a filling rule by selectType_; the rules
 * expect cleared rows, since a row is often given what the others leave. AdjustLimitSoldierNum
 * then updates carry and march time and sets the selection page from what is really chosen.
 * MaxTroopsNumber has to run before rows are filled.
 */
#include "military/march_view.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "military/param_keys.h"
#include "proto/rally.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/world_checks.h"

namespace torvane::military {
namespace {

using Task = TroopsCommon::Task;

constexpr float kSoldierLayoutWidening = 282;

// The pairs of a soldier text; a pair without an id is skipped.
std::map<std::string, int> SoldierCounts(std::string_view soldiers) {
  // Reads text such as "a,200,b,50,". The loop bound drops a last part without a partner, such as
  // the one after a trailing comma. A repeated id keeps its last count, and a count that doesn't
  // parse becomes 0.
  std::map<std::string, int> counts;
  const auto parts = Split(soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() || parts[i + 1].empty()) continue;
    counts[parts[i]] = ParseInt(parts[i + 1]).value_or(0);
  }
  return counts;
}

const std::string& SoldierType(const std::string& sid) {
  // Static, because a reference is returned and an unknown soldier still needs a string that lives
  // on.
  static const std::string none;
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Type : none;
}

constexpr const char* kSoldierTypes[] = {"infantry", "cavalry", "master", "siege"};

}  // namespace

void MarchView::BuildSoldierList() {
  soldierList_.clear();
  for (const auto& soldier : Data::Soldiers()) {
    if (soldier->count > 0) soldierList_.push_back(soldier);
  }
  std::ranges::stable_sort(soldierList_, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(soldierList_.size());
  UI->empty.Select(soldierList_.empty() ? "noSoldier" : "normal");
}

std::vector<UITroopItem*> MarchView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

void MarchView::RenderSoldierListItem(int index, UITroopItem& item) {
  if (index >= std::ssize(soldierList_)) return;
  const float widening = UI->type.Is("soldier") ? kSoldierLayoutWidening : 0;
  const bool percent = UI->isPersent.Is("true");
  if (percent) {
    item.InitWithPercent(this, soldierList_[index], maxTroopsNum_, widening);
  } else {
    item.Init(this, soldierList_[index], maxTroopsNum_, widening);
  }
  int number = 0;
  // passPercent_ holds the numbers from before the last mode switch, in the unit of the mode that
  // was left. With a limit of 1000, 250 soldiers become 25 percent, and 25 percent become 250
  // soldiers; both ways round down. Without a limit the rows start at 0, which also avoids a
  // division by zero.
  if (!passPercent_.empty() && maxTroopsNum_ > 0) {
    const auto found = passPercent_.find(item.sid);
    const int p = found == passPercent_.end() ? 0 : found->second;
    number = percent ? static_cast<int>(std::floor(static_cast<float>(p) /
                                                   static_cast<float>(maxTroopsNum_) * 100.0f))
                     : static_cast<int>(int64_t{p} * maxTroopsNum_ / 100);
  }
  item.SetNumber(number, false);
}

// Sums the rows except the one named; an empty id leaves none out. In percent mode the number is
// rounded down row by row: 33, 33 and 34 percent of 150 give 49, 49 and 51, so 149.
// AppendSoldierStr rounds the same way, and the two must agree for the label to match the troops
// sent.
MarchView::Totals MarchView::AlreadySelectSoldierParams(const std::string& exceptSid) const {
  Totals totals;
  const bool percent = UI->isPersent.Is("true");
  for (const auto* item : SoldierItems()) {
    if (!exceptSid.empty() && item->sid == exceptSid) continue;
    const int n = item->Number();
    const auto row = Config::SoldierHash().Find(item->sid);
    const float carry = row ? row->Carry : 0;
    if (!percent) {
      totals.number += n;
      totals.carry += carry * static_cast<float>(n);
    } else {
      totals.number += static_cast<int>(int64_t{n} * maxTroopsNum_ / 100);
      totals.carry += carry * static_cast<float>(n) * static_cast<float>(maxTroopsNum_) / 100.0f;
      totals.percentNumber += n;
    }
  }
  return totals;
}

std::string MarchView::AppendSoldierStr() const {
  std::string text;
  const bool percent = UI->isPersent.Is("true");
  for (const auto* item : SoldierItems()) {
    const int n = item->Number();
    if (n <= 0) continue;
    const int sent = percent ? static_cast<int>(int64_t{n} * maxTroopsNum_ / 100) : n;
    text += item->sid + "," + std::to_string(sent) + ",";
  }
  return text;
}

void MarchView::UpdateTroopsAndCarry() {
  const auto totals = AlreadySelectSoldierParams("");
  UI->leadSoldierLabel.SetText(UIUitls::OfLimit(totals.number, maxTroopsNum_));
  const std::string heroes = HeroCommon::HeroIdMerge(heroIds_);
  int weight = MilitaryBuff::ArmyWeight(heroes, static_cast<int64_t>(std::ceil(totals.carry)),
                                        troopTask_ == Task::TASK_ATTACK_CITY);
  if (UI->task.Is("collect") && gatherResId_ == Config::ResourceIds().DiamondId) {
    // With a rate of 4, a weight of 1000 reads as 250 diamonds. The max keeps a zero rate from
    // dividing.
    weight /= std::max(1, Config::Constants().DiamondCarryRate);
  }
  UI->carryLabel.SetText(GameUtils::FormatThousandNumber(weight));
  if (UI->task.Is("collect")) {
    UI->resNumberLabel.SetText(GameUtils::FormatThousandNumber(mineResNumber_));
  }
  const std::string soldiers = AppendSoldierStr();
  const auto city = Data::City();
  const float distance = TroopsCommon::CalcMarchingDistance(targetMapType_, city->xy, targetXy_);
  marchTime_ = soldiers.empty()
                   ? 0
                   : TroopsCommon::CalcTroopsMarchTime(heroIds_, troopTask_, distance, soldiers,
                                                       rallyTimeId_, false, targetMapType_);
  auto& button = JoiningRally() ? UI->btnMarch1 : UI->btnMarch;
  button.label.SetText(GameUtils::FormatLeftTime(marchTime_));
}

// How many of this soldier it takes to carry the rest of the mine. With a need of 1000, 400
// carried by the other rows and 7 per soldier, 600 / 7 rounds up to 86. The result can be negative
// once the others carry more than enough, so the caller raises it to 0.
int MarchView::CarryCap(const UITroopItem& item) const {
  const std::string heroes = HeroCommon::HeroIdMerge(heroIds_);
  float need = std::ceil(CommonBuff::OriginValueWithBuffOutBattle(
      heroes, static_cast<float>(mineResNumber_), {Config::BuffIds().ArmyWeightRateId}));
  if (gatherResId_ == Config::ResourceIds().DiamondId) {
    need *= static_cast<float>(Config::Constants().DiamondCarryRate);
  }
  const auto row = Config::SoldierHash().Find(item.sid);
  const float carry = row && row->Carry > 0 ? row->Carry : 1;
  return static_cast<int>(std::ceil((need - AlreadySelectSoldierParams(item.sid).carry) / carry));
}

// Each row in turn is offered what the others leave of the limit, so the order decides which
// soldiers march; backward starts from the end of the sorted list. The carry cap applies just to
// gathering with a known amount in the mine, where it stops adding soldiers once the load is
// covered.
void MarchView::SetTroopsNumber(bool backward, bool carryCap) {
  auto items = SoldierItems();
  if (backward) std::ranges::reverse(items);
  const bool capped = carryCap && troopTask_ == Task::TASK_COLLECT && mineResNumber_ >= 1;
  for (auto* item : items) {
    int v = maxTroopsNum_ - AlreadySelectSoldierParams(item->sid).number;
    if (capped) v = std::min(v, std::max(0, CarryCap(*item)));
    item->SetNumber(v, false);
  }
}

void MarchView::CannotCopy() {
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
  toolkit::Timers::Add(
      0.1f, 1,
      {this, [] { PlainTips(LocaleText(LocaleKey::MarchNew_noSoldierFit), TIPSICON::ALERT); }});
}

// Copies the rally's army by soldier type, so other soldiers of the same type can stand in. The
// factor a is the smallest ratio of own to rally soldiers over the types the rally uses. Rally 100
// infantry and 50 cavalry, own 300 and 100: the ratios are 3 and 2, so a is 2 and the aim is 200
// and 100. A limit of 150 scales this by 0.5 to 100 and 50.
void MarchView::SetTroopsNumber5() {
  if (!rallyTaskData_) return CannotCopy();
  const auto wanted = SoldierCounts(rallyTaskData_->soldiers);
  std::map<std::string, int64_t> rally, own;
  for (const auto& [sid, count] : wanted) rally[SoldierType(sid)] += count;
  const auto items = SoldierItems();
  for (const auto* item : items) own[SoldierType(item->sid)] += item->Count();
  float a = std::numeric_limits<float>::max();
  bool found = false;
  for (const char* type : kSoldierTypes) {
    const int64_t t = rally[type];
    if (t >= 1 && own[type] <= 0) return CannotCopy();
    if (t == 0) continue;
    const float r = static_cast<float>(own[type]) / static_cast<float>(t);
    if (r < a) {
      a = r;
      found = true;
    }
  }
  if (!found) return CannotCopy();
  int64_t sum = 0;
  for (const char* type : kSoldierTypes) {
    sum += static_cast<int64_t>(std::floor(a * static_cast<float>(rally[type])));
  }
  std::map<std::string, int64_t> targets;
  const float k =
      sum > maxTroopsNum_ ? static_cast<float>(maxTroopsNum_) / static_cast<float>(sum) : 1.0f;
  for (const auto& [sid, count] : wanted) {
    const float share = a * static_cast<float>(count);
    targets[SoldierType(sid)] +=
        static_cast<int64_t>(std::floor(sum > maxTroopsNum_ ? k * share : share));
  }
  for (auto* item : items) {
    const auto target = targets.find(SoldierType(item->sid));
    if (target == targets.end()) {
      item->SetNumber(0, false);
      continue;
    }
    // Rows of one type draw on a shared target in list order until it is used up.
    const int take = static_cast<int>(std::min<int64_t>(item->Count(), target->second));
    item->SetNumber(take, false);
    target->second -= take;
  }
}

// Copies the rally's army soldier by soldier, without substitutes. Each id in the text needs a row
// here and a count above 0, or the copy is given up. Factor and scaling work as in
// SetTroopsNumber5, but per id.
void MarchView::SetTroopsNumber6() {
  if (!rallyTaskData_) return CannotCopy();
  const auto wanted = SoldierCounts(rallyTaskData_->soldiers);
  const auto items = SoldierItems();
  int matched = 0;
  float d = std::numeric_limits<float>::max();
  for (const auto* item : items) {
    const auto found = wanted.find(item->sid);
    if (found == wanted.end() || found->second <= 0) continue;
    ++matched;
    d = std::min(d, static_cast<float>(item->Count()) / static_cast<float>(found->second));
  }
  if (matched < std::ssize(wanted) || d == std::numeric_limits<float>::max()) return CannotCopy();
  int64_t sum = 0;
  for (const auto& [sid, count] : wanted) {
    sum += static_cast<int64_t>(std::floor(d * static_cast<float>(count)));
  }
  for (auto* item : items) {
    const auto found = wanted.find(item->sid);
    if (found == wanted.end()) {
      item->SetNumber(0, false);
      continue;
    }
    const float share = d * static_cast<float>(found->second);
    const float scaled = sum > maxTroopsNum_
                             ? static_cast<float>(maxTroopsNum_) / static_cast<float>(sum) * share
                             : share;
    item->SetNumber(static_cast<int>(std::floor(scaled)), false);
  }
}

void MarchView::SetTroopsNumber8() {
  for (auto* item : SoldierItems()) {
    item->SetNumber(100 - AlreadySelectSoldierParams(item->sid).percentNumber, false);
  }
}

void MarchView::AutoSelectSoldiers() {
  // Choices 1 to 4 combine two switches: 2 and 4 start from the end of the list, 1 and 2 heed the
  // mine's amount. Choice 7, the plain count mode, has no case and falls to the default, which is
  // also what a screen without a panel uses.
  if (tecSelectType_ != 0) {
    switch (selectType_) {
      case 1:
      case 2:
      case 3:
      case 4:
        SetTroopsNumber(selectType_ == 2 || selectType_ == 4, selectType_ <= 2);
        break;
      case 5:
        SetTroopsNumber5();
        break;
      case 6:
        SetTroopsNumber6();
        break;
      case 8:
        SetTroopsNumber8();
        break;
      default:
        SetTroopsNumber(false, true);
        break;
    }
  } else {
    SetTroopsNumber(false, true);
  }
  UpdateTroopsAndCarry();
  SetSelectionPageTrue();
}

void MarchView::ClearTroopsNumber() {
  for (auto* item : SoldierItems()) item->SetNumber(0, false);
}

void MarchView::SetSelectionPageTrue() {
  UI->selection.Select("true");
  isCanClear_ = true;
  UI->quickChooseButton3.SetText(LocaleText(LocaleKey::Common_cancelSelect));
}

// The label names the rule the next press will use. In panel 2 a choice other than 5 or 6 belongs
// to quickChooseButton4; where no choice fits, the general text stands in.
void MarchView::SetSelectionPageFalse() {
  UI->selection.Select("false");
  isCanClear_ = false;
  std::string label;
  if (tecSelectType_ == 2) {
    label = selectType_ == 5   ? UI->btnHelpSoldierHigh.GetText()
            : selectType_ == 6 ? UI->btnHelpSoldierLow.GetText()
                               : UI->quickChooseButton4.GetText();
  } else if (tecSelectType_ == 1 && selectType_ >= 1 && selectType_ <= 4) {
    toolkit::Button* buttons[] = {&UI->btnResResHigh, &UI->btnResResLow, &UI->btnResSoldierHigh,
                                  &UI->btnResSoldierLow};
    label = buttons[selectType_ - 1]->GetText();
  }
  if (label.empty()) label = UI->quickChooseText;
  UI->quickChooseButton3.SetText(label);
}

// The page is read before the rows are cleared, as it tells whether this press chooses or cancels.
// AdjustLimitSoldierNum has the last word: if the rule found no soldiers, it turns the page back
// to unchosen.
void MarchView::QuickChoose() {
  const bool wasChosen = UI->selection.Is("true");
  ClearTroopsNumber();
  if (!wasChosen) {
    AutoSelectSoldiers();
  } else {
    UpdateTroopsAndCarry();
    SetSelectionPageFalse();
  }
  AdjustLimitSoldierNum("");
}

void MarchView::ToggleClear() {
  const bool wasChosen = isCanClear_;
  ClearTroopsNumber();
  if (wasChosen) {
    UpdateTroopsAndCarry();
    ClosePanel();
    SetSelectionPageFalse();
  } else {
    AutoSelectSoldiers();
    ClosePanel();
    SetSelectionPageTrue();
  }
  AdjustLimitSoldierNum("");
}

void MarchView::ClosePanel() { UI->tecSelectType.SelectIndex(0); }

void MarchView::ChooseInPanel(int choice) {
  selectType_ = choice;
  StoreChoice(choice);
  ClearTroopsNumber();
  AutoSelectSoldiers();
  ClosePanel();
  SetSelectionPageTrue();
  AdjustLimitSoldierNum("");
}

void MarchView::SwitchMode(bool percent) {
  if (UI->isPersent.Is(percent ? "true" : "false")) {
    ClosePanel();
    return SetSelectionPageTrue();
  }
  // The old numbers must be saved before isPersent flips and the rows are rendered anew, because
  // the renderer converts them according to the new mode.
  passPercent_.clear();
  for (const auto* item : SoldierItems()) passPercent_[item->sid] = item->Number();
  UI->isPersent.Select(percent ? "true" : "false");
  UI->soldierList.SetNumItems(soldierList_.size());
  selectType_ = percent ? 8 : 7;
  StoreChoice(selectType_);
  ClosePanel();
  AdjustLimitSoldierNum("");
}

// Keeps the sum within the limit after the row of currentSid changed. With a limit of 1000 and 700
// in the other rows, a change to 400 is cut to 300; a change to 200 leaves 100 free, so each other
// row may grow by 100. Callers that set many rows pass an empty id, which skips this and just
// refreshes the totals and the page.
void MarchView::AdjustLimitSoldierNum(const std::string& currentSid) {
  const auto items = SoldierItems();
  int total = 0, others = 0;
  UITroopItem* current = nullptr;
  for (auto* item : items) {
    total += item->Number();
    if (item->sid == currentSid) {
      current = item;
    } else {
      others += item->Number();
    }
  }
  if (current) {
    const int limit = UI->isPersent.Is("true") ? 100 : maxTroopsNum_;
    if (current->Number() > limit - others) {
      current->SetNumber(limit - others, true);
      total = limit;
    } else {
      for (auto* item : items) {
        if (item != current) item->SetLimit(item->Number() + limit - total);
      }
    }
  }
  UpdateTroopsAndCarry();
  // A small percent can round down to 0 soldiers; percentNumber makes it count as chosen all the
  // same.
  if (AlreadySelectSoldierParams("").number + AlreadySelectSoldierParams("").percentNumber >= 1) {
    SetSelectionPageTrue();
  } else {
    SetSelectionPageFalse();
  }
}

void MarchView::SetSelectSoldiers(const std::string& soldiers) {
  if (UI->isPersent.Is("true")) return;
  ClearTroopsNumber();
  const auto wanted = SoldierCounts(soldiers);
  for (auto* item : SoldierItems()) {
    item->SetMaxNumber(maxTroopsNum_);
    const auto found = wanted.find(item->sid);
    const int want = found == wanted.end() ? 0 : found->second;
    // Rows fill in list order, so when the limit is too low for the text, the later rows get less.
    item->SetNumber(std::min(maxTroopsNum_ - AlreadySelectSoldierParams(item->sid).number, want),
                    false);
  }
}

void MarchView::PlaySoldierEffect() {
  for (const int64_t id : UI->chooseCom.SelectHeroIds()) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    const auto& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* item : SoldierItems()) {
      if (SoldierType(item->sid) == trait) item->t0.Play();
    }
  }
}

// The heroes set the base limit, and the target may lower it: heroes leading 5000 into a rally
// with room for 1200 leave 1200. The rows are not touched here, so ChangeHero refits them
// afterwards.
void MarchView::MaxTroopsNumber(const HeroIds& shown) {
  int limit = TroopsCommon::MaxLeadTroopsNum(shown, troopTask_, "", targetMapType_);
  if (JoiningRally()) limit = std::min(limit, rallyLeftTroopsNum_);
  if (troopTask_ == Task::TASK_REINFORCE) limit = std::min(limit, targetLeftReinforce_);
  maxTroopsNum_ = limit;
  if (UI->leadSoldierLabel.IsVisible()) {
    UI->leadSoldierLabel.SetText(
        UIUitls::OfLimit(AlreadySelectSoldierParams("").number, maxTroopsNum_));
  }
}

}  // namespace torvane::military

/*
 * Draws the list of saved formations and runs the editor of one. The editor reads the saved
 * heroes, dragon and soldier counts in BeforeData, builds its lists and places in SetData, and
 * writes the counts into the rows in AfterData, as the rows have to exist first. The chooser
 * returns its picks through ChangeHero and ChangeDragon, and a changed soldier count comes in
 * through AdjustLimitSoldierNum. The rows hold the live counts; Save reads them back, adds the
 * picks and sends everything as one command.
 */
#include "military/formation_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "data/local_data.h"
#include "dragon/require_item.h"
#include "military/march_view.h"
#include "military/param_keys.h"
#include "rules/academy_common.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/troops_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::military {
namespace {

// The same three keys are declared in formation_controller.cpp. Name and type have to agree there,
// as the bag filled by Save is read with them.
inline constexpr ParamKey<int64_t> kSaverId{"saverId"};
inline constexpr ParamKey<bool> kHeroCheck{"heroCheck"};
inline constexpr ParamKey<bool> kDragonCheck{"dragonCheck"};
constexpr int kNameLength = 5;

// The leader is matched by hid, not by the id that the hero places hold.
bool IsLordHero(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

}  // namespace

// The list.

void UIBattalionSaverItem::InitBattalionData(const Ptr<proto::BattalionSaver>& saver, int index) {
  // A slot without a name shows its number counted from one, so index 0 ends in 1. A name typed by
  // the player is escaped, so that markup characters in it appear as plain text.
  title.SetText(saver->name.empty()
                    ? LocaleText(LocaleKey::March_formation) + std::to_string(index + 1)
                    : toolkit::EscapeMarkup(saver->name));
  int army = 0;
  for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(saver->soldiers)) army += count;
  armyText.SetText(GameUtils::FormatThousandNumber(army));
  // Only the id is captured, not the saver, so a click does not depend on the record this row was
  // drawn from.
  const int64_t id = saver->id;
  setButton.onClick.Set(this, [id] { OpenFull(ViewId::FormationSetView, {{kSaverId, id}}); });
  // The dialog is told which command to send. The slot's id travels in the nested Params, where
  // SetBattalionSaverName looks for it.
  renameButton.onClick.Set(this, [id, name = saver->name] {
    OpenWindow(ViewId::ChangeNameView, {{kName, name},
                                        {kCommandType, CommandType::SET_BATTALION_SAVER_NAME},
                                        {kMinLength, 1},
                                        {kMaxLength, kNameLength},
                                        {kSendParams, Params{{kSaverId, id}}}});
  });
}

void BattalionSaverView::BeforeData() {
  UI->preTalentList.SetRenderer<UIBattalionSaverItem>(
      this, [](int index, UIBattalionSaverItem& row) {
        const auto& savers = Data::BattalionSavers();
        // The savers are read afresh for each row, so the index is checked against the list as it
        // is now, not as it was when the row count was set.
        if (index < std::ssize(savers)) row.InitBattalionData(savers[index], index);
      });
}

void BattalionSaverView::SetData() {
  SetBattalionSaverCount();
  InitListData();
}

// Shows the hint and the button to the research as long as its last row gives more than the level
// reached. Rows count from 0 and levels from 1: at level 2 with effects 1, 2 and 3, row 1 gives 2,
// the top is 3, and the hint stays. At level 0 the current effect is 0.
void BattalionSaverView::SetBattalionSaverCount() {
  const std::string& tid = Config::TechnologyIds().BattalionSaverId;
  const int level = AcademyCommon::GetTechnologyLevel(tid);
  const auto& rows = Config::TechnologyUpgradeHashList()[tid];
  // A missing row or a row without an effect counts as 0, so an empty table gives 0 against 0 and
  // hides the hint.
  const auto value = [&rows](int index) {
    const auto row = rows.Find(index);
    return row && row->EffectValue ? *row->EffectValue : 0.0f;
  };
  const float top = rows.size() > 0 ? value(static_cast<int>(rows.size()) - 1) : 0;
  const float current = level > 0 ? value(level - 1) : 0;
  const bool more = current < top;
  UI->tips.SetVisible(more);
  UI->gotoButton.SetVisible(more);
  UI->listSizeControl.SelectIndex(more ? 0 : 1);
}

void BattalionSaverView::InitListData() {
  UI->preTalentList.SetNumItems(Data::BattalionSavers().size());
}

void BattalionSaverView::Handle() {
  UI->gotoButton.onClick.Set(this, [] {
    const std::string& tid = Config::TechnologyIds().BattalionSaverId;
    const std::string type = AcademyCommon::FindTechnologyType(tid);
    // Without a type there is no tree to open, and the click does nothing.
    if (type.empty()) return;
    UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, tid}});
  });
}

std::vector<DataType> BattalionSaverView::DataInterests() const {
  using enum DataType;
  return {TECHNOLOGYS, BATTALION_SAVERS};
}

// The two parts refresh separately: research moves only the hint, changed savers only redraw the
// rows.
void BattalionSaverView::HandleDataChange(DataType type) {
  if (type == DataType::TECHNOLOGYS) {
    return RegisterDataHandler({this, &BattalionSaverView::SetBattalionSaverCount});
  }
  if (type == DataType::BATTALION_SAVERS) {
    RegisterDataHandler({this, &BattalionSaverView::InitListData});
  }
}

// The editor.

std::vector<UIHeroAloneNameItem*> FormationSetView::Slots() const {
  // The layout has exactly three places, whatever the maximum number of heroes is; ShowHeroes
  // fills them by index.
  return {&UI->heroItem1, &UI->heroItem2, &UI->heroItem3};
}

void FormationSetView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params bag = HandOn();
    int64_t saverId = Read(kSaverId);
  };
  const auto args = ReadArgs<Args>();
  params_ = args.bag;
  saverId_ = args.saverId;
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  // The length stays at maxHeroNumber_ from here on, with 0 for an empty place. ChangeHero writes
  // by index and relies on it.
  heroIds_.assign(maxHeroNumber_, 0);
  if (const auto saver = Data::BattalionSaverById(saverId_)) {
    const auto ids = HeroCommon::HeroIdBatchs(std::string_view(saver->heroId));
    // A saved list longer than the maximum is cut, and a shorter one leaves zeros: with a maximum
    // of 3, saved heroes 7 and 9 give 7, 9, 0.
    for (size_t i = 0; i < ids.size() && static_cast<int>(i) < maxHeroNumber_; ++i) {
      heroIds_[i] = ids[i];
    }
    dragonId_ = saver->dragonId;
    for (const auto& [sid, count] : TroopsCommon::ParseSoldiers(saver->soldiers)) {
      if (!sid.empty()) soldierDict_[sid] = count;
    }
  }
  // The ticks are stored locally, so they count only if the last save was made by this same user;
  // otherwise both start cleared.
  saverCheck_ = LocalData::LocalUid.Get() == Data::User()->uid
                    ? LocalData::GetBattalionSaverValue(saverId_)
                    : 0;
  // Undoes the packing of SetBattalionSaver: 10 ticks the heroes only, 1 the dragon only, 11 both.
  UI->heroCheckBtn.SetSelected(saverCheck_ > 9);
  UI->dragonCheckBtn.SetSelected(saverCheck_ % 10 > 0);
  UI->soldierList.SetRenderer<UITroopItem>(this, [this](int index, UITroopItem& row) {
    if (index >= std::ssize(soldierList_)) return;
    row.Init(this, soldierList_[index], MaxTroopsNumber());
    // A row starts at zero each time it is drawn. AfterData then enters the saved counts, and
    // RefreshSoldiers the ones chosen so far.
    row.SetNumber(0, false);
  });
}

void FormationSetView::SetData() {
  BuildHeroList();
  ShowHeroes(heroIds_);
  BuildDragonList();
  ShowDragon(dragonId_);
  BuildSoldierList();
}

void FormationSetView::BuildHeroList() {
  // A copy is sorted, so the order in Data stays as it was. Idle heroes come first, and the march
  // comparison decides within each of the two groups.
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList_, [](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(TroopsCommon::Task::TASK_TRANSPORT, a, b);
  });
}

void FormationSetView::BuildDragonList() {
  freeDragonList_.assign(Data::Dragons().begin(), Data::Dragons().end());
  // Only idleness is compared; the stable sort keeps the dragons of each group in the order Data
  // has them.
  std::ranges::stable_sort(freeDragonList_, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

void FormationSetView::BuildSoldierList() {
  soldierList_.clear();
  for (const auto& soldier : Data::Soldiers()) {
    // Kinds with no soldiers left get no row, so they can be neither counted nor saved.
    if (soldier->count > 0) soldierList_.push_back(soldier);
  }
  std::ranges::stable_sort(soldierList_, CustomDataSoldierCompare);
  UI->soldierList.SetNumItems(soldierList_.size());
  UI->empty.Select(soldierList_.empty() ? "true" : "false");
}

// Draws the heroes it is given without touching heroIds_, which lets the chooser preview a pick
// through SetTempHeros. A list shorter than the places leaves the rest empty.
void FormationSetView::ShowHeroes(const HeroIds& heroIds) {
  const auto slots = Slots();
  for (int i = 0; i < std::ssize(slots); ++i) {
    auto& slot = *slots[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    const auto hero = id > 0 ? Data::HeroById(id) : nullptr;
    if (!hero) {
      slot.InitEmpty(true);
      // With 2 open places of 3, indexes 0 and 1 invite a pick and index 2 shows the lock.
      slot.selectTip.SetVisible(i < currHeroMarchNumber_);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber_);
      continue;
    }
    slot.InitWithId(id, "", true);
    slot.SetHeroAttrShow(true);
    slot.SetTitleVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    const bool away = hero->state == proto::Hero::HeroState::STATE_EXPEDITION;
    // The leader mark goes before the expedition mark: a leader who is away shows as leader, but
    // the icon is still greyed.
    slot.AloneItem().SetHState(IsLordHero(*hero) ? "leader" : away ? "expedition" : "none");
    slot.AloneItem().icon.SetGrayed(away);
  }
}

// A negative id shows the chosen dragon again, 0 an empty place, and a positive id that dragon.
// The choice in dragonId_ is left alone, so a preview can be taken back.
void FormationSetView::ShowDragon(int64_t dragonId) {
  if (dragonId < 0) dragonId = dragonId_;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  const auto dragon = dragonId >= 1 ? Data::DragonById(dragonId) : nullptr;
  if (!dragon) {
    // An empty place invites a pick only if the player has a dragon at all; otherwise it shows as
    // locked.
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty();
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId);
  UI->dragonIcon.SetTitleVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  const bool away = dragon->state == proto::Dragon::DragonState::STATE_EXPEDITION;
  UI->dragonIcon.AloneItem().SetIsExpedition(away);
  UI->dragonIcon.AloneItem().SetGrayed(away);
  talentId_ = Config::DragonHash()[dragon->gid]->Talent;
  shownDragonId_ = dragonId;
  UI->dragonTalentIcon.InitWithDragonTalent(talentId_);
}

// Needs the rows that BuildSoldierList made. A kind missing from the saved counts is set to 0,
// while a saved kind with no row is passed over, so neither the totals nor the next save include
// it.
void FormationSetView::AfterData() {
  if (!soldierDict_.empty()) {
    for (auto* row : SoldierItems()) {
      const auto found = soldierDict_.find(row->sid);
      row->SetNumber(found == soldierDict_.end() ? 0 : found->second, false);
    }
  }
  UpdateTroopsAndCarry();
}

void FormationSetView::Handle() {
  SoftenTitleStrokes(nullptr, UI->chooseCom.sureButton);
  // The chooser gets the controller that shows it and the places it serves; its results come back
  // through the PickerHost methods of this view.
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = Slots(),
                                  .dragonSlot = &UI->dragonIcon,
                                  .dragonControl = &UI->dragonControl});
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // The clear button lies on the dragon's place, which is bound to the chooser. Without this the
    // click would go on to that place as well.
    event.StopPropagation();
    dragonId_ = 0;
    ShowDragon(0);
  });
  UI->saveButton.onClick.Set(this, &FormationSetView::Save);
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->carryIcon.onClick.Set(this, [this] { PopupV(PopupKey::MarchCarry_tips, UI->carryIcon); });
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    if (talentId_.empty()) return;
    // The talent of the place as shown, at the level of the dragon shown: also while the picker
    // only previews a dragon there, before any is chosen.
    auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
    pop.Init(talentId_, shownDragonId_);
    PopupV(pop, UI->dragonTalentIcon);
  });
}

void FormationSetView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  // Copies up to the fixed length and pads with zeros, so heroes dropped from the new pick do not
  // linger in later places.
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  ShowHeroes(heroIds_);
  // The limit follows from the heroes, so it is read only after heroIds_ is written. New heroes
  // may lead fewer soldiers than are already counted, hence the rows are fitted before the totals
  // are redrawn.
  const int limit = MaxTroopsNumber();
  FitRowsToLimit(SoldierItems(), limit);
  UpdateTroopsAndCarry();
}

// A negative id becomes 0, no dragon. Limit and carry are not recomputed, as their calculations
// are handed the heroes and the counts but no dragon.
void FormationSetView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  dragonId_ = std::max<int64_t>(0, dragonId);
  ShowDragon(dragonId_);
}

// For each chosen hero, plays the effect on the rows whose soldier type matches the hero's trait.
// Places without a hero are passed over.
void FormationSetView::PlaySoldierEffect() {
  for (const int64_t id : heroIds_) {
    const auto hero = Data::HeroById(id);
    if (!hero) continue;
    const auto& trait = Config::HeroHash()[hero->hid]->SoliderTrait;
    for (auto* row : SoldierItems()) {
      const auto soldier = Config::SoldierHash().Find(row->sid);
      if (soldier && soldier->Type == trait) row->t0.Play();
    }
  }
}

// Worked out anew from heroIds_ at each call, so it is current as soon as the heroes change. The
// task is the one BuildHeroList sorts by.
int FormationSetView::MaxTroopsNumber() const {
  return TroopsCommon::MaxLeadTroopsNum(heroIds_, TroopsCommon::Task::TASK_TRANSPORT);
}

std::vector<UITroopItem*> FormationSetView::SoldierItems() const {
  return UI->soldierList.Rows<UITroopItem>();
}

std::string FormationSetView::AppendSoldierStr() const {
  return ChosenSoldiersText(SoldierItems());
}

void FormationSetView::UpdateTroopsAndCarry() {
  int number = 0;
  float carry = 0;
  for (const auto* row : SoldierItems()) {
    number += row->Number();
    if (const auto soldier = Config::SoldierHash().Find(row->sid)) {
      carry += soldier->Carry * static_cast<float>(row->Number());
    }
  }
  UI->leadSoldierLabel.SetText(UIUitls::OfLimit(number, MaxTroopsNumber()));
  // The load is rounded up once, after adding: 3 soldiers carrying 1.5 each make 4.5 and count as
  // 5, where rounding each would give 6. Zero places are handled by merging the ids before the
  // heroes' bonus is applied.
  UI->carryLabel.SetText(GameUtils::FormatThousandNumber(MilitaryBuff::ArmyWeight(
      HeroCommon::HeroIdMerge(heroIds_), static_cast<int64_t>(std::ceil(carry)), false)));
}

// Keeps the sum of all rows within the limit after the row of this sid has changed. If no row has
// that sid, only the totals are redrawn.
void FormationSetView::AdjustLimitSoldierNum(const std::string& sid) {
  const auto rows = SoldierItems();
  UITroopItem* current = nullptr;
  int total = 0;
  for (auto* row : rows) {
    total += row->Number();
    if (row->sid == sid) current = row;
  }
  if (current) {
    const int limit = MaxTroopsNumber();
    const int others = total - current->Number();
    // The changed row yields, not the others: with a limit of 100 and 70 in the other rows, a wish
    // for 50 is cut to 30.
    if (current->Number() > limit - others) {
      current->SetNumber(limit - others, true);
    } else {
      for (auto* row : rows) {
        // Each other row may keep its own count plus what is still free: with a limit of 100 and a
        // total of 90, a row holding 20 may go up to 30.
        if (row != current) row->SetLimit(limit - total + row->Number());
      }
    }
  }
  UpdateTroopsAndCarry();
}

// Keeps the entered counts over a change of the player's soldiers. They must be read before
// BuildSoldierList, whose redraw puts the rows back to zero.
void FormationSetView::RefreshSoldiers() {
  std::map<std::string, int> chosen;
  for (const auto* row : SoldierItems()) chosen[row->sid] = row->Number();
  const bool any = !AppendSoldierStr().empty();
  BuildSoldierList();
  if (any) {
    const int limit = MaxTroopsNumber();
    for (auto* row : SoldierItems()) {
      row->SetMaxNumber(limit);
      // Rows not yet refilled still count as 0, so earlier rows take precedence: with a limit of
      // 100 and two former counts of 60, the first gets 60 and the second 40.
      int others = 0;
      for (const auto* other : SoldierItems()) {
        if (other != row) others += other->Number();
      }
      const auto found = chosen.find(row->sid);
      row->SetNumber(std::min(found == chosen.end() ? 0 : found->second, limit - others), false);
    }
  }
  UpdateTroopsAndCarry();
}

void FormationSetView::Save() {
  const std::string soldiers = AppendSoldierStr();
  // Soldiers are the one thing a formation must have; it may be saved without heroes or a dragon.
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  // Starts from the Params the editor was opened with, because they carry the slot's id, which is
  // not set again below.
  Params bag = params_;
  bag.Set(kHeroIds, HeroCommon::HeroIdBatchs(heroIds_));
  bag.Set(kDragonId, dragonId_);
  bag.Set(kSoldiers, soldiers);
  bag.Set(kHeroCheck, UI->heroCheckBtn.IsSelected());
  bag.Set(kDragonCheck, UI->dragonCheckBtn.IsSelected());
  SendCommand(CommandType::SET_BATTALION_SAVER, bag);
}

std::vector<DataType> FormationSetView::DataInterests() const {
  using enum DataType;
  return {SOLDIERS, HEROS, DRAGONS};
}

void FormationSetView::HandleDataChange(DataType type) {
  if (type == DataType::SOLDIERS) {
    return RegisterDataHandler({this, &FormationSetView::RefreshSoldiers});
  }
  if (type == DataType::HEROS) {
    return RegisterDataHandler({this, [this] {
                                  // The list is rebuilt even while the chooser is closed, since
                                  // OfferedHeroes hands it out. The chooser itself is refreshed
                                  // only while it is open on heroes.
                                  BuildHeroList();
                                  if (UI->showChoose.Is("true") &&
                                      UI->chooseCom.UIType() == "hero") {
                                    UI->chooseCom.RefreshHeros(freeHeroList_);
                                  }
                                }});
  }
  if (type == DataType::DRAGONS) {
    RegisterDataHandler({this, [this] {
                           // As with the heroes, the list is kept current at all times and the
                           // chooser redrawn only while it shows dragons.
                           BuildDragonList();
                           if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
                             UI->chooseCom.RefreshDragons(freeDragonList_);
                           }
                         }});
  }
}

}  // namespace torvane::military

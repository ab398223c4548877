#include "military/march_view.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "data/ui_context.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "military/param_keys.h"
#include "proto/rally.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"
#include "rules/dragon_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"

namespace torvane::military {
namespace {

using Task = TroopsCommon::Task;

constexpr float kSoldierLayoutWidening = 282;

std::string TaskName(Task task) { return std::string(EnumName(task)); }

bool IsLordHero(const proto::Hero& hero) { return hero.hid == Data::UserRole()->leader; }

bool HelpsGathering(const proto::Hero& hero, const std::string& resourceId) {
  return CustomBuff::HeroGatherSpeed(hero.id, resourceId) > 0 ||
         CustomBuff::HeroOnlyGatherMarchSpeed(hero.id) > 0 ||
         CustomBuff::HeroGatherDrop(hero.id) > 0;
}

// The pairs of a soldier text; a pair without an id is skipped.
std::map<std::string, int> SoldierCounts(std::string_view soldiers) {
  std::map<std::string, int> counts;
  const auto parts = Split(soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() || parts[i + 1].empty()) continue;
    counts[parts[i]] = ParseInt(parts[i + 1]).value_or(0);
  }
  return counts;
}

const std::string& SoldierType(const std::string& sid) {
  static const std::string none;
  const auto row = Config::SoldierHash().Find(sid);
  return row ? row->Type : none;
}

constexpr const char* kSoldierTypes[] = {"infantry", "cavalry", "master", "siege"};

}  // namespace

void UIFormationItem::Init(Ptr<proto::BattalionSaver> saver, int index) {
  battalionSaver = std::move(saver);
  formationName.SetText(std::to_string(index + 1));
  seted_ = battalionSaver && !battalionSaver->soldiers.empty();
}

// Opening.

bool MarchView::JoiningRally() const {
  return troopTask_ == Task::TASK_RALLY && rallyTimeId_.empty();
}

bool MarchView::OnlySoldiers() const {
  return JoiningRally() ||
         (troopTask_ == Task::TASK_REINFORCE && targetMapType_ != MAP_TYPE::UNION_CASTLE);
}

void MarchView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params bag = HandOn();
    Params::Value task = Read(kTask);
    int32_t targetMapType = Read(kTargetMapType);
    int32_t targetXy = Read(kTargetXy, 0);
    bool militaryAct = Read(kMilitaryAct, false);
  };
  const auto args = ReadArgs<Args>();
  bag_ = args.bag;
  troopTask_ = bag_.GetAs<Task>(kTask);
  targetMapType_ = static_cast<MAP_TYPE>(args.targetMapType);
  targetXy_ = args.targetXy;
  militaryAct_ = args.militaryAct;
  monsterEndTime_ = bag_.Get(kMonsterEndTime);
  targetLeftReinforce_ = bag_.Get(kLeftReinforce);
  targetUserInfo_ = bag_.Get(kTargetUser);
  rallyTaskData_ = bag_.Get(kRallyTaskData);
  gatherResId_ = bag_.Get(kResourceId);
  mineResNumber_ = bag_.Get(kMineResNumber);
  rallyTimeId_ = bag_.Get(kRallyTimeId);
  rallyLeftTroopsNum_ = bag_.Get(kRallyLeftTroopsNum);
  kingdom_ = bag_.Get(kKingdom);
  maxReinforce_ = bag_.Get(kMaxReinforce);

  UI->soldierList.SetRenderer<UITroopItem>(this, &MarchView::RenderSoldierListItem);
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  heroIds_.assign(maxHeroNumber_, 0);
  UnlockPanel();
}

void MarchView::UnlockPanel() {
  UI->tecSelectType.SelectIndex(0);
  UI->isTecOpen.Select("false");
  tecSelectType_ = 0;
  const auto& ids = Config::TechnologyIds();
  const auto unlocked = [](const std::string& tid) {
    return !tid.empty() && AcademyCommon::GetTechnologyLevel(tid) >= 1;
  };
  int panel = 0;
  if (troopTask_ == Task::TASK_COLLECT) {
    if (unlocked(ids.GatheringPriorityId)) panel = 1;
  } else if (JoiningRally() ||
             (troopTask_ == Task::TASK_REINFORCE && targetMapType_ == MAP_TYPE::TEMPLE)) {
    if (unlocked(ids.RallyPriorityId)) panel = 2;
  } else {
    static constexpr Task kBattle[] = {Task::TASK_ATTACK_CITY,         Task::TASK_ATTACK_MONSTER,
                                       Task::TASK_ATTACK_BARBARIAN,    Task::TASK_DIGG,
                                       Task::TASK_OCCUPY_BLANK,        Task::TASK_OCCUPY_TEMPLE,
                                       Task::TASK_OCCUPY_UNION_CASTLE, Task::TASK_REPLACE_COMMANDER,
                                       Task::TASK_ATTACK_VORTEX,       Task::TASK_ATTACK_TRIAL};
    const bool battle = std::ranges::find(kBattle, troopTask_) != std::end(kBattle) ||
                        troopTask_ == Task::TASK_REINFORCE || troopTask_ == Task::TASK_RALLY;
    if (battle && unlocked(ids.BattlePriorityId)) panel = 3;
  }
  if (panel == 0) return;
  tecSelectType_ = panel;
  UI->isTecOpen.Select("true");
}

void MarchView::SetData() {
  if (OnlySoldiers()) {
    UI->type.Select(troopTask_ == Task::TASK_REINFORCE ? "rightPlayer" : "soldier");
    if (JoiningRally()) {
      UI->rallyLeaderLabel.SetText(rallyTaskData_ ? rallyTaskData_->name : "");
      UI->rallyRoomLabel.SetText(GameUtils::FormatThousandNumber(rallyLeftTroopsNum_));
    }
    MaxTroopsNumber(heroIds_);
  } else {
    UI->type.Select("rightHero");
    BuildHeroList();
    InitSelectHero();
    ShowHeroes();
    BuildDragonList();
    if (troopTask_ != Task::TASK_COLLECT) InitSelectDragon();
    ShowDragon(dragonId_);
    SetFormationListData();
  }
  UI->btnMarch.SetVisible(!JoiningRally());
  UI->btnMarch1.SetVisible(JoiningRally());
  SetMarchBtnShow();
  SetTaskControl();
  BuildSoldierList();
}

void MarchView::AfterData() {
  if (UI->isTecOpen.Is("false")) AutoSelectSoldiers();
}

void MarchView::Handle() {
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3},
                                  .dragonSlot = &UI->dragonIcon,
                                  .dragonControl = &UI->dragonControl});
  UI->heroBuffBtn.onClick.Set(this, [this] {
    HeroIds shown;
    for (auto* slot : {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3}) {
      if (slot->heroId > 0) shown.push_back(slot->heroId);
    }
    auto& pop = toolkit::Create<UIHeroBuffPopup>(this);
    pop.Init(shown);
    PopupV(pop, UI->heroBuffBtn);
  });
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    dragonId_ = 0;
    ShowDragon(0);
  });
  UI->btnMarch.onClick.Set(this, &MarchView::OnMarch);
  UI->btnMarch1.onClick.Set(this, &MarchView::OnMarch);
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    const auto dragon = Data::DragonById(dragonId_);
    if (!dragon) return;
    auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
    pop.Init(Config::DragonHash()[dragon->gid]->Talent, dragon->id);
    PopupV(pop, UI->dragonTalentIcon);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->carryIcon.onClick.Set(this, [this] { PopupV(PopupKey::MarchCarry_tips, UI->carryIcon); });
  UI->quickChooseButton.onClick.Set(this, &MarchView::QuickChoose);
  UI->quickChooseButton3.onClick.Set(this, &MarchView::ToggleClear);
  UI->tecButton.onClick.Set(this, [this] {
    const bool open = UI->tecSelectType.SelectedIndex() == 0;
    UI->tecSelectType.SelectIndex(open ? tecSelectType_ : 0);
  });
  const std::pair<toolkit::Button*, int> choices[] = {
      {&UI->btnResResHigh, 1},    {&UI->btnResResLow, 2},       {&UI->btnResSoldierHigh, 3},
      {&UI->btnResSoldierLow, 4}, {&UI->quickChooseButton4, 3}, {&UI->btnHelpSoldierHigh, 5},
      {&UI->btnHelpSoldierLow, 6}};
  for (const auto& [button, choice] : choices) {
    button->onClick.Set(this, [this, choice] { ChooseInPanel(choice); });
  }
  UI->btnAttackNumber.onClick.Set(this, [this] { SwitchMode(false); });
  UI->btnAttackPrecent.onClick.Set(this, [this] { SwitchMode(true); });
  UI->formationList.OnClickItem<UIFormationItem>(this, [this](int, UIFormationItem& item) {
    ClickFormationHandle(item.battalionSaver, item.seted());
  });
  quickChooseText_ = UI->quickChooseButton3.GetText();
  if (UI->isTecOpen.Is("true")) RestoreChoice();
}

void MarchView::StoreChoice(int choice) const {
  if (tecSelectType_ == 1) LocalData::AutoSelectRes.Set(choice);
  if (tecSelectType_ == 2) LocalData::AutoSelectHelp.Set(choice);
  if (tecSelectType_ == 3) LocalData::AutoSelectAttack.Set(choice);
}

void MarchView::RestoreChoice() {
  const auto stored = [](const LocalData::IntSetting& setting, int first) {
    int value = setting.Get();
    if (value < 1) {
      value = first;
      setting.Set(first);
    }
    return value;
  };
  if (tecSelectType_ == 1 && selectType_ == 0) selectType_ = stored(LocalData::AutoSelectRes, 1);
  if (tecSelectType_ == 2 && selectType_ == 0) selectType_ = stored(LocalData::AutoSelectHelp, 3);
  if (tecSelectType_ == 3 && selectType_ == 0) {
    selectType_ = stored(LocalData::AutoSelectAttack, 7);
    if (selectType_ == 8) {
      UI->isPersent.Select("true");
      BuildSoldierList();
    }
  }
  AutoSelectSoldiers();
}

// Heroes and the dragon.

void MarchView::BuildHeroList() {
  freeHeroList_.assign(Data::Heros().begin(), Data::Heros().end());
  std::ranges::stable_sort(freeHeroList_, [this](const auto& a, const auto& b) {
    const bool idleA = HeroCommon::HeroIsIdle(a->id), idleB = HeroCommon::HeroIsIdle(b->id);
    if (idleA != idleB) return idleA;
    return TroopsCommon::MarchHeroCompare(troopTask_, a, b, gatherResId_, targetMapType_);
  });
}

void MarchView::BuildDragonList() {
  freeDragonList_.assign(Data::Dragons().begin(), Data::Dragons().end());
  std::ranges::stable_sort(freeDragonList_, [](const auto& a, const auto& b) {
    return DragonCommon::DragonIsIdle(a->id) && !DragonCommon::DragonIsIdle(b->id);
  });
}

std::string MarchView::HeroRecordKey() const {
  if (troopTask_ == Task::TASK_COLLECT) {
    return std::string(LocalCache::HEROS_GATHER) + "_" + gatherResId_;
  }
  std::string key = LocalCache::HEROS_MARCH;
  if (troopTask_ == Task::TASK_ATTACK_MONSTER || troopTask_ == Task::TASK_DIGG ||
      (troopTask_ == Task::TASK_RALLY && targetMapType_ == MAP_TYPE::BARBARIAN)) {
    key += TaskName(troopTask_);
  }
  return key;
}

void MarchView::SortLeaderToFirst(HeroIds& ids) const {
  for (size_t i = 1; i < ids.size(); ++i) {
    const auto hero = Data::HeroById(ids[i]);
    if (!hero || !IsLordHero(*hero)) continue;
    std::rotate(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i),
                ids.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return;
  }
}

void MarchView::InitSelectHero() {
  if (freeHeroList_.empty()) {
    recommend_ = false;
    return;
  }
  const auto remembered = Inst<LocalCache>().GetHerosRecord(HeroRecordKey());
  if (!remembered.empty()) {
    recommend_ = false;
    for (const int64_t id : remembered) {
      if (id >= 1 && !HeroCommon::HeroIsIdle(id)) recommend_ = true;
    }
    if (!recommend_) {
      int slot = 0;
      for (const int64_t id : remembered) {
        if (id < 1 || slot >= currHeroMarchNumber_) continue;
        heroIds_[slot++] = id;
      }
      return;
    }
  }
  if (!recommend_) return;
  int slot = 0;
  for (const auto& hero : freeHeroList_) {
    if (slot >= currHeroMarchNumber_ || !HeroCommon::HeroIsIdle(hero->id)) break;
    if (troopTask_ == Task::TASK_COLLECT && !HelpsGathering(*hero, gatherResId_)) continue;
    heroIds_[slot++] = hero->id;
  }
  SortLeaderToFirst(heroIds_);
}

HeroIds MarchView::RecommendHeros() const {
  HeroIds ids(maxHeroNumber_, 0);
  int slot = 0;
  for (const auto& hero : freeHeroList_) {
    if (slot >= currHeroMarchNumber_ || slot >= maxHeroNumber_) break;
    if (troopTask_ == Task::TASK_COLLECT && !HelpsGathering(*hero, gatherResId_)) continue;
    ids[slot++] = hero->id;
  }
  return ids;
}

void MarchView::InitSelectDragon() {
  dragonId_ = 0;
  const int64_t remembered = Inst<LocalCache>().GetDragonRecord(LocalCache::HEROS_MARCH);
  if (remembered > 0 && Data::DragonById(remembered) && DragonCommon::DragonIsIdle(remembered)) {
    dragonId_ = remembered;
  } else if (!freeDragonList_.empty() && DragonCommon::DragonIsIdle(freeDragonList_[0]->id)) {
    dragonId_ = freeDragonList_[0]->id;
  }
}

void MarchView::ShowHeroes(const HeroIds& heroIds) {
  const std::vector<UIHeroAloneNameItem*> slots{&UI->heroHole1, &UI->heroHole2, &UI->heroHole3};
  for (int i = 0; i < std::ssize(slots); ++i) {
    auto& slot = *slots[i];
    const int64_t id = i < std::ssize(heroIds) ? heroIds[i] : 0;
    if (id < 1) {
      slot.InitEmpty();
      slot.selectTip.SetVisible(i < currHeroMarchNumber_);
      slot.lockTip.SetVisible(i >= currHeroMarchNumber_);
      continue;
    }
    slot.InitWithId(id);
    slot.SetHeroAttrShow(true);
    slot.SetTitleBgVisible(false);
    slot.selectTip.SetVisible(false);
    slot.lockTip.SetVisible(false);
    const auto hero = Data::HeroById(id);
    slot.AloneItem().SetHState(hero && IsLordHero(*hero) ? "leader" : "none");
  }
  MaxTroopsNumber(heroIds);
}

void MarchView::ShowDragon(int64_t dragonId) {
  if (dragonId < 0) dragonId = dragonId_;
  UI->dragonIcon.clearButton.SetVisible(dragonId >= 1);
  if (dragonId < 1) {
    const bool owns = !Data::Dragons().empty();
    UI->dragonControl.Select(owns ? "empty" : "lock");
    UI->dragonIcon.InitEmpty();
    UI->dragonIcon.selectTip.SetVisible(owns);
    return;
  }
  UI->dragonControl.Select("normal");
  UI->dragonIcon.InitWithId(dragonId);
  UI->dragonIcon.SetTitleBgVisible(false);
  UI->dragonIcon.selectTip.SetVisible(false);
  if (const auto dragon = Data::DragonById(dragonId)) {
    const auto& talent = Config::DragonHash()[dragon->gid]->Talent;
    UI->dragonTalentIcon.InitWithDragonTalent(talent);
    UI->dragonTalentIcon.Data().SetByName("talent", talent);
  }
}

void MarchView::ShowChoice() {
  ShowHeroes();
  ShowDragon(dragonId_);
  UpdateTroopsAndCarry();
}

void MarchView::ChangeHero(const HeroIds& heroIds) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitHero = false;
  for (int i = 0; i < maxHeroNumber_; ++i) heroIds_[i] = i < std::ssize(heroIds) ? heroIds[i] : 0;
  ShowHeroes();
  if (!UI->isPersent.Is("true")) {
    const auto items = SoldierItems();
    for (auto* item : items) item->SetMaxNumber(maxTroopsNum_);
    const int total = AlreadySelectSoldierParams("").number;
    const int excess = total - maxTroopsNum_;
    if (excess >= 1) {
      for (auto* item : items) {
        const int n = item->Number();
        if (n < 1) continue;
        item->SetNumber(
            n - static_cast<int>(std::ceil(static_cast<float>(excess) * static_cast<float>(n) /
                                           static_cast<float>(total))));
      }
    }
  }
  UpdateTroopsAndCarry();
}

void MarchView::ChangeDragon(int64_t dragonId) {
  UI->showChoose.Select("false");
  UI->chooseCom.FirstInitDragon = false;
  dragonId_ = std::max<int64_t>(0, dragonId);
  ShowDragon(dragonId_);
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

// The target and the button.

void MarchView::SetMarchBtnShow() {
  auto& button = JoiningRally() ? UI->btnMarch1 : UI->btnMarch;
  const bool quiet =
      !militaryAct_ && (troopTask_ == Task::TASK_REINFORCE || troopTask_ == Task::TASK_COLLECT ||
                        troopTask_ == Task::TASK_DIGG);
  if (!quiet) {
    button.type.Select("march");
    button.SetSound("start_march");
    return;
  }
  std::string name = TaskName(troopTask_);
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  button.taskIcon.InitWithTask(name);
  button.type.Select(troopTask_ == Task::TASK_REINFORCE ? "reinforce"
                     : troopTask_ == Task::TASK_COLLECT ? "collect"
                                                        : "digg");
  button.SetSound("start_atroop");
}

void MarchView::SetTaskControl() {
  if (troopTask_ == Task::TASK_COLLECT && !gatherResId_.empty()) {
    UI->task.Select("collect");
    UI->resIcon.InitWithRid(gatherResId_);
    return;
  }
  if (troopTask_ == Task::TASK_REINFORCE && targetMapType_ != MAP_TYPE::UNION_CASTLE) {
    UI->task.Select("reinforce");
    return SetUserReinforceInfo();
  }
  UI->task.Select("other");
}

void MarchView::SetUserReinforceInfo() {
  if (targetUserInfo_) {
    UI->userIcon.InitWithUserRole(*targetUserInfo_);
    UI->userName.SetText(toolkit::EscapeMarkup(targetUserInfo_->userName));
    UI->userXyLabel.Init(targetUserInfo_->xy, targetUserInfo_->kingdom);
    UI->leftCapacityPb.SetMax(static_cast<float>(targetUserInfo_->maxReinforce));
    UI->leftCapacityPb.SetValue(static_cast<float>(targetUserInfo_->reinforce));
    UI->leftCapacityText.SetText(
        UIUitls::OfLimit(targetUserInfo_->reinforce, targetUserInfo_->maxReinforce));
    return;
  }
  if (targetMapType_ != MAP_TYPE::TEMPLE) return;
  std::string templeId;
  for (const auto& temple : Config::TempleHash()) {
    if (GameUtils::EncodeLocation(temple->X, temple->Y) != targetXy_) continue;
    if (!WorldCommon::TempleBelongtoKingdom(kingdom_, *temple)) continue;
    UI->userName.SetText(temple->Name);
    templeId = temple->Id;
    break;
  }
  UI->userIcon.InitWithMapType(MAP_TYPE::TEMPLE, templeId);
  UI->userXyLabel.Init(targetXy_, kingdom_);
  const int used = maxReinforce_ - targetLeftReinforce_;
  UI->leftCapacityPb.SetMax(static_cast<float>(maxReinforce_));
  UI->leftCapacityPb.SetValue(static_cast<float>(used));
  UI->leftCapacityText.SetText(UIUitls::OfLimit(used, maxReinforce_));
}

// Soldiers.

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
  if (!passPercent_.empty() && maxTroopsNum_ > 0) {
    const auto found = passPercent_.find(item.sid);
    const int p = found == passPercent_.end() ? 0 : found->second;
    number = percent ? static_cast<int>(std::floor(static_cast<float>(p) /
                                                   static_cast<float>(maxTroopsNum_) * 100.0f))
                     : static_cast<int>(int64_t{p} * maxTroopsNum_ / 100);
  }
  item.SetNumber(number, false);
}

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
    const int take = static_cast<int>(std::min<int64_t>(item->Count(), target->second));
    item->SetNumber(take, false);
    target->second -= take;
  }
}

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
  if (label.empty()) label = quickChooseText_;
  UI->quickChooseButton3.SetText(label);
}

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
  passPercent_.clear();
  for (const auto* item : SoldierItems()) passPercent_[item->sid] = item->Number();
  UI->isPersent.Select(percent ? "true" : "false");
  UI->soldierList.SetNumItems(soldierList_.size());
  selectType_ = percent ? 8 : 7;
  StoreChoice(selectType_);
  ClosePanel();
  AdjustLimitSoldierNum("");
}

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
    item->SetNumber(std::min(maxTroopsNum_ - AlreadySelectSoldierParams(item->sid).number, want),
                    false);
  }
}

// Saved formations.

void MarchView::SetFormationListData() {
  formations_.assign(Data::BattalionSavers().begin(), Data::BattalionSavers().end());
  UI->formationHave.Select(formations_.empty() ? "false" : "true");
  if (formations_.empty()) return UI->formationList.SetNumItems(0);
  UI->formationList.SetRenderer<UIFormationItem>(
      this, [this](int index, UIFormationItem& item) { item.Init(formations_.at(index), index); });
  UI->formationList.SetNumItems(formations_.size());
}

void MarchView::ClickFormationHandle(const Ptr<proto::BattalionSaver>& saver, bool seted) {
  if (!saver) return;
  if (!seted) {
    Confirm(MessageKey::March_toSetFormation,
            {this, [] {
               UICommon::GoSceneCallBack(
                   {RunOwner(),
                    [] {
                      const auto city = Find<CityScene>();
                      if (!city) return;
                      const auto& massId = Config::BuildingIds().MassId;
                      if (const auto mass = BuildingCommon::GetMaxLevelBuilding(massId)) {
                        Inst<LocalCache>().UIContextParams =
                            Params{{kContextType, ContextType::FORMATION_SET}};
                        city->GotoBuild(mass->level, massId, mass->id, 0);
                      } else {
                        city->GotoBuild(0, massId, 0, 0);
                      }
                    }},
                   SceneType::CITY);
             }});
    return;
  }
  const int value = LocalData::GetBattalionSaverValue(saver->id);
  HeroIds used(maxHeroNumber_, 0);
  int i = 0;
  for (const int64_t id : HeroCommon::HeroIdBatchs(saver->heroId)) {
    if (id < 1 || i >= currHeroMarchNumber_ || !HeroCommon::HeroIsIdle(id)) continue;
    heroIds_[i] = used[i] = id;
    ++i;
  }
  for (int slot = i; slot < maxHeroNumber_; ++slot) {
    heroIds_[slot] = 0;
    if (value / 10 % 10 != 1 || freeHeroList_.empty() || slot >= currHeroMarchNumber_) continue;
    // Only free heroes march, each once.
    for (const auto& hero : freeHeroList_) {
      if (!HeroCommon::HeroIsIdle(hero->id) || std::ranges::find(used, hero->id) != used.end()) {
        continue;
      }
      heroIds_[slot] = used[slot] = hero->id;
      break;
    }
  }
  SortLeaderToFirst(heroIds_);
  ShowHeroes();
  dragonId_ = saver->dragonId;
  if (dragonId_ == 0 || !DragonCommon::DragonIsIdle(dragonId_)) {
    dragonId_ = value % 10 == 1 && !freeDragonList_.empty() &&
                        DragonCommon::DragonIsIdle(freeDragonList_[0]->id)
                    ? freeDragonList_[0]->id
                    : 0;
  }
  ShowDragon(dragonId_);
  if (!UI->empty.Is("normal")) return UpdateTroopsAndCarry();
  SetSelectSoldiers(saver->soldiers);
  UpdateTroopsAndCarry();
  SetSelectionPageTrue();
}

// Sending.

void MarchView::OnMarch() {
  if (troopTask_ == Task::TASK_RALLY && !rallyTimeId_.empty()) {
    const int64_t uid = Data::User()->uid;
    for (const auto& rally : Data::RallyTasks()) {
      if (rally->initiateUid == uid) return ReportNetError(RetCode::TROOPS_RALLY_UNIQUE);
      if (rally->targetXy == targetXy_) return Tips(MessageKey::March_conflict, TIPSICON::ALERT);
    }
  }
  const std::string soldiers = AppendSoldierStr();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  bag_.Set(kHeroIds, HeroCommon::HeroIdBatchs(heroIds_));
  bag_.Set(kDragonId, dragonId_);
  bag_.Set(kSoldiers, soldiers);
  const auto command = JoiningRally() ? CommandType::JOIN_RALLY : CommandType::START_MARCH;
  if (militaryAct_ && Data::City()->protectEndTime > GameUtils::NowUTC()) {
    const Params bag = bag_;
    return WorldCommon::ConfirmBreakProtect({this, [command, bag] {
                                               SendCommand(command, bag);
                                               CloseAll();
                                             }});
  }
  if (troopTask_ == Task::TASK_ATTACK_MONSTER) {
    const int left = monsterEndTime_ - GameUtils::NowUTC();
    if (marchTime_ >= left && !LocalData::KillMonsterRemindDay.IsToday()) {
      PlainConfirmWithRemind(LocaleText(LocaleKey::March_killMonsterWillEnd, "{0}"),
                             {this, &MarchView::Send}, {}, RemindConfirmType::KillMonster, left);
      return;
    }
  }
  Send();
}

void MarchView::Send() {
  SendCommand(JoiningRally() ? CommandType::JOIN_RALLY : CommandType::START_MARCH, bag_);
}

// Refreshes.

std::vector<DataType> MarchView::DataInterests() const {
  using enum DataType;
  return {BATTALION_SAVERS, SOLDIERS, HEROS, DRAGONS};
}

void MarchView::HandleDataChange(DataType type) {
  RegisterDataHandler({this, [this, type] { Refresh(type); }});
}

void MarchView::Refresh(DataType type) {
  switch (type) {
    case DataType::HEROS:
      if (OnlySoldiers()) return;
      BuildHeroList();
      if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
        UI->chooseCom.RefreshHeros(freeHeroList_);
      }
      return;
    case DataType::DRAGONS:
      if (OnlySoldiers()) return;
      BuildDragonList();
      if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
        UI->chooseCom.RefreshDragons(freeDragonList_);
      }
      return;
    case DataType::SOLDIERS: {
      if (UI->isPersent.Is("true")) {
        // The percents chosen now stay, not those remembered at the last switch of mode.
        std::map<std::string, int> percents;
        for (const auto* item : SoldierItems()) percents[item->sid] = item->Number();
        BuildSoldierList();
        for (auto* item : SoldierItems()) {
          const auto found = percents.find(item->sid);
          item->SetNumber(found == percents.end() ? 0 : found->second, false);
        }
        return AdjustLimitSoldierNum("");
      }
      const std::string chosen = AppendSoldierStr();
      BuildSoldierList();
      if (!chosen.empty()) SetSelectSoldiers(chosen);
      UpdateTroopsAndCarry();
      return;
    }
    case DataType::BATTALION_SAVERS:
      if (!OnlySoldiers()) SetFormationListData();
      return;
    default:
      return;
  }
}

}  // namespace torvane::military

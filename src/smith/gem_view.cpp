/*
 * Runs the fusing, dividing and red gem forging of one gem type, and fills the cells that show
 * gems. The fuse and divide tabs share the quality control: OnQualityChange turns the chosen level
 * into _originGid, the gem that Send hands over. On the forge tab a tapped cell reports through
 * its callback, OnProgress books the gems in Gemdata and Energy, and ShowEnergy settles whether
 * Charge may send and whether cells may take more. PrepareForgePanel resets that shared state and
 * rebuilds the cells from _tempGems, so that the two agree.
 */
#include "smith/gem_view.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/sort_orders.h"
#include "smith/param_keys.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/cells.h"

namespace torvane::smith {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string gid = Read(kGemGid);
  int64_t id = Read(kRecordId, 0);
};

// The code counts on gem ids rising by one from level to level: "105" gives "106". Text that is no
// number gives "1".
std::string Next(const std::string& gid) { return std::to_string(ParseLong(gid).value_or(0) + 1); }

// Takes a value that is already in percent: 12.5 becomes "+12.5%", with two decimals at most.
std::string PercentText(float value) {
  return GameUtils::FormatPlus(GameUtils::FormatPercent(ToText(value, "###,##0.##")));
}

bool GemForgeOpen() {
  return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().BlacksmithId) >=
         Config::Constants().GemOpenLevel;
}

// The energy that one gem gives the red gem of `nextid`'s type.
double EnergyOf(const std::string& gid, const std::string& nextid) {
  const auto row = Config::GemHash()[gid];
  // Equal Buffs mark the same type, which gives its full Energy. Another type is scaled by the
  // rate and rounded down: at a rate of 0.5, an Energy of 25 gives 12.
  if (row->Buffs == Config::GemHash()[nextid]->Buffs) return row->Energy;
  return std::floor(Config::Constants().RedGemEnergyRate * static_cast<float>(row->Energy));
}

}  // namespace

void ShowGemBuffs(const config::Gem& gem, UIskillnormal& first, UIskillnormal& second) {
  const auto pairs = PairLists<float>(gem.Buffs, gem.EffectValues);
  UIskillnormal* rows[] = {&first, &second};
  for (size_t i = 0; i < 2; ++i) {
    // A gem with one buff hides the second row, and buffs past the second are not shown.
    rows[i]->SetVisible(i < pairs.size());
    if (i >= pairs.size()) continue;
    rows[i]->SetText(Config::UserBuffHash()[pairs[i].first]->Title);
    rows[i]->skill.SetText(PercentText(pairs[i].second));
  }
}

// Food cells.

void UIGemFinishButton::InitWithGem(int64_t gemId, GemProgress progress, double,
                                    const std::string& nextid, bool exfinish) {
  const auto gem = Data::GemById(gemId);
  // Without a record the cell falls back to an empty gid and a count of 0.
  gid = gem ? gem->gid : "";
  number_ = gem ? gem->number : 0;
  nextid_ = nextid;
  exfinish_ = exfinish;
  progress_ = std::move(progress);
  isselect = true;
  selectGem = false;
  selectcontrol.Select("on");
  // One gem of nextid is held back while forging is open, because the red gem is forged from it: 5
  // owned show as 4.
  const int shown = gid == nextid && exfinish ? number_ - 1 : number_;
  gemnum.SetText(GameUtils::FormatNumber(shown));
  gemName.SetText(Config::GemHash()[gid]->Name);
  iconframe.InitWithGid(gid);
  onClick.Set(this, &UIGemFinishButton::OnClick);
}

// Toggles the cell and tells the view. Choosing needs isselect, which the view withdraws once the
// energy is enough. Letting go does not, so the player can still take food back. The sign of value
// carries the direction: an energy of 25 goes out as 25 when chosen and as -25 when let go.
void UIGemFinishButton::OnClick() {
  double value = 0;
  if (!selectGem && isselect && exfinish_) {
    selectGem = true;
    num = static_cast<float>(gid == nextid_ ? number_ - 1 : number_);
    selectcontrol.Select("polish");
    value = EnergyOf(gid, nextid_);
  } else if (selectGem && exfinish_) {
    selectGem = false;
    // The full stock goes out here, since OnProgress takes the held-back gem off again when it
    // resets the label.
    num = static_cast<float>(number_);
    selectcontrol.Select("on");
    value = -EnergyOf(gid, nextid_);
  } else {
    return;
  }
  progress_(value, num, ParseLong(gid).value_or(0), gemnum);
}

void UIGemBoardItem::InitWithTabType(const std::string& ids, GemProgress progress, double energy,
                                     const std::string& nextid, bool finish) {
  targetDataList.RemoveChildrenToPool();
  // Board rows past the last gem get an empty string. The old cells are removed before this check,
  // so such a row ends up blank.
  if (ids.empty()) return;
  for (const auto& id : Split(ids, ',')) {
    targetDataList.AddRow<UIGemFinishButton>().InitWithGem(ParseLong(id).value_or(0), progress,
                                                           energy, nextid, finish);
  }
}

// Despite its name, charge is true while more gems may be chosen: ShowEnergy passes !ischarge.
// Cells already chosen stay chosen.
void UIGemBoardItem::ItemBool(bool charge) {
  for (UIGemFinishButton* cell : targetDataList.Rows<UIGemFinishButton>()) cell->isselect = charge;
}

void UIGemBoardItem::AllDown() {
  for (UIGemFinishButton* cell : targetDataList.Rows<UIGemFinishButton>()) {
    cell->selectcontrol.Select("on");
  }
}

// Storeroom cells.

void UIGemItem::InitWithGem(int64_t id) {
  gemId = id;
  const auto gem = Data::GemById(id);
  gid = gem ? gem->gid : "";
  // Turned on explicitly, because InitWithRedGem hides the count on the same kind of cell.
  gemCount.SetVisible(true);
  gemCount.SetText(GameUtils::FormatNumber(gem ? gem->number : 0));
  gemIcon.InitWithGid(gid);
  gemName.SetText(Config::GemHash()[gid]->Name);
}

void UIGemItem::InitWithRedGem(int64_t id) {
  gemId = id;
  const auto red = Data::RedGemById(id);
  gid = red ? red->gid : "";
  gemCount.SetVisible(false);
  gemIcon.InitWithGid(gid);
  gemName.SetText(Config::GemHash()[gid]->Name);
}

// The view.

void GemView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _tempGems.clear();
  Gemdata.clear();
  _gid = args.gid;
  // Up the ids to the type's level-5 gem; an id without a row ends the search.
  _nextgid = _gid;
  for (auto row = Config::GemHash().Find(_nextgid); row && row->Level < 5;
       row = Config::GemHash().Find(_nextgid)) {
    // From a level-3 gem 103, two steps reach the level-5 gem 105, and the id after that, 106, is
    // taken as the red gem.
    _nextgid = Next(_nextgid);
  }
  UI->titleControl.Select("gem_fuse");
  _level = Config::GemHash()[_gid]->Level;
  UI->gemAttrList.SetVisible(true);
  UI->targetGem.SetVisible(true);
  UI->targetMaterial.SetVisible(false);
  UI->materialDesc.SetVisible(false);
  UI->Gemforging.SetVisible(false);
  gemList = BlacksmithCommon::GetSameGems(Config::GemHash()[_gid]);
  UI->materialList.SetRenderer<UIFuseDivideItem>(this, [this](int i, UIFuseDivideItem& cell) {
    cell.InitWithGem(gemList[static_cast<size_t>(i)]->Id);
    cell.SetLight(false);
  });
  UI->gemlist.list.SetRenderer<UIGemBoardItem>(this, [this](int r, UIGemBoardItem& row) {
    std::vector<std::string> ids;
    // Row r holds four gems from index 4r on: with 6 gems, row 1 holds indexes 4 and 5, and row 2
    // gets an empty list.
    for (size_t i = static_cast<size_t>(r) * 4; i < _tempGems.size() && i < (r + 1) * 4u; ++i) {
      ids.push_back(std::to_string(_tempGems[i]->id));
    }
    row.InitWithTabType(Join(ids, ","), {this, &GemView::OnProgress}, Energy, _nextgid, finish);
  });
}

void GemView::SetData() {
  PrepareForgePanel();
  UI->materialList.SetNumItems(std::min<size_t>(gemList.size(), 5));
  // Selected silently, because OnTabChange right below runs OnQualityChange itself.
  UI->qualityChange.SelectIndex(std::max(0, _level - 1), toolkit::Notify::No);
  OnTabChange();
}

void GemView::Handle() {
  UI->tabControl.onChanged.Set(this, &GemView::OnTabChange);
  UI->qualityChange.onChanged.Set(this, &GemView::OnQualityChange);
  // A tap only moves the quality control, whose change event does the work, so both ways of
  // picking a level follow one path.
  UI->materialList.OnClickItem<UIFuseDivideItem>(
      this, [this](int index, UIFuseDivideItem&) { UI->qualityChange.SelectIndex(index); });
  UI->detailButton.onClick.Set(this,
                               [this] { PopupV(PopupKey::RedGemBuild_tips, UI->detailButton); });
  UI->chargebutton.onClick.Set(this, &GemView::Charge);
  UI->fuseButton.onClick.Set(this, [this] { Send(false); });
  UI->fuseAllButton.onClick.Set(this, [this] { Send(true); });
  UI->Gemforging.onClick.Set(this, [this] { UI->tabControl.Select("redgem"); });
}

// The red gem's panel starts empty whenever its cells are built again, so that a charge feeds only
// the gems that the player sees chosen.
void GemView::PrepareForgePanel() {
  Gemdata.clear();
  Energy = 0;
  ischarge = false;
  const std::string redId = Next(_nextgid);
  const auto red = Config::GemHash()[redId];
  UI->title.SetText(red->Name);
  // The floor of 1 keeps the bar from getting a range of 0.
  UI->gemprogress.SetProgress(0, std::max(red->NeedEnergy, 1));
  UI->gemprogress.SetText("0/" + std::to_string(red->NeedEnergy));
  UI->redicon.InitWithGid(_nextgid);
  ShowGemBuffs(*red, UI->skillnormal1, UI->skillnormal2);
  // The button always says what it does; a type without a red gem has nothing to forge, so it
  // neither takes a tap nor shows a bar of no energy.
  const bool forgeable = Config::GemHash().Contains(redId);
  UI->chargebutton.SetText(LocaleText(LocaleKey::Button_build));
  UI->chargebutton.SetEnabled(forgeable);
  UI->gemprogress.SetVisible(forgeable);
  // Rounds up to whole rows of four, with three as the least: 6 gems need 2 rows and get 3, 13
  // gems get 4. It comes last, so the cells are drawn after the booked food is cleared.
  UI->gemlist.list.SetNumItems(std::max<size_t>((_tempGems.size() + 3) / 4, 3));
}

void GemView::OnTabChange() {
  // Needed before the tabs part ways: it sets _originGid for Send and may move _gid to the level-5
  // gem, which the filter below compares with.
  OnQualityChange();
  const auto& tab = UI->tabControl.SelectedPage();
  if (tab == "fuse") return UI->titleControl.Select("gem_fuse");
  if (tab == "divide") return UI->titleControl.Select("gem_divide");
  // While the blacksmith's level is too low, the player goes back to the tab they came from and is
  // told the level needed.
  if (!GemForgeOpen()) {
    UI->tabControl.SelectIndex(UI->tabControl.PreviousIndex());
    Tips(MessageKey::Storeroom_gemLock, TIPSICON::ALERT, Config::Constants().GemOpenLevel);
    return;
  }
  _tempGems.clear();
  for (const auto& gem : Data::Gems()) {
    if (!Config::GemHash().Contains(gem->gid) || gem->number < 1) continue;
    // One gem of _gid is kept for the forge, so it counts as food only from the second on: with 1
    // owned it is left out, with 2 owned one can be fed.
    if (gem->gid == _gid && gem->number < 2) continue;
    _tempGems.push_back(gem);
  }
  std::ranges::stable_sort(_tempGems, CustomDataGemCompare);
  PrepareForgePanel();
}

void GemView::OnQualityChange() {
  const int index = UI->qualityChange.SelectedIndex();
  _level = index + 1;
  if (index < 0 || index >= static_cast<int>(gemList.size())) return;
  const auto& target = gemList[static_cast<size_t>(index)];
  std::string origin = target->Id;
  int need = 1;
  // The chosen level is the result, and origin is the gem used up for it. Dividing into level 2
  // takes the level-3 gem named by NextGemId. A target above level 4, or one without a next gem,
  // stays its own origin.
  if (UI->tabControl.Is("divide")) {
    for (const auto& row : gemList) {
      if (row->Id != target->Id || row->NextGemId.empty()) continue;
      origin = row->Level <= 4 ? std::string(row->NextGemId) : std::string(row->Id);
    }
  } else {
    // nextGemDict leads from a gem to the one below it, so fusing into level 3 takes level-2 gems,
    // as many as that lower gem's CombinedNum says. A gem with nothing below it points at itself.
    const auto lower = Config::Indexes().nextGemDict[target->Id];
    origin = lower ? lower->Id : target->Id;
    need = Config::GemHash()[origin]->CombinedNum.value_or(1);
  }
  UI->targetGem.InitWithGid(target->Id);
  UI->materialName.SetText(target->Name);
  const auto pairs = PairLists<float>(target->Buffs, target->EffectValues);
  // pairs is captured by value, because the renderer can be called after this method has returned.
  UI->gemAttrList.SetRenderer<UICommonAttrLabel>(this, [pairs](int i, UICommonAttrLabel& line) {
    const auto& [buff, value] = pairs[static_cast<size_t>(i)];
    line.InitWithAttr(buff, value);
  });
  UI->gemAttrList.SetNumItems(pairs.size());
  _originGid = origin;
  for (UIFuseDivideItem* cell : UI->materialList.Rows<UIFuseDivideItem>()) {
    if (cell->gid == _originGid) {
      cell->SetOrigin(need);
    } else {
      cell->SetUsual();
    }
  }
  const auto base = Data::GemByGid(_nextgid);
  if (!base) return;
  // Forging is offered at level 5 only, with such a gem in store and a rate other than 0.
  const bool offer = _level == 5 && base->number != 0 && Config::Constants().RedGemEnergyRate != 0;
  // From here _gid is the level-5 gem, so NeedEnergy and Charge find the red gem one id above it.
  if (offer) _gid = _nextgid;
  UI->Gemforging.SetVisible(offer && finish);
  UI->chargebutton.SetText(LocaleText(LocaleKey::Button_build));
}

// Gives 0 when no origin is set or none of that gem is on record; Send passes the 0 on as it is.
int64_t GemView::OriginGemId() const {
  if (_originGid.empty()) return 0;
  const auto gem = Data::GemByGid(_originGid);
  return gem ? gem->id : 0;
}

void GemView::Send(bool all) {
  const auto& tab = UI->tabControl.SelectedPage();
  if (tab == "fuse") {
    SendCommand(CommandType::FUSE_GEM, {{kGemId, OriginGemId()}, {kFuseAll, all}});
  } else if (tab == "divide") {
    SendCommand(CommandType::DIVIDE_GEM, {{kGemId, OriginGemId()}, {kDivideAll, all}});
  }
}

int GemView::NeedEnergy() const { return Config::GemHash()[Next(_gid)]->NeedEnergy; }

// Books a choice or takes one back. value is the energy of a single gem, negative when let go, and
// count is what the cell has to give.
void GemView::OnProgress(double value, float count, int64_t gid, toolkit::Text& label) {
  const std::string id = std::to_string(gid);
  const double need = NeedEnergy();
  if (value > 0) {
    // Gems are taken one at a time until the gap is closed, so the last may overshoot. With a need
    // of 100, Energy 40, value 25 and count 5, the gap is 60 and fed ends at 3: Energy becomes 115
    // and the label shows 2.
    int fed = 0;
    if (count > 0) {
      while (fed < count && fed * value < need - Energy) ++fed;
    }
    Gemdata.push_back({.gid = id, .number = fed});
    label.SetText(GameUtils::FormatNumber(static_cast<int>(count) - fed));
    Energy += fed * value;
  } else {
    // The booking is found by gid, and what was really taken is given back, not count: 3 booked
    // gems at a value of -25 lower Energy by 75.
    for (auto it = Gemdata.begin(); it != Gemdata.end();) {
      if (it->gid != id) {
        ++it;
        continue;
      }
      label.SetText(GameUtils::FormatNumber(id == _gid ? static_cast<int>(count) - 1
                                                       : static_cast<int>(count)));
      Energy += it->number * value;
      it = Gemdata.erase(it);
    }
  }
  ShowEnergy();
}

void GemView::ShowEnergy() {
  const int need = NeedEnergy();
  UI->gemprogress.SetProgress(Energy, std::max(need, 1));
  UI->gemprogress.SetText(UIUitls::OfLimit(ToText(Energy, "0"), std::to_string(need)));
  // Once the need is met the cells refuse further choices; letting a gem go can drop Energy below
  // it and open them again.
  ischarge = Energy >= need;
  for (UIGemBoardItem* row : UI->gemlist.list.Rows<UIGemBoardItem>()) row->ItemBool(!ischarge);
}

void GemView::Charge() {
  if (!ischarge) return Tips(MessageKey::RedGem_notice, TIPSICON::ALERT);
  // The red gem is named as the id one above _gid, so _gid has to be the level-5 gem by now, as
  // OnQualityChange leaves it.
  const Params params{{kGemData, Gemdata}, {kRedGid, ParseLong(_gid).value_or(0) + 1}};
  // Later rebuilds of the cells hand this value down as exfinish, and OnClick then ignores taps.
  finish = false;
  // The forge is locked for this opening: the tabs that lead away and its own button go.
  UI->n7.SetVisible(false);
  UI->n8.SetVisible(false);
  UI->Gemforging.SetVisible(false);
  SendCommand(CommandType::SEND_RED_GEM, params);
  for (UIGemBoardItem* row : UI->gemlist.list.Rows<UIGemBoardItem>()) row->AllDown();
}

// Finds the cell at which the effect plays. The lowest level cannot be fused into and the highest
// cannot be divided into, so those picks move one step inward: with five rows, fusing at index 0
// gives 1 and dividing at index 4 gives 3. An index outside the rows gives null.
UIFuseDivideItem* GemView::FindCurrentTargetItem(bool divide) const {
  const auto rows = UI->materialList.Rows<UIFuseDivideItem>();
  int index = UI->qualityChange.SelectedIndex();
  const int last = static_cast<int>(rows.size()) - 1;
  if (!divide && index == 0) index = 1;
  if (divide && index == last) index = last - 1;
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)]
                                                             : nullptr;
}

void GemView::FuseDivideEffect(bool divide) {
  toolkit::Transition& move = divide ? UI->divideTrans.moveLeft : UI->fuseTrans.moveRight;
  // SetData is the transition's callback and redraws the panel; the chain effect below starts
  // without waiting for it.
  move.Play({this, &GemView::SetData});
  PlayChainEffect(*this, UI->fuseHolder, UI->materialList, FindCurrentTargetItem(divide),
                  fuseWrapper);
}

void GemView::PlayRedGemEffect() {
  const std::string redId = Next(_nextgid);
  // Swaps the forging controls for the finished red gem. redId is captured by value, because
  // onComplete can call this after the method has returned.
  const auto showMade = [this, redId] {
    UI->effecticon.SetVisible(false);
    if (redWrapper) redWrapper->SetActive(false);
    UI->chargebutton.SetVisible(false);
    UI->gemprogress.SetVisible(false);
    UI->redicon.InitWithGid(redId);
    for (const auto& red : Data::RedGems()) {
      if (red->gid != redId) continue;
      const std::string buff = Split(red->buffId, ',').empty() ? "" : Split(red->buffId, ',')[0];
      UI->skillex.title.SetText(Config::UserBuffHash()[buff]->Title);
      UI->skillex.skill.SetText(PercentText(red->value));
    }
    UI->skillex.SetVisible(true);
  };
  if (!redWrapper) {
    redWrapper = VorleManager::AddVorle2UI(UI->effecticon, "Vorles/LevelUpgrade/GemFuse",
                                           Vector3(110), Vector3(58, -55, 1000));
  }
  // Without an effect node there is no animation to wait for, so the result is shown at once.
  if (!redWrapper) return showMade();
  UI->effecticon.SetVisible(true);
  redWrapper->SetActive(true);
  const auto player = redWrapper->GetComponent<engine::SkeletalPlayer>();
  // The node is kept between plays, so the track of an earlier play is cleared first.
  player->ClearTrack();
  player->Play("animation", /*loop=*/false);
  player->onComplete.Set(this, [showMade](const std::string&) { showMade(); });
}

}  // namespace torvane::smith

/*
 * Lists the pieces for one position, compares a chosen one with the piece that fills it, and sends
 * the command to change it. InitArmorList finds the filling piece and builds the grid;
 * InitListData draws it and picks a first piece; a click goes through ClearSelection to
 * RefreshRightInfo, which works out the buffs and ends in SetArmorNowShow. equipId_ is the piece
 * that fills the position, armorId_ the one on show, on which the buttons act. A non-zero
 * memoryId_ switches all this from worn armour to a preset.
 */
#include "role/armor/change_armor_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "proto/growth_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "role/armor/armor_pops.h"
#include "role/param_keys.h"
#include "rules/blacksmith_common.h"
#include "rules/role_common.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/armor_tip.h"

namespace torvane::role {
namespace {

constexpr int kCellsPerRow = 4;
// Must stay a multiple of kCellsPerRow: a short list is padded to this count without rounding and
// then cut into whole rows.
constexpr int kLeastCells = 12;

// A buff met again adds to the value and keeps the flag of its first entry, so a map should be
// filled with one value of afterArmor, as PieceBuffs does.
void AddTo(BuffMap& buffs, const std::string& buffId, float value, bool afterArmor) {
  if (buffs.contains(buffId)) {
    buffs.find(buffId)->second.value += value;
  } else {
    buffs.try_emplace(buffId, Buff{.buffId = buffId, .value = value, .changeColor = afterArmor});
  }
}

// The piece's addons, gems and red gems, and, if asked, the suit that it completes.
BuffMap PieceBuffs(const proto::Armor& piece, bool afterArmor, bool withSuit) {
  BuffMap buffs;
  for (const auto& addon : Config::ArmorAddonHashList()[piece.aid]) {
    AddTo(buffs, addon->Buff, addon->EffectValue, afterArmor);
  }
  ChangeArmorView::AddGemsBuff(buffs, piece.gems, afterArmor);
  ChangeArmorView::AddRedGemsBuff(buffs, piece.gemBuffs, afterArmor);
  if (withSuit) ChangeArmorView::AddSuitBuff(buffs, piece.id, afterArmor);
  return buffs;
}

// False for null too, so the result of a look-up can be passed in untested.
bool HasAddons(const Ptr<proto::Armor>& piece) {
  return piece && !Config::ArmorAddonHashList()[piece->aid].empty();
}

}  // namespace

const OrderedMap<std::string, int>& ChangeArmorView::SuitDic() {
  // Built on the first call and kept from then on, which is why callers may hold the reference.
  static const OrderedMap<std::string, int> pieces = RoleCommon::SuitDic();
  return pieces;
}

// Ranks run from 1 for white to 5 for gold; ArmorBefore puts the larger number first.
int ChangeArmorView::Quality2Int(std::string_view quality) {
  static constexpr std::string_view kRanks[] = {"white", "green", "blue", "purple", "gold"};
  for (int rank = 0; rank < 5; ++rank) {
    if (kRanks[rank] == quality) return rank + 1;
  }
  return -1;
}

// Orders the grid by what the lord can wear, then by higher level limit, then by quality. At level
// 20 a green piece with limit 20 comes before a gold one with limit 10, and a piece with limit 30
// comes after both.
bool ChangeArmorView::ArmorBefore(int64_t a, int64_t b) {
  const int level = Data::User()->level;
  const auto ra = Config::ArmorHash()[Data::ArmorById(a) ? Data::ArmorById(a)->aid : ""];
  const auto rb = Config::ArmorHash()[Data::ArmorById(b) ? Data::ArmorById(b)->aid : ""];
  const bool wearA = ra->UserLevelLimit <= level;
  const bool wearB = rb->UserLevelLimit <= level;
  if (wearA != wearB) return wearA;
  // Pieces out of reach compare as equal, so the stable sort keeps them in the order in which Data
  // lists them.
  if (!wearA) return false;
  if (ra->UserLevelLimit != rb->UserLevelLimit) return ra->UserLevelLimit > rb->UserLevelLimit;
  return Quality2Int(ra->Quality) > Quality2Int(rb->Quality);
}

void ChangeArmorView::AddGemsBuff(BuffMap& buffs, const std::string& gemIds, bool afterArmor) {
  for (const auto& gemId : Split(gemIds, ',')) {
    // Such an entry holds no gem and must not reach the look-up.
    if (gemId == "0" || gemId.empty()) continue;
    const auto gem = Config::GemHash()[gemId];
    if (gem->Buffs.empty()) continue;
    const auto ids = Split(gem->Buffs, ',');
    const auto values = Split(gem->EffectValues, ',');
    // Ids and values are paired by place up to the shorter list, so two ids with one value add
    // only the first. A value that is not a number drops its own buff and no other.
    for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
      if (const auto value = ParseFloat(values[i])) AddTo(buffs, ids[i], *value, afterArmor);
    }
  }
}

void ChangeArmorView::AddRedGemsBuff(BuffMap& buffs, const std::string& getbuffs, bool afterArmor) {
  for (const auto& red : BlacksmithCommon::RedGemBuffs(getbuffs)) {
    AddTo(buffs, red.buff, red.effectValue, afterArmor);
  }
}

void ChangeArmorView::AddSuitBuff(BuffMap& buffs, int64_t armorId, bool afterArmor) {
  const auto piece = Data::ArmorById(armorId);
  if (!piece) return;
  const auto row = Config::ArmorHash().Find(piece->aid);
  if (!row || !Config::ArmorSuitHash().Contains(row->SuitId) ||
      (row->Quality != "gold" && row->Quality != "red")) {
    return;
  }
  const auto& pieces = SuitDic();
  const int need = pieces.contains(row->SuitId) ? pieces.find(row->SuitId)->second : 0;
  // The bonus counts only when the suit is exactly complete with this piece as the 1. With 4
  // needed, 3 others bring the bonus and 2 bring nothing.
  if (RoleCommon::GetArmorSuitHaveNumByArmor(*row) + 1 != need) return;
  for (const auto& addon : Config::ArmorSuitAddonHashList()[row->SuitId]) {
    AddTo(buffs, addon->Buff, addon->EffectValue, afterArmor);
  }
}

// Turns two pieces into one list of differences, suits included. Both ids must belong to existing
// pieces, since the look-ups are dereferenced at once.
std::vector<Buff> ChangeArmorView::CompareBuffs(int64_t filling, int64_t chosen) {
  auto before = PieceBuffs(*Data::ArmorById(filling), false, true);
  // These lines start out flagged as changed, so a buff that only the chosen piece has stays a
  // gain at its full value.
  auto after = PieceBuffs(*Data::ArmorById(chosen), true, true);
  for (auto& [id, line] : before) {
    if (after.contains(id)) {
      Buff& now = after.find(id)->second;
      // Going from 10 to 15 leaves 5 and from 10 to 4 leaves -6, both flagged. An equal 10 keeps
      // its full value and loses the flag.
      if (now.value != line.value) {
        now.changeColor = true;
        now.value -= line.value;
      } else {
        now.changeColor = false;
      }
    } else {
      // A buff that the chosen piece lacks is lost whole, so 10 becomes -10. It goes into `after`,
      // not into the map being walked.
      line.changeColor = true;
      line.value = -line.value;
      after.try_emplace(id, line);
    }
  }
  std::vector<Buff> ordered;
  // Doubles as the place where the losses begin: gains go to the front, losses right behind them,
  // unchanged lines to the end. Gain A, loss B, unchanged C and gain D come out as D, A, B, C.
  size_t gains = 0;
  for (const auto& [id, line] : after) {
    if (line.changeColor && line.value > 0) {
      ordered.insert(ordered.begin(), line);
      ++gains;
    } else if (line.changeColor) {
      ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(gains), line);
    } else {
      ordered.push_back(line);
    }
  }
  return ordered;
}

std::vector<DataType> ChangeArmorView::DataInterests() const {
  return {DataType::ARMORS, DataType::ARMOR_MEMORYS};
}

void ChangeArmorView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // The ids fall back to 0, and a memoryId of 0 means that the view is about worn armour.
    std::string position = Read(kPosition);
    int64_t id = Read(role::kId, int64_t{0});
    int64_t memoryId = Read(kMemoryId, int64_t{0});
  };
  const auto args = ReadArgs<Args>();
  position_ = args.position;
  armorId_ = args.id;
  memoryId_ = args.memoryId;
  isPreArmor_ = memoryId_ != 0;
  UI->changeArmorNameTxt.SetText(
      LocaleText(LocaleKey::ChangeArmor_title, ArmorPositionText(position_)));
  // Sets equipId_ and the state pages; the list itself is drawn by InitListData, which builds the
  // grid again.
  InitArmorList();
}

void ChangeArmorView::InitArmorList() {
  // Reset first, because with nothing worn no later line would replace the id from the previous
  // run.
  equipId_ = 0;
  if (isPreArmor_) {
    if (const auto preset = Data::ArmorMemoryById(memoryId_)) {
      equipId_ = RoleCommon::GetArmorMemoryIdByPosition(position_, *preset);
    }
    // The preset's piece may be gone, given up to an upgrade: the position is then empty.
    if (!Data::ArmorById(equipId_)) equipId_ = 0;
  }
  std::vector<int64_t> ids;
  for (const auto& piece : Data::Armors()) {
    if (Config::ArmorHash()[piece->aid]->Position != position_) continue;
    // For a preset it does not matter what is worn: a worn piece is offered like the others, and
    // only the preset's own piece is held back for the front.
    if (isPreArmor_) {
      if (piece->id != equipId_) ids.push_back(piece->id);
    } else if (piece->using_) {
      equipId_ = piece->id;
    } else {
      ids.push_back(piece->id);
    }
  }
  std::ranges::stable_sort(ids, &ChangeArmorView::ArmorBefore);
  // Put in after the sort, so the filling piece leads the grid even if the lord's level or its
  // quality would place it lower.
  if (equipId_ != 0) ids.insert(ids.begin(), equipId_);
  // Zeros are empty cells. 5 pieces are padded to 12 cells; 13 go to 13 + 4 - 1 = 16.
  if (ids.size() < kLeastCells) {
    ids.resize(kLeastCells, 0);
  } else if (ids.size() % kCellsPerRow != 0) {
    ids.resize(ids.size() + kCellsPerRow - ids.size() % kCellsPerRow, 0);
  }
  armorList_.clear();
  // The count is a multiple of kCellsPerRow by now, so the end of the last row does not pass the
  // end of `ids`.
  for (size_t i = 0; i < ids.size(); i += kCellsPerRow) {
    armorList_.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(i),
                            ids.begin() + static_cast<std::ptrdiff_t>(i + kCellsPerRow));
  }
  // Zeros are only added behind the pieces, so a 0 in the first cell means that there is no piece
  // for this position at all.
  UI->EquipState.Select(armorList_.front().front() != 0 ? "notEmpty" : "none");
  if (isPreArmor_ && equipId_ != 0) {
    UI->buttonState.Select("hide");
    UI->viewPos.buttonState.Select("hide");
  }
}

void ChangeArmorView::InitListData() {
  InitArmorList();
  UI->armorAvailableList.SetRenderer<UIChangeArmorItem>(
      this,
      [this](int row, UIChangeArmorItem& item) { item.InitData(armorList_[row], memoryId_); });
  UI->armorAvailableList.SetNumItems(armorList_.size());
  // With 0 this only takes the highlights off; which piece to show is decided below.
  ClearSelection(0);
  if (armorList_.empty() || UI->EquipState.Is("none")) return;
  auto& first = UI->armorAvailableList.RowAt<UIChangeArmorItem>(0);
  auto& cell = first.armorList.RowAt<UIStoreArmorItem>(0);
  UI->rightState.Select("normal");
  // The first cell is chosen only if its piece still exists and is in the normal state; otherwise
  // the second one is tried.
  if (cell.dataArmor && cell.ArmorState() == proto::Armor::ArmorState::STATE_NORMAL) {
    cell.SetHighLight(true);
    return ClearSelection(cell.armorId);
  }
  // A 0 here is padding, so there is no second piece to show.
  if (armorList_.front()[1] == 0) return UI->rightState.Select("empty");
  first.armorList.RowAt<UIStoreArmorItem>(1).SetHighLight(true);
  ClearSelection(armorList_.front()[1]);
}

void UIChangeArmorItem::InitData(const std::vector<int64_t>& ids, int64_t memoryId) {
  // Kept in the item, because the callbacks below read it after this call has returned.
  list = ids;
  // A 0 gets the list's default cell, which is no UIStoreArmorItem. That is why the renderer and
  // the click handler test for 0 before they call As.
  armorList.SetItemProvider({this, [this](int index) {
                               return list[index] != 0 ? UIStoreArmorItem::kItem
                                                       : armorList.DefaultItem();
                             }});
  armorList.SetRenderer<toolkit::Component>(this, [this, memoryId](int index, auto& cell) {
    if (list[index] == 0) return;
    cell.template As<UIStoreArmorItem>().InitWithArmor(list[index], memoryId, true, true);
  });
  // Emptied first, so that the cells are set up anew for the new ids, whose mix of pieces and
  // empty cells may differ.
  armorList.SetNumItems(0);
  armorList.SetNumItems(list.size());
  armorList.OnClickItem<toolkit::Component>(this, [this](int index, toolkit::Component& cell) {
    if (list[index] == 0) return;
    auto& piece = cell.As<UIStoreArmorItem>();
    if (!piece.dataArmor) return;  // gone since the list was shown
    // A piece being forged cannot be chosen: the earlier choice stays on the right side.
    if (piece.ArmorState() == proto::Armor::ArmorState::STATE_FORGING) {
      Tips(MessageKey::ChangeArmor_forging, TIPSICON::ALERT);
      return piece.SetHighLight(false);
    }
    // Comes before the highlight, since ClearSelection takes it off all cells, this one included.
    if (const auto view = GetCurrentView<ChangeArmorView>()) view->ClearSelection(piece.armorId);
    piece.SetHighLight(true);
  });
}

void ChangeArmorView::ClearSelection(int64_t id) {
  for (auto* row : UI->armorAvailableList.Rows<UIChangeArmorItem>()) {
    for (auto* piece : row->armorList.Rows<UIStoreArmorItem>()) piece->SetHighLight(false);
  }
  // 0 stands for no choice: the highlights are gone, but the right side keeps what it showed.
  if (id == 0) return;
  RefreshRightInfo(id);
}

void ChangeArmorView::RefreshRightInfo(int64_t id) {
  if (id == 0) return;
  const auto chosen = Data::ArmorById(id);
  // A piece other than the filling one is compared with it. The filling piece itself, or any piece
  // while the position is empty, is listed with its own buffs.
  if (equipId_ != 0 && equipId_ != id) {
    // This test also rules out null, which CompareBuffs relies on.
    if (HasAddons(Data::ArmorById(equipId_)) && HasAddons(chosen)) {
      buffChangeList_ = CompareBuffs(equipId_, id);
      ShowBuffs(buffChangeList_, LineStyle::Compared);
    }
  } else if (HasAddons(chosen)) {
    // For an empty position a completed suit is part of the gain, so it is counted in the lines
    // shown.
    auto buffs = PieceBuffs(*chosen, false, /*withSuit=*/equipId_ == 0);
    std::vector<Buff> lines;
    for (const auto& [buffId, line] : buffs) lines.push_back(line);
    ShowBuffs(lines, equipId_ != 0 ? LineStyle::Worn : LineStyle::Gained);
    // The worn piece's own lines leave its suit out; taking it off loses that too.
    if (equipId_ != 0) AddSuitBuff(buffs, id, false);
    // Holds what the change effect will show, which for the worn piece can be more than the lines
    // on screen.
    buffChangeList_.clear();
    for (const auto& [buffId, line] : buffs) buffChangeList_.push_back(line);
  }

  if (const auto row = chosen ? Config::ArmorHash().Find(chosen->aid) : nullptr) {
    const auto suit = Config::ArmorSuitHash().Find(row->SuitId);
    if (!suit || (row->Quality != "gold" && row->Quality != "red")) {
      UI->suitState.Select("hide");
    } else {
      UI->suitState.Select("show");
      // The chosen piece counts as the 1 even if it is not worn, so the pair tells how the suit
      // would stand with it on.
      const int have = RoleCommon::GetArmorSuitHaveNumByArmor(*row) + 1;
      const auto& pieces = SuitDic();
      const int need = pieces.contains(row->SuitId) ? pieces.find(row->SuitId)->second : 0;
      const std::string count = GameUtils::FormatPair(std::to_string(have), std::to_string(need));
      UI->suitTxt.SetText(suit->Name + "(" + count + ")");
      UI->suitDetailButton.SetGrayed(have != need);
    }
  }
  UI->equipButton.SetVisible(id != equipId_);
  UI->unequipButton.SetVisible(id == equipId_);
  SetArmorNowShow(id);
}

void ChangeArmorView::ShowBuffs(const std::vector<Buff>& lines, LineStyle style) {
  UI->buffList.Show<UIBuffLable>(this, lines, [style](UIBuffLable& label, const Buff& line) {
    label.SetVisible(true);
    const auto buff = Config::UserBuffHash().Find(line.buffId);
    if (!buff) return;
    label.buffName.SetText(buff->Title);
    if (style == LineStyle::Worn) {
      label.colorState.Select("init");
      label.buffValue.SetText(RoleCommon::ValueFormat(buff->Type, line.value, false));
    } else if (style == LineStyle::Gained) {
      // Everything that a piece gives an empty position is a gain.
      label.colorState.Select("green");
      // The last argument is true for gains and false for losses and for lines that did not
      // change.
      label.buffValue.SetText(RoleCommon::ValueFormat(buff->Type, line.value, true));
    } else if (line.value < 0) {
      label.colorState.Select(line.changeColor ? "red" : "init");
      // A loss keeps its minus, while an unchanged negative value is passed with its sign turned,
      // -5 as 5.
      label.buffValue.SetText(
          RoleCommon::ValueFormat(buff->Type, line.changeColor ? line.value : -line.value, false));
    } else {
      label.colorState.Select(line.changeColor ? "green" : "init");
      label.buffValue.SetText(RoleCommon::ValueFormat(buff->Type, line.value, line.changeColor));
    }
  });
}

void ChangeArmorView::SetArmorNowShow(int64_t id) {
  auto& now = UI->armorNow;
  now.armorState.Select("notEmpty");
  now.SetArmorData(id);
  const auto piece = Data::ArmorById(id);
  // For a piece that is gone, armorId_ and the texts below stay with the previous one.
  if (!piece) return;
  const auto row = Config::ArmorHash()[piece->aid];
  // The dress tip means that the preset holds the piece when a preset is open, and that the lord
  // wears it otherwise.
  if (isPreArmor_) {
    const auto preset = Data::ArmorMemoryById(memoryId_);
    const int64_t held = preset ? RoleCommon::GetArmorMemoryIdByPosition(position_, *preset) : 0;
    now.DressTipShow(held != 0 && held == id);
  } else {
    now.DressTipShow(piece->using_);
  }
  now.SetTouchable(false);
  const int level = Data::User()->level;
  now.LevelMeet(level >= row->UserLevelLimit);
  // From here on the equip, unequip and gem buttons act on this piece.
  armorId_ = id;
  UI->armorName.SetText(row->Name);
  UI->colorState.Select(row->Quality);
  if (level < row->UserLevelLimit) {
    UI->limitLevel.SetText(GameUtils::FormatLevel(row->UserLevelLimit));
    UI->levelState.Select("limit");
  } else {
    UI->levelState.Select("notLimit");
  }
  armorExpiredTime_ = piece->expiredTime;
  // A time below 1 means that the piece does not expire. TimeProgress relies on the same rule
  // through the stored value.
  if (armorExpiredTime_ < 1) return UI->expireState.Select("hide");
  UI->expireState.Select("show");
  // An end time already reached leaves the label empty while the expiry page stays on show.
  const int left = armorExpiredTime_ - GameUtils::NowUTC();
  UI->timeLabel.SetText(
      left < 1 ? "" : LocaleText(LocaleKey::Common_durationTime, GameUtils::FormatLeftTime(left)));
}

// Rewrites the label from the end time that SetArmorNowShow stored, as long as some time is left.
void ChangeArmorView::TimeProgress() {
  if (armorExpiredTime_ < 1) return;
  const int left = armorExpiredTime_ - GameUtils::NowUTC();
  if (left > 0) {
    UI->timeLabel.SetText(
        LocaleText(LocaleKey::Common_durationTime, GameUtils::FormatLeftTime(left)));
  }
}

void ChangeArmorView::Handle() {
  // The handlers read armorId_ when they are clicked, so they need to be set only once and follow
  // each later choice.
  UI->equipButton.onClick.Set(this, &ChangeArmorView::Equip);
  UI->unequipButton.onClick.Set(
      this, [this] { SendCommand(CommandType::UNEQUIP_ARMOR, {{role::kId, armorId_}}); });
  UI->gotoBlacksmithButton.onClick.Set(this, [this] {
    // Copied before the view is closed, because position_ belongs to the view and may go with it.
    const std::string position = position_;
    CloseCurrent();
    UICommon::GotoView(ViewId::ForgeView, {{kType, "normal"}, {kPosition, position}});
  });
  UI->viewPos.viewButton.onClick.Set(
      this, [this] { OpenFull(ViewId::InlayGemView, {{kArmorId, armorId_}}); });
  UI->suitDetailButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UISuitPop>(this);
    pop.InitData(UI->armorNow.armorId);
    Popup(pop, UI->suitDetailButton);
  });
}

void ChangeArmorView::Equip() {
  const auto piece = Data::ArmorById(armorId_);
  if (!piece) return;  // nothing is chosen, or the chosen piece has gone since
  const auto row = Config::ArmorHash()[piece->aid];
  // Stops here with a tip, so no command is sent for a piece above the lord's level, for a preset
  // as well as for wearing.
  if (Data::User()->level < row->UserLevelLimit) {
    return Tips(MessageKey::ChangeArmor_levelLimit, TIPSICON::ALERT);
  }
  // Filling a preset changes the preset's entry for this position and sends no command to wear the
  // piece.
  if (isPreArmor_) {
    return SendCommand(CommandType::SET_ARMOR_MEMEORY,
                       {{kMemoryId, memoryId_}, {kArmorId, armorId_}});
  }
  SendCommand(CommandType::EQUIP_ARMOR, {{role::kId, armorId_}});
}

void ChangeArmorView::BuffChangeCallBack(bool uneQuip) {
  constexpr float kRowWidth = 300;
  constexpr float kRowHeight = 40;
  const Vector2 size = UI->Size();
  // Centres a column of 300 by 40 rows on a point 100 past the middle in y. In a view of 1000 by
  // 800 with 3 rows, x is 500 - 150 = 350 and y is 400 + 100 - 60 = 440.
  const Vector2 at{
      size.x * 0.5f - kRowWidth * 0.5f,
      size.y * 0.5f + 100 - kRowHeight * static_cast<float>(buffChangeList_.size()) * 0.5f};
  // equipId_ and buffChangeList_ are those of the choice last shown. InitListData works them out
  // afresh, so a call after it would play the new state and not the change.
  UIEffect::Inst().ArmorBuffChangeEffect(equipId_, uneQuip, at, buffChangeList_);
}

void ChangeArmorView::RefreshDataUnequip(const std::string& state) {
  SetState(state);
  InitListData();
}

}  // namespace torvane::role

/*
 * Turns soul records into what the soul screens show: attribute rows, suit texts, the slot button
 * and the pop-ups. Souls and heroes are looked up in Data by id, while titles, formats and suit
 * tiers come from the Config tables through a soul's sid. SoulSlotLines lays out rows that
 * FillAttributes hands to a list, whereas the hero pop-up and ShowSoulPanel list the amounts
 * gathered by HeroCommon::GetSoulAttr. A slot needs Reset before InitMe, because InitMe leaves the
 * state alone when the soul is unknown.
 */
#include "hero/soul/soul_items.h"
#include "hero/param_keys.h"
#include "hero/soul/intensify_soul_view.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/hero_common.h"
#include "toolkit/button.h"
#include "ui/bubbles.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::hero {
namespace {

constexpr float kLongPress = 0.2f;
constexpr float kAttributeRow = 30;
// A soul's pop-up lists this many sub slots at most.
constexpr size_t kPopSubSlots = 4;
// The id that marks a sub slot as unfilled; SoulSlotLines treats an empty id the same way.
constexpr std::string_view kEmptySubSlot = "0";

// Strips the whole run of trailing commas, so "a,b," becomes "a,b" and "," becomes empty.
std::string TrimCommas(std::string text) {
  while (!text.empty() && text.back() == ',') text.pop_back();
  return text;
}

}  // namespace

void FillAttributes(toolkit::List& list, Object* owner, const proto::Soul& soul,
                    bool marksSubRows) {
  const auto rows = SoulSlotLines(soul);
  // The renderer holds its own copy of the rows, so it does not depend on this function's locals
  // when the list calls it later.
  list.SetRenderer<UIAttributeItem>(owner, [rows, marksSubRows](int at, UIAttributeItem& item) {
    const auto& row = rows.at(at);
    // An empty row returns before anything is set, so neither its marking nor its texts change.
    if (!row) return;
    if (at == 0) {
      item.mainState.Select("main");
    } else if (marksSubRows) {
      item.mainState.Select("init");
    }
    item.InitWithId(row->first, row->second);
  });
  list.SetNumItems(rows.size());
}

namespace {

// The suit tiers reached by `count` pieces: a line a tier, its bonuses joined by ",".
std::string SuitTierText(std::string_view suitId, int count) {
  std::string text;
  std::optional<int> last;
  // Rows of one tier must stand next to each other in the table, since only the previous accepted
  // row is compared. With count 4 and rows for 2, 4 and 4 pieces, the text is the first bonus, a
  // line break, then the other two joined by a comma. With count 1 all three are skipped and the
  // text is empty.
  for (const auto& row : Config::SoulSuitAddonHashList()[suitId]) {
    if (row->SuitNum > count) continue;
    if (last == row->SuitNum) {
      text += ",";
    } else if (last) {
      text += "\n";
    }
    text += Format(Config::UserBuffHash()[row->WarAttribute]->DescriptionWithPlaceholder,
                   row->EffectValue);
    last = row->SuitNum;
  }
  return text;
}

}  // namespace

std::vector<SoulPopRow> SoulSlotLines(const proto::Soul& soul) {
  std::vector<SoulPopRow> rows(1);
  // A blank main attribute leaves row 0 empty instead of dropping it, so sub slot k keeps row k.
  if (!IsBlank(soul.mainAttr)) rows[0].emplace(soul.mainAttr, MainValueAt(soul, soul.level));
  if (!HeroCommon::SoulSubAttributesPair(soul)) return rows;
  const auto ids = CommaList(soul.subAttrs);
  const auto values = Split(soul.subValues, ',');
  const size_t slots = std::min(kPopSubSlots, ids.size());
  const auto filled = [&ids](size_t slot) {
    return ids[slot] != kEmptySubSlot && !ids[slot].empty();
  };
  for (size_t slot = 0; slot < slots; ++slot) {
    if (filled(slot)) rows.emplace_back();
  }
  // The number of rows bounds this loop, not the number of slots. For ids "a,0,b" two slots are
  // filled, giving three rows: slot 0 fills row 1, slot 1 leaves row 2 empty, and slot 2 is not
  // visited. The index stays inside ids because there are never more sub rows than slots.
  for (size_t slot = 0; slot + 1 < rows.size(); ++slot) {
    if (!filled(slot)) continue;
    // A value that is missing or does not parse shows as 0.
    rows[slot + 1].emplace(ids[slot],
                           slot < values.size() ? ParseFloat(values[slot]).value_or(0) : 0);
  }
  return rows;
}

std::string SoulLevelText(int level) { return GameUtils::FormatPlus(std::to_string(level)); }

std::string SuitTexts(std::string_view sid, toolkit::Text& name, toolkit::Text& value) {
  std::string four;
  // The two texts are written only when the suit has a two-piece row; otherwise they keep what
  // they held, and with several such rows the last one wins.
  for (const auto& row : Config::SoulSuitAddonHashList()[Config::SoulHash()[sid]->SuitId]) {
    const auto& buff = *Config::UserBuffHash()[row->WarAttribute];
    if (row->SuitNum == 2) {
      name.SetText(buff.Title);
      value.SetText(HeroCommon::StringSuitValue(row->EffectValue, buff.Type));
    } else if (row->SuitNum == 4) {
      four += Format(buff.DescriptionWithPlaceholder, row->EffectValue) + ",";
    }
  }
  return TrimCommas(four);
}

std::string HeroSuitText(const proto::Hero& hero) {
  OrderedMap<std::string, int> suits;
  for (const std::string& part : Split(hero.soulIds, ',')) {
    if (IsBlank(part)) continue;
    const auto soul = Data::SoulById(ParseLong(part).value_or(0));
    if (!soul) continue;
    // Counts pieces by suit, starting from 0, so three known souls of one suit end at 3. Ids that
    // Data does not know are not counted.
    suits.insert_or_assign(Config::SoulHash()[soul->sid]->SuitId,
                           suits.Get(Config::SoulHash()[soul->sid]->SuitId, 0) + 1);
  }
  std::string text;
  for (const auto& [suitId, count] : suits) {
    if (!IsBlank(text)) text += "\n";
    text += SuitTierText(suitId, count);
  }
  return text;
}

// The slot.

void UISoulItem::Reset(int64_t hero, int position) {
  state.Select("empty");
  heroId = hero;
  pos = position;
  soulId = 0;
  sid.clear();
  onClick.Set(this, &UISoulItem::OnClickHandler);
}

void UISoulItem::InitMe(const std::string& soulIdText) {
  soulId = ParseLong(soulIdText).value_or(0);
  const auto soul = Data::SoulById(soulId);
  if (!soul) return;
  sid = soul->sid;
  state.Select("notEmpty");
  soulIcon.InitWithSoulId(*soul);
  // A slot can be filled again and again, but gets its long press only once. The handler reads
  // soulId and sid when it fires, so it shows the current soul, and none after Reset.
  if (hasLongPress_) return;
  hasLongPress_ = true;
  auto& press = Make<toolkit::LongPress>(
      *this, toolkit::LongPress::Timing{.trigger = kLongPress, .once = true});
  press.onAction.Set(this, [this] {
    // Set before the blank check, so a long press on an emptied slot also makes OnClickHandler
    // drop the next click.
    isLongPress = true;
    if (IsBlank(sid)) return;
    auto& pop = toolkit::Create<UIBasicAttributePop>(this);
    pop.Init(soulId);
    Popup(pop, *this);
  });
}

void UISoulItem::OnClickHandler() {
  if (isLongPress) {
    isLongPress = false;
    return;
  }
  OpenWindow(ViewId::ChangeSoulView, {{kSoulId, soulId}, {kPosition, pos}, {kHeroId, heroId}});
}

void UISoulItem::ShowEffect() {
  // The effect node is made on first use, then hidden and replayed; if making it failed, the next
  // call tries again.
  if (!fuseWrapper) {
    fuseWrapper =
        VorleManager::AddVorle2UI(effectHolder, "Vorles/LevelUpgrade/GemFuse", Vector3(70));
  }
  if (!fuseWrapper) return;
  effectHolder.SetVisible(true);
  fuseWrapper->SetActive(true);
  const auto player = fuseWrapper->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  // Set before Play, so that the end of this run hides the holder and the node.
  player->onComplete.Set(this, [this](const std::string&) {
    effectHolder.SetVisible(false);
    if (fuseWrapper) fuseWrapper->SetActive(false);
  });
  player->Play("animation", /*loop=*/false);
}

// Lines.

void UIBuffLable::InitWithId(std::string_view id, float amount) {
  const auto& buff = *Config::UserBuffHash()[id];
  // Zero counts as green.
  colorState.Select(amount < 0 ? "red" : "green");
  buffValue.SetText(HeroCommon::StringSuitValue(amount, buff.Type));
  buffName.SetText(buff.Title);
}

void UIAttributeItem::InitWithId(std::string_view id, float amount) {
  const auto& buff = *Config::UserBuffHash()[id];
  value.SetText(HeroCommon::StringSuitValue(amount, buff.Type));
  name.SetText(buff.Title);
}

// Pop-ups.

void UIBasicAttributePop::Init(int64_t soulId) {
  const auto soul = Data::SoulById(soulId);
  if (!soul) return;
  level.SetText(SoulLevelText(soul->level));
  title.SetText(Config::SoulHash()[soul->sid]->Name);
  // The two-piece bonus goes into the attributeBuff line and the four-piece text into suitBuff.
  suitBuff.SetText(SuitTexts(soul->sid, attributeBuff.name, attributeBuff.value));
  FillAttributes(AttributeList, this, *soul, false);
}

void UISoulAttrbutePop::Init(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  if (!hero) return;
  BuffAmounts buffs;
  for (const std::string& part : Split(hero->soulIds, ',')) {
    if (IsBlank(part)) continue;
    const int64_t id = ParseLong(part).value_or(0);
    // All worn souls share one buffs, so the list covers the hero and not a single soul.
    if (Data::SoulById(id)) HeroCommon::GetSoulAttr(id, buffs);
  }
  suitBuff.SetText(HeroSuitText(*hero));
  std::vector<std::pair<std::string, float>> lines(buffs.begin(), buffs.end());
  AttributeList.SetRenderer<UIAttributeItem>(this, [lines](int at, UIAttributeItem& item) {
    item.InitWithId(lines.at(at).first, lines.at(at).second);
  });
  AttributeList.SetNumItems(lines.size());
  // The list grows with its rows: 5 lines give a height of 150.
  AttributeList.SetHeight(kAttributeRow * static_cast<float>(lines.size()));
}

void UISoulDescPop::InitMe(int64_t soulId) {
  if (const auto soul = Data::SoulById(soulId)) {
    description.SetText(HeroCommon::GetSoulDescribe(soul->sid));
  }
}

void ShowSoulPanel(Object* owner, const SoulPanel& panel, const proto::Soul& soul) {
  panel.icon.InitWithSid(soul.sid);
  // Captures the icon itself and the soul's id, not the panel or the record, since a tap comes
  // after both references may have ended.
  panel.icon.onClick.Set(owner, [owner, &icon = panel.icon, soulId = soul.id] {
    auto& pop = toolkit::Create<UISoulDescPop>(owner);
    pop.InitMe(soulId);
    Popup(pop, icon);
  });
  const auto& row = *Config::SoulHash()[soul.sid];
  // Positions count from 1 and pages from 0: position 1 selects page 0, 6 selects page 5, and
  // values outside are held to those ends.
  panel.state.state.SelectIndex(std::clamp(row.Position - 1, 0, 5));
  panel.level.SetText(SoulLevelText(soul.level));
  panel.name.SetText(row.Name);
  panel.suit.SetText(SuitTexts(soul.sid, panel.suitName, panel.suitValue));
  BuffAmounts buffs;
  HeroCommon::GetSoulAttr(soul.id, buffs);
  std::vector<std::pair<std::string, float>> lines(buffs.begin(), buffs.end());
  // Taken before lines is moved into the renderer, which leaves it unfit for counting.
  const size_t count = lines.size();
  panel.buffs.SetRenderer<UIBuffLable>(owner,
                                       [lines = std::move(lines)](int at, UIBuffLable& line) {
                                         // Relies on the main attribute coming first in buffs.
                                         line.mainState.Select(at == 0 ? "main" : "init");
                                         line.InitWithId(lines.at(at).first, lines.at(at).second);
                                       });
  panel.buffs.SetNumItems(count);
}

}  // namespace torvane::hero

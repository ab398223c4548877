// The soul page of a hero's page: its six soul slots, the lines that join souls of one suit, what
// the souls give, their suit bonuses and how full the soul bag is.
#include <cmath>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "core/locale.h"
#include "data/data.h"
#include "hero/hero_detail_view.h"
#include "rules/hero_common.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"

namespace torvane::hero {
namespace {

// As a share of the capacity: a bag of 200 starts to warn at 170 souls.
constexpr float kBagNearlyFull = 0.85f;
constexpr float kDegrees = 57.29578f;

}  // namespace

void HeroDetailView::ShowSoul() {
  const int count = static_cast<int>(Data::Souls().size());
  const int capacity = Config::Constants().SoulBagCapacity;
  UI->soulTopLabel.SetText(UIUitls::OfLimit(std::to_string(count), std::to_string(capacity)));
  // The full test comes first, so a capacity of 0 ends here and never reaches the division below.
  if (count >= capacity) {
    PopupV(PopupKey::Soul_bagFull, UI->soulTopLabel);
  } else if (static_cast<float>(count) / static_cast<float>(capacity) >= kBagNearlyFull) {
    PopupV(PopupKey::Soul_bagEnough, UI->soulTopLabel);
  }
  // The slots must be filled before SetSoulLine runs at the end, since it reads their soulId and
  // sid.
  InitSoul();
  UI->suitAttribute.SetText("");
  BuffAmounts buffs;
  if (const auto hero = Data::HeroById(_heroId)) {
    for (const std::string& part : Split(hero->soulIds, ',')) {
      if (IsBlank(part)) continue;
      const int64_t id = ParseLong(part).value_or(0);
      // The box is a summary: each soul's main attribute and its hero attack and defence. Every
      // other sub-attribute is listed in the totals pop-up of the button beside the box.
      if (Data::SoulById(id)) HeroCommon::GetSoulMainAttr(id, buffs);
    }
    UI->suitAttribute.SetText(HeroSuitText(*hero));
  }
  std::vector<std::pair<std::string, float>> lines(buffs.begin(), buffs.end());
  // The renderer holds its own copy of the lines, as it can run after this method has returned.
  UI->AttributeList.SetRenderer<UINormalAttributeItem>(
      this, [lines](int at, UINormalAttributeItem& item) {
        item.InitMe(lines.at(at).first, lines.at(at).second);
      });
  UI->AttributeList.SetNumItems(lines.size());
  // Old lines go first; otherwise each redraw would lay another set over them.
  RemoveSoulLine();
  SetSoulLine();
}

void HeroDetailView::InitSoul() {
  const auto hero = Data::HeroById(_heroId);
  if (!hero) return;
  const auto ids = Split(hero->soulIds, ',');
  if (soulList.empty()) {
    soulList = {&UI->cruelIcon,   &UI->angerIcon,  &UI->greedyIcon,
                &UI->cunningIcon, &UI->brutalIcon, &UI->temptationIcon};
  }
  // The index counts from 0 and the table's Position from 1, so index 0 takes the soul with
  // Position 1. A slot for which the hero has no soul stays as Reset left it.
  for (int at = 0; at < std::ssize(soulList); ++at) {
    UISoulItem& slot = *soulList[at];
    slot.Reset(_heroId, at + 1);
    for (const std::string& id : ids) {
      if (IsBlank(id)) continue;
      const auto soul = Data::SoulById(ParseLong(id).value_or(0));
      if (soul && Config::SoulHash()[soul->sid]->Position == at + 1) slot.InitMe(id);
    }
  }
}

void HeroDetailView::SetSoulLine() {
  for (size_t i = 0; i < soulList.size(); ++i) {
    for (size_t j = i + 1; j < soulList.size(); ++j) {
      const UISoulItem& a = *soulList[i];
      const UISoulItem& b = *soulList[j];
      if (a.soulId == 0 || b.soulId == 0) continue;
      const auto& rowA = *Config::SoulHash()[a.sid];
      const auto& rowB = *Config::SoulHash()[b.sid];
      if (rowA.SuitId.empty() || rowA.SuitId != rowB.SuitId) continue;
      // Under the slots, in the screen's own coordinates.
      auto& line = UI->Add<UISoulLine>();
      UI->SetChildIndex(line, UI->GetChildIndex(*soulList.front()));
      const Vector2 from = a.Position();
      const Vector2 to = b.Position();
      line.SetPivot({0, 0.5f});
      line.SetPosition(from + a.Size() * 0.5f);
      // A slot 30 to the right and 40 down gives a length of 50 and a rotation of about 53
      // degrees.
      const float length = from.x == to.x   ? std::abs(from.y - to.y)
                           : from.y == to.y ? std::abs(from.x - to.x)
                                            : std::hypot(to.y - from.y, to.x - from.x);
      line.SetWidth(length);
      line.SetRotation(std::atan2(to.y - from.y, to.x - from.x) * kDegrees);
      // The lower star decides the look: stars 3 and 5 give index 2. The clamp keeps the index
      // within 0 to 4 for other stars.
      line.state.SelectIndex(std::clamp(std::min(rowA.Star, rowB.Star) - 1, 0, 4));
      uiSoulLineList.push_back(Ref<UISoulLine>(&line));
    }
  }
}

void HeroDetailView::RemoveSoulLine() {
  // A reference can be empty by now, so it is tested before the dispose.
  for (const auto& line : uiSoulLineList) {
    if (line) line->Dispose();
  }
  uiSoulLineList.clear();
}

void HeroDetailView::ShowSoulEffect(const std::string& sid) {
  if (IsBlank(sid)) return;
  const std::string& suit = Config::SoulHash()[sid]->SuitId;
  // This walks the slots, not the hero's list, so nothing plays until InitSoul has filled
  // soulList.
  for (UISoulItem* slot : soulList) {
    if (slot->soulId != 0 && Config::SoulHash()[slot->sid]->SuitId == suit) slot->ShowEffect();
  }
}

}  // namespace torvane::hero

/*
 * Fills the blacksmith's small labels from config: a buff's title with its value as text, and for
 * a suit one such line per bonus row. UISuitPop::InitData merely finds the suit of an armour and
 * leaves the rest to InitSuitData.
 */
#include "smith/armor_widgets.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/cells.h"

namespace torvane::smith {

void UIAttrLabel::InitWithAttr(std::string_view buffId, float buffValue,
                               std::string_view markString, std::string_view) {
  title.SetText(Config::UserBuffHash()[buffId]->Title);
  label.SetText(BuffValueText(buffId, buffValue));
  mark.Select(markString.empty() ? "none" : markString);
}

void UIAttrLabel::SetTitleLabelFormat(Color color, float size) {
  title.SetColor(color);
  // Size 0, the default, keeps the present font size; the colour is set either way.
  if (size > 0) title.SetFontSize(size);
}

void UIAttrLabel::SetValueLabelFormat(Color color, float size) {
  label.SetColor(color);
  if (size > 0) label.SetFontSize(size);
}

void UIEquipAttrLabel::InitWithAttr(std::string_view buffId, float buffValue) {
  title.SetText(Config::UserBuffHash()[buffId]->Title);
  label.SetText(BuffValueText(buffId, buffValue));
}

void UISuitPop::InitData(std::string_view aid) { InitSuitData(Config::ArmorHash()[aid]->SuitId); }

void UISuitPop::InitSuitData(std::string_view suitId) {
  const auto rows = Config::ArmorSuitAddonHashList()[suitId];
  if (const auto suit = Config::ArmorSuitHash().Find(suitId)) suitTxt.SetText(suit->Name);
  // The rows are captured by value, because the list can call the renderer after this function has
  // returned. A suit without bonus rows gets an empty list.
  suitAttrsList.SetRenderer<UICommonAttrLabel>(this, [rows](int i, UICommonAttrLabel& line) {
    line.SetTitleLabelFormat(Color::White(), 18);
    line.SetValueLabelFontSize(18);
    line.InitWithAttr(rows[i]->Buff, rows[i]->EffectValue);
  });
  suitAttrsList.SetNumItems(rows.size());
}

}  // namespace torvane::smith

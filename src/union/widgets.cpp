/*
 * Turns counts, flags and part ids into what the shared alliance components show. A badge keeps
 * its three ids beside the picture: SetBadge replaces them together, the single setters change
 * one, and BadgeId joins them in the order in which SetBadge splits them.
 */
#include "union/widgets.h"

#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/union_fest.h"
#include "config/tables/unions.h"

namespace torvane::union_ {

void ShowGauntlet(toolkit::Widget& icon, toolkit::Controller& control, const std::string& id) {
  // Hidden first, so a widget reused for another id does not keep the last one's gauntlet.
  icon.SetVisible(false);
  if (id.empty() || id != Config::Constants().UnionFestLegendGauntlet) return;
  icon.SetVisible(true);
  control.Select(Config::UnionFestGauntletHash()[id]->Quality);
}

std::string FormatNumber(int count) { return count < 100 ? std::to_string(count) : "99+"; }

void UIHomeButton::ShowNumber(int count) {
  if (count < 1) return tipControl.Select("noTip");
  tipControl.Select("number");
  numberTip.SetText(FormatNumber(count));
}

void UIHomeButton::ShowMark(bool shown) { tipControl.Select(shown ? "mark" : "noTip"); }

void UIUnionBadge::SetBadge(std::string_view flag) {
  const std::vector<std::string> parts = Split(flag, ',');
  // Checked before a field is touched: "3,7" leaves the ids and the picture as they were.
  if (parts.size() != 3) return;
  shapeId = parts[0];
  totemId = parts[1];
  colorId = parts[2];
  badge.InitWithFlag(flag);
}

void UIUnionBadge::SetShape(std::string_view id) {
  shapeId = id;
  badge.InitBadgeShape(id);
}

void UIUnionBadge::SetTotem(std::string_view id) {
  totemId = id;
  badge.InitBadgeTotem(id);
}

void UIUnionBadge::SetColor(std::string_view id) {
  colorId = id;
  badge.InitBadgeColor(id);
}

std::string UIUnionBadge::BadgeId() const {
  return Format("{0},{1},{2}", shapeId, totemId, colorId);
}

std::string UIUnionBadge::GetPartId(std::string_view key, int index) {
  const auto& group = Config::UnionFlagHashList()[key];
  // The cast keeps the comparison signed; in a group of four parts, -1 and 4 both give an empty
  // id.
  if (index < 0 || index >= static_cast<int>(group.size())) return "";
  return group[index]->PartId;
}

}  // namespace torvane::union_

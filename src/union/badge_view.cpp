/*
 * Runs two views: one puts a union badge together from three scrolling strips, the other picks a
 * union language. In the designer, the part nearest the middle of a scrolled strip is written to
 * the preview badge, and Ok and Change read the flag back from that preview. The strips must be
 * filled and midIndex worked out before SetUnionBadgePart can place a part. For a union member a
 * changed choice is sent as EDIT_UNION_INFO; otherwise the view closes and hands the choice to an
 * open UnionCreateView or, failing that, to UnionJoinView.
 */
#include "union/badge_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/qualities.h"
#include "rules/union_common.h"
#include "toolkit/scroll_pane.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "union/join_view.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// Needs both the union's data and the user's own union id. The null test comes first because
// Data::Union() can be empty.
bool InUnion() {
  const auto alliance = Data::Union();
  return alliance && alliance->unionId > 0 && Data::User()->unionId > 0;
}

// The scale that DoEffect sets is not counted, so shrinking a row does not shift its measured
// centre.
float CentreOf(const toolkit::Widget& row) { return row.X() + row.Width() / 2; }

// In the same coordinates as the rows: scrolled to 300 with a view 500 wide, the centre is 550.
float ViewCentre(toolkit::List& strip) {
  const auto& pane = strip.GetScrollPane();
  return pane.Position().x + pane.ViewSize().x / 2;
}

// Whether a part is of the badge: each part of the string must be in its list.
std::vector<int> PartIndexes(const std::string& flag) {
  // A flag is three ids split by commas, in the order back, totem, colour. A wrong count or an id
  // that is not in its list gives an empty result, which callers must test before indexing.
  const std::vector<std::string> parts = Split(flag, ',');
  if (parts.size() != 3) return {};
  const std::vector<int> indexes = {UnionCommon::GetIndexByPartId(parts[0], BadgeType::BACK),
                                    UnionCommon::GetIndexByPartId(parts[1], BadgeType::TOTEM),
                                    UnionCommon::GetIndexByPartId(parts[2], BadgeType::COLOR)};
  if (std::ranges::count(indexes, -1) > 0) return {};
  return indexes;
}

}  // namespace

// A part in a strip.

void UIBadgeButton::SetShape(const std::string& id) {
  // The id is kept on the row because the scroll handler reads it from the middle part; the same
  // goes for totemId and colorId.
  shapeId = id;
  badgeItem.InitWithBack(id);
}

void UIBadgeButton::SetTotem(const std::string& id) {
  totemId = id;
  badgeItem.InitWithTotem(id);
}

void UIBadgeButton::SetBColor(const std::string& id) {
  colorId = id;
  colorGraph.SetAlpha(1);
  colorGraph.SetColor(UICommon::GetColorByVaule(id));
}

// The designer.

void DesignBadgeView::BeforeData() {
  _curUnionFlag = ViewParam.Get(kUnionFlag);
  UI->unionBadge.SetBadge(_curUnionFlag);
  const auto backs = UnionCommon::BackList();
  const auto colours = UnionCommon::ColorList();
  const auto totems = UnionCommon::TotemList();
  // The renderers keep their own copies of the lists, as they outlive this call.
  UI->shapeList.SetRenderer<UIBadgeButton>(
      this, [backs](int i, UIBadgeButton& row) { row.SetShape(backs.at(i)); });
  UI->colorList.SetRenderer<UIBadgeButton>(
      this, [colours](int i, UIBadgeButton& row) { row.SetBColor(colours.at(i)); });
  UI->totemList.SetRenderer<UIBadgeButton>(
      this, [totems](int i, UIBadgeButton& row) { row.SetTotem(totems.at(i)); });
  for (toolkit::List* strip : {&UI->shapeList, &UI->colorList, &UI->totemList}) {
    strip->SetVirtual(true);
    strip->GetScrollPane().SetDecelerationRate(0.98f);
  }
  UI->shapeList.SetNumItems(backs.size());
  UI->colorList.SetNumItems(colours.size());
  UI->totemList.SetNumItems(totems.size());
  const auto& pane = UI->shapeList.GetScrollPane();
  const int visible = static_cast<int>(std::lround(pane.ViewSize().x / pane.Step()));
  // The number of places to the left of the middle one: a view of 500 with a step of 100 shows 5
  // parts, so midIndex is 2. With 4 it is 1, and max keeps it at 0 when less than one part fits.
  midIndex = std::max(0, (visible - 1) / 2);
  SetUnionBadgePart(_curUnionFlag, false);
  // Sets the first scales directly; after this only the scroll handler does it.
  DoEffects();
}

void DesignBadgeView::SetData() {
  const bool inUnion = InUnion();
  // Just one of the two buttons shows: Ok hands the badge to another view, Change sends it for the
  // player's own union.
  UI->okButton.SetVisible(!inUnion);
  UI->changeButton.SetVisible(inUnion);
  if (inUnion) {
    const int price = Config::Constants().ChangeUnionFlagDiamond;
    UI->changeTitle.SetText(price < 1 ? LocaleText(LocaleKey::Common_free)
                                      : GameUtils::FormatThousandNumber(price));
  }
}

void DesignBadgeView::Handle() {
  // `take` copies the middle part's id to the preview. It is captured by value because the handler
  // runs long after this local lambda is gone, while `strip` refers to a list of the UI.
  const auto follow = [this](toolkit::List& strip, auto take) {
    strip.GetScrollPane().onScroll.Add(this, [this, &strip, take] {
      DoEffects();
      if (UIBadgeButton* middle = Middle(strip)) take(*middle);
    });
    strip.onClickItem.Set(this,
                          [this, &strip](int, toolkit::Widget& row) { GoToIndex(strip, row); });
  };
  follow(UI->shapeList, [this](UIBadgeButton& part) { UI->unionBadge.SetShape(part.shapeId); });
  follow(UI->colorList, [this](UIBadgeButton& part) { UI->unionBadge.SetColor(part.colorId); });
  follow(UI->totemList, [this](UIBadgeButton& part) { UI->unionBadge.SetTotem(part.totemId); });
  UI->randomButton.onClick.Set(
      this, [this] { SetUnionBadgePart(UnionCommon::CreateRandomUnionBadge(), true); });
  UI->okButton.onClick.Set(this, &DesignBadgeView::Ok);
  UI->changeButton.onClick.Set(this, &DesignBadgeView::Change);
}

void DesignBadgeView::SetUnionBadgePart(const std::string& flag, bool animated) {
  const std::vector<int> indexes = PartIndexes(flag);
  // A flag that cannot be read leaves the strips where they are.
  if (indexes.empty()) return;
  const auto place = [this, animated](toolkit::List& strip, int part) {
    // Turns the part wanted in the middle into the item to show first. With 10 parts and midIndex
    // 2, part 5 gives 3. Part 1 gives -1, which becomes 9: on a strip that runs round, 9 and 0
    // then stand before 1.
    int t = part - midIndex;
    if (t <= 0) t += strip.NumItems();
    strip.ScrollToView(t, animated, true);
    return t;
  };
  _shape = place(UI->shapeList, indexes[0]);
  // The indexes follow the flag's order, so the colour is at 2 and the totem at 1.
  _bcolor = place(UI->colorList, indexes[2]);
  _totem = place(UI->totemList, indexes[1]);
}

void DesignBadgeView::DoEffects() {
  for (toolkit::List* strip : {&UI->shapeList, &UI->colorList, &UI->totemList}) DoEffect(*strip);
}

// Parts shrink as they stand further from the middle.
void DesignBadgeView::DoEffect(toolkit::List& strip) {
  const float centre = ViewCentre(strip);
  const float width = strip.GetScrollPane().ViewSize().x;
  for (int i = 0; i < strip.NumChildren(); ++i) {
    toolkit::Widget& row = strip.GetChildAt(i);
    const float distance = std::abs(centre - CentreOf(row));
    // Full size within half a row of the centre, smaller beyond. In a view 500 wide with rows of
    // 100, a distance of 100 gives 1 - 100/600, about 0.83, and 250 gives about 0.67.
    row.SetScale(distance <= row.Width() / 2 ? 1.f : 1.f - distance / (distance + width));
  }
}

// Gives null when the strip has no badge rows. Of two rows equally near, the earlier child wins.
UIBadgeButton* DesignBadgeView::Middle(toolkit::List& strip) {
  const float centre = ViewCentre(strip);
  UIBadgeButton* nearest = nullptr;
  float best = 0;
  for (int i = 0; i < strip.NumChildren(); ++i) {
    auto* row = dynamic_cast<UIBadgeButton*>(&strip.GetChildAt(i));
    if (!row) continue;
    const float distance = std::abs(centre - CentreOf(*row));
    if (!nearest || distance < best) {
      nearest = row;
      best = distance;
    }
  }
  return nearest;
}

// A tapped part comes to the middle, by as many steps as it stands from it: counted by a part's
// place among the strip's children, the part in the middle would be moved away by its own tap and
// one to its left carried a step too far.
void DesignBadgeView::GoToIndex(toolkit::List& strip, toolkit::Widget& row) {
  auto& pane = strip.GetScrollPane();
  // Signed, so a part on the left scrolls back: with the view's centre at 550 and a step of 100, a
  // row centred at 750 gives 2 and one at 450 gives -1.
  const float steps = std::round((CentreOf(row) - ViewCentre(strip)) / pane.Step());
  if (steps != 0) pane.ScrollBy(steps, true);
}

void DesignBadgeView::Ok() {
  // Read before closing, while the preview is still there to ask.
  const std::string flag = UI->unionBadge.BadgeId();
  CloseMySelf();
  if (const auto create = GetOpenedView<UnionCreateView>()) return create->ChangeFlag(flag);
  if (const auto join = GetOpenedView<UnionJoinView>()) join->ChangeFlag(flag);
}

void DesignBadgeView::Change() {
  const std::string flag = UI->unionBadge.BadgeId();
  // An unchanged flag closes the view and sends nothing. Data::Union() must be set here; SetData
  // shows this button only to a union member.
  if (flag == Data::Union()->flag) return CloseMySelf();
  SendCommand(CommandType::EDIT_UNION_INFO, {{kUnionFlag, flag}});
}

// The languages.

void UILanguageItem::InitData(const config::UnionLanguage& row) {
  // The name is also the key by which GetMatchLanguageIndex and Pick compare languages.
  SetText(row.Name);
  languageId = row.Id;
  flagIcon.SetIcon(UIUitls::IconPath("LanguageFlags", row.Id));
}

void LanguageChooseView::BeforeData() { _curLanguageId = ViewParam.Get(kLanguage); }

void LanguageChooseView::SetData() {
  auto& list = UI->languageList;
  // Clears the old rows first, so that filling the list again does not double them.
  list.RemoveChildrenToPool();
  auto rows = Config::UnionLanguageHash().Values();
  // Languages with equal OrderNum keep the order in which the table gave them.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->OrderNum; });
  for (const auto& row : rows) list.AddRow<UILanguageItem>().InitData(*row);
  languageName = Config::UnionLanguageHash()[_curLanguageId]->Name;
  const int index = GetMatchLanguageIndex(languageName);
  // Without a matching row, the list is neither scrolled nor clicked.
  if (index < 0) return;
  list.ScrollToView(index);
  list.ClickItem(index);
}

int LanguageChooseView::GetMatchLanguageIndex(const std::string& name) const {
  if (name.empty()) return -1;
  const auto& list = UI->languageList;
  for (int i = 0; i < list.NumChildren(); ++i) {
    if (list.GetChildAt(i).GetText() == name) return i;
  }
  return -1;
}

void LanguageChooseView::Handle() {
  UI->languageList.onClickItem.Set(this, [this](int, toolkit::Widget&) { Pick(); });
}

void LanguageChooseView::Pick() {
  auto& list = UI->languageList;
  const int k = list.SelectedIndex();
  // No selection, or one outside the rows, is ignored.
  if (k < 0 || k >= list.NumChildren()) return;
  auto* pick = dynamic_cast<UILanguageItem*>(&list.GetChildAt(k));
  if (!pick) return;
  if (InUnion()) {
    const auto& current = Config::UnionLanguageHash()[Data::Union()->language];
    // Picking the union's present language just closes the view, with no request.
    if (pick->GetText() == current->Name) return CloseMySelf();
    return SendCommand(CommandType::EDIT_UNION_INFO, {{kLanguage, pick->languageId}});
  }
  // Copied before closing, because `pick` points to a row of the view being closed.
  const std::string id = pick->languageId;
  const std::string name = pick->GetText();
  CloseMySelf();
  if (const auto create = GetOpenedView<UnionCreateView>()) return create->ChangeLanguage(id, name);
  if (const auto join = GetOpenedView<UnionJoinView>()) join->ChangeLanguage(id, name);
}

}  // namespace torvane::union_

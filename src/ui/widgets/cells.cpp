/*
 * Fills small cells: attribute rows, resource costs, member badges and button icons. Attribute
 * rows mostly end in InitWithTitle, which writes both texts and hands the mark to ShowMark. A cost
 * cell keeps its need and stock in Show, so that later refreshes, the lacking amount and the tap's
 * handler work from the same fields.
 */
#include "ui/widgets/cells.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "proto/user_info.h"
#include "rules/qualities.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/quick_buy.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

std::string BuffText(const config::UserBuff& buff, float value) {
  const std::string amount = GameUtils::FormatThousandNumber(value);
  // The pattern groups thousands and keeps at most two decimals: 1234.5 goes to FormatPercent as
  // "1,234.5".
  const std::string percent = GameUtils::FormatPercent(Format("{0:###,##0.##}", value));
  if (buff.Type == "valueBuff") return GameUtils::FormatPlus(amount);
  if (buff.Type == "percentBuff") return GameUtils::FormatPlus(percent);
  if (buff.Type == "valueDeBuff") return amount;
  if (buff.Type == "percentDeBuff") return percent;
  return "";
}

void SetFormat(toolkit::Text& field, Color color, float size) {
  field.SetColor(color);
  if (size > 0) field.SetFontSize(size);
}

}  // namespace

std::string BuffValueText(std::string_view buffId, float value) {
  // The row is dereferenced at once, so the id has to be in the buff table.
  return BuffText(*Config::UserBuffHash()[buffId], value);
}

void UICommonAttrLabel::InitWithAttr(std::string_view buffId, float buffValue,
                                     std::string_view markString, std::string_view markId) {
  const auto buff = Config::UserBuffHash()[buffId];
  InitWithTitle(buff->Title, BuffText(*buff, buffValue), markString, markId);
}

void UICommonAttrLabel::InitWithSimpleAttr(std::string_view buffId, float buffValue,
                                           bool valueAppedToTitle, int titleFontSize,
                                           bool valueBold) {
  // Without the flag the value stays in its own label, and the font size and bold arguments have
  // no effect.
  if (!valueAppedToTitle) return InitWithAttr(buffId, buffValue);
  // The deep brown colour comes only with an explicit size; at 0 the title keeps both its colour
  // and its size.
  if (titleFontSize > 0) {
    SetTitleLabelFormat(UICommon::GetColorByVaule(UICommon::COLOR_DEEP_BROWN), titleFontSize);
    SetValueLabelFontSize(titleFontSize);
  }
  const auto buff = Config::UserBuffHash()[buffId];
  // The value stands a space after the colon, as "Army Attack: +5%".
  const std::string value = toolkit::Markup::Good(" " + BuffText(*buff, buffValue));
  // The whole text goes into the title. The empty right text becomes a space in InitWithTitle, and
  // the mark falls back to "none".
  InitWithTitle(buff->Title + ":" + (valueBold ? toolkit::Markup::Bold(value) : value), "");
}

void UICommonAttrLabel::InitwithSoldierTalit(std::string_view soldierType, float buffValue) {
  constexpr std::pair<std::string_view, LocaleKey> kTitles[] = {
      {"cavalry", LocaleKey::HeroDetail_cavalryBuff},
      {"infantry", LocaleKey::HeroDetail_infantryBuff},
      {"master", LocaleKey::HeroDetail_masterBuff},
      {"siege", LocaleKey::HeroDetail_siegeBuff}};
  for (const auto& [type, key] : kTitles) {
    // A type outside the table leaves the title as it was; the value below is set all the same.
    if (type == soldierType) title.SetText(LocaleText(key));
  }
  label.SetText(
      GameUtils::FormatPlus(GameUtils::FormatPercent(GameUtils::FormatThousandNumber(buffValue))));
}

void UICommonAttrLabel::InitWithSoldier(std::string_view sid, std::string numberText) {
  const auto soldier = Config::SoldierHash().Find(sid);
  InitWithTitle(soldier ? soldier->Name : "????", std::move(numberText));
}

void UICommonAttrLabel::InitWithTitle(std::string titleText, std::string rightText,
                                      std::string_view markString, std::string_view markId) {
  title.SetText(std::move(titleText));
  label.SetText(rightText.empty() ? " " : std::move(rightText));
  // An empty mark selects "none", so a mark from an earlier use of the row does not stay.
  ShowMark(markString.empty() ? "none" : markString, markId);
}

void UICommonAttrLabel::ShowMark(std::string_view page, std::string_view markId) {
  mark.Select(page);
  // For "12,up" on the page "skillDiff" the comma is at 2: the icon gets "12" and diffState gets
  // "up". Without a comma the icon gets the whole id and diffState gets "clear".
  const size_t comma = markId.find(',');
  if (page.starts_with("skill")) markIcon.InitWithSimpleSid(markId.substr(0, comma));
  // The plain "diff" page has no id, so the whole markId is the page of diffState. The test below
  // does not match it, as it looks for a capital D.
  if (page == "diff") diffState.Select(markId);
  if (page.ends_with("Diff"))
    diffState.Select(comma == markId.npos ? "clear" : markId.substr(comma + 1));
}

void UICommonAttrLabel::SetTitleLabelFormat(Color color, float size) {
  SetFormat(title, color, size);
}
void UICommonAttrLabel::SetValueLabelFormat(Color color, float size) {
  SetFormat(label, color, size);
}
void UICommonAttrLabel::SetValueSameWithTitle() {
  // Copies the title's present colour and size; call it again after the title's format changes.
  SetFormat(label, title.GetColor(), title.FontSize());
}

void UICommonAttrLabel::AdjustMarkIconSize(float size) {
  // The scale is taken from the initial height, so repeated calls do not add up: a height of 40
  // and a size of 30 give 0.75 each time. A size of 40 or more returns without touching the scale.
  const float full = markIcon.InitSize().y;
  if (size >= full) return;
  markIcon.SetScale(size / full);
  markLoader.SetScale(size / full);
}

void UICommonAttrLabel::AdjustTitlePosX(float pxToRight) {
  // In a label 200 wide, with a title 50 wide and 80 to the right, x is 70 and the title ends at
  // 120. The width is the present one, so set the title's text and font first.
  title.SetX(Width() - pxToRight - title.Width());
}

void UIBasicResItem::InitWithResType(std::string_view rid, int64_t need,
                                     BackgroundOption background) {
  InitWithOwned(rid, need, UICommon::GetCityResById(rid), background);
}

void UIBasicResItem::InitWithOwned(std::string_view rid, int64_t need, int64_t owned,
                                   BackgroundOption background) {
  resId = rid;
  background_ = background;
  icon.InitWithRid(resId);
  Show(need, owned);
  // The handlers are set on the first call only. They read resId, needCount_ and background_ at
  // the tap, so a cell that is filled again offers its latest resource, need and background.
  if (std::exchange(hasHandlers_, true)) return;
  const auto buy = [this] { UICommon::OpenQuickBuyView(resId, needCount_, background_); };
  icon.onClick.Set(this, buy);
  plusButton.onClick.Set(this, buy);
}

// Takes the stock from the city, and so replaces an amount that InitWithOwned was given.
void UIBasicResItem::RefreshNeedValue(int64_t need) { Show(need, UICommon::GetCityResById(resId)); }

void UIBasicResItem::RefreshCurValue() { RefreshNeedValue(needCount_); }

void UIBasicResItem::Show(int64_t need, int64_t owned) {
  needCount_ = need;
  ownCount_ = owned;
  UIUitls::Set(needVal, need);
  UIUitls::Set(curVal, owned);
  // Comes after both amounts are stored, as IsNotStorage() compares the fields. Equal amounts
  // count as "enough".
  buttonShow.Select(IsNotStorage() ? "short" : "enough");
}

int64_t UIBasicResItem::DifferenceValue() const {
  // A need of 500 with 300 owned gives 200; a surplus gives 0, not a negative number.
  return IsNotStorage() ? needCount_ - ownCount_ : 0;
}

void UIUnionPos::InitWithUnionPos(EnumNumber rank, EnumNumber post, bool commonOfficial) {
  constexpr int kTopBadge = 5;  // of officers and the leader alike
  // A rank or post that its enum does not declare shows no badge, whatever the other one is.
  if (!IsDeclared(static_cast<proto::UserInfo::UnionPos>(rank.value)) ||
      !IsDeclared(static_cast<proto::UserInfo::UnionOfficer>(post.value))) {
    InitState();
  } else if (post.value > 0) {
    // A post goes before the rank: post 2 selects "official2", or the shared page if the caller
    // asks for it.
    posState.Select(commonOfficial ? "commonOfficial" : Format("official{0}", post.value));
  } else {
    // Ranks count from 0 and pages from 1: rank 0 selects "r1", rank 3 "r4", and rank 4 or higher
    // "r5".
    posState.Select(Format("r{0}", std::min(rank.value + 1, kTopBadge)));
  }
}

void UIButton::InitWithResource(toolkit::Button& button, std::string_view rid) {
  button.SetIcon(IconUrls::Resource(rid));
}

void UIButton::InitWithGoods(toolkit::Button& button, std::string_view gid) {
  button.SetIcon(IconUrls::Goods(gid));
}

}  // namespace torvane

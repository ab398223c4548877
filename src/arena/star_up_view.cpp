/*
 * Fills the constellation window and the arena's help, both from config tables and without a
 * request. For the constellation, BeforeData splits the row's comma lists into members, and Lines
 * and the icon renderer then pair them by index, so the lists must be filled first and keep their
 * order. Each tick of the countdown compares the clock with the end time and closes the window
 * once the period is over. The help builds one row for each rank band, working out a band's first
 * rank from the band before it.
 */
#include "arena/star_up_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/text/markup.h"
#include "ui/views.h"

namespace torvane::arena {

using toolkit::EscapeMarkup;
using toolkit::Markup;

// The constellation window.

void ArenaStarUpView::BeforeData() {
  const auto args = ReadArgs<Args>();
  endTime_ = args.endTime;
  _refreshLeftTime();
  if (!args.row) return CloseMySelf();
  const auto& row = *args.row;
  // An empty field gives no line and no icon.
  soldierBuffIds_ = CommaList(row.BuffIds);
  // Parallel to the ids: value i belongs to buff i. The hero percents pair with the heroes in the
  // same way.
  soldierBuffValues_ = CommaList(row.BuffValues);
  heroBuffPrecents_ = CommaList(row.HeroBuffPercents);
  heroesIds_ = CommaList(row.Heroes);
  soldierTypes_ = CommaList(row.Types);

  const auto lines = Lines();
  UI->upTxtList.Show<UIStarUpLine>(
      this, lines, [](UIStarUpLine& row, const std::string& line) { row.line.SetText(line); });
  // Types come first and heroes follow in one list. With 2 types and 3 heroes, items 0 and 1 are
  // types, and items 2 to 4 are heroes 0 to 2.
  const int types = static_cast<int>(soldierTypes_.size());
  UI->starObjList.SetRenderer<UIStarObjectItem>(this, [this, types](int i, UIStarObjectItem& item) {
    if (i < types) {
      item.type.Select("l_soldier");
      item.largeSoldier.InitWithSidTypeOnly(soldierTypes_[i]);
      item.largeSoldier.SetText("");
    } else {
      item.type.Select("l_hero");
      item.largeHero.InitWithHid(heroesIds_[i - types], true);
      item.largeHero.OnlyShowHead();
    }
  });
  UI->starObjList.SetNumItems(soldierTypes_.size() + heroesIds_.size());
}

std::vector<std::string> ArenaStarUpView::Lines() const {
  std::vector<std::string> lines;
  for (size_t i = 0; i < soldierBuffIds_.size(); ++i) {
    const auto buff = Config::UserBuffHash().Find(soldierBuffIds_[i]);
    // An id without a table row loses its line, but i still advances, so later buffs keep their
    // own values. A missing value leaves the placeholder empty.
    if (!buff) continue;
    const std::string value = i < soldierBuffValues_.size() ? soldierBuffValues_[i] : "";
    lines.push_back(Format(buff->DescriptionWithPlaceholder, value));
  }
  // Each favoured hero with its percent, as far as both lists go. The table's entry is a bare
  // number, which the text would read as a count of soldiers: it is written as the share it is.
  const size_t heroes = std::min(heroesIds_.size(), heroBuffPrecents_.size());
  // With 3 heroes and 2 percents only the first two heroes get a line; the third still has its
  // icon.
  for (size_t j = 0; j < heroes; ++j) {
    const auto hero = Config::HeroHash().Find(heroesIds_[j]);
    // A hero missing from the table appears under its id. The name is escaped before it is
    // coloured, so that characters in it are not read as markup.
    lines.push_back(LocaleText(
        LocaleKey::Arena_starUpHeroBuffTip,
        Markup::Good(EscapeMarkup(hero ? hero->Name : heroesIds_[j])),
        Markup::Good(GameUtils::FormatPlus(GameUtils::FormatPercent(heroBuffPrecents_[j])))));
  }
  return lines;
}

void ArenaStarUpView::_refreshLeftTime() {
  const int now = GameUtils::NowUTC();
  if (now < endTime_) {
    UI->timeCountDownTxt.SetVisible(true);
    UI->timeCountDownTxt.SetText(GameUtils::FormatLeftTime(endTime_ - now));
  } else if (UI->timeCountDownTxt.IsVisible()) {
    // The period is over: its own window goes, whatever is on top.
    UI->timeCountDownTxt.SetVisible(false);
    // Reached once: the text was hidden just before, so later ticks fail the visibility test and
    // do not close again.
    CloseMySelf();
  }
}

// The help.

void UITipItem::InitWithTip(int index) {
  const auto& bands = Config::ColosseumRankAwardList();
  even.SelectIndex(index % 2);
  // A band stores only its highest rank, so its first is one past the band before, which needs the
  // table in ascending order. With MaxRank 1, 3 and 10 the rows read 1, 2~3 and 4~10. The first
  // band has none before it and shows its MaxRank alone.
  const int last = bands[index]->MaxRank;
  const int first = index == 0 ? last : bands[index - 1]->MaxRank + 1;
  const std::string ranks = first == last
                                ? Markup::Bold(GameUtils::FormatThousandNumber(last))
                                : Markup::Bold(GameUtils::FormatThousandNumber(first) + "~" +
                                               GameUtils::FormatThousandNumber(last));
  rankValueTxt.SetText(LocaleText(LocaleKey::Common_rank, ranks));
  awardValueTxt.SetText(GameUtils::FormatThousandNumber(bands[index]->Number));
}

// The window's own title, in the two colours of the game's titles.
void ArenaTipView::BeforeData() {
  // The label's present text is wrapped in the colour tag, so this must run once per label; a
  // second run would nest the tags.
  UI->titleLabel.SetText(Format("[color=#ffffff,#ffda78]{0}[/color]", UI->titleLabel.GetText()));
}

void ArenaTipView::SetData() {
  const auto& constants = Config::Constants();
  // The free entries and the award interval come from the constants, so the help follows the
  // config.
  UI->content.tipTxt.SetText(
      CountedText(LocaleKey::Arena_helpText, constants.FreeEntries, constants.FreeEntries,
                  GameUtils::FormatTimeInCityBuff(constants.ColosseumRankAwardInterval)));
  auto& list = UI->content.tipList;
  list.SetRenderer<UITipItem>(this, &ArenaTipView::RenderTipListItem);
  // One row per band keeps each index that InitWithTip receives within the table.
  list.SetNumItems(Config::ColosseumRankAwardList().size());
}

}  // namespace torvane::arena

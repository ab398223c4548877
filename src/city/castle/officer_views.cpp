/*
 * Draws the castle's officer posts and lets the player put heroes on their seats, one by one or
 * all at once. AppointOfficerView fills three shared boards for the chosen tab, and a tap on a
 * seat opens AppointHerosView with the seat's hero id, index and position as parameters.
 * Appointments are not changed locally: the windows send commands, and the boards are drawn again
 * when the watched data changes. Effect lines from CastleCommon pass through ShowLine wherever
 * they appear, so boards, hero panels and suggestions mark them alike. The castle position table
 * is keyed by the position number as text, which is what `pid` holds.
 */
#include "city/castle/officer_views.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/hero_common.h"
#include "rules/lists.h"
#include "rules/qualities.h"
#include "rules/sort_orders.h"
#include "rules/titles.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/list_tween_animation.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::city {
namespace {

constexpr float kLineMoveDelay = 0.3f;
constexpr float kLinesEntryOffset = 20;
constexpr float kHeroListStep = 134;
// Six heroes or fewer show no arrows; the seventh brings both.
constexpr size_t kHeroesWithoutArrows = 6;
constexpr float kMarkIconSize = 26;
constexpr float kSmallFontSize = 16;

std::string PostName(OfficerPosition position) {
  return Config::CastlePositionHash()[CastleCommon::PositionKey(position)]->Name;
}

bool HasHeroes() { return !Data::Heros().empty(); }

std::string TitledValue(float value) {
  return GameUtils::FormatPlus(GameUtils::FormatPercent(ToText(value, "##0.##")));
}

// The mark of a line: which skill or magic gives it, and how it compares with another hero's.
std::pair<std::string, std::string> MarkOf(const CastlePosEffectData& line) {
  // Zero stands both for "not compared" and for "equal"; the state worked out below is then left
  // unused.
  const bool isDiff = line.DiffValue() != 0;
  const std::string state = line.IsDiffClear() ? "clear" : line.DiffValue() > 0 ? "up" : "down";
  // Skill is tested before magic. With a difference, id and state travel in one string joined by a
  // comma: skill "12" that gives more becomes {"skillDiff", "12,up"}, and without a difference
  // {"skill", "12"}.
  if (line.IsSkillEffect()) {
    return isDiff ? std::pair{"skillDiff", line.SkillId() + "," + state}
                  : std::pair{"skill", line.SkillId()};
  }
  if (line.IsMagicEffect()) {
    return isDiff ? std::pair{"magicDiff", line.MagicId() + "," + state}
                  : std::pair{"magic", line.MagicId()};
  }
  return isDiff ? std::pair{"diff", state} : std::pair{"", ""};
}

void ShowLine(UICommonAttrLabel& label, const CastlePosEffectData& line) {
  const auto [mark, markId] = MarkOf(line);
  // Without a description the label gets the buff and the raw value and does the wording itself;
  // with one, the value is always written as a percentage with a plus.
  if (line.Description().empty()) {
    label.InitWithAttr(line.Buff(), line.EffectValue(), mark, markId);
  } else {
    label.InitWithTitle(line.Description(), TitledValue(line.EffectValue()), mark, markId);
  }
  label.AdjustMarkIconSize(kMarkIconSize);
}

}  // namespace

// The seat.

void UIAppointHeroGroove::InitWithState(const std::string& state, int grooveIndex,
                                        OfficerPosition position, const std::string& tip) {
  grooveState.Select(state);
  title.SetText(tip);
  // A seat component is reused from one refresh to the next, so the cooldown look of a hero who
  // sat here before must be cleared.
  haveCd.Select(false);
  plusLoader.onClick.Set(this, [grooveIndex, position] {
    if (!HasHeroes()) return Tips(MessageKey::AppointOfficer_noHero);
    // The id -1 tells AppointHerosView that the seat is empty, which selects its plain choice
    // instead of the comparison of two heroes.
    OpenWindow(ViewId::AppointHerosView, {{kHeroId, int64_t{-1}},
                                          {kIndex, grooveIndex},
                                          {kPosition, static_cast<int32_t>(position)}});
  });
}

void UIAppointHeroGroove::InitWithHero(const proto::CityOfficer& officer) {
  grooveState.Select("hero");
  heroItem.InitWithId(officer.heroId);
  heroItem.HideHeroState();
  const bool isBusy =
      !CastleCommon::CheckAppointPositionIdle(CastleCommon::PositionKey(officer.position));
  haveCd.Select(isBusy);
  // The handler keeps its own copy of the officer, since the reference passed in may be gone by
  // the time of the tap. The cooldown is asked again on the tap because it may have changed since
  // the seat was drawn.
  heroItem.onClick.Set(this, [officer = officer] {
    if (!CastleCommon::CheckAppointPositionIdle(CastleCommon::PositionKey(officer.position))) {
      return Tips(UICommon::GetAppointRetStr(officer.position), TIPSICON::ALERT,
                  PostName(officer.position));
    }
    // With a single hero, that hero is the one sitting here, and AppointHerosView leaves him out
    // of its list, so there would be nobody to choose.
    if (Data::Heros().size() <= 1) return Tips(MessageKey::AppointOfficer_noHero);
    OpenWindow(ViewId::AppointHerosView, {{kHeroId, officer.heroId},
                                          {kIndex, officer.index},
                                          {kPosition, static_cast<int32_t>(officer.position)}});
  });
  removeButton.onClick.Set(
      this, [id = officer.id] { SendCommand(CommandType::CANCEL_APPOINT, {{kOfficerId, id}}); });
}

// The board.

void UIOfficerPostBoard::InitWithPosition(OfficerPosition position, bool refresh) {
  const std::string pid = CastleCommon::PositionKey(position);
  const auto row = Config::CastlePositionHash()[pid];
  title.SetText(row->Name);
  // The controller's pages must stand in the order of the Position values, as the enum number is
  // used directly as the page index.
  officer.SelectIndex(static_cast<int>(position));

  struct Seat {
    std::string state;  // none while a hero sits there
    std::string tip;
    int level = 0;
  };
  std::array<Seat, 2> seats;
  std::array<UIAppointHeroGroove*, 2> grooves{&mainGroove, &viceGroove};
  for (int groove = 0; groove < 2; ++groove) {
    Seat& seat = seats[static_cast<size_t>(groove)];
    // An occupied seat is drawn at once and keeps an empty `state`. That keeps the second loop
    // from drawing over it, and keeps the post from counting as locked even if the unlock
    // condition is not met.
    if (const auto sitter = CastleCommon::GetSpecificOfficer(groove, position)) {
      grooves[static_cast<size_t>(groove)]->InitWithHero(*sitter);
      continue;
    }
    seat.tip = LocaleText(LocaleKey::AppointOfficer_touch);
    seat.state = "empty";
    // The unlock table is keyed by position and seat run together: position "3" with seat 1 looks
    // up "31". A seat without a row there is open from the start.
    const auto unlock = Config::CastlePositionUnlockHash().Find(pid + std::to_string(groove));
    if (unlock && BuildingCommon::GetBuildingMaxLevel(unlock->BuildingId) < unlock->Level) {
      seat.state = "locked";
      seat.tip = Format("{0} {1}", Config::BuildingHash()[unlock->BuildingId]->Name,
                        GameUtils::FormatLevel(unlock->Level));
      seat.level = unlock->Level;
    }
  }

  // The whole post is covered only when both seats are locked, and the tip names the one that
  // opens at the lower level. With levels 12 and 8 the vice seat's tip is shown; on a tie the main
  // seat's is.
  if (seats[0].state == "locked" && seats[1].state == "locked") {
    postLock.Select("locked");
    lockedTip.SetText(seats[1].level < seats[0].level ? seats[1].tip : seats[0].tip);
    return;
  }
  postLock.Select("unlock");
  for (int groove = 0; groove < 2; ++groove) {
    const Seat& seat = seats[static_cast<size_t>(groove)];
    if (!seat.state.empty()) {
      grooves[static_cast<size_t>(groove)]->InitWithState(seat.state, groove, position, seat.tip);
    }
  }

  // Kept in a member because the renderer reads the lines by index whenever the list asks for a
  // row, which can be after this call has returned.
  lines_ = CastleCommon::PositionTotalEffects(position);
  // Called on a first showing too, though `changed` is not used then: it also records the values
  // that the next refresh is compared with.
  const bool changed = CheckChangeAndResetDict(lines_);
  effectList.SetRenderer<UICommonAttrLabel>(this, [this](int index, UICommonAttrLabel& label) {
    ShowLine(label, lines_.at(static_cast<size_t>(index)));
  });
  effectList.SetVisible(!lines_.empty());
  upEffectTip.SetVisible(lines_.empty());
  const int count = static_cast<int>(lines_.size());
  if (!lines_.empty()) {
    // A first showing plays the entry animation, a refresh with new values moves the lines, and a
    // refresh with the same values leaves the list alone, so unrelated data updates do not set it
    // moving.
    if (!refresh) {
      ListTweenAnimation::DoListAnimation(effectList, count, kLinesEntryOffset);
    } else if (changed) {
      ListTweenAnimation::SetListNumItems(effectList, count, kLineMoveDelay);
    }
    return;
  }
  effectList.SetNumItems(0);
  // With no effects yet, the tip says what an appointment would boost: the post's own description
  // or, failing that, the title of its buff.
  const std::string boost =
      row->Description.empty() ? Config::UserBuffHash()[row->Buffs]->Title : row->Description;
  if (!boost.empty()) upEffectTip.SetText(LocaleText(LocaleKey::AppointOfficer_appointTip, boost));
}

bool UIOfficerPostBoard::CheckChangeAndResetDict(const CastleCommon::Effects& lines) {
  // The size check catches lines that went away: from {a: 5, b: 3} to {a: 5} the remaining line
  // still matches, but 1 differs from 2. The comparison has to finish before the map is
  // overwritten below.
  bool changed = lines.size() != shownValues_.size();
  for (const auto& line : lines) {
    const auto shown = shownValues_.find(line.Key());
    if (shown == shownValues_.end() || shown->second != line.EffectValue()) changed = true;
  }
  shownValues_.clear();
  for (const auto& line : lines) shownValues_[line.Key()] = line.EffectValue();
  return changed;
}

// A hero's lines.

void UIPositionHeroEffect::InitWithHero(const std::string& pid, int64_t heroId,
                                        const CastleCommon::Effects* lines, bool small) {
  haveHero.Select(true);
  heroItem.InitWithId(heroId);
  // A null pointer means "work the lines out for this hero on this post"; a pointer to an empty
  // list is taken as it is and shows no lines.
  const CastleCommon::Effects shown = lines ? *lines : CastleCommon::PositionEffect(pid, heroId);
  detailButton.onClick.Set(this, [this, pid, heroId] {
    auto& bubble = toolkit::Create<UIHeroAttrPopup>(this);
    bubble.InitWithHero(pid, heroId);
    PopupV(bubble, detailButton);
  });
  effectList.Show<UICommonAttrLabel>(
      this, shown, [small](UICommonAttrLabel& label, const CastlePosEffectData& line) {
        ShowLine(label, line);
        if (!small) return;
        label.SetLabelFontSize(kSmallFontSize);
        label.SetValueLabelFontSize(kSmallFontSize);
      });
}

void UIHeroAttrPopup::InitWithHero(const std::string& pid, int64_t heroId) {
  const auto post = Config::CastlePositionHash()[pid];
  attrIcon.SetAttr(post->Type);
  const auto hero = Data::HeroById(heroId);
  // A hero no longer in the data counts as 0. The attribute is looked up by `hid`, the key of the
  // hero tables, and not by the id of the player's own hero.
  const float value = hero ? HeroCommon::HeroTotalAttrParams(hero->hid).GetFloat(post->Type) : 0;
  LocaleKey key;
  if (post->Type == "develop") {
    key = LocaleKey::HeroDetail_develop;
  } else if (post->Type == "assist") {
    key = LocaleKey::HeroDetail_assist;
  } else {
    // Any other type has no wording here, so both texts keep what they held; `key` is unset on
    // this path and must not be read after it.
    return;
  }
  attrText.SetText(Format("{0}: {1}", LocaleText(key),
                          GameUtils::FormatThousandNumber(static_cast<int>(std::lround(value)))));
  descText.SetText(LocaleText(LocaleKey::AppointHeros_appointDesc, LocaleText(key)));
}

void UIPositionHeroSuggest::InitMe(const std::string& pid, const std::string& hid) {
  const auto row = Config::HeroHash()[hid];
  // This hero comes from the tables and may not belong to the player, so a record is made up for
  // the icon with a `hid` but no id of its own.
  proto::Hero shown{.hid = hid};
  // Grades from 2 to 5 are cast to the enum; any other leaves the quality at its default.
  if (const int grade = UICommon::GetQualityGrade(row->Quality); grade >= 2 && grade <= 5) {
    shown.quality = static_cast<proto::Hero::HeroQuality>(grade);
  }
  // The number of table rows for the hero serves as his highest level, and likewise for stars: 60
  // upgrade rows show level 60.
  shown.level = static_cast<int>(Config::HeroUpgradeHashList()[hid].size());
  shown.star = static_cast<int>(Config::HeroUpStarHashList()[hid].size());
  shown.state = proto::Hero::HeroState::STATE_FREE;
  heroIcon.InitWithHero(shown);
  title.SetText(row->Name);
  effectList.Show<UICommonAttrLabel>(
      this, CastleCommon::PositionSEffect(pid, hid),
      [](UICommonAttrLabel& label, const CastlePosEffectData& line) { ShowLine(label, line); });
}

void UIAppointSuggest::InitWithHero(const std::string& pid) {
  std::vector<std::string> all = Config::HeroHash().Keys();
  // Sorting comes before filtering, so the heroes picked out below keep this order.
  std::ranges::stable_sort(all, CustomHidCompare);
  hids_.clear();
  for (const std::string& hid : all) {
    if (Config::HeroHash()[hid]->RecommendCastlePosition == pid) hids_.push_back(hid);
  }
  heroList.Show<UIPositionHeroSuggest>(
      this, hids_,
      [pid](UIPositionHeroSuggest& item, const std::string& hid) { item.InitMe(pid, hid); });
  emptyTip.SetVisible(hids_.empty());
}

void UIAutoAppointItem::InitWithData(const std::string& pid,
                                     const std::vector<CityOfficerData>& seats) {
  title.SetText(Config::CastlePositionHash()[pid]->Name);
  // A key that is not a number falls back to the first page.
  officer.SelectIndex(ParseInt(pid).value_or(0));
  for (const CityOfficerData& seat : seats) {
    // Seat 0 is the main one; any other index goes to the vice panel.
    UIPositionHeroEffect& panel = seat.grooveIndex == 0 ? mainHero : viceHero;
    panel.InitWithHero(pid, seat.heroId, nullptr, true);
    panel.heroItem.HidePositionFlag();
    panel.detailButton.SetVisible(false);
    // Page 0 shows the main hero alone, page 1 the vice alone. With two seats the loop leaves
    // whichever came last, so page 2, showing both, has to be selected after it.
    posControl.SelectIndex(seat.grooveIndex == 0 ? 0 : 1);
  }
  if (seats.size() > 1) posControl.SelectIndex(2);
}

// The posts.

std::vector<DataType> AppointOfficerView::DataInterests() const { return {DataType::BUILDINGS}; }

void AppointOfficerView::BeforeData() {
  // The order of this list decides which tab and board a post lands on, and ControlTabChange
  // indexes into it, so it is filled before anything is drawn.
  officerPositionConfig_ = CastleCommon::SortedPositions();
  // The magics are sent when first asked for; their lines follow when they come.
  (void)Data::Magics();
}

void AppointOfficerView::SetData() {
  ControlTabChange();
  ShowAutoButton();
}

void AppointOfficerView::Handle() {
  using enum DataType;
  // These updates arrive with the tab unchanged, so the boards are redrawn as a refresh and skip
  // the entry animation.
  Watch({CITY_OFFICERS, TECHNOLOGYS, SOLDIER_HEALS, SOLDIER_RECRUITS, MAGICS},
        &AppointOfficerView::ControlTabChange);
  UI->radioGroup.onChanged.Set(this, &AppointOfficerView::ControlTabChange);
  RegisterOpenWindow(UI->autoButton, ViewId::AutoAppointView);
}

void AppointOfficerView::ControlTabChange() {
  const bool isAffairs = UI->radioGroup.Is("affairs");
  const bool isMilitary = UI->radioGroup.Is("military");
  if (isAffairs || isMilitary) {
    // Posts 0 to 2 of the sorted list belong to affairs and 3 to 5 to military. The loop below
    // also stops at the end of the list if fewer are configured.
    const size_t first = isAffairs ? 0 : 3;
    const bool refresh = isAffairs ? tab0Animation_ : tab1Animation_;
    std::array<UIOfficerPostBoard*, 3> boards{&UI->postFirst, &UI->postSecond, &UI->postThird};
    for (size_t i = 0; i < boards.size() && first + i < officerPositionConfig_.size(); ++i) {
      boards[i]->InitWithPosition(officerPositionConfig_[first + i], refresh);
    }
  }
  // Set after drawing, these flags record which tab the shared boards now hold. Going from affairs
  // to military clears the first, so coming back plays the entry animation again.
  tab0Animation_ = isAffairs;
  tab1Animation_ = isMilitary;
}

void AppointOfficerView::ShowAutoButton() {
  // Filling every seat is offered once the main seat of each post is open; vice seats do not
  // count.
  UI->autoButton.SetVisible(std::ranges::all_of(
      Config::CastlePositionHash().Keys(),
      [](const std::string& pid) { return CastleCommon::IsGrooveOpen(pid, 0); }));
}

// Choosing a hero.

void AppointHerosView::BeforeData() {
  heroId_ = ViewParam.Get(kHeroId);
  grooveIndex_ = ViewParam.Get(kIndex);
  position_ = ViewParam.Get(kPosition);
  LogDebug("position==>{0}", position_);
  // Until a hero is tapped, -1 means that none is chosen.
  targetHeroId_ = -1;
  UI->heroList.GetScrollPane().SetStep(kHeroListStep);
  // Rows and taps both index `tempHeros_`, so the list's item count must be set again whenever
  // that vector is rebuilt.
  UI->heroList.SetRenderer<UIHeroSmallItem>(this, [this](int index, UIHeroSmallItem& item) {
    item.InitWithId(tempHeros_.at(static_cast<size_t>(index))->id);
  });
  // Bound before the first refresh, which may choose a hero by tapping him.
  UI->heroList.OnClickItem<UIHeroSmallItem>(this, [this](int index, UIHeroSmallItem&) {
    targetHeroId_ = tempHeros_.at(static_cast<size_t>(index))->id;
    ControlStateShow();
  });
  UI->windowTitle.SetText(LocaleText(LocaleKey::CommonMember_appoint,
                                     PostName(static_cast<OfficerPosition>(position_))));
}

void AppointHerosView::SetData() {
  // ListHeroes appends, so without this a data update would list the heroes twice. The choice
  // itself survives the rebuild because it is kept as an id and not as a row number.
  tempHeros_.clear();
  ListHeroes();
  ControlStateShow();
}

void AppointHerosView::Handle() {
  UI->leftArrow.onClick.Set(this, [this] { Scroll(-1); });
  UI->rightArrow.onClick.Set(this, [this] { Scroll(1); });
  UI->saveButton.onClick.Set(this, &AppointHerosView::Save);
  UI->suggestButton.onClick.Set(this, [this] {
    auto& bubble = toolkit::Create<UIAppointSuggest>(this);
    bubble.InitWithHero(Pid());
    PopupV(bubble, UI->suggestButton);
  });
}

void AppointHerosView::ListHeroes() {
  for (const auto& hero : Data::Heros()) {
    const auto seat = CastleCommon::GetHeroAppointPosition(hero->id);
    const bool isThisSeat =
        seat && static_cast<int>(seat->position) == position_ && seat->index == grooveIndex_;
    // Only the hero on this very seat is left out; those on other seats stay and can be moved
    // here, which Save asks about.
    if (!isThisSeat) tempHeros_.push_back(hero);
  }
  const std::string pid = Pid();
  // Compares tuples from the left, largest first, so a free hero with effect 10 comes before an
  // appointed one with effect 50. Stars count only as above 4 or not: 5 and 6 tie, and quality
  // then decides. Full ties keep the order of the data.
  std::ranges::stable_sort(tempHeros_, [&pid](const auto& a, const auto& b) {
    const auto key = [&pid](const proto::Hero& hero) {
      return std::tuple(!CastleCommon::HeroIsAppointed(hero.id),
                        CastleCommon::GetEffect(pid, hero.id), hero.star > 4,
                        static_cast<int>(hero.quality), hero.level);
    };
    return key(*a) > key(*b);
  });
  const bool hasArrows = tempHeros_.size() > kHeroesWithoutArrows;
  UI->leftArrow.SetVisible(hasArrows);
  UI->rightArrow.SetVisible(hasArrows);
  // Comes after the sort, as rows are drawn from the sorted vector, and before row 0 is fetched to
  // be marked as recommended.
  UI->heroList.SetNumItems(tempHeros_.size());
  if (!tempHeros_.empty()) UI->heroList.RowAt<UIHeroSmallItem>(0).SetRecommend(true);
}

void AppointHerosView::ControlStateShow() {
  const std::string pid = Pid();
  if (heroId_ == -1) {
    if (targetHeroId_ != -1) {
      UI->operateFlag.Select("select");
      return UI->selectHero.InitWithHero(pid, targetHeroId_);
    }
    // Free heroes sort first, so if the front one is appointed, all are, and nobody is
    // preselected. Otherwise the simulated tap runs the click handler, which sets `targetHeroId_`
    // and calls this method again; that call ends in the branch above, so it does not loop.
    if (!tempHeros_.empty() && !CastleCommon::HeroIsAppointed(tempHeros_.front()->id)) {
      return UI->heroList.ClickItem(0);
    }
    UI->operateFlag.Select("selectNone");
    return UI->selectHero.InitEmpty();
  }
  const auto current = CastleCommon::PositionEffect(pid, heroId_);
  UI->curChangeHero.InitWithHero(pid, heroId_, &current, true);
  if (targetHeroId_ == -1) {
    UI->operateFlag.Select("changeNone");
    return UI->targetChangeHero.InitEmpty();
  }
  UI->operateFlag.Select("change");
  auto chosen = CastleCommon::PositionEffect(pid, targetHeroId_);
  // Each line starts with its full value as the difference, as if the seated hero gave nothing.
  // Where he gives the same effect, the loop below puts in the real difference: 12 against 10
  // becomes 2 and is marked "up", 12 against 12 becomes 0 and gets no mark, and an unmatched 12
  // stays at 12.
  for (auto& line : chosen) line.SetDiffValue(line.EffectValue(), false);
  for (const auto& line : current) {
    const auto same = std::ranges::find_if(
        chosen, [&](const CastlePosEffectData& each) { return line.IsSameData(&each); });
    if (same != chosen.end()) {
      same->SetDiffValue(same->EffectValue() - line.EffectValue(), false);
    }
  }
  UI->targetChangeHero.InitWithHero(pid, targetHeroId_, &chosen, true);
}

void AppointHerosView::Scroll(int step) {
  UI->heroList.GetScrollPane().ScrollBy(static_cast<float>(step), true);
}

void AppointHerosView::Save() {
  // A free hero is sent at once. One who holds a seat has to leave it, so the cooldown of his
  // present post decides: if idle, the player confirms the move first; if not, an alert is shown
  // and nothing is sent.
  const auto seat = CastleCommon::GetHeroAppointPosition(targetHeroId_);
  if (!seat) return Send();
  const std::string name = PostName(seat->position);
  if (CastleCommon::CheckAppointPositionIdle(CastleCommon::PositionKey(seat->position))) {
    Confirm(MessageKey::AppointHeros_appointed, {this, &AppointHerosView::Send}, {}, name);
    return;
  }
  Alert(MessageKey::AppointHeros_appointedInCd, {}, name);
}

void AppointHerosView::Send() {
  SendCommand(CommandType::APPOINT,
              {{kHeroId, targetHeroId_}, {kIndex, grooveIndex_}, {kPosition, position_}});
}

// Filling every seat.

void AutoAppointView::SetData() {
  officerDataListDict_ = CastleCommon::AutoAppointDataListDict();
  positionKeys_.clear();
  // The list needs access by index, which the map does not give, so its keys are copied in map
  // order. They come from the same map, so the lookup with `at` below finds them all.
  for (const auto& [pid, seats] : officerDataListDict_) positionKeys_.push_back(pid);
  UI->heroList.Show<UIAutoAppointItem>(this, positionKeys_,
                                       [this](UIAutoAppointItem& row, const std::string& pid) {
                                         row.InitWithData(pid, officerDataListDict_.at(pid));
                                       });
  // The button stays with an empty proposal, when a tap on it has nothing to send.
  UI->emptyTip.SetVisible(positionKeys_.empty());
}

void AutoAppointView::Handle() {
  UI->confirmButton.onClick.Set(this, [this] {
    // Sends the stored proposal instead of working out a new one, so what is appointed is what the
    // player saw in the list.
    SendCommand(CommandType::AUTO_APPOINT, {{kPositions, officerDataListDict_}});
  });
}

}  // namespace torvane::city

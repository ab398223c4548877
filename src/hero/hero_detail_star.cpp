// The star page of a hero's page: the sub-star marks of the current star, the fragments against
// the next step, the skills that the stars unlock, and the way to magic at the last star.
#include <algorithm>
#include "hero/param_keys.h"

#include "base/format.h"
#include "config/indexes.h"
#include "config/tables/heroes.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "hero/hero_detail_view.h"
#include "hero/magic/magic_view.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/marks.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hero {
namespace {

// "Development +4   Support +4", two gains a line, the number in green once it is reached.
std::string GainsText(const config::HeroUpSubStar& row, bool reached) {
  // The order here is the order on screen.
  const std::pair<int, LocaleKey> gains[] = {
      {row.DevelopAddon, LocaleKey::HeroDetail_develop},
      {row.AssistAddon, LocaleKey::HeroDetail_assist},
      {row.MilitaryAddon, LocaleKey::HeroDetail_military},
      {row.LeadershipAddon, LocaleKey::HeroDetail_leadership}};
  std::string text;
  int shown = 0;
  for (const auto& [gain, key] : gains) {
    if (gain <= 0) continue;
    const std::string number = GameUtils::FormatPlus(GameUtils::FormatThousandNumber(gain));
    // The separator depends on how many gains were written, not on their place in the table. With
    // gains 4, 0, 4, 4 the second is skipped, military follows develop on the first line after
    // three spaces, and leadership, the third one written, starts a new line.
    if (shown++ > 0) text += shown % 2 == 0 ? "   " : "\n";
    text += LocaleText(key) + " " + (reached ? toolkit::Markup::Good(number) : number);
  }
  return text;
}

}  // namespace

// Draws the page from one of two sources. TopMode shows the last star from the config, whether or
// not the hero is owned; otherwise the owned record decides, and without one only the fragment
// part at the top is drawn.
void HeroDetailView::OnHeroUpStarTab() {
  const std::string& universal = Config::HeroHash()[_hid]->UniversalHeroFragment;
  UI->exchangeButton.SetVisible(_heroId >= 1 && !universal.empty());
  const int owned = HeroCommon::HeroFragmentNumber(_hid);
  UIUitls::Set(UI->fragmentTopLabel, owned);
  UI->fragmentIcon.InitWithHid(_hid);
  const auto hero = Data::HeroByHid(_hid);

  if (TopMode) {
    if (hero && hero->openMagic) {
      UI->maxStar.Select("magic");
      SetMagic();
    } else {
      UI->maxStar.Select("max");
      const int lastStar = HeroCommon::HeroUpgradeMaxStar(_hid);
      const auto rows = HeroCommon::HeroUpSubStarByStar(_hid, lastStar);
      // Passing the row count as the sub-star makes every index smaller than it, so all marks
      // count as reached.
      SetSubStarData(static_cast<int>(rows.size()), rows, /*fiveStarFlag=*/true);
    }
    // The button follows the real hero even in TopMode: it can be pressed only when the hero's own
    // stars are full.
    const bool full = HeroCommon::HeroStarIsFull(_hid);
    UI->magicBtn.SetTouchable(full);
    UI->magicBtn.SetGrayed(!full);
    SetHeroSkills(false);
    if (!TopModeAni) return;
    // Cleared before playing, so a later redraw of the page does not start the animation again.
    TopModeAni = false;
    for (int at = 0; at < std::ssize(skillIds_); ++at) {
      // Skill index at needs star at + 1, so a hero with 2 stars starts at index 2. Without a hero
      // the first skill starts. Only the first one is started here; the effect goes on to the next
      // by itself.
      if (!hero || hero->star < at + 1) return PlaySkillUnlockEffect(skillIds_[at], at);
    }
    return;
  }

  const auto record = Data::HeroById(_heroId);
  if (!record) return;
  UI->heroFragmentIcon.InitWithHid(_hid);
  SetHeroSkills(false);
  const auto rows = HeroCommon::HeroUpSubStarByStar(_hid, record->star);
  SetSubStarData(record->subStar, rows, record->star >= HeroCommon::HeroUpgradeMaxStar(_hid));
  if (HeroCommon::HeroStarIsFull(_hid)) {
    UI->maxStar.Select(record->openMagic ? "magic" : "max");
    if (record->openMagic) SetMagic();
    UI->magicBtn.SetTouchable(true);
    UI->magicBtn.SetGrayed(false);
    UI->showExchangeBtn2.Select("false");
    return;
  }
  UI->maxStar.Select("none");
  // The sub-star is also the index of the next step's row. Outside the rows the need is 0, which
  // keeps the lookup in range.
  const int need = record->subStar >= 0 && record->subStar < std::ssize(rows)
                       ? rows[record->subStar]->FragmentNum
                       : 0;
  const std::string have = GameUtils::FormatNumber(owned);
  UI->fragmentLabel.SetText(
      UIUitls::OfLimit(owned < need ? toolkit::Markup::Warning(have) : toolkit::Markup::Good(have),
                       GameUtils::FormatNumber(need)));
  RedDot(UI->activeButton, owned >= need, RedDotType::NORMAL, /*small=*/true);
  // With a need of 30 and 12 owned, 18 are missing, and the shortcut shows if the player has at
  // least 18 universal fragments. The visible exchange button already tells that the hero is owned
  // and has such a fragment.
  const int missing = need - owned;
  const bool shortcut = UI->exchangeButton.IsVisible() && owned < need &&
                        UICommon::GetGoodsOwnCount(universal) >= missing;
  UI->showExchangeBtn2.Select(shortcut ? "true" : "false");
  if (!shortcut) return;
  UI->exchangeButton2.thingIcon.InitWithTid(universal);
  UI->exchangeButton2.label.SetText(GameUtils::FormatNumber(missing));
  // Kept for the click on exchangeButton2, which passes it on to the exchange window.
  needNum = missing;
}

void HeroDetailView::SetSubStarData(int subStar,
                                    const std::vector<Ptr<const config::HeroUpSubStar>>& rows,
                                    bool fiveStarFlag) {
  const int count = std::min<int>(static_cast<int>(rows.size()), kMarks);
  // A mark past this star's rows would still show what another star or hero put there.
  for (int at = 0; at < kMarks; ++at) subStarMarkLabels[at]->SetVisible(at < count);
  for (int at = 0; at < count; ++at) {
    UISubStarMark& mark = *subStarMarkLabels[at];
    const bool reached = at < subStar;
    // Only the final row of the last star gets the magic look; on lower stars fiveStarFlag is
    // false and all marks are plain.
    const bool magic = at == static_cast<int>(rows.size()) - 1 && fiveStarFlag;
    if (magic) {
      mark.SetMagic(reached);
    } else {
      mark.SetLight(reached);
    }
    mark.mark.SetText(GainsText(*rows[at], reached));
    if (!magic) continue;
    mark.onClick.Set(this, [&mark] {
      MusicUtils::PlayDefaultSound();
      // The handler stays on the mark when it is later redrawn for another star, so its state is
      // asked at the click.
      if (mark.IsMagic()) Popup(PopupKey::HeroMagic_tips, mark);
    });
  }
}

void HeroDetailView::UpIntegralStar(const proto::Hero& afterDataHero) {
  UIUitls::Set(UI->fragmentTopLabel, HeroCommon::HeroFragmentNumber(afterDataHero.hid));
  // The record already carries the raised star, so the star just finished is one below it. Its
  // last mark is lit and animated, but only if that star has exactly kMarks rows, because the last
  // mark would otherwise not belong to its last row.
  const auto rows = HeroCommon::HeroUpSubStarByStar(afterDataHero.hid, afterDataHero.star - 1);
  if (rows.empty() || std::ssize(rows) != kMarks) return;
  UISubStarMark& last = *subStarMarkLabels[kMarks - 1];
  last.SetLight(true);
  last.mark.SetText(GainsText(*rows.back(), /*reached=*/true));
  PlayUpgradeEffect(kMarks - 1);
}

// With zeroValue the hero is treated as not owned, as the summon page needs. skillIds_ is refilled
// here, so this has to run before PlaySkillUnlockEffect reads the ids.
void HeroDetailView::SetHeroSkills(bool zeroValue) {
  const auto& skills = Config::Indexes().heroSkillsDict;
  if (!skills.Contains(_hid)) return;
  skillIds_ = skills[_hid];
  const Ptr<proto::Hero> hero = zeroValue ? nullptr : Data::HeroByHid(_hid);
  UI->skillList.SetRenderer<UISkillIcon>(this, [this, hero](int at, UISkillIcon& item) {
    item.SetAttrShow(false);
    // PlaySkillUnlockEffect finds the skill's row by this id.
    item.Data().Set(kSid, skillIds_.at(at));
    item.InitWithSid(skillIds_.at(at));
    if (TopMode) {
      item.SetLock(false);
    } else if (hero) {
      // The first skill is never locked. With 2 stars, indexes 0 and 1 are open and index 2
      // onwards is locked.
      item.SetLock(at >= 1 && hero->star < at + 1);
    }
  });
  UI->skillList.OnClickItem<UISkillIcon>(this, [this, hero](int at, UISkillIcon& item) {
    MusicUtils::PlayDefaultSound();
    const int unlockStar = hero && hero->star < at + 1 ? at + 1 : 0;
    auto& pop = toolkit::Create<UISkillPopup>(this);
    pop.InitWithSkill(_hid, skillIds_.at(at), unlockStar, TopMode);
    SinglePopupV(pop, item);
  });
  UI->skillList.SetNumItems(skillIds_.size());
}

// Plays the unlock effect over one skill's icon. In TopMode its end starts the next skill, so a
// start at index 2 of 5 runs through 2, 3 and 4 and then stops.
void HeroDetailView::PlaySkillUnlockEffect(const std::string& unlockSid, int skillIndex) {
  const auto effect = Effect(skillWrapper, UI->skillUnlockHolder, Vector3(45, -45, 1000));
  if (!effect) return;
  for (UISkillIcon* item : UI->skillList.Rows<UISkillIcon>()) {
    if (item->Data().Get(kSid) != unlockSid) continue;
    UI->skillUnlockHolder.SetX(UI->skillList.X() + item->X());
    break;
  }
  // The end handler reads the index from this member to know which skill follows.
  startSkillIndex = skillIndex;
  UI->skillUnlockHolder.SetVisible(true);
  effect->SetActive(true);
  const auto player = effect->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->speed = TopMode ? 3 : 1;
  player->Play("yingxiongjinengjiesuo", /*loop=*/false);
  player->onComplete.Set(this, [this](const std::string&) {
    UI->skillUnlockHolder.SetVisible(false);
    if (skillWrapper) {
      skillWrapper->SetActive(false);
      skillWrapper->GetComponent<engine::SkeletalPlayer>()->ClearTrack();
    }
    // TopMode is asked again at the end of each effect, so leaving it also ends the chain.
    const int next = startSkillIndex + 1;
    if (TopMode && next < std::ssize(skillIds_)) PlaySkillUnlockEffect(skillIds_[next], next);
  });
}

void HeroDetailView::ClearTopModeAni() {
  if (!skillWrapper) return;
  const auto player = skillWrapper->GetComponent<engine::SkeletalPlayer>();
  // With no animation playing there is nothing to hide or cut off.
  if (player->Playing().empty()) return;
  UI->skillUnlockHolder.SetVisible(false);
  skillWrapper->SetActive(false);
  player->ClearTrack();
  // Without its handler, the stopped animation cannot start the next skill.
  player->onComplete.Clear();
}

void HeroDetailView::SetMagic() {
  _tempMagicList.clear();
  for (const auto& magic : Data::MagicsByHid(_hid)) _tempMagicList.push_back(magic);
  const bool four = _tempMagicList.size() <= 4;
  // Fills up to four places with null: a hero with two magics gets two icons and two locked
  // places.
  _tempMagicList.resize(std::max<size_t>(_tempMagicList.size(), 4));
  UI->magicList.SetRenderer<UIMagicItem>(this, [this, four](int at, UIMagicItem& item) {
    if (!four) return;
    if (const auto& magic = _tempMagicList.at(at)) return item.Init(magic->mid);
    item.InitLock();
  });
  UI->magicList.OnClickItem<UIMagicItem>(this, [this](int at, UIMagicItem& item) {
    auto& pop = toolkit::Create<UIThingInfoPop>(this);
    if (item.Mid.empty()) {
      pop.InitWithText(LocaleText(LocaleKey::Magic_unlockGrove));
    } else {
      const auto& magic = _tempMagicList.at(at);
      pop.InitWithTid(item.Mid, /*isHeroFragment=*/false, {{kPoint, magic ? magic->point : 0}});
    }
    SinglePopupV(pop, item);
  });
  UI->magicList.SetNumItems(4);
}

// The selected maxStar page serves as the state: "max" means that magic is still to be opened by
// command, "magic" that its window can be shown. On "none" the press does nothing.
void HeroDetailView::OnMagicButton() {
  if (UI->maxStar.Is("max")) {
    SendCommand(CommandType::OPEN_MAGIC, {{kHeroId, _heroId}});
  } else if (UI->maxStar.Is("magic")) {
    OpenWindow(ViewId::MagicView, {{kHid, _hid}, {kHeroId, _heroId}, {kFragmentId, _fragmentId}});
  }
}

}  // namespace torvane::hero

/*
 * Lets the lord put another hero in the leader's place. The heroes are sorted once, before the
 * list is shown; a tap that passes the checks fills the candidate's cell and switches the state to
 * "selected". The change button reads the choice back from that cell and sends it to the server,
 * changing nothing locally. Heroes are looked up again at each step, because one may have marched
 * out meanwhile.
 */
#include "role/leader/change_leader_view.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "config/tables/heroes.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/record_list.h"
#include "proto/ret_code.h"
#include "proto/user_records.h"
#include "role/param_keys.h"
#include "rules/hero_common.h"
#include "toolkit/scroll_pane.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/widgets/slot_items.h"

namespace torvane::role {
namespace {

using HeroState = proto::Hero::HeroState;

bool OnMarch(const Ptr<proto::Hero>& hero) {
  return hero && hero->state == HeroState::STATE_EXPEDITION;
}

Ptr<proto::Hero> HeroByHid(const std::string& hid) { return Data::HeroByHid(hid); }

Ptr<proto::Hero> HeroById(int64_t id) { return FindById(Data::Heros(), id); }

}  // namespace

// An empty hid or a hero the lord lacks ends early and leaves the rest of the cell as it was.
// Change reads hid and heroId back from the candidate's cell, so both are part of the result.
void UIBigHeroItem::InitData(const std::string& heroHid) {
  if (heroHid.empty()) return;
  hid = heroHid;
  const auto hero = HeroByHid(hid);
  if (!hero) return;
  heroItem.SetAttrShow(false);
  heroItem.InitWithHero(*hero);
  heroItem.SetHState(OnMarch(hero) ? "expedition" : "none");
  heroId = hero->id;
  heroPowerTxt.SetText(GameUtils::FormatThousandNumber(HeroCommon::GetHeroPower(hero->id)));
  const auto row = Config::HeroHash().Find(hid);
  if (!row) return;
  soldierNumTxt.SetText(
      ToText(HeroCommon::HeroTotalAttrParams(hid, hero->quality).leadership, "###,##0.#"));
  specialityTxt.SetText(HeroCommon::TranslatedSpeciality(row->Speciality));
  heroName.SetText(row->Name);
  attrIcon.SetAttr(row->Speciality);
}

std::vector<Ptr<proto::Hero>> ChangeLeaderView::SortedHeroes() {
  const std::string& leader = Data::UserRole()->leader;
  std::vector<Ptr<proto::Hero>> heroes;
  for (const auto& hero : Data::Heros()) {
    if (hero->hid == leader) {
      heroes.insert(heroes.begin(), hero);
    } else {
      heroes.push_back(hero);
    }
  }
  const auto military = [](const Ptr<proto::Hero>& hero) {
    return HeroCommon::HeroTotalAttrParams(hero->hid, hero->quality).military;
  };
  // The leader comes first whatever his strength; the others follow by falling military, equals in
  // their stored order. A leader with 50 and others with 70 and 80 give 50, 80, 70.
  std::ranges::stable_sort(heroes, [&](const auto& a, const auto& b) {
    if ((a->hid == leader) != (b->hid == leader)) return a->hid == leader;
    return military(a) > military(b);
  });
  return heroes;
}

void ChangeLeaderView::BeforeData() {
  heroList_ = SortedHeroes();
  UI->leaderItem.InitData(Data::UserRole()->leader);
}

void ChangeLeaderView::SetData() {
  const std::string leader = Data::UserRole()->leader;
  UI->leaderList.Show<UIHeroSmallItem>(
      this, heroList_, [leader](UIHeroSmallItem& cell, const Ptr<proto::Hero>& hero) {
        cell.InitWithId(hero->id);
        cell.HidePositionFlag();
        cell.SetHeroSelected(hero->hid == leader);
      });
  auto& pane = UI->leaderList.GetScrollPane();
  const float cell = pane.Step();
  // Whole cells that fit in the width: 500 with a step of 120 gives 4, so six heroes need arrows
  // and four don't. A step of 0 counts as none fitting, which avoids dividing by zero.
  const int fit = cell > 0 ? static_cast<int>(std::floor(pane.ViewSize().x / cell)) : 0;
  canShowButton_ = fit < static_cast<int>(heroList_.size());
  UI->leftButton.SetVisible(false);
  UI->rightButton.SetVisible(canShowButton_);
  pane.SetDecelerationRate(0.9f);
}

void ChangeLeaderView::ShowArrows() {
  if (!canShowButton_) return;
  const auto& pane = UI->leaderList.GetScrollPane();
  // The right arrow already hides past 95 percent of the way, while the left one hides only at
  // exactly 0.
  UI->rightButton.SetVisible(pane.Percent().x <= 0.95f);
  UI->leftButton.SetVisible(pane.Percent().x != 0);
}

void ChangeLeaderView::Handle() {
  auto& pane = UI->leaderList.GetScrollPane();
  UI->leftButton.onClick.Set(
      this, [this] { UI->leaderList.GetScrollPane().ScrollBy(-1, /*animated=*/true); });
  UI->rightButton.onClick.Set(
      this, [this] { UI->leaderList.GetScrollPane().ScrollBy(1, /*animated=*/true); });
  pane.onScrollEnd.Set(this, &ChangeLeaderView::ShowArrows);
  UI->leaderList.OnClickItem<UIHeroSmallItem>(this, [this](int index, UIHeroSmallItem& cell) {
    const auto hero = HeroById(heroList_[index]->id);
    if (!hero) return;
    const std::string& leader = Data::UserRole()->leader;
    // Each refusal takes the mark off the tapped cell and returns before the candidate is touched,
    // so an earlier choice stays in place.
    if (hero->hid == leader) {
      cell.SetHeroSelected(false);
      return Tips(MessageKey::ChangeLeader_already, TIPSICON::ALERT);
    }
    if (OnMarch(HeroByHid(leader))) {
      cell.SetHeroSelected(false);
      return Tips(MessageKey::ChangeLeader_outSide, TIPSICON::ALERT);
    }
    if (OnMarch(hero)) {
      cell.SetHeroSelected(false);
      return Tips(MessageKey::ChangeLeader_heroOutSide, TIPSICON::ALERT);
    }
    InitCandidateData(hero->id);
    UI->state.Select("selected");
  });
  UI->changeButton.onClick.Set(this, &ChangeLeaderView::Change);
}

void ChangeLeaderView::InitCandidateData(int64_t heroId) {
  if (heroId == 0) return;
  if (const auto hero = HeroById(heroId)) UI->candidateItem.InitData(hero->hid);
}

// The tap's checks are repeated, since a hero can march out or the leader change between tap and
// press. A missing choice or a leader state other than normal reports an error; a marching or
// missing hero ends silently.
void ChangeLeaderView::Change() {
  const auto role = Data::UserRole();
  const std::string& candidate = UI->candidateItem.hid;
  if (!UI->state.Is("selected") || candidate == role->leader ||
      role->leaderState != proto::UserRole::LeaderState::LEADER_STATE_NORMAL) {
    return ReportNetError(RetCode::HERO_NOT_SELECT);
  }
  const auto chosen = HeroByHid(candidate);
  const auto leader = HeroByHid(role->leader);
  if (!chosen || !leader || OnMarch(chosen) || OnMarch(leader)) return;
  SendCommand(CommandType::SET_USER_ROLE_HERO, {{kHeroId, UI->candidateItem.heroId}});
}

// Answers only paths whose first step is "findhid" in any letter case. It scrolls to the first row
// whose hero is free and not the leader, and returns null when there is none.
Ref<toolkit::Widget> ChangeLeaderView::ObjectForGuide(std::string_view path) const {
  const std::string id = Split(path, "->").front();
  if (ToLower(id) != "findhid") return nullptr;
  const std::string& leader = Data::UserRole()->leader;
  for (auto* cell : UI->leaderList.Rows<UIHeroSmallItem>()) {
    const auto hero = HeroByHid(cell->hid);
    if (hero && hero->hid != leader && hero->state == HeroState::STATE_FREE) {
      UI->leaderList.GetScrollPane().ScrollToView(*cell);
      return cell;
    }
  }
  return nullptr;
}

}  // namespace torvane::role

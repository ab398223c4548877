/*
 * Fills two full-screen lists: one row for each stage that can be swept, and one for each sweep of
 * a reply. Both kinds of row sort their rewards alike: lord experience and hero soul go to labels
 * of their own, the rest into rewardPackList, which feeds the row's inner list. The stage screen
 * reads its stages once, in BeforeData, and a change of the user's resources redraws the energy
 * bar and the rows against that same list. Sending a sweep and tending the energy tip are left to
 * sweep_actions.h, while the result screen works from its arguments.
 */
#include "war/challenge/mop_up_views.h"

#include <algorithm>

#include "base/log.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "rules/bag_common.h"
#include "rules/sweep_rules.h"
#include "toolkit/component.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/list_tween_animation.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/main_cells.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"
#include "war/challenge/param_keys.h"
#include "war/challenge/sweep_actions.h"

namespace torvane::war {
namespace {

// How far below its place a result row starts its entrance.
constexpr float kResultDrop = 126;

// The energy is the total for `count` sweeps, multiplied by the caller. A button without an icon
// or label child still gets its text, as each is dressed only when found.
void DressSweepButton(toolkit::Button& button, int count, int energy) {
  button.SetText(LocaleText(LocaleKey::MopUp_mopBtnTip, count));
  if (const auto icon = button.FindChild("icon").As<UIThingIcon>()) {
    icon->InitWithTid(Config::ResourceIds().EnergyId);
  }
  if (const auto label = button.FindChild("label").As<toolkit::Text>()) {
    label->SetText(std::to_string(energy));
  }
}

void ShowInfo(Object* owner, toolkit::Widget& at, const std::string& thingId) {
  PopupV(toolkit::Create<UIThingInfoPop>(owner).InitWithTid(thingId), at);
}

}  // namespace

// The list of stages.

void UIMopUpEnterItem::Init(Ptr<const config::ChallengeStage> stage) {
  cfg = std::move(stage);
  const bool open = MainCommon::IsMopUpOpen(*cfg);
  IsOpen.Select(open ? "true" : "false");
  stageNameLabel.SetText(
      Format("{0} {1}", Config::ChallengeChapterHash()[cfg->Chapter]->Name, cfg->Name));
  if (open) RefreshLeftTimes();
  const auto& ids = Config::ResourceIds();
  expIcon.InitWithRid(ids.ExpId);
  heroSoulIcon.InitWithRid(ids.HeroSoulId);
  // A row can be filled again when the list refreshes, so the rewards are emptied and both labels
  // go back to zero. Otherwise rewards would pile up, and a pack without experience would keep the
  // amount shown before.
  rewardPackList.clear();
  expLabel.SetText(GameUtils::FormatPlus("0"));
  heroSoulLabel.SetText(GameUtils::FormatPlus("0"));
  if (!cfg->SweepAwardPack.empty()) {
    for (const auto& [id, row] : BagCommon::GetTreasurePackMergeDict(cfg->SweepAwardPack)) {
      if (row->ThingId == ids.ExpId) {
        // Experience passes through OtherBuff::LordExp first, so the label can differ from the
        // pack's number; hero soul is shown as the pack has it.
        expLabel.SetText(GameUtils::FormatPlus(
            GameUtils::FormatThousandNumber(OtherBuff::LordExp(row->Number))));
      } else if (row->ThingId == ids.HeroSoulId) {
        heroSoulLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(row->Number)));
      } else {
        rewardPackList.push_back(row);
      }
    }
  }
  DressSweepButton(mopUpButton1, 1, cfg->SweepEnergy.value_or(0));
  RefreshTenBtn();
}

void UIMopUpEnterItem::RefreshTenBtn() {
  // The batch button offers what can be swept now, held between 1 and 10. With 6 energy a sweep, 4
  // possible sweeps show 4 and 24 energy, 25 show 10 and 60, and none still shows 1 and 6.
  const int count = std::clamp(MainCommon::GetCanMopUpCount(*cfg), 1, 10);
  DressSweepButton(mopUpButton10, count, count * cfg->SweepEnergy.value_or(0));
}

void UIMopUpEnterItem::RefreshLeftTimes() {
  const int left = MainCommon::GetMopUpTimes(*cfg);
  // Unlimited is a marker and not a count, so it is dealt with before the number is compared or
  // printed.
  if (left == MainCommon::kUnlimited) {
    leftTimesLabel.SetText(LocaleText(LocaleKey::MopUp_timesUnlimit));
    return;
  }
  const std::string count =
      left < 1 ? toolkit::Markup::Warning(std::to_string(left)) : std::to_string(left);
  leftTimesLabel.SetText(
      LocaleText(LocaleKey::MopUp_timesLimit, count, MainCommon::GetDailyMopUpTimes()));
}

void MopUpEnterView::BeforeData() {
  UI->banner.SetIcon(UIUitls::LoadJpg("others/challenge", "img_mopup"));
  stages_ = MainCommon::GetMopUpConfigSortedList();
  UI->mopUpList.SetScrollItemToViewOnClick(false);
  UI->mopUpList.SetRenderer<UIMopUpEnterItem>(this, &MopUpEnterView::RenderItem);
  UI->mopUpList.SetNumItems(static_cast<int>(stages_.size()));
  UI->mopUpList.ScrollToView(0);
  RefreshEnergyBar(UI->energyIcon, UI->energyPb);
}

void MopUpEnterView::RenderItem(int index, UIMopUpEnterItem& item) {
  if (index >= std::ssize(stages_)) return;
  item.Init(stages_[index]);
  const auto& ids = Config::ResourceIds();
  // The handlers copy the id but refer to the row, so the popup opens at this row's own icon.
  item.expIcon.onClick.Set(this,
                           [this, &item, id = ids.ExpId] { ShowInfo(this, item.expIcon, id); });
  item.heroSoulIcon.onClick.Set(
      this, [this, &item, id = ids.HeroSoulId] { ShowInfo(this, item.heroSoulIcon, id); });
  item.rewardsList.SetScrollItemToViewOnClick(false);
  item.rewardsList.Show<UIThingIcon>(
      this, item.rewardPackList,
      [](UIThingIcon& icon, const auto& row) { icon.InitWithTid(row->ThingId); });
  item.rewardsList.OnClickItem<UIThingIcon>(this, [this, &item](int i, UIThingIcon& icon) {
    // The index is checked against the rewards the row holds at the time of the click, not those
    // it held when the handler was set.
    if (i < std::ssize(item.rewardPackList)) ShowInfo(this, icon, item.rewardPackList[i]->ThingId);
  });
  // The stage id is copied into both handlers. The request carries only whether it is a batch, not
  // the number on the button.
  item.mopUpButton1.onClick.Set(this,
                                [this, id = item.cfg->Id] { RequestMopUp(*this, id, false); });
  item.mopUpButton10.onClick.Set(this,
                                 [this, id = item.cfg->Id] { RequestMopUp(*this, id, true); });
}

void MopUpEnterView::Handle() {
  UI->energyArea.onClick.Set(this, &MopUpEnterView::OnClickEnergyIcon);
}

void MopUpEnterView::OnClickEnergyIcon() { EnergyTip(UI->energyIcon); }

// The tick returns at once unless the tip is open and the energy is below full, so the bar moves
// here only along with the tip.
void MopUpEnterView::TimeProgress() { TickEnergyTip(UI->energyIcon, UI->energyPb); }

void MopUpEnterView::HandleDataChange(DataType) {
  RegisterDataHandler({this, &MopUpEnterView::Refresh});
}

void MopUpEnterView::Refresh() {
  RefreshEnergyBar(UI->energyIcon, UI->energyPb);
  // Drawing the rows again runs RenderItem, which works out the sweeps left and the batch button's
  // count afresh.
  UI->mopUpList.Refresh();
}

// The result.

bool UIMopUpResultItem::Init(int index, const Ptr<proto::MultiThingInfo>& info) {
  rewardPackList.clear();
  // The rewards were emptied before this check, so a refused row keeps none from an earlier sweep
  // in rewardPackList.
  if (!info || info->things.size() < 2) {
    LogError("UIMopUpResultItem , server data error , index : {0}", index);
    return false;
  }
  // Sweeps are numbered from 1 on screen: index 0 shows as 1.
  timesLabel.SetText(LocaleText(LocaleKey::MopUp_resultCount, std::to_string(index + 1)));
  const auto& ids = Config::ResourceIds();
  expIcon.InitWithRid(ids.ExpId);
  heroSoulIcon.InitWithRid(ids.HeroSoulId);
  expLabel.SetText(GameUtils::FormatPlus("0"));
  heroSoulLabel.SetText(GameUtils::FormatPlus("0"));
  for (const auto& thing : info->things) {
    if (!thing) continue;
    if (thing->tid == ids.ExpId) {
      expLabel.SetText(
          GameUtils::FormatPlus(GameUtils::FormatNumber(OtherBuff::LordExp(thing->number))));
    } else if (thing->tid == ids.HeroSoulId) {
      heroSoulLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatNumber(thing->number)));
    } else {
      rewardPackList.push_back(thing);
    }
  }
  return true;
}

void MopUpResultView::BeforeData() {
  // The members read their parameters while Args is being constructed, so they are complete once
  // ReadArgs returns and can be moved out.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::vector<Ptr<proto::MultiThingInfo>> infos = Read(kMultiThingInfo, {});
    std::string stageId = Read(kMopUpStageId, "");
  };
  auto args = ReadArgs<Args>();
  infos_ = std::move(args.infos);
  stageId_ = std::move(args.stageId);
  // The rows are plain indexes because a row needs its position as well as its data: three infos
  // give 0, 1 and 2, shown as sweeps 1, 2 and 3.
  std::vector<int> rows;
  for (int i = 0; i < std::ssize(infos_); ++i) rows.push_back(i);
  UI->mopUpList.SetScrollItemToViewOnClick(false);
  UI->mopUpList.Show<UIMopUpResultItem>(this, rows, [this](UIMopUpResultItem& row, int i) {
    // A refused row gets no click handlers and no reward cells.
    if (!row.Init(i, infos_[i])) return;
    const auto& ids = Config::ResourceIds();
    row.expIcon.onClick.Set(this,
                            [this, &row, id = ids.ExpId] { ShowInfo(this, row.expIcon, id); });
    row.heroSoulIcon.onClick.Set(
        this, [this, &row, id = ids.HeroSoulId] { ShowInfo(this, row.heroSoulIcon, id); });
    row.rewardsList.SetScrollItemToViewOnClick(false);
    row.rewardsList.Show<main::UIRewardItem>(this, row.rewardPackList,
                                             [](main::UIRewardItem& cell, const auto& thing) {
                                               cell.InitData(thing->tid, thing->number);
                                             });
    row.rewardsList.OnClickItem<main::UIRewardItem>(this, [this](int, main::UIRewardItem& cell) {
      ShowInfo(this, cell.reward, cell.reward.CommonId);
    });
  });
  UI->mopUpList.ScrollToView(0);
  ListTweenAnimation::DoListAnimation(UI->mopUpList, static_cast<int>(infos_.size()), kResultDrop);
}

}  // namespace torvane::war

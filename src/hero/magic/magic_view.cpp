/*
 * Shows a hero's magic slots and sends the unlock and grasp commands for them. SetData copies the
 * hero's magics into _tempMagicList and pads it with nulls, so that list index and slot agree,
 * then has the list render each cell as filled, unlockable or not yet open. OnSlot takes the
 * chosen cell's MagicId into _magicId, which GraspTimes hands to Grasp together with needFragment.
 * BeforeData has to run before SetData, since it installs the renderer. The free functions turn a
 * magic's config row and point into text.
 */
#include "hero/magic/magic_view.h"

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/heroes.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "hero/param_keys.h"
#include "rules/hero_common.h"
#include "rules/qualities.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/cost_confirm.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::hero {
namespace {

std::string Thousands(int number) { return ToText(int64_t{number}, "###,##0"); }

int NeedDiamond(const proto::Hero& hero, int slot) {
  const auto& rows = Config::MagicUnlockHashList()[std::to_string(static_cast<int>(hero.quality))];
  // The last row prices every slot after it, as the server charges; a quality without rows reads
  // the default row, which costs nothing.
  return rows[slot]->NeedDiamond;
}

}  // namespace

std::string MagicBuffTitle(std::string_view mid) {
  const std::string& buffs = Config::MagicHash()[mid]->Buffs;
  return buffs.empty() ? "" : Config::UserBuffHash()[buffs]->Title;
}

std::string MagicBuffText(std::string_view mid, int point) {
  const auto& magic = *Config::MagicHash()[mid];
  std::string text = magic.Description;
  if (text.empty() && !magic.Buffs.empty()) {
    text = Config::UserBuffHash()[magic.Buffs]->DescriptionWithPlaceholder;
  }
  return Format(text, HeroCommon::FormatMagicNumber(magic.EffectValue * static_cast<float>(point)));
}

std::string MagicPercent(std::string_view mid, int point) {
  return GameUtils::FormatPlus(GameUtils::FormatPercent(HeroCommon::FormatMagicNumber(
      Config::MagicHash()[mid]->EffectValue * static_cast<float>(point))));
}

// Goes by the quality in the hero's config row, turned into a grade, while MagicView::SetData
// picks needFragment from the same table by the owned hero's current quality. The two lookups can
// land on different rows.
int MagicMaxPoint(std::string_view hid) {
  const int grade = UICommon::GetQualityGrade(Config::HeroHash()[hid]->Quality);
  return Config::MagicInsightHash()[std::to_string(grade)]->MaxPoint;
}

// needFragment is the price of a single grasp: at 20 fragments, ten grasps are checked against
// 200. Passing a total here would multiply it twice. Where universal fragments have to help, the
// command waits for the player's consent and carries a flag for it.
void Grasp(Object* owner, std::string_view hid, int64_t magicId, int times, int needFragment) {
  using HeroCommon::InsightFragments;
  switch (HeroCommon::CheckFragmentWhenInsight(hid, needFragment * times)) {
    case InsightFragments::Lacking:
      return ReportNetError(RetCode::HERO_FRAGMENT_SHORTAGE);
    case InsightFragments::WithUniversal:
      Confirm(MessageKey::Magic_useUniversalFrag,
              {owner, [magicId, times] {
                 SendCommand(
                     CommandType::INSIGHT_MAGIC,
                     {{kNumber, times}, {kMagicId, magicId}, {kUseUniversalFragment, true}});
               }});
      return;
    case InsightFragments::Own:
      SendCommand(CommandType::INSIGHT_MAGIC, {{kNumber, times}, {kMagicId, magicId}});
  }
}

// Cells.

void UIMagicItem::Init(std::string_view mid) {
  Mid = mid;
  magicIcon.InitWithMid(mid);
  magicName.SetText(Config::MagicHash()[mid]->Name);
}

void UIMagicItem::InitLock() {
  Mid.clear();
  magicIcon.InitWithLock();
  magicName.SetText(LocaleText(LocaleKey::Common_lock));
}

void UIMagicInsightItem::InitWithMagic(const proto::Magic& magic, int64_t heroId,
                                       std::string_view hid) {
  // MagicId still holds what the cell showed before: 0 for a fresh cell, -1 for a locked slot,
  // otherwise a magic's id. The effect plays when -1 becomes 7 or 7 becomes 9, but not when 0
  // becomes 7 or 7 stays 7, so this test must come before the assignment below.
  if (MagicId == -1 || (MagicId >= 1 && MagicId != magic.id)) ShowEffect();
  MagicId = magic.id;
  heroId_ = heroId;
  hid_ = hid;
  status.Select("unlock");
  magicIcon.InitWithMid(magic.mid);
  magicName.SetText(Config::MagicHash()[magic.mid]->Name);
  buffName.SetText(MagicBuffText(magic.mid, magic.point));
  magicPb.SetMax(MagicMaxPoint(hid));
  magicPb.SetValue(magic.point);
  operateBtn.onClick.Set(this, [this] {
    OpenWindow(ViewId::MagicTransferView, {{kHid, hid_}, {kHeroId, heroId_}, {kMagicId, MagicId}});
  });
}

void UIMagicInsightItem::InitWithLock(bool open, int64_t heroId, std::string_view hid,
                                      int needDiamond) {
  MagicId = -1;
  heroId_ = heroId;
  hid_ = hid;
  needDiamond_ = needDiamond;
  magicIcon.InitWithLock();
  if (!open) {
    status.Select("unopen");
    tips.SetText(LocaleText(LocaleKey::Magic_unlockLast));
    return;
  }
  if (needDiamond < 1) {
    status.Select("freelock");
    tips.SetText(LocaleText(LocaleKey::Magic_freeUnlock));
  } else {
    status.Select("lock");
    const bool lacking = Data::User()->diamond < needDiamond;
    diamondLabel.InitWithNumber(needDiamond, lacking);
    // The price is red while the player cannot pay it.
    if (const auto number = diamondLabel.number.TitleField()) {
      number->SetColor(lacking ? "warning" : "white");
    }
    costDiamondTip.SetText(LocaleText(LocaleKey::Magic_unlockWithDiamond));
  }
  operateBtn.onClick.Set(this, [this] {
    const Action unlock{this,
                        [this] { SendCommand(CommandType::UNLOCK_MAGIC, {{kHeroId, heroId_}}); }};
    // A priced slot hands the command to the cost confirmation as its action; a free one sends it
    // directly.
    if (needDiamond_ > 0) {
      return UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, needDiamond_, unlock, "");
    }
    unlock();
  });
}

bool UIMagicInsightItem::IsMaxPoint() const {
  return status.Is("unlock") && magicPb.Value() >= magicPb.Max();
}

void UIMagicInsightItem::ShowEffect() {
  if (!effect_) {
    effect_ = VorleManager::AddVorle2UI(effectHolder, "Vorles/LevelUpgrade/Talent", Vector3(60),
                                        Vector3(47, -47, 1000));
  }
  if (!effect_) return;
  effectHolder.SetVisible(true);
  const auto player = effect_->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->onComplete.Set(this, [this](const std::string&) { effectHolder.SetVisible(false); });
  player->Play("shengji_play", /*loop=*/false);
}

// The screen.

void MagicView::BeforeData() {
  UI->SetSize(toolkit::GetRoot().Size());
  _hid = ViewParam.Get(kHid);
  _heroId = ViewParam.Get(kHeroId);
  UI->magicList.SetRenderer<UIMagicInsightItem>(this, [this](int at, UIMagicInsightItem& cell) {
    // Until SetData has padded the list to four entries there is nothing to index, so the cell is
    // left as it is.
    if (at > kSlots - 1 || std::ssize(_tempMagicList) != kSlots) return;
    if (const auto& magic = _tempMagicList[at]) return cell.InitWithMagic(*magic, _heroId, _hid);
    const auto hero = Data::HeroById(_heroId);
    // Slots open in order: with two magics, index 2 follows a filled slot and shows its price,
    // while index 3 follows an empty one and stays closed. Testing at == 0 first keeps at - 1 from
    // going below zero.
    if (at == 0 || _tempMagicList[at - 1]) {
      cell.InitWithLock(true, _heroId, _hid, hero ? NeedDiamond(*hero, at) : 0);
    } else {
      cell.InitWithLock(false, _heroId, _hid, 0);
    }
  });
  UI->magicList.OnClickItem<UIMagicInsightItem>(
      this, [this](int, UIMagicInsightItem& cell) { OnSlot(cell); });
  UI->fragmentIcon.InitWithHid(_hid);
  UI->insightBtn.costIcon.InitWithTid(_hid);
  UI->insight10Btn.costIcon.InitWithTid(_hid);
}

void MagicView::SetData() {
  _tempMagicList.clear();
  for (const auto& magic : Data::MagicsByHid(_hid)) _tempMagicList.push_back(magic);
  _tempMagicList.resize(std::max<size_t>(_tempMagicList.size(), kSlots));
  UI->magicList.SetNumItems(kSlots);
  const int selected = std::max(0, UI->magicList.SelectedIndex());
  UI->magicList.SetSelectedIndex(selected);
  // Runs after the cells are rendered, because it reads their MagicId and status. A slot unlocked
  // since the last call has just gone from -1 to a real id, and _magicId must follow it.
  OnSlot(*UI->magicList.Rows<UIMagicInsightItem>().at(selected));
  const auto hero = Data::HeroById(_heroId);
  const int quality = hero ? static_cast<int>(hero->quality) : 1;
  needFragment = Config::MagicInsightHash()[std::to_string(quality)]->NeedFragment;
  using HeroCommon::InsightFragments;
  UI->insight10Btn.label.SetText(Thousands(needFragment * 10));
  UI->insightBtn.label.SetText(Thousands(needFragment));
  UI->insight10Btn.isEnough.Select(HeroCommon::CheckFragmentWhenInsight(_hid, needFragment * 10) ==
                                   InsightFragments::Own);
  UI->insightBtn.isEnough.Select(HeroCommon::CheckFragmentWhenInsight(_hid, needFragment) ==
                                 InsightFragments::Own);
  UI->fragmentCount.SetText(Thousands(HeroCommon::HeroFragmentNumber(_hid)));
}

void MagicView::AfterData() {
  for (const auto& magic : _tempMagicList) {
    // A filled transferMid is a drawn magic still waiting for the player to keep or drop it. The
    // first one found opens its window and ends the loop, so two waiting magics do not open two
    // windows at once.
    if (!magic || magic->transferMid.empty()) continue;
    const int64_t id = magic->id;
    engine::InNextFrame(
        {this, [id] { OpenWindow(ViewId::MagicNewView, {{kMagicId, id}, {kNumber, 1}}); }});
    return;
  }
}

void MagicView::OnSlot(UIMagicInsightItem& cell) {
  _magicId = cell.MagicId;
  cell.operateBtn.SetVisible(!cell.status.Is("unopen"));
  // IsMaxPoint is also false for a locked slot, so the status has to be tested as well.
  const bool graspable = cell.status.Is("unlock") && !cell.IsMaxPoint();
  for (UIButtonGrasp* button : {&UI->insightBtn, &UI->insight10Btn}) {
    button->SetTouchable(graspable);
    button->SetGrayed(!graspable);
  }
}

void MagicView::GraspTimes(int times) {
  if (_magicId < 1) return Tips(MessageKey::Magic_selectnsight, TIPSICON::ALERT);
  Grasp(this, _hid, _magicId, times, needFragment);
}

void MagicView::Handle() {
  UI->insightBtn.onClick.Set(this, [this] { GraspTimes(1); });
  UI->insight10Btn.onClick.Set(this, [this] { GraspTimes(10); });
  UI->detailButton.onClick.Set(
      this, [this] { Popup(PopupKey::Magic_insightDescription, UI->detailButton); });
}

}  // namespace torvane::hero

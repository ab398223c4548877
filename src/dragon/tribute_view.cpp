/*
 * Shows the goods that can be paid above an animated model, and opens a window for choosing how
 * many to pay. BeforeData prepares the model and the sorted list that SetData then sizes and
 * shows, so it has to run first. A click hands only the gid to the number window, which reads the
 * owned stack again and sends its id with the chosen number. PlayRewardAnimation plays clips on
 * the model and, independently of it, sends icons flying to the counters.
 */
#include "dragon/tribute_view.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "ui/bubbles.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::dragon {
namespace {

constexpr std::string_view kModel = "DragonPay";
const Vector3 kModelScale{49, 49, 49};
const Vector3 kModelPlace{186.5f, -261, 0};
constexpr float kRewardDelay = 0.2f;
constexpr float kFlyTime = 1.2f;
constexpr float kFlyFromRight = 100;
constexpr float kFlyFromTop = 166;
constexpr int kSliderPage = 40;

// The model and its four copies: (name, looping animation or none, shown, render order). A
// higher render order draws above: the second coins (1500) pass under "std3" (2000).
struct ModelPart {
  std::string_view name;
  std::string_view loop;
  bool shown;
  int renderOrder;
};
// The positions matter as well as the contents: entry 0 becomes the parent of the rest, and
// PlayRewardAnimation picks the two coin parts by index, 1 and 4.
constexpr std::array<ModelPart, 5> kParts{{{"std1", "std1", true, 500},
                                           {"playjinbi1vs2", "", false, 800},
                                           {"std2", "std2", true, 1000},
                                           {"std3", "std3", true, 2000},
                                           {"playjinbi2vs3", "", false, 1500}}};

Ref<engine::SkeletalPlayer> PlayerOf(const Ref<engine::Node>& node) {
  return node ? node->GetComponent<engine::SkeletalPlayer>() : nullptr;
}

}  // namespace

std::vector<std::string> SortedTributeGoods() {
  std::vector<std::string> ids = Config::DragonTributeGoodsHash().Keys();
  std::ranges::stable_sort(ids, [](const std::string& a, const std::string& b) {
    const int ownA = UICommon::GetGoodsOwnCount(a), ownB = UICommon::GetGoodsOwnCount(b);
    // Equal counts fall back to the id, so the order is fully determined: a with 0, c with 5 and b
    // with 5 come out as b, c, a.
    if (ownA != ownB) return ownA > ownB;
    return a < b;
  });
  return ids;
}

// Sets every property for both outcomes, so a cell that is given another gid keeps nothing of the
// one before. The count is stored because OnClickCell decides by it.
void UITreasureItem::InitWithData(const std::string& gid) {
  Gid = gid;
  icon.InitWithGid(gid);
  number = UICommon::GetGoodsOwnCount(gid);
  goodsCount.SetText(GameUtils::FormatThousandNumber(number));
  goodsCount.SetVisible(number > 0);
  icon.SetGrayed(number == 0);
}

// The tribute screen.

void PayTributeView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("dragon", "dragon_pay"));
  SetUpModels();
  UI->dragonSoulIcon.InitWithRid(Config::ResourceIds().DragonSoulId);
  UI->obsidianIcon.InitWithRid(Config::ResourceIds().ObsidianId);
  // The renderer looks into goods_ only when a cell is filled, so it may be set before goods_ has
  // its contents.
  UI->treasureList.SetRenderer<UITreasureItem>(
      this, [this](int index, UITreasureItem& cell) { cell.InitWithData(goods_.at(index)); });
  UI->treasureList.OnClickItem<UITreasureItem>(
      this, [this](int, UITreasureItem& cell) { OnClickCell(cell); });
  // SetData does not sort again, so the rows keep their places while the counts in them change.
  goods_ = SortedTributeGoods();
}

void PayTributeView::SetUpModels() {
  const auto model = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(kModel),
                                              PrefabManager::OtherModelName(kModel));
  // Leaving here keeps all of models_ null, which the other methods take to mean that there is no
  // model.
  if (!model || !PlayerOf(model)) {
    VorleManager::CheckVorleAsset(model);
    return;
  }
  models_[0] = model;
  for (size_t i = 1; i < kParts.size(); ++i) {
    models_[i] = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(kModel),
                                          PrefabManager::OtherModelName(kModel));
  }
  // Among the widgets a node's children draw in turn, over it: the copies join model 0 in the
  // order of their render orders.
  std::array<size_t, kParts.size() - 1> byOrder{1, 2, 3, 4};
  // Render orders 800, 1000, 2000 and 1500 for the indices 1 to 4 give the order 1, 2, 4, 3.
  std::ranges::sort(byOrder, {}, [](size_t i) { return kParts[i].renderOrder; });
  for (const size_t i : byOrder) {
    if (models_[i]) models_[i]->SetParent(model.get(), /*keepWorldPlace=*/false);
  }
  for (size_t i = 0; i < kParts.size(); ++i) {
    if (!models_[i]) continue;
    models_[i]->name = std::string(kParts[i].name);
    models_[i]->SetActive(kParts[i].shown);
    // Nothing is started for the two coin parts, which stay hidden until PlayRewardAnimation shows
    // them.
    if (!kParts[i].loop.empty()) PlayerOf(models_[i])->Play(std::string(kParts[i].loop), true);
  }
  model->SetLocalEulerAngles({0, 0, 0});
  VorleManager::AddVorle2UI(UI->holder, model, kModelScale, kModelPlace);
}

void PayTributeView::SetData() {
  UIUitls::Set(UI->dragonSoulLabel, Data::UserResource()->dragonSoul);
  UIUitls::Set(UI->obsidianLabel, Data::UserResource()->obsidian);
  UI->treasureList.SetNumItems(goods_.size());
  UI->emptyTip.SetVisible(goods_.empty());
}

void PayTributeView::OnClickCell(UITreasureItem& cell) {
  if (cell.number < 1) {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(cell.Gid, true), cell);
    return;
  }
  OpenWindow(ViewId::TributeNumView, {{kGid, cell.Gid}});
}

void PayTributeView::PlayRewardAnimation(const std::string& gid) {
  if (const auto player = PlayerOf(models_[0])) {
    // Neither of these two calls emits onComplete, so breaking off the running loop does not look
    // like a finished clip.
    player->SetToSetupPose();
    player->ClearTrack();
    player->Play("shouji", /*loop=*/false);
    player->onComplete.Set(this, [this](const std::string&) {
      // The player is looked up anew, since the model may be gone by the time the clip ends.
      const auto again = PlayerOf(models_[0]);
      if (!again) return;
      again->SetToSetupPose();
      again->ClearTrack();
      // A loop emits onComplete after each cycle. Without this the handler would start "std1" over
      // again every time round.
      again->onComplete.Clear();
      again->Play("std1", /*loop=*/true);
    });
    for (const auto& [index, clip] : {std::pair{1, "jingbi1v2"}, std::pair{4, "jingbi2v3"}}) {
      const Ref<engine::Node> part = models_[index];
      const auto coins = PlayerOf(part);
      if (!coins) continue;
      // A player advances only while its node is active, so a hidden part would never reach the
      // end of its clip and its handler.
      part->SetActive(true);
      coins->Play(clip, /*loop=*/false);
      coins->onComplete.Set(this, [part](const std::string&) {
        if (part) part->SetActive(false);
      });
    }
  }
  const auto row = Config::DragonTributeGoodsHash()[gid];
  // A sequence left from an earlier tribute is ended before its ref is replaced, so one at most is
  // held.
  if (rewardSequence_) rewardSequence_->Kill(true);
  rewardSequence_ =
      &engine::Sequence(this)
           .AppendInterval(kRewardDelay)
           .AppendCallback({this, [this, row] {
                              // Worked out when the delay is over, from where the picture is then.
                              // With backImg at (0, 0) and 1000 wide, the icons start at (900,
                              // 166).
                              const Vector2 start{
                                  UI->backImg.X() + UI->backImg.Width() - kFlyFromRight,
                                  UI->backImg.Y() + kFlyFromTop};
                              // A resource that the row does not give sends no icon. A row with
                              // both sends two at once from the same point.
                              if (row->DragonSoul > 0) {
                                UIEffect::Inst().GetReward(Config::ResourceIds().DragonSoulId, *UI,
                                                           start, UI->dragonSoulIcon.Position(),
                                                           &UI->dragonSoulIcon, 1, kFlyTime);
                              }
                              if (row->Obsidian >= 1) {
                                UIEffect::Inst().GetReward(Config::ResourceIds().ObsidianId, *UI,
                                                           start, UI->obsidianIcon.Position(),
                                                           &UI->obsidianIcon, 1, kFlyTime);
                              }
                            }});
}

std::string PayTributeView::ModelClip() const {
  const auto player = PlayerOf(models_[0]);
  return player ? player->Playing() : "";
}

std::vector<std::string> PayTributeView::ModelParts() const {
  std::vector<std::string> names;
  if (!models_[0]) return names;
  names.push_back(models_[0]->name);
  for (const engine::Node* child : models_[0]->Children()) {
    // The model may have children of its own, so only nodes held in models_ count. Hidden parts
    // are named too: the full result is std1, playjinbi1vs2, std2, playjinbi2vs3, std3.
    if (std::ranges::find(models_, child, &Ref<engine::Node>::get) != models_.end()) {
      names.push_back(child->name);
    }
  }
  return names;
}

void PayTributeView::OnDispose() {
  // The callback uses the widgets, so the sequence is ended before the base class disposes of the
  // view.
  if (rewardSequence_) rewardSequence_->Kill(true);
  BaseView::OnDispose();
}

// The number window.

void TributeNumView::BeforeData() {
  gid_ = ReadArgs<Args>().gid;
  UI->goodsIcon.InitWithGid(gid_);
  // The gid needs a row in both tables, as both rows are dereferenced without a test.
  const auto& goods = *Config::GoodsHash()[gid_];
  UI->goodsName.SetText(goods.Name);
  UI->goodsDesc.SetText(goods.Description);
  row_ = Config::DragonTributeGoodsHash()[gid_];
  // The case of both has to come first, or the next branch would take it and show dragon soul
  // alone. A row with neither leaves the control on its page.
  if (row_->DragonSoul >= 1 && row_->Obsidian >= 1) {
    UI->gainThingsControl.Select("all");
  } else if (row_->DragonSoul > 0) {
    UI->gainThingsControl.Select("dragonSoul");
  } else if (row_->Obsidian > 0) {
    UI->gainThingsControl.Select("obsidian");
  }
  UI->dragonSoulIcon.InitWithRid(Config::ResourceIds().DragonSoulId);
  UI->obsidianIcon.InitWithRid(Config::ResourceIds().ObsidianId);
}

void TributeNumView::SetData() {
  // Starts from zero so that goods used up since the last call count as none. goodsId_ keeps its
  // old value then, and it is max_ that disables the button.
  max_ = 0;
  if (const auto goods = Data::GoodsByGid(gid_)) {
    goodsId_ = goods->id;
    max_ = goods->number;
  }
  UI->tributeButton.SetEnabled(goodsId_ > 0 && max_ > 0);
  UI->ownLabel.SetText(GameUtils::FormatThousandNumber(max_));
  // Owning 7 gives a range of 1 to 7, owning none a range of 0 to 0.
  min_ = std::min(1, max_);
  UI->numberSlider.Init(max_, min_, min_, {this, &TributeNumView::UpdateUseNumber},
                        /*hideMax=*/false, kSliderPage);
  // Fills number_ and both labels for the new range without waiting for the slider to move.
  UpdateUseNumber();
}

void TributeNumView::UpdateUseNumber() {
  number_ = static_cast<int>(UI->numberSlider.Number());
  // Widened before multiplying: 50,000 pieces at 50,000 each make 2,500,000,000, which is more
  // than an int holds.
  UIUitls::Set(UI->dragonSoulLabel, static_cast<int64_t>(number_) * row_->DragonSoul);
  UIUitls::Set(UI->obsidianLabel, static_cast<int64_t>(number_) * row_->Obsidian);
}

void TributeNumView::Handle() {
  UI->tributeButton.onClick.Set(this, [this] {
    // Both members are read at the click, so the command carries the latest slider value. The
    // gains on the labels are for show and are not sent.
    SendCommand(CommandType::DRAGON_PAY_TRIBUTE, {{kGoodsId, goodsId_}, {kNumber, number_}});
  });
}

}  // namespace torvane::dragon

/*
 * Runs the windows around a single magic: the result of a grasp, the extraction of a new magic,
 * the result of that extraction, and the choice of favourites that batch extraction requires. Each
 * window keeps the ids from its parameters and looks the records up in Data again when it draws.
 * Extracting leaves the new magic in the record's transferMid, beside the current one, until
 * MagicNewView sends the command to take it over or cancel it. The point belongs to the slot's
 * record, so old and new magic are both shown at the same point. BeforeData installs renderers and
 * ids that SetData then relies on.
 */
#include "hero/magic/magic_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "hero/param_keys.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/list_tween_animation.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hero {
namespace {

constexpr float kListOffset = 26;
constexpr float kNewFade = 1.2f;
constexpr float kPress = 0.3f;

std::string Thousands(int64_t number) { return ToText(number, "###,##0"); }

const std::string& ExtractGoods() { return Config::GoodsIds().ExtractMagicGoodsId; }

// The logged count holds only for the day it was recorded on. With a limit of 50 and 12 draws
// logged today, 38 are left; if the same log is from an earlier day, the 12 are ignored and all 50
// are left.
int DrawsLeft() {
  const auto log = Data::DailyLog();
  const int done = log->recordDay == GameUtils::TodayUTC() ? log->magicExtract : 0;
  return Config::Constants().MagicExtractDailyLimit - done;
}

// What one grasp costs goes by the hero's quality now, as the magic screen prices it and the server
// charges it; the quality the hero was recruited at would show a raised hero another price than the
// grasp takes, and test his fragments against it.
int NeedFragmentOf(std::string_view hid) {
  const auto hero = Data::HeroByHid(hid);
  // A hero that is not found is priced by the row of quality 1, the same fallback
  // MagicView::SetData uses.
  const int quality = hero ? static_cast<int>(hero->quality) : 1;
  return Config::MagicInsightHash()[std::to_string(quality)]->NeedFragment;
}

void ShowMagicInfo(Object* owner, toolkit::Widget& at, std::string_view mid, int point) {
  auto& pop = toolkit::Create<UIThingInfoPop>(owner);
  pop.InitWithTid(mid, /*isHeroFragment=*/false, {{kPoint, point}});
  SinglePopupV(pop, at);
}

// The grasp's own change beside the value, as a gain or, with a single minus, a loss.
std::string GainText(float effect, int change) {
  const std::string size =
      HeroCommon::FormatMagicNumber(effect * static_cast<float>(std::abs(change)));
  const std::string percent = GameUtils::FormatPercent(size);
  return change < 0 ? toolkit::Markup::Warning("(" + GameUtils::FormatMinus(percent) + ")")
                    : toolkit::Markup::Good("(" + GameUtils::FormatPlus(percent) + ")");
}

}  // namespace

// The grasp result.

void UIGraspItem::Init(std::string_view mid, int index, int change) {
  // Three cases, not two: a grasp may change nothing, and then the value further down is shown
  // without a sign.
  state.Select(change >= 1 ? "up" : change < 0 ? "down" : "none");
  // index counts from 0 while the printed number counts from 1, so the stripe falls on index 1, 3
  // and so on, which are the rows numbered 2 and 4.
  even.SetVisible(index % 2 == 1);
  magicName.SetText(Config::MagicHash()[mid]->Name);
  numberLabel.SetText(Thousands(index + 1));
  const std::string percent = GameUtils::FormatPercent(HeroCommon::FormatMagicNumber(
      Config::MagicHash()[mid]->EffectValue * static_cast<float>(std::abs(change))));
  valueLabel.SetText(change >= 1  ? GameUtils::FormatPlus(percent)
                     : change < 0 ? GameUtils::FormatMinus(percent)
                                  : percent);
}

void MagicGraspView::BeforeData() {
  UI->SetSize(toolkit::GetRoot().Size());
  SetInsightResult(ViewParam.Get(kMagicId), ViewParam.Get(kPoints));
}

// Expects Data to hold the magic as it is after the grasp, since the old point is worked back from
// it: at point 12 with changes 3, -1 and 2 the total is 4 and the old point 8. If the magic is not
// found, only the id and the changes are taken over and the widgets stay as they were.
void MagicGraspView::SetInsightResult(int64_t magicId, const std::vector<int32_t>& points) {
  _magicId = magicId;
  _pointList = points;
  const auto magic = Data::MagicById(magicId);
  if (!magic) return;
  _mid = magic->mid;
  _hid = magic->hid;
  UI->fragmentIcon.InitWithHid(_hid);
  UI->insightBtn.costIcon.InitWithTid(_hid);
  int total = 0;
  for (const int32_t change : _pointList) total += change;
  const int newPoint = magic->point;
  const int oldPoint = newPoint - total;
  const int maxPoint = MagicMaxPoint(_hid);
  needFragment_ = NeedFragmentOf(_hid);
  const auto& row = *Config::MagicHash()[_mid];
  // The page chosen on the times controller is also the window's memory of the grasp's size:
  // SetData prices the button by it and Handle repeats ten or one grasps by it. Both branches
  // therefore have to select it.
  if (_pointList.size() > 1) {
    UI->times.Select("ten");
    UI->insightBtn.label.SetText(Thousands(int64_t{needFragment_} * 10));
    UI->magicIcon.InitWithMid(_mid);
    UI->currBuffName.SetText(MagicBuffTitle(_mid));
    UI->currBuffValue.SetText(MagicPercent(_mid, oldPoint));
    UI->currPb.SetMax(maxPoint);
    UI->currPb.SetValue(oldPoint);
    // The renderer owns copies, so rows drawn later still match the count given to the list, even
    // if _pointList has been replaced by then.
    const std::vector<int32_t> changes = _pointList;
    const std::string mid = _mid;
    UI->attrList.SetRenderer<UIGraspItem>(
        this, [changes, mid](int at, UIGraspItem& item) { item.Init(mid, at, changes.at(at)); });
    ListTweenAnimation::DoListAnimation(UI->attrList, static_cast<int>(changes.size()),
                                        kListOffset);
    UI->stasticLabel.SetText(LocaleText(
        LocaleKey::Magic_totalAddon,
        GameUtils::FormatPlus(GameUtils::FormatPercent(
            HeroCommon::FormatMagicNumber(row.EffectValue * static_cast<float>(total))))));
  } else if (_pointList.size() == 1) {
    const int change = _pointList.front();
    UI->times.Select("one");
    UI->insightBtn.label.SetText(Thousands(needFragment_));
    UI->magicIcon.InitWithMid(_mid);
    UI->currBuffName.SetText(MagicBuffTitle(_mid));
    UI->currBuffValue.SetText(MagicPercent(_mid, oldPoint));
    UI->currPb.SetMax(maxPoint);
    UI->currPb.SetValue(oldPoint);
    UI->newBuffName.SetText(MagicBuffTitle(_mid));
    // The old value is followed by the change in brackets, not by the new sum. With an effect of
    // 0.5, an old point of 8 and a change of 3, the text shows the value for 4 and then a gain of
    // 1.5, while the bar below moves to 11.
    UI->newBuffValue.SetText(MagicPercent(_mid, oldPoint) + GainText(row.EffectValue, change));
    UI->newPb.SetMax(maxPoint);
    UI->newPb.SetValue(oldPoint + change);
  }
}

void MagicGraspView::SetData() {
  const int own = HeroCommon::HeroFragmentNumber(_hid);
  UI->fragmentCount.SetText(Thousands(own));
  const int need = UI->times.Is("ten") ? needFragment_ * 10 : needFragment_;
  // This only sets the button's look. A press still goes to Grasp, which makes its own check and
  // can offer universal fragments for the shortfall.
  UI->insightBtn.isEnough.Select(own >= need);
}

void MagicGraspView::Handle() {
  UI->insightBtn.onClick.Set(this, [this] {
    if (_magicId < 1) return;
    Grasp(this, _hid, _magicId, UI->times.Is("ten") ? 10 : 1, needFragment_);
  });
}

// The extraction.

void MagicTransferView::BeforeData() {
  _hid = ViewParam.Get(kHid);
  _heroId = ViewParam.Get(kHeroId);
  _magicId = ViewParam.Get(kMagicId);
  if (const auto magic = Data::MagicById(_magicId)) point_ = magic->point;
  UI->favoriteList.SetRenderer<UIMagicItem>(this, [this](int at, UIMagicItem& item) {
    // SetData can replace favorIds with a shorter list before the item count follows, so the index
    // is checked here.
    if (at < std::ssize(favorIds)) item.Init(favorIds[at]);
  });
  UI->favoriteList.OnClickItem<UIMagicItem>(
      this, [this](int, UIMagicItem& item) { ShowMagicInfo(this, item, item.Mid, point_); });
  UI->thingIcon.InitWithTid(ExtractGoods());
  UI->extractBtn.costIcon.InitWithTid(ExtractGoods());
  UI->batchExtractBtn.costIcon.InitWithTid(ExtractGoods());
  UI->extractBtn.label.SetText("1");
}

// Compares against own_, which SetData has to refresh before it sets up the slider that calls back
// here.
void MagicTransferView::ShowBatch(int number) {
  UI->batchExtractBtn.label.SetText(Thousands(number));
  UI->batchExtractBtn.isEnough.Select(own_ >= number);
}

void MagicTransferView::SetData() {
  own_ = UICommon::GetGoodsOwnCount(ExtractGoods());
  UI->thingCount.SetText(Thousands(own_));
  resetTimes = DrawsLeft();
  UI->batchExtractBtn.SetGrayed(resetTimes < 1);
  UI->extractBtn.SetGrayed(resetTimes < 1);
  if (const auto hero = Data::HeroById(_heroId)) {
    // Empty text is kept away from Split, so that favorIds.empty() below reliably means that no
    // favourites are set. If the hero is not found, the previous favourites stay.
    favorIds = hero->favoriteMagicIds.empty() ? std::vector<std::string>{}
                                              : Split(hero->favoriteMagicIds, ',');
    UI->favoriteList.SetNumItems(favorIds.size());
  }
  if (favorIds.empty()) {
    UI->favorite.Select("none");
    UI->batchExtractBtn.label.SetText("--");
  } else {
    UI->favorite.Select("have");
    // The slider's top ignores what the player owns; only its start respects it. With 30 draws
    // left, 4 goods and a batch limit above both, it starts at 4 but can be moved to 30, and
    // ShowBatch then marks the price as not covered.
    const int start = std::min({resetTimes, own_, kMostInBatch});
    UI->numberSlider.Init(std::min(resetTimes, kMostInBatch), 1, start,
                          {this, [this] { ShowBatch(UI->numberSlider.Number()); }});
    // With no goods or no draws left start is 0, but the button still shows the price of one draw.
    ShowBatch(std::max(1, start));
  }
  UI->extractBtn.isEnough.Select(own_ > 0);
  UI->extractLimitLabel.SetText(LocaleText(LocaleKey::Magic_dailyExtractLimit,
                                           resetTimes > 0
                                               ? toolkit::Markup::Good(Thousands(resetTimes))
                                               : toolkit::Markup::Warning(Thousands(resetTimes)),
                                           Thousands(Config::Constants().MagicExtractDailyLimit)));
}

void MagicTransferView::Single() {
  if (resetTimes < 1) return Tips(MessageKey::Magic_extractTimesMax, TIPSICON::ALERT);
  // The goods are counted afresh at the press instead of trusting own_ from the last SetData. The
  // daily limit is tested first, so a player short of both is told about the limit.
  if (UICommon::GetGoodsOwnCount(ExtractGoods()) < 1) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  SendCommand(CommandType::EXTRACT_MAGIC, {{kMagicId, _magicId}, {kNumber, 1}});
}

void MagicTransferView::Batch() {
  if (favorIds.empty()) return Tips(MessageKey::Magic_setFavoriteFirst, TIPSICON::ALERT);
  // Read once and captured below, so the number the player confirms is the number sent, whatever
  // happens to the slider while the dialog is open.
  const int number = UI->numberSlider.Number();
  if (resetTimes < number) return Tips(MessageKey::Magic_extractTimesMax, TIPSICON::ALERT);
  if (UICommon::GetGoodsOwnCount(ExtractGoods()) < number) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  PlainConfirm(CountedText(MessageKey::Magic_batchExtractConfirm, number, number),
               {this, [this, number] {
                  SendCommand(CommandType::EXTRACT_MAGIC,
                              {{kMagicId, _magicId}, {kNumber, number}});
                }});
}

void MagicTransferView::Handle() {
  UI->extractBtn.onClick.Set(this, &MagicTransferView::Single);
  UI->batchExtractBtn.onClick.Set(this, &MagicTransferView::Batch);
  UI->favoriteBtn.onClick.Set(this, [this] {
    OpenWindow(ViewId::MagicFavoriteView, {{kHid, _hid}, {kHeroId, _heroId}, {kMagicId, _magicId}});
  });
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::Magic_favouriteTip, UI->detailButton); });
  UI->plusButton.onClick.Set(
      this, [] { UICommon::OpenQuickBuyView(ExtractGoods(), 0, BackgroundOption::DIAMOND, 0); });
}

// The extraction's result.

void UIMagicTransferItem::Init(std::string_view mid, int point, int maxPoint) {
  magicIcon.InitWithMid(mid);
  magicName.SetText(Config::MagicHash()[mid]->Name);
  buffName.SetText(MagicBuffTitle(mid));
  buffValue.SetText(MagicPercent(mid, point));
  magicPb.SetMax(maxPoint);
  magicPb.SetValue(point);
}

void UIMagicRecord::Init(const std::vector<std::string>& mids, int point, int maxPoint) {
  goodsIcon.InitWithTid(ExtractGoods());
  // A draw costs one of the goods, so the number of drawn magics doubles as the number of goods
  // spent.
  goodsCount.SetText(Thousands(std::ssize(mids)));
  recordList.SetRenderer<UIMagicTransferItem>(
      this, [mids, point, maxPoint](int at, UIMagicTransferItem& item) {
        item.Init(mids.at(at), point, maxPoint);
      });
  recordList.SetNumItems(mids.size());
}

void MagicNewView::BeforeData() {
  UI->SetSize(toolkit::GetRoot().Size());
  hasMids_ = ViewParam.Has(kMids);
  _mids = ViewParam.Get(kMids);
  _magicId = ViewParam.Get(kMagicId);
  // At least 1, so that the repeat button cannot offer or send zero draws when the number is
  // absent or 0.
  _batchNumber = std::max(1, ViewParam.Get(kNumber));
  UI->thingIcon.InitWithTid(ExtractGoods());
  UI->extractBtn.costIcon.InitWithTid(ExtractGoods());
  UI->magicIcon.SetTouchable(false);
  UI->newMagicIcon.SetTouchable(false);
}

// May run many times while the window is open. The cost part comes first, so it is refreshed even
// when the magic is not found; the right half is filled only while a drawn magic is waiting.
void MagicNewView::SetData() {
  UI->recordButton.SetVisible(hasMids_ && _mids.size() > 1);
  const int own = UICommon::GetGoodsOwnCount(ExtractGoods());
  UI->thingCount.SetText(Thousands(own));
  UI->extractBtn.SetText(LocaleText(LocaleKey::Magic_extractTime, _batchNumber));
  UI->extractBtn.label.SetText(Thousands(_batchNumber));
  UI->extractBtn.isEnough.Select(own >= _batchNumber);
  const auto magic = Data::MagicById(_magicId);
  if (!magic) return;
  const int maxPoint = MagicMaxPoint(magic->hid);
  UI->magicIcon.Init(magic->mid);
  UI->currBuffName.SetText(MagicBuffTitle(magic->mid));
  UI->currBuffValue.SetText(MagicPercent(magic->mid, magic->point));
  UI->currPb.SetMax(maxPoint);
  UI->currPb.SetValue(magic->point);
  UI->newGroup.SetVisible(!magic->transferMid.empty());
  if (magic->transferMid.empty()) return;
  UI->newMagicIcon.Init(magic->transferMid);
  UI->newBuffName.SetText(MagicBuffTitle(magic->transferMid));
  // Uses the current magic's point for the drawn one too, so the two values differ only by their
  // EffectValue: at point 10, effects of 0.5 and 0.8 compare as 5 and 8.
  UI->newBuffValue.SetText(MagicPercent(magic->transferMid, magic->point));
  UI->newPb.SetMax(maxPoint);
  UI->newPb.SetValue(magic->point);
  UI->targetIcon.InitWithMid(magic->transferMid);
  // Without this flag each further SetData would add another copy of the effect to the holder. It
  // is set only once the prefab was found, so a failed load is tried again next time.
  if (upgradePlaced_) return;
  const std::string effect = "HeroMagicUpgrade";
  if (const auto node = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(effect),
                                                 PrefabManager::OtherModelName(effect))) {
    VorleManager::AddVorle2UI(UI->upgradeHolder, node, Vector3(98, 106, 98),
                              Vector3(172, -50, 1000));
    upgradePlaced_ = true;
  }
}

void MagicNewView::BeforeOpen() {
  BaseView::BeforeOpen();
  ResultEffect();
}

// Puts a new result into the window in place, reading the same parameters as BeforeData. SetData
// has to come before ResultEffect, since it gives targetIcon the new magic that the batch effect
// then enlarges.
void MagicNewView::SetExtractResult(const Params& result) {
  hasMids_ = result.Has(kMids);
  _mids = result.Get(kMids);
  _magicId = result.Get(kMagicId);
  _batchNumber = std::max(1, result.Get(kNumber));
  SetData();
  ResultEffect();
}

// A single draw fades the new icon in; a batch hides the centre and plays an animation over it.
// The choice rests on _batchNumber, which must be current before the call.
void MagicNewView::ResultEffect() {
  if (_batchNumber < 2) {
    UI->newMagicIcon.SetAlpha(0);
    UI->newMagicIcon.TweenFade(1, kNewFade).SetEase(engine::Ease::Linear);
    return;
  }
  if (!wrapper) {
    const std::string effect = "HeroMagicExtract";
    const auto node = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(effect),
                                               PrefabManager::OtherModelName(effect));
    if (node) {
      wrapper =
          VorleManager::AddVorle2UI(UI->effectHolder, node, Vector3(44), Vector3(150, -150, 1000));
    }
  }
  // Must stay ahead of hiding the centre. Only the animation's completion shows the centre again,
  // so without an animation it would remain hidden.
  if (!wrapper) return;
  UI->center.SetVisible(false);
  UI->effectHolder.SetVisible(true);
  wrapper->SetActive(true);
  const auto player = wrapper->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  // Also puts targetIcon back to scale 1 and hides it, undoing the enlargement started below, so
  // the next batch begins from the same state.
  player->onComplete.Set(this, [this](const std::string&) {
    UI->effectHolder.SetVisible(false);
    UI->center.SetVisible(true);
    UI->targetIcon.SetScale(1);
    UI->targetIcon.SetVisible(false);
  });
  player->Play("chuxian", /*loop=*/false);
  UI->targetIcon.SetScale(0);
  UI->targetIcon.SetVisible(true);
  // The icon waits 0.5 and then grows for 0.8, reaching one and a half times its size 1.3 after
  // the start.
  UI->targetIcon.TweenScale({1.5f, 1.5f}, 0.8f).SetEase(engine::Ease::Linear).SetDelay(0.5f);
}

void MagicNewView::ExtractAgain() {
  // The repeat is all or nothing: with 3 draws left and a batch of 5 it is refused, not cut down
  // to 3. The count comes from the log at the press, so it includes the draws just made.
  if (DrawsLeft() < _batchNumber) return Tips(MessageKey::Magic_extractTimesMax, TIPSICON::ALERT);
  if (UICommon::GetGoodsOwnCount(ExtractGoods()) < _batchNumber) {
    return ReportNetError(RetCode::GOODS_SHORTAGE);
  }
  const auto magic = Data::MagicById(_magicId);
  const std::string drawn = magic ? magic->transferMid : "";
  Confirm(MessageKey::Magic_changeConfirm,
          {this,
           [this] {
             SendCommand(CommandType::EXTRACT_MAGIC_AGAIN,
                         {{kMagicId, _magicId}, {kNumber, _batchNumber}});
           }},
          {}, Config::MagicHash()[drawn]->Name, _batchNumber, MagicBuffTitle(drawn));
}

void MagicNewView::Handle() {
  // Looked up at the press, not when the handlers are set, because each new extraction can change
  // transferMid while the window stays open. The dialogs thus name the magic that is waiting now.
  const auto drawnArgs = [this] {
    const auto magic = Data::MagicById(_magicId);
    return magic ? magic->transferMid : std::string();
  };
  UI->saveutton.onClick.Set(this, [this, drawnArgs] {
    const std::string drawn = drawnArgs();
    Confirm(MessageKey::Magic_saveConfirm,
            {this, [this] { SendCommand(CommandType::TRANSFER_MAGIC, {{kMagicId, _magicId}}); }},
            {}, Config::MagicHash()[drawn]->Name, MagicBuffTitle(drawn));
  });
  UI->cancelButton.onClick.Set(this, [this, drawnArgs] {
    const std::string drawn = drawnArgs();
    Confirm(
        MessageKey::Magic_giveupConfirm,
        {this, [this] { SendCommand(CommandType::CANCEL_TRANSFER_MAGIC, {{kMagicId, _magicId}}); }},
        {}, Config::MagicHash()[drawn]->Name, MagicBuffTitle(drawn));
  });
  UI->extractBtn.onClick.Set(this, &MagicNewView::ExtractAgain);
  UI->recordButton.onClick.Set(this, [this] {
    const auto magic = Data::MagicById(_magicId);
    if (!magic) return;
    auto& pop = toolkit::Create<UIMagicRecord>(this);
    pop.Init(_mids, magic->point, MagicMaxPoint(magic->hid));
    TogglePopup(pop, UI->recordButton);
  });
  UI->detailButton.onClick.Set(
      this, [this] { Popup(PopupKey::Magic_transferRuleTip, UI->detailButton); });
  UI->plusButton.onClick.Set(this, [this] {
    UICommon::OpenQuickBuyView(ExtractGoods(), _batchNumber, BackgroundOption::DIAMOND, 0);
  });
}

void MagicNewView::OnDispose() {
  // The icons' tweens are stopped before the base class disposes of the window, so that none goes
  // on running against a widget that is gone.
  engine::KillTweens(&UI->newMagicIcon);
  engine::KillTweens(&UI->targetIcon);
  BaseView::OnDispose();
}

// The favourites.

void MagicFavoriteView::BeforeData() {
  _hid = ViewParam.Get(kHid);
  _heroId = ViewParam.Get(kHeroId);
  _magicId = ViewParam.Get(kMagicId);
  const auto hero = Data::HeroById(_heroId);
  maxPoint = Config::MagicInsightHash()[std::to_string(hero ? static_cast<int>(hero->quality) : 1)]
                 ->MaxPoint;
  if (const auto magic = Data::MagicById(_magicId)) curPoint = magic->point;
  UI->magicList.SetRenderer<UIMagicItem>(this, [this](int at, UIMagicItem& item) {
    if (at >= std::ssize(_configIdList)) return;
    item.Init(_configIdList[at]);
    // The position in _selectedIds is the order of choice, and the badge shows it from 1: the
    // third chosen magic is at offset 2 and reads 3. Badge and selection are set on every render,
    // since a list cell may have shown another magic before.
    const auto chosen = std::ranges::find(_selectedIds, _configIdList[at]);
    item.badgeGp.SetVisible(chosen != _selectedIds.end());
    item.SetSelected(chosen != _selectedIds.end());
    if (chosen != _selectedIds.end()) {
      item.badgeGp.SetText(std::to_string(chosen - _selectedIds.begin() + 1));
    }
    WatchLongPress(item);
  });
  UI->magicList.OnClickItem<UIMagicItem>(this, &MagicFavoriteView::OnCell);
}

// Starts the selection over from the hero's saved favourites, so choices not yet sent are dropped
// whenever this runs. _magicIdList must be filled before BuildList, which filters by it.
void MagicFavoriteView::SetData() {
  _selectedIds.clear();
  if (const auto hero = Data::HeroById(_heroId); hero && !hero->favoriteMagicIds.empty()) {
    _selectedIds = Split(hero->favoriteMagicIds, ',');
  }
  _magicIdList.clear();
  for (const auto& magic : Data::MagicsByHid(_hid)) _magicIdList.push_back(magic->mid);
  UI->selectCountLabel.SetText(
      LocaleText(LocaleKey::Magic_selectedFavorite, std::ssize(_selectedIds)));
  BuildList();
}

// Serves both SetData and a change of the type tab. Magics the hero already has are left out, and
// the rest run from the highest OrderNum down, equal ones keeping their table order: 5, 9, 9
// becomes 9, 9, 5. _selectedIds is not touched, so choices made under another tab still count
// towards the limit.
void MagicFavoriteView::BuildList() {
  std::vector<Ptr<const config::Magic>> rows;
  const std::string type = UI->magicType.SelectedPage();
  for (const auto& row : Config::MagicHash()) {
    if (row->Type == type && std::ranges::find(_magicIdList, row->Id) == _magicIdList.end()) {
      rows.push_back(row);
    }
  }
  std::ranges::stable_sort(rows,
                           [](const auto& a, const auto& b) { return a->OrderNum > b->OrderNum; });
  _configIdList.clear();
  for (const auto& row : rows) _configIdList.push_back(row->Id);
  UI->magicList.ClearSelection();
  UI->magicList.SetNumItems(_configIdList.size());
  UI->magicList.GetScrollPane().ScrollToStart();
}

// A press held on a cell tells what its magic does, and leaves the choice as it was.
void MagicFavoriteView::WatchLongPress(UIMagicItem& cell) {
  const Ref<UIMagicItem> ref(&cell);
  // The renderer calls this each time it fills a cell, so a cell that already has its gesture is
  // skipped; otherwise one press would trigger several times.
  if (std::ranges::find(pressed_, ref) != pressed_.end()) return;
  pressed_.push_back(ref);
  auto& press = cell.Make<toolkit::LongPress>(
      cell, toolkit::LongPress::Timing{.trigger = kPress, .once = true});
  press.onAction.Set(this, [this, ref] {
    if (!ref) return;
    isLongClick = true;
    // Mid is read when the press fires, because the cell may have been given another magic since
    // the gesture was attached.
    ShowMagicInfo(this, *ref, ref->Mid, curPoint);
  });
  press.onEnd.Set(this, [] { HidePopup(); });
}

void MagicFavoriteView::OnCell(int, UIMagicItem& cell) {
  // A click that arrives after a long press is used up here: the flag is cleared and the cell's
  // selected state is set back to what _selectedIds says, as the click may have toggled it.
  if (isLongClick) {
    isLongClick = false;
    cell.SetSelected(std::ranges::find(_selectedIds, cell.Mid) != _selectedIds.end());
    return;
  }
  const auto chosen = std::ranges::find(_selectedIds, cell.Mid);
  if (chosen == _selectedIds.end()) {
    if (std::ssize(_selectedIds) >= kMostFavourites) {
      PlainTips(CountedText(MessageKey::Magic_favoriteMax, kMostFavourites, kMostFavourites),
                TIPSICON::ALERT);
      // The limit is tested before anything is added, and the cell is deselected by hand because
      // its own toggle does not know that the choice was refused.
      cell.SetSelected(false);
      return;
    }
    _selectedIds.push_back(cell.Mid);
    Preview(cell.Mid);
  } else {
    _selectedIds.erase(chosen);
    UI->selectType.Select("false");
  }
  UI->selectCountLabel.SetText(
      LocaleText(LocaleKey::Magic_selectedFavorite, std::ssize(_selectedIds)));
  // All visible cells are drawn again, not just this one, because removing a choice moves the
  // later ones up: of A, B and C without A, B becomes 1 and C becomes 2.
  UI->magicList.Refresh();
}

void MagicFavoriteView::Preview(const std::string& mid) {
  UI->selectType.Select("true");
  UI->magicIcon.InitWithMid(mid);
  UI->magicName.SetText(Config::MagicHash()[mid]->Name);
  UI->buffName.SetText(MagicBuffTitle(mid));
  UI->buffVlaue.SetText(MagicPercent(mid, curPoint));
  UI->magicPb.SetMax(maxPoint);
  UI->magicPb.SetValue(curPoint);
}

void MagicFavoriteView::Handle() {
  UI->magicType.onChanged.Set(this, &MagicFavoriteView::BuildList);
  UI->favoriteBtn.onClick.Set(this, [this] {
    // Until this press the choices live only in the window. The ids are sent as a copy, in the
    // order they were chosen.
    SendCommand(CommandType::SET_FAVORITE_MAGIC,
                {{kHeroId, _heroId}, {kMids, std::vector<std::string>(_selectedIds)}});
  });
}

}  // namespace torvane::hero

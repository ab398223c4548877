/*
 * Runs one board cell, whose state lives largely in the visibility of its widgets: the stone `bg`
 * means covered, `maskk` out of reach and `wrong` forbidden. InitMe sets these from the model and
 * from the open keys of the run's record, and taps and long presses later read them back to choose
 * what to do. An allowed tap goes on to the jungle screen, a refused one shakes the cell. The
 * effects share one helper that builds each of them on first use and keeps it.
 */
#include "jungle/jungle_item.h"

#include "config/tables/jungle.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/tween.h"
#include "jungle/components.h"
#include "jungle/jungle_view.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::jungle {
namespace {

using Element = config::JungleRuleElement;

constexpr float kLongPressSeconds = 0.2f;
constexpr float kFailEffectSeconds = 1;
constexpr Vector2 kCentre{0.5f, 0.5f};
// A y above 1 puts the pivot outside the icon, by 18 percent of its height.
constexpr Vector2 kStanding{0.5f, 1.18f};

// With `onTop` the jungle must be the current view; without it, being open is enough, even below
// another window.
Ref<JungleView> AvailableJungle(bool onTop) {
  auto view = onTop ? GetCurrentView<JungleView>() : GetOpenedView<JungleView>();
  return view && view->IsViewAvailable() ? view : nullptr;
}

}  // namespace

void UIJungleItem::InitMe(Ptr<JungleItemData> model, Callback<void(Ptr<JungleItemData>)> longPress,
                          bool show) {
  // The model must not be null: it is read without a test from here on.
  data = std::move(model);
  longPressAction = longPress;
  typeIcon.SetAlpha(1);
  if (data->Type != kTypeNone) {
    typeIcon.SetVisible(true);
    SetTouchable(true);
    typeIcon.SetIcon(UIUitls::IconPath(data->Type == Element::TYPE_DRAGON ? "Dragons" : "Jungles",
                                       data->IconUrl));
  }
  // The stone has to go before the next steps, because the exit effect, the mask and the warning
  // all ask IsCovered.
  if (show) ShowMe();
  if (data->Type == Element::TYPE_EXIT) CheckExitEffect();
  CouldMask();
  GetBattery();
  // Comes after CouldMask, whose result it reads: a stone out of reach shows the mask alone, and
  // the warning appears only once a neighbour is open.
  wrong.SetVisible(data->WrongPass && IsCovered() && !IsMasked());
  if (data->NeedFight) istrick = true;
  onClick.Set(this, &UIJungleItem::OnTap);
  // InitMe may run again on the same cell; the flag keeps a second gesture from being added.
  if (!hasGesture) {
    hasGesture = true;
    auto& press = Make<toolkit::LongPress>(
        *this,
        toolkit::LongPress::Timing{.trigger = kLongPressSeconds, .once = true, .stopsTouch = true});
    press.onAction.Set(this, &UIJungleItem::OnLongPress);
  }
}

void UIJungleItem::ShowMe() {
  bg.SetVisible(false);
  wrong.SetVisible(false);
  maskk.SetVisible(false);
}

void UIJungleItem::CheckExitEffect() {
  if (ItemType() == Element::TYPE_EXIT && !IsCovered()) {
    // The vortex takes the icon's place; without its art the icon stays, or the way down is lost.
    typeIcon.SetVisible(!PlayExitEffect());
  } else {
    typeIcon.SetVisible(ItemType() != kTypeNone && !ItemType().empty());
  }
}

bool UIJungleItem::GetAround() const {
  // Reads the run's record on each call, so the answer follows the open keys. For cell 11 an open
  // 12, 21 or 22 is enough.
  return HasOpenNeighbour(Key(), OpenKeys(*Data::JungleRule()));
}

// Holds for open cells as well as for stones: both need an open neighbour.
bool UIJungleItem::CouldAccess() const {
  return !wrong.IsVisible() && !maskk.IsVisible() && GetAround();
}

void UIJungleItem::CouldMask() {
  // An open cell is left alone, as ShowMe has already hidden its mask.
  if (IsCovered()) maskk.SetVisible(!GetAround());
}

void UIJungleItem::GetBattery() {
  const std::string type = ItemType();
  if (type == Element::TYPE_BATTERY) {
    typeIcon.SetPivot(kCentre);
    breath.Stop(true);
    const int key = Key();
    // Rows are tested before columns, which settles the corners: 55 faces "top" and 15 "down",
    // while 35 faces "left" and 31 "right". An inner cell such as 33 matches no case and keeps its
    // direction and rotation.
    if (key >= 50 && key <= 59) {
      direct = "top";
      typeIcon.SetRotation(0);
    } else if (key >= 10 && key <= 19) {
      direct = "down";
      typeIcon.SetRotation(180);
    } else if (ColumnOf(key) == kBoardSide) {
      direct = "left";
      typeIcon.SetRotation(270);
    } else if (ColumnOf(key) == 1) {
      direct = "right";
      typeIcon.SetRotation(90);
    }
  } else if (type == Element::TYPE_SOLDIER || type == Element::TYPE_BOSS ||
             type == Element::TYPE_BIGBOSS || type == Element::TYPE_DRAGON) {
    typeIcon.SetPivot(kStanding);
    // The animation loops until a later call finds another type and stops it.
    breath.Play({.times = engine::kEndless});
  } else {
    typeIcon.SetPivot(kCentre);
    breath.Stop(true);
  }
}

void UIJungleItem::OnTap() {
  // Uses up the mark of a long press, so the tap that ends the press does nothing and the next one
  // counts again.
  if (std::exchange(isLongPress, false)) return;
  if (!CouldAccess()) return ShakeSelf();
  if (IsCovered()) {
    // A stone is turned only under the board's own eyes; else the tap does nothing at all.
    const auto view = AvailableJungle(true);
    if (!view) return;
    view->TurnOverStone(Key(), *this);
  } else if (!Eid().empty()) {
    const auto view = AvailableJungle(false);
    if (!view) return;
    view->OnClickTileItem(*this, data, direct);
  }
  // Reached also by an open cell without an element; refused taps and those without a usable
  // screen have returned before.
  if (const auto view = AvailableJungle(false)) view->HideGuide();
}

void UIJungleItem::OnLongPress() {
  isLongPress = true;
  toolkit::Component* pop = nullptr;
  const bool access = CouldAccess();
  // No access and no warning means that the cell is masked or has no open neighbour, so "too far"
  // is tested first. A covered cell that passes the next test as well can be turned over.
  if (!access && !wrong.IsVisible()) {
    auto& shown = toolkit::Create<UILongPressPop2>(this);
    shown.InitWithNameAndDesc(LocaleText(LocaleKey::JunglePop_farTitle),
                              LocaleText(LocaleKey::JunglePop_farDesc));
    pop = &shown;
  } else if (IsCovered() && wrong.IsVisible()) {
    auto& shown = toolkit::Create<UILongPressPop2>(this);
    shown.InitWithNameAndDesc(LocaleText(LocaleKey::JunglePop_dangerTitle),
                              LocaleText(LocaleKey::JunglePop_dangerDesc));
    pop = &shown;
  } else if (IsCovered()) {
    auto& shown = toolkit::Create<UILongPressPop2>(this);
    shown.InitWithNameAndDesc(LocaleText(LocaleKey::JunglePop_normalTitle),
                              LocaleText(LocaleKey::JunglePop_normalDesc));
    pop = &shown;
  } else {
    // Without a row in the element table there is nothing to describe, so no pop-up opens and the
    // callback is not called.
    if (!data || data->Eid.empty() || !Config::JungleRuleElementHash().Contains(data->Eid)) return;
    pop = &CreateElementPop(this, data);
    pop->EnsureBoundsCorrect();
    PopupV(*pop, *this);
    if (longPressAction) longPressAction(data);
    return;
  }
  pop->EnsureBoundsCorrect();
  PopupV(*pop, *this);
}

void UIJungleItem::ShakeSelf() {
  // The resting place is taken once, while -1 still marks it as unknown. A tap during a shake
  // would otherwise take a shifted x for it, and the cell would drift.
  if (oldx < 0) oldx = X();
  engine::KillTweens(this);
  auto& sequence = engine::Sequence(this);
  for (int i = 0; i < 3; ++i) {
    sequence.Append(TweenMoveX(oldx - shakeOffsetX, shakeTime));
    sequence.Append(TweenMoveX(oldx + shakeOffsetX, shakeTime));
  }
  // Six moves of 0.1 s end on the right-hand side: from x 100 the cell swings between 96 and 104
  // and stops at 104, so it is put back to 100 here.
  sequence.AppendCallback({this, [this] { SetX(oldx); }});
}

bool UIJungleItem::PlayEffect(Ref<engine::Node>& wrapper, const char* name, float scale,
                              Vector3 offset) {
  // The wrapper is the caller's member, so what is built here is there for the next call. Missing
  // art leaves it null, and the next call tries again.
  if (!wrapper) {
    const auto prefab = PrefabManager::GetPrefab(PrefabManager::JungleAbPath(name),
                                                 PrefabManager::JungleModelName(name));
    if (prefab)
      wrapper = VorleManager::AddVorle2UI(openTileEffectArea, prefab, Vector3(scale), offset);
    if (!wrapper) return false;
  }
  // Switching off first makes an effect that is still active start afresh.
  wrapper->SetActive(false);
  wrapper->SetActive(true);
  return true;
}

void UIJungleItem::PlayOpenBoxEffect() {
  PlayEffect(openBoxEffectWrapper, "shikuaisuilie", 100, {0, 0, 0});
  MusicUtils::PlayJungleSound("stone");
}

void UIJungleItem::PlayAttackSuccessEffect() {
  PlayEffect(attackSuccessWrapper, "zhuahen", 40, {0, -60, 0});
  MusicUtils::PlayJungleSound("attacksuccess");
}

void UIJungleItem::PlayAttackFailEffect() {
  PlayEffect(attackFailWrapper, "nengliangzhao", 70, {0, 0, 0});
  MusicUtils::PlayJungleSound("attackfail");
  toolkit::Timers::Add(kFailEffectSeconds, 1, {this, [this] {
                                                 // The wrapper is null when the art was missing,
                                                 // though the sound and this timer run all the same.
                                                 if (attackFailWrapper)
                                                   attackFailWrapper->SetActive(false);
                                               }});
}

// The only one of the six that passes the result on, because CheckExitEffect hides the icon by it.
bool UIJungleItem::PlayExitEffect() { return PlayEffect(exitWrapper, "xuanwo", 60, {0, 10, 0}); }
void UIJungleItem::PlayUpEffect() { PlayEffect(upWrapper, "guangquan", 100, {0, 0, 0}); }
void UIJungleItem::PlayBoomEffect() { PlayEffect(boomWrapper, "baozha", 100, {0, 0, 0}); }

}  // namespace torvane::jungle

/*
 * Implements the windows that open over the jungle: difficulty choice, slot game, healing, buff
 * cards, confirmation of an element and the victory over a big boss. A choice goes either to the
 * server as a command or to the open JungleView, which is looked up again at the moment of the tap
 * because it may have closed since. The slot game runs by itself once started: Step and EndStep
 * call each other through tweens and timers, while GetSlotId delivers the ids on which the three
 * reels stop one after another.
 */
#include "jungle/windows.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "jungle/jungle_view.h"
#include "jungle/param_keys.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::jungle {
namespace {

constexpr float kCardScale = 1.1f;
constexpr float kCardSeconds = 0.2f;
constexpr float kSlotCloseSeconds = 2;
constexpr size_t kReels = 3;
constexpr const char* kTitleMarkup = "[color=#ffffff,#ffda78]{0}[/color]";

// Gives null both for a closed jungle and for one that is open but not available, so callers need
// a single check.
Ref<JungleView> AvailableJungle() {
  auto view = GetOpenedView<JungleView>();
  return view && view->IsViewAvailable() ? view : nullptr;
}

// The texts carry a line break as a backslash followed by an n; this turns the two characters into
// a real one.
std::string LineBreaks(std::string text) { return ReplaceAll(text, "\\n", "\n"); }

}  // namespace

// The difficulty confirmation.

struct DiffArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  // Only a difficulty of the list opens the window; without one it has nothing to offer.
  Ptr<const config::JungleRule> rule = Read(kRule, nullptr);
};

void JungleDiffView::SetData() {
  ug = Data::GoodsByGid(Config::GoodsIds().FearKeyId);
  rule = ReadArgs<DiffArgs>().rule;
  if (!rule) return CloseMySelf();
  UI->message.SetText(LineBreaks(MessageText(MessageKey::Jungle_selectDiff, rule->Title)));
  if (rule->NeedFearKey < 1) {
    UI->keySelect.SetVisible(false);
    return;
  }
  UI->keySelect.SetVisible(true);
  // No goods entry, or a count below zero, is shown as 0. Holding 2 keys where 3 are needed
  // selects "unmeeted"; holding 3 selects "meeted".
  keyNum = ug && ug->number > 0 ? ug->number : 0;
  UI->keySelect.isMeet.Select(keyNum < rule->NeedFearKey ? "unmeeted" : "meeted");
  UIUitls::Set(UI->keySelect.curValue, keyNum);
  UIUitls::Set(UI->keySelect.needValue, rule->NeedFearKey);
}

void JungleDiffView::Handle() {
  UI->yesBtn.onClick.Set(this, &JungleDiffView::Confirm);
  UI->noBtn.onClick.Set(this, [this] { CloseMySelf(); });
  UI->keySelect.mixbutton.onClick.Set(this, &JungleDiffView::Fuse);
}

void JungleDiffView::Confirm() {
  if (!rule) return;
  // A keyless difficulty passes at once. For the others a missing goods entry counts as too few
  // keys.
  if (rule->NeedFearKey > 0 && (!ug || ug->number < rule->NeedFearKey)) {
    return PlainTips(LocaleText(LocaleKey::Jungle_nogoods), TIPSICON::ALERT);
  }
  const auto view = AvailableJungle();
  // Without a jungle to start the run in, nothing is sent and the window stays open.
  if (!view) return;
  view->TryInitChallengData(rule->Id);
  CloseMySelf();
}

void JungleDiffView::Fuse(toolkit::EventContext& event) {
  // Keeps the tap on the fuse button from also reaching the components around it.
  event.StopPropagation();
  std::string material;
  for (const auto& row : Config::GoodsFuseThingHash()) {
    // Searches the table backwards from product to material: the row whose result is the fear key
    // names what is fused. If several rows do, the last one counts.
    if (row->FuseThingId == Config::GoodsIds().FearKeyId) material = row->Id;
  }
  const auto goods = material.empty() ? nullptr : Data::GoodsByGid(material);
  // The fuse window is opened by the id of the player's own goods entry, so the material must
  // actually be held.
  if (goods && goods->id > 0) {
    selectGoodsId = goods->id;
    OpenWindow(ViewId::FuseThingView, {{kGoodsId, selectGoodsId}});
  } else {
    PlainTips(LocaleText(LocaleKey::Jungle_nogoods), TIPSICON::ALERT);
  }
}

// The slot game.

void JungleGameSlotView::BeforeData() { UI->MakeFullScreen(); }

void JungleGameSlotView::SetData() {
  // The game that the run names, and the first slot game when it names none. The server draws the
  // reels' things from the named game: the table's first slot game, when it is another, would show
  // a strip without them, and the reels could never stop on what was won.
  const std::string named = Data::JungleRule()->game;
  // Cleared first so that a second SetData can't keep the previous run's game; the fallback loop
  // below fills it only while it is null.
  jungleRuleGames = nullptr;
  if (const auto row = Config::JungleRuleGamesHash().Find(named);
      row && row->Type == config::JungleRuleGames::TYPE_SLOT) {
    jungleRuleGames = row;
  }
  for (const auto& row : Config::JungleRuleGamesHash()) {
    if (!jungleRuleGames && row->Type == config::JungleRuleGames::TYPE_SLOT) jungleRuleGames = row;
  }
  if (!jungleRuleGames) {
    return LogError("丛林法则游戏中老虎机配置为空！（JungleRuleGames表中无类型为slot的条目）");
  }
  const auto ids = CommaList(jungleRuleGames->ThingIds);
  if (ids.empty()) return LogError("jungle: the slot game {0} has no things", jungleRuleGames->Id);
  rewards = ids;
  // A reel has four icons, and its first step reads index 3, so the strip needs at least four
  // things. Doubling keeps their order: one thing becomes 2, then 4; three become 6; five stay as
  // they are.
  while (rewards.size() < 4) {
    const auto copy = rewards;
    rewards.insert(rewards.end(), copy.begin(), copy.end());
  }
  auto& panel = UI->thingPanel;
  thingIconTable = {
      {{&panel.thingIcon00, &panel.thingIcon01, &panel.thingIcon02, &panel.thingIcon03},
       {&panel.thingIcon10, &panel.thingIcon11, &panel.thingIcon12, &panel.thingIcon13},
       {&panel.thingIcon20, &panel.thingIcon21, &panel.thingIcon22, &panel.thingIcon23}}};
  // Only the first three icons are filled; the fourth gets its thing in Step, when it is moved
  // above the others.
  for (size_t line = 0; line < 3; ++line) {
    for (size_t i = 0; i < 3; ++i) FillIcon(*thingIconTable[line][i], rewards[i]);
    nextThingIndexs[line] = 3;
    firstBoxIndexs[line] = 0;
  }
}

void JungleGameSlotView::FillIcon(UIThingIcon& icon, const std::string& id) {
  icon.InitWithTid(id);
  // Remembers which thing each icon shows, which ResultOf later needs to read a reel. The entry
  // must change together with the icon, so icons are filled only through here.
  shownThings[&icon] = id;
  // The reels spin on under the card: one bubble serves every icon.
  icon.onClick.Set(this, [this, id, &icon] { SinglePopupV(CreateThingInfo(this, id), icon); });
}

void JungleGameSlotView::Handle() { UI->startBtn.onClick.Set(this, &JungleGameSlotView::Start); }

// Further taps are ignored from the first one on, even while the bar is still being pushed. The
// command and the reels start only when the bar's transition has ended.
void JungleGameSlotView::Start() {
  if (isRolling) return;
  isRolling = true;
  UI->pushBar.Play({this, [this] {
                      // Lets only reel 0 slow down at first, as EndStep requires line < stopIndex.
                      stopIndex = 1;
                      SendCommand(CommandType::FINISH_GAME, {{kAwardNum, 0}});
                      isRolling = true;
                      isRollings = {};
                      // An empty strip would make Step read a missing element and take a remainder
                      // by zero.
                      if (rewards.empty()) return;
                      for (int line = 0; line < 3; ++line) StartLine(line);
                    }});
}

void JungleGameSlotView::StartLine(int line) {
  const auto at = static_cast<size_t>(line);
  if (isRollings[at]) return;
  isRollings[at] = true;
  // The reel begins with its longest, and so slowest, step time; EndStep shortens it from there.
  nowFrames[at] = maxFrame;
  nowRollTimes[at] = maxRollTime;
  Step(line);
}

// Moves a reel down by one box. With f = 0, icon 3 is the lowest: it jumps above icon 0, takes the
// next thing of the strip and becomes the first box, giving the order 3, 0, 1, 2. All four then
// slide down by kStep, so the new first icon ends where the old one stood and the reel doesn't
// drift.
void JungleGameSlotView::Step(int line) {
  const auto at = static_cast<size_t>(line);
  auto& icons = thingIconTable[at];
  const int f = firstBoxIndexs[at];
  UIThingIcon& bottom = *icons[static_cast<size_t>((f + 3) % 4)];
  bottom.SetY(icons[static_cast<size_t>(f)]->Y() - kStep);
  FillIcon(bottom, rewards[static_cast<size_t>(nextThingIndexs[at])]);
  firstBoxIndexs[at] = f - 1 < 0 ? 3 : f - 1;
  // Wraps at the end of the strip: with 4 things, index 3 is followed by 0.
  nextThingIndexs[at] = (nextThingIndexs[at] + 1) % static_cast<int>(rewards.size());
  movesLeft[at] = 4;
  for (UIThingIcon* icon : icons) {
    icon->TweenMoveY(icon->Y() + kStep, nowRollTimes[at])
        .SetEase(engine::Ease::Linear)
        .OnComplete({this, [this, line, at] {
                       // Four moves end separately, and only the last may go on, or EndStep would
                       // run four times for one step. It is called from a timer because it starts
                       // new moves on the same icons, whose completion is still being handled
                       // here.
                       if (--movesLeft[at] == 0) {
                         toolkit::Timers::CallLater({this, [this, line] { EndStep(line); }});
                       }
                     }});
  }
}

// Reads the second box from the top, the one after the first. With firstBoxIndexs at 3 that is
// icon (3 + 1) % 4 = 0. An icon that was never filled gives an empty id.
std::string JungleGameSlotView::ResultOf(int line) const {
  const auto at = static_cast<size_t>(line);
  const UIThingIcon* icon = thingIconTable[at][static_cast<size_t>((firstBoxIndexs[at] + 1) % 4)];
  const auto shown = shownThings.find(icon);
  return shown == shownThings.end() ? "" : shown->second;
}

// Decides after each step how the reel goes on. It speeds up to minRollTime, holds that speed
// until its turn comes, runs a further count of steps, slows to maxRollTime and then looks for its
// result. Every branch that doesn't stop the reel must end in Step, or the reel would stand still.
void JungleGameSlotView::EndStep(int line) {
  const auto at = static_cast<size_t>(line);
  // StopRolling clears these flags, so an EndStep that was already queued ends here.
  if (!isRollings[at]) return;
  float& time = nowRollTimes[at];
  if (isUps[at]) {
    time -= changeRollTime;
    if (time < minRollTime) {
      time = minRollTime;
      isUps[at] = false;
    }
    return Step(line);
  }
  // Reels slow down from left to right: reel 1 has to wait until reel 0 has stopped and raised
  // stopIndex to 2. The frame count is restarted at that point.
  if (!isChanges[at] && line < stopIndex) {
    nowFrames[at] = maxFrame;
    isChanges[at] = true;
  }
  if (isChanges[at]) {
    // Zero still counts, so the reel makes maxFrame + 1 further steps: a maxFrame of 10 would give
    // 11 before it starts to slow down.
    if (nowFrames[at] >= 0) {
      --nowFrames[at];
    } else {
      time += changeRollTime;
      // The time is cut back to the limit, so the next step exceeds it again and the result is
      // tested after each of the slowest steps.
      if (time > maxRollTime) {
        time = maxRollTime;
        // Until the server's answer has come, the line keeps turning at its slowest. An id that
        // the strip lacks could never come round, and an answer without an id for this line
        // gives it none to wait for: such a line stops where it is.
        const bool known = at < rewardId.size();
        const bool onStrip = known && std::ranges::find(rewards, rewardId[at]) != rewards.end();
        if (known ? !onStrip || ResultOf(line) == rewardId[at] : replied) {
          isRollings[at] = false;
          ++stopIndex;
          // Reel 2 can't stop before the others, as it needs stopIndex 3, so its stop ends the
          // game.
          if (line == 2) Finish();
          return;
        }
      }
    }
  }
  Step(line);
}

void JungleGameSlotView::GetSlotId(const std::vector<std::string>& ids) {
  // Set even for an empty answer, so that reels without an id learn that there is nothing to wait
  // for.
  replied = true;
  // A thing for each reel; more pay out nothing.
  for (const auto& id : ids) {
    if (rewardId.size() >= kReels) break;
    LogDebug("slotIds====>{0}", id);
    rewardId.push_back(id);
  }
}

// The flags are cleared before the moves are completed. Completing them can queue another EndStep,
// which then finds its reel stopped and starts nothing. Icons are null until SetData has filled
// the table.
void JungleGameSlotView::StopRolling() {
  isRollings = {};
  for (auto& line : thingIconTable) {
    for (UIThingIcon* icon : line) {
      if (icon) engine::KillTweens(icon, true);
    }
  }
}

void JungleGameSlotView::Finish() {
  // Things fly only when all three ids have come, one from each holder; the log below is written
  // from whatever ids there are.
  if (rewardId.size() > 2) {
    toolkit::Widget* holders[] = {&UI->thingIconFly0, &UI->thingIconFly1, &UI->thingIconFly2};
    for (size_t i = 0; i < 3; ++i) {
      const toolkit::Widget& from = *holders[i];
      GetThing::Inst().GetJungleReward(rewardId[i], from.LocalToRoot(from.Size() * 0.5f),
                                       from.Width(), from.Height(), false, false);
    }
  }
  if (const auto jungle = AvailableJungle()) {
    const SlotReward reward = CountSlotReward(rewardId);
    for (const auto& [id, amount] : reward.logs) {
      jungle->GetGameRewardLog(id, amount, config::JungleRuleElement::TYPE_THING, true);
    }
    if (reward.crit > 0) {
      UIEffect::Inst().DoCritEffect(reward.crit, *UI, UI->thingIconFly3.Position(), false);
    }
  }
  toolkit::Timers::Add(kSlotCloseSeconds, 1, {this, [this] {
                                                // The window may have been closed during the two
                                                // seconds of waiting.
                                                if (IsViewAvailable()) CloseMySelf();
                                              }});
}

// The heal.

void JungleHealView::SetData() {
  healdrink = Data::GoodsByGid(Config::GoodsIds().HealingPotionId);
  UI->message.SetText(LineBreaks(MessageText(MessageKey::Jungle_healDink)));
  // A missing potion and a count below 1 both become 0, the value on which the yes button refuses.
  DrinkNum = healdrink && healdrink->number >= 1 ? healdrink->number : 0;
  UIUitls::Set(UI->healSelect.keyTxt, DrinkNum);
}

void JungleHealView::Handle() {
  UI->yesBtn.onClick.Set(this, [this] {
    if (DrinkNum == 0) return PlainTips(LocaleText(LocaleKey::Jungle_nogoods), TIPSICON::ALERT);
    SendCommand(CommandType::JUNGLE_HEAL_SOLIDER);
    CloseMySelf();
  });
  UI->noBtn.onClick.Set(this, [this] { CloseMySelf(); });
}

// The buff cards.

void UIbuffcarditem::InitMe(const std::string& id, bool noClick) {
  buffid = id;
  isSelected = false;
  cfgJRB = Config::JungleRuleBuffHash()[id];
  name.SetText(cfgJRB->Title);
  descTxt.SetText(cfgJRB->Description);
  // A quality without a page of its own leaves the stone's colour as it is.
  if (buffstone.colorselect.HasPage(cfgJRB->Quality)) buffstone.colorselect.Select(cfgJRB->Quality);
  bufficon.SetIcon(UIUitls::IconPath("Technologys", cfgJRB->Icon));
  bufficon.SetText("");
  // The card grows from its middle when it is scaled, so the pivot is set before any scaling.
  SetPivot({0.5f, 0.5f});
  // A card for display only: it is drawn selected and enlarged at once, takes no touches and never
  // gets the tap handler below.
  if (noClick) {
    isOnSelected.Select("true");
    SetScale(kCardScale);
    isSelected = true;
    SetTouchable(false);
    return;
  }
  onClick.Set(this, [this] {
    const auto view = GetOpenedView<JungleBuffCardView>();
    if (view && view->IsViewAvailable()) view->OnClickCard(*this);
  });
}

// The check makes repeated calls harmless: a second tap on the chosen card doesn't restart its
// animation.
void UIbuffcarditem::ClickIn() {
  if (isSelected) return;
  isSelected = true;
  TweenScale({kCardScale, kCardScale}, kCardSeconds);
  isOnSelected.Select("true");
}

void UIbuffcarditem::ClickOut() {
  if (!isSelected) return;
  isSelected = false;
  TweenScale({1, 1}, kCardSeconds);
  isOnSelected.Select("false");
}

struct BuffCardArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  // A buff chest's cell gives them all; the window shows no cards without them.
  std::string buffid = Read(kBuffId, "");
  std::string xy = Read(kXyText, "");
  Ptr<JungleItemData> item = Read(kItemData, nullptr);
  Ref<UIJungleItem> jitem = Read(kJitem, nullptr);
};

void JungleBuffCardView::BeforeData() {
  UI->MakeFullScreen();
  const auto args = ReadArgs<BuffCardArgs>();
  // Must be split before SetNumItems below, since the renderer takes each card's id from here by
  // index.
  buffstr = CommaList(args.buffid);
  xy = args.xy;
  jitem = args.jitem;
  UI->buffcardList.SetRenderer<UIbuffcarditem>(this, [this](int i, UIbuffcarditem& card) {
    card.InitMe(buffstr.at(static_cast<size_t>(i)), false);
  });
  UI->buffcardList.SetNumItems(buffstr.size());
  // The second card is offered first; a chest of one card offers that one.
  const auto cards = UI->buffcardList.Rows<UIbuffcarditem>();
  if (!cards.empty()) OnClickCard(*cards[cards.size() > 1 ? 1 : 0]);
}

// Keeps exactly one card selected by going over the whole row: the tapped one is raised and every
// other is lowered. ClickOut ignores cards that are already down.
void JungleBuffCardView::OnClickCard(UIbuffcarditem& card) {
  selectItem = &card;
  for (UIbuffcarditem* other : UI->buffcardList.Rows<UIbuffcarditem>()) {
    if (other == &card) {
      other->ClickIn();
    } else {
      other->ClickOut();
    }
  }
  UI->supTxt.SetText(card.cfgJRB ? card.cfgJRB->Supplement : "");
}

// Turns the chosen card into its position in the chest's list, which is what ChessChoose takes.
// For ids "a,b,c" with b chosen it gives 1; without a match it stays 0.
int JungleBuffCardView::ChosenIndex() const {
  int index = 0;
  for (size_t i = 0; i < buffstr.size(); ++i) {
    if (selectItem && buffstr[i] == selectItem->buffid) index = static_cast<int>(i);
  }
  return index;
}

void JungleBuffCardView::Handle() {
  UI->confirmBtn.onClick.Set(this, &JungleBuffCardView::ConfirmChoice);
  UI->closeArea.onClick.Set(this, [this] { CloseMySelf(); });
}

void JungleBuffCardView::ConfirmChoice() {
  const auto view = AvailableJungle();
  if (!view) return;
  // A chest whose row names no card offers none to choose.
  if (!selectItem) return CloseMySelf();
  // The choice is handed over before closing, because the selected card belongs to this window.
  view->ChessChoose(xy, ChosenIndex(), jitem.get(), selectItem.get());
  CloseMySelf();
}

// The confirmation of an element.

void UIConfirmPop::InitWitnData(Ptr<JungleItemData> model) {
  // Without data or an element id the panel stays untouched, with no tap handler bound.
  if (!model || IsBlank(model->Eid)) return;
  data = std::move(model);
  cfg = Config::JungleRuleElementHash()[data->Eid];
  nameTxt.SetText(cfg->Title);
  descTxt.SetText(cfg->TipText);
  // Compared in lower case, so the spelling of the type's capitals doesn't matter. An element of
  // this type gets no icon here.
  if (ToLower(data->Type) != kTypeNone) {
    typeIcon.SetVisible(true);
    SetTouchable(true);
    // A dragon's picture comes from another folder than those of all other elements.
    typeIcon.SetIcon(UIUitls::IconPath(
        data->Type == config::JungleRuleElement::TYPE_DRAGON ? "Dragons" : "Jungles",
        data->IconUrl));
  }
  typeIcon.onClick.Set(this, [this] {
    auto& pop = CreateElementPop(this, data);
    // Settles the bubble's size before PopupV places it beside the icon.
    pop.EnsureBoundsCorrect();
    PopupV(pop, typeIcon);
  });
}

struct ConfirmArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  // A tapped cell gives them all; without them the window has nothing to confirm.
  Ref<UIJungleItem> uiItem = Read(kUiItem, nullptr);
  Ptr<JungleItemData> data = Read(kData, nullptr);
  std::string type = Read(kType, "");
};

void JungleConfirmView::BeforeData() {
  UI->MakeFullScreen();
  const auto args = ReadArgs<ConfirmArgs>();
  uiItem = args.uiItem;
  data = args.data;
  type = args.type;
  UI->InitWitnData(data);
}

void JungleConfirmView::Handle() {
  UI->confirmBtn.onClick.Set(this, [this] {
    const auto view = AvailableJungle();
    if (!view) return;
    // The jungle acts on the cell and its data while this window still holds them; without a cell
    // the tap only closes the window.
    if (uiItem) view->CheckItemType(*uiItem, data, type);
    CloseMySelf();
  });
}

// The victory over a big boss.

void JungleBossWinView::SetData() {
  UI->t0.Play();
  UI->winTxt.SetText(Format(kTitleMarkup, LocaleText(LocaleKey::Jungle_winBoss)));
  UI->victoryImg.SetIcon(UIUitls::LoadJpg("main", "img_battle_victory"));
  // The jungle behind is brought up to date as soon as the victory shows, and once more when the
  // player confirms it.
  if (const auto view = AvailableJungle()) view->GetWrongPass();
}

void JungleBossWinView::Handle() {
  // Confirming leaves the jungle altogether: this window closes first, then the board under it,
  // provided it is still available.
  UI->sureButton.onClick.Set(this, [this] {
    CloseMySelf();
    if (const auto view = AvailableJungle()) {
      view->GetWrongPass();
      view->CloseMySelf();
    }
  });
}

}  // namespace torvane::jungle

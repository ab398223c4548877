/*
 * Plays the box opening, lays out what a summon reply brought and presents each summoned hero in a
 * window of its own. BeforeData or PlayVorleWhenRequest starts the box and locks the summon
 * button; the reply then enters through RespCallBack, or through Refused when there is nothing to
 * show. Two events count into _summonFinish, the reply and the end of the last thing's animation,
 * and CheckFinish unlocks the buttons at two. A hero in a list halts the run: closing
 * SummonAHeroView calls ResetAnimation, which goes on from animationStep. PriceAgain leaves
 * ownNumber and needDiamond behind for SummonAgain to send.
 */
#include "hero/summon/summon_things_view.h"
#include "hero/param_keys.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "engine/animator.h"
#include "engine/tween.h"
#include "rules/bag_common.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "toolkit/root.h"
#include "ui/bubbles.h"
#include "ui/extend_fun.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hero {
namespace {

using engine::Ease;

constexpr int kTen = 10;
constexpr float kPresentDelay = 0.1f;
constexpr float kNameWidth = 350;

// The kinds are also the page names of the `type` controller, so the same strings serve summonType
// and SelectedPage.
bool IsTen(std::string_view kind) { return kind == "tenNormal" || kind == "tenAdvance"; }

// A whole hero's worth of a hero's id: the hero itself, new or already owned.
bool IsSummonedHero(const proto::ThingInfo& thing) {
  // Both halves are needed: a hero's id with any other number is a pile of fragments, and the same
  // number of some other thing is no hero.
  return thing.number == Config::Constants().SummonNeedFragmentNum &&
         Config::HeroHash().Contains(thing.tid);
}

// Clears the track before playing, so the clip replaces what was running. A box that failed to
// load, or has no player, is passed over.
void PlayClip(const Ref<engine::Node>& box, const std::string& clip, bool loop) {
  if (!box) return;
  const auto player = box->GetComponent<engine::SkeletalPlayer>();
  if (!player) return;
  player->ClearTrack();
  player->Play(clip, loop);
}

}  // namespace

// With `diamond` set the amount is a price and iconGoodsId goes unused; otherwise the amount is a
// count of those goods.
void UIButtonSummon::Show(std::string_view iconGoodsId, bool diamond, const std::string& amount) {
  if (diamond) {
    priceIcon.InitWithRid(Config::ResourceIds().DiamondId);
  } else {
    priceIcon.InitWithGid(iconGoodsId);
  }
  label.SetText(amount);
}

// Opening and the boxes.

void SummonThingsView::BeforeData() {
  _summonFinish = 0;
  // With the count at zero this locks both the summon and the close button until a reply has been
  // played out or refused.
  CheckFinish();
  UI->lineInfo.SetVisible(false);
  // The boxes must exist before PlayVorle, which picks one of them and does nothing more than lock
  // and switch holders when it is null.
  InitVorle();
  PlayVorle(ViewParam.Get(kAdvancePlay));
}

// Loads both boxes once, each idling in its own loop, so that a later summon of the other kind
// only has to switch visibility.
void SummonThingsView::InitVorle() {
  normalOpenVorle = VorleManager::AddVorle2UI(UI->openHolder, "Vorles/SummonBox", Vector3(70),
                                              Vector3(47.86f, -123, 0), "boxVorle");
  advOpenVorle = VorleManager::AddVorle2UI(UI->advOpenHolder, "Vorles/SummonBox", Vector3(70),
                                           Vector3(47.86f, -123, 0), "boxVorle");
  PlayClip(normalOpenVorle, "lanse", true);
  PlayClip(advOpenVorle, "jinse", true);
  if (advOpenVorle) advOpenVorle->SetActive(false);
}

void SummonThingsView::ActiveOpenVorle(bool advance) {
  if (normalOpenVorle) normalOpenVorle->SetActive(!advance);
  if (advOpenVorle) advOpenVorle->SetActive(advance);
  UI->openHolder.SetVisible(!advance);
  UI->advOpenHolder.SetVisible(advance);
}

// Plays the opening clip once and then falls back to the idle loop. The clip does not count
// towards _summonFinish, so a box that could not be loaded leaves the reply to be shown as usual.
void SummonThingsView::PlayVorle(bool advance) {
  UI->summonButton.SetTouchable(false);
  ActiveOpenVorle(advance);
  const Ref<engine::Node>& box = advance ? advOpenVorle : normalOpenVorle;
  if (!box) return;
  const auto player = box->GetComponent<engine::SkeletalPlayer>();
  if (!player) return;
  player->SetToSetupPose();
  player->ClearTrack();
  // soundPlayed keeps the chest sound to one per summon even if the event comes again; CheckFinish
  // and Refused lower it.
  player->OnEvent("boxopen", {this, [this] {
                                if (soundPlayed) return;
                                soundPlayed = true;
                                MusicUtils::PlaySound("open_chest", 1);
                              }});
  player->onComplete.Set(this, [this, advance](const std::string&) {
    const Ref<engine::Node>& opened = advance ? advOpenVorle : normalOpenVorle;
    // Cleared before the idle loop starts, so that this handler answers for the opening clip
    // alone.
    if (opened) opened->GetComponent<engine::SkeletalPlayer>()->onComplete.Clear();
    PlayClip(opened, advance ? "jinse" : "lanse", true);
  });
  player->Play(advance ? "jinse_dakai" : "lanse_dakai", false);
}

// Rewinds the window for another summon: old glows off, list emptied, refusal hidden, count back
// at zero. The reply comes later through RespCallBack or Refused.
void SummonThingsView::PlayVorleWhenRequest(bool advance) {
  // The single cell is kept and handed out again by NewOneItem, so a glow left on would show over
  // the next thing, hero or not.
  if (_oneRewardItem) SetSepcialEffect(*_oneRewardItem, false);
  for (UICommonReward* cell : UI->maskedList.thingsList.Rows<UICommonReward>()) {
    SetSepcialEffect(*cell, false);
  }
  // The rows are emptied only after their glows are off, since Rows has no cells to offer
  // afterwards.
  UI->maskedList.thingsList.SetNumItems(0);
  UI->lineInfo.SetVisible(false);
  UI->refusal.SetVisible(false);
  _summonFinish = 0;
  PlayVorle(advance);
}

void SummonThingsView::Refused(const std::string& kind, RetCode code) {
  // The luck hero has no page of its own and borrows the advanced one; summonType still keeps the
  // true kind, which PriceAgain needs to hide the summon button.
  UI->type.Select(kind == "luckHero" ? "advance" : kind);
  summonType = kind;
  PriceAgain();
  const std::string name = EnumName(code);
  // A code without a tip of its own is shown by its enum name, so the text is not left blank.
  const std::string why = FailTip(name);
  UI->refusal.SetText(why.empty() ? name : why);
  UI->refusal.SetVisible(true);
  UI->lineInfo.SetVisible(true);
  // No animation will follow a refusal, so CheckFinish would never reach two: the count is reset
  // and both buttons are unlocked here by hand.
  _summonFinish = 0;
  soundPlayed = false;
  UI->summonButton.SetTouchable(true);
  UI->closeButton.SetTouchable(true);
}

void SummonThingsView::Handle() {
  UI->summonButton.onClick.Set(this, &SummonThingsView::SummonAgain);
  // Once the player touches the list it stops scrolling by itself; the next DoListAnimation or
  // ResetAnimation turns that on again.
  UI->maskedList.thingsList.onTouchBegin.Add(this, [this] { IsCanAutoScroll = false; });
}

// A reply.

void SummonThingsView::RespCallBack(const std::string& kind,
                                    const std::vector<Ptr<proto::ThingInfo>>& things,
                                    const std::vector<Ptr<proto::Hero>>& before) {
  Inst<AnalyticsService>().Tq_get_hero();
  // The first of the two counts. CheckFinish below therefore sees one and keeps both buttons
  // locked while the things come out.
  _summonFinish += 1;
  UI->type.Select(kind == "luckHero" ? "advance" : kind);
  ActiveOpenVorle(kind != "normal" && kind != "tenNormal");
  summonType = kind;
  CheckFinish();
  // Reads summonType, so it must come after the assignment above. The goods are counted anew here,
  // for the next summon's price.
  PriceAgain();
  // Both lists are stored before any cell is filled, because ApplyThing reads things_ by index and
  // compares with before_.
  things_ = things;
  before_ = before;
  toolkit::List& list = UI->maskedList.thingsList;
  list.SetRenderer<UICommonReward>(this,
                                   [this](int at, UICommonReward& cell) { ApplyThing(cell, at); });
  list.OnClickItem<UICommonReward>(this, [this](int, UICommonReward& cell) { ShowInfo(cell); });
  if (things_.size() == 1) {
    UI->maskedList.SetHeight(230);
    // A lone thing is shown in a separate cell outside the list, so rows of an earlier summon are
    // removed.
    list.SetNumItems(0);
    UICommonReward& cell = NewOneItem();
    ApplyThing(cell, 0);
    return DoSingleItemAnimation();
  }
  // The single thing of an earlier summon in this window would stay over the list.
  if (_oneRewardItem) _oneRewardItem->SetVisible(false);
  // Up to five things get 230, six to ten get 320 and more than ten get 360.
  UI->maskedList.SetHeight(things_.size() < 6 ? 230 : things_.size() <= 10 ? 320 : 360);
  // The cells must be filled before DoListAnimation, which reads the SpecailVorleEffect that
  // ApplyThing sets to know where to halt.
  list.SetNumItems(things_.size());
  DoListAnimation();
}

// Sets the button for repeating summonType and works out ownNumber and needDiamond. With 4 goods
// owned, a ten summon and a price of 100, needDiamond is 100 * (10 - 4) = 600. The luck hero
// cannot be repeated from here, so its button goes and the close button moves to the middle.
void SummonThingsView::PriceAgain() {
  UIButtonSummon& button = UI->summonButton;
  if (summonType == "luckHero") {
    button.SetVisible(false);
    UI->closeButton.SetX(UI->Width() / 2 - UI->closeButton.Width() / 2);
    return;
  }
  button.SetVisible(true);
  const bool advance = summonType == "advance" || summonType == "tenAdvance";
  const auto& ids = Config::GoodsIds();
  const std::string& goods = advance ? ids.AdvanceCallGoodsId : ids.NormalCallGoodsId;
  ownNumber = UICommon::GetGoodsOwnCount(goods);
  const auto sold = BagCommon::GoodsSellingSids(goods);
  const int bound = IsTen(summonType) ? kTen : 1;
  if (ownNumber < bound) {
    if (!sold.empty()) {
      needDiamond = Config::ShopHash()[sold.front()]->Price * (bound - ownNumber);
      return button.Show(goods, true, GameUtils::FormatNumber(needDiamond));
    }
    // Minus one means the goods are short and not for sale. SummonAgain then asks for no purchase,
    // and the controller answers with the goods shortage.
    needDiamond = -1;
  }
  button.Show(goods, false, std::to_string(bound));
}

void SummonThingsView::ApplyThing(UICommonReward& cell, size_t at) {
  const proto::ThingInfo& thing = *things_.at(at);
  cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
  cell.SetTitleOffsetY(-16);
  const ThingStyle style{.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::BORDER_BOTTOM};
  const bool hero = IsSummonedHero(thing);
  // New is told from the roster before the summon, whatever else the same reply drew.
  const bool isNew =
      hero && std::ranges::none_of(before_, [&](const auto& had) { return had->hid == thing.tid; });
  if (isNew) {
    cell.InitWithHeroData(thing.tid, 1, false, style);
  } else {
    cell.InitWithData(thing.tid, thing.number, false, style);
  }
  // Set for every whole hero, new or owned: it decides the glow, the presentation and where the
  // list halts.
  cell.SpecailVorleEffect = hero;
}

void SummonThingsView::ShowInfo(UICommonReward& cell) {
  auto& pop = toolkit::Create<UIThingInfoPop>(this);
  pop.InitWithTid(cell.CommonId, cell.CommonType() == THING_TYPE::HERO_FRAGMENT);
  PopupV(pop, cell);
}

// The rare thing's glow, over the cell's icon.
void SummonThingsView::SetSepcialEffect(UICommonReward& cell, bool on) {
  // Found by name, so the glow is built once per cell and afterwards only shown or hidden.
  Ref<toolkit::Widget> holder = cell.FindChild("vorleHolder");
  if (!on) {
    if (holder) holder->SetVisible(false);
    return;
  }
  if (!holder) {
    auto& made = cell.Add<toolkit::Holder>();
    made.SetName("vorleHolder");
    made.SetSize(cell.icon.Size());
    made.SetPosition(cell.icon.Position());
    // The holder lies over the icon and must let taps through to the cell, whose click opens the
    // info.
    made.SetTouchable(false);
    VorleManager::AddVorle2UI(made, "Vorles/WheelRareItemStencil", Vector3(100),
                              Vector3(cell.icon.Width() * 0.5f, cell.icon.Height() * -0.5f, 0));
    holder = Ref<toolkit::Widget>(&made);
  }
  holder->SetVisible(true);
}

// Creates the cell on first use and returns the same one from then on. The pivot doubles as the
// anchor, so positions given to it are those of its middle.
UICommonReward& SummonThingsView::NewOneItem() {
  if (!_oneRewardItem) {
    auto& cell = toolkit::Create<UICommonReward>(this);
    cell.SetPivot({0.5f, 0.5f}, /*asAnchor=*/true);
    UI->AddChild(cell);
    cell.onClick.Set(this, [this] {
      if (_oneRewardItem) ShowInfo(*_oneRewardItem);
    });
    _oneRewardItem = Ref<UICommonReward>(&cell);
  }
  _oneRewardItem->SetVisible(true);
  return *_oneRewardItem;
}

// Runs two sequences side by side. The scaling takes 0.80 seconds and gives the second count for
// CheckFinish; the move takes 0.46 seconds and leads to DelayActionCall, so a hero starts to glow
// before the scaling has ended.
void SummonThingsView::DoSingleItemAnimation() {
  if (!_oneRewardItem) return;
  UICommonReward& cell = *_oneRewardItem;
  engine::KillTweens(&cell);
  cell.SetAlpha(1);
  cell.SetScale(0.2f);
  engine::Sequence(this)
      .Append(cell.TweenScale({1, 1}, 0.13f).SetEase(Ease::OutQuad))
      .Append(cell.TweenScale({1.2f, 1.2f}, 0.16f).SetEase(Ease::Linear))
      .Append(cell.TweenScale({0.8f, 0.8f}, 0.17f).SetEase(Ease::Linear))
      .Append(cell.TweenScale({1, 1}, 0.34f))
      .OnComplete({this, [this] {
                     _summonFinish += 1;
                     CheckFinish();
                   }});
  // Out of the box's middle.
  const Vector2 from(UI->Width() / 2, UI->openHolder.Y() + UI->openHolder.Height() / 2);
  cell.SetPosition(from);
  engine::Sequence(this)
      .Append(cell.TweenMove(from + Vector2(0, -99), 0.13f).SetEase(Ease::Linear))
      .Append(cell.TweenMove(from + Vector2(0, 130), 0.12f).SetEase(Ease::Linear))
      .Append(cell.TweenMove(from + Vector2(0, 258), 0.21f).SetEase(Ease::Linear))
      .OnComplete({this, &SummonThingsView::DelayActionCall});
}

void SummonThingsView::DelayActionCall() {
  if (!_oneRewardItem || !_oneRewardItem->SpecailVorleEffect) return;
  SetSepcialEffect(*_oneRewardItem, true);
  // Copied out, since the cell can be filled with another thing before the delay has passed.
  const std::string hid = _oneRewardItem->CommonId;
  engine::After(kPresentDelay, {this, [this, hid] { ShowAHeroView(hid); }},
                engine::Clock::Unscaled);
}

// Hides all cells, then schedules them up to and including the first hero; the rest wait for
// ResetAnimation. With a hero at index 2, cells 0 to 2 start after 0.5, 0.6 and 0.7 seconds and
// animationStep becomes 3.
void SummonThingsView::DoListAnimation() {
  animationStep = 0;
  IsCanAutoScroll = true;
  const auto cells = UI->maskedList.thingsList.Rows<UICommonReward>();
  bool metHero = false;
  for (size_t at = 0; at < cells.size(); ++at) {
    UICommonReward& cell = *cells[at];
    cell.SetAlpha(0.001f);
    if (metHero) continue;
    ItemAni3(cell, static_cast<float>(at) * DELTA_TIME + OPEN_BOX_TIME, at + 1 == cells.size());
    if (cell.SpecailVorleEffect) {
      metHero = true;
      animationStep = static_cast<int>(at) + 1;
    }
  }
}

// Brings one cell in after `delay`: fade and shrink, then glow and scroll, then a small bounce.
// `last` marks the end of the whole list, not of the batch, so the buttons stay locked while cells
// behind a hero are still waiting.
void SummonThingsView::ItemAni3(UICommonReward& cell, float delay, bool last) {
  cell.SetAlpha(0.001f);
  cell.SetPivot({0.5f, 0.38f});
  cell.SetScale(1.3f);
  const Ref<UICommonReward> target(&cell);
  engine::Sequence(&cell)
      .AppendInterval(delay)
      .Append(cell.TweenFade(1, 0.1f).SetEase(Ease::OutSine))
      .Join(cell.TweenScale({1, 1}, 0.1f).SetEase(Ease::InCubic))
      .AppendCallback({this,
                       [this, target] {
                         if (!target) return;
                         if (target->SpecailVorleEffect) SetSepcialEffect(*target, true);
                         if (IsCanAutoScroll) {
                           UI->maskedList.thingsList.GetScrollPane().ScrollToView(*target, true);
                         }
                       }})
      .Append(cell.TweenScale({0.95f, 0.95f}, 0.1f).SetEase(Ease::OutSine))
      .Append(cell.TweenScale({1.05f, 1.05f}, 0.1f).SetEase(Ease::InOutCubic))
      .Append(cell.TweenScale({1, 1}, 0.001f).SetEase(Ease::InOutCubic))
      .OnComplete({this, [this, target, last] {
                     // Counted before the cell is checked, so that the window unlocks even if the
                     // cell is gone by then.
                     if (last) {
                       _summonFinish += 1;
                       CheckFinish();
                     }
                     if (!target || !target->SpecailVorleEffect) return;
                     const std::string hid = target->CommonId;
                     engine::After(kPresentDelay, {this, [this, hid] { ShowAHeroView(hid); }},
                                   engine::Clock::Unscaled);
                   }});
}

// Schedules the next batch, up to the next hero or the end. The box is already open, so delays
// start at zero: from step 3, cell 3 comes at once and cell 4 after 0.1 seconds. After a single
// thing, or a hero in last place, the loop finds nothing to do.
void SummonThingsView::ResetAnimation() {
  IsCanAutoScroll = true;
  const auto cells = UI->maskedList.thingsList.Rows<UICommonReward>();
  for (size_t at = animationStep; at < cells.size(); ++at) {
    UICommonReward& cell = *cells[at];
    cell.SetAlpha(0.001f);
    ItemAni3(cell, static_cast<float>(at - animationStep) * DELTA_TIME, at + 1 == cells.size());
    if (cell.SpecailVorleEffect) {
      animationStep = static_cast<int>(at) + 1;
      return;
    }
  }
}

void SummonThingsView::ShowAHeroView(const std::string& hid) {
  if (hid.empty()) return;
  OpenWindow(ViewId::SummonAHeroView, {{kHid, hid}});
}

// Sets both buttons either way, so calling it early locks them. On finishing it also resets the
// count and the sound flag for the next summon.
void SummonThingsView::CheckFinish() {
  const bool done = _summonFinish >= 2;
  if (done) {
    UI->lineInfo.SetVisible(summonType == "normal" || summonType == "advance" ||
                            summonType == "luckHero");
    _summonFinish = 0;
    soundPlayed = false;
  }
  UI->summonButton.SetTouchable(done);
  UI->closeButton.SetTouchable(done);
}

// Repeats the kind on the selected page. openThingsView is left out, so that the controller
// rewinds this window instead of opening another.
void SummonThingsView::SummonAgain() {
  const std::string kind = UI->type.SelectedPage();
  const bool ten = IsTen(kind);
  Params params;
  if (kind == "normal" || kind == "tenNormal") {
    // A normal summon without useGoods is the free one, so a repeat has to ask for goods
    // expressly.
    if (!ten) params.Set(kUseGoods, true);
  } else {
    params.Set(kCallFree, false);
  }
  // needDiamond may still hold the price of an earlier summon when enough goods are owned, so
  // ownNumber is checked as well. With 4 owned, a ten summon buys 6.
  if (needDiamond >= 0 && ownNumber < (ten ? kTen : 1)) {
    params.Set(kBuyAndUse, true);
    params.Set(kNeedDiamond, needDiamond);
    if (ten) params.Set(kBuyAndUseNumber, kTen - ownNumber);
  }
  using enum CommandType;
  const CommandType command = kind == "normal"      ? NORMAL_CALL_HERO
                              : kind == "tenNormal" ? TEN_NORMAL_CALL_HERO
                              : kind == "advance"   ? ADVANCE_CALL_HERO
                                                    : TEN_ADVANCE_CALL_HERO;
  SendCommand(command, params);
}

// The presentation.

void UISummonAHero::InitData(std::string_view hid) {
  const auto& row = *Config::HeroHash()[hid];
  heroModel.SetAlpha(0.01f);
  heroModel.SetPivot({0.5f, 0.5f});
  heroModel.SetScale(0.2f);
  heroModel.InitWithHid(hid, /*play=*/true);
  heroName.SetText(row.Name);
  // A name wider than 350 is held to that width and shrunk to fit.
  if (heroName.TextWidth() > kNameWidth) {
    heroName.SetWidth(kNameWidth);
    ExtendFun::SetValueShrink(heroName);
  }
  if (!row.Speciality.empty()) heroAttr.SetAttr(row.Speciality);
  if (!row.Quality.empty()) quality.Select(row.Quality);
  heroModel.TweenScale({1, 1}, 0.4f).SetEase(Ease::OutBack).OnComplete({this, [this] {
                                                                          heroModel.ShowAction();
                                                                        }});
  heroModel.TweenFade(1, 0.2f);
}

void SummonAHeroView::SetData() {
  UI->SetSize(toolkit::GetRoot().Size());
  UI->InitData(ViewParam.Get(kHid));
  UI->effect3d.LoadEffect("Effects/chouka_yingxiong", Vector3(230, -400, 0));
}

void SummonAHeroView::Handle() {
  UI->confirmBtn.onClick.Set(this, [this] { CloseMySelf(); });
}

void SummonAHeroView::OnClose() {
  BaseView::OnClose();
  // This is what moves a halted list on, so it has to run however the presentation is closed. The
  // things window may itself be gone, hence the check.
  if (const auto things = GetOpenedView<SummonThingsView>()) things->ResetAnimation();
}

}  // namespace torvane::hero

/*
 * Keeps numbers, currency amounts, map coordinates and one-line texts on screen in step with their
 * values. A number's roll writes each step through Show, so number_ and the text move together,
 * while the subclass swaps the format and decides whether to roll. The diamond label's Init
 * variants pass icon, amount and tap to NormalInit, which shares amount_ and isInit_ with
 * InitWithNumber.
 */
#include "ui/widgets/labels.h"

#include "base/numbers.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "toolkit/attributes.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane {
namespace {

constexpr float kRollSeconds = 0.5f;
constexpr int64_t kFirstAbbreviated = 10'000;
constexpr float kMarqueeSpeed = 28;  // units a second

void OpenShop() { OpenFull(ViewId::ShopNewView); }

}  // namespace

int UINumberScroll::Number() const { return Saturate<int>(number_); }

void UINumberScroll::SetNumber(int64_t number) {
  // Completing lands number_ on the old target, and the checks below compare with that: during a
  // roll from 100 to 200, SetNumber(200) finds them equal and starts no new roll. An equal number
  // still goes through Show, because ResetText may have replaced the text and left number_ alone.
  if (roll_) roll_->Complete();
  if (number == number_ || number == 0 || number_ == 0 || !Scrolls()) return Show(number);
  roll_ = &engine::TweenTo(number_, number, kRollSeconds, {this, &UINumberScroll::Show})
               .SetClock(engine::Clock::Unscaled)
               .OnComplete({this, [this, number] { Show(number); }});
}

void UINumberScroll::ResetText(std::string text) {
  // A roll left running would write its next step over this text.
  if (roll_) roll_->Complete();
  Label::SetText(std::move(text));
}

void UINumberScroll::Show(int64_t number) {
  number_ = number;
  Label::SetText(FormatNumber(number));
}

std::string UINumberScroll::FormatNumber(int64_t number) const {
  return GameUtils::FormatThousandNumber(number);
}

void UINumberLabel::OnConstruct() {
  onClick.Add(this, [this](toolkit::EventContext& event) {
    // Up to 9,999 the tap goes on to whatever holds the label; from 10,000 it stops here and opens
    // the popup.
    if (LongNumber() < kFirstAbbreviated) return;
    event.StopPropagation();
    PlainPopupV(GameUtils::FormatThousandNumber(LongNumber()), *this);
  });
}

void UINumberLabel::Configure(const toolkit::Attributes& attributes) {
  UINumberScroll::Configure(attributes);
  if (attributes.Choice("data", {"scroll"})) scrolls_ = true;
}

std::string UINumberLabel::FormatNumber(int64_t number) const {
  return GameUtils::FormatNumber(number);
}

void UIDiamondLabel::NormalInit(std::string_view rid, int64_t amount, Action onTap) {
  diamondIcon.InitWithRid(rid);
  amount_ = amount;
  // ShowAmount reads amount_ when it runs, so after two calls in one frame the later amount shows.
  toolkit::Timers::CallLater({this, &UIDiamondLabel::ShowAmount});
  if (!std::exchange(isInit_, true)) onClick.Set(this, [onTap] { onTap(); });
}

void UIDiamondLabel::ShowAmount() { number.SetNumber(amount_); }

void UIDiamondLabel::Init() {
  NormalInit(Config::ResourceIds().DiamondId, Data::User()->diamond, {this, &OpenShop});
}

void UIDiamondLabel::InitAsGoldDiamond() {
  NormalInit(Config::ResourceIds().GoldDiamondId, Data::User()->goldDiamond, {this, &OpenShop});
}

void UIDiamondLabel::InitAsExchangeDiamond() {
  NormalInit(Config::ResourceIds().DiamondId, Data::User()->diamond,
             {this, [] { OpenWindow(ViewId::ExchangeDiamondView); }});
  isExchange.Select(true);
}

void UIDiamondLabel::InitAsGoldDiamondOnly() {
  NormalInit(Config::ResourceIds().GoldDiamondId, Data::User()->goldDiamond,
             {this, [this] {
                SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(
                                 Config::ResourceIds().GoldDiamondId),
                             *this);
              }});
  plus.SetVisible(false);
}

void UIDiamondLabel::InitWithNumber(int64_t diamonds, bool showPlus) {
  if (!std::exchange(isInit_, true)) diamondIcon.InitWithRid(Config::ResourceIds().DiamondId);
  amount_ = diamonds;
  ShowAmount();
  plus.SetVisible(showPlus);
  if (showPlus) onClick.Set(this, &OpenShop);
}

void UICoinLabel::Init(std::string_view rid, int64_t amount) {
  if (!std::exchange(isInit_, true)) unionCoinIcon.InitWithRid(rid);
  RefreshNum(amount);
}

void UILocationLabel::Init(int xy, std::string kingdom) {
  if (xy >= 0) {
    SetText(kingdom.empty() ? GameUtils::xy2String(xy) : GameUtils::xy2StringKingdom(kingdom, xy));
  }
  onClick.Set(this, [this, xy, kingdom = std::move(kingdom)] {
    if (!GetText().empty())
      UICommon::GotoMap(kingdom, xy, /*transferDone=*/false, /*clearSelectTroops=*/true);
  });
}

void UITextScroll::SetText(std::string text) {
  // The same text again must not restart a marquee that is under way.
  if (text == GetText()) return;
  Label::SetText(std::move(text));
  CustomPlay();
}

void UITextScroll::OnResized() {
  Label::OnResized();
  CustomPlay();
}

// The old tween goes first, or it would keep moving a title that is now centred. With room 100, a
// title 60 long rests at x = 20. One 160 long starts at 100 and ends at -110, where its tail
// reaches the middle; those 210 units at 28 a second take 7.5 seconds, then it starts over.
void UITextScroll::CustomPlay() {
  engine::KillTweens(&title);
  const float room = Width(), length = title.TextWidth();
  if (length <= room) return title.SetX((room - length) / 2);
  const float end = room / 2 - length;
  title.SetX(room);
  title.TweenMoveX(end, (room - end) / kMarqueeSpeed)
      .SetEase(engine::Ease::Linear)
      .SetLoops(engine::kEndless);
}

void UIInputBox::ShowWrong(std::string tips) {
  if (!tips.empty()) SetText(std::move(tips));
  state.Select("wrong");
}

}  // namespace torvane

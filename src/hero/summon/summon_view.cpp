/*
 * Runs the summon page: free counts and cooldowns, goods owned, prices and the luck bar, and turns
 * each button into a command for the controller. BeforeData settles the goods ids and prices,
 * which SetData and the button handlers then rely on. SetNormalCall and SetAdvanceCall choose a
 * state, and TimeProgress moves only those in "cd". ShowPrices and SendPaid test the goods owned
 * by the same conditions, so that what a button shows is what its tap asks for; a change to one
 * needs the other.
 */
#include "hero/summon/summon_view.h"
#include "hero/param_keys.h"

#include "base/format.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/animator.h"
#include "hero/hero_store_trigger.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/building_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/ports/guide.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/slot_items.h"

namespace torvane::hero {
namespace {

constexpr int kTen = 10;
// The highest castle level still without the free advanced summon; the first level that has it is
// 4.
constexpr int kFreeAdvanceCastleLevel = 3;
// The guide that points at the main menu's hero button once the first heroes have come.
constexpr std::string_view kHeroButtonGuide = "400004";

// Minus one stands for goods that nobody sells, and callers test for a negative price before
// offering a purchase.
int PriceOf(const std::string& goods) {
  const auto sold = BagCommon::GoodsSellingSids(goods);
  return sold.empty() ? -1 : Config::ShopHash()[sold.front()]->Price;
}

// Each button shows a count of goods when enough are owned or none can be bought, and otherwise
// the diamonds for what is missing. With 4 owned at a price of 100, the single button shows "1"
// and the ten button 600.
void ShowPrices(UIButtonSummon& one, UIButtonSummon& ten, const std::string& goods, int price) {
  const int owned = UICommon::GetGoodsOwnCount(goods);
  if (owned > 0 || price < 0) {
    one.Show(goods, false, "1");
  } else {
    one.Show(goods, true, GameUtils::FormatNumber(price));
  }
  if (owned > kTen - 1 || price < 0) {
    ten.Show(goods, false, "10");
  } else {
    ten.Show(goods, true, GameUtils::FormatNumber(price * (kTen - owned)));
  }
}

}  // namespace

void UISummonPopup::Init() {
  const auto fill = [this](toolkit::List& list, const std::vector<std::string>& hids) {
    // The renderer keeps its own copy of the ids, because it can run after this helper has
    // returned.
    list.SetRenderer<UIHeroAloneNameItem>(
        this, [hids](int at, UIHeroAloneNameItem& item) { item.InitWithHeroInfo(hids.at(at)); });
    list.SetVirtual();
    list.SetTouchable(false);
    list.SetNumItems(hids.size());
    list.ResizeToFit();
  };
  fill(norHeroList, Config::Indexes().normalSummonHidList);
  fill(advHeroList, Config::Indexes().advanceSummonHidList);
  // The lists have just been resized, so the popup's own bounds are brought up to date before it
  // is placed.
  EnsureBoundsCorrect();
}

void SummonView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("back_summon"));
  const auto& ids = Config::GoodsIds();
  norGid = ids.NormalCallGoodsId;
  advGid = ids.AdvanceCallGoodsId;
  UI->norGoodsIcon.InitWithGid(norGid);
  UI->advGoodsIcon.InitWithGid(advGid);
  // The prices are looked up once per opening and need the ids set above; SetGoodsOwnShow and
  // SendPaid reuse them.
  norGoodsPrice = PriceOf(norGid);
  advGoodsPrice = PriceOf(advGid);
  const auto blue = VorleManager::AddVorle2UI(UI->lanseHolder, "Vorles/SummonBox", Vector3(110),
                                              Vector3(66.82f, -133.2f, 0), "boxVorle");
  if (!blue) return;
  blue->GetComponent<engine::SkeletalPlayer>()->Play("lanse_daiji", /*loop=*/true);
  if (const auto gold = VorleManager::AddVorle2UI(UI->jinseHolder, "Vorles/SummonBox", Vector3(110),
                                                  Vector3(66.82f, -133.2f, 0), "boxVorle")) {
    gold->GetComponent<engine::SkeletalPlayer>()->Play("jinse_daiji", /*loop=*/true);
  }
}

void SummonView::SetData() {
  SetUser();
  SetCallLuck();
  SetGoodsOwnShow();
  SetNormalCall();
  SetAdvanceCall();
}

// A change of user or goods names only the part that shows it; other types go to BaseView.
void SummonView::HandleDataChange(DataType type) {
  if (type == DataType::USER) return RegisterDataHandler({this, &SummonView::SetUser});
  if (type == DataType::GOODSS) return RegisterDataHandler({this, &SummonView::SetGoodsOwnShow});
  BaseView::HandleDataChange(type);
}

void SummonView::SetUser() { UI->diamondLabel.Init(); }

void SummonView::SetGoodsOwnShow() {
  UI->norGoodsOwn.SetText(GameUtils::FormatNumber(UICommon::GetGoodsOwnCount(norGid)));
  ShowPrices(UI->norSummonButton, UI->tenNorSummonButton, norGid, norGoodsPrice);
  UI->advGoodsOwn.SetText(GameUtils::FormatNumber(UICommon::GetGoodsOwnCount(advGid)));
  ShowPrices(UI->advSummonButon, UI->tenSummonButton, advGid, advGoodsPrice);
}

// Seconds until the cooldown ends, zero or negative once it is over. Started at 1000 with a
// cooldown of 300, it gives 200 at 1100.
int SummonView::NormalLeft() const {
  return Data::HeroCallLog()->coolDownStartTime + Config::Constants().NormalCallCoolDown -
         GameUtils::NowUTC();
}

int SummonView::AdvanceLeft() const {
  return Data::HeroCallLog()->advanceCoolDownStartTime + Config::Constants().AdvanceCallCoolDown -
         GameUtils::NowUTC();
}

// Picks one of three states: "free", "cd" while cooling down, or "goods" when today's free summons
// are used up.
void SummonView::SetNormalCall() {
  const auto log = Data::HeroCallLog();
  const int limit = Config::Constants().NormalCallTimes;
  // The stored count belongs to another day, so it is shown as zero, and the cooldown is not
  // looked at.
  if (GameUtils::TodayUTC() != log->normalCallDay) {
    UI->norSummonState.Select("free");
    UI->freeCountLabel.SetText(LocaleText(LocaleKey::Summon_freeTimes, 0, limit));
    return;
  }
  if (log->normalCallTimes >= limit) return UI->norSummonState.Select("goods");
  UI->freeCountLabel.SetText(LocaleText(LocaleKey::Summon_freeTimes, log->normalCallTimes, limit));
  // The "cd" text is not written here; TimeProgress fills it in.
  UI->norSummonState.Select(NormalLeft() < 1 ? "free" : "cd");
}

void SummonView::ShowAdvanceCountdown(int left) {
  UI->advCdTimeLabel.SetText(Format("{0}: {1}", LocaleText(LocaleKey::Common_free),
                                    toolkit::Markup::Warning(GameUtils::FormatLeftTime(left))));
}

// Without a cooldown set, or with the castle at level 3 or below, there is no free advanced summon
// and only goods are offered. The countdown is written at once, so the label does not wait for
// TimeProgress.
void SummonView::SetAdvanceCall() {
  if (Config::Constants().AdvanceCallCoolDown <= 0 ||
      BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) <=
          kFreeAdvanceCastleLevel) {
    return UI->advSummonState.Select("goods");
  }
  const int left = AdvanceLeft();
  if (left < 1) return UI->advSummonState.Select("free");
  UI->advSummonState.Select("cd");
  ShowAdvanceCountdown(left);
}

void SummonView::TimeProgress() {
  if (UI->norSummonState.Is("cd")) {
    const int left = NormalLeft();
    if (left < 1) {
      UI->cdTimeLabel.SetText("");
      // Goes through the whole choice again rather than straight to "free", since the day and the
      // limit count here too.
      SetNormalCall();
    } else {
      UI->cdTimeLabel.SetText(GameUtils::FormatLeftTime(left));
    }
  }
  if (UI->advSummonState.Is("cd")) {
    const int left = AdvanceLeft();
    // The "cd" state is entered only past the cooldown and castle checks, so "free" can be
    // selected directly.
    if (left < 1) return UI->advSummonState.Select("free");
    ShowAdvanceCountdown(left);
  }
}

// The reminder runs only when the luck is full and the VIP level suffices, the same two conditions
// that GetLuckHeroFunc checks before it sends.
void SummonView::SetCallLuck() {
  const int luck = Data::HeroCallLog()->luck;
  const auto& constants = Config::Constants();
  const int most = constants.CallHeroMaxLuck;
  UI->luckyValuePb.SetMax(most);
  UI->luckyValuePb.SetValue(luck);
  UI->valueTitle.SetText(UIUitls::OfLimit(luck, most));
  if (luck < most) {
    UI->luckyState.Select("inital");
    return LuckMaxRemindAni(false);
  }
  UI->luckyState.Select("max");
  LuckMaxRemindAni(Data::User()->vipLevel >= constants.LuckCallHeroVip);
}

// Starts or stops the pulsing of the luck hero's icon. The tween is built on first use and then
// paused and resumed.
void SummonView::LuckMaxRemindAni(bool run) {
  toolkit::Widget& icon = *UI->getHeroButton.FindChild("icon");
  if (!run) {
    if (maxLuckAni && maxLuckAni->IsPlaying()) maxLuckAni->Pause();
    // A pause can catch the icon in mid-pulse, so its scale is put back.
    icon.SetScale(1);
    return;
  }
  if (!maxLuckAni) {
    // Without auto-kill the tween outlives its pauses and can be resumed; OnDispose has to end it.
    maxLuckAni = Ref<engine::Tween>(&engine::Sequence(this)
                                         .Append(icon.TweenScale({0.85f, 0.85f}, 0.6f))
                                         .Append(icon.TweenScale({1, 1}, 0.6f))
                                         .SetLoops(engine::kEndless, engine::LoopType::Yoyo)
                                         .SetAutoKill(false));
  }
  if (!maxLuckAni->IsPlaying()) maxLuckAni->Play();
}

// Sends a summon that is paid with goods, or with diamonds for the goods missing. With 4 owned at
// a price of 100, a ten summon asks to buy 6 for 600. When the goods are not sold no purchase is
// asked for, and the controller reports the shortage.
void SummonView::SendPaid(CommandType command, const std::string& goods, int price, bool ten,
                          UIButtonSummon& button) {
  const int owned = UICommon::GetGoodsOwnCount(goods);
  Params params{{kOpenThingsView, true}};
  // The guide lets go of its step once the button it points at is tapped: should the player then
  // decline the price, it points at the button again.
  if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
    params.Set(kOnDeclined, Action{this, [this, &button, step = guide->CurrentGuideId()] {
                                     const auto guide = Find<GuidePort>();
                                     // The answer can come much later, so the guide is looked up
                                     // afresh, and the view is checked before its button is used.
                                     if (guide && !guide->IsOpen() && IsViewAvailable()) {
                                       guide->JustShowArrow(*this, button, step, 0, 0);
                                     }
                                   }});
  }
  const bool normal = command == CommandType::NORMAL_CALL_HERO;
  // Without this flag the controller would take a single normal summon for the free one.
  if (normal) params.Set(kUseGoods, true);
  if (command == CommandType::ADVANCE_CALL_HERO) params.Set(kCallFree, false);
  if (!ten && owned <= 0 && price >= 0) {
    params.Set(kBuyAndUse, true);
    params.Set(kNeedDiamond, price);
  } else if (ten && kTen - owned > 0 && price >= 0) {
    params.Set(kBuyAndUse, true);
    params.Set(kBuyAndUseNumber, kTen - owned);
    params.Set(kNeedDiamond, price * (kTen - owned));
  }
  SendCommand(command, params);
}

void SummonView::Handle() {
  for (UIButtonSummon* button :
       {&UI->norSummonButton, &UI->tenNorSummonButton, &UI->advSummonButon, &UI->tenSummonButton}) {
    if (const auto title = button->TitleField()) {
      title->SetStrokeColor(title->StrokeColor().WithAlpha(0.3f));
    }
  }
  using enum CommandType;
  // The free summon sends useGoods as false, which makes the controller skip its goods and diamond
  // checks.
  UI->norFreeSummonButton.onClick.Set(
      this, [] { SendCommand(NORMAL_CALL_HERO, {{kUseGoods, false}, {kOpenThingsView, true}}); });
  UI->norSummonButton.onClick.Set(this, [this] {
    SendPaid(NORMAL_CALL_HERO, norGid, norGoodsPrice, false, UI->norSummonButton);
  });
  UI->tenNorSummonButton.onClick.Set(this, [this] {
    SendPaid(TEN_NORMAL_CALL_HERO, norGid, norGoodsPrice, true, UI->tenNorSummonButton);
  });
  UI->advFreeSummonButton.onClick.Set(this, [] {
    // callFree lets the summon pass without goods, and with buyAndUse off no price is confirmed.
    SendCommand(ADVANCE_CALL_HERO,
                {{kBuyAndUse, false}, {kCallFree, true}, {kOpenThingsView, true}});
  });
  UI->advSummonButon.onClick.Set(this, [this] {
    SendPaid(ADVANCE_CALL_HERO, advGid, advGoodsPrice, false, UI->advSummonButon);
  });
  UI->tenSummonButton.onClick.Set(this, [this] {
    SendPaid(TEN_ADVANCE_CALL_HERO, advGid, advGoodsPrice, true, UI->tenSummonButton);
  });
  UI->getHeroButton.onClick.Set(this,
                                [] { SendCommand(GET_LUCK_HERO, {{kOpenThingsView, true}}); });
  UI->detailButton.onClick.Set(this, [this] {
    auto& pop = toolkit::Create<UISummonPopup>(this);
    // Filled before it is popped up, so that it already has its final size when placed beside the
    // button.
    pop.Init();
    Popup(pop, UI->detailButton);
  });
}

// Leaving the page triggers the hero button guide if neither the local data nor the server's
// records know it. The gold hero store trigger is held back on such a close and gets its turn on a
// later one.
void SummonView::OnClose() {
  BaseView::OnClose();
  const std::string guide(kHeroButtonGuide);
  const bool inServerRecord = std::ranges::any_of(Data::Guides(), [&](const auto& record) {
    return record->type == proto::Guide::GuideType::TYPE_TRIGGER && record->guideId == guide;
  });
  if (!LocalData::HasTrigGuideId(guide) && !inServerRecord) {
    SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                     {{kGuideId, guide}, {kTrigImmediately, true}});
    return;
  }
  ShowGoldHeroStoreTrigger();
}

void SummonView::OnDispose() {
  // The pulse loops endlessly and does not kill itself, so it is ended here before the base class
  // disposes of the view.
  if (maxLuckAni) maxLuckAni->Kill();
  BaseView::OnDispose();
}

}  // namespace torvane::hero

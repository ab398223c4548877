/*
 * Draws two read-only screens about a temple. The award screen needs no request: SetData takes the
 * first award row of the world capital, fills up to three things from its two lists, and keeps
 * their ids in things_ so that ShowThing can tell which one was tapped. The chronicles screen sets
 * its row renderer in BeforeData, asks for the former holders in SetData, and draws through Show
 * from either of the request's callbacks.
 */
#include "kingdom/temple_records_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "proto/kingdom.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/armor_tip.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::kingdom {

// The emperor's award.

void TempleHonorView::SetData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("temple", "back_emperor_award"));
  const auto rows =
      Config::TempleOccupationAwardHashList()[Config::TempleIds().WorldCapitalTempleId];
  if (rows.empty()) return;
  const auto& first = *rows[0];
  if (first.ThingIds.empty() || first.Numbers.empty()) return;
  const auto ids = CommaList(first.ThingIds);
  const auto numbers = IntList(first.Numbers);
  // The groups of the second and third thing show only when the list is long enough: two ids show
  // the second and hide the third.
  UI->secondGp.SetVisible(ids.size() >= 2);
  UI->thirdGp.SetVisible(ids.size() >= 3);
  struct Extra {
    UIThingIcon& icon;
    toolkit::Text& count;
    UIThingIcon& small;
    toolkit::Text& total;
  };
  // Entry 0 holds the widgets of the second thing, hence extras[i - 1] below; the first thing has
  // its own icon and a name instead of a count.
  const std::array<Extra, 2> extras{
      {{UI->extraIcon1, UI->extraNum1, UI->extraSmallIcon1, UI->extraTotalNum1},
       {UI->extraIcon2, UI->extraNum2, UI->extraSmallIcon2, UI->extraTotalNum2}}};
  for (size_t i = 0; i < std::min<size_t>(ids.size(), 3); ++i) {
    const std::string& id = ids[i];
    things_[i] = id;
    // The number list may be shorter than the id list; a missing number counts as 0.
    const int n = i < numbers.size() ? numbers[i] : 0;
    if (i == 0) {
      UI->thingIcon.InitWithTid(id);
      UI->thingNameLabel.SetText(UICommon::GetThingName(id, /*showGemLevel=*/true));
      continue;
    }
    const Extra& extra = extras[i - 1];
    extra.icon.InitWithTid(id);
    extra.count.SetText("x" + GameUtils::FormatNumber(n));
    const auto goods = Config::GoodsHash().Find(id);
    extra.small.SetVisible(static_cast<bool>(goods));
    extra.total.SetVisible(static_cast<bool>(goods));
    // Five goods worth 1000 each show a count of 5 and a total made from 5000. The product is
    // taken in 64 bits, since 50,000 times 50,000 already exceeds an int.
    if (goods && goods->EffectValue && *goods->EffectValue >= 1) {
      extra.small.InitWithTid(goods->EffectHash);
      extra.total.SetText(
          "x" + GameUtils::FormatThousandNumber(static_cast<int64_t>(n) * *goods->EffectValue));
    }
  }
}

// Finds the thing by the icon's address, as things_ is filled in the same order as the icons.
void TempleHonorView::ShowThing(UIThingIcon& icon) {
  const std::string id = &icon == &UI->thingIcon    ? things_[0]
                         : &icon == &UI->extraIcon1 ? things_[1]
                                                    : things_[2];
  // Stays empty when the configuration gave no such thing.
  if (id.empty()) return;
  if (const auto armor = Config::ArmorHash().Find(id)) {
    // An armour's tooltip has a bubble of its own, which a second tap puts away.
    return void(PopupV(toolkit::Create<UISuitPopSelf>(this).Init(*armor, true), icon));
  }
  SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(id, true), icon);
}

void TempleHonorView::Handle() {
  for (UIThingIcon* icon : {&UI->thingIcon, &UI->extraIcon1, &UI->extraIcon2}) {
    icon->onClick.Set(this, [this, icon] { ShowThing(*icon); });
  }
}

// The chronicles.

void TempleKingHistoryView::BeforeData() {
  const auto args = ReadArgs<Args>();
  tid_ = args.tid;
  inProtected_ = args.inProtected;
  emperorName_ = args.emperorName;
  UI->rankList.SetVirtual();
  UI->rankList.SetRenderer<UIHistoryItem>(this, [this](int n, UIHistoryItem& row) {
    const auto& record = *records_.at(n);
    row.lineNumber.Select(n % 2 == 1 ? "even" : "odd");
    row.nameLabel.SetText(
        toolkit::EscapeMarkup(GameUtils::UserNameInfo(record.kingdom, record.tag, record.name)));
    row.pointLabel.SetText(GameUtils::FormatLeftTimePlace(Saturate<int>(record.point)));
    row.timeLabel.SetText(GameUtils::FormatTimeLocalDate(record.time));
  });
}

void TempleKingHistoryView::SetData() {
  // Clears the last answer first, so a callback without a reply shows an empty list rather than
  // old holders.
  records_.clear();
  HandleProcess<proto::ImperialChroniclesResp>(
      MsgId::ID_IMPERIAL_CHRONICLES, proto::ImperialChroniclesReq{.tid = tid_},
      [this](const proto::ImperialChroniclesResp& reply) {
        records_ = reply.users;
        std::ranges::stable_sort(records_,
                                 [](const auto& a, const auto& b) { return a->time > b->time; });
        Show();
      },
      [this] { Show(); });
}

void TempleKingHistoryView::Show() {
  // The name is written only under protection; otherwise the label keeps its own text.
  if (inProtected_) UI->userNameLabel.SetText(emperorName_);
  UI->rankList.SetNumItems(records_.size());
  UI->isEmpty.Select(records_.empty());
}

void TempleKingHistoryView::Handle() {
  UI->detailButton.onClick.Set(
      this, [this] { PopupV(PopupKey::TempleKingHistory_Tip, UI->detailButton); });
}

}  // namespace torvane::kingdom

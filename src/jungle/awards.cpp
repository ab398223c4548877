// What the jungle screen shows when the server has handed something out: the fly-ins, the refresh
// of a claimed cell, the buff stones and sums, the pending slot game and the log.
#include <algorithm>

#include "base/text.h"
#include "config/tables/jungle.h"
#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "jungle/jungle_view.h"
#include "jungle/param_keys.h"
#include "jungle/windows.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane::jungle {
namespace {

using Element = config::JungleRuleElement;

}  // namespace

// The flight starts at the middle of the icon, given in root coordinates: an icon of 80 by 60
// starts it at its local point (40, 30).
void JungleView::FlyOne(UIJungleItem& item, const std::string& id, bool buff, bool hero) {
  const toolkit::Widget& icon = item.typeIcon;
  const Vector2 from = icon.LocalToRoot(icon.Size() * 0.5f);
  GetThing::Inst().GetJungleReward(id, from, icon.Width(), icon.Height(), buff, hero);
}

// Takes the whole comma-separated list and sends all its things off from the same point, the
// middle of the cell's icon.
void JungleView::GetAwardFly(UIJungleItem& item, const std::string& ids) {
  const toolkit::Widget& icon = item.typeIcon;
  GetThing::Inst().GetJungleRewards(CommaList(ids), icon.LocalToRoot(icon.Size() * 0.5f));
}

void JungleView::GetHeroFly(UIJungleItem& item, const config::JungleRuleElement& element) {
  const auto heroes = Split(element.Hero, ',');
  // Only the first hero of the list flies: "201,202" shows 201, and an empty list shows nothing.
  if (!heroes.empty()) FlyOne(item, heroes[0], false, true);
}

void JungleView::GetBuffFly(UIJungleItem& item, const config::JungleRuleElement& element,
                            int buffIndex) {
  const auto buffs = Split(element.ChooseBuffs, ',');
  // The index is a place in the element's own list: "11,12,13" accepts 0 to 2, and -1 or 3 ends
  // here without a flight.
  if (buffIndex < 0 || buffIndex >= std::ssize(buffs)) return;
  const std::string& id = buffs[static_cast<size_t>(buffIndex)];
  // A card can be built only for a buff chest whose buff is in the table; the rest fly as a plain
  // icon.
  if (element.Type != Element::TYPE_BUFFCHEST || !Config::JungleRuleBuffHash().Contains(id)) {
    return FlyOne(item, id, true, false);
  }
  // The card that the player chose flies whole, as a fixed copy, to the stone of its colour.
  GetThing& flights = GetThing::Inst();
  auto& card = toolkit::Create<UIbuffcarditem>(&flights);
  card.SetName("chosenCard");
  card.InitMe(id, true);
  const toolkit::Widget& icon = item.typeIcon;
  flights.GetCardReward(card, id, icon.LocalToRoot(icon.Size() * 0.5f));
}

// Shows the award by the kind of element the cell held. In each branch the flight or window is
// started from the cell as it was, and RefreshReward then empties it or gives it its next element.
// Only a chest uses the amounts.
void JungleView::GetAward(int xy, UIJungleItem* item, int buffIndex,
                          const std::vector<std::string>& /*things*/,
                          const std::vector<std::pair<std::string, int>>& amounts) {
  if (!item) return;
  // Copies, because RefreshReward can give the cell another element before RecordLogs needs the
  // old one at the end.
  const std::string eid = item->Eid(), type = item->ItemType();
  const auto& element = Config::JungleRuleElementHash()[eid];
  if (type == Element::TYPE_RESOURCEMINE) {
    item->SetTouchable(true);
    GetAwardFly(*item, element->ThingIds);
    RefreshReward(xy, *item);
    MusicUtils::PlayJungleSound("collectreward");
  } else if (type == Element::TYPE_HERO) {
    GetHeroFly(*item, *element);
    RefreshReward(xy, *item);
    GuideCallLater("100011");
    MusicUtils::PlayJungleSound("collectreward");
  } else if (type == Element::TYPE_TEMPLE || type == Element::TYPE_BUFFCHEST) {
    MusicUtils::PlayJungleSound("buffget");
    GetBuffFly(*item, *element, buffIndex);
    RefreshReward(xy, *item);
    UI->entergamemask.SetVisible(false);
  } else if (type == Element::TYPE_CHEST) {
    // Kept in the view because RecordLogs reads the amounts from there and not from its
    // parameters.
    thingInfos = amounts;
    std::vector<proto::ThingInfo> things;
    for (const auto& [id, number] : amounts) things.push_back({.tid = id, .number = number});
    OpenWindow(ViewId::CommonRewardView, {{kThings, things}});
    RefreshReward(xy, *item);
    MusicUtils::PlayJungleSound("collectreward");
  } else if (type == Element::TYPE_VORTEX) {
    // Opens the pending game, if there is one, before the cell is refreshed.
    JungleGame();
    RefreshReward(xy, *item);
  } else {
    MusicUtils::PlayJungleSound("collectreward");
    GetAwardFly(*item, element->ThingIds);
    RefreshReward(xy, *item);
  }
  RecordLogs(eid, type, buffIndex, true, true);
}

// Hides the cell first and then asks the current rule what lies at xy. With no element there the
// cell stays empty and untouchable; otherwise InitMe fills it anew.
void JungleView::RefreshReward(int xy, UIJungleItem& item) {
  item.typeIcon.SetVisible(false);
  item.SetTouchable(false);
  const auto rule = *Data::JungleRule();
  const std::string eid = ElementAt(rule, xy);
  if (!eid.empty()) {
    auto data = FindItemData(rule, eid);
    data->Xy = std::to_string(xy);
    const auto open = OpenKeys(rule);
    const bool shown = std::ranges::find(open, data->Xy) != open.end();
    // The list must hold the same data object as the cell, or a later redraw from the list would
    // bring back the old element.
    for (auto& model : jungleItemList) {
      if (model->Xy == data->Xy) model = data;
    }
    item.InitMe(data, {this, &JungleView::OnLongPress}, shown);
  }
  BuffShow();
  // Comes last because it reads which icons are shown, and the lines above have just changed that.
  GetWrongPass();
}

// Rebuilds the sums from the rule instead of adding to them, so it can be called any number of
// times without counting a buff twice.
void JungleView::BuffShow() {
  buffIdDic.clear();
  UI->buffList.SetNumItems(0);
  UI->buffGp.SetVisible(false);
  UI->buffs.bluebutton.Init(config::JungleRuleBuff::QUALITY_BLUE, 0);
  UI->buffs.purplebutton.Init(config::JungleRuleBuff::QUALITY_PURPLE, 0);
  UI->buffs.goldbutton.Init(config::JungleRuleBuff::QUALITY_GOLD, 0);
  const auto rule = *Data::JungleRule();
  // Everything was cleared above, so a run of another day leaves an empty list and stones at 0.
  if (!IsRunOfToday(rule)) return;
  const BuffSums sums = BuffSearch(rule.buffs);
  buffIdDic = sums.values;
  UI->buffGp.SetVisible(!buffIdDic.empty());
  UI->buffList.Show<UIBuffitem>(this, buffIdDic,
                                [](UIBuffitem& line, const std::pair<std::string, int>& value) {
                                  line.Init(value.first, value.second);
                                });
  UI->buffs.bluebutton.Init(config::JungleRuleBuff::QUALITY_BLUE, sums.blue);
  UI->buffs.purplebutton.Init(config::JungleRuleBuff::QUALITY_PURPLE, sums.purple);
  UI->buffs.goldbutton.Init(config::JungleRuleBuff::QUALITY_GOLD, sums.gold);
}

void JungleView::JungleGame() {
  const std::string game = Data::JungleRule()->game;
  if (game.empty()) return;
  const auto row = Config::JungleRuleGamesHash().Find(game);
  // A game missing from the table, or of a kind other than the slot machine, opens nothing.
  if (row && row->Type == config::JungleRuleGames::TYPE_SLOT) {
    OpenWindow(ViewId::JungleGameSlotView);
  }
}

void JungleView::ChessChoose(const std::string& xy, int index, UIJungleItem* item,
                             UIbuffcarditem* card) {
  // The cell arrives as text and is sent as a number; text that is no number is sent as 0.
  SendCommand(
      CommandType::GET_ELEMENT_AWARD,
      {{kXy, ParseInt(xy).value_or(0)}, {kChooseBuff, index}, {kJitem, item}, {kCitem, card}});
}

void JungleView::RecordLogs(const std::string& eid, const std::string& type, int buffIndex,
                            bool won, bool useTrick) {
  // The qualified name is needed: inside this method a bare RecordLogs would find the method
  // itself. The free function builds the lines, and they are appended in its order.
  for (auto& log :
       jungle::RecordLogs(*Data::JungleRule(), eid, type, buffIndex, won, useTrick, thingInfos)) {
    recordDic().push_back(MakePtr<RecordLog>(std::move(log)));
  }
}

void JungleView::GetGameRewardLog(const std::string& thingId, int amount, const std::string& type,
                                  bool won) {
  // A game's reward makes exactly one line, built from the arguments alone, without the rule or
  // thingInfos.
  recordDic().push_back(MakePtr<RecordLog>(GameRewardLog(thingId, amount, type, won)));
}

}  // namespace torvane::jungle

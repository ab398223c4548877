/*
 * Draws the chain of ranks as a map, fills a panel for the chosen rank and sends the upgrade.
 * BeforeData builds the rank list, the pack list and the map items, which SetData needs; SetData
 * then fills them through InitUIData, InitNobilityFlag and RefreshRequreList, which picks one of
 * three panel states. The upgrade button plays the effect and sends UPGRADE_NOBILITY, whose
 * handler comes back through UpgradeCallBack. DataChange is the lighter path: it redraws the
 * items, the mark and an open requirement list and keeps the choice. The requirement rows and the
 * button share upgradeFlag_.
 */
#include "kingdom/nobility_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/military_buff.h"
#include "engine/animator.h"
#include "proto/common.h"
#include "proto/kingdom.h"
#include "rules/bag_common.h"
#include "rules/role_common.h"
#include "rules/things.h"
#include "ui/bubbles.h"
#include "ui/quick_buy.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::kingdom {
namespace {

constexpr std::string_view kEffect = "Vorles/LevelUpgrade/Nobility";
constexpr float kLineWidth = 660;
constexpr float kLineHeight = 138;
constexpr float kLineGap = 30;
// Item width at which an effect plays at scale 1: an item 152 wide gets 152 / 130, about 1.17, and
// the fixed effect 120 / 130, about 0.92.
constexpr float kEffectUnit = 130;
constexpr float kFixedEffectScale = 120 / kEffectUnit;
constexpr float kRadToDeg = 57.29578f;

// The four lines of the map, top to bottom.
struct MapLine {
  // Items are square with sides of itemSize, the icon inside has iconSize, and gap lies between
  // neighbours. With rightToLeft the first item placed is the rightmost.
  int count;
  float itemSize, iconSize, gap;
  bool rightToLeft;
};
// Places for 1 + 2 + 4 + 5 = 12 ranks, filled from the highest down. The third line runs right to
// left so that the path winds: in a chain of twelve, rank 9 stands at its right end below rank 10,
// and rank 6 at its left end above rank 5.
constexpr std::array<MapLine, 4> kLines{{{1, 152, 120, 0, false},
                                         {2, 128, 110, 62, false},
                                         {4, 120, 100, 20, true},
                                         {5, 108, 90, 28, false}}};

// The position doubles as the order of ranks, a larger number being a higher rank. An id that is
// not on the chain gives -1 and so counts as below the lowest rank, which has 0.
int ChainPosition(const std::vector<std::string>& chain, const std::string& nid) {
  const auto found = std::ranges::find(chain, nid);
  return found == chain.end() ? -1 : static_cast<int>(found - chain.begin());
}

// A resource without a config row is shown by its bare id.
std::string ThingNameOf(const MainNobilityView::RequieInfo& info) {
  if (info.type == "res") {
    const auto resource = Config::ResourceHash().Find(info.thingId);
    return resource ? resource->Name : info.thingId;
  }
  return UICommon::GetThingName(info.thingId);
}

}  // namespace

// Ties the command that the upgrade button sends to its handler, so it has to run before that
// button is used.
void NobilityController::Register() {
  RegisterCommand(CommandType::UPGRADE_NOBILITY, &NobilityController::UpgradeNobilityFunc);
}

void NobilityController::UpgradeNobilityFunc() {
  // The effect has played before the answer; a refusal draws the map again from the store, so that
  // nothing looks won that the server refused.
  const auto refresh = [] {
    // Another view may be the current one by the time the answer arrives; then nothing is redrawn.
    if (const auto view = GetCurrentView<MainNobilityView>()) view->UpgradeCallBack();
  };
  // The request names no rank. Both outcomes run the same refresh, which rereads the stored rank:
  // once that has risen, the chosen rank shows as reached, otherwise its requirements stay up.
  HandleProcess<proto::CommonResp>(MsgId::ID_UPGRADE_NOBILITY, proto::UpgradeNobilityReq{}, refresh,
                                   refresh);
}

// The requirements.

int64_t MainNobilityView::RequieInfo::have() const {
  // Read afresh on each call, so requirements kept in a list are compared with the present stock.
  // The type "res" can read the crystals alone, because Requirements gives it to no other
  // resource.
  if (type == "power") return Data::UserPower()->power;
  if (type == "res") return Data::City()->crystal;
  return UICommon::GetGoodsOwnCount(thingId);
}

// Follows NextNobility from the starting rank until a link is empty, has no config row or leads to
// a rank already listed. Without the last test a link backwards would loop forever; with it, A, B,
// C where C points to B gives A, B, C.
std::vector<std::string> MainNobilityView::ChainList() {
  std::vector<std::string> chain;
  std::string nid = Config::Constants().InitNobility;
  while (!nid.empty() && ChainPosition(chain, nid) < 0) {
    const auto row = Config::NobilityHash().Find(nid);
    if (!row) break;
    chain.push_back(nid);
    nid = row->NextNobility;
  }
  return chain;
}

// The power goes in first, even for a rank without costs, and the rows of the panel rely on that
// by treating index 0 as the power. An unknown rank gives an empty list.
std::vector<MainNobilityView::RequieInfo> MainNobilityView::Requirements(const std::string& nid) {
  std::vector<RequieInfo> list;
  const auto row = Config::NobilityHash().Find(nid);
  if (!row) return list;
  list.push_back({.need = row->Power, .type = "power"});
  const auto costs = Config::NobilityUpgradeHashList()[nid].Array;
  for (size_t i = 0; i < costs.size(); ++i) {
    const bool crystal = costs[i]->ThingId == Config::ResourceIds().CrystalId;
    list.push_back({.need = costs[i]->Number,
                    .thingId = costs[i]->ThingId,
                    .type = crystal ? "res" : "thing",
                    .index = static_cast<int>(i)});
  }
  return list;
}

// Keeps the requirements of the rank after the player's own and rebuilds them only when that rank
// changes. An empty id, as at the top of the chain, leaves the previous rank and list in place.
void MainNobilityView::SetNextNid(const std::string& nid) {
  if (nid.empty()) return;
  if (nid != nextNid_) {
    nextNid_ = nid;
    requirements_ = Requirements(nid);
  }
  // A long list shows what is lacking first, behind the power.
  if (requirements_.size() >= 6) {
    // Six entries are the power and five costs. If the second and third costs are lacking, the
    // order becomes power, 2, 3, 1, 4, 5. Ties go by config index and not by present place, since
    // an earlier sort may have moved the entries.
    std::ranges::stable_sort(requirements_, [](const RequieInfo& a, const RequieInfo& b) {
      const bool powerA = a.type == "power", powerB = b.type == "power";
      if (powerA != powerB) return powerA;
      if (a.enough() != b.enough()) return !a.enough();
      return a.index < b.index;
    });
  }
}

// The map.

void UINobilityItem::InitData(const std::string& id, bool tip) {
  nid = id;
  const auto chain = MainNobilityView::ChainList();
  // The player's own rank counts as reached. If it is not on the chain its position is -1, and no
  // rank of the map is reached.
  const bool reached = ChainPosition(chain, id) <= ChainPosition(chain, Data::User()->nobility);
  nobilityIcon.InitWithNobility(id);
  upgradeState.Select(reached ? "yes" : "no");
  upgradeLine.lightState.Select(reached ? "yes" : "no");
  if (tip) tipState.Select("false");
}

void MainNobilityView::InitListUI() {
  auto& map = UI->nobilityList;
  map.RemoveChildren(true);
  // Both hold plain pointers to the items just removed, so they are emptied together with the map.
  infos_.clear();
  items_.clear();
  // Placing starts at the highest rank, so that a rank's successor is already in infos_ when the
  // line to it is set up. A chain shorter than twelve leaves the last places empty; a longer one
  // has its lowest ranks left off the map.
  int next = static_cast<int>(nidList_.size()) - 1;
  for (int line = 0; line < static_cast<int>(kLines.size()); ++line) {
    const MapLine& shape = kLines[line];
    auto& container = toolkit::Create<toolkit::Component>(this);
    container.SetSize({kLineWidth, kLineHeight});
    container.SetPosition({0, line * (kLineHeight + kLineGap)});
    map.AddChild(container);
    // Centres the items. For the third line it is (660 - 4 * 120 - 3 * 20) / 2 = 60, which puts
    // them, right to left, at x 480, 340, 200 and 60.
    const float margin =
        (kLineWidth - shape.count * shape.itemSize - (shape.count - 1) * shape.gap) / 2;
    std::vector<UINobilityItem*> lineItems;
    for (int i = 0; i < shape.count && next >= 0; ++i, --next) {
      const std::string& nid = nidList_[next];
      auto& item = toolkit::Create<UINobilityItem>(this);
      item.SetName(nid);
      item.nid = nid;
      item.SetSize({shape.itemSize, shape.itemSize});
      item.nobilityIcon.SetSize({shape.iconSize, shape.iconSize});
      const float step = shape.itemSize + shape.gap;
      const float x =
          shape.rightToLeft ? kLineWidth - margin - shape.itemSize - i * step : margin + i * step;
      // The top item, 152 high in a line of 138, gets y = -7 and overhangs evenly above and below.
      item.SetPosition({x, (kLineHeight - shape.itemSize) / 2});
      lineItems.push_back(&item);
      infos_[nid] = {.line = line, .x = x, .item = &item};
      items_.push_back(&item);
      const auto row = Config::NobilityHash().Find(nid);
      const std::string higher = row ? row->NextNobility : "";
      // The connecting line belongs to the lower rank and points at the higher one, so the top
      // rank has none.
      const auto placed = infos_.find(higher);
      if (higher.empty() || placed == infos_.end()) {
        item.upgradeLine.SetVisible(false);
        continue;
      }
      item.lineState.Select("show");
      const NobilityInfo& to = placed->second;
      float rotation = 0;
      if (to.line == line) {
        rotation = to.x > x ? 0 : 180;
      } else {
        // Measured from centre to centre, one line up. From rank 5 (centre 58) to rank 6 (centre
        // 120) dx is 62 and the angle -atan2(168, 62), about -70 degrees; it is negative because y
        // grows downward.
        const float dx = (to.x + to.item->Width() / 2) - (x + item.Width() / 2);
        rotation = -std::atan2(kLineHeight + kLineGap, dx) * kRadToDeg;
      }
      item.upgradeLine.SetRotation(rotation);
      item.upgradeLine.showState.Select(to.x > x ? "leftToRight" : "rightToLeft");
    }
    // The first item is drawn on top.
    for (auto it = lineItems.rbegin(); it != lineItems.rend(); ++it) container.AddChild(**it);
  }
}

// Null for a rank that has no place on the map.
UINobilityItem* MainNobilityView::ItemOf(const std::string& nid) const {
  const auto found = infos_.find(nid);
  return found == infos_.end() ? nullptr : found->second.item;
}

// The screen.

void MainNobilityView::BeforeData() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("others", "back_quality"));
  // Comes first, since the pack list and the map are both built from it.
  nidList_ = ChainList();
  packList_.clear();
  for (const auto& nid : nidList_) {
    // Needs no test for a missing row, because ChainList takes in only ranks that have one.
    const auto row = Config::NobilityHash()[nid];
    if (!row->NobilityPack.empty()) packList_.push_back(row->NobilityPack);
  }
  InitListUI();
  UI->currentNobilityItem.SetTouchable(false);
}

void MainNobilityView::SetData() {
  InitUIData();
  CheckUpgradeTip();
}

void MainNobilityView::InitUIData() {
  for (UINobilityItem* item : items_) {
    item->InitData(item->nid, true);
    // The handler keeps its own copy of the id.
    const std::string nid = item->nid;
    item->onClick.Set(this, [this, nid](toolkit::EventContext& event) {
      event.StopPropagation();
      if (GetCurrentView<MainNobilityView>().get() != this) return;
      OnclickCallBack(nid);
    });
  }
  // At first nothing is chosen and the player's own rank is taken. Later refreshes keep the choice
  // and, not being taps, leave the requirement list where it was scrolled.
  InitNobilityFlag(selected_.empty() ? Data::User()->nobility : selected_, false);
}

void MainNobilityView::OnclickCallBack(const std::string& nid) {
  // InitNobilityFlag marks the new item but clears no old mark, so all are cleared here.
  for (UINobilityItem* item : items_) item->State.Select("None");
  InitNobilityFlag(nid, true);
}

void MainNobilityView::InitNobilityFlag(const std::string& nid, bool fromTap) {
  // Stored before RefreshRequreList runs, which reads the choice from here.
  selected_ = nid;
  if (const auto row = Config::NobilityHash().Find(nid)) UI->nobilityName.SetText(row->Name);
  UI->currentNobilityItem.InitData(nid, false);
  if (UINobilityItem* item = ItemOf(nid)) item->State.Select("Selecte");
  RefreshRequreList(fromTap);
}

// Picks the panel by comparing the chosen rank with the player's. For a player at rank 4, rank 5
// shows "canUpgrade" with its requirements, rank 7 "CantUpgrade", and rank 3 or 4 "AlreadyUpgrade"
// with buffs and, if the rank has a pack, gifts.
void MainNobilityView::RefreshRequreList(bool fromTap) {
  UI->giftRewardGp.SetVisible(false);
  const std::string& mine = Data::User()->nobility;
  const auto own = Config::NobilityHash().Find(mine);
  // Has to precede the test against nextNid_ below, which would otherwise use the rank from before
  // an upgrade.
  SetNextNid(own ? own->NextNobility : "");
  if (ChainPosition(nidList_, selected_) > ChainPosition(nidList_, mine)) {
    if (selected_ == nextNid_ && !nextNid_.empty()) {
      UI->ShowState.Select("canUpgrade");
      if (fromTap) UI->resRequireList.GetScrollPane().ScrollToStart();
      InitResRequireList();
    } else {
      UI->ShowState.Select("CantUpgrade");
    }
    return;
  }
  UI->ShowState.Select("AlreadyUpgrade");
  InitBuffList(selected_, UI->buffList);
  const auto row = Config::NobilityHash().Find(selected_);
  if (row && !row->NobilityPack.empty()) {
    UI->giftRewardGp.SetVisible(true);
    InitGiftRewardList(row->NobilityPack);
  }
}

void MainNobilityView::InitResRequireList() {
  // Raised before the rows are drawn, since a row can only lower it.
  upgradeFlag_ = true;
  const bool hasRows =
      !nextNid_.empty() && !Config::NobilityUpgradeHashList()[nextNid_].Array.empty();
  if (!hasRows) {
    UI->resRequireList.SetNumItems(0);
    UI->upgradeButton.SetEnabled(upgradeFlag_);
    return;
  }
  UI->resRequireList.SetRenderer<UINobilityRequireItem>(
      this, [this](int i, UINobilityRequireItem& row) {
        const RequieInfo& info = requirements_.at(i);
        row.colorState.Select(info.enough() ? "black" : "red");
        row.haveValueTxt.SetText(GameUtils::FormatNumber(info.have()));
        row.needValueTxt.SetText(GameUtils::FormatNumber(info.need));
        row.iconState.Select(info.type);
        if (i == 0) {
          row.specialIcon.onClick.Set(this, [&row] { PopupV(PopupKey::MainRole_power, row); });
          row.thingName.SetText(LocaleText(LocaleKey::Common_power));
        } else {
          row.thingIcon.InitWithTid(info.thingId);
          // Copied, because requirements_ may be sorted or rebuilt while the handler is still set.
          const std::string id = info.thingId;
          row.thingIcon.onClick.Set(this, [this, id, &row] {
            PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(id), row.thingIcon);
          });
          row.thingName.SetText(ThingNameOf(info));
        }
        CanUpgradeFlag(i, row);
      });
  UI->resRequireList.SetNumItems(requirements_.size());
  UI->upgradeButton.SetEnabled(upgradeFlag_);
}

// A row that lacks offers to buy what it lacks, and keeps the rank from being raised.
void MainNobilityView::CanUpgradeFlag(int index, UINobilityRequireItem& row) {
  const RequieInfo& info = requirements_.at(index);
  const bool lacking = !info.enough();
  // The power has no thing to buy, so its row never shows the button.
  row.moreButton.SetVisible(index != 0 && lacking);
  const std::string id = info.thingId;
  const int64_t need = info.need;
  row.moreButton.onClick.Set(
      this, [id, need] { UICommon::OpenQuickBuyView(id, need, BackgroundOption::WINDOW); });
  if (lacking) upgradeFlag_ = false;
  // Set here as well as in InitResRequireList, so that a row drawn later still disables the
  // button.
  UI->upgradeButton.SetEnabled(upgradeFlag_);
}

// Fills the panel's list or the pop-up's alike. Row 0 is the marching limit, row 1 the pack level
// if the rank has a pack, and the buffs follow: three buffs and a pack make five rows, with row 2
// showing buffs[0]. A buff without a config row is shown by its id.
void MainNobilityView::InitBuffList(const std::string& nid, toolkit::List& list) {
  const auto row = Config::NobilityHash().Find(nid);
  const auto buffs = nid.empty() ? config::Rows<config::NobilityBuff>{}
                                 : Config::NobilityBuffHashList()[nid].Array;
  const bool hasPack = row && !row->NobilityPack.empty();
  const int offset = hasPack ? 2 : 1;
  std::string packLevel;
  if (hasPack) {
    // The level is the pack's place among the ranks that have one: with packs on ranks 2, 3 and 5,
    // the pack of rank 5 has level 3.
    const auto found = std::ranges::find(packList_, row->NobilityPack);
    packLevel = GameUtils::FormatLevel(static_cast<int>(found - packList_.begin()) + 1);
  }
  const int march = row ? row->MarchNumber : 0;
  // Captures by copy, because the list keeps the renderer after this method has returned.
  list.SetRenderer<UINobilityBuffItem>(this, [=](int i, UINobilityBuffItem& item) {
    if (i == 0) {
      item.wordState.Select("armor");
      item.buffValueTxt.SetText(std::to_string(MilitaryBuff::MarchingLimit(march)));
    } else if (i == 1 && hasPack) {
      item.wordState.Select("gift");
      item.buffValueTxt.SetText(packLevel);
    } else {
      item.wordState.Select("buff");
      const auto& line = *buffs.at(i - offset);
      const auto buff = Config::UserBuffHash().Find(line.Buff);
      item.buffNameTxt.SetText(buff ? buff->Title : line.Buff);
      item.buffValueTxt.SetText(RoleCommon::Value(buff ? buff->Type : "", line.BuffValue));
    }
  });
  list.SetNumItems(static_cast<int>(buffs.size()) + offset);
}

void MainNobilityView::InitGiftRewardList(const std::string& pack) {
  // The merge is keyed by kind of thing; each entry's row names the thing itself.
  std::vector<Ptr<const config::TreasurePack>> things;
  for (const auto& [kind, row] : BagCommon::GetTreasurePackMergeDict(pack)) things.push_back(row);
  UI->giftRewardList.Show<UINobilityGiftItem>(
      this, things, [](UINobilityGiftItem& item, const Ptr<const config::TreasurePack>& row) {
        item.thingId = row->ThingId;
        item.icon.InitWithTid(row->ThingId);
        // A resource is added to the city's stock, anything else counted.
        const std::string count = GameUtils::FormatNumber(row->Number);
        item.countLabel.SetText(Config::ResourceHash().Contains(row->ThingId)
                                    ? GameUtils::FormatPlus(count)
                                    : "x" + count);
      });
  if (!things.empty()) UI->giftRewardList.ScrollToView(0);
}

// A gift wholly in view tells what it is at once; one that the list must first scroll into view
// tells it once the scroll has ended, and the list takes no touch meanwhile.
void MainNobilityView::OnGiftTap(int index, UINobilityGiftItem& item) {
  auto& pane = UI->giftRewardList.GetScrollPane();
  const float x = pane.Position().x;
  const float width = pane.ViewSize().x;
  const auto show = [this](UINobilityGiftItem& gift) {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(gift.thingId), gift);
  };
  // Both edges must be in view. With the view at 100 and 300 wide, a gift at 350 that is 90 wide
  // ends at 440, past 400, and is scrolled to first.
  if (item.X() >= x && item.X() + item.Width() <= x + width) return show(item);
  pendingGift_ = &item;
  UI->giftRewardList.SetTouchable(false);
  UI->giftRewardList.ScrollToView(index, /*animated=*/true);
  pane.onScrollEnd.Set(this, [this, show] {
    UI->giftRewardList.SetTouchable(true);
    // Emptied as it is read, because the handler stays set: a later scroll by hand also ends here
    // and must open nothing.
    if (const auto gift = std::exchange(pendingGift_, nullptr)) show(*gift);
  });
}

// Changes and the upgrade.

void MainNobilityView::DataChange() {
  // Refreshes the look of the items without touching the choice or the panel state. The
  // requirement rows are redrawn in their present order; they are sorted again only through
  // SetNextNid, so they do not jump while the stock changes.
  for (UINobilityItem* item : items_) item->InitData(item->nid, true);
  CheckUpgradeTip();
  if (UI->ShowState.Is("canUpgrade")) InitResRequireList();
}

void MainNobilityView::UpgradeCallBack() {
  InitUIData();
  CheckUpgradeTip();
}

bool MainNobilityView::TipShown() const { return UI->tipEffect.IsVisible(); }

// Marks one rank at most. The items are searched from the highest rank down and the first that can
// be upgraded to wins; with none, the mark is hidden.
void MainNobilityView::CheckUpgradeTip() {
  UINobilityItem* found = nullptr;
  for (UINobilityItem* item : items_) {
    if (RoleCommon::CanUpgradeNoblity(item->nid)) {
      found = item;
      break;
    }
  }
  if (!found) return PlayTipEffect(false, {0, 0}, 0);
  // Cannot miss, since InitListUI fills infos_ and items_ together.
  const NobilityInfo& info = infos_.at(found->nid);
  const Vector2 origin = UI->nobilityList.Position();
  // The mark lies outside the map, so the item's place is added up from the map's origin, its line
  // and its offset in that line. A third-line item is at 2 * 168 + 9 = 345 below the origin.
  PlayTipEffect(
      true,
      {origin.x + info.x, origin.y + info.line * (kLineGap + kLineHeight) + found->Position().y},
      found->Width());
}

void MainNobilityView::PlayTipEffect(bool show, Vector2 at, float width) {
  if (!show) {
    if (tipVorle_) tipVorle_->SetActive(false);
    UI->tipEffect.SetVisible(false);
    return;
  }
  // Created at the first need and reused from then on. If creation fails, the next check tries
  // again.
  if (!tipVorle_) {
    tipVorle_ = VorleManager::AddVorle2UI(UI->tipEffect, kEffect, Vector3(98, 98, 1),
                                          Vector3(64, -62.4f, 1000));
    if (!tipVorle_) return;
  }
  tipVorle_->SetActive(true);
  UI->tipEffect.SetVisible(true);
  UI->tipEffect.SetPosition(at);
  const float scale = width / kEffectUnit;
  UI->tipEffect.SetScale({scale, scale});
  if (const auto player = tipVorle_->GetComponent<engine::SkeletalPlayer>()) {
    // Clears the running track so that the loop starts anew at the new place.
    player->ClearTrack();
    player->Play("tishi_play", /*loop=*/true);
  }
}

void MainNobilityView::PlayUpgradeEffect(toolkit::Holder& holder, float scale) {
  const auto effect =
      VorleManager::AddVorle2UI(holder, kEffect, Vector3(94, 94, 1), Vector3(63, -63, 1000));
  if (!effect) return;
  holder.SetScale({scale, scale});
  holder.SetVisible(true);
  const auto player = effect->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  const Ref<engine::Node> node = effect;
  // Set before Play, so that the end of the animation finds its handler. It hides the holder and
  // switches the node off, as this animation does not loop.
  player->onComplete.Set(this, [&holder, node](const std::string&) {
    holder.SetVisible(false);
    if (node) node->SetActive(false);
  });
  player->Play("shengji_play", /*loop=*/false);
}

// Plays the effect twice at once: over the rank's item on the map, scaled to its width, and at the
// fixed holder. A rank that is not on the map gets the second alone.
void MainNobilityView::UpGradeEffect(const std::string& nid) {
  MusicUtils::PlaySound("hero_upgrade");
  if (const auto found = infos_.find(nid); found != infos_.end()) {
    const NobilityInfo& info = found->second;
    const Vector2 origin = UI->nobilityList.Position();
    UI->upgradeEffect2.SetPosition(
        {origin.x + info.x,
         origin.y + info.line * (kLineGap + kLineHeight) + info.item->Position().y});
    PlayUpgradeEffect(UI->upgradeEffect2, info.item->Width() / kEffectUnit);
  }
  PlayUpgradeEffect(UI->upgradeEffect, kFixedEffectScale);
}

void MainNobilityView::Handle() {
  Watch({DataType::USER, DataType::GOODSS, DataType::CITY}, &MainNobilityView::DataChange);
  UI->upgradeButton.onClick.Set(this, [this] {
    if (!upgradeFlag_) return;
    // Starts before the command is sent, so the player sees it without waiting for the server.
    UpGradeEffect(selected_);
    SendCommand(CommandType::UPGRADE_NOBILITY);
  });
  UI->giftRewardList.OnClickItem<UINobilityGiftItem>(this, &MainNobilityView::OnGiftTap);
  UI->giftButton.onClick.Set(this, [this] {
    if (GetCurrentView<MainNobilityView>().get() != this) return;
    auto& pop = toolkit::Create<UIBuffPop>(this);
    // Filled before the pop-up opens, with the same rows as the panel's list for the chosen rank.
    InitBuffList(selected_, pop.buffList);
    Popup(pop, UI->giftButton);
  });
}

}  // namespace torvane::kingdom

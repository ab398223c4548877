/*
 * Fills the event pages' header, its chest track, the chest pop-up and the store price button.
 * Init picks the header's page, then SetCommonEvent starts the countdown and _initChestProgress
 * lays out the chests, hands them the progress record and fills the bar. A chest turns that record
 * into one of three pages of its `state` controller, and both the count text and the tap handler
 * read the state back from there. A tap on a ready chest plays the opening and asks the server for
 * the award at once; a later InitData shows the outcome.
 */
#include "activity/event_top_content.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/color.h"
#include "rules/shop_util.h"
#include "rules/things.h"
#include "services/purchase_manager.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
// The layout's chests are reached by the names chest0 to chest4, so a larger value needs more of
// them there.
constexpr int kMaxChests = 5;
constexpr float kChestWidth = 82;
// Where a lone chest sits, and the bar's full length.
constexpr float kLoneChestX = 741;
constexpr float kBarLength = 824;
constexpr Color kDarkDescription = Color::Bytes(18, 13, 38);

}  // namespace

bool IsResource(std::string_view thingId) { return Config::ResourceHash().Contains(thingId); }

// 1200 of a resource is abbreviated behind a plus; 1200 of another thing reads "x1200" unless
// `abbreviateAll` is set.
std::string RewardCount(std::string_view thingId, int64_t number, bool abbreviateAll) {
  if (IsResource(thingId)) return GameUtils::FormatPlus(GameUtils::FormatNumber(number));
  return "x" + (abbreviateAll ? GameUtils::FormatNumber(number) : std::to_string(number));
}

// Counts of a repeated id are not added, unlike in UIChestRewardPop::Init: ids a, b, a with 1, 2,
// 3 give a 1 and b 2.
std::vector<std::pair<std::string, int>> RewardMap(std::string_view thingIds,
                                                   std::string_view numbers) {
  std::vector<std::pair<std::string, int>> things;
  for (auto& [id, count] : PairLists<int>(thingIds, numbers)) {
    if (id.empty()) continue;
    if (std::ranges::none_of(things, [&](const auto& seen) { return seen.first == id; })) {
      // The id is moved only here, after the search above has finished comparing it.
      things.emplace_back(std::move(id), count);
    }
  }
  return things;
}

void UIEventRewardCell::InitData(std::string id, const std::string& count, bool /*isResource*/) {
  thingId = std::move(id);
  Data().Set(kTid, thingId);
  icon.InitWithTid(thingId);
  SetText(count);
  ShowThingInfoOnTap(*this, thingId);
}

// The chests.

namespace {
constexpr const char* kRewardBox = "Vorles/RewardBox";
constexpr const char* kClosedClip = "baoxiang_bi_std";
// IsOpening and the handler in Open both compare the player's clip with this name to tell the
// opening from the closed loop.
constexpr const char* kOpeningClip = "baoxiang_kai_std";

Ref<engine::SkeletalPlayer> PlayerOf(const Ref<engine::Node>& node) {
  return node ? node->GetComponent<engine::SkeletalPlayer>() : nullptr;
}
}  // namespace

// A null node gives a null player, so the first test also guards the use of `wrapper` after it.
bool RewardBoxVorle::IsOpening() const {
  const auto player = PlayerOf(wrapper);
  return player && wrapper->IsActiveSelf() && player->Playing() == kOpeningClip;
}

// Every InitData calls this first. It hides a closed loop left from an earlier state, but lets an
// opening in progress play on over the refresh.
void RewardBoxVorle::Settle(toolkit::Widget& box) {
  const bool shown = IsOpening();
  if (wrapper) wrapper->SetActive(shown);
  box.SetVisible(!shown);
}

void RewardBoxVorle::Breathe(toolkit::Holder& holder, toolkit::Widget& box) {
  // `scale` and `position` are read only here, when the node is created; changing them later has
  // no effect on a node that exists.
  if (!wrapper) wrapper = VorleManager::AddVorle2UI(holder, kRewardBox, scale, position);
  const auto player = PlayerOf(wrapper);
  if (!player) return;
  wrapper->SetActive(true);
  box.SetVisible(false);
  // Drops the handler of an opening that this loop cuts short, so its `opened` does not run later.
  player->onComplete.Clear();
  player->SetToSetupPose();
  player->ClearTrack();
  player->Play(kClosedClip, /*loop=*/true);
}

// Relies on an earlier Breathe to have created the node. Without a node or a player it changes
// nothing and returns false, and the caller must then show the opened state itself.
bool RewardBoxVorle::Open(toolkit::Widget& box, Action opened) {
  const auto player = PlayerOf(wrapper);
  if (!player) return false;
  wrapper->SetActive(true);
  box.SetVisible(false);
  player->SetToSetupPose();
  player->ClearTrack();
  const Ref<engine::Node> node = wrapper;
  const Ref<toolkit::Widget> picture = &box;
  player->onComplete.Set(&*node, [node, picture, opened](const std::string& clip) {
    // Completions of other clips are ignored; only the end of the opening swaps the picture back
    // and reports.
    if (clip != kOpeningClip) return;
    if (node) node->SetActive(false);
    if (picture) picture->SetVisible(true);
    opened();
  });
  // Played after the handler is set, so that the end of the clip finds it in place.
  player->Play(kOpeningClip);
  return true;
}

// The days are compared as text, so `recordDay` must be written just as TodayUTC writes it.
bool IsCurrentRecord(const std::string& recordDay) {
  return recordDay.empty() || recordDay == GameUtils::TodayUTC();
}

void UIRewardChest::InitData(int64_t instance, std::string_view event, int index,
                             const Ptr<proto::UserTargetChest>& record) {
  phase = index;
  eventId = instance;
  eid = std::string(event);
  userTargetChest = record;
  // Yesterday's progress counts as zero, as does a missing record, so a daily track starts again
  // without waiting for a new record.
  userFinishNumber = record && IsCurrentRecord(record->recordDay) ? record->finishNumber : 0;
  const auto rows = Config::EventTargetChestAwardHashList()[eid];
  thisPhaseAward = index >= 0 && index < static_cast<int>(rows.size()) ? rows[index] : nullptr;
  const int target = thisPhaseAward ? thisPhaseAward->FinishNumber : 0;
  // Must come before the state is chosen: it hides the animation, and the claimable branch below
  // turns it on again through Breathe.
  wrapper.Settle(box);
  if (isClaimed()) {
    // While the lid still flies the page is left alone; the callback given to Open selects
    // "claimed" when the clip ends.
    if (!wrapper.IsOpening()) state.Select("claimed");
  } else if (userFinishNumber < target) {
    state.Select("unFinish");
  } else {
    state.Select("claimAvailable");
    wrapper.Breathe(claimHolder, box);
  }
  // Last of the display steps, because ShowCount reads the state chosen above.
  ShowCount(target);
  onClick.Set(this, &UIRewardChest::OnTap);
}

// `awards` lists the opened chests by index, and "0,2" means that chests 0 and 2 are taken. Whole
// entries are compared, so chest 1 is not found in "10". A record of another day claims nothing.
bool UIRewardChest::isClaimed() const {
  if (!userTargetChest || !IsCurrentRecord(userTargetChest->recordDay)) return false;
  return std::ranges::count(CommaList(userTargetChest->awards), std::to_string(phase)) > 0;
}

void UIRewardChest::OnTap() {
  if (state.Is("claimed")) {
    return PlainTips(LocaleText(LocaleKey::Common_rewardClaimed), TIPSICON::NORMAL);
  }
  if (state.Is("unFinish")) {
    if (!thisPhaseAward) return;
    auto& pop = UIChestRewardPop::CreateInstance(this);
    pop.Init(*thisPhaseAward, RewardText());
    PopupV(pop, box);
    return;
  }
  // Shown open once the lid has flown (at once without the animation); the next refresh tells
  // what the server made of it.
  if (!wrapper.Open(box, {this, [this] { state.Select("claimed"); }})) state.Select("claimed");
  // The index sent here is the one that isClaimed looks for in the record's `awards`.
  SendCommand(CommandType::GET_TARGET_CHEST_AWARD,
              {{kEid, eid}, {kEventId, eventId}, {kAwardIndex, phase}});
}

// The placement has to be set before the first Breathe, which creates the animation with it.
UITargetChest::UITargetChest(const toolkit::Blueprint& blueprint) : UIRewardChest(blueprint) {
  wrapper.scale = Vector3(107);
  wrapper.position = Vector3(41, -39, 1000);
}

// A reached chest shows its target on both sides, not the real count: with 70 done of 50 it reads
// 50 of 50.
void UITargetChest::ShowCount(int target) {
  const std::string needed = std::to_string(target);
  if (!state.Is("unFinish")) return processLabel.SetText(UIUitls::OfLimit(needed, needed));
  // The count so far is the red one, in Arabic too, where it stands second as in the rows below.
  const std::string done = "[color=#df2500]" + std::to_string(userFinishNumber) + "[/color]";
  processLabel.SetText(UIUitls::OfLimit(done, needed));
}

UITargetChest& UITargetChestProgress::Chest(int index) const {
  return Child("chest" + std::to_string(index)).operator UITargetChest&();
}

// The header.

UIEventTopContent& UIEventTopContent::CreateInstance(Object* owner) {
  return toolkit::Create<UIEventTopContent>(owner);
}

// `eid` must have a row in the event table, which is read without a test. Both ids are stored
// first because the countdown and the chests look up their data by them. A "chestProgress" page
// without chest rows falls back to the description.
void UIEventTopContent::Init(std::string_view eventEid, int64_t id, std::string_view styleType) {
  isGuonei.Select("false");
  eid = std::string(eventEid);
  eventId = id;
  const auto row = Config::EventHash()[eid];
  backImg.SetIcon(UIUitls::LoadJpg("activity/inside", row->InnerImage));
  titleLabel.SetText(Format(kTitleFormat, row->Title));
  chestList = {};
  std::string page(styleType);
  if (page == "chestProgress") {
    chestList = Config::EventTargetChestAwardHashList()[eid].Array;
    if (chestList.empty()) page = "description";
  }
  // Selected before the chests are laid out, as _initChestProgress returns at once on any other
  // page.
  style.Select(page);
  if (!chestList.empty()) {
    _initChestProgress();
  } else {
    if (row->DescriptionColor == "black") {
      descLabel.SetColor(kDarkDescription);
    } else {
      descLabel.SetColor(Color::Rgb(0xffffff));
    }
    // The table holds a line break as a backslash and an n, two characters that become one real
    // break here.
    descLabel.SetText(ReplaceAll(row->Description, "\\n", "\n"));
  }
  resetTimeGp.SetVisible(!row->DailyReset.empty());
  timeGp.SetVisible(false);
  // Without an instance id there is nothing to look up, and the time stays hidden.
  if (eventId > 0) SetCommonEvent(nullptr);
  TimeProgress();
  buyPackButton.onClick.Set(this, &UIEventTopContent::BuyPack);
}

// An instance that cannot be found stops the countdown and hides the time, but `commonEvt` keeps
// the last one found.
void UIEventTopContent::SetCommonEvent(Ptr<proto::CommonEvent> instance) {
  if (!instance) instance = Data::GetCommonEventById(eventId, eid);
  if (!instance) {
    countdown.endTime = 0;
    timeGp.SetVisible(false);
    return;
  }
  commonEvt = instance;
  if (countdown.Set(*instance, timeLabel)) timeGp.SetVisible(true);
}

void UIEventTopContent::TimeProgress() { countdown.Tick(timeLabel); }

void UIEventTopContent::SetChestsState() { _initChestProgress(); }

void UIEventTopContent::_initChestProgress() {
  if (!style.Is("chestProgress")) return;
  chestProgress.SetVisible(true);
  const auto record = Data::GetTargetChestById(eventId, eid);
  // The same day rule as in the chests' own InitData, so that the bar and the chests agree.
  const int finished = record && IsCurrentRecord(record->recordDay) ? record->finishNumber : 0;
  const int n = static_cast<int>(chestList.size());
  const float width = chestProgress.Width();
  const float start = n > 1 ? 1 : kLoneChestX;
  // The 2 leaves one unit free at each end. With a width of 824 and five chests the gap is (824 -
  // 410 - 2) / 4 = 103, which puts them at 1, 186, 371, 556 and 741; the last place is also the
  // lone chest's.
  const float gap = (width - kChestWidth * n - 2) / std::max(1, n - 1);
  const int shown = std::min(n, kMaxChests);
  float fill = 0;
  bool met = false;
  for (int i = 0; i < shown; ++i) {
    UITargetChest& chest = chestProgress.Chest(i);
    chest.SetVisible(true);
    const float x = start + (gap + kChestWidth) * i;
    // The bar fills from the right in a right-to-left language, and the chests follow it.
    chest.SetX(chest.IsMirrored() ? width - x - chest.Width() : x);
    chest.InitData(eventId, eid, i, record);
    const int target = chestList[i]->FinishNumber;
    // The first chest not yet passed decides the fill. The loop still runs on, since the later
    // chests need their place and state.
    if (met || target < finished) continue;
    met = true;
    // Reaching the last target exactly fills the whole bar; the formula below would stop at that
    // chest's centre, 782 of 824 in the example above.
    if (target == finished && i == shown - 1) {
      fill = kBarLength;
      continue;
    }
    // Progress is spread evenly between two targets. With targets 10 and 20, 15 done and the
    // places above, the second chest's centre is 227 and the step 185, so the fill is 227 - 185 *
    // 5 / 10 = 134.5, halfway between the centres. The lower bound of 1 avoids a division by zero
    // for equal targets.
    const int previous = i == 0 ? 0 : chestList[i - 1]->FinishNumber;
    const float w = chest.Width();
    const float d = i == 0 ? w / 2 : gap + w;
    // From the previous chest's centre, or the first chest's left edge, to this one's centre.
    fill = x + w / 2 -
           d * static_cast<float>(target - finished) /
               static_cast<float>(std::max(1, target - previous));
  }
  // Hides the chests that an event with a longer track may have shown before.
  for (int i = shown; i < kMaxChests; ++i) chestProgress.Chest(i).SetVisible(false);
  // No chest met means that every shown target is below the count.
  if (!met) fill = kBarLength;
  chestProgress.pbBar.SetFillAmount(fill / kBarLength);
}

void UIEventTopContent::SetPackPurchase(bool purchased) {
  buyPackButton.SetVisible(true);
  packPurchased.Select(purchased);
}

void UIEventTopContent::BuyPack() {
  // The castle fund's first pack on offer; nothing opens while there is none.
  const std::string key = ShopUtil::AnyPurchaseKeyInSale(Config::PurchaseGroupIds().CastleFundId);
  if (!key.empty()) OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});
}

// The chest's pop-up.

void UIChestRewardItem::InitData(const std::string& thingId, int number) {
  thingIcon.GetChild("icon").As<UIThingIcon>().InitWithTid(thingId);
  ShowThingInfoOnTap(thingIcon, thingId);
  thingName.SetText(UICommon::GetThingName(thingId, true));
  numberLabel.SetText(GameUtils::FormatNumber(number));
}

UIChestRewardPop& UIChestRewardPop::CreateInstance(Object* owner) {
  return toolkit::Create<UIChestRewardPop>(owner);
}

UIChestRewardPop& UIChestRewardPop::Init(const config::EventTargetChestAward& chest,
                                         LocaleKey localeKey) {
  descLabel.SetText(LocaleText(localeKey, chest.FinishNumber));
  std::vector<std::pair<std::string, int>> things;
  for (const auto& row : Config::TreasurePackHashList()[chest.AwardPack]) {
    if (row->ThingId.empty()) continue;
    // A linear search keeps the order of the pack: rows a 2, b 1, a 3 show a 5, then b 1.
    const auto same = std::ranges::find(things, row->ThingId, &std::pair<std::string, int>::first);
    if (same != things.end()) {
      same->second += row->Number;
    } else {
      things.emplace_back(row->ThingId, row->Number);
    }
  }
  Show(std::move(things));
  return *this;
}

UIChestRewardPop& UIChestRewardPop::InitThings(const config::Rows<config::TreasurePack>& rows,
                                               std::string titleDesc) {
  descLabel.SetText(std::move(titleDesc));
  std::vector<std::pair<std::string, int>> things;
  // Rows are listed as they stand: repeats stay separate and empty ids are not skipped, unlike in
  // Init.
  for (const auto& row : rows) things.emplace_back(row->ThingId, row->Number);
  Show(std::move(things));
  return *this;
}

UIChestRewardPop& UIChestRewardPop::InitThings(int number,
                                               const std::vector<proto::ThingInfo>& infos,
                                               std::string titleDesc) {
  // `number` is used only for the default title; a given `titleDesc` replaces it whole.
  descLabel.SetText(titleDesc.empty() ? CountText(LocaleKey::TargetActivity_chestReward, number)
                                      : std::move(titleDesc));
  std::vector<std::pair<std::string, int>> things;
  for (const auto& info : infos) things.emplace_back(info.tid, info.number);
  Show(std::move(things));
  return *this;
}

void UIChestRewardPop::Show(std::vector<std::pair<std::string, int>> things) {
  rewardList.Show<UIChestRewardItem>(
      this, std::move(things),
      [](UIChestRewardItem& item, const auto& thing) { item.InitData(thing.first, thing.second); });
}

void EventAwardData::AddThingInfo(std::string thingId, int number) {
  awardList.push_back(proto::ThingInfo{.tid = std::move(thingId), .number = number});
}

// A price of the store, as the shop writes it: the currency before the first digit, the amount
// from it on, and whether the player's purchase tokens would pay it.
void ShowPrice(UIButtonShopBuy& button, const config::Purchase& pack) {
  const std::string all = PurchaseManager::GetPriceStr(&pack);
  const auto digit = std::ranges::find_if(all, [](char c) { return c >= '0' && c <= '9'; });
  const bool blank = all.size() < 2 || all.find_first_not_of(" \t\r\n") == std::string::npos;
  // A price that starts with its digits, such as "4.99 USD", has no currency to split off and
  // leaves both texts empty. The return also skips the token part below.
  if (blank || digit == all.end() || digit == all.begin()) {
    button.sybol.SetText("");
    button.label.SetText("");
    return;
  }
  // A byte offset: "$4.99" splits at 1 into "$" and "4.99". In UTF-8 a digit is never part of a
  // longer character, so a currency sign of several bytes stays whole.
  const auto symbol = static_cast<size_t>(digit - all.begin());
  button.sybol.SetText(all.substr(0, symbol));
  button.label.SetText(all.substr(symbol));
  const std::string& token = Config::GoodsIds().PurchaseTokenId;
  const int tokens = UICommon::GetGoodsOwnCount(token);
  const int price = ShopUtil::TokenPrice(pack);
  // Owning exactly the price is enough. The pages are named by the texts "true" and "false".
  button.isPass.Select(price <= tokens ? "true" : "false");
  button.officon.InitWithTid(token);
  // The whole tokens that the payment takes, not the dollars: a $0.99 pack takes one.
  button.offnum.SetText("x" + ToText(price));
}

}  // namespace torvane::activity

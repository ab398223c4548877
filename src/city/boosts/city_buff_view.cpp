/*
 * Shows the boosts of the city, the goods that start one, and the war fury. The list flows from
 * CityBuffView, which picks the categories, through UICityBuffItem, which collects the BoostData
 * of one category, to UICityBuffSubItem, which draws one entry and counts it down. A tick takes
 * the same path down, and a true comes back up when a kingdom boost has run out, which rebuilds
 * the list. The goods window uses GetBoostDataById to name a boost that already runs. The fury
 * window works apart from these, from buff records and a table of durations.
 */
#include "city/boosts/city_buff_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "city/param_keys.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/arena_records.h"
#include "rules/bag_common.h"
#include "rules/city_boosts.h"
#include "toolkit/text/markup.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/cells.h"
#include "ui/widgets/icon.h"

namespace torvane::city {
namespace {

// A description runs on into its value ("Raises food production: 25%"), so its own full stop goes.
std::string WithoutFullStop(std::string text) {
  // Covers the Latin, the ideographic and the Arabic full stop. The latter two take several bytes
  // in UTF-8, so the cut goes by the stop's size. Only one stop is removed: "Wait..." becomes
  // "Wait..".
  for (const std::string_view stop : {".", "\u3002", "\u06d4"}) {
    if (text.ends_with(stop)) return text.substr(0, text.size() - stop.size());
  }
  return text;
}

using BuffType = proto::UserBuffTemporary::BuffType;

constexpr float kTitleLabelFont = 18, kTitleValueFont = 20;
// Heights of the area behind the fury's rates; ShowRates takes the larger one only when all three
// rates are shown.
constexpr float kOneLineArea = 29, kThreeLineArea = 60;

// The end itself no longer counts as running, and an endTime of 0, which stands for no boost,
// gives false.
bool Running(int32_t endTime) { return GameUtils::NowUTC() < endTime; }

BoostData MakeBoostData(const std::string& categoryId, const config::CityBoost& row) {
  BoostData data{.boostCateId = categoryId,
                 .boostId = row.Buff,
                 .name = row.Title,
                 .desc = row.Description,
                 .icon = row.Icon,
                 .isBuff = row.IsBuff != 0};
  if (row.Buff == Config::CityBoostIds().KingdomClashId &&
      Data::City()->kingdom == Config::Constants().WorldBattleKingdom) {
    data.name = LocaleText(LocaleKey::CityBuff_worldBattleTime);
  }
  if (data.isBuff) {
    // The buff's own title and description win over the boost row's, but if the buff table lacks
    // the id, the texts set above stay.
    if (const auto buff = Config::UserBuffHash().Find(row.Buff)) {
      data.name = buff->Title;
      data.desc = buff->Description;
    }
  }
  const TimePair time = BuffTime(row.Buff);
  data.startTime = time.startTime;
  data.endTime = time.endTime;
  data.value = time.effectValue;
  return data;
}

Ptr<proto::KingdomBuff> KingdomTitleBuff() {
  const std::string& kingdom = Data::User()->kingdom;
  for (const auto& buff : Data::KingdomBuffs()) {
    // A kingdom's buffs are not all titles, since temple decrees are found among them too, so the
    // hashId must also be a known title.
    if (buff->kingdom == kingdom && Config::KingdomTitleHash().Contains(buff->hashId)) return buff;
  }
  return nullptr;
}

// Joins two parallel lists from a config row, ids and values, into one entry per pair; the values
// stay text until a label is drawn.
std::vector<BuffData> TitleBuffs(const std::string& buffs, const std::string& values) {
  std::vector<BuffData> list;
  for (const auto& [buffId, value] : PairLists<std::string>(buffs, values)) {
    list.push_back({buffId, Config::UserBuffHash()[buffId]->Title, value});
  }
  return list;
}

}  // namespace

// The list.

bool CityBuffView::_isSpecialBuff(const std::string& boostId) {
  const auto& ids = Config::CityBoostIds();
  // These boosts are listed only while they are active; every other boost stays in the list even
  // when it does not run, so that its goods can be reached.
  return Config::TempleDecreeHash().Contains(boostId) || boostId == ids.ResourceProtectId ||
         boostId == ids.MaintainProtectId || boostId == ids.VassalBuffId ||
         boostId == ids.KingdomClashId || boostId == ids.KingdomTitleId;
}

bool CityBuffView::_isSpecialBuffActived(const std::string& boostId) {
  const auto& ids = Config::CityBoostIds();
  const auto city = Data::City();
  if (Config::TempleDecreeHash().Contains(boostId)) {
    const auto buff = Data::KingdomBuffByTypeId(Data::User()->kingdom, boostId);
    return buff && Running(buff->endTime);
  }
  if (boostId == ids.ResourceProtectId) return Running(city->resourceProtectEndTime);
  if (boostId == ids.MaintainProtectId) return Running(city->maintainProtectEndTime);
  // Titles are not checked against an end time here: holding one is enough to count as active. The
  // other special boosts count only until their end time.
  if (boostId == ids.VassalBuffId) return !Data::UserVassalTitles().empty();
  if (boostId == ids.KingdomClashId) return Running(city->fightEndTime);
  if (boostId == ids.KingdomTitleId) return static_cast<bool>(KingdomTitleBuff());
  // An ordinary boost also ends up here, even a running one, so callers ask _isSpecialBuff first
  // and treat false as an answer about special boosts only.
  return false;
}

BoostClass CityBuffView::WhichBuff(const std::string& boostId) {
  const auto& ids = Config::CityBoostIds();
  // Both titles are special boosts as well, so they must be picked out before _isSpecialBuff would
  // class them as KINGDOM.
  if (boostId == ids.VassalBuffId) return BoostClass::VASSAL_TITLE;
  if (boostId == ids.KingdomTitleId) return BoostClass::KINGDOM_TITLE;
  return _isSpecialBuff(boostId) ? BoostClass::KINGDOM : BoostClass::GOODS;
}

std::vector<BoostData> CityBuffView::GetBoostDataByType(const std::string& categoryId) {
  std::vector<BoostData> list;
  for (const auto& row : Config::CityBoostHashList()[categoryId]) {
    if (_isSpecialBuff(row->Buff) && !_isSpecialBuffActived(row->Buff)) continue;
    // One config row stands for all vassal titles: a player who holds two gets two entries, alike
    // but for hashId, which later selects the title's icon, name and buffs.
    if (row->Buff == Config::CityBoostIds().VassalBuffId) {
      for (const auto& title : Data::UserVassalTitles()) {
        BoostData data = MakeBoostData(categoryId, *row);
        data.hashId = title->tid;
        list.push_back(std::move(data));
      }
      continue;
    }
    list.push_back(MakeBoostData(categoryId, *row));
  }
  return list;
}

std::optional<std::vector<BuffData>> CityBuffView::_getVassalTitleBuffs(const std::string& tid) {
  const auto titles = Data::UserVassalTitles();
  // The config knows every title, so this check is what limits the answer to titles the player
  // holds; nullopt means not held, while an empty list means a title without buffs.
  if (std::ranges::none_of(titles, [&](const auto& title) { return title->tid == tid; })) {
    return std::nullopt;
  }
  const auto row = Config::VassalTitleHash()[tid];
  return TitleBuffs(row->Buffs, row->BuffValues);
}

std::optional<std::vector<BuffData>> CityBuffView::_getKingdomTitleBuffs() {
  const auto buff = KingdomTitleBuff();
  if (!buff) return std::nullopt;
  const auto row = Config::KingdomTitleHash()[buff->hashId];
  return TitleBuffs(row->Buffs, row->BuffValues);
}

void CityBuffView::SetData() {
  // Set before _refreshBuffData gives the list its count. Rows look up their category by index in
  // boostCategoryKeyList_, so the keys and the count must change together.
  UI->buffList.SetRenderer<UICityBuffItem>(this, [this](int index, UICityBuffItem& item) {
    item.InitBoostType(boostCategoryKeyList_.at(index));
  });
  _refreshBuffData();
}

void CityBuffView::_refreshBuffData() {
  LogDebug("The city's boosts are shown again");
  boostCategoryKeyList_.clear();
  auto categories = Config::CityBoostCategoryHash().Values();
  std::ranges::stable_sort(categories, [](const auto& a, const auto& b) {
    // Categories with the lower IsNormalCategory come first, and Id decides within each group: (0,
    // "b") stands before (1, "a").
    return std::tie(a->IsNormalCategory, a->Id) < std::tie(b->IsNormalCategory, b->Id);
  });
  for (const auto& category : categories) {
    const auto& rows = Config::CityBoostHashList()[category->Id];
    // The same test as in GetBoostDataByType, so a category is listed only if it would have at
    // least one entry; one without rows is left out too.
    if (std::ranges::any_of(rows, [](const auto& row) {
          return !_isSpecialBuff(row->Buff) || _isSpecialBuffActived(row->Buff);
        })) {
      boostCategoryKeyList_.push_back(category->Id);
    }
  }
  UI->buffList.SetNumItems(boostCategoryKeyList_.size());
}

std::optional<BoostData> CityBuffView::GetBoostDataById(const std::string& categoryId,
                                                        const std::string& boostId) {
  // A category with IsOnly set lets any of its running boosts match. If boost A runs there and B
  // is asked for, A is returned, because starting B concerns A; in other categories only B itself
  // matches.
  const bool unique = Config::CityBoostCategoryHash()[categoryId]->IsOnly > 0;
  for (const auto& category : Config::CityBoostCategoryHash()) {
    for (const BoostData& data : GetBoostDataByType(category->Id)) {
      if (!Running(data.endTime)) continue;
      if (data.boostId == boostId || (data.boostCateId == categoryId && unique)) return data;
    }
  }
  return std::nullopt;
}

std::vector<DataType> CityBuffView::DataInterests() const {
  return {DataType::USER_BUFF_TEMPORARYS, DataType::CITY, DataType::KINGDOM_BUFFS,
          DataType::USER_VASSAL_TITLES};
}

// At once, so that a goods window asking about a running boost sees the new one.
void CityBuffView::TimeProgress() {
  bool ranOut = false;
  // The |= calls TimeProgress on every row even after one has returned true; a short-circuiting ||
  // would leave the later countdowns standing still. The rebuild waits until the loop is over, as
  // it changes the rows being walked.
  for (UICityBuffItem* item : UI->buffList.Rows<UICityBuffItem>()) ranOut |= item->TimeProgress();
  if (ranOut) _refreshBuffData();
}

void CityBuffView::OnOpen() {
  IView::OnOpen();
  // PointTo searches rows that are already in the list, so it comes after the base class has
  // opened the window; without a match it does nothing.
  if (const std::string buff = ReadArgs<Args>().buff; !buff.empty()) PointTo(buff);
}

void CityBuffView::PointTo(const std::string& buff) {
  for (UICityBuffItem* item : UI->buffList.Rows<UICityBuffItem>()) {
    // FindPointTarget has already scrolled the inner list to the entry; the outer list is then
    // scrolled to the category, and the finger is placed last.
    const auto line = item->FindPointTarget(buff);
    if (!line) continue;
    UI->buffList.GetScrollPane().ScrollToView(*item, /*animated=*/true);
    Finger(*line, Direct::CENTER);
    return;
  }
}

// A category.

void UICityBuffItem::InitBoostType(const std::string& boostType) {
  boostCateId = boostType;
  const auto category = Config::CityBoostCategoryHash()[boostType];
  catTxt.SetText(category->Title);
  uniqueTxt.SetVisible(category->IsOnly > 0);
  // Kept in a member because the renderer reads it by index whenever a line is drawn, after this
  // method has returned.
  dataList = CityBuffView::GetBoostDataByType(boostType);
  buffList.SetRenderer<UICityBuffSubItem>(
      this, [this](int index, UICityBuffSubItem& line) { line.Init(dataList.at(index)); });
  buffList.OnClickItem<UICityBuffSubItem>(this, [](int, UICityBuffSubItem& line) {
    const BoostData& data = line.boostData;
    const auto& ids = Config::CityBoostIds();
    // Fury is not named in _isSpecialBuff, so it must be caught before the last branch, which
    // would open the goods list for it. Special boosts other than the maintenance protection fall
    // through, and a tap on them does nothing.
    if (data.boostId == ids.FuryId) {
      OpenWindow(ViewId::FuryBuffView, {{kTitle, data.name}});
    } else if (data.boostId == ids.MaintainProtectId) {
      OpenWindow(ViewId::MaintainBuffView);
    } else if (!CityBuffView::_isSpecialBuff(data.boostId)) {
      OpenWindow(
          ViewId::BuffGoodsListView,
          {{kBuffCateId, data.boostCateId}, {kBuffId, data.boostId}, {kDescription, data.desc}});
    }
  });
  buffList.SetNumItems(dataList.size());
}

Ref<UICityBuffSubItem> UICityBuffItem::FindPointTarget(const std::string& buff) {
  for (UICityBuffSubItem* line : buffList.Rows<UICityBuffSubItem>()) {
    if (line->boostData.boostId != buff) continue;
    buffList.GetScrollPane().ScrollToView(*line);
    return line;
  }
  return nullptr;
}

bool UICityBuffItem::TimeProgress() {
  bool ranOut = false;
  for (UICityBuffSubItem* line : buffList.Rows<UICityBuffSubItem>()) {
    // An entry sets its endTime to 0 when it runs out, so this test skips both boosts that never
    // ran and those already reported, and each end is reported once.
    if (line->boostData.endTime > 0) ranOut |= line->TimeProgress();
  }
  return ranOut;
}

// A boost.

void UICityBuffSubItem::Init(const BoostData& data) {
  boostData = data;
  whichBuff = CityBuffView::WhichBuff(data.boostId);
  // Indexed by the value of BoostClass, so the pages must stay in the order of its enumerators.
  static constexpr const char* kPages[] = {"goods", "kingdom", "vassal_title", "kingdom_title"};
  itemState.Select(kPages[static_cast<int>(whichBuff)]);
  if (whichBuff == BoostClass::VASSAL_TITLE || whichBuff == BoostClass::KINGDOM_TITLE) {
    // Titles return here and use none of the countdown, description or button set up below.
    return SetVassalOrKingodmTitle();
  }
  buffIcon.InitWithCityBoost(data.icon);
  const bool running = Running(data.endTime);
  isInEffect.Select(running);
  // The value joins the name only while the boost runs: "Harvest" with "25%" reads "Harvest
  // (25%)", and just "Harvest" otherwise.
  buffName.SetText(running && !data.value.empty() ? data.name + " (" + data.value + ")"
                                                  : data.name);
  buffDesc.SetText(data.value.empty()
                       ? data.desc
                       : WithoutFullStop(data.desc) + ": " + toolkit::Markup::Good(data.value));
  const auto& ids = Config::CityBoostIds();
  // The maintenance protection is of class KINGDOM too, so it is tested first; otherwise it would
  // get "none" although a tap opens its window.
  buttonState.Select(data.boostId == ids.FuryId || data.boostId == ids.MaintainProtectId ? "info"
                     : whichBuff == BoostClass::KINGDOM                                  ? "none"
                                                                                         : "go");
  // Fills in the time left at once instead of at the next tick. For a boost that does not run, it
  // also replaces the description set above with the plain one, without the value.
  TimeProgress();
}

bool UICityBuffSubItem::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (now < boostData.endTime) {
    isInEffect.Select(true);
    UIUitls::SetTimeLeft(timePb, timeValue, boostData.endTime - now,
                         int64_t{boostData.endTime} - boostData.startTime);
    return false;
  }
  boostData.endTime = 0;
  isInEffect.Select(false);
  buffDesc.SetText(boostData.desc);
  // Only kingdom boosts leave the list when they end; an ordinary one stays, shown as not in
  // effect, and needs no rebuild.
  return whichBuff == BoostClass::KINGDOM;
}

void UICityBuffSubItem::SetVassalOrKingodmTitle() {
  std::optional<std::vector<BuffData>> buffs;
  if (whichBuff == BoostClass::KINGDOM_TITLE) {
    kingdomIcon.SetIcon(UICommon::GetKingdomIconUrl(Data::User()->kingdom, false));
    for (const auto& buff : Data::KingdomBuffs()) {
      if (buff->kingdom != Data::User()->kingdom) continue;
      // The same test in the same order as KingdomTitleBuff, so the icon and name belong to the
      // title whose buffs are read below. If none matches, the buff list is empty.
      if (const auto title = Config::KingdomTitleHash().Find(buff->hashId)) {
        vassalTitleIcon.InitWithKingdomTitle(title->Id);
        officerName.SetText(title->Name);
        break;
      }
    }
    buffs = CityBuffView::_getKingdomTitleBuffs();
  } else {
    vassalTitleIcon.InitWithVassal(boostData.hashId);
    playerIcon.InitSelf();
    officerName.SetText(Config::VassalTitleHash()[boostData.hashId]->Name);
    buffs = CityBuffView::_getVassalTitleBuffs(boostData.hashId);
  }
  // Stored in the member because the renderer outlives this call; a title that is no longer held
  // gives an empty list.
  titleBuffs_ = buffs.value_or(std::vector<BuffData>{});
  buffList.SetRenderer<UICommonAttrLabel>(this, [this](int index, UICommonAttrLabel& label) {
    label.SetLabelFontSize(kTitleLabelFont);
    label.SetValueLabelFontSize(kTitleValueFont);
    const BuffData& buff = titleBuffs_.at(index);
    // A value that cannot be read as a number is shown as 0.
    label.InitWithAttr(buff.buffId, ParseFloat(buff.value).value_or(0));
  });
  buffList.SetNumItems(titleBuffs_.size());
}

// The goods of a boost.

void BuffGoodsListView::BeforeData() {
  args_ = ReadArgs<Args>();
  UI->type.Select(args_.type);
}

void BuffGoodsListView::SetData() {
  // The controller's page, set from the type argument, decides which goods are shown. What remains
  // after the two tests is the dragon's list, which holds owned goods only, highest OrderNum
  // first.
  if (UI->type.Is("cityBoost")) return CityBoostGoods();
  if (UI->type.Is("arenaBoost")) {
    buffCateId_ = args_.boostId;
    UI->buffDesc.SetText(Config::ColosseumBoostHash()[buffCateId_]->Description);
    const int count = static_cast<int>(Config::ColosseumBoostBuffHashList()[buffCateId_].size());
    UI->goodsList.SetRenderer<UICommonGoodsItem>(this, [this](int index, UICommonGoodsItem& cell) {
      cell.InitArenaBoost(buffCateId_, index);
    });
    UI->goodsList.SetNumItems(count);
    return UI->empty.Select(count == 0);
  }
  std::vector<std::string> dragonGoods;
  auto goods = Config::GoodsHash().Values();
  std::ranges::stable_sort(goods, std::greater{}, [](const auto& row) { return row->OrderNum; });
  for (const auto& row : goods) {
    if (row->IndirectUseType == "huntingDragon" && BagCommon::GoodsIsOwned(row->Id)) {
      dragonGoods.push_back(row->Id);
    }
  }
  UI->goodsList.Show<UICommonGoodsItem>(
      this, dragonGoods,
      [](UICommonGoodsItem& cell, const std::string& gid) { cell.InitDragon(gid); });
  UI->empty.Select(dragonGoods.empty());
}

void BuffGoodsListView::CityBoostGoods() {
  buffCateId_ = args_.buffCateId;
  buffId_ = args_.buffId;
  UI->buffDesc.SetText(args_.description);
  const auto& ids = Config::CityBoostIds();
  std::vector<Ptr<const config::Goods>> candidates;
  for (const auto& goods : Config::GoodsHash()) {
    // Protection and anti-scouting goods are known by their indirect use alone; for any other
    // boost the goods must be of direct use "buff" and carry that buff's id.
    const bool fits = buffId_ == ids.ProtectId ? goods->IndirectUseType == "protect"
                      : buffId_ == ids.AntiScoutId
                          ? goods->IndirectUseType == "antiScout"
                          : goods->DirectUseType == "buff" && goods->EffectHash == buffId_;
    if (fits) candidates.push_back(goods);
  }
  std::ranges::stable_sort(candidates, [](const auto& a, const auto& b) {
    const bool ownsA = BagCommon::GoodsIsOwned(a->Id), ownsB = BagCommon::GoodsIsOwned(b->Id);
    // Ownership outweighs the order number: owned goods with OrderNum 1 stand before goods with 9
    // that are not owned. Within each group the higher number leads.
    return ownsA != ownsB ? ownsA : a->OrderNum > b->OrderNum;
  });
  goodsDataDict_ = {};
  for (const auto& goods : candidates) {
    if (BagCommon::GoodsIsOwned(goods->Id)) {
      // The number tells what the key is: 1 for the id of owned goods, 0 for a shop id. Goods that
      // are owned get no shop entry, and goods neither owned nor on sale add nothing.
      goodsDataDict_.insert_or_assign(goods->Id, 1);
      continue;
    }
    const auto sids = BagCommon::GoodsSellingSidsInOrder(goods->Id);
    for (const std::string& sid : sids) goodsDataDict_.insert_or_assign(sid, 0);
  }
  idKeysList_.clear();
  for (const auto& [key, owned] : goodsDataDict_) idKeysList_.push_back(key);
  UI->goodsList.SetRenderer<UICommonGoodsItem>(this, [this](int index, UICommonGoodsItem& cell) {
    const std::string& key = idKeysList_.at(index);
    goodsDataDict_.at(key) == 1 ? cell.InitWithGoods(key) : cell.InitWithShop(key);
  });
  UI->goodsList.SetNumItems(idKeysList_.size());
  UI->empty.Select(idKeysList_.empty());
}

std::string BuffGoodsListView::CheckBuffIsProcess() {
  // An empty string means there is nothing to confirm. That is also the answer while the boost
  // window is closed, whatever is running.
  if (!GetOpenedView(ViewId::CityBuffView)) return "";
  const auto running = CityBuffView::GetBoostDataById(buffCateId_, buffId_);
  return running ? LocaleText(LocaleKey::CityBuff_useGoodsConfirm, running->name) : "";
}

std::string BuffGoodsListView::CheckArenaBoostIsProcess() {
  for (const auto& boost : Data::ColosseumBoosts()) {
    // Any running arena boost counts, not just the one whose goods are shown, and the first one
    // found is named.
    if (Running(boost->endTime)) {
      return LocaleText(LocaleKey::CityBuff_useGoodsConfirm,
                        Config::ColosseumBoostHash()[boost->bid]->Title);
    }
  }
  return "";
}

// The war fury.

void FuryBuffView::BeforeData() {
  UI->titleText.SetText(ReadArgs<Args>().title);
  const auto& rows = Config::FuryLastTimeList();
  if (rows.size() > 0) {
    // The label's own text is the template, and the first row's lowest castle level is put into
    // it.
    UI->descTxt.SetText(Format(UI->descTxt.GetText(), rows[0]->MinCastleLevel));
  }
  UI->lastTimeList.SetRenderer<UIFuryTimeItem>(this, [](int index, UIFuryTimeItem& item) {
    const auto row = Config::FuryLastTimeList()[index];
    // Levels 10 to 15 read "10~15"; a row whose two levels are equal, such as 30 and 30, shows
    // just the one.
    if (row->MinCastleLevel < row->MaxCastleLevel) {
      const std::string low = std::to_string(row->MinCastleLevel);
      const std::string high = std::to_string(row->MaxCastleLevel);
      // Read from the right, a range starts at its right end.
      item.levelTxt.SetText(IsZhongdong() ? high + "~" + low : low + "~" + high);
    } else {
      item.levelTxt.SetText(GameUtils::FormatThousandNumber(row->MaxCastleLevel));
    }
    item.timeTxt.SetText(GameUtils::FormatTimeStr(row->LastTime));
  });
  UI->lastTimeList.SetNumItems(rows.size());
  const auto& ids = Config::BuffIds();
  // SetData relies on this order, writing attack, defence and health by index 0, 1 and 2.
  buffIdArr_ = {ids.ArmyATKRateId, ids.ArmyDEFRateId, ids.ArmyHPRateId};
  buffTfArr_ = {&UI->firstBuffLabel, &UI->secondBuffLabel, &UI->thirdBuffLabel};
}

void FuryBuffView::SetData() {
  endTime_ = 0;
  for (const std::string& id : buffIdArr_) {
    if (const auto buff = Data::UserBuffTemporaryByTypeId(id, BuffType::BUFF_TYPE_FURY)) {
      endTime_ = buff->endTime;
      buffIdValueDict_.insert_or_assign(id, buff->value);
    }
  }
  const bool inForce = Running(endTime_);
  if (!inForce) {
    const auto& ids = Config::BuffIds();
    const auto attack = Data::UserBuffByBuffId(ids.FuryATKRateId);
    // Out of force, the window shows what a fury would give. Attack starts from a constant and
    // adds the player's bonus, so 5 and 3 give 8; defence and health come from the player's bonus
    // alone.
    buffIdValueDict_.insert_or_assign(
        buffIdArr_[0], Config::Constants().FuryInitialATKRate + (attack ? attack->value : 0));
    if (const auto defence = Data::UserBuffByBuffId(ids.FuryDEFRateId)) {
      buffIdValueDict_.insert_or_assign(buffIdArr_[1], defence->value);
    }
    if (const auto health = Data::UserBuffByBuffId(ids.FuryHPRateId)) {
      buffIdValueDict_.insert_or_assign(buffIdArr_[2], health->value);
    }
  }
  UI->active.Select(inForce);
  ShowRates(inForce);
  TimeProgress();
}

void FuryBuffView::ShowRates(bool inForce) {
  size_t filled = 0;
  for (const std::string& id : buffIdArr_) {
    const float rate = buffIdValueDict_.Get(id);
    // Rates of 0 or less are skipped without using up a label, so the texts close up: with 10, 0
    // and 5 the first two labels are filled and the third is hidden.
    if (rate <= 0) continue;
    const std::string title = Config::UserBuffHash()[id]->Title;
    const std::string value =
        GameUtils::FormatPlus(GameUtils::FormatPercent(ToText(rate, "##0.##")));
    const std::string text = title + " " + (inForce ? toolkit::Markup::Good(value) : value);
    buffTfArr_[filled]->SetText(text);
    buffTfArr_[filled]->SetVisible(true);
    ++filled;
  }
  for (size_t i = filled; i < buffTfArr_.size(); ++i) buffTfArr_[i]->SetVisible(false);
  UI->buffHeightArea.SetHeight(filled == 3 ? kThreeLineArea : kOneLineArea);
  // One rate stands in the middle; more line up where reading starts.
  const auto start = UI->firstBuffLabel.IsMirrored() ? toolkit::Align::Right : toolkit::Align::Left;
  UI->firstBuffLabel.SetAlign(filled < 2 ? toolkit::Align::Center : start);
}

void FuryBuffView::TimeProgress() {
  const int now = GameUtils::NowUTC();
  if (now < endTime_) {
    UI->lastTimeLabel.SetText(GameUtils::FormatLeftTime(endTime_ - now));
    return;
  }
  // Reached with endTime_ above 0 only on the first tick after the end; setting it to 0 below
  // keeps later ticks from redrawing the window.
  if (endTime_ > 0) {
    UI->lastTimeLabel.SetText("");
    UI->active.Select(false);
    ShowRates(false);
  }
  endTime_ = 0;
}

}  // namespace torvane::city

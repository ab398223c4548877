/*
 * Fills the jungle package's small components from config rows and the run's data: element
 * pop-ups, log lines, buff lines, difficulty buttons and the rows of the army boards. Callers pass
 * in the record to show, and it is written into the child widgets at once; what a list or a tap
 * needs later is held in captured copies or fields. Amounts in the element pop-up come from the
 * run's current floor through LastFloorRow, while titles and descriptions come from the element
 * itself. Rows of the hero and dragon boards hand icon taps back to their board.
 */
#include "jungle/components.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "jungle/board_panel.h"
#include "jungle/jungle_view.h"
#include "jungle/param_keys.h"
#include "jungle/windows.h"
#include "ui/bubbles.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_icon.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::jungle {

// The element pop-ups.

void UILongPressPop2::InitWitnData(Ptr<JungleItemData> model) {
  data = std::move(model);
  if (!data) return;
  cfg = Config::JungleRuleElementHash()[data->Eid];
  nameTxt.SetText(cfg->Title);
  descTxt.SetText(cfg->Description);
}

void UILongPressPop2::InitWithNameAndDesc(const std::string& name, const std::string& desc) {
  nameTxt.SetText(name);
  descTxt.SetText(desc);
}

void UILongPressPop::InitWitnData(Ptr<JungleItemData> model) {
  // A null model or a blank element id leaves the pop-up as it was, with the data of an earlier
  // call.
  if (!model || IsBlank(model->Eid)) return;
  data = std::move(model);
  const std::string eid = data->Eid;
  cfg = Config::JungleRuleElementHash()[eid];
  nameTxt.SetText(cfg->Title);
  descTxt.SetText(cfg->Description);
  if (!Config::JungleRuleElementHash().Contains(eid)) return;
  const auto things = Split(cfg->ThingIds, ',');
  // Hero and Dragon hold entries parted by ';' with fields parted by ','. The id is the first
  // field of the first entry: "7,3;9,1" gives "7".
  const auto firstOf = [](const std::string& text) { return Split(Split(text, ';')[0], ',')[0]; };
  const std::string hero = IsBlank(cfg->Hero) ? "" : firstOf(cfg->Hero);
  const std::string dragon = IsBlank(cfg->Dragon) ? "" : firstOf(cfg->Dragon);
  const auto rule = *Data::JungleRule();
  std::vector<std::string> amounts;
  if (!IsBlank(rule.openJid)) {
    // The amounts belong to the floor row, not to the element. They stay empty when no run is open
    // or no row of this floor lists the element.
    if (const auto row = LastFloorRow(rule, eid)) amounts = Split(row->ThingNumbers, ',');
  }
  // An element without things shows a hero or else a dragon, so the hero wins when both are set.
  if (IsBlank(cfg->ThingIds)) {
    isOnce.Select("true");
    if (!hero.empty()) return ShowList({hero}, {}, "hero");
    if (!dragon.empty()) return ShowList({dragon}, {}, "dragon");
    // With nothing to give, the list is emptied so that no items of an earlier call stay in view.
    rewardList.SetNumItems(0);
    return;
  }
  // A mismatch is logged and the list is still shown. For three things with the amounts "5,2",
  // ShowList draws x5, x2 and x1.
  if (amounts.empty() || amounts.size() != things.size()) {
    LogError("jungle: element {0} of {1} has {2} thing numbers for {3} things", eid, rule.openJid,
             amounts.size(), things.size());
  }
  isOnce.Select("false");
  ShowList(things, amounts, "thing");
}

void UILongPressPop::ShowList(std::vector<std::string> ids, std::vector<std::string> amounts,
                              std::string kind) {
  // The renderer owns copies of the lists, so it can draw an item after this call has returned.
  rewardList.SetRenderer<UIJuangleItemPop>(
      this, [ids, amounts, kind](int i, UIJuangleItemPop& item) {
        const auto at = static_cast<size_t>(i);
        item.InitWithTidAndNum(ids.at(at), at < amounts.size() ? amounts[at] : "1", kind);
      });
  rewardList.SetNumItems(ids.size());
}

toolkit::Component& CreateElementPop(Object* owner, const Ptr<JungleItemData>& model) {
  const auto& element = Config::JungleRuleElementHash()[model ? model->Eid : ""];
  // One filled field of the three is enough for the full pop-up. Both kinds accept a null model
  // and then leave their texts untouched.
  if (IsBlank(element->ThingIds) && IsBlank(element->Hero) && IsBlank(element->Dragon)) {
    auto& pop = toolkit::Create<UILongPressPop2>(owner);
    pop.InitWitnData(model);
    return pop;
  }
  auto& pop = toolkit::Create<UILongPressPop>(owner);
  pop.InitWitnData(model);
  return pop;
}

void UIJuangleItemPop::InitWithTidAndNum(const std::string& tid, const std::string& num,
                                         const std::string& kind) {
  auto& title = rewardItem.GetChild("title");
  auto& icon = rewardItem.GetChild("icon").As<UIThingIcon>();
  auto& heroicon = rewardItem.GetChild("heroicon").As<UIHeroIcon>();
  auto& dragonicon = rewardItem.GetChild("dragonicon").As<UIDragonIcon>();
  // Cleared first because the hero and dragon branches write no count.
  title.SetText("");
  // Table and kind must agree, so a hero's id listed as a thing falls through to the last branch
  // and gets a count. Each branch sets all three icons, which fully switches an item that showed
  // another kind before.
  if (Config::HeroHash().Contains(tid) && kind == "hero") {
    heroicon.SetVisible(true);
    heroicon.InitWithHid(tid, true);
    icon.SetVisible(false);
    dragonicon.SetVisible(false);
  } else if (Config::DragonHash().Contains(tid) && kind == "dragon") {
    dragonicon.SetVisible(true);
    dragonicon.InitWithGid(tid);
    icon.SetVisible(false);
    heroicon.SetVisible(false);
  } else {
    icon.SetVisible(true);
    icon.InitWithTid(tid);
    dragonicon.SetVisible(false);
    heroicon.SetVisible(false);
    if (!IsBlank(num)) title.SetText("x" + num);
  }
  // A hero or a dragon that the element hands out whole is described; a thing is counted, and a
  // hero's id among the things stands for its fragments.
  const bool fragment = kind != "hero" && kind != "dragon";
  rewardItem.onClick.Set(this, [this, tid, fragment] {
    PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(tid, fragment), rewardItem);
  });
}

// The log.

void UIRecordItem::InitRecord(const std::vector<Ptr<RecordLog>>& logs, int index) {
  const auto& log = logs.at(static_cast<size_t>(index));
  // A null entry is drawn as an empty line.
  descTxt.SetText(log ? RecordText(*log) : "");
}

void UIRecordPop::InitMe(int count, const std::vector<Ptr<RecordLog>>& logs) {
  // The copy outlives the caller's list, since the renderer reads it through this. The count must
  // not exceed the number of logs: InitRecord uses at(), which throws past the end.
  logs_ = logs;
  recordList.SetRenderer<UIRecordItem>(
      this, [this](int i, UIRecordItem& item) { item.InitRecord(logs_, i); });
  recordList.SetNumItems(count);
  // Starts the view at the last entry; the test keeps an empty log from asking for index -1.
  if (count > 0) recordList.ScrollToView(count - 1);
}

// Buffs.

void UIBuffitem::Init(const std::string& buffId, int value) {
  buffname.SetText(Config::UserBuffHash()[buffId]->Title);
  const std::string number = std::to_string(value);
  buffvalue.SetText(GameUtils::FormatPlus(GameUtils::FormatPercent(number)));
}

void UIBuffstone::Init(const std::string& quality, int count) {
  // A quality that is no page of the controller leaves the present colour.
  if (colorselect.HasPage(quality)) colorselect.Select(quality);
  wordselect.Select("haveword");
  select.Select("off");
  UIUitls::Set(numtitle, count);
}

// Difficulties.

int OpenDifficultyLevel() { return Data::JungleRule()->completeLevel + 1; }

void UIDifficultyBtn::InitMe(Ptr<const config::JungleRule> row, UIDifficultyMain& banner,
                             int page) {
  row_ = std::move(row);
  banner_ = &banner;
  page_ = page;
  onClick.Set(this, &UIDifficultyBtn::OnTap);
  diffLabel.SetText(row_->Title);
  // With two levels completed the open level is 3, so a row of level 3 is unlocked and one of
  // level 4 is locked.
  lockControl.Select(OpenDifficultyLevel() < row_->DifficultyLevel ? "lock" : "unlock");
}

void UIDifficultyBtn::OnTap() {
  // Read again at the tap, so progress made since InitMe counts even if the lock picture is older.
  const int open = OpenDifficultyLevel();
  if (open >= row_->DifficultyLevel) {
    const auto view = GetOpenedView<JungleView>();
    if (view && view->IsViewAvailable()) view->HideGuide();
    if (banner_) {
      banner_->diffLabel.SetText(row_->Title);
      // Held within the banner's pages: page 7 on a banner of five pages selects index 4.
      banner_->levelControl.SelectIndex(
          std::clamp(page_, 0, banner_->levelControl.PageCount() - 1));
    }
    OpenWindow(ViewId::JungleDiffView, {{kRule, row_}});
    return;
  }
  // The tip names the difficulty that has to be completed next, not the one tapped. With level 3
  // open, a tap on level 5 shows the title of the level 3 row.
  for (const auto& other : Config::JungleRuleHash()) {
    if (other->DifficultyLevel == open) {
      PlainTips(LocaleText(LocaleKey::Jungle_lockTip, other->Title), TIPSICON::NORMAL);
    }
  }
}

// Squads and rows.

void UIBattleDetailItem::InitSoilder(const std::string& sid, int num) {
  Sid = sid;
  Num = num;
  UIUitls::Set(survivalNum, num);
  soldierIcon.InitWithSid(sid);
}

// Puts the level where a squad's count stands. Sid and Num keep their earlier values, so they do
// not describe the dragon.
void UIBattleDetailItem::InitDragon(const std::string& did, int level) {
  survivalNum.SetText(GameUtils::FormatLevel(level));
  soldierIcon.SetIcon(UIUitls::IconPath("Dragons", "s_" + did));
}

namespace {

// Skips null entries and returns null when nothing matches. If an id occurs twice, the later entry
// wins.
template <class Record>
Ptr<Record> FindOffered(const std::vector<Ptr<Record>>& offer, int64_t id) {
  Ptr<Record> found;
  for (const auto& entry : offer) {
    if (entry && entry->id == id) found = entry;
  }
  return found;
}

}  // namespace

void UIMarchChooseItem::InitExHero(UIArmBroad& board, int64_t id, const HeroList& offer) {
  type.Select("hero");
  heroId = id;
  auto hero = Data::HeroById(id);
  // The player's own record comes first; the offer is searched only when there is none. With
  // neither, hid becomes empty.
  if (!hero) hero = FindOffered(offer, id);
  hid = hero ? hero->hid : "";
  const Ref<UIArmBroad> owner = &board;
  heroIcon.onClick.Set(this, [this, owner](toolkit::EventContext& event) {
    // The row is itself a button, so without this a tap on the icon would reach the row as well.
    event.StopPropagation();
    if (owner) owner->ExViewHeroSkills(hid, heroId);
  });
}

void UIMarchChooseItem::InitExDragon(UIDragonBroad& board, int64_t id, const DragonList& offer) {
  type.Select("dragon");
  dragonId = id;
  // Same lookup order as for a hero. Unlike InitExHero, this also writes the name label.
  auto dragon = Data::DragonById(id);
  if (!dragon) dragon = FindOffered(offer, id);
  did = dragon ? dragon->gid : "";
  nameLabel.SetText(Config::DragonHash()[did]->Name);
  const Ref<UIDragonBroad> owner = &board;
  dragonIcon.onClick.Set(this, [this, owner](toolkit::EventContext& event) {
    event.StopPropagation();
    if (owner) owner->ExViewDragonTalent(did, dragonId);
  });
}

bool UIMarchChooseItem::Selected() const { return selectState.Is("true"); }

void UIMarchChooseItem::SetSelected(bool selected) {
  // A row on the "hide" page can be neither selected nor cleared here, and Selected() reports it
  // as not selected.
  if (selectState.Is("hide")) return;
  selectState.Select(selected ? "true" : "false");
}

// Compares the config id, not the record's id, so InitExHero must have set hid first.
bool UIMarchChooseItem::IsLeader() const { return hid == Data::UserRole()->leader; }

void BindAll() {
  toolkit::Bind<UIDifficultyMain>();
  toolkit::Bind<UIRecordPop>();
  toolkit::Bind<UIRecordItem>();
  toolkit::Bind<UIJungleHeroAloneNameItem>();
  toolkit::Bind<UIJungleDragonAloneItem>();
  toolkit::Bind<UIConfirmPop>();
  toolkit::Bind<UIDifficultyBtn>();
  toolkit::Bind<UIWinBoss>();
  toolkit::Bind<UIBattleDetailItem>();
  toolkit::Bind<UIEnemyBroad>();
  toolkit::Bind<UIJungleItem>();
  toolkit::Bind<UIBuffs>();
  toolkit::Bind<UIBuffstone>();
  toolkit::Bind<UIBuffitem>();
  toolkit::Bind<UIbroad>();
  toolkit::Bind<UIBuffcards>();
  toolkit::Bind<UIbuffcarditem>();
  toolkit::Bind<UILongPressPop>();
  toolkit::Bind<UILongPressPop2>();
  toolkit::Bind<UIJuangleItemPop>();
  toolkit::Bind<UIJungleGameSlotContent>();
  toolkit::Bind<UIJungleMain>();
  toolkit::Bind<UIkeySelect>();
  toolkit::Bind<UIJungleDiffSelect>();
  toolkit::Bind<UIMarchChooseItem>();
  toolkit::Bind<UIHeroSkillItem>();
  toolkit::Bind<UIDragonBroad>();
  toolkit::Bind<UIJungleHeal>();
  toolkit::Bind<UIhealSelect>();
  toolkit::Bind<UIJungleGameSlot>();
  toolkit::Bind<UIArmBroad>();
  toolkit::Bind<UIJungleHeroArmItem>();
}

}  // namespace torvane::jungle

/*
 * Fills the armour pop-ups from config rows and the lord's pieces: the Init methods look up their
 * rows and give a list a callback that fills one line per entry. The recommended sets are nested:
 * UITryOnArmorPop makes a UItryOnArmorItem per set, which fills its pieces and bonus lines when it
 * is unfolded, and a click on a piece opens its description. Trying a set on passes its pieces and
 * buffs to the open MainRoleView and closes the pop-up.
 */
#include "role/armor/armor_pops.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "role/profile/main_role_view.h"
#include "rules/blacksmith_common.h"
#include "rules/role_common.h"
#include "ui/bubbles.h"
#include "ui/views.h"
#include "ui/widgets/armor_tip.h"

namespace torvane::role {

void UISuitPop::InitData(int64_t armorId) {
  const auto piece = Data::ArmorById(armorId);
  if (!piece) return;
  const auto row = Config::ArmorHash().Find(piece->aid);
  // Quality decides along with SuitId: a row of another quality is not treated as a suit piece
  // even if it names a suit. These returns come before any text is set.
  if (!row || (row->Quality != "gold" && row->Quality != "red")) return;
  const auto suit = Config::ArmorSuitHash().Find(row->SuitId);
  if (!suit) return;
  // The 1 stands for this piece itself. If the helper counts 3 others and the suit needs 4, the
  // pair is 4 and 4 and activeState turns on.
  const int have = RoleCommon::GetArmorSuitHaveNumByArmor(*row) + 1;
  const auto pieces = RoleCommon::SuitDic();
  // A suit missing from the dictionary needs 0, which a count of one or more cannot equal, so it
  // is not shown as active.
  const int need = pieces.contains(row->SuitId) ? pieces.find(row->SuitId)->second : 0;
  const std::string count = GameUtils::FormatPair(std::to_string(have), std::to_string(need));
  suitTxt.SetText(suit->Name + "(" + count + ")");
  // The bonus lines are gray whether or not the suit is complete; activeState below tells the two
  // apart.
  suitList.Show<UIBuffDetailItem>(
      this, Config::ArmorSuitAddonHashList()[row->SuitId].Array,
      [](UIBuffDetailItem& line, const auto& addon) {
        const auto buff = Config::UserBuffHash()[addon->Buff];
        line.buffEffect.SetText(buff->Title);
        line.buffValue.SetText(RoleCommon::ValueFormat(buff->Type, addon->EffectValue, false));
        line.colorState.Select("gray");
      });
  activeState.Select(have == need ? "true" : "false");
  suitList2.Show<UISuitDetailItem>(
      this, BlacksmithCommon::GetSuitNames(*row),
      [](UISuitDetailItem& line, const BlacksmithCommon::SuitNameData& name) {
        line.armorName.SetText(name.name);
        // Goes from missing to active: isActive matters only for a piece that is owned, and
        // activeColor only for one that is active.
        line.state.Select(!name.isHave ? "no" : !name.isActive ? "has" : name.activeColor);
      });
}

void UIArmorPopup::Init(const OrderedMap<std::string, float>& buffs) {
  armorState.Select(buffs.empty() ? "empty" : "notEmpty");
  std::vector<std::pair<std::string, float>> rows(buffs.begin(), buffs.end());
  buffList.Show<UIBuffDetailItem>(this, rows, [](UIBuffDetailItem& line, const auto& entry) {
    const auto buff = Config::UserBuffHash()[entry.first];
    line.buffEffect.SetText(buff->Title);
    line.buffValue.SetText(RoleCommon::ValueFormat(buff->Type, entry.second, false));
  });
}

UITryOnSuitPopSelf& UITryOnSuitPopSelf::Init(const Ptr<const config::Armor>& armor, bool) {
  // One flag picks both the page of zdState and the text that gets the level, so the two must stay
  // in step or the level lands in the text that the page is not meant for.
  const bool rtl = IsZhongdong();
  suitList.Show<UITryOnBuffDetailItem>(this, Config::ArmorAddonHashList()[armor->Id].Array,
                                       [](UITryOnBuffDetailItem& line, const auto& addon) {
                                         const auto buff = Config::UserBuffHash()[addon->Buff];
                                         const std::string value = RoleCommon::ValueFormat(
                                             buff->Type, addon->EffectValue, false);
                                         line.buffEffect.SetText(buff->Title);
                                         line.buffValue.SetText(GameUtils::FormatPlus(value));
                                       });
  quality.Select(armor->Quality);
  name.SetText(armor->Name);
  zdState.Select(rtl ? "true" : "false");
  (rtl ? zdLevel : level).SetText(GameUtils::FormatLevel(armor->UserLevelLimit));
  std::string where = ArmorPositionText(armor->Position);
  // Trimmed, so that blanks around the id do not hide the suit's name. Without a suit the position
  // stands alone.
  if (const auto suit = Config::ArmorSuitHash().Find(Trim(armor->SuitId))) {
    where += "(" + suit->Name + ")";
  }
  position.SetText(where);
  // A description of nothing but blanks counts as none: its text becomes a single space and is
  // hidden.
  const bool blank = Trim(armor->Description).empty();
  desc.SetText(blank ? " " : std::string(armor->Description));
  desc.SetVisible(!blank);
  return *this;
}

void UIArmorListItem::InitMe(const std::string& aid) {
  const auto row = Config::ArmorHash()[aid];
  armor.InitTryOnArmor(aid);
  title.SetText(row->Name);
  // The row is captured by value, so a later click describes the piece that this cell was filled
  // with, without another look-up.
  armor.onClick.Set(this, [this, row] {
    auto& pop = toolkit::Create<UITryOnSuitPopSelf>(this);
    pop.Init(row, /*isSelf=*/false);
    SinglePopupV(pop, armor.armor);
  });
}

void UItryOnArmorItem::InitMe(int row) {
  index = row;
  tryOnButton.onClick.Set(this, &UItryOnArmorItem::TryOn);
  selectButton.onClick.Set(this, &UItryOnArmorItem::SelectClickCallBack);
  selectBg.onClick.Set(this, &UItryOnArmorItem::SelectClickCallBack);
  // Starts folded with its lists unfilled; SelectClickCallBack fills them from `index` when it
  // unfolds the set.
  SelectSet("off");
  recommendTxt.SetText(Config::ArmorRecommendList()[row]->Name);
}

void UItryOnArmorItem::SelectClickCallBack() {
  // Folding leaves the lists as they are; each unfolding fills them again.
  if (!Select.Is("off")) return SelectSet("off");
  SelectSet("on");
  ListInit(index);
}

void UItryOnArmorItem::ListInit(int row) {
  const auto set = Config::ArmorRecommendList()[row];
  const auto buffIds = CommaList(set->BuffIds);
  const auto values = CommaList(set->BuffValues);
  std::vector<std::pair<std::string, std::string>> lines;
  // Ids and values are paired by their place, so lists of unequal length cannot be matched. The
  // bonus then has no lines, but the pieces further down are still listed.
  if (buffIds.size() == values.size()) {
    for (size_t i = 0; i < buffIds.size(); ++i) lines.emplace_back(buffIds[i], values[i]);
  } else {
    LogError("recommended set {0}: {1} buffs but {2} values", row, buffIds.size(), values.size());
  }
  suitInfoList.Show<UISuitInfoItem>(this, lines, [](UISuitInfoItem& line, const auto& entry) {
    // An empty half leaves the line in the list without setting its text, so the other lines keep
    // their places.
    if (entry.first.empty() || entry.second.empty()) return;
    const auto buff = Config::UserBuffHash()[entry.first];
    // The value is the table's own text, put into the buff's description as it stands and not run
    // through ValueFormat.
    line.suitInfoTxt.SetText(LocaleText(LocaleKey::MainRole_tryOnSuitInfo,
                                        Format(buff->DescriptionWithPlaceholder, entry.second)));
  });
  ArmorList.Show<UIArmorListItem>(this, CommaList(set->Armors),
                                  [](UIArmorListItem& cell, const std::string& aid) {
                                    // An empty entry keeps its cell but is not looked up.
                                    if (!aid.empty()) cell.InitMe(aid);
                                  });
}

void UItryOnArmorItem::TryOn() {
  const auto profile = GetOpenedView<MainRoleView>();
  // Tested before anything changes, so without a usable profile view the click does nothing and
  // the pop-up stays open.
  if (!profile || !profile->IsViewAvailable()) return;
  // One string feeds both calls below, so the pieces shown and the buffs counted come from the
  // same set.
  const std::string armors = Config::ArmorRecommendList()[index]->Armors;
  profile->TryOnState(true);
  profile->TryOnArmorData(armors);
  profile->BuffChangeCallBack(MainRoleView::TryOnDetailInfo(armors));
  HidePopup();
}

void UITryOnArmorPop::InitMe() {
  tryOnArmorList.SetRenderer<UItryOnArmorItem>(
      this, [](int row, UItryOnArmorItem& item) { item.InitMe(row); });
  // The row number is also the set's place in ArmorRecommendList, which is how ListInit and TryOn
  // find the set again.
  tryOnArmorList.SetNumItems(Config::ArmorRecommendList().size());
}

}  // namespace torvane::role

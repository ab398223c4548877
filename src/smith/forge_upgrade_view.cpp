/*
 * Shows one armour to be forged or upgraded, with its source piece, materials, attributes, time
 * and price, and sends the forge commands. SetData is the central refresh: it works out whichever
 * of target and source is not given, then redraws the details and either the queue or the prices.
 * Picking another quality, or moving to another piece through ChangeTargetArmor, resets _aid,
 * _preAid and _preArmorId and ends in SetData. After a forge, the effect plays first and the
 * redraw waits for its end.
 */
#include "smith/forge_upgrade_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "proto/item_records.h"
#include "rules/bag_common.h"
#include "rules/blacksmith_common.h"
#include "rules/qualities.h"
#include "rules/shop_util.h"
#include "smith/armor_widgets.h"
#include "smith/param_keys.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/cells.h"

namespace torvane::smith {
namespace {

using State = proto::Armor::ArmorState;

// An empty aid means an upgrade, whose target is derived from preArmorId; a given aid means
// forging that piece. A preArmorId of 0 stands for no source.
struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string aid = Read(kAid, "");
  int64_t preArmorId = Read(kPreArmorId, 0);
};

// The one test of whether a copy can be consumed: it must be in the normal state and pass the
// forge condition. The locked output is required by the call but not used here.
bool IsUsable(const proto::Armor& armor) {
  bool locked = false;
  return armor.state == State::STATE_NORMAL &&
         BlacksmithCommon::ArmorForgeOrUpgradeCond(armor.aid, true, locked);
}

// Owned before needed; right-to-left, the need comes first.
void WriteCounts(toolkit::Text& cur, toolkit::Text& need, int owned, int needed) {
  // With 3 owned and 5 needed, the two texts read "3" and "/5"; right-to-left they read "5/" and
  // "3".
  if (IsZhongdong()) {
    cur.SetText(GameUtils::FormatNumber(needed) + "/");
    UIUitls::Set(need, owned);
  } else {
    UIUitls::Set(cur, owned);
    need.SetText("/" + GameUtils::FormatNumber(needed));
  }
}

}  // namespace

// Returns the first usable copy in store order, or null when there is none.
Ptr<proto::Armor> UsablePreArmor(std::string_view aid) {
  for (const auto& armor : Data::ArmorsByAid(aid)) {
    if (IsUsable(*armor)) return armor;
  }
  return nullptr;
}

// Uses the same test as UsablePreArmor, so the count is above zero exactly when that method finds
// a copy.
int UsablePreArmorCount(std::string_view aid) {
  return static_cast<int>(std::ranges::count_if(
      Data::ArmorsByAid(aid), [](const auto& armor) { return IsUsable(*armor); }));
}

// The condition cells.

void UIForgeCondItem::InitWithArmor(const std::string& aid, int64_t armorId, bool isForge) {
  // Sets up the cell for a source piece, of which one is needed. The fields must be filled before
  // ControlState, which picks the page from them.
  id_ = aid;
  armorId_ = armorId;
  typeControl.Select("armor");
  needNumber = 1;
  _isForge = isForge;
  // An id with no record, such as 0, draws the icon from the configuration and counts as none
  // owned.
  if (const auto armor = Data::ArmorById(armorId)) {
    armorIcon.InitWithArmor(*armor);
    ownNumber = UsablePreArmorCount(aid);
  } else {
    armorIcon.InitWithAid(aid, false, true);
    ownNumber = 0;
  }
  ControlState();
  onClick.Set(this, &UIForgeCondItem::OnArmorClick);
}

void UIForgeCondItem::InitWithMaterial(const std::string& mid, int number) {
  id_ = mid;
  typeControl.Select("material");
  materialIcon.InitWithMaterial(mid);
  const auto owned = Data::MaterialByMid(mid);
  ownNumber = owned ? owned->number : 0;
  needNumber = number;
  // Counted apart from the owned number, so ControlState can tell a shortage that these would
  // cover from one that they would not.
  indirectMaterialNumber = BlacksmithCommon::IndirectMaterialCount(mid);
  ControlState();
  onClick.Set(this, [this] { OpenWindow(ViewId::MaterialView, {{kMid, id_}, {kFixed, true}}); });
}

void UIForgeCondItem::ControlState() {
  const bool rtl = IsZhongdong();
  if (typeControl.Is("armor")) {
    // Forging shows the counts at all times; an upgrade shows them only when the source is
    // lacking.
    const bool showCounts = _isForge || ownNumber < needNumber;
    curVal.SetVisible(showCounts);
    needVal.SetVisible(showCounts);
    if (showCounts) WriteCounts(curVal, needVal, ownNumber, needNumber);
    // When forging, two usable copies give "enough", one gives "yes" and none gives "no".
    // OnArmorClick relies on "enough" to know that there is a real choice.
    if (_isForge && ownNumber > needNumber) {
      isStorage.Select("enough");
    } else if (_isForge && ownNumber >= needNumber) {
      isStorage.Select("yes");
    } else {
      isStorage.Select(rtl ? "zdno" : "no");
    }
    return;
  }
  curVal.SetVisible(true);
  needVal.SetVisible(true);
  WriteCounts(curVal, needVal, ownNumber, needNumber);
  // Needing 5 with 3 owned, an indirect count of 2 reaches 5 and selects the message page, while 1
  // reaches only 4 and selects the "no" page.
  if (ownNumber >= needNumber) {
    isStorage.Select("yes");
  } else if (ownNumber + indirectMaterialNumber < needNumber) {
    isStorage.Select(rtl ? "zdno" : "no");
  } else {
    isStorage.Select(rtl ? "zdmessage" : "message");
  }
}

// With spare copies, opens the chooser. Otherwise the source itself can become the new target: at
// any time when forging, but in an upgrade only if it is lacking and has a lower piece of its own.
void UIForgeCondItem::OnArmorClick() {
  if (isStorage.Is("enough")) {
    OpenFull(ViewId::ChooseArmorView, {{kAid, id_}, {kCurrentArmorId, armorId_}});
    return;
  }
  const bool lowerExists = !Config::ArmorHash()[id_]->ForgeArmor.empty();
  if (_isForge || (ownNumber < needNumber && lowerExists)) {
    if (const auto view = GetCurrentView<ForgeUpgradeView>()) view->ChangeTargetArmor(id_, 0);
  }
}

// The view.

std::vector<DataType> ForgeUpgradeView::DataInterests() const {
  return {DataType::USER, DataType::ARMORS, DataType::MATERIALS};
}

// A change to the user record redraws just the diamonds, while armour and material changes can
// alter the source, the counts and the queue, so they run the full refresh.
void ForgeUpgradeView::HandleDataChange(DataType type) {
  if (type == DataType::USER) {
    RegisterDataHandler({this, &ForgeUpgradeView::SetUserDiamond});
  } else {
    RegisterDataHandler({this, &ForgeUpgradeView::SetData});
  }
}

void ForgeUpgradeView::BeforeOpen() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("blacksmith", "forge"));
}

void ForgeUpgradeView::BeforeData() {
  MusicUtils::SetButtonSound(UI->forgeButton, "forge");
  MusicUtils::SetButtonSound(UI->fastForgeButton, "forge");
  const auto args = ReadArgs<Args>();
  _aid = args.aid;
  _preArmorId = args.preArmorId;
  // These arrays point at widgets owned by UI. materialObjs and materialTempObjs run in parallel:
  // the same index shows the same material on the screen and in the forge animation.
  materialObjs = {&UI->material1, &UI->material2, &UI->material3, &UI->material4};
  auto& trans = UI->forgeTrans;
  materialTempObjs = {&trans.materialTemp1, &trans.materialTemp2, &trans.materialTemp3,
                      &trans.materialTemp4};
  auto& same = UI->sameArmorCom;
  sameArmorObjs = {&same.armor1, &same.armor2, &same.armor3,
                   &same.armor4, &same.armor5, &same.armor6};
  // The mode is fixed here, because SetData fills _aid for an upgrade too and an empty _aid no
  // longer marks one afterwards.
  _type = _aid.empty() ? Type::UPGRADE : Type::FORGE;
  UI->buttonState.Select(_type == Type::UPGRADE ? "upgrade" : "forge");
}

// Works in two directions. Without a target, it finds the source's record and takes the piece
// above it; with a target, it reads the lower piece from the configuration and looks for a usable
// copy.
void ForgeUpgradeView::SetData() {
  ClearFinger();
  if (_aid.empty()) {
    const auto source = Data::ArmorById(_preArmorId);
    // A source that has left the store gives an empty key.
    _preAid = source ? source->aid : "";
    const auto next = Config::Indexes().nextArmorDict[_preAid];
    if (!next) {
      // Nothing lies above this piece: there is nothing to forge.
      CloseMySelf();
      return;
    }
    // Storing the target makes later refreshes take the other branch until ChangeTargetArmor or
    // OnArmorChange clears it.
    _aid = next->Id;
    InitSameArmors(*next);
  } else {
    const auto row = Config::ArmorHash()[_aid];
    if (!row->ForgeArmor.empty()) {
      _preAid = row->ForgeArmor;
      if (const auto usable = UsablePreArmor(_preAid)) _preArmorId = usable->id;
    }
    InitSameArmors(*row);
  }
  const auto found = std::ranges::find(chainIds_, _aid);
  if (found != chainIds_.end()) {
    // Selected without notifying, since OnArmorChange would otherwise clear the source and call
    // SetData again from inside this refresh.
    UI->sameArmorCom.qualityControl.SelectIndex(static_cast<int>(found - chainIds_.begin()),
                                                toolkit::Notify::No);
  }
  SetUserDiamond();
  ShowArmorInfos();
  ControlStateShow();
}

void ForgeUpgradeView::InitSameArmors(const config::Armor& row) {
  // Runs once per view; later calls return here, so the row of qualities stays the same while the
  // target moves along it.
  if (std::exchange(_initSameArmors, true)) return;
  const auto chain = BlacksmithCommon::GetSameArmors(Config::ArmorHash()[row.Id], 1);
  chainIds_.clear();
  // Widgets and chainIds_ share their index, which OnArmorChange uses to turn a tab into an
  // armour. A chain of four hides the last two of the six widgets; pieces past the sixth are not
  // listed.
  for (size_t i = 0; i < sameArmorObjs.size(); ++i) {
    sameArmorObjs[i]->SetVisible(i < chain.size());
    if (i < chain.size()) {
      sameArmorObjs[i]->InitWithAid(chain[i]->Id);
      chainIds_.push_back(chain[i]->Id);
    }
  }
  UI->sameArmorCom.showControl.Select(UI->buttonState.Is("forge") ? "white" : row.Quality);
  UI->sameArmorCom.isRedUnlock.Select(BlacksmithCommon::IsRedUnlock());
}

// Needs _aid to name a configured armour, so SetData settles the target before calling it.
void ForgeUpgradeView::ShowArmorInfos() {
  const auto row = Config::ArmorHash()[_aid];
  UI->armorIcon.InitWithAid(_aid, false, true);
  UI->targetQuality.Select(row->Quality);
  UI->armorName.SetText(Format("({0}){1}", GameUtils::FormatLevel(row->UserLevelLimit), row->Name));

  const bool hasPre = !_preAid.empty();
  UI->preArmorGp.SetVisible(hasPre);
  UI->forgeTrans.preArmorTemp.SetVisible(hasPre);
  if (hasPre) {
    UI->preArmor.InitWithArmor(_preAid, _preArmorId, _type == Type::FORGE);
    // The animation has its own copy of the source cell, filled alike so that both show the same
    // state.
    UI->forgeTrans.preArmorTemp.InitWithArmor(_preAid, _preArmorId, _type == Type::FORGE);
  }

  const auto recipe = Config::ArmorForgeHashList()[_aid];
  // The layout page follows the number of recipe rows, including rows without a material.
  UI->condsType.Select(std::to_string(recipe.size()), toolkit::Notify::No);
  UI->forgeTrans.condsType.Select(std::to_string(recipe.size()), toolkit::Notify::No);
  size_t cell = 0;
  for (const auto& need : recipe) {
    // Skipped rows do not use up a cell. For rows M1, empty, M2, the materials fill cells 0 and 1,
    // and the loop below hides cells 2 and 3.
    if (need->Material.empty() || cell >= materialObjs.size()) continue;
    materialObjs[cell]->InitWithMaterial(need->Material, need->Number);
    materialTempObjs[cell]->InitWithMaterial(need->Material, need->Number);
    ++cell;
  }
  for (size_t i = 0; i < materialObjs.size(); ++i) {
    materialObjs[i]->SetVisible(i < cell);
    materialTempObjs[i]->SetVisible(i < cell);
  }

  const auto addons = Config::ArmorAddonHashList()[_aid];
  // The rows are captured by value because the renderer can run after this method has returned.
  UI->attrsList.SetRenderer<UICommonAttrLabel>(this, [addons](int i, UICommonAttrLabel& line) {
    line.InitWithAttr(addons[i]->Buff, addons[i]->EffectValue);
  });
  UI->attrsList.SetNumItems(addons.size());

  const auto suitRows = Config::ArmorSuitAddonHashList()[row->SuitId];
  // The suit bonus appears just for gold and red pieces whose suit has bonus rows.
  const bool suit = !row->SuitId.empty() && (row->Quality == "gold" || row->Quality == "red") &&
                    !suitRows.empty();
  UI->suitBonus.SetVisible(suit);
  if (suit) {
    UI->suitAttrsList.SetRenderer<UICommonAttrLabel>(
        this, [suitRows](int i, UICommonAttrLabel& line) {
          line.InitWithAttr(suitRows[i]->Buff, suitRows[i]->EffectValue);
        });
    UI->suitAttrsList.SetNumItems(suitRows.size());
  }
}

// One queue serves the whole forge, so the piece named here may differ from the one on display.
// While it is busy, the forging page replaces the prices.
void ForgeUpgradeView::ControlStateShow() {
  if (const auto queued = BlacksmithCommon::GetArmorInQueue()) {
    UI->stateShow.Select("forging");
    const auto row = Config::ArmorHash()[queued->aid];
    // The name is escaped before the quality markup is wrapped around it, so characters in the
    // name cannot be read as markup.
    UI->queueName.SetText(
        LocaleText(LocaleKey::ForgeUpgrade_forging,
                   toolkit::Markup::Quality(UICommon::GetQualityGrade(row->Quality),
                                            toolkit::EscapeMarkup(row->Name))));
    // Fills the bar at once. It must follow the page selection, because ArmorProgress returns
    // early on other pages.
    ArmorProgress();
  } else {
    UI->stateShow.Select("normal");
    SetForgeTimeDiamond();
  }
}

void ForgeUpgradeView::SetForgeTimeDiamond() {
  // The price is computed from the adjusted time, not the configured one, so whatever shortens the
  // forging also counts towards the price. A result below 1 is shown as free.
  const int seconds = BlacksmithCommon::ForgeRealTime(Config::ArmorHash()[_aid]->Time);
  UI->forgeButton.SetText(GameUtils::FormatLeftTime(seconds));
  _needDiamondNum = BlacksmithCommon::ForgeRealDiamond(seconds);
  UI->fastForgeButton.SetText(_needDiamondNum < 1
                                  ? LocaleText(LocaleKey::Common_free)
                                  : GameUtils::FormatThousandNumber(_needDiamondNum));
}

void ForgeUpgradeView::ArmorProgress() {
  if (!UI->stateShow.Is("forging")) return;
  const auto queued = BlacksmithCommon::GetArmorInQueue();
  if (!queued) return;
  const int left = queued->stateEndTime - GameUtils::NowUTC();
  if (left < 1) return CloseAll();
  // The total uses the original end, so speeding up moves the bar forward instead of rescaling it:
  // started at 0 with an original end of 600 and now ending at 300, it shows 200 of 600 at time
  // 100. The minimum of 1 keeps the total from being zero.
  const int total = queued->originalEndTime - queued->stateStartTime;
  UIUitls::SetTimeLeft(UI->queuePb, UI->queuePb, left, std::max(total, 1));
}

void ForgeUpgradeView::Handle() {
  // The buttons read the target and source when clicked, so a copy picked later in the chooser is
  // the one sent.
  UI->forgeButton.onClick.Set(this, [this] {
    LogDebug("preArmorId = {0}", _preArmorId);
    SendCommand(CommandType::FORGE_ARMOR,
                {{kAid, _aid}, {kArmorId, _preArmorId}, {kImmediately, false}});
  });
  UI->fastForgeButton.onClick.Set(this, [this] {
    SendCommand(CommandType::FORGE_ARMOR,
                {{kAid, _aid}, {kArmorId, _preArmorId}, {kImmediately, true}});
  });
  UI->redoButton.onClick.Set(this, &ForgeUpgradeView::Cancel);
  UI->speedButton.onClick.Set(this, [] {
    // Looked up again at the click, as the queue may have emptied since the button was shown.
    if (const auto queued = BlacksmithCommon::GetArmorInQueue()) {
      OpenFull(ViewId::ForgeSpeedView, {{kQueueId, queued->id}});
    }
  });
  UI->originButton.onClick.Set(this, &ForgeUpgradeView::ShowOrigin);
  UI->detailButton.onClick.Set(this,
                               [this] { PopupV(PopupKey::ForgeUpgrade_tips, UI->detailButton); });
  UI->suitDetailButton.onClick.Set(this, [this] {
    const auto row = Config::ArmorHash()[_aid];
    // The number of gold pieces in the suit is counted from the configuration, not from what is
    // owned, and fills in the popup's text.
    const auto gold =
        std::ranges::count_if(Config::Indexes().armorSuitListDict[row->SuitId],
                              [](const auto& armor) { return armor->Quality == "gold"; });
    PopupV(PopupKey::ForgeUpgrade_suitBonus, UI->suitDetailButton, gold);
  });
  UI->armorIcon.onClick.Set(this, [this] {
    // While a forge's effect plays, the next piece is not chosen yet and there is nothing to show.
    const auto row = Config::ArmorHash().Find(_aid);
    if (!row) return;
    auto& tip = toolkit::Create<UISuitPopSelf>(this);
    tip.Init(*row, true);
    PopupV(tip, UI->armorIcon);
  });
  UI->sameArmorCom.qualityControl.onChanged.Set(this, &ForgeUpgradeView::OnArmorChange);
}

// Points at the source cell when the forge is refused for its prerequisite; other codes show no
// pointer.
void ForgeUpgradeView::ShowFingerWhenLack(RetCode code) {
  if (code == RetCode::FORGE_ARMOR_PRE_COND) Finger(UI->preArmor, Direct::UP);
}

// Redraws only the two source cells. Calling SetData here would replace the chosen copy with the
// first usable one.
void ForgeUpgradeView::ChangePreArmorId(int64_t preArmorId) {
  _preArmorId = preArmorId;
  UI->preArmor.InitWithArmor(_preAid, preArmorId, _type == Type::FORGE);
  UI->forgeTrans.preArmorTemp.InitWithArmor(_preAid, preArmorId, _type == Type::FORGE);
}

void ForgeUpgradeView::OnArmorChange() {
  const int index = UI->sameArmorCom.qualityControl.SelectedIndex();
  // Ignores a cleared selection (-1) and tabs beyond the listed chain.
  if (index < 0 || index >= static_cast<int>(chainIds_.size())) return;
  const std::string id = chainIds_[static_cast<size_t>(index)];
  if (UI->buttonState.Is("forge")) {
    _aid = id;
    _preArmorId = 0;
    _preAid.clear();
  } else {
    _preArmorId = 0;
    _aid.clear();
    _preAid.clear();
    const auto& lower = Config::ArmorHash()[id]->ForgeArmor;
    if (!lower.empty()) {
      _preAid = lower;
      if (const auto usable = UsablePreArmor(lower)) _preArmorId = usable->id;
    }
    // In an upgrade, a usable lower copy leaves _aid empty so that SetData derives the target from
    // it. For a chain A, B with B picked: a usable A numbered 7 gives source 7 and target B;
    // without one, B is set directly and shown with no source.
    if (_preArmorId < 1) _aid = id;
  }
  SetData();
}

// Moves the screen to another piece, with an animation when the new one is related to the current.
// No aid means that the target is derived from preArmorId. The hold keeps refreshes waiting, so
// each path must release it.
void ForgeUpgradeView::ChangeTargetArmor(std::optional<std::string> aid, int64_t preArmorId,
                                         RefreshHold hold) {
  toolkit::Transition* anim = nullptr;
  bool fusion = false;
  // Both comparisons need the old target and source, so they come before the fields are
  // overwritten. Stepping down to the source plays flyUp; a preArmorId whose record is the current
  // target means that piece now exists, and the fuse animation takes precedence.
  if (aid && *aid == _preAid) anim = &UI->flyUp;
  if (preArmorId > 0) {
    const auto armor = Data::ArmorById(preArmorId);
    if (armor && armor->aid == _aid) {
      anim = &UI->forgeTrans.flyFuse;
      fusion = true;
    }
  }
  _aid = aid.value_or("");
  _preAid.clear();
  _preArmorId = preArmorId;
  if (!anim) {
    SetData();
    hold.Release();
    return;
  }
  if (fusion) {
    UI->changeState.Select("beforeForge");
    // SetData is left to the end of the effect, so the old details stay in place while it plays.
    anim->Play({this, [this, hold] { PlayForgeEffect(hold); }});
    return;
  }
  UI->changeState.Select("beforeChange");
  UI->armorIcon.InitWithAid(_aid, false, true);
  // This move needs no waiting: the icon already shows the new target, so refreshes are let
  // through before the animation starts.
  hold.Release();
  anim->Play({this, [this] {
                UI->changeState.Select("normal");
                SetData();
              }});
}

// Once the effect has played, the screen shows what the forge left, and the refreshes that waited
// for it run.
void ForgeUpgradeView::PlayForgeEffect(RefreshHold hold) {
  // Shared by the normal end and the failed load. It captures the hold by value, so the hold lasts
  // until the reversed flight is over.
  const auto finish = [this, hold] {
    UI->forgeHolder.SetVisible(false);
    if (forgeWrapper) forgeWrapper->SetActive(false);
    // Remembered before the flight, because the transition moves and scales the icon, and both are
    // put back before SetData redraws it.
    const Vector2 at = UI->armorIcon.Position();
    UI->flyUp.Play({.reversed = true}, {this, [this, hold, at] {
                                          UI->changeState.Select("normal");
                                          UI->armorIcon.SetPosition(at);
                                          UI->armorIcon.SetScale(1);
                                          SetData();
                                          hold.Release();
                                        }});
  };
  // Created at the first forge and reused afterwards; finish only deactivates it.
  if (!forgeWrapper) {
    forgeWrapper = VorleManager::AddVorle2UI(UI->forgeHolder, "Vorles/LevelUpgrade/Armor",
                                             Vector3(80), Vector3(64, -64, 1000));
  }
  // Without the effect there would be no completion event, so finish runs directly; otherwise the
  // screen would stay in its animation state with the hold unreleased.
  if (!forgeWrapper) return finish();
  forgeWrapper->SetActive(true);
  UI->forgeHolder.SetVisible(true);
  const auto player = forgeWrapper->GetComponent<engine::SkeletalPlayer>();
  // Cleared first because the player is reused and may still carry the track of the previous
  // forge.
  player->ClearTrack();
  player->Play("duanzaokuang", /*loop=*/false);
  player->onComplete.Set(this, [finish](const std::string&) { finish(); });
}

void ForgeUpgradeView::Cancel() {
  const auto queued = BlacksmithCommon::GetArmorInQueue();
  if (!queued) return;
  // Captured by value, so the confirmation cancels the piece that was queued at the click, even if
  // the queue changes while the dialog is open.
  const Params params{{kArmorId, queued->id}};
  const float ratio = Config::Constants().StopForgeReturnRatio;
  // A full return costs the player nothing, so no question is asked. A ratio of 50 asks first and
  // shows the percentage.
  if (ratio >= 100) return SendCommand(CommandType::CANCEL_FORGE, params);
  Confirm(MessageKey::ForgeUpgrade_cancel,
          {this, [params] { SendCommand(CommandType::CANCEL_FORGE, params); }}, {},
          GameUtils::FormatPercent(Format("{0}", ratio)));
}

// Chooses where to send the player for materials. A piece without a suit opens the plain origin
// window. For a suit piece, the shop opens only if no chest of the suit is owned and one of its
// purchases is on sale; in the other cases the suit's origin window opens.
void ForgeUpgradeView::ShowOrigin() {
  const auto row = Config::ArmorHash()[_aid];
  if (row->SuitId.empty()) {
    OpenWindow(ViewId::GainOriginView, {{kType, "material"}, {kOriginArmorId, row->Id}});
    return;
  }
  const auto suit = Config::ArmorSuitHash()[row->SuitId];
  const auto chests = Split(suit->MaterialChestIds, ',');
  const bool ownsChest =
      std::ranges::any_of(chests, [](const auto& gid) { return BagCommon::GoodsIsOwned(gid); });
  if (!ownsChest && !suit->MaterialMoneyShopIds.empty()) {
    const std::string key = ShopUtil::AnyPurchaseKeyInSale(suit->MaterialMoneyShopIds, false);
    if (!key.empty()) {
      OpenFull(ViewId::ShopNewView, {{kPurchaseKey, key}, {kJump, true}});
      return;
    }
  }
  OpenWindow(ViewId::GainOriginView, {{kType, "suitMaterial"},
                                      {kOriginSuitId, std::string(row->SuitId)},
                                      {kOriginArmorId, row->Id}});
}

}  // namespace torvane::smith

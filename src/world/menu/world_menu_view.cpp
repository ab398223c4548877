/*
 * Fills and refreshes the pop-up menu for a tile or a marching troop on the world map. SetData
 * turns the view's parameters into a tile, a kingdom and one element. ShowTitle and ChooseRow both
 * branch on that element: the first writes the texts and the message to share, the second names
 * the configuration row whose entries ShowEntries filters and draws. ShowTitle also picks what is
 * counted, and TimeProgress then rewrites that number from Update. ShowTitle writes into the
 * location message, so SetData has to create it first.
 */
#include "world/menu/world_menu_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/tween.h"
#include "proto/account.h"
#include "proto/chat.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/msg_id.h"
#include "proto/union_cooperation.h"
#include "rules/activity_common.h"
#include "rules/bag_common.h"
#include "rules/chat_common.h"
#include "rules/role_hud.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "rules/world_common.h"
#include "ui/confirm.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

using TroopTask = proto::Troops::TroopTask;

constexpr float kPopInSeconds = 0.15f;

int64_t PlayerUid() { return Data::User()->uid; }
int64_t PlayerUnion() { return Data::User()->unionId; }

// A record of the player's troop that is not on its way home has that target.
Ptr<proto::Troops> TroopAt(int targetXy) {
  // The first match wins, in the order of the player's troop list.
  for (const auto& troop : Data::Troopss()) {
    if (troop->targetXy == targetXy && troop->state != proto::Troops::TroopState::STATE_RETURN)
      return troop;
  }
  return nullptr;
}

// Whole seconds, to compare directly with the start and end times in the records.
int TimeNow() { return static_cast<int>(GameUtils::NowUTC()); }

}  // namespace

// Gives null when element_ is empty or holds another kind, which lets callers test one kind after
// another in an if chain. The body lives in this source file, so a kind read from another one
// needs an explicit instantiation below, or linking fails.
template <class T>
Ptr<T> WorldMenuView::Element() const {
  // A marching troop is an alternative of its own in the variant, while the tile kinds share
  // ElementInfo. The branch not taken is not instantiated for that T.
  if constexpr (std::is_same_v<T, proto::MarchingTroops>) {
    const auto* troop = std::get_if<Ptr<proto::MarchingTroops>>(&element_);
    return troop ? *troop : nullptr;
  } else {
    const auto* info = std::get_if<ElementInfo>(&element_);
    return info ? As<T>(*info) : nullptr;
  }
}

// The menu's actions read these kinds from another file.
template Ptr<proto::MarchingTroops> WorldMenuView::Element<proto::MarchingTroops>() const;
template Ptr<proto::WorldBarbarian> WorldMenuView::Element<proto::WorldBarbarian>() const;
template Ptr<proto::WorldCastle> WorldMenuView::Element<proto::WorldCastle>() const;
template Ptr<proto::WorldMine> WorldMenuView::Element<proto::WorldMine>() const;
template Ptr<proto::WorldOccupyTroop> WorldMenuView::Element<proto::WorldOccupyTroop>() const;
template Ptr<proto::WorldTemple> WorldMenuView::Element<proto::WorldTemple>() const;
template Ptr<proto::WorldTreasure> WorldMenuView::Element<proto::WorldTreasure>() const;
template Ptr<proto::WorldTrial> WorldMenuView::Element<proto::WorldTrial>() const;
template Ptr<proto::WorldUnionCastle> WorldMenuView::Element<proto::WorldUnionCastle>() const;

// Hiding reports the title at once instead of waiting for the next Update. TellTitle reads whether
// the menu is shown, so it has to run after the change.
void WorldMenuView::Show(bool shown) {
  Visible(shown);
  if (!shown) TellTitle();
}

// Gives the main screen the title's rectangle in root coordinates, or null while the menu is not
// shown.
void WorldMenuView::TellTitle() {
  const auto screen = Find<MainScreen>();
  if (!screen) return;
  if (!GetUI().IsShown()) return screen->MenuTitleAt(nullptr);
  // The column of the name plate and the coordinates, along the menu's top.
  const toolkit::Widget& top = *UI->location.Parent();
  // Both corners are converted, then put in order with min and abs, so width and height stay
  // non-negative even if an axis is turned round. From (300, 200) and (100, 260) come x 100, y
  // 200, width 200 and height 60.
  const Vector2 from = top.LocalToRoot({0, 0});
  const Vector2 to = top.LocalToRoot(top.ActualSize());
  const engine::Rect title{std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                           std::abs(to.y - from.y)};
  // The rectangle is a local, so the pointer is good only during this call.
  screen->MenuTitleAt(&title);
}

// Moves the menu and, for an xy of 0 or more, its tile as well. A negative xy keeps the old tile
// and its text. Title, entries and the message to share are not rebuilt here.
void WorldMenuView::ResetXy(Vector3 worldPosition, int xy) {
  ResetPosition(worldPosition);
  if (xy < 0) return;
  xy_ = xy;
  const Vector2 tile = GameUtils::DecodeLocation(xy);
  UI->location.pos.SetText(
      Format("<u>X:{0} Y:{1}</u>", static_cast<int>(tile.x), static_cast<int>(tile.y)));
}

void WorldMenuView::BeforeData() {
  // These entries stay enabled while the scene is outside the player's kingdom; ShowEntries
  // disables the others there.
  const auto& menus = Config::MenuIds();
  commonMenuIdArr = {menus.ViewId, menus.PrisonerId, "info",     "confirm",
                     "cancel",     "transfer",       "view_func"};
}

void WorldMenuView::SetData() {
  // ShowTitle only ever turns this flag on, and it leaves counting_ alone for kinds without a
  // count, so both are cleared before it runs.
  isTroops_ = false;
  xy_ = ViewParam.Get(kXy);
  kingdom_ = ViewParam.Get(kKingdom);
  element_ = std::monostate{};
  if (ViewParam.Get(kIsTroop)) {
    element_ = ViewParam.GetAs<proto::MarchingTroops>(kElementInfo);
  } else if (ViewParam.Contains(kElementInfo)) {
    // The scene put the record of that tile into the bag; it also keeps it, in its own type.
    if (const auto scene = Find<WorldSceneLogic>()) {
      // If the scene has no record for the tile, element_ stays empty and the menu treats the tile
      // as blank ground.
      if (const auto info = scene->InfoAt(xy_)) element_ = *info;
    }
  }

  // Sets the plain coordinates and the share page as defaults. This must come before ShowTitle,
  // which replaces both for a marching troop.
  ResetXy(WorldPosition(), xy_);
  UI->eleName.SetVisible(true);
  UI->location.funcControl.Select("share");
  // A new message for each opening, so that no level, tag or name set for the previous element is
  // carried over.
  locationMessage_ = MakePtr<proto::LocationMessage>();
  locationMessage_->kingdom = kingdom_;
  locationMessage_->xy = xy_;
  counting_ = Counting::NONE;
  mineShown_ = false;

  ShowTitle();
  // An empty name, or one that the table does not hold, leaves the list empty, and the menu then
  // shows no entries.
  const std::string row = ChooseRow();
  std::vector<std::string> entries;
  // For a player without a union, or while the temple is protected, the view entry is all that is
  // offered, whatever row was chosen.
  if (const auto temple = Element<proto::WorldTemple>();
      temple && (PlayerUnion() == 0 ||
                 temple->templeState == proto::WorldTemple::TempleState::STATE_PROTECTED)) {
    entries = {Config::MenuIds().ViewId};
  } else if (!row.empty()) {
    if (const auto menu = Config::WorldMenuHash().Find(row)) {
      std::string ids = menu->MenuIds;
      // A damaged castle of the player's side, with none of the player's troops on it and not
      // being destroyed, offers building in place of dispatching: "info,dispatch" becomes
      // "info,build". The exchange is made in the raw text, before it is split at the commas.
      if (const auto castle = Element<proto::WorldUnionCastle>();
          castle && row == Config::WorldMenuIds().SelfBastionId &&
          castle->unionCastleState != proto::WorldUnionCastle::UnionCastleState::STATE_DESTROYING &&
          WorldCommon::GetUnionCastleHealth(castle) < Config::Constants().UnionCastleHeatlh) {
        ids = ReplaceAll(ids, "dispatch", "build");
      }
      entries = CommaList(ids);
    }
  }
  ShowEntries(std::move(entries));
  // Writes the first number now rather than at the next Update; it needs the counting_ and
  // countUntil_ that ShowTitle has set.
  TimeProgress();
}

// Returns the name of a menu row, or an empty string for no entries. A placement in progress comes
// before whatever is on the tile.
std::string WorldMenuView::ChooseRow() {
  const auto& ids = Config::WorldMenuIds();
  const int64_t uid = PlayerUid();
  const int64_t unionId = PlayerUnion();
  const auto scene = Find<WorldSceneLogic>();
  if (scene && scene->GetPlaceMode() != PlaceMode::NONE) return ids.PlacementId;
  if (std::holds_alternative<std::monostate>(element_)) return ids.BlankId;
  if (const auto castle = Element<proto::WorldCastle>()) {
    if (castle->uid == uid) return ids.SelfCastleId;
    // A union id of 0 means no union. Without the first test, a player and a lord who both have
    // none would compare equal, 0 and 0, and count as allies.
    if (unionId > 0 && unionId == castle->unionId) return ids.UnionCastleId;
    return ids.OtherCastleId;
  }
  if (const auto mine = Element<proto::WorldMine>()) {
    if (mine->collectingUid == uid) return ids.SelfResourceId;
    // A uid of 0 means that nobody is collecting; only such a free mine goes on to the territory
    // test below.
    if (mine->collectingUid != 0) {
      // A collector without a union is a stranger, even to a player who has none either.
      if (mine->unionId < 1) return ids.OtherResourceId;
      return mine->unionId == unionId ? ids.UnionResourceId : ids.OtherResourceId;
    }
    if (WorldCommon::GetTerritoryId(mine->xy, kingdom_, false) > 0) return ids.TerritoryResourceId;
    return ids.ResourceId;
  }
  if (Element<proto::WorldBarbarian>()) return ids.BarbarianId;
  if (Element<proto::WorldTrial>()) return ids.TrialId;
  if (const auto treasure = Element<proto::WorldTreasure>()) {
    if (treasure->diggingUid == uid) return ids.SelfTreasureId;
    if (treasure->diggingUid != 0) {
      if (treasure->unionId < 1) return ids.OtherTreasureId;
      return treasure->unionId == unionId ? ids.UnionTreasureId : ids.OtherTreasureId;
    }
    return ids.TreasureId;
  }
  if (const auto troop = Element<proto::WorldOccupyTroop>()) {
    if (troop->uid == uid) return ids.SelfBlankId;
    if (unionId < 1) return ids.OtherBlankId;
    return troop->unionId == unionId ? ids.UnionBlankId : ids.OtherBlankId;
  }
  if (const auto castle = Element<proto::WorldUnionCastle>()) {
    if (!IsSameUnionCastle(*castle)) return ids.OtherBastionId;
    return TroopAt(castle->xy) ? ids.SelfBastionWithTroopsId : ids.SelfBastionId;
  }
  if (const auto temple = Element<proto::WorldTemple>()) {
    if (unionId > 0 && unionId == temple->unionId) {
      return temple->commanderUid < 1 ? ids.SelfTempleNoCommanderId : ids.SelfTempleId;
    }
    return ids.OtherTempleId;
  }
  if (const auto troop = Element<proto::MarchingTroops>()) {
    // Another player's troop gets no entries, though ShowTitle still names it and counts its time
    // down.
    if (troop->uid != uid) return "";
    // The state is taken from the player's own troop list, by id, and not from the marching record
    // that ShowTitle reads. If the list no longer has the troop, there are no entries.
    const auto record = Data::TroopsById(troop->id);
    if (!record) return "";
    return record->state == proto::Troops::TroopState::STATE_RETURN ? ids.SelfReturnTroopId
                                                                    : ids.SelfMarchTroopId;
  }
  return "";
}

// Decides whose side the castle is on in three steps. Without a commander the owning union counts;
// with a commander but no occupying union, the commander alone; otherwise the occupying union.
// With unionId 7, commanderUid 50 and occupyUnionId 0, player 50 gets true and player 60 of union
// 7 gets false.
bool WorldMenuView::IsSameUnionCastle(const proto::WorldUnionCastle& castle) const {
  if (castle.commanderUid < 1) return castle.unionId == PlayerUnion();
  if (castle.occupyUnionId < 1) return castle.commanderUid == PlayerUid();
  return castle.occupyUnionId == PlayerUnion();
}

std::string WorldMenuView::LevelFormat(const std::string& name, int level) const {
  const std::string shown = GameUtils::FormatLevel(level);
  // Each part in an isolate of its own in Arabic, so that a lord's "[TAG]Name" keeps its order
  // among the right-to-left words.
  return IsZhongdong() ? Format(IsolatePlaceholders("{0} {1}"), shown, name)
                       : Format("{0} {1}", name, shown);
}

void WorldMenuView::ShowTitle() {
  auto& title = UI->eleName;
  auto& share = *locationMessage_;
  const auto scene = Find<WorldSceneLogic>();
  UI->infoControl.Select("showElement");
  // During a placement the title names what is being placed. The early return leaves the shared
  // message with just its kingdom and tile, and the location page takes the place of the share
  // page.
  if (scene && scene->GetPlaceMode() != PlaceMode::NONE) {
    switch (scene->GetPlaceMode()) {
      case PlaceMode::UNION_CASTLE:
        title.SetText(Config::MapTypeNameHash()["6"]->Name);
        break;
      case PlaceMode::UNION_VORTEX:
        title.SetText(Config::MapTypeNameHash()["8"]->Name);
        break;
      default:
        title.SetText(LocaleText(LocaleKey::World_myCity));
    }
    UI->location.funcControl.Select("location");
    return;
  }
  if (std::holds_alternative<std::monostate>(element_)) {
    title.SetText(LocaleText(LocaleKey::ElementInfo_blank));
    share.mapType = proto::MapType::MAP_TYPE_CASTLE;
    share.targetName = title.GetText();
  } else if (const auto castle = Element<proto::WorldCastle>()) {
    title.SetText(
        castle->uid == PlayerUid()
            ? LocaleText(LocaleKey::World_myCity)
            : LevelFormat(GameUtils::UserNameInfo(castle->userKingdom, castle->tag, castle->name),
                          castle->level));
    // The message carries the lord's name and tag even for the player's own castle, as the title
    // "my city" would not fit another reader.
    share.mapType = proto::MapType::MAP_TYPE_CASTLE;
    share.targetName = castle->name;
    share.targetTag = castle->tag;
  } else if (const auto mine = Element<proto::WorldMine>()) {
    title.SetText(
        LevelFormat(Config::WorldResourceNameHash()[mine->resourceId]->Name, mine->level));
    UI->infoControl.Select("showRes");
    UI->resIcon.InitWithRid(mine->resourceId);
    // Only the end of the count is fixed here; TimeProgress writes the number itself.
    counting_ = Counting::MINE;
    countUntil_ = MineCountEnd(*mine);
    share.mapType = proto::MapType::MAP_TYPE_MINE;
    share.level = mine->level;
    share.configId = mine->resourceId;
  } else if (const auto barbarian = Element<proto::WorldBarbarian>()) {
    title.SetText(LevelFormat(LocaleText(LocaleKey::Common_barbarian), barbarian->level));
    share.mapType = proto::MapType::MAP_TYPE_BARBARIAN;
    share.level = barbarian->level;
  } else if (Element<proto::WorldTrial>()) {
    // The level shown comes from the activity rules, not from the record on the tile.
    const int level = ActivityCommon::GetTrailLevelShow();
    title.SetText(LevelFormat(LocaleText(LocaleKey::Trial_name), level));
    share.mapType = proto::MapType::MAP_TYPE_TRIAL;
    share.level = level;
    share.targetName = LocaleText(LocaleKey::Trial_name);
  } else if (const auto treasure = Element<proto::WorldTreasure>()) {
    title.SetText(Config::TreasureHash()[treasure->tid]->Name);
    share.mapType = proto::MapType::MAP_TYPE_TREASURE;
    share.configId = treasure->tid;
  } else if (const auto troop = Element<proto::WorldOccupyTroop>()) {
    title.SetText(LevelFormat(GameUtils::UserNameInfo("", troop->tag, troop->name), troop->level));
    share.mapType = proto::MapType::MAP_TYPE_OCCUPY_TROOPS;
    share.targetName = troop->name;
    share.targetTag = troop->tag;
  } else if (const auto castle = Element<proto::WorldUnionCastle>()) {
    const std::string base =
        GameUtils::UserNameInfo("", castle->unionTag, Config::MapTypeNameHash()["6"]->Name);
    const bool arabic = IsZhongdong();
    const std::string level = GameUtils::FormatLevel(castle->level);
    // Any state other than normal puts its word in the title, and all but building read as
    // destruction. A castle in the normal state but below full durability gets the destruction
    // word too, without a running count.
    if (castle->unionCastleState != proto::WorldUnionCastle::UnionCastleState::STATE_NORMAL) {
      const std::string state = LocaleText(
          castle->unionCastleState == proto::WorldUnionCastle::UnionCastleState::STATE_BUILDING
              ? LocaleKey::World_build
              : LocaleKey::World_destroy);
      title.SetText(arabic ? Format(IsolatePlaceholders("{0}({1}) {2}"), level, state, base)
                           : Format("{0}({1}) {2}", base, state, level));
      counting_ = Counting::UNION_CASTLE;
      // The count runs for the state's full length from now, not from the state's start. With a
      // state from 1000 to 1600 and the menu opened at 1200, it runs until 1800.
      countUntil_ = TimeNow() + (castle->stateEndTime - castle->stateStartTime);
    } else if (castle->originHealth < Config::Constants().UnionCastleHeatlh) {
      const std::string state = LocaleText(LocaleKey::World_destroy);
      title.SetText(arabic ? Format(IsolatePlaceholders("{0} ({1}) {2}"), level, state, base)
                           : Format("{0} ({1}) {2}", base, state, level));
    } else {
      title.SetText(LevelFormat(base, castle->level));
    }
    UI->infoControl.Select("showRes");
    UI->resIcon.InitWithOther("durable");
    // This number stays for a castle in the normal state; for one being built or destroyed,
    // TimeProgress soon writes over it.
    UIUitls::Set(UI->resNumber, castle->originHealth);
    share.mapType = proto::MapType::MAP_TYPE_UNION_CASTLE;
    share.targetTag = castle->unionTag;
    share.level = castle->level;
  } else if (const auto temple = Element<proto::WorldTemple>()) {
    title.SetText(GameUtils::UserNameInfo(temple->unionKingdom, temple->unionTag,
                                          Config::TempleHash()[temple->tid]->Name));
    share.mapType = proto::MapType::MAP_TYPE_TEMP;
    share.targetTag = temple->unionTag;
    share.configId = temple->tid;
  } else if (const auto troop = Element<proto::MarchingTroops>()) {
    // Makes a click on the location move the camera there instead of opening the bookmark window.
    isTroops_ = true;
    UI->location.funcControl.Select("location");
    if (troop->uid == PlayerUid()) {
      UI->infoControl.Select("showLocation");
    } else {
      title.SetText(GameUtils::UserNameInfo(troop->userKingdom, troop->unionTag, troop->name));
      UI->infoControl.Select("showRes");
      UI->resIcon.InitWithOther("timeTick");
      counting_ = Counting::TROOP;
    }
    const std::string at = Format("<u>{0}</u>", GameUtils::xy2String(xy_));
    // The text says whether the troop is going to xy_ or returning to it. In other states the
    // plain coordinates from ResetXy remain.
    if (troop->state == proto::MarchingTroops::TroopState::STATE_MARCH) {
      UI->location.pos.SetText(LocaleText(LocaleKey::Common_gotoPos, at));
    } else if (troop->state == proto::MarchingTroops::TroopState::STATE_RETURN) {
      UI->location.pos.SetText(LocaleText(LocaleKey::Common_returnToPos, at));
    }
  } else {
    // Reached when element_ holds a null record or one of a kind not tested above.
    title.SetText("");
    UI->infoControl.Select("showLocation");
  }
}

// What the mine still holds at this moment: the row's amount, less what was taken before, less
// what the present collector has gathered. With 1000 in the row, 100 taken, speed 20 and 5 seconds
// gone, that is 900 - 100 = 800.
int WorldMenuView::MineLeft() const {
  const auto mine = Element<proto::WorldMine>();
  if (!mine) return 0;
  const auto& levels = Config::WorldResourceHashList()[mine->resourceId];
  // Level 1 is looked up under 0. A missing row counts as an amount of 0.
  const auto row = levels.Find(mine->level - 1);
  const int base = (row ? row->Number : 0) - mine->collectedNumber;
  if (mine->collectingUid < 1 || mine->collectSpeed < 1) return base;
  // Milliseconds let the number move between whole seconds. The start time is widened before
  // multiplying, since seconds since the epoch times 1000 do not fit in 32 bits.
  const int64_t elapsedMs = GameUtils::NowMillUTC() - int64_t{mine->startTime} * 1000;
  int64_t collected =
      std::clamp<int64_t>(int64_t{mine->collectSpeed} * elapsedMs / 1000, 0, mine->carry);
  // For this resource the speed and the load are in carrying units, so the gathered amount is
  // divided by the rate: at a rate of 10, 100 carried units take 10 from the mine. The max guards
  // against dividing by 0.
  if (mine->resourceId == Config::ResourceIds().DiamondId) {
    collected /= std::max(1, Config::Constants().DiamondCarryRate);
  }
  return base - static_cast<int>(collected);
}

// The second at which the mine would run empty, by the same sums as MineLeft. With 900 left at the
// start, speed 20 and 5 seconds gone, 800 / 20 gives 40 seconds from now. The collector's load is
// not considered here; once it is full, the clamp in MineLeft holds the number still.
int WorldMenuView::MineCountEnd(const proto::WorldMine& mine) {
  const int now = TimeNow();
  if (mine.collectingUid < 1 || mine.collectSpeed < 1) return now;
  const auto row = Config::WorldResourceHashList()[mine.resourceId].Find(mine.level - 1);
  int64_t left = (row ? row->Number : 0) - mine.collectedNumber;
  if (mine.resourceId == Config::ResourceIds().DiamondId) {
    // Here the amount left is turned into carrying units, the reverse of the division in MineLeft,
    // because the speed is in those units.
    left *= std::max(1, Config::Constants().DiamondCarryRate);
  }
  left -= int64_t{mine.collectSpeed} * (now - mine.startTime);
  // A mine that should already be empty ends its count now, not in the past.
  return now + static_cast<int>(std::max<int64_t>(0, left / mine.collectSpeed));
}

int WorldMenuView::UnionCastleNumber() const {
  const auto castle = Element<proto::WorldUnionCastle>();
  if (!castle) return 0;
  // Counted from the server's milliseconds, so the durability moves with every frame.
  const float sign =
      castle->unionCastleState == proto::WorldUnionCastle::UnionCastleState::STATE_DESTROYING ? -1
                                                                                              : 1;
  const auto elapsedMs =
      static_cast<float>(GameUtils::NowMillUTC() - int64_t{castle->stateStartTime} * 1000);
  // The rate is durability per second, hence the division by 1000. From 500 at a rate of 2, a
  // castle 30 seconds into its destruction shows 440, and one being built shows 560.
  const float health =
      castle->secondRate * sign * elapsedMs / 1000 + static_cast<float>(castle->originHealth);
  // The count goes on for the state's whole length after the menu opens, past the state's end for
  // a castle that was already building or falling: kept within 0..full, as the castle's own
  // screens keep it, it never shows more than full durability or less than none.
  return Clamp(TruncToInt(health), 0, Config::Constants().UnionCastleHeatlh);
}

// The counts move with the server's clock, so they are written every frame.
void WorldMenuView::Update() {
  TimeProgress();
  // Reported again each time, as the menu may have been moved by ResetXy or may still be growing.
  TellTitle();
}

void WorldMenuView::TimeProgress() {
  switch (counting_) {
    case Counting::MINE:
      // The count stops where the mine would be empty; it shows once even when that has passed.
      if (TimeNow() <= countUntil_ || !mineShown_) UIUitls::Set(UI->resNumber, MineLeft());
      mineShown_ = true;
      break;
    case Counting::UNION_CASTLE:
      // Once the time is up, the last number written stays.
      if (TimeNow() <= countUntil_) UIUitls::Set(UI->resNumber, UnionCastleNumber());
      break;
    case Counting::TROOP:
      if (const auto troop = Element<proto::MarchingTroops>()) {
        // Held at 0 when the troop is past its end time, so no negative time is shown.
        UI->resNumber.SetText(GameUtils::FormatLeftTime(std::max(0, troop->endTime - TimeNow())));
      }
      break;
    case Counting::NONE:
      break;
  }
}

void WorldMenuView::ShowEntries(std::vector<std::string> entries) {
  // The far end of the filters: entries that this tile cannot take.
  const auto& menus = Config::MenuIds();
  if (const auto castle = Element<proto::WorldCastle>()) {
    const auto unlock =
        Config::CastleUnlockHash()[Config::CastleUnlockIds().ChangeAppearanceId]->UnlockLevel;
    // The appearance entry goes only from the player's own castle below the unlock level; the
    // prisoner entry goes from any castle that holds none.
    std::erase_if(entries, [&](const std::string& id) {
      return (id == menus.AppearanceId && castle->uid == PlayerUid() && castle->level < unlock) ||
             (id == menus.PrisonerId && !castle->hasPrisoner);
    });
  } else if (std::holds_alternative<std::monostate>(element_)) {
    const auto scene = Find<WorldSceneLogic>();
    // Without a scene to ask, the tile counts as not available and the occupy entry is dropped.
    std::erase_if(entries, [&](const std::string& id) {
      return id == menus.OccupyId && !(scene && scene->OccupyGridIsAvailable(xy_));
    });
  }

  auto& ui = *UI;
  // A menu opened again while still growing would otherwise have two tweens writing its scale.
  engine::KillTweens(&ui);
  ui.SetScale({0.6f, 0.6f});
  ui.TweenScale({1, 1}, kPopInSeconds).SetEase(engine::Ease::OutBack);

  // Entries beyond the number of slots are dropped from the end of the list.
  const int count = std::min(static_cast<int>(entries.size()), UIWorldMenu::MAX_MENU_NUMBER);
  // The pages start at one entry, so 4 entries select index 3. An empty list has no page of its
  // own: it takes index 0, and the first slot is hidden by hand.
  ui.number.SelectIndex(std::max(0, count - 1));
  ui.Slot(0).SetVisible(count > 0);
  // One place for each slot, made before the loop because SetGoodsIcon writes into it by index.
  gids_.assign(UIWorldMenu::MAX_MENU_NUMBER, "");
  const auto scene = Find<WorldSceneLogic>();
  const bool inMyKingdom = !scene || scene->InMyKingdom();
  for (int i = 0; i < count; ++i) {
    UIMenuIcon& slot = ui.Slot(i);
    const std::string& id = entries[i];
    slot.InitWithMenu(id, id != menus.EradicateId);
    // Goes by the slot's menuId and replaces its icon, so it follows InitWithMenu.
    SetGoodsIcon(slot);
    slot.SetEnabled(inMyKingdom || std::ranges::find(commonMenuIdArr, id) != commonMenuIdArr.end());
    // The id is captured as a copy, since the list it comes from is gone when this method returns.
    slot.onClick.Set(this, [this, id, i](toolkit::EventContext& event) {
      if (!UICommon::MultiTouchCheck(event)) MenuClick(id, UI->Slot(i));
    });
  }
}

// Picks the goods that moving the city to this tile would use; the first rule that fits wins.
std::string WorldMenuView::TransferGid() const {
  const auto& goods = Config::GoodsIds();
  const std::string& cityKingdom = Data::City()->kingdom;
  // Tested first, so the novice item is not offered for a world kingdom other than the city's own.
  if (kingdom_ != cityKingdom && WorldCommon::IsWorldKingdom(kingdom_)) {
    return goods.WorldBattlegroundPassId;
  }
  if (RoleCommon::CanUseNoviceTeleport() &&
      UICommon::GetGoodsOwnCount(goods.NoviceTeleportId) > 0) {
    return goods.NoviceTeleportId;
  }
  // Another kingdom needs both an open clash and its own part in the war to use the same goods as
  // the home kingdom; otherwise the kingdom teleport is left.
  if (kingdom_ == cityKingdom ||
      (ActivityCommon::KingdomClashIsOpen() && ActivityCommon::KingdomIsAttendWar(kingdom_))) {
    return goods.AdvanceTeleportId;
  }
  return goods.KingdomTeleportId;
}

void WorldMenuView::SetGoodsIcon(UIMenuIcon& slot) {
  const auto& goods = Config::GoodsIds();
  const auto scene = Find<WorldSceneLogic>();
  const bool transferConfirm =
      slot.menuId == "confirm" && scene && scene->GetPlaceMode() == PlaceMode::TRANSFER;
  // Finds the slot's place by its address. With -1, for an empty menuId or a slot outside this
  // menu, nothing is written to gids_.
  const int index = slot.menuId.empty() ? -1 : [&] {
    for (int i = 0; i < UIWorldMenu::MAX_MENU_NUMBER; ++i) {
      if (&UI->Slot(i) == &slot) return i;
    }
    return -1;
  }();
  // Goods that can be bought on the spot show their price in place of a count.
  const auto showGoods = [&](const std::string& gid) {
    // With none owned and a shop price of 200, the slot shows the instant icon and 200. With none
    // owned and nothing on sale, it shows the goods icon and 1, as it does for goods in stock.
    if (UICommon::GetGoodsOwnCount(gid) < 1) {
      if (const auto shop = BagCommon::GetAnyShopItemByGid(gid)) {
        slot.ChangeMenuIcon(Config::MenuIds().InstantId);
        slot.RefreshNumber(shop->Price);
        return;
      }
    }
    slot.ChangeGoodsIcon(gid);
    slot.RefreshNumber(1);
  };
  if (slot.menuId == "transfer" || transferConfirm) {
    const std::string gid = TransferGid();
    if (index >= 0) gids_[index] = gid;
    if (gid == goods.AdvanceTeleportId) {
      showGoods(gid);
    } else if (gid == goods.KingdomTeleportId) {
      slot.ChangeGoodsIcon(gid);
      // Only the transfer entry is renamed; the confirm entry keeps its name during a placement.
      if (slot.menuId == "transfer") slot.ChangeMenuName(LocaleText(LocaleKey::Menu_immigrant));
    } else {
      slot.ChangeGoodsIcon(gid);
      slot.RefreshNumber(1);
    }
  } else if (slot.menuId == Config::MenuIds().EradicateId) {
    showGoods(goods.UnionShovelId);
  }
}

// The area covered by the name plate and the location, measured from the menu's pivot point, or
// nothing when neither is shown.
std::optional<engine::Rect> WorldMenuView::HeadArea() {
  auto& menu = GetUI();
  // Brings the layout up to date before sizes are read, as the texts may just have changed.
  menu.EnsureBoundsCorrect();
  // In the menu's own units, as it stands once it has popped up: it may still be growing, or
  // stand where it last showed.
  const Vector2 anchor = menu.Pivot() * menu.Size();
  std::optional<engine::Rect> head;
  for (const toolkit::Widget* part : {static_cast<toolkit::Widget*>(&UI->eleName),
                                      static_cast<toolkit::Widget*>(&UI->location)}) {
    if (!part->IsShown()) continue;
    // With a pivot of (0.5, 1) and a size of 200 by 100 the anchor is (100, 100), and a part at
    // (40, 10) starts at (-60, -90).
    const Vector2 from = part->Position() - anchor;
    const engine::Rect area{from.x, from.y, part->Width(), part->Height()};
    // The first part starts the area. Beginning with an empty rectangle at 0, 0 would draw that
    // point into the union.
    head = head ? head->Union(area) : area;
  }
  return head;
}

// Reads back what ShowEntries selected: index 3 means 4 entries, and a hidden first slot means
// none.
int WorldMenuView::ShownActions() const {
  return UI->Slot(0).IsVisible() ? UI->number.SelectedIndex() + 1 : 0;
}

void WorldMenuView::SetTransferGoodsNumber(int number) {
  const auto scene = Find<WorldSceneLogic>();
  const bool transferMode = scene && scene->GetPlaceMode() == PlaceMode::TRANSFER;
  // Slots past this count may still carry the menuId of an earlier opening, so they are not
  // searched.
  const int shown = ShownActions();
  for (int i = 0; i < shown; ++i) {
    UIMenuIcon& slot = UI->Slot(i);
    // The confirm entry serves other placements too, so it takes the number only while a transfer
    // is being placed.
    if (slot.menuId == "transfer" || (slot.menuId == "confirm" && transferMode)) {
      slot.RefreshNumber(number);
      return;
    }
  }
}

// Not a plain question: a true answer also shows the player a tip. A distance equal to the maximum
// is still near, and a position of 0 for the city or the tile counts as far.
bool WorldMenuView::IsFaraway() const {
  const int cityXy = Data::City()->xy;
  if (cityXy != 0 && xy_ != 0 &&
      GameUtils::CalcLineLength(cityXy, xy_) <= Config::Constants().MaxMarchDistance) {
    return false;
  }
  Tips(MessageKey::Common_farway, TIPSICON::ALERT);
  return true;
}

// The handlers read the members when clicked, so they use the tile and the message of the latest
// SetData.
void WorldMenuView::Handle() {
  UI->location.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (UICommon::MultiTouchCheck(event)) return;
    if (isTroops_) {
      if (const auto scene = Find<WorldSceneLogic>()) scene->CameraPosition(xy_, false);
      return;
    }
    OpenWindow(ViewId::BookmarkView,
               {{kKingdom, kingdom_}, {kXy, xy_}, {kTitle, UI->eleName.GetText()}});
  });
  UI->location.shareBtn.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the click from bubbling up to the location's own handler, which would act on it as
    // well.
    event.StopPropagation();
    if (UICommon::MultiTouchCheck(event)) return;
    OpenWindow(ViewId::CommonShareView, {{kShareType, proto::ChatType::LOCATION},
                                         {ChatCommon::kLocationMessage, locationMessage_}});
  });
}

}  // namespace torvane::world

// What each entry of the tile menu does. The marches themselves are set up by the march views.
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "proto/account.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/msg_id.h"
#include "proto/union_cooperation.h"
#include "rules/activity_common.h"
#include "rules/bag_common.h"
#include "rules/building_common.h"
#include "rules/embassy_common.h"
#include "rules/things.h"
#include "rules/union_common.h"
#include "rules/world_common.h"
#include "ui/camera/camera_control.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "ui/world_checks.h"
#include "world/menu/world_menu_view.h"
#include "world/param_keys.h"

namespace torvane::world {
namespace {

using TroopTask = proto::Troops::TroopTask;
using Task = proto::MarchTroopReq::TroopTask;

// The trial level that the trial's detail opens at.
inline constexpr ParamKey<int32_t> kTrialLevel{"level"};

void OpenMarch(const Params& bag) { OpenFull(ViewId::MarchView, bag); }

int64_t PlayerUnion() { return Data::User()->unionId; }

// Compares the kingdom where the city stands now, not the lord's own kingdom in Data::User(),
// which the reinforce and transport checks use.
bool WorldBattleCity() { return Data::City()->kingdom == Config::Constants().WorldBattleKingdom; }

}  // namespace

// Besides answering, this tells the player why the temple is refused, so call it only when the
// action is really being tried. It is false on a tile that holds no temple, which lets callers ask
// without checking the kind of tile first.
bool WorldMenuView::ClosedTemple() const {
  const auto temple = Element<proto::WorldTemple>();
  if (!temple || temple->templeState != proto::WorldTemple::TempleState::STATE_PROTECTED)
    return false;
  Tips(MessageKey::WorldScene_militaryTemple, TIPSICON::ALERT);
  return true;
}

// Returns true, after showing the reason, when the trial can't be fought. The order matters: the
// levels are compared only once the activity is known to be open.
bool WorldMenuView::TrialClosed() const {
  if (!ActivityCommon::IsTrailActivityOpen()) {
    PlainTips(LocaleText(LocaleKey::Trial_notOpen), TIPSICON::ALERT);
    return true;
  }
  // The lord's level has passed the last open one. With open level 10, a lord at level 10 may
  // still fight and one at 11 is told that all is done.
  if (ActivityCommon::GetTrailOpenLevel() < ActivityCommon::GetTrailLevel()) {
    PlainTips(LocaleText(LocaleKey::Trial_allDone), TIPSICON::ALERT);
    return true;
  }
  return false;
}

// Tells whether a task on this tile counts as a military act; the result goes into the bag under
// kMilitaryAct for the next view. The first element kind that matches decides, and a tile of a
// kind not tested here gives false.
bool WorldMenuView::CheckMilitaryAct(TroopTask task) const {
  const int64_t a = PlayerUnion();
  // Two lords without a union both have id 0 and must not pass for allies. So 5 and 5 are allied,
  // while 5 and 7, 5 and 0, and 0 and 0 are not.
  const auto notAllied = [a](int64_t b) { return a != b || (a == 0 && b == 0); };
  if (const auto castle = Element<proto::WorldCastle>()) {
    // The tasks come from two separate enum types, the march request's and the troop's, so they
    // are compared by their numeric values. A change to one enum has to be matched in the other.
    switch (static_cast<int>(task)) {
      case static_cast<int>(Task::TASK_SCOUT):
      case static_cast<int>(Task::TASK_ATTACK_CITY):
        return notAllied(castle->unionId);
      case static_cast<int>(Task::TASK_REINFORCE):
        // The union id must be above 0, or two lords without a union would count as members of the
        // same one.
        return a > 0 && a == castle->unionId;
      case static_cast<int>(Task::TASK_RALLY):
        return a > 0 && (castle->unionId == 0 || castle->unionId != a);
      default:
        return false;
    }
  }
  if (const auto mine = Element<proto::WorldMine>()) {
    // A mine matters only while someone is collecting there. Collecting or scouting at an empty
    // mine is not a military act, whatever union id the mine carries.
    const bool counts =
        static_cast<int>(task) == static_cast<int>(Task::TASK_COLLECT) ||
        (static_cast<int>(task) == static_cast<int>(Task::TASK_SCOUT) && mine->collectingUid >= 1);
    return counts && mine->collectingUid > 0 && notAllied(mine->unionId);
  }
  if (const auto treasure = Element<proto::WorldTreasure>()) {
    const bool counts =
        static_cast<int>(task) == static_cast<int>(Task::TASK_DIGG) ||
        (static_cast<int>(task) == static_cast<int>(Task::TASK_SCOUT) && treasure->diggingUid >= 1);
    if (!counts) return false;
    // While someone digs, the digger's union decides. With nobody digging, the treasure's own uid
    // decides, so going for one's own treasure doesn't count.
    return treasure->diggingUid > 0 ? notAllied(treasure->unionId)
                                    : treasure->uid != Data::User()->uid;
  }
  if (const auto troop = Element<proto::WorldOccupyTroop>()) {
    // The task isn't looked at here: any move against a camped troop outside the player's union
    // counts.
    return troop->id > 0 && notAllied(troop->unionId);
  }
  if (const auto castle = Element<proto::WorldUnionCastle>()) {
    // When the player's union is the occupier, the task no longer matters; what decides is whether
    // the castle's unionId is a different union.
    if (a == castle->occupyUnionId) return castle->unionId != a;
    const int t = static_cast<int>(task);
    if (t == static_cast<int>(Task::TASK_SCOUT) ||
        t == static_cast<int>(Task::TASK_OCCUPY_UNION_CASTLE)) {
      return true;
    }
    if (t == static_cast<int>(Task::TASK_RALLY)) return a > 0;
    return false;
  }
  // Any task at a temple counts, replacing the commander included.
  return static_cast<bool>(Element<proto::WorldTemple>());
}

// Closes the menu and runs the entry that was clicked. Most branches add to the bag what the next
// view needs and return at once, so a new entry needs its own return. The literal ids and those
// from Config::MenuIds() share one chain, and the first match wins.
void WorldMenuView::MenuClick(const std::string& menuId, UIMenuIcon& button) {
  Params bag{{kTargetXy, xy_}, {kKingdom, kingdom_}};
  // The menu is hidden before the entry runs, yet the branches below still read the element, gids_
  // and the slots. Hiding must therefore leave them untouched.
  Show(false);
  if (const auto scene = Find<WorldSceneLogic>()) scene->HideMenuOnXy(xy_);
  const auto task = [](Task value) { return static_cast<TroopTask>(value); };
  // True when the march may go ahead: the tile is not far away and the queue check passes. The
  // queue isn't checked for a tile that is too far.
  const auto farAndQueue = [this] { return !IsFaraway() && TroopsCommon::CheckTroopsQueue(); };
  const auto& menus = Config::MenuIds();

  if (menuId == "attack") {
    if (ClosedTemple() || !farAndQueue()) return;
    return Attack(std::move(bag));
  }
  if (menuId == "collect") {
    if (!farAndQueue()) return;
    if (const auto mine = Element<proto::WorldMine>()) {
      // Levels start at 1 and rows at 0, so a level 3 mine looks up row 2. If that row's Number is
      // 5000 and 1200 are already collected, the march view is given 3800.
      const auto row = Config::WorldResourceHashList()[mine->resourceId].Find(mine->level - 1);
      bag.Set(kResourceId, mine->resourceId);
      bag.Set(kMineResNumber, (row ? row->Number : 0) - mine->collectedNumber);
    }
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::MINE));
    bag.Set(kTask, Task::TASK_COLLECT);
    bag.Set(kMilitaryAct, CheckMilitaryAct(task(Task::TASK_COLLECT)));
    return OpenMarch(bag);
  }
  if (menuId == "digg") {
    if (!farAndQueue()) return;
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::TREASURE));
    bag.Set(kTask, Task::TASK_DIGG);
    bag.Set(kMilitaryAct, CheckMilitaryAct(task(Task::TASK_DIGG)));
    return OpenMarch(bag);
  }
  if (menuId == "occupy") {
    if (!farAndQueue()) return;
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::MINE));
    bag.Set(kTask, Task::TASK_OCCUPY_BLANK);
    return OpenMarch(bag);
  }
  if (menuId == "replace_command") {
    if (ClosedTemple() || !farAndQueue()) return;
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::TEMPLE));
    bag.Set(kTask, Task::TASK_REPLACE_COMMANDER);
    bag.Set(kMilitaryAct, CheckMilitaryAct(task(Task::TASK_REPLACE_COMMANDER)));
    return OpenMarch(bag);
  }
  if (menuId == "scout") {
    // A temple that no union holds is refused first, so the player gets this reason and not one
    // about protection, distance or the queue.
    if (const auto temple = Element<proto::WorldTemple>(); temple && temple->unionId == 0) {
      return Tips(MessageKey::WorldScene_scoutTemple, TIPSICON::ALERT);
    }
    if (ClosedTemple() || !farAndQueue()) return;
    return Scout(std::move(bag));
  }
  if (menuId == "rally") return Rally(std::move(bag));
  if (menuId == "reinforce") {
    if (!TroopsCommon::CheckTroopsValid(task(Task::TASK_REINFORCE), xy_)) return;
    const auto castle = Element<proto::WorldCastle>();
    if (!castle) return;
    // Lords of different kingdoms can't help each other, except while the player's city stands in
    // the world battle kingdom.
    if (castle->userKingdom != Data::User()->kingdom && !WorldBattleCity()) {
      return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
    }
    // The march view doesn't open here but in the reply's handler, once the ally's free room is
    // known.
    return LoadUserReinforceToMarch(castle->uid, std::move(bag));
  }
  // Both entries end in the same reinforce march to the union castle, and hence pass the same
  // check. On another kind of tile they do nothing after it.
  if (menuId == "dispatch" || menuId == "build") {
    if (!TroopsCommon::CheckTroopsValid(task(Task::TASK_REINFORCE), xy_)) return;
    if (const auto castle = Element<proto::WorldUnionCastle>()) {
      LoadUnionCastleReinforceToMarch(*castle, std::move(bag));
    }
    return;
  }
  if (menuId == "transport") {
    if (!TroopsCommon::CheckTroopsValid(task(Task::TASK_TRANSPORT), xy_)) return;
    const auto castle = Element<proto::WorldCastle>();
    if (!castle) return;
    if (castle->userKingdom != Data::User()->kingdom && !WorldBattleCity()) {
      return Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
    }
    // The supply's window needs the ally and what he asks for, not the tile.
    Params supply{{kTargetUid, castle->uid}};
    EmbassyCommon::SetNeed(supply, castle->uid);
    OpenFull(ViewId::TransportView, supply);
    return;
  }
  if (menuId == "return") return Return(std::move(bag));
  if (menuId == "accelerate") {
    const auto troop = Element<proto::MarchingTroops>();
    if (!troop) return;
    // A rally's march and a single troop's march have separate speed-up views, though both are
    // passed the troop's id as the queue.
    const bool rally = troop->task == proto::MarchingTroops::TroopTask::TASK_RALLY_MARCH;
    OpenFull(rally ? ViewId::RallyTroopsSpeedView : ViewId::TroopsSpeedView,
             {{kQueueId, troop->id}, {kCloseJumpToMap, true}});
    return;
  }
  if (menuId == "hide") {
    const auto shelter = Data::Shelter();
    // A missing shelter and one with endTime 0 both mean that no hiding is under way, so the
    // player chooses a time. Otherwise the running one is shown.
    if (!shelter || shelter->endTime < 1) {
      OpenWindow(ViewId::ShelterTimeChooseView);
    } else {
      OpenFull(ViewId::ShelteringView);
    }
    return;
  }
  if (menuId == menus.EradicateId) {
    const auto mine = Element<proto::WorldMine>();
    if (!mine) return;
    // The right to research union technology also covers removing a mine. It is checked before the
    // shovel, so a member without it is never led to a purchase.
    if (!UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().ResearchUnionTechnologyId, true)) {
      return ReportNetError(RetCode::UNION_INSUFFICIENT_PRIVILEGE);
    }
    Params remove{{kMineId, mine->id}};
    const std::string& shovel = Config::GoodsIds().UnionShovelId;
    // With no shovel owned, the command also carries the wish to buy one and its price in
    // diamonds. If no shop item is found either, it goes out with the mine's id alone.
    if (UICommon::GetGoodsOwnCount(shovel) < 1) {
      if (const auto shop = BagCommon::GetAnyShopItemByGid(shovel)) {
        remove.Set(kBuyAndUse, true);
        remove.Set(kNeedDiamond, shop->Price);
      }
    }
    return SendCommand(CommandType::REMOVE_MINE, remove);
  }
  if (menuId == "info") {
    // Whose card opens depends on the tile: a castle or a camped troop gives its owner, a mine or
    // a treasure whoever is working there, which is 0 when nobody is.
    int64_t uid = 0;
    if (const auto castle = Element<proto::WorldCastle>()) uid = castle->uid;
    if (const auto mine = Element<proto::WorldMine>()) uid = mine->collectingUid;
    if (const auto troop = Element<proto::WorldOccupyTroop>()) uid = troop->uid;
    if (const auto treasure = Element<proto::WorldTreasure>()) uid = treasure->diggingUid;
    // Only the lord: the card reads nothing of the tile. Without one it shows the player's own.
    OpenFull(ViewId::RoleInfoView, uid != 0 ? Params{{kRoleUid, uid}} : Params{});
    return;
  }
  if (menuId == menus.ViewId) return ViewElement(std::move(bag));
  if (menuId == "reinforceInfo") {
    // A trial has no troops view of its own here and shows its detail instead. For a temple the
    // element itself goes along in the bag.
    if (Element<proto::WorldTrial>()) return ViewElement(std::move(bag));
    if (const auto temple = Element<proto::WorldTemple>()) {
      bag.Set(kElementInfo, Params::Value(temple));
    }
    OpenFull(ViewId::TempleTroopsView, bag);
    return;
  }
  if (menuId == menus.PrisonerId) {
    if (const auto castle = Element<proto::WorldCastle>()) {
      OpenWindow(ViewId::PrisonerInfoView, {{kUid, castle->uid}});
    }
    return;
  }
  if (menuId == "view_func") {
    OpenWindow(ViewId::UnionCastleBuffView, bag);
    return;
  }
  if (menuId == "city_garrison") {
    OpenWindow(ViewId::GarrisonInfoView);
    return;
  }
  if (menuId == "auras") {
    OpenWindow(ViewId::AurasView);
    return;
  }
  if (menuId == menus.AppearanceId) {
    // The camera is moved to the castle before the full view opens; without a camera control the
    // view opens all the same.
    if (const auto camera = Find<CameraControl>()) {
      camera->FocusCamera(WorldPosition(), "MyCastleInMap");
    }
    OpenFull(ViewId::AppearanceNewView, bag);
    return;
  }
  if (menuId == "enter") return UICommon::GotoCity();
  if (menuId == "transfer") {
    // The slot is found by the button's address, since the entry's id alone doesn't tell which
    // item it stands for. gids_ runs parallel to the slots: the button in slot 2 uses gids_[2]. A
    // slot beyond the end of gids_ passes an empty gid.
    int index = 0;
    while (index < UIWorldMenu::MAX_MENU_NUMBER && &UI->Slot(index) != &button) ++index;
    return Transfer(std::move(bag),
                    index < static_cast<int>(gids_.size()) ? gids_[index] : std::string());
  }
  if (menuId == "confirm") {
    if (const auto scene = Find<WorldSceneLogic>()) scene->ConfirmPlacement(xy_, kingdom_);
    return;
  }
  if (menuId == "cancel") {
    if (const auto scene = Find<WorldSceneLogic>()) scene->ExitPlaceMode();
    return;
  }
  // "buff" and unknown entries only close the menu.
}

// Chooses the march by what stands on the tile. The helper below writes into bag by reference, so
// each branch has to call it before OpenMarch at the end.
void WorldMenuView::Attack(Params bag) {
  const auto march = [&](MAP_TYPE type, Task value) {
    bag.Set(kTargetMapType, static_cast<int32_t>(type));
    bag.Set(kTask, value);
    bag.Set(kMilitaryAct, CheckMilitaryAct(static_cast<TroopTask>(value)));
  };
  if (const auto mine = Element<proto::WorldMine>()) {
    march(MAP_TYPE::MINE, Task::TASK_COLLECT);
    const auto row = Config::WorldResourceHashList()[mine->resourceId].Find(mine->level - 1);
    // Works out what the present collector has already taken, which collectedNumber doesn't
    // include. At speed 4 for 600 seconds with carry 2000, 2400 is cut to 2000. The lower bound of
    // 0 covers a startTime ahead of the local clock, and the 64-bit product keeps long stays from
    // overflowing.
    const int64_t seconds = static_cast<int64_t>(GameUtils::NowUTC()) - mine->startTime;
    int64_t taken = std::clamp<int64_t>(int64_t{mine->collectSpeed} * seconds, 0, mine->carry);
    // For diamonds the load is converted by the carry rate: 2000 at a rate of 100 is 20 diamonds.
    // The max keeps a rate of 0 from dividing by zero.
    if (mine->resourceId == Config::ResourceIds().DiamondId) {
      taken /= std::max(1, Config::Constants().DiamondCarryRate);
    }
    bag.Set(kResourceId, mine->resourceId);
    // The attacker is shown what would be left: a Number of 5000 less 1000 collected and 2000
    // taken leaves 2000.
    bag.Set(kMineResNumber,
            static_cast<int32_t>((row ? row->Number : 0) - mine->collectedNumber - taken));
  } else if (const auto castle = Element<proto::WorldCastle>()) {
    march(MAP_TYPE::CASTLE, Task::TASK_ATTACK_CITY);
    bag.Set(kTargetUid, castle->uid);
  } else if (Element<proto::WorldTreasure>()) {
    march(MAP_TYPE::TREASURE, Task::TASK_DIGG);
  } else if (Element<proto::WorldOccupyTroop>()) {
    march(MAP_TYPE::OCCUPY_TROOPS, Task::TASK_OCCUPY_BLANK);
  } else if (Element<proto::WorldUnionCastle>()) {
    march(MAP_TYPE::UNION_CASTLE, Task::TASK_OCCUPY_UNION_CASTLE);
  } else if (Element<proto::WorldTemple>()) {
    march(MAP_TYPE::TEMPLE, Task::TASK_OCCUPY_TEMPLE);
  } else if (const auto trial = Element<proto::WorldTrial>()) {
    // Returns before the march is set up; TrialClosed has already told the player why.
    if (TrialClosed()) return;
    march(MAP_TYPE::TRIAL, Task::TASK_ATTACK_TRIAL);
    // The trial's own id travels under the key that holds a lord's uid for castles.
    bag.Set(kTargetUid, trial->id);
  } else {
    // Nothing to march on: an empty tile takes "occupy", not an attack.
    return;
  }
  OpenMarch(bag);
}

// Maps the element to its map type and opens the scout window. Should several tests match, the
// last one wins, unlike the else-if chains in Attack and Rally.
void WorldMenuView::Scout(Params bag) {
  std::optional<MAP_TYPE> type;
  if (Element<proto::WorldCastle>()) type = MAP_TYPE::CASTLE;
  if (Element<proto::WorldMine>()) type = MAP_TYPE::MINE;
  if (Element<proto::WorldBarbarian>()) type = MAP_TYPE::BARBARIAN;
  if (Element<proto::WorldTreasure>()) type = MAP_TYPE::TREASURE;
  if (Element<proto::WorldOccupyTroop>()) type = MAP_TYPE::OCCUPY_TROOPS;
  if (Element<proto::WorldUnionCastle>()) type = MAP_TYPE::UNION_CASTLE;
  if (Element<proto::WorldTemple>()) type = MAP_TYPE::TEMPLE;
  // A tile with nothing to scout offers nothing.
  if (!type) return;
  bag.Set(kTargetMapType, static_cast<int32_t>(*type));
  // No task is put in the bag, but the military check still has to be asked about scouting,
  // because its answer differs by task.
  bag.Set(kMilitaryAct, CheckMilitaryAct(static_cast<TroopTask>(Task::TASK_SCOUT)));
  OpenWindow(ViewId::ScoutView, bag);
}

void WorldMenuView::Rally(Params bag) {
  // A rally needs a union, so a lord without one is taken to the view for joining one before the
  // tile is looked at.
  if (PlayerUnion() < 1) {
    OpenFull(ViewId::UnionJoinView);
    return;
  }
  if (const auto castle = Element<proto::WorldCastle>()) {
    const int limit = Config::Constants().RallyNoUnionCastleLimit;
    // The level limit protects only castles without a union. With a limit of 10, such a castle at
    // level 9 is refused and one at 10 passes, while a level 5 castle in a union also passes.
    if (castle->unionId == 0 && castle->level < limit) {
      return Tips(MessageKey::WorldScene_rallyCastleLimit, TIPSICON::ALERT, limit);
    }
    bag.Set(kTargetUid, castle->uid);
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::CASTLE));
  } else if (Element<proto::WorldTemple>()) {
    if (ClosedTemple()) return;
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::TEMPLE));
  } else if (Element<proto::WorldBarbarian>()) {
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::BARBARIAN));
  } else if (Element<proto::WorldTrial>()) {
    if (TrialClosed()) return;
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::TRIAL));
  } else if (Element<proto::WorldUnionCastle>()) {
    bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::UNION_CASTLE));
  } else {
    return;
  }
  // Comes after the checks of the tile itself, so that a low castle, a protected temple or a
  // closed trial is reported first.
  if (!TroopsCommon::CheckTroopsValid(static_cast<TroopTask>(Task::TASK_RALLY), xy_)) return;
  bag.Set(kMilitaryAct, CheckMilitaryAct(static_cast<TroopTask>(Task::TASK_RALLY)));
  OpenWindow(ViewId::RallyTimeChooseView, bag);
}

// Calls the player's troops back. Each kind of tile has its own id key and command: camped and
// marching troops go by troop id, a mine by END_COLLECT and a treasure by END_DIGG.
void WorldMenuView::Return(Params bag) {
  if (const auto troop = Element<proto::WorldOccupyTroop>()) {
    bag.Set(kTroopsId, troop->id);
    return SendCommand(CommandType::SEND_BACK_MY_TROOPS, bag);
  }
  if (const auto troop = Element<proto::MarchingTroops>()) {
    bag.Set(kTroopsId, troop->id);
    return SendCommand(CommandType::SEND_BACK_MY_TROOPS, bag);
  }
  if (const auto mine = Element<proto::WorldMine>()) {
    bag.Set(kMineId, mine->id);
    return SendCommand(CommandType::END_COLLECT, bag);
  }
  if (const auto treasure = Element<proto::WorldTreasure>()) {
    bag.Set(kTreasureId, treasure->id);
    // Leaving a treasure asks first. The action holds its own copy of the bag, because this method
    // has returned by the time the player answers.
    PlainConfirm(LocaleText(LocaleKey::World_treasureTroopBack),
                 {this, [bag] { SendCommand(CommandType::END_DIGG, bag); }});
    return;
  }
  if (const auto castle = Element<proto::WorldUnionCastle>()) {
    // The castle's element gives no troop id, so the player's own troops are searched for one sent
    // to this tile and not already on its way back. The first match is recalled and the loop ends:
    // with two troops there, it takes two clicks.
    for (const auto& troop : Data::Troopss()) {
      if (troop->targetXy == castle->xy &&
          troop->state != proto::Troops::TroopState::STATE_RETURN) {
        bag.Set(kTroopsId, troop->id);
        return SendCommand(CommandType::SEND_BACK_MY_TROOPS, bag);
      }
    }
  }
}

void WorldMenuView::ViewElement(Params bag) {
  // Marching troops are handled first because they are not an ElementInfo, and the get_if below
  // would return null and leave without opening anything.
  if (const auto troop = Element<proto::MarchingTroops>()) {
    bag.Set(kTroopsId, troop->id);
    OpenWindow(ViewId::TroopsDetailView, bag);
    return;
  }
  const auto* info = std::get_if<ElementInfo>(&element_);
  if (!info) return;
  // The views below get the element through the bag, so this must come before any of them opens.
  // The trial's detail is the exception and builds its own parameters.
  PutElementInfo(bag, *info);
  if (Element<proto::WorldMine>()) {
    OpenWindow(ViewId::MineInfoView, bag);
  } else if (Element<proto::WorldTreasure>()) {
    OpenWindow(ViewId::TreasureInfoView, bag);
  } else if (Element<proto::WorldBarbarian>()) {
    OpenWindow(ViewId::BarbarianInfoView, bag);
  } else if (Element<proto::WorldOccupyTroop>()) {
    OpenWindow(ViewId::TroopsDetailView, bag);
  } else if (Element<proto::WorldUnionCastle>()) {
    OpenFull(ViewId::UnionCastleInfoView, bag);
  } else if (Element<proto::WorldTemple>()) {
    OpenFull(ViewId::TempleView, bag);
  } else if (Element<proto::WorldTrial>()) {
    if (!ActivityCommon::IsTrailActivityOpen()) {
      return PlainTips(LocaleText(LocaleKey::Trial_notOpen), TIPSICON::ALERT);
    }
    // The trial's window shows the level the lord has come to, wherever its tile lies.
    const int last = Config::TrialList().size() - 1;
    // The level is held to the last row of the list: with 20 trials the last is 19, so a lord who
    // has come to level 20 still sees 19.
    OpenFull(ViewId::TrailDetailView,
             {{kTrialLevel, std::min(ActivityCommon::GetTrailLevel(), last)}});
  }
}

// Moves the city to the tile. The checks for a foreign kingdom come first, in the order their tips
// should appear, and then the item behind the button decides how the move is made.
void WorldMenuView::Transfer(Params bag, const std::string& gid) {
  const auto scene = Find<WorldSceneLogic>();
  if (!scene) return;
  const std::string& worldKingdom = Config::Constants().WorldBattleKingdom;
  // Within the player's own kingdom none of these limits applies.
  if (!scene->InMyKingdom()) {
    // A city standing in the world battle kingdom can't transfer from here.
    if (WorldBattleCity()) {
      return Tips(MessageKey::WorldScene_transferInWorldBattle, TIPSICON::ALERT);
    }
    if (ActivityCommon::KingdomClashIsOpen()) {
      // While a clash is open, the target kingdom and the lord's own must both take part. The
      // target is checked first, so it gives the reason when both are absent.
      if (!ActivityCommon::KingdomIsAttendWar(kingdom_)) {
        return Tips(MessageKey::WorldScene_transferInClash, TIPSICON::ALERT);
      }
      if (!ActivityCommon::KingdomIsAttendWar(Data::User()->kingdom)) {
        return Tips(MessageKey::WorldScene_transferNotInClashGroup, TIPSICON::ALERT);
      }
    }
    if (kingdom_ == worldKingdom) {
      const std::string& eid = Config::EventIds().EmperorOfWorldId;
      const auto event = Config::EventHash()[eid];
      // The world battle kingdom can be entered only while its event has a valid run and the
      // castle has reached the event's level. A castle equal to the limit passes.
      if (ActivityCommon::GetValidEventsByEid(eid).empty()) {
        return Tips(MessageKey::Activity_end, TIPSICON::ALERT, event->Title);
      }
      const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
      if (castle < event->CastleLimit) {
        return Tips(MessageKey::Common_castleShortage, TIPSICON::ALERT, event->CastleLimit);
      }
    }
  }
  const auto& goods = Config::GoodsIds();
  if (gid == goods.KingdomTeleportId) {
    OpenWindow(ViewId::TeleportInfoView, {{kGid, gid}, {kXy, xy_}});
  } else if (gid == goods.WorldBattlegroundPassId) {
    // The action runs only after the player confirms in the goods view. It therefore keeps a copy
    // of the coordinates and looks up the world scene afresh instead of holding on to the one
    // found above.
    const int xy = xy_;
    OpenWindow(ViewId::UseGoodsView,
               {{kTargetId, gid},
                {kBuyAndUse, UICommon::GetGoodsOwnCount(gid) < 1},
                {kAction, Action{RunOwner(), [xy] {
                                   CloseAll();
                                   if (const auto world = Find<WorldScene>()) {
                                     world->Transfer(xy, 0);
                                   }
                                 }}}});
  } else {
    // Any other gid, an empty one included, needs no further window and transfers at once.
    scene->Transfer(xy_, 0);
  }
  (void)bag;
}

// Asks the server how many soldiers the ally can still take, then opens the march. The handler
// receives failed replies too and so has to check the code itself. The bag is copied into it, and
// mutable lets the handler add to that copy.
void WorldMenuView::LoadUserReinforceToMarch(int64_t uid, Params bag) {
  HandleProcessAnyCode<proto::LoadUserInfoResp>(
      MsgId::ID_LOAD_USER_INFO, proto::LoadUserInfoReq{.searchUid = uid, .reinforce = true},
      [this, bag](const proto::LoadUserInfoResp& reply) mutable {
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        const auto& user = reply.userInfo;
        // Must come before the test for a full embassy: with no embassy both numbers are 0, and 0
        // >= 0 would be reported as full.
        if (!user || user->maxReinforce == 0) return ReportNetError(RetCode::TARGET_NO_EMBASSY);
        if (user->reinforce >= user->maxReinforce) {
          return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
        }
        bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::CASTLE));
        bag.Set(kTargetUser, MakePtr<proto::UserInfo>(*user));
        bag.Set(kTargetUid, user->uid);
        bag.Set(kTask, Task::TASK_REINFORCE);
        // Is above 0 after the check above: a limit of 5000 with 3200 already there leaves 1800.
        bag.Set(kLeftReinforce, user->maxReinforce - user->reinforce);
        bag.Set(kMilitaryAct, CheckMilitaryAct(static_cast<TroopTask>(Task::TASK_REINFORCE)));
        OpenMarch(bag);
      });
}

// The union castle's counterpart of LoadUserReinforceToMarch. The room comes from the castle's
// level in the config, while the reply tells how many lords and soldiers are there already.
void WorldMenuView::LoadUnionCastleReinforceToMarch(const proto::WorldUnionCastle& castle,
                                                    Params bag) {
  const auto level = Config::UnionCastleLevelList().Find(castle.level - 1);
  // Worked out before the request, since castle is a reference that the later handler doesn't
  // keep. A level without a row gives room 0, which the handler reports as full.
  const int room = level ? level->ReinforceSoldiersNumber : 0;
  HandleProcessAnyCode<proto::LoadUnionCastleReinforceResp>(
      MsgId::ID_LOAD_UNION_CASTLE_REINFORCE,
      proto::LoadUnionCastleReinforceReq{.unionId = castle.unionId},
      [this, bag, room](const proto::LoadUnionCastleReinforceResp& reply) mutable {
        if (reply.code != RetCode::SUCCESS) return ReportNetError(reply.code);
        // There are two limits, and the number of lords is tested before the number of soldiers. A
        // castle with soldier room left can still be full by lords.
        if (reply.reinforcePlayers >= Config::Constants().UnionCastleReinforcePlayers) {
          return ReportNetError(RetCode::REINFORCE_USER_FULL);
        }
        if (reply.reinforce >= room) return ReportNetError(RetCode::REINFORCE_SOLDIERS_FULL);
        bag.Set(kTargetMapType, static_cast<int32_t>(MAP_TYPE::UNION_CASTLE));
        bag.Set(kTask, Task::TASK_REINFORCE);
        // With room for 100000 and 40000 there already, 60000 may still be sent.
        bag.Set(kLeftReinforce, room - reply.reinforce);
        bag.Set(kMilitaryAct, CheckMilitaryAct(static_cast<TroopTask>(Task::TASK_REINFORCE)));
        OpenMarch(bag);
      });
}

}  // namespace torvane::world

// What the server says stands on the map: the window's replies and the change pushes.
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/map_elements.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "world/scene/level_info.h"
#include "world/scene/territory_action.h"
#include "world/scene/world_scene_logic.h"
#include "world/troops/foot_print.h"

namespace torvane::world {
namespace {

constexpr Color kUnionBlue = Color::Rgb(0x46a9f5);
constexpr Color kEnemyRed = Color::Rgb(0xff381d);
constexpr Color kOtherYellow = Color::Rgb(0xf1b119);
constexpr Color kTempleGreen = Color::Rgb(0x32fd2f);

// Puts a union's tag in square brackets: plain text for the player's own side, red markup for
// others. The tag is escaped in the markup form so that nothing inside it is parsed as a code. The
// caller must pass the value left in markup on to the label with the text, or the colour codes
// would be drawn as letters.
std::string UnionTagText(const std::string& tag, bool isMySide, bool& markup) {
  markup = !isMySide;
  if (isMySide) return "[" + tag + "]";
  // The same red as kEnemyRed, written out again because it sits inside a string; change both
  // together.
  return Format("[color=#ff381d][{0}][/color]", toolkit::EscapeMarkup(tag));
}

}  // namespace

// Fills the label under an element's node. The node's tag picks the branch, and a branch that
// needs details casts info to its own type and returns if that gives null. Level and side are set
// before the branches, so they stand even then, and a tag that matches no branch gets just those
// two.
void WorldSceneLogic::SetLevelInfo(engine::Node* go, int level, bool isMySide,
                                   const ElementInfo& info) {
  if (!go) return;
  const auto labelNode = go->Find("levelInfo");
  if (!labelNode) return;
  if (!labelNode->IsActiveSelf()) labelNode->SetActive(true);
  const auto label = labelNode->GetComponent<UILevelInfo>();
  if (!label) return;
  label->SetLevel(level, isMySide);
  const std::string& tag = go->tag;
  const int64_t myUid = Data::User()->uid;
  if (tag == MONSTER_TAG) {
    const auto monster = As<proto::WorldMonster>(info);
    if (!monster) return;
    // The table goes by monster id and then by level counted from 0, so level 1 reads entry 0.
    const float health = Config::WorldMonsterHashList()[monster->mid][int64_t{level} - 1]->Health;
    // No health in the table leaves the bar full rather than dividing by it. In doubles, since a
    // float's rounding would floor a whole monster's 100% to 99.99%.
    const double left =
        SafeDiv((double{health} - monster->loseHealth) * 100, double{health}, 100.0);
    // Rounded down to two decimals, so that a wounded monster never shows a full 100%: with 3000
    // health and 1000 lost, left is 66.666 and blood 66.66. The lower bound of 0.01 keeps a
    // monster that is almost dead from reading 0.00.
    const float blood = std::max(0.01f, static_cast<float>(std::floor(left * 100) / 100));
    const auto row = Config::MonsterHash()[monster->mid];
    if (row->IsNormal == 1) {
      // SetName must come first. It hides the blood bar, which SetNameAndEndtime leaves alone, but
      // it also hides the time line, so in the reverse order the end time would be lost.
      label->SetName(row->Name, WorldObjectNameStyle::ONLY_NAME_SHOW);
      label->SetNameAndEndtime(row->Name, monster->endTime, true);
    } else {
      // With the blood bar shown, the end time goes into the bar's title by EndTime, taking turns
      // with the percentage, and not on a line of its own below the name.
      label->SetName(row->Name, WorldObjectNameStyle::NAME_WITH_BLOOD_SHOW);
      label->EndTime(monster->endTime);
    }
    label->SetBlood(blood, row->IsNormal);
  } else if (tag == CASTLE_TAG) {
    const auto castle = As<proto::WorldCastle>(info);
    if (!castle) return;
    std::string name;
    if (castle->uid == myUid) {
      label->SetNameColor(Color::White());
      // The tag, in an isolate of its own, leads the words as it leads every other lord's name.
      // The words are the game's own and stay bare, so that they give the line its direction:
      // escaped they would be isolated too, and the tag's letters would turn an Arabic line
      // around.
      const std::string myCity = LocaleText(LocaleKey::World_myCity);
      name = castle->tag.empty() ? GameUtils::UserNameInfo("", "", myCity)
                                 : Format(IsolatePlaceholders("{0}"),
                                          GameUtils::FormatTagAndName(castle->tag, "")) +
                                       myCity;
    } else {
      // The test for a union above 0 keeps two lords without a union from counting as allies.
      // Union comes before kingdom, so a fellow member stays blue even if his kingdom is a clash
      // enemy.
      label->SetNameColor(
          castle->unionId > 0 && castle->unionId == Data::User()->unionId  ? kUnionBlue
          : WorldCommon::CastleIsClashEnemy(kingdom_, castle->userKingdom) ? kEnemyRed
                                                                           : kOtherYellow);
      name = GameUtils::UserNameInfo(castle->userKingdom, castle->tag, castle->name);
    }
    label->SetName(name, WorldObjectNameStyle::ONLY_NAME_SHOW);
  } else if (tag == BABARIAN_TAG) {
    label->SetName(LocaleText(LocaleKey::World_barbarian), WorldObjectNameStyle::ONLY_NAME_SHOW);
  } else if (tag == TRIAL_TAG) {
    label->SetName(LocaleText(LocaleKey::Trial_name), WorldObjectNameStyle::ONLY_LONG_NAME_SHOW);
  } else if (tag == UNION_CASTLE_TAG) {
    const auto castle = As<proto::WorldUnionCastle>(info);
    if (!castle) return;
    bool markup = false;
    label->SetName(UnionTagText(castle->unionTag, isMySide, markup),
                   WorldObjectNameStyle::ONLY_NAME_SHOW, markup);
  } else if (tag == UNION_VORTEX_TAG) {
    const auto vortex = As<proto::WorldVortex>(info);
    if (!vortex) return;
    bool markup = false;
    label->SetNameAndEndtime(UnionTagText(vortex->unionTag, isMySide, markup),
                             vortex->disappearTime, false, markup);
  } else if (tag == TREASURE_TAG) {
    const auto treasure = As<proto::WorldTreasure>(info);
    if (!treasure) return;
    // The empty name lets the countdown take the name's place: Draw puts the time there only when
    // OnlyEndTime has been called and the name is empty.
    label->SetName("", WorldObjectNameStyle::REPLACE_WITH_ENDTIME);
    label->OnlyEndTime(treasure->endTime);
  } else if (tag == TEMPLE_TAG || tag == TEMPLE_CLASH_TAG) {
    const auto temple = As<proto::WorldTemple>(info);
    if (!temple) return;
    const auto row = Config::TempleHash()[temple->tid];
    // Every state but STATE_PROTECTED counts as fought. It turns the name red and, for a temple of
    // type "world", also picks the caption put before the commander.
    const bool fought = temple->templeState != proto::WorldTemple::TempleState::STATE_PROTECTED;
    label->SetNameColor(fought ? kEnemyRed : kTempleGreen);
    if (row->Type != "world") {
      const std::string name =
          GameUtils::UserNameInfo(temple->unionKingdom, temple->unionTag, row->Name);
      // An end time below 1 means there is none to count down to, so the name stands alone. Both
      // calls leave the level badge off, as temples are passed a level of 0.
      if (temple->stateEndTime < 1) {
        label->SetName(name, WorldObjectNameStyle::ONLY_LONG_NAME_SHOW);
      } else {
        label->SetNameAndEndtime(name, temple->stateEndTime, false);
      }
    } else {
      const std::string commander =
          temple->commanderUid < 1
              ? "--"
              : GameUtils::UserNameInfo(temple->commanderKingdom, temple->unionTag,
                                        temple->commanderName);
      label->SetName(LocaleText(fought ? LocaleKey::Temple_occupyMan : LocaleKey::Temple_emperorMan,
                                commander),
                     WorldObjectNameStyle::ONLY_LONG_NAME_SHOW);
    }
  }
}

// Kinds.

void WorldSceneLogic::ShowCastle(const Ptr<proto::WorldCastle>& castle, bool newAdded) {
  // The node is located before infoDict_ is written, the order the other element kinds here follow
  // too. In TRANSFER mode the player's own castle is still recorded and labelled; its node is
  // merely switched off and gets no pointer.
  const auto go = LocateCastle(*castle, newAdded);
  infoDict_[castle->xy] = castle;
  const bool mine = castle->uid == Data::User()->uid;
  if (mine) {
    if (placeMode_ == PlaceMode::TRANSFER) {
      go->SetActive(false);
    } else {
      CreateMyPointer(*go);
    }
  }
  // A vassal title outranks a prisoner: a castle with both shows the first of its titles.
  const std::string sign = !castle->vassalTitleIds.empty() ? castle->vassalTitleIds.front()
                           : castle->hasPrisoner           ? "prisoner"
                                                           : "";
  CreateCastleTopSign(*go, sign, mine);
  SetLevelInfo(go.get(), castle->level, mine || CheckSameUnion(castle->unionId), castle);
}

void WorldSceneLogic::ShowMine(const Ptr<proto::WorldMine>& mine) {
  const auto go = LocateMine(*mine);
  infoDict_[mine->xy] = mine;
  // A mine counts as the player's side if he is collecting there himself, even when he has no
  // union to match.
  SetLevelInfo(go.get(), mine->level,
               mine->collectingUid == Data::User()->uid || CheckSameUnion(mine->unionId), mine);
}

void WorldSceneLogic::ShowMonster(const Ptr<proto::WorldMonster>& monster) {
  const auto go = LocateMonster(*monster);
  infoDict_[monster->xy] = monster;
  SetLevelInfo(go.get(), monster->level, false, monster);
}

void WorldSceneLogic::ShowBarbarian(const Ptr<proto::WorldBarbarian>& barbarian) {
  const auto go = LocateGameObject(barbarian->xy, WorldType::Babarian);
  infoDict_[barbarian->xy] = barbarian;
  SetLevelInfo(go.get(), barbarian->level, false, barbarian);
}

void WorldSceneLogic::ShowTreasure(const Ptr<proto::WorldTreasure>& treasure) {
  // Find may give no row for the tid. The treasure then gets the ordinary object and level 0,
  // where a row with IsDefault of 0 or less gets the special one.
  const auto row = Config::TreasureHash().Find(treasure->tid);
  const auto go = row && row->IsDefault <= 0 ? LocateSpecialTreasure(treasure->xy)
                                             : LocateGameObject(treasure->xy, WorldType::Treasure);
  CollectingObject(*go, WorldType::Treasure, treasure->diggingUid >= 1, false);
  infoDict_[treasure->xy] = treasure;
  const int64_t me = Data::User()->uid;
  // Whoever digs decides the side, before the owner does. If the player owns the treasure but a
  // stranger digs, the last test fails and only a shared union can make it his side; with
  // diggingUid 0 his ownership is enough.
  const bool mySide = treasure->diggingUid == me || CheckSameUnion(treasure->unionId) ||
                      (treasure->diggingUid == 0 && treasure->uid == me);
  SetLevelInfo(go.get(), row ? row->Level : 0, mySide, treasure);
}

void WorldSceneLogic::ShowUnionCastle(const Ptr<proto::WorldUnionCastle>& castle, bool isPush) {
  using State = proto::WorldUnionCastle::UnionCastleState;
  unionCastleXyDict_[castle->unionId] = castle->xy;
  bool renew = false;
  if (isPush && castle->unionCastleState != State::STATE_NORMAL) {
    // The state before the push has to be read here, since infoDict_ is overwritten a few lines
    // below and the comparison would then find the castle equal to itself.
    if (const auto info = InfoAt(castle->xy)) {
      const auto before = As<proto::WorldUnionCastle>(*info);
      renew = before && before->unionCastleState != castle->unionCastleState;
    }
  }
  const auto go = LocateGameObject(castle->xy, WorldType::UnionCastle);
  infoDict_[castle->xy] = castle;
  if (renew) {
    // The works shown for the earlier state are dropped before CollectingObject runs, so that
    // those of the new state do not reuse them. A reply never gets here, nor does a push that
    // repeats the same state.
    if (const auto works = go->Find("collecting")) works->Dispose();
  }
  CollectingObject(*go, WorldType::UnionCastle, castle->unionCastleState != State::STATE_NORMAL,
                   castle->unionCastleState == State::STATE_DESTROYING);
  SetLevelInfo(go.get(), castle->level, CheckSameUnion(castle->unionId), castle);
}

void WorldSceneLogic::ShowVortex(const Ptr<proto::WorldVortex>& vortex, bool withLabel) {
  const auto go = LocateGameObject(vortex->xy, WorldType::Vortex);
  infoDict_[vortex->xy] = vortex;
  if (vortex->unionId == Data::User()->unionId && placeMode_ == PlaceMode::TRANSFER) {
    go->SetActive(false);
  }
  // The level of 0 is not seen, because the vortex branch of SetLevelInfo turns the level badge
  // off.
  if (withLabel) SetLevelInfo(go.get(), 0, CheckSameUnion(vortex->unionId), vortex);
}

void WorldSceneLogic::ShowTemple(const Ptr<proto::WorldTemple>& temple, bool isPush) {
  const auto row = Config::TempleHash().Find(temple->tid);
  if (!row) return;
  // A temple's key comes from its table row, not from the message. It is recorded before the node
  // is looked up, so the details are kept even when there is no node to label.
  infoDict_[GameUtils::EncodeLocation(row->X, row->Y)] = temple;
  if (!isPush) InitTemples();
  Ref<engine::Node> object = TempleObject(temple->tid);
  if (!object) return;
  if (!isPush) {
    const bool clash = WorldCommon::KingdomIsClashEnemy(kingdom_);
    // The node must match the kingdom's clash state, which its tag tells. ChangeTemple hands back
    // the node to use from then on, so the label and state below go to that one. A push skips this
    // check.
    if (object->tag != (clash ? TEMPLE_CLASH_TAG : TEMPLE_TAG)) {
      object = ChangeTemple(*object, temple->tid, clash);
      if (!object) return;
    }
  }
  const int64_t myUnion = Data::User()->unionId;
  // Without the test for 1 or more, a temple that no union holds would match a player who has no
  // union.
  SetLevelInfo(object.get(), 0, temple->unionId >= 1 && temple->unionId == myUnion, temple);
  CheckTempleState(*object, temple->templeState);
}

// Gathers the tiles by union, so that each union has one border. If a reply holds tiles of unions
// 7 and 9 and 7 already has a border, 7 is left as it is and 9 gets a new one. A push instead
// replaces the whole tile set of 7 with the tiles it carries.
void WorldSceneLogic::ShowTerritories(
    const std::vector<Ptr<proto::WorldUnionTerritory>>& territories, bool isPush) {
  std::map<int64_t, std::set<int>> byUnion;
  for (const auto& tile : territories) byUnion[tile->unionId].insert(tile->xy);
  for (auto& [unionId, xys] : byUnion) {
    if (const auto found = territoryDict_.find(unionId); found != territoryDict_.end()) {
      if (isPush) found->second->SetXys(std::move(xys));
      continue;
    }
    auto& border =
        engine::CreateNode(Format("Territory_{0}", unionId)).AddComponent<TerritoryAction>();
    territoryDict_[unionId] = &border;
    border.SetIsMine(unionId == Data::Union()->unionId);
    border.SetXys(std::move(xys));
  }
}

// Replies and pushes.

void WorldSceneLogic::ProcessElementResp(const proto::GetMapElementsResp& resp) {
  // A late reply may answer a window that has moved on; what lies outside it would stay.
  const auto inView = [this](int xy) { return InWindow(xy); };
  // Forbidden tiles are only added here, without the window check that the elements below go
  // through.
  for (const int xy : resp.forbidXys) forbidXys_.insert(xy);
  auto& params = Inst<WorldParams>();
  const int64_t me = Data::User()->uid;
  for (const auto& castle : resp.worldCastles) {
    if (!inView(castle->xy)) continue;
    bool newAdded = false;
    // transferDone is used up by the first reply that has the player's castle inside the window. A
    // castle outside it is skipped before this test, so the flag waits for a later reply.
    if (castle->uid == me && params.transferDone) {
      newAdded = true;
      params.transferDone = false;
    }
    ShowCastle(castle, newAdded);
  }
  for (const auto& mine : resp.worldMines) {
    if (inView(mine->xy)) ShowMine(mine);
  }
  for (const auto& monster : resp.worldMonsters) {
    if (inView(monster->xy)) ShowMonster(monster);
  }
  for (const auto& barbarian : resp.worldBarbarians) {
    if (inView(barbarian->xy)) ShowBarbarian(barbarian);
  }
  if (!resp.worldTrials.empty()) {
    // The level is the same for all trials, so it is asked for once, and only when the reply has
    // some.
    const int level = ActivityCommon::GetTrailLevelShow();
    for (const auto& trial : resp.worldTrials) {
      if (!inView(trial->xy)) continue;
      const auto go = LocateGameObject(trial->xy, WorldType::Trail);
      infoDict_[trial->xy] = trial;
      SetLevelInfo(go.get(), level, false, trial);
    }
  }
  for (const auto& treasure : resp.worldTreasures) {
    if (inView(treasure->xy)) ShowTreasure(treasure);
  }
  for (const auto& castle : resp.worldUnionCastles) {
    if (inView(castle->xy)) ShowUnionCastle(castle, false);
  }
  for (const auto& camp : resp.worldOccupyTroops) {
    if (!inView(camp->xy)) continue;
    LocateTentsByUid(camp->uid, camp->xy, false);
    infoDict_[camp->xy] = camp;
  }
  // Troops, battles, temples and territories are passed on without the window check.
  for (const auto& troop : resp.marchingTroopss) LocateMarchingTroops(troop, true);
  for (const auto& battle : resp.worldBattles) LocateBattleTroops(battle);
  for (const auto& vortex : resp.worldVortexs) {
    if (inView(vortex->xy)) ShowVortex(vortex, true);
  }
  for (const auto& temple : resp.worldTemples) ShowTemple(temple, false);
  ShowTerritories(resp.worldUnionTerritorys, false);
  // Deployment waits until the reply's elements are in infoDict_. The flag is cleared before the
  // call, so one request is carried out once.
  if (params.deployUnionCaslte) {
    params.deployUnionCaslte = false;
    DeployUnionCastle();
  }
  if (params.deployUnionVortex) {
    params.deployUnionVortex = false;
    DeployUnionVortex();
  }
  RefreshStaticShadow();
}

void WorldSceneLogic::MapElementChange(const proto::MapElementNotify& notify) {
  if (notify.kingdom != kingdom_) return;
  // Removals run before the additions, so a tile named in both ends up with its new element. The
  // details must be read before RemoveObject, as they tell which union's entry in
  // unionCastleXyDict_ has to go.
  for (const int xy : notify.removeXys) {
    if (const auto info = InfoAt(xy)) {
      if (const auto castle = As<proto::WorldUnionCastle>(*info)) {
        unionCastleXyDict_.erase(castle->unionId);
      }
    }
    RemoveObject(xy, true);
  }
  for (const int64_t id : notify.removeTroopsIds) RemoveTroops(id);
  const Vector2 centre = CenterPos();
  const int cx = GetLocation(centre.x, true), cy = GetLocation(centre.y, false);
  bool lastNewAdded = false;
  for (const auto& castle : notify.worldCastles) {
    const Vector2 tile = GameUtils::DecodeLocation(castle->xy);
    // Castles are measured from the tile at the view's centre, each axis on its own. One exactly
    // RANGE away is kept and one tile further is skipped.
    if (std::abs(static_cast<int>(tile.x) - cx) > RANGE ||
        std::abs(static_cast<int>(tile.y) - cy) > RANGE) {
      continue;
    }
    // This has to be asked before ShowCastle, which records the castle and would make every tile
    // look known.
    lastNewAdded = !infoDict_.contains(castle->xy);
    ShowCastle(castle, lastNewAdded);
  }
  for (const auto& mine : notify.worldMines) ShowMine(mine);
  for (const auto& monster : notify.worldMonsters) ShowMonster(monster);
  for (const auto& barbarian : notify.worldBarbarians) ShowBarbarian(barbarian);
  for (const auto& camp : notify.worldOccupyTroops) {
    LocateTentsByUid(camp->uid, camp->xy, true);
    infoDict_[camp->xy] = camp;
  }
  for (const auto& troop : notify.marchingTroopss) LocateMarchingTroops(troop, true);
  for (const auto& battle : notify.worldBattles) LocateBattleTroops(battle);
  for (const auto& treasure : notify.worldTreasures) ShowTreasure(treasure);
  for (const auto& castle : notify.worldUnionCastles) ShowUnionCastle(castle, true);
  for (const auto& vortex : notify.worldVortexs) ShowVortex(vortex, false);
  for (const auto& temple : notify.worldTemples) ShowTemple(temple, true);
  ShowTerritories(notify.worldUnionTerritorys, true);
  if (!lastNewAdded) RefreshStaticShadow();
}

}  // namespace torvane::world

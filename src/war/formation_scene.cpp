/*
 * Fills twelve slots with soldiers, three slots for each of four kinds, and rearranges three of
 * those kinds when another formation is chosen. A click goes through OnClickBtn to
 * changeBattleFormation, which looks up the old and new orders and passes the new one to the scene
 * logic; moveList then plays the change as a timed coroutine. An order lists kind numbers from the
 * first row to the third. The kind in the middle row stands as two squads of nine and the others
 * as three of six, and moveList relies on that layout at its start and restores it at its end.
 */
#include "war/formation_scene.h"

#include <algorithm>

#include "base/log.h"
#include "config/prefab_conf.h"
#include "config/tables/soldiers.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "rules/formation_common.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/scene_overlays.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "war/war_types.h"

namespace torvane::war {
namespace {

// The position in this array is the kind number that slots_, NotMoveName and the orders use, so a
// new order here must be matched there.
constexpr std::array<std::string_view, 4> kKinds{kInfantry, kCavalry, kMaster, kSiege};
constexpr float kPlayingSeconds = 2.1f;
constexpr float kFirstRegroupDelay = 0.3f;

// The alternating offsets d/2, -d/2, 3d/2 ...
float Offset(int k, float d) {
  // The integer division pairs the indexes: with d = 5.4, k = 0, 1, 2 gives 2.7, -2.7 and 8.1.
  const float offset = static_cast<float>(k / 2 + 1) * d - d / 2;
  return k % 2 == 1 ? -offset : offset;
}

// Six places in rows of two, or nine in rows of three, taken in the given order.
std::vector<Vector3> Grid(int columns, float d, float e, std::initializer_list<int> order) {
  std::vector<Vector3> grid;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float x = columns == 2 ? (column == 0 ? e / 2 : -e / 2)
                                   : (column == 0   ? 0.f
                                      : column == 1 ? -e
                                                    : e);
      grid.push_back({x, 0, Offset(row, d)});
    }
  }
  std::vector<Vector3> places;
  // The order matters because place k goes to the k-th soldier of a slot. Rows 0, 1, 2 lie at
  // depths d/2, -d/2 and 3d/2, so an order beginning with 2, 3 starts with the lowest depth.
  for (const int index : order) places.push_back(grid[index]);
  return places;
}

const std::vector<Vector3>& r9Pos2sorted() {
  static const auto places = Grid(2, 5.4f, 5, {2, 3, 0, 1, 4, 5});
  return places;
}
const std::vector<Vector3>& r9Pos3sorted2() {
  // The last three places, 6 to 8, form the column at x = 5. Merge takes exactly these soldiers
  // away and Split brings them back, so they must stay at the end.
  static const auto places = Grid(3, 5.4f, 5, {3, 4, 0, 1, 6, 7, 8, 2, 5});
  return places;
}
const std::vector<Vector3>& r9Pos3sorted1() {
  // The counterpart for the third slot: here places 6 to 8 are the column at x = -5.
  static const auto places = Grid(3, 5.4f, 5, {5, 3, 2, 0, 8, 6, 7, 1, 4});
  return places;
}
const std::vector<Vector3>& r9PosSmallsorted() {
  static const auto places = Grid(2, 4.4f, 2.2f, {2, 3, 0, 1, 4, 5});
  return places;
}

// The view and moveList both use these names, so a kind held back by one is recognised by the
// other. "none" matches no kind from 0 to 2 and thus holds nobody back.
std::string_view NotMoveName(int kind) {
  return kind == 0 ? "inf" : kind == 1 ? "cav" : kind == 2 ? "mas" : "none";
}

void Animate(engine::Node& soldier, std::string_view trigger, bool hasTarget) {
  if (const auto animator = soldier.GetComponentInChildren<engine::Animator>()) {
    animator->SetTrigger(trigger);
    animator->SetBool("hasTarget", hasTarget);
    // Within reach of nothing, so that it walks or runs on the spot.
    animator->SetFloat("distance", hasTarget ? 100.f : 1000.f);
  }
}

// The soldiers of a slot, in the order they were placed.
std::vector<engine::Node*> Soldiers(engine::Node& slot) {
  std::vector<engine::Node*> soldiers;
  for (engine::Node* child : slot.Children()) {
    // Children without an animator are left out, so an index counts soldiers only. The list is a
    // snapshot and goes stale once a soldier changes its slot.
    if (child->GetComponentInChildren<engine::Animator>()) soldiers.push_back(child);
  }
  return soldiers;
}

}  // namespace

void FormationMainView::EndPlaying() {
  isPlaying = false;
  for (auto* button : UI->buttons) button->SetEnabled(true);
}

// Slots missing from the scene are created, so Start and moveList can dereference slots_ without a
// check.
void FormationSceneLogic::Awake() {
  Provide<FormationSceneLogic>(this);
  for (int kind = 0; kind < 4; ++kind) {
    for (int n = 0; n < 3; ++n) {
      const std::string name = std::string(kKinds[kind]) + std::to_string(n + 1);
      Ref<engine::Node> slot = engine::Scenes::Find(name);
      if (!slot) slot = &engine::CreateNode(name);
      slots_[kind][n] = slot;
    }
  }
}

void FormationSceneLogic::Start() {
  soundControl.Start();
  // The rows' depths and the columns' x are taken from the slots as they stand now, before any
  // tween moves them. Later, posZList is indexed by row, not by kind.
  for (int kind = 0; kind < 3; ++kind) posZList[kind] = slots_[kind][0]->LocalPosition().z;
  for (int n = 0; n < 3; ++n) posXList[n] = slots_[0][n]->LocalPosition().x;
  const auto orders = FormationCommon::GetIndexDic();
  // The teams below are laid out with kind 1 in the middle, and formation 1 is taken as the order
  // they start from.
  if (const auto first = orders.find(1); first != orders.end()) indexListOld = first->second;
  if (const auto map = engine::Instantiate("Prefabs/Map/zhandou_JingJiChang")) {
    map->SetPosition(Vector3{0});
  }
  _createTeam(0, "13000001");
  _createTeam(1, "13000002");
  _createTeam(2, "13000003");
  _createTeam(3, "13000004");
  StartRoutine(_initLater());
  SetAnimaWark();
}

Routine FormationSceneLogic::_initLater() {
  co_await engine::EndOfFrame();
  UILightScreenLoad::Inst().Close({this, &FormationSceneLogic::InitWithRound});
}

void FormationSceneLogic::_createTeam(int kind, const std::string& sid) {
  for (int line = 0; line < 3; ++line) {
    engine::Node& slot = *slots_[kind][line];
    std::vector<Vector3> places;
    // Kind 1 starts in the middle row: its first slot stays empty and the other two get nine each,
    // the same layout that Split leaves behind.
    if (kind == 1) {
      if (line == 1) places = r9Pos3sorted2();
      if (line == 2) places = r9Pos3sorted1();
    } else if (kind == 3) {
      // Four larger-spaced places in each slot. This kind never regroups, as moveList covers kinds
      // 0 to 2.
      places = {{-2, 0, -2.2f}, {6, 0, -2.2f}, {-2, 0, 6.6f}, {6, 0, 6.6f}};
    } else {
      places = r9Pos2sorted();
    }
    for (const Vector3 place : places) _createSoldierGO(sid, place, slot);
  }
}

// Tries the named prefab, then the named soldier, then the default of the soldier's type. If
// nothing is found the slot simply has one soldier fewer, so code that picks soldiers by index
// checks the size first.
void FormationSceneLogic::_createSoldierGO(const std::string& sid, Vector3 position,
                                           engine::Node& slot) {
  const auto row = Config::SoldierHash().Find(sid);
  if (!row) return;
  const auto kind = TypeLocalConfigs().find(row->Type);
  if (kind == TypeLocalConfigs().end()) return;
  const std::string& name = config::PrefabConf::Inst()[sid];
  Ref<engine::Node> model;
  if (!name.empty())
    model = PrefabManager::GetPrefab("Prefab/Soldiers/Soldiers_L/" + name, name + "_L_blue");
  if (!model && !name.empty()) model = PrefabManager::GetSoldier_L(name);
  if (!model) model = PrefabManager::GetSoldier_L(kind->second.DefaultName);
  if (!model) return;
  model->SetParent(&slot, false);
  model->SetLocalPosition(position);
  // The world position is valid for this only after the parent and the local position are set.
  // Aiming at the same x and y with z = 0 turns the soldier straight along the z axis.
  const Vector3 at = model->Position();
  model->LookAt({at.x, at.y, 0});
  if (const auto shadow = PrefabManager::GetPrefab("Prefab/Soldiers", "Soldiers_shadow")) {
    shadow->name = "shadow";
    shadow->SetParent(model.get(), false);
    const auto found = ShadowConfigs().find(name);
    if (found != ShadowConfigs().end()) {
      shadow->SetLocalScale(Vector3{found->second.Scale.x, 1, found->second.Scale.y} * 100.f);
      // Raised by 0.01 so that the shadow does not coincide with the ground.
      shadow->SetLocalPosition({found->second.Position.x, 0.01f, found->second.Position.y});
    } else {
      shadow->SetLocalPosition({0, 0.01f, 0});
    }
  }
}

void FormationSceneLogic::SetAnimaWark() {
  for (int kind = 0; kind < 3; ++kind) {
    for (const auto& slot : slots_[kind]) {
      for (engine::Node* soldier : Soldiers(*slot)) Animate(*soldier, "walk", false);
    }
  }
}

// The goal is local to the slot, so the soldier can change its place in the squad while the slot
// itself is moving. moveSpeed is used as a duration: a larger value makes the move slower.
void FormationSceneLogic::MoveSoldier(engine::Node& soldier, Vector3 to, bool run) {
  engine::TweenLocalMove(soldier, to, moveSpeed).SetTarget(&soldier);
  if (run) Animate(soldier, "run", true);
}

void FormationSceneLogic::getIndexListFromView(std::vector<int> order, std::string keep) {
  // On the first call indexList is still empty, and the order set by Start must remain as the old
  // one.
  if (!indexList.empty()) indexListOld = indexList;
  indexList = std::move(order);
  notMove = std::move(keep);
  StartRoutine(moveList());
}

// The middle kind's two squads of nine become three of six.
void FormationSceneLogic::Merge(int kind) {
  engine::Node& first = *slots_[kind][0];
  // Works from place 8 down to 6, so a removal does not shift the places still to be taken. The
  // soldiers reach the first slot in pairs of equal depth, -2.7, then 2.7, then 8.1, which is the
  // order r9Pos2sorted expects.
  const std::array<std::pair<int, int>, 6> moves{{{2, 8}, {1, 8}, {2, 7}, {1, 7}, {2, 6}, {1, 6}}};
  for (const auto& [from, place] : moves) {
    const auto soldiers = Soldiers(*slots_[kind][from]);
    if (place < std::ssize(soldiers)) soldiers[place]->SetParent(&first, true);
  }
}

// Three squads of six become two of nine, in slots 2 and 3.
void FormationSceneLogic::Split(int kind) {
  engine::Node& first = *slots_[kind][0];
  // Undoes Merge. Taking 5, 3 and 1 leaves the former 0, 2 and 4 at places 0 to 2, which then go
  // in reverse. Each group of three joins behind the six already there and becomes places 6 to 8.
  for (const auto& [to, places] :
       {std::pair{1, std::array{5, 3, 1}}, std::pair{2, std::array{2, 1, 0}}}) {
    for (const int place : places) {
      // Fetched again for each move, since the previous one has shortened the slot.
      const auto soldiers = Soldiers(first);
      if (place < std::ssize(soldiers)) soldiers[place]->SetParent(slots_[kind][to].get(), true);
    }
  }
}

// With a moveSpeed of 1, the squads close up and step aside at 0 seconds, change rows from 0.5,
// spread out and return to their columns from 1, and walk again at 2. The steps overlap on purpose
// of the waits: the row change runs until 1.5.
Routine FormationSceneLogic::moveList() {
  moving_ = true;
  co_await engine::EndOfFrame();
  // Both orders are indexed up to the third row below, so a shorter one ends the change before
  // anything moves.
  if (indexListOld.size() < 3 || indexList.size() < 3) {
    moving_ = false;
    co_return;
  }
  // Brings the old middle kind to three squads of six like the others, so the loops below can
  // treat the three kinds alike.
  Merge(indexListOld[1]);
  for (int kind = 0; kind < 3; ++kind) {
    // The kept kind skips only this step. The later ones still include it, but its row, column and
    // places are those it already holds.
    if (NotMoveName(kind) == notMove) continue;
    for (int n = 0; n < 3; ++n) {
      engine::Node& slot = *slots_[kind][n];
      const auto soldiers = Soldiers(slot);
      for (size_t k = 0; k < soldiers.size() && k < r9PosSmallsorted().size(); ++k) {
        MoveSoldier(*soldiers[k], r9PosSmallsorted()[k], true);
      }
      // Kinds 0 and 2 step 6 to opposite sides and kind 1 stays in line, which keeps them apart
      // along x while they exchange rows.
      const float shift = kind == 0 ? 6.f : kind == 2 ? -6.f : 0.f;
      const Vector3 at = slot.LocalPosition();
      engine::TweenLocalMove(slot, {posXList[n] + shift, at.y, at.z}, moveSpeed)
          .SetEase(engine::Ease::InOutCubic)
          .SetTarget(&slot);
    }
  }
  co_await engine::Seconds(moveSpeed * 0.5f);
  for (size_t row = 0; row < 3; ++row) {
    // The order {2, 1, 0} sends kind 2 to the depth of row 0 and kind 0 to that of row 2.
    const int kind = indexList[row];
    if (kind < 0 || kind > 2) continue;
    for (const auto& slot : slots_[kind]) {
      // The shift along x is still under way; this moves only the depth.
      engine::TweenProperty({slot.get(), [node = slot.get()] { return node->LocalPosition().z; }},
                            {slot.get(),
                             [node = slot.get()](float z) {
                               Vector3 at = node->LocalPosition();
                               at.z = z;
                               node->SetLocalPosition(at);
                             }},
                            posZList[row], moveSpeed)
          .SetEase(engine::Ease::InOutCubic);
    }
  }
  co_await engine::Seconds(moveSpeed * 0.5f);
  for (int kind = 0; kind < 3; ++kind) {
    for (int n = 0; n < 3; ++n) {
      engine::Node& slot = *slots_[kind][n];
      const auto soldiers = Soldiers(slot);
      for (size_t k = 0; k < soldiers.size() && k < r9Pos2sorted().size(); ++k) {
        MoveSoldier(*soldiers[k], r9Pos2sorted()[k], false);
      }
      engine::TweenProperty({&slot, [node = &slot] { return node->LocalPosition().x; }},
                            {&slot,
                             [node = &slot](float x) {
                               // Read anew at each step, because the row change has only run for
                               // half its time and is still altering z.
                               Vector3 at = node->LocalPosition();
                               at.x = x;
                               node->SetLocalPosition(at);
                             }},
                            posXList[n], moveSpeed)
          .SetEase(engine::Ease::InOutCubic);
    }
  }
  // The new middle kind goes back to two nines and leaves its first slot empty, as the next Merge
  // expects.
  const int middle = indexList[1];
  Split(middle);
  for (const auto& [n, places] : {std::pair{1, &r9Pos3sorted2()}, std::pair{2, &r9Pos3sorted1()}}) {
    const auto soldiers = Soldiers(*slots_[middle][n]);
    for (size_t k = 0; k < soldiers.size() && k < places->size(); ++k) {
      MoveSoldier(*soldiers[k], (*places)[k], false);
    }
  }
  co_await engine::Seconds(moveSpeed);
  // Ends the run that MoveSoldier triggered in the closing-up step.
  SetAnimaWark();
  moving_ = false;
}

void FormationSceneLogic::OnDestroy() {
  soundControl.StopAllLoopSounds();
  try {
    DestroyAllUI();
  } catch (const std::exception& error) {
    // An error while the interface is torn down is logged and not passed on to the caller.
    LogError("DestroyAllUI error:{0}", error.what());
  }
}

void FormationMainView::Handle() {
  UI->exitButton.onClick.Add(this, [] {
    CloseAll();
    UICommon::GotoLastScene();
  });
  for (size_t i = 0; i < UI->buttons.size(); ++i) {
    // Buttons and selectedIndex count formations from 1, whereas the lock, line-up and selection
    // calls count from 0, hence the shifts by one here and below.
    UI->buttons[i]->onClick.Add(this, [this, i] { OnClickBtn(static_cast<int>(i) + 1); });
  }
}

void FormationMainView::BeforeData() {
  for (size_t i = 0; i < UI->buttons.size(); ++i) {
    const auto lineup = FormationCommon::GetLineUpConfig(static_cast<int>(i));
    UI->buttons[i]->SetText(lineup ? lineup->Name : "");
    UI->buttons[i]->index.SelectIndex(static_cast<int>(i));
  }
  indexDic = FormationCommon::GetIndexDic();
  checkIndex = FormationCommon::GetCheckIndexFromServer();
  UI->typeControl.SelectIndex(checkIndex - 1);
  selectedIndex = checkIndex;
  setCheckBtn(checkIndex - 1);
  UI->isLock.Select(FormationCommon::IsLock(selectedIndex - 1));
  // Takes the soldiers from selectedIndexOld to the formation the server reports. If the two are
  // equal, the call returns without locking the buttons.
  toolkit::Timers::Add(kFirstRegroupDelay, 1, {this, &FormationMainView::changeBattleFormation});
}

// Clears the mark on each button before setting one; an index outside the list leaves none marked.
void FormationMainView::setCheckBtn(int index) {
  for (size_t i = 0; i < UI->buttons.size(); ++i) {
    UI->buttons[i]->isLock.Select(FormationCommon::IsLock(static_cast<int>(i)));
    UI->buttons[i]->isCheck.Select(false);
  }
  if (index >= 0 && index < std::ssize(UI->buttons)) UI->buttons[index]->isCheck.Select(true);
}

void FormationMainView::OnClickBtn(int number) {
  // isPlaying keeps a second change from starting during the first, as moveList needs a finished
  // layout to begin with.
  if (number == selectedIndex || isPlaying) return;
  UI->isLock.Select(FormationCommon::IsLock(number - 1));
  UI->typeControl.SelectIndex(number - 1);
  // The old number has to be saved before it is overwritten, since changeBattleFormation compares
  // the two.
  selectedIndexOld = selectedIndex;
  selectedIndex = number;
  changeBattleFormation();
}

void FormationMainView::changeBattleFormation() {
  if (selectedIndexOld == selectedIndex) return;
  const auto from = indexDic.find(selectedIndexOld), to = indexDic.find(selectedIndex);
  if (from == indexDic.end() || to == indexDic.end()) return;
  const auto& old = from->second;
  const auto& fresh = to->second;
  std::string notMove = "none";
  // Looks for a kind that keeps its outer row: from {0, 1, 2} to {0, 2, 1} it is kind 0, so "inf"
  // stays. The middle row is not compared, because its squads are merged and split in any case.
  for (const size_t position : {size_t{0}, size_t{2}}) {
    if (position < old.size() && position < fresh.size() && old[position] == fresh[position]) {
      notMove = std::string(NotMoveName(old[position]));
      break;
    }
  }
  if (const auto logic = Find<FormationSceneLogic>()) logic->getIndexListFromView(fresh, notMove);
  // The lock is set even if no scene logic was found; the timer releases it in either case.
  isPlaying = true;
  for (auto* button : UI->buttons) button->SetEnabled(false);
  toolkit::Timers::Add(kPlayingSeconds, 1, {this, &FormationMainView::EndPlaying});
}

}  // namespace torvane::war

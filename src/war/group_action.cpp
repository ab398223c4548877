/*
 * Runs one squad of a battle: its members, its blood bar, the target it fights and the losses it
 * owes each turn. StartTurn picks the target and turns the turn's figures into model deaths and
 * shown losses. Blows, the dragon and SettleDeaths then work those deaths off through the
 * soldiers' Die, while MemberDie keeps the counts and the bar. Reset belongs between turns,
 * because it drops the target, the wall order and the marks that StartTurn and DragonAttack set.
 * The loops over soldiers use _membersArray, which stays empty until CompleteAddMember copies the
 * list, and ClearMember empties the squad for a new round.
 */
#include <algorithm>

#include "core/game_utils.h"
#include "core/locale.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "services/prefab_manager.h"
#include "toolkit/root.h"
#include "ui/ui_uitls.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

constexpr float kEffectCheckSeconds = 0.5f;

// Where the camera shows a point, in the coordinates of the screen's root.
std::optional<Vector2> ScreenPoint(Vector3 world) {
  const auto camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const Vector3 screen = camera->WorldToScreenPoint(world);
  const float height = Inst<engine::Loop>().ScreenSize().y;
  // The camera counts height up from the bottom and the root counts it down from the top: on a
  // screen 1080 high, 300 becomes 780.
  return toolkit::GetRoot().GlobalToLocal({screen.x, height - screen.y});
}

void FaceCamera(engine::Node& node) {
  if (const auto camera = engine::Camera::Main()) {
    const Vector3 angles = camera->GetNode().LocalEulerAngles();
    // Roll is left at zero, so the panel turns and tilts with the camera but never leans sideways.
    node.SetEulerAngles({angles.x, angles.y, 0});
  }
}

}  // namespace

void FlyDamage(WarMainView& view, Vector3 world, int damage, bool isNormal) {
  toolkit::Component& root = view.GetUI();
  UIWarSideBlood& number = toolkit::Create<UIWarSideBlood>(&root);
  number.hideBar.Select("true");
  root.AddChildAt(number, 0);
  // With no main camera the number keeps the position it was created with and is still shown.
  if (const auto point = ScreenPoint(world)) number.SetPosition(*point);
  toolkit::Text& text = isNormal ? number.hurtNumNormal : number.hurtNumSpecial;
  text.SetText(GameUtils::FormatLoss(std::to_string(damage)));
  text.SetVisible(true);
  view.FlyNumber(number, text, -27, -150);
}

void GroupAction::AddMember(SoldierAction& soldier, bool isMonster) {
  _isMonster = isMonster;
  totalNum += 1;
  restNumber += 1;
  _members.emplace_back(&soldier);
  // The first member that is no monster brings the bar, and later ones find it there. The bar's
  // side is chosen here once, so isEnemy must be set before that member is added.
  if (!isMonster && !blood) {
    engine::Node& holder = GetNode().AddChild("warblood");
    holder.SetLocalPosition({0, 6, 0});
    auto& panel = holder.AddComponent<toolkit::WorldPanel>();
    panel.SetUnitScale(0.06f);
    UIWarSideBlood& bar = panel.Show<UIWarSideBlood>();
    bar.side.Select(isEnemy ? "attack" : "defence");
    bar.hp.SetValue(100);
    blood = &bar;
    // Hidden until ShowBlood, which StartTurn calls for a squad that is attacked.
    holder.SetActive(false);
  }
  allDie_ = false;
}

// Members added after this call count in totalNum and restNumber, but get no orders or updates
// until it is called again.
void GroupAction::CompleteAddMember() { _membersArray = _members; }

void GroupAction::StartTurn(int targetId, bool crit, int models, int percent, bool attends,
                            int blood100, Ptr<proto::BattleTurnTeam> record,
                            const MilitaryData* military) {
  targetTeamId = targetId;
  // A share outside 0 to 100 would owe the blows a negative number of deaths.
  dragonPercent = std::clamp(percent, 0, 100);
  survive = models;
  trueBlood = blood100;
  isCrit = crit;
  teamData = std::move(record);
  militaryData = military;
  if (targetId == kTeamWall) {
    // Only Reset takes this back, so without it a squad sent from the wall to another squad would
    // still count as attacking the wall.
    isAttackWall = true;
    for (const auto& member : _membersArray) {
      if (member && !member->isDie) member->StartTurn(true, true, attends);
    }
  } else if (targetId != 0) {
    bool changeTarget = false;
    // A squad that keeps its target skips the search, and its soldiers are told through
    // changeTarget that nothing changed.
    if (!target || target->teamId != targetId) {
      for (const auto& squad : isEnemy ? logic->selfSet() : logic->enemySet()) {
        if (squad && squad->teamId == targetId) {
          target = squad;
          changeTarget = true;
          break;
        }
      }
    }
    if (target) {
      // The two squads may start their turns in either order. If the target already started,
      // ShowBlood brings back the bar it hid; if it starts later, beTargeted makes its own last
      // line keep the bar.
      target->beTargeted = true;
      target->ShowBlood(true);
      for (const auto& member : _membersArray) {
        if (member && !member->isDie) member->StartTurn(false, changeTarget, attends);
      }
    } else {
      for (const auto& member : _membersArray) {
        if (member) member->Idle();
      }
    }
  }
  // Deaths are the living models beyond those meant to survive. With 9 living, 4 to survive and a
  // dragon share of 50, dead is 5; the dragon takes 2, rounded down, and the soldiers' blows the
  // other 3.
  const int dead = std::max(NotDieNumber() - survive, 0);
  const int dragonDead = dragonPercent * dead / 100;
  shouldDieNumber = dead - dragonDead;
  shouldDragonDieNumber = dragonDead;
  if (dragonPercent > 0) beTargeted = true;
  noTarget = false;
  // Must follow dragonPercent, teamData and militaryData, which it reads to split the shown loss.
  ComputeNeedShowNum();
  ShowBlood(beTargeted);
}

void GroupAction::ComputeNeedShowNum() {
  // Each turn shows only its own losses.
  soldierDiamage = dragonDiamage = 0;
  if (militaryData && oldsu < 1) {
    const int n = militaryData->original;
    // The squads sharing one military split its original strength, and the first of them takes the
    // remainder. Of 11 men in two teams, team 2 starts with 6 and its partner with 5; in three
    // teams, the first has 5 and the others 3 each.
    const bool firstOfTwo = teamId == 2 || teamId == 5 || teamId == 8 || teamId == 11;
    const bool firstOfThree = teamId == 1 || teamId == 4 || teamId == 7 || teamId == 10;
    oldsu = militaryData->teamNum == 2 ? n / 2 + (firstOfTwo ? n % 2 : 0)
                                       : n / 3 + (firstOfThree ? n % 3 : 0);
  }
  if (teamData && oldsu > 0 && teamData->survive < oldsu) {
    // In wide numbers: what the server counts may be anything.
    const long long loss = static_cast<long long>(oldsu) - std::max(teamData->survive, 0);
    dragonDiamage = static_cast<int>(dragonPercent > 0 ? dragonPercent * loss / 100 : 0);
    soldierDiamage = static_cast<int>(loss - dragonDiamage);
    // The new strength becomes the base for the next turn's loss.
    oldsu = std::max(teamData->survive, 0);
  }
  isDragonAttacked = isSoldierAttacked = false;
}

void GroupAction::ShowBeSoldierAttack() {
  // Many blows may land in a turn, but the whole loss flies up once. ComputeNeedShowNum clears the
  // flag for the next turn.
  if (isSoldierAttacked) return;
  isSoldierAttacked = true;
  DoFlyDiamage(soldierDiamage, !isCrit);
}

void GroupAction::ShowBeDragonAttack() {
  if (isDragonAttacked) return;
  isDragonAttacked = true;
  if (dragonPercent > 0) DoFlyDiamage(dragonDiamage, true);
}

void GroupAction::PlaceOnScreen(toolkit::Widget& widget) const {
  if (!blood) return;
  const auto holder = GetNode().Find("warblood");
  if (!holder) return;
  if (const auto point = ScreenPoint(holder->Position())) widget.SetPosition(*point);
}

// Losses below 1 show nothing, so a turn without casualties raises no zero.
void GroupAction::DoFlyDiamage(int damage, bool isNormal) {
  const auto view = logic ? logic->MainView() : nullptr;
  if (!blood || damage < 1 || !view) return;
  if (const auto holder = GetNode().Find("warblood")) {
    FlyDamage(*view, holder->Position(), damage, isNormal);
  }
}

void GroupAction::MemberDie(bool byDragon) {
  // A dragon's kill was already taken off shouldDragonDieNumber by the loop that called Die(true),
  // so taking it off here as well would cancel a death owed to the soldiers.
  if (!byDragon) shouldDieNumber -= 1;
  restNumber -= 1;
  allDie_ = restNumber < 1;
  if (blood) {
    // The bar shows whole percents, rounded down: 2 of 3 left gives 66.
    const double value = totalNum > 0 ? std::clamp(restNumber * 100 / totalNum, 0, 100) : 0;
    blood->hp.TweenValue(value, 0.5f);
  }
  if (!allDie_) return;
  // A squad that is wiped out strikes no more, so its target pays the soldier deaths it still owes
  // now.
  if (target) target->_checkTurnDie();
  // The tip takes its place from the warblood node, so it has to come before DestroyBlood.
  if (blood && engine::Camera::Main() && logic && logic->MainView()) ShowDieTip();
  DestroyBlood();
}

void GroupAction::ShowDieTip() {
  toolkit::Component& root = logic->MainView()->GetUI();
  UIWarSideBlood& tip = toolkit::Create<UIWarSideBlood>(&root);
  root.AddChildAt(tip, 0);
  PlaceOnScreen(tip);
  logic->MainView()->StackFallNotice(tip);
  tip.dieImg.SetIcon(
      UIUitls::LoadJpg("dietip", (Inst<LocaleManager>().IsChinese() ? "ch_" : "en_") + stype));
  tip.hideBar.Select("true");
  tip.dieImg.SetAlpha(1);
  tip.dieImg.SetVisible(true);
  tip.dieTitle.SetVisible(true);
  tip.SetVisible(true);
  // The fade waits 0.75 and lasts 1.25, ending together with the 2 of the rise below, so the tip
  // is already invisible when it is disposed.
  tip.dieImg.TweenFade(0, 1.25f).SetDelay(0.75f);
  tip.dieTitle.TweenFade(0, 1.25f).SetDelay(0.75f);
  tip.dieImg.SetY(isEnemy ? -27 : -7);
  tip.dieImg.TweenMoveY(isEnemy ? -85 : -65, 2).OnComplete({&tip, [&tip] { tip.Dispose(); }});
}

void GroupAction::_checkTurnDie() {
  for (const auto& member : _membersArray) {
    // Asked again for each member, because every death may lower the count through MemberDie.
    // Nobody falls here once the battle has stopped running.
    if (!ShouldDie()) return;
    if (member && !member->isDie) member->Die();
  }
}

// Pays every death still owed, the dragon's share first. Unlike _checkTurnDie it does not ask
// whether the battle is running.
void GroupAction::SettleDeaths() {
  for (const auto& member : _membersArray) {
    if (shouldDieNumber <= 0 && shouldDragonDieNumber <= 0) return;
    if (!member || member->isDie) continue;
    if (shouldDragonDieNumber > 0) {
      shouldDragonDieNumber -= 1;
      member->Die(true);
    } else {
      member->Die();
    }
  }
  // Reached when the members run out first; the debt nobody is left to pay must not keep
  // DieComplete waiting.
  shouldDieNumber = shouldDragonDieNumber = 0;
}

void GroupAction::DragonAttack() {
  // The number comes before the test on deaths, since a loss of men may be too small to cost a
  // model.
  ShowBeDragonAttack();
  if (shouldDragonDieNumber == 0 || dragonAttacked) return;
  dragonAttacked = true;
  for (const auto& member : _membersArray) {
    if (shouldDragonDieNumber <= 0) return;
    if (!member || member->isDie) continue;
    shouldDragonDieNumber -= 1;
    member->Die(true);
  }
}

bool GroupAction::ShouldDie() const { return logic && logic->IsRun() && shouldDieNumber > 0; }

bool GroupAction::AttackDone() const {
  if (isAttackWall || (target && target->survive > 0)) {
    int living = 0, done = 0;
    for (const auto& member : _membersArray) {
      if (!member || member->isDie) continue;
      ++living;
      if (member->AttackDone()) ++done;
    }
    // More than half of the living must be done: 3 of 4, 3 of 5, or the only one left. One
    // straggler therefore does not hold up the turn.
    return living == 0 || done > living / 2;
  }
  return true;
}

bool GroupAction::DieComplete() const {
  // Owed deaths keep the squad incomplete unless it has no one left to die.
  return shouldDieNumber > 0 || shouldDragonDieNumber > 0 ? AllDie() : true;
}

const std::vector<Ref<SoldierAction>>& GroupAction::SoldierTargetSet() {
  // The result is a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<Ref<SoldierAction>> emptyGroup;
  if (noTarget) return emptyGroup;
  if (!target || target->AllDie()) {
    const int id = logic->_findNextTargetId(*this, isEnemy).first;
    for (const auto& squad : isEnemy ? logic->selfSet() : logic->enemySet()) {
      if (squad && squad->teamId == id) {
        target = squad;
        break;
      }
    }
    if (!target || target->AllDie()) {
      // Remembered so that each soldier asking does not repeat the search; StartTurn and
      // ClearMember allow a new one.
      noTarget = true;
      return emptyGroup;
    }
  }
  return target->members();
}

int GroupAction::NotDieNumber() const {
  int living = 0;
  for (const auto& member : _membersArray) living += member && !member->isDie ? 1 : 0;
  return living;
}

Vector3 GroupAction::AnyPosition() const {
  for (const auto& member : _membersArray) {
    if (member && !member->isDie) return member->Position();
  }
  return Position();
}

Vector3 GroupAction::AnyVelocity() const {
  for (const auto& member : _membersArray) {
    if (member && !member->isDie) return member->velocity;
  }
  return Vector3{0};
}

void GroupAction::GroupUpdate() {
  for (const auto& member : _membersArray) {
    if (member) member->SoldierUpdate();
  }
}

void GroupAction::Update() {
  Vector3 sum{0};
  int living = 0;
  for (const auto& member : _membersArray) {
    if (!member || member->isDie) continue;
    sum = sum + member->Position();
    ++living;
  }
  // The squad's node follows the middle of its living soldiers, and stays at the last middle once
  // all are dead.
  const Vector3 centre = living > 0 ? sum / static_cast<float>(living) : oldPoint;
  oldPoint = centre;
  if (!_membersArray.empty()) GetNode().SetPosition(centre);
  if (!logic || !logic->IsRun()) {
    SetBattleEffectActive(false);
  } else {
    checkEffectTime += engine::Time::DeltaTime();
    if (checkEffectTime >= kEffectCheckSeconds) {
      checkEffectTime = 0;
      if (stype == kCavalry || stype == kInfantry) {
        int attacking = 0;
        for (const auto& member : _membersArray) {
          if (member && !member->isDie && member->IsAttackAnimation()) ++attacking;
        }
        // At least three soldiers must be in their attack animation, checked every half second
        // rather than each frame.
        SetBattleEffectActive(attacking >= 3);
      }
    }
  }
  if (const auto holder = GetNode().Find("warblood")) FaceCamera(*holder);
}

void GroupAction::SetBattleEffectActive(bool value) {
  // Two squads fighting each other would both place the effect at the same midpoint, so one stays
  // dark while its target's is active.
  const bool targetShows = target && target->battleEffect && target->battleEffect->IsActiveSelf();
  const bool shown = value && (isAttackWall || target) && !targetShows;
  if (!shown) {
    if (battleEffect && battleEffect->IsActiveSelf()) battleEffect->SetActive(false);
    return;
  }
  if (!battleEffect) battleEffect = engine::Instantiate("Effects/hunzhan", &GetNode());
  if (!battleEffect) return;
  // logic is used untested here, so a caller passing true must have it set; Update does so only
  // after its own check.
  const Ref<WallAction>& wall = logic->wallAction();
  if (isAttackWall && wall) {
    battleEffect->SetPosition((Position() + wall->Position()) / 2.f);
  } else if (target) {
    battleEffect->SetPosition((Position() + target->Position()) / 2.f);
  } else {
    battleEffect->SetActive(false);
    return;
  }
  battleEffect->SetActive(true);
}

void GroupAction::Reset() {
  // A value outside 0 to 100 leaves the bar as it stands.
  if (blood && trueBlood >= 0 && trueBlood <= 100) blood->hp.SetValue(trueBlood);
  beTargeted = false;
  target = nullptr;
  isAttackWall = false;
  dragonAttacked = false;
  for (const auto& member : _membersArray) {
    if (member) member->Reset();
  }
}

void GroupAction::Victory(float z, bool isBigWin, bool winnersAreEnemy) {
  if (AllDie()) return;
  if (isBigWin && blood && !winnersAreEnemy) {
    ShowBlood(true);
    blood->winImg.SetIcon(
        UIUitls::LoadJpg("dietip", Inst<LocaleManager>().IsChinese() ? "ch_bigwin" : "en_bigwin"));
    // The bar has to outlive the animation, so it is destroyed when that ends; the other branch
    // removes it at once.
    blood->bigwin.Play({this, &GroupAction::DestroyBlood});
  } else {
    DestroyBlood();
  }
  for (const auto& member : _membersArray) {
    if (member) member->Victory(z);
  }
}

void GroupAction::Flee() {
  for (const auto& member : _membersArray) {
    if (member) member->Flee();
  }
  DestroyBlood();
}

void GroupAction::ClearMember() {
  for (const auto& member : _members) {
    if (member) member->GetNode().Dispose();
  }
  _members.clear();
  totalNum = restNumber = 0;
  allDie_ = true;
  _membersArray.clear();
  DestroyBlood();
  // A new round counts its own soldiers afresh.
  oldsu = 0;
  target = nullptr;
  noTarget = false;
  battleEffect = nullptr;
}

Vector2 GroupAction::GetWarBloodPos() const {
  if (!blood) return Vector2{0};
  const auto holder = GetNode().Find("warblood");
  if (!holder) return Vector2{0};
  return ScreenPoint(holder->Position()).value_or(Vector2{0}) + blood->Offset();
}

void GroupAction::MoveWarBloodPos(float y) {
  if (!blood) return;
  // Sets the offset instead of adding to it, so repeated calls do not pile up. GetWarBloodPos
  // includes it.
  blood->SetOffset({0, y});
}

void GroupAction::ShowBlood(bool isShow) {
  if (!blood) return;
  if (const auto holder = GetNode().Find("warblood")) holder->SetActive(isShow);
}

void GroupAction::DestroyBlood() {
  if (const auto holder = GetNode().Find("warblood")) holder->Dispose();
  // The other methods test this pointer to learn whether a bar exists, so it must not outlast the
  // node.
  blood = nullptr;
}

void GroupAction::OnDestroy() { blood = nullptr; }

}  // namespace torvane::war

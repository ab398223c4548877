// The heroes' chariots, their buff effects with the opening show, and the dragons.
#include "base/log.h"
#include "base/text.h"
#include "config/prefab_conf.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "engine/loop.h"
#include "services/prefab_manager.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// Builds what accompanies the soldiers: a chariot with its heroes, their buff effects and the
// dragons. _createHeroGO seats the heroes and has _createHeroEffect add a hidden effect for each
// suitable one to its side's list. _createAreaEffect then completes those records with an effect
// on the matching squad, which must happen before _showHeroEffect plays the pairs and hands over
// to the camera move. Missing chariot and dragon models are replaced by defaults or an empty node.
constexpr float kEffectShowSeconds = 1.3f;

// Searches depth first, the root included, and returns the first node of that name or null.
Ref<engine::Node> SearchHierarchyForBone(engine::Node& root, std::string_view name) {
  if (root.name == name) return &root;
  for (engine::Node* child : root.Children()) {
    if (auto found = SearchHierarchyForBone(*child, name)) return found;
  }
  return nullptr;
}

// Seats are counted from 1. A lone hero and any combination not listed share the last position.
Vector3 HeroInRidingLocalPos(int count, int number) {
  if (count == 2 && number == 1) return {-0.28f, 0.039f, -0.04f};
  if (count == 2 && number == 2) return {0.75f, 0.039f, -0.04f};
  if (count == 3 && number == 1) return {-0.186f, 0.047f, 0.011f};
  if (count == 3 && number == 2) return {-0.28f, 0.039f, -0.04f};
  if (count == 3 && number == 3) return {0.75f, 0.039f, -0.04f};
  return {0, 0.216f, -0.346f};
}

// The suffix completes an effect's name: kMaster turns buff_yingxiong into buff_yingxiong_lan.
// Other kinds add nothing and use the plain name.
std::string GetHeroEffectName(std::string_view kind) {
  if (kind == kInfantry) return "_hong";
  if (kind == kMaster) return "_lan";
  if (kind == kSiege) return "_lv";
  return "";
}

}  // namespace

void WarSceneLogic::_createHeroGO(const std::vector<std::string>& hids, bool isEnemy) {
  engine::Node& root = *Root(isEnemy);
  Ref<engine::Node> anchor = root.Find("hero");
  if (!anchor) anchor = &root.AddChild("hero");
  // Removes the chariot of an earlier call, so that a side never shows two.
  if (const auto old = anchor->Find("heroGo")) old->Dispose();
  const int count = static_cast<int>(hids.size());
  Ref<engine::Node> chariot;
  if (count == 2 || count == 3) {
    const std::string n = std::to_string(count);
    chariot = PrefabManager::GetPrefab("prefab/heroriding/lv" + n, "yingxingzhanxiang_lv" + n);
  }
  // Two or three heroes have a chariot of their own; other counts, or a failed load, take the
  // common one. The empty node comes last, so the code below can rely on having a chariot.
  if (!chariot) chariot = engine::Instantiate("Prefabs/Heros/Yingxiongmache");
  if (!chariot) chariot = &engine::CreateNode("heroGo");
  chariot->name = "heroGo";
  chariot->SetParent(anchor.get(), false);
  chariot->SetLocalPosition(Vector3{0});
  if (const auto shadow = PrefabManager::GetPrefab("Prefab/Soldiers", "Soldiers_shadow")) {
    shadow->SetParent(chariot.get(), false);
    shadow->SetLocalScale(Vector3{0.12f, 1, 0.18f} * 100.f);
    shadow->SetLocalPosition({0, 0.01f, 0});
  }
  auto& models = isEnemy ? enemyHeroModels : selfHeroModels;
  models.clear();
  // Heroes who share a bone are kept apart by HeroInRidingLocalPos: of three, the first sits on
  // Bone21 and the other two on Bone17 at different offsets.
  const std::vector<std::string> bones =
      count == 2 ? std::vector<std::string>{"Bone17", "Bone17"}
                 : std::vector<std::string>{"Bone21", "Bone17", "Bone17"};
  std::map<std::string, Ref<engine::Node>> found;
  for (int k = 1; k <= count; ++k) {
    const std::string& hid = hids[k - 1];
    const std::string& name = config::PrefabConf::Inst()[hid];
    Ref<engine::Node> hero = PrefabManager::GetPrefab("prefab/heros/" + ToLower(name), name);
    if (!hero) hero = PrefabManager::HeroDefaultModel();
    // A hero without even a default model is left out, so the list of models can be shorter than
    // hids.
    if (!hero) continue;
    if (count == 1) {
      hero->SetParent(chariot.get(), false);
      hero->SetLocalPosition(HeroInRidingLocalPos(1, 1));
    } else {
      // Held to the last bone, so that a fourth hero or later does not read past the list.
      const std::string& bone = bones[std::min<size_t>(k - 1, bones.size() - 1)];
      // Remembers a failed search too, so each bone name is looked up once. A hero whose bone is
      // missing sits on the chariot itself.
      if (!found.contains(bone)) found[bone] = SearchHierarchyForBone(*chariot, bone);
      Ref<engine::Node> seat = found[bone];
      if (!seat) {
        LogDebug("!!!!!!!+++++++++++++++++bonePosNames[i]=" + bone + " found fail ");
        seat = chariot;
      }
      hero->SetParent(seat.get(), false);
      hero->SetLocalPosition(HeroInRidingLocalPos(count, k));
      hero->SetLocalScale(Vector3{1.2f});
    }
    hero->AddComponent<HeroFight>();
    models.push_back(hero);
    _createHeroEffect(*hero, hid, isEnemy);
  }
  const Vector3 at = chariot->Position();
  // Looks at the point with the same x and height at z 0, so the chariot turns towards the middle
  // line without tilting.
  chariot->LookAt({at.x, at.y, 0});
  (isEnemy ? enemyHero : selfHero) = chariot;
}

void WarSceneLogic::_createHeroEffect(engine::Node& hero, const std::string& hid, bool isEnemy) {
  const auto row = Config::HeroHash().Find(hid);
  if (!row || Trim(row->SoliderTrait).empty()) return;
  const auto effect = PrefabManager::GetPrefab(
      "prefab/effect", "buff_yingxiong" + GetHeroEffectName(row->SoliderTrait));
  if (!effect) return;
  effect->SetParent(&hero, false);
  effect->SetLocalPosition(Vector3{0});
  effect->SetLocalScale(Vector3{0});
  effect->SetEulerAngles(Vector3{0});
  // Stays hidden and at scale 0 until _showHeroEffect plays it. Heroes without a row or a trait
  // never get this far and have no record.
  effect->SetActive(false);
  (isEnemy ? enemyHeroEffectList : myHeroEffectList)
      .push_back({.hid = hid,
                  .heroObj = &hero,
                  .heroEffectObj = effect,
                  .soliderTrait = row->SoliderTrait,
                  .isEnemy = isEnemy});
}

// True selects the enemy's list, and the negated flag makes _createOneAreaEffect read the enemy's
// table, so list and table belong to the same side.
void WarSceneLogic::_createAreaEffect(bool isAttackSide) {
  for (auto& record : isAttackSide ? enemyHeroEffectList : myHeroEffectList) {
    _createOneAreaEffect(record, !isAttackSide);
  }
}

void WarSceneLogic::_createOneAreaEffect(HeroEffectInfo& record, bool isAttackSide) {
  engine::Node* root = Root(record.isEnemy);
  if (!root) return;
  const auto slot = root->Find(record.soliderTrait + "1");
  const MilitaryDict& data = isAttackSide ? selfDataDict : enemyDataDict;
  const auto entry = data.find(record.soliderTrait);
  // The effect needs a squad that started with troops and a place named after the trait with a 1
  // added. Otherwise areaEffectObj stays empty and the show drops the hero's effect as well.
  if (entry == data.end() || entry->second.original == 0 || !slot) return;
  const auto effect = PrefabManager::GetPrefab(
      "prefab/effect", "buff_budui" + GetHeroEffectName(record.soliderTrait));
  if (!effect) return;
  effect->SetParent(slot.get(), false);
  effect->SetLocalPosition({0, 5.8f, 0});
  effect->SetLocalScale(Vector3{0});
  effect->SetEulerAngles(Vector3{0});
  effect->SetActive(false);
  record.areaEffectObj = effect;
}

Routine WarSceneLogic::_showHeroEffect() {
  // The show runs once per battle; later rounds go straight to the camera move.
  if (!isFirstShowHeroEffect) {
    isFirstShowHeroEffect = true;
    const size_t most = std::max(myHeroEffectList.size(), enemyHeroEffectList.size());
    if (most >= 1) co_await engine::Seconds(kEffectShowSeconds);
    for (size_t i = 0; i < most; ++i) {
      for (auto* list : {&myHeroEffectList, &enemyHeroEffectList}) {
        if (i >= list->size()) continue;
        HeroEffectInfo& record = (*list)[i];
        if (record.heroEffectObj && record.areaEffectObj) {
          for (const auto& effect : {record.heroEffectObj, record.areaEffectObj}) {
            effect->SetActive(true);
            effect->SetLocalScale(Vector3{1});
            // Effects last 2 seconds while the next pair follows after 1.3, so neighbouring pairs
            // overlap by 0.7. One own pair and two enemy pairs take 1.3 + 3 * 1.3 = 5.2 seconds in
            // all. Incomplete pairs are disposed of without a wait.
            effect->Destroy(2);
          }
          co_await engine::Seconds(kEffectShowSeconds);
        } else {
          for (const auto& effect : {record.heroEffectObj, record.areaEffectObj}) {
            if (effect) effect->Dispose();
          }
        }
      }
    }
  }
  co_await _moveCameraOnStart();
}

void WarSceneLogic::_createDragon(const std::string& gid, bool isEnemy) {
  Ref<engine::Node> model = PrefabManager::GetDragon(gid, gid);
  if (!model) model = PrefabManager::GetDragon("70000001", "70000001");
  if (!model) model = &engine::CreateNode("dragon");
  // Stays true if the dragon or its talent has no row in the tables.
  bool isAoe = true;
  if (const auto dragon = Config::DragonHash().Find(gid)) {
    if (const auto talent = Config::DragonTalentHash().Find(dragon->Talent)) {
      isAoe = talent->AttackNature == "aoe";
    }
  }
  ShowDragonBreath(*model);
  auto& action = model->AddComponent<DragonAction>();
  // The two sides get the same distances with opposite signs. The component lives on the model,
  // which is why ClearSoldiers disposes of the dragon through its node.
  action.Init(*this, gid, isEnemy ? -200.f : 200.f, isEnemy ? 200.f : -200.f, isEnemy, isAoe);
  (isEnemy ? enemyDragonAction : selfDragonAction) = &action;
}

}  // namespace torvane::war

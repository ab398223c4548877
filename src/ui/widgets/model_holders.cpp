/*
 * Turns an id into a model on a holder's stage: the loaders look up a template name or path, fetch
 * the prefab, pick a placement and pass both to Host, which replaces the earlier model and gives
 * the new one its ModelShow. Later calls work on the model of the moment and do nothing without
 * one, so they come after loading and are not remembered for the next model. The ids are kept
 * because scales and placements are looked up again from them. A castle also loads itself again
 * when its look has been fetched.
 */
#include "ui/widgets/model_holders.h"

#include "base/numbers.h"
#include "config/prefab_conf.h"
#include "config/tables/world.h"
#include "core/game_notification.h"
#include "core/param_keys.h"
#include "engine/models.h"
#include "engine/visuals.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/widgets/model_placements.h"
#include "ui/widgets/model_show.h"

namespace torvane {
namespace {

using engine::Animator;
using engine::Node;

constexpr float kCageScale = 57.775997f;  // on the stage, whatever the hero's scale
constexpr float kStillScaleRatio = 0.8f;
constexpr float kBigSoldierStartDelay = 0.1f;
constexpr float kCastleTurn = 200;  // its gate towards the player, a little aside

// The name is empty for an id that the list leaves out; InitWithMid relies on that.
const std::string& TemplateOf(std::string_view id) { return config::PrefabConf::Inst()[id]; }

// Works in the parent's space, so it serves both a model on the stage and a cage inside a hero.
void Place(Node& model, const ModelPlacement& placement) {
  model.SetLocalPosition(placement.position);
  model.SetLocalEulerAngles({0, placement.turn, 0});
  model.SetLocalScale(placement.scale);
}

}  // namespace

void ModelHolder::OnConstruct() {
  // The part is looked up at the tap, not captured, so the handler stays right when Host swaps the
  // model.
  eventHolder.onClick.Set(this, [this] {
    if (const auto show = Part<ModelShow>()) show->Show();
  });
}

void ModelHolder::OnResized() {
  Component::OnResized();
  const Vector2 room = Size(), stage = modelHolder.InitSize();
  // The smaller ratio wins, so the whole stage fits without distortion: a stage of 800 by 400 in a
  // room of 400 by 300 gives 0.5 and 0.75, and is scaled by 0.5.
  modelHolder.SetScale(std::min(Ratio(room.x, stage.x), Ratio(room.y, stage.y)));
}

void ModelHolder::Host(Ref<Node> model, const ModelPlacement& placement) {
  // Done for null too, so that a failed load clears the earlier model instead of leaving it under
  // a new id.
  modelHolder.SetNode(model.get());
  if (!model) return;
  Place(*model, placement);
  // A model without an animator may carry it as well: its Show and Update then return at once.
  model->AddComponent<ModelShow>();
}

void ModelHolder::GrayScale(bool gray) {
  if (Model()) Model()->SetTint(gray ? Color(0.5f, 0.5f, 0.5f, 1) : Color::White());
}

void ModelHolder::SetModelActive(bool active) {
  if (Model()) Model()->SetActive(active);
}

void UIHeroModel::InitWithHid(std::string_view hid, bool play) {
  hid_ = hid;
  const std::string& name = TemplateOf(hid_);
  Host(PrefabManager::GetPrefab(PrefabManager::HeroPath(name), name), ModelPlacements::Hero(name));
  PlayModelAnimation(play);
}

void UIHeroModel::PlayModelAnimation(bool play) {
  if (!Model()) return;
  // Speed 0 freezes the pose, and ModelShow counts no idle time meanwhile.
  if (const auto animator = Part<Animator>()) animator->speed = play ? 1 : 0;
  if (!play) return engine::StopParticles(*Model());
  engine::PlayParticles(*Model());
  // Resuming starts the idle wait from zero, also when the pause cut into a show.
  Part<ModelShow>()->Refresh();
}

void UIHeroModel::ChangeUpdateMode2UnScaleTime() {
  if (const auto animator = Part<Animator>()) animator->clock = engine::Clock::Unscaled;
}

void UIHeroModel::SetCage(bool caged) {
  const Ref<Node> model = Model();
  if (!model) return;
  // Keeps the caged hero from showing off by itself; a tap still works, since Show does not look
  // at this flag.
  Part<ModelShow>()->onlyIdle = caged;
  shadow.SetVisible(!caged);
  if (!caged) {
    // Caging changes nothing but the scale of the hero, so the scale alone is brought back, from
    // the table.
    model->SetLocalScale(ModelPlacements::Hero(TemplateOf(hid_)).scale);
    return model->Find("cage").Dispose();
  }
  // Caging twice keeps the first cage.
  if (model->Find("cage")) return;
  const Ref<Node> cage = engine::Instantiate("Prefabs/Heros/laolong_jiemian", model.get());
  // Without a cage the hero keeps its usual scale, which is why the scale changes after this
  // check.
  if (!cage) return;
  const auto [heroScale, y] = ModelPlacements::HeroInCage(TemplateOf(hid_));
  model->SetLocalScale(Vector3(heroScale));
  // The name by which the checks above find the cage again.
  cage->name = "cage";
  cage->SetLayer(model->Layer(), true);
  // The cage is the hero's child and inherits its scale, so that is divided out: at a hero scale
  // of 800 it gets about 0.072, which is 57.776 on the stage again. The height is in the hero's
  // units, so -0.03 means 24 stage units down.
  Place(*cage, {{0, y, 0}, Vector3(kCageScale / heroScale), 0});
}

void UIHeroModel::AdjustTransformInPrison() {
  HideShadow();
  // This replaces the scale as well; a later SetCage(false) brings back the usual one, not the
  // prison's.
  if (Model()) Place(*Model(), ModelPlacements::HeroInPrison(TemplateOf(hid_)));
}

void UIHeroModel::AdjustTransformInGuide() {
  // A hero without a guide placement stays where it is.
  const auto placement = ModelPlacements::HeroInGuide(TemplateOf(hid_));
  if (Model() && placement) Place(*Model(), *placement);
}

void UISoldierModel::Load(std::string_view soldierId, const ModelPlacement& placement) {
  sid = soldierId;
  const Ref<Node> model = PrefabManager::GetSoldier_H(TemplateOf(sid));
  Host(model ? model : PrefabManager::GetSoldier_H("Swordman"), placement);
}

void UISoldierModel::PlayModelAnimation(bool play) {
  const auto animator = Part<Animator>();
  // An animator that is not running yet drops the call, and nothing repeats it later.
  if (!animator || !animator->IsRunning()) return;
  animator->SetBool("isPlay", play);
  if (play) Part<ModelShow>()->Refresh();
}

void UISoldierModelBig::InitWithSid(std::string_view soldierId) {
  Load(soldierId, ModelPlacements::SoldierBig(soldierId));
  // PlayModelAnimation has no effect until the animator runs, so the start waits a moment after
  // loading. It acts on the model that is there when the timer fires.
  toolkit::Timers::Add(kBigSoldierStartDelay, 1, {this, [this] { PlayModelAnimation(true); }});
}

void UISoldierModelSmall::InitWithSid(std::string_view soldierId) {
  Load(soldierId, ModelPlacements::SoldierSmall(soldierId));
}

void UISoldierModelSmall::SetStayStillScale() {
  // Taken from the table, not from the current scale, so repeated calls do not shrink the model
  // further: 300 gives 240 each time.
  if (Model()) Model()->SetLocalScale(ModelPlacements::SoldierSmall(sid).scale * kStillScaleRatio);
}

void UISoldierModelSmall::ResetScale() {
  if (Model()) Model()->SetLocalScale(ModelPlacements::SoldierSmall(sid).scale);
}

void UIMonsterModel::InitWithMid(std::string_view mid) {
  // A monster that the prefab list leaves out names its model in its own row, as in a battle.
  std::string name = TemplateOf(mid);
  // The name picks the placement alone; the model is fetched by mid. If it stays empty, the
  // default placement applies.
  if (const auto row = name.empty() ? Config::MonsterHash().Find(mid) : nullptr) name = row->Prefab;
  // The map's monsters are built to the map's scale, whatever their placement assumes: each is
  // fitted to the stage, its height or its width taking most of it.
  constexpr float kFill = 420;
  const Ref<Node> model = PrefabManager::GetPrefab(PrefabManager::MonsterHAbPath(mid),
                                                   PrefabManager::MonsterHModelName(mid));
  ModelPlacement placement = ModelPlacements::Monster(name);
  if (const auto bounds = model ? engine::BoundsOf(*model) : std::nullopt) {
    const float extent = std::max(bounds->size.x, bounds->size.y) * placement.scale.y;
    // With a scale of 600 and bounds 1.4 wide and 1 high, the extent is 840, so the scale is
    // halved to 300 and the width becomes 420. Multiplying keeps the proportions of an uneven
    // scale. An extent of zero would divide by zero, so the table's scale then stands.
    if (extent > 0) placement.scale *= kFill / extent;
  }
  Host(model, placement);
}

bool UICastleModel::InitWithAppearance(std::string_view appearanceId) {
  appearanceId_ = appearanceId;
  // Registered before the model is asked for, so that a notice sent from then on is heard.
  Inst<GameNotification>().AddObserver(NotificationType::CASTLE_LOOK_FETCHED,
                                       {this, &UICastleModel::Fetched});
  // Fitted like the map's monsters: its width or its height takes most of the stage.
  constexpr float kFill = 360;
  Ref<Node> model;
  if (!appearanceId.empty()) {
    model = PrefabManager::GetPrefab(PrefabManager::CastleAbPath(appearanceId),
                                     PrefabManager::CastleModelName(appearanceId, false));
  }
  ModelPlacement placement{{200, -370, 1000}, Vector3(1), kCastleTurn};
  if (const auto bounds = model ? engine::BoundsOf(*model) : std::nullopt) {
    const float extent = std::max(bounds->size.x, bounds->size.y);
    if (extent > 0) placement.scale = Vector3(kFill / extent);
    // Lifts the model so that its lowest point rests at -370. Bounds 3 high that begin at -0.5
    // give a scale of 120 and a position of -310, and -310 - 60 is -370.
    placement.position.y -= bounds->Min().y * placement.scale.y;
  }
  Host(model, placement);
  return model != nullptr;
}

void UICastleModel::Fetched(const Params& params) {
  // Notices about other looks are ignored, as is any notice while no look is set.
  if (!appearanceId_.empty() && params.Get(kFetchedLook) == appearanceId_) {
    // A copy goes in, because the call assigns to the member that the view would otherwise point
    // into.
    InitWithAppearance(std::string(appearanceId_));
  }
}

void UIDragonModel::InitWithGid(std::string_view gid, bool play) {
  gid_ = gid;
  Host(PrefabManager::GetDragon(gid_), ModelPlacements::Dragon(gid_));
  PlayModelAnimation(play);
}

void UIDragonModel::PlayModelAnimation(bool play) {
  if (const auto animator = Part<Animator>()) animator->SetEnabled(play);
}

// The turn stays as the table set it, and the next InitWithGid puts the table's placement back.
void UIDragonModel::ChangeModelTramsform(Vector3 position, Vector3 scale) {
  if (!Model()) return;
  Model()->SetLocalPosition(position);
  Model()->SetLocalScale(scale);
}

void UIEffect3D::LoadEffect(std::string_view path, Vector3 position) {
  if (const Ref<Node> effect = engine::Instantiate(path)) {
    effect->name = "3d_effect";
    effectHolder.SetNode(effect.get());
    // Set once the effect is in the holder, since the position is relative to it.
    effect->SetLocalPosition(position);
  }
  // Also shows an effect that InActiveEffect had hidden before.
  ActiveEffect();
}

void UIEffect3D::ActiveEffect() {
  if (const Ref<Node> effect = effectHolder.GetNode()) effect->SetActive(true);
}

void UIEffect3D::InActiveEffect() {
  if (const Ref<Node> effect = effectHolder.GetNode()) effect->SetActive(false);
}

}  // namespace torvane

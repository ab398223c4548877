/*
 * Runs a timed hunt in which the player shoots arrows at dragons crossing the sky. BeforeData
 * builds pools of dragons and arrows, then TimeProgress counts down the wait and the hunt and
 * launches dragons. A dragon's trigger reports arrows to OnGetScore, which passes a kill to
 * CountKill for medals and titles; a dragon that gets through costs health. PanCallback aims and
 * shoots, while Update brings back arrows and cooldowns. Pooled models are reused, so their state
 * is reset between flights. Time running out, lost health or the yes button leads to OnGameEnd,
 * which sends the result once.
 */
#include "activity/hunt/dragon_hunt_view.h"

#include <algorithm>
#include <cmath>

#include "activity/hunt/param_keys.h"
#include "activity/param_keys.h"
#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "engine/loop.h"
#include "engine/models.h"
#include "engine/tween.h"
#include "proto/event_records.h"
#include "services/prefab_manager.h"
#include "toolkit/timers.h"
#include "ui/camera/camera_control.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

constexpr int kWaitSeconds = 8;
// The health each escaped dragon costs: with a total of 100, the tenth escape ends the hunt.
constexpr float kHurt = 10;
// How far past the box's sides things still count: a dragon can be hit this far beyond the right
// side, and an arrow is taken back once it is farther out on either side.
constexpr float kOffBox = 50;
constexpr float kArrowScale = 10;
// An arrow is light, so that one step's push throws it across the sky.
constexpr float kArrowMass = 0.0085f;
// Design units a second a second, while a hunt is open.
constexpr float kHuntGravity = 1350;
constexpr float kArrowRadius = 0.6f;
// The share of a dragon's span within which an arrow hits it.
constexpr float kDragonReach = 0.3f;
// Serves as both tag and name. The tag stays, so an arrow that has hit one dragon still registers
// on the next; the name changes to kHitArrowName at the first hit, and that selects the damage.
constexpr const char* kArrowName = "arrow";
constexpr const char* kHitArrowName = "arrowAfterHit";
constexpr const char* kHitEffect = "LongShouJi_Effect";

// Where each kind's model stands in its holder, how large and which way it faces; a kind without
// an entry takes the common one.
const std::map<std::string, Vector3> positionDict = {{"70000001", {174, -250, 1000}},
                                                     {"70000002", {174, -255, 1000}},
                                                     {"70000003", {174, -255, 1000}},
                                                     {"70000004", {174, -245, 1000}}};
const std::map<std::string, float> scaleDict = {
    {"70000001", 144}, {"70000003", 100}, {"70000004", 180}};
const std::map<std::string, float> rotateDict = {{"70000002", 270}, {"70000004", 270}};

struct Placement {
  Vector3 position;
  float scale;
  float yaw;
};

template <class T>
T Lookup(const std::map<std::string, T>& dict, const std::string& gid, T otherwise) {
  const auto found = dict.find(gid);
  return found != dict.end() ? found->second : otherwise;
}

// Each value falls back on its own: "70000002" has a position and a yaw of 270 but no scale entry,
// so it gets 160.
Placement PlacementOf(const std::string& gid) {
  return {Lookup(positionDict, gid, Vector3{174, -255, 1000}), Lookup(scaleDict, gid, 160.f),
          Lookup(rotateDict, gid, 280.f)};
}

// Goes from a hunt's id, which is also the model's name, to its table row: "70000001" leads to row
// "82310002".
const config::FlyingDragon& RowOf(const std::string& huntId) {
  const auto& pairs = configGidDict();
  const auto found = pairs.find(huntId);
  return *Config::FlyingDragonHash()[found != pairs.end() ? found->second : ""];
}

engine::Body* BodyOf(engine::Node& arrow) { return arrow.GetComponent<engine::Body>().get(); }

}  // namespace

// Hunt id to table id, the exact inverse of configTrainDict. A kind added to one must be added to
// the other, because kills are counted by hunt id while titles and the result's dragon counts use
// table ids.
const std::map<std::string, std::string>& configGidDict() {
  static const std::map<std::string, std::string> kPairs = {{"70000001", "82310002"},
                                                            {"70000002", "82310003"},
                                                            {"70000003", "82310004"},
                                                            {"70000004", "82310001"}};
  return kPairs;
}

const std::map<std::string, std::string>& configTrainDict() {
  static const std::map<std::string, std::string> kPairs = {{"82310001", "70000004"},
                                                            {"82310002", "70000001"},
                                                            {"82310003", "70000002"},
                                                            {"82310004", "70000003"}};
  return kPairs;
}

// The dragon's target.

void DragonTrainerGetScore::Awake() {
  // Looks for the trigger on the same node, which is why InitWithGid adds the trigger before this
  // component.
  if (const auto trigger = GetNode().GetComponent<engine::SphereTrigger>()) {
    trigger->onEnter.Add({this, &DragonTrainerGetScore::OnEnter});
  }
}

void DragonTrainerGetScore::OnEnter(engine::SphereTrigger& other) {
  // Tests the tag and not the name, since the name changes once the arrow has hit.
  if (other.GetNode().tag != kArrowName) return;
  const auto hunt = GetOpenedView<DragonTrainerActivityView>();
  if (!hunt || !hunt->IsViewAvailable()) return;
  hunt->OnGetScore(GetNode(), other, *this);
}

// The play box.

Vector2 DragonTrainerActivityView::GetScreenBox(float aspect) {
  // x is the width and y the floor, negative because the box's heights run upwards from zero at
  // its top.
  constexpr Vector2 kNarrow{1300, -950}, kWide{1700, -710};
  if (aspect >= 16.f / 9.f) return kWide;
  if (aspect <= 4.f / 3.f) return kNarrow;
  // Blends by the aspect's place between 4:3 and 16:9, which lie 4/9 apart. A 14:9 screen gives t
  // = 0.5 and so a box of {1500, -830}.
  const float t = (aspect - 4.f / 3.f) / (4.f / 9.f);
  return kNarrow + (kWide - kNarrow) * t;
}

void DragonTrainerActivityView::InitSuitScreen() {
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  screenBox = GetScreenBox(screen.y > 0 ? screen.x / screen.y : 16.f / 9.f);
  // Flights keep to a band around a third of the way down, 50 units short of the top. In the wide
  // box the middle is about -236.7 and the spread 186.7, so heights run from about -423 to -50.
  dragonFlyHeight = screenBox.y / 3;
  dragonFlyHeightRandom = std::abs(screenBox.y / 3) - 50;
  // The box fills the screen's width; the panel's units are the box's.
  auto& panel = UI->modelPanel;
  panel.SetSize({screenBox.x, -screenBox.y});
  const float scale = UI->Width() / screenBox.x;
  panel.SetScale(scale);
  // Aligns the panel's bottom with the window's: a window 850 wide scales the wide box by 0.5, and
  // the 355 units it then takes are subtracted from the window's height.
  panel.SetPosition({0, UI->Height() - (-screenBox.y) * scale});
}

Vector2 DragonTrainerActivityView::BoxToRoot(Vector3 local) const {
  // The box's y grows upwards and the panel's downwards, so the sign flips: {100, -200} becomes
  // {100, 200}.
  return UI->modelPanel.LocalToRoot({local.x, -local.y});
}

int DragonTrainerActivityView::MedalAllCount(float medalScaleRate, int medalKillCount,
                                             int medalTitleCount) {
  // The bonus is the kills' medals times the rate, rounded down, as the result counts it.
  const float bonus = static_cast<float>(medalKillCount) * medalScaleRate;
  // Title medals are added after the rate and gain nothing from it: 25 for kills at a rate of 0.5
  // with 10 for titles make 25 + 12 + 10 = 47.
  return medalKillCount + FloorToInt(bonus) + medalTitleCount;
}

// Set-up.

void DragonTrainerActivityView::BeforeData() {
  // Holds the parameters the page was opened with; OnGameEnd adds the results to the same bag, so
  // the command gets both.
  bag_ = ViewParam;
  UI->background.SetIcon(UIUitls::LoadJpg("others/dragontrainer", "sky"));
  UI->moonIcon.InitWithTid(Config::ResourceIds().DragonMedalId);
  medalScaleRate = bag_.Get(kMedalScaleRate);
  if (const auto hero = bag_.Get(kSelectDataHero)) {
    selectDataHero = *hero;
    UI->heroIcon.InitWithHero(selectDataHero);
  }
  // The rate is the extra share, so one is added to show the whole factor: 0.25 reads x1.25.
  UI->heroRate.SetText(UI->heroRate.GetText() + Format(" x{0:N2}", medalScaleRate + 1));
  const auto& constants = Config::Constants();
  maxhp = hp = constants.HuntingGameTotalPh;
  // The bar works in percent, whatever the size of maxhp; GetHurt converts.
  UI->hpBar.SetMax(100);
  UI->hpBar.SetValue(100);
  UIUitls::Set(UI->moonCakeNum, 0);
  gameMaxTime = constants.HuntingDragonTime;
  gameLeftTime = kWaitSeconds;
  UI->time.SetText(LocaleText(LocaleKey::HuntDragin_startTime, gameLeftTime));
  // Gravity belongs to the whole physics world, so the old value is saved before it is replaced,
  // and OnDispose puts it back.
  savedGravity_ = engine::Physics::Gravity();
  engine::Physics::SetGravity({0, -kHuntGravity, 0});
  InitSuitScreen();
  InitDragon();
  InitArrow();
  for (const auto& row : Config::HuntingDragonTitleHash()) {
    TitleConfig title{.titleName = row->Name, .awardCount = row->DragonMedal};
    const auto ids = Split(row->DragonIds, ',');
    const auto numbers = Split(row->Numbers, ',');
    // Pairs ids and numbers by position and drops what one list has beyond the other. An
    // unreadable number becomes 0, a need that is met from the start.
    for (size_t i = 0; i < std::min(ids.size(), numbers.size()); ++i) {
      title.dragonNeedDic[ids[i]] = ParseInt(Trim(numbers[i])).value_or(0);
    }
    cangetTitleList.push_back(std::move(title));
  }
  // Until this is set TimeProgress does nothing, so the countdown begins only when the pools and
  // titles are ready.
  isGamewaiting = true;
}

void DragonTrainerActivityView::Handle() {
  UI->returnButton.onClick.Set(this, [this] { UI->confirmVisible.Select("true"); });
  UI->closeButtonConfirm.onClick.Set(this, [this] { UI->confirmVisible.Select("false"); });
  UI->noBtn.onClick.Set(this, [this] { UI->confirmVisible.Select("false"); });
  UI->yesBtn.onClick.Set(this, [this] {
    UI->confirmVisible.Select("false");
    // During the wait a yes only closes the question; there is no result to send yet.
    if (isGameRunning) OnGameEnd();
  });
}

void DragonTrainerActivityView::CloseMySelf() {
  // Closes at once only when no hunt is running. During a hunt it opens or shuts the question, and
  // the yes button is the way out.
  if (!isGameRunning) return IView::CloseMySelf();
  // A second press closes the question, as its no button does.
  UI->confirmVisible.Select(UI->confirmVisible.Is("true") ? "false" : "true");
}

// The countdown.

void DragonTrainerActivityView::TimeProgress() {
  // The tick that ends the wait counts the first second of the hunt too, so that the hunt shows
  // one second less than its length at once and lasts just its length.
  if (isGamewaiting) {
    // With a wait of 8 the ticks show 8 down to 1, and the ninth finds 0 and starts the hunt.
    if (gameLeftTime <= 0) {
      gameLeftTime = 0;
      OnWaitEnd();
    }
    // Tested again because OnWaitEnd may just have cleared the flag, and its own text must not be
    // overwritten with the waiting one.
    if (isGamewaiting) UI->time.SetText(LocaleText(LocaleKey::HuntDragin_startTime, gameLeftTime));
    --gameLeftTime;
  }
  if (isGameRunning) {
    if (gameLeftTime <= 0) {
      gameLeftTime = 0;
      UI->time.SetText(LocaleText(LocaleKey::HuntDragin_endTime, GameUtils::FormatLeftTime(0)));
      return OnGameEnd();
    }
    UI->time.SetText(
        LocaleText(LocaleKey::HuntDragin_endTime, GameUtils::FormatLeftTime(gameLeftTime)));
    --gameLeftTime;
    return RandomTimeFly();
  }
  // The time is already reduced here, so launches begin on the tick that shows 4, and dragons are
  // on their way when shooting opens.
  if (isGamewaiting && gameLeftTime <= 3) RandomTimeFly();
}

void DragonTrainerActivityView::OnWaitEnd() {
  isGamewaiting = false;
  isGameRunning = true;
  // Clears all the arrows off the bow, where InitArrow put them, before one is brought back as the
  // next to shoot.
  for (const auto& arrow : noUseArrowModelList) Park(*arrow);
  NextArrowOnBow();
  gameLeftTime = gameMaxTime;
  UI->time.SetText(
      LocaleText(LocaleKey::HuntDragin_endTime, GameUtils::FormatLeftTime(gameLeftTime)));
}

// Health and hits.

void DragonTrainerActivityView::GetHurt() {
  // Dragons are launched before the start, and flights can outlast the end; one that gets through
  // at such a time costs nothing.
  if (!isGameRunning) return;
  hp -= kHurt;
  engine::KillTweens(&UI->hpBar);
  // Stopping the earlier tween first lets quick losses follow on from the value now shown. With
  // maxhp 200 and hp 180 the bar heads for 90; hp may fall below zero, the bar does not.
  UI->hpBar.TweenValue(maxhp > 0 ? std::max(hp, 0.f) / maxhp * 100 : 0, 0.5f);
  if (hp <= 0) OnGameEnd();
}

void DragonTrainerActivityView::OnGetScore(engine::Node& dragon, engine::SphereTrigger& arrow,
                                           DragonTrainerGetScore& score) {
  if (!isGameRunning) return;
  // The box is in the holders' units, as the dragon's own place is.
  if (dragon.LocalPosition().x > screenBox.x + kOffBox) return;
  const auto& row = RowOf(dragon.name);
  engine::Node& flying = arrow.GetNode();
  // The arrow flies on at half speed after each hit and may strike another dragon.
  if (auto* body = BodyOf(flying)) body->velocity *= 0.5f;
  const auto& constants = Config::Constants();
  // An arrow's first hit does its full attack and renames it, so later hits in the same flight do
  // the puncture attack. GetArrow restores the name for the next shot.
  if (flying.name == kArrowName) {
    score.HP -= constants.HuntingGameArrowATK;
    flying.name = kHitArrowName;
  } else {
    score.HP -= constants.HuntingGameArrowPunctureATK;
  }
  MusicUtils::PlaySound("bow_hit");
  Ref<engine::Node> effect;
  // The burst is a child that InitWithGid made and left inactive; it is found by name and switched
  // on for a second.
  for (engine::Node* child : dragon.Children()) {
    if (child->name != kHitEffect) continue;
    child->SetActive(true);
    effect = child;
  }
  if (effect) {
    toolkit::Timers::Add(1, 1, {this, [this, effect] {
                                  if (IsViewAvailable() && effect) effect->SetActive(false);
                                }});
  }
  // A dragon with HP left keeps flying with its wounds; FlyOnce restores them only at its next
  // launch.
  if (score.HP > 0) return;
  CountKill(dragon, score, row);
}

void DragonTrainerActivityView::CountKill(engine::Node& dragon, DragonTrainerGetScore& score,
                                          const config::FlyingDragon& row) {
  medalKillCount += row.DragonMedal;
  const Vector3 where = dragon.Position();
  // Also stops the flight's tweens, whose completion would otherwise call GetThrough and charge
  // health for a dragon already shot.
  ReturnToPool(dragon);
  score.ResetHp();
  // The gain floats up from where the dragon fell.
  const Vector2 point = BoxToRoot(where);
  auto& gain = UI->upGroup;
  gain.SetPosition(UI->RootToLocal(point) + Vector2{-10, -10});
  const std::string count = std::to_string(row.DragonMedal);
  UI->upLabel.SetText(GameUtils::FormatPlus(count));
  // Two kills in quick succession share this one label, so the running tweens are stopped before
  // position and alpha start afresh.
  engine::KillTweens(&gain);
  gain.TweenMoveY(UI->RootToLocal(point).y - 20, 1);
  gain.SetAlpha(1);
  gain.TweenFade(0, 1);
  const std::string& gid = dragon.name;
  const int kills = ++scoreDic[gid];
  if (const auto label = dragonCountLabelDic.find(gid); label != dragonCountLabelDic.end()) {
    UIUitls::Set(*label->second, kills);
  }
  for (auto& title : cangetTitleList) {
    if (title.hasGet) continue;
    // A title needs every listed kind at its count, so kills beyond one need do not make up for
    // another. A title with an empty list is reached at the first kill.
    const bool reached = std::ranges::all_of(title.dragonNeedDic, [&](const auto& need) {
      const auto hunt = configTrainDict().find(need.first);
      // Titles name table ids while scoreDic is keyed by hunt id, hence the step through
      // configTrainDict. An unknown id counts as no kills.
      const int have = hunt == configTrainDict().end() ? 0 : scoreDic[hunt->second];
      return have >= need.second;
    });
    if (!reached) continue;
    // Marked before anything is paid, so each title pays only once per hunt.
    title.hasGet = true;
    titleConfigs.push_back(title);
    medalTitleCount += title.awardCount;
    const auto& medal = Config::ResourceHash()[Config::ResourceIds().DragonMedalId];
    PlainTips(LocaleText(LocaleKey::HuntDragon_getTitle, title.titleName, medal->Name,
                         GameUtils::FormatPlus(GameUtils::FormatThousandNumber(title.awardCount))),
              TIPSICON::REWARD);
  }
  // Worked out afresh from the totals so that rounding does not add up: two kills of 1 medal at a
  // rate of 0.5 give a bonus of 1, where rounding each kill would give 0.
  medalAllCount = MedalAllCount(medalScaleRate, medalKillCount, medalTitleCount);
  UIUitls::Set(UI->moonCakeNum, medalAllCount);
}

void DragonTrainerActivityView::OnGameEnd() {
  // Time, health and the yes button can each lead here; only the first call sends a result.
  if (ended_) return;
  ended_ = true;
  isGameRunning = false;
  isGamewaiting = false;
  UI->confirmVisible.Select("false");
  std::map<std::string, int32_t> dragonCountDic;
  // The result carries the kills under table ids here and under hunt ids in kScoreDic, including
  // kinds with none. at() throws for an unknown kind, so each id in scoreDic needs an entry in
  // configGidDict.
  for (const auto& [gid, kills] : scoreDic) dragonCountDic[configGidDict().at(gid)] = kills;
  bag_.Set(kDragonCountDic, dragonCountDic);
  bag_.Set(kScoreDic, scoreDic);
  bag_.Set(kTitleConfigs, titleConfigs);
  bag_.Set(kMedalKillCount, medalKillCount);
  bag_.Set(kMedalTitleCount, medalTitleCount);
  SendCommand(CommandType::SEND_TRAIN_DRAGON_GAME_END, bag_);
}

void DragonTrainerActivityView::OnClose() {
  IView::OnClose();
  if (const auto camera = Find<CameraControl>()) camera->InitGesture();
}

void DragonTrainerActivityView::OnDispose() {
  engine::Physics::SetGravity(savedGravity_);
  // The gesture manager outlives this page, so the callback bound to the page has to be taken out.
  Inst<GestureManager>().PanCallback({});
  IView::OnDispose();
}

// Only the holders of what is in the sky draw: each is as large as the play box.
void DragonTrainerActivityView::ShowHolder(const engine::Node& node, bool shown) {
  // A dragon is itself the node its holder carries, but an arrow is a child of that node, so the
  // climb to the topmost parent serves both.
  const engine::Node* root = &node;
  while (root->Parent()) root = root->Parent().get();
  for (auto* list : {&modelHolderList, &arrowModelHolderList}) {
    for (toolkit::Holder* holder : *list) {
      if (holder->GetNode().get() == root) holder->SetVisible(shown);
    }
  }
}

// The dragons.

void DragonTrainerActivityView::InitDragon() {
  for (int i = 0; i < 4; ++i) {
    // The icons follow the table ids, so the first one, "82310001", stands for hunt "70000004".
    const std::string configId = "8231000" + std::to_string(i + 1);
    const std::string& gid = configTrainDict().at(configId);
    UI->DragonIcon(i).InitWithHunt(gid);
    dragonCountLabelDic[gid] = &UI->DragonCount(i);
    UIUitls::Set(UI->DragonCount(i), 0);
  }
  for (int slot = 0; slot < kDragonSlots; ++slot) {
    // The holder is listed first, because InitWithGid reaches it by slot. The four kinds repeat in
    // turn: slot 0 gets "70000001", as would slot 4.
    modelHolderList.push_back(&UI->modelPanel.Dragon(slot).modelHolder);
    InitWithGid("7000000" + std::to_string(slot % 4 + 1), slot);
  }
  const std::string& group = Data::HuntDragonLog()->dragonGroup;
  const auto& groups = Config::FlyingDragonGroupHashList();
  // Without a known group countDic stays empty, and GetFormPoolConfig then finds nothing to
  // launch.
  if (!groups.Contains(group)) {
    LogError("FlyingDragonGroup don't have key , Data.Inst.HuntDragonLog.dragonGroup = {0} ",
             group);
    return;
  }
  for (const auto& row : groups[group]) {
    // countDic holds how many of each kind may still be launched in this hunt. Rows for a kind
    // outside configTrainDict are left out.
    const auto hunt = configTrainDict().find(row->DragonId);
    if (hunt != configTrainDict().end()) countDic.emplace_back(hunt->second, row->Number);
  }
}

void DragonTrainerActivityView::InitWithGid(const std::string& gid, int slot) {
  // Entered before the model is loaded, so a kind whose model is missing still appears in the
  // result with 0.
  scoreDic[gid] = 0;
  const auto model = PrefabManager::GetDragon(gid, "");
  if (!model) return;
  // The name is the dragon's identity from here on: RowOf, scoreDic and the pool's search by kind
  // all read it.
  model->name = gid;
  // The dragons' models differ in size from one bundle to another: the kind's scale number is
  // the span that its dragon takes in the sky, whatever the model's own.
  const auto bounds = engine::BoundsOf(*model);
  // The floor of 0.01 keeps the divisions below from failing on a flat model, and 6 stands in when
  // there are no bounds.
  const float span = bounds ? std::max({bounds->size.x, bounds->size.z, 0.01f}) : 6.f;
  modelHolderList[slot]->SetNode(model.get());
  const Placement place = PlacementOf(gid);
  model->SetLocalEulerAngles({0, place.yaw, 0});
  // A kind's scale of 144 on a model spanning 6 gives a factor of 24, and so a dragon 144 units
  // across.
  model->SetLocalScale(Vector3(place.scale / span));
  model->SetLocalPosition(place.position);
  model->SetLocalPosition({1650, place.position.y, place.position.z});
  if (const auto burst = engine::Instantiate("huntHitBurst", model.get())) {
    burst->name = kHitEffect;
    // The model's scale divides by the span, so this factor cancels it: the burst ends up at the
    // kind's scale over 6, the same for a large or a small model.
    burst->SetLocalScale(Vector3(span / 6));
    burst->SetActive(false);
  }
  const auto& row = RowOf(gid);
  auto& trigger = model->AddComponent<engine::SphereTrigger>();
  // In the model's own units, before its scale: a span of 6 gives a radius of 1.8.
  trigger.radius = span * kDragonReach;
  auto& score = model->AddComponent<DragonTrainerGetScore>();
  score.maxHP = row.Hp;
  score.ResetHp();
  // The row's Zoom comes on top of the kind's scale: 144 with a Zoom of 1.5 makes the dragon 216
  // units across.
  model->SetLocalScale(Vector3(place.scale / span * row.Zoom));
  model->SetActive(false);
  modelHolderList[slot]->SetVisible(false);
  noUseList.push_back(model);
}

// In whole seconds the bound of 4 is the same as TimeProgress's 3 or less; the two must change
// together.
bool DragonTrainerActivityView::LaunchesNow() const {
  return isGameRunning || (isGamewaiting && gameLeftTime < 4);
}

void DragonTrainerActivityView::RandomTimeFly() {
  // Each tick asks for one launch at a random moment before the next, so that dragons do not come
  // on the beat. The state is tested again when the timer fires, since the hunt may have ended by
  // then.
  const float wait = dice_.Range(0.1f, 0.9f);
  toolkit::Timers::Add(wait, 1, {this, [this] {
                                   if (LaunchesNow() && IsViewAvailable()) FlyOnce();
                                 }});
}

void DragonTrainerActivityView::FlyOnce() {
  if (!LaunchesNow() || noUseList.empty()) return;
  const auto model = GetFormPoolConfig();
  if (!model) return;
  if (const auto animator = model->GetComponentInChildren<engine::Animator>()) {
    animator->SetTrigger("fly");
  }
  // A dragon that got through wounded went back to the pool with its HP as it was, so it is made
  // whole here.
  if (const auto score = model->GetComponent<DragonTrainerGetScore>()) score->ResetHp();
  // Types other than 1, 2 and 3 take the plain flight.
  switch (RoundToInt(RowOf(model->name).FlyType)) {
    case 1:
      return FlyFunction1(*model);
    case 2:
      return FlyFunction2(*model);
    case 3:
      return FlyFunction3(*model);
    default:
      return FlyFunction0(*model);
  }
}

Ref<engine::Node> DragonTrainerActivityView::GetFormPoolConfig() {
  if (noUseList.empty()) return nullptr;
  int total = 0;
  for (const auto& [gid, left] : countDic) total += left;
  if (total < 1) return nullptr;
  // Draws a kind in proportion to what is left of it. With 3 of one kind and 2 of another, k = 3
  // passes the first, becomes 0 and picks the second, leaving 1. A kind with none left cannot be
  // picked.
  int k = dice_.Range(0, total);
  std::string chosen;
  for (auto& [gid, left] : countDic) {
    if (k < left) {
      chosen = gid;
      --left;
      break;
    }
    k -= left;
  }
  const auto idle =
      std::ranges::find_if(noUseList, [&](const auto& m) { return m->name == chosen; });
  if (idle == noUseList.end()) return nullptr;
  const Ref<engine::Node> model = *idle;
  noUseList.erase(idle);
  useList.push_back(model);
  model->SetActive(true);
  ShowHolder(*model, true);
  return model;
}

Ref<engine::Node> DragonTrainerActivityView::GetFormPoolRandom() {
  if (noUseList.empty()) return nullptr;
  const int index = dice_.Range(0, static_cast<int>(noUseList.size()));
  const Ref<engine::Node> model = noUseList[index];
  noUseList.erase(noUseList.begin() + index);
  useList.push_back(model);
  model->SetActive(true);
  ShowHolder(*model, true);
  return model;
}

void DragonTrainerActivityView::StartFlight(engine::Node& model) {
  const float r = dice_.Range(-dragonFlyHeightRandom, dragonFlyHeightRandom);
  // Only the depth set by InitWithGid is kept; side and height are set anew for each flight.
  const Vector3 at = model.LocalPosition();
  model.SetLocalPosition({1700, dragonFlyHeight + r, at.z});
}

// Each tween of a flight takes its own time between the kind's two.
float DragonTrainerActivityView::FlightTime(const engine::Node& model) {
  const auto& row = RowOf(model.name);
  return dice_.Range(row.FlyMinTime, row.FlyMaxTime);
}

float DragonTrainerActivityView::FlightHeight() {
  return dragonFlyHeight + dice_.Range(-dragonFlyHeightRandom, dragonFlyHeightRandom);
}

engine::Tween& DragonTrainerActivityView::TweenX(engine::Node& model, float x, float time) {
  const Ref<engine::Node> ref = &model;
  return engine::TweenProperty({&model, [ref] { return ref->LocalPosition().x; }},
                               {&model,
                                [ref](float v) {
                                  // Reads the place at each step and changes x alone, so a height
                                  // tween can run at the same time. TweenY does the same with y.
                                  const Vector3 p = ref->LocalPosition();
                                  ref->SetLocalPosition({v, p.y, p.z});
                                }},
                               x, time)
      .SetEase(engine::Ease::Linear);
}

// The callers take 0.2 s off their times, which can fall below zero: a flight of 0.5 s gives a
// climb of 0.5 / 3 - 0.2, about -0.03, and 0.01 is used instead.
engine::Tween& DragonTrainerActivityView::TweenY(engine::Node& model, float y, float time) {
  const Ref<engine::Node> ref = &model;
  return engine::TweenProperty({&model, [ref] { return ref->LocalPosition().y; }},
                               {&model,
                                [ref](float v) {
                                  const Vector3 p = ref->LocalPosition();
                                  ref->SetLocalPosition({p.x, v, p.z});
                                }},
                               y, std::max(time, 0.01f));
}

// Straight across the sky; the dragon gets through at the left edge.
void DragonTrainerActivityView::FlyAcross(engine::Node& model) {
  StartFlight(model);
  const Ref<engine::Node> ref = &model;
  // Reaching x = -50 counts as an escape. The target ties the tween to the model, so that
  // ReturnToPool can stop it after a kill.
  TweenX(model, -50, FlightTime(model)).SetTarget(&model).OnComplete({this, [this, ref] {
                                                                        if (ref) GetThrough(*ref);
                                                                      }});
}

// The patterns' climbs follow one another on the height alone.
void DragonTrainerActivityView::ClimbThrough(engine::Node& model,
                                             const std::vector<float>& heights) {
  auto& climbs = engine::Sequence(&model);
  // Each climb draws its own flight time: a draw of 6 s gives 1.8 s. Climbs still to come when the
  // crossing ends are stopped by ReturnToPool.
  for (const float y : heights) climbs.Append(TweenY(model, y, FlightTime(model) / 3 - 0.2f));
  climbs.SetTarget(&model);
}

void DragonTrainerActivityView::FlyFunction0(engine::Node& model) {
  FlyAcross(model);
  TweenY(model, FlightHeight(), FlightTime(model) - 0.2f).SetTarget(&model);
}

void DragonTrainerActivityView::FlyFunction1(engine::Node& model) {
  StartFlight(model);
  const Ref<engine::Node> ref = &model;
  // Glides to the middle in two thirds of a flight time, then dashes out in a third. In the wide
  // box, with both draws at 6 s, that is 850 units in 4 s and 900 in 2 s, about twice as fast.
  auto& glide = TweenX(model, screenBox.x * 0.5f, FlightTime(model) * 2 / 3);
  auto& dash = TweenX(model, -50, FlightTime(model) / 3);
  engine::Sequence(&model)
      .Append(glide)
      .Append(dash)
      .AppendCallback({this,
                       [this, ref] {
                         if (ref) GetThrough(*ref);
                       }})
      .SetTarget(&model);
  TweenY(model, FlightHeight(), FlightTime(model) - 0.2f).SetTarget(&model);
}

void DragonTrainerActivityView::FlyFunction2(engine::Node& model) {
  FlyAcross(model);
  ClimbThrough(model, {FlightHeight(), FlightHeight(), FlightHeight()});
}

void DragonTrainerActivityView::FlyFunction3(engine::Node& model) {
  FlyAcross(model);
  const float h = dragonFlyHeight, spread = dragonFlyHeightRandom;
  // Swings between the two edges of the band, about -423 and -50 in the wide box, instead of
  // choosing heights at random.
  ClimbThrough(model, {h - spread, h + spread, h - spread, h + spread});
}

void DragonTrainerActivityView::GetThrough(engine::Node& model) {
  // Comes before GetHurt, which may end the hunt; the dragon is back in the pool by then.
  ReturnToPool(model);
  GetHurt();
}

void DragonTrainerActivityView::ReturnToPool(engine::Node& model) {
  model.SetActive(false);
  ShowHolder(model, false);
  engine::KillTweens(&model);
  const auto flying = std::ranges::find(useList, &model, [](const auto& m) { return m.get(); });
  // A model that is not in flight is not added again, so it cannot be in the pool twice.
  if (flying == useList.end()) return;
  // Keeps its own reference while the model passes from one list to the other.
  const Ref<engine::Node> ref = *flying;
  useList.erase(flying);
  noUseList.push_back(ref);
}

// The bow and arrows.

void DragonTrainerActivityView::InitArrow() {
  for (int i = 0; i < kArrows; ++i) {
    arrowIconList.push_back(&UI->ArrowIcon(i));
    arrowIconList.back()->InitWithRid(Config::ResourceIds().ElvenArrowId);
    // One cooldown slot for each arrow; a negative value means the slot is idle.
    arrowCoolTimeList.push_back(-1);
  }
  for (int i = 0; i < kArrows; ++i) {
    auto& holder = UI->modelPanel.Arrow(i).modelHolder;
    arrowModelHolderList.push_back(&holder);
    const auto root = PrefabManager::GetDragon("arrow");
    // A model that fails to load leaves fewer arrows in the pool; RefreshArrowIcon shows no more
    // icons than the pool holds.
    if (!root || root->Children().empty()) continue;
    root->name = kArrowName;
    root->tag = kArrowName;
    holder.SetNode(root.get());
    // The body goes on the child, which flies, while the root stays in its holder.
    engine::Node& arrow = *root->Children().front();
    arrow.tag = kArrowName;
    arrow.SetLocalPosition(BowPosition());
    arrow.SetLocalEulerAngles(arrowDefaultRotation);
    arrow.SetLocalScale(Vector3(kArrowScale));
    auto& body = arrow.AddComponent<engine::Body>();
    body.mass = kArrowMass;
    // Off until the shot, or the arrow would drop from the bow.
    body.useGravity = false;
    body.facesVelocity = true;
    arrow.AddComponent<engine::SphereTrigger>().radius = kArrowRadius;
    noUseArrowModelList.push_back(&arrow);
  }
  RefreshArrowIcon();
  arrowCoolTime = Config::Constants().HuntingGameArrowCoolDown;
  Inst<GestureManager>().PanCallback({this, &DragonTrainerActivityView::PanCallback});
}

Vector2 DragonTrainerActivityView::AimVector(Vector2 touch, Vector2 screen) {
  const float fx = std::clamp(screen.x > 0 ? touch.x / screen.x : 0.f, minX, maxX);
  // Both pulls come from where the finger is, not from how far it moved. The factor falls as the
  // touch goes right: offsetXY times 1.5 at a share of 0.3, times 1.0 at 0.8. It scales the height
  // as well.
  const float k = offsetXY * (0.8f - fx + 1);
  const float x = std::min(fx * k * arrowFlyForceX, arrowFlyForceMaxX);
  const float fy = std::clamp(screen.y > 0 ? touch.y / screen.y : 0.f, minY, maxY);
  const float y = std::min(fy * k * arrowFlyForceY, arrowFlyForceMaxY);
  return {x, y};
}

Vector3 DragonTrainerActivityView::ArrowPositionAfter(Vector2 force, float seconds) const {
  // The steps of the arrow's body: the push in the first, gravity in every one.
  constexpr float step = engine::kFixedDeltaTime;
  Vector3 velocity{0};
  Vector3 at = BowPosition();
  for (float t = 0; t < seconds; t += step) {
    // The push counts in the first step only: a force of 1 on a mass of 0.0085 adds about 117.6
    // times the step to the speed. Speed changes before place within each step.
    velocity += (t == 0 ? Vector3(force, 0) / kArrowMass : Vector3(0)) * step;
    velocity.y -= kHuntGravity * step;
    at += velocity * step;
  }
  return at;
}

void DragonTrainerActivityView::PanCallback(const PanGesture& gesture) {
  // A shot needs the pause since the last one to be over, a charge in canUseArrow and a free
  // model; having one does not imply the others.
  if (!isGameRunning || !isCanFire || canUseArrow <= 0 || noUseArrowModelList.empty()) return;
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  const Vector2 aim = AimVector(gesture.Position, screen);
  const auto setAim = [this, aim] {
    // The angle from straight up, in degrees: a level aim gives 90 and so a tilt of 0, an aim
    // halfway up gives 45 and a tilt of -45. The floor and the clamp keep a zero pull and rounding
    // from upsetting the division and acos.
    const float angle =
        std::acos(std::clamp(aim.y / std::max(std::hypot(aim.x, aim.y), 1e-6f), -1.f, 1.f)) *
        57.29578f;
    arrowDefaultRotation = {angle - 90, 90, 0};
  };
  if (gesture.State == GestureState::BEGAN || gesture.State == GestureState::EXECUTING) {
    setAim();
    return RotateArrow();
  }
  // Letting go shoots, even after a touch that did not move; other states end here without a shot.
  if (gesture.State != GestureState::ENDED && gesture.State != GestureState::ENDED_NOMOVE) return;
  const auto arrow = GetArrow();
  if (!arrow) return;
  ShowHolder(*arrow, true);
  auto* body = BodyOf(*arrow);
  arrow->SetLocalPosition(BowPosition());
  arrow->SetLocalScale(Vector3(kArrowScale));
  if (const auto trigger = arrow->GetComponent<engine::SphereTrigger>()) trigger->SetEnabled(true);
  if (body) {
    body->frozen = false;
    body->useGravity = true;
    body->AddForce({aim.x, aim.y, 0});
  }
  setAim();
  // GetArrow has already taken this arrow out of the free list, which is all that RotateArrow
  // turns, so it is turned on its own.
  arrow->SetLocalEulerAngles(arrowDefaultRotation);
  RotateArrow();
  // Update counts firaRate down and allows the next shot when it runs out.
  isCanFire = false;
  firaRate = firaRateMax;
  MusicUtils::PlaySound("bow_shoot");
}

void DragonTrainerActivityView::RotateArrow() {
  for (const auto& arrow : noUseArrowModelList) arrow->SetLocalEulerAngles(arrowDefaultRotation);
  UI->boow.SetRotation(arrowDefaultRotation.x);
}

Ref<engine::Node> DragonTrainerActivityView::GetArrow() {
  if (noUseArrowModelList.empty()) return nullptr;
  const Ref<engine::Node> arrow = noUseArrowModelList.front();
  noUseArrowModelList.erase(noUseArrowModelList.begin());
  useArrowModelList.push_back(arrow);
  // Uses up one charge and starts the first idle slot; Update gives the charge back when that slot
  // runs out, whether or not the arrow has returned.
  --canUseArrow;
  for (float& cool : arrowCoolTimeList) {
    if (cool < 0) {
      cool = arrowCoolTime;
      break;
    }
  }
  RefreshArrowIcon();
  // The arrow may still carry the name it got at a hit in its last flight.
  arrow->name = kArrowName;
  return arrow;
}

void DragonTrainerActivityView::Park(engine::Node& arrow) {
  ShowHolder(arrow, false);
  arrow.SetLocalPosition(ParkPosition());
  arrow.SetLocalEulerAngles(arrowDefaultRotation);
  arrow.SetLocalScale(Vector3(kArrowScale));
}

void DragonTrainerActivityView::ReturnArrow(engine::Node& arrow) {
  const auto flying =
      std::ranges::find(useArrowModelList, &arrow, [](const auto& a) { return a.get(); });
  if (flying != useArrowModelList.end()) {
    // Added to the free list before it is erased from the other, so that a list always holds the
    // model.
    noUseArrowModelList.push_back(*flying);
    useArrowModelList.erase(flying);
  }
  if (auto* body = BodyOf(arrow)) {
    body->useGravity = false;
    body->Stop();
    body->frozen = true;
    body->frozen = false;
  }
  Park(arrow);
  NextArrowOnBow();
}

void DragonTrainerActivityView::NextArrowOnBow() {
  // Asks the same as PanCallback does before a shot, so the arrow on the bow tells the player that
  // one is ready. It runs again after each event that can make one ready.
  if (canUseArrow > 0 && isCanFire && !noUseArrowModelList.empty()) {
    noUseArrowModelList.front()->SetLocalPosition(BowPosition());
    ShowHolder(*noUseArrowModelList.front(), true);
  }
}

void DragonTrainerActivityView::RefreshArrowIcon() {
  if (!IsViewAvailable()) return;
  for (int i = 0; i < static_cast<int>(arrowIconList.size()); ++i) {
    // The smaller of the two numbers counts: 4 free models and 2 charges show 2 icons.
    arrowIconList[i]->SetVisible(i < static_cast<int>(noUseArrowModelList.size()) &&
                                 i < canUseArrow);
  }
}

void DragonTrainerActivityView::Update() {
  const float delta = engine::Time::DeltaTime();
  if (!isCanFire) {
    if (firaRate > 0) {
      firaRate -= delta;
    } else {
      isCanFire = true;
      NextArrowOnBow();
    }
  }
  for (const auto& arrow : useArrowModelList) {
    const Vector3 at = arrow->LocalPosition();
    // There is no test for the top, since gravity brings a high arrow down again. It may fall 100
    // units below the floor before it is taken back.
    if (at.y < screenBox.y - 100 || at.x < -kOffBox || at.x > screenBox.x + kOffBox) {
      ReturnArrow(*arrow);
      RefreshArrowIcon();
      // ReturnArrow has just changed the list under this loop, so it must stop; another arrow that
      // is out of bounds waits for the next frame.
      break;
    }
  }
  // The slots run side by side, so charges spent close together also come back close together.
  // Setting -1 marks the slot idle, and the charge is given back just once.
  for (float& cool : arrowCoolTimeList) {
    if (cool < 0) continue;
    cool -= delta;
    if (cool < 0) {
      cool = -1;
      ++canUseArrow;
      RefreshArrowIcon();
      NextArrowOnBow();
    }
  }
}

}  // namespace torvane::activity

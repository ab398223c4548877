// How the guide shows a step and takes the player's taps.
#include <algorithm>
#include <charconv>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "guide/guide.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "rules/things.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/camera/camera_control.h"
#include "ui/ports/challenge_scene.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_names.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::guide {
namespace {

constexpr int kLayerOrder = 2100;
constexpr float kCircleScale = 2;
constexpr float kSquareMargin = 10;
constexpr const char* kArrow = "Vorles/GuideArrow";
constexpr float kArrowScale = 120;
// From the circle's middle to the far end of the arrow, bobbing included.
constexpr float kArrowReach = 170;
// From the circle's middle to the arrow's tip, at rest.
constexpr float kArrowTip = 60;
// Between a line and the screen's edge, or the guide's close button.
constexpr float kLineMargin = 8;
constexpr Vector3 kArrowTurnedDown{180, 180, 0};
constexpr float kDialogAlpha = 0.6f;
constexpr float kTipInset = 68;
constexpr int kTargetWaitFrames = 30;

struct ScenePoint {
  float lift;
  float square;
};
constexpr ScenePoint kLandPoint{0, 100};
constexpr ScenePoint kBuildingPoint{30, 150};
constexpr ScenePoint kUnmovedPoint{20, 120};

// Where a node of the scene is, in the root's units, lifted by so many pixels.
Vector2 RootPointOf(const engine::Node& node, float lift) {
  const auto camera = engine::Camera::Main();
  const Vector3 screen = camera ? camera->WorldToScreenPoint(node.Position()) : Vector3(0);
  const float height = Inst<engine::Loop>().ScreenSize().y;
  return toolkit::GetRoot().GlobalToLocal({screen.x, height - screen.y - lift});
}

std::string StageName(const std::string& chapterId) {
  return ChallengeScene::StageName(StepNumber(chapterId) % 10);
}

std::string StaticName(const std::string& bid) {
  return bid == Config::BuildingIds().RankId ? "diaoxiang_left"
                                             : CityScene::StaticBuildingName(bid);
}

bool OnScreen(const toolkit::Widget& widget) { return widget.IsOnStage() && widget.IsShown(); }

// The bubble that the status panel over a building of the city shows, or null.
Ref<toolkit::Widget> BubbleOver(const std::string& name) {
  const auto city = Find<CityScene>();
  if (!city) return nullptr;
  constexpr std::string_view kStatic = "staticbuilding_";
  constexpr std::string_view kBuilding = "building_";
  Ref<IView> panel;
  if (name.starts_with(kStatic)) {
    panel = city->StaticBuildingInfoView(name.substr(kStatic.size()));
  } else if (name.starts_with(kBuilding)) {
    int64_t id = 0;
    const char* digits = name.data() + kBuilding.size();
    if (std::from_chars(digits, name.data() + name.size(), id).ec == std::errc{}) {
      panel = city->BuildingInfoView(id);
    }
  }
  if (!panel) return nullptr;
  const auto bubble = panel->GetUI().FindChild("statusIcon");
  return bubble && bubble->IsShown() ? bubble : nullptr;
}

}  // namespace

void Guide::SetUpLayer() {
  ui = &toolkit::Create<UIGuideLayer>(this);
  ui->SetSortingOrder(kLayerOrder);
  ui->MakeFullScreen();
  ui->disableLayer.SetVisible(false);
  AddGuider(ui->guiderHolder);
  _arrowVorle =
      VorleManager::AddVorle2UI(ui->circleVorleHolder, kArrow, Vector3(kArrowScale), {0, 0, 1000});
  ui->onClick.Set(this, &Guide::_layerClick);
  ui->circle.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    _trigClick();
  });
  ui->closeButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    _silentClose();
  });
}

void Guide::PointAtWidget(toolkit::Widget& target, Direct direct) {
  const Vector2 size = target.ActualSize();
  const Vector2 centre = target.LocalToRoot(size / 2.f);
  const float side = std::min(size.x, size.y) + kSquareMargin;
  Layer().maskLayer.maskArea.SetSize({side, side});
  _pointToPos(centre, direct, &target);
}

void Guide::_openUIGuide(GuideData& step) {
  UIGuideLayer& layer = Layer();
  toolkit::GetRoot().AddChild(layer);
  layer.SetVisible(true);
  const std::string& value = step.trig.trigValue;
  const auto colon = value.find(':');
  // A step resumed as the city starts may come before the main screen has opened.
  if (step.type == MainUI && !(currentView && currentView->IsViewAvailable())) {
    currentView = MainView();
  }
  Ref<toolkit::Widget> target;
  if (currentView && currentView->IsViewAvailable() && NamesView(step, *currentView) &&
      colon != value.npos) {
    target = currentView->ObjectForGuide(std::string_view(value).substr(colon + 1));
  }
  if (!target || !OnScreen(*target)) {
    // A view refreshes in the frame after a push, so its target may be a moment late. After that,
    // a view that is not there or nothing in it to point at must hold nobody up.
    if (targetWaits_++ < kTargetWaitFrames) {
      return toolkit::Timers::CallLater({this, [this, id = step.stepId] {
                                           if (GuideData* current = Current();
                                               current && current->stepId == id) {
                                             _openUIGuide(*current);
                                           }
                                         }});
    }
    targetWaits_ = 0;
    return CloseGuide();
  }
  targetWaits_ = 0;
  PointAtWidget(*target, step.direct);
  if (dynamic_cast<toolkit::Component*>(target.get())) step.AddTrigClick(*target);
}

void Guide::_pointToPos(Vector2 point, Direct direct, toolkit::Widget* target, float arrowLift) {
  UIGuideLayer& layer = Layer();
  arrowLift_ = arrowLift;
  layer.maskLayer.maskArea.SetPosition(point);
  layer.circle.SetScale(kCircleScale);
  layer.circle.SetPosition(point);
  layer.circleVorleHolder.SetPosition(point - Vector2{0, arrowLift});
  _pointerVisible(true, direct, target);
}

void Guide::_pointerVisible(bool visible, Direct direct, toolkit::Widget* target) {
  if (!ui) return;
  UIGuideLayer& layer = *ui;
  _isPointerVisible = visible;
  layer.disableLayer.SetVisible(!visible);
  for (toolkit::Widget* part :
       {&layer.maskLayer.maskArea, static_cast<toolkit::Widget*>(&layer.circle),
        static_cast<toolkit::Widget*>(&layer.circleVorleHolder)}) {
    part->SetVisible(visible);
  }
  layer.fingerTextGroup.SetVisible(false);
  layer.fingerTextDownGroup.SetVisible(false);
  if (_arrowVorle) _arrowVorle->SetLocalEulerAngles(Vector3(0));

  if (visible) {
    GuideData* step = Current();
    if (const auto line = step ? step->DialogText() : std::nullopt) {
      layer.fingerText().SetText(*line);
      layer.fingerTextDown().SetText(*line);
      auto& above = layer.fingerTextGroup;
      auto& under = layer.fingerTextDownGroup;
      above.EnsureBoundsCorrect();
      under.EnsureBoundsCorrect();
      // A line stays on the screen: a target at its bottom edge has it above, one at its top below.
      const Vector2 point = layer.circle.Position();
      const float overTop = point.y - kArrowReach - arrowLift_ - above.Height();
      const float underTop = point.y + kArrowReach;
      // Above, it would also lie beside the close button of the screen under the guide.
      bool besideClose = false;
      if (const auto view = GetCurrentViewBase()) {
        const auto close = view->GetUI().FindChild("closeButton");
        if (close && close->IsShown()) {
          const float closeTop = close->LocalToRoot({0, 0}).y;
          const float closeBottom = closeTop + close->ActualSize().y;
          besideClose = overTop < closeBottom && overTop + above.Height() > closeTop;
        }
      }
      const bool fitsAbove = overTop >= 0 && !besideClose;
      const bool fitsBelow = underTop + under.Height() <= layer.Height();
      const bool below = direct == Direct::DOWN ? fitsBelow || !fitsAbove : !fitsAbove && fitsBelow;
      auto& group = below ? under : above;
      if (below && _arrowVorle) _arrowVorle->SetLocalEulerAngles(kArrowTurnedDown);
      // Turned up under the target, the arrow is clear of what stands above it.
      layer.circleVorleHolder.SetPosition(point - Vector2{0, below ? 0 : arrowLift_});
      group.SetVisible(true);
      const float top = below ? underTop : overTop;
      // Nor does it run under the close button, when that shows beside it.
      float start = kLineMargin;
      float end = layer.Width() - kLineMargin;
      const auto& close = layer.closeButton;
      if (close.IsVisible() && top < close.Y() + close.Height() &&
          top + group.Height() > close.Y()) {
        if (close.X() > layer.Width() / 2) {
          end = std::min(end, close.X() - kLineMargin);
        } else {
          start = std::max(start, close.X() + close.Width() + kLineMargin);
        }
      }
      const float right = std::max(end - group.Width(), start);
      group.SetPosition({std::clamp(point.x - group.Width() / 2, start, right), top});
    } else {
      // With no line beside it, an arrow that would stand off the top of the screen, as over a
      // back button in its corner, is turned up under the target.
      const Vector2 point = layer.circle.Position();
      const bool offTop = point.y - kArrowReach - arrowLift_ < 0;
      if (offTop && point.y + kArrowReach <= layer.Height()) {
        if (_arrowVorle) _arrowVorle->SetLocalEulerAngles(kArrowTurnedDown);
        layer.circleVorleHolder.SetPosition(point);
      }
    }
  }

  // The recommended quest makes way while the circle would lie over it, unless it is the target.
  const auto screen = Find<MainScreen>();
  if (!screen) return;
  bool covered = false;
  if (visible) {
    if (const auto bar = screen->Control("recommendTask")) {
      const Vector2 half = layer.circle.ActualSize() / 2.f;  // its scale is in its actual size
      const Vector2 centre = layer.circle.Position();
      const Vector2 barAt = bar->LocalToRoot({0, 0});
      const Vector2 barEnd = barAt + bar->ActualSize();
      const bool overlap = centre.x - half.x <= barEnd.x && centre.x + half.x >= barAt.x &&
                           centre.y - half.y <= barEnd.y && centre.y + half.y >= barAt.y;
      const auto* barComponent = dynamic_cast<const toolkit::Component*>(bar.get());
      const bool inBar = target && barComponent && barComponent->IsAncestorOf(*target);
      covered = overlap && !inBar;
    }
  }
  screen->CoverRecommendTask(covered);
}

Ptr<proto::Building> Guide::ChooseBuilding(const std::string& value, bool forTap) const {
  constexpr std::string_view kCollect = ">Collect|";
  if (!value.starts_with(kCollect)) return BuildingCommon::GetHighestBuilding(value);
  const std::string bid = value.substr(kCollect.size());
  const auto& kinds = Config::BuildingIds();
  const int now = GameUtils::NowUTC();
  if (bid == kinds.BarracksId) {
    return FirstWhere(Data::GetBuildingsByBid(bid), [now](const auto& barracks) {
      const auto recruit = Data::SoldierRecruitByBuildingId(barracks->id);
      return recruit && recruit->stateEndTime > 0 && recruit->stateEndTime < now;
    });
  }
  if (forTap) return BuildingCommon::GetHighestBuilding(bid);
  const std::string resource = UICommon::GetResourceId(bid);
  if (resource.empty()) return nullptr;
  const auto buildings = Data::GetBuildingsByBid(bid);
  if (buildings.empty()) return nullptr;
  const auto production = Data::ResourceProductionByResId(resource);
  if (production && now - production->startTime <= Config::Constants().MinResourceTime) {
    return nullptr;
  }
  return buildings.front();
}

void Guide::_pointToBuilding(const std::string& value) {
  const auto building = ChooseBuilding(value, false);
  if (!building) return CloseGuide();
  _pointToObject(CityScene::BuildingName(building->id), false);
}

void Guide::_pointToStaticBuilding(const std::string& bid) {
  _pointToObject(StaticName(bid), false);
}

void Guide::_pointToLand(const std::string& landId) {
  _pointToObject(CityScene::LandName(landId), true);
}

void Guide::_pointToStage(const std::string& chapterId) {
  _pointToObject(StageName(chapterId), false);
}

void Guide::_pointToObject(const std::string& name, bool isLand) {
  const auto node = engine::Scenes::Find(name);
  if (!node) {
    // The city lays out its plots and buildings just after the guide starts.
    if (targetWaits_++ < kTargetWaitFrames) {
      return toolkit::Timers::CallLater({this, [this, name, isLand, id = currentGuideId] {
                                           if (currentGuideId == id) _pointToObject(name, isLand);
                                         }});
    }
    targetWaits_ = 0;
    return CloseGuide();
  }
  targetWaits_ = 0;
  toolkit::GetRoot().AddChild(Layer());
  _pointerVisible(false, Direct::UP, nullptr);
  const ScenePoint place = isLand ? kLandPoint : kBuildingPoint;
  const auto point = [this, name](const engine::Node& object, ScenePoint at) {
    auto& square = Layer().maskLayer.maskArea;
    square.SetSize({at.square, at.square});
    const Vector2 centre = RootPointOf(object, at.lift);
    // A building's bubble stands above its ring: the clear square reaches up to take it in, and the
    // arrow stands over it rather than on it, so that the player sees what a tap there does.
    const auto bubble = BubbleOver(name);
    const float bubbleTop =
        bubble ? bubble->LocalToRoot({0, 0}).y - kSquareMargin : centre.y - at.square / 2;
    const float grown = std::max(centre.y - at.square / 2 - bubbleTop, 0.f);
    _pointToPos(centre, Direct::UP, nullptr, std::max(centre.y - kArrowTip - bubbleTop, 0.f));
    square.SetSize({at.square, at.square + grown});
    square.SetPosition({centre.x, centre.y - grown / 2});
  };
  if (const auto camera = Find<CameraControl>()) {
    camera->GotoPosition(node->Position(), {this, [node, place, point] {
                                              if (node) point(*node, place);
                                            }});
  } else {
    point(*node, kUnmovedPoint);
  }
}

void Guide::_playDialog(GuideData& step) {
  SetWaitTrigGuide(std::nullopt);
  UIGuideLayer& layer = Layer();
  layer.textPos.Select("guider");
  if (const auto line = step.DialogText()) {
    layer.guideText.SetText(*line);
    LayOutDialog(layer.guideTextArea, layer.guideText, layer.continueTip, kTipInset);
    layer.continueTip.Blink();
    _pointerVisible(false, Direct::UP, nullptr);
    // The dialog takes the tap itself.
    layer.disableLayer.SetVisible(false);
    layer.maskLayer.SetAlpha(kDialogAlpha);
    return;
  }
  layer.textPos.Select("none");
  if (!step.nextStepId.empty()) return MakeCurrentAndStart(step.nextStepId, false);
  const bool last = step.stepId == END_FORCE_STEP;
  CloseGuide();
  if (last) PlayGameStory();
}

void Guide::_trigClick() {
  Layer().disableLayer.SetVisible(true);
  GuideData* step = Current();
  if (!step) return CloseGuide();
  const auto city = Find<CityScene>();
  switch (step->type) {
    case City3D: {
      if (!city) return CloseGuide();
      const std::string& value = step->trig.trigValue;
      if (step->trig.trigType == TrigType::Land) {
        if (const auto plot = engine::Scenes::Find(CityScene::LandName(value))) {
          city->TapOnLand(*plot);
        }
      } else if (step->trig.trigType == TrigType::Building) {
        if (const auto building = ChooseBuilding(value, true)) {
          if (const auto node = engine::Scenes::Find(CityScene::BuildingName(building->id))) {
            city->TapOnBuilding(*node);
          }
        }
      } else if (step->trig.trigType == TrigType::StaticBuilding) {
        if (const auto node = engine::Scenes::Find(CityScene::StaticBuildingName(value))) {
          city->TapOnStaticBuilding(*node);
        }
      }
      break;
    }
    case UI:
      if (const auto button = step->Button()) button->Click();
      step->AddSelfTrigCount();
      step->RemoveTrigClick();
      break;
    case MainUI:
    case Menu:
      if (const auto button = step->Button()) button->Click();
      step->RemoveTrigClick();
      break;
    case Challege3D:
      if (engine::Scenes::ActiveName() != kChallengeScene) return CloseGuide();
      if (const auto map = Find<ChallengeScene>()) {
        if (const auto stage = engine::Scenes::Find(StageName(step->trig.trigValue))) {
          map->TapOnStage(*stage);
        }
      }
      break;
    case Dialog:
    case Introduce:
      break;
  }
  NextAfterCircleTap(*step);
}

bool Guide::InClearSquare(Vector2 global) const {
  if (!ui || !_isPointerVisible) return false;
  const toolkit::Widget& square = ui->maskLayer.maskArea;
  if (!square.IsShown()) return false;
  const Vector2 local = square.GlobalToLocal(global);
  const Vector2 size = square.ActualSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
}

void Guide::_layerClick(toolkit::EventContext& event) {
  GuideData* step = Current();
  if (!step) return CloseGuide();
  // The clear square shows what the step points at, a building's bubble above the ring too: a tap
  // anywhere in it is the ring's.
  const bool points = step->type != Dialog && step->type != Introduce;
  if (points && InClearSquare(event.position)) {
    event.StopPropagation();
    return _trigClick();
  }
  MusicUtils::PlayDefaultSound();
  if (step->type == Dialog) return _playDialog(*step);
  if (step->type == Introduce && !IsWaiting()) {
    if (step->nextStepId.empty()) return CloseGuide();
    MakeCurrentAndStart(step->nextStepId, false);
  }
}

void Guide::_silentClose() {
  currentGuideId.clear();
  StopTimeTick();
  if (ui) ui->RemoveFromParent();
  ShowTaskBar();
}

void Guide::PlayGameStory() {
  const auto camera = Find<CameraControl>();
  if (!camera) return;
  if (const auto city = Find<CityScene>()) city->stroyLineFlyDragon();
  const auto statue = engine::Scenes::Find(CityScene::StaticBuildingName("11000001"));
  const Action openStory{this, [] { OpenFull(ViewId::GameStroyLineView); }};
  if (!statue) return openStory();
  camera->GotoPosition(statue->Position(), openStory);
}

void Guide::JustShowArrow(IView& view, toolkit::Widget& object, const std::string& guideId,
                          float offsetX, float offsetY) {
  if (!view.IsViewAvailable()) return;
  GuideData* step = Inst<GuideDataRepo>().Find(guideId);
  if (!step) return;
  currentView = &view;
  currentGuideId = guideId;
  UIGuideLayer& layer = Layer();
  toolkit::GetRoot().AddChild(layer);
  // A step of the chain hides the guide's close button; this lone arrow is a hint, and the mask
  // covers the view's own close button, so the player may put the hint aside with this one.
  layer.closeButton.SetVisible(true);
  layer.SetVisible(true);
  // The mask dims the view around the object as a step's does, whatever an earlier dialog left.
  layer.maskLayer.SetAlpha(kPointingAlpha);
  const Vector2 size = object.ActualSize();
  layer.maskLayer.maskArea.SetSize(Vector2(std::min(size.x, size.y) + kSquareMargin));
  if (dynamic_cast<toolkit::Component*>(&object)) step->AddTrigClick(object);
  _pointToPos(object.LocalToRoot(size / 2.f) + Vector2{offsetX, offsetY}, Direct::UP, &object);
  SaveGuideStep(guideId);
}

void Guide::ResetArrowPosition() {
  GuideData* step = Current();
  if (!step) return;
  const auto button = step->Button();
  if (!button || !OnScreen(*button)) return;
  PointAtWidget(*button, step->direct);
}

void Guide::ShowGuide() {
  if (ui) ui->SetVisible(true);
}

void Guide::HideGuide() {
  if (ui) ui->SetVisible(false);
}

void Guide::TempExitGuide() { HideGuide(); }

void Guide::TempResumeGuide() {
  if (engine::Scenes::ActiveName() != kWarScene) ShowGuide();
}

}  // namespace torvane::guide

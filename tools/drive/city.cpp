#include "tools/drive/city.h"

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/buildings.h"
#include "data/data.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "sandbox/sample/sample.h"
#include "toolkit/component.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "tools/drive/survey.h"
#include "ui/base_scene_ui.h"
#include "ui/camera/camera_control.h"
#include "ui/confirm.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"
#include "ui/scene_names.h"
#include "ui/scene_overlays.h"
#include "ui/ui_manager.h"
#include "ui/views.h"

namespace torvane::drive {
namespace {

// The English name that the sample game gives a row, so that a script names a kind alike in
// every language; "" for a row that has none.
std::string EnglishName(std::string_view table, const std::string& id) {
  const auto twin = sample::Texts()->Get(config::TwinName(table));
  const auto parsed = twin ? Json::Parse(*twin) : std::nullopt;
  const Json* row = parsed ? parsed->Find(id) : nullptr;
  const Json* name = row ? row->Find("name") : nullptr;
  return name ? name->AsString() : "";
}

void GoAndTap(Driver& driver, const std::string& objectName) {
  constexpr float kTravelSeconds = 0.6f;
  constexpr float kFlashSeconds = 0.25f;
  const auto object = engine::Scenes::Find(objectName);
  if (!object) throw Failure(Format("the scene has no '{0}'", objectName));
  Find<CameraControl>()->GotoPosition(object->Position());
  driver.Wait(kTravelSeconds);
  driver.TapNode(*object);
  driver.Wait(kFlashSeconds);
}

}  // namespace

std::string BuildingKind(std::string_view kind) {
  const auto matches = [&](const auto& row, std::string_view table) {
    return row->Id == kind || EqualsIgnoreCase(row->Name, kind) ||
           EqualsIgnoreCase(EnglishName(table, row->Id), kind);
  };
  for (const auto& row : Config::BuildingHash().Values()) {
    if (matches(row, "Building")) return row->Id;
  }
  for (const auto& row : Config::StaticBuildingHash().Values()) {
    if (matches(row, "StaticBuilding")) return row->Id;
  }
  throw Failure(Format("there is no kind of building '{0}'", kind));
}

Ptr<proto::Building> BuildingOfKind(std::string_view kind) {
  const auto buildings = Data::GetBuildingsByBid(BuildingKind(kind));
  if (buildings.empty()) throw Failure(Format("the player has no {0}", kind));
  return *std::ranges::max_element(buildings, {}, [](const auto& each) { return each->level; });
}

void TapBuilding(Driver& driver, std::string_view kind) {
  const std::string bid = BuildingKind(kind);
  if (Config::BuildingHash().Contains(bid)) return TapBuilding(driver, BuildingOfKind(bid)->id);
  GoAndTap(driver, CityScene::StaticBuildingName(bid));
}

void TapBuilding(Driver& driver, int64_t buildingId) {
  GoAndTap(driver, CityScene::BuildingName(buildingId));
}

void TapPlot(Driver& driver, std::string_view landOrKind) {
  if (Config::LandHash().Contains(landOrKind)) {
    return GoAndTap(driver, CityScene::LandName(std::string(landOrKind)));
  }
  for (const std::string& land : Config::Indexes().landBuildingDict[BuildingKind(landOrKind)]) {
    if (!Data::BuildingByLand(land)) return GoAndTap(driver, CityScene::LandName(land));
  }
  throw Failure(Format("there is no free plot for a {0}", landOrKind));
}

namespace {

// Where a guide's step points, which passes a tap on to what it points at.
constexpr std::string_view kGuideCircle = "GuideLayer/circle";

// The button that closes the prompt or alert in front, which the back key leaves (it asks whether
// to quit instead): none for the quit prompt, which the back key closes.
Ref<toolkit::Widget> DialogWayOut() {
  const Ref<toolkit::Component> dialog = IsQuitConfirm() ? nullptr : TopDialog();
  if (!dialog || !dialog->IsShown()) return nullptr;
  for (const std::string_view name :
       {kCloseButton, std::string_view("noBtn"), std::string_view("okBtn")}) {
    const Ref<toolkit::Widget> button = dialog->FindChild(name);
    if (button && IsVisible(*button) && !EndsProgram(*button) && TryReach(*button).point) {
      return button;
    }
  }
  return nullptr;
}

// A change of scene covers the screen with clouds or a flash until the new scene is up; a player
// waits for it before the next tap.
void WaitUncovered(Driver& driver) {
  constexpr float kMostSeconds = 15, kStep = 0.25f;
  for (float waited = 0;
       waited < kMostSeconds && (UICloudVorleLoad::Exist() || UILightScreenLoad::Exist());
       waited += kStep) {
    driver.Wait(kStep);
  }
}

// Presses the back key until no view or prompt is open, and fails where it cannot.
void CloseViews(Driver& driver) {
  constexpr int kMostBacks = 20;
  WaitUncovered(driver);
  for (int back = 0; back < kMostBacks && (HasOpenedView() || IsQuitConfirm() || DialogWayOut());
       ++back, WaitUncovered(driver)) {
    if (const Ref<toolkit::Widget> out = DialogWayOut()) {
      driver.Tap(*out);
      driver.Wait(0.5f);
      continue;
    }
    // A view with no close button that goes on at a tap, as a character's dialog does, is left so.
    const auto view = IsQuitConfirm() ? nullptr : GetCurrentViewBase();
    toolkit::Component* const ui = view ? &view->GetUI() : nullptr;
    if (const auto guide = Find<GuidePort>(); guide && guide->IsOpen()) {
      // The back key waits for the guide's step, which goes on where it points; a view that it
      // leads to still closes by its button.
      const auto close = ui ? ui->FindChild(kCloseButton) : nullptr;
      if (driver.Has(kGuideCircle)) {
        driver.Tap(kGuideCircle);
      } else if (close && close->IsShown()) {
        driver.Tap(*close);
      } else {
        driver.Back();
      }
    } else if (ui && !ui->FindChild(kCloseButton) && !ui->onClick.IsEmpty()) {
      driver.Tap(*ui);
    } else {
      driver.Back();
    }
    driver.Wait(0.5f);
  }
  if (const auto view = GetCurrentViewBase()) {
    throw Failure(Format("dead end: the back key does not close '{0}'", PathOf(view->GetUI())));
  }
  if (IsQuitConfirm()) throw Failure("dead end: the back key does not close the quit prompt");
}

bool IsCityOrWorld() {
  const std::string_view scene = engine::Scenes::ActiveName();
  return scene == kCityScene || scene == kWorldScene;
}

bool IsHome() { return IsCityOrWorld() && !HasOpenedView(); }

}  // namespace

void CheckWayBack(Driver& driver) {
  // Long enough for a reply, a reconnection or a scene to come.
  constexpr float kPatienceSeconds = 30;
  // A scene of its own with no way back, as a battle, plays out first; it may stop for a word
  // from a hero, which a tap moves on.
  constexpr float kPlayOutSeconds = 300;
  constexpr float kTapEverySeconds = 3;
  CloseViews(driver);
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  const double end = engine::Time::Now(engine::Clock::Unscaled) + kPlayOutSeconds;
  while (!IsHome() && engine::Time::Now(engine::Clock::Unscaled) < end) {
    const std::string_view active = engine::Scenes::ActiveName();
    const auto main = active == kCityScene || active == kWorldScene ? nullptr : SceneMainView();
    // A battle that is over waits on its result, which is left by its exit button.
    const auto result = main ? main->GetUI().FindChild("pauseMask") : nullptr;
    const auto* shown = result && IsVisible(*result)
                            ? dynamic_cast<const toolkit::Component*>(result.get())
                            : nullptr;
    // Else its close button or, in a scene that is no battle, as the formation's preview, its
    // exit.
    Ref<toolkit::Widget> way = shown ? shown->FindChild("exitButton") : nullptr;
    if (!shown && main) {
      way = main->GetUI().FindChild(kCloseButton);
      if (!way && !result) way = main->GetUI().FindChild("exitButton");
    }
    // A scene of its own, as the campaign's map, is left by its main view's way back, once that can
    // be reached (not while the clouds of its coming still cover it).
    if (way && way->IsShown() && TryReach(*way).point) {
      // It may come back to the view that it was entered from, as a replay to its report or a
      // stage's battle to its result.
      driver.Tap(*way);
      driver.WaitUntil([] { return IsCityOrWorld() || HasOpenedView(); },
                       "the city, the world or a view after backing out", kPatienceSeconds);
      CloseViews(driver);
      continue;
    }
    driver.Wait(kTapEverySeconds);
    if (main && !way && !HasOpenedView()) {
      const Ref<toolkit::Widget> hit = toolkit::GetRoot().HitTest(screen / 2.f);
      if (!hit || !EndsProgram(*hit)) driver.TapAt(screen / 2.f);
    }
    CloseViews(driver);
  }
  try {
    driver.WaitUntil(IsHome, "the city or the world after backing out", kPatienceSeconds);
  } catch (const Failure& failure) {
    // Where it stands tells where the way back broke off.
    const auto view = GetCurrentViewBase();
    throw Failure(Format("{0}, in '{1}'{2}", failure.what(), engine::Scenes::ActiveName(),
                         view ? Format(" under '{0}'", PathOf(view->GetUI())) : std::string()));
  }

  // Whatever takes a tap in the middle of the screen and covers all of it is a mask.
  const auto covers = [&] {
    const Ref<toolkit::Widget> hit = toolkit::GetRoot().HitTest(screen / 2.f);
    return hit && hit->ActualSize().x >= screen.x && hit->ActualSize().y >= screen.y ? hit
                                                                                     : nullptr;
  };
  if (covers()) driver.Wait(kPatienceSeconds);
  if (const auto mask = covers()) {
    // The request mask names the request that it waits for.
    const auto* box = dynamic_cast<const toolkit::Component*>(&*mask);
    const Ref<toolkit::Widget> child = box ? box->FindChild("ErrorTip") : nullptr;
    const auto* tip = dynamic_cast<const toolkit::Text*>(child.get());
    const std::string waiting = tip && tip->IsShown() ? " (" + tip->GetText() + ")" : "";
    throw Failure(Format("dead end: '{0}'{1} stays over the screen", PathOf(*mask), waiting));
  }
}

}  // namespace torvane::drive

#include "ui/ui_manager.h"

#include "core/constants.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/local_data.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "services/icon_manager.h"
#include "toolkit/packages.h"
#include "toolkit/root.h"
#include "ui/base_scene_ui.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/dialogs/dialogs.h"
#include "ui/get_thing.h"
#include "ui/layout_strings.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"
#include "ui/ports/main_screen.h"
#include "ui/prefab_downloader.h"
#include "ui/scene_overlays.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/unbidden.h"
#include "ui/view_stack.h"
#include "ui/widgets/binders.h"

namespace torvane {
namespace {

// These stay loaded once they have been used.
constexpr std::array<std::string_view, 12> kDefaultPackages{
    "common", "components", "hashicons", "main", "building", "guide",
    "hero",   "bag",        "quest",     "mail", "role",     "military"};

struct AddedPackages {
  std::vector<std::string> names;  // the one used last first
};

void LoadUIStrings() {
  try {
    toolkit::Packages::SetStringFiles(LoadLayoutStringFiles(Language()));
  } catch (const engine::AssetError& error) {
    LogError("{0}可能：UI生成的XML里不能有尖括号", error.what());
  }
  toolkit::Packages::SetMirrored(IsZhongdong());
}

bool IsGuideOpen() {
  const Ref<GuidePort> guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

void ResumeGuide() {
  if (const auto guide = Find<GuidePort>()) guide->TempResumeGuide();
}

// Hides a tap menu or leaves a scene; false if there is nothing to step back from. While the guide
// is open it keeps what it points at, a building's menu among them, as it keeps the views.
bool StepBack() {
  const std::string& scene = engine::Scenes::ActiveName();
  if (scene == kLoadScene || IsGuideOpen()) return false;
  if (const auto city = Find<CityScene>(); city && city->IsMenuVisible()) {
    city->HideMenu();
  } else if (const auto world = Find<WorldScene>(); world && world->IsMenuVisible()) {
    world->HideMenu();
  } else if (const auto main = Find<MainScreen>(); main && main->ClosePanel()) {
  } else if (scene == kWarScene) {
    UICommon::GotoLastScene();
  } else if (scene == kCityScene) {
    return false;
  } else {
    UICommon::GotoCity();
  }
  return true;
}

}  // namespace

void UIManager::Awake() {
  toolkit::Root& root = toolkit::GetRoot();
  root.SetSoundVolume(LocalData::MusicEffectMute.Get() != 0 ? 0 : 1);
  root.SetButtonSound(std::string(MusicUtils::SOUND_BUTTON_PREFIX) + "default");
  root.ModalLayer().onClick.Add(&Inst<ViewStack>(), &ViewStack::OnModalTap);
  toolkit::Packages::OnUsed().Add(this, &AddPackage);
  CustomBinder::BindAll();
  Inst<toolkit::Loader::Settings>().external = {this, &IconManager::LoadForLoader};
  IconManager::inst().fetchAgain = {this, [](const std::string& folder) {
                                      PrefabDownloader::Inst().TryDownloadInBackground(folder, {});
                                    }};
  RegisterDialogs();
  LoadUIStrings();
  // A setting that the device could not keep would otherwise look kept until the next start.
  engine::Prefs::OnWriteFailed().Add(
      this, [] { PlainTips(I18NText("settingsNotSaved"), TIPSICON::ALERT); });
  Provide<ConnectionUi>(&Inst<Connection>());
  Provide<LanguageUi>(this);
  GetThing::Inst();
}

void UIManager::Update() {
  Connection& connection = Inst<Connection>();
  if (connection.HandleLostConnection()) return;

  // The views' tick follows the game's time scale; the connection's clocks do not, so that a paused
  // battle keeps the heartbeat going and a fast one gives a request its full time.
  const float realSeconds = engine::Time::UnscaledDeltaTime();
  Inst<ViewStack>().UpdateViews();
  timePass_ += engine::Time::DeltaTime();
  if (timePass_ >= 1) {
    timePass_ = 0;
    Inst<ViewStack>().TickViews();
    OpenWaitingUnbidden();
  }
  connection.UpdateMask(realSeconds);
  if (engine::Input::KeyDown(engine::Key::Escape)) OnBackKey();
  connection.UpdateHeart(realSeconds);
}

void UIManager::OnBackKey() {
  // While a change of scene covers the screen its views are put away: the key would offer to quit.
  if (UICloudVorleLoad::Exist() || UILightScreenLoad::Exist()) return;
  MusicUtils::PlayDefaultSound();
  if (HasOpenedView() && !IsGuideOpen()) return CloseCurrent();
  IsQuitConfirm() ? HideQuitConfirm() : CheckShowQuitConfirm();
}

void UIManager::BeforeLanguageChange() { CloseAll(); }

void UIManager::AfterLanguageChange() {
  ReloadI18n();
  if (const auto guide = Find<GuidePort>()) guide->DisposeUI();
  GetThing::DisposeInstance();
  UICommon::GotoLoadingAsync();
}

void UIManager::ReloadI18n() {
  if (const auto view = SceneMainView()) view->GetUI().SetVisible(false);
  for (const auto& view : Inst<ViewStack>().WorldViews()) view->TempVisible(false);
  LoadUIStrings();
  Inst<AddedPackages>().names.clear();
  toolkit::Packages::UnloadAll();
}

void NotchUI(toolkit::Component& component) {
  const auto notch = component.FindController("notch");
  if (!notch) return;
  const Vector2 screen = Inst<engine::Loop>().ScreenSize();
  notch->Select((screen.x >= 2 * screen.y) != (LocalData::NotchManualChange.Get() == 1));
}

void AddPackage(std::string_view package) {
  if (package.empty() || std::ranges::count(kDefaultPackages, package) > 0) return;
  std::vector<std::string>& names = Inst<AddedPackages>().names;
  if (!names.empty() && names.front() == package) return;
  std::erase(names, package);
  names.emplace(names.begin(), package);
}

void TrimPackages() {
  constexpr size_t kKept = Constants::MAX_LOADED_UI_PACKAGE - kDefaultPackages.size();
  for (auto& names = Inst<AddedPackages>().names; names.size() > kKept; names.pop_back()) {
    toolkit::Packages::Unload(names.back());
  }
}

void CheckShowQuitConfirm() {
  if (StepBack()) return;
  if (const auto guide = Find<GuidePort>()) guide->TempExitGuide();
  ShowPrompt(Prompt::Quit, I18NText("quit_game"), {RunOwner(), &GameSystem::Quit},
             {RunOwner(), &ResumeGuide});
}

void HideQuitConfirm() {
  if (!IsQuitConfirm()) return;
  HidePrompt(Prompt::Quit);
  ResumeGuide();
}

bool IsQuitConfirm() { return IsPromptShown(Prompt::Quit); }

bool UICommon::MultiTouchCheck(const toolkit::EventContext& event) {
  return engine::Input::MultiTouchEnabled() && event.touchId > 0;
}

void UICommon::OnFirstFingerTap(toolkit::Widget& button, Object* owner, Action action) {
  button.onClick.Set(owner, [action = std::move(action)](toolkit::EventContext& event) {
    if (!MultiTouchCheck(event)) action();
  });
}

}  // namespace torvane

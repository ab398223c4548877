/*
 * Brings the game up in a fixed order: the data folder and preferences first, then the managers,
 * the rules and features, and last the loading scene. Later steps read what earlier ones set up,
 * so the order in Start matters. ForgetMovedSandbox is a separate step for runs against the local
 * sandbox, called once Start has opened the preferences.
 */
#include "app/app.h"

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "config/prefab_conf.h"
#include "core/controller_manager.h"
#include "core/download_mgr.h"
#include "core/game_system.h"
#include "core/locale.h"
#include "core/log_manager.h"
#include "core/pref_keys.h"
#include "data/host_login_data.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "loading/life_cycle/game_manager.h"
#include "loading/services/third_plugin_manager.h"
#include "net/network_manager.h"
#include "rules/rules.h"
#include "services/purchase_manager.h"
#include "ui/gestures.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/ui_manager.h"

namespace torvane::app {
namespace {

class LocalConfManager : public Manager {
  void Awake() override { config::PrefabConf::Inst().Init(); }
};

void OpenDataFolder(const StartOptions& options) {
  // A run killed while it wrote a file leaves the draft beside it.
  if (const int drafts = RemoveStaleDrafts(options.dataFolder)) {
    LogInfo("Removed {0} unfinished files that an earlier run left", drafts);
  }
  engine::Device::SetDataFolder(options.dataFolder);
  engine::Prefs::Open(engine::Device::DataFolder() / "preferences");
  // Damaged preferences without a passport are marked, so that this case can be told from a first
  // run, where the passport is missing as well. Damage that spared the passport sets nothing.
  if (engine::Prefs::LastOpened() == engine::Prefs::Found::Damaged &&
      engine::Prefs::GetString(PlayerPrefKey::PASSPORT).empty()) {
    engine::Prefs::SetInt(PlayerPrefKey::PASSPORT_LOST, 1);
  }
  // A language from the command line overwrites the stored one and so stays for later runs; an
  // empty one keeps the stored choice.
  if (!options.language.empty()) engine::Prefs::SetString(PlayerPrefKey::LOCALE, options.language);
  engine::Resources::AddRoot(DownloadMgr::UnzipDstPath());
}

// A manager may use those before it while it is being added.
void AddManagers() {
  // Managers are added in order of dependence, so a new one belongs after those it uses.
  GameSystem& system = Inst<GameSystem>();
  system.AddManager<LogManager>();
  system.AddManager<loading::GameManager>();
  system.AddManager<NetworkManager>();
  system.AddManager<LocalConfManager>();
  system.AddManager<ControllerManager>();
  system.AddManager<LocaleManager>();
  system.AddManager<UIManager>();
  system.AddManager<GestureManager>();
  system.AddManager<PurchaseManager>();
  system.AddManager<loading::ThirdPluginManager>();
}

}  // namespace

void Start(const StartOptions& options) {
  OpenDataFolder(options);
  AddManagers();
  RegisterRules();
  RegisterFeatures();
  LoadScene(kLoadScene);
}

// The stored kingdom is kept only if its host ends in the current port. With a game port of 7002,
// a host ending in ":7001" loses the key; the colon keeps port 17002 from matching.
void ForgetMovedSandbox(uint16_t gamePort) {
  if (Inst<HostLoginData>().BornHost().ends_with(Format(":{0}", gamePort))) return;
  engine::Prefs::DeleteKey(HostLoginData::KEY_BORN_KINGDOM);
}

}  // namespace torvane::app

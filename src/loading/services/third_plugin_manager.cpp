/*
 * Starts each outside service on its own, so that one failing or lacking a key does not hold back
 * the others. Analytics, push messages and crash reports hang on one asynchronous dependency
 * check, while the social kit and attribution are set up directly.
 */
#include "loading/services/third_plugin_manager.h"

#include "core/crash_keys.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "loading/life_cycle/notification_service.h"
#include "platform/analytics.h"
#include "services/analytics_service.h"

namespace torvane::loading {
namespace {

// The scene object that the attribution service reports its own results to.
constexpr char kAttributionReceiver[] = "GameInstance";
constexpr int kDependenciesAvailable = 0;

void OnDependencies(int status) {
  // Any other status leaves all three services below unstarted, and nothing here tries again.
  if (status != kDependenciesAvailable) return;
  Inst<AnalyticsService>().Init();
  Inst<NotificationService>().Init();
  Inst<CustomCrashlytics>().ServiceInitSuccess();
}

}  // namespace

void ThirdPluginManager::Start() {
  Provide<PushAnalytics>(&Inst<AnalyticsService>());
  InitFirebase();
  InitFacebook();
  InitAppFlyer();
}

void ThirdPluginManager::OnHideOrvel(bool isGameShown) {
  engine::Time::SetTimeScale(isGameShown ? 1 : 0);
}

void ThirdPluginManager::InitFirebase() {
  Inst<platform::AnalyticsPlatform>().CheckAndFixDependencies({this, &OnDependencies});
}

void ThirdPluginManager::InitFacebook() {
  auto& kit = Inst<platform::SocialKit>();
  // A kit that is already running only needs activating; Init is for the first start.
  if (kit.IsInitialized()) return kit.ActivateApp();
  kit.Init({this,
            [] {
              auto& started = Inst<platform::SocialKit>();
              // The callback carries no result, so the kit is asked again whether Init worked.
              if (started.IsInitialized()) started.ActivateApp();
            }},
           {this, &OnHideOrvel});
}

void ThirdPluginManager::InitAppFlyer() {
  const Settings& settings = Inst<Settings>();
  // Without a key, attribution is skipped entirely.
  if (settings.ATTRIBUTION_KEY.empty()) return;
  auto& attribution = Inst<platform::Attribution>();
  attribution.SetDeveloperKey(settings.ATTRIBUTION_KEY);
  attribution.SetAppId(settings.APPLICATION_ID);
  attribution.Init(settings.ATTRIBUTION_KEY, kAttributionReceiver);
}

}  // namespace torvane::loading

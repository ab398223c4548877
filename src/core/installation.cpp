/*
 * Answers questions about this installation: its version numbers, its stored identity, its
 * platform and whether the screen has a notch. The device model string decides the platform, and
 * the platform in turn decides how the notch is looked up. Most functions keep nothing between
 * calls, while the passport lives in the preferences and is created on first request.
 */
#include <algorithm>
#include <stdexcept>

#include "base/encoding.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "platform/platform_helper.h"

namespace torvane::GameUtils {
namespace {

// Matches the whole model string, so a model outside the list counts as having no notch.
bool CheckIOSNotch() {
  constexpr std::string_view kNotched[] = {"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,6",
                                           "iPhone11,8"};
  return std::ranges::count(kNotched, engine::Device::Model()) > 0;
}

// Without a registered helper the answer is false.
bool CheckAndroidNotch() {
  const auto helper = Find<platform::PlatformHelper>();
  return helper && helper->isNotch();
}

}  // namespace

// Stops at the first part that is absent or no number and leaves the rest at 0: "1.2" gives {1, 2,
// 0} and "1.x.3" gives {1, 0, 0}. Parts after the third are ignored.
Version GameVersionParse(std::string_view version) {
  const std::vector<std::string> parts = Split(version, '.');
  int numbers[3] = {};
  for (size_t i = 0; i < std::size(numbers); ++i) {
    const std::optional<int> number = i < parts.size() ? ParseInt(parts[i]) : std::nullopt;
    if (!number) {
      LogInfo("The version \"{0}\" does not have three numbers", version);
      break;
    }
    numbers[i] = *number;
  }
  return {numbers[0], numbers[1], numbers[2]};
}

std::string GetPassport() {
  std::string passport = engine::Prefs::GetString(PlayerPrefKey::PASSPORT);
  // A stored "n/a" counts as no passport, just like an empty one.
  if (passport.empty() || passport == "n/a") {
    passport = NewGuid();
    engine::Prefs::SetString(PlayerPrefKey::PASSPORT, passport);
    // An account is about to be made for it: were it lost in a crash, so would the account be.
    engine::Prefs::Save();
  }
  return passport;
}

std::string Platform() { return engine::Device::Model().starts_with("iPhone") ? "ios" : "android"; }
std::string SysteLanguage() { return engine::Device::SystemLanguage(); }

std::string GetLoadingLogoType() {
  return Inst<LocaleManager>().IsChinese() ? "zh" : IsZhongdong() ? "zhongdong" : "en";
}

bool IsNotch() { return Platform() == "ios" ? CheckIOSNotch() : CheckAndroidNotch(); }

void Share(std::string_view content) {
  if (const auto helper = Find<platform::PlatformHelper>()) helper->ShareText(content);
}

std::string md5file(const std::filesystem::path& path) {
  if (std::optional<std::string> digest = Md5HexOfFile(path)) return *digest;
  throw std::runtime_error(Format("md5file() fail, error:cannot read {0}", path.string()));
}

}  // namespace torvane::GameUtils

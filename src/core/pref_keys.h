// The stored preferences (engine/prefs.h) that belong to the installation, not to one player.
#pragma once

#include <cstdint>

namespace torvane::PlayerPrefKey {

// The player's credentials: they go to the gateway and the game server, and never into a log line.
inline constexpr char PASSPORT[] = "passport";
inline constexpr char BINDING_PASSPORT[] = "bindingPassport";
// 1 while the preferences were found damaged with no passport left in them: the loading asks the
// player before the start makes a new account, and asks again each start until answered.
inline constexpr char PASSPORT_LOST[] = "passportLost";

inline constexpr char UID_SAVE[] = "uid";
// The id of whoever logged in last. Unlike "uid" it is never sent as a credential.
inline constexpr char LAST_LOGIN_UID[] = "lastLoginUid";
inline constexpr char BINDING_TYPE[] = "bindingType";
inline constexpr char BINDING_NAME[] = "binding_name";
inline constexpr char DEVICE_TOKEN[] = "deviceToken";
inline constexpr char CONFIG[] = "config";
// Followed by the language code.
inline constexpr char CONFIG_I18N_PREFIX[] = "config_";
inline constexpr char LOCALE[] = "locale";
inline constexpr char CHECK_POINT_DISABLE[] = "check_point_disable";

// 0 when none is stored.
int64_t GetUid();
void SaveUid(int64_t uid);
void DeleteUid();

}  // namespace torvane::PlayerPrefKey

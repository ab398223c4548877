/*
 * Keeps the uid as text under one key; text that does not parse as a number reads as 0.
 */
#include "core/pref_keys.h"

#include "base/text.h"
#include "engine/prefs.h"

namespace torvane::PlayerPrefKey {

int64_t GetUid() { return ParseLong(engine::Prefs::GetString(UID_SAVE)).value_or(0); }
void SaveUid(int64_t uid) { engine::Prefs::SetString(UID_SAVE, ToText(uid)); }
void DeleteUid() { engine::Prefs::DeleteKey(UID_SAVE); }

}  // namespace torvane::PlayerPrefKey

// Floating tips: short messages that stack up in the middle of the screen and fade.
//
//   Tips(MessageKey::Common_buildFirst, TIPSICON::ALERT, building->Name);
//   PlainTips(text, TIPSICON::RESOURCE, foodId);
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/rect.h"

#include "ui/key_text.h"

namespace torvane {

enum class TIPSICON { NORMAL, GOODS, ALERT, REWARD, RESOURCE, UNIONHELP, NEWMAIL };

// Asking for the newest tip's text again makes that tip pulse. `offsetSize` enlarges the icon.
void PlainTips(const std::string& text, TIPSICON type = TIPSICON::NORMAL,
               const std::string& resId = "", float offsetSize = 0);

template <class... Args>
void Tips(MessageKey key, TIPSICON type = TIPSICON::ALERT, const Args&... args) {
  PlainTips(TextOrName(key, MessageText(key, args...)), type);
}

namespace GameTips {
std::string GetIcon(TIPSICON type, const std::string& resId = "");
void EnableTip();
// Clears the tips, and drops new ones until EnableTip.
void DisableTip();
void ClearAllTips();
// Round the tips on the screen and the one about to show, in the root's coordinates; none without.
std::optional<engine::Rect> Bounds();
}  // namespace GameTips

}  // namespace torvane

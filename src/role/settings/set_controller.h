// The settings' requests: the language, the rank lists and the notification switches.
//
//   SendCommand(CommandType::MODIFY_SETTINGS, {{kLanguage, "ar"}});
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::settings {

class SetController : public BaseController {
 public:
  static void Register();

  // Once the server has stored it, the game starts again in the new language.
  void ModifySettingsFunc(const Params& params);
  void GetRankListFunc(const Params& params);
  // The changed list of switched-off notifications comes as a push.
  void SetNotificationFunc(const Params& params);
  // The rating's reward; once it is given, the store's page of the game opens.
  void GetScoreAward();
};

// The game's page in its store, if the login gave one.
void OpenStorePage();

}  // namespace torvane::settings

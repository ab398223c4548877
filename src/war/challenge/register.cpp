#include "war/challenge/register.h"

#include "ui/views.h"
#include "war/challenge/challenge_main_view.h"
#include "war/challenge/common_controller.h"

namespace torvane::war {

void RegisterChallenge() {
  CommonController::Register();
  RegisterViews<ChallengeMainView>();
}

}  // namespace torvane::war

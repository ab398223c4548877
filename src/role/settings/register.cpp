/*
 * Makes the settings available to the rest of the game through one call, which registers the
 * command handlers of both controllers and then the views.
 */
#include "role/settings/register.h"

#include "role/settings/account_view.h"
#include "role/settings/black_list_view.h"
#include "role/settings/community_view.h"
#include "role/settings/gift_exchange_view.h"
#include "role/settings/invite_view.h"
#include "role/settings/language_view.h"
#include "role/settings/main_set_view.h"
#include "role/settings/notifications_view.h"
#include "role/settings/options_view.h"
#include "role/settings/set_controller.h"
#include "role/settings/user_controller.h"
#include "ui/views.h"

namespace torvane::settings {

// A view of the settings has to be in this list and its header included above. The rank view,
// which the settings page also opens, belongs to the role namespace and is not listed here.
void Register() {
  UserController::Register();
  SetController::Register();
  RegisterViews<MainSetView, AccountInfoView, AccountConfirmView, HMSAccountInfoView,
                BlackListInfoView, CommunityInfoView, FiveStarMarkView, FiveStarMarkView2,
                GiftExchangeView, InviteView, InviteExchangeView, LanguageInfoView,
                NotificationsInfoView, OptionsInfoView>();
}

}  // namespace torvane::settings

/*
 * Composes a support mail from localized texts, the device model, the game version and the last
 * login id, and hands it to the platform's mail link.
 */
#include "loading/support_mail.h"

#include "base/registry.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/locale.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/host_login_data.h"
#include "data/local_data.h"
#include "engine/device.h"
#include "engine/prefs.h"
#include "platform/links.h"

namespace torvane::loading {

void ComposeSupportMail() {
  const Settings& settings = Inst<Settings>();
  const auto& hosts = Inst<HostLoginData>();

  // The player is named by id: the passport would let whoever reads the mail log in.
  const std::string player = engine::Prefs::GetString(PlayerPrefKey::LAST_LOGIN_UID);
  // The two inner texts are filled in first, so the outer pattern only sets their order and the
  // line breaks.
  const std::string body = Format(
      "{0}\n{1}\nBornHost: {2}\n",
      Format(I18NText("contactUsContent"), engine::Device::Model(), Constants::GAME_VERSION),
      Format(I18NText("contactUsContentOfUser"), player, hosts.BronKingID()), hosts.BornHost());
  // A value above 0 selects the VIP address; 0 or less gets the general one.
  Inst<platform::Links>().Mail(
      LocalData::GetVipSupportEmail() > 0 ? settings.VIP_EMAIL_ADDRESS : settings.EMAIL_ADDRESS,
      I18NText("contactUs") + "-Torvane", body);
}

}  // namespace torvane::loading

#include "hud/vip_support_view.h"

#include "core/constants.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/settings.h"
#include "data/data.h"
#include "engine/device.h"
#include "engine/tween.h"
#include "platform/links.h"
#include "toolkit/text/markup.h"
#include "ui/screen.h"
#include "ui/vorle_manager.h"

namespace torvane::hud {
namespace {

constexpr const char* kGuider = "Vorles/Npc/Guider";
constexpr const char* kLetter = "Vorles/OpenLetter";

// The letter opens, fades nearly away, and gives way to its page, which then comes up in full.
constexpr float kLetterDelay = 1, kLetterFade = 0.6f, kLetterAlpha = 0.08f;
constexpr float kPageDelay = 1.8f, kPageFade = 0.5f, kPageAlpha = 0.4f;

}  // namespace

void VipSupportView::BeforeData() {
  ReadArgs<Args>();
  if (const auto guider = VorleManager::AddVorle2UI(UI->npcHolder, kGuider, Vector3(108),
                                                    Vector3(206.8F, -599, 1000))) {
    guider->SetLocalEulerAngles(Vector3(0, -180, 0));  // he faces the other way
  }
  VorleManager::AddVorle2UI(UI->letterHolder, kLetter, Vector3(100), Vector3(300, -220, 1000));
  UI->userNameLabel.SetText(
      LocaleText(LocaleKey::Common_dear, toolkit::EscapeMarkup(Data::User()->name)));
  UI->messageLabel.SetText(
      LocaleText(LocaleKey::VipSupport_message, Inst<Settings>().VIP_EMAIL_ADDRESS));

  UI->letterHolder.SetVisible(true);
  UI->letterHolder.SetAlpha(1);
  UI->messagePage.SetVisible(false);
  engine::TweenTo(1.f, kLetterAlpha, kLetterFade,
                  {this, [this](float alpha) { UI->letterHolder.SetAlpha(alpha); }})
      .SetEase(engine::Ease::Linear)
      .SetDelay(kLetterDelay)
      .OnComplete({this, [this] {
                     UI->letterHolder.SetVisible(false);
                     UI->messagePage.SetVisible(true);
                     UI->messagePage.SetAlpha(kPageAlpha);
                   }});
  engine::TweenTo(kPageAlpha, 1.f, kPageFade,
                  {this, [this](float alpha) { UI->messagePage.SetAlpha(alpha); }})
      .SetEase(engine::Ease::Linear)
      .SetDelay(kPageDelay);
}

void VipSupportView::Handle() {
  UI->contactButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) WriteMail();
  });
}

std::string VipSupportView::MailBody(std::string_view platform) {
  std::string body;
  if (platform == "android") {
    body = LocaleText(LocaleKey::Common_contactUsContent, engine::Device::Model(),
                      Constants::GAME_VERSION);
  } else if (platform == "ios") {
    body = Constants::GAME_VERSION;
  } else {
    return "";
  }
  if (const auto user = Data::User(); user->uid != 0) {
    body += "\n" +
            LocaleText(LocaleKey::Common_contactUsContentOfUser, user->uid, "#" + user->kingdom) +
            "\n";
  }
  return body;
}

// The link is percent-encoded on every platform (platform::Links::Mail): written raw, the spaces
// and line feeds of the body make a link that is no valid address, and a "&" in the device's model
// or in a translated text would cut the body short.
void VipSupportView::WriteMail() {
  const std::string body = MailBody(GameUtils::Platform());
  if (body.empty()) return;
  Inst<platform::Links>().Mail(Inst<Settings>().VIP_EMAIL_ADDRESS,
                               LocaleText(LocaleKey::Common_contactUs) + "-Torvane", body);
}

}  // namespace torvane::hud

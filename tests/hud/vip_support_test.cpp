/*
 * Follows the support letter from a payment changed on the server to the mail its button opens.
 * Showing the letter sets a local mark from 0 to 1, and a later payment must not open it again.
 * Two shorter tests check the turn of the guide's figure and the mail body for each platform name.
 */
#include "hud/vip_support_view.h"

#include <cmath>

#include "core/constants.h"
#include "data/data.h"
#include "data/local_data.h"
#include "platform/links.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane {
namespace {

using VipSupport = test::GameTest;

TEST_F(VipSupport, ALordWhoHasPaidEnoughGetsTheLetterOnceAndCanWriteFromIt) {
  ASSERT_EQ(LocalData::GetVipSupportEmail(), 0);
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->payDollar = 600; });
  game.Wait(3);
  ASSERT_TRUE(game.IsOpen(ViewId::VipSupportView));
  EXPECT_EQ(LocalData::GetVipSupportEmail(), 1);
  game.See("Dear " + Data::User()->name);
  game.See("vip@example.com");

  game.Tap("contactButton");
  const auto& opened = Inst<platform::Links>().Opened();
  // Stops the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(opened.empty());
  const std::string& mail = opened.back();
  EXPECT_TRUE(mail.starts_with("mailto:vip@example.com?subject=Support%20request-Torvane&body="))
      << mail;
  // Digits are the same in an encoded link, so the uid can be sought as it stands.
  EXPECT_NE(mail.find(std::to_string(Data::User()->uid)), std::string::npos) << mail;

  game.Tap("closeButton");
  // The sum rises from 600 to 900 with the mark already at 1.
  game.server->Edit([](sandbox::Player& player) { player.One<proto::User>()->payDollar = 900; });
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::VipSupportView));
}

TEST_F(VipSupport, TheGuideFacesTheOtherWay) {
  game.Open(ViewId::VipSupportView);
  const auto view = GetCurrentView<hud::VipSupportView>();
  ASSERT_TRUE(view);
  const auto guider = view->UI->npcHolder.GetNode();
  ASSERT_TRUE(guider);
  // Read back as angles from 0 to 360.
  const Vector3 angles = guider->LocalEulerAngles();
  EXPECT_NEAR(std::abs(angles.x), 0, 0.01f);
  EXPECT_NEAR(angles.y, 180, 0.01f);
  EXPECT_NEAR(std::abs(angles.z), 0, 0.01f);
}

TEST_F(VipSupport, TheMailIsWordedForItsPlatform) {
  const std::string android = hud::VipSupportView::MailBody("android");
  EXPECT_TRUE(android.starts_with("Device: ")) << android;
  // The closing line break makes the match exact: kingdom 1 would not pass for 12.
  EXPECT_NE(android.find("Kingdom: #" + Data::User()->kingdom + "\n"), std::string::npos);
  EXPECT_TRUE(hud::VipSupportView::MailBody("ios").starts_with(Constants::GAME_VERSION));
  EXPECT_EQ(hud::VipSupportView::MailBody("windows"), "");
}

}  // namespace
}  // namespace torvane

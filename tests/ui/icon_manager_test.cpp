#include <gtest/gtest.h>

#include "base/files.h"
#include "base/format.h"
#include "core/download_mgr.h"
#include "engine/device.h"
#include "engine/resources.h"
#include "engine/texture_bundle.h"
#include "services/icon_manager.h"
#include "tests/support/test_main.h"
#include "toolkit/component.h"
#include "toolkit/packages.h"
#include "toolkit/root.h"

namespace torvane::test {
namespace {

using engine::Bitmap;
using engine::Color;

std::string Png(int width, int height) {
  const Path file = TempDir() / "picture.png";
  EXPECT_TRUE(Bitmap(width, height, Color::Red()).SavePng(file));
  return ReadFile(file).value();
}

class Icons : public testing::Test {
 protected:
  Icons() {
    engine::Device::SetDataFolder(TempDir());
    engine::Resources::AddRoot(DownloadMgr::UnzipDstPath());
    Inst<toolkit::Loader::Settings>().external = {RunOwner(), &IconManager::LoadForLoader};
    engine::Resources::AddText("ui/icons/icons.xml", R"(<ui><component name='Screen' size='400 400'>
        <loader name='a' size='50'/><loader name='b' size='50'/></component></ui>)");
    screen = &toolkit::Create(RunOwner(), {"icons", "Screen"});
    toolkit::GetRoot().AddChild(*screen);
  }

  // Pictures named by their widths, each one pixel high.
  static void Install(std::string_view bundle, std::vector<int> widths) {
    std::vector<std::pair<std::string, std::string>> pngs;
    for (const int width : widths) pngs.emplace_back(Format("w{0}", width), Png(width, 1));
    ASSERT_TRUE(
        WriteFileAtomic(DownloadMgr::UnzipDstPath() / bundle, engine::TextureBundle::Pack(pngs)));
  }

  toolkit::Loader& Loader(std::string_view name) {
    return screen->GetChild(name).As<toolkit::Loader>();
  }

  // What LoadIcon answered: the texture, or the failure.
  struct Answer {
    std::shared_ptr<SharedTexture> texture;
    std::string failure;
  };
  static Answer Load(const std::string& url, const std::string& name) {
    // Both callbacks write to this local, which works because LoadIcon answers before it returns.
    Answer answer;
    IconManager::inst().LoadIcon(
        url, name, {RunOwner(), [&](const auto& texture) { answer.texture = texture; }},
        {RunOwner(), [&](const std::string& failure) { answer.failure = failure; }});
    return answer;
  }

  Ref<toolkit::Component> screen;
};

TEST_F(Icons, ALoadersAddressIsAPictureOfATextureBundleSharedByAllWhoShowIt) {
  Install("icons/goods.torvane", {5, 7});
  toolkit::Loader &a = Loader("a"), &b = Loader("b");
  // The last part of the address is the picture and the rest the bundle; Goods finds
  // goods.torvane, so the bundle's case does not matter here.
  a.SetIcon("AB://icons/Goods/w5");
  ASSERT_TRUE(a.GetPicture());
  EXPECT_EQ(a.GetPicture().NaturalSize(), Vector2(5, 1));
  b.SetIcon("AB://icons/Goods/w5");
  EXPECT_EQ(b.GetPicture().NaturalSize(), Vector2(5, 1));
  const Answer pooled = Load("icons/goods", "w5");
  // Two loaders and this direct call make three: LoadIcon itself counts a user, whom the test must
  // take away by hand.
  EXPECT_EQ(pooled.texture->refCount, 3);
  pooled.texture->refCount = 2;  // as if that third user had let go

  // A loader that shows something else no longer counts.
  a.SetIcon("AB://icons/Goods/w7");
  EXPECT_EQ(pooled.texture->refCount, 1);
  EXPECT_EQ(a.GetPicture().NaturalSize(), Vector2(7, 1));
  EXPECT_EQ(IconManager::inst().PoolSize(), 2u);
}

TEST_F(Icons, WhatNoBundleHoldsIsLookedForAsUsual) {
  Install("icons/goods.torvane", {5});
  std::filesystem::create_directories(DownloadMgr::UnzipDstPath() / "icons/Goods");
  ASSERT_TRUE(Bitmap(9, 1).SavePng(DownloadMgr::UnzipDstPath() / "icons/Goods/other.png"));
  // Asked for directly, a picture that its bundle lacks is a failure; the loader below goes on to
  // the loose file.
  EXPECT_EQ(Load("icons/goods", "other").failure, "texture is null:other");
  toolkit::Loader& a = Loader("a");
  a.SetIcon("AB://icons/Goods/other");
  EXPECT_FALSE(a.HasFailed());
  EXPECT_EQ(a.GetPicture().NaturalSize(), Vector2(9, 1));

  // The bundle stays open, whatever becomes of its file.
  std::filesystem::remove(DownloadMgr::UnzipDstPath() / "icons/goods.torvane");
  // w5 was not asked for earlier in this test, so it must come from the open bundle and not from
  // the pool.
  EXPECT_TRUE(Load("icons/goods", "w5").texture);

  EXPECT_EQ(Load("icons/later", "w3").failure, "no ab find: icons/later");
  Install("icons/later.torvane", {3});
  EXPECT_TRUE(Load("icons/later", "w3").texture) << "a missing bundle is tried again";

  // A damaged bundle goes, and is fetched again; meanwhile the pictures beneath it stand in.
  std::vector<std::string> fetched;
  IconManager::inst().fetchAgain = {RunOwner(),
                                    [&](const std::string& url) { fetched.push_back(url); }};
  const Path bad = DownloadMgr::UnzipDstPath() / "icons/bad.torvane";
  ASSERT_TRUE(WriteFileAtomic(bad, "damaged"));
  EXPECT_EQ(Load("icons/bad", "w3").failure, "no ab find: icons/bad");
  EXPECT_FALSE(std::filesystem::exists(bad));
  EXPECT_EQ(fetched, std::vector<std::string>{"icons/bad"});
  // The first try removed the damaged file, so this one finds nothing at all: the failure reads
  // the same, but no second fetch is asked for.
  EXPECT_EQ(Load("icons/bad", "w3").failure, "no ab find: icons/bad");
  EXPECT_EQ(fetched.size(), 1u) << "a missing bundle is not fetched";
  // The callback refers to the local list above and must not stay in the manager once the test
  // ends.
  IconManager::inst().fetchAgain = {};

  // This bundle is well formed but empty: had it been opened, the failure would read "texture is
  // null:w5".
  ASSERT_TRUE(WriteFileAtomic(TempDir() / "secret.torvane", engine::TextureBundle::Pack({})));
  for (const std::string& url : std::vector<std::string>{"../secret", "icons/../../secret",
                                                         (TempDir() / "secret").string()}) {
    EXPECT_EQ(Load(url, "w5").failure, "no ab find: " + url);
  }
  a.SetIcon("AB://../../secret/w5");
  EXPECT_TRUE(a.HasFailed());
}

TEST_F(Icons, ASweepLetsGoOfUnshownTexturesOnlyWhenManyHaveGathered) {
  // Eleven pooled with five unshown shrink to eight, so two unshown ones stay; twelve with two
  // unshown lose just those two; ten are too few for a sweep, so nothing goes although none is
  // shown.
  const struct {
    int pooled, unshown, left;
  } kCases[] = {{11, 5, 8}, {12, 2, 10}, {10, 10, 10}};
  for (const auto& [pooled, unshown, left] : kCases) {
    // Without this the bundle of the case before would stay open, and w12 of the second case would
    // be missing from its eleven pictures.
    IconManager::inst().Clear();
    std::vector<int> widths;
    for (int width = 1; width <= pooled; ++width) widths.push_back(width);
    Install("icons/many.torvane", widths);
    std::vector<std::shared_ptr<SharedTexture>> textures;
    for (const int width : widths)
      textures.push_back(Load("icons/many", Format("w{0}", width)).texture);
    for (int i = 0; i < unshown; ++i) textures[i]->refCount = 0;

    IconManager::inst()._checkFreeIcons();
    EXPECT_EQ(IconManager::inst().PoolSize(), static_cast<size_t>(left)) << pooled;
    // The test's own pointers keep the shared objects alive after they leave the pool, and a
    // released one is known by its empty texture.
    const auto released =
        std::ranges::count_if(textures, [](const auto& t) { return !t->Texture(); });
    EXPECT_EQ(released, pooled - left) << pooled;
    for (const auto& texture : textures) {
      if (texture->refCount > 0) EXPECT_TRUE(texture->Texture());
    }
  }
  // A released texture is loaded anew.
  EXPECT_TRUE(Load("icons/many", "w1").texture->Texture());
}

TEST_F(Icons, ClearClosesTheBundlesAndForgetsTheTextures) {
  Install("icons/goods.torvane", {5});
  const Answer before = Load("icons/goods", "w5");
  Install("icons/goods.torvane", {6});
  EXPECT_TRUE(Load("icons/goods", "w5").texture);
  IconManager::inst().Clear();
  EXPECT_EQ(IconManager::inst().PoolSize(), 0u);
  // The failure names the picture and not the bundle, so the file was opened anew and holds w6
  // alone.
  EXPECT_EQ(Load("icons/goods", "w5").failure, "texture is null:w5");
  EXPECT_TRUE(Load("icons/goods", "w6").texture);
  EXPECT_TRUE(before.texture->Texture()) << "a loader that still shows it keeps its own";
}

}  // namespace
}  // namespace torvane::test

/*
 * Checks where models come from: bundles written into the unzip folder go first, and the models
 * shipped with the game stand in for what a bundle lacks or cannot give. A test writes a bundle,
 * asks PrefabManager or a GameObjectPool for a node, and tells its source by a part name planted
 * in the bundle's model. What was read stays cached, so a rewritten bundle shows once the cache is
 * cleared.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "core/download_mgr.h"
#include "engine/device.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/visuals.h"
#include "services/game_object_pool.h"
#include "services/prefab_manager.h"
#include "tests/support/test_main.h"

namespace torvane::test {
namespace {

// A bundle's model "lock" that a named part tells apart from the shipped one.
std::string LockBundle(std::string_view part) {
  // The part name goes into the markup unescaped, so it must hold no quote or angle bracket.
  // Find(part) on the built node then tells which text it was built from.
  return "<models><model name='lock'><box size='1'/><box name='" + std::string(part) +
         "' size='0.5' at='0 1 0'/></model></models>";
}

class Prefabs : public testing::Test {
 protected:
  // Must run before Install, since the resource folder torvane_res lies under the data folder.
  Prefabs() { engine::Device::SetDataFolder(TempDir()); }

  static void Install(std::string_view bundle, std::string_view text) {
    ASSERT_TRUE(WriteFileAtomic(DownloadMgr::UnzipDstPath() / bundle, text));
  }
};

TEST_F(Prefabs, ABundleWinsOverTheShippedModelAndIsReadOnceUntilTheNextScene) {
  Install("prefab/buildings.torvane", LockBundle("fromBundle"));
  const Ref<engine::Node> lock = PrefabManager::GetBuilding("lock");
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->name, "lock");
  EXPECT_TRUE(lock->Find("fromBundle"));
  // The directory is lower-cased, the model's name is not.
  EXPECT_TRUE(PrefabManager::GetPrefab("PREFAB/Buildings", "lock")->Find("fromBundle"));
  EXPECT_FALSE(PrefabManager::GetPrefab("Prefab/Buildings", "LOCK")->Find("fromBundle"));

  Install("prefab/buildings.torvane", LockBundle("newer"));
  EXPECT_TRUE(PrefabManager::GetBuilding("lock")->Find("fromBundle"));
  PrefabManager::ClearAllCachedPrefabFormAssetBundle();
  EXPECT_TRUE(PrefabManager::GetBuilding("lock")->Find("newer"));

  // What the bundle lacks comes from assets/.
  EXPECT_TRUE(PrefabManager::GetBuilding("land"));
  EXPECT_FALSE(PrefabManager::GetBuilding("no_such_model"));
  // The stand-in for a hero comes with the game, never from a bundle.
  EXPECT_TRUE(PrefabManager::HeroDefaultModel());
}

TEST_F(Prefabs, NoDirectoryFromOutsideLeadsOutOfTheResourceFolder) {
  // This file really exists one level above the resource folder, so a null result below means that
  // the path was refused, not that nothing was there.
  ASSERT_TRUE(WriteFileAtomic(TempDir() / "secret.torvane", LockBundle("secret")));
  ASSERT_TRUE(WriteFileAtomic(TempDir() / "torvane_res/x/secret.torvane", LockBundle("inside")));
  // Four ways to spell that file: a plain step up, steps hidden behind a valid name, the same with
  // backslashes, and an absolute path.
  for (const std::string& directory :
       {std::string("../secret"), std::string("x/../../secret"), std::string("x\\..\\..\\secret"),
        (TempDir() / "secret").string()}) {
    EXPECT_FALSE(PrefabManager::GetPrefab(directory, "lock")) << directory;
    EXPECT_FALSE(PrefabManager::CheckAbRes(directory)) << directory;
  }
  EXPECT_FALSE(PrefabManager::GetPrefab("prefab/buildings/../..", "common"));
  EXPECT_TRUE(PrefabManager::GetPrefab("x/secret", "lock")->Find("inside"));
  EXPECT_TRUE(PrefabManager::CheckAbRes("x/secret"));
  EXPECT_TRUE(PrefabManager::CheckAbRes(""));
  EXPECT_FALSE(PrefabManager::CheckAbRes("prefab/missing"));
}

// A bundle that reads but holds a model that cannot be built is an error of whoever made it.
TEST_F(Prefabs, ABundlesBrokenModelIsLoggedAndTheShippedModelStandsIn) {
  // Both texts are well-formed markup, so reading succeeds and the failure comes later, when the
  // lock is built: one holds an unknown element, the other asks for a ring of a billion boxes.
  for (const std::string& broken :
       {std::string("<models><model name='lock'><sphre/></model></models>"),
        std::string(
            "<models><model name='lock'><ring count='1e9'><box/></ring></model></models>")}) {
    Install("prefab/buildings.torvane", broken);
    PrefabManager::ClearAllCachedPrefabFormAssetBundle();
    const ExpectError error("The model lock of buildings.torvane");
    const Ref<engine::Node> lock = PrefabManager::GetBuilding("lock");
    ASSERT_TRUE(lock) << broken;
    EXPECT_FALSE(lock->Find("fromBundle")) << broken;
    // The bundle stays on disk after such a failure, unlike one that cannot be read.
    EXPECT_TRUE(PrefabManager::CheckAbRes("prefab/buildings")) << broken;
  }
}

// One that does not read at all was cut short or damaged on the disk: it goes, to be fetched again.
TEST_F(Prefabs, AnUnreadableBundleIsRemovedAndTheShippedModelStandsIn) {
  const std::string whole = LockBundle("fromBundle");
  // The explicit length 7 keeps the bytes after the embedded zero, where a plain C string would
  // end after four. The other cases are a text cut in half, a wrong root element and an empty
  // file.
  for (const std::string& damaged :
       {whole.substr(0, whole.size() / 2), std::string("PK\3\4\0\xff\xfe", 7),
        std::string("<bundle/>"), std::string()}) {
    Install("prefab/buildings.torvane", damaged);
    PrefabManager::ClearAllCachedPrefabFormAssetBundle();
    const Ref<engine::Node> lock = PrefabManager::GetBuilding("lock");
    ASSERT_TRUE(lock) << damaged;
    EXPECT_FALSE(lock->Find("fromBundle")) << damaged;
    EXPECT_FALSE(PrefabManager::CheckAbRes("prefab/buildings")) << damaged;
  }
}

TEST_F(Prefabs, APoolPrefersTheBundleAndKeepsNoMoreThanItsSize) {
  Install("prefab/buildings.torvane", LockBundle("fromBundle"));
  GameObjectPool bundled(1, "prefab/buildings/land", "Prefab/Buildings", "lock");
  engine::Node& first = bundled.New();
  EXPECT_TRUE(bundled.UseBundlePrefab());
  EXPECT_TRUE(first.Find("fromBundle"));
  engine::Node& second = bundled.New();
  // With a size of 1 the first return fills the pool, so the second node is destroyed instead of
  // kept, and the next New hands out the first again.
  bundled.Return(first);
  EXPECT_FALSE(first.IsActiveSelf());
  bundled.Return(second);
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(&bundled.New(), &first);

  GameObjectPool fallback(1, "prefab/buildings/land", "Prefab/Buildings", "missing");
  EXPECT_EQ(fallback.New().name, "land");
  EXPECT_FALSE(fallback.UseBundlePrefab());

  GameObjectPool empty(1, "", "", "");
  EXPECT_TRUE(empty.IsNoPrefab());
  EXPECT_TRUE(empty.New().Children().empty());
}

TEST_F(Prefabs, APoolTakesItsPackagedModelFirstAndAReusedNodeLeavesTheBundleFlag) {
  Install("prefab/buildings.torvane", LockBundle("fromBundle"));
  GameObjectPool packaged(2, "prefab/buildings/land", /*initImmediately=*/true);
  EXPECT_FALSE(packaged.IsNoPrefab());
  EXPECT_EQ(packaged.New().name, "land");
  EXPECT_FALSE(packaged.UseBundlePrefab());

  GameObjectPool bundled(2, "", "Prefab/Buildings", "lock", /*initImmediately=*/true);
  // Loaded at once: a bundle that changes later is not seen.
  Install("prefab/buildings.torvane", LockBundle("newer"));
  // With the cache gone too, fromBundle below can come from nothing but the copy that the pool
  // loaded in its constructor.
  PrefabManager::ClearAllCachedPrefabFormAssetBundle();
  engine::Node& first = bundled.New();
  EXPECT_TRUE(first.Find("fromBundle"));
  EXPECT_TRUE(bundled.UseBundlePrefab());
  bundled.Return(first);
  // A pool of packaged models makes a node between the return and the reuse, so a bundle flag
  // shared among pools would turn false here.
  GameObjectPool plain(2, "prefab/buildings/land");
  plain.New();
  EXPECT_EQ(&bundled.New(), &first);
  EXPECT_TRUE(bundled.UseBundlePrefab());
}

TEST_F(Prefabs, EveryCopyOfABundlesLitModelBringsItsLightmaps) {
  Install("prefab/buildings.torvane", R"(<models><model name='lit'>
      <box name='keep' size='1'/>
      <lightmaps images='glow'><renderer part='keep' index='0'/></lightmaps>
    </model></models>)");
  auto& lightmaps = engine::Scenes::ActiveAtmosphere().lightmaps;
  // The list belongs to the active scene; entries left in it would shift the indexes checked
  // below.
  lightmaps.clear();
  GameObjectPool pool(2, "", "Prefab/Buildings", "lit");
  engine::Node& first = pool.New();
  const Ref<engine::Node> second = PrefabManager::GetBuilding("lit");
  ASSERT_EQ(lightmaps.size(), 2u);
  EXPECT_EQ(first.Find("keep")->GetComponent<engine::MeshVisual>()->lightmapIndex, 0);
  // The bundle says index 0 for its own images; the second copy's entry lands behind the first
  // one's, so 0 becomes 1.
  EXPECT_EQ(second->Find("keep")->GetComponent<engine::MeshVisual>()->lightmapIndex, 1);
  // A reused copy keeps what it was given.
  pool.Return(first);
  EXPECT_EQ(pool.New().Find("keep")->GetComponent<engine::MeshVisual>()->lightmapIndex, 0);
  EXPECT_EQ(lightmaps.size(), 2u);
}

}  // namespace
}  // namespace torvane::test

/*
 * Packs pictures into a TextureBundle's bytes and reads them back, whole, damaged and from a file.
 * The Lightmaps tests then build copies of an XML model, each of which appends its lightmaps to
 * the active scene's list and shifts its meshes' indices to match. The last test reads the light a
 * mesh gets from such a list through its index, scale and offset.
 */
#include "base/files.h"
#include "engine/lightmaps.h"
#include "engine/models.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/texture_bundle.h"
#include "engine/visuals.h"
#include "tests/engine/fixture.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

// Gives the encoded bytes of a picture in one colour. Each call writes over the same file, so the
// bytes are read back before it returns. The check is an EXPECT because an ASSERT cannot stand in
// a function that returns a value.
std::string Png(int width, int height, Color color) {
  const Path file = test::TempDir() / "picture.png";
  EXPECT_TRUE(Bitmap(width, height, color).SavePng(file));
  return ReadFile(file).value();
}

TEST(TextureBundle, KeepsEachPictureByItsName) {
  const std::string bytes = TextureBundle::Pack(
      {{"speed_1h", Png(4, 2, Color::Red())}, {"gem", Png(3, 3, Color::Green())}});
  const TextureBundle bundle = TextureBundle::FromBytes(bytes, "goods.torvane");
  // The names come back sorted, not in the order they were packed.
  EXPECT_EQ(bundle.Names(), (std::vector<std::string>{"gem", "speed_1h"}));
  const Texture speed = bundle.LoadTexture("speed_1h");
  EXPECT_EQ(speed.Size(), Vector2(4, 2));
  EXPECT_EQ(speed.Source()->At(3, 1), Pixel::From(Color::Red()));
  EXPECT_FALSE(bundle.LoadTexture("Speed_1h"));
  EXPECT_FALSE(bundle.LoadTexture("none"));

  ASSERT_TRUE(WriteFileAtomic(test::TempDir() / "goods.torvane", bytes));
  EXPECT_TRUE(TextureBundle::LoadFromFile(test::TempDir() / "goods.torvane")->Contains("gem"));
  EXPECT_FALSE(TextureBundle::LoadFromFile(test::TempDir() / "missing.torvane"));
}

TEST(TextureBundle, ADamagedOneIsRefused) {
  const std::string good = TextureBundle::Pack({{"a", Png(1, 1, Color::Red())}});
  std::string twice = TextureBundle::Pack({{"a", "x"}, {"b", "y"}});
  // Pack refuses a name given twice, so the second name is changed in the finished bytes. The
  // contents are x and y to leave the name as the only 'b' to find.
  twice[twice.find('b')] = 'a';
  // Each entry pairs bytes with a piece of the message they must cause. The one with zeros inside
  // states its length of 15, since a plain literal would end at the first zero.
  const std::pair<std::string, std::string> kDamaged[] = {
      {"", "ends too early"},
      {"<models/>", "no texture bundle"},
      {"TVTB\x02", "format is not known"},
      {good.substr(0, good.size() - 1), "ends too early"},
      {std::string("TVTB\x01\x01\0\0\0\0\0\0\0\0\0", 15), "has no name"},
      {twice, "the picture 'a' is there twice"},
  };
  for (const auto& [bytes, problem] : kDamaged) {
    try {
      TextureBundle::FromBytes(bytes, "x.torvane");
      ADD_FAILURE() << problem;
    } catch (const AssetError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(problem));
    }
  }
  EXPECT_THROW(TextureBundle::Pack({{"a", "x"}, {"a", "y"}}), std::invalid_argument);

  // FromBytes does not look into the pictures; the bad one comes to light only when it is loaded.
  // ExpectError has to be in place before that.
  const TextureBundle notPng = TextureBundle::FromBytes(TextureBundle::Pack({{"a", "x"}}), "x");
  const test::ExpectError error("The picture a of x is no PNG");
  EXPECT_FALSE(notPng.LoadTexture("a"));
}

// The model's four renderer entries cover a named part, the model's own node, a part without a
// mesh and a part that does not exist. The last two must not stop the model from being built.
struct Lightmaps : AssetTest {
  Lightmaps() {
    Resources::AddText("models/lit.xml", R"(<models><model name='lit'>
        <box size='1'/>
        <box name='keep' size='1' at='0 1 0'/>
        <group name='empty'/>
        <lightmaps images='glow dot'>
          <renderer part='keep' index='1' scale-offset='0.5 0.5 0.5 0'/>
          <renderer index='0'/>
          <renderer part='empty' index='0'/>
          <renderer part='gone' index='1'/>
        </lightmaps>
      </model></models>)");
    Scenes::SetUp("Empty", {RunOwner(), [] {}});
    Scenes::Load("Empty");
    loop.Step();
  }
};

TEST_F(Lightmaps, EachCopyAppendsTheModelsLightmapsAndPointsItsMeshesAtThem) {
  auto& lightmaps = Scenes::ActiveAtmosphere().lightmaps;
  lightmaps = {{LoadTexture("ring")}, {LoadTexture("spark")}};
  // Two lightmaps are there already, so the model's 0 and 1 become 2 and 3. The second copy finds
  // four and appends its own pair, which puts its part at 4 + 1 = 5 and leaves the first copy's
  // indices alone.
  const Ref<Node> first = Instantiate("lit");
  ASSERT_EQ(lightmaps.size(), 4u);
  EXPECT_EQ(lightmaps[2].lightmapColor, LoadTexture("glow"));
  EXPECT_EQ(lightmaps[3].lightmapColor, LoadTexture("dot"));
  const Ref<MeshVisual> keep = first->Find("keep")->GetComponent<MeshVisual>();
  EXPECT_EQ(keep->lightmapIndex, 3);
  EXPECT_EQ(keep->lightmapScaleOffset, Vector4(0.5, 0.5, 0.5, 0));
  EXPECT_EQ(first->GetComponent<MeshVisual>()->lightmapIndex, 2);
  EXPECT_EQ(first->GetComponent<PrefabLightmapData>()->m_RendererInfo.size(), 4u);

  const Ref<Node> second = Instantiate("lit");
  EXPECT_EQ(lightmaps.size(), 6u);
  EXPECT_EQ(second->Find("keep")->GetComponent<MeshVisual>()->lightmapIndex, 5);
  EXPECT_EQ(keep->lightmapIndex, 3);

  Scenes::Load("Empty");
  loop.Step();
  // The list is asked for anew, so that it is the one of the scene now active.
  EXPECT_TRUE(Scenes::ActiveAtmosphere().lightmaps.empty());
}

TEST_F(Lightmaps, AMeshTakesTheAverageLightOfItsPart) {
  Bitmap picture(4, 2, Color::White());
  // The two left columns are black and the two right ones white, so the whole averages 0.5. Scale
  // 0.5 with offset 0.5 takes the right half, which gives 1, and scale 0.25 at offset 0 takes the
  // first column, which gives 0.
  for (int y = 0; y < 2; ++y) picture.At(0, y) = picture.At(1, y) = Pixel::From(Color::Black());
  Scenes::ActiveAtmosphere().lightmaps = {{Texture(std::move(picture))}};
  MeshVisual& mesh = CreateNode("m").AddComponent<MeshVisual>(nullptr);
  EXPECT_EQ(mesh.BakedLight(), Color::White());
  mesh.lightmapIndex = 0;
  const auto near = [](Color color, float value) {
    return std::abs(color.r - value) < 0.01 && std::abs(color.b - value) < 0.01;
  };
  EXPECT_TRUE(near(mesh.BakedLight(), 0.5f));
  mesh.lightmapScaleOffset = {0.5, 1, 0.5, 0};
  EXPECT_TRUE(near(mesh.BakedLight(), 1));
  mesh.lightmapScaleOffset = {0.25, 1, 0, 0};
  EXPECT_TRUE(near(mesh.BakedLight(), 0));
  // A part far outside the picture takes its edge.
  mesh.lightmapScaleOffset = {1, 1, 1e15f, 0};
  EXPECT_TRUE(near(mesh.BakedLight(), 1));
  // This part runs from -1e15 to 1e15, so half of it takes the black left edge and half the white
  // right one. Such a width is beyond an int and beyond a walk from pixel to pixel.
  mesh.lightmapScaleOffset = {2e15f, 1, -1e15f, 0};
  EXPECT_TRUE(near(mesh.BakedLight(), 0.5f));
  mesh.lightmapIndex = 1;
  EXPECT_EQ(mesh.BakedLight(), Color::White());

  // The model has one image, so 0 is its only valid index; with 1 the whole model fails to build.
  const test::ExpectError error("no such lightmap");
  Resources::AddText("models/wrong.xml",
                     "<models><model name='wrong'><lightmaps images='glow'><renderer "
                     "index='1'/></lightmaps></model></models>");
  EXPECT_FALSE(Instantiate("wrong"));
}

}  // namespace
}  // namespace torvane::engine

/*
 * Checks that model XML becomes nodes with the right bounds, volumes, tags and errors, and that
 * line materials and particles follow their definitions. Inline cases go through Build, which
 * starts a new run, registers one XML text and instantiates the model in it. Other tests ask for
 * models by path, partly while a scene is up. Mistakes are expected as a logged error together
 * with a null node.
 */
#include "engine/draw/draw_list.h"
#include "engine/model/shapes.h"
#include "engine/models.h"
#include "engine/scene.h"
#include "engine/visuals.h"
#include "tests/engine/fixture.h"
#include "tests/engine/matchers.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

using ModelTest = AssetTest;

Ref<Node> Build(const std::string& content) {
  EndRun();
  Resources::AddText("models/inline.xml",
                     "<models><model name='m' n='3'>\n" + content + "</model></models>");
  return Instantiate("m");
}

// A malformed one logs an error, which fails the test.
TEST(ShippedAssets, EveryModelAndSceneBuilds) {
  ASSERT_FALSE(ModelNames().empty());
  for (const std::string& name : ModelNames()) EXPECT_TRUE(Instantiate(name)) << name;
  for (const std::filesystem::path file : Resources::List("scenes", ".xml")) {
    Scenes::Load(file.stem().string());
    Inst<Loop>().Step();
    EXPECT_EQ(Scenes::ActiveName(), file.stem());
  }
}

TEST_F(ModelTest, ThePathChoosesTheVariant) {
  // The second path differs in case too, which must not matter.
  const Ref<Node> small = Instantiate("test/hut_lv1"), large = Instantiate("Test/Hut_lv3");
  EXPECT_EQ(small->name, "hut_lv1");
  EXPECT_EQ(small->tag, "Hut");
  EXPECT_FALSE(small->Find("annex"));
  EXPECT_THAT(large->Find("annex")->Position(), IsAt(2.6, 0, 0.5));
  EXPECT_GT(large->Collider().value().size.y, small->Collider().value().size.y);
  EXPECT_FALSE(Instantiate("test/hut_lvX"));
  EXPECT_FALSE(Instantiate("../test/nothing"));
}

// Two scenes may draw one path at different sizes: a rule of one scene holds only while it is up.
TEST_F(ModelTest, ARuleOfOneSceneHoldsOnlyInThatScene) {
  Resources::AddText("models/scoped.xml",
                     "<models>"
                     "<model name='beast' match='test/beasts/{id}' id='1' tag='Anywhere'/>"
                     "<model name='village-beast' match='test/beasts/{id}' id='1' "
                     "scene='TestVillage' tag='Village'/>"
                     "</models>");
  // The scene is not up yet, so its rule must not apply although it is declared.
  EXPECT_EQ(Instantiate("test/beasts/7")->tag, "Anywhere");
  Scenes::Load("TestVillage");
  loop.Step();
  ASSERT_EQ(Scenes::ActiveName(), "TestVillage");
  EXPECT_EQ(Instantiate("test/beasts/7")->tag, "Village");
  EXPECT_EQ(Instantiate("test/beasts/8")->tag, "Village") << "as specific, the scene's holds first";
  EXPECT_EQ(Instantiate("beast")->tag, "Anywhere");
}

// Worked by hand with n = 3: the first box is 2 by 5 by 4, and the quarter turn swaps width and
// depth, so at x = 1 it spans -1 to 3. The row centres its boxes at -2, 0 and 2 with heights 1, 2
// and 3. In the let case h is max(3,7) = 7.
TEST(Model, PlacesRepeatsAndExpressions) {
  const struct {
    std::string content;
    Vector3 low, high;
  } kCases[] = {
      {"<box size='2 n*2-1 4' at='1 0 0' rotate='90'/>", {-1, 0, -1}, {3, 5, 1}},
      {"<row count='n' step='2 0 0'><box size='1 i+1'/></row>", {-2.5, 0, -0.5}, {2.5, 3, 0.5}},
      {"<grid count='2 3' step='4'><plane size='2'/></grid>", {-3, 0, -5}, {3, 0, 5}},
      {"<ring count='2' radius='5' arc='90'><sphere size='2' sides='64'/></ring>",
       {-1, -1, -1},
       {6, 1, 6}},
      {"<let h='n>2 and not n==4 ? max(n,7) : 1'/><mirror><box size='2 h' at='3 0 0'/></mirror>",
       {-4, 0, -1},
       {4, 7, 1}},
      {"<flat><plane size='2 4'/></flat>", {-1, -2, 0}, {1, 2, 0}},
      {"<beam from='0 1 0' until='3 1 4' width='0.001'/>", {0, 1, 0}, {3, 1, 4}},
      {"<mirror><box name='b' at='2 0 0' rotate='90' size='1 1 3'/></mirror>",
       {-3.5, 0, -0.5},
       {3.5, 1, 0.5}},
  };
  for (const auto& [content, low, high] : kCases) {
    const Box bounds = BoundsOf(*Build(content)).value();
    EXPECT_THAT(bounds.Min(), IsAt(low.x, low.y, low.z)) << content;
    EXPECT_THAT(bounds.Max(), IsAt(high.x, high.y, high.z)) << content;
  }
}

// The volume comes out right only if the surface is closed and every face looks outwards.
TEST(Model, SolidsAreClosedAndFaceOutwards) {
  // Sizes are full widths, so a round solid of size 2 has radius 1. The extruded outline is a 3 by
  // 2 rectangle with a 1 by 1 notch: area 5, times height 2, is 10.
  const std::pair<std::string, float> kVolumes[] = {
      {"<box size='1 2 3'/>", 6},
      {"<pyramid size='3'/>", 9},
      {"<wedge size='2'/>", 4},
      {"<roof size='2'/>", 4},
      {"<cylinder size='2 1' sides='64'/>", kPi},
      {"<cone size='2 3' sides='64'/>", kPi},
      {"<sphere size='2' sides='64'/>", kPi * 4 / 3},
      {"<dome size='2 1' sides='64'/>", kPi * 2 / 3},
      {"<extrude points='0 0, 0 2, 1 2, 1 1, 2 1, 2 2, 3 2, 3 0' height='2'/>", 10},
  };
  const Palette palette;
  Random random(0);
  for (const auto& [xml, expected] : kVolumes) {
    float volume = 0;
    for (const Face& face : MakeShape(ParseXml(xml, ""), Scope(palette, random), {}).faces) {
      // The shift moves the solid off the origin: a face in a plane through the origin adds zero,
      // so a missing bottom at y = 0 would otherwise go unnoticed. A closed surface gives the same
      // volume wherever it stands.
      const auto at = [&](size_t i) { return face[i].position + Vector3(1, 2, 3); };
      // Each triangle of the fan forms a tetrahedron with the origin, whose signed volume is a
      // sixth of the triple product. Faces turned inwards subtract.
      for (size_t i = 2; i < face.size(); ++i)
        volume += glm::dot(at(0), glm::cross(at(i - 1), at(i))) / 6;
    }
    EXPECT_NEAR(volume, expected, 0.03f) << xml;
  }
}

TEST(Model, AMistakeIsReportedWithItsFileAndLine) {
  const std::pair<std::string, std::string> kMistakes[] = {
      {"<box color='stoen'/>", "unknown colour 'stoen'"},
      {"<box szie='1'/>", "<box> has no 'szie'"},
      {"<box size='2*(n'/>", "cannot read '2*(n'"},
      {"<box size='m'/>", "'m' is not a number"},
      {"<bx/>", "unknown element <bx>"},
      {"<use model='tower' hh='1'/>", "the model 'tower' has no 'hh'"},
      {"<animate with='nobody'/>", "no animator or skeleton 'nobody'"},
      {"<row count='1e9'><box/></row>", "the model is too large"},
      {"<group><use model='m'/></group>", "models are nested too deeply"},
  };
  for (const auto& [content, problem] : kMistakes) {
    // The nesting error is expected without a file and line. The guard must stand before Build
    // runs, as the error is logged there.
    const test::ExpectError error(problem.ends_with("deeply") ? problem
                                                              : "models/inline.xml:2: " + problem);
    EXPECT_FALSE(Build(content)) << content;
  }
}

TEST(Material, GivesALineItsLookByName) {
  Line& line = CreateNode("march").AddComponent<Line>();
  ASSERT_TRUE(line.SetMaterial("Materials/fp_red"));
  EXPECT_EQ(line.texture, LoadTexture("arrow"));
  EXPECT_EQ(line.tileLength, 2);
  EXPECT_GT(line.color.r, line.color.g);
  {
    const test::ExpectError error("There is no material 'Materials/none'");
    EXPECT_FALSE(line.SetMaterial("Materials/none"));
  }
  // The failed call leaves the earlier look as it was.
  EXPECT_EQ(line.tileLength, 2);
}

TEST(Particles, PlayStopAndReplay) {
  const Ref<Node> node = Build("<particles count='10' life='1'/>");
  // Counts sprites in the air layer, at six vertices for the two triangles of each.
  const auto alive = [&] {
    DrawList list;
    list.Begin(View::Flat(Affine::Translation({50, 50}), {100, 100}), {});
    list.Add(*node);
    return list.sprites[static_cast<int>(DrawList::Layer::Air)].vertices.size() / 6;
  };
  EXPECT_EQ(alive(), 10u);
  StopParticles(*node);
  // Births lie a tenth of a second apart, 1 s / 10. None follow the stop, so 0.55 s leaves the
  // five that had 0.6 s or more to live.
  Inst<Loop>().Step(0.55f);
  EXPECT_EQ(alive(), 5u);
  Inst<Loop>().Step(0.5f);
  EXPECT_FALSE(alive() > 0 || node->GetComponentInChildren<Particles>()->IsPlaying());
  PlayParticles(*node);
  // A replay starts empty, not filled up as at first: births at 0, 0.1 and 0.2 s make three.
  Inst<Loop>().Step(0.25f);
  EXPECT_EQ(alive(), 3u);
}

}  // namespace
}  // namespace torvane::engine

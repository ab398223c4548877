/*
 * Checks the way from theme markup to pixels: styles, colours, skins and icon rules are read into
 * a Theme, then looked up and drawn. PixelsOf and ShownPixels fetch what was painted, so pictures
 * are compared by their look and not by their names. Most additions go into the shared Theme,
 * where FindPicture finds its rules, while the faulty ones each get a Theme of their own.
 */
#include <gmock/gmock.h>

#include "base/registry.h"
#include "engine/draw/canvas.h"
#include "engine/resources.h"
#include "tests/support/test_main.h"
#include "toolkit/paint/pictures.h"
#include "toolkit/paint/raster_cache.h"
#include "toolkit/paint/theme.h"

namespace torvane::toolkit {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Pair;

// Empty when the picture has no texture, which EveryRuleDrawsSomething counts as a failure. The
// pixels are copied out because the texture is a local.
std::vector<engine::Pixel> PixelsOf(std::string_view path) {
  const engine::Texture texture = FindPicture(path).TextureFor(Canvas(), {24, 24});
  if (!texture) return {};
  const auto pixels = texture.Source()->Pixels();
  return {pixels.begin(), pixels.end()};
}

TEST(Theme, StylesExtendEachOtherInAnyOrder) {
  auto& theme = Inst<Theme>();
  // t-b comes before the style it extends. Its own gap of 2 wins over the inherited 1, and pad
  // comes from t-a.
  theme.Add("<t><style name='t-b' extends='t-a' gap='2'/><style name='t-a' gap='1' pad='3'/></t>",
            "");
  EXPECT_THAT(*theme.FindStyle("t-b"), testing::ElementsAre(Pair("gap", "2"), Pair("pad", "3")));
}

TEST(Theme, MistakesNameTheirFileAndLine) {
  for (const std::string mistake :
       {"<skin name='x'><box fill='nope'/></skin>", "<skin name='x'><box raduis='1'/></skin>",
        "<shape name='x'><path d='M1'/></shape>", "<shape name='x'><use name='x'/></shape>",
        "<style name='x' extends='x'/>", "<color name='gold' value='#fff'/>", "<skin name=>"}) {
    EXPECT_THAT([&] { Theme().Add("<theme>\n" + mistake + "</theme>", "mine.xml"); },
                testing::ThrowsMessage<std::exception>(HasSubstr("mine.xml:2")))
        << mistake;
  }
}

TEST(Theme, ColoursTakeChangesAndKnowTheirSurface) {
  const auto& theme = Inst<Theme>();
  // The part after the minus darkens by 50 percent and the part after the slash sets the opacity
  // to 25.
  EXPECT_EQ(theme.FindInk("white-50/25")->onDark, (Color{0.5f, 0.5f, 0.5f, 0.25f}));
  EXPECT_GT(theme.FindInk("text")->onDark.r, theme.FindInk("text")->onLight.r);
  // A change without an amount is no colour at all.
  EXPECT_FALSE(theme.FindInk("gold-"));
  // The green of 0x5f is about 0.37, too dim on a dark surface, so it is raised there and left as
  // it is on a light one.
  EXPECT_GT(Legible(Color::Rgb(0x005fff), Surface::Dark).g, 0.45f);
  EXPECT_EQ(Legible(Color::Rgb(0x005fff), Surface::Light), Color::Rgb(0x005fff));
}

TEST(Skin, OneTextureServesEveryWidthAndSurvivesAScaleTween) {
  const Skin skin = Inst<Theme>().FindSkin("button:green");
  for (float scale = 0.9f; scale < 1.1f; scale += 0.02f) {
    Canvas canvas({1280, 720});
    canvas.Scale({scale, scale});
    skin.Draw(canvas, {0, 0, 300 * scale, 56});
    EXPECT_FALSE(canvas.Vertices().empty());
  }
  // Both the scale and the width change on each turn. A raster for each of them would mean
  // painting anew on every frame of a tween.
  EXPECT_EQ(Inst<RasterCache>().RasterCount(), 1);
}

// What a skin puts on screen, mirrored back when the canvas turns it over.
std::vector<engine::Pixel> ShownPixels(const Skin& skin, bool mirrored) {
  Canvas canvas({1280, 720});
  skin.Draw(canvas, {0, 0, 40, 40}, {.selected = true, .mirrored = mirrored});
  if (canvas.Batches().empty()) return {};
  const auto& bitmap = *canvas.Batches().front().texture.Source();
  std::vector<engine::Pixel> pixels(bitmap.Pixels().begin(), bitmap.Pixels().end());
  // The bitmap is what the canvas turns over, so reversing its rows gives the look on screen. An
  // arrow painted the usual way comes out turned, and a tick painted the other way round comes out
  // as itself.
  if (mirrored) {
    for (auto row = pixels.begin(); row != pixels.end(); row += bitmap.Width()) {
      std::reverse(row, row + bitmap.Width());
    }
  }
  return pixels;
}

// Gives the largest difference in one channel of one pixel. Nothing drawn, or another size, counts
// as 255, so a missing tick cannot pass for an equal one.
int LargestDifference(const std::vector<engine::Pixel>& a, const std::vector<engine::Pixel>& b) {
  if (a.empty() || a.size() != b.size()) return 255;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (const auto channel :
         {&engine::Pixel::r, &engine::Pixel::g, &engine::Pixel::b, &engine::Pixel::a}) {
      largest = std::max(largest, std::abs(a[i].*channel - b[i].*channel));
    }
  }
  return largest;
}

TEST(Skin, AMirroredLayoutTurnsArrowsOverButNotTicks) {
  auto& theme = Inst<Theme>();
  // No surface and no slice, so that the glyph alone decides the comparison.
  theme.Add(R"(<t><skin name="kit-tick" surface="none" slice="none"><use name="check"/></skin>
                  <skin name="kit-arrow" surface="none" slice="none"><use name="right"/></skin></t>)",
            "");
  const Skin tick = theme.FindSkin("kit-tick"), arrow = theme.FindSkin("kit-arrow");
  // Painted the other way round, its edges may differ by a shade.
  EXPECT_LE(LargestDifference(ShownPixels(tick, true), ShownPixels(tick, false)), 16);
  EXPECT_GT(LargestDifference(ShownPixels(arrow, true), ShownPixels(arrow, false)), 128);
  // The check box itself still moves to the other end.
  const Skin check = theme.FindSkin("check");
  EXPECT_GT(LargestDifference(ShownPixels(check, true), ShownPixels(check, false)), 128);
}

TEST(Pictures, AFileBeatsARuleWhichBeatsAGuess) {
  ASSERT_TRUE(engine::Bitmap(3, 5, Color::Red()).SavePng(test::TempDir() / "kit_b.png"));
  engine::Resources::AddRoot(test::TempDir());
  Inst<Theme>().Add(R"(<icons><icon path="kit_wood*" glyph="star lock"/>
                               <icon path="kit_*" glyph="plus"/></icons>)",
                    "");
  // kit_b fits the rule for kit_* as well, but the size of 3 by 5 shows that the file was taken.
  EXPECT_EQ(FindPicture("AB://kit_b").NaturalSize(), Vector2(3, 5));
  EXPECT_EQ(PixelsOf("AB://KIT_a"), PixelsOf("plus"));
  // The number at the end picks among the rule's glyphs: 2 takes the second, lock.
  EXPECT_EQ(PixelsOf("kit_wood2"), PixelsOf("lock"));
  // No file or rule fits, so the word Wood inside the name decides.
  EXPECT_EQ(PixelsOf("nowhere/bigWoodPile"), PixelsOf("🪵"));
  EXPECT_FALSE(FindPicture("../qq/zz"));
}

TEST(Pictures, EveryRuleDrawsSomething) {
  for (const XmlElement& rule : Inst<Theme>().IconRules()) {
    for (std::string path : rule.Words(rule.name == "word" ? "is" : "path")) {
      // Read before the star is replaced, since afterwards nothing shows that the path had one.
      const bool varies = path.ends_with('*');
      std::ranges::replace(path, '*', '_');
      // A path with a star stands for many names, so numbers 1 to 12 are put at its end to reach
      // the different glyphs its rule may list.
      for (int variant = 1; variant <= (varies ? 12 : 1); ++variant) {
        EXPECT_THAT(PixelsOf(varies ? path + std::to_string(variant) : path),
                    Contains(testing::Ne(engine::Pixel{})))
            << *rule.file << ":" << rule.line;
      }
    }
  }
}

}  // namespace
}  // namespace torvane::toolkit

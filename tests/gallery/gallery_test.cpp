/*
 * Runs the gallery over small faulty components and over the sampler, and checks which problems it
 * reports and which pictures it writes. The faulty components are partly classes bound here and
 * partly XML added as a resource, and some of the faults lie in the two not matching. A last test
 * holds the theme's styles against their documentation.
 */
#include "tools/gallery/gallery.h"

#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/xml.h"
#include "tests/support/test_main.h"
#include "toolkit/toolkit.h"

namespace torvane::gallery {
namespace {

using testing::HasSubstr;

struct UIUnbound : toolkit::Component {
  static constexpr toolkit::Item kItem{"faulty", "Unbound"};
  using Component::Component;

  // The XML component of this name has no such child, which is the fault to be found.
  toolkit::Text& missing = Child("missing");
};

// Bound below, but no component in the XML carries its name.
struct UIHomeless : toolkit::Component {
  static constexpr toolkit::Item kItem{"faulty", "Homeless"};
  using Component::Component;
};

TEST(Gallery, FindsEachKindOfFault) {
  toolkit::Bind<UIUnbound>();
  toolkit::Bind<UIHomeless>();
  engine::Resources::AddText("ui/faulty/a.xml", R"(<ui>
    <component name="Unbound"/>
    <component name="Tight" size="50">
      <controller name="state" pages="a b"/>
      <graph name="wide" size="80 10" at="0 0" show="state:b"/>
      <graph name="meant" size="80 10" at="0 0" overhang="true"/>
      <panel size="20" clip="true"><graph name="clipped" size="80 10" at="0 0"/></panel>
      <button name="ghost"/>
    </component>
  </ui>)");
  // The graph "wide" is 80 wide in a component of 50, so it sticks out by 30, on page b where it
  // is shown. The list must match in full, so "meant", marked as overhanging, and "clipped",
  // inside a clipping panel, have to go unreported.
  EXPECT_THAT(gallery::Run({.only = "faulty"}).problems,
              testing::UnorderedElementsAre(HasSubstr("faulty/Homeless"), HasSubstr("missing"),
                                            HasSubstr("ghost has no size"),
                                            HasSubstr("wide sticks out by 30 (on page state-b)")));
}

TEST(Gallery, DrawsTheSamplersPagesInEitherDirection) {
  for (const bool mirrored : {false, true}) {
    // Each direction gets its own folder, so the pictures of one run cannot pass for the other's.
    const std::filesystem::path out = test::TempDir() / (mirrored ? "ar" : "en");
    EXPECT_THAT(gallery::Run({.out = out, .only = "sampler", .mirrored = mirrored}).problems,
                testing::IsEmpty());
    for (const char* page : {"RichText", "Lists", "Texts", "Controls"}) {
      EXPECT_TRUE(std::filesystem::exists(out / "sampler" / (std::string(page) + ".png"))) << page;
    }
  }
}

TEST(Gallery, EverySharedStyleIsDocumented) {
  const std::string page = ReadFile(engine::Resources::Root() / "../docs/theme.md").value();
  for (const auto& element : engine::LoadXml("ui/theme.xml").children) {
    if (element.name != "style") continue;
    EXPECT_TRUE(page.find("`" + element.Text("name") + "`") != page.npos) << element.Text("name");
  }
}

}  // namespace
}  // namespace torvane::gallery

/*
 * Checks how flocking values are read from XML and written back. Text is registered as a resource,
 * parsed into a tree by the XmlReadWrite singleton and then copied into a FlockingValues, while
 * saving runs the other way into the device's data folder.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/device.h"
#include "engine/resources.h"
#include "engine/xml.h"
#include "tests/support/test_main.h"
#include "war/flocking/parameters.h"

namespace torvane::war::flocking {
namespace {

// Registers the text in lower case but reads it as "Test.XML", so each parse also depends on
// ResourceName dropping the ending and the case. Each call reuses the one resource name.
XmlParsedInformation Parse(const std::string& text) {
  engine::Resources::AddText("Datas/Flocking/test.xml", text);
  return XmlReadWrite::getInstance().readXmlDocument("Test.XML");
}

TEST(FlockingParameters, FileNamesLoseTheirEndingAndTheirCase) {
  EXPECT_EQ(XmlReadWrite::ResourceName("dataStorage.xml"), "datastorage");
  EXPECT_EQ(XmlReadWrite::ResourceName("Params.XML"), "params");
  EXPECT_EQ(XmlReadWrite::ResourceName("a.xml.xml"), "a");
  EXPECT_EQ(XmlReadWrite::ResourceName("default"), "default");
}

TEST(FlockingParameters, TheLaterRuleOfANameHoldsAndAnUnknownNameIsPassedOver) {
  const auto tree = Parse(
      R"(<dataStorage><flockingRules>)"
      R"(<flockingRule name="Cohesion" minDist="1" maxDist="2" scalar="3" type="flockingRule"/>)"
      R"(<flockingRule name="alignment" minDist="9" maxDist="9" scalar="9" type="flockingRule"/>)"
      R"(<flockingRule name="Cohesion" minDist=" 7 " maxDist="8" scalar="-2" type="flockingRule"/>)"
      R"(</flockingRules><group><speed value="12"/></group><speed value="3"/></dataStorage>)");
  FlockingValues values;
  extractXmlValues(tree, values, "flock");
  // The speed of 12 lies deeper in the tree but comes earlier in the document than the 3, and
  // document order decides.
  EXPECT_EQ(values.speed, 12) << "the first speed in pre-order";
  // The second Cohesion replaces all three values of the first, and the blanks around the 7 are
  // ignored.
  EXPECT_EQ(values.cohesionMinDist, 7);
  EXPECT_EQ(values.cohesionMaxDist, 8);
  EXPECT_EQ(values.cohesionScale, -2);
  // Rule names are matched with their case, so "alignment" does not fill the Alignment values and
  // they keep their 0.
  EXPECT_EQ(values.alignmentMinDist, 0);
}

TEST(FlockingParameters, AValueThatIsNoWholeNumberStopsTheReading) {
  // 4294967303 is 2^32 + 7, which would become 7 if it were cut to 32 bits; it has to be refused
  // instead.
  for (const char* bad : {"7.5", "", "4294967303"}) {
    const auto tree = Parse(
        std::string(R"(<dataStorage><speed value="4"/><flockingRule name="Alignment" minDist=")") +
        bad + R"(" maxDist="2" scalar="3"/></dataStorage>)");
    FlockingValues values;
    EXPECT_THROW(extractXmlValues(tree, values, "flock"), std::invalid_argument) << bad;
    // Reading writes straight into the values without undoing anything on failure, so a caller
    // that catches the exception holds a partly filled set.
    EXPECT_EQ(values.speed, 4) << "what was read before stays";
  }
}

TEST(FlockingParameters, SavingWritesTheValuesCompactlyAndReadsBackTheSame) {
  const std::filesystem::path& folder = test::TempDir();
  // The folder must be set before saving, since the file is looked for there; the saver adds
  // ".xml" to the name it is given.
  engine::Device::SetDataFolder(folder);
  FlockingValues values{.speed = 9,
                        .alignmentMinDist = 1,
                        .alignmentMaxDist = 2,
                        .alignmentScale = 3,
                        .separationScale = 5};
  XmlReadWrite::getInstance().saveXmlInfo(SaveDocument(values), "dataStorage");
  std::ifstream file(folder / "dataStorage.xml");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, testing::StartsWith(
                        R"(<dataStorage><flockingRules><flockingRule name="Alignment" minDist="1" )"
                        R"(maxDist="2" scalar="3" type="flockingRule"/>)"));
  EXPECT_THAT(text, testing::EndsWith(R"(</flockingRules><speed value="9"/></dataStorage>)"));
  FlockingValues back;
  extractXmlValues(Parse(text), back, "flock");
  EXPECT_EQ(back.speed, 9);
  EXPECT_EQ(back.alignmentScale, 3);
  EXPECT_EQ(back.separationScale, 5);
}

}  // namespace
}  // namespace torvane::war::flocking

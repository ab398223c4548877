// Every model, effect and sound that the client names by a path written out in its code must be
// there: a missing one shows or sounds nothing, and logs nothing either.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/json.h"
#include "base/registry.h"
#include "base/text.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whole paths outside comments only: a text that ends in a slash, holds a placeholder or is
// followed by `+` is the start of a path built at run time.
std::set<std::string> PathsInCode(const std::regex& literal) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(Resources::Root() / "../src")) {
    const auto ending = entry.path().extension();
    if (ending != ".cpp" && ending != ".h") continue;
    const std::string code = ReadFile(entry.path());
    for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
      const std::string path = (*it)[1];
      const auto after = code.find_first_not_of(" \n", it->position() + it->length());
      const auto line = code.rfind('\n', it->position());
      const auto start = line == std::string::npos ? 0 : line + 1;
      if (code.substr(start, it->position() - start).find("//") != std::string::npos) continue;
      if (path.ends_with('/') || path.find('{') != std::string::npos) continue;
      if (after != std::string::npos && code[after] == '+') continue;
      paths.insert(path);
    }
  }
  return paths;
}

// The names of pools and bundles, which hold models but are none.
const std::set<std::string> kNotModels = {
    "Prefab/Soldiers",
    "Prefab/Soldiers/Projectors",
    "Prefab/Monsters/Projectors",
    "Prefab/Soldiers/MarchingProjectors",
    "Prefab/TroopEffect",
    "Prefab/HeroWar",
    "prefab/effect",
    "prefab/mapbuildings",
    "Prefab/MapBuildings",
    "Prefab/Buildings",
    "prefab/buildings.torvane",
};

TEST(NamesInUse, EveryModelThatTheCodeNamesIsThere) {
  const std::regex literal(R"re("((?:Effects|Prefabs?|prefab|Vorles|vorle)/[^"\n]*)")re");
  std::set<std::string> missing;
  for (const std::string& path : PathsInCode(literal)) {
    if (!kNotModels.contains(path) && !Instantiate(path)) missing.insert(path);
  }
  // Some are found only while the scene they belong to is open.
  for (const fs::path file : Resources::List("scenes", ".xml")) {
    if (missing.empty()) break;
    Scenes::Load(file.stem().string());
    Inst<Loop>().Step();
    std::erase_if(missing, [](const std::string& path) { return Instantiate(path) != nullptr; });
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

// Names made from the sample tables' rows: each monster fights on the map and in battle as its
// own beast, not as the stand-in for those without one.
TEST(NamesInUse, EveryMonsterOfTheTablesHasItsModels) {
  std::set<std::string> missing;
  int monsters = 0;
  for (const auto& entry : fs::directory_iterator(Resources::Root() / "../sandbox/tables")) {
    if (entry.path().extension() != ".json") continue;
    const JsonDocument tables(ReadFile(entry.path()));
    for (const auto& [id, row] : tables.Root()["Monster"].Members()) {
      ++monsters;
      const std::string prefab(row["prefab"].AsString());
      for (const std::string& path :
           {"prefab/mapmonster/" + std::string(id) + "/" + std::string(id) + "_H",
            "prefab/warmonster/" + ToLower(prefab) + "/" + prefab + "_L"})
        if (!Instantiate(path)) missing.insert(path);
    }
  }
  EXPECT_GT(monsters, 0);
  EXPECT_THAT(missing, testing::IsEmpty());
}

TEST(NamesInUse, EverySoundThatTheCodeNamesIsThere) {
  const std::regex literal(R"re("(Sound/[^"\n]*)")re");
  std::set<std::string> missing;
  for (const std::string& path : PathsInCode(literal)) {
    if (!Sound::Load(path)) missing.insert(path);
  }
  EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace torvane::engine

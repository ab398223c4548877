// Every model, effect and sound that the client names by a path written out in its code must be
// there: a missing one shows or sounds nothing, and logs nothing either.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "tests/support/test_main.h"

namespace torvane::engine {
namespace {

namespace fs = std::filesystem;

// Whole paths outside comments only: a text that ends in a slash, holds a placeholder or is
// followed by `+` is the start of a path built at run time.
std::set<std::string> PathsInCode(const std::regex& literal) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(Resources::Root() / "../src")) {
    const auto ending = entry.path().extension();
    if (ending != ".cpp" && ending != ".h") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string code = text.str();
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

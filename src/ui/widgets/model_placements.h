// Where each model stands on its holder's stage, and how large. Internal to the model holders.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace torvane {

struct ModelPlacement {
  Vector3 position;
  Vector3 scale;
  float turn = 180;  // faces the player
};

namespace ModelPlacements {

struct Cage {
  float heroScale;
  float y;  // inside the hero's model
};

// Heroes and monsters go by their template's name, soldiers and dragons by their id.
ModelPlacement Hero(std::string_view name);
Cage HeroInCage(std::string_view name);
ModelPlacement HeroInPrison(std::string_view name);
std::optional<ModelPlacement> HeroInGuide(std::string_view name);
ModelPlacement SoldierBig(std::string_view sid);
ModelPlacement SoldierSmall(std::string_view sid);
ModelPlacement Monster(std::string_view name);
ModelPlacement Dragon(std::string_view gid);

}  // namespace ModelPlacements
}  // namespace torvane

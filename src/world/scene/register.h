#pragma once

namespace torvane::world {

// The world map scene, its pushes, its main screen, and the reading of the decoration files that
// begins with the city.
void RegisterScene();

}  // namespace torvane::world

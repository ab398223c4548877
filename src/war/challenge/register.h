// The campaign's commands, views and scene, for the battle feature's Register().
#pragma once

namespace torvane::war {

void RegisterChallenge();

}  // namespace torvane::war

#pragma once

namespace torvane::activity {

// The alliance events: the festival with its awards, bonus quests, help and devotion ranking,
// solidarity, the pool party and the snowman.
void RegisterFestival();

}  // namespace torvane::activity

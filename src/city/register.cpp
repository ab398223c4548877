/*
 * Gathers the city's registration into one call, which runs the register function of each part in
 * a fixed order.
 */
#include "city/boosts/register.h"
#include "city/buildings/register.h"
#include "city/castle/register.h"
#include "city/mill/mill_view.h"
#include "city/research/register.h"
#include "city/scene/register.h"

namespace torvane::city {

void Register() {
  RegisterScene();
  RegisterBuildings();
  RegisterCastle();
  RegisterResearch();
  RegisterMill();
  RegisterBoosts();
}

}  // namespace torvane::city

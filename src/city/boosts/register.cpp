#include "city/boosts/register.h"

#include "city/boosts/altar_view.h"
#include "ui/views.h"

namespace torvane::city {

void RegisterBoosts() { RegisterViews<AltarBoostView, EpitaphView>(); }

}  // namespace torvane::city

/*
 * One RegisterViews call takes in five view types, so another boost view joins that list.
 */
#include "city/boosts/register.h"

#include "city/boosts/altar_view.h"
#include "city/boosts/city_buff_view.h"
#include "ui/views.h"

namespace torvane::city {

void RegisterBoosts() {
  RegisterViews<AltarBoostView, EpitaphView, CityBuffView, BuffGoodsListView, FuryBuffView>();
}

}  // namespace torvane::city

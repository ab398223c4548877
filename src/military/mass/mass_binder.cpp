/*
 * Passes the window and row types of the rally and defence screens to toolkit::Bind one by one; a
 * type missing from the list would not come out as its own class.
 */
#include "military/mass/mass_binder.h"

#include "military/mass/assist_detail_view.h"
#include "military/mass/mass_view.h"
#include "military/mass/rally_detail_view.h"
#include "military/mass/rally_time_choose_view.h"
#include "toolkit/component.h"

namespace torvane::military::massBinder {

void BindAll() {
  toolkit::Bind<UIMass>();
  toolkit::Bind<UIAssistDefenceItem>();
  toolkit::Bind<UIRallyAttckItem>();
  toolkit::Bind<UIRallyDetail>();
  toolkit::Bind<UIRallyTroopItem>();
  toolkit::Bind<UIAssistDetail>();
  toolkit::Bind<UIRallyTimeChoose>();
  toolkit::Bind<UITroopsInfoItem>();
}

}  // namespace torvane::military::massBinder

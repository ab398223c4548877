/*
 * Leads from a requirement row to the needed technology by closing the screens in the way before
 * the tree points at it.
 */
#include "city/research/condition_item.h"

#include "city/param_keys.h"
#include "city/research/tree_view.h"
#include "rules/academy_common.h"
#include "ui/scene_switch.h"
#include "ui/views.h"

namespace torvane::city {

void GotoTechnology(const std::string& tid, const std::string& typeId) {
  const std::string type = AcademyCommon::FindTechnologyType(tid);
  if (type.empty()) return;
  if (type == typeId) {
    CloseCurrent();
    if (const auto tree = GetCurrentView<TechnologyTreeView>()) tree->PointTo(tid);
    return;
  }
  // An open tree shows another type, so two views close instead of one.
  GetOpenedView(ViewId::TechnologyTreeView) ? CloseOpenedViews(2) : CloseCurrent();
  UICommon::GotoView(ViewId::TechnologyTreeView, {{kTypeId, type}, {kPointTid, tid}});
}

}  // namespace torvane::city

// TODO(city): remove this file when the status panel and the menu are built.
#include "city/buildings/menu_view.h"
#include "city/buildings/status_panel.h"

namespace torvane::city {

void BuildingInfoWorldView::TimeProgress() {}
std::vector<DataType> BuildingInfoWorldView::DataInterests() const { return {}; }
void BuildingInfoWorldView::BeforeData() {}
void BuildingInfoWorldView::Handle() {}
void BuildingInfoWorldView::RefreshState() {}
void MenuView::TimeProgress() {}
void MenuView::SetData() {}
Ref<toolkit::Widget> MenuView::ObjectForGuide(std::string_view) const { return nullptr; }

}  // namespace torvane::city

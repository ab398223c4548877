/*
 * Fills the window about maintenance protection with its localized title and help text on opening.
 */
#include "hud/maintain_buff_view.h"

#include "ui/screen.h"

namespace torvane::hud {

void MaintainBuffView::BeforeData() {
  ReadArgs<Args>();
  UI->titleText.SetText(LocaleText(LocaleKey::CityBuff_maintainTitle));
  UI->descTxt.SetText(LocaleText(LocaleKey::CityBuff_maintainHelp));
}

}  // namespace torvane::hud

/*
 * Limits the length of the typed code and sends it, trimmed, as a command when the button is
 * clicked.
 */
#include "role/settings/gift_exchange_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "role/settings/param_keys.h"

namespace torvane::settings {

int CodeInputLength() {
  const auto& constants = Config::Constants();
  // With lengths of 8 and 10 the field takes 10 characters, so the longer kind of code is not cut
  // short.
  return std::max(constants.GiftCodeLength, constants.ReferrerCodeLength);
}

void GiftExchangeView::SetData() { UI->titleInput.SetMaxLength(CodeInputLength()); }

void GiftExchangeView::Handle() {
  UI->okBtn.onClick.Set(this, [this] {
    SendCommand(CommandType::EXCHANGE_GIFT_CODE, {{kGiftCodeKey, Trim(UI->titleInput.GetText())}});
  });
}

}  // namespace torvane::settings

/*
 * Writes a price and its currency's icon on the button, reading the fallback currency from the
 * config.
 */
#include "ui/widgets/price_button.h"

#include "base/text.h"
#include "config/tables/items.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/icon.h"

namespace torvane {

void UIPriceButton::SetPrice(int64_t price, std::string_view currencyId) {
  UIUitls::Set(label, price);
  SetIcon(IconUrls::Resource(IsBlank(currencyId) ? Config::ResourceIds().DiamondId : currencyId));
}

}  // namespace torvane

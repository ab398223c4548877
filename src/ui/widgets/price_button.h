// A button that says what it does and, under that, what it costs.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/button.h"
#include "toolkit/text.h"

namespace torvane {

struct UIPriceButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"components", "PriceButton"};
  using Button::Button;

  // A blank id stands for diamonds.
  void SetPrice(int64_t price, std::string_view currencyId = "");

  toolkit::Text& label = Child("label");
};

}  // namespace torvane

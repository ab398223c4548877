/*
 * Fits texts into narrow widgets and fills the widgets that preview a gem's next level. The
 * functions keep no state and work only on what they are given.
 */
#include "ui/extend_fun.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "ui/ui_uitls.h"

namespace torvane {

void ExtendFun::SuitTitle(toolkit::Button& button) {
  constexpr float kEdge = 6, kTitleShare = 0.95f;
  const Ref<toolkit::Text> title = button.TitleField();
  // With a 200-wide button and a title at 20 whose text is 180 wide, the end at 200 passes the
  // limit of 194. The title then gets 190, less the icon's width.
  if (!title || title->X() + std::max(title->Width(), title->TextWidth()) <= button.Width() - kEdge)
    return;
  // The icon child is looked up only when an icon is set.
  const float iconWidth = button.GetIcon().empty() ? 0 : button.GetChild("icon").Width();
  title->SetWidth(button.Width() * kTitleShare - iconWidth);
  SetValueShrink(*title);
}

void ExtendFun::SetValueShrink(toolkit::Text& field) {
  field.SetSingleLine(true);
  field.SetAutoSize(toolkit::Text::AutoSize::Shrink);
  field.SetAlign(toolkit::Align::Center);
  field.SetVerticalAlign(toolkit::VerticalAlign::Middle);
}

void RedGemCommon::RedGemicon(std::string_view gemId, toolkit::Widget& icon, toolkit::Widget& title,
                              toolkit::ProgressBar& bar) {
  // The next gem's id is this one plus 1, so "1203" leads to "1204", and the table needs
  // consecutive ids. Text that is not a number counts as 0. Adding in 64 bits avoids overflow.
  const std::string nextId = std::to_string(int64_t{ParseInt(gemId).value_or(0)} + 1);
  const auto next = Config::GemHash()[nextId];
  icon.SetIcon(UIUitls::IconPath("Gems", nextId));
  title.SetText(next->Name);
  bar.SetProgress(0, next->NeedEnergy);
  bar.SetText(GameUtils::FormatPair("0", std::to_string(next->NeedEnergy)));
}

void RedGemCommon::RedGemSelect(toolkit::Controller& controller, bool polish) {
  controller.Select(polish ? "polish" : "on");
}

}  // namespace torvane

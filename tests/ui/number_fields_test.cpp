#include "ui/widgets/number_fields.h"

#include "core/game_utils.h"
#include "tests/ui/ui_fixture.h"
#include "toolkit/root.h"

namespace torvane::test {
namespace {

using NumberFields = UiTest;

// The maximum's text follows a change of the maximum, from the 0 that a new slider holds, and is
// never written while the slider hides it.
TEST_F(NumberFields, ASlidersMaximumIsWrittenWhenItChanges) {
  auto& slider = toolkit::Create<UINumberSlider>(RunOwner());
  struct Step {
    int max;
    bool hideMax;
    const char* text;
  };
  for (const Step step :
       {Step{0, false, ""}, Step{5, true, ""}, Step{5, false, ""}, Step{1200, false, "/ 1,200"},
        Step{1200, false, "/ 1,200"}, Step{7, true, "/ 1,200"}, Step{9, false, "/ 9"}}) {
    slider.Init(step.max, 0, 0, {}, step.hideMax);
    EXPECT_EQ(slider.maxLabel.GetText(), step.text) << step.max << " " << step.hideMax;
    EXPECT_EQ(slider.MaxNumber(), step.max);
  }
}

// The pad opens on the side of its field that faces the middle of the screen, and stays whole on
// the screen, also beside a field at its lowest edge.
TEST_F(NumberFields, ThePadStaysOnTheScreen) {
  const Vector2 screen = toolkit::GetRoot().Size();
  auto& field = toolkit::Create<toolkit::Widget>(RunOwner());
  toolkit::GetRoot().AddChild(field);
  field.SetSize({120, 40});
  auto& pad = toolkit::Create<UINumberInputer>(RunOwner());
  toolkit::GetRoot().AddChild(pad);
  for (const Vector2 at : {Vector2{100, 200}, Vector2{100, screen.y - 42},
                           Vector2{screen.x - 220, screen.y - 40}, Vector2{0, 0}}) {
    field.SetPosition(at);
    pad.Init(field, {.max = 10}, 0, {});
    const Vector2 place = pad.Position();
    EXPECT_GE(place.y, 0) << at.x << ", " << at.y;
    EXPECT_LE(place.y + pad.Height(), screen.y) << at.x << ", " << at.y;
    EXPECT_LE(place.x + pad.Width(), screen.x) << at.x << ", " << at.y;
    // Beside the field, never over it.
    EXPECT_TRUE(place.x >= at.x + 120 || place.x + pad.Width() <= at.x) << at.x << ", " << at.y;
  }
  field.SetPosition({100, 200});
  pad.Init(field, {.max = 10}, 0, {});
  EXPECT_FLOAT_EQ(pad.Position().y, 200 + 20 - 50);  // above the middle, 50 over the field's middle
}

}  // namespace
}  // namespace torvane::test

/*
 * Turns touches, keys and composed text into edits of a text box, and draws its caret, selection
 * and prompt. Typing, pasting, cutting and deleting meet in one routine that filters the letters,
 * replaces the selection and signals a change. Two byte offsets hold the selection, equal when
 * there is none, and text still being composed is kept apart and joined to the rest only for
 * layout. Caret moves in a focused field update the scroll, which drawing and touch then share
 * through one origin.
 */
#include <algorithm>
#include <cmath>

#include "base/registry.h"
#include "base/text.h"
#include "engine/draw/canvas.h"
#include "engine/input.h"
#include "toolkit/attributes.h"
#include "toolkit/paint/theme.h"
#include "toolkit/root.h"
#include "toolkit/text.h"

namespace torvane::toolkit {
namespace {

using engine::Key;

constexpr float kBlinkSeconds = 1;
constexpr float kCaretWidth = 2;
constexpr float kUsualWidth = 240;
constexpr float kPromptAlpha = 0.6f;
constexpr float kSelectionAlpha = 0.55f;
// Whatever the field allows, a paste must not freeze the game.
constexpr int kLongestText = 20'000;

}  // namespace

// The caret's places are bytes of the text as typed.
Input::Input() {
  SetSingleLine(true);
  // Number isolation inserts invisible marks into the laid-out text, which would shift the byte
  // places that the caret and selection rely on.
  SetIsolatesNumbers(false);
}

void Input::Configure(const Attributes& attributes) {
  Text::Configure(attributes);
  if (auto prompt = attributes.Translated("prompt")) SetPrompt(std::move(*prompt));
  if (auto length = attributes.Number("max-length")) maxLength_ = static_cast<int>(*length);
  if (auto allowed = attributes.Text("restrict")) SetRestrict(*allowed);
  editable_ = attributes.Flag("editable").value_or(editable_);
}

void Input::SetText(std::string text) {
  // Setting the same text again keeps the caret, selection, scroll and composition as they are.
  if (text == GetText()) return;
  Text::SetText(MakeValidUtf8(ReplaceAll(text, std::string_view("", 1), "")));
  composing_.clear();
  scroll_ = {0, 0};
  MoveCaret(GetText().size(), false);
}

void Input::SetPrompt(std::string prompt) { prompt_ = std::move(prompt); }

void Input::SetRestrict(std::string_view allowed) {
  if (allowed.starts_with('[') && allowed.ends_with(']')) {
    allowed = allowed.substr(1, allowed.size() - 2);
  }
  // An empty list forbids nothing and so allows every letter. "a-z0-9" gives the ranges a to z and
  // 0 to 9; "^a-z" gives one range and forbids it.
  rangesForbid_ = allowed.empty() || allowed.starts_with('^');
  if (allowed.starts_with('^')) allowed.remove_prefix(1);
  ranges_.clear();
  const std::u32string letters = ToUtf32(allowed);
  for (size_t i = 0; i < letters.size(); ++i) {
    // A '-' makes a range only with a letter on both sides, so the one ending "a-" stands for
    // itself.
    const bool isRange = i + 2 < letters.size() && letters[i + 1] == '-';
    ranges_.push_back({letters[i], letters[isRange ? i + 2 : i]});
    if (isRange) i += 2;
  }
}

bool Input::Allows(char32_t letter) const {
  if (letter < ' ' && (letter != '\n' || IsSingleLine())) return false;
  const bool listed = std::ranges::any_of(
      ranges_, [&](Range range) { return letter >= range.first && letter <= range.last; });
  return listed != rangesForbid_;
}

void Input::OnFocusChanged(bool focused) {
  focused_ = focused;
  composing_.clear();
  SetTicking(focused);
  if (focused) {
    RevealCaret();
    onFocusIn.Emit();
  } else {
    anchor_ = caret_;
    scroll_ = {0, 0};
    engine::Input::StopTextInput();
    onFocusOut.Emit();
  }
}

void Input::OnDispose() {
  // Only the focused field ends text input, so disposing of an idle one does not interrupt
  // another.
  if (focused_) engine::Input::StopTextInput();
  Text::OnDispose();
}

void Input::Select(size_t anchor, size_t caret) {
  // The first move sets both ends, and the second moves the caret alone and leaves the anchor
  // behind.
  MoveCaret(anchor, false);
  MoveCaret(caret, true);
}

void Input::MoveCaret(size_t to, bool extend) {
  const std::string& text = GetText();
  const auto continues = [&](size_t at) { return (text[at] & 0xc0) == 0x80; };
  // Steps back from the middle of a UTF-8 letter to its first byte: in a text of one two-byte
  // letter, 1 becomes 0. The text's size is a valid place too.
  for (caret_ = std::min(to, text.size()); caret_ > 0 && continues(caret_);) --caret_;
  if (!extend) anchor_ = caret_;
  sinceMove_ = 0;
  // RevealCaret also starts text input, which a field without focus must not do.
  if (focused_) RevealCaret();
}

void Input::OnTouch(TouchStep step, EventContext& event) {
  if (step == TouchStep::End) return;
  // Dropped before the layout is made, so that the places it returns are those of the text alone.
  composing_.clear();
  const TextLayout layout = Edited();
  MoveCaret(layout.PositionAt(GlobalToLocal(event.position) - Origin(layout)),
            step == TouchStep::Move);
}

std::string Input::Selected() const {
  const auto [from, to] = std::minmax(anchor_, caret_);
  return GetText().substr(from, to - from);
}

void Input::Type(std::string_view text) {
  if (!editable_) return;
  std::string allowed;
  for (const char32_t letter : ToUtf32(text)) {
    if (Allows(letter)) AppendUtf8(allowed, letter);
  }
  // Input refused as a whole leaves the selection alone, whereas an empty `text` is a request to
  // delete it.
  if (allowed.empty() && !text.empty()) return;

  const size_t from = std::min(anchor_, caret_);
  std::string changed = GetText();
  changed.erase(from, Selected().size());
  // The selection is already gone here, so its length is free again: with a limit of 10, 8 units
  // of which 3 are selected leave room for 5. A text already over the limit gives a negative room,
  // taken as 0, and can still be shortened.
  const int room = (maxLength_ > 0 ? maxLength_ : kLongestText) - Utf16Length(changed);
  allowed = Utf16Substring(allowed, 0, std::max(room, 0));
  changed.insert(from, allowed);

  const bool differs = changed != GetText();
  composing_.clear();
  // The base's setter is called because this class's own would reset the scroll and send the caret
  // to the end.
  Text::SetText(std::move(changed));
  MoveCaret(from + allowed.size(), false);
  // Comes last, so that listeners find the new text and caret in place.
  if (differs) onChanged.Emit();
}

void Input::Tick(float unscaledSeconds) { sinceMove_ += unscaledSeconds; }

void Input::OnKey(const engine::InputEvent& event) {
  using Kind = engine::InputEvent::Kind;
  if (event.kind == Kind::Text) {
    Type(event.text);
  } else if (event.kind == Kind::Composition) {
    composing_ = MakeValidUtf8(event.text);
    RevealCaret();
  } else if (event.kind == Kind::KeyDown && composing_.empty()) {
    Press(event.key, event.shift);
  }
}

void Input::Press(Key key, bool shift) {
  const TextLayout layout = Edited();
  const Rect caret = layout.CaretAt(caret_);
  const auto moveTo = [&](float x, float lines) {
    MoveCaret(layout.PositionAt({x, caret.Center().y + lines * caret.height}), shift);
  };
  switch (key) {
    case Key::Left:
    case Key::Right: {
      // Arrows follow the screen, so in a right-to-left layout Right goes towards the start of the
      // text. Without shift a selection collapses to its edge on that side: from anchor 2 and
      // caret 5, Left in left-to-right text gives 2.
      const int direction = (key == Key::Right) != layout.IsRightToLeft() ? 1 : -1;
      const size_t edge = direction > 0 ? std::max(anchor_, caret_) : std::min(anchor_, caret_);
      return MoveCaret(anchor_ != caret_ && !shift ? edge : layout.Step(caret_, direction), shift);
    }
    case Key::Up:
      return moveTo(caret.x, -1);
    case Key::Down:
      return moveTo(caret.x, 1);
    case Key::Home:
    case Key::End:
      return moveTo((key == Key::End) != layout.IsRightToLeft() ? layout.Size().x + 1 : -1, 0);
    case Key::Backspace:
    case Key::Delete:
      // With nothing selected, the anchor alone moves one step, and Type("") then erases that
      // stretch like any selection.
      if (anchor_ == caret_) anchor_ = layout.Step(caret_, key == Key::Delete ? 1 : -1);
      return Type("");
    case Key::Enter:
      return IsSingleLine() ? onSubmit.Emit() : Type("\n");
    case Key::SelectAll:
      return Select(0, GetText().size());
    case Key::Copy:
    case Key::Cut:
      if (anchor_ == caret_) return;
      engine::Input::SetClipboard(Selected());
      if (key == Key::Cut) Type("");
      return;
    case Key::Paste:
      return Type(engine::Input::Clipboard());
    default:
      return;
  }
}

TextLayout Input::Edited() const {
  std::string text = GetText();
  // Places up to the caret match the text's own; those after it are further on by the
  // composition's size.
  return LayOut(text.insert(caret_, composing_), IsSingleLine() ? 0 : Room().width, 0, 0, false);
}

TextLayout Input::Cut() const {
  const Rect room = Room();
  if (IsSingleLine()) return LayOut(GetText(), room.width, 0, 1, false);
  const float pitch = LayOut("", 0).Size().y + GetFont().leading;
  // The last line has no leading after it, so one is added to the room: lines of 26 with a leading
  // of 4 in a room of 86 give 90 / 30 = 3.
  const int lines = std::max(1, static_cast<int>((room.height + GetFont().leading) / pitch));
  return LayOut(GetText(), room.width, 0, lines, false);
}

Vector2 Input::Origin(const TextLayout& layout) const {
  const Rect room = Room();
  Vector2 origin = AlignedOrigin(layout.Size());
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = layout.Size()[axis] - room.Size()[axis];
    if (excess <= 0 || (axis == 1 && IsSingleLine())) continue;
    // Text that overflows starts at the room's edge less the scroll, held within the excess: 260
    // wide in a room of 200 moves by at most 60.
    origin[axis] = room.Position()[axis] - std::clamp(scroll_[axis], 0.f, excess);
  }
  return origin;
}

void Input::RevealCaret() {
  const TextLayout layout = Edited();
  Rect caret = layout.CaretAt(caret_ + composing_.size());
  const Rect room = Room();
  // Scrolls no further than needed. In a room 200 wide, a caret at 250 moves the scroll from 0 to
  // 50; one at 120 then leaves it, and one at 30 brings it back to 30.
  scroll_.x = std::min(std::max(scroll_.x, caret.x - room.width), caret.x);
  scroll_.y = std::min(std::max(scroll_.y, caret.Bottom() - room.height), caret.y);
  // Needs the scroll set above, since Origin reads it to find where the caret appears on screen.
  const Vector2 global = LocalToGlobal(Origin(layout) + caret.Position());
  engine::Input::StartTextInput({global.x, global.y, 1, caret.height * GetRoot().ContentScale()});
}

// Its size does not follow what is typed.
Vector2 Input::Measure(float maxWidth) const {
  return {std::min(kUsualWidth, maxWidth), LayOut("", 0).Size().y + 2 * Padding().y};
}

bool Input::IsSolidAt(Vector2 local) const { return Rect{0, 0, Width(), Height()}.Contains(local); }

void Input::Draw(engine::Canvas& canvas) const {
  const Canvas::Scope scope(canvas);
  const Rect room = Room();
  const float spare = IsSingleLine() ? Padding().y : kCaretWidth;
  // The margin at the sides keeps the caret whole at either end of the text, where half its width
  // lies outside the room.
  canvas.Clip({room.x - kCaretWidth, room.y - spare, room.width + 2 * kCaretWidth,
               room.height + 2 * spare});
  TextPaint paint = Paint();
  if (GetText().empty() && composing_.empty()) {
    const TextLayout prompt = LayOut(prompt_, room.width, 0, IsSingleLine() ? 1 : 0);
    const Color muted = Inst<Theme>().FindInk("muted").value_or(Ink()).On(paint.surface);
    prompt.Draw(canvas, AlignedOrigin(prompt.Size()), {.color = muted.WithAlpha(kPromptAlpha)});
  }

  // Not being edited, a field that cuts its text shows the lines that fit, the last ending in "…".
  const bool cut = !focused_ && composing_.empty() && Overflow() == AutoSize::Ellipsis;
  const TextLayout layout = cut ? Cut() : Edited();
  canvas.Translate(Origin(layout));
  if (focused_) {
    // A composition is marked in place of the selection, whose offsets do not count the composed
    // bytes.
    const auto marked = composing_.empty()
                            ? layout.AreaOf(std::min(anchor_, caret_), std::max(anchor_, caret_))
                            : layout.AreaOf(caret_, caret_ + composing_.size());
    for (const Rect& part : marked) {
      canvas.FillRect(part, ThemeColor("blue").WithAlpha(kSelectionAlpha));
    }
  }
  layout.Draw(canvas, {0, 0}, paint);
  // Shown for the first half of each period, so a caret that has just moved is visible at once:
  // 0.3 seconds after a move it shows, at 0.7 it does not.
  if (focused_ && std::fmod(sinceMove_, kBlinkSeconds) < kBlinkSeconds / 2) {
    const Rect caret = layout.CaretAt(caret_ + composing_.size());
    canvas.FillRect({caret.x - kCaretWidth / 2, caret.y, kCaretWidth, caret.height}, paint.color);
  }
}

}  // namespace torvane::toolkit

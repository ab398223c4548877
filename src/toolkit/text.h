// Widgets that show and edit text. toolkit/text/markup.h lists the tags.
//
//   name.SetText(EscapeMarkup(lord.name));
//   cost.SetColor(enough ? "text" : "warning");
//   if (line.TextWidth() > 300) line.SetAutoSize(Text::AutoSize::Shrink);
//
// A text is measured as soon as it is asked for a size. Threads: main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "toolkit/widget.h"

namespace torvane::engine {
enum class Key;
}  // namespace torvane::engine

namespace torvane::toolkit {

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// The attributes that Text::Configure reads, for a label that hands them on to its title.
inline constexpr std::string_view kTextAttributes =
    "font font-size bold italic underline color stroke stroke-color shadow text-align valign "
    "leading letter-spacing markup vars wrap lines overflow";

class Text : public Widget {
 public:
  // What happens to a text that is larger than the room that its layout or code gives the field.
  enum class AutoSize {
    Height,    // it wraps, and the field grows downwards unless its height is given
    Both,      // it never wraps
    Shrink,    // it is drawn smaller
    Ellipsis,  // it is cut, and ends in "…"
  };

  Text();

  const std::string& GetText() const override { return text_; }
  void SetText(std::string text) override;
  // What the player reads: variables filled in, and no tags.
  std::string PlainText() const;
  // Fills "{name=default}" in the text. Until the first, only a layout's `vars="true"` shows the
  // defaults.
  void SetVar(std::string name, std::string value);
  void SetMarkup(bool markup);

  Color GetColor() const;
  // A colour given like this is adjusted if it could not be read on the field's background.
  void SetColor(Color color);
  // A colour of the theme, or "#rrggbb"; two of them between blanks are a gradient.
  void SetColor(std::string_view color);
  float FontSize() const { return font_.size; }
  void SetFontSize(float size);
  void SetBold(bool bold);
  const Font& GetFont() const { return font_; }
  void SetStroke(float width);
  Color StrokeColor() const;
  void SetStrokeColor(Color color);

  // Left and right are the screen's, also in a mirrored layout.
  void SetAlign(Align align);
  void SetVerticalAlign(VerticalAlign align);
  void SetAutoSize(AutoSize mode);
  void SetSingleLine(bool single);

  // Of the text as it stands in the field, which may be larger or smaller.
  Vector2 TextOrigin() const;
  float TextWidth() const;
  float TextHeight() const;
  int LineCount() const;
  float LastLineWidth() const;

 protected:
  // The text as it is drawn: its layout, scaled by `scale`, with its top left corner at `origin`.
  struct Placed {
    TextLayout layout;
    Vector2 origin;
    float scale;
  };

  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
  void Draw(engine::Canvas& canvas) const override;
  bool IsSolidAt(Vector2 local) const override;

  const Placed& Place() const;
  TextPaint Paint() const;
  // Where in the field the text may stand, and where a block of the given size then does.
  Rect Room() const;
  Vector2 AlignedOrigin(Vector2 block) const;
  Vector2 Padding() const { return padding_; }
  TextLayout LayOut(std::string_view text, float width, float fontSize = 0, int lines = 0,
                    std::optional<bool> markup = {}) const;
  bool IsSingleLine() const { return singleLine_; }
  AutoSize Overflow() const { return autoSize_; }
  void SetIsolatesNumbers(bool isolate);

 private:
  void Changed();
  template <class T>
  void Change(T& member, T value) {
    if (std::exchange(member, value) != value) Changed();
  }
  float AlignShare() const;
  Surface Under() const;
  TextLayout Wrapped(float width, float fontSize, int lines) const;
  Placed Shrunk(Vector2 room) const;

  std::string text_;
  std::string filled_;  // with its variables
  std::map<std::string, std::string, std::less<>> variables_;
  bool templated_ = false;
  Font font_;
  Ink color_, strokeColor_;
  std::optional<Ink> bottomColor_;
  bool keepLegible_ = false;
  Vector2 padding_{0};
  float stroke_ = 0;
  float shadow_ = 0;
  std::optional<Align> align_;  // none: where reading starts
  bool alignToEnd_ = false;
  VerticalAlign verticalAlign_ = VerticalAlign::Middle;
  AutoSize autoSize_ = AutoSize::Height;
  bool singleLine_ = false;
  int maxLines_ = 0;

  mutable std::optional<Placed> placed_;
  mutable Vector2 placedIn_{0};
};

// A text with markup, whose links can be tapped.
class RichText : public Text {
 public:
  RichText();

  // Before the click itself. EventContext::link is the target.
  UiEvent onClickLink;

 protected:
  bool IsSolidAt(Vector2 local) const override;
  void OnClicked(EventContext& event) override;

 private:
  std::optional<std::string> LinkAt(Vector2 local) const;
};

// A field that the player types into. Setting its text by code raises no event.
class Input : public Text {
 public:
  Input();

  void SetText(std::string text) override;
  // Shown while it is empty. With `markup="true"` the prompt reads tags; what is typed never does.
  const std::string& Prompt() const { return prompt_; }
  void SetPrompt(std::string prompt);
  // Of what the player enters, in UTF-16 units; 0 for any length.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length; }
  // The characters that the player may enter: "[0-9a-z_]", "[^<>]", or empty for all.
  void SetRestrict(std::string_view allowed);
  void SetEditable(bool editable) { editable_ = editable; }

  bool IsFocused() const { return focused_; }
  // Positions are bytes of the text.
  void Select(size_t anchor, size_t caret);
  // Replaces the selection as typing would, and so raises onChanged.
  void Type(std::string_view text);

  Event<> onChanged, onSubmit, onFocusIn, onFocusOut;

 protected:
  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
  void Draw(engine::Canvas& canvas) const override;
  bool IsSolidAt(Vector2 local) const override;
  void Tick(float unscaledSeconds) override;
  bool AcceptsFocus() const override { return editable_; }
  void OnFocusChanged(bool focused) override;
  void OnKey(const engine::InputEvent& event) override;
  void OnTouch(TouchStep step, EventContext& event) override;
  void OnDispose() override;

 private:
  struct Range {
    char32_t first, last;
  };

  void Press(engine::Key key, bool shift);
  void MoveCaret(size_t to, bool extend);
  bool Allows(char32_t letter) const;
  std::string Selected() const;
  // The text as it is edited: with what an input method is still composing.
  TextLayout Edited() const;
  // What it shows of its text while it is not being edited, when it cuts what does not fit.
  TextLayout Cut() const;
  Vector2 Origin(const TextLayout& layout) const;
  void RevealCaret();

  std::string prompt_, composing_;
  std::vector<Range> ranges_;
  bool rangesForbid_ = true;
  int maxLength_ = 0;
  bool editable_ = true;
  bool focused_ = false;
  size_t anchor_ = 0, caret_ = 0;
  Vector2 scroll_{0};
  float sinceMove_ = 0;
};

}  // namespace torvane::toolkit

/*
 * Owns the SDL video subsystem, one window with its OpenGL ES context and the renderer, and turns
 * SDL events into Input events and calls on the loop. Create builds either a visible window or a
 * hidden offscreen one in the same members, so Close takes down whichever exists. In a frame,
 * PumpEvents brings the loop's screen size up to date before Present draws at that size. SDL
 * counts from the top left, the engine from the bottom left, so each pointer position is flipped
 * on its way to Input.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include "base/registry.h"

namespace torvane::engine {
namespace {

using Kind = InputEvent::Kind;

// In SDL's window units, not pixels: at 2 pixels per point the smallest picture is 1280 by 720.
constexpr int kSmallestWidth = 640;
constexpr int kSmallestHeight = 360;

// SDL_GetError tells of the latest failure, so call this before any other SDL call can replace it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// Plain keys match whatever modifiers are held. The letters count only with Control, so a C typed
// by itself gives None here and arrives as text instead.
Key KeyOf(const SDL_Keysym& key) {
  static constexpr std::pair<SDL_Keycode, Key> kPlain[] = {
      {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},        {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_DELETE, Key::Delete},  {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},      {SDLK_HOME, Key::Home},
      {SDLK_END, Key::End},
  };
  static constexpr std::pair<SDL_Keycode, Key> kWithControl[] = {
      {SDLK_a, Key::SelectAll}, {SDLK_c, Key::Copy}, {SDLK_x, Key::Cut}, {SDLK_v, Key::Paste}};
  for (const auto& [code, meaning] : kPlain) {
    if (code == key.sym) return meaning;
  }
  for (const auto& [code, meaning] : kWithControl) {
    if (code == key.sym && (key.mod & KMOD_CTRL)) return meaning;
  }
  return Key::None;
}

}  // namespace

// Only this path provides the InputHost; the hidden window that Capture makes never becomes one.
void Window::Open(const WindowOptions& options) {
  Create(options, /*shown=*/true);
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  SDL_GL_SetSwapInterval(0);  // the loop keeps its own pace, which need not divide the screen's
  // SDL may start with text input on; text should come only after StartTextInput asks for it.
  SDL_StopTextInput();
  Provide<InputHost>(this);
}

// The order matters: hints before the video subsystem starts, GL attributes before the window is
// made, the context before the renderer. Each handle is stored as soon as it exists, so if a later
// step throws, the next Close still frees the earlier ones.
void Window::Create(const WindowOptions& options, bool shown) {
  Close();
  // Otherwise SDL would also report each finger as a mouse, and one tap would reach Input twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that gives the window focus also counts as a click in the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // With a window, an interrupt is a request to quit; without one it must end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, shown ? "0" : "1");
  // The override beats an SDL_VIDEODRIVER in the environment. The reset below comes before the
  // failure check, so that a later visible window does not inherit "offscreen".
  if (!shown) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  hasVideo_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!hasVideo_) Fail("Cannot open a window");
  // SDL falls back on a driver that shows nothing.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  // Someone who names such a driver in the environment gets it without complaint.
  if (shown && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    throw std::runtime_error("Cannot open a window: there is no display");
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel :
       {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Hidden until its first frame is drawn (Present), so that it never shows black.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN |
                       (shown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) Fail("Cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) Fail("The game needs OpenGL ES 3");
  renderer_ = std::make_unique<Renderer>();
  isShown_ = shown;
}

// Asks SDL, since isShown_ is already true between Create and the first Present, while the window
// is still hidden.
bool Window::IsOnScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

// Can run repeatedly or after a Create that failed halfway, since every handle is emptied as it is
// freed. The renderer goes first, while its context still exists, and the context before its
// window.
void Window::Close() {
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(std::exchange(context_, nullptr));
  if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
  if (std::exchange(hasVideo_, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  isShown_ = revealed_ = false;
}

// Runs every frame, so it acts only on a change: equal values mean that the saver is on while the
// screen should stay on, or the reverse.
void Window::KeepScreenOn(bool on) {
  if (on != static_cast<bool>(SDL_IsScreenSaverEnabled())) return;
  on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

// The result is overlay_ itself, good until the next call resets it. A capture therefore has the
// listeners draw afresh.
const Canvas& Window::DrawOverlay(Loop& loop) {
  overlay_.Reset(loop.ScreenSize());
  loop.onOverlayDraw.Emit(overlay_);
  return overlay_;
}

void Window::Present(Loop& loop) {
  const Canvas& overlay = DrawOverlay(loop);
  // Started after the overlay's listeners have run, so their time does not count against smooth
  // edges.
  const auto start = std::chrono::steady_clock::now();
  renderer_->DrawToWindow(overlay, loop.ScreenSize(), smoothing_.IsOn());
  SDL_GL_SwapWindow(window_);
  if (!revealed_) {
    // The first picture is in the front buffer; once shown, it goes into the back one as well.
    SDL_ShowWindow(window_);
    revealed_ = true;
    renderer_->DrawToWindow(overlay, loop.ScreenSize(), smoothing_.IsOn());
    SDL_GL_SwapWindow(window_);
  }
  // The share of a frame's time: 14 ms at 60 frames a second is 0.84, which counts towards turning
  // smoothing off. The first frame includes a second drawing, but one slow frame cannot end the
  // streak of ten that a change takes.
  const std::chrono::duration<float> taken = std::chrono::steady_clock::now() - start;
  smoothing_.Record(taken.count() * loop.TargetFrameRate());
}

Bitmap Window::Capture(Loop& loop) {
  // A visible window is used if there is one, and a hidden one is kept for later captures. Its
  // size of 1 by 1 does not limit the picture, which takes the loop's screen size.
  if (!renderer_) Create({.width = 1, .height = 1}, /*shown=*/false);
  return renderer_->DrawToBitmap(DrawOverlay(loop), loop.ScreenSize());
}

Vector2 Window::PixelSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return Vector2(width, height);
}

// A window 1280 wide with 2560 pixels gives 2. The maximum avoids dividing by a size of zero.
Vector2 Window::PixelsPerPoint() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return PixelSize() / glm::max(Vector2(width, height), Vector2(1));
}

// With 2 pixels per point and 1440 pixels of height, y = 100 is 200 from the top and so becomes
// 1240.
Vector2 Window::ToScreen(int x, int y) const {
  const Vector2 fromTop = Vector2(x, y) * PixelsPerPoint();
  return {fromTop.x, PixelSize().y - fromTop.y};
}

void Window::PumpEvents(Loop& loop) {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) {
      loop.Quit();
    } else if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event, loop);
    } else {
      HandleInput(event);
    }
  }
  // Set once the queue is empty, so a resize among the events already holds for the coming frame.
  loop.SetScreenSize(PixelSize());
}

void Window::HandleWindowEvent(const SDL_Event& event, Loop& loop) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      // The release of a button or finger held now may never arrive, so Input is told before the
      // loop pauses.
      Input::Send({.kind = Kind::Cancel});
      loop.SetPaused(true);
      break;
    // A window may come back by any of these. The paused loop goes on pumping events, or it would
    // never learn of it.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      loop.SetPaused(false);
      break;
  }
}

void Window::HandleInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return Input::Send({Kind::Move, ToScreen(event.motion.x, event.motion.y)});
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return Input::Send({event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up,
                          ToScreen(event.button.x, event.button.y)});
    case SDL_MOUSEWHEEL:
      return Input::Send({.kind = Kind::Wheel,
                          .position = ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                          .wheel = event.wheel.preciseY});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return HandleFinger(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keysym keysym = event.key.keysym;
      const bool isDown = event.key.state == SDL_PRESSED;
      // KeyOf then finds Copy for a released C even without Control, so a KeyUp may come with no
      // KeyDown before it.
      if (!isDown) keysym.mod |= KMOD_CTRL;  // Control may have been let go first
      const Key key = KeyOf(keysym);
      // A held Escape acts once, while keys such as Backspace repeat.
      if (key == Key::None || (key == Key::Escape && event.key.repeat)) return;
      return Input::Send({.kind = isDown ? Kind::KeyDown : Kind::KeyUp,
                          .key = key,
                          .shift = (keysym.mod & KMOD_SHIFT) != 0});
    }
    case SDL_TEXTINPUT:
      return Input::Send({.kind = Kind::Text, .text = event.text.text});
    case SDL_TEXTEDITING:
      return Input::Send({.kind = Kind::Composition, .text = event.edit.text});
  }
}

// A new finger takes the lowest free touch id.
void Window::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // a touch pad
  // Slots are emptied but never erased, so an index stays a finger's touch id until it lifts. If
  // fingers 7 and 9 hold ids 0 and 1 and 7 lifts, the next finger gets 0 and 9 keeps 1.
  auto slot = std::ranges::find(fingers_, std::optional<int64_t>(finger.fingerId));
  if (slot == fingers_.end()) {
    // A finger whose press was not seen is ignored until it presses anew.
    if (event.type != SDL_FINGERDOWN) return;
    slot = std::ranges::find(fingers_, std::optional<int64_t>());
    if (slot == fingers_.end()) slot = fingers_.emplace(slot);
    *slot = finger.fingerId;
  }
  const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                    : event.type == SDL_FINGERUP ? Kind::Up
                                                 : Kind::Move;
  // SDL gives finger positions as parts of the window from 0 to 1, so they need no PixelsPerPoint.
  Input::Send({kind, Vector2(finger.x, 1 - finger.y) * PixelSize(), /*isFinger=*/true,
               static_cast<int>(slot - fingers_.begin())});
  // Freed after sending, so the id is still taken while Input handles the lift.
  if (kind == Kind::Up) slot->reset();
}

void Window::StartTextInput(const Rect& caret) {
  const glm::ivec2 position = caret.Position() / PixelsPerPoint();
  const glm::ivec2 size = caret.Size() / PixelsPerPoint();
  const SDL_Rect rect{position.x, position.y, size.x, size.y};
  SDL_SetTextInputRect(&rect);
  // When input is already active, a call only moves the rectangle.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Window::StopTextInput() { SDL_StopTextInput(); }

std::string Window::Clipboard() {
  // SDL hands over the memory, which must go back through SDL_free once the string is copied.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace torvane::engine

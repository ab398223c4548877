// Inst<Window>(): the SDL window with its graphics context, and the source of real input. Internal
// to the engine; the game uses engine/loop.h.
#pragma once

#include <memory>
#include <vector>

#include "engine/draw/renderer.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/window/smoothing.h"

struct SDL_Window;
union SDL_Event;

namespace torvane::engine {

class Window : public Object, public InputHost {
 public:
  ~Window() override { Close(); }

  // Throws std::runtime_error, with a line for the user.
  void Open(const WindowOptions& options);
  bool IsShown() const { return isShown_; }
  // Whether the system shows it yet: a window appears with its first frame, never black.
  bool IsOnScreen() const;
  // Passes what happened to the window on to the loop and to Input.
  void PumpEvents(Loop& loop);
  void KeepScreenOn(bool on);

  void Present(Loop& loop);
  // Needs no display: without a window it opens a hidden one.
  Bitmap Capture(Loop& loop);

  void StartTextInput(const Rect& caret) override;
  void StopTextInput() override;
  std::string Clipboard() override;
  void SetClipboard(const std::string& text) override;

 private:
  void Create(const WindowOptions& options, bool shown);
  void Close();
  const Canvas& DrawOverlay(Loop& loop);
  Vector2 PixelSize() const;
  Vector2 PixelsPerPoint() const;
  Vector2 ToScreen(int x, int y) const;
  void HandleWindowEvent(const SDL_Event& event, Loop& loop);
  void HandleInput(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);

  bool hasVideo_ = false, isShown_ = false, revealed_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Smoothing smoothing_;
  Canvas overlay_;
  std::vector<std::optional<int64_t>> fingers_;  // the system's id of each touch id in use
};

}  // namespace torvane::engine

// The chat window, for the options that change how its lines show.
//
//   if (const auto chat = GetOpenedView<ChatWindow>()) chat->SetChatDatas(true);
//
// Threads: main thread only.
#pragma once

namespace torvane {

class ChatWindow {
 public:
  // Draws the lines again, scrolled to the newest if `isBottom`.
  virtual void SetChatDatas(bool isBottom) = 0;

 protected:
  ~ChatWindow() = default;
};

}  // namespace torvane

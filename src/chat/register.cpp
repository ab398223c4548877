#include "chat/chat_controller.h"
#include "chat/chat_view.h"
#include "ui/views.h"

namespace torvane::chat {

void Register() {
  MyChatController::Register();
  RegisterViews<ChatView>();
}

}  // namespace torvane::chat

/*
 * Registers the chat's controller first, then its three views, in one call.
 */
#include "chat/chat_controller.h"
#include "chat/chat_view.h"
#include "chat/red_packets.h"
#include "ui/views.h"

namespace torvane::chat {

void Register() {
  MyChatController::Register();
  RegisterViews<ChatView, RedPacketSendView, RedPacketGetView>();
}

}  // namespace torvane::chat

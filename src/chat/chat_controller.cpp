/*
 * Carries the chat's requests to the server and handles what comes back. A command handler builds
 * a request from its parameters, and the reply opens a dialog, shows a tip or takes a refused echo
 * out of LocalCache. Views learn of changes through the two events. The cooling flag also lies in
 * LocalCache, so it does not depend on a view being open.
 */
#include "chat/chat_controller.h"

#include "chat/chat_view.h"
#include "chat/red_packets.h"
#include "ui/views.h"

#include "data/local_cache.h"
#include "data/local_data.h"
#include "proto/common.h"
#include "toolkit/timers.h"

namespace torvane::chat {
namespace {

constexpr float kCoolingSeconds = 5;

}  // namespace

void MyChatController::Register() {
  RegisterCommand(CommandType::SEND_CHAT, &MyChatController::SendChatMsgFunc);
  RegisterCommand(CommandType::SEND_GET_RED_POINT, &MyChatController::SendGetRedPacketFunc);
}

// The server decides who gets a share; the dialog shows what came of it.
void MyChatController::SendGetRedPacketFunc(const Params& params) {
  const auto chatData = params.Get(kChatData);
  if (!chatData || !chatData->redPacket) return;
  const proto::ChatChannel channel = params.Get(kChannel);
  HandleProcess<proto::GetRedPacketResp>(
      MsgId::ID_GET_RED_PACKET,
      proto::GetRedPacketReq{.genId = chatData->redPacket->genId, .chatChannel = channel},
      [this, channel, chatData](const proto::GetRedPacketResp& reply) {
        // insert tells whether the id is new, so a packet looked at twice emits the event once,
        // while the dialog opens for both replies.
        if (openedRedPackets_.insert(chatData->redPacket->genId).second) onRedPacketOpened.Emit();
        OpenWindow(ViewId::RedPacketGetView,
                   {{kChannel, channel}, {kChatData, chatData}, {kRedPacketResp, MakePtr(reply)}});
      });
}

void MyChatController::SendChatMsgFunc(const Params& params) {
  if (!params.Contains(kChatMessage)) return;
  const auto message = MakePtr(params.Get(kChatMessage));
  const proto::ChatChannel channel = params.Get(kChannel);
  const auto echo = params.Get(kChatEcho);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SEND_CHAT,
      proto::SendChatMsgReq{.chatChannel = channel,
                            .chatMessage = message,
                            .hideVip = LocalData::ShowVipInChat.Get() == 1},
      [] {
        // The line may come from the share window, which then closes. The tip reports the success
        // where no chat view is there to show the line itself.
        CloseIfCurrent({ViewId::CommonShareView});
        if (!GetCurrentView(ViewId::ChatView)) {
          Tips(MessageKey::Common_shareSuccess, TIPSICON::NORMAL);
        }
      },
      [this, channel, echo] {
        // A refused line was never said: its echo goes, and an open chat shows the channel without
        // it.
        if (!echo) return;
        Inst<LocalCache>().RemoveChat(channel, echo);
        onEchoTakenBack.Emit(channel);
      });
}

void MyChatController::StartCooling() {
  Inst<LocalCache>().IsChatCooling = true;
  // With 5 in kCoolingSeconds, a line sent at second 0 holds back the next one until second 5.
  toolkit::Timers::Add(kCoolingSeconds, 1, {this, &MyChatController::EndCooling});
}

void MyChatController::EndCooling() { Inst<LocalCache>().IsChatCooling = false; }

}  // namespace torvane::chat

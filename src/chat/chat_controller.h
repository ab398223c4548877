// Chat's requests: sending a line to the world's or the alliance's channel.
//
//   SendCommand(CommandType::SEND_CHAT, {{kChannel, proto::ChatChannel::WORLD}, {kChatMessage,
//   line}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>

#include "base/callback.h"
#include "base/params.h"
#include "proto/chat.h"
#include "ui/base_controller.h"
#include "ui/param_keys.h"

namespace torvane::chat {

class MyChatController : public BaseController {
 public:
  static void Register();

  void SendChatMsgFunc(const Params& params);
  void SendGetRedPacketFunc(const Params& params);

  // An echo that the server refused has left its channel's cache.
  Event<proto::ChatChannel> onEchoTakenBack;

  // Whether the player has opened that posted packet since the game started: opening it again
  // only shows who received what, so its row offers to look rather than to open.
  bool HasOpenedRedPacket(int64_t genId) const { return openedRedPackets_.contains(genId); }
  Event<> onRedPacketOpened;

  // The pause between two typed lines, which outlives the chat view.
  void StartCooling();
  void EndCooling();

 private:
  std::set<int64_t> openedRedPackets_;
};

}  // namespace torvane::chat

// The cards of other players that a screen shows beside its rows, asked for in one request.
//
//   uidRequests_.insert(troop->uid);  // while filling the rows, for each player without a card
//   AskForCards(this, uidRequests_, userInfoDict_, {this, &MassView::SetListUserInfo});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <set>

#include "base/callback.h"
#include "base/object.h"
#include "base/registry.h"
#include "net/network_manager.h"
#include "proto/account.h"
#include "proto/msg_id.h"

namespace torvane {

// Asks for the cards of `uids` and empties it; once they have come, keeps each in `cards` under its
// player's id and runs `then`. Nothing is sent for no ids. The reply is dropped with `owner`, which
// must own `cards` too.
template <class Cards>
void AskForCards(Object* owner, std::set<int64_t>& uids, Cards& cards, Action then,
                 bool faraway = false) {
  if (uids.empty()) return;
  proto::LoadUsersInfoReq request{.isFaraway = faraway};
  request.searchUids.assign(uids.begin(), uids.end());
  uids.clear();
  Inst<NetworkManager>().HandleProcess<proto::LoadUsersInfoResp>(
      owner, MsgId::ID_LOAD_USERS_INFO, request,
      [&cards, then](const proto::LoadUsersInfoResp& reply) {
        for (const auto& card : reply.userInfos) {
          if (card) cards[card->uid] = card;
        }
        then();
      });
}

}  // namespace torvane

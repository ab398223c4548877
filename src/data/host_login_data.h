// The two servers of a player: that of the home ("born") kingdom, where the account lives, and that
// of the kingdom where the city stands now. The first is remembered between runs.
//
//   net.ConnectLoginSocket(Inst<HostLoginData>().CurrentHost());
//
// Hosts are "host:port"; what is not known is empty. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "proto/fwd.h"

namespace torvane {

class HostLoginData {
 public:
  // The gateway's commands.
  static constexpr char GET_KINGHOST[] = "GET_KINGHOST";
  static constexpr char GET_HOST_BY_KINGDOM[] = "GET_HOST_BY_KINGDOM";
  static constexpr char GET_QUICK_KINGHOST[] = "GET_QUICK_KINGHOST";
  static constexpr char GET_QUICK_HOST_LIST[] = "GET_QUICK_HOST_LIST";
  // Stored preferences.
  static constexpr char KEY_BORN_KINGDOM[] = "bornkingdom";
  static constexpr char KEY_SERVER_NAME[] = "KEY_SERVER_NAME";
  static constexpr char KEY_SERVER_STATE[] = "KEY_SERVER_STATE";

  void SetBornKingAndHost(std::string_view kingdom, std::string_view host);
  void SetBornKingAndHost(const proto::KingdomHost& host);
  void SetCurrentKingAndHost(std::string_view kingdom, std::string_view host);
  void SetCurrentKingAndHost(const proto::KingdomHost& host);
  void SetBornKHost2CurrentKhost() { tempCurrentKingHost_ = BornKing(); }

  // "kingdom|host:port"
  std::string BornKing() const;
  std::string BronKingID() const;
  std::string BornHost() const;
  std::string CurrentHost() const;

  // Forgets the home kingdom, and the bound account that led there.
  void clear();

 private:
  std::string tempCurrentKingHost_;
};

}  // namespace torvane

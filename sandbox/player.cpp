/*
 * Works on one player's state: the notes, the timers and the queue of outgoing messages. Pushes
 * and timers are only recorded here, while a deed reaches the realm's listeners before the call
 * returns.
 */
#include "sandbox/player.h"

#include <chrono>

#include "base/encoding.h"
#include "base/format.h"
#include "sandbox/server/handlers.h"

namespace torvane::sandbox {

Player::Player(const Realm& realm, int64_t uid, bool beginner)
    : realm_(realm), uid_(uid), beginner_(beginner), dice_(static_cast<uint64_t>(uid)) {}

// An id that matches neither named kingdom, even an unknown one, gets the game port.
uint16_t Player::PortOf(std::string_view kingdom) const {
  if (kingdom == kNeighbourKingdom) return realm_.neighbourPort;
  if (kingdom == kFarKingdom) return realm_.farPort;
  return realm_.gamePort;
}

void Player::Bind(std::string_view bindingPassport) {
  Note(kBindingNote) = Md5Hex(bindingPassport);
}

// An empty passport asks whether there is a binding at all; otherwise digests are compared, since
// Bind keeps only the MD5.
bool Player::IsBoundTo(std::string_view bindingPassport) {
  const std::string& bound = Note(kBindingNote);
  return bindingPassport.empty() ? !bound.empty() : bound == Md5Hex(bindingPassport);
}

std::string Player::Today() const {
  using namespace std::chrono;
  // The day turns at midnight UTC: now_ at 86399 gives 19700101, and 86400 gives 19700102.
  const year_month_day day{floor<days>(sys_seconds{seconds{now_}})};
  return Format("{0}{1:00}{2:00}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
}

// Starting the same name and subject again replaces the earlier time.
void Player::StartTimer(const std::string& name, int64_t subject, int32_t when) {
  notes_.timers[{name, subject}] = when;
}

void Player::CancelTimer(const std::string& name, int64_t subject) {
  notes_.timers.erase({name, subject});
}

void Player::PushBytes(MsgId id, std::string body) {
  pushes_.push_back(SocketData::BuildWithPbData(WireId(id), std::move(body)));
}

void Player::Announce(const Deed& deed) {
  for (const auto& listener : realm_.handlers.deeds) listener(*this, deed);
}

}  // namespace torvane::sandbox

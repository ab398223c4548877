/*
 * Packs a kingdom and its host into one string and cuts it apart again at each read. The home pair
 * goes to the stored preferences, the current pair only to a member, which is empty in a new run
 * until it is set. Both need the same format, because SetBornKHost2CurrentKhost copies the whole
 * string.
 */
#include "data/host_login_data.h"

#include "base/format.h"
#include "base/text.h"
#include "core/pref_keys.h"
#include "engine/prefs.h"
#include "proto/login.h"

namespace torvane {
namespace {

// The values are indexes into the split halves.
enum Half { kKingdom, kHost };

// "7|game:90" gives "7" or "game:90"; text that does not split into exactly two parts gives "".
std::string HalfOf(std::string_view kingdomAndHost, Half half) {
  const std::vector<std::string> halves = Split(kingdomAndHost, '|');
  return halves.size() == 2 ? halves[half] : "";
}

std::string AddressOf(const proto::KingdomHost& host) {
  return Format("{0}:{1}", host.host, host.port);
}

}  // namespace

void HostLoginData::SetBornKingAndHost(std::string_view kingdom, std::string_view host) {
  engine::Prefs::SetString(KEY_BORN_KINGDOM, Format("{0}|{1}", kingdom, host));
}

void HostLoginData::SetBornKingAndHost(const proto::KingdomHost& host) {
  SetBornKingAndHost(host.kingdom, AddressOf(host));
}

void HostLoginData::SetCurrentKingAndHost(std::string_view kingdom, std::string_view host) {
  tempCurrentKingHost_ = Format("{0}|{1}", kingdom, host);
}

void HostLoginData::SetCurrentKingAndHost(const proto::KingdomHost& host) {
  SetCurrentKingAndHost(host.kingdom, AddressOf(host));
}

std::string HostLoginData::BornKing() const { return engine::Prefs::GetString(KEY_BORN_KINGDOM); }
std::string HostLoginData::BronKingID() const { return HalfOf(BornKing(), kKingdom); }
std::string HostLoginData::BornHost() const { return HalfOf(BornKing(), kHost); }
std::string HostLoginData::CurrentHost() const { return HalfOf(tempCurrentKingHost_, kHost); }

// The current pair stays, so CurrentHost still answers afterwards.
void HostLoginData::clear() {
  engine::Prefs::DeleteKey(KEY_BORN_KINGDOM);
  engine::Prefs::DeleteKey(PlayerPrefKey::BINDING_PASSPORT);
}

}  // namespace torvane

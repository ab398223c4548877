// The device's reminders of what finishes while the game is away. Going to the background or
// quitting schedules one for each timed thing that ends within a week; coming back or starting
// withdraws them. The player's switched-off kinds are honoured. It also keeps the push token and
// registers it with the game server.
//
//   Inst<NotificationService>().CreateAllNots();
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/object.h"
#include "data/data_type.h"

namespace torvane::loading {

// The ids of the `Notification` rows. The client schedules ten of them; the server sends the rest.
enum class NoticationKey {
  None,
  Attack,
  Attack_U,
  Building,
  DiamondBank,
  Forge,
  Gift_U,
  Heal,
  Leader_Execute,
  Leader_Release,
  Leader_Rescue,
  Leader_Suiside,
  Mail,
  Mail_U,
  Online,
  Rally,
  Rally_B,
  Rally_U_L,
  Rally_U_S,
  Rank_Change,
  Res_Full,
  Reseach,
  Scout,
  Shelter_Back,
  Shield,
  Shield_A10,
  Stamania,
  Temple_A10,
  Train,
  Troops_R,
  Votex,
  Market_Refresh,
};

std::string_view NameOf(NoticationKey key);

class NotificationService : public Object {
 public:
  // A week: a reminder that is further away is not scheduled.
  static constexpr int kLongestDelay = 7 * 24 * 3600;

  // Watches the switched-off kinds and takes the push service's events.
  void Init();
  // True on the edition that must not show local reminders.
  bool IsCanNotUseAndroidLocalNotification() const;

  void ClearAllNotsWhenLanch();
  void CreateAllNots();
  // Only if a set was scheduled.
  void ClearAllNots();

  void SendNotification(int64_t id, int seconds, NoticationKey key, FormatArgs args = {});
  void CreateNotification(const std::string& id, int seconds, const std::string& content);
  void CancelNotification(const std::string& id);
  void CancelNot(NoticationKey key, int64_t id);
  static std::string ContentText(NoticationKey key, FormatArgs args);
  void RefreshDisabledKeys();

  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender);

  // The name of the key, and "_" and the id if it is 1 or more.
  static std::string ReminderId(NoticationKey key, int64_t id);

 private:
  void DataChange(DataType kind);

  std::optional<std::set<std::string>> disabledKey_;
  bool triggered_ = false;
};

}  // namespace torvane::loading

/*
 * Schedules local reminders for timers that end while the player is away, and wipes them on
 * return. CreateAllNots walks the game data and hands each remaining time to SendNotification,
 * which drops delays out of range and kinds the player has disabled, then passes id and text to
 * the device. triggered_ records that a batch was made, so ClearAllNots can otherwise skip the
 * device call. The set of disabled kinds is filled on first use and rebuilt when its data changes.
 */
#include "loading/life_cycle/notification_service.h"

#include <array>

#include "base/log.h"
#include "base/numbers.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/soldiers.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "core/pref_keys.h"
#include "core/settings.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/data_notification.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "platform/local_notifications.h"
#include "proto/account.h"
#include "rules/diamond_bank_common.h"
#include "ui/scene_names.h"

namespace torvane::loading {
namespace {

// The edition whose store does not allow local reminders.
constexpr std::string_view kEditionWithoutReminders = "com.torvane.game.lite";

// Indexed by the numeric value of NoticationKey, so the order must match the enum: value 4 gives
// "DiamondBank". The names also look up rows of the notification table and begin the reminder ids,
// so their spelling must agree with the table.
constexpr std::array<std::string_view, 32> kKeyNames = {
    "None",          "Attack",         "Attack_U",   "Building",       "DiamondBank",
    "Forge",         "Gift_U",         "Heal",       "Leader_Execute", "Leader_Release",
    "Leader_Rescue", "Leader_Suiside", "Mail",       "Mail_U",         "Online",
    "Rally",         "Rally_B",        "Rally_U_L",  "Rally_U_S",      "Rank_Change",
    "Res_Full",      "Reseach",        "Scout",      "Shelter_Back",   "Shield",
    "Shield_A10",    "Stamania",       "Temple_A10", "Train",          "Troops_R",
    "Votex",         "Market_Refresh",
};

constexpr int kTenMinutes = 600;

// The earliest time still to come at which a store fills up, or nothing.
std::optional<int64_t> NextFullStore(int now) {
  const int64_t fillTime =
      int64_t{Config::Constants().ResourceFullTime} * GameUtils::kSecondsPerHour;
  std::optional<int64_t> earliest;
  for (const auto& production : Data::ResourceProductions()) {
    const int64_t full = production->startTime + fillTime;
    // Stores that are already full are passed over. With a fill time of 36000 s, a now of 40000
    // and starts at 1000 and 5000, the first was full at 37000 and is skipped, so the result is
    // 41000.
    if (full > now && (!earliest || full < *earliest)) earliest = full;
  }
  return earliest;
}

int StaminaFullIn(int now) {
  const auto resource = Data::UserResource();
  // The recovery rate is per hour. At 1800 an hour, 0.5 a second, 20 missing points take 40 s;
  // counted from a staminaRecoverTime of 1000 with now at 1010, that leaves 30 s.
  const float perSecond = static_cast<float>(OtherBuff::StaminaRecover()) / 3600.0f;
  const float missing = static_cast<float>(OtherBuff::StaminaLimit() - resource->stamina);
  return Saturate<int>(int64_t{resource->staminaRecoverTime} +
                       TruncToInt(SafeDiv(missing, perSecond)) - now);
}

}  // namespace

std::string_view NameOf(NoticationKey key) {
  // A negative key becomes a huge size_t, so the one comparison below catches both ends of the
  // range and falls back to "None".
  const auto index = static_cast<size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

std::string NotificationService::ReminderId(NoticationKey key, int64_t id) {
  std::string name(NameOf(key));
  // Train with id 7 gives "Train_7", while id 0 gives just "Train". Creating and cancelling both
  // build their ids here, which is what lets CancelNot find a reminder again.
  return id >= 1 ? Format("{0}_{1}", name, id) : name;
}

void NotificationService::Init() {
  Inst<DataNotification>().AddObservers({DataType::NOTIFICATION_DISABLEDS},
                                        {this, &NotificationService::DataChange});
  auto& device = Inst<platform::LocalNotifications>();
  device.onToken = {this, &NotificationService::OnTokenReceived};
  device.onMessage = {this, &NotificationService::OnMessageReceived};
}

bool NotificationService::IsCanNotUseAndroidLocalNotification() const {
  return Inst<Settings>().APPLICATION_ID == kEditionWithoutReminders;
}

// Leaves triggered_ out of it, unlike ClearAllNots, because that flag knows nothing of reminders
// set by an earlier run.
void NotificationService::ClearAllNotsWhenLanch() {
  if (IsCanNotUseAndroidLocalNotification()) return;
  Inst<platform::LocalNotifications>().ClearAll();
}

void NotificationService::ClearAllNots() {
  if (!triggered_) return;
  triggered_ = false;
  if (IsCanNotUseAndroidLocalNotification()) return;
  Inst<platform::LocalNotifications>().ClearAll();
}

void NotificationService::CreateAllNots() {
  if (IsCanNotUseAndroidLocalNotification()) return;
  // Pausing and then quitting calls this method twice, so the earlier batch is removed before a
  // new one is made.
  ClearAllNots();
  // From the loading scene no new batch is made, though the old one is already gone.
  if (engine::Scenes::ActiveName() == kLoadScene) return;

  using GameUtils::NowUTC;
  for (const auto& recruit : Data::SoldierRecruits()) {
    const std::string name = Config::SoldierHash()[recruit->sid]->Name;
    const FormatArg args[] = {name};
    SendNotification(recruit->buildingId, recruit->stateEndTime - NowUTC(), NoticationKey::Train,
                     args);
  }
  for (const auto& armor : Data::Armors()) {
    // Only a piece still being forged has an end worth announcing.
    if (armor->state != proto::Armor::ArmorState::STATE_FORGING) continue;
    const std::string name = Config::ArmorHash()[armor->aid]->Name;
    const FormatArg args[] = {name};
    SendNotification(0, armor->stateEndTime - NowUTC(), NoticationKey::Forge, args);
  }
  if (const auto full = NextFullStore(NowUTC())) {
    SendNotification(0, Saturate<int>(*full - NowUTC()), NoticationKey::Res_Full);
  }
  const int shieldEnd = Data::City()->protectEndTime;
  SendNotification(0, shieldEnd - NowUTC(), NoticationKey::Shield);
  // With 900 s of shield left, the two reminders come after 900 s and 300 s. With 400 s left, this
  // one works out at -200 and SendNotification drops it.
  SendNotification(0, shieldEnd - NowUTC() - kTenMinutes, NoticationKey::Shield_A10);
  SendNotification(0, StaminaFullIn(NowUTC()), NoticationKey::Stamania);
  SendNotification(0, Data::UserPersonalData()->onlineReceiveTime - NowUTC(),
                   NoticationKey::Online);
  SendNotification(0, Data::Shelter()->endTime - NowUTC() - kTenMinutes,
                   NoticationKey::Shelter_Back);
  SendNotification(0, DiamondBankCommon::DiamondLeftTime(), NoticationKey::DiamondBank);
  const int refreshEnd =
      Data::MarketRefreshLog()->coolDownStartTime + Config::Constants().RefreshMarketCoolDown;
  if (NowUTC() < refreshEnd) {
    SendNotification(0, refreshEnd - NowUTC(), NoticationKey::Market_Refresh);
  }
  triggered_ = true;
}

void NotificationService::SendNotification(int64_t id, int seconds, NoticationKey key,
                                           FormatArgs args) {
  // Both bounds are excluded. Callers rely on this check and pass plain differences, which are
  // zero or negative for timers that have already run out.
  if (seconds <= 0 || seconds >= kLongestDelay) return;
  // An empty optional means the set was never loaded, whereas an empty set means that nothing is
  // disabled.
  if (!disabledKey_) RefreshDisabledKeys();
  const auto row = Config::NotificationHash()[std::string(NameOf(key))];
  // A row with empty Settings belongs to no switch, so the player's choices cannot silence it.
  if (!row->Settings.empty() && disabledKey_->contains(row->Settings)) {
    LogDebug("----------- disabledKey.Contains : {0}", row->Settings);
    return;
  }
  CreateNotification(ReminderId(key, id), seconds, ContentText(key, args));
}

std::string NotificationService::ContentText(NoticationKey key, FormatArgs args) {
  const std::string& content = Config::NotificationHash()[std::string(NameOf(key))]->Content;
  // Without arguments the text goes out as it stands, with no formatting pass over it.
  return args.empty() ? content : VFormat(content, args);
}

void NotificationService::CreateNotification(const std::string& id, int seconds,
                                             const std::string& content) {
  if (IsCanNotUseAndroidLocalNotification()) return;
  Inst<platform::LocalNotifications>().Create(id, seconds, content);
}

void NotificationService::CancelNotification(const std::string& id) {
  if (IsCanNotUseAndroidLocalNotification()) return;
  Inst<platform::LocalNotifications>().Cancel(id);
}

void NotificationService::CancelNot(NoticationKey key, int64_t id) {
  CancelNotification(ReminderId(key, id));
}

void NotificationService::RefreshDisabledKeys() {
  // Starts from a fresh set, so a kind the player has enabled again does not linger in it.
  disabledKey_.emplace();
  for (const auto& record : Data::NotificationDisableds()) disabledKey_->insert(record->nid);
}

void NotificationService::DataChange(DataType /*kind*/) { RefreshDisabledKeys(); }

void NotificationService::OnTokenReceived(const std::string& token) {
  if (token.empty()) return;
  // Saved whether or not there is a connection; the server is told at once only if the login
  // socket is up.
  engine::Prefs::SetString(PlayerPrefKey::DEVICE_TOKEN, token);
  auto& net = Inst<NetworkManager>();
  if (net.IsLoginSocketConnected()) {
    net.HandleProcess(MsgId::ID_REGISTERED_TOKEN, proto::RegisteredTokenReq{.token = token});
  }
}

void NotificationService::OnMessageReceived(const std::string& sender) {
  LogError("Received a new message from: {0}", sender);
}

}  // namespace torvane::loading

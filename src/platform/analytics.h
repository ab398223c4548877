// The outside services that the game reports its milestones to: the analytics platform, the social
// network's app events, the attribution service and a second service that counts installs.
//
//   Inst<platform::Attribution>().TrackEvent("af_login", {});
//
// A desktop sends nothing anywhere: each service keeps what it was told, so that the game can be
// watched doing it, and a test can script the analytics platform's readiness.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/callback.h"
#include "base/ordered_map.h"

namespace torvane::platform {

class AnalyticsPlatform {
 public:
  // What the check of the platform's own dependencies answers: 0 when it can be used, or 1 to 7
  // (disabled, invalid, missing, no permission, update required, updating, other).
  int dependencyStatus = 0;

  // Answers at once.
  void CheckAndFixDependencies(const Callback<void(int status)>& done) const {
    done(dependencyStatus);
  }
  void SetAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }
  bool IsCollecting() const { return collecting_; }

  void LogEvent(std::string name) { events_.push_back(std::move(name)); }
  const std::vector<std::string>& Events() const { return events_; }

 private:
  bool collecting_ = false;
  std::vector<std::string> events_;
};

// How a sign-in to the social network ended.
struct SocialLogInResult {
  bool cancelled = false;
  std::string error;
};

class SocialKit {
 public:
  using Value = std::variant<std::string, int32_t, int64_t, float>;
  struct Event {
    std::string name;
    OrderedMap<std::string, Value> parameters;
    std::optional<float> valueToSum;
  };

  bool IsInitialized() const { return initialized_; }
  // The hide callback tells whether the game is shown, when the kit's own screens cover it.
  void Init(const Action& onInitComplete, Callback<void(bool isGameShown)> onHide) {
    initialized_ = true;
    onHide_ = std::move(onHide);
    onInitComplete();
  }
  void ActivateApp() { ++activations_; }
  void LogAppEvent(Event event) { events_.push_back(std::move(event)); }
  // A purchase is an event of its own kind, with no parameters.
  void LogPurchase(float amount, std::string currency) {
    purchases_.push_back({amount, std::move(currency)});
  }

  int Activations() const { return activations_; }
  const std::vector<Event>& Events() const { return events_; }
  struct Purchase {
    float amount;
    std::string currency;
  };
  const std::vector<Purchase>& Purchases() const { return purchases_; }
  // What the kit does when it covers the game and uncovers it again.
  void Hide(bool isGameShown) const { onHide_(isGameShown); }

  // Signing in to the network. A desktop has no account there: a sign-in fails at once, unless a
  // test stands in for the network (StandInForNetwork) and answers it with AnswerLogIn.
  using LogInResult = SocialLogInResult;
  static constexpr const char* kNoNetwork = "no sign-in to the social network on this device";
  void StandInForNetwork() { standIn_ = true; }
  bool IsLoggedIn() const { return !userId_.empty(); }
  // The signed-in account; "" when there is none.
  const std::string& UserId() const { return userId_; }
  void LogIn(std::vector<std::string> permissions, Callback<void(const LogInResult&)> done) {
    permissions_ = std::move(permissions);
    pendingLogIn_ = std::move(done);
    if (!standIn_) AnswerLogIn("", std::nullopt, {.error = kNoNetwork});
  }
  void LogOut() {
    userId_.clear();
    userName_.reset();
  }
  // The query "me?fields=name", which answers at once: whether it was cancelled, and the name if
  // the account shows one.
  void QueryName(
      const Callback<void(bool cancelled, std::optional<std::string> name)>& done) const {
    done(false, userName_);
  }
  // The permissions of the last sign-in, and whether one waits for its answer.
  const std::vector<std::string>& Permissions() const { return permissions_; }
  bool IsLoggingIn() const { return static_cast<bool>(pendingLogIn_); }
  // The network's answer: an account ("" for none) and how the sign-in ended.
  void AnswerLogIn(std::string userId, std::optional<std::string> name, LogInResult result = {}) {
    userId_ = std::move(userId);
    userName_ = std::move(name);
    auto done = std::exchange(pendingLogIn_, {});
    if (done) done(result);
  }

 private:
  bool initialized_ = false;
  bool standIn_ = false;
  std::string userId_;
  std::optional<std::string> userName_;
  std::vector<std::string> permissions_;
  Callback<void(const LogInResult&)> pendingLogIn_;
  Callback<void(bool)> onHide_;
  int activations_ = 0;
  std::vector<Event> events_;
  std::vector<Purchase> purchases_;
};

class Attribution {
 public:
  struct Event {
    std::string name;
    OrderedMap<std::string, std::string> values;
  };

  void SetDeveloperKey(std::string key) { developerKey_ = std::move(key); }
  void SetAppId(std::string id) { appId_ = std::move(id); }
  // Results of the service's own go to the scene object named `receiver`.
  void Init(std::string key, std::string receiver) {
    initKey_ = std::move(key);
    receiver_ = std::move(receiver);
  }
  void SetCustomerUserId(std::string id) { customerUserId_ = std::move(id); }
  void TrackEvent(std::string name, OrderedMap<std::string, std::string> values) {
    events_.push_back({std::move(name), std::move(values)});
  }

  bool IsStarted() const { return !initKey_.empty() && initKey_ == developerKey_; }
  const std::string& AppId() const { return appId_; }
  const std::string& Receiver() const { return receiver_; }
  const std::string& CustomerUserId() const { return customerUserId_; }
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::string developerKey_;
  std::string appId_;
  std::string initKey_;
  std::string receiver_;
  std::string customerUserId_;
  std::vector<Event> events_;
};

class InstallTracker {
 public:
  enum class Kind { Registration, Login };
  struct Event {
    Kind kind;
    std::string uid;
  };

  void Register(std::string uid) { events_.push_back({Kind::Registration, std::move(uid)}); }
  void Login(std::string uid) { events_.push_back({Kind::Login, std::move(uid)}); }
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace torvane::platform

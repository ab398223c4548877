// The command bus: a view sends a command, and the controller's operation bound to it runs at once.
//
//   RegisterCommand(CommandType::UPGRADE, &BuildingController::Upgrade);  // in Register()
//   SendCommand(CommandType::UPGRADE, {{kBuildingId, id}});
//
// An operation takes a `const Params&` or nothing, and its command must be sent in the same form;
// in the other form, or unbound, it is logged and ignored. An exception reaches the sender.
// A command has one controller: binding it a second time, in either form, throws, so that two
// features that both claim it stop the start and every test.
//
// Threads: main thread only.
#pragma once

#include <unordered_map>

#include "base/params.h"
#include "core/command_type.h"
#include "core/game_system.h"

namespace torvane {

using Command = Callback<void(const Params&)>;
using Command1 = Action;

class ControllerManager : public Manager {
 public:
  // Each throws `std::logic_error` if the command is already bound.
  void RegisterCommand(CommandType commandType, Command command);
  void RegisterCommand1(CommandType commandType, Command1 command);
  // Binds a command anew, for a test that stands in for its controller.
  void ReplaceCommand(CommandType commandType, Command command);

  void SendCommand(CommandType commandType, const Params& params);
  void SendCommand(CommandType commandType);

  bool IsBound(CommandType commandType) const;

 private:
  void CheckUnbound(CommandType commandType) const;

  std::unordered_map<CommandType, Command> commandDict_;
  std::unordered_map<CommandType, Command1> commandDict1_;
};

// The one controller of that class, made on first use.
template <class Controller>
Controller& GetController() {
  return Inst<Controller>();
}

template <class Controller, class Operation>
void RegisterCommand(CommandType commandType, Operation Controller::* operation) {
  Controller* controller = &GetController<Controller>();
  if constexpr (std::is_invocable_v<decltype(operation), Controller*>) {
    Inst<ControllerManager>().RegisterCommand1(commandType, {controller, operation});
  } else {
    Inst<ControllerManager>().RegisterCommand(commandType, {controller, operation});
  }
}

void SendCommand(CommandType commandType, const Params& params);
void SendCommand(CommandType commandType);

}  // namespace torvane

/*
 * Keeps two maps, one of operations that take parameters and one of those that take none, and each
 * form of sending looks only in its own map. Registering checks both maps first, so a command is
 * in at most one of them. The free functions pass their call on to the one shared manager.
 */
#include "core/controller_manager.h"

#include <stdexcept>

#include "base/format.h"
#include "base/log.h"

namespace torvane {

void ControllerManager::CheckUnbound(CommandType commandType) const {
  if (IsBound(commandType)) {
    throw std::logic_error(Format("the command {0} is registered twice", commandType));
  }
}

void ControllerManager::RegisterCommand(CommandType commandType, Command command) {
  // The check has to come first: emplace would silently keep the old operation for a command
  // already in this map, and would not notice one in the other map.
  CheckUnbound(commandType);
  commandDict_.emplace(commandType, std::move(command));
}

void ControllerManager::RegisterCommand1(CommandType commandType, Command1 command) {
  CheckUnbound(commandType);
  commandDict1_.emplace(commandType, std::move(command));
}

void ControllerManager::ReplaceCommand(CommandType commandType, Command command) {
  // Without this, a command first bound without parameters would end up in both maps and answer
  // both forms.
  commandDict1_.erase(commandType);
  commandDict_.insert_or_assign(commandType, std::move(command));
}

void ControllerManager::SendCommand(CommandType commandType, const Params& params) {
  if (const auto bound = commandDict_.find(commandType); bound != commandDict_.end()) {
    return bound->second(params);
  }
  // "The controller is not registered, or an argument too many was passed."
  LogWarning("no command find:controller未注册或多传了参数 ({0})", commandType);
}

void ControllerManager::SendCommand(CommandType commandType) {
  if (const auto bound = commandDict1_.find(commandType); bound != commandDict1_.end()) {
    return bound->second();
  }
  // "The controller is not registered, or the argument was left out."
  LogWarning("no command1 find:controller未注册或未传参数 ({0})", commandType);
}

bool ControllerManager::IsBound(CommandType commandType) const {
  return commandDict_.contains(commandType) || commandDict1_.contains(commandType);
}

void SendCommand(CommandType commandType, const Params& params) {
  Inst<ControllerManager>().SendCommand(commandType, params);
}

void SendCommand(CommandType commandType) { Inst<ControllerManager>().SendCommand(commandType); }

}  // namespace torvane

/*
 * Turns tavern commands into server requests. Register ties each command type to a member
 * function, which reads its parameters, drops the command if the task id is not positive, and
 * passes a request with a reply callback to HandleProcess. No task state is held here.
 */
#include "hero/tavern/tavern_controller.h"
#include "hero/param_keys.h"

#include "core/controller_manager.h"
#include "core/music_utils.h"
#include "proto/common.h"
#include "proto/hero.h"
#include "ui/get_thing.h"
#include "ui/views.h"

namespace torvane::hero {

void TavernController::Register() {
  using enum CommandType;
  using C = TavernController;
  RegisterCommand(REFRESH_PUB_TASK, &C::RefreshPubTaskFunc);
  RegisterCommand(START_PUB_TASK, &C::StartPubTaskFunc);
  RegisterCommand(GET_PUB_TASK_AWARD, &C::GetPubTaskAwardFunc);
  RegisterCommand(LOCK_PUB_TASK, &C::LockPubTaskFunc);
}

void TavernController::RefreshPubTaskFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_REFRESH_PUB_TASK, proto::RefreshPubTaskReq{}, [] {});
}

void TavernController::StartPubTaskFunc(const Params& params) {
  // Ids start at 1, so 0 or a negative id ends the command without a request.
  const int64_t taskId = params.Get(kTaskId);
  if (taskId < 1) return;
  HandleProcess<proto::CommonResp>(
      MsgId::ID_START_PUB_TASK,
      proto::StartPubTaskReq{.taskId = taskId, .heroIds = params.Get(kHeroIds)},
      [] { CloseIfCurrent({ViewId::TaskDetailView}); });
}

void TavernController::GetPubTaskAwardFunc(const Params& params) {
  const int64_t taskId = params.Get(kTaskId);
  if (taskId <= 0) return;
  // The rewards fly only once the server has given them.
  const auto things = params.Get(kTaskThings);
  const bool fromRow = params.Contains(kFlyFrom);
  // Read even when the key is absent; the value is used only if fromRow is true.
  const Vector2 from = params.Get(kFlyFrom);
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_PUB_TASK_AWARD,
                                   proto::GetPubTaskAwardReq{.taskId = taskId},
                                   [things, fromRow, from] {
                                     MusicUtils::PlaySound("get_reward", 1);
                                     // A task without rewards still plays the sound, but nothing
                                     // flies.
                                     if (things.empty()) return;
                                     if (fromRow) return GetThing::Inst().GetRewards(things, from);
                                     GetThing::Inst().GetRewards(things);
                                   });
}

void TavernController::LockPubTaskFunc(const Params& params) {
  const int64_t taskId = params.Get(kTaskId);
  if (taskId <= 0) return;
  // One request serves both directions: kLock true locks the task, false unlocks it.
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_PUB_TASK, proto::LockPubTaskReq{.taskId = taskId, .lock = params.Get(kLock)},
      [] {});
}

}  // namespace torvane::hero

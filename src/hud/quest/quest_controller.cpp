/*
 * Turns quest commands into server requests and gives the player feedback when the answer is
 * handled. Register ties each command type to a method, which reads its parameters, has the
 * payment confirmed where there is a price, and sends the request through HandleProcess. The
 * callbacks show tips, play sounds, fly icons and close views, but change no task record. They
 * capture ids instead of records, and the speed-up methods compare the store before and after to
 * tell whether the task was finished.
 */
#include "hud/quest/quest_controller.h"

#include <algorithm>

#include "config/tables/items.h"
#include "config/tables/quests.h"
#include "data/buffs/other_buff.h"
#include "engine/rect.h"
#include "proto/common.h"
#include "proto/task.h"
#include "ui/cost_confirm.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"

namespace torvane::hud {
namespace {

void ClaimTip() { PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::REWARD); }

// The icons of what a quest paid fly to their counters: from the point, or from the middle.
void FlyRewards(const std::vector<std::string>& things, const Ptr<Vector2>& from) {
  if (from) {
    GetThing::Inst().GetRewards(things, *from);
  } else {
    GetThing::Inst().GetRewards(things);
  }
}

// Whether the timed task is still in the store: a speed-up that finishes it takes it away.
bool HasTimeTask(int64_t id) { return static_cast<bool>(Data::TimeTaskById(id)); }

}  // namespace

void QuestController::Register() {
  RegisterCommand(CommandType::REFRESH_TIME_TASK, &QuestController::RefreshTimeTaskFunc);
  RegisterCommand(CommandType::START_TIME_TASK, &QuestController::StartTimeTaskFunc);
  RegisterCommand(CommandType::GET_TIME_TASK_REWARD, &QuestController::GetTimeTaskRewardFunc);
  RegisterCommand(CommandType::GET_TASK_AWARD, &QuestController::GetTaskAwardFunc);
  RegisterCommand(CommandType::COMPLETE_TIME_TASK, &QuestController::CompleteTimeTaskFunc);
  RegisterCommand(CommandType::SPEEDUP_TIME_TASK, &QuestController::SpeedUpTimeTaskFunc);
  RegisterCommand(CommandType::SPEEDUP_TIME_TASK_WITH_BUY,
                  &QuestController::SpeedUpTimeTaskWithBuyFunc);
}

void QuestController::RefreshTimeTaskFunc() {
  // The empty callback is enough, as the quest screen redraws from the TIME_TASKS data it watches.
  HandleProcess<proto::CommonResp>(MsgId::ID_REFRESH_TIME_TASK, proto::RefreshTimeTaskReq{}, [] {});
}

void QuestController::StartTimeTaskFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_START_TIME_TASK,
                                   proto::StartTimeTaskReq{.taskId = params.Get(kTaskId)}, [] {});
}

void QuestController::GetTimeTaskRewardFunc(const Params& params) {
  const auto task = params.GetAs<proto::TimeTask>(kTask);
  if (!task) return;
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_TIME_TASK_REWARD,
                                   proto::GetTimeTaskRewardReq{.taskId = task->id}, [] {
                                     ClaimTip();
                                     MusicUtils::PlaySound("get_reward");
                                   });
}

// Needs kTask: its id names the player's record for the request, its tid the config row for the
// awards. kFlyPos may be left out, as the quest screen's claim button does.
void QuestController::GetTaskAwardFunc(const Params& params) {
  const auto task = params.GetAs<proto::Task>(kTask);
  const auto flyPos = params.Get(kFlyPos);
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_TASK_AWARD,
                                   proto::GetTaskAwardReq{.taskId = task->id},
                                   [tid = task->tid, flyPos] {
                                     ClaimTip();
                                     std::vector<std::string> things;
                                     // The callback takes no response, so the things come from the
                                     // award table, by the tid copied before the request went out.
                                     for (const auto& award : Config::TaskAwardHashList()[tid])
                                       things.push_back(award->ThingId);
                                     FlyRewards(things, flyPos);
                                     MusicUtils::PlaySound("get_reward");
                                   });
}

void QuestController::CompleteTimeTaskFunc(const Params& params) {
  const auto task = params.GetAs<proto::TimeTask>(kTask);
  if (!task) return LogDebug("error");
  // A task past its end is priced as having no time left: an end of 500 at 620 gives 0, not -120.
  const int needTime = std::max(0, task->endTime - GameUtils::NowUTC());
  const int price = OtherBuff::TimeTaskTimeDiamond(needTime);
  // The price is worked out once, before the dialog; the request is sent from the confirm action
  // and carries only the id.
  UICommon::ConfirmPayment(CostConfirmType::BUY, price,
                           {this, [this, id = task->id] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_COMPLETE_TIME_TASK,
                                  proto::CompleteTimeTaskReq{.taskId = id}, [] {
                                    CloseCurrent();
                                    ClaimTip();
                                  });
                            }});
}

void QuestController::SpeedUpTimeTaskFunc(const Params& params) {
  const int64_t taskId = params.Get(kTaskId);
  const int64_t goodsId = params.Get(kGoodsId);
  // Ids below 1 count as missing.
  if (goodsId < 1 || taskId < 1) return LogDebug("error");
  // Taken before the request for the callback to compare: a task that was there and is now gone
  // was finished by the speed-up. One still there leaves the dialog open. This relies on the store
  // being updated before the callback runs.
  const bool bTask = HasTimeTask(taskId);
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SPEED_UP_TIME_TASK,
      proto::SpeedUpTimeTaskReq{
          .taskId = taskId, .goodsId = goodsId, .number = params.Get(kNumber)},
      [taskId, bTask] {
        // The batch dialog has to close first; CloseCurrent would otherwise take it and leave the
        // view beneath standing.
        CloseIfCurrent({ViewId::BatchUseView});
        if (bTask && !HasTimeTask(taskId)) {
          CloseCurrent();
          ClaimTip();
        }
      });
}

// Detects a finished task as SpeedUpTimeTaskFunc does, but has the purchase confirmed first and
// closes no batch dialog.
void QuestController::SpeedUpTimeTaskWithBuyFunc(const Params& params) {
  const int64_t taskId = params.Get(kTaskId);
  const std::string sid = params.Get(kSid);
  if (taskId < 1) return LogDebug("error");
  const bool bTask = HasTimeTask(taskId);
  // The sid must name a shop row, whose price and resource go to the confirmation.
  const auto& offer = Config::ShopHash()[sid];
  UICommon::ConfirmPayment(CostConfirmType::BUY, offer->Price,
                           {this,
                            [this, taskId, sid, bTask] {
                              HandleProcess<proto::CommonResp>(
                                  MsgId::ID_SPEED_UP_TIME_TASK_WITH_BUY,
                                  proto::SpeedUpTimeTaskWithBuyReq{.taskId = taskId, .sid = sid},
                                  [taskId, bTask] {
                                    if (bTask && !HasTimeTask(taskId)) {
                                      CloseCurrent();
                                      ClaimTip();
                                    }
                                  });
                            }},
                           offer->ResourceId);
}

}  // namespace torvane::hud

// The commands that shorten each kind of queue.
#pragma once

#include <string_view>

#include "base/params.h"
#include "core/command_type.h"
#include "rules/bag_common.h"

namespace torvane {

struct SpeedUpKind {
  std::string_view speedType;
  SubSpeedUpType subType = SubSpeedUpType::NONE;
  // Under which the commands expect the queue's id.
  ParamKey<int64_t> queueKey{""};
  CommandType use = CommandType::NONE;
  CommandType buyAndUse = CommandType::NONE;
  CommandType finish = CommandType::NONE;
  // The diamonds that finish so many seconds at once.
  int (*finishPrice)(int seconds) = nullptr;
};

// The sub type only tells the queues of the general "speedup" apart. A kind that is not known has
// no commands.
const SpeedUpKind& FindSpeedUpKind(std::string_view speedType, SubSpeedUpType subType);

// The bag of a kind's `use` command.
Params SpeedUpUseParams(const SpeedUpKind& kind, int64_t queueId, int64_t goodsId, int number);

}  // namespace torvane

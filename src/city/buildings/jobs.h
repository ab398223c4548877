// The timed work that keeps a building busy: research, healing, forging and training.
#pragma once

#include <optional>
#include <string_view>

#include "base/params.h"
#include "core/command_type.h"
#include "proto/fwd.h"
#include "ui/view_id.h"

namespace torvane::city {

struct Job {
  int64_t id = 0;
  int64_t totalTime = 0;
  int32_t endTime = 0;
};

// How the job of a kind of building is finished or sped up.
struct JobKind {
  CommandType complete;
  ParamKey<int64_t> idKey;  // under which `complete` reads the job's id
  ViewId speedView;
  int (*diamondsFor)(int secondsLeft);
};

// The job that runs there or waits to be collected. Of two researches, the one that ends first.
std::optional<Job> JobAt(const proto::Building& building);
// None for a kind that has no jobs.
std::optional<JobKind> JobKindOf(std::string_view bid);

// Asks the alliance to help with the building's upgrade, or with its job if `jobId` is not 0.
void AskUnionHelp(int64_t buildingId, std::string_view bid, int64_t jobId);

}  // namespace torvane::city

#include <benchmark/benchmark.h>

#include "data/data.h"
#include "data/data_notification.h"
#include "data/data_sync.h"

namespace torvane {
namespace {

// Replaces one record a push, with both notices observed as they are in the game. The pushes are
// spread over the whole list.
void Merge(benchmark::State& state, int length) {
  constexpr int kPushes = 100;
  proto::UserListData login;
  for (int id = 0; id < length; ++id) login.goodss.push_back(MakePtr(proto::Goods{.id = id}));
  Data::Init(login);
  Inst<DataNotification>().AddObservers({DataType::GOODSS}, {RunOwner(), [] {}});
  Inst<DataNotification>().AddBeforeChangeObservers({DataType::GOODSS}, {RunOwner(), [] {}});

  std::vector<proto::UserListData> pushes(kPushes);
  for (int i = 0; i < kPushes; ++i) {
    pushes[i].goodss = {MakePtr(proto::Goods{.id = i * length / kPushes})};
  }
  size_t next = 0;
  for (auto _ : state) Data::DataChange(pushes[next++ % kPushes], MsgId::ID_DATA_CHANGE);
  EndRun();
}

BENCHMARK_CAPTURE(Merge, Short, 100)->Name("Store/MergeShort");
BENCHMARK_CAPTURE(Merge, Long, 10'000)->Name("Store/MergeLong");

}  // namespace
}  // namespace torvane

/*
 * Checks that both queues hand items out in the order they came, and what each does when it is
 * empty.
 */
#include "base/queues.h"

#include <gtest/gtest.h>

#include <thread>

namespace torvane {
namespace {

TEST(ConcurrentQueue, KeepsOrderAndFailsWhenEmpty) {
  auto queue = ConcurrentQueue<int>::InitFromArray({1, 2});
  queue.Enqueue(3);
  EXPECT_EQ(queue.CopyToArray(), (std::vector{1, 2, 3}));
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_EQ(queue.Peek(), 2);
  EXPECT_EQ(queue.Count(), 2);
  queue.Clear();
  // An empty ConcurrentQueue throws at once, while the BlockingQueue below makes its taker wait.
  EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(BlockingQueue, HandsEverythingToATakerThatWaits) {
  BlockingQueue<int> queue;
  std::thread taker([&] {
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(queue.Dequeue(), i);
  });
  for (int i = 0; i < 1000; ++i) queue.Enqueue(i);
  // Returns only after the taker has received all 1000 items.
  taker.join();
}

}  // namespace
}  // namespace torvane

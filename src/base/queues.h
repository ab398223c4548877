// Unbounded first-in first-out queues between threads.
//
//   received.Enqueue(frame);                          // on the reader's thread
//   while (received.Count() > 0) Handle(received.Dequeue());  // on the one consumer's
//
// Threads: any.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace torvane {

// Never waits. Checking Count() before Dequeue() is sound only with a single consumer.
template <class T>
class ConcurrentQueue {
 public:
  ConcurrentQueue() = default;
  static ConcurrentQueue InitFromArray(const std::vector<T>& items) {
    return ConcurrentQueue(items);
  }

  int Count() const {
    const std::lock_guard lock(syncLock_);
    return static_cast<int>(queue_.size());
  }

  void Enqueue(T item) {
    const std::lock_guard lock(syncLock_);
    queue_.push_back(std::move(item));
  }

  // Both throw std::out_of_range when the queue is empty.
  T Dequeue() {
    const std::lock_guard lock(syncLock_);
    T head = std::move(queue_.at(0));
    queue_.pop_front();
    return head;
  }
  T Peek() const {
    const std::lock_guard lock(syncLock_);
    return queue_.at(0);
  }

  void Clear() {
    const std::lock_guard lock(syncLock_);
    queue_.clear();
  }

  std::vector<T> CopyToArray() const {
    const std::lock_guard lock(syncLock_);
    return {queue_.begin(), queue_.end()};
  }

 private:
  explicit ConcurrentQueue(const std::vector<T>& items) : queue_(items.begin(), items.end()) {}

  mutable std::mutex syncLock_;
  std::deque<T> queue_;
};

// Any number of takers wait in Dequeue() until there is something to take.
template <class T>
class BlockingQueue {
 public:
  void Enqueue(T item) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
    filled_.notify_one();
  }

  T Dequeue() {
    std::unique_lock lock(mutex_);
    filled_.wait(lock, [this] { return !queue_.empty(); });
    T head = std::move(queue_.front());
    queue_.pop_front();
    return head;
  }

 private:
  std::mutex mutex_;
  std::condition_variable filled_;
  std::deque<T> queue_;
};

}  // namespace torvane

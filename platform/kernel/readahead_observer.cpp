/*
 * Keeps one process-wide callback that Observe runs with a name and SetReadAheadObserver replaces;
 * an atomic flag lets Observe skip the mutex while none is set.
 */
#include "platform/kernel/readahead_observer.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace kernel {
namespace {

struct Observer {
  std::mutex mutex;
  std::function<void(const std::string&)> call;
  std::atomic<bool> set{false};
};

Observer& TheObserver() {
  static auto* observer = new Observer;
  return *observer;
}

}  // namespace

void Observe(const std::string& name) {
  Observer& o = TheObserver();
  if (!o.set.load(std::memory_order_acquire)) return;
  std::lock_guard lock(o.mutex);
  // The callback may have been cleared since the flag was read. It runs with the mutex held, so it
  // must not call back into this pair.
  if (o.call) o.call(name);
}

void SetReadAheadObserver(std::function<void(const std::string& name)> observer) {
  Observer& o = TheObserver();
  std::lock_guard lock(o.mutex);
  o.set.store(static_cast<bool>(observer), std::memory_order_release);
  o.call = std::move(observer);
}

}  // namespace kernel

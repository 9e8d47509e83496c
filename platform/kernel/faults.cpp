/*
 * Armed faults wait in one mutex-guarded list; a call at a site counts against each entry for that
 * site, and entries whose window covers the count shape its outcome.
 */
#include "platform/kernel/faults.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace kernel {
namespace {

struct Armed {
  Fault fault;
  int seen = 0;
};

struct FaultTable {
  std::mutex mutex;
  std::vector<Armed> armed;
};

FaultTable& Table() {
  // Never deleted, so a host call made during static destruction still finds the table.
  static auto* table = new FaultTable;
  return *table;
}

// Spares every host call the lock while nothing is armed.
std::atomic<bool> anyArmed{false};

}  // namespace

void InjectFault(Fault fault) {
  FaultTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.armed.push_back({std::move(fault)});
  anyArmed.store(true);
}

void ClearFaults() {
  FaultTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.armed.clear();
  anyArmed.store(false);
}

int FaultAt(FaultSite site, size_t* most) {
  if (!anyArmed.load(std::memory_order_relaxed)) return 0;
  std::function<void()> before;
  int error = 0;
  {
    FaultTable& t = Table();
    std::lock_guard lock(t.mutex);
    for (Armed& a : t.armed) {
      if (a.fault.site != site) continue;
      ++a.seen;
      // With nth 2 and times 3, calls 2, 3 and 4 match; a spent entry stays listed until
      // ClearFaults.
      if (a.seen < a.fault.nth || a.seen >= a.fault.nth + a.fault.times) continue;
      // Where entries overlap, the earliest armed action and nonzero error win, but the smallest
      // limit.
      if (!before) before = a.fault.before;
      if (!error) error = a.fault.error;
      if (most && a.fault.most > 0 && a.fault.most < *most) *most = a.fault.most;
    }
  }
  // Outside the lock: the action may itself make host calls.
  if (before) before();
  return error;
}

}  // namespace kernel

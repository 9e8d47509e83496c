// Blocks for the scan's lists and event texts. The walk frees each list node as it takes it
// and allocates each event's text, which the dialog frees once it has used it. Small blocks
// all have the size of a node; freed, they are kept on the thread that freed them for its next
// allocations, and those the dialog frees go back to the walk in batches: in the steady state
// no block passes through the heap, and the two threads share a line only once a batch.
#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include "scan/enumerate.h"
#include "scan/events.h"

int scanAllocFailAfter = -1;

namespace {

const size_t CB_SMALL = sizeof(ENUMNODE);
// Enough for the nodes of a directory being taken; the rest go back to the heap.
const unsigned KEPT_MAX = 256;
const unsigned BATCH = 32;

// A kept block: its own first bytes hold the chain.
struct Kept {
  Kept* next;
};

struct Chain {
  Kept* head = nullptr;
  Kept* tail = nullptr;
  unsigned count = 0;

  void push(Kept* k) {
    k->next = head;
    if (!head) tail = k;
    head = k;
    ++count;
  }
  Kept* pop() {
    Kept* k = head;
    head = k->next;
    --count;
    return k;
  }
  void clear() {
    while (head) free(pop());
    tail = nullptr;
  }
};

// What one thread keeps: for its own allocations, and a batch for the allocating thread.
struct Stash {
  Chain own;
  Chain batch;
  ~Stash() {
    own.clear();
    batch.clear();
  }
};

thread_local Stash stash;
// Batches handed back by the threads that free what another allocated.
std::atomic<Kept*> handedBack{nullptr};
// The thread that allocates, the walk's in a scan, keeps what it frees for itself.
std::atomic<const Stash*> allocating{nullptr};

bool SeamRefuses() {
  if (scanAllocFailAfter < 0) return false;
  return scanAllocFailAfter-- == 0;
}

PVOID KeptBlock() {
  if (!stash.own.head) {
    for (Kept* k = handedBack.exchange(nullptr, std::memory_order_acquire); k;) {
      Kept* next = k->next;
      stash.own.push(k);
      k = next;
    }
  }
  return stash.own.head ? stash.own.pop() : nullptr;
}

void HandBack(Chain& batch) {
  batch.tail->next = handedBack.load(std::memory_order_relaxed);
  while (!handedBack.compare_exchange_weak(batch.tail->next, batch.head, std::memory_order_release,
                                           std::memory_order_relaxed)) {
  }
  batch = Chain{};
}

}  // namespace

PVOID ScanAlloc(HWND hwndReport, ULONG cb) {
  PVOID pv = nullptr;
  if (!SeamRefuses()) {
    if (allocating.load(std::memory_order_relaxed) != &stash) allocating.store(&stash, std::memory_order_relaxed);
    if (cb <= CB_SMALL) {
      pv = KeptBlock();
      if (!pv) pv = malloc(CB_SMALL);
    } else {
      pv = malloc(cb);
    }
  }
  if (!pv) WinPostMsg(hwndReport, UM_SCANEVENT, MPFROMSHORT(SE_SEARCHING), MPVOID);
  return pv;
}

VOID ScanFree(PVOID pv) {
  if (!pv) return;
  const size_t cb = malloc_usable_size(pv);
  if (cb < CB_SMALL || cb > 2 * CB_SMALL) return free(pv);
  Kept* k = static_cast<Kept*>(pv);
  if (allocating.load(std::memory_order_relaxed) == &stash) {
    if (stash.own.count >= KEPT_MAX) return free(pv);
    return stash.own.push(k);
  }
  stash.batch.push(k);
  if (stash.batch.count >= BATCH) HandBack(stash.batch);
}

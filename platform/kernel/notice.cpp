/*
 * Tells whether a descriptor may have become readable, without a system call while nothing has
 * happened. A multishot io_uring poll posts completions into memory shared with the kernel, and
 * Maybe compares the queue's head and tail there. Open builds the ring and has Arm submit the
 * poll; if either fails, ring_ stays -1 and Maybe answers true every time, so the caller falls
 * back to reading.
 */
#include "platform/kernel/notice.h"

#include <linux/io_uring.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace kernel {
namespace {

// Acquire pairs with the kernel's release of the tail, so completions below it are fully written
// when read.
unsigned Load(const unsigned* p) { return __atomic_load_n(p, __ATOMIC_ACQUIRE); }
void Store(unsigned* p, unsigned v) { __atomic_store_n(p, v, __ATOMIC_RELEASE); }

void* Map(int ring, size_t size, off_t offset) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, ring, offset);
  return p == MAP_FAILED ? nullptr : p;
}

template <typename T>
T* At(void* base, unsigned offset) {
  return reinterpret_cast<T*>(static_cast<char*>(base) + offset);
}

}  // namespace

ReadableNotice::ReadableNotice(int fd) : fd_(fd) { Open(); }

ReadableNotice::~ReadableNotice() { Close(); }

void ReadableNotice::Open() {
  struct io_uring_params params = {};
  // Room for the completions of many events between two questions; should it run out, the
  // overflow is seen and the poll made again.
  params.flags = IORING_SETUP_CQSIZE;
  params.cq_entries = 64;
  ring_ = static_cast<int>(::syscall(__NR_io_uring_setup, 1, &params));
  if (ring_ < 0) return;
  sqMapSize_ = params.sq_off.array + params.sq_entries * sizeof(unsigned);
  cqMapSize_ = params.cq_off.cqes + params.cq_entries * sizeof(struct io_uring_cqe);
  sqesSize_ = params.sq_entries * sizeof(struct io_uring_sqe);
  sqMap_ = Map(ring_, sqMapSize_, IORING_OFF_SQ_RING);
  cqMap_ = Map(ring_, cqMapSize_, IORING_OFF_CQ_RING);
  sqes_ = Map(ring_, sqesSize_, IORING_OFF_SQES);
  if (!sqMap_ || !cqMap_ || !sqes_) return Close();
  sqTail_ = At<unsigned>(sqMap_, params.sq_off.tail);
  sqMask_ = At<unsigned>(sqMap_, params.sq_off.ring_mask);
  sqArray_ = At<unsigned>(sqMap_, params.sq_off.array);
  sqFlags_ = At<unsigned>(sqMap_, params.sq_off.flags);
  cqHead_ = At<unsigned>(cqMap_, params.cq_off.head);
  cqTail_ = At<unsigned>(cqMap_, params.cq_off.tail);
  cqMask_ = At<unsigned>(cqMap_, params.cq_off.ring_mask);
  cqes_ = At<const struct io_uring_cqe>(cqMap_, params.cq_off.cqes);
  if (!Arm()) Close();
}

bool ReadableNotice::Arm() {
  unsigned tail = *sqTail_;
  unsigned index = tail & *sqMask_;
  auto* sqe = static_cast<struct io_uring_sqe*>(sqes_) + index;
  std::memset(sqe, 0, sizeof *sqe);
  sqe->opcode = IORING_OP_POLL_ADD;
  sqe->fd = fd_;
  sqe->poll32_events = POLLIN;
  sqe->len = IORING_POLL_ADD_MULTI;
  sqArray_[index] = index;
  // The entry and its index must be complete before the new tail makes them visible to the kernel.
  Store(sqTail_, tail + 1);
  return ::syscall(__NR_io_uring_enter, ring_, 1, 0, 0, nullptr, 0) == 1;
}

// Resets everything it releases, so a second call, as from the destructor after a failed Open,
// does nothing. The watched descriptor stays open.
void ReadableNotice::Close() {
  if (sqes_) ::munmap(sqes_, sqesSize_);
  if (cqMap_) ::munmap(cqMap_, cqMapSize_);
  if (sqMap_) ::munmap(sqMap_, sqMapSize_);
  sqes_ = cqMap_ = sqMap_ = nullptr;
  if (ring_ >= 0) ::close(ring_);
  ring_ = -1;
}

bool ReadableNotice::Maybe() {
  if (ring_ < 0) return true;
  // Only this side moves the completion head, so a plain read is enough.
  unsigned head = *cqHead_;
  unsigned tail = Load(cqTail_);
  bool overflow = Load(sqFlags_) & IORING_SQ_CQ_OVERFLOW;
  if (head == tail && !overflow) return false;
  bool armed = true, failed = false;
  for (; head != tail; ++head) {
    const auto& cqe = static_cast<const struct io_uring_cqe*>(cqes_)[head & *cqMask_];
    // The last completion decides: without the MORE flag the poll has ended and will post nothing
    // further.
    armed = cqe.flags & IORING_CQE_F_MORE;
    failed = failed || cqe.res < 0;
  }
  // Hands the slots back to the kernel, so it must follow the reading of their entries.
  Store(cqHead_, head);
  // A descriptor that cannot be polled is read every time from now on. A poll that has ended,
  // or completions without room: a new ring and poll, which answers at once if the descriptor
  // is readable now.
  if (failed) {
    Close();
  } else if (overflow || !armed) {
    Close();
    Open();
  }
  // True is only a hint, and the completions behind it are now consumed: the caller has to read
  // until nothing is left.
  return true;
}

}  // namespace kernel

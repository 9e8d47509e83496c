// A print job as the handle that takes its bytes and the print thread that writes them share
// it, and how the thread's work ended.
#pragma once

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/doscalls.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/fd.h"

namespace kernel {

// Bytes taken from the job and not yet written.
struct Feed {
  std::string chunk;
  size_t done = 0;

  bool Empty() const { return done == chunk.size(); }
  // Writes what the descriptor takes now: 0, or the errno of the failure.
  int Write(int fd) {
    if (int err = FaultAt(FaultSite::kPrint)) return err;
    ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
      return 0;
    }
    return errno == EAGAIN || errno == EINTR ? 0 : errno;
  }
};

// A print as its handle and its print thread share it.
class Job {
 public:
  enum class Take { kBytes, kNothing, kEnded, kStopped };

  Job() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  bool Valid() const { return wake_.valid(); }
  int WakeFd() const { return wake_.get(); }

  void Add(const void* data, size_t size) {
    std::lock_guard lock(mutex_);
    if (!accepting_ || stopped_) return;
    const bool wasEmpty = pending_.empty();
    pending_.append(static_cast<const char*>(data), size);
    if (wasEmpty) Wake();
  }

  void EndInput() {
    std::lock_guard lock(mutex_);
    inputEnded_ = true;
    changed_.notify_all();
    Wake();
  }

  void SetNotify(PFNPRINTEND notify, ULONG owner) {
    std::lock_guard lock(mutex_);
    notify_ = notify;
    owner_ = owner;
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    StopLocked();
  }

  void StopFor(ULONG owner) {
    std::lock_guard lock(mutex_);
    if (notify_ && owner_ == owner) StopLocked();
  }

  // The print thread's side.
  Take TakeBytes(Feed* feed) {
    std::lock_guard lock(mutex_);
    if (stopped_) return Take::kStopped;
    if (!pending_.empty()) {
      feed->chunk.swap(pending_);
      feed->done = 0;
      pending_.clear();
      return Take::kBytes;
    }
    return inputEnded_ ? Take::kEnded : Take::kNothing;
  }

  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  void ClearWake() {
    uint64_t count;
    while (::read(wake_.get(), &count, sizeof count) > 0) {
    }
  }

  // Drops what still comes, and once the handle is closed tells the owner, unless stopped.
  void Tell(USHORT rc, const std::string& cause) {
    std::unique_lock lock(mutex_);
    accepting_ = false;
    pending_.clear();
    changed_.wait(lock, [this] { return inputEnded_ || stopped_; });
    if (!stopped_ && notify_) notify_(owner_, rc, cause.c_str());
    told_ = true;
    // Nothing wakes the thread any more; its descriptor goes with it.
    wake_.reset();
  }

  std::atomic<bool> finished{false};

 private:
  void StopLocked() {
    if (told_) return;
    stopped_ = true;
    pending_.clear();
    changed_.notify_all();
    Wake();
  }

  void Wake() {
    if (told_) return;
    const uint64_t one = 1;
    ssize_t ignored = ::write(wake_.get(), &one, sizeof one);
    (void)ignored;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;
  bool accepting_ = true;
  bool inputEnded_ = false;
  bool stopped_ = false;
  bool told_ = false;
  PFNPRINTEND notify_ = nullptr;
  ULONG owner_ = 0;
  UniqueFd wake_;
};

// How a job ended: NO_ERROR and "" when every byte was printed.
struct Outcome {
  USHORT rc = NO_ERROR;
  std::string cause;
};

// A host call that failed: its error code, and the system's text for it.
inline Outcome SystemFailure(int err) {
  return {err == ENOSPC ? static_cast<USHORT>(ERROR_DISK_FULL) : ErrorFromErrno(err),
          std::system_category().message(err)};
}

}  // namespace kernel

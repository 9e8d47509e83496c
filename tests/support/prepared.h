// The directories the read-ahead threads have prepared while one of these lives, so that a test
// can change a directory once it has been read ahead and before the walk takes it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

#include "platform/kernel/readahead.h"
#include "platform/kernel/readahead_observer.h"

class PreparedDirs {
 public:
  PreparedDirs() {
    kernel::SetReadAheadObserver([this](const std::string& name) {
      std::lock_guard lock(mutex_);
      names_.insert(name);
      ready_.notify_all();
    });
  }
  ~PreparedDirs() { kernel::SetReadAheadObserver(nullptr); }
  PreparedDirs(const PreparedDirs&) = delete;
  PreparedDirs& operator=(const PreparedDirs&) = delete;

  // True once a directory of this name has been prepared; false after ten seconds.
  bool WaitFor(const std::string& name) {
    std::unique_lock lock(mutex_);
    return ready_.wait_for(lock, std::chrono::seconds(10), [&] { return names_.count(name) > 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::set<std::string> names_;
};

// The number of read-ahead threads for the life of the guard.
class ReadAheadThreads {
 public:
  explicit ReadAheadThreads(int threads) { kernel::SetReadAheadThreads(threads); }
  ~ReadAheadThreads() { kernel::SetReadAheadThreads(-1); }
  ReadAheadThreads(const ReadAheadThreads&) = delete;
  ReadAheadThreads& operator=(const ReadAheadThreads&) = delete;
};

// Threads that read whole directories ahead of a walk: their entries, and the status and
// attributes of those the pass's searches will examine. What they prepare is data only; the
// walk takes it for a directory it has resolved itself, and only when it is that same
// directory (device and inode) and its watch, set before the read, has seen no change since:
// then it is what the walk would read itself at its turn.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/drives.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/held.h"
#include "platform/kernel/notice.h"

namespace kernel {

// The searches a pass has made, one of directories and one of files: what the read-ahead
// examines in each directory.
struct SearchKinds {
  std::string dirPattern, filePattern;
  USHORT dirMask = 0, fileMask = 0;
  bool dirs = false, files = false;
  bool fileAttributes = true;  // whether the file search needs more of the attribute word
  bool operator==(const SearchKinds&) const = default;
};

class ReadAhead {
 public:
  struct Key {
    dev_t dev;
    ino_t ino;
    std::string name;
    auto operator<=>(const Key&) const = default;
  };

  ReadAhead(std::shared_ptr<const Drive> drive, unsigned threads);
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Reads ahead the subdirectories names of parent (held, of device and inode dev, ino), ahead
  // of what was queued before: a walk goes down first.
  void Queue(std::shared_ptr<UniqueFd> parent, dev_t dev, ino_t ino, const std::vector<std::string>& names,
             const SearchKinds& kinds);
  // The searches as the pass now knows them: a walk makes its first file search only once it
  // has gone down to a directory without subdirectories, when many directories are prepared
  // already; those are looked at again for the new searches.
  void SetKinds(const SearchKinds& kinds);
  // The entries prepared for the directory the key names, when they are of the directory st
  // names and nothing has changed them since they were read; false when there are none (then
  // nothing is left queued for it).
  bool Take(const Key& key, const struct stat& st, std::vector<Named>* out);

 private:
  struct Task {
    Key key;
    std::shared_ptr<UniqueFd> parent;
  };
  struct Prepared {
    bool done = false;
    int err = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    std::vector<Named> entries;
    std::shared_ptr<UniqueFd> parent;  // to open it again for searches known later
    int watch = -1;  // on notify_, set before the entries were read
  };
  void Work();
  void Prepare(const Task& task, const SearchKinds& kinds, Prepared* out);
  void LookAgain(const Key& key, std::unique_lock<std::mutex>& lock);
  bool Store(const Key& key, Prepared p, const SearchKinds& kinds);
  void LookAt(int dirfd, const SearchKinds& k, Prepared* out);
  int WatchFrom(int dirfd);
  bool ChangedSince(int watch, std::unique_lock<std::mutex>& lock);
  void NoteChanges();

  std::shared_ptr<const Drive> drive_;
  UniqueFd notify_;
  std::unique_ptr<ReadableNotice> notified_;  // answers for the thread that made the pool: the walk's
  std::mutex mutex_;
  std::condition_variable wake_, ready_;
  std::deque<Task> queue_;
  std::deque<Key> again_;  // prepared with fewer searches than now known, first
  SearchKinds kinds_;
  std::map<Key, Prepared> prepared_;  // running or done, not yet taken
  std::map<int, bool> changed_;  // by watch of a prepared directory: whether a change was seen
  std::atomic<bool> stop_{false};  // set under mutex_; read alone while a directory is read
  std::vector<std::thread> threads_;
};

// How many threads read ahead: from the cores this process may run on.
unsigned ReadAheadThreads();

// Test seams: the number of threads every pool starts (-1, the start value, counts the cores),
// and a call from a pool's thread each time it has prepared a directory, with its name.
void SetReadAheadThreads(int threads);
void SetReadAheadObserver(std::function<void(const std::string& name)> observer);

}  // namespace kernel

// Threads that read whole directories ahead of a walk: their entries, and the status and
// attributes of those the pass's searches will examine. What they prepare is data only; the
// walk takes it for a directory it has resolved itself, and only when it is that same
// directory (device and inode) and its watch, set before the read, has seen no change since:
// then it is what the walk would read itself at its turn. They also examine the files of the
// directories they prepared, when the pass has an examiner (readahead_files.cpp), and share
// the status reads of a directory the walk lists at its turn.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/named.h"
#include "platform/kernel/watches.h"

namespace kernel {

// The searches a pass has made, one of directories and one of files: what the read-ahead
// examines in each directory.
struct SearchKinds {
  std::string dirPattern, filePattern;
  USHORT dirMask = 0, fileMask = 0;
  bool dirs = false, files = false;
  Depth fileDepth = Depth::kAttributes;  // what the file search reads of its entries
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

  // Its directories are watched through the pass's watches, which the held directories share.
  ReadAhead(std::shared_ptr<const Drive> drive, std::shared_ptr<Watches> watches, unsigned threads);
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
  // The directory prepared for key, for the walk to hold: a new user of its watch, the
  // descriptor it was read through, its device and inode; false when there is none, or when
  // something has been seen of it since its watch was set, before it was read.
  bool Lend(const Key& key, int* watch, std::shared_ptr<UniqueFd>* dir, dev_t* dev, ino_t* ino);

  // Reads the status and attributes of the entries of dirfd, in chunks shared with the
  // threads, and returns once all are read: at the caller's turn, as it would read them alone.
  void LookAll(int dirfd, const std::vector<Named*>& entries, Depth depth);

  // The files of the directories prepared from now on that the file search examines are
  // examined ahead by examine.
  void SetExaminer(PFNEXAMINE examine);
  // The examiner's answer for the file key names (its directory's device and inode, its name
  // in dirfd), when the file is the same one, unchanged since it was read, by a status taken
  // now; false when there is none (then nothing is left queued for it).
  bool Answer(const Key& key, int dirfd, USHORT* answer);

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
    std::shared_ptr<UniqueFd> dir;  // for its files' examination
    int watch = -1;  // a user of watches_, from before the entries were read
  };
  // The status reads of one directory the walk lists, claimed a chunk at a time.
  struct Chunks {
    int dirfd;
    Depth depth;
    std::vector<Named*> entries;
    size_t size;
    std::atomic<size_t> next{0};
    size_t done = 0;  // under mutex_
  };
  // A file to examine, and once examined its answer with the status it was read under.
  struct Examined {
    // kTaken: the walk came first and examines it itself.
    enum State : unsigned char { kQueued, kRunning, kDone, kTaken };
    std::atomic<State> state{kQueued};
    USHORT answer = EXAMINED_UNDECIDED;  // written before kDone
    struct stat st = {};
  };
  // The files of one prepared directory to examine, in the walk's order: claimed one at a time
  // by the threads, each file's answer handed over through its state alone.
  struct FileGroup {
    dev_t dev;
    ino_t ino;
    std::shared_ptr<UniqueFd> dir;
    std::vector<std::string> names;
    std::unordered_map<std::string_view, size_t> index;  // of names, fixed once queued
    std::unique_ptr<Examined[]> files;
    std::atomic<size_t> next{0};
    std::atomic<bool> asked{false};  // the walk has come to it
  };
  void Work();
  bool TakeWork(std::unique_lock<std::mutex>& lock);
  size_t LookChunks(Chunks& job);
  void QueueFiles(const Prepared& p, const SearchKinds& kinds);
  void ExamineSome(std::unique_lock<std::mutex>& lock);
  void Examine(PFNEXAMINE examine, int dirfd, const std::string& name, Examined* out);
  std::shared_ptr<FileGroup> GroupOf(dev_t dev, ino_t ino);
  void Prepare(const Task& task, const SearchKinds& kinds, Prepared* out);
  void LookAgain(const Key& key, std::unique_lock<std::mutex>& lock);
  bool Store(const Key& key, Prepared p, const SearchKinds& kinds);
  void LookAt(int dirfd, const SearchKinds& k, Prepared* out);
  bool ChangedSince(int watch);

  std::shared_ptr<const Drive> drive_;
  std::shared_ptr<Watches> watches_;  // read on the walk's thread
  std::mutex mutex_;
  std::condition_variable wake_, ready_;
  std::deque<Task> queue_;
  std::deque<Key> again_;  // prepared with fewer searches than now known, first
  SearchKinds kinds_;
  std::map<Key, Prepared> prepared_;  // running or done, not yet taken
  std::deque<std::shared_ptr<Chunks>> chunks_;  // with chunks left to claim
  PFNEXAMINE examine_ = nullptr;
  std::deque<std::shared_ptr<FileGroup>> files_;  // with files left to claim; the walk's first
  std::map<std::pair<dev_t, ino_t>, std::shared_ptr<FileGroup>> groups_;  // by directory, until the walk leaves it
  std::shared_ptr<FileGroup> walking_;  // the walk's thread only: the group it asks of now
  std::atomic<bool> stop_{false};  // set under mutex_; read alone while a directory is read
  std::vector<std::thread> threads_;
};

// How many threads read ahead: from the cores this process may run on; on a drive whose calls
// wait for another machine or process (slow), enough to keep its calls in flight.
unsigned ReadAheadThreads(bool slow = false);

// The entries of a directory beyond which its status reads are shared out among the threads.
size_t LookChunk(const Drive& drive);

// Test seam: the number of threads every pool starts (-1, the start value, counts the cores).
void SetReadAheadThreads(int threads);

}  // namespace kernel

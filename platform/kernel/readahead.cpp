#include "platform/kernel/readahead.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/kernel/path.h"
#include "platform/kernel/readahead_observer.h"

namespace kernel {
namespace {

// Directories prepared and not yet taken: beyond this the threads wait, so that memory does not
// grow with a tree the walk has not reached (and each holds a watch).
constexpr size_t kAhead = 256;

// Threads for a slow drive: its calls mostly wait, so these are requests in flight, not cores.
// One entry's calls follow one another; a server that answers many at once, as network file
// systems do, then serves a directory of a hundred entries in two rounds of them.
constexpr unsigned kInFlight = 64;

// Entries per chunk of a directory's status reads: a few hundred microseconds of work on a
// local drive; on a slow one each call waits far longer than a claim costs, so one entry a
// claim keeps every thread waiting on one.
constexpr size_t kChunk = 256, kSlowChunk = 1;

std::atomic<int> threadsForTests{-1};

// Sorted here, so that the walk's searches find their entries in order.
void SortEntries(std::vector<Named>* entries) {
  std::vector<Named*> order;
  order.reserve(entries->size());
  for (Named& e : *entries) order.push_back(&e);
  SortByName(&order);
  std::vector<Named> sorted;
  sorted.reserve(entries->size());
  for (Named* e : order) sorted.push_back(std::move(*e));
  *entries = std::move(sorted);
}

}  // namespace

unsigned ReadAheadThreads(bool slow) {
  int forced = threadsForTests.load(std::memory_order_relaxed);
  if (forced >= 0) return static_cast<unsigned>(forced);
  if (slow) return kInFlight;
  cpu_set_t set;
  int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  // The walk and the dialog's thread keep a core each: on two or fewer the pool would only take
  // their time.
  return static_cast<unsigned>(std::clamp(cores - 2, 0, 8));
}

size_t LookChunk(const Drive& drive) { return drive.watched ? kChunk : kSlowChunk; }

void SetReadAheadThreads(int threads) { threadsForTests.store(threads, std::memory_order_relaxed); }

// Without a watch nothing prepared could be vouched for: then only status reads are shared.
ReadAhead::ReadAhead(std::shared_ptr<const Drive> drive, std::shared_ptr<Watches> watches, unsigned threads)
    : drive_(std::move(drive)), watches_(std::move(watches)) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  for (auto& [key, p] : prepared_) watches_->Release(p.watch);
}

void ReadAhead::Queue(std::shared_ptr<UniqueFd> parent, dev_t dev, ino_t ino,
                      const std::vector<std::string>& names, const SearchKinds& kinds) {
  if (threads_.empty() || !watches_->valid() || names.empty()) return;
  {
    std::lock_guard lock(mutex_);
    kinds_ = kinds;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      queue_.push_front({{dev, ino, *it}, parent});
    }
  }
  wake_.notify_all();
}

void ReadAhead::SetKinds(const SearchKinds& kinds) {
  {
    std::lock_guard lock(mutex_);
    if (kinds == kinds_) return;
    kinds_ = kinds;
    for (auto& [key, p] : prepared_) {
      if (!p.done || p.err != 0) continue;
      p.done = false;
      again_.push_back(key);
    }
  }
  wake_.notify_all();
}

bool ReadAhead::Take(const Key& key, const struct stat& st, std::vector<Named>* out) {
  std::unique_lock lock(mutex_);
  auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Task& t) { return t.key == key; });
  if (queued != queue_.end()) {
    queue_.erase(queued);  // not begun: the walk reads it itself, now
    return false;
  }
  auto it = prepared_.find(key);
  if (it == prepared_.end()) return false;
  ready_.wait(lock, [&] { return it->second.done; });
  Prepared p = std::move(it->second);
  prepared_.erase(it);
  // A thread waits for room only while what is prepared is at its bound.
  const bool roomMade = !queue_.empty() && prepared_.size() + files_.size() + 1 == kAhead;
  lock.unlock();
  if (roomMade) wake_.notify_one();
  bool changed = ChangedSince(p.watch);
  if (p.err != 0 || changed || p.dev != st.st_dev || p.ino != st.st_ino) return false;
  *out = std::move(p.entries);
  return true;
}

bool ReadAhead::Lend(const Key& key, int* watch, std::shared_ptr<UniqueFd>* dir, dev_t* dev, ino_t* ino) {
  std::unique_lock lock(mutex_);
  auto it = prepared_.find(key);
  if (it == prepared_.end()) return false;
  ready_.wait(lock, [&] { return it->second.done; });
  const Prepared& p = it->second;
  if (p.err != 0 || p.watch < 0 || !p.dir) return false;
  watches_->Poll();
  *watch = watches_->Share(p.watch);
  if (*watch < 0) return false;
  *dir = p.dir;
  *dev = p.dev;
  *ino = p.ino;
  return true;
}

// Whether the directory watched changed since its watch was set, up to now; the watch's user
// ends. The walk's thread only.
bool ReadAhead::ChangedSince(int watch) {
  if (watch < 0) return true;
  watches_->Poll();
  bool changed = watches_->Seen(watch) != 0;
  watches_->Release(watch);
  return changed;
}

void ReadAhead::Work() {
  std::unique_lock lock(mutex_);
  while (TakeWork(lock)) {
  }
}

// Under mutex_: waits for work and does one piece of it, what the walk waits for first: the
// status reads of the directory it lists, the files of the one it examines, directories, then
// other files. False when the pool stops.
bool ReadAhead::TakeWork(std::unique_lock<std::mutex>& lock) {
  // What is prepared and not yet taken is bounded, and each holds a descriptor.
  auto room = [&] { return prepared_.size() + files_.size() < kAhead; };
  wake_.wait(lock, [&] {
    return stop_ || !chunks_.empty() || !again_.empty() || (!queue_.empty() && room()) || !files_.empty();
  });
  if (stop_) return false;
  if (!chunks_.empty()) {
    std::shared_ptr<Chunks> job = chunks_.front();
    lock.unlock();
    size_t looked = LookChunks(*job);
    lock.lock();
    if (!chunks_.empty() && chunks_.front() == job) chunks_.pop_front();  // nothing left to claim
    job->done += looked;
    ready_.notify_all();
    return true;
  }
  if (!again_.empty()) {
    Key key = std::move(again_.front());
    again_.pop_front();
    LookAgain(key, lock);
    return true;
  }
  // The walk is reading the files of its directory itself: helping there spares it more than
  // a directory prepared further ahead.
  const bool walkWaits = !files_.empty() && files_.front()->asked.load(std::memory_order_relaxed);
  if (queue_.empty() || !room() || walkWaits) {
    ExamineSome(lock);
    return true;
  }
  Task task = std::move(queue_.front());
  queue_.pop_front();
  SearchKinds kinds = kinds_;
  prepared_[task.key] = Prepared();  // begun: Take waits for it
  lock.unlock();
  Prepared result;
  Prepare(task, kinds, &result);
  lock.lock();
  if (Store(task.key, std::move(result), kinds)) {
    lock.unlock();
    Observe(task.key.name);
    lock.lock();
  }
  return true;
}

void ReadAhead::LookAll(int dirfd, const std::vector<Named*>& entries, Depth depth) {
  const size_t chunk = LookChunk(*drive_);
  if (threads_.empty() || entries.size() <= chunk) {
    for (Named* e : entries) Look(*drive_, dirfd, e, depth);
    return;
  }
  auto job = std::make_shared<Chunks>();
  job->dirfd = dirfd;
  job->depth = depth;
  job->entries = entries;
  job->size = chunk;
  {
    std::lock_guard lock(mutex_);
    chunks_.push_back(job);
  }
  wake_.notify_all();
  size_t looked = LookChunks(*job);
  std::unique_lock lock(mutex_);
  auto at = std::find(chunks_.begin(), chunks_.end(), job);
  if (at != chunks_.end()) chunks_.erase(at);
  job->done += looked;
  ready_.wait(lock, [&] { return job->done == job->entries.size(); });
}

// Claims chunks of the job until none is left; how many entries were looked at.
size_t ReadAhead::LookChunks(Chunks& job) {
  size_t looked = 0;
  for (;;) {
    size_t from = job.next.fetch_add(job.size, std::memory_order_relaxed);
    if (from >= job.entries.size()) return looked;
    size_t to = std::min(from + job.size, job.entries.size());
    for (size_t i = from; i < to; ++i) Look(*drive_, job.dirfd, job.entries[i], job.depth);
    looked += to - from;
  }
}

// Under mutex_. Searches that became known while p was prepared are looked at once more; true
// when it is done.
bool ReadAhead::Store(const Key& key, Prepared p, const SearchKinds& kinds) {
  bool done = p.err != 0 || kinds == kinds_;
  p.done = done;
  if (!done) again_.push_back(key);
  if (done && p.err == 0) QueueFiles(p, kinds);
  prepared_[key] = std::move(p);
  ready_.notify_all();
  return done;
}

// The prepared directory key names, opened again beneath its parent, its entries looked at for
// the searches known now; given up (the walk reads it itself) when it is no longer the same
// directory.
void ReadAhead::LookAgain(const Key& key, std::unique_lock<std::mutex>& lock) {
  auto it = prepared_.find(key);
  if (it == prepared_.end()) return;
  Prepared p = std::move(it->second);
  SearchKinds kinds = kinds_;
  lock.unlock();
  std::string actual;
  auto dir = std::make_shared<UniqueFd>(
      OpenComponent(*drive_, p.parent->get(), key.name, O_RDONLY | O_DIRECTORY, &actual));
  struct stat st;
  if (!dir->valid() || ::fstat(dir->get(), &st) != 0 || st.st_dev != p.dev || st.st_ino != p.ino) {
    p.err = EAGAIN;
  } else {
    LookAt(dir->get(), kinds, &p);
    p.dir = std::move(dir);
  }
  lock.lock();
  if (Store(key, std::move(p), kinds)) {
    lock.unlock();
    Observe(key.name);
    lock.lock();
  }
}

// Opens the directory as the walk would (beneath its parent, no link, no other mount), reads
// its entries, and looks at those the pass's searches will examine.
void ReadAhead::Prepare(const Task& task, const SearchKinds& k, Prepared* out) {
  std::string actual;
  auto dir = std::make_shared<UniqueFd>(
      OpenComponent(*drive_, task.parent->get(), task.key.name, O_RDONLY | O_DIRECTORY, &actual));
  struct stat st;
  if (!dir->valid() || ::fstat(dir->get(), &st) != 0) {
    out->err = dir->valid() ? errno : EACCES;
    return;
  }
  out->dev = st.st_dev;
  out->ino = st.st_ino;
  out->parent = task.parent;
  // Told of the directory's own moves too, so that a walk that holds it may keep the watch.
  out->watch = watches_->Add(dir->get(), kIdentity | kEntryChanges);
  if (out->watch < 0) {
    out->err = errno;
    return;
  }
  out->err = ReadNamed(dir->get(), &out->entries);
  SortEntries(&out->entries);
  LookAt(dir->get(), k, out);
  out->dir = std::move(dir);
}

void ReadAhead::LookAt(int dirfd, const SearchKinds& k, Prepared* out) {
  for (Named& e : out->entries) {
    // The pass is ending: what is prepared now would not be taken.
    if (stop_.load(std::memory_order_relaxed)) return;
    const bool forDirs = k.dirs && Examines(k.dirPattern, k.dirMask, e);
    const bool forFiles = k.files && Examines(k.filePattern, k.fileMask, e);
    if (forDirs || forFiles) Look(*drive_, dirfd, &e, forDirs ? Depth::kAttributes : k.fileDepth);
  }
}

}  // namespace kernel

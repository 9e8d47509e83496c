// The files of prepared directories, examined ahead of the walk by the pass's examiner. An
// answer is handed to the walk only for the same file, unchanged since it was read: the status
// the walk takes at the file's turn must equal the one the file was read under, and that one
// must be older than the read, so that a change made after the read cannot leave the file's
// times as they were.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/readahead.h"
#include "platform/kernel/readahead_observer.h"
#include "platform/kernel/status.h"

namespace kernel {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;

// Files claimed by a thread between two looks at the queues: the lock is taken that much less.
constexpr size_t kClaimed = 16;

// A file read for the examiner, straight into its buffer; its reads fail once the pool stops.
class AheadFile : public OpenObject {
 public:
  AheadFile(UniqueFd fd, const std::atomic<bool>* stop) : fd_(std::move(fd)), stop_(stop) {}

  // Some file systems give less than asked before the end: only a read that gives nothing
  // ends the file.
  USHORT Read(void* buf, USHORT count, USHORT* got) override {
    auto* out = static_cast<char*>(buf);
    size_t done = 0;
    *got = 0;
    while (done < count) {
      if (stop_->load(std::memory_order_relaxed)) return ERROR_NOT_READY;
      size_t ask = count - done;
      if (int err = FaultAt(FaultSite::kRead, &ask)) return ErrorFromErrno(err);
      ssize_t n = ::read(fd_.get(), out + done, ask);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return ErrorFromErrno(errno);
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    *got = static_cast<USHORT>(done);
    return NO_ERROR;
  }

  USHORT Write(const void*, USHORT, USHORT* written) override {
    *written = 0;
    return ERROR_ACCESS_DENIED;
  }

 private:
  UniqueFd fd_;
  const std::atomic<bool>* stop_;
};

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The same file with the same contents, as far as its status tells.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT) && SameTime(a.st_mtim, b.st_mtim) &&
         SameTime(a.st_ctim, b.st_ctim);
}

// Whether the file's last change lies before the moment its read began: a change after it
// then gives a later change time. FAT keeps its times in two-second steps.
bool Settled(const struct stat& st, const struct timespec& began, bool fat) {
  struct timespec limit = began;
  if (fat) limit.tv_sec -= 2;
  return st.st_ctim.tv_sec < limit.tv_sec ||
         (st.st_ctim.tv_sec == limit.tv_sec && st.st_ctim.tv_nsec < limit.tv_nsec);
}

}  // namespace

void ReadAhead::SetExaminer(PFNEXAMINE examine) {
  std::lock_guard lock(mutex_);
  examine_ = examine;
}

// Under mutex_. The regular files of a directory just prepared that the file search examines.
void ReadAhead::QueueFiles(const Prepared& p, const SearchKinds& kinds) {
  if (!examine_ || !kinds.files || !p.dir || groups_.count({p.dev, p.ino})) return;
  auto group = std::make_shared<FileGroup>();
  group->dev = p.dev;
  group->ino = p.ino;
  group->dir = p.dir;
  for (const Named& e : p.entries) {
    if (e.type == DT_REG && Looked(e) && Examines(kinds.filePattern, kinds.fileMask, e)) {
      group->names.push_back(e.found.name);
    }
  }
  if (group->names.empty()) return;
  group->index.reserve(group->names.size());
  for (size_t i = 0; i < group->names.size(); ++i) group->index.emplace(group->names[i], i);
  group->files = std::make_unique<Examined[]>(group->names.size());
  groups_[{p.dev, p.ino}] = group;
  files_.push_back(std::move(group));
  wake_.notify_all();
}

// Under mutex_: a few files of the first group examined, those the walk has not taken.
void ReadAhead::ExamineSome(std::unique_lock<std::mutex>& lock) {
  std::shared_ptr<FileGroup> group = files_.front();
  PFNEXAMINE examine = examine_;
  lock.unlock();
  bool left = true;
  for (size_t claimed = 0; claimed < kClaimed;) {
    size_t i = group->next.fetch_add(1, std::memory_order_relaxed);
    if (i >= group->names.size()) {
      left = false;
      break;
    }
    Examined& file = group->files[i];
    auto queued = Examined::kQueued;
    if (!file.state.compare_exchange_strong(queued, Examined::kRunning, std::memory_order_acquire)) continue;
    ++claimed;
    Examine(examine, group->dir->get(), group->names[i], &file);
    file.state.store(Examined::kDone, std::memory_order_release);
    file.state.notify_all();
    Observe(group->names[i]);
  }
  lock.lock();
  if (!left && !files_.empty() && files_.front() == group) files_.pop_front();
}

// Opens the file as the walk would (no link, regular, on the drive's mount) and has the
// examiner read it; the answer stays undecided when the file changed meanwhile or lately.
void ReadAhead::Examine(PFNEXAMINE examine, int dirfd, const std::string& name, Examined* out) {
  struct timespec began;
  ::clock_gettime(CLOCK_REALTIME_COARSE, &began);
  UniqueFd fd(::openat(dirfd, name.c_str(), kReadFlags));
  Status before;
  if (!fd.valid() || StatusAt(fd.get(), "", &before) != 0 || !S_ISREG(before.st.st_mode) ||
      !SameMount(before, drive_->mount) || !Settled(before.st, began, drive_->fat)) {
    return;
  }
  const int raw = fd.get();
  HFILE hf;
  if (AddFileHandle(std::make_unique<AheadFile>(std::move(fd), &stop_), &hf) != NO_ERROR) return;
  USHORT answer = examine(hf);
  struct stat after;
  bool same = ::fstat(raw, &after) == 0 && SameFile(before.st, after);
  DosClose(hf);
  if (!same || answer > EXAMINED_YES) return;
  out->answer = answer;
  out->st = before.st;
}

// The walk's thread: the group of the directory it asks of; the one it left is let go.
std::shared_ptr<ReadAhead::FileGroup> ReadAhead::GroupOf(dev_t dev, ino_t ino) {
  if (walking_ && walking_->dev == dev && walking_->ino == ino) return walking_;
  std::lock_guard lock(mutex_);
  // The walk takes a directory's files together: what it left will not be asked for.
  if (walking_) {
    groups_.erase({walking_->dev, walking_->ino});
    auto left = std::find(files_.begin(), files_.end(), walking_);
    if (left != files_.end()) files_.erase(left);
  }
  auto it = groups_.find({dev, ino});
  walking_ = it == groups_.end() ? nullptr : it->second;
  return walking_;
}

bool ReadAhead::Answer(const Key& key, int dirfd, USHORT* answer) {
  std::shared_ptr<FileGroup> group = GroupOf(key.dev, key.ino);
  if (!group) return false;
  auto at = group->index.find(key.name);
  if (at == group->index.end()) return false;
  Examined& file = group->files[at->second];
  auto queued = Examined::kQueued;
  if (file.state.compare_exchange_strong(queued, Examined::kTaken, std::memory_order_acquire)) {
    // The walk has come to this directory first: the threads help with the files that follow.
    if (!group->asked.exchange(true)) {
      std::lock_guard lock(mutex_);
      auto pos = std::find(files_.begin(), files_.end(), group);
      if (pos != files_.end() && pos != files_.begin()) {
        files_.erase(pos);
        files_.push_front(group);
      }
    }
    return false;
  }
  Examined::State state = queued;
  while (state == Examined::kRunning) {
    file.state.wait(state, std::memory_order_acquire);
    state = file.state.load(std::memory_order_acquire);
  }
  if (state != Examined::kDone || file.answer > EXAMINED_YES) return false;
  Status now;
  if (StatusAt(dirfd, key.name.c_str(), &now) != 0 || !SameFile(file.st, now.st)) return false;
  *answer = file.answer;
  // Asked once: the walk takes each file once.
  file.state.store(Examined::kTaken, std::memory_order_relaxed);
  return true;
}

}  // namespace kernel

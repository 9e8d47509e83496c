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
#include "platform/kernel/files.h"
#include "platform/kernel/readahead.h"
#include "platform/kernel/status.h"

namespace kernel {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;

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
void ReadAhead::QueueFiles(const Key&, const Prepared& p, const SearchKinds& kinds) {
  if (!examine_ || !kinds.files || !p.dir) return;
  FileGroup group{p.dev, p.ino, p.dir, {}};
  for (const Named& e : p.entries) {
    const bool looked = e.state == Named::kRead || e.state == Named::kStatus;
    if (e.type != DT_REG || !looked || !Examines(kinds.filePattern, kinds.fileMask, e)) continue;
    if (examined_.try_emplace({p.dev, p.ino, e.found.name}).second) group.names.push_back(e.found.name);
  }
  if (!group.names.empty()) files_.push_back(std::move(group));
  wake_.notify_all();
}

// Under mutex_: the next file still queued, examined.
void ReadAhead::ExamineNext(std::unique_lock<std::mutex>& lock) {
  FileGroup& group = files_.front();
  auto queued = [&](const std::string& name) {
    auto it = examined_.find({group.dev, group.ino, name});
    return it != examined_.end() && it->second.state == Examined::kQueued;
  };
  while (group.next < group.names.size() && !queued(group.names[group.next])) ++group.next;
  if (group.next == group.names.size()) {
    files_.pop_front();
    return;
  }
  Key key{group.dev, group.ino, group.names[group.next++]};
  std::shared_ptr<UniqueFd> dir = group.dir;
  PFNEXAMINE examine = examine_;
  if (group.next == group.names.size()) files_.pop_front();
  examined_[key].state = Examined::kRunning;
  lock.unlock();
  Examined result;
  Examine(examine, dir->get(), key.name, &result);
  result.state = Examined::kDone;
  lock.lock();
  examined_[key] = result;
  ready_.notify_all();
  lock.unlock();
  Observe(key.name);
  lock.lock();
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

bool ReadAhead::Answer(const Key& key, int dirfd, USHORT* answer) {
  std::unique_lock lock(mutex_);
  auto it = examined_.find(key);
  if (it == examined_.end()) return false;
  if (it->second.state == Examined::kQueued) {
    examined_.erase(it);
    // The walk has come to this directory: the threads help with the files that follow.
    auto group = std::find_if(files_.begin(), files_.end(),
                              [&](const FileGroup& g) { return g.dev == key.dev && g.ino == key.ino; });
    if (group != files_.end() && group != files_.begin()) {
      FileGroup moved = std::move(*group);
      files_.erase(group);
      files_.push_front(std::move(moved));
    }
    return false;
  }
  ready_.wait(lock, [&] { return it->second.state == Examined::kDone; });
  Examined done = it->second;
  examined_.erase(it);
  lock.unlock();
  if (done.answer > EXAMINED_YES) return false;
  Status now;
  if (StatusAt(dirfd, key.name.c_str(), &now) != 0 || !SameFile(done.st, now.st)) return false;
  *answer = done.answer;
  return true;
}

}  // namespace kernel

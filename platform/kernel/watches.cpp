#include "platform/kernel/watches.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/kernel/faults.h"
#include "platform/kernel/path.h"

namespace kernel {
namespace {

// Watches without users kept before they are removed together, at the next watch added: each
// removal queues an event, and events read one at a time would cost a read for every
// directory walked.
constexpr size_t kIdleKept = 64;

}  // namespace

Watches::Watches() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_.valid()) notified_ = std::make_unique<ReadableNotice>(fd_.get());
}

// Under mutex_: a new user, with an id no other user has.
int Watches::NewUser(int wd, uint32_t mask) {
  int id;
  do {
    id = static_cast<int>(serial_++ & INT_MAX);
  } while (users_.count(id));
  users_.emplace(id, User{wd, mask});
  watches_[wd].users.push_back(id);
  return id;
}

// The kernel makes the watches of an instance one at a time; the lock is not held meanwhile,
// so that the walk's thread never waits for another thread's watch. What happens to watches
// while a watch is added is kept for it until it is counted among their users.
int Watches::Add(int dirfd, uint32_t mask) {
  uint64_t from;
  {
    std::lock_guard lock(mutex_);
    if (idle_.size() >= kIdleKept) RemoveIdle();
    ++adding_;
    from = sequence_;
  }
  int wd = -1;
  if (int err = FaultAt(FaultSite::kWatch)) {
    errno = err;
  } else {
    wd = ::inotify_add_watch(fd_.get(), FdPath(dirfd).c_str(), mask | IN_MASK_ADD);
  }
  std::lock_guard lock(mutex_);
  int id = -1;
  if (wd >= 0) {
    Watch& watch = watches_[wd];
    if (watch.users.empty()) std::erase(idle_, wd);
    watch.mask |= mask;
    id = NewUser(wd, mask);
    User& user = users_.at(id);
    for (const Event& e : meanwhile_) {
      if (e.sequence > from && (e.wd == wd || (e.mask & IN_Q_OVERFLOW))) Note(user, e.mask);
    }
  }
  if (--adding_ == 0) meanwhile_.clear();
  return id;
}

// Under mutex_: an event, or a change of a watch, that a watch being added may have to see.
void Watches::Meanwhile(int wd, uint32_t mask) {
  ++sequence_;
  if (adding_ > 0) meanwhile_.push_back({sequence_, wd, mask});
}

int Watches::Share(int user) {
  std::lock_guard lock(mutex_);
  auto it = users_.find(user);
  if (it == users_.end() || it->second.seen != 0) return -1;
  return NewUser(it->second.wd, it->second.mask);
}

bool Watches::Ask(int user, int dirfd, uint32_t mask) {
  std::lock_guard lock(mutex_);
  auto it = users_.find(user);
  if (it == users_.end()) return false;
  it->second.mask = mask;
  Watch& watch = watches_[it->second.wd];
  uint32_t want = 0;
  for (int other : watch.users) want |= users_.at(other).mask;
  if (want == watch.mask) return true;
  // A watch added meanwhile may have lost what it asked for.
  Meanwhile(it->second.wd, IN_IGNORED);
  if (::inotify_add_watch(fd_.get(), FdPath(dirfd).c_str(), want) != it->second.wd) return false;
  watch.mask = want;
  return true;
}

void Watches::Release(int user) {
  if (user < 0) return;
  std::lock_guard lock(mutex_);
  auto it = users_.find(user);
  if (it != users_.end()) Forget(it);
}

// Under mutex_.
void Watches::Forget(std::unordered_map<int, User>::iterator it) {
  if (it->second.seen != 0) seenUsers_.fetch_sub(1, std::memory_order_release);
  const int id = it->first, wd = it->second.wd;
  users_.erase(it);
  Watch& watch = watches_[wd];
  std::erase(watch.users, id);
  if (watch.users.empty()) idle_.push_back(wd);
}

// Under mutex_.
void Watches::RemoveIdle() {
  for (int wd : idle_) {
    Meanwhile(wd, IN_IGNORED);
    ::inotify_rm_watch(fd_.get(), wd);
    watches_.erase(wd);
  }
  idle_.clear();
}

// Under mutex_.
void Watches::Note(User& user, uint32_t mask) {
  if (user.seen == 0) seenUsers_.fetch_add(1, std::memory_order_release);
  user.seen |= mask;
}

void Watches::Poll() {
  if (!notified_ || !notified_->Maybe()) return;
  std::vector<std::pair<int, uint32_t>> events;
  alignas(struct inotify_event) char buf[4096];
  // A read that leaves room for another event has emptied the queue: what comes after it is
  // later than the question, and a writer that never stops cannot keep the caller here.
  constexpr ssize_t kFull = sizeof buf - (sizeof(struct inotify_event) + NAME_MAX + 1);
  for (;;) {
    ssize_t n = ::read(fd_.get(), buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t pos = 0; pos < n;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(buf + pos);
      pos += static_cast<ssize_t>(sizeof *event + event->len);
      events.emplace_back(event->wd, event->mask);
    }
    if (n < kFull) break;
  }
  if (events.empty()) return;
  std::lock_guard lock(mutex_);
  for (const auto& [wd, mask] : events) {
    Meanwhile(wd, mask);
    if (mask & IN_Q_OVERFLOW) {
      for (auto& [id, user] : users_) Note(user, IN_Q_OVERFLOW);
      continue;
    }
    auto watch = watches_.find(wd);
    if (watch == watches_.end()) continue;
    for (int id : watch->second.users) Note(users_.at(id), mask);
  }
}

uint32_t Watches::Seen(int user) { return Seen(user, false); }

uint32_t Watches::TakeSeen(int user) { return Seen(user, true); }

uint32_t Watches::Seen(int user, bool take) {
  std::lock_guard lock(mutex_);
  auto it = users_.find(user);
  // A user that is not there has no watch to vouch for it.
  if (it == users_.end()) return IN_IGNORED;
  if (!take) return it->second.seen;
  uint32_t seen = std::exchange(it->second.seen, 0);
  if (seen != 0) seenUsers_.fetch_sub(1, std::memory_order_release);
  return seen;
}

}  // namespace kernel

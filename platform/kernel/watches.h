// The watches of one pass: one inotify instance that the held directories and the read-ahead
// share. The kernel gives an instance one watch per directory, so a directory read ahead and
// then held keeps the one watch it got before it was read: each party is a user of it with
// the events seen since it began to use it. A watch nobody uses is removed some time later,
// many at once, by the thread that adds the next watch (mostly the read-ahead's), so that the
// events of their removal come together and the walk's thread is spared the removals.
#pragma once

#include <sys/inotify.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/kernel/fd.h"
#include "platform/kernel/notice.h"

namespace kernel {

// What a watch reports of a directory whose listing is kept: its entries come, go or are
// renamed, or their status changes.
constexpr uint32_t kEntryChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_MODIFY;
// What a watch reports of the directory itself: it is renamed or removed.
constexpr uint32_t kIdentity = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
// Seen when the directory is no longer the one watched, or when events may have been lost.
constexpr uint32_t kLetGo = IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

class Watches {
 public:
  // Events are read on the thread that makes it.
  Watches();
  Watches(const Watches&) = delete;
  Watches& operator=(const Watches&) = delete;

  bool valid() const { return fd_.valid(); }

  // A new user of the watch of dirfd's directory, told of mask at least; its id, or -1 with
  // errno. Any thread.
  int Add(int dirfd, uint32_t mask);
  // A new user of the watch user uses, seeing the events from now on; -1 when user has seen
  // any, since the watch may then no longer be of the directory it was set on.
  int Share(int user);
  // The user is told of mask from now on, and the watch of no more than its users ask; false
  // when the watch could not be changed. dirfd is the watched directory.
  bool Ask(int user, int dirfd, uint32_t mask);
  // Ends a user; -1 is ignored.
  void Release(int user);

  // Reads the events queued so far and notes them with the users of their watches.
  void Poll();
  // Whether a user has seen events not yet taken (without a lock).
  bool AnySeen() const { return seenUsers_.load(std::memory_order_acquire) != 0; }
  // The events user saw since it began or since they were last taken; taken clears them.
  uint32_t Seen(int user);
  uint32_t TakeSeen(int user);

 private:
  struct User {
    int wd;
    uint32_t mask;
    uint32_t seen = 0;
  };
  struct Watch {
    uint32_t mask = 0;  // as the kernel has it
    std::vector<int> users;
  };
  struct Event {
    uint64_t sequence;
    int wd;
    uint32_t mask;
  };
  uint32_t Seen(int user, bool take);
  int NewUser(int wd, uint32_t mask);
  void Note(User& user, uint32_t mask);
  void Meanwhile(int wd, uint32_t mask);
  void Forget(std::unordered_map<int, User>::iterator it);
  void RemoveIdle();

  UniqueFd fd_;
  std::unique_ptr<ReadableNotice> notified_;  // for the thread that made it
  std::mutex mutex_;
  std::unordered_map<int, User> users_;
  std::unordered_map<int, Watch> watches_;  // by watch descriptor
  std::vector<int> idle_;  // watches without users, not yet removed
  unsigned serial_ = 0;
  unsigned adding_ = 0;  // watches being added outside the lock
  uint64_t sequence_ = 0;  // of what happened to watches
  std::vector<Event> meanwhile_;  // while a watch was being added
  std::atomic<unsigned> seenUsers_{0};
};

}  // namespace kernel

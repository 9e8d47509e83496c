// The watches of one pass, shared by its held directories and the read-ahead. The kernel gives
// an inotify instance one watch per directory, so a directory read ahead and then held keeps
// the one watch it got before it was read: each party is a user of it, with the events seen
// since it began to use it. Each read-ahead thread adds its watches through an instance of its
// own (a lane), since the kernel makes the watches of one instance one at a time. A watch
// nobody uses is removed some time later, many at once, so that the events of their removal
// come together.
#pragma once

#include <sys/inotify.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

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
  // Events are read on the thread that makes it, and that makes its lanes.
  Watches();
  ~Watches();
  Watches(const Watches&) = delete;
  Watches& operator=(const Watches&) = delete;

  bool valid() const;
  // Lanes up to lanes in all (the first, 0, is there from the start); a lane that cannot be
  // made is left to the first.
  void MakeLanes(unsigned lanes);

  // A new user of the watch of dirfd's directory in lane, told of mask at least; its id, or -1
  // with errno. Any thread.
  int Add(int dirfd, uint32_t mask, unsigned lane = 0);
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
  class Lane;
  Lane* LaneOf(int user) const;

  std::vector<std::unique_ptr<Lane>> lanes_;
  std::atomic<unsigned> seenUsers_{0};
};

}  // namespace kernel

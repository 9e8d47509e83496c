// Whether a descriptor may have something to read, told without a system call while nothing
// happens: a multishot poll through io_uring posts a completion into memory shared with the
// kernel when the descriptor's queue gets an event, and the kernel delivers it to the thread
// that armed the poll before that thread next runs in user space. Without io_uring every
// question is answered "maybe".
#pragma once

#include <cstddef>

namespace kernel {

class ReadableNotice {
 public:
  // fd stays the caller's; the notice answers for the thread that made it.
  explicit ReadableNotice(int fd);
  ~ReadableNotice();
  ReadableNotice(const ReadableNotice&) = delete;
  ReadableNotice& operator=(const ReadableNotice&) = delete;

  // False only when nothing can have been queued on the descriptor since the last answer
  // true; after true the caller reads what the descriptor has queued (every event queued
  // later makes the next answer true).
  bool Maybe();

 private:
  void Open();
  bool Arm();
  void Close();

  int fd_;
  int ring_ = -1;
  void* sqMap_ = nullptr;
  void* cqMap_ = nullptr;
  void* sqes_ = nullptr;
  size_t sqMapSize_ = 0, cqMapSize_ = 0, sqesSize_ = 0;
  unsigned* sqTail_ = nullptr;
  unsigned* sqMask_ = nullptr;
  unsigned* sqArray_ = nullptr;
  unsigned* sqFlags_ = nullptr;
  unsigned* cqHead_ = nullptr;
  unsigned* cqTail_ = nullptr;
  unsigned* cqMask_ = nullptr;
  const void* cqes_ = nullptr;
};

}  // namespace kernel

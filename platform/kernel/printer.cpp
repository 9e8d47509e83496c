// The printer device: a file to append to, or a print command fed through a pipe.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/files.h"
#include "platform/kernel/spawn.h"

namespace kernel {
namespace {

constexpr size_t kBufferSize = 64 * 1024;
// How long the end of a job waits for its command, so that a command that fails at once is
// reported; one that runs on is left to finish by itself.
constexpr auto kHandOverWait = std::chrono::milliseconds(500);

// Writes everything; a pipe whose reader has gone returns EPIPE instead of raising SIGPIPE.
int WriteAll(int fd, const char* data, size_t size) {
  if (int err = FaultAt(FaultSite::kPrint)) return err;
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  int err = 0;
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      break;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  if (err == EPIPE) {
    struct timespec zero = {0, 0};
    sigtimedwait(&pipeSet, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return err;
}

USHORT WriteError(int err) {
  if (err == ENOSPC) return ERROR_DISK_FULL;
  return ErrorFromErrno(err);
}

class Printer : public OpenObject {
 public:
  USHORT Read(void*, USHORT, USHORT* got) override {
    *got = 0;
    return ERROR_ACCESS_DENIED;
  }

  USHORT Write(const void* buf, USHORT count, USHORT* written) override {
    std::lock_guard lock(mutex_);
    *written = 0;
    if (closed_) return ERROR_INVALID_HANDLE;
    buffer_.append(static_cast<const char*>(buf), count);
    if (USHORT rc = Written()) return rc;
    *written = count;
    return NO_ERROR;
  }

 protected:
  // What a write does with the buffer once the bytes are in it.
  virtual USHORT Written() = 0;

  std::mutex mutex_;
  std::string buffer_;
  bool closed_ = false;
};

// A file: written in blocks as the listing goes, each failure returned by the call that met it.
class FilePrinter : public Printer {
 public:
  explicit FilePrinter(UniqueFd fd) : fd_(std::move(fd)) {}
  ~FilePrinter() override { Close(); }

  USHORT Flush() override {
    std::lock_guard lock(mutex_);
    if (closed_) return ERROR_INVALID_HANDLE;
    return FlushLocked();
  }

  USHORT Close() override {
    std::lock_guard lock(mutex_);
    if (std::exchange(closed_, true)) return NO_ERROR;
    USHORT rc = FlushLocked();
    fd_.reset();
    return rc;
  }

 private:
  USHORT Written() override {
    if (buffer_.size() < kBufferSize) return NO_ERROR;
    return FlushLocked();
  }

  USHORT FlushLocked() {
    int err = WriteAll(fd_.get(), buffer_.data(), buffer_.size());
    buffer_.clear();
    if (err) return WriteError(err);
    return NO_ERROR;
  }

  UniqueFd fd_;
};

// The end of a print command's job, as the thread that feeds it learns it.
struct JobEnd {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  USHORT rc = NO_ERROR;
};

// Feeds the whole listing to the command and reaps it. A command that stops reading early
// and still exits with success has printed what it wanted.
void FeedCommand(UniqueFd pipe, const std::string& listing, pid_t child, JobEnd* end) {
  int err = WriteAll(pipe.get(), listing.data(), listing.size());
  pipe.reset();
  int status = WaitChild(child);
  std::lock_guard lock(end->mutex);
  if (status != 0) {
    end->rc = ERROR_WRITE_FAULT;
  } else if (err != 0 && err != EPIPE) {
    end->rc = WriteError(err);
  }
  end->done = true;
  end->ended.notify_all();
}

// A print command: the listing is kept until the job ends and then handed over by a thread of
// its own, so that a command that does not read cannot hold up the caller.
class CommandPrinter : public Printer {
 public:
  CommandPrinter(UniqueFd pipe, pid_t child) : pipe_(std::move(pipe)), child_(child) {}
  ~CommandPrinter() override { Close(); }

  USHORT Close() override {
    std::lock_guard lock(mutex_);
    if (std::exchange(closed_, true)) return NO_ERROR;
    auto end = std::make_shared<JobEnd>();
    auto job = std::make_shared<std::pair<UniqueFd, std::string>>(std::move(pipe_), std::move(buffer_));
    pid_t child = child_;
    auto feed = [job, child, end] { FeedCommand(std::move(job->first), job->second, child, end.get()); };
    try {
      std::thread(feed).detach();
    } catch (const std::system_error&) {
      feed();
    }
    std::unique_lock wait(end->mutex);
    if (!end->ended.wait_for(wait, kHandOverWait, [&] { return end->done; })) return NO_ERROR;
    return end->rc;
  }

 private:
  USHORT Written() override { return NO_ERROR; }

  UniqueFd pipe_;
  pid_t child_;
};

USHORT PipeInto(const std::vector<std::string>& argv, std::unique_ptr<OpenObject>* out) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
  UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
  SpawnIo io;
  io.stdinFd = readEnd.get();
  pid_t pid = Spawn(argv, io);
  if (pid < 0) return ERROR_PATH_NOT_FOUND;
  *out = std::make_unique<CommandPrinter>(std::move(writeEnd), pid);
  return NO_ERROR;
}

}  // namespace

USHORT OpenPrinter(std::unique_ptr<OpenObject>* out) {
  const char* setting = std::getenv("KESTO_PRINTER");
  std::string printer = setting ? setting : "";
  if (printer.empty()) {
    std::string lp = FindOnPath("lp");
    if (lp.empty()) return ERROR_PATH_NOT_FOUND;  // no printer
    return PipeInto({lp, "-t", "Kesto File Listing"}, out);
  }
  // The user's own command line: the shell reads it, and nothing of the printed data.
  if (printer[0] == '|') return PipeInto({"/bin/sh", "-c", printer.substr(1)}, out);
  // A FIFO that nobody reads would block the open for good: it fails instead.
  UniqueFd fd(::open(printer.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
  if (!fd.valid()) return ErrorFromErrno(errno);
  ::fcntl(fd.get(), F_SETFL, O_APPEND);
  *out = std::make_unique<FilePrinter>(std::move(fd));
  return NO_ERROR;
}

}  // namespace kernel

// The printer device: a file to append to, or a print command fed through a pipe.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/kernel/errors.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/files.h"
#include "platform/kernel/spawn.h"

namespace kernel {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

// Writes everything; a pipe whose reader has gone returns EPIPE instead of raising SIGPIPE.
int WriteAll(int fd, const char* data, size_t size) {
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

class Printer : public OpenObject {
 public:
  Printer(UniqueFd fd, pid_t child) : fd_(std::move(fd)), child_(child) {}
  ~Printer() override { Close(); }

  USHORT Read(void*, USHORT, USHORT* got) override {
    *got = 0;
    return ERROR_ACCESS_DENIED;
  }

  USHORT Write(const void* buf, USHORT count, USHORT* written) override {
    std::lock_guard lock(mutex_);
    *written = 0;
    if (!fd_.valid()) return ERROR_INVALID_HANDLE;
    buffer_.append(static_cast<const char*>(buf), count);
    if (buffer_.size() >= kBufferSize) {
      if (USHORT rc = FlushLocked()) return rc;
    }
    *written = count;
    return NO_ERROR;
  }

  USHORT Flush() override {
    std::lock_guard lock(mutex_);
    return FlushLocked();
  }

  // Ends the job: the file is closed, or the command has read everything and finished.
  USHORT Close() override {
    std::lock_guard lock(mutex_);
    if (!fd_.valid()) return NO_ERROR;
    USHORT rc = FlushLocked();
    fd_.reset();
    if (child_ > 0 && WaitChild(std::exchange(child_, -1)) != 0 && rc == NO_ERROR) {
      rc = ERROR_WRITE_FAULT;
    }
    return rc;
  }

 private:
  USHORT FlushLocked() {
    if (!fd_.valid()) return ERROR_INVALID_HANDLE;
    int err = WriteAll(fd_.get(), buffer_.data(), buffer_.size());
    buffer_.clear();
    return err ? ERROR_WRITE_FAULT : NO_ERROR;
  }

  std::mutex mutex_;
  UniqueFd fd_;
  pid_t child_;
  std::string buffer_;
};

USHORT PipeInto(const std::vector<std::string>& argv, std::unique_ptr<OpenObject>* out) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return ErrorFromErrno(errno);
  UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
  SpawnIo io;
  io.stdinFd = readEnd.get();
  pid_t pid = Spawn(argv, io);
  if (pid < 0) return ERROR_PATH_NOT_FOUND;
  *out = std::make_unique<Printer>(std::move(writeEnd), pid);
  return NO_ERROR;
}

}  // namespace

USHORT OpenPrinter(std::unique_ptr<OpenObject>* out) {
  const char* setting = std::getenv("KESTO_PRINTER");
  std::string printer = setting ? setting : "";
  if (printer.empty()) {
    std::string lp = FindOnPath("lp");
    if (lp.empty()) return ERROR_PATH_NOT_FOUND;  // no printer
    return PipeInto({lp}, out);
  }
  // The user's own command line: the shell reads it, and nothing of the printed data.
  if (printer[0] == '|') return PipeInto({"/bin/sh", "-c", printer.substr(1)}, out);
  UniqueFd fd(::open(printer.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.valid()) return ErrorFromErrno(errno);
  *out = std::make_unique<Printer>(std::move(fd), -1);
  return NO_ERROR;
}

}  // namespace kernel

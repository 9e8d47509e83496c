#include "platform/kernel/printcommand.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/fd.h"
#include "platform/kernel/spawn.h"

namespace kernel {
namespace {

// A stopped command that has the whole listing is given this long to end by itself; asked to
// end, it is given as long again before it is killed.
constexpr int kGraceMs = 1000;
// Of a command's standard error, the first line is kept up to this many bytes.
constexpr size_t kCauseLimit = 160;

// The first line a command writes on its standard error, without its line end.
class FirstLine {
 public:
  // Reads what is there; false once the stream has ended.
  bool ReadFrom(int fd) {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        Keep(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && errno == EAGAIN;
    }
  }

  // Blanks at the end trimmed, cut where a character ends.
  std::string Text() const {
    std::string text = line_;
    if (text.size() >= kCauseLimit) DropPartialCharacter(&text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

 private:
  void Keep(const char* data, size_t size) {
    for (size_t i = 0; i < size && !ended_; ++i) {
      const char c = data[i];
      if (c == '\n') {
        ended_ = Text().size() > 0;
        if (!ended_) line_.clear();
      } else if (line_.size() < kCauseLimit) {
        // A control byte would reach the message box; the line reads the same without it.
        line_ += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
      }
    }
  }

  static void DropPartialCharacter(std::string* text) {
    size_t start = text->size();
    while (start > 0 && (static_cast<unsigned char>((*text)[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return;
    const unsigned char lead = static_cast<unsigned char>((*text)[start - 1]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (text->size() - (start - 1) < length) text->resize(start - 1);
  }

  std::string line_;
  bool ended_ = false;
};

// A running print command, with every process it starts in its process group. Whatever way
// the job ends, the command is waited for; one not yet ended is ended first.
class Command {
 public:
  explicit Command(pid_t pid) : pid_(pid), exit_(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {}
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;
  ~Command() {
    if (!reaped_) End(false);
  }

  // Readable once the command has ended: a pidfd, opened by its system call because the C
  // library declares pidfd_open without C linkage.
  int ExitFd() const { return exit_.get(); }
  // Waited for without a pidfd: the poll comes back this often to look.
  int PollTimeout() const { return exit_.valid() ? -1 : 50; }

  bool Exited() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  }

  // Asks the command to end, and then makes it; one that had the whole listing is first
  // given a moment to end by itself. Signals go to the group while the leader is unreaped,
  // so that the group's id cannot have been given to another.
  void End(bool hadEverything) {
    if (!hadEverything || !ExitsWithin(kGraceMs)) {
      ::kill(-pid_, SIGTERM);
      ExitsWithin(kGraceMs);
    }
    ::kill(-pid_, SIGKILL);
    if (ExitsWithin(kGraceMs)) {
      Reap();
    } else {
      ReapLater(pid_);
      reaped_ = true;
    }
  }

  // The raw wait status.
  int Reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status;
  }

 private:
  bool ExitsWithin(int ms) const {
    if (exit_.valid()) {
      pollfd fd = {exit_.get(), POLLIN, 0};
      return ::poll(&fd, 1, ms) > 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!Exited()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  pid_t pid_;
  UniqueFd exit_;
  bool reaped_ = false;
};

std::string EndText(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exit status " + std::to_string(WEXITSTATUS(status));
}

void SetNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

// Feeds the listing to the command and waits for its end. The parent keeps the pipe's read end
// open: what a command leaves unread is then still there to be seen when it has ended, and a
// command that stops reading cannot pass for one that took everything.
Outcome PrintToCommand(Job& job, const PrintCommand& target) {
  int in[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return SystemFailure(errno);
  UniqueFd readEnd(in[0]), writeEnd(in[1]);
  if (::pipe2(err, O_CLOEXEC) != 0) return SystemFailure(errno);
  UniqueFd errorRead(err[0]), errorWrite(err[1]);
  std::vector<char*> environment;
  for (const std::string& e : target.environment) environment.push_back(const_cast<char*>(e.c_str()));
  environment.push_back(nullptr);
  SpawnIo io;
  io.stdinFd = readEnd.get();
  io.stderrFd = errorWrite.get();
  io.newGroup = true;
  io.program = target.program.c_str();
  io.environment = environment.data();
  pid_t pid = Spawn(target.words, io);
  if (pid < 0) return SystemFailure(errno);
  Command command(pid);
  errorWrite.reset();
  SetNonBlocking(writeEnd.get());
  SetNonBlocking(errorRead.get());

  Feed feed;
  FirstLine firstLine;
  bool handedOver = false;  // every byte written and the write end closed
  while (!command.Exited()) {
    if (job.Stopped()) {
      command.End(handedOver);
      return {};
    }
    if (!handedOver && feed.Empty()) {
      if (job.TakeBytes(&feed) == Job::Take::kEnded) {
        writeEnd.reset();
        handedOver = true;
      }
    }
    if (!feed.Empty()) {
      if (int error = feed.Write(writeEnd.get())) {
        command.End(false);
        return SystemFailure(error);
      }
      if (feed.Empty()) continue;
    }
    pollfd fds[4] = {{job.WakeFd(), POLLIN, 0},
                     {feed.Empty() ? -1 : writeEnd.get(), POLLOUT, 0},
                     {errorRead.get(), POLLIN, 0},
                     {command.ExitFd(), POLLIN, 0}};
    if (::poll(fds, 4, command.PollTimeout()) <= 0) continue;
    if (fds[0].revents & POLLIN) job.ClearWake();
    if (fds[2].revents && !firstLine.ReadFrom(errorRead.get())) errorRead.reset();
  }
  if (errorRead.valid()) firstLine.ReadFrom(errorRead.get());
  const int status = command.Reap();
  int unread = 0;
  ::ioctl(readEnd.get(), FIONREAD, &unread);
  if (status == 0 && handedOver && unread == 0) return {};
  std::string cause = firstLine.Text();
  if (cause.empty()) cause = status != 0 ? EndText(status) : "it stopped reading before the end of the listing";
  return {ERROR_WRITE_FAULT, cause};
}

}  // namespace kernel

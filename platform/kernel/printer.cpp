// The printer device: a file, FIFO or device to append to, or a print command fed through a
// pipe. Every job is worked by a print thread of its own, so that a printer that takes
// nothing holds up no caller; the job's end is told to its owner from that thread.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/files.h"
#include "platform/kernel/spawn.h"

extern char** environ;

namespace kernel {
namespace {

// A stopped command that has the whole listing is given this long to end by itself; asked to
// end, it is given as long again before it is killed.
constexpr int kGraceMs = 1000;
// Of a command's standard error, the first line is kept up to this many bytes.
constexpr size_t kCauseLimit = 160;

// Bytes taken from the job and not yet written.
struct Feed {
  std::string chunk;
  size_t done = 0;

  bool Empty() const { return done == chunk.size(); }
  // Writes what the descriptor takes now: 0, or the errno of the failure.
  int Write(int fd) {
    if (int err = FaultAt(FaultSite::kPrint)) return err;
    ssize_t n = ::write(fd, chunk.data() + done, chunk.size() - done);
    if (n >= 0) {
      done += static_cast<size_t>(n);
      return 0;
    }
    return errno == EAGAIN || errno == EINTR ? 0 : errno;
  }
};

// A print as its handle and its print thread share it.
class Job {
 public:
  enum class Take { kBytes, kNothing, kEnded, kStopped };

  Job() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  bool Valid() const { return wake_.valid(); }
  int WakeFd() const { return wake_.get(); }

  void Add(const void* data, size_t size) {
    std::lock_guard lock(mutex_);
    if (!accepting_ || stopped_) return;
    const bool wasEmpty = pending_.empty();
    pending_.append(static_cast<const char*>(data), size);
    if (wasEmpty) Wake();
  }

  void EndInput() {
    std::lock_guard lock(mutex_);
    inputEnded_ = true;
    changed_.notify_all();
    Wake();
  }

  void SetNotify(PFNPRINTEND notify, ULONG owner) {
    std::lock_guard lock(mutex_);
    notify_ = notify;
    owner_ = owner;
  }

  void Stop() {
    std::lock_guard lock(mutex_);
    StopLocked();
  }

  void StopFor(ULONG owner) {
    std::lock_guard lock(mutex_);
    if (notify_ && owner_ == owner) StopLocked();
  }

  // The print thread's side.
  Take TakeBytes(Feed* feed) {
    std::lock_guard lock(mutex_);
    if (stopped_) return Take::kStopped;
    if (!pending_.empty()) {
      feed->chunk.swap(pending_);
      feed->done = 0;
      pending_.clear();
      return Take::kBytes;
    }
    return inputEnded_ ? Take::kEnded : Take::kNothing;
  }

  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

  void ClearWake() {
    uint64_t count;
    while (::read(wake_.get(), &count, sizeof count) > 0) {
    }
  }

  // Drops what still comes, and once the handle is closed tells the owner, unless stopped.
  void Tell(USHORT rc, const std::string& cause) {
    std::unique_lock lock(mutex_);
    accepting_ = false;
    pending_.clear();
    changed_.wait(lock, [this] { return inputEnded_ || stopped_; });
    if (!stopped_ && notify_) notify_(owner_, rc, cause.c_str());
    told_ = true;
    // Nothing wakes the thread any more; its descriptor goes with it.
    wake_.reset();
  }

  std::atomic<bool> finished{false};

 private:
  void StopLocked() {
    if (told_) return;
    stopped_ = true;
    pending_.clear();
    changed_.notify_all();
    Wake();
  }

  void Wake() {
    if (told_) return;
    const uint64_t one = 1;
    ssize_t ignored = ::write(wake_.get(), &one, sizeof one);
    (void)ignored;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;
  bool accepting_ = true;
  bool inputEnded_ = false;
  bool stopped_ = false;
  bool told_ = false;
  PFNPRINTEND notify_ = nullptr;
  ULONG owner_ = 0;
  UniqueFd wake_;
};

// How a job ended: NO_ERROR and "" when every byte was printed.
struct Outcome {
  USHORT rc = NO_ERROR;
  std::string cause;
};

Outcome SystemFailure(int err) {
  return {err == ENOSPC ? static_cast<USHORT>(ERROR_DISK_FULL) : ErrorFromErrno(err),
          std::system_category().message(err)};
}

// Waits until fd has one of events, or the job is woken.
void WaitFor(Job& job, int fd, short events) {
  pollfd fds[2] = {{job.WakeFd(), POLLIN, 0}, {fd, events, 0}};
  if (::poll(fds, fd >= 0 ? 2 : 1, -1) > 0 && (fds[0].revents & POLLIN)) job.ClearWake();
}

Outcome CloseFile(UniqueFd fd) {
  if (::close(fd.release()) != 0 && errno != EINTR) return SystemFailure(errno);
  return {};
}

// Non-blocking from the open on, so that a FIFO or device that takes nothing holds only this
// thread, and a stop reaches it.
Outcome PrintToFile(Job& job, const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
  if (!fd.valid()) return SystemFailure(errno);
  Feed feed;
  for (;;) {
    if (feed.Empty()) {
      switch (job.TakeBytes(&feed)) {
        case Job::Take::kStopped: return {};
        case Job::Take::kEnded: return CloseFile(std::move(fd));
        case Job::Take::kNothing: WaitFor(job, -1, 0); continue;
        case Job::Take::kBytes: break;
      }
    }
    if (int err = feed.Write(fd.get())) return SystemFailure(err);
    if (!feed.Empty()) {
      WaitFor(job, fd.get(), POLLOUT);
      if (job.Stopped()) return {};
    }
  }
}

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

// Where a job's bytes go: a path, or a command's file and words with the environment it
// is started in, as they were at the open.
struct Target {
  std::string path;
  std::string program;
  std::vector<std::string> command;
  std::vector<std::string> environment;
};

// Feeds the listing to the command and waits for its end. The parent keeps the pipe's read end
// open: what a command leaves unread is then still there to be seen when it has ended, and a
// command that stops reading cannot pass for one that took everything.
Outcome PrintToCommand(Job& job, const Target& target) {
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
  pid_t pid = Spawn(target.command, io);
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

void RunJob(const std::shared_ptr<Job>& job, const Target& target) {
  // A FIFO whose reader has gone answers EPIPE; the signal stays pending on this thread and
  // goes with it.
  sigset_t pipeSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, nullptr);
  Outcome outcome = target.command.empty() ? PrintToFile(*job, target.path) : PrintToCommand(*job, target);
  job->Tell(outcome.rc, outcome.cause);
  job->finished.store(true);
}

struct Registry {
  std::mutex mutex;
  std::vector<std::pair<std::shared_ptr<Job>, std::thread>> jobs;
};

Registry& Jobs() {
  static auto* registry = new Registry;  // never destroyed: the exit handler still uses it
  return *registry;
}

// The threads of jobs that have ended; the registry's lock is held.
void JoinEnded(Registry& r) {
  for (auto it = r.jobs.begin(); it != r.jobs.end();) {
    if (it->first->finished.load()) {
      it->second.join();
      it = r.jobs.erase(it);
    } else {
      ++it;
    }
  }
}

void StopAllJobs() {
  Registry& r = Jobs();
  std::lock_guard lock(r.mutex);
  for (auto& [job, thread] : r.jobs) job->Stop();
  for (auto& [job, thread] : r.jobs) thread.join();
  r.jobs.clear();
}

class PrinterHandle : public OpenObject {
 public:
  explicit PrinterHandle(std::shared_ptr<Job> job) : job_(std::move(job)) {}
  ~PrinterHandle() override { job_->EndInput(); }

  USHORT Read(void*, USHORT, USHORT* got) override {
    *got = 0;
    return ERROR_ACCESS_DENIED;
  }
  USHORT Write(const void* buf, USHORT count, USHORT* written) override {
    job_->Add(buf, count);
    *written = count;
    return NO_ERROR;
  }
  USHORT Close() override {
    job_->EndInput();
    return NO_ERROR;
  }
  USHORT Notify(PFNPRINTEND notify, ULONG owner) override {
    job_->SetNotify(notify, owner);
    return NO_ERROR;
  }

 private:
  std::shared_ptr<Job> job_;
};

USHORT StartJob(Target target, std::unique_ptr<OpenObject>* out) {
  auto job = std::make_shared<Job>();
  if (!job->Valid()) return ErrorFromErrno(errno);
  Registry& r = Jobs();
  std::lock_guard lock(r.mutex);
  JoinEnded(r);
  static const bool stopsAtExit = std::atexit(StopAllJobs) == 0;
  (void)stopsAtExit;
  try {
    r.jobs.reserve(r.jobs.size() + 1);
    r.jobs.emplace_back(job, std::thread(RunJob, job, std::move(target)));
  } catch (const std::exception&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  *out = std::make_unique<PrinterHandle>(std::move(job));
  return NO_ERROR;
}

}  // namespace

USHORT OpenPrinter(std::unique_ptr<OpenObject>* out) {
  const char* setting = std::getenv("KESTO_PRINTER");
  std::string printer = setting ? setting : "";
  Target target;
  if (printer.empty()) {
    target.program = FindOnPath("lp");
    if (target.program.empty()) return ERROR_PATH_NOT_FOUND;  // no printer
    target.command = {"lp", "-t", "Kesto File Listing"};
  } else if (printer[0] == '|') {
    // The user's own command line: the shell reads it, and nothing of the printed data.
    target.program = "/bin/sh";
    target.command = {"sh", "-c", printer.substr(1)};
  } else {
    target.path = printer;
  }
  for (char** e = environ; e && *e; ++e) target.environment.emplace_back(*e);
  return StartJob(std::move(target), out);
}

}  // namespace kernel

VOID DosPrintStop(ULONG ulOwner) {
  kernel::Registry& r = kernel::Jobs();
  std::lock_guard lock(r.mutex);
  for (auto& [job, thread] : r.jobs) job->StopFor(ulOwner);
  kernel::JoinEnded(r);
}

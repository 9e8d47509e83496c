// The printer device: a file, FIFO or device to append to, or a print command fed through a
// pipe. Every job is worked by a print thread of its own, so that a printer that takes
// nothing holds up no caller; the job's end is told to its owner from that thread.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/kernel/fd.h"
#include "platform/kernel/files.h"
#include "platform/kernel/printcommand.h"
#include "platform/kernel/printjob.h"
#include "platform/kernel/spawn.h"

extern char** environ;

namespace kernel {
namespace {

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

// Where a job's bytes go: a path, or a command as it was at the open.
struct Target {
  std::string path;
  PrintCommand command;
};

void RunJob(const std::shared_ptr<Job>& job, const Target& target) {
  // A FIFO whose reader has gone answers EPIPE; the signal stays pending on this thread and
  // goes with it.
  sigset_t pipeSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, nullptr);
  Outcome outcome = target.path.empty() ? PrintToCommand(*job, target.command) : PrintToFile(*job, target.path);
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
    target.command.program = FindOnPath("lp");
    if (target.command.program.empty()) return ERROR_PATH_NOT_FOUND;  // no printer
    target.command.words = {"lp", "-t", "Kesto File Listing"};
  } else if (printer[0] == '|') {
    // The user's own command line: the shell reads it, and nothing of the printed data.
    target.command.program = "/bin/sh";
    target.command.words = {"sh", "-c", printer.substr(1)};
  } else {
    target.path = printer;
  }
  for (char** e = environ; e && *e; ++e) target.command.environment.emplace_back(*e);
  return StartJob(std::move(target), out);
}

}  // namespace kernel

VOID DosPrintStop(ULONG ulOwner) {
  kernel::Registry& r = kernel::Jobs();
  std::lock_guard lock(r.mutex);
  for (auto& [job, thread] : r.jobs) job->StopFor(ulOwner);
  kernel::JoinEnded(r);
}

/*
 * Starts child processes through posix_spawnp and collects their exit statuses. Spawn turns an
 * argument vector and a SpawnIo into file actions and attributes, and returns a pid to hand to
 * WaitChild, WaitChildFor or ReapLater. Once one of them has reaped the child, the pid must not be
 * waited for again, since the system may reuse the number. FindOnPath stands apart and searches
 * PATH itself.
 */
#include "platform/kernel/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace kernel {

pid_t Spawn(const std::vector<std::string>& argv, const SpawnIo& io) {
  if (argv.empty()) {
    errno = EINVAL;
    return -1;
  }
  std::vector<char*> args;
  // The pointers borrow argv's strings, which must stay unchanged until the spawn returns.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!io.inheritAll) {
    if (io.stdinFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, io.stdinFd, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (io.quiet) {
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      // Actions run in the order added, so descriptor 1 is already /dev/null when it is copied to
      // 2.
      posix_spawn_file_actions_adddup2(&actions, io.stderrFd >= 0 ? io.stderrFd : 1, 2);
    }
  }
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (io.newSession) flags |= POSIX_SPAWN_SETSID;
  if (io.newGroup) flags |= POSIX_SPAWN_SETPGROUP;
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = -1;
  int rc = posix_spawnp(&pid, io.program ? io.program : args[0], &actions, &attr, args.data(),
                        io.environment ? io.environment : environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error rather than setting errno; it is stored after the clean-up
  // calls so that they cannot overwrite it.
  if (rc != 0) {
    errno = rc;
    return -1;
  }
  return pid;
}

namespace {
// A child ended by signal 9 gives 128 + 9 = 137, the same as one that exits with 137.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }
}  // namespace

int WaitChild(pid_t pid) {
  int status = 0;
  pid_t r;
  do r = ::waitpid(pid, &status, 0);
  while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  return ExitStatus(status);
}

int WaitChildFor(pid_t pid, std::chrono::milliseconds limit) {
  // Adding the largest duration to the current time would overflow, so it means no limit.
  if (limit == std::chrono::milliseconds::max()) return WaitChild(pid);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r < 0 && errno != EINTR) return -1;
    if (r == pid) return ExitStatus(status);
    // Tested after waitpid, so even a zero limit looks at the child once. The child is still
    // unreaped on this return and needs another wait.
    if (std::chrono::steady_clock::now() >= deadline) return kStillRunning;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void ReapLater(pid_t pid) {
  try {
    std::thread([pid] { WaitChild(pid); }).detach();
  } catch (const std::system_error&) {
    // Without a thread the caller itself blocks until the child ends.
    WaitChild(pid);
  }
}

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t colon = dirs.find(':', pos);
    if (colon == std::string::npos) colon = dirs.size();
    std::string dir = dirs.substr(pos, colon - pos);
    // For "/a:/b" pos goes 0, 3, 6; 6 is past the size of 5 and ends the loop.
    pos = colon + 1;
    if (dir.empty()) continue;
    std::string full = dir + "/" + program;
    if (::access(full.c_str(), X_OK) == 0) return full;
  }
  return "";
}

}  // namespace kernel

/*
 * Spawns programs with posix_spawnp, either to collect their output or to keep them running as
 * servers on 127.0.0.1. Run reads a command's output through a pipe to its end and then reaps it.
 * Server::Start sends the output to a log instead and polls the port until a connection succeeds.
 * Start, Stall and Stop share pid_, which goes back to -1 as soon as the child is reaped, so later
 * calls cannot signal a process id the system may have reused.
 */
#include "interop/servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace interop {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(port);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

// A server gets a process group of its own: smbd signals its whole group when it ends.
pid_t SpawnWithOutput(const std::vector<std::string>& argv, int outFd, bool ownGroup = false) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The copies made by dup2 stay open across exec, although outFd itself is opened close-on-exec
  // by the callers.
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, outFd, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (ownGroup) {
    // Group 0 means a new group whose id is the child's own pid; it takes effect only with the
    // flag set below.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  }
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Blocks until the child ends. A death by signal becomes 128 plus its number, as in a shell:
// SIGKILL (9) gives 137.
int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Binding to port 0 makes the kernel choose a free port, which getsockname then reads back.
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

Result Run(const std::vector<std::string>& argv) {
  // When the limit of 60 seconds ends the program, timeout exits with 124.
  std::vector<std::string> limited = {"timeout", "60"};
  limited.insert(limited.end(), argv.begin(), argv.end());
  int ends[2];
  Result result;
  if (pipe2(ends, O_CLOEXEC) != 0) return result;
  pid_t pid = SpawnWithOutput(limited, ends[1]);
  // The parent's write end must go before the loop, or read would never report end of file.
  close(ends[1]);
  char buf[4096];
  for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.output.append(buf, static_cast<size_t>(n));
  }
  close(ends[0]);
  // Reaped only after the pipe is drained: a child blocked on a full pipe would never exit.
  if (pid > 0) result.status = Reap(pid);
  return result;
}

bool Installed(const std::string& program) {
  return Run({"sh", "-c", "command -v " + program}).status == 0;
}

std::string Tail(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail;
  // With 12 lines this starts at index 7 and keeps the last five; with five or fewer it starts at
  // 0.
  for (size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

bool Server::Start(const std::vector<std::string>& argv, const std::string& log, int port, std::string* why) {
  int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  pid_ = SpawnWithOutput(argv, out, true);
  close(out);
  if (pid_ < 0) {
    *why = argv[0] + " could not be run";
    return false;
  }
  // 200 tries 50 ms apart make the 10 s of the message below.
  for (int i = 0; i < 200; ++i) {
    if (Accepts(port)) return true;
    int status = 0;
    // WNOHANG returns 0 while the server still runs. Getting its pid back means it has been
    // reaped, so pid_ is cleared.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *why = argv[0] + " ended before it listened on 127.0.0.1:" + std::to_string(port) + ":\n" + Tail(log);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  *why = argv[0] + " did not listen on 127.0.0.1:" + std::to_string(port) + " within 10 s:\n" + Tail(log);
  Stop();
  return false;
}

void Server::Stall(bool stalled) {
  if (pid_ >= 0) kill(pid_, stalled ? SIGSTOP : SIGCONT);
}

void Server::Stop() {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  // A server stopped by Stall acts on the pending SIGTERM only once it is continued.
  kill(pid_, SIGCONT);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // SIGKILL also ends a stopped process and cannot be caught, so the blocking Reap can follow.
  kill(pid_, SIGKILL);
  Reap(pid_);
  pid_ = -1;
}

}  // namespace interop

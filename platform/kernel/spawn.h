// Starting host programs: always with an argument vector, never through a shell of ours.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kernel {

struct SpawnIo {
  int stdinFd = -1;        // -1: /dev/null
  bool quiet = true;       // standard output and error to /dev/null
  int stderrFd = -1;       // quiet: standard error to this descriptor instead
  bool inheritAll = false; // the terminal's three descriptors as they are
  bool newSession = false; // a session of its own, away from the terminal's signals
  bool newGroup = false;   // a process group of its own, led by the child, to end it whole
  const char* program = nullptr;       // the file to run, when it is not argv[0]
  char* const* environment = nullptr;  // nullptr: this process's
};

// Starts argv[0] (looked up on PATH when it has no slash) with default signal handling and
// no blocked signals. Returns the process id, or -1 with errno set.
pid_t Spawn(const std::vector<std::string>& argv, const SpawnIo& io);
// Waits for a child; its exit status, or -1.
int WaitChild(pid_t pid);
// Waits at most limit for a child: its exit status, -1, or kStillRunning.
constexpr int kStillRunning = -2;
int WaitChildFor(pid_t pid, std::chrono::milliseconds limit);
// Reaps a child in the background, so that none is left a zombie.
void ReapLater(pid_t pid);
// The full path of a program on PATH, or "".
std::string FindOnPath(const std::string& program);

}  // namespace kernel

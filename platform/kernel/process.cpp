// Process start-up, the environment block, exit and thread start.
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drivemap.h"
#include "platform/kernel/threads.h"

extern char** environ;

namespace {

// The environment block: the environment's strings, an empty string, then the command line
// (the program's own path, the arguments, an empty string).
std::vector<char>& EnvironmentBlock() {
  static auto* block = new std::vector<char>;
  return *block;
}
USHORT commandOffset = 0;

std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  if (argv0 && ::realpath(argv0, buf)) return buf;
  return argv0 ? argv0 : "";
}

void BuildEnvironmentBlock(int argc, char** argv) {
  std::vector<char>& block = EnvironmentBlock();
  block.clear();
  for (char** e = environ; e && *e; ++e) block.insert(block.end(), *e, *e + std::strlen(*e) + 1);
  // The command line's place is a 16-bit offset; an environment too large for it is left out
  // (the program reads only the command line).
  if (block.size() > 0xF000) block.clear();
  block.push_back('\0');
  commandOffset = static_cast<USHORT>(block.size());
  std::string self = OwnPath(argc > 0 ? argv[0] : nullptr);
  block.insert(block.end(), self.c_str(), self.c_str() + self.size() + 1);
  std::string args;
  for (int i = 1; i < argc; ++i) args += (i > 1 ? " " : "") + std::string(argv[i]);
  block.insert(block.end(), args.c_str(), args.c_str() + args.size() + 1);
  block.push_back('\0');
}

struct ThreadSlot {
  std::mutex mutex;
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> finished;
  int started = 0;
};

ThreadSlot& Threads() {
  static auto* slot = new ThreadSlot;  // never destroyed: a thread may still run at exit
  return *slot;
}

// At exit the last thread is joined when it has ended, else left to end with the process.
void SettleLastThread() {
  ThreadSlot& slot = Threads();
  std::lock_guard lock(slot.mutex);
  if (!slot.thread.joinable()) return;
  if (slot.finished->load()) {
    slot.thread.join();
  } else {
    slot.thread.detach();
  }
}

// Marks the thread's end also when the body leaves through DosExit (pthread_exit unwinds).
struct FinishedMark {
  std::shared_ptr<std::atomic<bool>> flag;
  ~FinishedMark() { flag->store(true); }
};

}  // namespace

void DosStartup(int argc, char** argv) {
  BuildEnvironmentBlock(argc, argv);
  const char* spec = std::getenv("KESTO_DRIVES");
  std::string error;
  if (!kernel::SetDriveMap(spec ? spec : kernel::DefaultDriveMap(), &error)) {
    std::fprintf(stderr, "kesto: %s: %s\n", spec ? "KESTO_DRIVES" : "drive map", error.c_str());
    std::exit(2);
  }
}

USHORT DosGetEnv(PCHAR* ppEnv, PUSHORT pusOffsetCmd) {
  std::vector<char>& block = EnvironmentBlock();
  if (block.empty()) BuildEnvironmentBlock(0, nullptr);
  if (ppEnv) *ppEnv = block.data();
  if (pusOffsetCmd) *pusOffsetCmd = commandOffset;
  return NO_ERROR;
}

VOID DosExit(USHORT fTerminate, USHORT usExitCode) {
  if (fTerminate == EXIT_THREAD) ::pthread_exit(nullptr);
  std::fflush(nullptr);
  std::exit(usExitCode);
}

namespace {
std::atomic<bool> threadStartsFail{false};
}  // namespace

void kernel::FailThreadStarts(bool fail) { threadStartsFail.store(fail); }

int _beginthread(void (*start)(void*), void*, unsigned, void* arg) {
  if (!start || threadStartsFail.load()) return -1;
  ThreadSlot& slot = Threads();
  std::lock_guard lock(slot.mutex);
  if (slot.thread.joinable()) {
    if (slot.thread.get_id() == std::this_thread::get_id()) {
      slot.thread.detach();
    } else {
      slot.thread.join();
    }
  }
  static const bool settled = std::atexit(SettleLastThread) == 0;
  (void)settled;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    slot.thread = std::thread([start, arg, finished] {
      FinishedMark mark{finished};
      start(arg);
    });
  } catch (const std::system_error&) {
    return -1;
  }
  slot.finished = std::move(finished);
  return ++slot.started;
}

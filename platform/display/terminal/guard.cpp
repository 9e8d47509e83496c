/*
 * Gives the terminal back to the shell when the process ends or is stopped, and takes it again
 * when it continues. Arm stores the modes and sequences for both directions; an atomic state then
 * says whether the terminal is held, away or idle, and changes by compare-and-exchange decide who
 * may act. Handlers also set flags and write to a pipe, so that a loop polling WakeFd can drain it
 * and take the flags.
 */
#include "platform/display/terminal/guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace display::terminal::guard {
namespace {

enum State : int { kIdle, kHeld, kAway };

constexpr size_t kMaxSequence = 512;

// Written once by Arm before the state says held; the handlers only read them after.
struct Saved {
  int fd = -1;
  termios shell{}, program{};
  char leave[kMaxSequence] = {};
  size_t leaveLength = 0;
  char enter[kMaxSequence] = {};
  size_t enterLength = 0;
};

Saved gSaved;
std::atomic<int> gState{kIdle};
std::atomic<bool> gResized{false}, gRedraw{false};
int gWake[2] = {-1, -1};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    // An interrupted write is repeated and a short one goes on with the rest; other errors end the
    // output silently.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void Wake() {
  if (gWake[1] < 0) return;
  const char byte = 1;
  (void)!write(gWake[1], &byte, 1);
}

// The leave sequence goes out while the program's modes still apply. TakeAgain mirrors this: modes
// first, then the enter sequence.
void GiveBack() {
  WriteAll(gSaved.fd, gSaved.leave, gSaved.leaveLength);
  tcsetattr(gSaved.fd, TCSANOW, &gSaved.shell);
}

void TakeAgain() {
  tcsetattr(gSaved.fd, TCSANOW, &gSaved.program);
  WriteAll(gSaved.fd, gSaved.enter, gSaved.enterLength);
}

void Handle(int sig, void (*handler)(int)) {
  struct sigaction action {};
  sigaction(sig, nullptr, &action);
  // A signal the parent set to be ignored, as nohup does with SIGHUP, stays ignored.
  if (action.sa_handler == SIG_IGN) return;
  action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// Ends the process with the signal's own default action, so that the parent sees why.
void OnFatal(int sig) {
  Leave();
  signal(sig, SIG_DFL);
  // The signal is blocked while its own handler runs, so this one stays pending and takes effect
  // when the handler returns.
  raise(sig);
}

void OnStop(int) {
  const int saved = errno;
  int held = kHeld;
  // Fails when the terminal was already away or idle; wasHeld then keeps it from being taken again
  // after the stop.
  const bool wasHeld = gState.compare_exchange_strong(held, kAway);
  if (wasHeld) GiveBack();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // SIGTSTP is blocked inside its handler; without this the raise below would not stop the process
  // here.
  pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  // Continued.
  Handle(SIGTSTP, OnStop);
  int away = kAway;
  // OnContinue may have run already, but it saw kAway and left the terminal to this line.
  if (wasHeld && gState.compare_exchange_strong(away, kHeld)) TakeAgain();
  gResized = true;
  gRedraw = true;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  // Stopped by another signal than SIGTSTP: the shell may have set its own modes meanwhile.
  if (gState.load() == kHeld) {
    TakeAgain();
    gRedraw = true;
  }
  gResized = true;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  gResized = true;
  Wake();
  errno = saved;
}

void Copy(char* to, size_t& length, std::string_view from) {
  length = std::min(from.size(), kMaxSequence);
  std::memcpy(to, from.data(), length);
}

}  // namespace

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Non-blocking, so a handler never hangs on a full pipe; the bytes already in it wake the reader
  // anyway.
  if (pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    Handle(sig, OnFatal);
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
  std::atexit(Leave);
}

void Arm(int fd, const termios& shell, const termios& program, std::string_view leave,
         std::string_view enter) {
  // Idle during the copying, so that a handler running midway does not use half-written data.
  gState = kIdle;
  gSaved.fd = fd;
  gSaved.shell = shell;
  gSaved.program = program;
  Copy(gSaved.leave, gSaved.leaveLength, leave);
  Copy(gSaved.enter, gSaved.enterLength, enter);
  gState = kHeld;
}

void Disarm() { gState = kIdle; }

void SetAway(bool away) {
  // The exchange changes nothing when the state is idle, so a disarmed guard stays disarmed.
  int from = away ? kHeld : kAway;
  gState.compare_exchange_strong(from, away ? kAway : kHeld);
}

void Leave() {
  int held = kHeld;
  if (gState.compare_exchange_strong(held, kIdle)) GiveBack();
}

int WakeFd() { return gWake[0]; }

void DrainWake() {
  char bytes[64];
  while (gWake[0] >= 0 && read(gWake[0], bytes, sizeof bytes) > 0) {
  }
}

// Reads and clears in one step, so a resize that arrives just after it stays set for the next
// call.
bool TakeResized() { return gResized.exchange(false); }
bool TakeRedraw() { return gRedraw.exchange(false); }

}  // namespace display::terminal::guard

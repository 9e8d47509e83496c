// File Search through the real program in a pseudo-terminal: kesto draws into the terminal,
// whose output is read, kept as a screen (libvterm) and otherwise thrown away. Once the main
// window's menu is up, the File Search dialog is opened from the menu and Ok pressed; the
// time runs from that Enter until the screen shows the final count. Prints the wall time and
// the program's CPU time in seconds over that span, and its peak resident memory in kB.
// Usage: ttysearch KESTO START_HOST_DIR COUNT (the drive map in KESTO_DRIVES; START_HOST_DIR
// becomes the program's working directory, so that the dialog starts there, with "*.*").
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 25, kCols = 80;

struct Terminal {
  int master = -1;
  pid_t pid = -1;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
};

std::string Row(const Terminal& t, int row) {
  char text[kCols * 4 + 1];
  const VTermRect rect{row, row + 1, 0, kCols};
  const size_t n = vterm_screen_get_text(t.screen, text, sizeof text - 1, rect);
  return std::string(text, n);
}

bool ScreenHas(const Terminal& t, const std::string& what) {
  for (int row = 0; row < kRows; ++row) {
    if (Row(t, row).find(what) != std::string::npos) return true;
  }
  return false;
}

// Reads the terminal's output into the screen until ready() holds; false after the time-out
// or when the program has gone.
bool Until(Terminal& t, const std::function<bool()>& ready, int seconds) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  char buffer[1 << 16];
  while (!ready()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{t.master, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = read(t.master, buffer, sizeof buffer);
    if (n <= 0) return false;
    vterm_input_write(t.vt, buffer, static_cast<size_t>(n));
  }
  return true;
}

// The Found: field shows count.
bool CountShown(const Terminal& t, long count) {
  for (int row = 0; row < kRows; ++row) {
    const std::string text = Row(t, row);
    const size_t at = text.find("Found:");
    if (at == std::string::npos) continue;
    char* end = nullptr;
    const long shown = std::strtol(text.c_str() + at + 6, &end, 10);
    return end != text.c_str() + at + 6 && (*end == ' ' || *end == '\0') && shown == count;
  }
  return false;
}

void Type(const Terminal& t, const char* keys) { (void)!write(t.master, keys, strlen(keys)); }

// User and system time of the process in seconds, and its peak resident memory in kB.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

void Answer(const char* bytes, size_t len, void* user) {
  (void)!write(static_cast<Terminal*>(user)->master, bytes, len);
}

bool Start(Terminal& t, const char* kesto, const char* dir) {
  winsize size{kRows, kCols, 0, 0};
  t.pid = forkpty(&t.master, nullptr, nullptr, &size);
  if (t.pid < 0) return false;
  if (t.pid == 0) {
    if (chdir(dir) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("TMUX");
    execl(kesto, kesto, static_cast<char*>(nullptr));
    _exit(127);
  }
  t.vt = vterm_new(kRows, kCols);
  vterm_set_utf8(t.vt, 1);
  vterm_output_set_callback(t.vt, Answer, &t);
  t.screen = vterm_obtain_screen(t.vt);
  vterm_screen_reset(t.screen, 1);
  return true;
}

int Fail(Terminal& t, const char* what) {
  fprintf(stderr, "ttysearch: %s\n", what);
  for (int row = 0; row < kRows; ++row) fprintf(stderr, "%s\n", Row(t, row).c_str());
  kill(t.pid, SIGKILL);
  waitpid(t.pid, nullptr, 0);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s KESTO START_HOST_DIR COUNT\n", argv[0]);
    return 2;
  }
  Terminal t;
  if (!Start(t, argv[1], argv[2])) {
    perror("forkpty");
    return 1;
  }
  const long count = atol(argv[3]);
  if (!Until(t, [&] { return ScreenHas(t, "Kesto - v1.3"); }, 10)) return Fail(t, "no main window");
  Type(t, "\r");
  if (!Until(t, [&] { return ScreenHas(t, "File  Disk"); }, 10)) return Fail(t, "no menu bar");
  Type(t, "\x1b" "f");
  if (!Until(t, [&] { return ScreenHas(t, "File Search..."); }, 10)) return Fail(t, "no File menu");
  Type(t, "f");
  if (!Until(t, [&] { return ScreenHas(t, "File Search Utility"); }, 10)) return Fail(t, "no dialog");
  const double cpu0 = CpuSeconds(t.pid);
  const auto start = Clock::now();
  Type(t, "\r");
  if (!Until(t, [&] { return CountShown(t, count); }, 120)) return Fail(t, "the final count never showed");
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = CpuSeconds(t.pid) - cpu0;
  const long peak = PeakKb(t.pid);
  kill(t.pid, SIGTERM);
  Until(t, [] { return false; }, 5);
  waitpid(t.pid, nullptr, 0);
  vterm_free(t.vt);
  printf("%.6f %.6f %ld\n", wall, cpu, peak);
  return 0;
}

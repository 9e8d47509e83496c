#include "platform/display/terminal/terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/display/terminal/guard.h"
#include "platform/display/terminal/terminal.h"
#include "platform/kernel/handoff.h"

namespace display::terminal {
namespace {

// Mouse reports, and pastes marked as such so that pasted text is never taken for keys.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b[?2004h";
constexpr std::string_view kMouseOff = "\x1b[?2004l\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// A terminfo string without its padding marks ("$<5>"), which only curses' own output honours.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (!value || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        // Jumps to the '>' so that the loop's increment passes it: "ab$<5>c" becomes "abc". A "$<"
        // that is not closed is copied as it stands.
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

bool EnvIs(const char* name, std::string_view prefix) {
  const char* value = std::getenv(name);
  return value && std::string_view(value).starts_with(prefix);
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A terminal that cannot place the cursor (TERM=dumb) cannot show the screen: refused like
// an unknown type. An unknown type is left to newterm to report.
bool CanAddressCursor(int fd, std::string* error) {
  int status = 0;
  // Passing status makes setupterm return on failure; with a null pointer it would print a message
  // and exit.
  if (setupterm(nullptr, fd, &status) != OK) return true;
  const bool addressable = !Capability("cup").empty();
  // Frees this trial entry; newterm loads its own.
  del_curterm(cur_term);
  const char* term = std::getenv("TERM");
  if (!addressable) *error = std::string("terminal type \"") + (term ? term : "") + "\" cannot move the cursor";
  return addressable;
}

}  // namespace

// The order matters. The locale is set before curses starts, since ncursesw uses it for wide
// characters. The shell's modes are read before newterm changes them, and the program's after the
// calls that set them. Capabilities can be looked up only once newterm has loaded the terminal
// type. On failure the members opened so far are left to the destructor.
bool TerminalBackend::start(std::string* error) {
  std::setlocale(LC_ALL, "");
  tty_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_ < 0) {
    *error = std::string("no terminal: /dev/tty: ") + std::strerror(errno);
    return false;
  }
  termios shell{};
  if (tcgetattr(tty_, &shell) != 0) {
    *error = std::string("no terminal: ") + std::strerror(errno);
    return false;
  }
  // The input stream gets its own descriptor, so that each stream can be closed without closing
  // the other's.
  const int inFd = fcntl(tty_, F_DUPFD_CLOEXEC, 0);
  out_ = fdopen(tty_, "w");
  in_ = inFd >= 0 ? fdopen(inFd, "r") : nullptr;
  if (!out_ || !in_) {
    *error = std::string("no terminal: ") + std::strerror(errno);
    return false;
  }
  if (!CanAddressCursor(tty_, error)) return false;
  guard::InstallHandlers();
  screen_ = newterm(nullptr, out_, in_);
  if (!screen_) {
    const char* term = std::getenv("TERM");
    *error = std::string("unknown terminal type \"") + (term ? term : "") + "\"";
    return false;
  }
  set_term(screen_);
  // Control characters such as Ctrl+C arrive as input bytes instead of raising signals.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  // Keeps curses from looking for typed input and cutting a screen update short when it finds
  // some.
  typeahead(-1);
  leaveok(stdscr, FALSE);
  curs_set(0);
  startColours();
  width_ = std::max(COLS, 1);
  height_ = std::max(LINES, 1);

  // Outside tmux and screen, and only in terminals known to take it: elsewhere it may show.
  const bool multiplexed = EnvSet("TMUX") || EnvSet("STY") || EnvIs("TERM", "screen") ||
                           EnvIs("TERM", "tmux");
  x11PointerNames_ = EnvSet("XTERM_VERSION");
  pointerShapes_ = !multiplexed && (x11PointerNames_ || EnvSet("KITTY_WINDOW_ID") ||
                                    EnvIs("TERM", "xterm-kitty") || EnvIs("TERM", "foot") ||
                                    EnvIs("TERM", "xterm-ghostty"));

  std::vector<KeySequence> keys = TerminfoKeySequences([](const char* name) {
    return static_cast<const char*>(tigetstr(name));
  });
  decoder_ = InputDecoder(std::move(keys));

  termios program{};
  tcgetattr(tty_, &program);
  writeRaw(kMouseOn);
  guard::Arm(tty_, shell, program, leaveSequence(), enterSequence());

  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  // Both stay watched for the backend's life; the terminal itself is added and removed by
  // watchTerminal.
  for (int fd : {guard::WakeFd(), timer_}) {
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.fd = fd;
    if (fd >= 0) epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &watch);
  }
  watchTerminal(true);
  shown_.resize(width_, height_);
  // A program started in this terminal (the editor) gets it for as long as it runs.
  kernel::SetTerminalHandoff([this] { suspend(); }, [this] { resume(); });
  return true;
}

TerminalBackend::~TerminalBackend() {
  if (screen_) {
    // The callbacks hold this, so they are removed before the object goes.
    kernel::SetTerminalHandoff({}, {});
    // When away, suspend has already given the terminal back.
    if (!away_) {
      writeRaw(kMouseOff);
      if (pointerShapes_ && pointer_ != PointerShape::Arrow)
        writeRaw(pointerSequence(PointerShape::Arrow));
      endwin();
    }
    // Only after endwin: until then a signal handler can still restore the terminal.
    guard::Disarm();
    delscreen(screen_);
  }
  if (in_) fclose(in_);
  // fclose also closes tty_, which out_ was opened on; tty_ is closed directly only when no stream
  // took it over.
  if (out_) {
    fclose(out_);
  } else if (tty_ >= 0) {
    close(tty_);
  }
  if (epoll_ >= 0) close(epoll_);
  if (timer_ >= 0) close(timer_);
}

std::string TerminalBackend::leaveSequence() const {
  std::string leave(kMouseOff);
  if (pointerShapes_) leave += pointerSequence(PointerShape::Arrow);
  // Resets attributes, shows the cursor, ends keypad mode and leaves the alternate screen last. A
  // capability the terminal lacks adds nothing.
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) leave += Capability(name);
  return leave;
}

std::string TerminalBackend::enterSequence() const {
  std::string enter;
  for (const char* name : {"smcup", "smkx"}) enter += Capability(name);
  enter += kMouseOn;
  return enter;
}

bool TerminalBackend::readEvent(InputEvent& event) {
  service();
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  // service armed the timer with this event still queued. Arming it again after the last one is
  // taken moves the timer to the next real deadline, or turns it off.
  armTimer();
  return true;
}

// A frame asked for is written at once when the last is old enough, else when the timer fires.
void TerminalBackend::present(const CellBuffer& buffer) {
  pending_ = buffer;
  frameDue_ = true;
  flushIfDue();
  armTimer();
}

void TerminalBackend::setCursor(bool visible, int x, int y) {
  if (visible == cursorVisible_ && (!visible || (x == cursorX_ && y == cursorY_))) return;
  cursorVisible_ = visible;
  cursorX_ = x;
  cursorY_ = y;
  frameDue_ = true;
  flushIfDue();
  armTimer();
}

void TerminalBackend::requestClipboard(Selection) {
  if (!copied_.empty()) queue_.push_back(PasteInput(copied_));
  armTimer();
}

void TerminalBackend::service() {
  // The wake descriptor is drained before the flags are taken: a signal that comes in between
  // makes it readable again and is not missed. Both reads come before the test of away_, or epoll
  // would keep reporting them while another program runs.
  guard::DrainWake();
  uint64_t expirations;
  (void)!read(timer_, &expirations, sizeof expirations);
  if (away_) return;
  if (guard::TakeRedraw()) redrawAll();
  // Before readInput, so that a Resize event is queued ahead of input read in the same pass.
  if (guard::TakeResized()) updateSize();
  readInput();
  std::vector<InputEvent> events;
  decoder_.expire(Clock::now(), events);
  queue_.insert(queue_.end(), events.begin(), events.end());
  flushIfDue();
  armTimer();
}

void TerminalBackend::watchTerminal(bool on) {
  epoll_event watch{};
  watch.events = EPOLLIN;
  watch.data.fd = tty_;
  epoll_ctl(epoll_, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, tty_, &watch);
}

void TerminalBackend::readInput() {
  std::vector<InputEvent> events;
  pollfd ready{tty_, POLLIN, 0};
  char bytes[4096];
  // The zero timeout reads what is there without blocking. Wake-ups without POLLIN, such as a
  // hangup, count as end of input.
  while (poll(&ready, 1, 0) > 0) {
    const ssize_t n = (ready.revents & POLLIN) ? read(tty_, bytes, sizeof bytes) : 0;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The terminal hung up: end as on SIGHUP (unless that is ignored), and stop watching it.
      watchTerminal(false);
      raise(SIGHUP);
      break;
    }
    decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), Clock::now(), events);
  }
  queue_.insert(queue_.end(), events.begin(), events.end());
}

void TerminalBackend::updateSize() {
  winsize size{};
  if (ioctl(tty_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
  if (size.ws_col == width_ && size.ws_row == height_) return;
  resizeterm(size.ws_row, size.ws_col);
  width_ = size.ws_col;
  height_ = size.ws_row;
  // The next draw then erases and writes the whole window instead of comparing with a frame of the
  // old size.
  shownValid_ = false;
  clearok(curscr, TRUE);
  InputEvent resized;
  resized.kind = InputEvent::Kind::Resize;
  queue_.push_back(resized);
}

void TerminalBackend::armTimer() {
  itimerspec when{};
  if (away_) {
    timerfd_settime(timer_, 0, &when, nullptr);
    return;
  }
  std::optional<Clock::time_point> due = decoder_.deadline();
  if (frameDue_) {
    const auto frame = lastFlush_ + kFrameInterval;
    due = due ? std::min(*due, frame) : frame;
  }
  // Events still queued keep the descriptor readable, for a loop that reads one at a time.
  if (!queue_.empty()) due = Clock::now();
  // Without a deadline, when stays zero and the call below disarms the timer. The absolute time is
  // split into seconds and nanoseconds: 5250000000 becomes 5 and 250000000.
  if (due) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        due->time_since_epoch()).count();
    // Zero would disarm the timer: a moment in the past fires at once.
    const long long at = std::max<long long>(ns, 1);
    when.it_value.tv_sec = at / 1000000000;
    when.it_value.tv_nsec = at % 1000000000;
  }
  timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
}

// While another program has the terminal, its input is not watched and no frame is written.
void TerminalBackend::suspend() {
  if (!screen_ || away_) return;
  writeRaw(kMouseOff);
  if (pointerShapes_) writeRaw(pointerSequence(PointerShape::Arrow));
  guard::SetAway(true);
  endwin();
  away_ = true;
  watchTerminal(false);
  armTimer();
}

void TerminalBackend::resume() {
  if (!screen_ || !away_) return;
  // Cleared first, because redrawAll and flush do nothing while it is set.
  away_ = false;
  guard::SetAway(false);
  // The modes first: a click on the screen as soon as it shows again must not be lost.
  writeRaw(Capability("smkx"));
  writeRaw(kMouseOn);
  if (pointerShapes_) writeRaw(pointerSequence(pointer_));
  redrawAll();
  watchTerminal(true);
  // A size change while away is picked up here.
  updateSize();
  armTimer();
}

}  // namespace display::terminal

namespace display {

std::unique_ptr<Backend> OpenTerminal(std::string* error) {
  auto backend = std::make_unique<terminal::TerminalBackend>();
  // start writes its reason without checking the pointer, so it gets a local string and the caller
  // may pass null. On failure the backend's destructor closes what start had opened.
  std::string reason;
  if (!backend->start(&reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return backend;
}

bool TerminalUsesUtf8() {
  // Reads the process's current locale, so the answer holds only after start has called setlocale.
  const char* codeset = nl_langinfo(CODESET);
  return codeset && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace display

// Before Xlib, whose macros (None, Bool) clash with the test framework it brings in.
#include "support/golden.h"
#include "window/xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <X11/Xutil.h>

// Runs private Xvfb servers for tests and reads back what their windows show. Start finds a free
// display number and launch brings the server up behind its own authority file, writing a reason
// for the caller on failure. A server stays on a shared, mutex-guarded list from its creation
// until its destructor, so the exit handler can stop those whose destructor did not run. The free
// functions start client programs on such a server, wait for their exit or their windows, and
// fetch pixels and properties. The waits poll with short sleeps and give up after a limit.
extern char** environ;

namespace testing_x11 {
namespace {

using namespace std::chrono_literals;

// Display numbers run from 140 to 539; the process id picks the first one tried, so that parallel
// test processes tend to start apart.
constexpr int kFirstDisplay = 140, kDisplays = 400;

// An authority file that lets in whoever holds its random cookie, for any address.
bool WriteAuthority(const std::string& path, int number) {
  unsigned char cookie[16];
  if (getrandom(cookie, sizeof cookie, 0) != sizeof cookie) return false;
  std::string entry;
  // Each field is its length as two bytes, high byte first, and then its bytes: the 18 characters
  // of the protocol name follow 0x00 0x12.
  auto field = [&entry](const std::string& bytes) {
    entry += static_cast<char>(bytes.size() >> 8);
    entry += static_cast<char>(bytes.size() & 0xff);
    entry += bytes;
  };
  entry += "\xff\xff";  // FamilyWild
  field("");
  field(std::to_string(number));
  field("MIT-MAGIC-COOKIE-1");
  field(std::string(reinterpret_cast<char*>(cookie), sizeof cookie));
  std::ofstream out(path, std::ios::binary);
  out << entry;
  // Flushed here because a write error that showed only when the stream is destroyed would go
  // unreported.
  return static_cast<bool>(out.flush());
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The servers not yet stopped. A process that leaves through exit(), as a death test's child
// does, runs no destructor of its frames; its servers are stopped at exit instead, so that no
// lock file, socket or directory of theirs stays behind.
struct LiveServers {
  std::mutex mutex;
  std::vector<Xvfb*> servers;
};

// Allocated once and not destroyed, so the list and its mutex are still usable in exit handlers
// and in destructors of static objects, whatever order those run in.
LiveServers& Live() {
  static LiveServers* live = new LiveServers;
  return *live;
}

// Works on a copy of the list: stopping a server can take seconds, and the mutex is not held for
// that long.
void StopLiveServers() {
  std::vector<Xvfb*> servers;
  {
    std::lock_guard lock(Live().mutex);
    servers = Live().servers;
  }
  for (Xvfb* server : servers) server->stop();
}

void Track(Xvfb* server) {
  // The static's initializer runs once, so the exit handler is registered with the first server
  // and not again for later ones.
  static const bool registered = std::atexit(StopLiveServers) == 0;
  (void)registered;
  std::lock_guard lock(Live().mutex);
  Live().servers.push_back(server);
}

void Forget(Xvfb* server) {
  std::lock_guard lock(Live().mutex);
  std::erase(Live().servers, server);
}

std::string LogOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Gives the first executable match in PATH order, or an empty string. Empty PATH entries are
// skipped: "/usr/bin::/bin" looks in two directories.
std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
  }
  return "";
}

bool XvfbInstalled() { return !OnPath("Xvfb").empty(); }

// Returns null with the reason in *why on failure; the half-made server is then destroyed, which
// also removes its temporary directory.
std::unique_ptr<Xvfb> Xvfb::Start(std::string* why) {
  if (!XvfbInstalled()) {
    *why = "Xvfb is not installed (scripts/setup --tests)";
    return nullptr;
  }
  std::unique_ptr<Xvfb> server(new Xvfb);
  std::string dir = (std::filesystem::temp_directory_path() / "kesto-xvfb-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    *why = "cannot make a temporary directory";
    return nullptr;
  }
  server->dir_ = dir;
  // Tracked before anything is launched, so an exit during the start still stops the process and
  // removes the directory.
  Track(server.get());
  // Numbers in use have a lock file; another test run may take one between the look and the
  // start, so a server that ends at once is tried again on the next number.
  const int start = kFirstDisplay + static_cast<int>(getpid() % kDisplays);
  for (int i = 0; i < 20; ++i) {
    // Steps of 7 that wrap within the range: process id 395 starts at 535 and goes on with 142. As
    // 7 and 400 share no factor, the 20 tries are 20 different numbers.
    const int number = kFirstDisplay + (start - kFirstDisplay + i * 7) % kDisplays;
    if (Exists("/tmp/.X" + std::to_string(number) + "-lock") ||
        Exists("/tmp/.X11-unix/X" + std::to_string(number)))
      continue;
    if (server->launch(number, why)) return server;
  }
  // A reason left by a failed launch is kept; the general one is for when nothing was written, as
  // when each number tried was in use.
  if (why->empty()) *why = "no free display number";
  return nullptr;
}

// One attempt on one number. Each failure leaves pid_ at -1 or untouched, so Start can call it
// again on the same object; the authority file and log are then overwritten.
bool Xvfb::launch(int number, std::string* why) {
  name_ = ":" + std::to_string(number);
  authority_ = dir_ + "/authority";
  log_ = dir_ + "/xvfb.log";
  if (!WriteAuthority(authority_, number)) {
    *why = "cannot write " + authority_;
    return false;
  }
  // Xlib in this process finds the cookie through this variable, so it must be set before the
  // probe below. It holds for the whole process and names the server launched last.
  setenv("XAUTHORITY", authority_.c_str(), 1);
  // A black root, as the headless screen has under its windows.
  std::vector<std::string> argv = {"Xvfb", name_, "-screen", "0", "1024x768x24", "-br",
                                   "-nolisten", "tcp", "-auth", authority_, "-noreset"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  // Close-on-exec applies to this descriptor only; the copies made on 1 and 2 stay open in the
  // child and take its output.
  const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out);
  if (rc != 0) {
    pid_ = -1;
    *why = "Xvfb could not be run";
    return false;
  }
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
  for (auto waited = 0ms; waited < 10s; waited += 20ms) {
    // Checked before the probe, so a server that lost the race for its number is noticed at once.
    // The wait has reaped the process, so pid_ is cleared lest a later signal reach another
    // process with that id.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      *why = "Xvfb " + name_ + " ended at start:\n" + LogOf(log_);
      return false;
    }
    if (Display* probe = Exists(socket) ? XOpenDisplay(name_.c_str()) : nullptr) {
      // Opening a connection proves that the server listens and accepts the cookie. Under -noreset
      // it does not reset when this client, perhaps its only one, leaves.
      XCloseDisplay(probe);
      record();
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  *why = "Xvfb " + name_ + " did not accept connections within 10 s:\n" + LogOf(log_);
  kill();
  return false;
}

// Opened at first use and kept until kill() or stop() closes it, so callers must not close it or
// use it after those. A failed open gives null and is tried again on the next call.
Display* Xvfb::display() const {
  if (!display_) display_ = XOpenDisplay(name_.c_str());
  return display_;
}

void Xvfb::kill() {
  // The connection is closed while the server still runs: Xlib ends the whole program when it
  // finds a connection broken.
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  removeLeftovers();
}

// A server that was killed leaves its lock file and socket behind; they are removed while the
// lock still names it, so that the display number is free again.
void Xvfb::removeLeftovers() {
  const std::string number = name_.substr(1);
  const std::string lock = "/tmp/.X" + number + "-lock";
  std::ifstream in(lock);
  long holder = 0;
  // The lock holds the server's process id as text. If the file is gone or names another process,
  // nothing is removed, as the number may already belong to someone else. pid_ is needed for this
  // test and so is cleared last.
  if (in >> holder && holder == pid_) {
    unlink(("/tmp/.X11-unix/X" + number).c_str());
    unlink(lock.c_str());
  }
  pid_ = -1;
}

// The display and process of each server, for a run that checks afterwards that none left its
// lock file or socket in /tmp (Xvfb puts them there whatever TMPDIR says).
void Xvfb::record() const {
  const char* path = std::getenv("KESTO_TEST_XVFB_RECORD");
  if (!path || !*path) return;
  // Appends one line, such as "140 4321", so that several servers and processes can share the
  // file.
  std::ofstream(path, std::ios::app) << name_.substr(1) << ' ' << pid_ << '\n';
}

// May run twice, from the exit handler and from the destructor: the cleared display, process id
// and directory make the second call do nothing.
void Xvfb::stop() {
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // SIGTERM gives the server the chance to tidy up itself. A result of 0 or more means it was
    // reaped; -1 means it still runs after 5 s, and kill() then ends and reaps it.
    if (WaitExitWithin(pid_, 5s) >= 0) {
      removeLeftovers();
    } else {
      kill();
    }
  }
  std::error_code ec;
  // The error_code form does not throw on a file system error, which matters in a destructor and
  // in an exit handler.
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  dir_.clear();
}

Xvfb::~Xvfb() {
  stop();
  Forget(this);
}

// Starts a client on the given server and returns its process id, or -1. argv must not be empty,
// and its first entry is a path, since posix_spawn does not search PATH; OnPath gives such a path.
// The caller reaps the process, for instance with WaitExit.
pid_t Launch(const Xvfb& server, const std::vector<std::string>& argv, const std::string& log) {
  std::vector<std::string> environment = {"DISPLAY=" + server.name(),
                                          "XAUTHORITY=" + server.authority()};
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    // The inherited values are left out so that each of the two variables stands in the
    // environment once, with this server's value.
    if (!entry.starts_with("DISPLAY=") && !entry.starts_with("XAUTHORITY=")) environment.emplace_back(entry);
  }
  std::vector<char*> args, env;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The pointers are taken only once the environment is complete, because a growing vector moves
  // its strings.
  for (std::string& e : environment) env.push_back(e.data());
  env.push_back(nullptr);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // In a session of its own the client is apart from the test's terminal, and its process id is
  // also its process group's id.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(out);
  return rc == 0 ? pid : -1;
}

// Reaps the process and gives its exit code, or 128 plus the signal that ended it: exit(3) gives
// 3, SIGKILL 137. On -1 the time ran out and the process is still to be reaped.
int WaitExitWithin(pid_t pid, std::chrono::milliseconds time) {
  int status = 0;
  for (auto waited = 0ms; waited < time; waited += 20ms) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  return -1;
}

// A process that had to be killed here gives -1 and not 137, which tells a hang from a death by
// someone else's SIGKILL.
int WaitExit(pid_t pid) {
  if (const int status = WaitExitWithin(pid, 5s); status >= 0) return status;
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

namespace {

// Under a window manager the clients stand inside its frames: the tree is searched.
Window FindWindowIn(Display* display, Window under, const std::string& title, int depth) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (title == name) found = children[i];
      XFree(name);
    }
    // A window is compared before its descendants. Depth 2 from the root covers three levels: its
    // children, theirs, and theirs again.
    if (!found && depth > 0) found = FindWindowIn(display, children[i], title, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

Window FindWindow(Display* display, const std::string& title) {
  return FindWindowIn(display, DefaultRootWindow(display), title, 2);
}

// Looks at titles only, so the window may not be mapped yet; WaitViewable is the wait to use
// before grabbing it. Gives 0 after 10 s.
Window WaitForWindow(Display* display, const std::string& title) {
  for (auto waited = 0ms; waited < 10s; waited += 20ms) {
    if (Window w = FindWindow(display, title)) return w;
    std::this_thread::sleep_for(20ms);
  }
  return 0;
}

std::string ReadLog(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitViewable(Display* display, Window window) {
  for (auto waited = 0ms; waited < 5s; waited += 10ms) {
    XWindowAttributes attributes;
    // Viewable means that the window and all its ancestors are mapped, which XGetImage requires of
    // a window.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
      return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

display::PixelSurface Grab(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return display::PixelSurface();
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return display::PixelSurface();
  display::PixelSurface surface(attributes.width, attributes.height);
  // Each shift is the lowest set bit of the colour's mask: a red mask of 0xFF0000 gives 16, so
  // pixel 0x123456 has red 0x12. The casts drop the bits above.
  const int red = __builtin_ctzl(image->red_mask), green = __builtin_ctzl(image->green_mask),
            blue = __builtin_ctzl(image->blue_mask);
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      surface.set(x, y, display::Rgb(static_cast<uint8_t>(p >> red), static_cast<uint8_t>(p >> green),
                                     static_cast<uint8_t>(p >> blue)));
    }
  }
  XDestroyImage(image);
  return surface;
}

display::PixelSurface GrabShowing(Display* display, Window window,
                                  const display::PixelSurface& expected,
                                  const std::function<void()>& between) {
  display::PixelSurface shown;
  for (auto waited = 0ms; waited < 5s; waited += 20ms) {
    shown = Grab(display, window);
    if (shown == expected) break;
    // Lets the caller handle its own events, such as exposures, between grabs; a backend on this
    // same thread could not repaint otherwise.
    if (between) between();
    std::this_thread::sleep_for(20ms);
  }
  // After 5 s without a match the last grab is returned, so the caller can still report how it
  // differs.
  return shown;
}

std::vector<long> Longs(Display* d, Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands out format 32 data as an array of long, even where long has 64 bits, so the count
    // is in longs. At most 65536 values are read; a missing property or another format gives an
    // empty vector.
    values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  }
  if (data) XFree(data);
  return values;
}

std::string Text(Display* d, Window w, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  // The length is in units of four bytes, so up to 4096 bytes are read. Any property type is
  // accepted as long as its format is 8.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success && data && format == 8) {
    text.assign(reinterpret_cast<char*>(data), count);
  }
  if (data) XFree(data);
  return text;
}

long DifferingPixels(const display::PixelSurface& a, const display::PixelSurface& b) {
  // Different sizes count as a difference over the larger width times the larger height: 640x400
  // against 800x600 gives 480000. An empty surface from a failed grab thus never matches a real
  // picture.
  if (a.width() != b.width() || a.height() != b.height())
    return static_cast<long>(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
  return ComparePixels(a, b).count;
}

}  // namespace testing_x11

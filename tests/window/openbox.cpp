/*
 * Runs openbox as a child process against a test X server, and acts on or inspects its client
 * windows over Xlib. The start writes a config into a fresh directory, spawns the process and
 * polls root window properties until the manager is ready; the destructor ends the process before
 * deleting that directory. The other functions read the properties the manager maintains or send
 * the requests a pager would, and everything that has to wait goes through the one polling loop.
 */
#include "window/openbox.h"

#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace testing_x11 {
namespace {

using namespace std::chrono_literals;

// The defaults, but one desktop and no margins: a client's place is the whole screen's.
constexpr const char* kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
</openbox_config>
)";

void SendToRoot(Display* d, Window w, const char* type, long a, long b, long c) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, type, False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = a;
  e.xclient.data.l[1] = b;
  e.xclient.data.l[2] = c;
  // The event goes to the root window with the two substructure masks, since a window manager
  // selects those there; w itself is only named inside the message.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(d, False);
}

}  // namespace

bool OpenboxInstalled() { return !OnPath("openbox").empty(); }

std::unique_ptr<Openbox> Openbox::Start(const Xvfb& server, std::string* why) {
  if (!OpenboxInstalled()) {
    *why = "openbox is not installed (scripts/setup --tests)";
    return nullptr;
  }
  // Owned from here on, so each early return below runs the destructor, which removes whatever
  // exists by then.
  std::unique_ptr<Openbox> wm(new Openbox);
  char dir[] = "/tmp/kesto-openbox.XXXXXX";
  if (!mkdtemp(dir)) {
    *why = "cannot make a directory for openbox";
    return nullptr;
  }
  wm->dir_ = dir;
  const std::string config = wm->dir_ + "/rc.xml";
  std::ofstream(config) << kConfig;
  std::vector<std::string> environment = {"DISPLAY=" + server.name(), "XAUTHORITY=" + server.authority(),
                                          "HOME=" + wm->dir_, "XDG_CONFIG_HOME=" + wm->dir_,
                                          "XDG_CACHE_HOME=" + wm->dir_, "PATH=/usr/bin:/bin"};
  std::vector<std::string> argv = {"openbox", "--sm-disable", "--config-file", config};
  // These pointers refer into the strings of argv and environment, so neither vector may change
  // before the spawn. Both arrays end in a null, as exec requires.
  std::vector<char*> args, env;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (std::string& e : environment) env.push_back(e.data());
  env.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (wm->dir_ + "/log").c_str(), O_WRONLY | O_CREAT, 0600);
  // Must follow the open of 1, so that stderr shares the log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int rc = posix_spawnp(&wm->pid_, "openbox", &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // A failed spawn leaves the pid unspecified; -1 keeps the destructor from signalling it.
    wm->pid_ = -1;
    *why = "openbox could not be run";
    return nullptr;
  }
  Display* d = server.display();
  // It names itself and takes the root's requests before it is ready for clients: the work
  // area is the last of its start.
  const bool ready = WaitFor([d] {
    const std::vector<long> check = Longs(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK");
    // The root's property names a check window that must carry the same property, so a stale id
    // left on the root does not pass.
    return !check.empty() && !Longs(d, static_cast<Window>(check[0]), "_NET_SUPPORTING_WM_CHECK").empty() &&
           !Longs(d, DefaultRootWindow(d), "_NET_WORKAREA").empty();
  });
  if (!ready) {
    *why = "openbox did not take the screen";
    return nullptr;
  }
  return wm;
}

Openbox::~Openbox() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // A negative result means it outlived the three seconds; it is then killed and reaped, so
    // nothing still writes into the directory removed below.
    if (WaitExitWithin(pid_, 3s) < 0) {
      ::kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

std::vector<Window> Clients(Display* d, const std::string& title) {
  std::vector<Window> found;
  for (long w : Longs(d, DefaultRootWindow(d), "_NET_CLIENT_LIST")) {
    char* name = nullptr;
    if (XFetchName(d, static_cast<Window>(w), &name) && name) {
      if (title == name) found.push_back(static_cast<Window>(w));
      XFree(name);
    }
  }
  return found;
}

Window WaitForClient(Display* d, const std::string& title) {
  Window found = 0;
  WaitFor([&] {
    const std::vector<Window> clients = Clients(d, title);
    found = clients.empty() ? 0 : clients[0];
    return found != 0;
  });
  return found;
}

display::PixelRect PlaceOf(Display* d, Window w) {
  XWindowAttributes attributes;
  Window child = 0;
  int x = 0, y = 0;
  // A managed window usually sits inside a frame, so its own x and y are relative to that;
  // translating its origin to the root gives the screen position. If either query fails the
  // rectangle is empty.
  if (!XGetWindowAttributes(d, w, &attributes) ||
      !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child)) {
    return {};
  }
  return {x, y, attributes.width, attributes.height};
}

long StateOf(Display* d, Window w) {
  const std::vector<long> state = Longs(d, w, "WM_STATE");
  return state.empty() ? WithdrawnState : state[0];
}

bool WaitFor(const std::function<bool()>& holds) {
  // Only the sleeps are counted: 5 s in 20 ms steps is 250 checks, then one last check after the
  // final sleep.
  for (auto waited = 0ms; waited < 5s; waited += 20ms) {
    if (holds()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return holds();
}

void ActivateByPager(Display* d, Window w) { SendToRoot(d, w, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0); }

// The timestamp comes first and the source (2, a pager) second, the reverse of _NET_ACTIVE_WINDOW.
void CloseByPager(Display* d, Window w) { SendToRoot(d, w, "_NET_CLOSE_WINDOW", CurrentTime, 2, 0); }

void IconifyByPager(Display* d, Window w) {
  XIconifyWindow(d, w, DefaultScreen(d));
  XSync(d, False);
}

}  // namespace testing_x11

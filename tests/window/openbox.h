// A real window manager for the window tests: openbox on a private Xvfb, with a configuration
// of its own in a fresh directory, started and stopped by its process id; and what a manager
// and a pager see of the clients.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/pixels.h"
#include "window/xvfb.h"
#include <X11/Xlib.h>

namespace testing_x11 {

class Openbox {
 public:
  // Starts openbox and waits until it manages the screen; null with why when it is not
  // installed or does not start.
  static std::unique_ptr<Openbox> Start(const Xvfb& server, std::string* why);
  ~Openbox();
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;

 private:
  Openbox() = default;
  std::string dir_;
  pid_t pid_ = -1;
};

// Whether openbox is on PATH.
bool OpenboxInstalled();

// The manager's client windows (_NET_CLIENT_LIST) whose title is this.
std::vector<Window> Clients(Display* display, const std::string& title);
// The client with this title once the manager lists it; 0 after five seconds.
Window WaitForClient(Display* display, const std::string& title);
// The window's place on the screen.
display::PixelRect PlaceOf(Display* display, Window window);
// WM_STATE's state: NormalState, IconicState, or WithdrawnState when the window has none.
long StateOf(Display* display, Window window);
// Waits until the condition holds, for at most five seconds; false when it never did.
bool WaitFor(const std::function<bool()>& holds);
// What a pager sends: activate (and so deiconify) the window, close it, iconify it.
void ActivateByPager(Display* display, Window window);
void CloseByPager(Display* display, Window window);
void IconifyByPager(Display* display, Window window);

}  // namespace testing_x11

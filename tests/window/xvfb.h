// A private X server for the window tests: Xvfb on a free display number, reachable only
// through its Unix socket and a cookie of its own, stopped by its process id; and the grab of a
// window's pixels to compare with a surface.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/pixels.h"
#include <X11/Xlib.h>

namespace testing_x11 {

class Xvfb {
 public:
  // Starts Xvfb with a 1024 x 768 screen of 24-bit colour and waits until it accepts
  // connections; null with why when Xvfb is not installed or does not start.
  static std::unique_ptr<Xvfb> Start(std::string* why);
  ~Xvfb();
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // ":N", for XOpenDisplay or DISPLAY.
  const std::string& name() const { return name_; }
  // The cookie file, for XAUTHORITY (Start sets it for this process).
  const std::string& authority() const { return authority_; }
  pid_t pid() const { return pid_; }
  // The test's own connection, beside the program's, opened on first use.
  Display* display() const;
  // Ends the server at once, as a crash would (the test's connection is closed first).
  void kill();
  // Ends the server and removes everything it made; the destructor does this, and so does the
  // exit of a process that leaves through exit() with a server still running.
  void stop();

 private:
  Xvfb() = default;
  bool launch(int number, std::string* why);
  void removeLeftovers();
  void record() const;

  std::string dir_, name_, authority_, log_;
  pid_t pid_ = -1;
  mutable Display* display_ = nullptr;
};

// Starts a program as a desktop launcher would on this server: DISPLAY and XAUTHORITY set,
// standard input /dev/null, a session of its own without a terminal, its output to log.
// -1 when it cannot be run.
pid_t Launch(const Xvfb& server, const std::vector<std::string>& argv, const std::string& log);
// The exit status of a launched program once it ends, or -1 when it has not ended within five
// seconds (it is killed then).
int WaitExit(pid_t pid);
// The exit status once it ends within the time, else -1 and it goes on running.
int WaitExitWithin(pid_t pid, std::chrono::milliseconds time);

// Where the program is found on PATH; empty when it is not.
std::string OnPath(const std::string& program);
// Whether Xvfb is on PATH.
bool XvfbInstalled();

// The top-level window with this title, or 0.
Window FindWindow(Display* display, const std::string& title);
// FindWindow until the window appears; 0 after ten seconds.
Window WaitForWindow(Display* display, const std::string& title);
// A launched program's log, whole ("" when there is none).
std::string ReadLog(const std::string& path);
// Waits until the window is mapped and viewable; false after five seconds.
bool WaitViewable(Display* display, Window window);
// The window's pixels as they are on the screen (0x00RRGGBB).
display::PixelSurface Grab(Display* display, Window window);
// Grabs until the window shows expected, for at most five seconds (the program's requests
// travel on another connection), calling between after each grab that differs; the last grab.
display::PixelSurface GrabShowing(Display* display, Window window,
                                  const display::PixelSurface& expected,
                                  const std::function<void()>& between = {});
// A property of 32-bit items (CARDINAL, WINDOW, ATOM); empty when the window has none.
std::vector<long> Longs(Display* display, Window window, const char* name);
// A property of 8-bit text (STRING, UTF8_STRING); empty when the window has none.
std::string Text(Display* display, Window window, const char* name);
// How many pixels differ; surfaces of different sizes differ in every pixel of the larger.
long DifferingPixels(const display::PixelSurface& a, const display::PixelSurface& b);

}  // namespace testing_x11

// One top-level window of the window system as a window of the desktop: made, described to
// the window manager, placed, mapped or iconified as the window system shows it, and painted
// from its own copy of the surface. Places are in the window system's pixels; the server's are
// scale times as many.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/x11/atoms.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include "platform/display/x11/image.h"
#include <X11/Xlib.h>

namespace display::x11 {

// What every top-level window of one connection shares.
struct Screen {
  Display* display = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;
  GC gc = nullptr;
  // A window of the program that is never shown: the group every top-level window belongs to,
  // and the owner of what the program offers other clients (selections).
  ::Window leader = 0;
  int scale = 1;
  PixelRect origin;  // the primary monitor, where the window system's screen begins
  const Atoms* atoms = nullptr;
  bool managed = false;  // a window manager runs
};

class TopLevel {
 public:
  // Null when the server's image of the size cannot be made.
  static std::unique_ptr<TopLevel> Create(const Screen& screen, const SurfaceInfo& info, Cursor cursor);
  ~TopLevel();
  TopLevel(const TopLevel&) = delete;
  TopLevel& operator=(const TopLevel&) = delete;

  ::Window window() const { return window_; }
  const SurfaceInfo& info() const { return info_; }
  // Where the window system has it now, as the input's positions are read.
  const PixelRect& place() const { return place_; }
  bool viewable() const { return viewable_; }
  // A map of the window system's own is under way: the server has neither shown the window
  // nor has the manager iconified it yet.
  bool ownMapPending() const { return ownMapPending_; }
  bool iconified() const { return iconified_; }

  // Brings the window to what the window system shows; owner is the owner's window, or 0.
  void update(const SurfaceInfo& info, ::Window owner);
  void present(const PixelSurface& surface, const std::vector<PixelRect>& damage);
  void expose(const PixelRect& serverPixels);
  void setIcon(const std::vector<unsigned long>& icon);
  // The connection is gone, and the window with it: nothing is asked of the server any more.
  void forget() { window_ = 0; }
  void setCursor(Cursor cursor);

  // What the server tells of the window: each returns the event for the window system, if
  // the change is not one the window system asked for.
  std::optional<WindowEvent> configured();
  std::optional<WindowEvent> mapped(bool mapped);
  std::optional<WindowEvent> stateChanged();
  // The window system has read a change of state the manager made and follows it: what it
  // asks next is weighed against that, not against what it asked before.
  void followed(WindowEvent::What what);

 private:
  TopLevel(const Screen& screen, const SurfaceInfo& info);
  void describe();
  void setTitle(const std::string& title);
  void setSizeHints();
  void setManagerState(bool maximized);
  void moveResize(const PixelRect& place);
  bool managerMaximized() const;
  long wmState() const;

  const Screen& screen_;
  SurfaceInfo info_;
  ::Window window_ = 0;
  std::unique_ptr<ShownImage> shown_;
  PixelRect place_;
  ::Window owner_ = 0;
  bool mapRequested_ = false, viewable_ = false, iconified_ = false, ownMapPending_ = false;
  // The manager's state as the window system knows it, told by it or reported to it.
  bool reportedIconic_ = false, reportedMaximized_ = false;
};

// The window system's place (top-down on its screen) as the server's and back.
PixelRect ToServer(const Screen& screen, const PixelRect& r);
PixelRect FromServer(const Screen& screen, const PixelRect& r);

}  // namespace display::x11

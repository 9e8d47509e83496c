// The Xlib backend: every top-level window of the window system a window of the desktop (menus
// popups over it), each shown from its own surface; the screen is the primary monitor, at an
// integer scale. It delivers keys, mouse, screen resizes and what the window manager did to
// the windows as input events.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/x11/keys.h"
#include "platform/display/x11/mouse.h"
#include "platform/kernel/fd.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include "platform/display/x11/atoms.h"
#include "platform/display/x11/clipboard.h"
#include "platform/display/x11/input_method.h"
#include "platform/display/x11/toplevel.h"
#include <X11/Xlib.h>

namespace display::x11 {

class X11Backend final : public Backend {
 public:
  X11Backend() = default;
  ~X11Backend() override;
  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  // Connects to the display (DISPLAY when null) at the scale (0: the one the screen's
  // resolution asks for); false with the reason.
  bool open(const char* displayName, std::string* error, int scale = 0);

  // The primary monitor in the window system's pixels.
  int width() const override { return width_; }
  int height() const override { return height_; }
  Metrics metrics() const override { return {true, charWidth_, charHeight_}; }
  // Cells are never shown in pixel mode.
  void present(const CellBuffer&) override {}
  void showSurfaces(const std::vector<SurfaceInfo>& windows) override;
  void presentSurface(uint32_t id, const PixelSurface& surface,
                      const std::vector<PixelRect>& damage) override;
  PixelRect workArea() const override;
  bool handMoveToManager(uint32_t id, int edges) override;
  void setIcon(const PixelSurface& icon) override;
  int inputFd() const override { return epoll_.get(); }
  bool readEvent(InputEvent& event) override;
  void bell() override;
  void setPointer(PointerShape shape) override;
  // The window system draws the caret itself in pixel mode.
  void setCursor(bool, int, int) override {}
  void setClipboard(const std::string& text) override;
  void requestClipboard(Selection which) override;

  int scale() const { return screen_.scale; }
  // The program's window that is never shown (the owner of selections).
  ::Window leader() const { return screen_.leader; }
  // The desktop window that shows the window system's top-level window, or 0.
  ::Window window(uint32_t id) const;

 private:
  struct CloseDisplay {
    void operator()(Display* display) const;
  };

  bool describeScreen(std::string* error, int scale);
  TopLevel* find(::Window window) const;
  TopLevel* find(uint32_t id) const;
  void restack(const std::vector<SurfaceInfo>& windows);
  void grabForMenu();
  void activate(const SurfaceInfo& info);
  void take(XEvent& event);
  void takeMouse(XEvent& event);
  void takeKey(XKeyEvent& event);
  void takeText(const std::string& text);
  void takeSelection(const XEvent& event);
  void takeClientMessage(const XClientMessageEvent& event);
  void takeScreenChange();
  void push(const InputEvent& event);
  void push(const std::optional<WindowEvent>& event);
  void flush();
  void updateReadiness();

  std::unique_ptr<Display, CloseDisplay> display_;
  std::unique_ptr<Atoms> atoms_;
  Screen screen_;
  std::vector<std::unique_ptr<TopLevel>> windows_;  // the top first
  uint32_t active_ = 0;    // the window the window system has active, as last made so here
  ::Window focused_ = 0;   // the window that has the server's focus
  ::Window grabbed_ = 0;   // the menu that holds the pointer
  std::vector<unsigned long> icon_;  // _NET_WM_ICON of the main windows
  std::array<Cursor, 3> cursors_{};
  PointerShape pointer_ = PointerShape::Arrow;
  int width_ = 0, height_ = 0, charWidth_ = 0, charHeight_ = 0;
  int pressX_ = 0, pressY_ = 0;  // the last button press on the server's screen
  Time lastTime_ = CurrentTime;

  kernel::UniqueFd epoll_, wake_;
  bool wakeSet_ = false;
  std::deque<InputEvent> queue_;
  KeyTranslator keys_;
  MouseTranslator mouse_;
  std::unique_ptr<InputMethod> input_;
  std::unique_ptr<Clipboard> clipboard_;  // owned by the leader window
};

}  // namespace display::x11

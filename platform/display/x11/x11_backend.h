// The Xlib backend: one top-level window that shows the pixel surface and delivers the
// window system's keys, mouse, resizes and close requests as input events.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/x11/keys.h"
#include "platform/display/x11/mouse.h"
#include "platform/kernel/fd.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include "platform/display/x11/clipboard.h"
#include "platform/display/x11/image.h"
#include "platform/display/x11/input_method.h"
#include <X11/Xlib.h>

namespace display::x11 {

// The window at start: 80 x 25 cells of the system font.
inline constexpr int kStartColumns = 80, kStartRows = 25;

class X11Backend final : public Backend {
 public:
  X11Backend() = default;
  ~X11Backend() override;
  X11Backend(const X11Backend&) = delete;
  X11Backend& operator=(const X11Backend&) = delete;

  // Connects to the display (DISPLAY when null) and maps the window; false with the reason.
  bool open(const char* displayName, std::string* error);

  int width() const override { return width_; }
  int height() const override { return height_; }
  Metrics metrics() const override { return {true, charWidth_, charHeight_}; }
  // Cells are never shown in pixel mode.
  void present(const CellBuffer&) override {}
  void presentPixels(const PixelSurface& surface, const std::vector<PixelRect>& damage) override;
  int inputFd() const override { return epoll_.get(); }
  bool readEvent(InputEvent& event) override;
  void bell() override;
  void setPointer(PointerShape shape) override;
  // The window system draws the caret itself in pixel mode.
  void setCursor(bool, int, int) override {}
  void setClipboard(const std::string& text) override;
  void requestClipboard(Selection which) override;

  ::Window window() const { return window_; }

 private:
  struct CloseDisplay {
    void operator()(Display* display) const;
  };

  bool createWindow(std::string* error);
  void describeWindow();
  void take(XEvent& event);
  void takeKey(XKeyEvent& event);
  void takeText(const std::string& text);
  void takeResize(int width, int height);
  void push(const KeyEvent& key);
  void push(const MouseEvent& mouse);
  void flush();
  void updateReadiness();

  std::unique_ptr<Display, CloseDisplay> display_;
  Window window_ = 0;
  GC gc_ = nullptr;
  Atom wmProtocols_ = 0, wmDelete_ = 0;
  std::array<Cursor, 3> cursors_{};
  int width_ = 0, height_ = 0, charWidth_ = 0, charHeight_ = 0;
  std::unique_ptr<ShownImage> shown_;

  kernel::UniqueFd epoll_, wake_;
  bool wakeSet_ = false;
  std::deque<InputEvent> queue_;
  KeyTranslator keys_;
  MouseTranslator mouse_;
  std::unique_ptr<InputMethod> input_;
  std::unique_ptr<Clipboard> clipboard_;
  Time lastTime_ = CurrentTime;  // of the last key or button: what selections are taken at
};

}  // namespace display::x11

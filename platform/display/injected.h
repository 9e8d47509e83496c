// What the backends without a real screen share: input comes from the events tests inject, from
// any thread (an injected event wakes a waiting message loop), and the pointer, the bell, the
// cursor, the presents and the clipboard are recorded for tests to read. The clipboard and the
// primary selection are held here, as a display would hold them for other programs.
#pragma once

#include <array>
#include <deque>
#include <mutex>
#include <string>

#include "platform/display/backend.h"

namespace display {

class InjectedBackend : public Backend {
 public:
  InjectedBackend(int width, int height);
  ~InjectedBackend() override;
  InjectedBackend(const InjectedBackend&) = delete;
  InjectedBackend& operator=(const InjectedBackend&) = delete;

  int width() const override;
  int height() const override;
  // An eventfd that injected events make readable.
  int inputFd() const override { return wakeFd_; }
  bool readEvent(InputEvent& event) override;
  void bell() override;
  void setPointer(PointerShape shape) override;
  void setCursor(bool visible, int x, int y) override;
  void setClipboard(const std::string& text) override;
  void requestClipboard(Selection which) override;

  void injectKey(const KeyEvent& key);
  void injectMouse(const MouseEvent& mouse);
  // Text the user pastes (a terminal's bracketed paste).
  void injectPaste(const std::string& text);
  // What another program would find on the clipboard, or in the primary selection.
  std::string selectionText(Selection which) const;
  void setSelectionText(Selection which, const std::string& text);
  // What a window manager would report of one of the windows.
  void injectWindow(const WindowEvent& window);
  // Changes the screen size and queues the resize event.
  virtual void setSize(int width, int height);

  PointerShape pointer() const;
  // How many times the shape was asked for.
  int pointerCount(PointerShape shape) const;
  int bellCount() const;
  bool cursorVisible() const;
  int cursorX() const;
  int cursorY() const;
  int presentCount() const;

 protected:
  void countPresent();

 private:
  void push(const InputEvent& event);

  mutable std::mutex mutex_;
  int width_, height_;
  std::deque<InputEvent> events_;
  int wakeFd_;
  PointerShape pointer_ = PointerShape::Arrow;
  std::array<int, 3> pointerCounts_{};
  int bells_ = 0;
  bool cursorVisible_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  int presents_ = 0;
  std::array<std::string, 2> selections_;
};

}  // namespace display

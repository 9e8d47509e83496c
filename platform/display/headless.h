// A backend without a terminal: the screen is kept as cells that tests read, input comes from
// the events tests inject, from any thread (an injected event wakes a waiting message loop).
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/backend.h"

namespace display {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int width = 80, int height = 25);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  int width() const override;
  int height() const override;
  void present(const CellBuffer& buffer) override;
  // An eventfd that injected events make readable.
  int inputFd() const override { return wakeFd_; }
  bool readEvent(InputEvent& event) override;
  void bell() override;
  void setPointer(PointerShape shape) override;
  void setCursor(bool visible, int x, int y) override;

  void injectKey(const KeyEvent& key);
  void injectMouse(const MouseEvent& mouse);
  // Changes the screen size and queues the resize event.
  void setSize(int width, int height);

  // What was presented last.
  std::vector<std::string> screenLines() const;
  std::string line(int y) const;
  Cell cell(int x, int y) const;
  PointerShape pointer() const;
  int bellCount() const;
  bool cursorVisible() const;
  int cursorX() const;
  int cursorY() const;
  int presentCount() const;

 private:
  void push(const InputEvent& event);

  mutable std::mutex mutex_;
  int width_, height_;
  CellBuffer shown_;
  std::deque<InputEvent> events_;
  int wakeFd_;
  PointerShape pointer_ = PointerShape::Arrow;
  int bells_ = 0;
  bool cursorVisible_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  int presents_ = 0;
};

}  // namespace display

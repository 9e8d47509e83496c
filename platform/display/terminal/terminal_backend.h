// The ncursesw backend: curses keeps the screen and writes only what changed; input is read
// from the terminal and decoded here, and mouse reports and pointer shapes are asked for
// directly, since terminfo describes neither as this program uses them.
#pragma once

#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/terminal/decoder.h"

struct screen;

namespace display::terminal {

// The shortest time between two frames written to the terminal: 60 a second.
inline constexpr auto kFrameInterval = std::chrono::microseconds(16667);

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() = default;
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Takes the terminal over; false with the reason when it cannot.
  bool start(std::string* error);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void present(const CellBuffer& buffer) override;
  int inputFd() const override { return epoll_; }
  bool readEvent(InputEvent& event) override;
  void bell() override;
  void setPointer(PointerShape shape) override;
  void setCursor(bool visible, int x, int y) override;
  // Copies through the terminal (OSC 52); a paste request is answered with what Kesto copied
  // last, since a terminal cannot be asked for its clipboard: the terminal's own paste comes
  // as a bracketed paste.
  void setClipboard(const std::string& text) override;
  void requestClipboard(Selection which) override;
  void suspend() override;
  void resume() override;

 private:
  // Output (terminal_output.cpp).
  void startColours();
  void flushIfDue();
  void flush();
  void draw(const CellBuffer& buffer);
  void put(int x, int y, const Cell& cell, int cells);
  short pairFor(int fg, int bg);
  void redrawAll();
  void writeRaw(std::string_view bytes) const;
  std::string pointerSequence(PointerShape shape) const;

  // Input and the terminal's state (terminal_backend.cpp).
  void service();
  void readInput();
  void updateSize();
  void armTimer();
  void watchTerminal(bool on);
  std::string leaveSequence() const;
  std::string enterSequence() const;

  int tty_ = -1;
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  screen* screen_ = nullptr;
  int epoll_ = -1;
  int timer_ = -1;
  int width_ = 0, height_ = 0;
  bool away_ = false;

  InputDecoder decoder_;
  std::deque<InputEvent> queue_;

  int colours_ = 0;
  std::array<short, 256> pairs_{};
  short nextPair_ = 1;
  CellBuffer shown_;
  bool shownValid_ = false;
  std::optional<CellBuffer> pending_;
  bool frameDue_ = false;
  Clock::time_point lastFlush_{};
  bool cursorVisible_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  bool pointerShapes_ = false, x11PointerNames_ = false;
  PointerShape pointer_ = PointerShape::Arrow;
  std::string copied_;
};

}  // namespace display::terminal

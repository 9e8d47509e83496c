// The window system on the headless display, for tests: 80 x 25 unless asked otherwise. Pump
// messages until nothing is left or until a condition holds, type keys, click, read the screen.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/headless.h"
#include "platform/display/text.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"

namespace testing_pm {

// The headless display that also hands each screen, as it is presented, to an observer.
class ObservedBackend : public display::HeadlessBackend {
 public:
  using Observer = std::function<void(const std::vector<std::string>&)>;
  using HeadlessBackend::HeadlessBackend;

  void present(const display::CellBuffer& buffer) override {
    HeadlessBackend::present(buffer);
    if (observer_) observer_(screenLines());
  }
  // Set and cleared on the user-interface thread, which is the one that presents.
  void observe(Observer observer) { observer_ = std::move(observer); }

 private:
  Observer observer_;
};

// The window system on the tests' clock while this lives (see pm::UseTestClock).
class TestClock {
 public:
  explicit TestClock(std::chrono::milliseconds tick = std::chrono::milliseconds(0)) { pm::UseTestClock(true, tick); }
  ~TestClock() { pm::UseTestClock(false); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
  void advance(std::chrono::milliseconds by) { pm::AdvanceTestClock(by); }
};

class HeadlessPm {
 public:
  explicit HeadlessPm(int width = 80, int height = 25) {
    auto backend = std::make_unique<ObservedBackend>(width, height);
    backend_ = backend.get();
    display::InstallBackend(std::move(backend));
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
  }
  ~HeadlessPm() {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }
  HeadlessPm(const HeadlessPm&) = delete;
  HeadlessPm& operator=(const HeadlessPm&) = delete;

  HAB hab() const { return hab_; }
  ObservedBackend& backend() { return *backend_; }

  // Dispatches every waiting message (posted, input, paint) and shows the screen. Returns false
  // when WM_QUIT came; it is kept for quitSeen().
  bool pump() {
    QMSG msg;
    while (WinPeekMsg(hab_, &msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.msg == WM_QUIT) {
        quit_ = true;
        pm::UpdateScreen();
        return false;
      }
      WinDispatchMsg(hab_, &msg);
    }
    pm::UpdateScreen();
    return true;
  }

  // Pumps until the condition holds (checked after every pass) or the time is up.
  bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      pump();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      pm::WaitForMessages(10);
    }
  }

  bool quitSeen() const { return quit_; }

  void key(display::Key k, bool shift = false, bool ctrl = false, bool alt = false) {
    display::KeyEvent e;
    e.key = k;
    e.shift = shift, e.ctrl = ctrl, e.alt = alt;
    backend_->injectKey(e);
    pump();
  }
  void alt(char32_t ch) { charKey(ch, true); }
  void charKey(char32_t ch, bool alt = false, bool ctrl = false) {
    display::KeyEvent e;
    e.key = display::Key::Char;
    e.ch = ch;
    e.alt = alt, e.ctrl = ctrl;
    backend_->injectKey(e);
    pump();
  }
  // Types UTF-8 text one character at a time.
  void type(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      const auto b = static_cast<unsigned char>(text[i]);
      char32_t ch = b;
      size_t len = 1;
      if (b >= 0xF0) ch = b & 0x07, len = 4;
      else if (b >= 0xE0) ch = b & 0x0F, len = 3;
      else if (b >= 0xC0) ch = b & 0x1F, len = 2;
      for (size_t k = 1; k < len && i + k < text.size(); ++k) ch = (ch << 6) | (text[i + k] & 0x3F);
      i += len;
      display::KeyEvent e;
      e.key = display::Key::Char;
      e.ch = ch;
      backend_->injectKey(e);
    }
    pump();
  }
  // A left click at a screen cell (column, row from the top).
  void click(int x, int y, int clicks = 1) {
    display::MouseEvent e;
    e.x = x, e.y = y;
    e.button = display::MouseButton::Left;
    e.action = display::MouseAction::Press;
    e.clicks = clicks;
    backend_->injectMouse(e);
    e.action = display::MouseAction::Release;
    backend_->injectMouse(e);
    pump();
  }

  std::string line(int y) {
    pm::UpdateScreen();
    return backend_->line(y);
  }
  std::vector<std::string> screen() {
    pm::UpdateScreen();
    return backend_->screenLines();
  }
  std::string screenText() {
    std::string all;
    for (const std::string& l : screen()) all += l + "\n";
    return all;
  }
  // Row and column of the first cell where the text stands, or {-1, -1}.
  std::pair<int, int> find(std::string_view text) {
    const std::vector<std::string> lines = screen();
    for (int y = 0; y < static_cast<int>(lines.size()); ++y) {
      const size_t at = lines[y].find(text);
      if (at != std::string::npos) return {y, Column(lines[y], at)};
    }
    return {-1, -1};
  }

 private:
  // Cells before a byte offset of a screen line (a wide character takes two).
  static int Column(const std::string& line, size_t offset) {
    int cells = 0;
    for (const display::Glyph& g : display::DecodeText(std::string_view(line).substr(0, offset))) cells += g.width;
    return cells;
  }

  ObservedBackend* backend_ = nullptr;
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  bool quit_ = false;
};

}  // namespace testing_pm

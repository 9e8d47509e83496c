// The window system on a backend whose input tests inject, for tests: installs the backend,
// starts the window system and its queue, pumps messages until nothing is left or until a
// condition holds, types keys, clicks and drags. Positions are in the backend's units (cells or pixels).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/display/injected.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"
#include "support/gestures.h"

namespace testing_pm {

template <class B>
class PmSession {
 public:
  template <class... Args>
  explicit PmSession(Args&&... args) {
    auto backend = std::make_unique<B>(std::forward<Args>(args)...);
    backend_ = backend.get();
    display::InstallBackend(std::move(backend));
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
  }
  ~PmSession() {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
  }
  PmSession(const PmSession&) = delete;
  PmSession& operator=(const PmSession&) = delete;

  HAB hab() const { return hab_; }
  B& backend() { return *backend_; }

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
  // The left button's gestures at points of the screen (see gestures.h). A click pumps once it
  // is done; a drag pumps after each of its steps, as the steps do, for tests that look in the
  // middle of a gesture.
  void click(int x, int y, int clicks = 1, Modifiers held = {}) {
    InjectClick(*backend_, x, y, clicks, held);
    pump();
  }
  void drag(int x0, int y0, int x1, int y1) {
    press(x0, y0);
    moveTo(x1, y1);
    release(x1, y1);
  }
  void press(int x, int y) { step(display::MouseAction::Press, x, y); }
  void moveTo(int x, int y) { step(display::MouseAction::Move, x, y); }
  void release(int x, int y) { step(display::MouseAction::Release, x, y); }
  void wheel(int x, int y, display::MouseButton direction) {
    InjectWheel(*backend_, x, y, direction);
    pump();
  }

 private:
  void step(display::MouseAction action, int x, int y) {
    InjectButton(*backend_, action, x, y);
    pump();
  }

  B* backend_ = nullptr;
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  bool quit_ = false;
};

}  // namespace testing_pm

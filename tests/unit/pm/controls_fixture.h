// A top-level owner window that records the notifications its controls send, and helpers to
// create controls and feed them keys and mouse clicks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pm/controls.h"
#include "platform/pmwin.h"
#include "support/headless.h"
#include "support/sentmouse.h"

namespace controls_test {

using testing_pm::SendClick;
using testing_pm::SendDrag;

// One logged notification; code is the notify code of a WM_CONTROL, or the source of a command or
// help request.
struct Notice {
  USHORT msg;
  USHORT id;
  USHORT code;
  bool operator==(const Notice&) const = default;
};

// One list for the whole program, so it has to be cleared before each test.
inline std::vector<Notice>& Notices() {
  static std::vector<Notice> notices;
  return notices;
}

// WM_CONTROL packs id and code into mp1, while WM_COMMAND and WM_HELP carry their source in mp2.
inline MRESULT OwnerProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CONTROL:
      Notices().push_back({msg, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1)});
      return MRFROMSHORT(0);
    case WM_COMMAND:
    case WM_HELP:
      Notices().push_back({msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)});
      return MRFROMSHORT(0);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class ControlsTest : public ::testing::Test {
 protected:
  // The window system is set up once per suite and shared; only the owner window is new for each
  // test.
  static void SetUpTestSuite() {
    pm_ = std::make_unique<testing_pm::HeadlessPm>();
    WinRegisterClass(pm_->hab(), "ControlsTestOwner", OwnerProc, 0, 0);
  }
  static void TearDownTestSuite() { pm_.reset(); }
  void SetUp() override {
    owner_ = WinCreateWindow(HWND_DESKTOP, "ControlsTestOwner", "", WS_VISIBLE, 0, 0, 80, 24,
                             NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(owner_, NULLHANDLE);
    // Messages left from creating the owner are handled first, then their notices dropped.
    Pump();
    Notices().clear();
  }
  // The controls are children of the owner and go with it.
  void TearDown() override { WinDestroyWindow(owner_); }

  // Controls stand in creation order, each below the one before.
  HWND Create(PCSZ cls, ULONG style, PCSZ text, USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy) {
    // owner_ is parent and owner alike, so the control's notices reach OwnerProc.
    const HWND hwnd = WinCreateWindow(owner_, cls, text, style | WS_VISIBLE, x, y, cx, cy, owner_,
                                      HWND_BOTTOM, id, nullptr, nullptr);
    EXPECT_NE(hwnd, NULLHANDLE);
    return hwnd;
  }

  static void Pump() { pm_->pump(); }

  // Returns whether the control took the key, not whether anything changed. Space also carries its
  // character code.
  static bool Key(HWND hwnd, USHORT vk, USHORT flags = 0) {
    return SHORT1FROMMR(WinSendMsg(hwnd, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY | flags, 1),
                                   MPFROM2SHORT(vk == VK_SPACE ? ' ' : 0, vk))) != 0;
  }
  // Sends a single byte, so a UTF-8 character takes several calls.
  static bool Char(HWND hwnd, USHORT ch) {
    return SHORT1FROMMR(WinSendMsg(hwnd, WM_CHAR, MPFROM2SHORT(KC_CHAR, 1), MPFROM2SHORT(ch, 0))) !=
           0;
  }
  // The size counts the terminating null: 10 returns at most 9 bytes.
  static std::string Text(HWND hwnd, SHORT size = 256) {
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    const SHORT n = WinQueryWindowText(hwnd, size, buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(n));
  }

  static inline std::unique_ptr<testing_pm::HeadlessPm> pm_;
  HWND owner_ = NULLHANDLE;
};

}  // namespace controls_test

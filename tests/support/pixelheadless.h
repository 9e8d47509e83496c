// The window system on the headless pixel display, for tests: 80 x 25 cells of the system font
// unless asked otherwise (sizes in pixels). Pump messages, type keys, click at pixels, read the
// screen as the window would show it, write it as PNG.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/display/pixelheadless.h"
#include "platform/display/png.h"
#include "support/pmsession.h"

namespace testing_pm {

class HeadlessPixelPm : public PmSession<display::HeadlessPixelBackend> {
 public:
  HeadlessPixelPm() = default;
  HeadlessPixelPm(int width, int height) : PmSession(width, height) {}

  // The screen: every top-level window over the others in their order, on black.
  display::PixelSurface surface() {
    pm::UpdateScreen();
    return backend().surface();
  }
  // What one top-level window shows.
  display::PixelSurface window(HWND hwnd) {
    pm::UpdateScreen();
    return backend().surface(hwnd);
  }
  // Writes the screen; a failure fails the test with its reason.
  bool writePng(const std::string& path) {
    std::string error;
    if (display::WritePng(path, surface(), error)) return true;
    ADD_FAILURE() << error;
    return false;
  }
};

}  // namespace testing_pm

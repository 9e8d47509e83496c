// Services of the window core for the platform's own window classes (controls, help window)
// and for tests that drive the window system headless.
#pragma once

#include <memory>
#include <string>

#include "platform/pmwin.h"

namespace pm {

// State a window class keeps per window; destroyed with the window.
struct WindowExtra {
  virtual ~WindowExtra() = default;
};
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra);
WindowExtra* GetWindowExtra(HWND hwnd);

// Called by the calls that change what a window shows while the user-interface thread may be
// in a long loop: paints the invalid windows and updates the screen when the last repaint is
// 50 ms old or more.
void RepaintIfDue();

// Paints every invalid window and shows the screen now.
void UpdateScreen();

// Waits until a message is posted or input arrives, at most timeoutMs; true when woken.
bool WaitForMessages(int timeoutMs);

// The clipboard of the display: copied text is offered to other programs; a paste asked for
// arrives as WM_PASTETEXT at the focus window (from the primary selection when asked).
void CopyToClipboard(const std::string& text);
void RequestPaste(bool primary = false);

// From now on a change of the screen's size keeps the top-level frame where it stands from the
// screen's centre: for a window centred on the screen.
void KeepCentredOnScreen(HWND frame);

// The desktop's size in the rendition's units: cells, or pixels.
int ScreenWidth();
int ScreenHeight();

}  // namespace pm

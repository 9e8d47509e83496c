// The controls drawn in pixels, compared with golden images: a row of push buttons in their
// states, a group of radio buttons and check boxes, an entry field with a selection. The
// window the controls stand on is compared, taken from the window system's own surface: the
// caret is laid over that only when presented.
#include <gtest/gtest.h>

#include <memory>

#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "platform/pmwin.h"
#include "support/golden.h"
#include "support/pixelheadless.h"

namespace {

// A plain window in the dialog colour that the controls stand on.
MRESULT DialogLikeProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, nullptr);
  pm::PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), pm::PaletteColour(7));
  WinEndPaint(hps);
  return MRFROMSHORT(0);
}

class ControlsGolden : public ::testing::Test {
 protected:
  void Open(int width, int height) {
    pm_ = std::make_unique<testing_pm::HeadlessPixelPm>();
    WinRegisterClass(pm_->hab(), "DialogLike", DialogLikeProc, 0, 0);
    owner_ = WinCreateWindow(HWND_DESKTOP, "DialogLike", "", WS_VISIBLE, 0, 0, width, height,
                             NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  }
  // (x, y): the lower-left corner in the window, y up.
  HWND Create(PCSZ cls, ULONG style, PCSZ text, int x, int y, int cx, int cy) {
    return WinCreateWindow(owner_, cls, text, style | WS_VISIBLE | WS_TABSTOP, x, y, cx, cy,
                           owner_, HWND_BOTTOM, 1, nullptr, nullptr);
  }
  void Expect(const char* name) {
    pm_->pump();
    pm::UpdateScreen();
    // As painted: the caret, laid over the window only while it is shown, is left out.
    ExpectMatchesGolden(pm::S().surfaces.at(owner_).pixels, name);
  }

  std::unique_ptr<testing_pm::HeadlessPixelPm> pm_;
  HWND owner_ = NULLHANDLE;
};

TEST_F(ControlsGolden, PushButtonRow) {
  Open(344, 34);
  const HWND ok = Create(WC_BUTTON, BS_PUSHBUTTON | BS_DEFAULT, "~Ok", 4, 4, 76, 26);
  const HWND cancel = Create(WC_BUTTON, BS_PUSHBUTTON, "Cancel", 88, 4, 76, 26);
  const HWND help = Create(WC_BUTTON, BS_PUSHBUTTON | BS_HELP, "Help", 172, 4, 76, 26);
  const HWND print = Create(WC_BUTTON, BS_PUSHBUTTON, "~Print", 256, 4, 76, 26);
  WinSetFocus(HWND_DESKTOP, cancel);
  WinSendMsg(ok, BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID);
  WinSendMsg(help, BM_SETHILITE, MPFROMSHORT(TRUE), MPVOID);
  WinEnableWindow(print, FALSE);
  Expect("controls-push-buttons");
}

TEST_F(ControlsGolden, RadioAndCheckBoxGroup) {
  Open(216, 124);
  Create(WC_STATIC, ULONG{SS_GROUPBOX} | WS_GROUP, "Search Scope", 4, 4, 208, 116);
  const HWND current =
      Create(WC_BUTTON, BS_AUTORADIOBUTTON, "Current ~Directory", 12, 80, 180, 20);
  Create(WC_BUTTON, BS_AUTORADIOBUTTON, "~All Disks", 12, 60, 180, 20);
  const HWND hidden =
      Create(WC_BUTTON, BS_AUTOCHECKBOX | WS_GROUP, "~Hidden Files", 12, 36, 180, 20);
  const HWND system = Create(WC_BUTTON, BS_AUTOCHECKBOX, "~System Files", 12, 12, 180, 20);
  WinSendMsg(current, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendMsg(hidden, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSetFocus(HWND_DESKTOP, system);
  Expect("controls-marks");
}

TEST_F(ControlsGolden, EntryFieldWithSelection) {
  Open(380, 56);
  Create(WC_STATIC, SS_TEXT | DT_RIGHT | DT_MNEMONIC, "File ~Specification:", 4, 32, 184, 16);
  constexpr ULONG kField = ES_MARGIN | ES_AUTOSCROLL;
  const HWND spec = Create(WC_ENTRYFIELD, kField, "*.TXT", 192, 28, 184, 24);
  Create(WC_STATIC, SS_TEXT | DT_RIGHT, "Current Drive and Path:", 4, 6, 184, 16);
  const HWND path = Create(WC_ENTRYFIELD, kField, "C:\\KESTO\\DOCS", 192, 2, 184, 24);
  WinEnableWindow(path, FALSE);
  WinSetFocus(HWND_DESKTOP, spec);
  WinSendMsg(spec, EM_SETSEL, MPFROM2SHORT(2, 5), MPVOID);
  Expect("controls-entry-field");
}

}  // namespace

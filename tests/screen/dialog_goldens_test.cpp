// Dialogs of the resource set in pixels, compared with golden images: the frame, the layout of
// the template and every control's painter together, as the window shows them.
#include <gtest/gtest.h>

#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "support/golden.h"
#include "support/pixelheadless.h"

namespace {

MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST(DialogGoldens, TemplatesInPixels) {
  const struct {
    const char* name;
    USHORT dialog;
  } dialogs[] = {
      {"dialog-filesearch", IDD_FILESEARCH},
      {"dialog-filesearch-prefs", IDD_FILESEARCHPREFS},
      {"dialog-filedelete-confirm", IDD_FILEDELETECONFIRM},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    testing_pm::HeadlessPixelPm pm;
    WinBindResources(&kestoResources);
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, d.dialog, nullptr);
    ASSERT_NE(dlg, 0u);
    pm.pump();
    ExpectMatchesGolden(pm.surface(), d.name);
    WinDestroyWindow(dlg);
  }
}

}  // namespace

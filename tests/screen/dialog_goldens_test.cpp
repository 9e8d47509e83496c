// Dialogs of the resource set in pixels, compared with golden images: the frame, the layout of
// the template and every control's painter together, as the window shows them.
#include <gtest/gtest.h>

#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "support/golden.h"
#include "support/pixelheadless.h"

namespace {

// Passes each message to the default procedure, so the images show the templates without any
// handling by the program's own dialog procedures.
MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST(DialogGoldens, TemplatesInPixels) {
  const struct {
    const char* name;
    USHORT dialog;
  } dialogs[] = {
      {"dialog-about", IDD_ABOUT},
      {"dialog-filesearch", IDD_FILESEARCH},
      {"dialog-filesearch-prefs", IDD_FILESEARCHPREFS},
      {"dialog-textsearch", IDD_TEXTSEARCH},
      {"dialog-textsearch-prefs", IDD_TEXTSEARCHPREFS},
      {"dialog-filedelete", IDD_FILEDELETE},
      {"dialog-filedelete-prefs", IDD_FILEDELETEPREFS},
      {"dialog-filedelete-confirm", IDD_FILEDELETECONFIRM},
      {"dialog-deletefailed", IDD_DELETEFAILED},
      {"dialog-fileattr", IDD_FILEATTR},
      {"dialog-fileattr-prefs", IDD_FILEATTRPREFS},
      {"dialog-attrfailed", IDD_ATTRFAILED},
      {"dialog-treedelete", IDD_TREEDELETE},
      {"dialog-treedelete-prefs", IDD_TREEDELETEPREFS},
      {"dialog-dirdelete-confirm", IDD_DIRDELETECONFIRM},
      {"dialog-diskstats", IDD_DISKSTATS},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.name);
    // Declared inside the loop, so each dialog gets a display of its own and leaves nothing behind
    // for the next image.
    testing_pm::HeadlessPixelPm pm;
    // Repeated for each new display, and done before WinLoadDlg, which finds the template by its
    // id.
    WinBindResources(&kestoResources);
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, d.dialog, nullptr);
    // A failed load leaves the whole test, so the dialogs after it are not compared; the trace
    // names the one that failed.
    ASSERT_NE(dlg, 0u);
    // Pending messages are handled before the window's pixels are taken.
    pm.pump();
    ExpectMatchesGolden(pm.window(dlg), d.name);
    WinDestroyWindow(dlg);
  }
}

}  // namespace

// Screenshots of the pixel rendition: with KESTO_SCREENSHOTS=dir each screen of the table is
// written there as <name>.png (the directory is made if need be); without it they go to a
// temporary directory, so that the tool keeps working.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/display/png.h"
#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "support/pixelheadless.h"
#include "support/sandbox.h"

namespace {

MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

struct Screen {
  const char* name;
  USHORT dialog;  // shown over the empty desktop
};

const Screen kScreens[] = {
    {"filesearch", IDD_FILESEARCH},
    {"filedelete-confirm", IDD_FILEDELETECONFIRM},
    {"diskstats", IDD_DISKSTATS},
};

}  // namespace

TEST(Screenshots, WritesEachScreenAsPng) {
  std::optional<Sandbox> box;
  std::string dir;
  if (const char* chosen = std::getenv("KESTO_SCREENSHOTS"); chosen && *chosen) {
    dir = chosen;
    std::filesystem::create_directories(dir);
  } else {
    box.emplace();
    dir = box->root;
  }
  testing_pm::HeadlessPixelPm pm;
  WinBindResources(&kestoResources);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, screen.dialog, nullptr);
    ASSERT_NE(dlg, 0u);
    WinShowWindow(dlg, TRUE);
    pm.pump();
    const std::string path = dir + "/" + screen.name + ".png";
    ASSERT_TRUE(pm.writePng(path));
    display::PixelSurface written;
    std::string error;
    ASSERT_TRUE(display::ReadPng(path, written, error)) << error;
    EXPECT_EQ(written, pm.surface());
    WinDestroyWindow(dlg);
  }
}

// Screenshots of the pixel rendition: the program's own tools, opened from the menu as a user
// opens them and run on a sandbox. With KESTO_SCREENSHOTS=dir each screen of the table is
// written there as <name>.png (the directory is made if need be); without it they go into the
// sandbox, so that the tool keeps working.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/display/pixelheadless.h"
#include "platform/display/png.h"
#include "platform/pm/repaint.h"
#include "platform/pm/windows.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "support/kestoprogram.h"
#include "support/pmsession.h"
#include "support/sandbox.h"

namespace {

// The headless pixel display that lets a test look at each present, also those of a modal
// dialog's own loop.
class WatchedPixels : public display::HeadlessPixelBackend {
 public:
  void presentSurface(uint32_t id, const display::PixelSurface& surface,
                      const std::vector<display::PixelRect>& damage) override {
    HeadlessPixelBackend::presentSurface(id, surface, damage);
    if (watcher_) watcher_();
  }
  void watch(std::function<void()> watcher) { watcher_ = std::move(watcher); }

 private:
  std::function<void()> watcher_;
};

struct Screen {
  const char* name;
  char menu, item;       // mnemonics of the menu and of the tool's item
  const char* fileSpec;  // typed before Ok runs the tool
  USHORT press;          // a button pressed after the run: its modal dialog is the screen; or 0
};

const Screen kScreens[] = {
    {"filesearch", 'f', 'f', "*.txt", 0},
    {"filedelete-confirm", 'f', 'd', "*.tmp", IDC_DELETE},
    {"diskstats", 'd', 's', "*.*", 0},
};

class Screenshots : public SandboxTest {
 protected:
  Screenshots() {
    for (const char* name : {"c/readme.txt", "c/letters/to-anna.txt", "c/letters/to-ben.txt",
                             "c/build/main.tmp", "c/build/util.tmp", "c/notes/todo.txt"}) {
      box.write(name, std::string(1000, 'x'));
    }
  }

  // The middle of a control of the open tool, as the mouse would click it.
  void click(USHORT id) {
    const pm::Window* w = pm::Find(WinWindowFromID(hwndActiveTool, id));
    ASSERT_NE(w, nullptr);
    const pm::Rect r = pm::ScreenRect(*w);
    pm.click((r.x0 + r.x1) / 2, pm.backend().height() - (r.y0 + r.y1) / 2);
  }

  display::PixelSurface surface() {
    pm::UpdateScreen();
    return pm.backend().surface();
  }

  // Opens the tool from the menu and runs it to its end.
  void run(const Screen& screen) {
    pm.alt(static_cast<unsigned char>(screen.menu));
    pm.charKey(static_cast<unsigned char>(screen.item));
    ASSERT_NE(hwndActiveTool, 0u);
    pm.type(screen.fileSpec);
    pm.key(display::Key::Enter);
    ASSERT_TRUE(pm.pumpUntil([] { return !scanRunning; }));
    pm.pump();
  }

  // The modal dialog that the button opens, as first shown; Esc then closes it.
  std::optional<display::PixelSurface> shotOfModal(USHORT button) {
    std::optional<display::PixelSurface> shot;
    const HWND tool = hwndActiveTool;
    pm.backend().watch([&] {
      const HWND active = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
      if (shot || active == tool || active == hwndFrame || pm::AnyInvalid()) return;
      shot = pm.backend().surface();
      pm.backend().injectKey({display::Key::Esc});
    });
    click(button);
    pm.backend().watch({});
    return shot;
  }

  testing_pm::PmSession<WatchedPixels> pm;
  testing_pm::KestoProgram program;
};

TEST_F(Screenshots, WritesEachToolAsTheUserSeesIt) {
  std::string dir = box.host("shots");
  if (const char* chosen = std::getenv("KESTO_SCREENSHOTS"); chosen && *chosen) dir = chosen;
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(program.started());
  pm.pump();
  pm.key(display::Key::Enter);
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    run(screen);
    const std::optional<display::PixelSurface> shot = screen.press ? shotOfModal(screen.press) : surface();
    ASSERT_TRUE(shot) << "the button showed no dialog";
    const std::string path = dir + "/" + screen.name + ".png";
    std::string error;
    ASSERT_TRUE(display::WritePng(path, *shot, error)) << error;
    display::PixelSurface written;
    ASSERT_TRUE(display::ReadPng(path, written, error)) << error;
    EXPECT_EQ(written, *shot);
    click(IDC_EXIT);
    EXPECT_EQ(hwndActiveTool, 0u);
  }
}

}  // namespace

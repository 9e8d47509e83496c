// Scrolling File Search's list of 100,000 entries in pixels (the headless pixel display, as a
// window shows it) with the mouse: the thumb dragged down the trough and back, the wheel, the
// trough paged and the arrow clicked. Each frame is one mouse event taken from the screen,
// handled, the windows painted and the screen presented. Prints the median and the longest
// frame in milliseconds and the number of frames.
// Usage: listscroll START_DIR ENTRIES (START_DIR such as C:\, which the dialog is opened on).
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/tool_driver.h"
#include "platform/pm/metrics.h"
#include "platform/pm/system.h"
#include "tools/filesearch.h"

namespace {

using Clock = std::chrono::steady_clock;

// The list on the screen, in pixels from the screen's top-left.
struct Place {
  int x, y, cx, cy;
};

Place PlaceOf(HWND list, int screenHeight) {
  SWP dialog{}, box{};
  WinQueryWindowPos(WinQueryWindow(list, QW_PARENT, FALSE), &dialog);
  WinQueryWindowPos(list, &box);
  return {dialog.x + box.x, screenHeight - (dialog.y + box.y + box.cy), box.cx, box.cy};
}

LONG TopIndex(HWND list) {
  return (LONG)LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID));
}

class Frames {
 public:
  explicit Frames(display::InjectedBackend& screen) : screen_(screen) {}

  void mouse(display::MouseButton button, display::MouseAction action, int x, int y) {
    display::MouseEvent e;
    e.x = x, e.y = y, e.button = button, e.action = action;
    const auto start = Clock::now();
    screen_.injectMouse(e);
    QMSG qmsg;
    while (WinPeekMsg(habBench, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
      WinDispatchMsg(habBench, &qmsg);
    pm::UpdateScreen();
    ms_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  void click(int x, int y) {
    mouse(display::MouseButton::Left, display::MouseAction::Press, x, y);
    mouse(display::MouseButton::Left, display::MouseAction::Release, x, y);
  }
  void report(long entries) {
    std::sort(ms_.begin(), ms_.end());
    printf("%.3f %.3f %zu %ld\n", ms_[ms_.size() / 2], ms_.back(), ms_.size(), entries);
  }

 private:
  display::InjectedBackend& screen_;
  std::vector<double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!UsageOk(argc, argv, 3, 3, "START_DIR ENTRIES")) return 2;
  const long entries = atol(argv[2]);
  auto owned = std::make_unique<display::HeadlessPixelBackend>();
  display::HeadlessPixelBackend& screen = *owned;
  if (!StartBench(argv, std::move(owned)) || !OpenToolBench(argv, fileSearchTool)) return 1;
  const HWND list = WinWindowFromID(hwndFileSearch, IDC_LIST);
  char text[81];
  for (long i = 0; i < entries; ++i) {
    snprintf(text, sizeof text, "C:\\TREE\\D%02ld\\S%03ld\\F%06ld_%04lx.DAT", i % 10, i % 99, i,
             (i * 7919) & 0xFFFF);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
  }
  pm::UpdateScreen();

  const Place at = PlaceOf(list, screen.height());
  const int barX = at.x + at.cx - 2 - pm::SysMetrics().scrollBarWidth / 2;
  const int arrow = pm::SysMetrics().scrollBarWidth - 1;
  const int troughTop = at.y + 2 + arrow + 1, troughBottom = at.y + at.cy - 2 - arrow - 1;
  Frames frames(screen);
  using display::MouseAction;
  using display::MouseButton;
  frames.mouse(MouseButton::Left, MouseAction::Press, barX, troughTop + 1);
  for (int y = troughTop + 1; y <= troughBottom; ++y)
    frames.mouse(MouseButton::Left, MouseAction::Move, barX, y);
  const LONG bottom = TopIndex(list);
  for (int y = troughBottom; y >= troughTop; --y)
    frames.mouse(MouseButton::Left, MouseAction::Move, barX, y);
  frames.mouse(MouseButton::Left, MouseAction::Release, barX, troughTop);
  for (int i = 0; i < 200; ++i)
    frames.mouse(MouseButton::WheelDown, MouseAction::Press, at.x + at.cx / 2, at.y + at.cy / 2);
  for (int i = 0; i < 100; ++i) frames.click(barX, troughBottom - 1);
  for (int i = 0; i < 100; ++i) frames.click(barX, at.y + at.cy - 2 - arrow / 2);
  const LONG last = TopIndex(list);
  // The frames measured must have scrolled: the thumb to the end, the rest back down from
  // the top.
  if (bottom < entries - 10 || last < 300) {
    fprintf(stderr, "%s: the list did not scroll (top %ld, then %ld)\n", argv[0], (long)bottom,
            (long)last);
    return 1;
  }
  frames.report(entries);
  CloseToolBench(hwndFileSearch);
  return 0;
}

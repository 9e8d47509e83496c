// The whole program in its window against itself on the headless pixel display: the built
// program under a private X server, driven with synthetic keys and mouse, and the same program
// in this process, given the same input. After every step both settle and the window's grab
// must equal the headless surface pixel for pixel. The pointer is the server's and never in a
// grab; the caret does not blink, so it stands in both where the focus puts it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/display/clicks.h"
#include "platform/display/font.h"
#include "platform/display/png.h"
#include "platform/pm/menumode.h"
#include "platform/pm/windows.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "support/kestoprogram.h"
#include "support/pixelheadless.h"
#include "support/sandbox.h"
#include "tools/diskstats.h"
#include "tools/fileattr.h"
#include "tools/filedelete.h"
#include "tools/filesearch.h"
#include "tools/textsearch.h"
#include "tools/treedelete.h"
#include "window/synthetic.h"
#include "window/xvfb.h"
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using display::InputEvent;
using display::Key;
using display::PixelRect;
using display::PixelSurface;
using testing_x11::ReadLog;
using testing_x11::WaitForWindow;
using testing_x11::Xvfb;

struct Point {
  int x = 0, y = 0;  // in the window's pixels, y from the top
};

// What one step gives both programs: the server's synthetic input and the events the window
// backend makes of it.
struct Input {
  std::vector<testing_x11::Step> x;
  std::vector<InputEvent> headless;
};

Input operator+(Input a, const Input& b) {
  a.x = a.x + b.x;
  a.headless.insert(a.headless.end(), b.headless.begin(), b.headless.end());
  return a;
}

InputEvent KeyInput(Key key, char32_t ch = 0, bool alt = false) {
  InputEvent e;
  e.key.key = key;
  e.key.ch = ch;
  e.key.alt = alt;
  return e;
}

InputEvent MouseInput(display::MouseAction action, Point at, int clicks = 1) {
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.mouse.button = action == display::MouseAction::Move ? display::MouseButton{}  // none: Xlib defines None
                                                         : display::MouseButton::Left;
  e.mouse.action = action;
  e.mouse.x = at.x;
  e.mouse.y = at.y;
  e.mouse.clicks = clicks;
  return e;
}

Input Press(KeySym sym, Key key) { return {testing_x11::Tap(sym), {KeyInput(key)}}; }
Input Alt(KeySym sym, Key key) {
  return {testing_x11::With(XK_Alt_L, testing_x11::Tap(sym)), {KeyInput(key, 0, true)}};
}
Input AltChar(char c) {
  return {testing_x11::With(XK_Alt_L, testing_x11::Tap(static_cast<unsigned char>(c))),
          {KeyInput(Key::Char, static_cast<unsigned char>(c), true)}};
}
Input Type(std::string_view text) {
  Input input{testing_x11::Type(text), {}};
  for (const char c : text) input.headless.push_back(KeyInput(Key::Char, static_cast<unsigned char>(c)));
  return input;
}

// Where the text stands in the area (a menu's items, a window's title), drawn in the system
// font: its middle. Each character is in one colour (a mnemonic may have its own) and an
// underline may stand in up to two rows of its cell; one character may be covered (by the caret).
std::optional<Point> FindText(const PixelSurface& surface, const PixelRect& area, std::string_view text) {
  const display::BitmapFont* font = display::SystemFont();
  const int ch = font->height();
  std::vector<PixelSurface> inks;
  std::vector<int> lefts;  // of each character, from the text's start
  int wide = 0;
  for (const char c : text) {
    const int advance = font->advance(static_cast<unsigned char>(c));
    PixelSurface ink(advance, ch);
    font->draw(ink, 0, 0, static_cast<unsigned char>(c), 1, ink.bounds());
    inks.push_back(ink);
    lefts.push_back(wide);
    wide += advance;
  }
  const auto drawnAt = [&](const PixelSurface& ink, int x0, int y0) {
    std::optional<display::Pixel> colour;
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < ink.width(); ++x) {
        if (!ink.at(x, y)) continue;
        const display::Pixel p = surface.at(x0 + x, y0 + y);
        if (colour && p != *colour) return false;
        colour = p;
      }
    }
    int strays = 0;
    for (int y = 0; y < ch; ++y) {
      for (int x = 0; x < ink.width(); ++x) strays += !ink.at(x, y) && colour && surface.at(x0 + x, y0 + y) == *colour;
    }
    return strays <= 2 * ink.width();
  };
  const PixelRect r = area.intersect(surface.bounds());
  for (int y = r.y; y + ch <= r.y + r.cy; ++y) {
    for (int x = r.x; x + wide <= r.x + r.cx; ++x) {
      size_t missing = 0;
      for (size_t i = 0; i < inks.size() && missing < 2; ++i) missing += !drawnAt(inks[i], x + lefts[i], y);
      if (missing < 2) return Point{x + wide / 2, y + ch / 2};
    }
  }
  return std::nullopt;
}

// A window of the program in this process, on the surface (top-down).
PixelRect SurfaceRect(HWND hwnd, int height) {
  const pm::Window* w = pm::Find(hwnd);
  if (!w) return {};
  const pm::Rect r = pm::ScreenRect(*w);
  return {r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0};
}

class ProgramRun : public SandboxTest {
 public:
  // A click (or a double click) at a point: the pointer moves there first when it is elsewhere,
  // as the server reports a motion only then. A single click soon after another at the same
  // place would be a double click to the server, so it waits that time out.
  Input click(Point at, int clicks) {
    Input input;
    const bool samePlace = pointer_ && std::abs(pointer_->x - at.x) <= display::kDoubleClickSlopPixels &&
                           std::abs(pointer_->y - at.y) <= display::kDoubleClickSlopPixels;
    if (clicks == 1 && samePlace) {
      std::this_thread::sleep_until(lastPress_ + std::chrono::milliseconds(display::kDoubleClickMs) + 100ms);
    }
    if (!pointer_ || pointer_->x != at.x || pointer_->y != at.y) {
      input = input + Input{testing_x11::MoveTo(at.x, at.y), {MouseInput(display::MouseAction::Move, at)}};
    }
    for (int n = 1; n <= clicks; ++n) {
      input = input + Input{testing_x11::Click(1),
                            {MouseInput(display::MouseAction::Press, at, n),
                             MouseInput(display::MouseAction::Release, at)}};
    }
    pointer_ = at;
    lastPress_ = std::chrono::steady_clock::now();
    return input;
  }

  PixelSurface surface() { return pm_.surface(); }

 protected:
  void SetUp() override {
    box.write("c/a.txt", "alpha\n");
    box.write("c/notes.md", "beta\n");
    box.write("c/sub/b.txt", "gamma\n");
    server_ = Xvfb::Start(&why_);
    if (!server_ && !testing_x11::XvfbInstalled()) GTEST_SKIP() << why_;
    ASSERT_TRUE(server_) << why_;
    log_ = box.host("output");
    pid_ = testing_x11::Launch(*server_, {KESTO_PROGRAM, "--window"}, log_);
    ASSERT_GT(pid_, 0);
    const Window main = WaitForWindow(x(), "Kesto - v1.3");
    ASSERT_NE(main, 0u) << ReadLog(log_);
    ASSERT_TRUE(testing_x11::WaitViewable(x(), main));
    // Each window of the program is one of the desktop's: the screen is what is compared,
    // and the pointer moves on it.
    window_ = DefaultRootWindow(x());
    XSync(x(), False);
    ASSERT_TRUE(program_.started());
    settle();
  }

  void TearDown() override {
    if (pid_ > 0 && !ended_) testing_x11::WaitExit(pid_);
  }

  Display* x() const { return server_->display(); }

  // Both programs take the input: the server's goes out first, the headless loop then runs
  // until it is idle and no scan is left.
  void send(const Input& input) {
    testing_x11::Send(x(), window_, input.x);
    for (const InputEvent& e : input.headless) {
      if (e.kind == InputEvent::Kind::Key) {
        pm_.backend().injectKey(e.key);
      } else {
        pm_.backend().injectMouse(e.mouse);
      }
    }
    settle();
  }

  void settle() {
    pm_.pump();
    pm_.pumpUntil([] { return !scanRunning; });
    pm_.pump();
  }

  // The grab once it shows the headless surface, or the last one after a few seconds. The
  // disk's free space is read by each program at its own moment and changes with every write
  // on the machine, so that figure is taken from the headless surface.
  PixelSurface grabSettled(const PixelSurface& expected) {
    const PixelRect freeSpace =
        hwndActiveTool ? SurfaceRect(WinWindowFromID(hwndActiveTool, IDC_DISKAVAIL), expected.height())
                       : PixelRect{};
    PixelSurface shown;
    for (auto waited = 0ms; waited < 5s; waited += 20ms) {
      shown = testing_x11::Grab(x(), window_);
      if (shown.bounds() == expected.bounds()) {
        const PixelRect r = freeSpace.intersect(expected.bounds());
        for (int y = r.y; y < r.y + r.cy; ++y) {
          for (int x = r.x; x < r.x + r.cx; ++x) shown.set(x, y, expected.at(x, y));
        }
      }
      if (shown == expected) break;
      std::this_thread::sleep_for(20ms);
    }
    return shown;
  }

  // Compares the two renditions; on a difference both are written into the build directory.
  bool same(int number, const char* what) {
    const PixelSurface expected = pm_.surface();
    const PixelSurface shown = grabSettled(expected);
    const long differing = testing_x11::DifferingPixels(shown, expected);
    if (differing == 0) return true;
    const std::string stem = std::string(KESTO_WINDOW_ACTUAL_DIR) + "/run-" + std::to_string(number);
    std::filesystem::create_directories(KESTO_WINDOW_ACTUAL_DIR);
    std::string error;
    EXPECT_TRUE(display::WritePng(stem + "-window.png", shown, error)) << error;
    EXPECT_TRUE(display::WritePng(stem + "-headless.png", expected, error)) << error;
    ADD_FAILURE() << "step " << number << " (" << what << "): " << differing
                  << " pixels differ; see " << stem << "-window.png and -headless.png";
    return false;
  }

  std::unique_ptr<Xvfb> server_;
  std::string why_, log_;
  pid_t pid_ = -1;
  bool ended_ = false;
  Window window_ = 0;
  // The size of the private server's screen.
  testing_pm::HeadlessPixelPm pm_{1024, 768};
  testing_pm::KestoProgram program_;
  std::optional<Point> pointer_;
  std::chrono::steady_clock::time_point lastPress_{};
};

using Where = std::function<std::optional<Point>(ProgramRun&)>;
using Action = std::function<std::optional<Input>(ProgramRun&)>;

struct Step {
  const char* what;
  Action input;
  // Holds once the step is taken: what it did to the program in this process.
  std::function<bool()> then;
  // Taken again, and compared each time, until this holds (a key that moves the focus).
  std::function<bool()> until = {};
};

Action Keys(Input input) {
  return [input](ProgramRun&) { return std::optional<Input>(input); };
}

Action ClickAt(Where where, int clicks = 1) {
  return [where, clicks](ProgramRun& run) -> std::optional<Input> {
    const std::optional<Point> at = where(run);
    if (!at) return std::nullopt;
    return run.click(*at, clicks);
  };
}

// The middle of a window of the program in this process.
std::optional<Point> Middle(HWND hwnd, int height) {
  const PixelRect r = SurfaceRect(hwnd, height);
  if (r.empty()) return std::nullopt;
  return Point{r.x + r.cx / 2, r.y + r.cy / 2};
}

// The icon of the minimized main window.
std::optional<Point> MainIcon(ProgramRun& run) { return Middle(hwndFrame, run.surface().height()); }
// A push button of the open tool.
Where Button(USHORT id) {
  return [id](ProgramRun& run) { return Middle(WinWindowFromID(hwndActiveTool, id), run.surface().height()); };
}
// A text on the main window's menu bar, or in the menu that holds the focus.
Where OnMenuBar(std::string_view text) {
  return [text](ProgramRun& run) {
    const PixelSurface s = run.surface();
    return FindText(s, SurfaceRect(hwndMenu, s.height()), text);
  };
}
Where InOpenMenu(std::string_view text) {
  return [text](ProgramRun& run) {
    const PixelSurface s = run.surface();
    return FindText(s, SurfaceRect(WinQueryFocus(HWND_DESKTOP, FALSE), s.height()), text);
  };
}

bool FocusOn(USHORT id) {
  return hwndActiveTool && WinQueryFocus(HWND_DESKTOP, FALSE) == WinWindowFromID(hwndActiveTool, id);
}

std::function<bool()> Open(const HWND& tool) {
  return [&tool] { return tool && hwndActiveTool == tool; };
}
bool NoTool() { return hwndActiveTool == 0; }
bool Restored() {
  SWP swp{};
  WinQueryWindowPos(hwndFrame, &swp);
  return !(swp.fs & SWP_MINIMIZE);
}
bool MenuOpen() { return pm::InMenuMode(); }

TEST_F(ProgramRun, EveryToolFromTheMenuInTheWindowAsOnTheHeadlessDisplay) {
  const Input tab = Press(XK_Tab, Key::Tab), enter = Press(XK_Return, Key::Enter);
  const auto onExit = [] { return FocusOn(IDC_EXIT); };
  const auto found = [] {
    return Open(hwndFileSearch)() && WinSendDlgItemMsg(hwndFileSearch, IDC_LIST, LM_QUERYITEMCOUNT, 0, 0) == MRFROMSHORT(2);
  };
  const std::vector<Step> steps = {
      {"a double click on the icon restores the main window", ClickAt(MainIcon, 2), Restored},
      {"F10 selects the menu bar", Keys(Press(XK_F10, Key::F10)), MenuOpen},
      {"Enter opens File", Keys(enter), MenuOpen},
      {"T opens Text Search", Keys(Type("t")), Open(hwndTextSearch)},
      {"Tab goes round to Exit", Keys(tab), Open(hwndTextSearch), onExit},
      {"Space presses Exit", Keys(Type(" ")), NoTool},
      {"a click on File opens it", ClickAt(OnMenuBar("File")), MenuOpen},
      {"a click on File Search... opens it", ClickAt(InOpenMenu("File Search...")), Open(hwndFileSearch)},
      {"the pattern is typed", Keys(Type("*.txt")), Open(hwndFileSearch)},
      {"Enter runs the search on the sandbox", Keys(enter), found},
      {"a click on Exit closes File Search", ClickAt(Button(IDC_EXIT)), NoTool},
      {"Alt+F opens File", Keys(AltChar('f')), MenuOpen},
      {"D opens Delete Files", Keys(Type("d")), Open(hwndFileDelete)},
      {"a click on Exit closes Delete Files", ClickAt(Button(IDC_EXIT)), NoTool},
      {"a click on File opens it again", ClickAt(OnMenuBar("File")), MenuOpen},
      {"A opens Attributes", Keys(Type("a")), Open(hwndFileAttr)},
      {"Tab goes round to Exit", Keys(tab), Open(hwndFileAttr), onExit},
      {"Enter presses Exit", Keys(enter), NoTool},
      {"a click on Disk opens it", ClickAt(OnMenuBar("Disk")), MenuOpen},
      {"a click on Statistics... opens Disk Statistics", ClickAt(InOpenMenu("Statistics...")), Open(hwndDiskStats)},
      {"a click on Exit closes Disk Statistics", ClickAt(Button(IDC_EXIT)), NoTool},
      {"Alt+D opens Disk", Keys(AltChar('d')), MenuOpen},
      {"D opens Delete Tree", Keys(Type("d")), Open(hwndTreeDelete)},
      {"Tab goes round to Exit", Keys(tab), Open(hwndTreeDelete), onExit},
      {"Space presses Exit", Keys(Type(" ")), NoTool},
  };
  ASSERT_TRUE(same(0, "the icon on the desktop"));
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    SCOPED_TRACE(step.what);
    for (int taken = 0;; ++taken) {
      const std::optional<Input> input = step.input(*this);
      ASSERT_TRUE(input) << "step " << number << " (" << step.what << "): nowhere to click";
      send(*input);
      ASSERT_TRUE(step.then()) << "step " << number << " (" << step.what << ") did not do that";
      ASSERT_TRUE(same(number, step.what));
      if (!step.until || step.until()) break;
      ASSERT_LT(taken, 30) << "step " << number << " (" << step.what << ") never got there";
    }
  }
  send(Alt(XK_F4, Key::F4));
  EXPECT_TRUE(pm_.quitSeen()) << "Alt+F4 ends the program in this process";
  ended_ = true;
  EXPECT_EQ(testing_x11::WaitExit(pid_), 0) << ReadLog(log_);
  EXPECT_EQ(ReadLog(log_), "");
}

}  // namespace

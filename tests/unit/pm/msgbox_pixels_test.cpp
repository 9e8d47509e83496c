// Message boxes in pixels: the text wrapped in the system font beside the icon that the style
// asks for, the push buttons along the bottom, and the answer of each button.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/msgicons.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "support/golden.h"
#include "support/pixelheadless.h"

namespace {

using pm::MessageIcon;

// Plain copies of each child's class, text and rectangle: the tests read them after WinMessageBox
// has returned, when the box's own windows can no longer be asked. The y counts up from the
// bottom, so y + cy is the top edge.
struct Child {
  std::string className, text;
  int x, y, cx, cy;
};

// The box's window and its children while it is up: an object window takes a posted message
// inside the box's own loop, keeps them and answers the box with a key.
struct Snapshot {
  testing_pm::HeadlessPixelPm* pm = nullptr;
  display::Key answer = display::Key::Enter;
  std::optional<display::PixelSurface> screen;
  int boxCx = 0;
  std::vector<Child> children;
};
// A window procedure gets no pointer to its test, so the fixture leaves its snapshot here. Outside
// the fixture's life it is null, and the procedure then hands every message to WinDefWindowProc.
Snapshot* gSnapshot = nullptr;
constexpr USHORT kTake = WM_USER + 7;

MRESULT SnapshotProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != kTake || !gSnapshot) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // The box is found through the focus, which stands in one of its controls or in the box itself.
  // If no window has it, the screen stays empty and the test's ASSERT_TRUE on it fails.
  if (const pm::Window* box = pm::Find(pm::TopLevelOf(WinQueryFocus(HWND_DESKTOP, FALSE)))) {
    gSnapshot->screen = gSnapshot->pm->window(box->hwnd);
    gSnapshot->boxCx = box->cx;
    gSnapshot->children.clear();
    for (HWND child : box->children) {
      const pm::Window* w = pm::Find(child);
      gSnapshot->children.push_back({w->className, w->text, w->x, w->y, w->cx, w->cy});
    }
  }
  // The key goes in after the copy, because it ends the box. It is sent even when no box was
  // found, so that WinMessageBox is not left waiting for an answer.
  display::KeyEvent key;
  key.key = gSnapshot->answer;
  gSnapshot->pm->backend().injectKey(key);
  return 0;
}

class MessageBoxPixels : public ::testing::Test {
 protected:
  MessageBoxPixels() {
    gSnapshot = &snapshot_;
    snapshot_.pm = &pm_;
    WinRegisterClass(0, "MsgBoxSnapshot", SnapshotProc, 0, 0);
    taker_ = WinCreateWindow(HWND_OBJECT, "MsgBoxSnapshot", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  }
  // The body runs before the members are destroyed, so the pointer is already null while the
  // window system is torn down.
  ~MessageBoxPixels() override { gSnapshot = nullptr; }

  // WinMessageBox does not return until the box is answered, so the message is posted first and
  // waits in the queue until the box's loop delivers it. Clearing the screen beforehand keeps an
  // earlier box's picture from passing for this one.
  USHORT Show(const char* text, USHORT style, display::Key answer = display::Key::Enter) {
    snapshot_.answer = answer;
    snapshot_.screen.reset();
    WinPostMsg(taker_, kTake, MPVOID, MPVOID);
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Kesto Error", 0, style);
  }

  testing_pm::HeadlessPixelPm pm_;
  Snapshot snapshot_;
  HWND taker_ = 0;
};

TEST_F(MessageBoxPixels, EachIconKindAsItsGoldenImage) {
  const struct {
    USHORT style;
    MessageIcon icon;
    const char* golden;
  } cases[] = {
      {MB_OK | MB_ICONASTERISK, MessageIcon::Information, "msgbox-information"},
      {MB_OK | MB_ICONEXCLAMATION, MessageIcon::Warning, "msgbox-warning"},
      {MB_OK | MB_ICONHAND, MessageIcon::Error, "msgbox-error"},
      {MB_OKCANCEL | MB_ICONQUESTION, MessageIcon::Query, "msgbox-query"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    // The style carries button bits as well, MB_OKCANCEL in the last case, and they must not
    // change the icon.
    EXPECT_EQ(pm::MessageIconOf(c.style), c.icon);
    Show("The directory could not be found. Type the name of a directory that exists on the drive.",
         c.style);
    ASSERT_TRUE(snapshot_.screen);
    ExpectMatchesGolden(*snapshot_.screen, c.golden);
  }
  EXPECT_EQ(pm::MessageIconOf(MB_OK), MessageIcon::None);
}

TEST_F(MessageBoxPixels, TextWrapsInPixelsBesideTheIconAndButtonsStandAlongTheBottom) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // Two of these words and the space between them make 61 characters, each at least as wide as the
  // average, so a line limit of 60 average widths leaves one word to a line.
  const std::string text(30, 'n');  // wider than the average character
  Show((text + " " + text + " " + text).c_str(), MB_OKCANCEL | MB_ICONHAND);
  ASSERT_TRUE(snapshot_.screen);
  // The smallest and largest values are gathered over all children: lowestLine starts far above
  // any real y so that the first line replaces it, and buttonTop starts at 0.
  int icons = 0, lines = 0, buttons = 0, iconRight = 0, iconTop = 0, lowestLine = 1 << 20, buttonTop = 0;
  for (const Child& w : snapshot_.children) {
    if (w.className == pm::kMessageIconClass) {
      ++icons;
      EXPECT_EQ(w.cx, pm::look::MessageIconSize());
      iconRight = w.x + w.cx;
      iconTop = w.y + w.cy;
    } else if (w.className == WC_STATIC) {
      ++lines;
      // The text equals the bare word, so the space at which the line was broken belongs to
      // neither line.
      EXPECT_EQ(w.text, text);
      EXPECT_EQ(w.cy, m.charHeight);
      EXPECT_LE(w.x + pm::TextPixels(w.text), snapshot_.boxCx - m.dialogBorder) << "the line shows whole";
      lowestLine = std::min(lowestLine, w.y);
    } else if (w.className == WC_BUTTON) {
      ++buttons;
      EXPECT_GT(w.cy, m.charHeight) << "a push button, taller than its text";
      buttonTop = std::max(buttonTop, w.y + w.cy);
    }
  }
  EXPECT_EQ(icons, 1);
  EXPECT_EQ(lines, 3) << "three words of 30 wide letters do not fit 60 average widths a line";
  EXPECT_EQ(buttons, 2);
  EXPECT_GT(lowestLine, buttonTop) << "the buttons stand below the text";
  // A second pass, because the icon's edges are known for certain only after all children have
  // been seen, whatever their order.
  for (const Child& w : snapshot_.children) {
    if (w.className != WC_STATIC) continue;
    EXPECT_GE(w.x, iconRight + m.charWidth) << "beside the icon";
    EXPECT_LE(w.y + w.cy, iconTop);
  }
}

TEST_F(MessageBoxPixels, ButtonsAnswerAndEscapeCancels) {
  EXPECT_EQ(Show("Go on?", MB_OKCANCEL | MB_ICONQUESTION), MBID_OK);
  EXPECT_EQ(Show("Go on?", MB_OKCANCEL | MB_ICONQUESTION, display::Key::Esc), MBID_CANCEL);
  // A box with nothing but OK has no cancel answer to give, so Esc yields MBID_OK here.
  EXPECT_EQ(Show("Done.", MB_OK, display::Key::Esc), MBID_OK);
}

}  // namespace

// The help window in pixels: the panel in the system font with its links underlined and the
// selected one highlighted, links followed by a click at their pixels, the buttons of the
// bottom row, and scrolling by keys and wheel.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/help/layout.h"
#include "platform/help/viewer.h"
#include "platform/pm/look/look.h"
#include "platform/pm/windows.h"
#include "support/golden.h"
#include "support/pixelheadless.h"

namespace {

using display::Key;
using pm::look::HelpGeometry;

// Asks for the current look each time instead of keeping a reference from an earlier one.
const pm::look::Look& Look() { return pm::look::Current(); }

// Panel 1 holds two links, to panels 2 and 3, and 9 is the index given to the viewer. The text of
// the second link is long on purpose: one test needs it to wrap onto another line, and the golden
// image shows this very text.
constexpr const char* kMarkup =
    ":h1 res=1.Using the Tools\n"
    ":p.Each tool opens as a dialog of its own, over the main window. See "
    ":link reftype=hd res=2.File Search:elink. for the search by name, and :link reftype=hd res=3.the keys that move between the fields of "
    "every dialog and list:elink. for moving around.\n"
    ":ul.\n:li.Tab moves to the next field\n:li.Shift+Tab moves to the field before\n"
    ":li.Enter presses the default button\n:li.Space presses a button or checks a box\n"
    ":li.Alt and a letter go to the field of that letter\n:li.F1 shows the help of the field\n"
    ":li.F10 goes to the menu bar\n:li.Alt+F4 closes the window\n:li.Alt+F9 makes the window an icon\n"
    ":li.Ctrl+Esc shows the window list\n:li.Esc cancels the dialog\n:eul.\n"
    ":h1 res=2.File Search\n:p.Finds files by name.\n"
    ":h1 res=3.Keys\n:p.The keys.\n"
    ":h1 res=9.Index\n:p.All panels.\n";

// Far more paragraphs than fit the window, and as the last line a link to panel 2, so that a click
// there tells whether the panel is scrolled to its end.
std::string LongPanel() {
  std::string markup = ":h1 res=1.Long\n";
  for (int i = 0; i < 40; ++i) markup += ":p.Paragraph " + std::to_string(i) + ".\n";
  markup += ":p.:link reftype=hd res=2.Last:elink.\n:h1 res=2.Two\n:p.Two.\n:h1 res=9.Index\n:p.I.\n";
  return markup;
}

// Opens a real viewer on a headless screen and lays the same panel out a second time, so that the
// tests can work out where each link and line must be in pixels.
class HelpPixels : public ::testing::Test {
 protected:
  void Open(const std::string& markup) {
    library_ = help::Library::Parse(markup);
    viewer_ = std::make_unique<help::Viewer>(library_, "Help for Kesto", 9);
    ASSERT_TRUE(viewer_->Show(1));
    // The window messages have to be handled before the client window is looked up and measured.
    pm_.pump();
    client_ = WinWindowFromID(viewer_->frame(), FID_CLIENT);
    const pm::Window* w = pm::Find(client_);
    ASSERT_NE(w, nullptr);
    geometry_ = Look().helpGeometry(w->cx, w->cy);
    // Must measure in the look's own font and wrap at the same width as the window does; otherwise
    // the lines and columns computed here would not be those on the screen.
    const help::Measure pixels{[](std::string_view text) { return Look().textWidth(text, false); },
                               Look().textWidth(" ", false)};
    layout_ = help::LayoutPanel(*library_.Find(1), geometry_.textWidth, pixels);
  }

  // Clicks a point of the client (pixels from its top-left corner).
  void ClickClient(int x, int y) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(client_));
    // Window rectangles count y upwards from the bottom, the mouse counts it downwards from the
    // top. On a surface 600 high with the client's top edge at 500, a y of 10 in the client is 600
    // - 500 + 10 = 110.
    pm_.click(r.x0 + x, pm_.surface().height() - r.y1 + y);
  }
  // The first pixel of a line's text on the client, at its middle height.
  int LineY(int line) const { return geometry_.textTop + line * geometry_.lineHeight + geometry_.lineHeight / 2; }

  // Members are destroyed in reverse order, so the viewer goes before the library and the headless
  // screen it was opened on. Keep this order.
  testing_pm::HeadlessPixelPm pm_;
  help::Library library_;
  std::unique_ptr<help::Viewer> viewer_;
  HWND client_ = 0;
  HelpGeometry geometry_;
  help::PanelLayout layout_;
};

TEST_F(HelpPixels, PanelWithASelectedLinkAsItsGoldenImage) {
  Open(kMarkup);
  // Moves the selection, so that the image also covers the highlight.
  pm_.key(Key::Tab);
  ExpectMatchesGolden(pm_.window(viewer_->frame()), "help-window");
}

// Each click at a place of the panel: the panel it shows afterwards.
TEST_F(HelpPixels, ClicksFollowTheLinkUnderThePixel) {
  Open(kMarkup);
  ASSERT_EQ(layout_.links.size(), 2u);
  const help::LinkPlace first = layout_.links[0], second = layout_.links[1];
  int x1 = 0;  // just after the link's last word
  for (const help::Segment& s : layout_.lines[first.line].segments) {
    // The last segment of link 0 on the line wins, which makes x1 the first pixel after the link,
    // itself no longer part of it.
    if (s.link == 0) x1 = geometry_.margin + s.col + s.width;
  }
  const int x0 = geometry_.margin + first.col;
  const struct {
    const char* where;
    int x, y;
    int panel;
  } cases[] = {
      {"the link's first pixel", x0, LineY(first.line), 2},
      {"its last pixel", x1 - 1, LineY(first.line), 2},
      {"just before it", x0 - 1, LineY(first.line), 1},
      {"just after it", x1, LineY(first.line), 1},
      {"the top row of its line", x0, geometry_.textTop + first.line * geometry_.lineHeight, 2},
      {"the line above", x0, LineY(first.line) - geometry_.lineHeight, 1},
      {"the second link", geometry_.margin + second.col, LineY(second.line), 3},
      {"the margin above the text", x0, 0, 1},
  };
  for (const auto& c : cases) {
    // Goes back to panel 1 each time, since the case before may have followed a link away from it.
    ASSERT_TRUE(viewer_->Show(1));
    pm_.pump();
    ClickClient(c.x, c.y);
    EXPECT_EQ(viewer_->CurrentPanel(), c.panel) << c.where;
  }
}

TEST_F(HelpPixels, TheLinkWrappedOntoTheNextLineIsOneLink) {
  Open(kMarkup);
  const help::LinkPlace second = layout_.links[1];
  int wrappedLine = -1, wrappedCol = 0;
  // Looks below the line where the link begins and stops at the first line that carries more of
  // it. Both parts have the link number 1, counted from 0.
  for (int line = second.line + 1; line < int(layout_.lines.size()) && wrappedLine < 0; ++line) {
    for (const help::Segment& s : layout_.lines[line].segments) {
      if (s.link == 1) wrappedLine = line, wrappedCol = s.col;
    }
  }
  // Fails here, with the reason, if a change of font or text leaves the link on one line, instead
  // of clicking at a line of -1.
  ASSERT_GE(wrappedLine, 0) << "the markup wraps the second link at this width";
  ClickClient(geometry_.margin + wrappedCol + 2, LineY(wrappedLine));
  EXPECT_EQ(viewer_->CurrentPanel(), 3);
}

TEST_F(HelpPixels, BottomButtonsGoBackShowTheIndexAndClose) {
  Open(kMarkup);
  // Finds the button by asking the look along the row from the left, so the test knows no button
  // positions. The click goes three pixels in from the first hit; false means that the button is
  // not there.
  auto press = [&](int button) {
    for (int x = 0; x < geometry_.textWidth; ++x) {
      if (Look().helpButtonAt(geometry_, x, geometry_.barTop + 10) == button) {
        ClickClient(x + 3, geometry_.barTop + 10);
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(press(pm::look::kHelpIndex));
  EXPECT_EQ(viewer_->CurrentPanel(), 9);
  // Back returns from the index to the panel shown before it.
  ASSERT_TRUE(press(pm::look::kHelpBack));
  EXPECT_EQ(viewer_->CurrentPanel(), 1);
  ASSERT_TRUE(press(pm::look::kHelpClose));
  EXPECT_FALSE(viewer_->IsOpen());
}

// Each step on the scroll bar of a long panel: the first line in view afterwards.
TEST_F(HelpPixels, ScrollBarArrowsTroughAndThumb) {
  Open(LongPanel());
  // The largest first line: with it the last line of the panel is at the bottom of the window. For
  // 50 lines and 20 rows it is 30.
  const int lines = int(layout_.lines.size()), rows = geometry_.rows, last = lines - rows;
  const pm::look::Box& bar = geometry_.scroll;
  const int x = bar.x + bar.cx / 2;
  const pm::Rect r = pm::ScreenRect(*pm::Find(client_));
  // Takes heights on the client and moves in two steps, so that the thumb is followed through an
  // intermediate position and not just at the release.
  auto drag = [&](int from, int to) {
    const int screenX = r.x0 + x, top = pm_.surface().height() - r.y1;
    pm_.press(screenX, top + from);
    pm_.moveTo(screenX, top + (from + to) / 2);
    pm_.moveTo(screenX, top + to);
    pm_.release(screenX, top + to);
  };
  // Worked out anew at each use, because the thumb moves with the first line in view.
  auto thumb = [&] {
    const pm::look::ScrollRange range{size_t(lines), size_t(rows), size_t(viewer_->TopLine())};
    return Look().scrollBarParts(bar, range).thumb;
  };
  // The arrows are squares as wide as the bar at its two ends, so their middles lie half a width
  // in from each end.
  const int downArrow = bar.y + bar.cy - bar.cx / 2, upArrow = bar.y + bar.cx / 2;
  struct Step {
    const char* what;
    std::function<void()> act;
    int top;
  };
  const Step steps[] = {
      {"the down arrow", [&] { ClickClient(x, downArrow); }, 1},
      {"the down arrow again", [&] { ClickClient(x, downArrow); }, 2},
      {"the up arrow", [&] { ClickClient(x, upArrow); }, 1},
      {"the trough below the thumb", [&] { ClickClient(x, thumb().y + thumb().cy + 2); }, 1 + rows},
      {"the trough above the thumb", [&] { ClickClient(x, thumb().y - 2); }, 1},
      {"the thumb dragged to the bottom", [&] { drag(thumb().y + 1, bar.y + bar.cy); }, last},
      {"the thumb dragged back to the top", [&] { drag(thumb().y + 1, 0); }, 0},
      {"the up arrow at the top", [&] { ClickClient(x, upArrow); }, 0},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(viewer_->TopLine(), step.top) << step.what;
  }
  EXPECT_EQ(pm::S().capture, 0u) << "the drag lets the mouse go";
  // Clicks and drags on the bar must not be taken for clicks on the text beside it.
  EXPECT_EQ(viewer_->CurrentPanel(), 1);
}

// The last line's link comes into view by End and by the wheel, and the click there follows
// it; before, the same place shows another line.
TEST_F(HelpPixels, KeysAndWheelScrollByLines) {
  Open(LongPanel());
  const int last = int(layout_.lines.size()) - 1;
  // Without more lines than rows there would be nothing to scroll and the test would prove
  // nothing.
  ASSERT_GT(last, geometry_.rows);
  // The bottom row of the window. LineY counts rows from the top of the window, so the same click
  // meets a different line once the panel has scrolled.
  const int shownAtEnd = geometry_.rows - 1;
  ClickClient(geometry_.margin + 1, LineY(shownAtEnd));
  EXPECT_EQ(viewer_->CurrentPanel(), 1) << "not scrolled yet";
  pm_.key(Key::End);
  ClickClient(geometry_.margin + 1, LineY(shownAtEnd));
  EXPECT_EQ(viewer_->CurrentPanel(), 2);

  // Following the link has left panel 1; showing it again starts the wheel part from its top.
  ASSERT_TRUE(viewer_->Show(1));
  pm_.pump();
  // A turn of the wheel moves three lines, so this is the distance divided by 3 and rounded up.
  // For 22 lines it is 24 / 3 = 8 turns; the two lines too many must not carry the text beyond its
  // end, or the click would miss the link.
  const int turns = (last - shownAtEnd + 2) / 3;
  const pm::Rect r = pm::ScreenRect(*pm::Find(client_));
  for (int i = 0; i < turns; ++i)
    pm_.wheel(r.x0 + 20, pm_.surface().height() - r.y1 + 20, display::MouseButton::WheelDown);
  ClickClient(geometry_.margin + 1, LineY(shownAtEnd));
  EXPECT_EQ(viewer_->CurrentPanel(), 2);
}

}  // namespace

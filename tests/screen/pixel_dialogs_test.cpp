// Every dialog of the resource set laid out in pixels on the headless pixel display: each
// control inside the client area (below the title bar, inside the dialog border), no two
// controls on the same pixels unless their units overlap, and every text whole inside its
// control in the system font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/dlgunits.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "platform/pmwin.h"
#include "resources/resources.h"
#include "support/pixelheadless.h"

namespace {

MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

struct Box {
  int x0, y0, x1, y1;  // half-open, y up
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Box UnitsOf(const DLGCONTROL& c) { return {c.x, c.y, c.x + c.cx, c.y + c.cy}; }
Box PixelsOf(const pm::CellRect& r) { return {r.x, r.y, r.x + r.cx, r.y + r.cy}; }

std::vector<const DLGTEMPLATE*> Templates() {
  std::vector<const DLGTEMPLATE*> all;
  for (USHORT i = 0; i < kestoResources.cResources; ++i) {
    const RESOURCE& r = kestoResources.pResources[i];
    if (r.type == RT_DIALOG) all.push_back(static_cast<const DLGTEMPLATE*>(r.pData));
  }
  return all;
}

bool Is(const DLGCONTROL& c, const char* cls) { return c.pszClass && std::strcmp(c.pszClass, cls) == 0; }

// The pixels beside its text that a control needs: bevel and outline of a push button, the
// mark of a check box or radio button, the insets of a group box's title.
int Beside(const DLGCONTROL& c) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  if (Is(c, WC_BUTTON)) {
    const ULONG kind = c.flStyle & 0x0F;
    if (kind == BS_PUSHBUTTON) return 2 * (2 + m.defaultButtonOutline);
    return m.charHeight + m.charWidth;
  }
  if (Is(c, WC_STATIC) && (c.flStyle & 0xFF) == SS_GROUPBOX) return 2 * m.charWidth;
  return 0;
}

bool HasText(const DLGCONTROL& c) {
  if (!c.pszText || Is(c, WC_ENTRYFIELD)) return false;
  return !(Is(c, WC_STATIC) && (c.flStyle & 0xFF) == SS_ICON);
}

class PixelDialogs : public ::testing::Test {
 protected:
  void SetUp() override { WinBindResources(&kestoResources); }
  testing_pm::HeadlessPixelPm pm_;
};

TEST_F(PixelDialogs, EveryTemplateStandsInsideItsClientAreaApartAndWithItsTextsWhole) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  ASSERT_TRUE(m.pixels);
  const std::vector<const DLGTEMPLATE*> templates = Templates();
  ASSERT_EQ(templates.size(), 16u);
  for (const DLGTEMPLATE* t : templates) {
    SCOPED_TRACE(t->pszTitle);
    const pm::DialogLayout layout = pm::PixelLayout(*t, m);
    const int b = m.dialogBorder;
    EXPECT_EQ(layout.cx, t->cx * m.charWidth / 4 + 2 * b);
    EXPECT_EQ(layout.cy, t->cy * m.charHeight / 8 + 2 * b + m.titleBarHeight);
    const Box client{b, b, layout.cx - b, layout.cy - b - m.titleBarHeight};
    for (USHORT i = 0; i < t->cControls; ++i) {
      const DLGCONTROL& c = t->pControls[i];
      SCOPED_TRACE(c.pszText ? c.pszText : "(no text)");
      const Box r = PixelsOf(layout.controls[i]);
      EXPECT_TRUE(r.inside(client)) << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1;
      if (HasText(c)) {
        EXPECT_LE(pm::TextPixels(c.pszText, true) + Beside(c), r.x1 - r.x0);
        EXPECT_LE(m.charHeight, r.y1 - r.y0);
      }
      for (USHORT j = i + 1; j < t->cControls; ++j) {
        if (UnitsOf(c).overlaps(UnitsOf(t->pControls[j]))) continue;
        EXPECT_FALSE(r.overlaps(PixelsOf(layout.controls[j]))) << "and " << t->pControls[j].pszText;
      }
    }
  }
}

// The dialog that WinLoadDlg makes is the layout: frame size and every control's place.
TEST_F(PixelDialogs, LoadedDialogsTakeThePixelLayout) {
  for (const DLGTEMPLATE* t : Templates()) {
    SCOPED_TRACE(t->pszTitle);
    const pm::DialogLayout layout = pm::look::Current().layoutDialog(*t);
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, t->id, nullptr);
    ASSERT_NE(dlg, 0u);
    SWP swp{};
    WinQueryWindowPos(dlg, &swp);
    EXPECT_EQ(swp.cx, layout.cx);
    EXPECT_EQ(swp.cy, layout.cy);
    const std::vector<HWND> children = pm::Find(dlg)->children;
    ASSERT_EQ(children.size(), t->cControls);
    for (size_t i = 0; i < children.size(); ++i) {
      WinQueryWindowPos(children[i], &swp);
      EXPECT_EQ((pm::CellRect{swp.x, swp.y, swp.cx, swp.cy}), layout.controls[i]) << i;
    }
    WinDestroyWindow(dlg);
  }
}

TEST_F(PixelDialogs, DialogPointsMapByTheSystemFont) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  POINTL points[2] = {{2, 193}, {280, 190}};
  ASSERT_TRUE(WinMapDlgPoints(HWND_DESKTOP, points, 2, TRUE));
  EXPECT_EQ(points[0].x, 2 * m.charWidth / 4);
  EXPECT_EQ(points[0].y, 193 * m.charHeight / 8);
  EXPECT_EQ(points[1].x, 280 * m.charWidth / 4);
  EXPECT_EQ(points[1].y, 190 * m.charHeight / 8);
  POINTL back[1] = {{8 * m.charWidth, 2 * m.charHeight}};
  ASSERT_TRUE(WinMapDlgPoints(HWND_DESKTOP, back, 1, FALSE));
  EXPECT_EQ(back[0].x, 32);
  EXPECT_EQ(back[0].y, 16);
}

}  // namespace

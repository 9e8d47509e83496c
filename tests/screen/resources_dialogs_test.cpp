// Every dialog of the resource set on the headless screen: each control inside the dialog,
// no two controls on the same cells (a group box holds its items inside its border), and
// every text shown whole on its control's row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"
#include "resources/resources.h"
#include "support/headless.h"

namespace {

MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// A window that covers the screen with '#', so that any cell a dialog leaves unpainted shows.
MRESULT BackdropProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  RECTL all{};
  WinQueryWindowRect(hwnd, &all);
  const std::string row(all.xRight, '#');
  for (LONG y = 0; y < all.yTop; ++y) {
    RECTL line{0, y, all.xRight, y + 1};
    WinDrawText(hps, SHORT(row.size()), row.c_str(), &line, CLR_BLACK, CLR_PALEGRAY, 0);
  }
  WinEndPaint(hps);
  return 0;
}

struct Cells {
  int x0, y0, x1, y1;  // half-open, y up from the bottom of the dialog
  bool overlaps(const Cells& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Cells& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Cells CellsOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return {swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

std::string WithoutMnemonic(std::string text) {
  std::string out;
  for (char ch : text) {
    if (ch != '~') out += ch;
  }
  return out;
}

class ResourceDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    WinBindResources(&kestoResources);
    WinRegisterClass(hab_, "ScreenTestBackdrop", BackdropProc, 0, 0);
    WinCreateWindow(HWND_DESKTOP, "ScreenTestBackdrop", "", WS_VISIBLE, 0, 0, 80, 25, 0,
                    HWND_TOP, 0, nullptr, nullptr);
  }
  void Pump() {
    QMSG qmsg;
    for (int round = 0; round < 1000 && WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE); ++round) {
      WinDispatchMsg(hab_, &qmsg);
    }
    pm::UpdateScreen();
  }

  testing_pm::HeadlessPm pm_;
  display::HeadlessBackend* screen_ = &pm_.backend();
  HAB hab_ = pm_.hab();
};

std::vector<USHORT> DialogIds() {
  std::vector<USHORT> ids;
  for (USHORT i = 0; i < kestoResources.cResources; ++i) {
    if (kestoResources.pResources[i].type == RT_DIALOG) ids.push_back(kestoResources.pResources[i].id);
  }
  return ids;
}

struct Item {
  Cells cells;
  bool groupBox;
  std::string text;
};

// One dialog of the resource set shown at the top left of the screen, with its controls in
// template order (the order its children come in).
struct Shown {
  HWND dlg = 0;
  Cells frame{};
  std::vector<Item> items;
};

class EachDialog : public ResourceDialogs {
 protected:
  template <typename Check>
  void ForEachDialog(Check check) {
    const std::vector<USHORT> ids = DialogIds();
    ASSERT_EQ(ids.size(), 16u);
    for (USHORT id : ids) {
      SCOPED_TRACE("dialog " + std::to_string(id));
      Shown shown;
      shown.dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, id, nullptr);
      ASSERT_NE(shown.dlg, 0u);
      WinSetWindowPos(shown.dlg, HWND_TOP, 0, 0, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
      Pump();
      shown.frame = CellsOf(shown.dlg);
      auto* tmpl = static_cast<const DLGTEMPLATE*>(WinLoadResource(0, RT_DIALOG, id, nullptr));
      ASSERT_NE(tmpl, nullptr);
      HWND c = WinQueryWindow(shown.dlg, QW_TOP, FALSE);
      for (USHORT k = 0; k < tmpl->cControls; ++k, c = WinQueryWindow(c, QW_NEXT, FALSE)) {
        ASSERT_NE(c, 0u);
        const DLGCONTROL& item = tmpl->pControls[k];
        EXPECT_EQ(WinQueryWindowUShort(c, QWS_ID), item.id);
        bool groupBox =
            std::strcmp(item.pszClass, WC_STATIC) == 0 && (item.flStyle & 0xF) == SS_GROUPBOX;
        shown.items.push_back({CellsOf(c), groupBox, item.pszText});
      }
      EXPECT_EQ(c, 0u);
      check(shown);
      WinDestroyWindow(shown.dlg);
      Pump();
    }
  }
};

// Each control inside the border (the title stands in the top border line), and no two on
// the same cells, but for a group box, which holds its items inside its border lines.
TEST_F(EachDialog, ControlsInsideAndApart) {
  ForEachDialog([](const Shown& shown) {
    ASSERT_LE(shown.frame.x1, 80);
    ASSERT_LE(shown.frame.y1, 25);
    const Cells interior{1, 1, shown.frame.x1 - shown.frame.x0 - 1,
                         shown.frame.y1 - shown.frame.y0 - 1};
    const std::vector<Item>& items = shown.items;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& a = items[i];
      SCOPED_TRACE("control '" + a.text + "'");
      EXPECT_TRUE(a.cells.inside(interior));
      EXPECT_GT(a.cells.x1, a.cells.x0);
      EXPECT_GT(a.cells.y1, a.cells.y0);
      for (size_t j = i + 1; j < items.size(); ++j) {
        const Item& b = items[j];
        if (a.groupBox != b.groupBox) {
          const Item& box = a.groupBox ? a : b;
          const Item& inner = a.groupBox ? b : a;
          const Cells boxInside{box.cells.x0 + 1, box.cells.y0 + 1, box.cells.x1 - 1,
                                box.cells.y1 - 1};
          EXPECT_TRUE(!inner.cells.overlaps(box.cells) || inner.cells.inside(boxInside))
              << "'" << inner.text << "' on the border of '" << box.text << "'";
        } else {
          EXPECT_FALSE(a.cells.overlaps(b.cells)) << "'" << a.text << "' and '" << b.text << "'";
        }
      }
    }
  });
}

// Every text stands whole on its control's top row (blank texts and the icon aside).
TEST_F(EachDialog, TextsShownWhole) {
  ForEachDialog([this](const Shown& shown) {
    for (const Item& item : shown.items) {
      std::string text = WithoutMnemonic(item.text);
      if (text.find_first_not_of(' ') == std::string::npos || text == "#1") continue;
      int row = 25 - (shown.frame.y0 + item.cells.y1);
      std::string line = screen_->line(row);
      EXPECT_NE(line.find(text), std::string::npos) << "row " << row << ": " << line;
    }
  });
}

// Nothing of what lies below shows through a dialog.
TEST_F(EachDialog, NothingShowsThrough) {
  ForEachDialog([this](const Shown& shown) {
    int leaks = 0;
    std::string firstLeak;
    for (int row = 25 - shown.frame.y1; row < 25 - shown.frame.y0; ++row) {
      std::string line = screen_->line(row);
      int col = 0;
      for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        if (col >= shown.frame.x0 && col < shown.frame.x1 && line[i] == '#') {
          if (leaks++ == 0) firstLeak = line;
        }
        ++col;
      }
    }
    EXPECT_EQ(leaks, 0) << firstLeak;
  });
}

}  // namespace

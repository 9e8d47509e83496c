// The dialog helpers: drive check and directory selection with their messages, trimming, the
// main menu while a tool is open, centring.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/kesto.h"
#include "app_fixture.h"
#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"

namespace app_test {
namespace {

std::string CurrentDir(USHORT drive) {
  BYTE dir[100];
  USHORT cb = sizeof dir;
  if (DosQCurDir(drive, dir, &cb) != NO_ERROR) return "?";
  return reinterpret_cast<char*>(dir);
}

using Helpers = AppTest;

TEST_F(Helpers, CheckDriveAnswersAndReports) {
  Start();
  Restore();
  box.mkdir("c/SUB");
  HWND owner = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
  struct Case {
    USHORT drive;
    const char* path;
    USHORT report;
    USHORT result;
    const char* message;  // null: no message box
  };
  const Case cases[] = {
      {3, nullptr, 0, 1, nullptr},
      {3, nullptr, 1, 1, nullptr},
      {3, "C:\\SUB", 1, 1, nullptr},
      {1, nullptr, 0, 0, nullptr},  // A: is not mapped
      {1, nullptr, 1, 0, "Drive A: is not responding"},
      {5, "E:\\", 1, 0, "Drive E: is not responding"},
      {27, nullptr, 1, 0, "Drive [: is not responding"},  // no probe past Z:
      {27, nullptr, 0, 0, nullptr},
      // A typed "1:" gives a number below zero; the message names the digit.
      {static_cast<USHORT>('1' - 64), "1:\\", 1, 0, "Drive 1: is not responding"},
      {3, "C:\\NOPE", 1, 0, "Unable to select 'C:\\NOPE'"},
      // The directory's message is shown whatever the report flag says.
      {3, "C:\\NOPE", 0, 0, "Unable to select 'C:\\NOPE'"},
      {3, "C:\\SUB\\..\\NOPE\\DEEPER", 1, 0, "Unable to select 'C:\\SUB\\..\\NOPE\\DEEPER'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drive) + " " + (c.path ? c.path : "(none)"));
    DosChDir("C:\\", 0);
    ModalWatch watch(pm.backend(), "Kesto Error", PressKey(display::Key::Enter));
    USHORT result = CheckDrive(owner, c.drive, c.path, c.report);
    const bool shown = watch.finish();
    pm.pump();
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown, c.message != nullptr) << watch.screenText();
    if (c.message && shown) {
      EXPECT_NE(watch.screenText().find(c.message), std::string::npos) << watch.screenText();
    }
  }
  // The one path that exists was made current.
  EXPECT_EQ(CheckDrive(owner, 3, "C:\\SUB", 1), 1);
  EXPECT_EQ(CurrentDir(3), "SUB");
}

TEST_F(Helpers, SelectDirectoryChangesTheDirectoryOfTheDriveItNames) {
  Start();
  box.mkdir("d/DATA");
  HWND owner = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
  EXPECT_EQ(SelectDirectory(owner, "D:\\DATA"), 1);
  EXPECT_EQ(CurrentDir(4), "DATA");
  ModalWatch watch(pm.backend(), "Kesto Error", PressKey(display::Key::Enter));
  EXPECT_EQ(SelectDirectory(owner, "D:\\GONE"), 0);
  ASSERT_TRUE(watch.finish());
  EXPECT_NE(watch.screenText().find("Unable to select 'D:\\GONE'"), std::string::npos);
  EXPECT_EQ(CurrentDir(4), "DATA");
}

TEST(TrimBlanks, RemovesBlanksAtBothEndsOnly) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  const Case cases[] = {
      {"  *.TXT  ", "*.TXT"},
      {"*.TXT", "*.TXT"},
      {"", ""},
      {"    ", ""},
      {" a b ", "a b"},
      {"\t*.C\t", "\t*.C\t"},  // only blanks go; tabs stay
      {" \t x", "\t x"},
  };
  for (const Case& c : cases) {
    char text[81];
    std::strcpy(text, c.text);
    TrimBlanks(text);
    EXPECT_STREQ(text, c.trimmed) << '"' << c.text << '"';
  }
  char full[81];
  std::memset(full, 'x', 80);
  full[0] = full[79] = ' ';
  full[80] = '\0';
  TrimBlanks(full);
  EXPECT_EQ(std::string(full), std::string(78, 'x'));
}

TEST(FormatCount, WritesWhatPercent8dWrites) {
  for (int count : {0, 5, -5, 42, 9999999, 12345678, -1234567, -12345678, 123456789, INT_MAX, INT_MIN}) {
    char expected[16], text[16];
    snprintf(expected, sizeof expected, "%8d", count);
    FormatCount(text, count);
    EXPECT_STREQ(text, expected) << count;
  }
}

TEST_F(Helpers, AToolDisablesTheMenusUntilItCloses) {
  Start();
  Restore();
  auto disabled = [](USHORT id) {
    return SHORT1FROMMR(WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                                   MPFROMSHORT(MIA_DISABLED))) == MIA_DISABLED;
  };
  HWND tool = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
  hwndActiveTool = tool;
  pm.pump();
  for (USHORT id : {IDM_FILE, IDM_DISK, IDM_HELP}) EXPECT_TRUE(disabled(id)) << id;
  // Nothing of the menu bar opens now, from the keyboard or by its command.
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.alt('f');
  EXPECT_EQ(pm.screenText().find("Text Search..."), std::string::npos) << pm.screenText();
  pm.key(display::Key::Esc);

  WinSendDlgItemMsg(tool, IDC_EXIT, BM_CLICK, MPVOID, MPVOID);
  pm.pump();
  for (USHORT id : {IDM_FILE, IDM_DISK, IDM_HELP}) EXPECT_FALSE(disabled(id)) << id;
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.alt('f');
  EXPECT_NE(pm.screenText().find("Text Search..."), std::string::npos) << pm.screenText();
}

TEST_F(Helpers, CenterDialogCentresALargerDialogOverTheClientArea) {
  Start();
  Restore();
  // Room on the screen for the overhang: a window is never placed off the screen.
  pm.backend().setSize(100, 30);
  pm.pump();
  WinSetWindowPos(hwndFrame, 0, 10, 3, 0, 0, SWP_MOVE);
  HWND dlg = WinLoadDlg(HWND_DESKTOP, hwndClient, WinDefDlgProc, 0, IDD_WIDE, nullptr);
  ASSERT_NE(dlg, 0u);
  SWP frame, client, before;
  WinQueryWindowPos(hwndFrame, &frame);
  WinQueryWindowPos(hwndClient, &client);
  WinQueryWindowPos(dlg, &before);
  ASSERT_GT(before.cx, client.cx);
  ASSERT_GT(before.cy, client.cy);
  WinShowWindow(dlg, FALSE);

  CenterDialog(hwndFrame, hwndClient, dlg);
  SWP after;
  WinQueryWindowPos(dlg, &after);
  EXPECT_EQ(after.cx, before.cx);
  EXPECT_EQ(after.cy, before.cy);
  // It overhangs the client area by the same on both sides, give or take the odd cell; the
  // half of an odd negative difference is taken toward zero.
  const int left = frame.x + client.x - after.x;
  const int right = after.x + after.cx - (frame.x + client.x + client.cx);
  const int below = frame.y + client.y - after.y;
  const int above = after.y + after.cy - (frame.y + client.y + client.cy);
  EXPECT_EQ(left, (before.cx - client.cx) / 2);
  EXPECT_EQ(below, (before.cy - client.cy) / 2);
  EXPECT_LE(right - left, 1);
  EXPECT_GE(right - left, 0);
  EXPECT_LE(above - below, 1);
  EXPECT_GE(above - below, 0);
  EXPECT_TRUE(WinIsWindowVisible(dlg));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), dlg);
}

}  // namespace
}  // namespace app_test

// The help instance on the headless window system: each help message shows its panel, F1 and
// help buttons go through the tables, the help window's keys, and a missing library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/helpmgr.h"
#include "platform/pm/helphook.h"
#include "platform/pm/system.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "support/gestures.h"
#include "support/headless.h"
#include "support/sandbox.h"

namespace {

using display::Key;
using display::KeyEvent;

// Runs a help instance against a headless screen: the tests send it messages, keys, clicks and
// help requests, then search the screen's text for a line of the expected panel. SetUp makes the
// main frame, and CreateHelp ties an instance to it, which has to happen before any help is asked
// for. Press and Click inject input and run the message queue, and Shows runs it again before it
// reads the screen. TearDown destroys the instance before the frame. The library's path is built
// from that of this source file.
std::string LibraryPath() {
  return (std::filesystem::path(__FILE__).parent_path() / "../../../resources/kesto.hlp").string();
}

// Answers the question for keys help with panel 143, which the keys tests rely on, and leaves the
// rest to the default procedure.
MRESULT MainProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == HM_QUERY_KEYS_HELP) return MRFROMSHORT(143);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Adds nothing of its own, so that what the dialog tests see of help comes from the default dialog
// procedure.
MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the window is created, because FCF_MENU takes the menu with id 1 from the bound
    // resources.
    WinBindResources(&kestoResources);
    WinRegisterClass(hab_, "HelpTestMain", MainProc, CS_SIZEREDRAW, 0);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "HelpTestMain", "Main", 0, 0, 1,
                                &client_);
    ASSERT_NE(frame_, 0u);
    // The id under which the tests name this frame when they call pm::RequestHelp.
    WinSetWindowUShort(frame_, QWS_ID, 1);
    WinSetWindowPos(frame_, HWND_TOP, 2, 2, 60, 20, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
  }

  void TearDown() override {
    // help_ is 0 when creation failed or when a test has already destroyed the instance.
    if (help_) WinDestroyHelpInstance(help_);
    WinDestroyWindow(frame_);
  }

  HWND CreateHelp(const std::string& library) {
    // init_ gets a pointer to the name, not a copy. The member keeps the characters alive after a
    // temporary argument is gone.
    library_ = library;
    init_ = HELPINIT{};
    init_.cb = sizeof(HELPINIT);
    // A high word of 0xFFFF marks the value as a resource id instead of a pointer: the help table
    // is resource 1.
    init_.phtHelpTable = reinterpret_cast<PHELPTABLE>(uintptr_t(MAKEULONG(1, 0xFFFF)));
    init_.pszHelpWindowTitle = title_;
    init_.pszHelpLibraryName = library_.data();
    help_ = WinCreateHelpInstance(hab_, &init_);
    // Without the association, requests from the frame and the windows it owns would not find the
    // instance. A failed creation leaves help_ 0, and there is nothing to tie.
    if (help_) WinAssociateHelpInstance(help_, frame_);
    return help_;
  }

  void Pump() {
    QMSG qmsg;
    // The limit of 1000 messages keeps windows that go on posting to each other from hanging the
    // test.
    for (int round = 0; round < 1000 && WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE); ++round) {
      WinDispatchMsg(hab_, &qmsg);
    }
    pm::UpdateScreen();
  }

  void Press(Key key, bool alt = false, char32_t ch = 0, bool shift = false) {
    KeyEvent event;
    event.key = key;
    event.ch = ch;
    event.alt = alt;
    event.shift = shift;
    screen_->injectKey(event);
    Pump();
  }

  std::string Screen() {
    Pump();
    std::string all;
    for (const std::string& line : screen_->screenLines()) all += line + "\n";
    return all;
  }
  bool Shows(const std::string& text) { return Screen().find(text) != std::string::npos; }

  // Clicks the first cell of the text where the screen shows it (or turns the wheel there).
  bool Click(const std::string& text, display::MouseButton button = display::MouseButton::Left) {
    Pump();
    std::vector<std::string> lines = screen_->screenLines();
    for (int y = 0; y < int(lines.size()); ++y) {
      size_t at = lines[y].find(text);
      if (at == std::string::npos) continue;
      int x = 0;
      for (size_t i = 0; i < at; ++i) x += (static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80;
      if (button == display::MouseButton::Left)
        testing_pm::InjectClick(*screen_, x, y);
      else
        testing_pm::InjectWheel(*screen_, x, y, button);
      Pump();
      return true;
    }
    return false;
  }

  testing_pm::HeadlessPm pm_;
  display::HeadlessBackend* screen_ = &pm_.backend();
  HAB hab_ = pm_.hab();
  HWND frame_ = 0, client_ = 0, help_ = 0;
  HELPINIT init_{};
  std::string library_;
  char title_[32] = "Help for Kesto";
};

struct MessageCase {
  USHORT msg;
  const char* line;  // a line of the panel the message shows
};

TEST_F(HelpWindow, EachHelpMessageShowsItsPanel) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  for (MessageCase c : {MessageCase{HM_DISPLAY_HELP, "The help window shows one topic at a time."},
                        MessageCase{HM_EXT_HELP, "Kesto is a file and disk utility for the"},
                        MessageCase{HM_KEYS_HELP, "Kesto is used with the keyboard or the mouse."},
                        MessageCase{HM_HELP_INDEX, "Help topics:"}}) {
    SCOPED_TRACE(c.line);
    // Each round starts with the main frame active, whatever the round before left behind.
    WinSetActiveWindow(HWND_DESKTOP, frame_);
    WinSendMsg(help_, c.msg, MPVOID, MPVOID);
    EXPECT_TRUE(Shows("Help for Kesto"));
    EXPECT_TRUE(Shows(c.line)) << Screen();
    // Closes the help window, so the next message can't pass on a panel that is still showing.
    Press(Key::Esc);
    EXPECT_FALSE(Shows("Help for Kesto"));
  }
}

TEST_F(HelpWindow, KeysHelpAsksTheActiveWindow) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(client_, HM_QUERY_KEYS_HELP, MPVOID, MPVOID)), 143);
  // The message carries no panel number. It has to come from the answer of the active window,
  // checked just above to be 143.
  WinSendMsg(help_, HM_KEYS_HELP, MPVOID, MPVOID);
  EXPECT_TRUE(Shows("Enter            press the default button, drawn < >, from any"));
}

// F1 on a menu item shows its panel; an item without one (Help For Help) the window's help.
TEST_F(HelpWindow, ItemHelpThroughTheSubtable) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  // The three values are the window, its id and the item in it for which help is wanted.
  EXPECT_TRUE(pm::RequestHelp({frame_, 1, IDM_FILESEARCH}));
  EXPECT_TRUE(Shows("File Search lists every file whose name matches"));
  Press(Key::Esc);
  EXPECT_TRUE(pm::RequestHelp({frame_, 1, IDM_HELPFORHELP}));
  EXPECT_TRUE(Shows("Kesto is a file and disk utility for the"));
}

// A tool dialog owned by the main window: its extended help, whatever control has the focus,
// and the same for a preferences dialog owned by the tool.
TEST_F(HelpWindow, DialogsOwnedByTheFrame) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  // Owned by the client, so the search for an instance can go from the dialog through its owner to
  // the frame.
  HWND tool = WinLoadDlg(HWND_DESKTOP, client_, PlainDlgProc, 0, IDD_TEXTSEARCH, nullptr);
  ASSERT_NE(tool, 0u);
  EXPECT_TRUE(pm::RequestHelp({tool, IDD_TEXTSEARCH, IDC_PATTERN}));
  EXPECT_TRUE(Shows("Text Search lists the files that contain a search pattern."));
  Press(Key::Esc);
  HWND prefs = WinLoadDlg(HWND_DESKTOP, tool, PlainDlgProc, 0, IDD_TEXTSEARCHPREFS, nullptr);
  ASSERT_NE(prefs, 0u);
  // 203 has no row of its own: the help of the tool it belongs to.
  EXPECT_TRUE(pm::RequestHelp({prefs, IDD_TEXTSEARCHPREFS, IDC_CASESENSITIVE}));
  EXPECT_TRUE(Shows("Text Search lists the files that contain a search pattern."));
  Press(Key::Esc);
  WinDestroyWindow(prefs);
  // The Help button of a tool dialog shows the tool's help.
  WinSendDlgItemMsg(tool, IDC_HELP, BM_CLICK, MPVOID, MPVOID);
  EXPECT_TRUE(Shows("Text Search lists the files that contain a search pattern."));
  Press(Key::Esc);
  HWND filePrefs = WinLoadDlg(HWND_DESKTOP, tool, PlainDlgProc, 0, IDD_FILESEARCHPREFS, nullptr);
  EXPECT_TRUE(pm::RequestHelp({filePrefs, IDD_FILESEARCHPREFS, 0}));
  // The owner is still the Text Search tool, but the text expected is not the tool's: this dialog
  // doesn't fall back on its owner's help.
  EXPECT_TRUE(Shows("Options... opens the preferences of the tool."));
  Press(Key::Esc);
  WinDestroyWindow(filePrefs);
  WinDestroyWindow(tool);
  // A window that no frame of the instance owns gets no help.
  HWND stray = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, IDD_FILESEARCH, nullptr);
  // Owned by the desktop, the dialog has no path to the frame, and the request is refused.
  EXPECT_FALSE(pm::RequestHelp({stray, IDD_FILESEARCH, 0}));
  WinDestroyWindow(stray);
}

TEST_F(HelpWindow, LinksBackIndexAndClose) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  // HM_RESOURCEID makes the first parameter a panel number. With MPVOID for both parameters the
  // same message shows the help about the help window.
  WinSendMsg(help_, HM_DISPLAY_HELP, MPFROMSHORT(113), MPFROMSHORT(HM_RESOURCEID));
  EXPECT_TRUE(Shows("Delete Files finds the files that match"));
  // The first link of the panel is Confirmation.
  Press(Key::Tab);
  Press(Key::Enter);
  EXPECT_TRUE(Shows("Kesto asks before it deletes the files"));
  Press(Key::Backspace);
  EXPECT_TRUE(Shows("Delete Files finds the files that match"));
  Press(Key::Char, true, U'i');
  EXPECT_TRUE(Shows("Help topics:"));
  // The index counts as a step like a followed link, so Back leads from it to the panel shown
  // before.
  Press(Key::Backspace);
  EXPECT_TRUE(Shows("Delete Files finds the files that match"));
  // Scrolling: the last line of the panel comes into view.
  Press(Key::End);
  EXPECT_TRUE(Shows("Deleted files do not go to a wastebasket"));
  Press(Key::Home);
  EXPECT_TRUE(Shows("Delete Files finds the files that match"));
  // F1 in the help window: how to use help.
  HWND viewer = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
  ASSERT_NE(viewer, frame_);
  EXPECT_TRUE(pm::RequestHelp({viewer, WinQueryWindowUShort(viewer, QWS_ID), 0}));
  EXPECT_TRUE(Shows("The help window shows one topic at a time."));
  Press(Key::Esc);
  EXPECT_FALSE(Shows("Help for Kesto"));
  // Closing the help window has to hand activation back to the window that had it before.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame_);
}

TEST_F(HelpWindow, MouseFollowsLinksAndPressesButtons) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  WinSendMsg(help_, HM_DISPLAY_HELP, MPFROMSHORT(110), MPFROMSHORT(HM_RESOURCEID));
  // The click is asserted, since the checks after it mean nothing if the text was not there to be
  // clicked.
  ASSERT_TRUE(Click("Attributes..."));
  EXPECT_TRUE(Shows("Attributes finds the files that match"));
  ASSERT_TRUE(Click("[Backspace=Back]"));
  EXPECT_TRUE(Shows("The File menu holds the four tools"));
  ASSERT_TRUE(Click("[Alt+I=Index]"));
  EXPECT_TRUE(Shows("Help topics:"));
  ASSERT_TRUE(Click("[Esc=Close]"));
  EXPECT_FALSE(Shows("Help for Kesto"));
  // The wheel scrolls three lines a notch.
  WinSendMsg(help_, HM_DISPLAY_HELP, MPFROMSHORT(113), MPFROMSHORT(HM_RESOURCEID));
  // The first and last line in view: 17 lines fit. One notch moves both numbers by three, from
  // 1-17 to 4-20.
  ASSERT_TRUE(Shows(" 1-17/"));
  ASSERT_TRUE(Click("Nothing is", display::MouseButton::WheelDown));
  EXPECT_TRUE(Shows(" 4-20/"));
}

// Alt+F4 closes the help window, never the program.
TEST_F(HelpWindow, ClosingTheWindowKeepsTheProgram) {
  ASSERT_NE(CreateHelp(LibraryPath()), 0u);
  WinSendMsg(help_, HM_HELP_INDEX, MPVOID, MPVOID);
  ASSERT_TRUE(Shows("Help topics:"));
  Press(Key::F4, true);
  EXPECT_FALSE(Shows("Help for Kesto"));
  QMSG qmsg;
  while (WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE)) EXPECT_NE(qmsg.msg, WM_QUIT);
  EXPECT_TRUE(WinIsWindow(hab_, frame_));
}

// A library without the panels asked for: nothing is shown, nothing breaks.
TEST_F(HelpWindow, PanelsTheLibraryLacks) {
  const Sandbox box;
  const std::string library = box.host("kesto-help-small.hlp");
  { std::ofstream(library) << ":h1 res=112.Only File Search\n:p.Finds files.\n"; }
  ASSERT_NE(CreateHelp(library), 0u);
  std::filesystem::remove(library);
  for (USHORT msg : {HM_DISPLAY_HELP, HM_EXT_HELP, HM_KEYS_HELP, HM_HELP_INDEX}) {
    WinSendMsg(help_, msg, MPVOID, MPVOID);
    EXPECT_FALSE(Shows("Help for Kesto")) << msg;
  }
  EXPECT_FALSE(pm::RequestHelp({frame_, 1, IDM_TEXTSEARCH}));
  EXPECT_TRUE(pm::RequestHelp({frame_, 1, IDM_FILESEARCH}));
  EXPECT_TRUE(Shows("Only File Search"));
}

TEST_F(HelpWindow, AnInstalledTreeKeepsTheLibraryInItsShareDirectory) {
  const Sandbox box;
  const std::filesystem::path root = box.host("kesto-help");
  std::filesystem::create_directories(root / "bin");
  std::filesystem::create_directories(root / "share/kesto");
  std::filesystem::copy_file(LibraryPath(), root / "share/kesto/kesto.hlp");
  EXPECT_NE(CreateHelp((root / "bin/kesto.hlp").string()), 0u);
  EXPECT_EQ(init_.ulReturnCode, 0u);
  WinSendMsg(help_, HM_HELP_INDEX, MPVOID, MPVOID);
  EXPECT_TRUE(Shows("Help topics:"));
}

TEST_F(HelpWindow, AMissingLibraryStillGivesAnInstance) {
  // Without one it could not say, at the first request, where the library was looked for.
  for (std::string library : {std::string("/nonexistent/kesto.hlp"),
                              std::filesystem::temp_directory_path().string()}) {
    SCOPED_TRACE(library);
    EXPECT_NE(CreateHelp(library), 0u);
    EXPECT_EQ(init_.ulReturnCode, HMERR_OPEN_LIB_FILE);
    EXPECT_FALSE(Shows("Help for Kesto"));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(client_, HM_QUERY_KEYS_HELP, MPVOID, MPVOID)), 143);
    // TearDown destroys whatever help_ holds, so it is cleared here to keep the instance from
    // being destroyed twice.
    WinDestroyHelpInstance(help_);
    help_ = 0;
  }
  EXPECT_EQ(CreateHelp(""), 0u);
  EXPECT_EQ(init_.ulReturnCode, HMERR_INVALID_INIT);
}

}  // namespace

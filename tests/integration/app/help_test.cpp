// The Help menu's commands through the main window, with and without a help library.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>

#include "app/kesto.h"
#include "app_fixture.h"
#include "dialogs/globals.h"
#include "platform/helpmgr.h"
#include "resources/kestodlg.h"

namespace app_test {
namespace {

std::string SourceLibrary() {
  return (std::filesystem::path(__FILE__).parent_path() / "../../../resources/kesto.hlp")
      .lexically_normal()
      .string();
}

// The words of a screen in reading order: a text that the message box wrapped reads whole.
std::string Words(const std::string& screen) {
  std::string words;
  for (char c : screen) {
    const bool part = std::isalnum(static_cast<unsigned char>(c)) || std::strchr("./-_", c);
    if (part) {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  return words;
}

class Help : public AppTest {
 protected:
  void Command(USHORT id) {
    WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    pm.pump();
  }
  // The instance the entry makes, but reading the library from the source tree: this test
  // program has no library beside it.
  void UseSourceLibrary() {
    ASSERT_LT(SourceLibrary().size(), 128u);
    std::strcpy(hinitKesto.pszHelpLibraryName, SourceLibrary().c_str());
    hwndHelpInstance = WinCreateHelpInstance(pm.hab(), &hinitKesto);
    ASSERT_NE(hwndHelpInstance, 0u);
    WinAssociateHelpInstance(hwndHelpInstance, hwndFrame);
  }
};

// The entry looks for the library beside this program (<test program>.hlp) and in
// ../share/<test program>/: neither is there.
TEST_F(Help, WithoutALibraryTheFirstRequestSaysWhereItWasLookedFor) {
  Start();
  Restore();
  ASSERT_NE(hwndHelpInstance, 0u);
  EXPECT_EQ(hinitKesto.ulReturnCode, HMERR_OPEN_LIB_FILE);
  const std::string program = std::filesystem::path(hinitKesto.pszHelpLibraryName).stem();
  {
    ModalWatch watch(pm.backend(), "Help is not available", PressKey(display::Key::Enter));
    pm.key(display::Key::F1);
    ASSERT_TRUE(watch.finish());
    const std::string box = watch.screenText();
    EXPECT_NE(box.find("the help library was not found"), std::string::npos) << box;
    EXPECT_NE(box.find(program + ".hlp"), std::string::npos) << box;
    EXPECT_NE(box.find("/share/" + program + "/"), std::string::npos) << box;
  }
  // Said once: later requests, from the menu or F1, do nothing.
  const std::string before = pm.screenText();
  for (int id : {IDM_HELPFORHELP, IDM_EXTENDEDHELP, IDM_KEYSHELP, IDM_HELPINDEX, 0}) {
    ModalWatch watch(pm.backend(), "Help is not available", PressKey(display::Key::Enter));
    if (id) {
      Command(USHORT(id));
    } else {
      pm.key(display::Key::F1);
    }
    EXPECT_FALSE(watch.finish()) << id;
    EXPECT_EQ(pm.screenText(), before) << id;
  }
}

TEST_F(Help, ALibraryThatCannotBeReadIsNamed) {
  Start();
  Restore();
  // A directory where the library should be.
  box.mkdir("kesto.hlp");
  const std::string place = box.host("kesto.hlp");
  ASSERT_LT(place.size(), 128u);
  std::strcpy(hinitKesto.pszHelpLibraryName, place.c_str());
  WinDestroyHelpInstance(hwndHelpInstance);
  hwndHelpInstance = WinCreateHelpInstance(pm.hab(), &hinitKesto);
  WinAssociateHelpInstance(hwndHelpInstance, hwndFrame);
  ModalWatch watch(pm.backend(), "Help is not available", PressKey(display::Key::Enter));
  Command(IDM_HELPINDEX);
  ASSERT_TRUE(watch.finish());
  EXPECT_NE(Words(watch.screenText()).find(place + " could not be read"), std::string::npos)
      << watch.screenText();
}

TEST_F(Help, EachCommandShowsItsPanel) {
  Start();
  Restore();
  UseSourceLibrary();
  struct Case {
    USHORT command;
    const char* text;  // a line of the panel
  };
  const Case cases[] = {
      {IDM_HELPFORHELP, "shows one topic at a time"},
      {IDM_EXTENDEDHELP, "file and disk utility"},
      {IDM_KEYSHELP, "used with the keyboard or the mouse"},
      {IDM_HELPINDEX, "Help topics:"},
  };
  for (const Case& c : cases) {
    Command(c.command);
    const std::string screen = pm.screenText();
    EXPECT_NE(screen.find("Help for Kesto"), std::string::npos) << c.command << "\n" << screen;
    EXPECT_NE(screen.find(c.text), std::string::npos) << c.command << "\n" << screen;
    pm.key(display::Key::Esc);
    EXPECT_EQ(pm.screenText().find("Help for Kesto"), std::string::npos) << c.command;
  }
}

// F1 on the menu bar and in a pull-down: the menu ends, the help window shows, and after Esc
// the main window has the keyboard again.
TEST_F(Help, HelpFromTheMenuGivesTheKeyboardBack) {
  Start();
  Restore();
  UseSourceLibrary();
  const std::vector<std::vector<display::Key>> sequences = {
      {display::Key::F10, display::Key::F1, display::Key::Esc, display::Key::Esc},
      {display::Key::F10, display::Key::Down, display::Key::F1, display::Key::Esc},
  };
  for (const auto& keys : sequences) {
    for (display::Key k : keys) {
      pm.key(k);
      if (k == display::Key::F1) {
        const std::string screen = pm.screenText();
        EXPECT_NE(screen.find("Help for Kesto"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("│ Text Search..."), std::string::npos) << "the pull-down closed\n" << screen;
      }
    }
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), hwndFrame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), hwndClient);
    pm.alt(U'f');
    EXPECT_NE(pm.screenText().find("│ Text Search..."), std::string::npos) << "Alt+F works";
    pm.key(display::Key::Esc);
    pm.key(display::Key::Esc);
    pm.key(display::Key::F1);
    EXPECT_NE(pm.screenText().find("Help for Kesto"), std::string::npos) << "F1 works";
    pm.key(display::Key::Esc);
  }
}

}  // namespace
}  // namespace app_test

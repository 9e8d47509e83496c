// A small resource set for dialog and menu tests: one dialog with a label, an entry field, a
// radio group, a check box and two push buttons, and a frame menu.
#pragma once

#include <functional>
#include <vector>

#include "platform/pm/helphook.h"
#include "platform/pm/metrics.h"
#include "platform/pm/windows.h"
#include "support/headless.h"
#include "unit/pm/recorder.h"
#include "unit/pm/renditions.h"

namespace testing_pm {

enum : USHORT {
  kDialogId = 700,
  kWarningId = 701,
  kIdEntry = 10,
  kIdRadio1 = 21,
  kIdRadio2 = 22,
  kIdRadio3 = 23,
  kIdCheck = 30,
  kIdOk = 1003,
  kIdCancel = 1002,
  kMenuFile = 110,
  kMenuOpen = 111,
  kMenuQuit = 112,
  kMenuHelp = 140,
  kMenuAbout = 141,
};

inline const DLGCONTROL kControls[] = {
    {WC_STATIC, WS_VISIBLE | WS_GROUP | SS_TEXT | DT_RIGHT, 0xFFFF, "~Name:", 4, 60, 40, 8},
    {WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL, kIdEntry, "", 48, 60, 80, 8},
    {WC_STATIC, WS_VISIBLE | WS_GROUP | SS_GROUPBOX, 0xFFFF, "Scope", 4, 20, 80, 36},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, kIdRadio1, "~One", 8, 40, 60, 10},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, kIdRadio2, "~Two", 8, 32, 60, 10},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, kIdRadio3, "Th~ree", 8, 24, 60, 10},
    {WC_BUTTON, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, kIdCheck, "~Hidden", 92, 40, 60, 10},
    {WC_BUTTON, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, kIdOk, "Ok", 40, 4, 38, 13},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, kIdCancel, "~Cancel", 84, 4, 38, 13},
};

inline const DLGTEMPLATE kDialog = {kDialogId, "Test Dialog", WS_VISIBLE | WS_CLIPSIBLINGS | FS_DLGBORDER,
                                    FCF_TITLEBAR, 8, 8, 160, 80, kControls,
                                    static_cast<USHORT>(sizeof kControls / sizeof kControls[0])};

// A warning as the program's have it: a single Ok that is not the default.
inline const DLGCONTROL kWarningControls[] = {
    {WC_BUTTON, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON, kIdOk, "Ok", 60, 4, 38, 13},
    {WC_STATIC, WS_VISIBLE | WS_GROUP | SS_TEXT | DT_CENTER, 0xFFFF, "Unable to go on", 6, 36, 140, 8},
    {WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL, kIdEntry, "NAME", 5, 25, 140, 8},
};
inline const DLGTEMPLATE kWarning = {kWarningId, "Warning", WS_VISIBLE | WS_CLIPSIBLINGS | FS_DLGBORDER,
                                     FCF_TITLEBAR, 8, 8, 150, 49, kWarningControls, 3};

inline const MENUITEMTEMPLATE kFileItems[] = {
    {kMenuOpen, MIS_TEXT, 0, "~Open...", nullptr, 0},
    {-1, MIS_SEPARATOR, MIA_DISABLED, nullptr, nullptr, 0},
    {kMenuQuit, MIS_TEXT, MIA_DISABLED, "~Quit", nullptr, 0},
};
inline const MENUITEMTEMPLATE kHelpItems[] = {{kMenuAbout, MIS_TEXT, 0, "~About...", nullptr, 0}};
inline const MENUITEMTEMPLATE kBarItems[] = {
    {kMenuFile, MIS_TEXT | MIS_SUBMENU, 0, "~File", kFileItems, 3},
    {kMenuHelp, MIS_TEXT | MIS_SUBMENU | MIS_BUTTONSEPARATOR, 0, "~Help", kHelpItems, 1},
};
inline const MENUTEMPLATE kMenu = {kBarItems, 2};

inline const char* const kIconRows[] = {"/##\\", "\\##/"};
inline const ICONTEMPLATE kIcon = {4, 2, kIconRows, CLR_YELLOW, CLR_DARKBLUE};

inline const RESOURCE kResources[] = {
    {RT_DIALOG, kDialogId, &kDialog, sizeof kDialog},
    {RT_DIALOG, kWarningId, &kWarning, sizeof kWarning},
    {RT_MENU, 1, &kMenu, sizeof kMenu},
    {RT_POINTER, 1, &kIcon, sizeof kIcon},
};
inline const RESOURCEMODULE kModule = {kResources, 4};

// What the dialog procedure does and sees.
struct DialogScript {
  MRESULT initResult = MRFROMLONG(FALSE);
  USHORT focusAtInit = 0;  // a control the procedure focuses in WM_INITDLG
  const char* entryTextAtInit = nullptr;  // then the text it gives the entry field
  std::vector<USHORT> commands;
  std::vector<bool> ownerEnabledAtCommand;
  HWND owner = 0;
  PVOID createParams = nullptr;
  bool passCommands = true;  // WM_COMMAND goes on to WinDefDlgProc
};

inline DialogScript& Script() {
  static DialogScript script;
  return script;
}

inline MRESULT TestDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2)});
  switch (msg) {
    case WM_INITDLG:
      Script().createParams = PVOIDFROMMP(mp2);
      if (Script().focusAtInit) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, Script().focusAtInit));
      if (Script().entryTextAtInit) WinSetDlgItemText(hwnd, kIdEntry, Script().entryTextAtInit);
      return Script().initResult;
    case WM_COMMAND:
      Script().commands.push_back(SHORT1FROMMP(mp1));
      if (Script().owner) Script().ownerEnabledAtCommand.push_back(WinIsWindowEnabled(Script().owner));
      if (!Script().passCommands) return 0;
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// In either rendition: Pm is HeadlessPm (cells) or HeadlessPixelPm (pixels); places given in
// character cells are CellsWide / CellsHigh of the rendition's units.
template <class Pm>
class DialogTestIn : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLog();
    Script() = DialogScript{};
    WinBindResources(&kModule);
    WinRegisterClass(0, kRecorderClass, RecorderProc, 0, 0);
  }
  void TearDown() override {
    pm::SetHelpHook(nullptr);
    ResetLog();
  }
  // A main window with menu and icon, restored and active: 70 x 24 cells at (1, 1).
  HWND MakeMainWindow(HWND* client = nullptr) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                  FCF_TASKLIST;
    HWND c = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE | FS_ICON, &flags, kRecorderClass, "Main", 0,
                                          0, 1, &c);
    WinSetWindowPos(frame, HWND_TOP, static_cast<SHORT>(pm::CellsWide(1)), static_cast<SHORT>(pm::CellsHigh(1)),
                    static_cast<SHORT>(pm::CellsWide(70)), static_cast<SHORT>(pm::CellsHigh(24)),
                    SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
    if (client) *client = c;
    pm.pump();
    return frame;
  }
  void Press(display::Key k, bool shift = false) {
    display::KeyEvent e;
    e.key = k;
    e.shift = shift;
    pm.backend().injectKey(e);
  }
  void PressChar(char32_t ch, bool alt = false) {
    display::KeyEvent e;
    e.key = display::Key::Char;
    e.ch = ch;
    e.alt = alt;
    pm.backend().injectKey(e);
  }
  USHORT FocusId() { return WinQueryWindowUShort(WinQueryFocus(HWND_DESKTOP, FALSE), QWS_ID); }
  // Clicks a point of a window, in its own units (y up from its bottom).
  void ClickIn(HWND hwnd, int x, int y, int clicks = 1) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(hwnd));
    pm.click(r.x0 + x, pm::Desktop().cy - 1 - (r.y0 + y), clicks);
  }

  Pm pm;
};

using DialogTest = DialogTestIn<HeadlessPm>;

}  // namespace testing_pm

// Window system services: queues, windows, dialogs, controls, menus, message boxes, pointers,
// painting. Coordinates are character cells, y counting up from the bottom of the parent.
#pragma once

#include <cstdint>

#include "platform/doscalls.h"

typedef ULONG HWND;
typedef ULONG HAB;
typedef ULONG HMQ;
typedef ULONG HPS;
typedef ULONG HPOINTER;
typedef ULONG HMODULE;
typedef HWND* PHWND;
typedef void* MPARAM;
typedef void* MRESULT;
typedef MRESULT (*PFNWP)(HWND, USHORT, MPARAM, MPARAM);
typedef LONG COLOR;

#define NULLHANDLE ((ULONG)0)
#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// Message parameter packing. MPARAM is pointer-sized: texts travel as pointers and 64-bit
// figures fit whole.
#define MPVOID ((MPARAM)0)
#define MPFROMP(p) ((MPARAM)(p))
#define MPFROMHWND(h) ((MPARAM)(uintptr_t)(ULONG)(h))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(lo, hi) ((MPARAM)(uintptr_t)((ULONG)(USHORT)(lo) | ((ULONG)(USHORT)(hi) << 16)))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define MPFROMULONGLONG(l) ((MPARAM)(uintptr_t)(ULONGLONG)(l))
#define PVOIDFROMMP(mp) ((void*)(mp))
#define HWNDFROMMP(mp) ((HWND)(uintptr_t)(mp))
#define SHORT1FROMMP(mp) ((USHORT)(uintptr_t)(mp))
#define SHORT2FROMMP(mp) ((USHORT)((uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))
#define ULONGLONGFROMMP(mp) ((ULONGLONG)(uintptr_t)(mp))
#define MRFROMP(p) ((MRESULT)(p))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define MRFROM2SHORT(lo, hi) ((MRESULT)(uintptr_t)((ULONG)(USHORT)(lo) | ((ULONG)(USHORT)(hi) << 16)))
#define SHORT1FROMMR(mr) ((USHORT)(uintptr_t)(mr))
#define SHORT2FROMMR(mr) ((USHORT)((uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr) ((ULONG)(uintptr_t)(mr))
#define MAKEULONG(lo, hi) ((ULONG)(USHORT)(lo) | ((ULONG)(USHORT)(hi) << 16))
#define MAKELONG(lo, hi) ((LONG)MAKEULONG(lo, hi))

struct POINTL { LONG x, y; };
typedef POINTL* PPOINTL;
struct RECTL { LONG xLeft, yBottom, xRight, yTop; };
typedef RECTL* PRECTL;

struct QMSG {
  HWND hwnd;
  USHORT msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;
  POINTL ptl;
};
typedef QMSG* PQMSG;

struct SWP {
  USHORT fs;
  SHORT cy, cx, y, x;
  HWND hwndInsertBehind;
  HWND hwnd;
};
typedef SWP* PSWP;

// Messages.
enum : USHORT {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_ENABLE = 0x0004,
  WM_SHOW = 0x0005,
  WM_MOVE = 0x0006,
  WM_SIZE = 0x0007,
  WM_ACTIVATE = 0x000D,
  WM_SETFOCUS = 0x000F,
  WM_COMMAND = 0x0020,
  WM_SYSCOMMAND = 0x0021,
  WM_HELP = 0x0022,
  WM_PAINT = 0x0023,
  WM_TIMER = 0x0024,
  WM_CLOSE = 0x0029,
  WM_QUIT = 0x002A,
  WM_CONTROL = 0x0030,
  WM_INITDLG = 0x003B,
  WM_MOUSEMOVE = 0x0070,
  WM_BUTTON1DOWN = 0x0071,
  WM_BUTTON1UP = 0x0072,
  WM_BUTTON1DBLCLK = 0x0073,
  WM_CHAR = 0x007A,
  WM_USER = 0x1000,
};

// WM_COMMAND / WM_HELP: mp1 = command id; mp2 = MPFROM2SHORT(source, mouse flag).
enum : USHORT { CMDSRC_PUSHBUTTON = 1, CMDSRC_MENU = 2, CMDSRC_ACCELERATOR = 3, CMDSRC_OTHER = 0 };

// WM_SYSCOMMAND ids.
enum : USHORT {
  SC_SIZE = 0x8000,
  SC_MOVE = 0x8001,
  SC_MINIMIZE = 0x8002,
  SC_MAXIMIZE = 0x8003,
  SC_CLOSE = 0x8004,
  SC_RESTORE = 0x8008,
  SC_TASKMANAGER = 0x8011,
};

// WM_CHAR: mp1 = MPFROM2SHORT(KC_ flags, repeat count); mp2 = MPFROM2SHORT(character, VK_ code).
enum : USHORT {
  KC_CHAR = 0x0001,
  KC_VIRTUALKEY = 0x0002,
  KC_SCANCODE = 0x0004,
  KC_SHIFT = 0x0008,
  KC_CTRL = 0x0010,
  KC_ALT = 0x0020,
  KC_KEYUP = 0x0040,
};
enum : USHORT {
  VK_BACKSPACE = 0x05,
  VK_TAB = 0x06,
  VK_BACKTAB = 0x07,
  VK_NEWLINE = 0x08,
  VK_ESC = 0x0F,
  VK_SPACE = 0x10,
  VK_PAGEUP = 0x11,
  VK_PAGEDOWN = 0x12,
  VK_END = 0x13,
  VK_HOME = 0x14,
  VK_LEFT = 0x15,
  VK_UP = 0x16,
  VK_RIGHT = 0x17,
  VK_DOWN = 0x18,
  VK_INSERT = 0x1A,
  VK_DELETE = 0x1B,
  VK_ENTER = 0x1E,
  VK_F1 = 0x20,
  VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

// Style words are plain constants so that the families combine (WS_VISIBLE | SS_TEXT).
// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000u;
inline constexpr ULONG WS_DISABLED = 0x40000000u;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000u;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000u;
inline constexpr ULONG WS_SAVEBITS = 0x04000000u;
inline constexpr ULONG WS_GROUP = 0x00010000u;
inline constexpr ULONG WS_TABSTOP = 0x00020000u;

// Frame styles and creation flags.
inline constexpr ULONG FS_ICON = 0x00000001u;
inline constexpr ULONG FS_NOBYTEALIGN = 0x00000004u;
inline constexpr ULONG FS_DLGBORDER = 0x00000080u;
inline constexpr ULONG FS_BORDER = 0x00000100u;
inline constexpr ULONG FCF_TITLEBAR = 0x00000001u;
inline constexpr ULONG FCF_SYSMENU = 0x00000002u;
inline constexpr ULONG FCF_MENU = 0x00000004u;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008u;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010u;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020u;
inline constexpr ULONG FCF_MINMAX = 0x00000030u;
inline constexpr ULONG FCF_DLGBORDER = 0x00000200u;
inline constexpr ULONG FCF_TASKLIST = 0x00000800u;
inline constexpr ULONG FCF_ICON = 0x00004000u;

// Frame control ids.
enum : USHORT {
  FID_SYSMENU = 0x8002,
  FID_TITLEBAR = 0x8003,
  FID_MINMAX = 0x8004,
  FID_MENU = 0x8005,
  FID_CLIENT = 0x8008,
};

// Window words.
#define QWS_ID (-1)
#define QWL_USER 0

// Window classes of the controls.
#define WC_FRAME "#1"
#define WC_BUTTON "#3"
#define WC_MENU "#4"
#define WC_STATIC "#5"
#define WC_ENTRYFIELD "#6"
#define WC_LISTBOX "#7"

#define CS_SIZEREDRAW 0x00000004u

// Static styles (SS_ kind | DT_ alignment).
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_VCENTER = 0x0400;

// Button styles and messages.
inline constexpr ULONG BS_PUSHBUTTON = 0;
inline constexpr ULONG BS_CHECKBOX = 1;
inline constexpr ULONG BS_AUTOCHECKBOX = 2;
inline constexpr ULONG BS_RADIOBUTTON = 3;
inline constexpr ULONG BS_AUTORADIOBUTTON = 4;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400;
enum : USHORT {
  BM_CLICK = 0x0120,
  BM_QUERYCHECKINDEX = 0x0121,
  BM_QUERYHILITE = 0x0122,
  BM_SETHILITE = 0x0123,
  BM_QUERYCHECK = 0x0124,
  BM_SETCHECK = 0x0125,
  BM_SETDEFAULT = 0x0126,
};
// WM_CONTROL notifications: mp1 = MPFROM2SHORT(id, code).
enum : USHORT { BN_CLICKED = 1, EN_CHANGE = 4, LN_SELECT = 1, LN_ENTER = 5 };

// Entry field styles and messages. The text limit is 80 unless EM_SETTEXTLIMIT says otherwise.
inline constexpr ULONG ES_LEFT = 0;
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;
enum : USHORT {
  EM_QUERYCHANGED = 0x0140,
  EM_QUERYSEL = 0x0141,
  EM_SETSEL = 0x0142,  // mp1 = MPFROM2SHORT(first, past last)
  EM_SETTEXTLIMIT = 0x0143,
};

// List box styles and messages.
inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;
enum : USHORT {
  LM_QUERYITEMCOUNT = 0x0160,
  LM_INSERTITEM = 0x0161,  // mp1 index or LIT_END, mp2 text; result the index
  LM_SETTOPINDEX = 0x0162,
  LM_DELETEITEM = 0x0163,  // result the count left
  LM_SELECTITEM = 0x0164,  // mp1 index, mp2 TRUE/FALSE
  LM_QUERYSELECTION = 0x0165,  // mp1 LIT_FIRST or an index: the next selected after it
  LM_SETITEMTEXT = 0x0166,
  LM_QUERYITEMTEXTLENGTH = 0x0167,
  LM_QUERYITEMTEXT = 0x0168,  // mp1 MPFROM2SHORT(index, buffer size) or MPFROMITEMTEXT, mp2 buffer;
                              // result length
  LM_QUERYTOPINDEX = 0x016C,
  LM_DELETEALL = 0x016E,
};
// LM_QUERYITEMTEXT's mp1 for any index: the index whole in the low 32 bits, the size above.
#define MPFROMITEMTEXT(index, size) \
  ((MPARAM)((uintptr_t)(ULONG)(index) | ((uintptr_t)(USHORT)(size) << 32)))
#define LIT_END ((SHORT)-1)
#define LIT_FIRST ((SHORT)-1)
#define LIT_NONE ((SHORT)-1)
#define LIT_MEMERROR ((SHORT)-2)  // LM_INSERTITEM: no memory for the entry, nothing inserted

// Menus.
enum : USHORT {
  MIS_TEXT = 0x0001,
  MIS_SEPARATOR = 0x0004,
  MIS_SUBMENU = 0x0010,
  MIS_BUTTONSEPARATOR = 0x0200,
  MIA_HILITED = 0x2000,
  MIA_DISABLED = 0x4000,
  MIA_CHECKED = 0x8000,
};
enum : USHORT {
  MM_SETITEMATTR = 0x0192,  // mp1 MPFROM2SHORT(id, include submenus), mp2 MPFROM2SHORT(mask, value)
  MM_QUERYITEMATTR = 0x0193,
};

// Message boxes.
inline constexpr USHORT MB_OK = 0x0000;
inline constexpr USHORT MB_OKCANCEL = 0x0001;
inline constexpr USHORT MB_ICONQUESTION = 0x0010;
inline constexpr USHORT MB_ICONEXCLAMATION = 0x0020;
inline constexpr USHORT MB_ICONASTERISK = 0x0030;
inline constexpr USHORT MB_ICONHAND = 0x0040;
inline constexpr USHORT MB_APPLMODAL = 0x0000;
inline constexpr USHORT MB_MOVEABLE = 0x4000;
enum : USHORT { MBID_OK = 1, MBID_CANCEL = 2, MBID_ERROR = 0xFFFF };

// Dialog results.
enum : USHORT { DID_OK = 1, DID_CANCEL = 2, DID_ERROR = 0xFFFF };

// Window positions.
enum : USHORT {
  SWP_SIZE = 0x0001,
  SWP_MOVE = 0x0002,
  SWP_ZORDER = 0x0004,
  SWP_SHOW = 0x0008,
  SWP_HIDE = 0x0010,
  SWP_ACTIVATE = 0x0080,
  SWP_DEACTIVATE = 0x0100,
  SWP_MINIMIZE = 0x0400,
  SWP_MAXIMIZE = 0x0800,
  SWP_RESTORE = 0x1000,
};

// Colours: system colour indexes, RGB values 0x00RRGGBB, and colour indexes.
enum : LONG {
  SYSCLR_WINDOWTEXT = -17,
  SYSCLR_WINDOW = -20,
  SYSCLR_DIALOGBACKGROUND = -21,
};
enum : LONG {
  CLR_BACKGROUND = 0,
  CLR_BLUE = 1,
  CLR_RED = 2,
  CLR_PINK = 3,
  CLR_GREEN = 4,
  CLR_CYAN = 5,
  CLR_YELLOW = 6,
  CLR_NEUTRAL = 7,
  CLR_DARKGRAY = 8,
  CLR_DARKBLUE = 9,
  CLR_DARKRED = 10,
  CLR_DARKPINK = 11,
  CLR_DARKGREEN = 12,
  CLR_DARKCYAN = 13,
  CLR_BROWN = 14,
  CLR_PALEGRAY = 15,
  CLR_BLACK = -1,
  CLR_WHITE = -2,
};
enum : ULONG { PP_FOREGROUNDCOLOR = 1, PP_BACKGROUNDCOLOR = 3 };

// Pointers and alarms.
enum : LONG { SPTR_ARROW = 1, SPTR_TEXT = 2, SPTR_WAIT = 3 };
enum : USHORT { WA_WARNING = 0, WA_NOTE = 1, WA_ERROR = 2 };

// WinDrawText flags (DT_ alignment above, plus these).
inline constexpr USHORT DT_MNEMONIC = 0x2000;
inline constexpr USHORT DT_ERASERECT = 0x8000;

// Resources bound into the program, handed to the window system at start-up.
enum : USHORT { RT_POINTER = 1, RT_MENU = 4, RT_DIALOG = 5, RT_HELPTABLE = 18, RT_HELPSUBTABLE = 19 };

struct DLGCONTROL {
  PCSZ pszClass;   // WC_ class
  ULONG flStyle;   // WS_ | class styles
  USHORT id;       // 0xFFFF: no id (plain texts, group boxes)
  PCSZ pszText;    // text; for an icon "#n" names pointer resource n
  SHORT x, y, cx, cy;  // dialog units, from the lower left corner of the dialog
};
struct DLGTEMPLATE {
  USHORT id;
  PCSZ pszTitle;
  ULONG flStyle;        // WS_ | FS_ styles of the dialog frame
  ULONG flCreateFlags;  // FCF_ flags
  SHORT x, y, cx, cy;   // dialog units, from the lower left corner of the owner
  const DLGCONTROL* pControls;  // template order, which is also the tab order
  USHORT cControls;
};

struct MENUITEMTEMPLATE {
  SHORT id;
  USHORT afStyle;      // MIS_
  USHORT afAttribute;  // MIA_
  PCSZ pszText;        // "~" marks the mnemonic; null for a separator
  const MENUITEMTEMPLATE* pSubmenu;
  USHORT cSubmenu;
};
struct MENUTEMPLATE {
  const MENUITEMTEMPLATE* pItems;
  USHORT cItems;
};

// An icon is a small picture of cells: rows of UTF-8 text, each cx cells wide.
struct ICONTEMPLATE {
  USHORT cx, cy;
  PCSZ const* apszRows;
  LONG clrForeground, clrBackground;  // CLR_ indexes
};

struct RESOURCE {
  USHORT type;  // RT_
  USHORT id;
  const void* pData;  // DLGTEMPLATE, MENUTEMPLATE, ICONTEMPLATE, or words of a help table
  ULONG cb;
};
struct RESOURCEMODULE {
  const RESOURCE* pResources;
  USHORT cResources;
};
// Binds the program's resources as module 0 (the program's own module).
VOID WinBindResources(const RESOURCEMODULE* pModule);
const void* WinLoadResource(HMODULE hmod, USHORT type, USHORT id, PULONG pcb);

// Queue and windows.
HAB WinInitialize(USHORT fsOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, SHORT cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, USHORT cbWindowData);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, SHORT x, SHORT y,
                     SHORT cx, SHORT cy, HWND hwndOwner, HWND hwndInsertBehind, USHORT id,
                     PVOID pCtlData, PVOID pPresParams);
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, USHORT idResources,
                        PHWND phwndClient);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);

BOOL WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast);
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, USHORT msgFilterFirst, USHORT msgFilterLast,
                USHORT fs);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
#define PM_REMOVE 0x0001
#define PM_NOREMOVE 0x0000

HWND WinWindowFromID(HWND hwndParent, USHORT id);
HWND WinQueryWindow(HWND hwnd, SHORT cmd, BOOL fLock);
enum : SHORT { QW_NEXT = 0, QW_PREV = 1, QW_TOP = 2, QW_BOTTOM = 3, QW_OWNER = 4, QW_PARENT = 5 };
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
SHORT WinQueryWindowText(HWND hwnd, SHORT cchBufferMax, PCHAR pchBuffer);
SHORT WinQueryWindowTextLength(HWND hwnd);
BOOL WinSetWindowUShort(HWND hwnd, SHORT index, USHORT us);
USHORT WinQueryWindowUShort(HWND hwnd, SHORT index);
BOOL WinSetWindowULong(HWND hwnd, SHORT index, ULONG ul);
ULONG WinQueryWindowULong(HWND hwnd, SHORT index);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, SHORT x, SHORT y, SHORT cx, SHORT cy, USHORT fs);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
HWND WinQueryFocus(HWND hwndDesktop, BOOL fLock);
HWND WinQueryActiveWindow(HWND hwndDesktop, BOOL fLock);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, USHORT cwpt, BOOL fCalcWindowCoords);
// The client rectangle of a frame rectangle (fClient TRUE), or the frame rectangle that holds a
// client rectangle (FALSE), for the frame's border, title bar and menu bar.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);
BOOL WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
BOOL WinUpdateWindow(HWND hwnd);

// Painting. A presentation space draws into the window in its units (cells, or pixels in a
// window), clipped to the window.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
// Draws text in the rectangle (one row at its top); colours are indexes, CLR_ or from
// GpiQueryColorIndex. Control characters show as '?'. Returns the cells drawn.
SHORT WinDrawText(HPS hps, SHORT cchText, PCSZ pchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                  USHORT rgfCmd);
// A frame of box-drawing lines around the rectangle.
BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG clrFore, LONG clrBack);
LONG WinQuerySysColor(HWND hwndDesktop, LONG iColor, LONG lReserved);
LONG GpiQueryColorIndex(HPS hps, ULONG flOptions, LONG lRgbColor);
// The box the text takes in the system font, from the start of its line, in the units of the
// presentation space: the corners and where the next character would stand.
enum : LONG { TXTBOX_TOPLEFT, TXTBOX_BOTTOMLEFT, TXTBOX_TOPRIGHT, TXTBOX_BOTTOMRIGHT, TXTBOX_CONCAT, TXTBOX_COUNT };
BOOL GpiQueryTextBox(HPS hps, LONG cchString, PCSZ pchString, LONG cptArray, PPOINTL aptlPoints);
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
BOOL WinQueryPresParam(HWND hwnd, ULONG id, PULONG pValue);

// The text cursor of the focused control (an entry field): where it blinks, in the window's
// units, the lower left corner of the cursor's character cell. In pixels it is a caret the
// window system draws at the cell's left, a character cell high.
BOOL WinCreateCursor(HWND hwnd, SHORT x, SHORT y);
BOOL WinDestroyCursor(HWND hwnd);

// Mouse capture: all mouse messages go to the window until it is released (0).
BOOL WinSetCapture(HWND hwndDesktop, HWND hwnd);

BOOL WinAlarm(HWND hwndDesktop, USHORT rgfType);
HPOINTER WinQueryPointer(HWND hwndDesktop);
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fLoad);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);

// Dialogs.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                PVOID pCreateParams);
USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                 PVOID pCreateParams);
USHORT WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, USHORT usResult);
MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, USHORT idItem, PCSZ pszText);
USHORT WinQueryDlgItemText(HWND hwndDlg, USHORT idItem, SHORT cchBufferMax, PSZ pchBuffer);

USHORT WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, USHORT idWindow,
                     USHORT flStyle);

/*
 * Gives the dialogs their drive checks, text clean-up, count formatting, menu switching and
 * centring. CheckDrive probes the drive first and only then passes a path to SelectDirectory, so a
 * dead drive yields one message at most. The menu functions work through the shared hwndMenu.
 */
#include "dialogs/helpers.h"

#include <cstdio>
#include <cstring>

#include "dialogs/globals.h"
#include "resources/kestodlg.h"

VOID ShowError(HWND hwndOwner, PCSZ pszText) {
  WinMessageBox(HWND_DESKTOP, hwndOwner, pszText, "Kesto Error", 0, MB_OK | MB_ICONEXCLAMATION);
}

// A drive answers when it can be opened whole; nothing is read or written.
static USHORT ProbeDrive(USHORT usDrive) {
  // Drive numbers map to letters from 64 up: 3 gives 67, so the name is "C:".
  CHAR szDrive[3] = {(CHAR)(64 + usDrive), ':', '\0'};
  HFILE hf;
  USHORT usAction;
  // FAIL_ON_ERROR makes a device error come back as a return code instead of going to the system's
  // error handler.
  const USHORT fsMode =
      OPEN_FLAGS_DASD | OPEN_FLAGS_FAIL_ON_ERROR | OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE;
  if (DosOpen(szDrive, &hf, &usAction, 0, 0, FILE_OPEN, fsMode, 0) != NO_ERROR) return 0;
  DosClose(hf);
  return 1;
}

// Without fReport a dead drive fails silently, but a failed directory change is still shown, since
// SelectDirectory reports its own errors.
USHORT CheckDrive(HWND hwndOwner, USHORT usDrive, PCSZ pszPath, USHORT fReport) {
  USHORT usResult = usDrive > 26 ? 0 : ProbeDrive(usDrive);
  if (!usResult) {
    if (fReport) {
      CHAR szText[32];
      std::snprintf(szText, sizeof szText, "Drive %c: is not responding", 64 + usDrive);
      ShowError(hwndOwner, szText);
    }
    return 0;
  }
  if (pszPath) return SelectDirectory(hwndOwner, pszPath);
  return 1;
}

USHORT SelectDirectory(HWND hwndOwner, PCSZ pszPath) {
  if (DosChDir(pszPath, 0) == NO_ERROR) return 1;
  CHAR szText[128];
  std::snprintf(szText, sizeof szText, "Unable to select '%s'", pszPath);
  ShowError(hwndOwner, szText);
  return 0;
}

VOID TrimBlanks(PSZ pszText) {
  size_t first = 0;
  while (pszText[first] == ' ') ++first;
  // For text of blanks alone, first already stands on the terminator, so end equals first and the
  // result is empty.
  size_t end = first + std::strlen(pszText + first);
  while (end > first && pszText[end - 1] == ' ') --end;
  // The source and target overlap in the same buffer, hence memmove.
  std::memmove(pszText, pszText + first, end - first);
  pszText[end - first] = '\0';
}

VOID FormatCount(PSZ pszText, int count) {
  CHAR digits[11];
  int cDigits = 0;
  // Unsigned, so that the lowest int has its magnitude too.
  unsigned magnitude = count < 0 ? 0u - (unsigned)count : (unsigned)count;
  // Digits come out lowest first, and the body runs once even for 0. For -42 they are '2', '1'
  // places apart from '4', cWidth is 3, so five blanks, the sign and then "42" follow.
  do {
    digits[cDigits++] = (CHAR)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int cWidth = cDigits + (count < 0 ? 1 : 0);
  int at = 0;
  for (; cWidth + at < 8; ++at) pszText[at] = ' ';
  if (count < 0) pszText[at++] = '-';
  while (cDigits > 0) pszText[at++] = digits[--cDigits];
  pszText[at] = '\0';
}

static VOID SetMainMenuDisabled(USHORT fsValue) {
  static const USHORT aidMenus[] = {IDM_FILE, IDM_DISK, IDM_HELP};
  for (USHORT idMenu : aidMenus)
    WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(idMenu, TRUE),
               MPFROM2SHORT(MIA_DISABLED, fsValue));
}

VOID DisableMainMenu(VOID) { SetMainMenuDisabled(MIA_DISABLED); }

VOID EnableMainMenu(VOID) { SetMainMenuDisabled(0); }

VOID CenterDialog(HWND hwndMainFrame, HWND hwndMainClient, HWND hwndDlg) {
  SWP swpFrame, swpClient;
  RECTL rclDlg;
  WinQueryWindowPos(hwndMainFrame, &swpFrame);
  WinQueryWindowPos(hwndMainClient, &swpClient);
  WinQueryWindowRect(hwndDlg, &rclDlg);
  // The rectangle starts at 0, so yTop and xRight are the dialog's height and width. A client 400
  // high and a dialog 100 high give dy 150; the client's position is relative to the frame, so
  // both origins are added.
  LONG dy = ((LONG)swpClient.cy - rclDlg.yTop) / 2;
  LONG dx = ((LONG)swpClient.cx - rclDlg.xRight) / 2;
  SHORT y = (SHORT)(swpFrame.y + swpClient.y + dy);
  SHORT x = (SHORT)(swpFrame.x + swpClient.x + dx);
  WinSetWindowPos(hwndDlg, HWND_TOP, x, y, (SHORT)rclDlg.xRight, (SHORT)rclDlg.yTop,
                  SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
}

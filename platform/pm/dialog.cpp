/*
 * Builds dialogs from templates, runs them modally and supplies their default message handling.
 * WinLoadDlg creates a hidden frame and its controls, then StartDialog sends WM_INITDLG and places
 * the focus. WinProcessDlg pumps messages until WinDismissDlg marks the frame as dismissed, and
 * WinDlgBox joins loading, running and destroying. The frame's modal, dismissed and result fields
 * carry the state between these calls. A window procedure may destroy the dialog during a message,
 * so handles are looked up again after such calls.
 */
#include "platform/pm/dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/pm/dlgkeys.h"
#include "platform/pm/dlgunits.h"
#include "platform/pm/focus.h"
#include "platform/pm/frame.h"
#include "platform/pm/helphook.h"
#include "platform/pm/kinds.h"
#include "platform/pm/look/look.h"
#include "platform/pm/windows.h"

namespace pm {

HWND CreateDialogFrame(HWND parent, HWND owner, PFNWP proc, PCSZ title, ULONG style, ULONG createFlags,
                       int x, int y, int cx, int cy, USHORT id) {
  // On a screen 80 wide, a dialog 60 wide asked for at x = 30 moves to 20. One wider than the
  // screen starts at 0, as the inner max keeps the upper bound from going negative.
  x = std::clamp(x, 0, std::max(0, ScreenWidth() - cx));
  y = std::clamp(y, 0, std::max(0, ScreenHeight() - cy));
  const HWND hwnd = WinCreateWindow(parent ? parent : HWND_DESKTOP, WC_FRAME, title,
                                    (style & ~WS_VISIBLE) | WS_CLIPSIBLINGS, static_cast<SHORT>(x),
                                    static_cast<SHORT>(y), static_cast<SHORT>(cx), static_cast<SHORT>(cy),
                                    owner == HWND_DESKTOP ? 0 : owner, HWND_TOP, id, nullptr, nullptr);
  Window* w = Find(hwnd);
  if (!w) return 0;
  // The procedure is put in after creation, so WM_CREATE has already gone to the WC_FRAME class
  // procedure and not to proc.
  w->proc = proc ? proc : WinDefDlgProc;
  w->frame->dialog = true;
  w->frame->createFlags = createFlags | FCF_DLGBORDER;
  return hwnd;
}

namespace {

// The entry field that has the first focus shows its text selected, so that typing replaces
// it: the procedure may have set the text after the field took the focus.
void SelectFirstField(HWND dialog) {
  Window* f = Find(S().focus);
  if (f && f->parent == dialog && f->className == WC_ENTRYFIELD) {
    WinSendMsg(f->hwnd, EM_SETSEL, MPFROM2SHORT(0, 0x7FFF), MPVOID);
  }
}

}  // namespace

void StartDialog(HWND dialog, PVOID createParams) {
  Window* w = Find(dialog);
  if (!w) return;
  HWND first = 0;
  // This candidate is only what WM_INITDLG reports as the first tab stop; unlike the search after
  // the message, it may be a control that is not visible.
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (c && (c->style & WS_TABSTOP) && !(c->style & WS_DISABLED)) {
      first = child;
      break;
    }
  }
  for (HWND child : w->children) {
    if (Window* c = Find(child); c && IsPushButton(*c) && (c->style & BS_DEFAULT)) {
      w->frame->emphasized = child;
      break;
    }
  }
  const MRESULT keep = WinSendMsg(dialog, WM_INITDLG, MPFROMHWND(first), createParams);
  w = Find(dialog);
  if (!w) return;
  // Unless the procedure answered TRUE (it set the focus itself), the first tab stop gets it.
  if (!keep) {
    HWND target = 0;
    // Searched afresh, because the handler may have hidden, disabled or destroyed controls.
    for (HWND child : w->children) {
      Window* c = Find(child);
      if (c && (c->style & WS_TABSTOP) && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
        target = child;
        break;
      }
    }
    // Recorded even while the dialog is hidden and not active, when the focus itself is left where
    // it is.
    w->frame->lastFocus = target;
    if (target && (IsShown(*w) || S().active == dialog)) SetFocusTo(target);
  }
}

}  // namespace pm

using namespace pm;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                PVOID pCreateParams) {
  const auto* tmpl = static_cast<const DLGTEMPLATE*>(WinLoadResource(hmod, RT_DIALOG, idDlg, nullptr));
  if (!tmpl || !S().initialized) return 0;
  if (hwndOwner && hwndOwner != HWND_DESKTOP && !Find(hwndOwner)) return 0;
  const DialogLayout layout = look::Current().layoutDialog(*tmpl);
  int originX = 0, originY = 0;
  // The template's position counts from the corner of the owner's top-level window: with that at x
  // = 10 and an offset of 5, the dialog is asked for at 15. Without an owner it counts from 0.
  if (Window* ownerTop = Find(TopLevelOf(hwndOwner))) {
    const Rect r = ScreenRect(*ownerTop);
    originX = r.x0;
    originY = r.y0;
  }
  const HWND dialog = CreateDialogFrame(hwndParent, hwndOwner, pfnDlgProc, tmpl->pszTitle, tmpl->flStyle,
                                        tmpl->flCreateFlags, originX + look::Current().unitsToX(tmpl->x),
                                        originY + look::Current().unitsToY(tmpl->y), layout.cx, layout.cy, tmpl->id);
  if (!dialog) return 0;
  // HWND_BOTTOM puts each control behind the earlier ones, which keeps the children in template
  // order for the tab stop searches. The layout must hold one rectangle per control, in the same
  // order.
  for (USHORT i = 0; i < tmpl->cControls; ++i) {
    const DLGCONTROL& c = tmpl->pControls[i];
    const CellRect& r = layout.controls[i];
    WinCreateWindow(dialog, c.pszClass, c.pszText, c.flStyle, static_cast<SHORT>(r.x), static_cast<SHORT>(r.y),
                    static_cast<SHORT>(r.cx), static_cast<SHORT>(r.cy), dialog, HWND_BOTTOM, c.id, nullptr,
                    nullptr);
  }
  StartDialog(dialog, pCreateParams);
  Window* w = Find(dialog);
  if (!w) return 0;
  // The template's style is asked because the frame was created without WS_VISIBLE. Showing it
  // only now lets WM_INITDLG fill the controls first; the procedure may also have shown it
  // already.
  if (tmpl->flStyle & WS_VISIBLE) {
    if (!(w->style & WS_VISIBLE)) WinShowWindow(dialog, TRUE);
    if (Find(dialog) && S().active != dialog) SetFocusTo(dialog);
  }
  SelectFirstField(dialog);
  return Find(dialog) ? dialog : 0;
}

// Returns DID_ERROR when hwndDlg is no dialog, or when the loop ends without a dismissal because
// the dialog was destroyed or WM_QUIT arrived.
USHORT WinProcessDlg(HWND hwndDlg) {
  Window* w = Find(hwndDlg);
  if (!w || !w->frame || !w->frame->dialog) return DID_ERROR;
  w->frame->modal = true;
  w->frame->dismissed = false;
  const HWND ownerTop = TopLevelOf(w->owner);
  bool disabledOwner = false;
  // Only an owner that was enabled is disabled and later enabled again, so one that was already
  // disabled, say by an outer modal dialog, stays so.
  if (ownerTop && ownerTop != hwndDlg && WinIsWindowEnabled(ownerTop)) {
    WinEnableWindow(ownerTop, FALSE);
    disabledOwner = true;
  }
  if (!(w->style & WS_VISIBLE)) WinShowWindow(hwndDlg, TRUE);
  if (S().active != hwndDlg && Find(hwndDlg)) SetFocusTo(hwndDlg);
  QMSG msg;
  for (;;) {
    Window* d = Find(hwndDlg);
    if (!d || d->frame->dismissed) break;
    if (!WinGetMsg(1, &msg, 0, 0, 0)) {
      // WM_QUIT is posted again so that the loop outside this one ends too.
      WinPostMsg(msg.hwnd, WM_QUIT, msg.mp1, msg.mp2);
      break;
    }
    WinDispatchMsg(1, &msg);
  }
  Window* d = Find(hwndDlg);
  const USHORT result = d && d->frame->dismissed ? d->frame->result : static_cast<USHORT>(DID_ERROR);
  if (disabledOwner && Find(ownerTop)) WinEnableWindow(ownerTop, TRUE);
  if (d) {
    d->frame->modal = false;
    // The owner takes the focus before the dialog is hidden, so hiding does not strike the window
    // that holds it.
    if (Window* top = Find(ownerTop); top && IsShown(*top)) SetFocusTo(ownerTop);
    // The dialog is hidden but not destroyed, so the caller can still read its controls and must
    // destroy it, as WinDlgBox does.
    WinShowWindow(hwndDlg, FALSE);
  }
  return result;
}

USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                 PVOID pCreateParams) {
  const HWND dialog = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (!dialog) return DID_ERROR;
  const USHORT result = WinProcessDlg(dialog);
  WinDestroyWindow(dialog);
  return result;
}

// For a modal dialog this only leaves a mark: the loop in WinProcessDlg sees it once the current
// message has been dispatched, so the procedure finishes its work first.
BOOL WinDismissDlg(HWND hwndDlg, USHORT usResult) {
  Window* w = Find(hwndDlg);
  if (!w || !w->frame || !w->frame->dialog) return FALSE;
  w->frame->dismissed = true;
  w->frame->result = usResult;
  // A modal dialog is hidden when its loop has given the owner back; a modeless one now.
  if (!w->frame->modal) WinShowWindow(hwndDlg, FALSE);
  return TRUE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Find(hwndDlg);
  if (!w || !w->frame) return 0;
  switch (msg) {
    case WM_INITDLG:
      // FALSE leaves the choice of focus to StartDialog.
      return MRFROMLONG(FALSE);
    case WM_COMMAND:
      // The command's id becomes the result, so a button with id 5 ends a modal dialog with 5. A
      // modeless dialog stays open.
      if (w->frame->dialog && w->frame->modal) WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return 0;
    case WM_CHAR:
      return MRFROMLONG(DialogKey(hwndDlg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case WM_HELP:
      RequestHelp(HelpRequest{hwndDlg, w->id, 0});
      return 0;
    case WM_CLOSE:
      // Sent through the window's own procedure, so closing looks to it like Esc, and a modal
      // dialog ends with DID_CANCEL by default.
      WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
      return 0;
    default:
      return FrameWndProc(hwndDlg, msg, mp1, mp2);
  }
}

// A missing item gives 0, which the caller cannot tell from a control's own answer of 0.
MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2) {
  const HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSendMsg(item, msg, mp1, mp2) : 0;
}

BOOL WinSetDlgItemText(HWND hwndDlg, USHORT idItem, PCSZ pszText) {
  const HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? WinSetWindowText(item, pszText) : FALSE;
}

USHORT WinQueryDlgItemText(HWND hwndDlg, USHORT idItem, SHORT cchBufferMax, PSZ pchBuffer) {
  const HWND item = WinWindowFromID(hwndDlg, idItem);
  return item ? static_cast<USHORT>(WinQueryWindowText(item, cchBufferMax, pchBuffer)) : 0;
}

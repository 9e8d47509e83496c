/*
 * Resolves a fixed list of names to server atoms while the object is constructed, so later code
 * can compare and send plain numbers. Each name costs one request and reply.
 */
#include "platform/display/x11/atoms.h"

namespace display::x11 {
namespace {

// False makes the server create a name it does not know yet, so an atom comes back even where no
// window manager has used the name.
Atom Intern(Display* d, const char* name) { return XInternAtom(d, name, False); }

}  // namespace

Atoms::Atoms(Display* d)
    : utf8(Intern(d, "UTF8_STRING")),
      wmProtocols(Intern(d, "WM_PROTOCOLS")),
      wmDelete(Intern(d, "WM_DELETE_WINDOW")),
      wmTakeFocus(Intern(d, "WM_TAKE_FOCUS")),
      wmState(Intern(d, "WM_STATE")),
      wmName(Intern(d, "_NET_WM_NAME")),
      wmIconName(Intern(d, "_NET_WM_ICON_NAME")),
      wmPid(Intern(d, "_NET_WM_PID")),
      wmIcon(Intern(d, "_NET_WM_ICON")),
      motifHints(Intern(d, "_MOTIF_WM_HINTS")),
      wmWindowType(Intern(d, "_NET_WM_WINDOW_TYPE")),
      typeNormal(Intern(d, "_NET_WM_WINDOW_TYPE_NORMAL")),
      typeDialog(Intern(d, "_NET_WM_WINDOW_TYPE_DIALOG")),
      typeMenu(Intern(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU")),
      netState(Intern(d, "_NET_WM_STATE")),
      stateMaxVert(Intern(d, "_NET_WM_STATE_MAXIMIZED_VERT")),
      stateMaxHorz(Intern(d, "_NET_WM_STATE_MAXIMIZED_HORZ")),
      activeWindow(Intern(d, "_NET_ACTIVE_WINDOW")),
      moveResize(Intern(d, "_NET_WM_MOVERESIZE")) {}

}  // namespace display::x11

// Input events of the backend become messages: keys go to the focus window as WM_CHAR after the
// window keys (window list, system commands, menu bar, help) are taken out; mouse events go to
// the capture window or to the window under the pointer.

#include "platform/pm/input.h"

#include "platform/display/backend.h"
#include "platform/pm/clock.h"
#include "platform/pm/controls.h"
#include "platform/pm/focus.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/frametrack.h"
#include "platform/pm/helphook.h"
#include "platform/pm/menubar.h"
#include "platform/pm/menumode.h"
#include "platform/pm/metrics.h"
#include "platform/pm/placement.h"
#include "platform/pm/popup.h"
#include "platform/pm/surfaces.h"
#include "platform/pm/system.h"
#include "platform/pm/windows.h"
#include "platform/pm/winlist.h"

namespace pm {
namespace {

using display::Key;

// Keys without a virtual key give 0. The function keys are counted from F1, so F4 gives VK_F1 + 3,
// which holds only while Key and the VK_ codes both run in order without gaps.
USHORT VirtualKeyOf(Key key) {
  switch (key) {
    case Key::Enter: return VK_NEWLINE;
    case Key::Esc: return VK_ESC;
    case Key::Tab: return VK_TAB;
    case Key::BackTab: return VK_BACKTAB;
    case Key::Backspace: return VK_BACKSPACE;
    case Key::Delete: return VK_DELETE;
    case Key::Insert: return VK_INSERT;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::PageUp: return VK_PAGEUP;
    case Key::PageDown: return VK_PAGEDOWN;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    default:
      if (key >= Key::F1 && key <= Key::F12) {
        return static_cast<USHORT>(VK_F1 + (static_cast<int>(key) - static_cast<int>(Key::F1)));
      }
      return 0;
  }
}

// 0 also when the active window is not a frame or takes no input, so the window keys cannot
// command a disabled frame.
HWND ActiveFrame() {
  Window* a = Find(S().active);
  return a && a->frame && InputEnabled(*a) ? a->hwnd : 0;
}

// The command is posted, so it runs only when the message loop comes to it. Without a frame the
// answer is false and the key goes on as an ordinary WM_CHAR.
bool SystemCommand(USHORT command) {
  const HWND frame = ActiveFrame();
  if (!frame) return false;
  WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(command), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
  return true;
}

// The window keys; true when the key was taken.
bool WindowKey(const display::KeyEvent& key) {
  // Tracking comes first and takes the key whatever it is, so not even Ctrl+Esc opens the window
  // list until Enter or Esc ends the tracking.
  if (KeyboardTracking()) return TrackingKey(key);
  if (key.key == Key::Esc && key.ctrl) {
    OpenWindowList();
    return true;
  }
  if (key.alt && !key.ctrl) {
    switch (key.key) {
      case Key::F4: return SystemCommand(SC_CLOSE);
      case Key::F5: return SystemCommand(SC_RESTORE);
      case Key::F7: return SystemCommand(SC_MOVE);
      case Key::F8: return SystemCommand(SC_SIZE);
      case Key::F9: return SystemCommand(SC_MINIMIZE);
      case Key::F10: return SystemCommand(SC_MAXIMIZE);
      default: break;
    }
    if (key.key == Key::Char && key.ch == U' ') {
      if (HWND frame = ActiveFrame()) OpenSystemMenu(frame);
      return true;
    }
  }
  // Alt pressed by itself arrives as an event with no key; it switches menu mode on and off.
  const bool altAlone = key.key == Key::None && key.alt;
  // In menu mode the other keys are not taken here but go on as WM_CHAR, so F10, Alt with a letter
  // and F1 never reach the tests below.
  if (InMenuMode()) {
    if (altAlone) EndMenuMode();
    return altAlone;
  }
  if ((key.key == Key::F10 && !key.alt && !key.shift && !key.ctrl) || altAlone) {
    if (HWND frame = ActiveFrame()) StartMenuMode(frame, 0);
    return true;
  }
  // Alt with a character is taken only if StartMenuMode accepts it; otherwise the window gets it
  // as WM_CHAR with KC_ALT.
  if (key.key == Key::Char && key.alt && !key.ctrl) {
    if (HWND frame = ActiveFrame(); frame && StartMenuMode(frame, key.ch)) return true;
  }
  if (key.key == Key::F1 && !key.alt && !key.ctrl && !key.shift) {
    State& s = S();
    HelpRequest request{s.active, WinQueryWindowUShort(s.active, QWS_ID), 0};
    Window* focus = Find(s.focus);
    // Only a control inside the active window is named as the item. If the focus is on the active
    // window itself, on the client or elsewhere, idItem stays 0 and the request is for the window
    // as a whole.
    if (focus && focus->hwnd != s.active && IsAncestor(s.active, focus->hwnd) && focus->id != FID_CLIENT) {
      request.idItem = focus->id;
    }
    if (s.active) RequestHelp(request);
    return true;
  }
  return false;
}

// False means that there is nothing to deliver, either because a window key was taken or because
// no window is there to get it; msg is then left as it was.
bool KeyMessage(const display::KeyEvent& key, QMSG& msg) {
  if (WindowKey(key)) return false;
  State& s = S();
  HWND target = s.focus ? s.focus : s.active;
  Window* w = Find(target);
  if (!w || key.key == Key::None) return false;
  USHORT flags = 0, ch = 0, vk = 0;
  if (key.key == Key::Char) {
    flags |= KC_CHAR;
    // The message has 16 bits for the character, so one above 0xFFFF becomes a question mark
    // instead of being cut to some other character: U+1F600 would turn into U+F600.
    ch = static_cast<USHORT>(key.ch > 0xFFFF ? U'?' : key.ch);
    // A space goes out both as a character and as VK_SPACE, so a window may test for either.
    if (key.ch == U' ') {
      flags |= KC_VIRTUALKEY;
      vk = VK_SPACE;
    }
  } else {
    vk = VirtualKeyOf(key.key);
    // Shift+Tab looks the same to windows whether the backend reports it as BackTab or as Tab with
    // shift.
    if (key.key == Key::Tab && key.shift) vk = VK_BACKTAB;
    flags |= KC_VIRTUALKEY;
  }
  if (key.shift) flags |= KC_SHIFT;
  if (key.ctrl) flags |= KC_CTRL;
  if (key.alt) flags |= KC_ALT;
  msg = QMSG{target, WM_CHAR, MPFROM2SHORT(flags, 1), MPFROM2SHORT(ch, vk), MsTime(),
             POINTL{s.mouseX, s.mouseY}};
  return true;
}

// A point of the screen in the window's own coordinates.
POINTL WhereIn(const Window& w, int x, int y) {
  // For a window whose corner is at (10, 5), the point (12, 9) becomes (2, 4). Under capture the
  // pointer may be left of or below the window, and the result is then negative.
  const Rect r = ScreenRect(w);
  return {x - r.x0, y - r.y0};
}

// The first shown child in list order that contains the point wins, and the search goes on inside
// it, so the list must have the front window first. Disabled windows are found too; MouseMessage
// deals with them.
HWND HitTest(HWND hwnd, int x, int y) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (c && IsShown(*c) && ScreenRect(*c).contains(x, y)) return HitTest(child, x, y);
  }
  return hwnd;
}

// The top-level window the backend says the pointer is over, else the whole desktop.
HWND PointerRoot(const display::MouseEvent& mouse) {
  const Window* w = Find(mouse.surface);
  return w && w->parent == HWND_DESKTOP && IsShown(*w) ? w->hwnd : HWND_DESKTOP;
}

bool MouseMessage(const display::MouseEvent& mouse, QMSG& msg) {
  State& s = S();
  // The backend counts rows down from the top, windows count up from the bottom: on 25 rows, row 0
  // becomes y 24. The position is stored before any return, since MouseSize, MouseDrag and key
  // messages read it from the state.
  const int x = mouse.x, y = ScreenHeight() - 1 - mouse.y;
  s.mouseX = x;
  s.mouseY = y;
  HWND target = s.capture ? s.capture : HitTest(PointerRoot(mouse), x, y);
  Window* w = Find(target);
  if (!w) return false;
  const POINTL at = WhereIn(*w, x, y);
  const MPARAM where = MPFROM2SHORT(static_cast<SHORT>(at.x), static_cast<SHORT>(at.y));
  USHORT keys = 0;
  if (mouse.shift) keys |= KC_SHIFT;
  if (mouse.ctrl) keys |= KC_CTRL;
  if (mouse.alt) keys |= KC_ALT;
  USHORT message;
  MPARAM mp2 = MPFROM2SHORT(0, keys);
  switch (mouse.button) {
    case display::MouseButton::WheelUp:
    case display::MouseButton::WheelDown:
      message = WM_MOUSEWHEEL;
      // The wheel's direction takes the place of the shift keys in mp2; down is 0xFFFF, which is
      // -1 when read as a SHORT.
      mp2 = MPFROMSHORT(mouse.button == display::MouseButton::WheelUp ? 1 : static_cast<USHORT>(-1));
      break;
    case display::MouseButton::Left:
      message = mouse.action == display::MouseAction::Release ? WM_BUTTON1UP
                : mouse.clicks >= 2                          ? WM_BUTTON1DBLCLK
                                                              : WM_BUTTON1DOWN;
      // Moving with the button held also arrives as Left, and the choice above would have made it
      // a press.
      if (mouse.action == display::MouseAction::Move) message = WM_MOUSEMOVE;
      break;
    case display::MouseButton::None:
      message = WM_MOUSEMOVE;
      break;
    case display::MouseButton::Middle:
      if (mouse.action != display::MouseAction::Press) return false;
      message = WM_BUTTON3DOWN;
      break;
    default:
      return false;
  }
  if (message == WM_BUTTON1DOWN || message == WM_BUTTON1DBLCLK || message == WM_BUTTON3DOWN) {
    if (KeyboardTracking()) EndKeyboardTracking();
    // A press outside capture also activates the top-level window under it, except a popup, which
    // leaves the focus where it is. If that window is disabled, the press only sounds the alarm.
    if (!s.capture) {
      const HWND top = TopLevelOf(target);
      Window* t = Find(top);
      if (t && !InputEnabled(*t)) {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
        return false;
      }
      if (t && top != s.active && !t->popup) SetFocusTo(top);
    }
    // Looked up again by its handle, because the change of focus may have destroyed the window or
    // disabled it.
    w = Find(target);
    if (!w || !InputEnabled(*w)) return false;
  }
  msg = QMSG{target, message, where, mp2, MsTime(), POINTL{x, y}};
  return true;
}

// Every frame is placed again on the new screen (a maximized one fills it), its icon too.
void Resize(int width, int height) {
  State& s = S();
  if (WindowsOwnSurfaces()) {
    s.pixelWidth = width;
    s.pixelHeight = height;
  } else {
    s.screen.resize(width, height);
  }
  // The desktop needs its new size before frames and icons are laid out on it.
  Window& desktop = Desktop();
  desktop.cx = width;
  desktop.cy = height;
  PlaceFramesAgain();
  LayoutIcons();
  InvalidateWindow(HWND_DESKTOP, true);
}

// Pasted text goes to the focus window only; what it does with it is its own business, and no
// key is made of it.
void Paste(const std::string& text) {
  // While keys move a frame or work a menu they are not meant for the focus window, so pasted text
  // is dropped too.
  if (KeyboardTracking() || InMenuMode()) return;
  Window* w = Find(S().focus);
  if (!w || !InputEnabled(*w)) return;
  // Sent, not posted: the message carries a pointer into the event's text, which does not outlive
  // the handling of this event.
  WinSendMsg(w->hwnd, WM_PASTETEXT, MPFROMP(text.c_str()), MPVOID);
}

}  // namespace

void CopyToClipboard(const std::string& text) { display::CurrentBackend().setClipboard(text); }

// Only asks and returns no text; pasted text reaches a window through the Paste events that
// TakeInput reads.
void RequestPaste(bool primary) {
  display::CurrentBackend().requestClipboard(primary ? display::Selection::Primary
                                                     : display::Selection::Clipboard);
}

void ResetInput() { S().mouseX = S().mouseY = 0; }

// Reads on until an event makes a message, handling resizes, pastes and window events on the way.
// False therefore means that the backend has no more events, not that nothing happened.
bool TakeInput(QMSG& msg) {
  display::Backend& backend = display::CurrentBackend();
  display::InputEvent event;
  while (backend.readEvent(event)) {
    switch (event.kind) {
      case display::InputEvent::Kind::Key:
        if (KeyMessage(event.key, msg)) return true;
        break;
      case display::InputEvent::Kind::Mouse:
        if (MouseMessage(event.mouse, msg)) return true;
        break;
      case display::InputEvent::Kind::Resize:
        Resize(backend.width(), backend.height());
        break;
      case display::InputEvent::Kind::Paste:
        Paste(event.text);
        break;
      case display::InputEvent::Kind::Window:
        TakeManagerEvent(event.window);
        break;
    }
  }
  return false;
}

}  // namespace pm

// What the window system's keys and buttons become, without a server: the cases a real
// keyboard can bring but synthetic input hardly does.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/display/x11/keys.h"
#include "platform/display/x11/mouse.h"
#include <X11/X.h>
#include <X11/keysym.h>

namespace display::x11 {
namespace {

// Passes X key symbols, button numbers, positions and times straight to the two translators and
// compares the events they return, with nullopt for input that gives none. Both translators
// remember earlier input: a press of Alt counts only once its release is seen, and a click is
// judged against the press before it. The order of calls within such a test is therefore part of
// what it checks.
TEST(X11Keys, SymbolsBecomeKeysAndCharacters) {
  const struct {
    const char* name;
    unsigned long sym, base;
    unsigned state;
    // The flags after the character are shift, ctrl and alt. Ctrl+Shift+A expects shift false,
    // because the capital letter already tells it.
    std::optional<KeyEvent> expected;
  } cases[] = {
      {"keypad 7 with Num Lock", XK_KP_7, XK_KP_Home, Mod2Mask, KeyEvent{Key::Char, U'7'}},
      {"keypad 7 without", XK_KP_Home, XK_KP_Home, 0, KeyEvent{Key::Home}},
      {"keypad plus", XK_KP_Add, XK_KP_Add, 0, KeyEvent{Key::Char, U'+'}},
      {"Latin-1 letter", XK_eacute, XK_eacute, 0, KeyEvent{Key::Char, U'\u00e9'}},
      {"Unicode symbol", 0x010020AC, 0x010020AC, 0, KeyEvent{Key::Char, U'\u20ac'}},
      {"AltGr is not Alt", XK_at, XK_q, Mod5Mask, KeyEvent{Key::Char, U'@'}},
      {"Ctrl+Shift+A keeps its case", XK_A, XK_a, ControlMask | ShiftMask,
       KeyEvent{Key::Char, U'A', false, true}},
      {"Shift+Tab without ISO_Left_Tab", XK_Tab, XK_Tab, ShiftMask, KeyEvent{Key::BackTab}},
      {"F-key under a VT switch symbol", 0x1008FE01, XK_F1, ControlMask | Mod1Mask,
       KeyEvent{Key::F1, 0, false, true, true}},
      {"Shift alone", XK_Shift_L, XK_Shift_L, 0, std::nullopt},
      {"Caps Lock", XK_Caps_Lock, XK_Caps_Lock, 0, std::nullopt},
      {"a key without a use", XK_Print, XK_Print, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new translator for each row keeps a pressed Alt or another remembered key from reaching
    // the next row.
    KeyTranslator keys;
    EXPECT_EQ(keys.press(c.sym, c.base, c.state), c.expected);
  }
}

TEST(X11Keys, AltAloneOnlyWhenNothingCameBetween) {
  const KeyEvent altAlone{Key{}, 0, false, false, true};  // Key::None: Xlib defines None
  KeyTranslator keys;
  EXPECT_EQ(keys.press(XK_Alt_L, XK_Alt_L, 0), std::nullopt);
  EXPECT_EQ(keys.release(XK_Alt_L), altAlone);
  // Shift on the way is still Alt alone; a key or a button is not.
  keys.press(XK_Alt_R, XK_Alt_R, 0);
  keys.press(XK_Shift_L, XK_Shift_L, Mod1Mask);
  EXPECT_EQ(keys.release(XK_Alt_R), altAlone);
  keys.press(XK_Alt_L, XK_Alt_L, 0);
  // The x makes Alt a modifier of that key, so the release that follows must not report Alt a
  // second time.
  EXPECT_EQ(keys.press(XK_x, XK_x, Mod1Mask), (KeyEvent{Key::Char, U'x', false, false, true}));
  EXPECT_EQ(keys.release(XK_Alt_L), std::nullopt);
  keys.press(XK_Alt_L, XK_Alt_L, 0);
  // Stands for a button pressed while Alt is down: it cancels the pending Alt without any key
  // event.
  keys.interrupt();
  EXPECT_EQ(keys.release(XK_Alt_L), std::nullopt);
  // A release without its press (the press went to another window) is nothing.
  EXPECT_EQ(keys.release(XK_Alt_L), std::nullopt);
}

TEST(X11Mouse, DoubleClicksWithinTimeAndAFewPixels) {
  const struct {
    const char* name;
    unsigned button;
    int x, y;
    unsigned long time;
    // The count expected from the press before: 400 ms and 4 pixels still pair, while 5 pixels
    // (104 to 109) or 401 ms (1600 to 2001) do not. A completed pair is used up, so the third
    // press counts 1. Across the wrap the difference has to be taken in 32 bits: 0x10 less
    // 0xFFFFFF00 is 0x110, or 272 ms.
    int clicks;
  } presses[] = {
      {"first", 1, 100, 100, 1000, 1},
      {"second, 4 pixels off", 1, 104, 96, 1400, 2},
      {"third starts again", 1, 104, 96, 1500, 1},
      {"too far", 1, 109, 96, 1600, 1},
      {"too late", 1, 109, 96, 2001, 1},
      {"another button", 3, 109, 96, 2100, 1},
      {"before the clock wraps", 1, 50, 50, 0xFFFFFF00UL, 1},
      {"after it", 1, 50, 50, 0x00000010UL, 2},
  };
  // One translator serves all rows, so each row depends on those above it and they can't be
  // reordered.
  MouseTranslator mouse;
  for (const auto& p : presses) {
    SCOPED_TRACE(p.name);
    const auto event = mouse.button(true, p.button, p.x, p.y, 0, p.time);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->clicks, p.clicks);
    mouse.button(false, p.button, p.x, p.y, 0, p.time);
  }
}

TEST(X11Mouse, ButtonsTheWindowSystemHasNoUseForAreLeftOut) {
  MouseTranslator mouse;
  EXPECT_EQ(mouse.button(true, 6, 0, 0, 0, 0), std::nullopt);  // sideways scrolling
  EXPECT_EQ(mouse.button(true, 8, 0, 0, 0, 0), std::nullopt);  // back
  EXPECT_EQ(mouse.button(false, 4, 0, 0, 0, 0), std::nullopt);  // the wheel's release
  EXPECT_EQ(mouse.button(true, 4, 7, 9, ShiftMask, 0),
            (MouseEvent{7, 9, MouseButton::WheelUp, MouseAction::Press, 1, true}));
  // A motion has no button number of its own; the held button is read from the state mask.
  EXPECT_EQ(mouse.motion(3, 4, Button3Mask).button, MouseButton::Right);
}

}  // namespace
}  // namespace display::x11

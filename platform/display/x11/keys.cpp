/*
 * Maps X key symbols to key events, trying named keys before characters. press() and release()
 * share altAlone_, which tells a lone Alt from Alt held for another key, so both must see the
 * events in the order they came.
 */
#include "platform/display/x11/keys.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace display::x11 {
namespace {

std::optional<Key> SpecialKey(KeySym sym) {
  switch (sym) {
    case XK_Return: case XK_KP_Enter: case XK_Linefeed: return Key::Enter;
    case XK_Escape: return Key::Esc;
    case XK_Tab: case XK_KP_Tab: return Key::Tab;
    case XK_ISO_Left_Tab: return Key::BackTab;
    case XK_BackSpace: return Key::Backspace;
    case XK_Delete: case XK_KP_Delete: return Key::Delete;
    case XK_Insert: case XK_KP_Insert: return Key::Insert;
    case XK_Home: case XK_KP_Home: case XK_Begin: return Key::Home;
    case XK_End: case XK_KP_End: return Key::End;
    case XK_Prior: case XK_KP_Prior: return Key::PageUp;
    case XK_Next: case XK_KP_Next: return Key::PageDown;
    case XK_Up: case XK_KP_Up: return Key::Up;
    case XK_Down: case XK_KP_Down: return Key::Down;
    case XK_Left: case XK_KP_Left: return Key::Left;
    case XK_Right: case XK_KP_Right: return Key::Right;
    default: break;
  }
  // The offset carries over, XK_F5 giving F1 + 4, which needs Key::F1 to Key::F12 to be
  // consecutive.
  if (sym >= XK_F1 && sym <= XK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(sym - XK_F1));
  if (sym >= XK_KP_F1 && sym <= XK_KP_F4)
    return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(sym - XK_KP_F1));
  return std::nullopt;
}

// The character of a symbol: Latin-1 symbols are their code points, Unicode symbols carry
// theirs, and the keypad's characters sit at 0xFF80 plus their ASCII code.
char32_t CharacterOf(KeySym sym) {
  if ((sym >= 0x20 && sym <= 0x7e) || (sym >= 0xa0 && sym <= 0xff)) return static_cast<char32_t>(sym);
  // The low 24 bits are the code point: 0x010020AC gives U+20AC.
  if ((sym & 0xff000000) == 0x01000000) return static_cast<char32_t>(sym & 0x00ffffff);
  if ((sym >= XK_KP_Multiply && sym <= XK_KP_9) || sym == XK_KP_Equal || sym == XK_KP_Space)
    return static_cast<char32_t>(sym - 0xff80);
  return 0;
}

bool IsAlt(KeySym sym) {
  return sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R;
}

bool IsModifier(KeySym sym) {
  // The first range runs over Alt and Meta too, so press() has to test IsAlt before this.
  return (sym >= XK_Shift_L && sym <= XK_Hyper_R) || (sym >= XK_ISO_Lock && sym <= XK_ISO_Level5_Lock) ||
         sym == XK_Mode_switch || sym == XK_Num_Lock;
}

}  // namespace

bool IsKeySymbolKey(unsigned long sym) { return SpecialKey(sym).has_value(); }

std::optional<KeyEvent> KeyTranslator::press(unsigned long sym, unsigned long base, unsigned state) {
  if (IsAlt(base)) {
    altAlone_ = true;
    return std::nullopt;
  }
  // Another modifier leaves altAlone_ as it was, while any other key clears it, even one that
  // gives no event.
  if (IsModifier(base)) return std::nullopt;
  altAlone_ = false;
  KeyEvent key;
  key.ctrl = state & ControlMask;
  key.alt = state & Mod1Mask;
  std::optional<Key> special = SpecialKey(sym);
  // The unshifted symbol is tried only when sym is no character. With Num Lock on, the keypad's 7
  // has Home as its base and must still type 7.
  if (!special && !CharacterOf(sym)) special = SpecialKey(base);
  if (special) {
    // Shift+Tab is Back Tab, whether or not the keyboard map names it so.
    if (*special == Key::Tab && (state & ShiftMask)) special = Key::BackTab;
    key.key = *special;
    // Back Tab already implies Shift, so the flag is left off.
    key.shift = (state & ShiftMask) && key.key != Key::BackTab;
    return key;
  }
  const char32_t ch = CharacterOf(sym);
  if (!ch) return std::nullopt;
  key.key = Key::Char;
  key.ch = ch;
  // Shift is not reported with a character, since sym was already resolved with it.
  return key;
}

std::optional<KeyEvent> KeyTranslator::release(unsigned long base) {
  if (!IsAlt(base) || !altAlone_) return std::nullopt;
  // Clearing the flag makes one press of Alt yield at most one such event.
  altAlone_ = false;
  KeyEvent key;
  key.alt = true;
  return key;
}

}  // namespace display::x11

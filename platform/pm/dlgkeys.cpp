// The keyboard of dialogs, as default dialog processing gives it: Tab and Shift+Tab between
// tab stops (a radio group is one stop, entered at its checked button), arrows within a
// group, Enter for the focused or else the default push button, Esc for cancel, mnemonics.
#include "platform/pm/dlgkeys.h"

#include <algorithm>
#include <vector>

#include "platform/pm/focus.h"
#include "platform/pm/helphook.h"
#include "platform/pm/kinds.h"
#include "platform/pm/paint.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

bool CanFocus(const Window& w) { return !IsStatic(w) && IsShown(w) && InputEnabled(w); }

std::vector<Window*> ItemsOf(HWND dialog) {
  std::vector<Window*> items;
  if (Window* d = Find(dialog)) {
    for (HWND child : d->children) {
      if (Window* c = Find(child)) items.push_back(c);
    }
  }
  return items;
}

int IndexOf(const std::vector<Window*>& items, HWND hwnd) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->hwnd == hwnd) return static_cast<int>(i);
  }
  return -1;
}

// [first, last) of the group that holds item i: from the item with WS_GROUP at or before it
// to the item before the next WS_GROUP.
std::pair<int, int> GroupOf(const std::vector<Window*>& items, int i) {
  int first = i;
  while (first > 0 && !(items[first]->style & WS_GROUP)) --first;
  int last = i + 1;
  while (last < static_cast<int>(items.size()) && !(items[last]->style & WS_GROUP)) ++last;
  return {first, last};
}

bool SameRadioGroup(const std::vector<Window*>& items, int a, int b) {
  return a >= 0 && b >= 0 && IsRadioButton(*items[a]) && IsRadioButton(*items[b]) && GroupOf(items, a) == GroupOf(items, b);
}

// Entering a radio group lands on its checked button.
int CheckedRadioOf(const std::vector<Window*>& items, int i) {
  const auto [first, last] = GroupOf(items, i);
  for (int k = first; k < last; ++k) {
    if (IsRadioButton(*items[k]) && CanFocus(*items[k]) &&
        SHORT1FROMMR(WinSendMsg(items[k]->hwnd, BM_QUERYCHECK, MPVOID, MPVOID))) {
      return k;
    }
  }
  return i;
}

void Focus(HWND hwnd) { SetFocusTo(hwnd); }

bool TabKey(HWND dialog, bool backwards) {
  const std::vector<Window*> items = ItemsOf(dialog);
  const int n = static_cast<int>(items.size());
  if (n == 0) return true;
  const int current = IndexOf(items, S().focus);
  for (int step = 1; step <= n; ++step) {
    const int start = current < 0 ? (backwards ? n : -1) : current;
    const int i = ((start + (backwards ? -step : step)) % n + n) % n;
    Window& c = *items[i];
    if (!(c.style & WS_TABSTOP) || !CanFocus(c)) continue;
    if (SameRadioGroup(items, current, i)) continue;
    const int target = IsRadioButton(c) ? CheckedRadioOf(items, i) : i;
    Focus(items[target]->hwnd);
    return true;
  }
  return true;
}

bool ArrowKey(HWND dialog, bool backwards) {
  const std::vector<Window*> items = ItemsOf(dialog);
  const int current = IndexOf(items, S().focus);
  if (current < 0) return false;
  const auto [first, last] = GroupOf(items, current);
  const int size = last - first;
  for (int step = 1; step < size; ++step) {
    const int i = first + ((current - first + (backwards ? -step : step)) % size + size) % size;
    Window& c = *items[i];
    if (!CanFocus(c)) continue;
    const HWND hwnd = c.hwnd;
    const bool autoRadio = IsAutoRadioButton(c);
    Focus(hwnd);
    if (autoRadio) WinSendMsg(hwnd, BM_CLICK, MPVOID, MPVOID);
    return true;
  }
  return true;
}

// The push button Enter presses: the focused one, else the default one, else (a dialog whose
// template names no default, such as a warning with a single Ok) its only push button.
Window* EnterButton(HWND dialog) {
  Window* focus = Find(S().focus);
  if (focus && focus->parent == dialog && IsPushButton(*focus)) return focus;
  Window* only = nullptr;
  int buttons = 0;
  for (Window* c : ItemsOf(dialog)) {
    if (!IsPushButton(*c) || !IsShown(*c)) continue;
    if (c->style & BS_DEFAULT) return c;
    only = c;
    ++buttons;
  }
  return buttons == 1 ? only : nullptr;
}

bool EnterKey(HWND dialog) {
  Window* button = EnterButton(dialog);
  if (button && CanFocus(*button)) WinSendMsg(button->hwnd, BM_CLICK, MPVOID, MPVOID);
  return true;
}

bool MnemonicKey(HWND dialog, USHORT ch) {
  char32_t upper = ch;
  if (upper >= U'a' && upper <= U'z') upper = upper - U'a' + U'A';
  const std::vector<Window*> items = ItemsOf(dialog);
  for (size_t i = 0; i < items.size(); ++i) {
    Window& c = *items[i];
    // The texts of entry fields and list boxes are data (a path such as C:\PROGRA~1), not labels.
    if (c.className == WC_ENTRYFIELD || c.className == WC_LISTBOX) continue;
    if (!IsShown(c) || MnemonicOf(c.text) != upper) continue;
    if (!InputEnabled(c)) return true;
    if (IsStatic(c)) {
      // A label's mnemonic moves to the control after it.
      for (size_t k = i + 1; k < items.size(); ++k) {
        if (CanFocus(*items[k])) {
          const int target = IsRadioButton(*items[k]) ? CheckedRadioOf(items, static_cast<int>(k)) : static_cast<int>(k);
          Focus(items[target]->hwnd);
          break;
        }
      }
      return true;
    }
    const HWND hwnd = c.hwnd;
    const bool button = c.className == WC_BUTTON;
    Focus(hwnd);
    if (button) WinSendMsg(hwnd, BM_CLICK, MPVOID, MPVOID);
    return true;
  }
  return false;
}

}  // namespace

bool DialogKey(HWND dialog, USHORT flags, USHORT ch, USHORT vk) {
  if (flags & KC_KEYUP) return false;
  if (flags & KC_VIRTUALKEY) {
    switch (vk) {
      case VK_TAB:
        return TabKey(dialog, (flags & KC_SHIFT) != 0);
      case VK_BACKTAB:
        return TabKey(dialog, true);
      case VK_UP:
      case VK_LEFT:
        return ArrowKey(dialog, true);
      case VK_DOWN:
      case VK_RIGHT:
        return ArrowKey(dialog, false);
      case VK_NEWLINE:
      case VK_ENTER:
        return EnterKey(dialog);
      case VK_ESC:
        WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return true;
      case VK_F1: {
        Window* focus = Find(S().focus);
        const USHORT item = focus && focus->parent == dialog ? focus->id : 0;
        RequestHelp(HelpRequest{dialog, WinQueryWindowUShort(dialog, QWS_ID), item});
        return true;
      }
      default:
        break;
    }
  }
  if ((flags & KC_CHAR) && ch > U' ' && !(flags & KC_CTRL)) return MnemonicKey(dialog, ch);
  return false;
}

}  // namespace pm

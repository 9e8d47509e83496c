// The list box window's state and the parts of it that painting and input share.
#pragma once

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/listitems.h"
#include "platform/pm/system.h"

namespace pm::controls::listbox {

// Kept on the list box window, destroyed with it.
struct ListState : WindowExtra {
  ListItems items;
  bool multiple = false;
  bool sideways = false;
  size_t top = 0;
  size_t cursor = 0;
  size_t shift = 0;  // text units scrolled off to the left
  bool focused = false;
  // In pixels, while the mouse holds part of the scroll bar.
  enum class Held { kNone, kUp, kDown, kThumb } held = Held::kNone;
  int grab = 0;  // where the thumb was taken, from its top
};

// The list in the window's units: columns and rows of entries, cells or pixel rows.
struct Layout {
  LONG width, rows;
  bool overflow;
  LONG textWidth;  // the columns an entry shows in
  LONG TextWidth() const { return textWidth; }
  // A page keeps one row of the last in view.
  LONG Page() const { return rows > 1 ? rows - 1 : 1; }
};

ListState& StateOf(HWND hwnd);
Layout LayoutOf(HWND hwnd, const ListState& state);
size_t MaxTop(const ListState& state, const Layout& layout);
// Brings the indexes back into range after any change, then repaints.
void Refresh(HWND hwnd, ListState& state);
void ScrollTo(HWND hwnd, ListState& state, LONG top);
// The user put the cursor on an entry: a single-selection list selects it, a multiple one
// toggles it when asked to.
void Choose(HWND hwnd, ListState& state, size_t index, bool toggle);
// A click on an entry: the first press chooses it (a multiple-selection list toggles it), the
// second of a double click enters it.
void ClickEntry(HWND hwnd, ListState& state, size_t index, bool twice);

void Paint(HWND hwnd);
bool OnChar(HWND hwnd, const Key& key);
MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls::listbox

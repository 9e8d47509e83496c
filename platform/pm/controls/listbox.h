// The list box window's state and the parts of it that painting and input share.
#pragma once

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/listitems.h"

namespace pm::controls::listbox {

struct ListState {
  ListItems items;
  bool multiple = false;
  bool sideways = false;
  size_t top = 0;
  size_t cursor = 0;
  size_t shift = 0;  // text units scrolled off to the left
  bool focused = false;
};

struct Layout {
  LONG width, rows;
  bool overflow;
  LONG TextWidth() const { return overflow ? width - 1 : width; }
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

void Paint(HWND hwnd);
bool OnChar(HWND hwnd, const Key& key);
MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls::listbox

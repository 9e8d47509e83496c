// The list box window's state and what changes it, shared by its messages and its input.
#pragma once

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/listitems.h"
#include "platform/pm/look/look.h"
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
  look::ScrollPart held = look::ScrollPart::kNone;  // the part of the scroll bar the mouse holds
  int grab = 0;  // where the thumb was taken, from its top
};

ListState& StateOf(HWND hwnd);
// Where the rows and the scroll bar stand in the window as the look lays them out.
look::ListGeometry GeometryOf(HWND hwnd, const ListState& state);
// A page keeps one row of the last in view.
inline LONG PageOf(const look::ListGeometry& g) { return g.rows > 1 ? g.rows - 1 : 1; }
// The entries the scroll bar stands for.
look::ScrollRange RangeOf(const ListState& state, const look::ListGeometry& g);
// Brings the indexes back into range after any change, then repaints.
void Refresh(HWND hwnd, ListState& state);
void ScrollTo(HWND hwnd, ListState& state, LONG top);
// The user put the cursor on an entry: a single-selection list selects it, a multiple one
// toggles it when asked to.
void Choose(HWND hwnd, ListState& state, size_t index, bool toggle);
// A click on an entry: the first press chooses it (a multiple-selection list toggles it), the
// second of a double click enters it.
void ClickEntry(HWND hwnd, ListState& state, size_t index, bool twice);
// Scrolls the least that brings the cursor's entry into view.
void ShowCursorEntry(HWND hwnd, ListState& state);
void Paint(HWND hwnd);

}  // namespace pm::controls::listbox

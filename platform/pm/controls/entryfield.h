// The entry field window's state and the parts of it that the messages and the input share.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/edittext.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls::entryfield {

// Kept on the entry field window, destroyed with it.
struct FieldState : WindowExtra {
  EditText edit;
  bool margin = false;
  size_t scroll = 0;  // offset of the first text unit shown
  bool focused = false;
  bool changed = false;
  bool dragging = false;
};

FieldState& StateOf(HWND hwnd);
// Where the text line stands in the window's units.
look::FieldLine ViewOf(HWND hwnd, const FieldState& state);
// Keeps the cursor in view and repaints.
void Refresh(HWND hwnd, FieldState& state);
// The text changed: marks it so, repaints and tells the owner.
void TextChanged(HWND hwnd, FieldState& state);

bool OnChar(HWND hwnd, const Key& key);
MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// The middle button pastes the primary selection where it is pressed.
void OnMiddleButton(HWND hwnd, Point p);
void OnPaste(HWND hwnd, const char* text);

}  // namespace pm::controls::entryfield

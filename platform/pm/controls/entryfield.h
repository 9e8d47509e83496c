// The entry field window's state and what changes it, shared by its messages and its input.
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
void Paint(HWND hwnd);

}  // namespace pm::controls::entryfield

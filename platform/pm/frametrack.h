// Moving and sizing frames with the mouse and the keyboard.
#pragma once

#include "platform/display/backend.h"
#include "platform/pm/windows.h"

namespace pm {

enum : int { kEdgeLeft = 1, kEdgeRight = 2, kEdgeBottom = 4, kEdgeTop = 8 };

// The edges of a sizing border at a point of the frame (x, y up from its bottom); 0 when none.
int SizeEdgesAt(const Window& frame, int x, int y);
void StartMouseSizing(Window& frame, int edges);
void MouseSize(Window& frame);
void MouseDrag(Window& frame);

// Keys move or size the frame until Enter or Esc; false when the frame cannot.
bool StartKeyboardTracking(HWND frame, bool size);
bool KeyboardTracking();
HWND KeyboardTrackedFrame();
// Keeps the frame where it is now (a mouse press ends the tracking so).
void EndKeyboardTracking();
// The title a tracked frame shows instead of its own.
constexpr const char* kTrackingTitle = "Arrows, then Enter; Esc puts it back";
// Takes every key while a frame is tracked.
bool TrackingKey(const display::KeyEvent& key);

}  // namespace pm

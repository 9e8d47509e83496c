// The window core's own state: windows, classes, focus and the screen, and the window tree's
// relations and geometry. User-interface thread only; the message queue (queue.h) is the one
// part other threads touch.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/pixels.h"
#include "platform/pm/system.h"
#include "platform/pmwin.h"

namespace pm {

// Desktop coordinates in the rendition's units (cells, or pixels): x to the right, y up from the
// bottom; half-open.
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  Rect intersect(const Rect& o) const;
  bool overlaps(const Rect& o) const { return !intersect(o).empty(); }
};

struct WindowClass {
  PFNWP proc = nullptr;
  ULONG style = 0;
  USHORT cbData = 0;
};

// How a top-level frame is placed again when the screen changes size: the program's placements
// by the same rule (a window it owns centred on its owner as it was, the others by their top
// left corner, message boxes and help centred on the screen); the user's where they were left.
// dx and dy: for the top left corner, x and the distance of the top edge below the screen's
// top; for a centre, twice its offset from the centre of the owner or of the screen.
enum class Anchor { kNone, kTopLeft, kOwnerCentre, kScreenCentre };
struct Placement {
  Anchor anchor = Anchor::kNone;
  bool byUser = false;
  int dx = 0, dy = 0;
};

struct FrameInfo {
  ULONG createFlags = 0;
  HWND client = 0;
  HWND menu = 0;
  const ICONTEMPLATE* icon = nullptr;
  bool minimized = false;
  bool maximized = false;
  int restoreX = 0, restoreY = 0, restoreCx = 0, restoreCy = 0;
  Placement placement;
  unsigned minimizeOrder = 0;
  HWND lastFocus = 0;
  bool dragging = false;
  bool sizing = false;
  int sizeEdges = 0;  // the edges that follow the mouse while sizing
  int sizeX0 = 0, sizeY0 = 0, sizeX1 = 0, sizeY1 = 0;  // the frame when sizing began
  int dragDx = 0, dragDy = 0;
  // Dialogs.
  bool dialog = false;
  bool modal = false;
  bool dismissed = false;
  USHORT result = 0;
  HWND emphasized = 0;  // the push button drawn as the default one
};

struct Window {
  HWND hwnd = 0;
  std::string className;
  PFNWP proc = nullptr;
  HWND parent = 0;
  HWND owner = 0;
  std::vector<HWND> children;  // the top of the z-order first
  ULONG style = 0;
  USHORT id = 0;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // in the parent
  std::vector<uint8_t> words;
  bool invalid = false;  // changed through MarkInvalid only
  bool popup = false;  // a menu or list that does not take the activation from its owner
  bool hasForeground = false;
  ULONG foreground = 0;  // RGB
  bool hasBackground = false;
  ULONG background = 0;
  bool cursor = false;
  // The lower left corner of the cursor's cell, in the window's units; in a window the caret
  // stands there, a character cell high.
  int cursorX = 0, cursorY = 0;
  std::unique_ptr<FrameInfo> frame;
  std::unique_ptr<WindowExtra> extra;
};

// A top-level window's own pixels in the pixel rendition, row 0 at its top (surfaces.h).
struct Surface {
  display::PixelSurface pixels;
  std::vector<display::PixelRect> damage;  // changed since the last present
  display::PixelRect caret;                // where the last present showed the caret
};

struct State {
  bool initialized = false;
  std::unordered_map<std::string, WindowClass> classes;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  // Windows found lately, by the low bits of the handle: nearly every lookup is of one of the
  // few windows of the open dialog. A window leaves it when it is destroyed.
  std::array<Window*, 64> recent{};
  HWND nextHandle = 0x10000;
  HWND focus = 0;
  HWND active = 0;
  HWND capture = 0;
  HPOINTER pointer = SPTR_ARROW;
  display::CellBuffer screen;
  bool screenDirty = true;
  // The pixel rendition draws into a surface per top-level window instead of into the cells,
  // on a screen of this size.
  std::unordered_map<HWND, Surface> surfaces;
  int pixelWidth = 0, pixelHeight = 0;
  std::vector<display::SurfaceInfo> shownSurfaces;  // as the backend was last told
  const ICONTEMPLATE* iconShown = nullptr;  // the program's icon as the backend was last given it
  std::chrono::steady_clock::time_point lastPresent{};
  std::chrono::steady_clock::time_point lastRepaint{};
  int mouseX = 0, mouseY = 0;
  int dispatchDepth = 0;
  // Windows whose invalid flag is set, shown or not: the message loop asks whether any window
  // waits to be painted before every sleep and every frame, and mostly none does.
  size_t invalidCount = 0;
  // Children found by id lately: a dialog asks for the same few controls for every event. Any
  // change of a children list or an id makes them stale (treeVersion).
  struct IdHit {
    HWND parent = 0;
    USHORT id = 0;
    HWND child = 0;
    unsigned version = 0;
  };
  std::array<IdHit, 16> byId{};
  unsigned treeVersion = 1;
};

State& S();
Window* Find(HWND hwnd);
// The window system's own classes.
constexpr const char* kDesktopClass = "#desktop";
constexpr const char* kObjectClass = "#object";
constexpr const char* kPopupClass = "#popup";
constexpr const char* kWindowListClass = "#windowlist";
Window& Desktop();

// Geometry.
Rect ScreenRect(const Window& w);
bool IsShown(const Window& w);  // visible, with every ancestor, and no minimized frame above
HWND TopLevelOf(HWND hwnd);      // the desktop child that holds the window (popups: their owner's)
bool IsAncestor(HWND ancestor, HWND hwnd);
bool InputEnabled(const Window& w);  // enabled, with every ancestor
void MarkInvalid(Window& w, bool invalid);
void InvalidateWindow(HWND hwnd, bool children);
void InvalidateArea(const Rect& area);  // every shown window that meets the area
void Restack(Window& w, HWND insertBehind);
void BringToTop(HWND topLevel);

}  // namespace pm

// The screen behind the window system: a cell buffer, the input events a backend produces,
// and the interface every backend (terminal, headless) gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/pixels.h"
#include "platform/display/text.h"

namespace display {

// 16 colours in the classic order: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 to 15 their bright forms.
enum Attr : uint8_t { kNone = 0, kBold = 1, kReverse = 2, kUnderline = 4 };

struct Cell {
  char32_t ch = U' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  uint8_t attr = kNone;
  bool wideTail = false;  // right half of a wide character drawn in the cell before
  Marks marks{};          // combining marks drawn on ch
  bool operator==(const Cell&) const = default;
};

class CellBuffer {
 public:
  CellBuffer(int width = 80, int height = 25);
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the top line of the screen.
  Cell& at(int x, int y);
  const Cell& at(int x, int y) const;
  bool contains(int x, int y) const;
  // The row as UTF-8 text, each character followed by its marks, wide tails left out.
  std::string rowText(int y) const;

 private:
  int width_, height_;
  std::vector<Cell> cells_;
};

enum class Key : uint16_t {
  None, Char, Enter, Esc, Tab, BackTab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// Key::None with alt set is Alt pressed and released alone.
struct KeyEvent {
  Key key = Key::None;
  char32_t ch = 0;  // for Key::Char
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const KeyEvent&) const = default;
};

enum class MouseButton : uint8_t { None, Left, Middle, Right, WheelUp, WheelDown };
enum class MouseAction : uint8_t { Press, Release, Move };

struct MouseEvent {
  int x = 0, y = 0;  // the backend's units (cells or pixels), from the top-left of the screen
  MouseButton button = MouseButton::None;
  MouseAction action = MouseAction::Press;
  int clicks = 1;  // 2 for the second press of a double click
  bool shift = false, ctrl = false, alt = false;
  // The top-level window the pointer is over when the backend shows each in a window of its
  // own (its SurfaceInfo id); 0 when the whole screen is one.
  uint32_t surface = 0;
  bool operator==(const MouseEvent&) const = default;
};

// What a window manager did to one of the backend's windows.
struct WindowEvent {
  enum class What : uint8_t { Activated, Placed, Close, Minimized, Restored, Maximized };
  What what = What::Activated;
  uint32_t surface = 0;
  PixelRect place;  // Placed: the window's new place on the screen
  bool operator==(const WindowEvent&) const = default;
};

struct InputEvent {
  enum class Kind : uint8_t { Key, Mouse, Resize, Paste, Window } kind = Kind::Key;
  KeyEvent key;
  MouseEvent mouse;
  std::string text;  // Paste: the text as it came, for the window system to filter
  WindowEvent window;
};

inline InputEvent KeyInput(const KeyEvent& key) {
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = key;
  return event;
}

inline InputEvent MouseInput(const MouseEvent& mouse) {
  InputEvent event;
  event.kind = InputEvent::Kind::Mouse;
  event.mouse = mouse;
  return event;
}

inline InputEvent WindowInput(const WindowEvent& window) {
  InputEvent event;
  event.kind = InputEvent::Kind::Window;
  event.window = window;
  return event;
}

enum class PointerShape : uint8_t { Arrow, Wait, Text };

// Where pasted text comes from: the clipboard (Ctrl+V, Shift+Ins), or the primary selection
// (the middle button) on a display that has one.
enum class Selection : uint8_t { Clipboard, Primary };

inline InputEvent PasteInput(std::string text) {
  InputEvent event;
  event.kind = InputEvent::Kind::Paste;
  event.text = std::move(text);
  return event;
}

// What one unit of a backend's width, height and mouse positions is: a character cell, or a
// pixel with the system font's cell size.
struct Metrics {
  bool pixels = false;
  int charWidth = 1, charHeight = 1;
  bool operator==(const Metrics&) const = default;
};

// One top-level window of the pixel rendition, each shown from a surface of its own.
struct SurfaceInfo {
  enum class Role : uint8_t {
    Main,    // a frame of its own: a taskbar entry
    Owned,   // a dialog or message box, kept over its owner
    Popup,   // a menu: shown over everything, never managed
  };
  uint32_t id = 0;     // the window system's handle
  uint32_t owner = 0;  // the top-level owner's id, 0 when none
  Role role = Role::Main;
  PixelRect place;     // on the screen, from its top-left
  std::string title;
  bool active = false;
  bool minimized = false;  // drawn as an icon at place unless the backend iconifies it
  bool maximized = false;
  PixelRect restored;  // the frame's place before it was minimized or maximized
  int minWidth = 0, minHeight = 0;
  bool operator==(const SurfaceInfo&) const = default;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual Metrics metrics() const { return {}; }
  // Shows the buffer; only cells that differ from what was shown last reach the screen.
  virtual void present(const CellBuffer& buffer) = 0;
  // Pixel backends: the top-level windows that show now, the top of the z-order first; those
  // left out are gone.
  virtual void showSurfaces(const std::vector<SurfaceInfo>& /*windows*/) {}
  // Shows one top-level window's surface, of which only the damaged rectangles changed since
  // its last present.
  virtual void presentSurface(uint32_t /*id*/, const PixelSurface& /*surface*/,
                              const std::vector<PixelRect>& /*damage*/) {}
  // Where a maximized window stands (the screen less the panels of the desktop).
  virtual PixelRect workArea() const { return {0, 0, width(), height()}; }
  // Lets the window manager move (edges 0) or size (edges: 1 left, 2 right, 4 bottom, 8 top)
  // the window with the mouse button held down since its last press; false when the window
  // system must do it itself.
  virtual bool handMoveToManager(uint32_t /*id*/, int /*edges*/) { return false; }
  // The program's icon, for the desktop to show beside its main windows.
  virtual void setIcon(const PixelSurface& /*icon*/) {}
  // A descriptor that becomes readable when input may be waiting, or -1 when there is none.
  virtual int inputFd() const = 0;
  // Takes one waiting input event, without blocking.
  virtual bool readEvent(InputEvent& event) = 0;
  virtual void bell() = 0;
  virtual void setPointer(PointerShape shape) = 0;
  // The hardware cursor: shown at (x, y) from the top-left, or hidden.
  virtual void setCursor(bool visible, int x, int y) = 0;
  // Offers the text to other programs as the clipboard and, where there is one, as the
  // primary selection, until something else takes them.
  virtual void setClipboard(const std::string& text) = 0;
  // Asks for the text of the selection; it arrives later as a Paste event, or not at all
  // when there is none. Pastes the user makes in the terminal arrive the same way.
  virtual void requestClipboard(Selection which) = 0;
  // Gives the terminal to another program and takes it back (the editor).
  virtual void suspend() {}
  virtual void resume() {}
};

// The backend the window system draws on; the headless one unless a program installs another.
Backend& CurrentBackend();
void InstallBackend(std::unique_ptr<Backend> backend);

}  // namespace display

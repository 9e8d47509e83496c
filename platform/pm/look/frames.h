// What a frame shows: its border, title bar and buttons; the icon of a minimized frame; the
// desktop behind them.
#pragma once

#include <string>

#include "platform/pm/look/box.h"
#include "platform/pmwin.h"

namespace pm::look {

constexpr char32_t kDesktopPattern = U'░';
// The desktop's bottom line in a terminal: the keys that are always there, each also a place
// to click.
constexpr const char* kDesktopCloseEntry = " Alt+F4: Close ";
constexpr const char* kDesktopEntry = " Ctrl+Esc: Window List ";

enum class Border { None, Thin, Dialog, Sizing };

// The left edges of the title bar buttons, each SysMetrics().titleButtonWidth wide; -1 when
// the frame lacks one.
struct TitleButtons {
  int sysMenu = -1, minimize = -1, maximize = -1;
};

// A frame's outline, as its geometry needs it.
struct FrameShape {
  int cx = 0, cy = 0;
  int borderWidth = 0;  // 0 for no border
  bool titled = false;
};

struct FrameLook {
  Border border = Border::None;
  int borderWidth = 0;
  bool titled = false;
  Box titleBar;  // from the frame's top-left, y down; in a terminal the top border line
  TitleButtons buttons;
  bool active = false;
  bool maximized = false;
  std::string title;
};

struct IconLook {
  const ICONTEMPLATE* icon = nullptr;  // or none
  std::string title;
  bool active = false;
};

// What a click on the desktop's line of keys asks for.
enum class DesktopKey { None, Close, WindowList };

}  // namespace pm::look

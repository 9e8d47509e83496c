// The help window: a frame on the desktop that shows one panel at a time, wrapped to its width,
// with scrolling, links, a way back and the index.
//
// Keys: Up, Down, PgUp, PgDn, Home, End scroll; Tab and Shift+Tab select a link, Enter follows
// it; Backspace goes back; Alt+I shows the index; Esc closes. The mouse follows a link with a
// click, scrolls with the wheel (in a window also with the scroll bar) and presses the Back,
// Index and Close buttons of the bottom row.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/help/layout.h"
#include "platform/help/library.h"
#include "platform/pm/look/look.h"
#include "platform/pmwin.h"

namespace help {

class Viewer {
 public:
  // indexPanel: what Index shows.
  Viewer(const Library& library, std::string title, int indexPanel);
  ~Viewer();
  Viewer(const Viewer&) = delete;
  Viewer& operator=(const Viewer&) = delete;

  // Shows the panel and brings the window up; false when the library has no such panel.
  bool Show(int panel);
  void Close();
  bool Owns(HWND hwnd) const { return hwnd && (hwnd == frame_ || hwnd == client_); }
  bool IsOpen() const;
  int CurrentPanel() const { return current_; }
  int TopLine() const { return top_; }
  HWND frame() const { return frame_; }

  // The client window's messages.
  MRESULT Handle(USHORT msg, MPARAM mp1, MPARAM mp2);

 private:
  bool Create();
  void Go(int panel, bool remember);
  void Back();
  void Relayout();
  void Paint();
  bool OnKey(MPARAM mp1, MPARAM mp2);
  // Pixels from the client's top of a point given from its bottom.
  int Down(int yFromBottom) const;
  void OnClick(int x, int yFromBottom);
  void Press(int button);
  bool OnScrollBar(const pm::look::HelpGeometry& g, int x, int down);
  void DragThumb(int yFromBottom);
  void EndDrag();
  void Follow(int link);
  void ScrollTo(int top);
  void SelectLink(int delta);
  void FollowSelected();
  pm::look::HelpGeometry Geometry() const;
  pm::look::ScrollRange Range() const;
  int TextRows() const;

  const Library& library_;
  std::string title_;
  int indexPanel_;
  HWND frame_ = 0;
  HWND client_ = 0;
  HWND returnFocus_ = 0;
  int current_ = 0;
  std::vector<int> history_;
  PanelLayout layout_;
  int layoutWidth_ = -1;
  int top_ = 0;
  int selected_ = -1;
  bool dragging_ = false;
  int dragOffset_ = 0;  // from the thumb's top to the mouse
};

}  // namespace help
